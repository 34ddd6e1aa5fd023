#include "ThradFunctionTask.h"

#include "QThreadPoolManager.h"

#include <QDebug>
#include <QUuid>

ThradFunctionTask::ThradFunctionTask()
    : id(QUuid::createUuid().toString())
{
    setAutoDelete(true);
}

void ThradFunctionTask::run()
{
    QVariant result;
    if (function)
        result = function();
    else
        // Nothing to do; a listener still hears that the task ended, without a result.
        qWarning() << "ThradFunctionTask::run, empty function, id =" << id;
    if (QThreadPoolManager *manager = QThreadPoolManager::getInstance())
        emit manager->finsihed(id, result);
}
