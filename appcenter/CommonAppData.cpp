/*
 * Fetches the bought and the recommended apps from the server, keeps the last good list of each
 * and announces them by signal. A refresh sends a numbered request; its callback drops outdated
 * answers, and a usable reply goes to commonAppReply or recommendAppReply, which parse it and
 * emit. Failures emit the kept list too, so a waiting view gets its signal either way. Saving the
 * shortcut order is a separate request that leaves the kept lists untouched.
 */
#include "CommonAppData.h"

#include "app/CommonData.h"
#include "net/KeyedAnswer.h"
#include "net/RequestTimeLimit.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QUrl>

// Creates the object on the first call and hands out the same one afterwards. The lock covers the
// creation, so two first calls at once can't make two objects.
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
{
    // Queued signal connections look up argument types by their registered name, so both vector
    // types are registered before any signal can be emitted.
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
    // Only the newest refresh answers; an earlier one still under way is dropped.
    const int request = ++m_recommendRequest;
    const QString key
        = KeyedAnswer::get(url, this, [this, request](const KeyedAnswer::Reply &reply) {
              // The lambda holds the number its request was given. If refresh 1 is still under way
              // when refresh 2 starts, the counter is 2, so the answer to 1 returns here without
              // touching the list or emitting.
              if (request != m_recommendRequest)
                  return;
              if (!reply.ok) {
                  qDebug() << "CommonAppData: recommended apps failed:" << reply.error;
                  m_recommendFailure = reply.timedOut()
                      ? RequestTimeLimit::failureText() + QStringLiteral("，推荐未能加载")
                      : QStringLiteral("推荐未能加载，请稍后重试");
                  emit signalRecommendAppList(m_recommends);
                  return;
              }
              // Data that isn't a JSON object becomes an empty object, which recommendAppReply
              // then treats as a refusal.
              recommendAppReply(QJsonDocument::fromJson(reply.data).object());
          });
    // An empty key is taken as a request that never started, so the signal is emitted here.
    // Listeners are then called before this method returns.
    if (key.isEmpty()) {
        m_recommendFailure = QStringLiteral("推荐未能加载，请稍后重试");
        emit signalRecommendAppList(m_recommends);
    }
}

void CommonAppData::refreshCommonAppList()
{
    const QString url = CommonData::getInstance()->getBasepath(true)
        + QStringLiteral("zorpweb/contract/pcplugin/queryPcPlugin");
    // Each kind of request has its own counter, so refreshing one list doesn't discard the answer
    // for the other.
    const int request = ++m_commonRequest;
    const QString key
        = KeyedAnswer::get(url, this, [this, request](const KeyedAnswer::Reply &reply) {
              if (request != m_commonRequest)
                  return;
              if (!reply.ok) {
                  qDebug() << "CommonAppData: bought apps failed:" << reply.error;
                  emit signalCommonAppList(m_commons);
                  return;
              }
              commonAppReply(QJsonDocument::fromJson(reply.data).object());
          });
    if (key.isEmpty())
        emit signalCommonAppList(m_commons);
}

void CommonAppData::setCommonAppList(const QStringList &orderIds)
{
    // Each number is encoded on its own, so a stray "&" or "," in one cannot add a parameter
    // or split it.
    QStringList encoded;
    for (const QString &id : orderIds)
        encoded << QString::fromLatin1(QUrl::toPercentEncoding(id));
    // The commas are added after the encoding and stay plain separators. The numbers "12" and
    // "3&4" give "orderIds=12,3%264".
    const QString url = CommonData::getInstance()->getBasepath(true)
        + QStringLiteral("zorpweb/contract/pcplugin/updatePcPlugin?orderIds=")
        + encoded.join(QLatin1Char(','));
    const int request = ++m_editRequest;
    // The answer is only logged on failure. m_commons keeps its old content until
    // refreshCommonAppList brings a new one.
    KeyedAnswer::get(url, this, [this, request](const KeyedAnswer::Reply &reply) {
        if (request != m_editRequest)
            return;
        if (!reply.ok)
            qDebug() << "---m_keyEdit---" << reply.error;
    });
}

QVector<ServiceMarketApp> CommonAppData::getServiceMarketAppList() const
{
    QVector<ServiceMarketApp> apps;
    apps.reserve(m_commons.size());
    for (const commonAppInfo &app : m_commons)
        apps.append({app.orderId, app.logo, app.name});
    return apps;
}

QStringList CommonAppData::getServiceMarketAppOrderList() const
{
    QStringList ids;
    for (const commonAppInfo &app : m_commons)
        ids << app.orderId;
    return ids;
}

void CommonAppData::commonAppReply(const QJsonObject &reply)
{
    // Without a "Y" the old list and m_commonAnswered stay as they were, and the signal below
    // still goes out. A "Y" without "fwsList" counts as an empty list, since toArray gives an
    // empty array for a missing value.
    if (reply.value(QLatin1String("returnFlag")).toString() == QLatin1String("Y")) {
        m_commonAnswered = true;
        m_commons.clear();
        const QJsonArray list = reply.value(QLatin1String("fwsList")).toArray();
        for (const QJsonValue &value : list) {
            const QJsonObject item = value.toObject();
            commonAppInfo app;
            // Goes through QVariant because the id may be a JSON number, for which
            // QJsonValue::toString would return an empty string.
            app.orderId = item.value(QLatin1String("orderId")).toVariant().toString();
            app.name = item.value(QLatin1String("name")).toString();
            app.failureTime = item.value(QLatin1String("failureTime")).toString();
            app.logo = item.value(QLatin1String("logo")).toString();
            app.isFailure = item.value(QLatin1String("isFailure")).toBool();
            // Depends on isFailure, which must be read before this: a lapsed app gets the
            // "serverVisitUrl" address, a running one "serverUseUrl".
            app.url = item.value(QLatin1String(app.isFailure ? "serverVisitUrl" : "serverUseUrl"))
                          .toString();
            m_commons.append(app);
        }
    }
    emit signalCommonAppList(m_commons);
}

void CommonAppData::recommendAppReply(const QJsonObject &reply)
{
    m_recommendFailure.clear();
    // Stricter than commonAppReply: a missing or wrongly typed array counts as a failure too, so
    // the kept list survives it.
    if (reply.value(QLatin1String("returnFlag")).toString() != QLatin1String("Y")
        || !reply.value(QLatin1String("recommends")).isArray()) {
        qDebug() << "CommonAppData: recommended apps refused or of the wrong shape";
        m_recommendFailure = QStringLiteral("推荐未能加载，请稍后重试");
    } else {
        m_recommends.clear();
        const QJsonArray list = reply.value(QLatin1String("recommends")).toArray();
        for (const QJsonValue &value : list) {
            const QJsonObject item = value.toObject();
            const auto text = [&item](const char *name) {
                return item.value(QLatin1String(name)).toVariant().toString();
            };
            // Filled by position, so the order here must follow the fields of recommendAppInfo.
            m_recommends.append(
                {text("serverId"), text("serverName"), text("buyUrl"), text("serverIcon")});
        }
    }
    emit signalRecommendAppList(m_recommends);
}
