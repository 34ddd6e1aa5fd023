#include "MovableWidget.h"

#include <QGuiApplication>
#include <QMouseEvent>

MovableWidget::MovableWidget(QWidget *parent)
    : QWidget(parent)
    , m_pressed(false)
    , m_region(8)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_MouseTracking);
}

QPoint MovableWidget::toParent(const QPoint &pos) const
{
    return mapToParent(pos);
}

void MovableWidget::region(const QPoint &globalPos)
{
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    const QPoint bottomRight = mapToGlobal(QPoint(width() - 1, height() - 1));
    const int x = globalPos.x();
    const int y = globalPos.y();
    const bool left = x >= topLeft.x() && x <= topLeft.x() + 2;
    const bool right = x >= bottomRight.x() - 2 && x <= bottomRight.x();
    const bool top = y >= topLeft.y() && y <= topLeft.y() + 2;
    const bool bottom = y >= bottomRight.y() - 2 && y <= bottomRight.y();
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (left && top) {
        m_region = 4;
        shape = Qt::SizeFDiagCursor;
    } else if (right && bottom) {
        m_region = 6;
        shape = Qt::SizeFDiagCursor;
    } else if (left && bottom) {
        m_region = 5;
        shape = Qt::SizeBDiagCursor;
    } else if (right && top) {
        m_region = 7;
        shape = Qt::SizeBDiagCursor;
    } else if (left) {
        m_region = 2;
        shape = Qt::SizeHorCursor;
    } else if (right) {
        m_region = 3;
        shape = Qt::SizeHorCursor;
    } else if (top) {
        m_region = 0;
        shape = Qt::SizeVerCursor;
    } else if (bottom) {
        m_region = 1;
        shape = Qt::SizeVerCursor;
    } else {
        m_region = 8;
    }
    setCursor(QCursor(shape));
}

void MovableWidget::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    if (m_region == 8)
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    else
        grabMouse();
    m_pressPoint = toParent(event->pos());
    QWidget::mousePressEvent(event);
}

void MovableWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (windowState() == Qt::WindowMaximized)
        return;
    if (!m_pressed) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    if (QGuiApplication::mouseButtons() != Qt::LeftButton)
        return;
    if (m_region == 8) {
        move(event->globalPos() - m_dragOffset);
        emit moved();
        event->accept();
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    const QPoint bottomRight = mapToGlobal(QPoint(width() - 1, height() - 1));
    int x1 = topLeft.x();
    int y1 = topLeft.y();
    int x2 = bottomRight.x();
    int y2 = bottomRight.y();
    const int gx = event->globalPos().x();
    const int gy = event->globalPos().y();
    // The top and left edges stop at the minimum size; the others are left to the widget's own.
    const auto moveTop = [&] {
        if (y2 - gy > minimumHeight())
            y1 = gy;
    };
    const auto moveLeft = [&] {
        if (x2 - gx > minimumWidth())
            x1 = gx;
    };
    switch (m_region) {
    case 0:
        moveTop();
        break;
    case 1:
        y2 = gy - 1;
        break;
    case 2:
        moveLeft();
        break;
    case 3:
        x2 = gx - 1;
        break;
    case 4:
        moveLeft();
        moveTop();
        break;
    case 5:
        x1 = gx;
        y2 = gy - 1;
        break;
    case 6:
        x2 = gx - 1;
        y2 = gy - 1;
        break;
    case 7:
        x2 = gx - 1;
        y1 = gy;
        break;
    default:
        break;
    }
    QRect rect(QPoint(x1, y1), QPoint(x2, y2));
    if (parentWidget() && !isWindow())
        rect.moveTopLeft(parentWidget()->mapFromGlobal(rect.topLeft()));
    setGeometry(rect);
    QWidget::mouseMoveEvent(event);
}

void MovableWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = false;
        if (m_region != 8) {
            releaseMouse();
            setCursor(QCursor(Qt::ArrowCursor));
        }
    }
    if (toParent(event->pos()) == m_pressPoint)
        emit clicked(m_pressPoint);
    QWidget::mouseReleaseEvent(event);
}
