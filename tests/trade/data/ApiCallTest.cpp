#include "ApiServerFixture.h"
#include "net/NetWorkProc.h"
#include "tests/support/TestSupport.h"
#include "trade/data/TransactioApi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Params = QMap<QString, QString>;
Q_DECLARE_METATYPE(Params)
Q_DECLARE_METATYPE(TransApiType)

namespace {
struct Heard
{
    int count = 0;
    int err = -1;
    QJsonObject obj;
};

TransactioApi::Answer recorder(const std::shared_ptr<Heard> &heard)
{
    return [heard](int err, const QJsonObject &obj) {
        ++heard->count;
        heard->err = err;
        heard->obj = obj;
    };
}

int resultsOf(const QSignalSpy &spy, int op)
{
    int found = 0;
    for (const QVariantList &call : spy)
        found += call.at(0).toInt() == op ? 1 : 0;
    return found;
}

const Params kOrder {{QStringLiteral("orderCode"), QStringLiteral("A1")}};
} // namespace

// TransactioApi::call: the answer goes to the one requester that asked, and to nobody else.
class ApiCallTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void answerReachesItsRequesterAlone_data();
    void answerReachesItsRequesterAlone();
    void failureReachesTheRequester_data();
    void failureReachesTheRequester();
    void aDroppedConnectionRepeatsOnlyReads_data();
    void aDroppedConnectionRepeatsOnlyReads();
    void requesterGoneBeforeTheAnswerHearsNothing();
    void answersOfOneOperationGoToTheirOwnRequesters();
    void refusedCallsSendNothing_data();
    void refusedCallsSendNothing();
    void answerKeepsExpressCompaniesAndAreas();
};

void ApiCallTest::init()
{
    ApiServerFixture::get().resetStore();
}

void ApiCallTest::answerReachesItsRequesterAlone_data()
{
    QTest::addColumn<TransApiType>("op");
    QTest::addColumn<Params>("params");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("rawQuery");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("error");

    QTest::newRow("order action") << order_action << kOrder
                                  << OrderRoutes::orderPath + QStringLiteral("A1") << QByteArray()
                                  << QByteArray(R"({"returnFlag":"Y","result":{"orderCode":"A1"}})")
                                  << 0;
    QTest::newRow("towns, two slashes")
        << trans_area
        << Params {{QStringLiteral("transAreaLevel"), QStringLiteral("5")},
                   {QStringLiteral("parentAreaCode"), QStringLiteral("9")}}
        << OrderRoutes::townsPath + QStringLiteral("5_9") << QByteArray()
        << QByteArray(R"({"transAreaDetail":[]})") << 0;
    const Params save = ApiServerFixture::addressSaveParams();
    QTest::newRow("address save refused")
        << save_modify_info << save
        << OrderRoutes::saveAddressPath + QStringLiteral("1_1_1_1_1_1_1_1_1_1_1_A1_1_1")
        << QByteArray() << QByteArray(R"({"returnFlag":"N","errorMsg":"x"})") << 1;
    QTest::newRow("delivery refused")
        << delivery_goods << kOrder << OrderRoutes::deliveryPath << QByteArray("orderCode=A1")
        << QByteArray(R"({"error_code":"biz.orderDelivery.order-status:error"})") << 1;
    QTest::newRow("logistics") << logistic_info << kOrder
                               << OrderRoutes::logisticsPath + QStringLiteral("A1") << QByteArray()
                               << QByteArray(R"({"returnFlag":"Y","expressCompanyList":[]})") << 0;
    QTest::newRow("refund, json form")
        << single_refund << Params {{QStringLiteral("omsItemNo"), QStringLiteral("L1")}}
        << OrderRoutes::refundPath
        << QByteArray("QuerySingleRefund=%7B%22omsItemNo%22%3A%22L1%22%7D")
        << QByteArray(R"({"returnFlag":"Y"})") << 0;
    QTest::newRow("remark, text encoded")
        << modify_trade_mem
        << Params {{QStringLiteral("orderCode"), QStringLiteral("A1")},
                   {QStringLiteral("content"), QStringLiteral("a&b 备")}}
        << OrderRoutes::remarkPath << QByteArray("content=a%26b%20%E5%A4%87&orderCode=A1")
        << QByteArray(R"({"returnFlag":"Y"})") << 0;
    QTest::newRow("delivery change")
        << modify_delivery_goods
        << Params {{QStringLiteral("expressCompanyCode"), QStringLiteral("SF")},
                   {QStringLiteral("expressNo"), QStringLiteral("1")},
                   {QStringLiteral("orderCode"), QStringLiteral("A1")}}
        << OrderRoutes::changeDeliveryPath
        << QByteArray("expressCompanyCode=SF&expressNo=1&orderCode=A1")
        << QByteArray(R"({"returnFlag":"N","errorMsg":"x"})") << 1;
    QTest::newRow("unpaid freight")
        << modify_unpaid_freight
        << Params {{QStringLiteral("orderId"), QStringLiteral("A1")},
                   {QStringLiteral("transportFee"), QStringLiteral("8")}}
        << OrderRoutes::freightPath << QByteArray("orderId=A1&transportFee=8")
        << QByteArray(R"({"returnFlag":"Y"})") << 0;
    QTest::newRow("sender addresses")
        << query_address
        << Params {{QStringLiteral("pageNo"), QStringLiteral("1")},
                   {QStringLiteral("pageSize"), QStringLiteral("20")}}
        << OrderRoutes::addressPath << QByteArray("pageNo=1&pageSize=20")
        << QByteArray(R"({"returnFlag":"Y","datas":[],"totalSize":0})") << 0;
}

