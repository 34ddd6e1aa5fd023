#include "MCombox.h"

#include <QWheelEvent>

MCombox::MCombox(QWidget *parent)
    : QComboBox(parent)
{ }

void MCombox::wheelEvent(QWheelEvent *event)
{
    // Left unaccepted, the wheel goes on to an enclosing scroll area.
    event->ignore();
}
