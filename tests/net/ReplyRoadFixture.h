#ifndef REPLYROADFIXTURE_H
#define REPLYROADFIXTURE_H

#include "FakeMarket.h"
#include "app/CommonData.h"
#include "net/DataDistribute.h"
#include "net/NetWorkProc.h"
#include "net/ServerHosts.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

// The HTTP client pointed at a fresh fake marketplace, with helpers for both request roads.
class ReplyRoadFixture
{
public:
    bool start()
    {
        if (!market.isRunning() && !market.start())
            return false;
        qputenv("TORAVI_SERVER_OVERRIDE", market.baseUrl().toLatin1());
        // The base URLs were fixed when the shared data was made, maybe for another fake.
        CommonData::getInstance()->setBasePath();
        return true;
    }

    // Every request is built from a production address; the override must redirect it.
    static QUrl production(const QString &path)
    {
        return QUrl(ServerHosts::productionOrigin(ServerHosts::MerchantPlatform) + path);
    }

    static NetWorkProc *net() { return NetWorkProc::getInstance(); }
    static DataDistribute *dispatcher() { return DataDistribute::getInstance(); }

    // Logged in, no cookies, no recorded requests and no scripts; a failure left over from an
    // earlier test is cleared by one successful reply.
    void reset(bool logged = true)
    {
        net()->setLogFlag(true);
        market.clearScriptedReplies();
        market.setLoginExpired(false);
        const QString settle = QStringLiteral("/t/settle");
        market.setAlwaysReply(settle, FakeReply::raw("settled", "text/plain"));
        get(settle);
        market.clearScriptedReplies();
        market.clearRequests();
        net()->reset();
        net()->setLogFlag(logged);
    }

    static QNetworkRequest request(const QString &path)
    {
        QNetworkRequest request;
        net()->InitHttpRequest(request, production(path));
        return request;
    }

    // The routed road; returns once `replies` replies (redirect hops included) were handled.
    static bool get(const QString &path, int replies = 1)
    {
        QSignalSpy finished(net()->manager(), &QNetworkAccessManager::finished);
        net()->HttpGet(request(path));
        return waitFor(finished, replies);
    }

    // The keyed road, as CommonMethod::sendReq takes it.
    static QString getKeyed(const QString &path)
    {
        return DataDistribute::replyKey(net()->HttpGetR(request(path)));
    }

    static bool waitFor(QSignalSpy &spy, int count = 1, int timeoutMs = 8000)
    {
        QElapsedTimer timer;
        timer.start();
        while (spy.count() < count && timer.elapsed() < timeoutMs)
            spy.wait(timeoutMs - int(timer.elapsed()));
        return spy.count() >= count;
    }

    // Scripted answers by name, for test tables.
    static FakeReply scripted(const QString &name)
    {
        if (name == QLatin1String("dropped"))
            return FakeReply::dropped();
        if (name == QLatin1String("malformed"))
            return FakeReply::malformed();
        if (name == QLatin1String("no location"))
            return FakeReply::httpStatus(302);
        bool isStatus = false;
        const int status = name.toInt(&isStatus);
        if (isStatus)
            return FakeReply::httpStatus(status);
        return FakeReply::contractOk();
    }

    FakeMarket market;
};

#endif // REPLYROADFIXTURE_H
