/*
 * Checks goodsApi::call against a fake market that serves scripted replies. A test queues a reply,
 * issues a call with a context object and a callback, and runs the event loop until a shared Heard
 * record changes. Beside it a GoodsRecorder collects the results of requests made through the
 * named entry, testApi, which shows whether an answer went to one requester or was announced
 * generally. Where a test expects silence, it often sends one more request first, so that a stray
 * answer would have had time to arrive. The market and the recorder are reset before each test, so
 * the counts are per test.
 */
#include "GoodsRoadFixture.h"
#include "tests/support/ShortLimitFor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QScopeGuard>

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
    void unsafeParametersAreRefusedUnsent_data();
    void unsafeParametersAreRefusedUnsent();
    void answerKeepsWhatTheApiKeeps();
    void recordCallAnswersItsRequesterAlone();
    void recordCallDuringADownloadIsRefused();
    void lateRecordOfATimedOutCallIsNotTheNextOnes();

private:
    // Built once, after the login, and kept for all tests; init() empties it, so results counted
    // in a test are its own.
    std::unique_ptr<GoodsRecorder> m_recorder;
};

namespace {
// Shared between a test and its callback, so an answer that comes after the test function has
// returned still writes to live memory. err starts at -1 to differ from the 0 and 1 that the tests
// expect for success and failure.
struct Heard
{
    int count = 0;
    int err = -1;
    QJsonObject obj;
};

// The callback holds its own copy of the pointer. It counts its runs instead of setting a flag, so
// an answer delivered twice shows as 2.
goodsApi::Answer recorder(const std::shared_ptr<Heard> &heard)
{
    return [heard](int err, const QJsonObject &obj) {
        ++heard->count;
        heard->err = err;
        heard->obj = obj;
    };
}

// The text holds non-ASCII characters, a space, & and =, which have to be escaped in URL-encoded
// data. A difference in escaping between the two entries would show when their requests are
// compared.
const goodsApi::ParamMap kCheck {{QStringLiteral("text"), QStringLiteral("最好的 a&b=c")},
                                 {QStringLiteral("isCode"), QStringLiteral("1")},
                                 {QStringLiteral("isTxt"), QStringLiteral("0")}};
// price is a number and not text, which is why the records travel as a list of variants.
const goodsApi::VariantList kRecords {
    {{QStringLiteral("productCode"), QStringLiteral("P1")}, {QStringLiteral("price"), 12.5}}};
const goodsApi::ParamList kCodes {{{QStringLiteral("productCode"), QStringLiteral("L1")}},
                                  {{QStringLiteral("productCode"), QStringLiteral("L2")}}};

// What each operation's call takes, the named entry that sends the same request, and where the
// request goes.
struct Operation
{
    QString name;
    // Empty for operations without parameters and for those sent with a list, which take kRecords
    // or kCodes instead.
    goodsApi::ParamMap map;
    QString path;
};

Operation operationOf(goodsApi::OpCode op)
{
    switch (op) {
    case goodsApi::OpSensitive:
        return {QStringLiteral("cmsensitive"), kCheck, GoodsRoutes::sensitivePath};
    case goodsApi::OpBatchUpdateMainProduct:
        return {QStringLiteral("batchUpdateMainProduct"), {}, GoodsRoutes::batchUpdatePath};
    case goodsApi::OpBatchModifyChildCm:
        return {QStringLiteral("batchModifyChildCm"), {}, GoodsRoutes::batchModifyChildPath};
    // The path joins the codes of kCodes with a comma, so L1 and L2 give "L1,L2" after the prefix.
    // Change both together.
    case goodsApi::OpLastUpdateTime:
        return {QStringLiteral("queryLastUpdateTime"), {}, GoodsRoutes::lastUpdatePrefix + "L1,L2"};
    case goodsApi::OpParallelWareType:
        return {QStringLiteral("getParallelWareType"), {}, GoodsRoutes::wareTypePath};
    // The parameter's value ends the path here and in the detail and freight rule entries, so map
    // and path must name the same value.
    case goodsApi::OpChildProductList:
        return {QStringLiteral("queryChildProductList"),
                {{QStringLiteral("productCode"), QStringLiteral("C1")}},
                GoodsRoutes::childListPrefix + "C1"};
    case goodsApi::OpMainProductDetail:
        return {QStringLiteral("querymainProductDetail"),
                {{QStringLiteral("productCode"), QStringLiteral("D1")}},
                GoodsRoutes::detailPrefix + "D1"};
    case goodsApi::OpRegionalFreight:
        return {QStringLiteral("queryRegionalFreight"),
                {{QStringLiteral("freighttemplateid"), QStringLiteral("FT9")}},
                GoodsRoutes::regionalFreightPrefix + "FT9"};
    case goodsApi::OpSearchFreight:
        return {QStringLiteral("searchFreight"), {}, GoodsRoutes::freightPath};
    // Page number and page size are joined by an underscore: 2 and 50 give "2_50".
    case goodsApi::OpShopCategory:
        return {QStringLiteral("queryShopCategoryImpl"),
                {{QStringLiteral("pageNo"), QStringLiteral("2")},
                 {QStringLiteral("pageSize"), QStringLiteral("50")}},
                GoodsRoutes::shopCategoryPrefix + "2_50"};
    // An operation missing from this table gets an empty name and path. Add it here before using
    // it with callOf(), namedCallOf() or pathOf().
    default:
        return {};
    }
}

QString pathOf(goodsApi::OpCode op)
{
    return operationOf(op).path;
}

// The type of the second argument picks the overload of goodsApi::call: a variant list for the
// record updates, a parameter list for the update times and a map for the rest. The types differ,
// so the branches cannot be folded into one conditional argument.
void callOf(goodsApi::OpCode op, QObject *context, goodsApi::Answer answer)
{
    if (op == goodsApi::OpBatchUpdateMainProduct || op == goodsApi::OpBatchModifyChildCm)
        GoodsRoad::api()->call(op, kRecords, context, std::move(answer));
    else if (op == goodsApi::OpLastUpdateTime)
        GoodsRoad::api()->call(op, kCodes, context, std::move(answer));
    else
        GoodsRoad::api()->call(op, operationOf(op).map, context, std::move(answer));
}

// Sends the same arguments as callOf(), but by name and without a requester, so the result turns
// up in the GoodsRecorder. The branches must stay in step with callOf(), or the comparison of the
// two requests means nothing.
void namedCallOf(goodsApi::OpCode op)
{
    const QString name = operationOf(op).name;
    if (op == goodsApi::OpBatchUpdateMainProduct || op == goodsApi::OpBatchModifyChildCm)
        GoodsRoad::api()->testApi(name, kRecords);
    else if (op == goodsApi::OpLastUpdateTime)
        GoodsRoad::api()->testApi(name, kCodes);
    else
        GoodsRoad::api()->testApi(name, operationOf(op).map);
}

// One more answered request of another operation, so that anything late would have arrived.
bool settle(GoodsRecorder &recorder, goodsApi::OpCode besides = goodsApi::OpSensitive)
{
    // The settling request must not use the operation under test, because its own result would
    // then be counted among those the test expects to be absent. For OpParallelWareType it
    // therefore switches to OpSearchFreight.
    const goodsApi::OpCode op = besides == goodsApi::OpParallelWareType
        ? goodsApi::OpSearchFreight
        : goodsApi::OpParallelWareType;
    // Waits for one result more than are already there: with one recorded earlier it waits for the
    // second, so an old result cannot end the wait.
    const int before = recorder.resultsOf(op).size();
    namedCallOf(op);
    return recorder.waitResult(op, before + 1);
}

FakeReply json(const char *body, int delayMs = 0)
{
    return FakeReply::raw(body, "application/json").withDelay(delayMs);
}
} // namespace

