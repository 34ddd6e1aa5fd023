/*
 * Cuts a picture into nine parts and paints them scaled into a target rectangle. setImage() stores
 * the picture and its cuts; draw() and drawBorder() both go through drawParts(), which cuts the
 * target with the same corner size and pairs the parts by index. splitRect() serves both sides, so
 * the two orders cannot drift apart.
 */
#include "Rt9GridImage.h"

#include <QPainter>

namespace {
// Row 1, column 1 of the row-by-row order: 1 * 3 + 1.
const int kCentre = 4;
}

bool Rt9GridImage::splitRect(const QRect &rect, QPoint corner, QRect *parts)
{
    const int cx = corner.x();
    const int cy = corner.y();
    const int w = rect.width();
    const int h = rect.height();
    // The middle strip must keep some width and height. With a corner of 12, a width of 24 fails
    // (12 >= 12) and 26 passes, leaving 2.
    if (cx <= 0 || cy <= 0 || cx >= w / 2 || cy >= h / 2)
        return false;

    const int left = rect.left();
    const int top = rect.top();
    // For left 0, width 100 and corner 12 the columns start at 0, 12 and 88 and are 12, 76 and 12
    // wide.
    const int xs[3] = {left, left + cx, left + w - cx};
    const int widths[3] = {cx, w - 2 * cx, cx};
    const int ys[3] = {top, top + cy, top + h - cy};
    const int heights[3] = {cy, h - 2 * cy, cy};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col)
            parts[row * 3 + col] = QRect(xs[col], ys[row], widths[col], heights[row]);
    }
    return true;
}

bool Rt9GridImage::setImage(const QImage &image, QPoint corner)
{
    clear();
    m_image = image;
    QRect parts[PartCount];
    if (!splitRect(QRect(0, 0, m_image.width(), m_image.height()), corner, parts)) {
        // Cuts of an earlier picture would cut this one wrongly: draw nothing instead.
        for (QRect &part : m_sourceParts)
            part = QRect();
        return false;
    }
    for (int i = 0; i < PartCount; ++i)
        m_sourceParts[i] = parts[i];
    return true;
}

bool Rt9GridImage::setImage(const QString &path, QPoint corner)
{
    QImage image;
    // A failed load returns before the other overload clears anything, so the earlier picture and
    // cuts stay in use.
    if (!image.load(path))
        return false;
    return setImage(image, corner);
}

void Rt9GridImage::draw(QPainter *painter, QRect target, int alpha) const
{
    Q_UNUSED(alpha)
    drawParts(painter, target, true);
}

void Rt9GridImage::drawBorder(QPainter *painter, QRect target) const
{
    drawParts(painter, target, false);
}

void Rt9GridImage::drawParts(QPainter *painter, QRect target, bool withCentre) const
{
    // A null first part means there are no cuts, as in a new object or after a refused corner.
    if (!painter || m_sourceParts[0].isNull())
        return;
    QRect targetParts[PartCount];
    // The corner size is not stored apart; the top-left cut carries it.
    const QPoint corner(m_sourceParts[0].width(), m_sourceParts[0].height());
    // A target too small for two corners and a middle gets no painting at all.
    if (!splitRect(target, corner, targetParts))
        return;
    for (int i = 0; i < PartCount; ++i) {
        if (i == kCentre && !withCentre)
            continue;
        painter->drawImage(QRectF(targetParts[i]), m_image, QRectF(m_sourceParts[i]));
    }
}

bool Rt9GridImage::valid() const
{
    return m_image.width() >= 1 && m_image.height() >= 1;
}

bool Rt9GridImage::clear()
{
    if (!m_image.isNull())
        m_image = QImage();
    return true;
}
