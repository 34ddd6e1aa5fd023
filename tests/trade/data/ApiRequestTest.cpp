#include "ApiServerFixture.h"
#include "tests/support/TestSupport.h"
#include "trade/data/TransactioApi.h"
#include "trade/data/transCodeNameConvert.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using Params = QMap<QString, QString>;
Q_DECLARE_METATYPE(Params)

namespace {

QList<QVariantList> resultsOf(QSignalSpy &spy, int op)
{
    QList<QVariantList> found;
    for (const QVariantList &call : qAsConst(spy)) {
        if (call.at(0).toInt() == op)
            found.append(call);
    }
    return found;
}

// Waits for the first result of op and returns it (empty when none came).
QVariantList waitResult(QSignalSpy &spy, int op, int timeoutMs = 10000)
{
    TestSupport::waitUntil([&] { return !resultsOf(spy, op).isEmpty(); }, timeoutMs);
    const QList<QVariantList> found = resultsOf(spy, op);
    return found.isEmpty() ? QVariantList() : found.first();
}
} // namespace

// Requests leave in the forms the order server reads, replies reach the operation of their
// path, and refused calls send nothing.
class ApiRequestTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void refusedCallsSendNothing_data();
    void refusedCallsSendNothing();
    void requestsReachTheServerInTheirForm_data();
    void requestsReachTheServerInTheirForm();
    void repliesReachTheirOperation_data();
    void repliesReachTheirOperation();
    void textInTheQueryNeverSteersAReply();
    void networkErrorIsAFailureOfItsOperation();
    void initBaseKeepsExpressCompaniesAndAreas();
    void failedLookupsKeepTheStoredReplies();
    void deliveryRefusalsCarryTheirCodeAndName();
    void deliverWindowFlagIsShared();
};

void ApiRequestTest::init()
{
    ApiServerFixture::get().resetStore();
}

void ApiRequestTest::refusedCallsSendNothing_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<Params>("params");
    const Params code {{QStringLiteral("orderCode"), QStringLiteral("A1")}};
    QTest::newRow("op 9") << 9 << code;
    QTest::newRow("negative op") << -1 << code;
    QTest::newRow("op 15") << 15 << code;
    QTest::newRow("op 1 empty") << 1 << Params();
    QTest::newRow("op 0 empty") << 0 << Params();
    QTest::newRow("op 11 empty") << 11 << Params();
    QTest::newRow("op 12 without orderCode")
        << 12
        << Params {{QStringLiteral("expressCompanyCode"), QStringLiteral("SF")},
                   {QStringLiteral("expressNo"), QStringLiteral("SF1")}};
    QTest::newRow("op 13 without transportFee")
        << 13 << Params {{QStringLiteral("orderId"), QStringLiteral("A1")}};
    QTest::newRow("op 14 without pageSize")
        << 14 << Params {{QStringLiteral("pageNo"), QStringLiteral("1")}};
    QTest::newRow("op 4 value with separator")
        << 4
        << Params {{QStringLiteral("transAreaLevel"), QStringLiteral("5")},
                   {QStringLiteral("parentAreaCode"), QStringLiteral("10_01")}};
}

void ApiRequestTest::refusedCallsSendNothing()
{
    QFETCH(int, op);
    QFETCH(Params, params);
    ApiServerFixture &f = ApiServerFixture::get();
    QSignalSpy finished(f.api(), &TransactioApi::dataFinished);
    QCOMPARE(f.api()->queryInfo(op, params), -1);
    // A request that was sent would be recorded before the express list, asked for afterwards:
    // it is the marker that the road is clear.
    f.api()->queryInfo(2, {});
    QVERIFY(f.market.waitForRequests(OrderRoutes::expressPath));
    QCOMPARE(f.market.requests().size(), 1);
    QVERIFY(finished.isEmpty());
    QVERIFY(!f.api()->isDownloading());
}