// When a check fails here, Qt Test runs none of the test functions, so they can rely on the login
// and on m_recorder being set.
void ApiCallTest::initTestCase()
{
    QVERIFY(GoodsRoad::loggedIn());
    m_recorder = std::make_unique<GoodsRecorder>(GoodsRoad::api());
}

// The recorder is cleared last, so results that come in during the reset are dropped as well.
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
    // The expected member sits inside the first element of requestInfo, not at the top of the
    // reply: the requester gets that element alone. The rows below look for a member of the
    // outermost object.
    QTest::newRow("sensitive words")
        << int(goodsApi::OpSensitive)
        << QByteArray(R"({"returnFlag":"Y","requestInfo":[{"isSensitive":"Y"},{"n":2}]})")
        << "isSensitive";
    QTest::newRow("main records") << int(goodsApi::OpBatchUpdateMainProduct)
                                  << QByteArray(R"({"ret":"Y","resultInfo":[]})") << "resultInfo";
    QTest::newRow("child records") << int(goodsApi::OpBatchModifyChildCm)
                                   << QByteArray(R"({"ret":"Y","outList":[]})") << "outList";
    QTest::newRow("last update times")
        << int(goodsApi::OpLastUpdateTime) << QByteArray(R"({"ret":"Y","resultInfo":[]})")
        << "resultInfo";
    QTest::newRow("warehouse type")
        << int(goodsApi::OpParallelWareType)
        << QByteArray(R"({"returnFlag":"Y","parallelWareType":0})") << "parallelWareType";
    // The reply has to name the product that was asked for, C1. The failure test answers the same
    // request with C2 and expects an error.
    QTest::newRow("child products")
        << int(goodsApi::OpChildProductList)
        << QByteArray(R"({"returnFlag":"Y","productCode":"C1","outList":[]})") << "outList";
    QTest::newRow("product detail")
        << int(goodsApi::OpMainProductDetail)
        << QByteArray(R"({"returnFlag":"Y","productCode":"D1"})") << "productCode";
    QTest::newRow("freight rules") << int(goodsApi::OpRegionalFreight)
                                   << QByteArray(R"({"returnFlag":"Y","params":[]})") << "params";
    QTest::newRow("freight templates")
        << int(goodsApi::OpSearchFreight) << QByteArray(R"({"returnFlag":"Y","params":[]})")
        << "params";
    QTest::newRow("shop categories")
        << int(goodsApi::OpShopCategory) << QByteArray(R"({"ret":"Y","list":[]})") << "list";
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
    // This request has to be answered before the second is made, so that each takes its own queued
    // reply and the recorded result can be cleared in between.
    namedCallOf(code);
    QVERIFY(m_recorder->waitResult(op));
    // Copied now, because after the second request lastRequest() returns that one.
    const FakeRequest named = fake.lastRequest(path);
    // Drops the named entry's result, so the zero expected below speaks of the call alone.
    m_recorder->clear();

    fake.queueReply(path, json(reply.constData()));
    QObject context;
    auto heard = std::make_shared<Heard>();
    callOf(code, &context, recorder(heard));
    QTRY_COMPARE(heard->count, 1);
    QCOMPARE(heard->err, 0);
    QVERIFY2(heard->obj.contains(member), QJsonDocument(heard->obj).toJson().constData());
    const FakeRequest sent = fake.lastRequest(path);
    // One request from the named entry and one from the call; a repeated or doubled request would
    // make it more.
    QCOMPARE(fake.requestCount(path), 2);
    QCOMPARE(sent.method, named.method);
    QCOMPARE(sent.target, named.target);
    QCOMPARE(sent.body, named.body);
    // The answer went to its requester alone, once.
    QVERIFY(settle(*m_recorder, code));
    QCOMPARE(m_recorder->resultsOf(op).size(), 0);
    // Checked again after settling: a second delivery in the meantime would have raised it to 2.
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
    QTest::newRow("child products, HTTP 500") << int(goodsApi::OpChildProductList) << "500";
    // The reply is well formed and flagged as a success, but it belongs to C2 while C1 was asked
    // for.
    QTest::newRow("child products of another product")
        << int(goodsApi::OpChildProductList) << "other product";
    QTest::newRow("product detail, refused") << int(goodsApi::OpMainProductDetail) << "refused";
    QTest::newRow("shop categories, refused") << int(goodsApi::OpShopCategory) << "refused";
}

