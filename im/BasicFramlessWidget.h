#ifndef BASICFRAMLESSWIDGET_H
#define BASICFRAMLESSWIDGET_H

#include <QPoint>
#include <QWidget>

// A frameless window that follows the mouse while it is dragged by any part that does not take
// the mouse events itself.
class BasicFramlessWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BasicFramlessWidget(QWidget *parent = nullptr);

protected:
    virtual void mousePressEvent(QMouseEvent *event) override;
    virtual void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPoint m_windowPos;
    QPoint m_mousePos;
};

#endif // BASICFRAMLESSWIDGET_H
