#include "QClickLabel.h"

#include <QMouseEvent>

QClickLabel::QClickLabel(QWidget *parent)
    : QLabel(parent)
{ }

void QClickLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}