void ApiRequestTest::requestsReachTheServerInTheirForm_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<Params>("params");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("rawQuery");

    QTest::newRow("op 1 value form")
        << 1 << Params {{QStringLiteral("orderCode"), QStringLiteral("A1")}}
        << OrderRoutes::orderPath + QStringLiteral("A1") << QByteArray();
    QTest::newRow("op 12 keys ascending")
        << 12
        << Params {{QStringLiteral("orderCode"), QStringLiteral("A1")},
                   {QStringLiteral("expressNo"), QStringLiteral("SF9")},
                   {QStringLiteral("expressCompanyCode"), QStringLiteral("SF")},
                   {QStringLiteral("sendDetail"), QStringLiteral("[]")}}
        << OrderRoutes::changeDeliveryPath
        << QByteArray("expressCompanyCode=SF&expressNo=SF9&orderCode=A1&sendDetail=%5B%5D");
    QTest::newRow("op 14 empty value")
        << 14
        << Params {{QStringLiteral("pageNo"), QString()},
                   {QStringLiteral("pageSize"), QStringLiteral("20")}}
        << OrderRoutes::addressPath << QByteArray("pageNo=&pageSize=20");
    QTest::newRow("op 4 two slashes, only required values")
        << 4
        << Params {{QStringLiteral("transAreaLevel"), QStringLiteral("5")},
                   {QStringLiteral("parentAreaCode"), QStringLiteral("100101")},
                   {QStringLiteral("extra"), QStringLiteral("x")}}
        << OrderRoutes::townsPath + QStringLiteral("5_100101") << QByteArray();
    QTest::newRow("op 4 empty level")
        << 4
        << Params {{QStringLiteral("transAreaLevel"), QString()},
                   {QStringLiteral("parentAreaCode"), QStringLiteral("c")}}
        << OrderRoutes::townsPath + QStringLiteral("_c") << QByteArray();
    QTest::newRow("op 7 two slashes")
        << 7 << Params {{QStringLiteral("orderCode"), QStringLiteral("B2")}}
        << OrderRoutes::logisticsPath + QStringLiteral("B2") << QByteArray();
    QTest::newRow("op 11 text survives encoding")
        << 11
        << Params {{QStringLiteral("orderCode"), QStringLiteral("A1")},
                   {QStringLiteral("flag"), QStringLiteral("1")},
                   {QStringLiteral("content"), QStringLiteral("a&b=c/d?e#f%g h+备注")}}
        << OrderRoutes::remarkPath
        << QByteArray(
               "content=a%26b%3Dc%2Fd%3Fe%23f%25g%20h%2B%E5%A4%87%E6%B3%A8&flag=1&orderCode=A1");
    QTest::newRow("op 13 two slashes")
        << 13
        << Params {{QStringLiteral("orderId"), QStringLiteral("A1")},
                   {QStringLiteral("transportFee"), QStringLiteral("8")}}
        << OrderRoutes::freightPath << QByteArray("orderId=A1&transportFee=8");
    QTest::newRow("op 10 json form")
        << 10
        << Params {{QStringLiteral("type"), QStringLiteral("1")},
                   {QStringLiteral("omsItemNo"), QStringLiteral("L1")}}
        << OrderRoutes::refundPath
        << QByteArray("QuerySingleRefund=%7B%22omsItemNo%22%3A%22L1%22%2C%22type%22%3A%221%22%7D");
    QTest::newRow("op 10 empty map")
        << 10 << Params() << OrderRoutes::refundPath << QByteArray("QuerySingleRefund=%7B%7D");
}

void ApiRequestTest::requestsReachTheServerInTheirForm()
{
    QFETCH(int, op);
    QFETCH(Params, params);
    QFETCH(QString, path);
    QFETCH(QByteArray, rawQuery);
    ApiServerFixture &f = ApiServerFixture::get();
    QSignalSpy sent(f.api(), &TransactioApi::sendData);
    QCOMPARE(f.api()->queryInfo(op, params), 0);
    // The program writes the path as given ("//" included); Qt's client sends it normalised.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(QUrl(sent.first().first().toString()).path(), path);
    QVERIFY(f.market.waitForRequests(OrderRoutes::received(path)));
    const FakeRequest request = f.market.lastRequest(OrderRoutes::received(path));
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.rawQuery, rawQuery);
}

