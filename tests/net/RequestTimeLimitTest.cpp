/*
 * Sends requests through every road the client offers and checks how a reply that stalls or drags
 * is brought to an end. Two rules are at work: an interval in which too few bytes arrive, and a
 * limit for the whole answer that is lengthened by the bytes that come. Both are process-wide
 * settings, so init() shortens the interval, single tests set what they need on top, and cleanup()
 * puts the defaults back. Each test scripts one path on the fake marketplace, sends to it, and
 * compares the outcome and the elapsed time with the rule that should have fired.
 */
#include "net/RequestTimeLimit.h"
#include "ReplyRoadFixture.h"
#include "net/KeyedAnswer.h"
#include "net/LimitedAccessManager.h"
#include "net/TimeoutEventLoop.h"
#include "tests/support/DripReply.h"
#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTimer>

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
    void aDripEndsAtTheWholeLimit_data();
    void aDripEndsAtTheWholeLimit();
    void onlyTheBytesThatComeLengthenTheWholeLimit_data();
    void onlyTheBytesThatComeLengthenTheWholeLimit();
    void aWatchedDownloadKeepsTheLowSpeedRuleAlone_data();
    void aWatchedDownloadKeepsTheLowSpeedRuleAlone();

private:
    // The tests with a column named road fetch it into a local that hides this member, hence their
    // this->road.
    ReplyRoadFixture road;
};

void RequestTimeLimitTest::initTestCase()
{
    // The defaults can only be read here: Qt Test calls initTestCase() before the first init(),
    // which sets the interval to 300.
    QCOMPARE(RequestTimeLimit::interval(), 30000);
    QCOMPARE(RequestTimeLimit::wholeLimit(), 120000);
    QVERIFY(road.start());
}

void RequestTimeLimitTest::init()
{
    // The reset sends a request of its own and waits for the answer, so it runs before the
    // interval is shortened and still has the usual time.
    road.reset();
    RequestTimeLimit::setInterval(kShortLimit);
}

void RequestTimeLimitTest::cleanup()
{
    // Qt Test runs cleanup() after a failed check too, so a short limit cannot leak into the next
    // test. init() never sets the whole limit; tests that change it rely on this.
    RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
    RequestTimeLimit::setWholeLimit(RequestTimeLimit::DefaultWholeLimit);
    // A held answer may still be pending on the fake after the client has given up on it.
    road.market.releaseHeld();
}

void RequestTimeLimitTest::cleanupTestCase()
{
    // The client is a singleton that outlives this class. One more answered request clears a
    // network failure the last test may have left, and the client stays logged in.
    road.reset();
}

void RequestTimeLimitTest::silentRequestEndsAsATimeOut_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("client GET") << QStringLiteral("get");
    QTest::newRow("client POST") << QStringLiteral("post");
    // Here the test hands a bare request to the manager and sets nothing on it, so the limit has
    // to come from LimitedAccessManager itself.
    QTest::newRow("a manager of its own, nothing armed") << QStringLiteral("own");
    QTest::newRow("synchronous wait") << QStringLiteral("loop");
}

