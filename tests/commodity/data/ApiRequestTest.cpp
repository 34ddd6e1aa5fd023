#include "GoodsRoadFixture.h"
#include "tests/support/RoadTimers.h"
#include "tests/support/ShortLimitFor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>

// The goods API's requests and the handling of their replies, over HTTP against the fake.
class ApiRequestTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void shopCategoryPageFollowsItsParameters_data();
    void shopCategoryPageFollowsItsParameters();
    void callsByNumberAndNameReachTheirOperation();
    void sensitiveCheckSendsItsPairsEncoded();
    void lastUpdateTimesJoinTheCodes();
    void batchBodiesKeepTheCallersKeysAndTypes();
    void unsafePathValueIsRefusedAndReported_data();
    void unsafePathValueIsRefusedAndReported();
    void successTestOfTheCommonReplies_data();
    void successTestOfTheCommonReplies();
    void warehouseTypeIsReportedWithTheNumberOfItsCall();
    void shopCategoryReplyCarriesItsPage_data();
    void shopCategoryReplyCarriesItsPage();
    void supplyCategoriesOfChannelOneAreFollowedByChannelTwo();
    void pageSizeComesFromTheDictionary_data();
    void pageSizeComesFromTheDictionary();
    void sensitiveReplyGivesItsFirstResult();
    void failedRequestsReachTheirRequesters_data();
    void failedRequestsReachTheirRequesters();
    void childListOfAnotherProductIsAFailure();
    void recordIsOneRequestAnsweredWhenItEnds();
    void downloadAskedDuringARecordRunsAfterIt_data();
    void downloadAskedDuringARecordRunsAfterIt();
    void listOverTheLimitIsReported();
    void startUpQueriesOnlyForShopAccounts_data();
    void startUpQueriesOnlyForShopAccounts();

private:
    std::unique_ptr<GoodsRecorder> m_recorder;
};

namespace {
// A request of the goods API made on its own thread, as the reply handlers make theirs.
template<typename Call> void onApiThread(Call call)
{
    goodsApi *api = GoodsRoad::api();
    QMetaObject::invokeMethod(
        api, [api, call] { call(api); }, Qt::QueuedConnection);
}

// Waits until the fake has the requests it should have, then a little for stray ones: a
// warehouse-type query sent afterwards is answered after them.
bool settle()
{
    FakeMarket &fake = GoodsRoad::market();
    const int before = fake.requestCount(GoodsRoutes::wareTypePath);
    GoodsRoad::api()->testApi(QStringLiteral("getParallelWareType"));
    return fake.waitForRequests(GoodsRoutes::wareTypePath, before + 1, 10000);
}
} // namespace

void ApiRequestTest::initTestCase()
{
    QVERIFY(GoodsRoad::loggedIn());
    m_recorder = std::make_unique<GoodsRecorder>(GoodsRoad::api());
}

void ApiRequestTest::init()
{
    QVERIFY(GoodsRoad::reset());
    m_recorder->clear();
}

void ApiRequestTest::shopCategoryPageFollowsItsParameters_data()
{
    QTest::addColumn<QStringList>("params"); // key, value, ...
    QTest::addColumn<QString>("segment");
    QTest::newRow("page 0, size 0") << QStringList {"pageNo", "0", "pageSize", "0"} << "1_50";
    QTest::newRow("page alone") << QStringList {"pageNo", "3"} << "1_50";
    QTest::newRow("page and size") << QStringList {"pageNo", "3", "pageSize", "100"} << "3_100";
    QTest::newRow("no parameters") << QStringList() << QString();
}

void ApiRequestTest::shopCategoryPageFollowsItsParameters()
{
    QFETCH(QStringList, params);
    QFETCH(QString, segment);
    QMap<QString, QString> map;
    for (int i = 0; i + 1 < params.size(); i += 2)
        map.insert(params.at(i), params.at(i + 1));
    GoodsRoad::api()->testApi(QStringLiteral("queryShopCategoryImpl"), map);
    FakeMarket &fake = GoodsRoad::market();
    if (!segment.isEmpty())
        QVERIFY(fake.waitForRequests(GoodsRoutes::shopCategoryPrefix + segment, 1, 10000));
    QVERIFY(settle());
    int sent = 0;
    for (const FakeRequest &request : fake.requests())
        sent += request.path.startsWith(GoodsRoutes::shopCategoryPrefix) ? 1 : 0;
    if (segment.isEmpty()) {
        QCOMPARE(sent, 0);
        return;
    }
    QCOMPARE(sent, 1);
    QCOMPARE(fake.requestCount(GoodsRoutes::shopCategoryPrefix + segment), 1);
}

