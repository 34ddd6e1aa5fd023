#include "TradeManagerInfoConnect.h"

#include <QMutex>
#include <QMutexLocker>

TradeManagerInfoConnect *TradeManagerInfoConnect::getInstance()
{
    static QMutex mutex;
    static TradeManagerInfoConnect *instance = nullptr;
    QMutexLocker locker(&mutex);
    if (!instance)
        instance = new TradeManagerInfoConnect;
    return instance;
}

void TradeManagerInfoConnect::saveCurObj(QJsonObject obj)
{
    m_curObj = obj;
    emit TradeInfoMQParameter(m_curObj);
}
