#include "tests/support/TestSupport.h"

#include "HomeMarket.h"
#include "app/CommonMethod.h"
#include "app/ControlManagerClass.h"
#include "homepage/CommonQueryData.h"
#include "trade/data/TradeMergeRules.h"
#include "homepage/QueryNativePlugin.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

namespace {

CommonQueryData *service()
{
    return CommonQueryData::getInstance();
}

// Builds one module as the server sends it. show_id is a text and id a number, the reverse of the
// types the client holds, so the layout test can check both conversions.
QJsonObject module(const char *id, double heigh, const char *state = "1")
{
    return QJsonObject {{QStringLiteral("show_id"), QStringLiteral("3")},
                        {QStringLiteral("width"), 1},
                        {QStringLiteral("heigh"), heigh},
                        {QStringLiteral("id"), 101},
                        {QStringLiteral("module_id"), QLatin1String(id)},
                        {QStringLiteral("module_state"), QLatin1String(state)},
                        {QStringLiteral("module_name"), QLatin1String(id)}};
}

// Wraps the two lists in a successful reply. The second list may be left out, which sends an empty
// array rather than no key.
FakeReply layoutReply(const QJsonArray &added, const QJsonArray &notAdded = {})
{
    return FakeReply::contractOk(QJsonObject {{QStringLiteral("added"), added},
                                              {QStringLiteral("notadded"), notAdded}});
}

// Keeps the list order, so comparing the result checks the order as well as the members.
QStringList ids(const QList<ModuleManagerInfo_t> &list)
{
    QStringList out;
    for (const ModuleManagerInfo_t &info : list)
        out << info.module_id;
    return out;
}

// rulesContent is a text that itself holds JSON, so the receiver has to parse twice: first the
// reply, then this string.
FakeReply mergeReply(const QString &rules)
{
    return FakeReply::contractOk(QJsonObject {
        {QStringLiteral("meger"), QJsonObject {{QStringLiteral("rulesContent"), rules}}}});
}

} // namespace

class WorkbenchDataTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void layoutHeightsScaleToTheLowestModule_data();
    void layoutHeightsScaleToTheLowestModule();
    void unavailableModulesAreListedOnlyInAll();
    void onlyTheLatestLayoutQueryCounts();
    void failedLayoutQueryMarksDataNotLoaded();
    void savingSendsIdsThenModuleIdsAndRereadsTheLayout();
    void refusedSaveReportsItsMessage();
    void refusedContactReplyIsNotAFailedSave();
    void mergeRulesKeepOnlyOrderFields_data();
    void mergeRulesKeepOnlyOrderFields();
    void sameRuleTextNotifiesOnce();
    void mergeRulesAreAskedOnlyForLp();
    void replyKeysAreNeverHandedOutTwice();
    void nativePluginFlags_data();
    void nativePluginFlags();
    void nativePluginTypeFollowsTheList_data();
    void nativePluginTypeFollowsTheList();
};

void WorkbenchDataTest::initTestCase()
{
    homeMarket();
    // The merge rules are only asked for under this account type, as mergeRulesAreAskedOnlyForLp()
    // shows, so the other merge tests depend on it.
    setAccount(QStringLiteral("LP"));
}

// Runs before each data row too. Clearing the request log lets tests expect exact counts, and
// clearing the scripts stops an unused reply from answering the next test's request.
void WorkbenchDataTest::init()
{
    homeMarket().clearScriptedReplies();
    homeMarket().clearRequests();
    homeMarket().home().reset();
}

void WorkbenchDataTest::layoutHeightsScaleToTheLowestModule_data()
{
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<double>("firstAfter");
    QTest::addColumn<double>("secondAfter");
    // The lowest height is 0.5, so both are divided by it: 0.5 becomes 1.0 and 1.0 becomes 2.0.
    QTest::newRow("half row becomes one") << 0.5 << 1.0 << 1.0 << 2.0;
    // The lowest height is already 1.0, so nothing changes.
    QTest::newRow("whole rows stay") << 1.0 << 2.0 << 1.0 << 2.0;
    // A lowest height of zero cannot be divided by, so both heights stay as sent.
    QTest::newRow("zero height stops scaling") << 0.0 << 0.5 << 0.0 << 0.5;
}