void ApiCallTest::failureReachesTheRequester()
{
    QFETCH(int, op);
    QFETCH(QString, scenario);
    const auto code = goodsApi::OpCode(op);
    FakeMarket &fake = GoodsRoad::market();
    // The three scenarios fail at different levels: the HTTP status, the product named in the
    // reply, and the flag inside the reply. The refusal carries both returnFlag and ret, so one
    // body serves operations whose replies use either name.
    if (scenario == QLatin1String("500"))
        fake.queueReply(pathOf(code), FakeReply::httpStatus(500));
    else if (scenario == QLatin1String("other product"))
        fake.queueReply(
            pathOf(code),
            json(R"({"returnFlag":"Y","productCode":"C2","outList":[{"subCmCode":"X"}]})"));
    else
        fake.queueReply(pathOf(code), json(R"({"returnFlag":"N","ret":"N","errorMsg":"no"})"));
    QObject context;
    auto heard = std::make_shared<Heard>();
    callOf(code, &context, recorder(heard));
    QTRY_COMPARE(heard->count, 1);
    // Whichever of these causes applies, the requester hears the same code, 1, and hears it once.
    QCOMPARE(heard->err, 1);
}

void ApiCallTest::requesterGoneBeforeTheAnswerHearsNothing()
{
    FakeMarket &fake = GoodsRoad::market();
    // The delay of 400 ms leaves time to delete the requester after the request has arrived and
    // before its answer is sent.
    fake.queueReply(GoodsRoutes::sensitivePath,
                    json(R"({"returnFlag":"Y","requestInfo":[{"n":1}]})", 400));
    auto heard = std::make_shared<Heard>();
    // On the heap, so that it can be destroyed in the middle of the request.
    auto *context = new QObject;
    // Watches the network layer itself. Without it, silence could just mean that the reply was
    // still on its way.
    QSignalSpy finished(NetWorkProc::getInstance()->manager(), &QNetworkAccessManager::finished);
    callOf(goodsApi::OpSensitive, context, recorder(heard));
    // The request must be out before the requester goes, otherwise the test would not cover an
    // answer to a lost requester.
    QVERIFY(fake.waitForRequests(GoodsRoutes::sensitivePath, 1, 10000));
    delete context;
    QVERIFY(finished.wait(10000));
    QVERIFY(settle(*m_recorder));
    QCOMPARE(heard->count, 0);
    // An answer without its requester is not announced to others instead.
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
    // Replies are handed out in queue order, so the slow "mine" reply belongs to whichever request
    // arrives first. Waiting here makes sure that it is the call's request and not the named one.
    QVERIFY(fake.waitForRequests(GoodsRoutes::sensitivePath, 1, 10000));
    namedCallOf(goodsApi::OpSensitive);
    QVERIFY(m_recorder->waitResult(goodsApi::OpSensitive));
    QCOMPARE(m_recorder->resultsOf(goodsApi::OpSensitive)
                 .first()
                 .obj.value(QStringLiteral("who"))
                 .toString(),
             QStringLiteral("other"));
    // Both requests are alike in text and operation, yet the quick answer to the other one leaves
    // this requester waiting. Its own answer follows when the 800 ms are over.
    QCOMPARE(heard->count, 0);
    QTRY_COMPARE(heard->count, 1);
    QCOMPARE(heard->obj.value(QStringLiteral("who")).toString(), QStringLiteral("mine"));
    // Still only the named entry's result: the call's own answer did not reach the recorder.
    QCOMPARE(m_recorder->resultsOf(goodsApi::OpSensitive).size(), 1);
}

