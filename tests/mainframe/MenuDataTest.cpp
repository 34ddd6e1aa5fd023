/*
 * Feeds menu replies as JSON into CommonMenuData and checks what comes out: the two-level tree,
 * the separate shortcut menu, the change signals, the buttons of CommonPageMenuBar and the entry
 * that PluginSet reports as opened. The bar is handed only entry names and finds their children in
 * the same CommonMenuData instance, so a reply has to be received before setMenuContent(). That
 * instance and PluginSet keep their state from one test to the next. Tests that read received
 * entries therefore start by sending standardNodes(), and click checks clear the last report
 * first.
 */
#include "tests/support/TestSupport.h"

#include "FrameMarket.h"
#include "mainframe/CommonPageMenuBar.h"
#include "mainframe/PluginSet.h"
#include "services/CommonMenuData.h"
#include "widgets/CommonTipMenu.h"
#include "widgets/controls/BtnIconStatus.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {
// A null id leaves the "id" key out altogether, which is how the tests describe an entry without
// id. The other four keys are always written, even when their value is empty.
QJsonObject node(const QString &id,
                 const QString &parent,
                 const QString &name,
                 const QString &url = QString(),
                 const QString &pic = QString())
{
    QJsonObject object {{QStringLiteral("parent"), parent},
                        {QStringLiteral("menuName"), name},
                        {QStringLiteral("url"), url},
                        {QStringLiteral("picUrl"), pic}};
    // isNull(), not isEmpty(): an id of "" would still be written as a key.
    if (!id.isNull())
        object.insert(QStringLiteral("id"), id);
    return object;
}

