#include "net/RequestTimeLimit.h"
#include "ReplyRoadFixture.h"
#include "net/LimitedAccessManager.h"
#include "net/TimeoutEventLoop.h"
#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QScopeGuard>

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
    void tricklingAnswerEndsAsATimeOut_data();
    void tricklingAnswerEndsAsATimeOut();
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

void RequestTimeLimitTest::tricklingAnswerEndsAsATimeOut_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("client GET") << QStringLiteral("get");
    QTest::newRow("a manager of its own, nothing armed") << QStringLiteral("own");
}

void RequestTimeLimitTest::tricklingAnswerEndsAsATimeOut()
{
    QFETCH(QString, road);
    // A byte every 400 ms with the true length in the head: never silent for the limit, but
    // far below a KiB in it.
    const int limit = 1500;
    RequestTimeLimit::setInterval(limit);
    const QString path = QStringLiteral("/t/trickle-slow");
    FakeReply trickle = FakeReply::raw(QByteArray(64, 't'), "text/plain");
    trickle.chunkBytes = 1;
    trickle.chunkDelayMs = 400;
    this->road.market.setAlwaysReply(path, trickle);
    LimitedAccessManager own;
    QElapsedTimer clock;
    clock.start();
    QNetworkReply *reply = road == QLatin1String("get")
        ? ReplyRoadFixture::net()->HttpGetR(ReplyRoadFixture::request(path))
        : own.get(QNetworkRequest(QUrl(this->road.market.url(path))));
    qint64 arrived = 0;
    const auto counting = connect(reply,
                                  &QNetworkReply::downloadProgress,
                                  reply,
                                  [&arrived](qint64 received, qint64) { arrived = received; });
    // Also when the limit does not end it.
    const auto done = qScopeGuard([reply, counting] {
        disconnect(counting);
        reply->abort();
        reply->deleteLater();
    });
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(6000));
    QVERIFY(clock.elapsed() >= limit * 9 / 10);
    QCOMPARE(reply->error(), QNetworkReply::TimeoutError);
    QCOMPARE(reply->errorString(), RequestTimeLimit::failureText());
    QVERIFY(RequestTimeLimit::timedOut(reply));
    // It was coming, slowly.
    QVERIFY2(arrived > 0 && arrived < 64, qPrintable(QString::number(arrived)));
}

void RequestTimeLimitTest::aBodyThatKeepsComingIsNotEnded()
{
    // Pieces of 2 KiB, five in every limit: slow, but well above a KiB in any stretch of it.
    const int limit = 1500;
    RequestTimeLimit::setInterval(limit);
    const QString path = QStringLiteral("/t/trickle");
    FakeReply trickle = FakeReply::raw(QByteArray(8 * 2048, 'x'), "text/plain");
    trickle.chunkBytes = 2048;
    trickle.chunkDelayMs = limit / 5;
    road.market.setAlwaysReply(path, trickle);
    LimitedAccessManager manager;
    QElapsedTimer clock;
    clock.start();
    QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(road.market.url(path))));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(10000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QVERIFY(!RequestTimeLimit::timedOut(reply));
    QCOMPARE(reply->readAll().size(), 8 * 2048);
    // It took longer than the limit.
    QVERIFY(clock.elapsed() > limit);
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
