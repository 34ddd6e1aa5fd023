/*
 * Feeds the catalogue of menus and bought apps with hand-built server replies and checks what it
 * lists, finds and opens. Small builders make the JSON, and each test loads it into a PluginSet of
 * its own, so no list carries over. Opening goes through execPlugin() and shows up as addTabPage
 * signals, which opened() collects, or as a top-level window. For an app with an id the fake
 * market's answers come in between, so the test has to wait for them. The fake's requests and
 * queued replies, the native grants and the usage history are shared by the whole run.
 */
#include "tests/support/TestSupport.h"

#include "FrameMarket.h"
#include "MarketRoutes.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/StorUsedHisData.h"
#include "appcenter/AuthorizationFailedWidget.h"
#include "appcenter/ServiceAuthorityDlg.h"
#include "homepage/QueryNativePlugin.h"
#include "mainframe/PluginSet.h"
#include "net/Url.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// A good reply carries the menus four levels down, under vm_body; the error reply in
// failedMenuReplyKeepsTheMenus has vm_error in that place.
QByteArray menuReply(const QJsonArray &menus)
{
    const QJsonObject body {
        {QStringLiteral("getUserMenu"), QJsonObject {{QStringLiteral("menuJsonData"), menus}}}};
    return QJsonDocument(QJsonObject {{QStringLiteral("vm_responseContent"),
                                       QJsonObject {{QStringLiteral("vm_body"), body}}}})
        .toJson();
}

// Without an address the menu gets one that ends in its id, so a test can tell from the opened
// page which menu was used. To test a blank address a caller has to pass a space, since an empty
// string is replaced.
QJsonObject menu(const QString &id, const QString &name, const QString &url = QString())
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("menuName"), name},
            {QStringLiteral("url"),
             url.isEmpty() ? QStringLiteral("https://mer.toravi.example/") + id : url}};
}

// The icon, use and visit addresses all end in the order id, which lets a test see which order and
// which of its addresses was taken. For instance order(8, ...) has use/8 and visit/8. The defaults
// make an app of status 2 in category C01 without an app id.
QJsonObject order(int orderId,
                  int releaseId,
                  const QString &name,
                  int status = 2,
                  const QJsonValue &appId = QJsonValue(QJsonValue::Undefined),
                  const QString &category = QStringLiteral("C01"))
{
    QJsonObject item {{QStringLiteral("orderId"), orderId},
                      {QStringLiteral("releaseId"), releaseId},
                      {QStringLiteral("serverName"), name},
                      {QStringLiteral("serverStatus"), status},
                      {QStringLiteral("categoryCode"), category},
                      {QStringLiteral("sellerCode"), QStringLiteral("S100")},
                      {QStringLiteral("companyName"), QStringLiteral("云途科技")},
                      {QStringLiteral("serverUrl"),
                       QStringLiteral("https://img.toravi.example/%1.png").arg(orderId)},
                      {QStringLiteral("serverUseUrl"),
                       QStringLiteral("https://app.toravi.example/use/%1").arg(orderId)},
                      {QStringLiteral("serverVisitUrl"),
                       QStringLiteral("https://market.toravi.example/visit/%1").arg(orderId)}};
    // Undefined leaves the key out of the reply, while Null is sent as an explicit null;
    // appIdIsReadAsWhatItSays needs both forms.
    if (!appId.isUndefined())
        item.insert(QStringLiteral("appId"), appId);
    return item;
}

// Orders and categories share this envelope. The flag Y makes the list count; a reply with N is
// taken as a failed query.
QByteArray listReply(const QJsonArray &list)
{
    return QJsonDocument(QJsonObject {{QStringLiteral("returnFlag"), QStringLiteral("Y")},
                                      {QStringLiteral("resultList"), list}})
        .toJson();
}

// No order in these tests is in C09, so the catalogue is expected to drop that category.
QByteArray categories()
{
    return listReply({QJsonObject {{QStringLiteral("categoryLayer"), 1},
                                   {QStringLiteral("categoryCode"), QStringLiteral("C01")},
                                   {QStringLiteral("categoryName"), QStringLiteral("订单管理")}},
                      QJsonObject {{QStringLiteral("categoryLayer"), 1},
                                   {QStringLiteral("categoryCode"), QStringLiteral("C09")},
                                   {QStringLiteral("categoryName"), QStringLiteral("无应用")}}});
}