void ApiCallTest::operationWithoutACallIsRefusedUnsent()
{
    FakeMarket &fake = GoodsRoad::market();
    QObject context;
    auto heard = std::make_shared<Heard>();
    // Must be set before the call, and the test fails if the warning does not appear. The 16 is
    // the numeric value of OpSensitive, so renumbering the enum means changing this text.
    QTest::ignoreMessage(QtWarningMsg, "goodsApi::call: no list call of op 16");
    // kRecords selects the list overload, while OpSensitive is one of the operations that take a
    // map.
    GoodsRoad::api()->call(goodsApi::OpSensitive, kRecords, &context, recorder(heard));
    // Never from inside the call.
    QCOMPARE(heard->count, 0);
    // The refusal arrives through the event loop, so callers can finish their own setup after
    // call() returns, just as with a real answer.
    QTRY_COMPARE(heard->count, 1);
    QCOMPARE(heard->err, 1);
    QCOMPARE(fake.requestCount(GoodsRoutes::sensitivePath), 0);
}

void ApiCallTest::unsafeParametersAreRefusedUnsent_data()
{
    // The slash and the question mark would change which address is requested, and an empty id
    // would leave the path without its last part.
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("product code with a slash") << int(goodsApi::OpChildProductList) << "productCode"
                                               << "../x";
    QTest::newRow("detail code with a query") << int(goodsApi::OpMainProductDetail) << "productCode"
                                              << "D1?a=1";
    QTest::newRow("freight template without an id")
        << int(goodsApi::OpRegionalFreight) << "freighttemplateid"
        << "";
    QTest::newRow("brand with a slash") << int(goodsApi::OpSupplyBrand) << "brandCode"
                                        << "a/b";
}

