/*
 * Paints the shadow and swallows the mouse events that would start a drag.
 */
#include "CSplitterHandle.h"

#include "widgets/WidgetResources.h"

#include <QPainter>

CSplitterHandle::CSplitterHandle(Qt::Orientation orientation, QSplitter *parent)
    : QSplitterHandle(orientation, parent)
{
    WidgetResources::ensureLoaded();
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_TranslucentBackground);
}

// Not calling the base class is what keeps the handle fixed.
void CSplitterHandle::mousePressEvent(QMouseEvent *) { }

void CSplitterHandle::mouseMoveEvent(QMouseEvent *) { }

void CSplitterHandle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Stretched over the full width but 6 pixels high, whatever the handle's height.
    painter.drawPixmap(QRect(0, 0, width(), 6),
                       QPixmap(QStringLiteral(":/Resource/CommodityManagerWindow/top_shadow.png")));
}
