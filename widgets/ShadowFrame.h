#ifndef SHADOWFRAME_H
#define SHADOWFRAME_H

#include <QRect>

class QPainter;

// The white body and the soft shadow around it of the frameless translucent windows. Such a
// window must paint them itself: nothing else fills its background, and without a compositor
// every pixel it leaves unpainted shows black.
namespace ShadowFrame {
// Width of the shadow ring; the window's layout keeps its widgets inside it.
constexpr int Margin = 8;
void paint(QPainter *painter, const QRect &rect);
} // namespace ShadowFrame

#endif // SHADOWFRAME_H