void ApiCallTest::unsafeParametersAreRefusedUnsent()
{
    QFETCH(int, op);
    QFETCH(QString, key);
    QFETCH(QString, value);
    FakeMarket &fake = GoodsRoad::market();
    QObject context;
    auto heard = std::make_shared<Heard>();
    // The operation's number is part of the warning, so the expected text is built for each row.
    QTest::ignoreMessage(
        QtWarningMsg, qPrintable(QStringLiteral("goodsApi::call: no map call of op %1").arg(op)));
    GoodsRoad::api()->call(goodsApi::OpCode(op), {{key, value}}, &context, recorder(heard));
    QCOMPARE(heard->count, 0);
    QTRY_COMPARE(heard->count, 1);
    QCOMPARE(heard->err, 1);
    // Gives a request that was sent after all the time to reach the market, so it would show in
    // the list checked next.
    QVERIFY(settle(*m_recorder));
    // The settling request alone went out.
    for (const FakeRequest &request : fake.requests())
        QCOMPARE(request.path, GoodsRoutes::wareTypePath);
}

void ApiCallTest::answerKeepsWhatTheApiKeeps()
{
    // What the API keeps of an answer does not depend on who asked.
    FakeMarket &fake = GoodsRoad::market();
    const QString code = GoodsRoad::shopCodes(0, 1).first();
    GoodsRoad::query(QStringLiteral("INSERT INTO mainProductInfo (account, productCode) "
                                    "VALUES (?, ?)"),
                     {CommonData::getInstance()->getUserInfo().userName, code});
    // Emptied first, so the rows found at the end come from the category answer of this test.
    GoodsRoad::query(QStringLiteral("DELETE FROM shopCategoryInfo"));
    // A value other than the 0 set again below, so a getter that never took the answer in would
    // not pass by chance.
    fake.goods().setParallelWareType(2);
    QObject context;
    auto heard = std::make_shared<Heard>();
    GoodsRoad::api()->call(goodsApi::OpParallelWareType,
                           goodsApi::ParamMap(),
                           &context,
                           [heard](int err, const QJsonObject &obj) {
                               // Already kept when the requester hears it.
                               heard->err = GoodsRoad::api()->getParallelWareType();
                               // err holds the warehouse type here, not the error code, which is
                               // folded into count instead.
                               heard->obj = obj;
                               // A failed answer adds 100, so count never becomes 1 and the wait
                               // below fails.
                               heard->count += err == 0 ? 1 : 100;
                           });
    QTRY_COMPARE(heard->count, 1);
    QCOMPARE(heard->err, 2);
    fake.goods().setParallelWareType(0);

    auto children = std::make_shared<Heard>();
    GoodsRoad::api()->call(goodsApi::OpChildProductList,
                           {{QStringLiteral("productCode"), code}},
                           &context,
                           recorder(children));
    QTRY_COMPARE(children->count, 1);
    QCOMPARE(children->err, 0);
    const int served = fake.goods().goods().children(code).size();
    // With no children to serve, an empty table would match and the next check would prove
    // nothing.
    QVERIFY(served > 0);
    // Polled, because the rows may still be on their way to the database when the requester is
    // answered.
    QTRY_COMPARE(GoodsRoad::count(QStringLiteral("SELECT COUNT(*) FROM childProductInfo WHERE "
                                                 "productCode = ?"),
                                  {code}),
                 served);

    auto categories = std::make_shared<Heard>();
    GoodsRoad::api()->call(goodsApi::OpShopCategory,
                           {{QStringLiteral("pageNo"), QStringLiteral("1")},
                            {QStringLiteral("pageSize"), QStringLiteral("50")}},
                           &context,
                           recorder(categories));
    QTRY_COMPARE(categories->count, 1);
    QCOMPARE(categories->err, 0);
    const QJsonArray list = categories->obj.value(QStringLiteral("list")).toArray();
    QVERIFY(!list.isEmpty());
    // The code goes through a variant because it may be a JSON number, for which
    // QJsonValue::toString() would give an empty string.
    const QJsonObject first = list.first().toObject();
    QCOMPARE(GoodsRoad::api()->getShopCategoryName(
                 first.value(QStringLiteral("firstCategoryCode")).toVariant().toString()),
             first.value(QStringLiteral("firstCategoryName")).toString());
    QTRY_VERIFY(GoodsRoad::count(QStringLiteral("SELECT COUNT(*) FROM shopCategoryInfo")) > 0);
}