void ApiCallTest::answerReachesItsRequesterAlone()
{
    QFETCH(TransApiType, op);
    QFETCH(Params, params);
    QFETCH(QString, path);
    QFETCH(QByteArray, rawQuery);
    QFETCH(QByteArray, body);
    QFETCH(int, error);
    ApiServerFixture &f = ApiServerFixture::get();
    f.market.queueReply(OrderRoutes::received(path), FakeReply::raw(body, FakeReply::jsonType));
    QSignalSpy broadcast(f.api(), SIGNAL(dataReady(int, int, QJsonObject, int)));
    QSignalSpy unkeyed(f.api(), &TransactioApi::sendData);
    QObject context;
    auto heard = std::make_shared<Heard>();
    QVERIFY(f.api()->call(op, params, &context, recorder(heard)));
    QTRY_COMPARE_WITH_TIMEOUT(heard->count, 1, 10000);
    const FakeRequest request = f.market.lastRequest(OrderRoutes::received(path));
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.rawQuery, rawQuery);
    QCOMPARE(heard->err, error);
    // The whole reply, as the server sent it: nothing stamped into it.
    QCOMPARE(heard->obj, QJsonDocument::fromJson(body).object());
    QCOMPARE(resultsOf(broadcast, op), 0);
    QVERIFY(unkeyed.isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(heard->count, 1);
}

void ApiCallTest::failureReachesTheRequester_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<int>("times");
    QTest::addColumn<QString>("reason");
    const QString network = QStringLiteral("网络异常或服务器错误，请稍后重试");
    const QString unreadable = QStringLiteral("服务器返回的数据无法识别，请稍后重试");
    QTest::newRow("http 500") << FakeReply::httpStatus(500, "<html>error</html>") << 1 << network;
    QTest::newRow("html 200") << FakeReply::raw("<html><body>维护中</body></html>", "text/html")
                              << 1 << unreadable;
    QTest::newRow("empty 200") << FakeReply::raw(QByteArray(), FakeReply::jsonType) << 1
                               << QStringLiteral("服务器没有返回数据，请稍后重试");
    QTest::newRow("object of another shape")
        << FakeReply::json({{QStringLiteral("data"), 1}}) << 1 << unreadable;
    // The server's own verdict stands as it came.
    QTest::newRow("refusal without a reason")
        << FakeReply::json({{QStringLiteral("returnFlag"), QStringLiteral("N")}}) << 1 << QString();
}

void ApiCallTest::failureReachesTheRequester()
{
    QFETCH(FakeReply, reply);
    QFETCH(int, times);
    QFETCH(QString, reason);
    ApiServerFixture &f = ApiServerFixture::get();
    f.market.queueReply(OrderRoutes::remarkPath, reply, times);
    QObject context;
    auto heard = std::make_shared<Heard>();
    QVERIFY(f.api()->call(modify_trade_mem, kOrder, &context, recorder(heard)));
    QTRY_COMPARE_WITH_TIMEOUT(heard->count, 1, 20000);
    QCOMPARE(heard->err, 1);
    QCOMPARE(heard->obj.value(QStringLiteral("errorMsg")).toString(), reason);
}

