#include "Shadow.h"

#include <QPainter>

// Qt's own blur, exported by QtWidgets.
void qt_blurImage(
    QPainter *p, QImage &blurImage, qreal radius, bool quality, bool alphaOnly, int transposed);

Shadow::Shadow(QObject *parent)
    : QGraphicsEffect(parent)
{ }

QRectF Shadow::boundingRectFor(const QRectF &rect) const
{
    const qreal delta = m_blurRadius + m_distance;
    return rect.united(rect.adjusted(-delta, -delta, delta, delta));
}

void Shadow::draw(QPainter *painter)
{
    if (m_blurRadius + m_distance <= 0) {
        drawSource(painter);
        return;
    }

    QPoint offset;
    const QPixmap source = sourcePixmap(
        Qt::LogicalCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (source.isNull())
        return;

    // The offset is in the painter's logical coordinates, so the painter keeps its transform:
    // without it a widget inside a window would be drawn at the window's origin.
    const int grow = qRound(2 * m_distance);
    const QSize size(source.width() + grow, source.height() + grow);
    QImage spread(size, QImage::Format_ARGB32_Premultiplied);
    spread.fill(0);
    {
        QPainter spreadPainter(&spread);
        spreadPainter.setCompositionMode(QPainter::CompositionMode_Source);
        spreadPainter.drawPixmap(
            QPointF(-m_distance, -m_distance),
            source.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }

    QImage shadow(size, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(0);
    {
        QPainter blurPainter(&shadow);
        qt_blurImage(&blurPainter, spread, m_blurRadius, false, true, 0);
    }
    {
        QPainter colourPainter(&shadow);
        colourPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        colourPainter.fillRect(shadow.rect(), m_color);
    }

    painter->drawImage(offset, shadow);
    painter->drawPixmap(offset, source);
}