void ApiCallTest::recordCallAnswersItsRequesterAlone()
{
    goodsApi *api = GoodsRoad::api();
    const QString code = GoodsRoad::shopCodes(3, 1).first();
    QObject context;
    auto heard = std::make_shared<Heard>();
    api->call(goodsApi::OpMainProductList,
              {{QStringLiteral("productCode"), code}, {QStringLiteral("updateType"), "2"}},
              &context,
              recorder(heard));
    // Allows ten seconds instead of the macro's default of five.
    QTRY_COMPARE_WITH_TIMEOUT(heard->count, 1, 10000);
    QCOMPARE(heard->err, 0);
    const QJsonArray records = heard->obj.value(QStringLiteral("resultInfo")).toArray();
    // Asking with a product code brings that one record, not a page of the list.
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().toObject().value(QStringLiteral("productCode")).toString(), code);
    // The call shares its operation with the download of the whole list, but must not leave the
    // API marked as downloading.
    QVERIFY(!api->getDownloadStatus());
    QVERIFY(settle(*m_recorder));
    QCOMPARE(m_recorder->resultsOf(goodsApi::OpMainProductList).size(), 0);
    // Nothing was stored: the record went to its requester alone.
    QCOMPARE(GoodsRoad::count(QStringLiteral("SELECT COUNT(*) FROM mainProductInfo")), 0);
    QVERIFY(m_recorder->runFlags.isEmpty());
}

