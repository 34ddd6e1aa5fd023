#include "TransactioApi.h"

#include <QMutex>
#include <QMutexLocker>

TransactioApi *TransactioApi::getInstance()
{
    static QMutex mutex;
    static TransactioApi *instance = nullptr;
    QMutexLocker locker(&mutex);
    if (!instance)
        instance = new TransactioApi;
    return instance;
}

TransactioApi::TransactioApi(QObject *parent)
    : QObject(parent)
{ }

void TransactioApi::transProc(QUrl cur_url, QString data)
{
    Q_UNUSED(cur_url)
    Q_UNUSED(data)
}

void TransactioApi::netErrTans(QUrl cur_url, QString err_hint)
{
    Q_UNUSED(cur_url)
    Q_UNUSED(err_hint)
}