void RequestTimeLimitTest::silentRequestEndsAsATimeOut()
{
    QFETCH(QString, road);
    const QString path = QStringLiteral("/t/silent");
    this->road.market.setAlwaysReply(path, FakeReply::held());
    LimitedAccessManager own;
    QNetworkReply *reply = nullptr;
    QElapsedTimer clock;
    // Started before the request goes out, so the measured time covers all of the limit. A timer
    // of 300 ms that fires 5 % early ends at 285 ms, still above the 270 ms asked for below.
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
        // This road blocks in exec() and tells its outcome through the loop's own fields, so it is
        // checked here and returns before the signal spy, which needs a reply still running.
        TimeoutEventLoop loop(own.get(QNetworkRequest(QUrl(this->road.market.url(path)))));
        loop.exec();
        QVERIFY(loop.isTimeout);
        QCOMPARE(loop.errorCode, int(QNetworkReply::TimeoutError));
        QVERIFY(clock.elapsed() >= kEarliestEnd);
        return;
    }
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // Far longer than the 300 ms limit: running out of this wait means that nothing ended the
    // request.
    QVERIFY(finished.wait(5000));
    QVERIFY(clock.elapsed() >= kEarliestEnd);
    QCOMPARE(reply->error(), QNetworkReply::TimeoutError);
    QVERIFY(RequestTimeLimit::timedOut(reply));
    // The request did reach the server, and the time-out did not make the client send it again.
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
    // Replaces the 300 ms from init(). With bytes 400 ms apart that interval would pass in plain
    // silence, and the test would no longer show that slowness alone ends a reply.
    RequestTimeLimit::setInterval(limit);
    const QString path = QStringLiteral("/t/trickle-slow");
    // At this pace the 64 bytes need over 25 s, so the answer cannot complete within the 6 s wait.
    // In one interval of 1500 ms about three or four bytes come.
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
        // The lambda writes to a local of this test, while the reply lives on until the event loop
        // serves deleteLater(). The connection therefore has to go first.
        disconnect(counting);
        reply->abort();
        reply->deleteLater();
    });
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(6000));
    QVERIFY(clock.elapsed() >= limit * 9 / 10);
    QCOMPARE(reply->error(), QNetworkReply::TimeoutError);
    // The reply carries the limit's own text as well as the error code, so code that shows
    // errorString() gives the same wording on each road.
    QCOMPARE(reply->errorString(), RequestTimeLimit::failureText());
    QVERIFY(RequestTimeLimit::timedOut(reply));
    // It was coming, slowly.
    QVERIFY2(arrived > 0 && arrived < 64, qPrintable(QString::number(arrived)));
}

void RequestTimeLimitTest::aBodyThatKeepsComingIsNotEnded()
{
    // Pieces of 2 KiB, five in every limit: slow, but well above a KiB in any stretch of it.
    const int limit = 1500;
    // Only the interval is set. The whole limit keeps its default of 120 s and plays no part in an
    // answer of about two seconds.
    RequestTimeLimit::setInterval(limit);
    const QString path = QStringLiteral("/t/trickle");
    FakeReply trickle = FakeReply::raw(QByteArray(8 * 2048, 'x'), "text/plain");
    trickle.chunkBytes = 2048;
    // One piece every 300 ms makes about 10 KiB per interval. Eight pieces take at least 2.1 s,
    // which is past the 1500 ms limit, so the interval is shown not to be a cap on the total time.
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
    // The queued answer serves the first request and the standing one serves those after it, so
    // the same path is silent once and then speaks.
    road.market.queueReply(path, FakeReply::held());
    road.market.setAlwaysReply(path, FakeReply::contractOk());
    QSignalSpy netErrs(ReplyRoadFixture::net(), &NetWorkProc::netErr);
    QSignalSpy connectErrs(ReplyRoadFixture::net(), &NetWorkProc::connectErr);
    // The helper waits for the manager's finished signal, which a timed-out reply emits too. True
    // here means handled, not successful.
    QVERIFY(road.get(path));
    QCOMPARE(netErrs.count(), 1);
    QCOMPARE(netErrs.first().first().toString(), QStringLiteral("检查本地网络连接"));
    // The signal may come more than once for one failure, so only its last value counts: 1 while
    // the connection is failing, 0 once it has recovered.
    QVERIFY(!connectErrs.isEmpty());
    QCOMPARE(connectErrs.last().first().toInt(), 1);

    // The server speaks again: the next answer ends the failure.
    road.market.releaseHeld();
    // Emptied so that the count below belongs to the second request alone.
    connectErrs.clear();
    QVERIFY(road.get(path));
    QCOMPARE(connectErrs.count(), 1);
    QCOMPARE(connectErrs.first().first().toInt(), 0);
}

void RequestTimeLimitTest::aDripEndsAtTheWholeLimit_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("client GET") << QStringLiteral("get");
    QTest::newRow("keyed GET") << QStringLiteral("keyed");
    QTest::newRow("keyed POST sent once") << QStringLiteral("once");
    QTest::newRow("a manager of its own, nothing armed") << QStringLiteral("own");
    QTest::newRow("synchronous wait") << QStringLiteral("loop");
}

