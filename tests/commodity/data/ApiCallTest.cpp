#include "GoodsRoadFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>

#include <memory>

// goodsApi::call: the answer goes to the one requester that asked.
class ApiCallTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void answerReachesItsRequesterOnceOverTheSameWire_data();
    void answerReachesItsRequesterOnceOverTheSameWire();
    void failureReachesTheRequester_data();
    void failureReachesTheRequester();
    void requesterGoneBeforeTheAnswerHearsNothing();
    void answerOfAnotherRequestDoesNotReachIt();
    void operationWithoutACallIsRefusedUnsent();

private:
    std::unique_ptr<GoodsRecorder> m_recorder;
};

namespace {
struct Heard
{
    int count = 0;
    int err = -1;
    QJsonObject obj;
};

goodsApi::Answer recorder(const std::shared_ptr<Heard> &heard)
{
    return [heard](int err, const QJsonObject &obj) {
        ++heard->count;
        heard->err = err;
        heard->obj = obj;
    };
}

const goodsApi::ParamMap kCheck {{QStringLiteral("text"), QStringLiteral("最好的 a&b=c")},
                                 {QStringLiteral("isCode"), QStringLiteral("1")},
                                 {QStringLiteral("isTxt"), QStringLiteral("0")}};
const goodsApi::VariantList kRecords {
    {{QStringLiteral("productCode"), QStringLiteral("P1")}, {QStringLiteral("price"), 12.5}}};

QString pathOf(goodsApi::OpCode op)
{
    if (op == goodsApi::OpSensitive)
        return GoodsRoutes::sensitivePath;
    return op == goodsApi::OpBatchUpdateMainProduct ? GoodsRoutes::batchUpdatePath
                                                    : GoodsRoutes::batchModifyChildPath;
}

QString nameOf(goodsApi::OpCode op)
{
    if (op == goodsApi::OpSensitive)
        return QStringLiteral("cmsensitive");
    return op == goodsApi::OpBatchUpdateMainProduct ? QStringLiteral("batchUpdateMainProduct")
                                                    : QStringLiteral("batchModifyChildCm");
}

void callOf(goodsApi::OpCode op, QObject *context, goodsApi::Answer answer)
{
    if (op == goodsApi::OpSensitive)
        GoodsRoad::api()->call(op, kCheck, context, std::move(answer));
    else
        GoodsRoad::api()->call(op, kRecords, context, std::move(answer));
}

void namedCallOf(goodsApi::OpCode op)
{
    if (op == goodsApi::OpSensitive)
        GoodsRoad::api()->testApi(nameOf(op), kCheck);
    else
        GoodsRoad::api()->testApi(nameOf(op), kRecords);
}

// One more answered request, so that anything late would have arrived.
bool settle(GoodsRecorder &recorder)
{
    const int before = recorder.resultsOf(goodsApi::OpParallelWareType).size();
    GoodsRoad::api()->testApi(QStringLiteral("getParallelWareType"));
    return recorder.waitResult(goodsApi::OpParallelWareType, before + 1);
}

FakeReply json(const char *body, int delayMs = 0)
{
    return FakeReply::raw(body, "application/json").withDelay(delayMs);
}
} // namespace

void ApiCallTest::initTestCase()
{
    QVERIFY(GoodsRoad::loggedIn());
    m_recorder = std::make_unique<GoodsRecorder>(GoodsRoad::api());
}

void ApiCallTest::init()
{
    QVERIFY(GoodsRoad::reset());
    m_recorder->clear();
}

void ApiCallTest::answerReachesItsRequesterOnceOverTheSameWire_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("member"); // of the answer handed on
    QTest::newRow("sensitive words")
        << int(goodsApi::OpSensitive)
        << QByteArray(R"({"returnFlag":"Y","requestInfo":[{"isSensitive":"Y"},{"n":2}]})")
        << "isSensitive";
    QTest::newRow("main records") << int(goodsApi::OpBatchUpdateMainProduct)
                                  << QByteArray(R"({"ret":"Y","resultInfo":[]})") << "resultInfo";
    QTest::newRow("child records") << int(goodsApi::OpBatchModifyChildCm)
                                   << QByteArray(R"({"ret":"Y","outList":[]})") << "outList";
}

void ApiCallTest::answerReachesItsRequesterOnceOverTheSameWire()
{
    QFETCH(int, op);
    QFETCH(QByteArray, reply);
    QFETCH(QString, member);
    const auto code = goodsApi::OpCode(op);
    FakeMarket &fake = GoodsRoad::market();
    const QString path = pathOf(code);
    // The named entry first: the call must put the same request on the wire.
    fake.queueReply(path, json(reply.constData()));
    namedCallOf(code);
    QVERIFY(m_recorder->waitResult(op));
    const FakeRequest named = fake.lastRequest(path);
    m_recorder->clear();

    fake.queueReply(path, json(reply.constData()));
    QObject context;
    auto heard = std::make_shared<Heard>();
    callOf(code, &context, recorder(heard));
    QTRY_COMPARE(heard->count, 1);
    QCOMPARE(heard->err, 0);
    QVERIFY2(heard->obj.contains(member), QJsonDocument(heard->obj).toJson().constData());
    const FakeRequest sent = fake.lastRequest(path);
    QCOMPARE(fake.requestCount(path), 2);
    QCOMPARE(sent.method, named.method);
    QCOMPARE(sent.target, named.target);
    QCOMPARE(sent.body, named.body);
    // The answer went to its requester alone, once.
    QVERIFY(settle(*m_recorder));
    QCOMPARE(m_recorder->resultsOf(op).size(), 0);
    QCOMPARE(heard->count, 1);
}

