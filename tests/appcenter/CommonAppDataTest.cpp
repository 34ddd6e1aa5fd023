/*
 * Tests the shared store of shortcut and recommended apps without a page: how it reads replies,
 * when it keeps its old lists and what it sends on a save. The tests script a reply on the fake,
 * call a refresh and wait for the list signal, then compare the stored list with the one passed
 * on. The store is a singleton and init() resets only the fake, so lists carry over from one test
 * to the next, and a test that depends on the earlier content first loads a known list.
 */
#include "tests/support/TestSupport.h"

#include "AppCenterMarket.h"
#include "appcenter/CommonAppData.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Sends the text unchanged, which allows bodies that a JSON builder would not produce.
FakeReply body(const char *json)
{
    return FakeReply::raw(QByteArray(json), "application/json");
}

} // namespace

class CommonAppDataTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void commonAppReplyFillsTheList_data();
    void commonAppReplyFillsTheList();
    void recommendationsKeepTheirLastGoodList();
    void onlyTheNewestQueryIsUsed();
    void saveSendsEachNumberEncodedInOrder_data();
    void saveSendsEachNumberEncodedInOrder();

private:
    CommonAppData *data() { return CommonAppData::getInstance(); }
};

void CommonAppDataTest::initTestCase()
{
    appMarket();
}

void CommonAppDataTest::init()
{
    // Scripted replies are used up in order, so one left over would answer the wrong request.
    appMarket().clearScriptedReplies();
    appMarket().clearRequests();
}

// The rows with "Y" replace the list, even by an empty one; the others must leave it as it was.
void CommonAppDataTest::commonAppReplyFillsTheList_data()
{
    QTest::addColumn<QByteArray>("reply");
    // orderId|name|url|failure, one app a line; "keep" leaves the list of the good reply before.
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("in use opens its use address, numbers become text")
        << QByteArray(R"({"returnFlag":"Y","fwsList":[{"orderId":1024,"name":"甲","logo":"L",
            "isFailure":false,"serverUseUrl":"https://u","serverVisitUrl":"https://v"}]})")
        << QStringList {"1024|甲|https://u|0"};
    QTest::newRow("expired opens its market page")
        << QByteArray(R"({"returnFlag":"Y","fwsList":[{"orderId":"77","name":"乙",
            "isFailure":true,"serverUseUrl":"https://u","serverVisitUrl":"https://v"}]})")
        << QStringList {"77|乙|https://v|1"};
    // Missing keys are not an error: the app is listed with empty texts and counts as not failed.
    QTest::newRow("an element without keys gives empty texts")
        << QByteArray(R"({"returnFlag":"Y","fwsList":[{}]})") << QStringList {"|||0"};
    QTest::newRow("an empty list empties it")
        << QByteArray(R"({"returnFlag":"Y","fwsList":[]})") << QStringList();
    // The list in this reply is empty too, so only the flag separates it from the row before.
    QTest::newRow("a refusal keeps the last good list")
        << QByteArray(R"({"returnFlag":"N","fwsList":[]})") << QStringList {"keep"};
    // Cut off after the colon, so it does not parse as JSON.
    QTest::newRow("a broken body keeps it too")
        << QByteArray("{\"returnFlag\":") << QStringList {"keep"};
}

void CommonAppDataTest::commonAppReplyFillsTheList()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, expected);
    QSignalSpy lists(data(), &CommonAppData::signalCommonAppList);
    // A known list goes in first; without it a kept list could not be told from whatever an
    // earlier row left.
    appMarket().queueReply(AppCenterRoutes::commonAppsPath,
                           body(R"({"returnFlag":"Y","fwsList":[{"orderId":5,"name":"前"}]})"));
    data()->refreshCommonAppList();
    QVERIFY(lists.wait());
    // The type is plain text on purpose: the reply is judged by its body, not by its declared
    // type.
    appMarket().queueReply(AppCenterRoutes::commonAppsPath, FakeReply::raw(reply, "text/plain"));
    data()->refreshCommonAppList();
    // The signal comes for refused and broken replies as well; listeners are always told that a
    // refresh has ended.
    QVERIFY(lists.wait());
    // The first reply has neither an address nor a failure flag, hence the empty third field and
    // the 0.
    if (expected == QStringList {"keep"})
        expected = QStringList {"5|前||0"};
    QVector<commonAppInfo> apps;
    data()->getCommonAppList(apps);
    QStringList got;
    for (const commonAppInfo &app : apps)
        got << QStringLiteral("%1|%2|%3|%4")
                   .arg(app.orderId, app.name, app.url, app.isFailure ? "1" : "0");
    QCOMPARE(got, expected);
    // The listeners get the same list in every case.
    QCOMPARE(lists.last().at(0).value<QVector<commonAppInfo>>().size(), apps.size());
    // The plain list of order ids must follow the same content as the full records.
    QCOMPARE(data()->getServiceMarketAppOrderList().size(), apps.size());
}