// 50 bytes a second without end never falls below the low-speed rule of the usual 30 s: the
// whole-answer limit ends it, as a time-out, whatever road sent it.
void RequestTimeLimitTest::aDripEndsAtTheWholeLimit()
{
    QFETCH(QString, road);
    // Undoes the 300 ms from init(), in which the drip brings only 15 bytes and would fall to the
    // low-speed rule first. In 30 s it brings 1500 bytes, more than a KiB, which leaves the whole
    // limit as the only rule that can end it.
    RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
    const int whole = 1500;
    RequestTimeLimit::setWholeLimit(whole);
    const QString path = QStringLiteral("/t/drip");
    this->road.market.setAlwaysReply(path, dripReply());
    const QString address = ReplyRoadFixture::production(path).toString();
    LimitedAccessManager own;
    QElapsedTimer clock;
    clock.start();
    if (road == QLatin1String("keyed") || road == QLatin1String("once")) {
        // The keyed roads return a key and hand their result to a callback, so the outcome is
        // copied into locals and the test waits on a flag instead of on a reply.
        QObject context;
        bool heard = false;
        KeyedAnswer::Reply last;
        const auto keep = [&](const KeyedAnswer::Reply &reply) {
            heard = true;
            last = reply;
        };
        if (road == QLatin1String("keyed"))
            QVERIFY(!KeyedAnswer::get(address, &context, keep).isEmpty());
        else
            QVERIFY(!KeyedAnswer::postOnce(address, "{\"a\":1}", &context, keep).isEmpty());
        QVERIFY(TestSupport::waitUntil([&heard] { return heard; }, whole + 6000));
        QVERIFY(clock.elapsed() >= whole * 9 / 10);
        QVERIFY(!last.ok);
        // A time-out counts as unanswered as well, so both questions are asked: code that only
        // needs to know whether the server answered can use the wider one.
        QCOMPARE(last.failure, NetFailure::TimedOut);
        QVERIFY(last.timedOut() && last.unanswered());
        QCOMPARE(last.error, RequestTimeLimit::failureText());
        // Holds for the plain keyed GET too, though it has no protection against repeats: ending a
        // reply by the limit does not send the request anew.
        QCOMPARE(this->road.market.requestCount(path), 1);
        return;
    }
    if (road == QLatin1String("loop")) {
        QNetworkReply *reply = own.get(QNetworkRequest(QUrl(this->road.market.url(path))));
        // A drip that nothing ends would hold the loop: the test stops it past the limit.
        QTimer::singleShot(whole + 6000, reply, [reply] { reply->abort(); });
        TimeoutEventLoop loop(reply);
        loop.exec();
        QVERIFY(loop.isTimeout);
        // Qt reports abort() as OperationCanceledError, so this tells an end by the limit from the
        // emergency stop above.
        QCOMPARE(loop.errorCode, int(QNetworkReply::TimeoutError));
        QVERIFY(clock.elapsed() >= whole * 9 / 10);
        return;
    }
    QNetworkReply *reply = road == QLatin1String("get")
        ? ReplyRoadFixture::net()->HttpGetR(ReplyRoadFixture::request(path))
        : own.get(QNetworkRequest(QUrl(this->road.market.url(path))));
    // Runs on every way out, including a failed check. Without the abort a drip that was not ended
    // would go on into the next test.
    const auto done = qScopeGuard([reply] {
        reply->abort();
        reply->deleteLater();
    });
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(whole + 6000));
    QVERIFY(clock.elapsed() >= whole * 9 / 10);
    QCOMPARE(reply->error(), QNetworkReply::TimeoutError);
    QVERIFY(RequestTimeLimit::timedOut(reply));
}

void RequestTimeLimitTest::onlyTheBytesThatComeLengthenTheWholeLimit_data()
{
    QTest::addColumn<FakeReply>("answer");
    // True when the answer must arrive complete although it takes longer than the limit, false
    // when the limit must cut it off.
    QTest::addColumn<bool>("whole");
    // 48 KiB with its length, 2 KiB every 100 ms: 2.4 s, well past the limit, at 20 KiB/s.
    FakeReply steady = FakeReply::raw(QByteArray(48 * 1024, 'd'), "application/octet-stream");
    steady.chunkBytes = 2048;
    steady.chunkDelayMs = 100;
    QTest::newRow("a large answer that keeps its pace") << steady << true;
    FakeReply inPieces = steady;
    // With no length declared, the extra time can only come from bytes that have really arrived.
    inPieces.chunked = true;
    QTest::newRow("the same without a length") << inPieces << true;
    // By the length it declares, an hour; by what comes, nothing past the limit.
    QTest::newRow("a head that declares 60 MB and drips") << dripUnderLength(kLyingLength) << false;
}