void ApiRequestTest::callsByNumberAndNameReachTheirOperation()
{
    goodsApi *api = GoodsRoad::api();
    FakeMarket &fake = GoodsRoad::market();
    api->callApi(2, QMap<QString, QString> {{QStringLiteral("productCode"), QStringLiteral("1")}});
    api->callApi(8, QMap<QString, QString>());
    api->callApi(QStringLiteral("cmsensitive"), {{QStringLiteral("text"), QStringLiteral("x")}});
    api->callApi(9,
                 QMap<QString, QString> {{QStringLiteral("fourCategoryCode"), QStringLiteral("R1")},
                                         {QStringLiteral("brandCode"), QStringLiteral("B0101")}});
    api->callApi(
        7, QMap<QString, QString> {{QStringLiteral("productCode"), QStringLiteral("600000001")}});
    QVERIFY(fake.waitForRequests(GoodsRoutes::supplyBrandPrefix + "R1_B0101", 1, 10000));
    QVERIFY(m_recorder->waitResult(goodsApi::OpSupplyBrand));
    QVERIFY(m_recorder->waitResult(goodsApi::OpMainProductDetail));
    QVERIFY(settle());
    QCOMPARE(fake.requestCount(GoodsRoutes::sensitivePath), 0);
    QCOMPARE(m_recorder->resultsOf(goodsApi::OpMainProductDetail).first().err, 0);
    // Nothing else left: the brand, the detail and the settling queries.
    for (const FakeRequest &request : fake.requests()) {
        QVERIFY2(request.path.startsWith(GoodsRoutes::supplyBrandPrefix)
                     || request.path.startsWith(GoodsRoutes::detailPrefix)
                     || request.path == GoodsRoutes::wareTypePath,
                 qPrintable(request.path));
    }
}

void ApiRequestTest::sensitiveCheckSendsItsPairsEncoded()
{
    GoodsRoad::api()->testApi(QStringLiteral("cmsensitive"),
                              {{QStringLiteral("text"), QStringLiteral("最好的 a&b=c#d+e")},
                               {QStringLiteral("isCode"), QStringLiteral("1")},
                               {QStringLiteral("isTxt"), QStringLiteral("0")}});
    QVERIFY(m_recorder->waitResult(goodsApi::OpSensitive));
    const FakeRequest request = GoodsRoad::market().lastRequest(GoodsRoutes::sensitivePath);
    QCOMPARE(request.queryItems.size(), 1);
    QCOMPARE(request.queryValue(QStringLiteral("requestInfo")),
             QStringLiteral("{isCode:1,isTxt:0,text:最好的 a&b=c#d+e}"));
    const GoodsRecorder::Result result = m_recorder->resultsOf(goodsApi::OpSensitive).first();
    QCOMPARE(result.err, 0);
    QCOMPARE(result.obj.value(QStringLiteral("sensitiveWords")).toArray().size(), 1);
}

void ApiRequestTest::lastUpdateTimesJoinTheCodes()
{
    FakeMarket &fake = GoodsRoad::market();
    GoodsRoad::api()->callApi(
        2,
        QList<QMap<QString, QString>> {{{QStringLiteral("productCode"), "P1"}},
                                       {{QStringLiteral("productCode"), "P2"}}});
    QVERIFY(fake.waitForRequests(GoodsRoutes::lastUpdatePrefix + "P1,P2", 1, 10000));
    GoodsRoad::api()->callApi(2, QList<QMap<QString, QString>>());
    QVERIFY(fake.waitForRequests(GoodsRoutes::lastUpdatePrefix, 1, 10000));
    QVERIFY(m_recorder->waitResult(goodsApi::OpLastUpdateTime, 2));
    for (const GoodsRecorder::Result &result : m_recorder->resultsOf(goodsApi::OpLastUpdateTime))
        QCOMPARE(result.err, 0);
}

