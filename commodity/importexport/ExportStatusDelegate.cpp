/*
 * Paints a status cell in two passes, the standard item first and the state's dot over it.
 */
#include "ExportStatusDelegate.h"

#include "widgets/tables/StateDot.h"

ExportStatusDelegate::ExportStatusDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{ }

void ExportStatusDelegate::paint(QPainter *painter,
                                 const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    QStyleOptionViewItem plain(option);
    // With this flag cleared the style draws no focus frame in the cell.
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
    const QVariant kind = index.data(StateDot::KindRole);
    StateDot::paint(painter,
                    option.rect,
                    kind.isValid() ? StateDot::Kind(kind.toInt()) : StateDot::Kind::Unknown);
}
