#include "CommonAppData.h"

#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "net/DataDistribute.h"
#include "net/DataMatch.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>

CommonAppData *CommonAppData::getInstance()
{
    static QMutex mutex;
    static CommonAppData *instance = nullptr;
    QMutexLocker locker(&mutex);
    if (!instance)
        instance = new CommonAppData;
    return instance;
}

CommonAppData::CommonAppData()
    : m_match(new DataMatch(this))
{
    connect(m_match, &DataMatch::dataBlock, this, &CommonAppData::dataBlock);
    connect(m_match, &DataMatch::netErrWithUrl, this, &CommonAppData::netErrWithUrl);
    qRegisterMetaType<QVector<commonAppInfo>>("QVector<commonAppInfo>");
    qRegisterMetaType<QVector<recommendAppInfo>>("QVector<recommendAppInfo>");
}

void CommonAppData::getRecommendAppList(QVector<recommendAppInfo> &out) const
{
    out = m_recommends;
}

void CommonAppData::refreshRecommendAppList()
{
    const QString url = CommonData::getInstance()->getBasepath(true)
        + QStringLiteral("zorpweb/contract/pcplugin/queryRecommendServer");
    m_recommendKey = CommonMethod::getInstance()->sendReq(url);
    DataDistribute::getInstance()->addNewMatch(m_recommendKey, m_match);
}

void CommonAppData::refreshCommonAppList()
{
    const QString url = CommonData::getInstance()->getBasepath(true)
        + QStringLiteral("zorpweb/contract/pcplugin/queryPcPlugin");
    m_commonKey = CommonMethod::getInstance()->sendReq(url);
    if (m_commonKey.isEmpty()) {
        emit signalCommonAppList(m_commons);
        return;
    }
    DataDistribute::getInstance()->addNewMatch(m_commonKey, m_match);
}

void CommonAppData::commonAppReply(const QJsonObject &reply)
{
    if (reply.value(QLatin1String("returnFlag")).toString() == QLatin1String("Y")) {
        m_commons.clear();
        const QJsonArray list = reply.value(QLatin1String("fwsList")).toArray();
        for (const QJsonValue &value : list) {
            const QJsonObject item = value.toObject();
            commonAppInfo app;
            app.orderId = item.value(QLatin1String("orderId")).toVariant().toString();
            app.name = item.value(QLatin1String("name")).toString();
            app.failureTime = item.value(QLatin1String("failureTime")).toString();
            app.logo = item.value(QLatin1String("logo")).toString();
            app.isFailure = item.value(QLatin1String("isFailure")).toBool();
            app.url = item.value(QLatin1String(app.isFailure ? "serverVisitUrl" : "serverUseUrl"))
                          .toString();
            m_commons.append(app);
        }
    }
    emit signalCommonAppList(m_commons);
}

void CommonAppData::dataBlock(QUrl cur_url, QByteArray data, QString file_name, QString key)
{
    Q_UNUSED(cur_url)
    Q_UNUSED(file_name)
    if (key.isEmpty())
        return;
    if (key == m_commonKey) {
        commonAppReply(QJsonDocument::fromJson(data).object());
        return;
    }
    if (key != m_recommendKey)
        return;
    const QJsonObject reply = QJsonDocument::fromJson(data).object();
    if (reply.value(QLatin1String("returnFlag")).toString() == QLatin1String("Y")) {
        m_recommends.clear();
        const QJsonArray list = reply.value(QLatin1String("recommends")).toArray();
        for (const QJsonValue &value : list) {
            const QJsonObject item = value.toObject();
            const auto text = [&item](const char *name) {
                return item.value(QLatin1String(name)).toVariant().toString();
            };
            m_recommends.append(
                {text("serverId"), text("serverName"), text("buyUrl"), text("serverIcon")});
        }
    }
    emit signalRecommendAppList(m_recommends);
}

void CommonAppData::netErrWithUrl(QUrl cur_url, QString err_hint, QString key)
{
    Q_UNUSED(cur_url)
    if (!key.isEmpty() && key == m_commonKey) {
        qDebug() << "CommonAppData: bought apps failed:" << err_hint;
        emit signalCommonAppList(m_commons);
        return;
    }
    if (key != m_recommendKey)
        return;
    qDebug() << "CommonAppData: recommended apps failed:" << err_hint;
    emit signalRecommendAppList(m_recommends);
}