// Keeps the order of the rows, so comparing names checks the ranking as well.
QStringList names(const QList<PluginSet::Plugin> &rows)
{
    QStringList out;
    for (const PluginSet::Plugin &row : rows)
        out << row.name;
    return out;
}

// The grants go to a singleton and not to a test's PluginSet. They would outlast the test, which
// is why the one that uses them ends with an empty list.
void grantNatives(const QJsonArray &plugins)
{
    QueryNativePlugin::getInstance()->analysisNativePluginData(
        QJsonDocument(QJsonObject {{QStringLiteral("returnFlag"), QStringLiteral("Y")},
                                   {QStringLiteral("pluginList"), plugins}})
            .toJson());
}

// The keys differ from those of a menu: menucode and name here, id and menuName there.
QJsonObject native(const QString &code, const QString &name)
{
    return {{QStringLiteral("menucode"), code}, {QStringLiteral("name"), name}};
}

// Returns the first visible window of the type, or null. Hidden ones are passed over because a
// closed window can stay in the list until it is deleted. An empty object name accepts any name.
template<typename T> T *topLevel(const QString &objectName)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<T *>(widget); found && found->isVisible()
            && (objectName.isEmpty() || found->objectName() == objectName))
            return found;
    }
    return nullptr;
}

} // namespace

class CatalogueTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void searchMatchesNamePinyinAndInitials_data();
    void searchMatchesNamePinyinAndInitials();
    void searchStopsAtNineAndOffersTheMarket();
    void menusComeFirstAndDuplicatesAreDropped();
    void boughtAppKeysDoNotCollide();
    void appIdIsReadAsWhatItSays();
    void failedMenuReplyKeepsTheMenus();
    void failedOrderQueryKeepsTheListAndReadiness();
    void orderQueryFiltersAndDropsEmptyCategories();
    void iconLookupTakesTheLastMatch();
    void menuCodesOpenNativePagesFirst();
    void nonWebAddressesAreNotOpened();
    void boughtAppPassesPreValidateAndConfirm();
    void refusedPreValidateShowsTheFailedWindow();
    void appWithoutConsentGetsTheConsentDialog();
    void untrustedEntryAddressIsRefused();
    void expiredOrIdlessAppsOpenTheirPageDirectly();

private:
    // The pages the action opened; with an app's id, once its opening has had its answers.
    QList<QPair<pageType, QString>> opened(const std::function<void()> &action,
                                           const PluginSet *set = nullptr,
                                           const QString &appId = QString());
};

void CatalogueTest::initTestCase()
{
    frameMarket();
    // An account that is already set stays as it is.
    if (CommonData::getInstance()->getUserInfo().userName.isEmpty()) {
        userinfo_t info;
        // The account of the window tests: one usage-history file serves the whole run.
        info.userName = QStringLiteral("demo");
        CommonData::getInstance()->setUserInfo(info);
    }
}

// Listens only while the action runs and, if a set is given, until that set has finished opening
// the app. Without a set it sees just the tabs requested before the action returns. If the opening
// takes over 20 seconds it warns and returns what came so far, so the caller's own checks decide
// the result.
QList<QPair<pageType, QString>> CatalogueTest::opened(const std::function<void()> &action,
                                                      const PluginSet *set,
                                                      const QString &appId)
{
    QList<QPair<pageType, QString>> pages;
    const auto connection = connect(CommonMethod::getInstance(),
                                    &CommonMethod::addTabPage,
                                    this,
                                    [&pages](pageType kind, QString text) {
                                        pages.append({kind, text});
                                    });
    action();
    // The wait runs the event loop, without which the fake market's answers would not arrive.
    // isOpening() goes by the app id, not the order id.
    if (set && !QTest::qWaitFor([&] { return !set->isOpening(appId); }, 20000))
        qWarning() << "CatalogueTest: the opening of" << appId << "did not end";
    // The slot writes to a local list by reference, so it must be gone before this function
    // returns.
    disconnect(connection);
    return pages;
}