void ApiRequestTest::batchBodiesKeepTheCallersKeysAndTypes()
{
    FakeMarket &fake = GoodsRoad::market();
    goodsApi *api = GoodsRoad::api();
    api->testApi(QStringLiteral("batchUpdateMainProduct"), QList<QMap<QString, QString>>());
    QVERIFY(fake.waitForRequests(GoodsRoutes::batchUpdatePath, 1, 10000));
    QCOMPARE(fake.lastRequest(GoodsRoutes::batchUpdatePath).body, QByteArray("{\"queryInfo\":[]}"));

    api->testApi(QStringLiteral("batchModifyChildCm"),
                 QList<QMap<QString, QVariant>> {
                     {{QStringLiteral("subCmCode"), QStringLiteral("60000000101")},
                      {QStringLiteral("subStock"), 12},
                      {QStringLiteral("onSale"), true}}});
    QVERIFY(fake.waitForRequests(GoodsRoutes::batchModifyChildPath, 1, 10000));
    const QJsonObject body = fake.lastRequest(GoodsRoutes::batchModifyChildPath).jsonBody();
    const QJsonObject element = body.value(QStringLiteral("inList")).toArray().first().toObject();
    QCOMPARE(element.value(QStringLiteral("subCmCode")), QJsonValue(QStringLiteral("60000000101")));
    QCOMPARE(element.value(QStringLiteral("subStock")), QJsonValue(12));
    QCOMPARE(element.value(QStringLiteral("onSale")), QJsonValue(true));
    QVERIFY(m_recorder->waitResult(goodsApi::OpBatchModifyChildCm));
    QVERIFY(m_recorder->waitResult(goodsApi::OpBatchUpdateMainProduct));

    // The key-list form sends only the chosen keys of each map.
    api->batchUpdateMainProduct(
        QList<QMap<QString, QString>> {{{QStringLiteral("productCode"), QStringLiteral("P7")},
                                        {QStringLiteral("cmTitle"), QStringLiteral("新标题")},
                                        {QStringLiteral("mainPrice"), QStringLiteral("9.90")}}},
        {QStringLiteral("productCode"), QStringLiteral("cmTitle")});
    QVERIFY(fake.waitForRequests(GoodsRoutes::batchUpdatePath, 2, 10000));
    const QJsonObject chosen = fake.lastRequest(GoodsRoutes::batchUpdatePath)
                                   .jsonBody()
                                   .value(QStringLiteral("queryInfo"))
                                   .toArray()
                                   .first()
                                   .toObject();
    QCOMPARE(chosen,
             (QJsonObject {{QStringLiteral("productCode"), QStringLiteral("P7")},
                           {QStringLiteral("cmTitle"), QStringLiteral("新标题")}}));
}

void ApiRequestTest::unsafePathValueIsRefusedAndReported_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("op");
    QTest::newRow("child list, another path")
        << "queryChildProductList"
        << "productCode"
        << "../../router/x" << int(goodsApi::OpChildProductList);
    QTest::newRow("detail, a query") << "querymainProductDetail"
                                     << "productCode"
                                     << "1?a=b" << int(goodsApi::OpMainProductDetail);
    QTest::newRow("supply categories, a slash") << "querySupplyCateInfo"
                                                << "salesChannels"
                                                << "1/2" << int(goodsApi::OpSupplyCateInfo);
    QTest::newRow("freight, a fragment") << "queryRegionalFreight"
                                         << "freighttemplateid"
                                         << "F#1" << int(goodsApi::OpRegionalFreight);
}

void ApiRequestTest::unsafePathValueIsRefusedAndReported()
{
    QFETCH(QString, name);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(int, op);
    GoodsRoad::api()->testApi(name, {{key, value}});
    QVERIFY(m_recorder->waitResult(op));
    QCOMPARE(m_recorder->resultsOf(op).first().err, 1);
    QVERIFY(settle());
    QCOMPARE(GoodsRoad::market().requests().size(), 1); // the settling query alone
}