void ApiRequestTest::repliesReachTheirOperation_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<Params>("params");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("error");

    const Params code {{QStringLiteral("orderCode"), QStringLiteral("A1")}};
    const Params towns {{QStringLiteral("transAreaLevel"), QStringLiteral("5")},
                        {QStringLiteral("parentAreaCode"), QStringLiteral("9")}};
    QTest::newRow("op 1 Y") << 1 << code << OrderRoutes::orderPath + QStringLiteral("A1")
                            << QByteArray(R"({"returnFlag":"Y","result":{"orderCode":"A1"}})") << 0;
    QTest::newRow("op 1 lower-case y") << 1 << code << OrderRoutes::orderPath + QStringLiteral("A1")
                                       << QByteArray(R"({"returnFlag":"y"})") << 1;
    QTest::newRow("op 1 not json")
        << 1 << code << OrderRoutes::orderPath + QStringLiteral("A1") << QByteArray("<html>") << 1;
    QTest::newRow("op 4 without error_code")
        << 4 << towns << OrderRoutes::townsPath + QStringLiteral("5_9")
        << QByteArray(R"({"anything":1})") << 0;
    QTest::newRow("op 4 with error_code")
        << 4 << towns << OrderRoutes::townsPath + QStringLiteral("5_9")
        << QByteArray(R"({"error_code":"x"})") << 1;
    const Params save = ApiServerFixture::addressSaveParams();
    QTest::newRow("op 5 N") << 5 << save
                            << OrderRoutes::saveAddressPath
            + QStringLiteral("1_1_1_1_1_1_1_1_1_1_1_A1_1_1")
                            << QByteArray(R"({"returnFlag":"N","errorMsg":"x"})") << 1;
    QTest::newRow("op 6 refused") << 6 << code << OrderRoutes::deliveryPath
                                  << QByteArray(
                                         R"({"error_code":"biz.orderDelivery.order-status:error"})")
                                  << 1;
    QTest::newRow("op 7 Y") << 7 << code << OrderRoutes::logisticsPath + QStringLiteral("A1")
                            << QByteArray(R"({"returnFlag":"Y","expressCompanyList":[]})") << 0;
    QTest::newRow("op 10 without returnFlag")
        << 10 << Params() << OrderRoutes::refundPath << QByteArray("{}") << 1;
    QTest::newRow("op 12 N") << 12
                             << Params {{QStringLiteral("expressCompanyCode"),
                                         QStringLiteral("SF")},
                                        {QStringLiteral("expressNo"), QStringLiteral("1")},
                                        {QStringLiteral("orderCode"), QStringLiteral("A1")}}
                             << OrderRoutes::changeDeliveryPath
                             << QByteArray(R"({"returnFlag":"N","errorMsg":"x"})") << 1;
    QTest::newRow("op 14 Y") << 14
                             << Params {{QStringLiteral("pageNo"), QStringLiteral("1")},
                                        {QStringLiteral("pageSize"), QStringLiteral("20")}}
                             << OrderRoutes::addressPath
                             << QByteArray(R"({"returnFlag":"Y","datas":[],"totalSize":0})") << 0;
}

void ApiRequestTest::repliesReachTheirOperation()
{
    QFETCH(int, op);
    QFETCH(Params, params);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(int, error);
    ApiServerFixture &f = ApiServerFixture::get();
    f.market.queueReply(OrderRoutes::received(path), FakeReply::raw(body, FakeReply::jsonType));
    QSignalSpy spy(f.api(), SIGNAL(dataReady(int, int, QJsonObject, int)));
    QCOMPARE(f.api()->queryInfo(op, params), 0);
    const QVariantList result = waitResult(spy, op);
    QVERIFY(!result.isEmpty());
    QCOMPARE(result.at(1).toInt(), error);
    QCOMPARE(result.at(3).toInt(), 1);
    // The whole reply travels as it came, failures included, so callers can show its message.
    QCOMPARE(result.at(2).toJsonObject(), QJsonDocument::fromJson(body).object());
    QCOMPARE(resultsOf(spy, op).size(), 1);
}