// 商品管理 reads shang pin guan li: its initials spgl, a single syllable or a piece of the Chinese
// text find it, but shangpin runs over two syllables and does not. Latin letters in a name match
// as typed. Only a part written all in capitals is also found in lower case: erp finds ERP设置, but
// mix does not find Mix面板.
void CatalogueTest::searchMatchesNamePinyinAndInitials_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    const QStringList goods {QStringLiteral("商品管理")};
    QTest::newRow("initials") << "spgl" << goods;
    QTest::newRow("one syllable") << "shang" << goods;
    QTest::newRow("second syllable") << "pin" << goods;
    QTest::newRow("chinese") << "品管" << goods;
    QTest::newRow("across syllables") << "shangpin" << QStringList();
    QTest::newRow("upper latin by lower initials") << "erp" << QStringList {"ERP设置"};
    QTest::newRow("upper latin as typed") << "ERP" << QStringList {"ERP设置"};
    QTest::newRow("lower latin not by upper") << "CRM" << QStringList();
    QTest::newRow("lower latin as typed") << "crm" << QStringList {"crm工具"};
    QTest::newRow("mixed case only as typed") << "Mix" << QStringList {"Mix面板"};
    QTest::newRow("mixed case lowered") << "mix" << QStringList();
}

void CatalogueTest::searchMatchesNamePinyinAndInitials()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    PluginSet set;
    set.onReceiveCommonData(menuReply({menu("m1", QStringLiteral("商品管理")),
                                       menu("m2", QStringLiteral("ERP设置")),
                                       menu("m3", QStringLiteral("crm工具")),
                                       menu("m4", QStringLiteral("Mix面板"))}));
    QList<PluginSet::Plugin> rows = set.getPluginList(text);
    // The offer to search the market closes the list even if nothing was found, so it is taken off
    // before the comparison.
    QCOMPARE(rows.last().name, QStringLiteral("到服务市场搜索 '%1'").arg(text));
    rows.removeLast();
    QCOMPARE(names(rows), found);
}

// All twelve menus match the text, but only 订单0 to 订单8 are listed; with the market row that makes
// ten.
void CatalogueTest::searchStopsAtNineAndOffersTheMarket()
{
    PluginSet set;
    QJsonArray menus;
    for (int i = 0; i < 12; ++i)
        menus.append(menu(QStringLiteral("m%1").arg(i), QStringLiteral("订单%1").arg(i)));
    set.onReceiveCommonData(menuReply(menus));
    QList<PluginSet::Plugin> rows = set.getPluginList(QStringLiteral("订单"));
    QCOMPARE(rows.size(), 10);
    QCOMPARE(rows.at(8).name, QStringLiteral("订单8"));
    const PluginSet::Plugin market = rows.last();
    QCOMPARE(market.type, 1);
    QCOMPARE(market.url, Url::serviceMarket());
    QCOMPARE(market.icon, QStringLiteral(":/res_main/drop_search.png"));
    // With no match at all the market row stands alone.
    QCOMPARE(set.getPluginList(QStringLiteral("zzz")).size(), 1);
    // Twelve characters are still shown whole. From thirteen on, the first nine and three dots
    // remain, which is again twelve.
    QCOMPARE(set.getPluginList(QStringLiteral("123456789012")).last().name,
             QStringLiteral("到服务市场搜索 '123456789012'"));
    QCOMPARE(set.getPluginList(QStringLiteral("1234567890123")).last().name,
             QStringLiteral("到服务市场搜索 '123456789...'"));
}

