/*
 * Runs one fake marketplace for the whole process and builds the replies the app-center tests feed
 * it. The first call of appMarket() points the client at the fake, so it has to come before
 * anything sends a request. loadBoughtApps() then fills the catalogue through the real request
 * path, while orderRelation() and categories() let a test fill it directly, and commonApps()
 * scripts the shortcut list the server reports.
 */
#ifndef APPCENTERMARKET_H
#define APPCENTERMARKET_H

#include "AppCenterRoutes.h"
#include "FakeMarket.h"
#include "app/CommonData.h"
#include "mainframe/FrameHooks.h"
#include "mainframe/PluginSet.h"
#include "net/APIHepler.h"
#include "net/NetWorkProc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// The fake marketplace of the app-center tests, started once, with the shell's hooks
// installed and the shop's bought apps in the catalogue.
inline FakeMarket &appMarket()
{
    // The initialiser runs on the first call only; later calls just return the pointer. The object
    // is not deleted, so it stays usable while other statics are torn down at exit.
    static FakeMarket *const fake = [] {
        auto *created = new FakeMarket;
        created->start();
        // Set after start() and before setBasePath(), so that the override is already in the
        // environment when the paths are set up.
        qputenv("TORAVI_SERVER_OVERRIDE", created->baseUrl().toLatin1());
        CommonData::getInstance()->setBasePath();
        NetWorkProc::getInstance()->setLogFlag(true);
        FrameHooks::install();
        return created;
    }();
    return *fake;
}

// The fake's bought apps in the catalogue, as after a login.
inline bool loadBoughtApps()
{
    // Called for its side effect: the redirect and the hooks must be in place before the query
    // below goes out.
    appMarket();
    PluginSet *catalogue = PluginSet::getInstance();
    // Taken before the query. A catalogue left ready by an earlier test would otherwise meet the
    // wait below at once, without this query having reached the fake.
    const int before
        = appMarket().requestCount(QStringLiteral("/zorpweb/contract/market/queryOrderRelation/_"));
    APIHepler::queryOrderRelationAndCategory();
    return QTest::qWaitFor([&] {
        return catalogue->orderIsReady()
            && appMarket().requestCount(
                   QStringLiteral("/zorpweb/contract/market/queryOrderRelation/_"))
            > before
            && catalogue->getOrderList(QString(), 2, QString()).size() == 2;
    });
}

// n bought apps named 应用0, 应用1, ...: order ids 1000 + i, in use unless expired says so.
inline QByteArray orderRelation(int n, int expiredFrom = -1)
{
    // For example orderRelation(3, 1) gives orders 1000 to 1002, the first with status 2 and the
    // other two with status 3.
    QJsonArray list;
    for (int i = 0; i < n; ++i) {
        // The default of -1 expires nothing, while 0 expires the whole list.
        const bool expired = expiredFrom >= 0 && i >= expiredFrom;
        list.append(QJsonObject {
            {"serverName", QStringLiteral("应用%1").arg(i)},
            {"releaseId", 7000 + i},
            {"categoryCode", "C01"},
            {"serverUrl", QString()},
            {"companyName", QStringLiteral("服务商%1").arg(i)},
            {"appId", 5000 + i},
            {"serverUseUrl", QStringLiteral("https://app%1.toravi.example/use").arg(i)},
            {"serverVisitUrl", QStringLiteral("https://market.toravi.example/app/%1").arg(i)},
            {"serverStatus", expired ? 3 : 2},
            {"failureTime", "2027-06-30 00:00:00"},
            {"orderId", 1000 + i}});
    }
    return QJsonDocument(QJsonObject {{"returnFlag", "Y"}, {"resultList", list}})
        .toJson(QJsonDocument::Compact);
}

// The one category, C01, is the code that orderRelation() gives its apps, so the two replies fit
// together.
inline QByteArray categories()
{
    const QJsonArray list {
        QJsonObject {{"categoryLayer", 1}, {"categoryCode", "C01"}, {"categoryName", "工具"}}};
    return QJsonDocument(QJsonObject {{"returnFlag", "Y"}, {"resultList", list}})
        .toJson(QJsonDocument::Compact);
}

// A common-app reply holding these order ids (names 应用<id - 1000>).
inline FakeReply commonApps(const QList<int> &orderIds)
{
    // No ids give a successful reply with an empty list, which is not the same as a failed query.
    QJsonArray list;
    for (int id : orderIds)
        list.append(QJsonObject {{"orderId", id},
                                 {"name", QStringLiteral("应用%1").arg(id - 1000)},
                                 {"failureTime", "2027-06-30"},
                                 {"logo", QString()},
                                 {"isFailure", false},
                                 {"serverUseUrl", "https://x.toravi.example/use"},
                                 {"serverVisitUrl", "https://x.toravi.example/buy"}});
    return FakeReply::contractOk(QJsonObject {{"fwsList", list}});
}

#endif // APPCENTERMARKET_H