void ApiCallTest::aDroppedConnectionRepeatsOnlyReads_data()
{
    QTest::addColumn<TransApiType>("op");
    QTest::addColumn<Params>("params");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("changes");
    QTest::newRow("order read") << order_action << kOrder
                                << OrderRoutes::orderPath + QStringLiteral("A1") << false;
    QTest::newRow("logistics read")
        << logistic_info << kOrder << OrderRoutes::logisticsPath + QStringLiteral("A1") << false;
    QTest::newRow("delivery") << delivery_goods << kOrder << OrderRoutes::deliveryPath << true;
    QTest::newRow("remark") << modify_trade_mem << kOrder << OrderRoutes::remarkPath << true;
    QTest::newRow("delivery change")
        << modify_delivery_goods
        << Params {{QStringLiteral("expressCompanyCode"), QStringLiteral("SF")},
                   {QStringLiteral("expressNo"), QStringLiteral("1")},
                   {QStringLiteral("orderCode"), QStringLiteral("A1")}}
        << OrderRoutes::changeDeliveryPath << true;
    QTest::newRow("unpaid freight")
        << modify_unpaid_freight
        << Params {{QStringLiteral("orderId"), QStringLiteral("A1")},
                   {QStringLiteral("transportFee"), QStringLiteral("8")}}
        << OrderRoutes::freightPath << true;
    const Params save = ApiServerFixture::addressSaveParams();
    QTest::newRow("address save") << save_modify_info << save
                                  << OrderRoutes::saveAddressPath
            + QStringLiteral("1_1_1_1_1_1_1_1_1_1_1_A1_1_1")
                                  << true;
}

// Qt's HTTP layer sends a request again, twice, when its connection closes before any byte of
// the answer: harmless for a read, while a delivery or a save taken by the server would go out
// twice. Those are sent once, and such a drop leaves them of unknown result.
void ApiCallTest::aDroppedConnectionRepeatsOnlyReads()
{
    QFETCH(TransApiType, op);
    QFETCH(Params, params);
    QFETCH(QString, path);
    QFETCH(bool, changes);
    ApiServerFixture &f = ApiServerFixture::get();
    const QString received = OrderRoutes::received(path);
    f.market.clearRequests();
    f.market.queueReply(received, FakeReply::dropped(), 3);
    // Fresh connections: Qt gives each a few tries in all, not per request.
    NetWorkProc::getInstance()->clearAccessCache();
    QObject context;
    auto heard = std::make_shared<Heard>();
    QVERIFY(f.api()->call(op, params, &context, recorder(heard)));
    QTRY_COMPARE_WITH_TIMEOUT(heard->count, 1, 20000);
    const int sent = f.market.requestCount(received);
    QVERIFY2(changes ? sent == 1 : sent > 1, qPrintable(QString::number(sent)));
    QCOMPARE(heard->err, changes ? int(TransactioApi::NoAnswer) : 1);
    QCOMPARE(heard->obj.value(QStringLiteral("errorMsg")).toString(),
             QStringLiteral("网络异常或服务器错误，请稍后重试"));
    f.market.clearScriptedReplies(received);
}

void ApiCallTest::requesterGoneBeforeTheAnswerHearsNothing()
{
    ApiServerFixture &f = ApiServerFixture::get();
    const QString orderPath = OrderRoutes::orderPath + QStringLiteral("A1");
    f.market.queueReply(
        orderPath, FakeReply::raw(R"({"returnFlag":"Y"})", FakeReply::jsonType).withDelay(300));
    QSignalSpy broadcast(f.api(), SIGNAL(dataReady(int, int, QJsonObject, int)));
    QSignalSpy finished(NetWorkProc::getInstance()->manager(), &QNetworkAccessManager::finished);
    auto heard = std::make_shared<Heard>();
    auto *context = new QObject;
    QVERIFY(f.api()->call(order_action, kOrder, context, recorder(heard)));
    QVERIFY(f.market.waitForRequests(orderPath));
    delete context;
    QVERIFY(finished.wait(10000));
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QCOMPARE(heard->count, 0);
    QVERIFY(broadcast.isEmpty());
}