void ApiRequestTest::successTestOfTheCommonReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("err");
    QTest::newRow("returnFlag N, ret Y") << QByteArray(R"({"returnFlag":"N","ret":"Y"})") << 0;
    QTest::newRow("returnFlag Y alone") << QByteArray(R"({"returnFlag":"Y"})") << 0;
    QTest::newRow("neither") << QByteArray(R"({"errorMsg":"x"})") << 1;
    QTest::newRow("no JSON") << QByteArray("<html>") << 1;
}

void ApiRequestTest::successTestOfTheCommonReplies()
{
    QFETCH(QByteArray, body);
    QFETCH(int, err);
    GoodsRoad::market().queueReply(GoodsRoutes::freightPath,
                                   FakeReply::raw(body, "application/json"));
    GoodsRoad::api()->testApi(QStringLiteral("searchFreight"));
    QVERIFY(m_recorder->waitResult(goodsApi::OpSearchFreight));
    QCOMPARE(m_recorder->resultsOf(goodsApi::OpSearchFreight).first().err, err);
    QCOMPARE(m_recorder->resultsOf(goodsApi::OpSearchFreight).first().param, -1);
}

void ApiRequestTest::warehouseTypeIsReportedWithTheNumberOfItsCall()
{
    FakeMarket &fake = GoodsRoad::market();
    fake.goods().setParallelWareType(1);
    GoodsRoad::api()->callApi(1);
    QVERIFY(m_recorder->waitResult(goodsApi::OpParallelWareType));
    QCOMPARE(m_recorder->resultsOf(goodsApi::OpParallelWareType).first().err, 0);
    QTRY_COMPARE(GoodsRoad::api()->getParallelWareType(), 1);
    // The last-update times keep their own code.
    QVERIFY(m_recorder->resultsOf(goodsApi::OpLastUpdateTime).isEmpty());

    fake.queueReply(GoodsRoutes::wareTypePath, FakeReply::contractError("E", "x"));
    GoodsRoad::api()->callApi(1);
    QVERIFY(m_recorder->waitResult(goodsApi::OpParallelWareType, 2));
    QCOMPARE(m_recorder->resultsOf(goodsApi::OpParallelWareType).at(1).err, 1);
    QCOMPARE(GoodsRoad::api()->getParallelWareType(), 1);
    fake.goods().setParallelWareType(0);
}

void ApiRequestTest::shopCategoryReplyCarriesItsPage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QByteArray>("body"); // empty: as the fake answers
    QTest::addColumn<int>("err");
    QTest::addColumn<int>("param");
    QTest::newRow("page 1") << "1" << QByteArray() << 0 << -1;
    QTest::newRow("page 3") << "3" << QByteArray() << 0 << 3;
    QTest::newRow("returnFlag is not ret") << "1" << QByteArray(R"({"returnFlag":"Y"})") << 1 << -1;
}

void ApiRequestTest::shopCategoryReplyCarriesItsPage()
{
    QFETCH(QString, page);
    QFETCH(QByteArray, body);
    QFETCH(int, err);
    QFETCH(int, param);
    if (!body.isEmpty())
        GoodsRoad::market().queueReply(GoodsRoutes::shopCategoryPrefix + page + "_50",
                                       FakeReply::raw(body, "application/json"));
    GoodsRoad::api()->testApi(
        QStringLiteral("queryShopCategoryImpl"),
        {{QStringLiteral("pageNo"), page}, {QStringLiteral("pageSize"), "50"}});
    QVERIFY(m_recorder->waitResult(goodsApi::OpShopCategory));
    const GoodsRecorder::Result result = m_recorder->resultsOf(goodsApi::OpShopCategory).first();
    QCOMPARE(result.err, err);
    QCOMPARE(result.param, param);
    if (err == 0 && page == QLatin1String("1")) {
        // The names behind the codes of the products' shop categories are known now.
        QCOMPARE(GoodsRoad::api()->getShopCategoryName(QStringLiteral("101,x,201")),
                 QStringLiteral("分类1-1//分类2-1"));
        QCOMPARE(GoodsRoad::api()->getShopCategoryName(QStringLiteral("x,101")),
                 QStringLiteral("分类1-1"));
    }
}

