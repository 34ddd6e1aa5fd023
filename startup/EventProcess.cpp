/*
 * Logs each event it sees and lets it through: QObject::eventFilter returns false.
 */
#include "EventProcess.h"

#include <QDebug>
#include <QEvent>

bool EventProcess::eventFilter(QObject *watched, QEvent *event)
{
    qDebug() << "eventFilter: " << watched << event->type();
    return QObject::eventFilter(watched, event);
}