// Wraps the nodes in the nesting receiveData() is given: vm_responseContent, vm_body, getUserMenu,
// menuJsonData. An empty array still yields a well-formed body, unlike the "<html>" case below.
QByteArray reply(const QJsonArray &nodes)
{
    const QJsonObject body {
        {QStringLiteral("vm_responseContent"),
         QJsonObject {{QStringLiteral("vm_body"),
                       QJsonObject {{QStringLiteral("getUserMenu"),
                                     QJsonObject {{QStringLiteral("menuJsonData"), nodes}}}}}}}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// A shortcut entry "S" with two children, then "商品" with one child and "订单" without.
QJsonArray standardNodes(const QString &orderUrl = QStringLiteral("https://mer.toravi.example/o"))
{
    // Both "" and "SEL" as parent mark a first-level entry. Only the address of "O" can vary, so
    // two replies can differ in exactly one field.
    return {node("S", "", "快捷"),
            node("s1", "S", "发布商品", "https://mer.toravi.example/s1"),
            node("s2", "S", "订单查询", "https://mer.toravi.example/s2"),
            node("G", "SEL", "商品", "https://mer.toravi.example/g"),
            node("g1", "G", "商品列表", "https://mer.toravi.example/g1"),
            node("O", "", "订单", orderUrl)};
}

// Runs frameMarket() before it asks for the instance; a test that needs no data pointer still
// calls this for that set-up.
CommonMenuData *menuData()
{
    frameMarket();
    return CommonMenuData::getInstance();
}
} // namespace

// Qt Test runs the private slots in the order they are declared, and there is no init() or
// cleanup() slot here to reset the shared instances in between. The slot ending in _data supplies
// rows to its namesake and is not a test of its own.
class MenuDataTest : public QObject
{
    Q_OBJECT
private slots:
    void treeKeepsReplyOrderAndTwoLevels();
    void firstEntryBecomesTheShortcutMenu();
    void wholeEntriesAreCompared();
    void emptyReplyKeepsThePendingShortcutRefresh();
    void entryOpensThroughTheCatalogue();
    void barMakesReusesAndDropsButtons();
    void cutOffButtonsFadeAndTheArrowsScroll();
    void builtInMenuPictures_data();
    void builtInMenuPictures();
};

void MenuDataTest::treeKeepsReplyOrderAndTwoLevels()
{
    // Child before its parent, a grandchild, a first-level node without id, an orphan.
    const QJsonArray nodes {node("a1", "A", "甲一"),
                            node("A", "", "甲"),
                            node("a11", "a1", "孙"),
                            node(QString(), "SEL", "无号"),
                            node("x1", "X", "孤儿"),
                            node("B", "SEL", "乙"),
                            node("a2", "A", "甲二"),
                            node(QString(), "A", "无号子")};
    // buildTree() is static and works on the array alone, so this test leaves the shared instance
    // untouched.
    const MenuInfo_t menu = CommonMenuData::buildTree(nodes);
    // First-level order follows the reply. The orphan "x1" is dropped instead of being raised to
    // this level.
    QCOMPARE(menu.names, QStringList({"甲", "无号", "乙"}));
    QCOMPARE(menu.ids, QStringList({"A", "", "B"}));
    // "a1" is found although it comes before its parent. The grandchild "a11" and the child
    // without id are left out.
    QCOMPARE(menu.childNames.at(0), QStringList({"甲一", "甲二"}));
    QCOMPARE(menu.childIds.at(0), QStringList({"a1", "a2"}));
    // The entry without id has "" in the id list, and "A" has "" as its parent. Matching the two
    // blindly would hang "甲" under "无号".
    QVERIFY(menu.childNames.at(1).isEmpty());
    QVERIFY(menu.childNames.at(2).isEmpty());
}

void MenuDataTest::firstEntryBecomesTheShortcutMenu()
{
    CommonMenuData *data = menuData();
    data->receiveData(reply(standardNodes()));
    MenuInfo_t menu;
    data->getCommonShortData(menu);
    // "S" is taken out of the main menu, so index 0 is now "商品". Its children come back as
    // parallel lists, names first and ids second.
    QCOMPARE(menu.names, QStringList({"商品", "订单"}));
    QCOMPARE(data->getShortCutData().first, QStringList({"发布商品", "订单查询"}));
    QCOMPARE(data->getShortCutData().second, QStringList({"s1", "s2"}));
}

void MenuDataTest::wholeEntriesAreCompared()
{
    CommonMenuData *data = menuData();
    data->receiveData(reply(standardNodes()));
    // The spy is created after the first reply, so a change from whatever an earlier test left
    // behind is not counted.
    QSignalSpy changed(data, &CommonMenuData::refreashMenuData);
    data->receiveData(reply(standardNodes()));
    QCOMPARE(changed.count(), 0);
    // Only the address of an entry changes: it is taken over all the same.
    data->receiveData(reply(standardNodes(QStringLiteral("https://mer.toravi.example/new"))));
    QCOMPARE(changed.count(), 1);
    MenuInfo_t menu;
    data->getCommonShortData(menu);
    // Index 1 is "订单", because the shortcut entry is no longer in the list.
    QCOMPARE(menu.urls.at(1), QStringLiteral("https://mer.toravi.example/new"));
    // A reply holding only the shortcut entry empties the menu.
    data->receiveData(reply({node("S", "", "快捷"), node("s1", "S", "发布商品")}));
    // The spy's count adds up: one for the new address, one for the emptied menu.
    QCOMPARE(changed.count(), 2);
    data->getCommonShortData(menu);
    // The same variable held two entries above, so this also shows that getCommonShortData()
    // replaces old content even with an empty menu.
    QVERIFY(menu.names.isEmpty());
    // A body that is not JSON changes nothing.
    data->receiveData(QByteArray("<html>"));
    QCOMPARE(changed.count(), 2);
}

void MenuDataTest::emptyReplyKeepsThePendingShortcutRefresh()
{
    CommonMenuData *data = menuData();
    data->receiveData(reply(standardNodes()));
    // Asking for the shortcut menu marks a refresh as pending. The next reply with entries is then
    // used for the shortcuts alone.
    data->getShortCutMenu();
    QVERIFY(data->shortCutRefreshPending());
    data->receiveData(reply(QJsonArray()));
    QVERIFY(data->shortCutRefreshPending());
    QSignalSpy menuChanged(data, &CommonMenuData::refreashMenuData);
    QSignalSpy shortChanged(data, &CommonMenuData::refreashShortMenuData);
    QJsonArray nodes {node("S", "", "快捷"), node("s9", "S", "新快捷"), node("Z", "", "全新")};
    data->receiveData(reply(nodes));
    // The flag must be used up here: left set, it would send the next test's standardNodes() to
    // the shortcuts only.
    QVERIFY(!data->shortCutRefreshPending());
    QCOMPARE(shortChanged.count(), 1);
    QCOMPARE(menuChanged.count(), 0);
    QCOMPARE(data->getShortCutData().first, QStringList {"新快捷"});
    MenuInfo_t menu;
    data->getCommonShortData(menu);
    // "全新" came in the same reply but is not taken over; the main menu still holds the entries of
    // standardNodes().
    QCOMPARE(menu.names, QStringList({"商品", "订单"}));
}

void MenuDataTest::entryOpensThroughTheCatalogue()
{
    CommonMenuData *data = menuData();
    data->receiveData(reply(standardNodes()));
    data->showurl(QStringLiteral("g1"));
    // The third item of the report is the id of the opened entry; the click checks of the bar test
    // read it with value(2).
    QCOMPARE(PluginSet::getInstance()->lastReport(),
             QStringList({"CYWZ", "DBCD", "g1", "常用网址"}));
}

void MenuDataTest::barMakesReusesAndDropsButtons()
{
    CommonMenuData *data = menuData();
    CommonPageMenuBar bar;
    bar.resize(400, 38);
    const QStringList five {"一", "二", "三", "四", "五"};
    bar.setMenuContent(five, QStringList(), 38);
    QCOMPARE(bar.buttons().size(), 5);
    QCOMPARE(bar.buttonLayout()->count(), 6); // five buttons and a stretch
    QCOMPARE(bar.buttons().at(4)->height(), 38);
    QAbstractButton *first = bar.buttons().at(0);
    bar.setMenuContent({"甲", "乙", "丙"}, QStringList(), 38);
    QCOMPARE(bar.buttons().size(), 3);
    // Comparing pointers proves that the button was kept and relabelled, not replaced by a new
    // one.
    QCOMPARE(bar.buttons().at(0), first);
    QCOMPARE(first->text(), QStringLiteral("甲"));
    bar.setMenuContent({"1", "2", "3", "4", "5", "6", "7"}, QStringList(), 38);
    QCOMPARE(bar.buttons().size(), 7);

    // An entry with children gets a hover menu and opens nothing on click.
    data->receiveData(reply(standardNodes()));
    bar.setMenuContent({"商品", "订单"}, QStringList(), 38);
    auto *goods = static_cast<BtnIconStatus *>(bar.buttons().at(0));
    auto *orders = static_cast<BtnIconStatus *>(bar.buttons().at(1));
    QCOMPARE(goods->hoverMenu()->actions().size(), 1);
    // Empties the last report, which would otherwise still hold what an earlier test opened.
    PluginSet::getInstance()->execPlugin(QString(), 1, {});
    goods->click();
    QVERIFY(PluginSet::getInstance()->lastReport().isEmpty());
    orders->click();
    QCOMPARE(PluginSet::getInstance()->lastReport().value(2), QStringLiteral("O"));
    QVERIFY(!orders->isChecked());

    // The entries change places: the reused first button has no children to offer any more.
    data->receiveData(reply({node("S", "", "快捷"),
                             node("s1", "S", "发布商品", "https://mer.toravi.example/s1"),
                             node("O", "", "订单", "https://mer.toravi.example/o"),
                             node("G", "SEL", "商品", "https://mer.toravi.example/g"),
                             node("g1", "G", "商品列表", "https://mer.toravi.example/g1")}));
    bar.setMenuContent({"订单", "商品"}, QStringList(), 38);
    // The variables stay with the positions, not the entries: goods now shows "订单" and orders
    // shows "商品".
    QCOMPARE(bar.buttons().at(0), goods);
    QVERIFY(goods->hoverMenu()->actions().isEmpty());
    QCOMPARE(orders->hoverMenu()->actions().size(), 1);
    QEvent enter(QEvent::Enter);
    // sendEvent() delivers at once, so the menu's visibility can be checked on the next line.
    QApplication::sendEvent(goods, &enter);
    QVERIFY(!goods->hoverMenu()->isVisible());
    // The report already reads "O" from the earlier click on orders; without clearing it, the
    // check below would pass even if this click did nothing.
    PluginSet::getInstance()->execPlugin(QString(), 1, {});
    goods->click();
    QCOMPARE(PluginSet::getInstance()->lastReport().value(2), QStringLiteral("O"));
}

void MenuDataTest::cutOffButtonsFadeAndTheArrowsScroll()
{
    menuData();
    CommonPageMenuBar bar;
    bar.resize(300, 38);
    bar.show();
    // Visibility and global positions are checked below, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QStringList names;
    for (int i = 0; i < 8; ++i)
        names << QStringLiteral("菜单项%1").arg(i);
    bar.setMenuContent(names, QStringList(), 38);
    const QList<QAbstractButton *> buttons = bar.buttons();
    // The row does not fit: once it is laid out both arrows show.
    QTRY_VERIFY(buttons.last()->isVisible()
                && bar.scrollArea()->widget()->width() > bar.scrollArea()->width());
    QTRY_VERIFY(bar.latterButton()->isVisible() && bar.previousButton()->isVisible());
    // A cut-off button must be disabled and also carry the flag for its side: "firsthide" at the
    // left, "lasthide" at the right.
    const auto cut = [](QAbstractButton *button, const char *side) {
        return !button->isEnabled() && button->property(side).toBool();
    };
    // Buttons sit in the scrolled widget, so both edges are compared in global coordinates.
    const int area = bar.scrollArea()->mapToGlobal(QPoint(bar.scrollArea()->width(), 0)).x();
    // The first button that ends right of the visible row, and the one before it.
    int firstCut = -1;
    for (int i = 0; i < buttons.size() && firstCut < 0; ++i) {
        // A button ending exactly at the edge still counts as whole. With an edge at 200 and
        // buttons ending at 70, 140 and 210, firstCut is 2.
        if (buttons.at(i)->mapToGlobal(QPoint(buttons.at(i)->width(), 0)).x() > area)
            firstCut = i;
    }
    // Rules out -1, and also 0, since the button at firstCut - 1 is read below.
    QVERIFY(firstCut > 0);
    QAbstractButton *edge = buttons.at(firstCut);
    QVERIFY(edge);
    QTRY_VERIFY(cut(edge, "lasthide"));
    QVERIFY(buttons.at(firstCut - 1)->isEnabled());
    QVERIFY(buttons.first()->isEnabled());
    QVERIFY(!buttons.first()->property("firsthide").toBool());

    // One page to the right: the first button is cut off at the left now.
    QTest::mouseClick(bar.latterButton(), Qt::LeftButton);
    // Read straight after the click with no waiting, so the scroll has to finish within the click
    // handler.
    QVERIFY(bar.scrollArea()->horizontalScrollBar()->value() > 0);
    QVERIFY(cut(buttons.first(), "firsthide"));
    QTest::mouseClick(bar.previousButton(), Qt::LeftButton);
    QCOMPARE(bar.scrollArea()->horizontalScrollBar()->value(), 0);
    QVERIFY(buttons.first()->isEnabled());

    // When everything fits the arrows go and every button is enabled.
    bar.setMenuContent({QStringLiteral("甲"), QStringLiteral("乙")}, QStringList(), 38);
    QTRY_VERIFY(!bar.latterButton()->isVisible() && !bar.previousButton()->isVisible());
    // Asks the bar again, because the list taken earlier still holds the eight former buttons.
    for (QAbstractButton *button : bar.buttons())
        QVERIFY(button->isEnabled());
}

void MenuDataTest::builtInMenuPictures_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("picture");
    QTest::newRow("own picture") << QStringLiteral("JYGL") << QStringLiteral("JYGL");
    QTest::newRow("last of the list") << QStringLiteral("QYGL") << QStringLiteral("QYGL");
    // An id without a picture of its own falls back to "default"; the next row shows that the
    // lookup is case-sensitive.
    QTest::newRow("any other menu") << QStringLiteral("M0201") << QStringLiteral("default");
    QTest::newRow("case counts") << QStringLiteral("jygl") << QStringLiteral("default");
}

void MenuDataTest::builtInMenuPictures()
{
    QFETCH(QString, id);
    QFETCH(QString, picture);
    const QStringList paths = menuData()->getCommonMenuIcon(id);
    const QString folder = QStringLiteral(":/commonmenu/Resource/cmomonmenu/");
    // The second and third picture are the same hover file.
    QCOMPARE(paths,
             QStringList({folder + picture + ".png",
                          folder + picture + "_hover.png",
                          folder + picture + "_hover.png"}));
    // QPixmap is null when a file cannot be loaded, so this proves that the resources exist and
    // not just that the paths are spelled as expected.
    for (const QString &path : paths)
        QVERIFY2(!QPixmap(path).isNull(), qPrintable(path));
}

// The class has Q_OBJECT inside a .cpp file, so its moc output must be included here, after the
// declaration.
TORAVI_TEST_CLASS(MenuDataTest)
#include "MenuDataTest.moc"