void CatalogueTest::menusComeFirstAndDuplicatesAreDropped()
{
    PluginSet set;
    // The orders are loaded before the menus, so menus at the top of the result cannot come from
    // the order of loading.
    set.setOrderRelationAndCategory(listReply({order(1, 7, QStringLiteral("订单助手")),
                                               order(2, 8, QStringLiteral("订单过期"), 3)}),
                                    categories());
    set.onReceiveCommonData(
        menuReply({menu("m1", QStringLiteral("订单管理")),
                   menu("m1", QStringLiteral("订单重复")),
                   menu("m2", QStringLiteral("订单无址"), QStringLiteral(" "))}));
    // The blank address is kept as non-empty text; the duplicate code is not.
    const QList<PluginSet::Plugin> rows = set.getPluginList(QStringLiteral("订单"));
    // The last row, the market offer, is cut off. 订单过期 is missing because its status is 3.
    QCOMPARE(names(rows.mid(0, rows.size() - 1)),
             QStringList({"订单管理", "订单无址", "订单助手"}));
    QCOMPARE(rows.at(2).type, 2);
    // A bought app's item code is its release id 7, not its order id 1.
    QCOMPARE(rows.at(2).itemCode, QStringLiteral("7"));
    QCOMPARE(rows.at(0).icon, QStringLiteral(":/res_main/drop_default.png"));
    // The expired order is left out of the search only; the order list still returns it for status
    // 3.
    QCOMPARE(set.getOrderList(QString(), 3, QString()).size(), 1);
}

// The two apps are placed so that a key made by joining release id and list position would be the
// same for both: 123 at position 4 and 12 at position 34 each give 1234. One would then replace
// the other, so the search has to find both.
void CatalogueTest::boughtAppKeysDoNotCollide()
{
    QJsonArray orders;
    // Fillers have release ids from 900 up, clear of 12 and 123.
    for (int i = 0; i < 35; ++i)
        orders.append(order(100 + i, 900 + i, QStringLiteral("填充%1").arg(i)));
    orders[4] = order(104, 123, QStringLiteral("应用甲"));
    orders[34] = order(134, 12, QStringLiteral("应用乙"));
    PluginSet set;
    QVERIFY(set.setOrderRelationAndCategory(listReply(orders), categories()));
    QCOMPARE(names(set.getPluginList(QStringLiteral("应用"))),
             QStringList({"应用甲", "应用乙", "到服务市场搜索 '应用'"}));
}

// The id may come as text or as a number and is kept as text, so 10001 becomes "10001". Null and a
// missing key both give an empty id, and an app without an id is opened without asking the market.
void CatalogueTest::appIdIsReadAsWhatItSays()
{
    PluginSet set;
    set.setOrderRelationAndCategory(listReply({order(1, 1, "a", 2, QStringLiteral("APP-77")),
                                               order(2, 2, "b", 2, 10001),
                                               order(3, 3, "c", 2, QJsonValue::Null),
                                               order(4, 4, "d", 2)}),
                                    categories());
    const QList<PluginSet::Order> orders = set.getOrderList(QString(), 2, QString());
    QCOMPARE(orders.size(), 4);
    QCOMPARE(orders.at(0).appId, QStringLiteral("APP-77"));
    QCOMPARE(orders.at(1).appId, QStringLiteral("10001"));
    QCOMPARE(orders.at(2).appId, QString());
    QCOMPARE(orders.at(3).appId, QString());
}

void CatalogueTest::failedMenuReplyKeepsTheMenus()
{
    PluginSet set;
    set.onReceiveCommonData(menuReply({menu("m1", QStringLiteral("商品管理"))}));
    const QByteArray error
        = QJsonDocument(QJsonObject {{QStringLiteral("vm_responseContent"),
                                      QJsonObject {{QStringLiteral("vm_error"),
                                                    QJsonObject {{QStringLiteral("error_code"),
                                                                  QStringLiteral("E1")}}}}}})
              .toJson();
    // Neither an error reply nor broken JSON may touch the menus already loaded.
    set.onReceiveCommonData(error);
    set.onReceiveCommonData(QByteArray("{cut"));
    // Two rows are the menu and the market offer; the single row further down is the offer alone.
    QCOMPARE(set.getPluginList(QStringLiteral("spgl")).size(), 2);
    // A good reply with an empty menu is the server's word: it empties the menus.
    set.onReceiveCommonData(menuReply({}));
    QCOMPARE(set.getPluginList(QStringLiteral("spgl")).size(), 1);
}

