#ifndef COMMODITYMANAGERIMPORTDELEGATE_H
#define COMMODITYMANAGERIMPORTDELEGATE_H

#include <QStyledItemDelegate>

// Every cell of the import history, without the focus frame.
class CommodityManagerImportDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CommodityManagerImportDelegate(QObject *parent = nullptr);
    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

#endif // COMMODITYMANAGERIMPORTDELEGATE_H
