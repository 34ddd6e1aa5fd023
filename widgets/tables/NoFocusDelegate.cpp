/*
 * Draws each cell through the standard delegate with its focus state removed, then, when the
 * parent object's properties ask for it, adds a light line to cells that touch the left or top
 * edge.
 */
#include "NoFocusDelegate.h"

#include <QPainter>

NoFocusDelegate::NoFocusDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{ }

void NoFocusDelegate::paint(QPainter *painter,
                            const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);

    const QObject *owner = parent();
    if (!owner)
        return;
    const QRect rect = option.rect;
    // The rect is in the painted surface's coordinates, so x 0 means the edge on screen, not
    // column 0. A cell with top 0 and height 30 has bottom() 29; the + 1 takes the line to 30,
    // where the next row's begins.
    if (owner->property("border-left-first").toBool() && rect.x() == 0) {
        painter->save();
        painter->setPen(QColor(QStringLiteral("#eeeeee")));
        painter->drawLine(rect.topLeft(), QPoint(rect.left(), rect.bottom() + 1));
        painter->restore();
    }
    if (owner->property("border-top-first").toBool() && rect.y() == 0) {
        painter->save();
        painter->setPen(QColor(QStringLiteral("#eeeeee")));
        painter->drawLine(rect.topLeft(), QPoint(rect.right() + 1, rect.top()));
        painter->restore();
    }
}