void ApiRequestTest::textInTheQueryNeverSteersAReply()
{
    ApiServerFixture &f = ApiServerFixture::get();
    QSignalSpy spy(f.api(), SIGNAL(dataReady(int, int, QJsonObject, int)));
    const QString remark
        = QStringLiteral("pc/queryorder pc/query delivery transaction/pc/timequery");
    const QString order
        = f.market.orders().book().orders().first().value(QStringLiteral("orderCode")).toString();
    QCOMPARE(f.api()->queryInfo(11,
                                {{QStringLiteral("orderCode"), order},
                                 {QStringLiteral("flag"), QStringLiteral("2")},
                                 {QStringLiteral("content"), remark}}),
             0);
    const QVariantList result = waitResult(spy, 11);
    QVERIFY(!result.isEmpty());
    QCOMPARE(result.at(1).toInt(), 0);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(f.market.orders().book().order(order).value(QStringLiteral("orderremark")).toString(),
             remark);
}

void ApiRequestTest::networkErrorIsAFailureOfItsOperation()
{
    ApiServerFixture &f = ApiServerFixture::get();
    // The network layer repeats a request whose connection closes before any byte.
    f.market.queueReply(OrderRoutes::deliveryPath, FakeReply::dropped(), 3);
    QSignalSpy spy(f.api(), SIGNAL(dataReady(int, int, QJsonObject, int)));
    QCOMPARE(f.api()->queryInfo(6, {{QStringLiteral("orderCode"), QStringLiteral("A1")}}), 0);
    const QVariantList result = waitResult(spy, 6, 20000);
    QVERIFY(!result.isEmpty());
    QCOMPARE(result.at(1).toInt(), 1);
    QVERIFY(result.at(2).toJsonObject().isEmpty());
    QCOMPARE(resultsOf(spy, 6).size(), 1);
}

void ApiRequestTest::initBaseKeepsExpressCompaniesAndAreas()
{
    ApiServerFixture &f = ApiServerFixture::get();
    QSignalSpy objects(f.api(), SIGNAL(dataReady(int, int, QJsonObject, int)));
    QSignalSpy arrays(f.api(), SIGNAL(dataReady(int, int, QJsonArray, int)));
    f.api()->initBase();
    QVERIFY(!waitResult(objects, 2).isEmpty());
    QVERIFY(!waitResult(arrays, 3).isEmpty());
    QCOMPARE(waitResult(objects, 2).at(1).toInt(), 0);
    QCOMPARE(waitResult(arrays, 3).at(1).toInt(), 0);

    QJsonObject express;
    QCOMPARE(f.api()->getStoredData(2, express), 0);
    QVERIFY(express.value(QStringLiteral("expresslist")).toArray().size() >= 3);
    QVariant areas;
    QCOMPARE(f.api()->getStoredData(3, areas), 0);
    const QJsonArray tree = areas.toJsonArray();
    QCOMPARE(tree.size(), 3);
    QCOMPARE(tree.at(0).toObject().value(QStringLiteral("text")).toString(),
             QStringLiteral("江苏省"));
    QJsonObject untouched {{QStringLiteral("k"), 1}};
    QCOMPARE(f.api()->getStoredData(3, untouched), -1);
    QCOMPARE(untouched.value(QStringLiteral("k")).toInt(), 1);
    QVariant none(7);
    QCOMPARE(f.api()->getStoredData(5, none), -1);
    QCOMPARE(none.toInt(), 7);
}

void ApiRequestTest::failedLookupsKeepTheStoredReplies()
{
    ApiServerFixture &f = ApiServerFixture::get();
    QSignalSpy objects(f.api(), SIGNAL(dataReady(int, int, QJsonObject, int)));
    QSignalSpy arrays(f.api(), SIGNAL(dataReady(int, int, QJsonArray, int)));
    f.api()->initBase();
    QVERIFY(!waitResult(objects, 2).isEmpty());
    QVERIFY(!waitResult(arrays, 3).isEmpty());
    objects.clear();
    arrays.clear();

    f.market.queueReply(OrderRoutes::expressPath, FakeReply::json({{QStringLiteral("other"), 1}}));
    f.market.queueReply(OrderRoutes::areasPath, FakeReply::raw("[]", FakeReply::jsonType));
    f.api()->initBase();
    QCOMPARE(waitResult(objects, 2).value(1).toInt(), 1);
    QCOMPARE(waitResult(arrays, 3).value(1).toInt(), 1);
    QJsonObject express;
    f.api()->getStoredData(2, express);
    QVERIFY(express.contains(QStringLiteral("expresslist")));
    QVariant areas;
    f.api()->getStoredData(3, areas);
    QCOMPARE(areas.toJsonArray().size(), 3);

    // A null list is still an express reply and replaces the kept one.
    objects.clear();
    f.market.queueReply(OrderRoutes::expressPath,
                        FakeReply::raw(R"({"expresslist":null})", FakeReply::jsonType));
    f.api()->queryInfo(2, {});
    QCOMPARE(waitResult(objects, 2).value(1).toInt(), 0);
    f.api()->getStoredData(2, express);
    QVERIFY(express.value(QStringLiteral("expresslist")).isNull());
}