// A failed query is announced by the signal each time, but it never takes away a list that was
// loaded before. Ready means that a usable list exists, so only a failure before the first good
// reply leaves the set not ready.
void CatalogueTest::failedOrderQueryKeepsTheListAndReadiness()
{
    PluginSet set;
    QSignalSpy failed(&set, &PluginSet::orderRelationFailed);
    set.onReceiveCommonData(menuReply({menu("m1", QStringLiteral("商品管理"))}));
    // The menus have arrived by now, which does not make the orders ready.
    set.onReceiveOrderRelationAndCategory(QByteArray(), QByteArray());
    QVERIFY(!set.orderIsReady());
    QVERIFY(set.orderQueryFailed());
    QCOMPARE(failed.count(), 1);

    set.onReceiveOrderRelationAndCategory(listReply({order(1, 1, QStringLiteral("快递助手"))}),
                                          categories());
    QVERIFY(set.orderIsReady());
    // A good reply clears the earlier failure.
    QVERIFY(!set.orderQueryFailed());

    const QByteArray refused
        = QJsonDocument(QJsonObject {{QStringLiteral("returnFlag"), QStringLiteral("N")}}).toJson();
    // In each of these two calls one half is good. The pair must be dropped as a whole: if the
    // valid empty order list of the second call were taken, 快递助手 would be gone.
    set.onReceiveOrderRelationAndCategory(refused, categories());
    set.onReceiveOrderRelationAndCategory(listReply({}), QByteArray("{cut"));
    // One failure from the empty replies at the start and one from each of the two calls above.
    QCOMPARE(failed.count(), 3);
    QVERIFY(set.orderIsReady());
    QCOMPARE(set.getOrderList(QString(), 2, QString()).size(), 1);
    QCOMPARE(set.getCategoryList().size(), 1);
    QCOMPARE(names(set.getPluginList(QStringLiteral("kd"))).first(), QStringLiteral("快递助手"));
}

void CatalogueTest::orderQueryFiltersAndDropsEmptyCategories()
{
    PluginSet set;
    set.setOrderRelationAndCategory(
        listReply({order(1, 1, QStringLiteral("快递助手")),
                   order(2, 2, QStringLiteral("满减工具"), 2, QJsonValue::Undefined, "C02"),
                   order(3, 3, QStringLiteral("快递旧版"), 3)}),
        categories());
    // C09 goes because it has no order, and C02 is not invented from the order that names it, so
    // C01 is left.
    QCOMPARE(set.getCategoryList().size(), 1);
    QCOMPARE(set.getCategoryList().first().categoryCode, QStringLiteral("C01"));
    QCOMPARE(set.getOrderList(QStringLiteral("C01"), 2, QString()).size(), 1);
    // An empty category means any, so the order in the unlisted C02 counts too.
    QCOMPARE(set.getOrderList(QString(), 2, QString()).size(), 2);
    // Status and search text apply together: kd fits both 快递 apps, but only order 3 has status 3.
    QCOMPARE(set.getOrderList(QString(), 3, QStringLiteral("kd")).first().orderId, 3);
    QCOMPARE(set.getOrderList(QString(), 2, QStringLiteral("mj")).first().orderId, 2);
    QCOMPARE(set.getOrderList(QString(), 2, QStringLiteral("工具")).size(), 1);
}

// When two orders share an id, the later one supplies the icon.
void CatalogueTest::iconLookupTakesTheLastMatch()
{
    PluginSet set;
    QJsonObject first = order(5, 1, QStringLiteral("甲"));
    QJsonObject second = order(5, 2, QStringLiteral("乙"));
    // Without this both orders would have the address ending in 5.png, and the test could not tell
    // which was found.
    second.insert(QStringLiteral("serverUrl"),
                  QStringLiteral("https://img.toravi.example/later.png"));
    set.setOrderRelationAndCategory(listReply({first, second}), categories());
    QCOMPARE(set.getPluginIconUrl(QStringLiteral("5"), 1),
             QStringLiteral("https://img.toravi.example/later.png"));
    // An unknown id and an unknown type both give an empty address.
    QCOMPARE(set.getPluginIconUrl(QStringLiteral("6"), 1), QString());
    QCOMPARE(set.getPluginIconUrl(QStringLiteral("5"), 3), QString());
}

