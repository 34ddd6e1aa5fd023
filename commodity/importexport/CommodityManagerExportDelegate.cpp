#include "CommodityManagerExportDelegate.h"

CommodityManagerExportDelegate::CommodityManagerExportDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{ }

void CommodityManagerExportDelegate::paint(QPainter *painter,
                                           const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
}
