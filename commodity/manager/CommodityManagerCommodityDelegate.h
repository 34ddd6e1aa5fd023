#ifndef COMMODITYMANAGERCOMMODITYDELEGATE_H
#define COMMODITYMANAGERCOMMODITYDELEGATE_H

#include <QStyledItemDelegate>

// No focus frame; a coloured dot before the operation status.
class CommodityManagerCommodityDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CommodityManagerCommodityDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // The dot's colour for an operation-status text.
    static QColor dotColor(const QString &statusText);
};

#endif // COMMODITYMANAGERCOMMODITYDELEGATE_H