void RequestTimeLimitTest::onlyTheBytesThatComeLengthenTheWholeLimit()
{
    QFETCH(FakeReply, answer);
    QFETCH(bool, whole);
    // With the 300 ms from init() the dripping row would end by the low-speed rule, before the 540
    // ms this test demands.
    RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
    const int limit = 600;
    RequestTimeLimit::setWholeLimit(limit);
    const QString path = QStringLiteral("/t/declared");
    road.market.setAlwaysReply(path, answer);
    LimitedAccessManager manager;
    QElapsedTimer clock;
    clock.start();
    QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(road.market.url(path))));
    const auto done = qScopeGuard([reply] {
        reply->abort();
        reply->deleteLater();
    });
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(limit + 8000));
    const QByteArray took = QByteArray::number(clock.elapsed()) + " ms";
    if (whole) {
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->readAll().size(), answer.body.size());
        // The 24 pieces take about 2.4 s against a limit of 600 ms, so passing 1200 ms shows that
        // the limit was lengthened and not merely late.
        QVERIFY2(clock.elapsed() > 2 * limit, took);
        return;
    }
    QCOMPARE(reply->error(), QNetworkReply::TimeoutError);
    QVERIFY(RequestTimeLimit::timedOut(reply));
    // Ended near the limit, like any drip: its 50 B/s earn it a few ms.
    QVERIFY2(clock.elapsed() >= limit * 9 / 10, took);
    // Leaves slack for a busy machine, yet stays well below the 8.6 s wait, so time granted for
    // the declared length would show.
    QVERIFY2(clock.elapsed() < limit + 3000, took);
}

void RequestTimeLimitTest::aWatchedDownloadKeepsTheLowSpeedRuleAlone_data()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("keeps coming past the whole limit") << false;
    QTest::newRow("silent") << true;
}

// A download shown with its speed and a cancel is the merchant's to stop: only the low-speed
// rule ends it.
void RequestTimeLimitTest::aWatchedDownloadKeepsTheLowSpeedRuleAlone()
{
    QFETCH(bool, silent);
    const int interval = 800;
    RequestTimeLimit::setInterval(interval);
    // Set below the interval on purpose: if the whole limit still applied, the silent row would
    // end near 300 ms and miss the 720 ms required of it.
    RequestTimeLimit::setWholeLimit(300);
    const QString path = QStringLiteral("/t/watched");
    // 32 KiB in pieces of 2 KiB every 100 ms, no length declared: 1.6 s in all.
    FakeReply body = FakeReply::raw(QByteArray(16 * 2048, 'w'), "application/octet-stream");
    body.chunked = true;
    body.chunkBytes = 2048;
    body.chunkDelayMs = 100;
    road.market.setAlwaysReply(path, silent ? FakeReply::held() : body);
    QNetworkRequest request(QUrl(road.market.url(path)));
    // The mark travels on the request, so it has to be set before the manager is given it.
    RequestTimeLimit::markWatched(request);
    LimitedAccessManager manager;
    QElapsedTimer clock;
    clock.start();
    QNetworkReply *reply = manager.get(request);
    const auto done = qScopeGuard([reply] {
        reply->abort();
        reply->deleteLater();
    });
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(8000));
    if (silent) {
        QCOMPARE(reply->error(), QNetworkReply::TimeoutError);
        QVERIFY2(clock.elapsed() >= interval * 9 / 10,
                 qPrintable(QString::number(clock.elapsed())));
    } else {
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->readAll().size(), 16 * 2048);
        // The body takes about 1.6 s, past the whole limit of 300 ms and also past one interval of
        // 800 ms. Each interval brings some 16 KiB, so the low-speed rule has no cause to fire.
        QVERIFY(clock.elapsed() > 300);
    }
}

TORAVI_TEST_CLASS(RequestTimeLimitTest)
#include "RequestTimeLimitTest.moc"
