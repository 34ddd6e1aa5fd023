#include "MireloManagement.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>

MireloManagement *MireloManagement::getInstance()
{
    static QMutex mutex;
    static MireloManagement *instance = nullptr;
    QMutexLocker locker(&mutex);
    if (!instance)
        instance = new MireloManagement;
    return instance;
}

void MireloManagement::runMirelo(const QString &param)
{
    m_param = param;
    // The parameter is an address of the shop's chat; its length is enough for the log.
    qDebug() << "MireloManagement::runMirelo param length" << param.size();
    emit startMirelo();
}