void ApiRequestTest::supplyCategoriesOfChannelOneAreFollowedByChannelTwo()
{
    FakeMarket &fake = GoodsRoad::market();
    GoodsRoad::api()->testApi(QStringLiteral("querySupplyCateInfo"),
                              {{QStringLiteral("salesChannels"), QStringLiteral("1")}});
    QVERIFY(m_recorder->waitResult(goodsApi::OpSupplyCateInfo, 2));
    const QList<GoodsRecorder::Result> results = m_recorder->resultsOf(goodsApi::OpSupplyCateInfo);
    QCOMPARE(results.at(0).param, 1);
    QCOMPARE(results.at(0).obj.value(QStringLiteral("salesChannels")).toString(),
             QStringLiteral("1"));
    QCOMPARE(results.at(1).param, 2);
    QCOMPARE(results.at(1).err, 0);
    QVERIFY(settle());
    QCOMPARE(fake.requestCount(GoodsRoutes::supplyCatePrefix + "1"), 1);
    QCOMPARE(fake.requestCount(GoodsRoutes::supplyCatePrefix + "2"), 1);
    QCOMPARE(m_recorder->resultsOf(goodsApi::OpSupplyCateInfo).size(), 2);

    // A failed channel 1 ends the chain.
    m_recorder->clear();
    fake.queueReply(GoodsRoutes::supplyCatePrefix + "1", FakeReply::httpStatus(500));
    GoodsRoad::api()->testApi(QStringLiteral("querySupplyCateInfo"),
                              {{QStringLiteral("salesChannels"), QStringLiteral("1")}});
    QVERIFY(m_recorder->waitResult(goodsApi::OpSupplyCateInfo));
    QCOMPARE(m_recorder->resultsOf(goodsApi::OpSupplyCateInfo).first().err, 1);
    QVERIFY(settle());
    QCOMPARE(fake.requestCount(GoodsRoutes::supplyCatePrefix + "2"), 1);
}

void ApiRequestTest::pageSizeComesFromTheDictionary_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("size");
    QTest::newRow("50") << QByteArray(R"({"returnFlag":"Y","result":50})") << 50;
    QTest::newRow("0 becomes 10") << QByteArray(R"({"returnFlag":"Y","result":0})") << 10;
    QTest::newRow("a text") << QByteArray(R"({"returnFlag":"Y","result":"30"})") << 30;
    QTest::newRow("refused: unchanged") << QByteArray(R"({"returnFlag":"N"})") << 25;
}

void ApiRequestTest::pageSizeComesFromTheDictionary()
{
    QFETCH(QByteArray, body);
    QFETCH(int, size);
    goodsApi *api = GoodsRoad::api();
    FakeMarket &fake = GoodsRoad::market();
    // A known size first, from the shop's own dictionary.
    fake.goods().setDictPageSize(25);
    onApiThread([](goodsApi *a) { a->queryMainProductPageSize(); });
    QTRY_COMPARE(api->getMainPageSize(), 25);

    fake.queueReply(GoodsRoutes::dictPath, FakeReply::raw(body, "application/json"));
    onApiThread([](goodsApi *a) { a->queryMainProductPageSize(); });
    QVERIFY(fake.waitForRequests(GoodsRoutes::dictPath, 2, 10000));
    QVERIFY(settle());
    QTRY_COMPARE(api->getMainPageSize(), size);
    // The dictionary reports nothing of its own.
    for (const GoodsRecorder::Result &result : qAsConst(m_recorder->results))
        QCOMPARE(result.op, int(goodsApi::OpParallelWareType));
}

void ApiRequestTest::cleanupTestCase()
{
    // The page size the download tests count with.
    GoodsRoad::market().goods().setDictPageSize(20);
    goodsApi *api = GoodsRoad::api();
    QMetaObject::invokeMethod(api, [api] { api->queryMainProductPageSize(); });
    QTRY_COMPARE(api->getMainPageSize(), 20);
}