void CommonAppDataTest::recommendationsKeepTheirLastGoodList()
{
    QSignalSpy lists(data(), &CommonAppData::signalRecommendAppList);
    // This refresh gets the fake's usual reply and so provides the good list that the failure
    // below must not touch.
    data()->refreshRecommendAppList();
    QVERIFY(lists.wait());
    QCOMPARE(lists.last().at(0).value<QVector<recommendAppInfo>>().size(),
             AppCenterRoutes::recommendCount);
    appMarket().queueReply(AppCenterRoutes::recommendAppsPath, FakeReply::httpStatus(500));
    data()->refreshRecommendAppList();
    QVERIFY(lists.wait());
    QVector<recommendAppInfo> kept;
    data()->getRecommendAppList(kept);
    QCOMPARE(kept.size(), AppCenterRoutes::recommendCount);
    QCOMPARE(kept.first().serverId, QStringLiteral("R2001"));
    // After the failure the listeners get the kept list again, not an empty one.
    QCOMPARE(lists.last().at(0).value<QVector<recommendAppInfo>>().size(),
             AppCenterRoutes::recommendCount);
}

void CommonAppDataTest::onlyTheNewestQueryIsUsed()
{
    QSignalSpy lists(data(), &CommonAppData::signalCommonAppList);
    // The first answer arrives first, while the second query is still on its way: it is
    // neither kept nor passed on.
    appMarket().queueReply(AppCenterRoutes::commonAppsPath, commonApps({1001}));
    FakeReply slow = commonApps({1002, 1003});
    slow.delayMs = 300;
    appMarket().queueReply(AppCenterRoutes::commonAppsPath, slow);
    data()->refreshCommonAppList();
    // The second query may go out only after the first has reached the fake. Otherwise the two
    // could swap their scripted replies.
    QVERIFY(appMarket().waitForRequests(AppCenterRoutes::commonAppsPath, 1));
    data()->refreshCommonAppList();
    QVERIFY(lists.wait());
    // One signal for two queries: the outdated answer was dropped without a word to the listeners.
    QCOMPARE(lists.size(), 1);
    QCOMPARE(data()->getServiceMarketAppOrderList(), (QStringList {"1002", "1003"}));
}

void CommonAppDataTest::saveSendsEachNumberEncodedInOrder_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QByteArray>("query");
    QTest::newRow("in the given order")
        << QStringList {"11", "7", "30"} << QByteArray("orderIds=11,7,30");
    // An empty row is still sent, with an empty value, which is how the last shortcut gets removed
    // on the server.
    QTest::newRow("none") << QStringList() << QByteArray("orderIds=");
    // Inside an id & becomes %26 and = becomes %3D, while the commas between the ids stay as they
    // are. The id therefore cannot start a second parameter.
    QTest::newRow("a number cannot add a parameter")
        << QStringList {"1&orderIds=2", "3"} << QByteArray("orderIds=1%26orderIds%3D2,3");
}

void CommonAppDataTest::saveSendsEachNumberEncodedInOrder()
{
    QFETCH(QStringList, ids);
    QFETCH(QByteArray, query);
    data()->setCommonAppList(ids);
    QVERIFY(appMarket().waitForRequests(AppCenterRoutes::savePath, 1));
    // Compares the raw query, because a decoded one would no longer show whether the ids were
    // encoded.
    QCOMPARE(appMarket().lastRequest(AppCenterRoutes::savePath).rawQuery, query);
}

TORAVI_TEST_CLASS(CommonAppDataTest)
#include "CommonAppDataTest.moc"
