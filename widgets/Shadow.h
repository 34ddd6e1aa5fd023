#ifndef SHADOW_H
#define SHADOW_H

#include <QColor>
#include <QGraphicsEffect>

// A faint blurred shadow around a single widget.
class Shadow : public QGraphicsEffect
{
    Q_OBJECT
public:
    explicit Shadow(QObject *parent = nullptr);

    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    const qreal m_distance = 2.0;
    const qreal m_blurRadius = 10.0;
    const QColor m_color = QColor(0, 0, 0, 20);
};

#endif // SHADOW_H