void ApiRequestTest::sensitiveReplyGivesItsFirstResult()
{
    FakeMarket &fake = GoodsRoad::market();
    fake.queueReply(GoodsRoutes::sensitivePath,
                    FakeReply::raw(R"({"returnFlag":"Y","requestInfo":[]})", "application/json"));
    fake.queueReply(GoodsRoutes::sensitivePath,
                    FakeReply::raw(R"({"returnFlag":"Y","requestInfo":[{"n":1},{"n":2}]})",
                                   "application/json"));
    GoodsRoad::api()->testApi(QStringLiteral("cmsensitive"), {{QStringLiteral("text"), "a"}});
    QVERIFY(m_recorder->waitResult(goodsApi::OpSensitive));
    GoodsRoad::api()->testApi(QStringLiteral("cmsensitive"), {{QStringLiteral("text"), "b"}});
    QVERIFY(m_recorder->waitResult(goodsApi::OpSensitive, 2));
    const QList<GoodsRecorder::Result> results = m_recorder->resultsOf(goodsApi::OpSensitive);
    QCOMPARE(results.at(0).err, 1);
    QVERIFY(results.at(0).obj.contains(QStringLiteral("requestInfo")));
    QCOMPARE(results.at(1).err, 0);
    QJsonObject answer = results.at(1).obj;
    QCOMPARE(answer.take(goodsApi::sensitiveRequestKey).toString(), QStringLiteral("{text:b}"));
    QCOMPARE(answer, (QJsonObject {{QStringLiteral("n"), 1}}));
}

void ApiRequestTest::failedRequestsReachTheirRequesters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("op");
    QTest::newRow("child list") << "queryChildProductList"
                                << "productCode"
                                << "600000001" << GoodsRoutes::childListPrefix + "600000001"
                                << int(goodsApi::OpChildProductList);
    QTest::newRow("detail") << "querymainProductDetail"
                            << "productCode"
                            << "600000001" << GoodsRoutes::detailPrefix + "600000001"
                            << int(goodsApi::OpMainProductDetail);
    // A value in the path that reads like another operation's name is still this one's.
    QTest::newRow("detail of a code named like another call")
        << "querymainProductDetail"
        << "productCode"
        << "queryShopCategory" << GoodsRoutes::detailPrefix + "queryShopCategory"
        << int(goodsApi::OpMainProductDetail);
    QTest::newRow("supply categories")
        << "querySupplyCateInfo"
        << "salesChannels"
        << "2" << GoodsRoutes::supplyCatePrefix + "2" << int(goodsApi::OpSupplyCateInfo);
    QTest::newRow("regional freight") << "queryRegionalFreight"
                                      << "freighttemplateid"
                                      << "FT001" << GoodsRoutes::regionalFreightPrefix + "FT001"
                                      << int(goodsApi::OpRegionalFreight);
    QTest::newRow("freights") << "searchFreight"
                              << ""
                              << "" << GoodsRoutes::freightPath << int(goodsApi::OpSearchFreight);
}

void ApiRequestTest::failedRequestsReachTheirRequesters()
{
    QFETCH(QString, name);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, path);
    QFETCH(int, op);
    GoodsRoad::market().queueReply(path, FakeReply::httpStatus(500));
    QMap<QString, QString> map;
    if (!key.isEmpty())
        map.insert(key, value);
    GoodsRoad::api()->testApi(name, map);
    QVERIFY(m_recorder->waitResult(op));
    QCOMPARE(m_recorder->resultsOf(op).first().err, 1);
}

