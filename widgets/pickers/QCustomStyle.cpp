/*
 * Returns early for the focus rectangle, so nothing is painted for it; other primitives go to the
 * proxied style with their arguments unchanged.
 */
#include "QCustomStyle.h"

QCustomStyle::QCustomStyle() = default;

QCustomStyle::~QCustomStyle() = default;

void QCustomStyle::drawPrimitive(PrimitiveElement element,
                                 const QStyleOption *option,
                                 QPainter *painter,
                                 const QWidget *widget) const
{
    if (element == PE_FrameFocusRect)
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}
