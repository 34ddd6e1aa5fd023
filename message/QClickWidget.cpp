#include "QClickWidget.h"

#include <QMouseEvent>

QClickWidget::QClickWidget(QWidget *parent)
    : QWidget(parent)
{ }

void QClickWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}