void ApiRequestTest::childListOfAnotherProductIsAFailure()
{
    FakeMarket &fake = GoodsRoad::market();
    const QString asked = QStringLiteral("600000002");
    fake.goods().scriptChildren(
        asked,
        FakeReply::json(
            QJsonObject {{QStringLiteral("ret"), QStringLiteral("Y")},
                         {QStringLiteral("productCode"), QStringLiteral("600000003")},
                         {QStringLiteral("outList"),
                          QJsonArray {QJsonObject {{QStringLiteral("subCmCode"), "X1"},
                                                   {QStringLiteral("subCmName"), "x"},
                                                   {QStringLiteral("lastModifyTime"), "t"}}}}}));
    GoodsRoad::api()->testApi(QStringLiteral("queryChildProductList"),
                              {{QStringLiteral("productCode"), asked}});
    QVERIFY(m_recorder->waitResult(goodsApi::OpChildProductList));
    QCOMPARE(m_recorder->resultsOf(goodsApi::OpChildProductList).first().err, 1);

    // The product's own list is stored.
    GoodsRoad::api()->testApi(QStringLiteral("queryChildProductList"),
                              {{QStringLiteral("productCode"), asked}});
    QVERIFY(m_recorder->waitResult(goodsApi::OpChildProductList, 2));
    QCOMPARE(m_recorder->resultsOf(goodsApi::OpChildProductList).at(1).err, 0);
    const int children = fake.goods().goods().children(asked).size();
    QTRY_COMPARE(GoodsRoad::count(QStringLiteral("SELECT COUNT(*) FROM childProductInfo WHERE "
                                                 "productCode = ?"),
                                  {asked}),
                 children);
    QCOMPARE(GoodsRoad::count(QStringLiteral("SELECT COUNT(*) FROM childProductInfo WHERE "
                                             "subCmCode = 'X1'")),
             0);
}

void ApiRequestTest::recordIsOneRequestAnsweredWhenItEnds()
{
    goodsApi *api = GoodsRoad::api();
    FakeMarket &fake = GoodsRoad::market();
    QObject context;
    struct Heard
    {
        int count = 0;
        int err = -1;
    };
    auto heard = std::make_shared<Heard>();
    const auto ask = [&] {
        api->call(goodsApi::OpMainProductList,
                  {{QStringLiteral("updateType"), QStringLiteral("0")}},
                  &context,
                  [heard](int err, const QJsonObject &) {
                      ++heard->count;
                      heard->err = err;
                  });
    };
    ask();
    QTRY_COMPARE_WITH_TIMEOUT(heard->count, 1, 10000);
    QCOMPARE(heard->err, 0);
    QTRY_VERIFY(!api->getDownloadStatus());
    QVERIFY(settle());
    QCOMPARE(fake.requestCount(GoodsRoutes::listPath), 1);
    // Nothing was stored and no run was reported: the answer went to its requester alone.
    QCOMPARE(GoodsRoad::count(QStringLiteral("SELECT COUNT(*) FROM mainProductInfo")), 0);
    QVERIFY(m_recorder->resultsOf(goodsApi::OpMainProductList).isEmpty());
    QVERIFY(m_recorder->runFlags.isEmpty());

    // A slow answer is waited for until its request ends: no timer of the API's own calls it
    // failed first, and it is answered as it comes.
    *heard = Heard();
    fake.goods().scriptListPage(1, FakeReply::held());
    const auto release = qScopeGuard([&fake] { fake.releaseHeld(); });
    ask();
    // The fake records a request before it holds it: the timers fire once it is held.
    QTRY_VERIFY(fake.heldCount() > 0);
    RoadTimers::fireLong(api);
    QVERIFY(settle());
    QCOMPARE(heard->count, 0);
    QVERIFY(api->getDownloadStatus());
    fake.releaseHeld();
    QTRY_COMPARE_WITH_TIMEOUT(heard->count, 1, 10000);
    QCOMPARE(heard->err, 0);
    QTRY_VERIFY(!api->getDownloadStatus());

    // An answer that does not come ends as unknown when the request layer ends its request.
    *heard = Heard();
    fake.goods().scriptListPage(1, FakeReply::held());
    {
        const ShortLimitFor limit(fake, GoodsRoutes::listPath, 500);
        ask();
        QTRY_COMPARE_WITH_TIMEOUT(heard->count, 1, 10000);
    }
    QCOMPARE(heard->err, int(goodsApi::NoAnswer));
    QTRY_VERIFY(!api->getDownloadStatus());
    QCOMPARE(GoodsRoad::count(QStringLiteral("SELECT COUNT(*) FROM mainProductInfo")), 0);
}