void WorkbenchDataTest::layoutHeightsScaleToTheLowestModule()
{
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(double, firstAfter);
    QFETCH(double, secondAfter);
    // One module goes in each list, so the lowest height has to be found across both. In the first
    // row, the 0.5 from the added list doubles the module that is not added.
    homeMarket().queueReply(HomeRoutes::layoutPath,
                            layoutReply({module("M1", first)}, {module("M2", second)}));
    // The spy has to exist before the query starts, or an early signal would be missed.
    QSignalSpy updated(service(), &CommonQueryData::signalModuleManagerDataUpdate);
    service()->queryModuleManagerData();
    QVERIFY(updated.wait());
    QList<ModuleManagerInfo_t> all;
    service()->getAllModuleManagerData(all);
    QCOMPARE(all.size(), 2);
    QCOMPARE(all.at(0).heigh, firstAfter);
    QCOMPARE(all.at(1).heigh, secondAfter);
    // The flag reads the other way round from its name: "0" marks a module from the added list and
    // "1" one from the list of those not added.
    QCOMPARE(all.at(0).added_flag, QStringLiteral("0"));
    QCOMPARE(all.at(1).added_flag, QStringLiteral("1"));
    QCOMPARE(all.at(0).show_id, 3);
    QCOMPARE(all.at(0).id, QStringLiteral("101"));
    QVERIFY(service()->moduleDataLoaded);
}

// Modules with state "0" are left out of the added and not added lists but stay in the full list.
void WorkbenchDataTest::unavailableModulesAreListedOnlyInAll()
{
    homeMarket().queueReply(HomeRoutes::layoutPath,
                            layoutReply({module("A1", 1), module("A0", 1, "0")},
                                        {module("N1", 1), module("N0", 1, "0")}));
    QSignalSpy updated(service(), &CommonQueryData::signalModuleManagerDataUpdate);
    service()->queryModuleManagerData();
    QVERIFY(updated.wait());
    QList<ModuleManagerInfo_t> added, notAdded, all;
    service()->getAddedModuleManagerData(added);
    service()->getNotAddedModuleManagerData(notAdded);
    service()->getAllModuleManagerData(all);
    QCOMPARE(ids(added), QStringList {QStringLiteral("A1")});
    QCOMPARE(ids(notAdded), QStringList {QStringLiteral("N1")});
    // The full list has the added modules first, then the others, each group in the order of the
    // reply.
    QCOMPARE(ids(all), (QStringList {"A1", "A0", "N1", "N0"}));
}

// Two queries overlap and the older reply arrives last. If it were accepted, the list would fall
// back to the older layout.
void WorkbenchDataTest::onlyTheLatestLayoutQueryCounts()
{
    FakeReply old = layoutReply({module("OLD", 1)});
    old.delayMs = 400;
    homeMarket().queueReply(HomeRoutes::layoutPath, old);
    QSignalSpy updated(service(), &CommonQueryData::signalModuleManagerDataUpdate);
    service()->queryModuleManagerData();
    // The second reply is queued only after the first request has arrived. That pairs the delayed
    // reply with the first query and the quick one with the second.
    QVERIFY(homeMarket().waitForRequests(HomeRoutes::layoutPath, 1));
    homeMarket().queueReply(HomeRoutes::layoutPath, layoutReply({module("NEW", 1)}));
    service()->queryModuleManagerData();
    QVERIFY(updated.wait());
    // The first reply comes late, after the second: it is dropped.
    QTest::qWait(600);
    // The pause of 600 ms is longer than the 400 ms delay, so the late reply has had time to
    // arrive. A second signal here would mean it was taken.
    QCOMPARE(updated.count(), 1);
    QList<ModuleManagerInfo_t> added;
    service()->getAddedModuleManagerData(added);
    QCOMPARE(ids(added), QStringList {QStringLiteral("NEW")});
}

