/*
 * Passes events to the base button and then decides whether a mouse move may travel on to the
 * parent.
 */
#include "CustomButton.h"

#include <QMouseEvent>

CustomButton::CustomButton(QWidget *parent)
    : QPushButton(parent)
{ }

void CustomButton::disenableMoveEvent(const bool &passMove)
{
    m_passMove = passMove;
}

bool CustomButton::event(QEvent *event)
{
    return QPushButton::event(event);
}

void CustomButton::mousePressEvent(QMouseEvent *event)
{
    QAbstractButton::mousePressEvent(event);
}

void CustomButton::mouseMoveEvent(QMouseEvent *event)
{
    QAbstractButton::mouseMoveEvent(event);
    // Comes after the base handler, which may have ignored the move; an ignored move would
    // propagate to the parent widget.
    if (!m_passMove)
        event->accept();
}
