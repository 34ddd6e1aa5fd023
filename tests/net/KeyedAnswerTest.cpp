/*
 * Sends GETs and POSTs through KeyedAnswer to a scripted fake server and checks what the
 * continuation hears: one answer or error under the key the call returned, and nothing once its
 * context is gone. The recorder writes into a shared Heard, whose count a test polls while the
 * event loop runs. One fixture serves the whole class; it is started once and reset before each
 * case, and the case scripts its replies before it sends. Checks that something did not happen
 * come after settle(), a further round trip that gives a late delivery time to show.
 */
#include "net/KeyedAnswer.h"
#include "ReplyRoadFixture.h"
#include "net/BodyLimit.h"
#include "net/NetWorkProc.h"
#include "tests/support/TestSupport.h"

#include <QPointer>
#include <QScopeGuard>

#include <memory>

namespace {
// What one continuation heard.
struct Heard
{
    int count = 0;
    // Overwritten by each call, so it means something only once count is above zero.
    KeyedAnswer::Reply last;
};

KeyedAnswer::Continuation recorder(const std::shared_ptr<Heard> &heard)
{
    // The pointer is captured by value, so a continuation called late still has a Heard to write
    // to, even if the test function has returned.
    return [heard](const KeyedAnswer::Reply &reply) {
        ++heard->count;
        heard->last = reply;
    };
}
} // namespace

class KeyedAnswerTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void answerOrErrorReachesTheRequesterOnce_data();
    void answerOrErrorReachesTheRequesterOnce();
    void contextGoneBeforeTheAnswerHearsNothing();
    void foreignAndRoutedRepliesDoNotReachIt();
    void postGoesOutAsWrittenAndIsAnswered();
    void nothingIsSentWithoutAContext();
    void bodyPastItsCapIsGivenUp_data();
    void bodyPastItsCapIsGivenUp();

private:
    static QString address(const QString &path)
    {
        return ReplyRoadFixture::production(path).toString();
    }
    // One more round trip, so that anything late would have arrived.
    bool settle() { return road.get(QStringLiteral("/t/keyed-answer-settle")); }

    ReplyRoadFixture road;
};

void KeyedAnswerTest::initTestCase()
{
    QVERIFY(road.start());
}

void KeyedAnswerTest::init()
{
    road.reset();
    // Scripted after the reset, so that settle() finds its answer in every case.
    road.market.setAlwaysReply(QStringLiteral("/t/keyed-answer-settle"),
                               FakeReply::raw("settled", "text/plain"));
}

void KeyedAnswerTest::answerOrErrorReachesTheRequesterOnce_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<bool>("ok");
    QTest::newRow("data") << "ok" << true;
    // ok speaks of the transfer, not of the content: a body that cannot be parsed still arrives
    // with ok true and its bytes in data.
    QTest::newRow("malformed body") << "malformed" << true;
    QTest::newRow("HTTP 500") << "500" << false;
    QTest::newRow("dropped connection") << "dropped" << false;
}

void KeyedAnswerTest::answerOrErrorReachesTheRequesterOnce()
{
    QFETCH(QString, scenario);
    QFETCH(bool, ok);
    const QString path = QStringLiteral("/zorpweb/contract/commodity/keyedAnswer");
    road.market.setAlwaysReply(path, road.scripted(scenario));
    QObject context;
    auto heard = std::make_shared<Heard>();
    // An ordinary request to a path under contract/commodity is routed to this signal, so a count
    // of zero shows that the keyed answer was kept out of the routing.
    QSignalSpy routed(road.dispatcher(), &DataDistribute::commodityProc);
    const QString key = KeyedAnswer::get(address(path), &context, recorder(heard));
    QVERIFY(!key.isEmpty());
    QTRY_COMPARE(heard->count, 1);
    QVERIFY(settle());
    // The wait above ends with the first call; a second delivery would show only here, after the
    // extra round trip.
    QCOMPARE(heard->count, 1);
    QCOMPARE(heard->last.ok, ok);
    QCOMPARE(heard->last.key, key);
    QCOMPARE(heard->last.url.path(), path);
    if (ok)
        QVERIFY(!heard->last.data.isEmpty());
    else
        QVERIFY(!heard->last.error.isEmpty());
    // The answer went to its requester only, and the key is free again.
    QCOMPARE(routed.count(), 0);
    QVERIFY(!road.dispatcher()->hasMatch(key));
}

void KeyedAnswerTest::contextGoneBeforeTheAnswerHearsNothing()
{
    const QString path = QStringLiteral("/t/keyed-answer-slow");
    // The 300 ms leave room to delete the context between the arrival of the request and its
    // answer.
    road.market.setAlwaysReply(path, FakeReply::raw("late", "text/plain").withDelay(300));
    auto heard = std::make_shared<Heard>();
    auto *context = new QObject;
    // No continuation will tell that the reply has ended, so the manager's own signal is watched
    // instead.
    QSignalSpy finished(road.net()->manager(), &QNetworkAccessManager::finished);
    const QString key = KeyedAnswer::get(address(path), context, recorder(heard));
    QVERIFY(!key.isEmpty());
    // Once the fake holds the request, the deletion below falls between sending and answer.
    QVERIFY(road.market.waitForRequests(path));
    delete context;
    QVERIFY(road.waitFor(finished));
    QVERIFY(settle());
    QCOMPARE(heard->count, 0);
    QVERIFY(!road.dispatcher()->hasMatch(key));
}