void WorkbenchDataTest::failedLayoutQueryMarksDataNotLoaded()
{
    // Three dropped replies are queued, so up to three requests in a row go unanswered and a
    // repeated request does not reach the built-in layout.
    homeMarket().queueReply(HomeRoutes::layoutPath, FakeReply::dropped(), 3);
    QSignalSpy failed(service(), &CommonQueryData::signalModuleManagerDataFailed);
    service()->queryModuleManagerData();
    // The limit is raised to ten seconds from the spy's default of five.
    QVERIFY(failed.wait(10000));
    QVERIFY(!service()->moduleDataLoaded);

    // The second kind of failure: the reply arrives but its returnFlag is N. It must signal
    // failure in the same way and leave the data marked as not loaded.
    homeMarket().queueReply(HomeRoutes::layoutPath,
                            contractJson(R"({"returnFlag":"N","errorMsg":"x"})"));
    service()->queryModuleManagerData();
    QVERIFY(failed.wait());
    QVERIFY(!service()->moduleDataLoaded);
}

void WorkbenchDataTest::savingSendsIdsThenModuleIdsAndRereadsTheLayout()
{
    QSignalSpy updated(service(), &CommonQueryData::signalModuleManagerDataUpdate);
    // module_id is passed first, yet the query has to start with id, so the order of the arguments
    // here does not decide the order sent.
    service()->setModuleManagerData({{QStringLiteral("module_id"), {"ZORPC02", "ZORPC05"}},
                                     {QStringLiteral("id"), {"7", "9"}}});
    // No reply is scripted, so the server answers both the save and the layout query that follows.
    // The signal comes from that second query, which is why the save can be checked right after
    // the wait.
    QVERIFY(updated.wait());
    const FakeRequest save = homeMarket().lastRequest(HomeRoutes::savePath);
    QCOMPARE(save.rawQuery, QByteArray("id=7,9&module_id=ZORPC02,ZORPC05"));
    QCOMPARE(homeMarket().requestCount(HomeRoutes::layoutPath), 1);
    QList<ModuleManagerInfo_t> added;
    service()->getAddedModuleManagerData(added);
    // The list was read back from the server and must show the saved modules in the order they
    // were sent.
    QCOMPARE(ids(added), (QStringList {"ZORPC02", "ZORPC05"}));
}

void WorkbenchDataTest::refusedSaveReportsItsMessage()
{
    homeMarket().queueReply(HomeRoutes::savePath,
                            contractJson(R"({"returnFlag":"N","errorMsg":"模块已锁定"})"));
    QSignalSpy failed(service(), &CommonQueryData::signalModuleManagerSaveDataFailed);
    service()->setModuleManagerData({{QStringLiteral("id"), {"1"}},
                                     {QStringLiteral("module_id"), {"A"}}});
    QVERIFY(failed.wait());
    QCOMPARE(failed.first().first().toString(), QStringLiteral("模块已锁定"));
    // A refused save must not lead to a new layout query, unlike a successful one.
    QCOMPARE(homeMarket().requestCount(HomeRoutes::layoutPath), 0);
}

// Saving and contact queries report failure through separate signals. A listener waiting for the
// result of a save must not be told that it failed when only the contact query was refused.
void WorkbenchDataTest::refusedContactReplyIsNotAFailedSave()
{
    QSignalSpy saveFailed(service(), &CommonQueryData::signalModuleManagerSaveDataFailed);
    QSignalSpy contactFailed(service(), &CommonQueryData::signalContactUsDataFailed);
    QSignalSpy contact(service(), &CommonQueryData::signalContactUsInfoData);
    homeMarket().queueReply(HomeRoutes::contactPath,
                            contractJson(R"({"returnFlag":"N","errorMsg":"无联系数据"})"));
    service()->queryContactUsData();
    QVERIFY(contactFailed.wait());
    QCOMPARE(contactFailed.first().first().toString(), QStringLiteral("无联系数据"));
    QCOMPARE(saveFailed.count(), 0);

    // The scripted refusal was used up by the first query, so this one gets the server's built-in
    // contact data.
    service()->queryContactUsData();
    QVERIFY(contact.wait());
    const auto info = contact.first().first().value<ContactUsInfo_t>();
    QCOMPARE(info.qq, QStringLiteral("61234567"));
    QCOMPARE(info.sprill, QStringLiteral("20231888"));
    QCOMPARE(saveFailed.count(), 0);
}