// Covers three kinds of code: ZORPPCC01 is granted and has a native page, ZXOTHER is granted
// without one, and ZORPPCC02 is not granted at all. Just the first opens natively; the others open
// the web page of their menu.
void CatalogueTest::menuCodesOpenNativePagesFirst()
{
    grantNatives({native(QStringLiteral("ZORPPCC01"), QStringLiteral("商品管理")),
                  native(QStringLiteral("ZXOTHER"), QStringLiteral("其他插件"))});
    PluginSet set;
    set.onReceiveCommonData(menuReply({menu("ZORPPCC01", QStringLiteral("商品菜单")),
                                       menu("ZXOTHER", QStringLiteral("其他菜单")),
                                       menu("ZORPPCC02", QStringLiteral("交易菜单"))}));
    QStringList report {"CYWZ", "DBCD", "ZORPPCC01", "常用网址"};
    // A QVERIFY that fails inside a lambda leaves only the lambda, so the checks after it still
    // run.
    const auto native
        = opened([&] { QVERIFY(set.execPlugin(QStringLiteral("ZORPPCC01"), 0, report)); });
    // The tab is titled with the granted plug-in's name, not with 商品菜单 from the menu.
    QCOMPARE(native,
             (QList<QPair<pageType, QString>> {{PageCommodity, QStringLiteral("商品管理")}}));
    // A native page counts as use of the menu code, in the same history as web menus.
    QCOMPARE(StorUsedHisData::getInstance()->getItemNum(QStringLiteral("itemCode"),
                                                        QStringLiteral("ZORPPCC01"),
                                                        QStringLiteral("useMenuHisInfo")),
             1);

    // A granted plug-in that is no native page falls through to the menu of that code.
    report = QStringList {"CYWZ", "DBCD", "ZXOTHER", "常用网址"};
    const auto other
        = opened([&] { QVERIFY(set.execPlugin(QStringLiteral("ZXOTHER"), 0, report)); });
    // value(0) yields a default pair if nothing was opened, so the comparison fails where first()
    // would be undefined.
    QCOMPARE(other.value(0).first, PageWeb);
    // execPlugin() fills in the list it is given: the name of what was opened becomes the fifth
    // entry.
    QCOMPARE(report.value(4), QStringLiteral("其他菜单"));

    // A trade code that is not granted is only a menu.
    report = QStringList {"CKSS", "ZJCD", "ZORPPCC02", "搜索"};
    const auto trade
        = opened([&] { QVERIFY(set.execPlugin(QStringLiteral("ZORPPCC02"), 0, report)); });
    QCOMPARE(trade.value(0).second, QStringLiteral("https://mer.toravi.example/ZORPPCC02"));

    report = QStringList {"CYWZ", "DBCD", "nope", "常用网址"};
    QVERIFY(opened([&] { QVERIFY(!set.execPlugin(QStringLiteral("nope"), 0, report)); }).isEmpty());
    // The code is known, but 3 is neither a menu (0) nor a bought app (1).
    QVERIFY(!set.execPlugin(QStringLiteral("ZORPPCC01"), 3, report));
    grantNatives({});
}

void CatalogueTest::nonWebAddressesAreNotOpened()
{
    PluginSet set;
    set.onReceiveCommonData(
        menuReply({menu("f1", QStringLiteral("本地"), QStringLiteral("file:///etc/passwd")),
                   menu("j1", QStringLiteral("脚本"), QStringLiteral("javascript:alert(1)"))}));
    QStringList report {"CYWZ", "DBCD", "f1", "常用网址"};
    // Tries the three ways to an address: by code, by a row of the search result and by openUrl()
    // directly. None of them may ask for a tab.
    QVERIFY(opened([&] {
                QVERIFY(!set.execPlugin(QStringLiteral("f1"), 0, report));
                set.execPlugin(set.getPluginList(QStringLiteral("脚本")).first());
                set.openUrl(QString(), QStringLiteral("ftp://x.example/a"));
            }).isEmpty());
}

