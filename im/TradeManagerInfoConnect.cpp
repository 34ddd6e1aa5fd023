#include "TradeManagerInfoConnect.h"

TradeManagerInfoConnect *TradeManagerInfoConnect::getInstance()
{
    static QMutex creation;
    static TradeManagerInfoConnect *instance = nullptr;
    QMutexLocker locker(&creation);
    if (!instance)
        instance = new TradeManagerInfoConnect;
    return instance;
}

void TradeManagerInfoConnect::saveCurObj(QJsonObject obj)
{
    {
        QMutexLocker locker(&m_mutex);
        m_current = obj;
    }
    emit TradeInfoMQParameter(obj);
}

QJsonObject TradeManagerInfoConnect::getCurObj() const
{
    QMutexLocker locker(&m_mutex);
    return m_current;
}