// Each row brings rules that differ from the row before. The same text twice in a row sends no
// signal, and the wait in the test would then time out.
void WorkbenchDataTest::mergeRulesKeepOnlyOrderFields_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("sentence");
    // shopCode is not an order field, so its entry is dropped and the sentence names 收件人姓名 alone.
    QTest::newRow("foreign key dropped")
        << QStringLiteral(R"({"customername":"收件人姓名","shopCode":"店铺"})")
        << QStringList {QStringLiteral("customername")}
        << QStringLiteral("合并规则：订单中收件人姓名相同时合并为一单");
    // No field is left, so the map is empty, but the sentence falls back to address, name and
    // phone instead of naming nothing.
    QTest::newRow("all foreign keys")
        << QStringLiteral(R"({"x":"甲","y":"乙"})") << QStringList()
        << QStringLiteral("合并规则：订单中收件人地址、收件人姓名、收件人手机相同时合并为一单");
    // The reply has zipcode first; the map and the sentence both follow the sorted keys, with
    // orderCode in front.
    QTest::newRow("two fields in key order")
        << QStringLiteral(R"({"zipcode":"邮编","orderCode":"订单号"})")
        << QStringList {QStringLiteral("orderCode"), QStringLiteral("zipcode")}
        << QStringLiteral("合并规则：订单中订单号、邮编相同时合并为一单");
}

void WorkbenchDataTest::mergeRulesKeepOnlyOrderFields()
{
    QFETCH(QString, rules);
    QFETCH(QStringList, keys);
    QFETCH(QString, sentence);
    QSignalSpy changed(ControlManagerClass::getInstance(),
                       &ControlManagerClass::signalTradeOrderRuleChanged);
    homeMarket().queueReply(HomeRoutes::mergePath, mergeReply(rules));
    TradeMergeRules::getInstance()->queryMergeShipment();
    QVERIFY(changed.wait());
    QCOMPARE(TradeMergeRules::getInstance()->getTradeMergeRulesMap().keys(), keys);
    QCOMPARE(TradeMergeRules::getInstance()->tradeMergeRulesTxt(), sentence);
    // The parameter is compared as exact text, so extra spaces or another key in the JSON would
    // fail here.
    const FakeRequest request = homeMarket().lastRequest(HomeRoutes::mergePath);
    QCOMPARE(request.queryValue(QStringLiteral("meger")),
             QStringLiteral(R"({"serviceCode":"LS80"})"));
}

// These rules also differ from those of the last row above, so the first query does signal, and
// the second one must stay silent.
void WorkbenchDataTest::sameRuleTextNotifiesOnce()
{
    const QString rules = QStringLiteral(R"({"mobphonenum":"收件人手机"})");
    homeMarket().setAlwaysReply(HomeRoutes::mergePath, mergeReply(rules));
    QSignalSpy changed(ControlManagerClass::getInstance(),
                       &ControlManagerClass::signalTradeOrderRuleChanged);
    TradeMergeRules::getInstance()->queryMergeShipment();
    QVERIFY(changed.wait());
    TradeMergeRules::getInstance()->queryMergeShipment();
    // A missing signal proves little unless the second request was really sent, so that is checked
    // first.
    QVERIFY(homeMarket().waitForRequests(HomeRoutes::mergePath, 2));
    // The request reaching the server does not mean its reply has been handled; the pause gives
    // the client time for that.
    QTest::qWait(200);
    QCOMPARE(changed.count(), 1);
}

void WorkbenchDataTest::mergeRulesAreAskedOnlyForLp()
{
    setAccount(QStringLiteral("C"));
    TradeMergeRules::getInstance()->queryMergeShipment();
    // There is no event to wait for when nothing should happen, so the test allows 200 ms for an
    // unwanted request to show up.
    QTest::qWait(200);
    QCOMPARE(homeMarket().requestCount(HomeRoutes::mergePath), 0);
    // The account outlives this test and init() does not set it, so it is put back for the tests
    // that follow.
    setAccount(QStringLiteral("LP"));
}

void WorkbenchDataTest::replyKeysAreNeverHandedOutTwice()
{
    // Finished replies are freed; a new reply often lands at the same address.
    QStringList keys;
    QSignalSpy contact(service(), &CommonQueryData::signalContactUsInfoData);
    for (int i = 0; i < 5; ++i) {
        // Each round sends one request directly to get its key and one through the service.
        // Waiting for the second keeps the event loop running, so earlier replies can finish and
        // be freed before the next key is made.
        keys << CommonMethod::getInstance()->sendReq(homeMarket().url(HomeRoutes::contactPath));
        service()->queryContactUsData();
        QVERIFY(contact.wait());
    }
    keys.removeDuplicates();
    // A key handed out twice would have been removed above and leave fewer than five.
    QCOMPARE(keys.size(), 5);
}

