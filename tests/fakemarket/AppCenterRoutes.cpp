#include "AppCenterRoutes.h"

#include "FakeMarket.h"
#include "MarketRoutes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>

#include <memory>

const QString AppCenterRoutes::commonAppsPath
    = QStringLiteral("/zorpweb/contract/pcplugin/queryPcPlugin");
const QString AppCenterRoutes::recommendAppsPath
    = QStringLiteral("/zorpweb/contract/pcplugin/queryRecommendServer");
const QString AppCenterRoutes::savePath
    = QStringLiteral("/zorpweb/contract/pcplugin/updatePcPlugin");
const QString AppCenterRoutes::controlPath = QStringLiteral("/fakecontrol/appcenter");
const QStringList AppCenterRoutes::initialShortcuts {QStringLiteral("880001"),
                                                     QStringLiteral("880003")};

namespace {

struct Shortcuts
{
    QMutex mutex;
    QStringList orderIds = AppCenterRoutes::initialShortcuts;
};

const char *const kRecommended[]
    = {"营销推广工具", "数据分析看板", "会员管理", "直播助手", "评价管家", "库存预警"};

} // namespace

AppCenterRoutes::AppCenterRoutes(FakeMarket &market)
    : m_market(market)
{ }

void AppCenterRoutes::install()
{
    FakeMarket &m = m_market;
    auto state = std::make_shared<Shortcuts>();
    m.setHandler("GET", commonAppsPath, [&m, state](const FakeRequest &) {
        QStringList ids;
        {
            QMutexLocker lock(&state->mutex);
            ids = state->orderIds;
        }
        const QJsonArray bought = MarketRoutes::boughtApps(m);
        QJsonArray list;
        for (const QString &id : qAsConst(ids)) {
            for (const QJsonValue &value : bought) {
                const QJsonObject app = value.toObject();
                if (QString::number(app.value(QStringLiteral("orderId")).toInt()) != id)
                    continue;
                list.append(QJsonObject {
                    {QStringLiteral("orderId"), app.value(QStringLiteral("orderId"))},
                    {QStringLiteral("name"), app.value(QStringLiteral("serverName"))},
                    {QStringLiteral("failureTime"), app.value(QStringLiteral("failureTime"))},
                    {QStringLiteral("logo"), app.value(QStringLiteral("serverUrl"))},
                    {QStringLiteral("isFailure"),
                     app.value(QStringLiteral("serverStatus")).toInt() != 2},
                    {QStringLiteral("serverUseUrl"), app.value(QStringLiteral("serverUseUrl"))},
                    {QStringLiteral("serverVisitUrl"),
                     app.value(QStringLiteral("serverVisitUrl"))}});
            }
        }
        return FakeReply::contractOk(QJsonObject {{QStringLiteral("fwsList"), list}});
    });
    m.setHandler("GET", savePath, [state](const FakeRequest &request) {
        const QString value = request.queryValue(QStringLiteral("orderIds"));
        QMutexLocker lock(&state->mutex);
        state->orderIds = value.isEmpty() ? QStringList() : value.split(QLatin1Char(','));
        return FakeReply::contractOk();
    });
    m.setHandler("GET", controlPath, [state](const FakeRequest &request) {
        if (request.queryValue(QStringLiteral("reset")) == QLatin1String("1")) {
            QMutexLocker lock(&state->mutex);
            state->orderIds = initialShortcuts;
        }
        return FakeReply::contractOk();
    });
    m.setHandler("GET", recommendAppsPath, [&m](const FakeRequest &) {
        QJsonArray list;
        int number = 2001;
        for (const char *name : kRecommended) {
            const QString code = QStringLiteral("R%1").arg(number++);
            list.append(QJsonObject {
                {QStringLiteral("serverId"), code},
                {QStringLiteral("serverName"), QString::fromUtf8(name)},
                {QStringLiteral("buyUrl"), m.url(QStringLiteral("/fakeapp/%1/buy.htm").arg(code))},
                {QStringLiteral("serverIcon"),
                 m.url(QStringLiteral("/fakeimg/app/%1.png").arg(code))}});
        }
        return FakeReply::contractOk(QJsonObject {{QStringLiteral("recommends"), list}});
    });
}