// A record holds the one list slot for its request only: a download asked meanwhile runs once
// it is answered, as a download (stored, reported), whoever asked for the record.
void ApiRequestTest::downloadAskedDuringARecordRunsAfterIt_data()
{
    QTest::addColumn<QString>("updateType");
    QTest::newRow("下载全部商品") << QStringLiteral("0");
    QTest::newRow("更新勾选商品") << QStringLiteral("2");
}

void ApiRequestTest::downloadAskedDuringARecordRunsAfterIt()
{
    QFETCH(QString, updateType);
    goodsApi *api = GoodsRoad::api();
    FakeMarket &fake = GoodsRoad::market();
    const QStringList codes = GoodsRoad::shopCodes();
    fake.queueReply(GoodsRoutes::listPath, FakeReply::held());
    const auto release = qScopeGuard([&fake] { fake.releaseHeld(); });
    QObject context;
    int heard = 0;
    api->call(goodsApi::OpMainProductList,
              {{QStringLiteral("productCode"), codes.first()},
               {QStringLiteral("updateType"), QStringLiteral("2")}},
              &context,
              [&heard](int, const QJsonObject &) { ++heard; });
    QTRY_VERIFY(fake.heldCount() > 0);
    if (updateType == QLatin1String("2")) {
        api->queryMainProductList(goodsApi::ParamList {
            {{QStringLiteral("productCode"), codes.at(1)}, {QStringLiteral("updateType"), "2"}},
            {{QStringLiteral("productCode"), codes.at(2)}, {QStringLiteral("updateType"), "2"}}});
    } else {
        api->queryMainProductList({{QStringLiteral("updateType"), updateType}});
    }
    QVERIFY(settle());
    QCOMPARE(fake.requestCount(GoodsRoutes::listPath), 1);
    fake.releaseHeld();
    QTRY_COMPARE_WITH_TIMEOUT(heard, 1, 10000);
    QVERIFY(m_recorder->waitFinish());
    QCOMPARE(m_recorder->finishes.first().status, 1);
    const QStringList stored = GoodsRoad::storedCodes();
    if (updateType == QLatin1String("2"))
        QCOMPARE(stored, (QStringList {codes.at(1), codes.at(2)}));
    else
        QCOMPARE(stored, codes);
}

void ApiRequestTest::listOverTheLimitIsReported()
{
    FakeMarket &fake = GoodsRoad::market();
    // A first page that claims more than the server serves, and is refused for good.
    const QJsonObject reply {{QStringLiteral("ret"), QStringLiteral("N")},
                             {QStringLiteral("errorCode"),
                              QStringLiteral("errorCode:system.error.params.or.other.error")},
                             {QStringLiteral("totalRecords"), 10001}};
    fake.goods().scriptListPage(1, FakeReply::json(reply));
    GoodsRoad::api()->testApi(QStringLiteral("queryMainProductList"),
                              {{QStringLiteral("updateType"), QStringLiteral("0")}});
    QTRY_COMPARE_WITH_TIMEOUT(m_recorder->overLimits, QList<int> {10000}, 10000);
    QVERIFY(m_recorder->waitFinish());
    QCOMPARE(m_recorder->finishes.first().status, 0);
    QCOMPARE(fake.requestCount(GoodsRoutes::listPath), 1);
}

void ApiRequestTest::startUpQueriesOnlyForShopAccounts_data()
{
    QTest::addColumn<QString>("supplierType");
    QTest::addColumn<QString>("roleType");
    QTest::newRow("supplier") << "G"
                              << "01";
    QTest::newRow("sub-account of role 02") << "C"
                                            << "02";
}

void ApiRequestTest::startUpQueriesOnlyForShopAccounts()
{
    QFETCH(QString, supplierType);
    QFETCH(QString, roleType);
    CommonData *data = CommonData::getInstance();
    const userinfo_t saved = data->getUserInfo();
    userinfo_t info = saved;
    info.supplierType = supplierType;
    info.roleType = roleType;
    data->setUserInfo(info);
    GoodsRoad::api()->getBasicData();
    data->setUserInfo(saved);
    QVERIFY(settle());
    QCOMPARE(GoodsRoad::market().requests().size(), 1); // the settling query alone
}

TORAVI_TEST_CLASS(ApiRequestTest)
#include "ApiRequestTest.moc"
