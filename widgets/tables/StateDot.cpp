/*
 * Maps a state's kind to a fixed colour and paints it as a borderless disc near a cell's left
 * edge, leaving the painter's settings as they were.
 */
#include "StateDot.h"

#include <QPainter>

QColor StateDot::colour(Kind kind)
{
    switch (kind) {
    case Kind::InProgress:
        return QColor(255, 195, 0);
    case Kind::Success:
        return QColor(20, 204, 81);
    case Kind::Failure:
        return QColor(255, 85, 85);
    case Kind::Unknown:
        break;
    }
    // Neither done nor failed nor under way: what became of it is not known.
    return QColor(153, 153, 153);
}

QRect StateDot::dotRect(const QRect &cell)
{
    // In a cell with top 60 and height 30 the dot starts at 72.
    return QRect(cell.left() + 10, cell.top() + (cell.height() - 6) / 2, 6, 6);
}

void StateDot::paint(QPainter *painter, const QRect &cell, Kind kind)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour(kind));
    painter->drawEllipse(dotRect(cell));
    painter->restore();
}
