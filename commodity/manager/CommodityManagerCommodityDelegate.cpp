#include "CommodityManagerCommodityDelegate.h"

#include <QPainter>

CommodityManagerCommodityDelegate::CommodityManagerCommodityDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{ }

QColor CommodityManagerCommodityDelegate::dotColor(const QString &statusText)
{
    if (statusText.contains(QStringLiteral("正常")))
        return QColor(20, 204, 81);
    if (statusText.contains(QStringLiteral("修改")))
        return QColor(255, 195, 0);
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
    painter->setBrush(dotColor(index.data(Qt::DisplayRole).toString()));
    painter->drawEllipse(QRect(QPoint(r.left() + 10, top), QPoint(r.left() + 15, top + 5)));
    painter->restore();
}
