/*
 * Paints a goods cell in the usual style and, in the operation status column, adds a dot on top.
 * The colour comes from the model's StateRole and not from the words shown, so rewording a status
 * does not change its dot.
 */
#include "CommodityManagerCommodityDelegate.h"

#include "widgets/tables/StateDot.h"

#include <QPainter>

CommodityManagerCommodityDelegate::CommodityManagerCommodityDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{ }

QColor
CommodityManagerCommodityDelegate::dotColor(CommodityManagerCommodityTableModel::StateKind kind)
{
    // The kit's one table of kinds: an edit not yet sent is under way, as in the other lists.
    using Kind = CommodityManagerCommodityTableModel::StateKind;
    switch (kind) {
    case Kind::Normal:
        return StateDot::colour(StateDot::Kind::Success);
    case Kind::Modified:
        return StateDot::colour(StateDot::Kind::InProgress);
    case Kind::Unknown:
        return StateDot::colour(StateDot::Kind::Unknown);
    case Kind::Failed:
        // Leaves the switch to share the last return with any value outside the enum.
        break;
    }
    return StateDot::colour(StateDot::Kind::Failure);
}

void CommodityManagerCommodityDelegate::paint(QPainter *painter,
                                              const QStyleOptionViewItem &option,
                                              const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // Without the focus flag the style draws no frame around the current cell.
    opt.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, opt, index);
    if (index.column() != 5)
        return;
    const QRect r = option.rect;
    // Centres a dot 6 pixels high: in a row of height 40 at top 0 it starts at 17 and ends at 22,
    // as both corners of the QRect below are included.
    const int top = r.top() + (r.height() - 6) / 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    const QVariant kind = index.data(CommodityManagerCommodityTableModel::StateRole);
    painter->setBrush(dotColor(kind.value<CommodityManagerCommodityTableModel::StateKind>()));
    painter->drawEllipse(QRect(QPoint(r.left() + 10, top), QPoint(r.left() + 15, top + 5)));
    painter->restore();
}
