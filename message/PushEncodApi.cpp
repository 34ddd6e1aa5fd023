#include "PushEncodApi.h"

#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "net/DataDistribute.h"
#include "net/OnlineLog.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>

PushEncodApi *PushEncodApi::getInstance()
{
    static std::atomic<PushEncodApi *> instance {nullptr};
    static QMutex mutex;
    PushEncodApi *api = instance.load(std::memory_order_acquire);
    if (!api) {
        QMutexLocker locker(&mutex);
        api = instance.load(std::memory_order_relaxed);
        if (!api) {
            api = new PushEncodApi;
            instance.store(api, std::memory_order_release);
        }
    }
    return api;
}

PushEncodApi::PushEncodApi(QObject *parent)
    : QObject(parent)
{
    init();
}

void PushEncodApi::init()
{
    connect(this, &PushEncodApi::sendData, CommonMethod::getInstance(), &CommonMethod::sendData);
    DataDistribute *distribute = DataDistribute::getInstance();
    connect(distribute, &DataDistribute::pushProc, this, &PushEncodApi::encodeKeyProc);
    connect(distribute, &DataDistribute::netErrWithUrl, this, &PushEncodApi::netErrProc);
    connect(this,
            &PushEncodApi::addNewData,
            OnlineLog::getInstance(),
            &OnlineLog::addNewData,
            Qt::QueuedConnection);
}

void PushEncodApi::getEncodeKey()
{
    // The site root is read per fetch: it follows the server address in use.
    emit sendData(CommonData::getInstance()->getBasepath(true)
                  + QStringLiteral("o2oweb/contract/config/appConfig"));
}

QString PushEncodApi::encodeStr(const QString &text)
{
    if (m_publicKey.isEmpty())
        return QString();
    return CommonMethod::getInstance()->keysealStr(m_publicKey, text);
}

int PushEncodApi::encodeKeyProc(const QUrl &cur_url, const QString &data)
{
    const QJsonObject object = QJsonDocument::fromJson(data.toUtf8()).object();
    if (object.value(QLatin1String("returnFlag")) == QJsonValue(QStringLiteral("Y"))) {
        m_publicKey = object.value(QLatin1String("publicKey")).toVariant().toString();
        qDebug() << "PushEncodApi: key stored, size" << m_publicKey.size();
        emit hasGetKey();
        return 0;
    }
    qDebug() << "PushConnection::encodeKeyProc: key refused, reply size" << data.size();
    emit addNewData(cur_url.toString(), data);
    emit failGetKey();
    return 0;
}

void PushEncodApi::netErrProc(QUrl cur_url, QString err_hint)
{
    if (!cur_url.toString().contains(QLatin1String("config/appConfig")))
        return;
    qDebug() << "PushEncodApi::netErrProc: " << cur_url.path() << err_hint;
    encodeKeyProc(cur_url, err_hint);
}
