/*
 * Drives the menu data service and the menu button with scripted trees from the local marketplace
 * and with synthetic hover events. The tree cases queue a reply, ask the service to refresh, and
 * read back names, addresses and new marks. They share one service instance, so a tree taken in
 * one case is still there when the next begins, and the case that reads the fake's own tree has to
 * run before any refresh replaces it. The button cases build their own buttons and never touch the
 * tree.
 */
#include "tests/support/TestSupport.h"

#include "HomeMarket.h"
#include "HomeMenuRoutes.h"
#include "homepage/MenuButton.h"
#include "homepage/QueryNativePlugin.h"
#include "homepage/homepageMenuData.h"
#include "net/NetWorkProc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QSignalSpy>

namespace {

// The new mark is passed as a raw JSON value, so that one tree can mix booleans, numbers and
// strings and show how each is read.
QJsonObject
child(const QString &code, const QString &name, const QString &url, const QJsonValue &isNew)
{
    return {{QStringLiteral("menuCode"), code},
            {QStringLiteral("menuName"), name},
            {QStringLiteral("url"), url},
            {QStringLiteral("newFlag"), isNew}};
}

// An empty children array is allowed and makes a menu that has nothing to show.
QJsonObject first(const QString &code, const QString &name, const QJsonArray &children)
{
    return {
        {QStringLiteral("menuCode"), code},
        {QStringLiteral("menuName"), name},
        {QStringLiteral("picUrl"), QStringLiteral("https://img.toravi.example/%1.png").arg(code)},
        {QStringLiteral("children"), children}};
}

// The flag can be set apart from the list, so a well-formed tree can still arrive as a refusal.
FakeReply tree(const QJsonArray &list, const QString &flag = QStringLiteral("Y"))
{
    return FakeReply::json({{QStringLiteral("returnFlag"), flag}, {QStringLiteral("list"), list}});
}

// Delivers the event at once, before returning, so the button has handled it by the next line. The
// real pointer is not moved, and the event may live on the stack because sendEvent takes no
// ownership.
void sendEvent(QWidget *widget, QEvent::Type type)
{
    QEvent event(type);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class HomeMenuDataTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void nativePluginsComeFirstAndEmptyMenusAreDropped();
    void wholeTreesAreCompared();
    void onlyAnExactYIsASuccess();
    void workbenchNamesArrive();
    void buttonSizesFollowTheText();
    void buttonWithChildrenSelectsAfterHovering();
    void leavingIntoThePanelKeepsTheSelection();
    void disabledOrChildlessButtonsIgnoreHovering();

private:
    bool refresh(const FakeReply &reply);
};

void HomeMenuDataTest::initTestCase()
{
    // The folder's one fake: the menu service keeps the site root it is made with, and a fake
    // of this class alone would be gone when the pages of the later classes ask it.
    homeMarket();
    // The plug-ins are handed over before the menu service is first touched, since that first use
    // already asks for the tree. One hangs under M02, which has a child of its own, the other
    // under M09.
    QueryNativePlugin::getInstance()->analysisNativePluginData(
        QJsonDocument(
            QJsonObject {
                {QStringLiteral("returnFlag"), QStringLiteral("Y")},
                {QStringLiteral("pluginList"),
                 QJsonArray {
                     QJsonObject {{QStringLiteral("name"), QStringLiteral("商品管理")},
                                  {QStringLiteral("menucode"), QStringLiteral("ZORPPCC01")},
                                  {QStringLiteral("parent_menucode"), QStringLiteral("M02")},
                                  {QStringLiteral("isNew"), 1}},
                     QJsonObject {{QStringLiteral("name"), QStringLiteral("独立插件")},
                                  {QStringLiteral("menucode"), QStringLiteral("ZX9")},
                                  {QStringLiteral("parent_menucode"), QStringLiteral("M09")},
                                  {QStringLiteral("isNew"), 0}}}}})
            .toJson());
    // The first use asks for the tree at once.
    QSignalSpy changed(homepageMenuData::getInstance(), &homepageMenuData::signalRefreshMenuData);
    QVERIFY(changed.wait());
}

// Tells whether the given reply made the service announce a change. The reply is queued and both
// spies are attached before the request goes out, so neither the answer nor the signal can slip
// past.
bool HomeMenuDataTest::refresh(const FakeReply &reply)
{
    homeMarket().queueReply(HomeMenuRoutes::menuTreePath, reply);
    homepageMenuData *data = homepageMenuData::getInstance();
    QSignalSpy changed(data, &homepageMenuData::signalRefreshMenuData);
    // The tree's answer is read while the HTTP client hands the reply on (the change signal
    // comes before the client's own finished reaches this spy), so "no change" is known once
    // the reply is in, not after a guessed pause.
    QSignalSpy handled(NetWorkProc::getInstance()->manager(), &QNetworkAccessManager::finished);
    // The fake keeps counting across the cases of this class, so the wait is for one request more
    // than before, not for the first one.
    const int before = homeMarket().requestCount(HomeMenuRoutes::menuTreePath);
    data->refreshMenuDate();
    if (!homeMarket().waitForRequests(HomeMenuRoutes::menuTreePath, before + 1, 20000))
        return false;
    // On a timeout the QTRY macro leaves its function with a bare return, which a function
    // returning bool cannot hold. The lambda gives it a void function to leave.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(handled.count() > 0, 20000); }();
    return !changed.isEmpty();
}

void HomeMenuDataTest::nativePluginsComeFirstAndEmptyMenusAreDropped()
{
    MenuInfo_t menu;
    homepageMenuData::getInstance()->getMenuData(menu);
    // M09 has no children of its own but a plug-in; nothing is dropped from the fake's tree.
    QCOMPARE(menu.names, QStringList({"商品", "交易", "营销", "空菜单"}));
    // The plug-in stands before the tree's own child, in names and ids alike. It has no address,
    // and the text "null" stands in that place.
    QCOMPARE(menu.childNames.at(0), QStringList({"商品管理", "发布商品"}));
    QCOMPARE(menu.childUrls.at(0).first(), QStringLiteral("null"));
    QCOMPARE(menu.childIds.at(0), QStringList({"ZORPPCC01", "M0201"}));
    QCOMPARE(menu.childNames.at(3), QStringList({"独立插件"}));
    // The marks follow the same order as the names: the plug-in's isNew of 1 gives the first true.
    // Index 9 lies past the last menu and gives an empty list.
    QCOMPARE(homepageMenuData::getInstance()->getNewSignList(0), QList<bool>({true, true}));
    QCOMPARE(homepageMenuData::getInstance()->getNewSignList(2), QList<bool>({false, true}));
    QVERIFY(homepageMenuData::getInstance()->getNewSignList(9).isEmpty());

    // M07 has neither children nor a plug-in and is dropped, so M08 moves up to index 0. Its four
    // marks read true, "false", 0 and "yes" as true, false, false, true.
    QVERIFY(refresh(tree({first("M07", "无子", {}),
                          first("M08",
                                "标记",
                                {child("a", "甲", "u", true),
                                 child("b", "乙", "u", "false"),
                                 child("c", "丙", "u", 0),
                                 child("d", "丁", "u", "yes")})})));
    homepageMenuData::getInstance()->getMenuData(menu);
    QCOMPARE(menu.names, QStringList({"标记"}));
    QCOMPARE(homepageMenuData::getInstance()->getNewSignList(0),
             QList<bool>({true, false, false, true}));
}

void HomeMenuDataTest::wholeTreesAreCompared()
{
    const QJsonArray before {first("M10", "甲", {child("c1", "子", "https://a.example/1", false)})};
    // The result is ignored here: whatever tree the previous case left, this one is now in place,
    // and sending it again must announce nothing.
    refresh(tree(before));
    QVERIFY(!refresh(tree(before)));
    // Only the address changes: the new tree is taken all the same.
    QVERIFY(refresh(tree({first("M10", "甲", {child("c1", "子", "https://a.example/2", true)})})));
    MenuInfo_t menu;
    homepageMenuData::getInstance()->getMenuData(menu);
    // The new mark went from false to true in the same reply, so both the address and the mark are
    // read back.
    QCOMPARE(menu.childUrls.at(0), QStringList({"https://a.example/2"}));
    QCOMPARE(homepageMenuData::getInstance()->getNewSignList(0), QList<bool>({true}));
}

void HomeMenuDataTest::onlyAnExactYIsASuccess()
{
    refresh(tree({first("M11", "留下", {child("k", "子", "u", false)})}));
    // A lower-case flag and then an unreadable body are refused without a signal, and the tree
    // taken before them stays.
    QVERIFY(!refresh(
        tree({first("M12", "不该", {child("k", "子", "u", false)})}, QStringLiteral("y"))));
    QVERIFY(!refresh(FakeReply::malformed()));
    MenuInfo_t menu;
    homepageMenuData::getInstance()->getMenuData(menu);
    QCOMPARE(menu.names, QStringList({"留下"}));
}

void HomeMenuDataTest::workbenchNamesArrive()
{
    QSignalSpy names(homepageMenuData::getInstance(), &homepageMenuData::signalWorkbenchName);
    homepageMenuData::getInstance()->queryWorkbenchName();
    QVERIFY(names.wait());
    QCOMPARE(names.first().at(0).toString(), QStringLiteral("商家后台"));
    QCOMPARE(names.first().at(1).toString(), QStringLiteral("演示工作台"));
}

void HomeMenuDataTest::buttonSizesFollowTheText()
{
    MenuButton plain(QStringLiteral("交易管理"), false);
    MenuButton parent(QStringLiteral("交易管理"), true);
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(15);
    font.setWeight(75);
    // The text is measured in the font the button is expected to use, so the sizes hold on any
    // machine, whatever font stands in for the named one.
    const int text = QFontMetrics(font).horizontalAdvance(QStringLiteral("交易管理"));
    QCOMPARE(plain.size(), QSize(text + 20, 70));
    QCOMPARE(parent.size(), QSize(text + 41, 70));
    QVERIFY(!plain.findChild<QLabel *>());
    // The arrow label starts 15 pixels after the text width and is 16 wide, which leaves 10 of the
    // 41 extra pixels on its right. Vertically 27 + 16 + 27 fills the height of 70.
    QCOMPARE(parent.findChild<QLabel *>()->geometry(), QRect(text + 15, 27, 16, 16));
}

void HomeMenuDataTest::buttonWithChildrenSelectsAfterHovering()
{
    MenuButton button(QStringLiteral("商品"), true);
    QSignalSpy selected(&button, &MenuButton::signalBtnSelected);
    QElapsedTimer clock;
    // Started before the pointer enters, so the measured time covers the whole hover delay.
    clock.start();
    sendEvent(&button, QEvent::Enter);
    QVERIFY(selected.wait(10000));
    // A coarse timer may fire a few per cent early.
    QVERIFY(clock.elapsed() >= 250);
    QVERIFY(button.isSelected());
    QCOMPARE(selected.first().at(0).toBool(), true);
    // A click on a button with children does nothing.
    button.click();
    QCOMPARE(selected.count(), 1);
    // Unchecking from outside clears the selection silently: the count stays at 1.
    button.onUncheckBtn();
    QVERIFY(!button.isSelected());
    QCOMPARE(selected.count(), 1);

    // A short hover selects nothing.
    sendEvent(&button, QEvent::Enter);
    sendEvent(&button, QEvent::Leave);
    QVERIFY(!selected.wait(400));
}

void HomeMenuDataTest::leavingIntoThePanelKeepsTheSelection()
{
    MenuButton button(QStringLiteral("商品"), true);
    bool inPanel = true;
    int asked = 0;
    // The signal returns a value, and the button gets it from this slot. The flag is captured by
    // reference, so the case can move the pointer out of the panel later without connecting again.
    connect(&button, &MenuButton::signalSecondmenuMouseIn, this, [&inPanel, &asked] {
        ++asked;
        return inPanel;
    });
    QSignalSpy selected(&button, &MenuButton::signalBtnSelected);
    // Selects the button directly, without a hover and without a signal, as the count of 0 below
    // shows.
    button.setStyle(true);
    sendEvent(&button, QEvent::Leave);
    // The button asks the panel once its short delay is over, however late that comes.
    QTRY_COMPARE_WITH_TIMEOUT(asked, 1, 10000);
    QCOMPARE(selected.count(), 0);
    QVERIFY(button.isSelected());
    // Now the panel answers that the pointer is elsewhere, so the same leave event ends the
    // selection and reports false.
    inPanel = false;
    sendEvent(&button, QEvent::Leave);
    QVERIFY(selected.wait(10000));
    QCOMPARE(selected.first().at(0).toBool(), false);
    QVERIFY(!button.isSelected());
}

void HomeMenuDataTest::disabledOrChildlessButtonsIgnoreHovering()
{
    MenuButton cut(QStringLiteral("商品"), true);
    cut.setEnabled(false);
    MenuButton plain(QStringLiteral("订单"), false);
    QSignalSpy cutSelected(&cut, &MenuButton::signalBtnSelected);
    QSignalSpy plainSelected(&plain, &MenuButton::signalBtnSelected);
    sendEvent(&cut, QEvent::Enter);
    sendEvent(&plain, QEvent::Enter);
    // One wait serves both buttons, as their enter events were sent together. The childless one
    // then reacts to a click at once, with no delay to wait for.
    QVERIFY(!cutSelected.wait(450));
    QCOMPARE(plainSelected.count(), 0);
    plain.click();
    QCOMPARE(plainSelected.count(), 1);
    QCOMPARE(plain.cursor().shape(), Qt::PointingHandCursor);
}

TORAVI_TEST_CLASS(HomeMenuDataTest)
#include "HomeMenuDataTest.moc"
