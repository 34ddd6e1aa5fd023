#include "RenewalQueryData.h"

#include "app/CommonData.h"
#include "net/KeyedAnswer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>

namespace {
bool flag(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    if (value.isString()) {
        const QString text = value.toString();
        return !text.isEmpty() && text != QLatin1String("0") && text != QLatin1String("false");
    }
    return false;
}
} // namespace

RenewalQueryData *RenewalQueryData::getInstance()
{
    static std::atomic<RenewalQueryData *> instance {nullptr};
    static QMutex mutex;
    RenewalQueryData *service = instance.load(std::memory_order_acquire);
    if (!service) {
        QMutexLocker locker(&mutex);
        service = instance.load(std::memory_order_relaxed);
        if (!service) {
            service = new RenewalQueryData;
            instance.store(service, std::memory_order_release);
        }
    }
    return service;
}

RenewalQueryData::RenewalQueryData()
    : m_basePath(CommonData::getInstance()->getBasepath(true))
{ }

void RenewalQueryData::refreshRenewalData()
{
    requestRenewalData();
}

void RenewalQueryData::requestRenewalData()
{
    m_key = KeyedAnswer::get(
        m_basePath + QLatin1String("zorpweb/gateway/renewal/renewal/query?renewal=")
            + QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("{}"))),
        this,
        [this](const KeyedAnswer::Reply &reply) {
            // Only the latest query counts; a failure keeps the reminder shown.
            if (reply.ok && reply.key == m_key)
                renewalReply(reply.data);
        });
}

void RenewalQueryData::renewalReply(const QByteArray &data)
{
    const QJsonObject reply = QJsonDocument::fromJson(data).object();
    if (reply.value(QLatin1String("returnFlag")).toString() != QLatin1String("Y"))
        return;
    renewalInfo info;
    const QJsonValue renewal = reply.value(QLatin1String("renewal"));
    if (!renewal.isObject()) {
        // No reminder object means no reminder, not an empty one.
        info.isDisable = true;
    } else {
        const QJsonObject object = renewal.toObject();
        info.isDisable = flag(object.value(QLatin1String("isDisable")));
        info.buttonUrl = object.value(QLatin1String("buttonUrl")).toString();
        info.buttonValue = object.value(QLatin1String("buttonValue")).toString();
        info.renewContent = object.value(QLatin1String("renewContent")).toString();
    }
    if (info == m_info)
        return;
    m_info = info;
    emit renewalDataChanged();
}
