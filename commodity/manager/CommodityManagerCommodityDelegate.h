#ifndef COMMODITYMANAGERCOMMODITYDELEGATE_H
#define COMMODITYMANAGERCOMMODITYDELEGATE_H

#include "CommodityManagerCommodityTableModel.h"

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

    // The dot's colour for the kind of a row's state, whatever its words: an upload of unknown
    // result has a colour of its own, neither the failures' nor the edits'.
    static QColor dotColor(CommodityManagerCommodityTableModel::StateKind kind);
};

#endif // COMMODITYMANAGERCOMMODITYDELEGATE_H
