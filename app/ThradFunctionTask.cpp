#include "ThradFunctionTask.h"

#include <QDebug>
#include <QUuid>

ThradFunctionTask::ThradFunctionTask()
    : id(QUuid::createUuid().toString())
{
    setAutoDelete(true);
}

void ThradFunctionTask::run()
{
    if (!function) {
        // Nothing to do; a listener still hears that the task ended, without a result.
        qWarning() << "ThradFunctionTask::run, empty function, id =" << id;
        emit finsihed(id, QVariant());
        return;
    }
    const QVariant result = function();
    emit finsihed(id, result);
}
