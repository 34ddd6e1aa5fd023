#include "MireloManagement.h"

#include "MireloPlungin.h"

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

MireloManagement::MireloManagement()
    : m_link(MireloPlungin::instance())
{ }

void MireloManagement::runMirelo(const QString &web_param)
{
    m_link->setDialgParam(web_param);
    // The parameter is an address of the shop's chat; its length is enough for the log.
    qDebug() << "MireloManagement::runMirelo(const QString &web_param): " << web_param.size();
    emit startMirelo();
}

void MireloManagement::runMirelo(const runMQDialogParamStr &params)
{
    m_link->setDialgParam(params);
    emit startMirelo();
}

QString MireloManagement::chatParam() const
{
    return m_link->dialogParam();
}
