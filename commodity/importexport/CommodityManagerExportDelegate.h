#ifndef COMMODITYMANAGEREXPORTDELEGATE_H
#define COMMODITYMANAGEREXPORTDELEGATE_H

#include <QStyledItemDelegate>

// Every cell of the export history, without the focus frame.
class CommodityManagerExportDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CommodityManagerExportDelegate(QObject *parent = nullptr);
    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

#endif // COMMODITYMANAGEREXPORTDELEGATE_H