void KeyedAnswerTest::foreignAndRoutedRepliesDoNotReachIt()
{
    const QString a = QStringLiteral("/t/keyed-answer-a");
    const QString b = QStringLiteral("/t/keyed-answer-b");
    // A is sent first but held back for 200 ms, so B is answered first. Answers handed out in the
    // order of sending would swap the two bodies.
    road.market.setAlwaysReply(a, FakeReply::raw("A", "text/plain").withDelay(200));
    road.market.setAlwaysReply(b, FakeReply::raw("B", "text/plain"));
    QObject context;
    auto heardA = std::make_shared<Heard>();
    auto heardB = std::make_shared<Heard>();
    QVERIFY(!KeyedAnswer::get(address(a), &context, recorder(heardA)).isEmpty());
    QVERIFY(!KeyedAnswer::get(address(b), &context, recorder(heardB)).isEmpty());
    // A routed request to the same path answers no continuation.
    QVERIFY(road.get(a));
    QTRY_COMPARE(heardA->count, 1);
    QTRY_COMPARE(heardB->count, 1);
    QCOMPARE(heardA->last.data, QByteArray("A"));
    QCOMPARE(heardB->last.data, QByteArray("B"));
    // A later request of the same path is answered to its own continuation only.
    auto later = std::make_shared<Heard>();
    QVERIFY(!KeyedAnswer::get(address(a), &context, recorder(later)).isEmpty());
    QTRY_COMPARE(later->count, 1);
    QVERIFY(settle());
    QCOMPARE(heardA->count, 1);
    QCOMPARE(heardB->count, 1);
}

void KeyedAnswerTest::postGoesOutAsWrittenAndIsAnswered()
{
    const QString path = QStringLiteral("/zorpweb/contract/mainProduct/keyedPost");
    road.market.setAlwaysReply(path, FakeReply::contractOk({{"returnFlag", "Y"}}));
    const QByteArray body(R"({"queryInfo":[{"productCode":"P1"}]})");
    QObject context;
    auto heard = std::make_shared<Heard>();
    QVERIFY(!KeyedAnswer::post(address(path), body, &context, recorder(heard)).isEmpty());
    QTRY_COMPARE(heard->count, 1);
    QVERIFY(heard->last.ok);
    QVERIFY(heard->last.data.contains("returnFlag"));
    const FakeRequest sent = road.market.lastRequest(path);
    // The body is compared byte for byte, so JSON that was parsed and written anew on the way
    // would fail.
    QCOMPARE(sent.method, QByteArray("POST"));
    QCOMPARE(sent.body, body);
}

void KeyedAnswerTest::nothingIsSentWithoutAContext()
{
    const QString path = QStringLiteral("/t/keyed-answer-none");
    auto heard = std::make_shared<Heard>();
    // Without a context the call returns an empty key. The round trip after it gives a request
    // sent by mistake time to be counted.
    QVERIFY(KeyedAnswer::get(address(path), nullptr, recorder(heard)).isEmpty());
    QVERIFY(settle());
    QCOMPARE(road.market.requestCount(path), 0);
    QCOMPARE(heard->count, 0);
}

void KeyedAnswerTest::bodyPastItsCapIsGivenUp_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<qint64>("maxBytes"); // -1: an answer's own cap
    const FakeReply endless = FakeReply::endlessBody(QByteArray(16 * 1024, 'x'), "text/plain");
    QTest::newRow("answer without end") << endless << qint64(-1);
    QTest::newRow("file without end") << endless << qint64(256 * 1024);
    // This body ends, but at twice its cap: 512 KiB against 256 KiB.
    QTest::newRow("file that says it is larger")
        << FakeReply::raw(QByteArray(512 * 1024, 'y'), "application/zip") << qint64(256 * 1024);
    // The redirect itself is small; the cap has to hold for the answer it leads to.
    QTest::newRow("redirected to an answer without end") << FakeReply::redirect(
        ReplyRoadFixture::production(QStringLiteral("/t/keyed-endless")).toString())
                                                         << qint64(-1);
}

void KeyedAnswerTest::bodyPastItsCapIsGivenUp()
{
    QFETCH(FakeReply, reply);
    QFETCH(qint64, maxBytes);
    // Every cap is 1 MiB at most here, so that a body without end is cut soon.
    BodyLimit::setCeiling(1024 * 1024);
    // A failing check returns from the function at once, so the guard lifts the ceiling on that
    // way out too. The ceiling is static and would otherwise reach into later cases.
    const auto restore = qScopeGuard([] { BodyLimit::setCeiling(-1); });
    const QString path = QStringLiteral("/zorpweb/contract/commodity/keyedLarge");
    road.market.setAlwaysReply(path, reply);
    road.market.setAlwaysReply(QStringLiteral("/t/keyed-endless"),
                               FakeReply::endlessBody(QByteArray(16 * 1024, 'x'), "text/plain"));
    QObject context;
    auto heard = std::make_shared<Heard>();
    QSignalSpy offline(road.net(), &NetWorkProc::connectErr);
    // -1 picks the overload without a cap argument, which leaves the choice of the cap to
    // KeyedAnswer.
    const QString key = maxBytes < 0
        ? KeyedAnswer::get(address(path), &context, recorder(heard))
        : KeyedAnswer::get(address(path), maxBytes, &context, recorder(heard));
    QVERIFY(!key.isEmpty());
    // Waits longer than QTest's usual five seconds, since up to 1 MiB has to arrive in pieces of
    // 16 KiB, 64 of them, before the cap cuts in.
    QTRY_COMPARE_WITH_TIMEOUT(heard->count, 1, 10000);
    QVERIFY(!heard->last.ok);
    QVERIFY2(heard->last.tooLarge(), qPrintable(heard->last.error));
    QCOMPARE(heard->last.key, key);
    // A refused answer is no sign that the network is gone.
    QVERIFY(settle());
    QCOMPARE(offline.count(), 0);
    QVERIFY(!road.dispatcher()->hasMatch(key));
}

TORAVI_TEST_CLASS(KeyedAnswerTest)
#include "KeyedAnswerTest.moc"