void ApiRequestTest::deliveryRefusalsCarryTheirCodeAndName()
{
    ApiServerFixture &f = ApiServerFixture::get();
    QString unpaid;
    for (const QJsonObject &order : f.market.orders().book().orders()) {
        if (order.value(QStringLiteral("orderTotalStatus")).toString() == QLatin1String("10")) {
            unpaid = order.value(QStringLiteral("orderCode")).toString();
            break;
        }
    }
    QVERIFY(!unpaid.isEmpty());
    // Unpaid: the server refuses with its code.
    f.market.orders().book().change(unpaid,
                                    {{QStringLiteral("orderTotalStatus"), QStringLiteral("5")}});
    QSignalSpy spy(f.api(), SIGNAL(dataReady(int, int, QJsonObject, int)));
    QCOMPARE(f.api()->queryInfo(6,
                                {{QStringLiteral("orderCode"), unpaid},
                                 {QStringLiteral("expressNo"), QStringLiteral("ZT100")}}),
             0);
    const QVariantList result = waitResult(spy, 6);
    QCOMPARE(result.value(1).toInt(), 1);
    const QString code
        = result.value(2).toJsonObject().value(QStringLiteral("error_code")).toString();
    QCOMPARE(code, QStringLiteral("biz.orderDelivery.order-status:error"));
    transCodeNameConvert names;
    QString name = QStringLiteral("unchanged");
    QCOMPARE(names.deliveryErrcodeName(code, name), 0);
    QCOMPARE(name, QStringLiteral("买家尚未付款！"));
    QCOMPARE(names.deliveryErrcodeName(code.toUpper(), name), -1);
    QCOMPARE(
        names.deliveryErrcodeName(
            QStringLiteral("biz.custom.addpackageorderdeliver.invalid-biz:orderLineNumbers"), name),
        -1);
    QCOMPARE(name, QStringLiteral("买家尚未付款！"));
    QCOMPARE(transCodeNameConvert::del_code_name.size(), 8);
    QCOMPARE(names.orderCodeName(10, name), -1);
    names.initOrderTotalStatus();
    QCOMPARE(names.orderCodeName(10, name), 0);
    QCOMPARE(name, QStringLiteral("买家已付款"));

    // Paid: delivered, and the fake's order changes.
    spy.clear();
    f.market.orders().book().change(unpaid,
                                    {{QStringLiteral("orderTotalStatus"), QStringLiteral("10")}});
    QCOMPARE(f.api()->queryInfo(6,
                                {{QStringLiteral("orderCode"), unpaid},
                                 {QStringLiteral("expressNo"), QStringLiteral("ZT100")},
                                 {QStringLiteral("expressCompanyCode"), QStringLiteral("ZTO")}}),
             0);
    QCOMPARE(waitResult(spy, 6).value(1).toInt(), 0);
    QCOMPARE(
        f.market.orders().book().order(unpaid).value(QStringLiteral("orderTotalStatus")).toString(),
        QStringLiteral("20"));
}

void ApiRequestTest::deliverWindowFlagIsShared()
{
    TransactioApi *api = ApiServerFixture::get().api();
    bool value = true;
    api->deliverWindow(value, true);
    QCOMPARE(value, false);
    bool open = true;
    api->deliverWindow(open, false);
    api->deliverWindow(value, true);
    QCOMPARE(value, true);
    open = false;
    api->deliverWindow(open, false);
}

TORAVI_TEST_CLASS(ApiRequestTest)
#include "ApiRequestTest.moc"