void ApiCallTest::recordCallDuringADownloadIsRefused()
{
    goodsApi *api = GoodsRoad::api();
    FakeMarket &fake = GoodsRoad::market();
    // Holding the first page keeps the download running for as long as the test needs.
    fake.goods().scriptListPage(1, FakeReply::held());
    // Releases the page even when a check fails and leaves the function early, so no held reply is
    // carried over into the next test.
    const auto release = qScopeGuard([&fake] { fake.releaseHeld(); });
    api->queryMainProductList({{QStringLiteral("updateType"), QStringLiteral("0")}});
    // Once the market holds the request, the download is certain to be under way when the call
    // comes.
    QTRY_VERIFY(fake.heldCount() > 0);
    QObject context;
    auto heard = std::make_shared<Heard>();
    QTest::ignoreMessage(QtWarningMsg, "goodsApi::call: a product record asked during a download");
    api->call(goodsApi::OpMainProductList,
              {{QStringLiteral("productCode"), QStringLiteral("P1")},
               {QStringLiteral("updateType"), QStringLiteral("2")}},
              &context,
              recorder(heard));
    QTRY_COMPARE(heard->count, 1);
    QCOMPARE(heard->err, 1);
    // This one request is the download's own; the refused call added none.
    QCOMPARE(fake.requestCount(GoodsRoutes::listPath), 1);
    // The download it met goes on and ends as a download.
    fake.releaseHeld();
    QVERIFY(m_recorder->waitFinish());
    // All the shop's codes are stored, so the refusal neither stopped nor shortened the download.
    QCOMPARE(GoodsRoad::storedCodes(), GoodsRoad::shopCodes());
}

void ApiCallTest::lateRecordOfATimedOutCallIsNotTheNextOnes()
{
    goodsApi *api = GoodsRoad::api();
    FakeMarket &fake = GoodsRoad::market();
    const QStringList codes = GoodsRoad::shopCodes(5, 2);
    // The first record comes after its time-out, while the second call still waits.
    fake.goods().scriptProduct(codes.at(0), FakeReply::asUsual().withDelay(600));
    // Seen from the first request, its limit ends at 300 ms and its record is due at 600 ms. The
    // second call starts soon after the limit and waits 1500 ms, so the late record falls within
    // its wait.
    fake.goods().scriptProduct(codes.at(1), FakeReply::asUsual().withDelay(1500));
    ReplyWatch replies;
    QObject context;
    const auto ask = [&](const QString &code, const std::shared_ptr<Heard> &heard) {
        api->call(goodsApi::OpMainProductList,
                  {{QStringLiteral("productCode"), code}, {QStringLiteral("updateType"), "2"}},
                  &context,
                  recorder(heard));
    };
    auto first = std::make_shared<Heard>();
    {
        // The request layer ends the first request before its record comes.
        const ShortLimitFor limit(fake, GoodsRoutes::listPath, 300);
        ask(codes.at(0), first);
        // The market must have the request before the limit ends it, otherwise there would be no
        // late record to test with.
        QVERIFY(fake.waitForRequests(GoodsRoutes::listPath, 1, 10000));
        QTRY_COMPARE(first->count, 1);
    }
    // Told as the time limit, as every call of the goods API tells it.
    QCOMPARE(first->err, goodsApi::NoAnswer);
    auto second = std::make_shared<Heard>();
    // Asked outside the block above, where the short limit no longer applies: a reply after 1500
    // ms would not fit into 300.
    ask(codes.at(1), second);
    QTRY_COMPARE_WITH_TIMEOUT(second->count, 1, 10000);
    QCOMPARE(second->err, 0);
    const QJsonArray records = second->obj.value(QStringLiteral("resultInfo")).toArray();
    // Matching answers by operation alone would hand over the first product's record here.
    QCOMPARE(records.first().toObject().value(QStringLiteral("productCode")).toString(),
             codes.at(1));
    // The late record does not reach the first requester either, which has already been told of
    // the time-out.
    QCOMPARE(first->count, 1);
}

TORAVI_TEST_CLASS(ApiCallTest)
#include "ApiCallTest.moc"