// Follows an app in use through both requests: pre-validation, then confirmation, then a tab at
// the address the confirmation returned.
void CatalogueTest::boughtAppPassesPreValidateAndConfirm()
{
    FakeMarket &fake = frameMarket();
    // The log is shared with earlier tests, and the count of confirmations below must be this
    // test's alone.
    fake.clearRequests();
    PluginSet set;
    QVERIFY(set.setOrderRelationAndCategory(
        listReply({order(880001, 5001, QStringLiteral("快递助手"), 2, 10001)}), categories()));
    // Type 1 looks the code up among the order ids, so 880001 is passed and not the release id
    // 5001.
    QStringList report {"CKSS", "ZJYY", "880001", "搜索"};
    const auto pages = opened(
        [&] { QVERIFY(set.execPlugin(QStringLiteral("880001"), 1, report)); }, &set, "10001");
    const FakeRequest pre = fake.lastRequest(MarketRoutes::preValidatePath);
    QCOMPARE(pre.query.value(QStringLiteral("appId")), QStringLiteral("10001"));
    QCOMPARE(pre.query.value(QStringLiteral("custCodeSeller")), QStringLiteral("S100"));
    // What the request calls itemCode is the release id; the order id is not used here.
    QCOMPARE(pre.query.value(QStringLiteral("itemCode")), QStringLiteral("5001"));
    // The signature covers the app id, the seller code and the release id, in that order.
    QCOMPARE(pre.query.value(QStringLiteral("signature")),
             MarketRoutes::preValidateSignature("10001", "S100", "5001"));
    QCOMPARE(fake.requestCount(MarketRoutes::authConfirmPath), 1);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.first().first, PageWeb);
    // The page comes from the market's answer and not from the order's own use address.
    QVERIFY2(pages.first().second.startsWith(fake.url("/fakeapp/10001/entry.htm?scope=read_basic")),
             qPrintable(pages.first().second));
    QCOMPARE(report.value(2), QStringLiteral("880001"));
    QCOMPARE(report.value(4), QStringLiteral("快递助手"));
    // Bought apps are counted by order id in a history of their own, apart from the menus.
    QCOMPARE(StorUsedHisData::getInstance()->getItemNum(QStringLiteral("itemCode"),
                                                        QStringLiteral("880001"),
                                                        QStringLiteral("useAppHisInfo")),
             1);
}

void CatalogueTest::refusedPreValidateShowsTheFailedWindow()
{
    FakeMarket &fake = frameMarket();
    // The queued reply replaces the fake's normal answer to the next request on this path.
    fake.queueReply(
        MarketRoutes::preValidatePath,
        FakeReply::json({{QStringLiteral("result"), QStringLiteral("N")},
                         {QStringLiteral("errorMsg"), QStringLiteral("<b>应用未订购</b>")}}));
    PluginSet set;
    set.setOrderRelationAndCategory(listReply({order(1, 2, QStringLiteral("拒绝应用"), 2, 3)}),
                                    categories());
    QVERIFY(opened([&] { set.execPlugin(set.getPluginList(QStringLiteral("拒绝")).first()); },
                   &set,
                   "3")
                .isEmpty());
    auto *window = topLevel<AuthorizationFailedWidget>(QString());
    QVERIFY(window);
    auto *error = window->findChild<QLabel *>(QStringLiteral("errorLabel"));
    // The server's text is shown as it came, tags included; as rich text the label would have
    // swallowed them.
    QCOMPARE(error->text(), QStringLiteral("<b>应用未订购</b>"));
    QCOMPARE(error->textFormat(), Qt::PlainText);
    // No request to retry: the main button only closes the notice.
    QCOMPARE(window->findChild<QPushButton *>(QStringLiteral("auImButton"))->text(),
             QStringLiteral("关闭"));
    // A second failure for the same app raises the open window.
    fake.queueReply(MarketRoutes::preValidatePath,
                    FakeReply::json({{QStringLiteral("result"), QStringLiteral("N")},
                                     {QStringLiteral("errorCode"), QStringLiteral("E2")}}));
    // This time the reply has an error code but no message.
    opened([&] { set.execPlugin(set.getPluginList(QStringLiteral("拒绝")).first()); }, &set, "3");
    int windows = 0;
    // Each visible window of the type adds one, so a second window would make the sum 2.
    for (QWidget *widget : QApplication::topLevelWidgets())
        windows += qobject_cast<AuthorizationFailedWidget *>(widget) && widget->isVisible();
    QCOMPARE(windows, 1);
    // untrustedEntryAddressIsRefused takes the first visible window of this type and would find
    // this one if it stayed open.
    window->close();
}