void ApiCallTest::answersOfOneOperationGoToTheirOwnRequesters()
{
    ApiServerFixture &f = ApiServerFixture::get();
    // The first asked is answered last.
    f.market.queueReply(
        OrderRoutes::orderPath + QStringLiteral("A1"),
        FakeReply::raw(R"({"returnFlag":"Y","result":{"orderCode":"A1"}})", FakeReply::jsonType)
            .withDelay(400));
    f.market.queueReply(
        OrderRoutes::orderPath + QStringLiteral("A2"),
        FakeReply::raw(R"({"returnFlag":"Y","result":{"orderCode":"A2"}})", FakeReply::jsonType));
    QObject first;
    QObject second;
    auto heardFirst = std::make_shared<Heard>();
    auto heardSecond = std::make_shared<Heard>();
    QVERIFY(f.api()->call(order_action, kOrder, &first, recorder(heardFirst)));
    QVERIFY(f.api()->call(order_action,
                          {{QStringLiteral("orderCode"), QStringLiteral("A2")}},
                          &second,
                          recorder(heardSecond)));
    QTRY_COMPARE_WITH_TIMEOUT(heardFirst->count, 1, 10000);
    QCOMPARE(heardSecond->count, 1);
    const auto codeOf = [](const Heard &heard) {
        return heard.obj.value(QStringLiteral("result"))
            .toObject()
            .value(QStringLiteral("orderCode"))
            .toString();
    };
    QCOMPARE(codeOf(*heardFirst), QStringLiteral("A1"));
    QCOMPARE(codeOf(*heardSecond), QStringLiteral("A2"));
}

void ApiCallTest::refusedCallsSendNothing_data()
{
    QTest::addColumn<TransApiType>("op");
    QTest::addColumn<Params>("params");
    QTest::addColumn<bool>("withContext");
    const Params range {{QStringLiteral("startTime"), QStringLiteral("2026-01-01 00:00:00")},
                        {QStringLiteral("endTime"), QStringLiteral("2026-01-02 00:00:00")}};
    QTest::newRow("order list is a run") << order_list << range << true;
    QTest::newRow("incremental update is a run") << batch_query << range << true;
    QTest::newRow("empty map") << order_action << Params() << true;
    QTest::newRow("without its key")
        << modify_unpaid_freight << Params {{QStringLiteral("orderId"), QStringLiteral("A1")}}
        << true;
    QTest::newRow("value with separator")
        << trans_area
        << Params {{QStringLiteral("transAreaLevel"), QStringLiteral("5")},
                   {QStringLiteral("parentAreaCode"), QStringLiteral("10_01")}}
        << true;
    QTest::newRow("no requester") << order_action << kOrder << false;
}

void ApiCallTest::refusedCallsSendNothing()
{
    QFETCH(TransApiType, op);
    QFETCH(Params, params);
    QFETCH(bool, withContext);
    ApiServerFixture &f = ApiServerFixture::get();
    QSignalSpy finished(f.api(), &TransactioApi::dataFinished);
    QObject context;
    auto heard = std::make_shared<Heard>();
    QVERIFY(!f.api()->call(op, params, withContext ? &context : nullptr, recorder(heard)));
    // The express list, asked for afterwards, is the marker that the road is clear.
    f.api()->queryInfo(express_company, {});
    QVERIFY(f.market.waitForRequests(OrderRoutes::expressPath));
    QCOMPARE(f.market.requests().size(), 1);
    QCOMPARE(heard->count, 0);
    QVERIFY(finished.isEmpty());
    QVERIFY(!f.api()->isDownloading());
}

void ApiCallTest::answerKeepsExpressCompaniesAndAreas()
{
    ApiServerFixture &f = ApiServerFixture::get();
    QObject context;
    auto express = std::make_shared<Heard>();
    auto areas = std::make_shared<Heard>();
    QVERIFY(f.api()->call(express_company, {}, &context, recorder(express)));
    QVERIFY(f.api()->call(trans_areas, {}, &context, recorder(areas)));
    QTRY_COMPARE_WITH_TIMEOUT(express->count + areas->count, 2, 10000);
    QCOMPARE(express->err, 0);
    QVERIFY(express->obj.value(QStringLiteral("expresslist")).toArray().size() >= 3);
    QJsonObject kept;
    QCOMPARE(f.api()->getStoredData(express_company, kept), 0);
    QCOMPARE(kept, express->obj);
    QCOMPARE(areas->err, 0);
    QVariant tree;
    QCOMPARE(f.api()->getStoredData(trans_areas, tree), 0);
    QCOMPARE(tree.toJsonArray().size(), 3);

    // A failed list keeps the last good one.
    f.market.queueReply(OrderRoutes::areasPath, FakeReply::raw("[]", FakeReply::jsonType));
    areas->count = 0;
    QVERIFY(f.api()->call(trans_areas, {}, &context, recorder(areas)));
    QTRY_COMPARE_WITH_TIMEOUT(areas->count, 1, 10000);
    QCOMPARE(areas->err, 1);
    f.api()->getStoredData(trans_areas, tree);
    QCOMPARE(tree.toJsonArray().size(), 3);
}

TORAVI_TEST_CLASS(ApiCallTest)
#include "ApiCallTest.moc"
