#include "BasicFramlessWidget.h"

#include <QMouseEvent>

BasicFramlessWidget::BasicFramlessWidget(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("BasicFramlessWidget"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("Form"));
}

void BasicFramlessWidget::mousePressEvent(QMouseEvent *event)
{
    m_windowPos = pos();
    m_mousePos = event->globalPos();
    QWidget::mousePressEvent(event);
}

void BasicFramlessWidget::mouseMoveEvent(QMouseEvent *event)
{
    move(pos() + event->globalPos() - m_mousePos);
    m_windowPos = pos();
    m_mousePos = event->globalPos();
    QWidget::mouseMoveEvent(event);
}
