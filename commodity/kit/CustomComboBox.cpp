#include "CustomComboBox.h"

#include <QWheelEvent>

CustomComboBox::CustomComboBox(QWidget *parent)
    : QComboBox(parent)
{ }

void CustomComboBox::wheelEvent(QWheelEvent *event)
{
    event->accept();
}
