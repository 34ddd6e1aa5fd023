/*
 * Passes mouse moves on to the parent unless a flag says to accept them.
 */
#include "CustomWidget.h"

#include <QMouseEvent>

CustomWidget::CustomWidget(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{ }

void CustomWidget::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (!m_passMouseMoves)
        event->accept();
}
