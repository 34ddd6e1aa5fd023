/*
 * Draws the cells through the stock styled delegate, from a copy of the option with State_HasFocus
 * cleared, because the option itself arrives const.
 */
#include "CommodityManagerImportDelegate.h"

CommodityManagerImportDelegate::CommodityManagerImportDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{ }

void CommodityManagerImportDelegate::paint(QPainter *painter,
                                           const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
}