void WorkbenchDataTest::nativePluginFlags_data()
{
    QTest::addColumn<QString>("isNew");
    QTest::addColumn<bool>("expected");
    // The column holds raw JSON, so the inner quotes make this a text. The text "true" does not
    // count as set, while the text "1" and the boolean true do.
    QTest::newRow("text true") << QStringLiteral(R"("true")") << false;
    QTest::newRow("number one") << QStringLiteral("1") << true;
    QTest::newRow("text one") << QStringLiteral(R"("1")") << true;
    QTest::newRow("boolean true") << QStringLiteral("true") << true;
    QTest::newRow("zero") << QStringLiteral("0") << false;
}

void WorkbenchDataTest::nativePluginFlags()
{
    QFETCH(QString, isNew);
    QFETCH(bool, expected);
    // The flag is inserted unquoted, so the data row decides its JSON type. The key named extra
    // has no field in nativePluginInfo and is there for the last check.
    const QByteArray body = QStringLiteral(R"({"returnFlag":"Y","pluginList":[)"
                                           R"({"menucode":"ZORPPCC01","name":"商品","extra":5,)"
                                           R"("parent_menucode":"M02","isNew":%1}]})")
                                .arg(isNew)
                                .toUtf8();
    QueryNativePlugin::getInstance()->analysisNativePluginData(body);
    QVector<nativePluginInfo> plugins;
    QueryNativePlugin::getInstance()->getNativePlugin(plugins);
    // Each data row parses one plugin into the same singleton, so a size of 1 also shows that a
    // new list replaces the previous one.
    QCOMPARE(plugins.size(), 1);
    QCOMPARE(plugins.first().isNew, expected);
    QCOMPARE(plugins.first().parent_menucode, QStringLiteral("M02"));
    // The shared copy keeps what the record does not hold.
    QCOMPARE(CommonData::getInstance()->getPlugins().first().toObject().value("extra").toInt(), 5);
}

// The type is 3 when a goods code and a trade code are both listed, 2 for a trade code alone and 0
// when no known code is found.
void WorkbenchDataTest::nativePluginTypeFollowsTheList_data()
{
    QTest::addColumn<QString>("codes");
    QTest::addColumn<int>("type");
    QTest::newRow("goods and LP trade") << QStringLiteral("ZORPPCC01,ZORPPCLP01") << 3;
    QTest::newRow("trade only") << QStringLiteral("ZORPPCC02") << 2;
    // Codes are compared with their letter case, so the lower-case form of a known code counts as
    // unknown.
    QTest::newRow("other letter case") << QStringLiteral("zorppcc01") << 0;
    QTest::newRow("empty list") << QString() << 0;
}

void WorkbenchDataTest::nativePluginTypeFollowsTheList()
{
    QFETCH(QString, codes);
    QFETCH(int, type);
    // Start from a shop that had both, so a list without them must bring the type down.
    ControlManagerClass::getInstance()->setOfficialPluginType(3);
    QJsonArray list;
    // Empty parts are skipped, so a row without codes sends an empty list and not one plugin with
    // a blank code.
    for (const QString &code : codes.split(QLatin1Char(','), Qt::SkipEmptyParts))
        list.append(QJsonObject {{QStringLiteral("menucode"), code}});
    const QJsonObject reply {{QStringLiteral("returnFlag"), QStringLiteral("Y")},
                             {QStringLiteral("pluginList"), list}};
    QueryNativePlugin::getInstance()->analysisNativePluginData(
        QJsonDocument(reply).toJson(QJsonDocument::Compact));
    QCOMPARE(ControlManagerClass::getInstance()->getOfficialPluginType(), type);

    // A refused reply changes nothing.
    QueryNativePlugin::getInstance()->analysisNativePluginData(R"({"returnFlag":"N"})");
    QCOMPARE(ControlManagerClass::getInstance()->getOfficialPluginType(), type);
}

TORAVI_TEST_CLASS(WorkbenchDataTest)
#include "WorkbenchDataTest.moc"
