#include "net/RequestTimeLimit.h"
#include "ReplyRoadFixture.h"
#include "net/LimitedAccessManager.h"
#include "net/TimeoutEventLoop.h"
#include "tests/support/TestSupport.h"

#include <QElapsedTimer>

namespace {

// Short enough for a test, long against the fake's own answer times.
const int kShortLimit = 300;
// The limit's timer is a coarse one, which may fire up to 5 % early.
const int kEarliestEnd = kShortLimit * 9 / 10;

} // namespace

class RequestTimeLimitTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void silentRequestEndsAsATimeOut_data();
    void silentRequestEndsAsATimeOut();
    void aBodyThatKeepsComingIsNotEnded();
    void silenceWhileLoggedInIsANetworkFailureUntilTheNextAnswer();

private:
    ReplyRoadFixture road;
};

void RequestTimeLimitTest::initTestCase()
{
    QCOMPARE(RequestTimeLimit::interval(), 30000);
    QVERIFY(road.start());
}

void RequestTimeLimitTest::init()
{
    road.reset();
    RequestTimeLimit::setInterval(kShortLimit);
}

void RequestTimeLimitTest::cleanup()
{
    RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
    road.market.releaseHeld();
}

void RequestTimeLimitTest::cleanupTestCase()
{
    road.reset();
}

void RequestTimeLimitTest::silentRequestEndsAsATimeOut_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("client GET") << QStringLiteral("get");
    QTest::newRow("client POST") << QStringLiteral("post");
    QTest::newRow("a manager of its own, nothing armed") << QStringLiteral("own");
    QTest::newRow("synchronous wait with longer ticks") << QStringLiteral("loop");
}

void RequestTimeLimitTest::silentRequestEndsAsATimeOut()
{
    QFETCH(QString, road);
    const QString path = QStringLiteral("/t/silent");
    this->road.market.setAlwaysReply(path, FakeReply::held());
    LimitedAccessManager own;
    QNetworkReply *reply = nullptr;
    QElapsedTimer clock;
    clock.start();
    if (road == QLatin1String("get")) {
        reply = ReplyRoadFixture::net()->HttpGetR(ReplyRoadFixture::request(path));
    } else if (road == QLatin1String("post")) {
        QNetworkRequest request;
        ReplyRoadFixture::net()->InitHttpRequestPost(request, ReplyRoadFixture::production(path));
        reply = ReplyRoadFixture::net()->HttpPostR(request, "{\"a\":1}");
    } else if (road == QLatin1String("own")) {
        reply = own.get(QNetworkRequest(QUrl(this->road.market.url(path))));
    } else {
        TimeoutEventLoop loop(own.get(QNetworkRequest(QUrl(this->road.market.url(path)))));
        loop.setTimeoutWaitSeconds(120);
        loop.exec();
        QVERIFY(loop.isTimeout);
        QCOMPARE(loop.errorCode, int(QNetworkReply::TimeoutError));
        QVERIFY(clock.elapsed() >= kEarliestEnd);
        return;
    }
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(5000));
    QVERIFY(clock.elapsed() >= kEarliestEnd);
    QCOMPARE(reply->error(), QNetworkReply::TimeoutError);
    QVERIFY(RequestTimeLimit::timedOut(reply));
    QCOMPARE(this->road.market.requestCount(path), 1);
    reply->deleteLater();
}

void RequestTimeLimitTest::aBodyThatKeepsComingIsNotEnded()
{
    const QString path = QStringLiteral("/t/trickle");
    // Ten pieces, each a third of the limit apart: slow, but never silent for the limit.
    FakeReply trickle = FakeReply::raw(QByteArray(1000, 'x'), "text/plain");
    trickle.chunkBytes = 100;
    trickle.chunkDelayMs = kShortLimit / 3;
    road.market.setAlwaysReply(path, trickle);
    LimitedAccessManager manager;
    QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(road.market.url(path))));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(10000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QVERIFY(!RequestTimeLimit::timedOut(reply));
    QCOMPARE(reply->readAll().size(), 1000);
    reply->deleteLater();
}

void RequestTimeLimitTest::silenceWhileLoggedInIsANetworkFailureUntilTheNextAnswer()
{
    const QString path = QStringLiteral("/zorpweb/contract/commodity/silent");
    road.market.queueReply(path, FakeReply::held());
    road.market.setAlwaysReply(path, FakeReply::contractOk());
    QSignalSpy netErrs(ReplyRoadFixture::net(), &NetWorkProc::netErr);
    QSignalSpy connectErrs(ReplyRoadFixture::net(), &NetWorkProc::connectErr);
    QVERIFY(road.get(path));
    QCOMPARE(netErrs.count(), 1);
    QCOMPARE(netErrs.first().first().toString(), QStringLiteral("检查本地网络连接"));
    QVERIFY(!connectErrs.isEmpty());
    QCOMPARE(connectErrs.last().first().toInt(), 1);

    // The server speaks again: the next answer ends the failure.
    road.market.releaseHeld();
    connectErrs.clear();
    QVERIFY(road.get(path));
    QCOMPARE(connectErrs.count(), 1);
    QCOMPARE(connectErrs.first().first().toInt(), 0);
}

TORAVI_TEST_CLASS(RequestTimeLimitTest)
#include "RequestTimeLimitTest.moc"
