#include "CommodityManagerCommodityDelegate.h"

#include <QPainter>

CommodityManagerCommodityDelegate::CommodityManagerCommodityDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{ }

QColor
CommodityManagerCommodityDelegate::dotColor(CommodityManagerCommodityTableModel::StateKind kind)
{
    using Kind = CommodityManagerCommodityTableModel::StateKind;
    switch (kind) {
    case Kind::Normal:
        return QColor(20, 204, 81);
    case Kind::Modified:
        return QColor(255, 195, 0);
    case Kind::Unknown:
        return QColor(64, 140, 255);
    case Kind::Failed:
        break;
    }
    return QColor(255, 85, 85);
}

void CommodityManagerCommodityDelegate::paint(QPainter *painter,
                                              const QStyleOptionViewItem &option,
                                              const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    opt.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, opt, index);
    if (index.column() != 5)
        return;
    const QRect r = option.rect;
    const int top = r.top() + (r.height() - 6) / 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    const QVariant kind = index.data(CommodityManagerCommodityTableModel::StateRole);
    painter->setBrush(dotColor(kind.value<CommodityManagerCommodityTableModel::StateKind>()));
    painter->drawEllipse(QRect(QPoint(r.left() + 10, top), QPoint(r.left() + 15, top + 5)));
    painter->restore();
}
