#include "net/SendOnce.h"
#include "ReplyRoadFixture.h"
#include "net/KeyedAnswer.h"
#include "tests/support/TestSupport.h"

#include <algorithm>

#include <memory>

namespace {

struct Heard
{
    int count = 0;
    KeyedAnswer::Reply last;
};

// Sends path's request by one of the keyed roads; the continuation records what came back.
QString sendBy(const QString &road,
               const QString &url,
               QObject *context,
               const std::shared_ptr<Heard> &heard)
{
    const auto record = [heard](const KeyedAnswer::Reply &reply) {
        ++heard->count;
        heard->last = reply;
    };
    if (road == QLatin1String("getOnce"))
        return KeyedAnswer::getOnce(url, context, record);
    if (road == QLatin1String("postOnce"))
        return KeyedAnswer::postOnce(url, QByteArrayLiteral("{\"a\":1}"), context, record);
    return KeyedAnswer::get(url, context, record);
}

} // namespace

// A request that changes something is never sent a second time by Qt's HTTP layer, whose
// channel repeats a request whose connection closed before the answer.
class SendOnceTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(road.start()); }
    void init()
    {
        road.reset();
        // Fresh connections: Qt gives each a few tries in all, not per request.
        ReplyRoadFixture::net()->clearAccessCache();
    }
    void aDropAfterTheRequestWentOut_data();
    void aDropAfterTheRequestWentOut();
    void goesOutAsThePlainRequestWould_data();
    void goesOutAsThePlainRequestWould();
    void answeredAsUsualWhenNothingDrops();

private:
    ReplyRoadFixture road;
};

void SendOnceTest::aDropAfterTheRequestWentOut_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<bool>("unanswered");
    // A read is harmless to repeat and keeps Qt's help with stale connections.
    QTest::newRow("read") << "get" << false;
    QTest::newRow("change by GET") << "getOnce" << true;
    QTest::newRow("change by POST") << "postOnce" << true;
}

void SendOnceTest::aDropAfterTheRequestWentOut()
{
    QFETCH(QString, road);
    QFETCH(bool, unanswered);
    const QString path = QStringLiteral("/t/send-once");
    // The server takes the first request and closes without a word; a copy would be answered.
    this->road.market.setAlwaysReply(path, FakeReply::raw("applied again", "text/plain"));
    this->road.market.queueReply(path, FakeReply::appliedThenDropped());
    QObject context;
    auto heard = std::make_shared<Heard>();
    QVERIFY(
        !sendBy(road, ReplyRoadFixture::production(path).toString(), &context, heard).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(heard->count, 1, 10000);
    // A read is sent again and answered by the copy; a change goes out once.
    const int requests = this->road.market.requestCount(path);
    QVERIFY2(unanswered ? requests == 1 : requests > 1, qPrintable(QString::number(requests)));
    QCOMPARE(heard->last.unanswered(), unanswered);
    QCOMPARE(heard->last.ok, !unanswered);
    if (unanswered) {
        QCOMPARE(heard->last.error, SendOnce::failureText());
        // It is no time-out: roads that tell the two apart still can.
        QVERIFY(!heard->last.timedOut());
    }
    // Nothing follows later either.
    QVERIFY(ReplyRoadFixture::get(QStringLiteral("/t/settle")));
    QCOMPARE(this->road.market.requestCount(path), requests);
    QCOMPARE(heard->count, 1);
}

void SendOnceTest::goesOutAsThePlainRequestWould_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("plainRoad");
    QTest::newRow("GET") << "getOnce"
                         << "get";
    QTest::newRow("POST") << "postOnce"
                          << "post";
}

// An independent server sees the same method, address, headers and body; a GET carries only a
// zero length more, never a body or a chunked transfer.
void SendOnceTest::goesOutAsThePlainRequestWould()
{
    QFETCH(QString, road);
    QFETCH(QString, plainRoad);
    const QString path = QStringLiteral("/t/send-once-wire");
    this->road.market.setAlwaysReply(path, FakeReply::raw("ok", "text/plain"));
    const QString url
        = ReplyRoadFixture::production(path).toString() + QStringLiteral("?code=A%2B1&n=2");
    QObject context;
    auto once = std::make_shared<Heard>();
    auto plain = std::make_shared<Heard>();
    QVERIFY(!sendBy(road, url, &context, once).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(once->count, 1, 10000);
    if (plainRoad == QLatin1String("post"))
        KeyedAnswer::post(url, QByteArrayLiteral("{\"a\":1}"), &context, [plain](auto reply) {
            ++plain->count;
            plain->last = reply;
        });
    else
        sendBy(plainRoad, url, &context, plain);
    QTRY_COMPARE_WITH_TIMEOUT(plain->count, 1, 10000);
    QVERIFY(once->last.ok);
    QCOMPARE(once->last.data, QByteArray("ok"));

    const QList<FakeRequest> sent = this->road.market.requestsTo(path);
    QCOMPARE(sent.size(), 2);
    const FakeRequest &first = sent.at(0);
    const FakeRequest &second = sent.at(1);
    QCOMPARE(first.method, second.method);
    QCOMPARE(first.rawQuery, second.rawQuery);
    QCOMPARE(first.body, second.body);
    QVERIFY(!first.hasHeader("Transfer-Encoding"));
    const QByteArray length = first.header("Content-Length");
    QCOMPARE(length.isEmpty() ? QByteArray("0") : length, QByteArray::number(first.body.size()));
    QList<QPair<QByteArray, QByteArray>> onceHeaders = first.headers;
    QList<QPair<QByteArray, QByteArray>> plainHeaders = second.headers;
    const auto drop = [](QList<QPair<QByteArray, QByteArray>> &headers) {
        headers.erase(std::remove_if(headers.begin(),
                                     headers.end(),
                                     [](const QPair<QByteArray, QByteArray> &header) {
                                         return header.first.compare("Content-Length",
                                                                     Qt::CaseInsensitive)
                                             == 0;
                                     }),
                      headers.end());
        std::sort(headers.begin(), headers.end());
    };
    drop(onceHeaders);
    drop(plainHeaders);
    QCOMPARE(onceHeaders, plainHeaders);
    if (road == QLatin1String("getOnce")) {
        QCOMPARE(first.method, QByteArray("GET"));
        QVERIFY(first.body.isEmpty());
    } else {
        QCOMPARE(first.method, QByteArray("POST"));
        QCOMPARE(first.body, QByteArray("{\"a\":1}"));
    }
}

void SendOnceTest::answeredAsUsualWhenNothingDrops()
{
    const QString path = QStringLiteral("/t/send-once-answered");
    road.market.setAlwaysReply(path, FakeReply::contractOk());
    QObject context;
    auto heard = std::make_shared<Heard>();
    for (int i = 0; i < 3; ++i)
        sendBy(QStringLiteral("getOnce"),
               ReplyRoadFixture::production(path).toString(),
               &context,
               heard);
    QTRY_COMPARE_WITH_TIMEOUT(heard->count, 3, 10000);
    QVERIFY(heard->last.ok);
    QVERIFY(!heard->last.unanswered());
    QCOMPARE(road.market.requestCount(path), 3);
}

TORAVI_TEST_CLASS(SendOnceTest)
#include "SendOnceTest.moc"