void CatalogueTest::appWithoutConsentGetsTheConsentDialog()
{
    PluginSet set;
    // The fake answers authStatus 0 for an app that is not in use.
    set.setOrderRelationAndCategory(
        listReply({order(880003, 5003, QStringLiteral("电子面单"), 2, 10003)}), categories());
    FakeMarket &fake = frameMarket();
    fake.clearRequests();
    // The opening counts as ended once the dialog is up; nothing waits for the merchant's answer.
    QVERIFY(opened([&] { set.execPlugin(set.getPluginList(QStringLiteral("电子")).first()); },
                   &set,
                   "10003")
                .isEmpty());
    // The confirmation must not go out while the merchant has yet to agree.
    QCOMPARE(fake.requestCount(MarketRoutes::authConfirmPath), 0);
    auto *dialog = topLevel<ServiceAuthorityDlg>(QString());
    QVERIFY(dialog);
    QVERIFY(dialog->clientId().startsWith(QLatin1String("CIVK-")));
    QCOMPARE(dialog->appUrl(), QStringLiteral("https://app.toravi.example/use/880003"));
    dialog->close();
}

void CatalogueTest::untrustedEntryAddressIsRefused()
{
    FakeMarket &fake = frameMarket();
    // The reply says Y, so the refusal can only come from the address. It has a foreign host and
    // plain http, and the test does not show which of them is decisive.
    fake.queueReply(MarketRoutes::authConfirmPath,
                    FakeReply::json({{QStringLiteral("result"), QStringLiteral("Y")},
                                     {QStringLiteral("redirectUri"),
                                      QStringLiteral("http://evil.example/entry")}}));
    PluginSet set;
    set.setOrderRelationAndCategory(
        listReply({order(880001, 5001, QStringLiteral("快递助手"), 2, 10001)}), categories());
    QVERIFY(opened([&] { set.execPlugin(set.getPluginList(QStringLiteral("快递")).first()); },
                   &set,
                   "10001")
                .isEmpty());
    auto *window = topLevel<AuthorizationFailedWidget>(QString());
    QVERIFY(window);
    window->close();
}

// Both apps skip the market's checks. Order 7 has no app id and opens its use address; order 8 has
// the id 99 but is expired, so it opens its visit address.
void CatalogueTest::expiredOrIdlessAppsOpenTheirPageDirectly()
{
    FakeMarket &fake = frameMarket();
    fake.clearRequests();
    PluginSet set;
    set.setOrderRelationAndCategory(listReply({order(7, 1, QStringLiteral("无号应用")),
                                               order(8, 2, QStringLiteral("过期应用"), 3, 99),
                                               order(7, 3, QStringLiteral("同号后者"))}),
                                    categories());
    QStringList report {"YYZX", "YYLB", "7", "应用中心"};
    // No set is passed to opened(), as these tabs are requested before execPlugin() returns.
    auto pages = opened([&] { QVERIFY(set.execPlugin(QStringLiteral("7"), 1, report)); });
    QCOMPARE(pages.value(0).second, QStringLiteral("https://app.toravi.example/use/7"));
    // The app center's clicks build no usage event: the list is left as it came.
    QCOMPARE(report.size(), 4);
    report = QStringList {"CKSS", "ZJYY", "8", "搜索"};
    pages = opened([&] { QVERIFY(set.execPlugin(QStringLiteral("8"), 1, report)); });
    QCOMPARE(pages.value(0).second, QStringLiteral("https://market.toravi.example/visit/8"));
    // Holds for both openings, since the log was cleared at the start.
    QCOMPARE(fake.requestCount(MarketRoutes::preValidatePath), 0);
    // Opening an expired app's page still counts as use of the app.
    QCOMPARE(StorUsedHisData::getInstance()->getItemNum(
                 QStringLiteral("itemCode"), QStringLiteral("8"), QStringLiteral("useAppHisInfo")),
             1);
}

TORAVI_TEST_CLASS(CatalogueTest)
#include "CatalogueTest.moc"
