#include "RenewalQueryData.h"

#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "net/DataDistribute.h"
#include "net/DataMatch.h"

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
    , m_match(new DataMatch(this))
{
    connect(m_match, &DataMatch::dataBlock, this, &RenewalQueryData::dataBlock);
    connect(m_match, &DataMatch::netErrWithUrl, this, &RenewalQueryData::netErrWithUrl);
}

void RenewalQueryData::refreshRenewalData()
{
    requestRenewalData();
}

void RenewalQueryData::requestRenewalData()
{
    m_key = CommonMethod::getInstance()->sendReq(
        m_basePath + QLatin1String("zorpweb/gateway/renewal/renewal/query?renewal=")
        + QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("{}"))));
    if (!m_key.isEmpty())
        DataDistribute::getInstance()->addNewMatch(m_key, m_match);
}

void RenewalQueryData::dataBlock(QUrl cur_url, QByteArray data, QString file_name, QString key)
{
    Q_UNUSED(cur_url)
    Q_UNUSED(file_name)
    if (key.isEmpty() || key != m_key)
        return;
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

void RenewalQueryData::netErrWithUrl(QUrl cur_url, QString err_hint, QString key)
{
    Q_UNUSED(cur_url)
    Q_UNUSED(err_hint)
    Q_UNUSED(key)
}
