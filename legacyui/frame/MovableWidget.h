#ifndef MOVABLEWIDGET_H
#define MOVABLEWIDGET_H

#include <QPoint>
#include <QWidget>

// A frameless translucent window dragged with the left button; once region() has picked an edge
// or corner it resizes from there instead. Reports clicks and every drag step.
class MovableWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MovableWidget(QWidget *parent = nullptr);

    // Picks the resize region for a global cursor position and sets its cursor.
    void region(const QPoint &globalPos);

    // 0 top, 1 bottom, 2 left, 3 right, 4 top-left, 5 bottom-left, 6 bottom-right, 7 top-right,
    // 8 none (the widget moves).
    int resizeRegion() const { return m_region; }
    bool isPressed() const { return m_pressed; }

signals:
    void clicked(QPoint point);
    void moved();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPoint toParent(const QPoint &pos) const;

    bool m_pressed;
    QPoint m_pressPoint;
    QPoint m_dragOffset;
    int m_region;
};

#endif // MOVABLEWIDGET_H