void ApiCallTest::failureReachesTheRequester_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("scenario");
    QTest::newRow("sensitive, HTTP 500") << int(goodsApi::OpSensitive) << "500";
    QTest::newRow("sensitive, refused") << int(goodsApi::OpSensitive) << "refused";
    QTest::newRow("main records, HTTP 500") << int(goodsApi::OpBatchUpdateMainProduct) << "500";
    QTest::newRow("child records, refused") << int(goodsApi::OpBatchModifyChildCm) << "refused";
}

void ApiCallTest::failureReachesTheRequester()
{
    QFETCH(int, op);
    QFETCH(QString, scenario);
    const auto code = goodsApi::OpCode(op);
    FakeMarket &fake = GoodsRoad::market();
    if (scenario == QLatin1String("500"))
        fake.queueReply(pathOf(code), FakeReply::httpStatus(500));
    else
        fake.queueReply(pathOf(code), json(R"({"returnFlag":"N","ret":"N","errorMsg":"no"})"));
    QObject context;
    auto heard = std::make_shared<Heard>();
    callOf(code, &context, recorder(heard));
    QTRY_COMPARE(heard->count, 1);
    QCOMPARE(heard->err, 1);
}

void ApiCallTest::requesterGoneBeforeTheAnswerHearsNothing()
{
    FakeMarket &fake = GoodsRoad::market();
    fake.queueReply(GoodsRoutes::sensitivePath,
                    json(R"({"returnFlag":"Y","requestInfo":[{"n":1}]})", 400));
    auto heard = std::make_shared<Heard>();
    auto *context = new QObject;
    QSignalSpy finished(NetWorkProc::getInstance()->manager(), &QNetworkAccessManager::finished);
    callOf(goodsApi::OpSensitive, context, recorder(heard));
    QVERIFY(fake.waitForRequests(GoodsRoutes::sensitivePath, 1, 10000));
    delete context;
    QVERIFY(finished.wait(10000));
    QVERIFY(settle(*m_recorder));
    QCOMPARE(heard->count, 0);
    QCOMPARE(m_recorder->resultsOf(goodsApi::OpSensitive).size(), 0);
}

void ApiCallTest::answerOfAnotherRequestDoesNotReachIt()
{
    FakeMarket &fake = GoodsRoad::market();
    // The call's own answer is slow; another requester's check of the same text is answered
    // first through the named entry.
    fake.queueReply(GoodsRoutes::sensitivePath,
                    json(R"({"returnFlag":"Y","requestInfo":[{"who":"mine"}]})", 800));
    fake.queueReply(GoodsRoutes::sensitivePath,
                    json(R"({"returnFlag":"Y","requestInfo":[{"who":"other"}]})"));
    QObject context;
    auto heard = std::make_shared<Heard>();
    callOf(goodsApi::OpSensitive, &context, recorder(heard));
    QVERIFY(fake.waitForRequests(GoodsRoutes::sensitivePath, 1, 10000));
    namedCallOf(goodsApi::OpSensitive);
    QVERIFY(m_recorder->waitResult(goodsApi::OpSensitive));
    QCOMPARE(m_recorder->resultsOf(goodsApi::OpSensitive)
                 .first()
                 .obj.value(QStringLiteral("who"))
                 .toString(),
             QStringLiteral("other"));
    QCOMPARE(heard->count, 0);
    QTRY_COMPARE(heard->count, 1);
    QCOMPARE(heard->obj.value(QStringLiteral("who")).toString(), QStringLiteral("mine"));
    QCOMPARE(m_recorder->resultsOf(goodsApi::OpSensitive).size(), 1);
}

void ApiCallTest::operationWithoutACallIsRefusedUnsent()
{
    FakeMarket &fake = GoodsRoad::market();
    QObject context;
    auto heard = std::make_shared<Heard>();
    QTest::ignoreMessage(QtWarningMsg, "goodsApi::call: no list call of op 16");
    GoodsRoad::api()->call(goodsApi::OpSensitive, kRecords, &context, recorder(heard));
    // Never from inside the call.
    QCOMPARE(heard->count, 0);
    QTRY_COMPARE(heard->count, 1);
    QCOMPARE(heard->err, 1);
    QCOMPARE(fake.requestCount(GoodsRoutes::sensitivePath), 0);
}

TORAVI_TEST_CLASS(ApiCallTest)
#include "ApiCallTest.moc"
