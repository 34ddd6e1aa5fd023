#ifndef RT9GRIDIMAGE_H
#define RT9GRIDIMAGE_H

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

// Paints a small frame picture (shadow, rounded border) into any rectangle: the four corners
// keep their size, the edges stretch along their length and the centre both ways.
class Rt9GridImage
{
public:
    bool setImage(const QImage &image, QPoint corner);
    bool setImage(const QString &path, QPoint corner);

    // The last argument is kept for the callers' sake; it does not change the drawing.
    void draw(QPainter *painter, QRect target, int alpha = 255) const;
    void drawBorder(QPainter *painter, QRect target) const;

    bool valid() const;
    bool clear();

    enum { PartCount = 9 };

private:
    static bool splitRect(const QRect &rect, QPoint corner, QRect *parts);
    void drawParts(QPainter *painter, QRect target, bool withCentre) const;

    QImage m_image;
    // top-left, top, top-right, left, centre, right, bottom-left, bottom, bottom-right
    QRect m_sourceParts[PartCount];
};

#endif // RT9GRIDIMAGE_H
