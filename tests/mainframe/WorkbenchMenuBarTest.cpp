/*
 * Drives the workbench's first-level menu bar and the panel of child entries with made-up menus,
 * and checks the resulting buttons, signals, positions and heights. feedMenu pushes a menu into
 * the CommonMenuData singleton; the bar builds its buttons from it, and a panel is opened on the
 * index of one of its entries. One slot fetches its menu from the fake market instead, and another
 * a skin picture. The singletons outlive a slot, so a slot feeds the menu it needs, and the one
 * that changes the supplier type sets it back.
 */
#include "tests/support/TestSupport.h"

#include "FrameMarket.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "homepage/HomePageSecondMenu.h"
#include "homepage/MenuButton.h"
#include "homepage/homePageMenuWidget.h"
#include "homepage/homepageMenuData.h"
#include "mainframe/PluginSet.h"
#include "net/NetWorkProc.h"
#include "services/CommonMenuData.h"
#include "settings/skinManagerApi.h"
#include "widgets/CommonTipMenu.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The url ends in the id, so a test can tell from the address which entry was opened.
QJsonObject node(const QString &id, const QString &parent, const QString &name)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("parent"), parent},
            {QStringLiteral("menuName"), name},
            {QStringLiteral("url"), QStringLiteral("https://mer.toravi.example/") + id}};
}

// Nests the nodes as a getUserMenu answer and hands it over as bytes, so the parsing is exercised
// too. Callers compare the buttons straight after this call, so the bar has to follow the menu
// without waiting for the event loop.
void feedMenu(const QJsonArray &nodes)
{
    const QJsonObject body {
        {QStringLiteral("vm_responseContent"),
         QJsonObject {{QStringLiteral("vm_body"),
                       QJsonObject {{QStringLiteral("getUserMenu"),
                                     QJsonObject {{QStringLiteral("menuJsonData"), nodes}}}}}}}};
    CommonMenuData::getInstance()->receiveData(QJsonDocument(body).toJson());
}

// The shortcut entry first, then first-level menus; "G" has n children, "O" none.
QJsonArray standardMenu(int children = 3, int extraFirstLevel = 0)
{
    // "G" hangs below "SEL" and "O" has no parent, yet both become first-level buttons. "S" does
    // not: its child "s1" goes to the shortcut menu.
    QJsonArray nodes {node("S", "", "快捷"), node("s1", "S", "发布商品"), node("G", "SEL", "商品")};
    // The ids count from 0, as the panel's button ids do: three children give g0, g1 and g2.
    for (int i = 0; i < children; ++i)
        nodes.append(node(QStringLiteral("g%1").arg(i), "G", QStringLiteral("子菜单%1").arg(i)));
    nodes.append(node("O", "", "订单"));
    // The extras come after "O", so "G" keeps index 0 and "O" index 1 whatever the arguments.
    for (int i = 0; i < extraFirstLevel; ++i)
        nodes.append(
            node(QStringLiteral("X%1").arg(i), "", QStringLiteral("很长的一级菜单%1").arg(i)));
    return nodes;
}

void setSupplierType(const QString &type)
{
    // Changes one field of the stored record and writes the whole record back, which keeps the
    // other user data.
    userinfo_t info = CommonData::getInstance()->getUserInfo();
    if (info.userName.isEmpty())
        info.userName = QStringLiteral("menu_bar_shop");
    info.supplierType = type;
    CommonData::getInstance()->setUserInfo(info);
}

} // namespace

// Qt Test runs the slots in the order of their declaration and calls a slot once for each row of
// its _data twin.
class WorkbenchMenuBarTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void buttonsFollowTheUserMenu();
    void selectingOpensTabOrAsksForThePanel();
    void arrowsScrollAnOverflowingRow();
    void shortcutMenuOpensOnlyWhenChecked();
    void shortcutMenuClosesOnAPressOutsideEscapeAndPageChange_data();
    void shortcutMenuClosesOnAPressOutsideEscapeAndPageChange();
    void panelIsPlacedInsideThePage_data();
    void panelIsPlacedInsideThePage();
    void panelHeightFollowsTheChildren_data();
    void panelHeightFollowsTheChildren();
    void leavingThePanelClosesItAndTellsTheBar();
    void childClickOpensThroughTheCatalogue();
    void customTypesMarkNewEntries();
    void imageSkinPaintsItsPictureUntilAColourSkin();
};

void WorkbenchMenuBarTest::initTestCase()
{
    setSupplierType(QStringLiteral("S"));
}

void WorkbenchMenuBarTest::buttonsFollowTheUserMenu()
{
    homePageMenuWidget bar;
    QVERIFY(bar.buttons().isEmpty());
    feedMenu(standardMenu());
    // "G" and "O" make the two buttons; the shortcut entry "S" is left out.
    QCOMPARE(bar.buttons().size(), 2);
    QCOMPARE(bar.buttons().at(0)->text(), QString()); // the button draws its own text
    QVERIFY(bar.buttons().at(0)->hasChildren());
    QVERIFY(!bar.buttons().at(1)->hasChildren());
    feedMenu(standardMenu(2, 2));
    // A second menu replaces the first instead of adding to it: G, O, X0 and X1 make 4, not 6.
    QCOMPARE(bar.buttons().size(), 4);
    QCOMPARE(bar.findChild<QLabel *>(QStringLiteral("label_name"))->text(),
             QStringLiteral("工作台"));
}

void WorkbenchMenuBarTest::selectingOpensTabOrAsksForThePanel()
{
    homePageMenuWidget bar;
    feedMenu(standardMenu());
    // The spies start after the menu is fed, so signals sent while the buttons are built are not
    // counted.
    QSignalSpy show(&bar, &homePageMenuWidget::signalSecondMenuShow);
    QSignalSpy hide(&bar, &homePageMenuWidget::signalSecondMenuHide);
    QSignalSpy uncheck(&bar, &homePageMenuWidget::signalUncheckBtn);
    QSignalSpy tabs(CommonMethod::getInstance(), &CommonMethod::addTabPage);
    MenuButton *orders = bar.buttons().at(1);
    // "O" has no children: the click opens its url in a tab and asks the bar's other selection to
    // clear, but never asks for the panel.
    orders->click();
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(tabs.first().at(1).toString(), QStringLiteral("https://mer.toravi.example/O"));
    QCOMPARE(uncheck.count(), 1);
    QCOMPARE(show.count(), 0);

    MenuButton *goods = bar.buttons().at(0);
    // Sends the button's signal directly, so the bar's answer is tested without the button's own
    // click handling.
    emit goods->signalBtnSelected(true);
    QCOMPARE(show.count(), 1);
    QCOMPARE(show.first().at(0).toInt(), 0);
    const QRect rect = goods->geometry();
    // The middle of the button in the bar's coordinates: left plus right edge, halved, then moved
    // by the row's offset and the scroll position. The right edge is left + width - 1, so left 100
    // and width 80 give (100 + 179) / 2 = 139 before the move. Integer division drops the half,
    // and the bar has to round the same way.
    const int expected = (rect.left() + rect.left() + rect.width() - 1) / 2
        + bar.findChild<QWidget *>(QStringLiteral("widget_menu"))->x()
        - bar.scrollArea()->horizontalScrollBar()->value();
    QCOMPARE(show.first().at(1).toInt(), expected);
    // Deselecting reports a hide and must not repeat the show, hence the unchanged count below.
    emit goods->signalBtnSelected(false);
    QCOMPARE(hide.count(), 1);
    QCOMPARE(show.count(), 1);
}

void WorkbenchMenuBarTest::arrowsScrollAnOverflowingRow()
{
    homePageMenuWidget bar;
    bar.resize(700, 70);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    auto *previous = bar.findChild<QPushButton *>(QStringLiteral("btn_previous"));
    auto *latter = bar.findChild<QPushButton *>(QStringLiteral("btn_latter"));
    feedMenu(standardMenu(1, 0));
    QTRY_VERIFY(bar.buttons().size() == 2);
    // Gives a late layout pass time to run. Without the pause the check below could pass before
    // the arrows had been worked out.
    QTest::qWait(120);
    QVERIFY(!previous->isVisible());
    feedMenu(standardMenu(1, 8));
    QTRY_VERIFY(latter->isVisible());
    QVERIFY(previous->isVisible());
    // A new row starts at its left end, so both arrows show but only the right one can be used.
    QVERIFY(!previous->isEnabled());
    QVERIFY(latter->isEnabled());
    // A button cut at the right edge is disabled and marked.
    MenuButton *last = bar.buttons().last();
    QVERIFY(!last->isEnabled());
    QVERIFY(last->property("lasthide").toBool());

    QScrollBar *scroll = bar.scrollArea()->horizontalScrollBar();
    // The loop does not run the event loop between clicks, so a click has to move the row and
    // update the arrows before it returns; otherwise this would never end.
    while (latter->isEnabled())
        latter->click();
    QCOMPARE(scroll->value(), scroll->maximum());
    QVERIFY(previous->isEnabled());
    // At the right end the last button is wholly in view, so it is usable again and carries
    // neither mark.
    QVERIFY(last->isEnabled());
    QVERIFY(!last->property("lasthide").toBool());
    QVERIFY(!last->property("firsthide").toBool());
    while (previous->isEnabled())
        previous->click();
    QCOMPARE(scroll->value(), 0);
    QVERIFY(latter->isEnabled());
    QVERIFY(bar.buttons().first()->isEnabled());
}

void WorkbenchMenuBarTest::shortcutMenuOpensOnlyWhenChecked()
{
    homePageMenuWidget bar;
    feedMenu(standardMenu());
    // New shortcut data may fill the menu, but must not open it while its button is unchecked.
    emit CommonMenuData::getInstance()->refreashShortMenuData();
    QVERIFY(bar.shortcutMenu()->isHidden());
    auto *shortcut = bar.findChild<QPushButton *>(QStringLiteral("btn_shortcut"));
    shortcut->click();
    QVERIFY(shortcut->isChecked());
    QVERIFY(bar.shortcutMenu()->isVisible());
    // "s1" is the one child of "S".
    QCOMPARE(bar.shortcutMenu()->actions().size(), 1);
    bar.shortcutMenu()->actions().first()->trigger();
    QCOMPARE(PluginSet::getInstance()->lastReport(),
             QStringList({"CYWZ", "DBCD", "s1", "常用网址"}));
    // Triggering the entry must have left the button checked: this click unchecks it and hides the
    // menu, while from the unchecked state it would open the menu as the first click did.
    shortcut->click();
    QVERIFY(bar.shortcutMenu()->isHidden());
}

void WorkbenchMenuBarTest::shortcutMenuClosesOnAPressOutsideEscapeAndPageChange_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("press on the page") << "press";
    QTest::newRow("escape") << "escape";
    QTest::newRow("page change") << "page";
}

void WorkbenchMenuBarTest::shortcutMenuClosesOnAPressOutsideEscapeAndPageChange()
{
    QFETCH(QString, how);
    // Two pages as the main window's stack holds them: the home page with the bar, and another.
    QStackedWidget pages;
    // The stack takes ownership of its pages, and the home page owns the bar and the area below
    // it, so nothing is deleted by hand.
    auto *home = new QWidget;
    auto *bar = new homePageMenuWidget(home);
    auto *below = new QWidget(home);
    auto *layout = new QVBoxLayout(home);
    layout->addWidget(bar);
    layout->addWidget(below, 1);
    pages.addWidget(home);
    pages.addWidget(new QWidget);
    pages.resize(1200, 500);
    pages.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pages));
    feedMenu(standardMenu());
    auto *shortcut = bar->findChild<QPushButton *>(QStringLiteral("btn_shortcut"));
    QTest::mouseClick(shortcut, Qt::LeftButton);
    QTRY_VERIFY(bar->shortcutMenu()->isVisible());
    QVERIFY(shortcut->isChecked());
    // A press in the menu itself keeps it.
    QTest::mousePress(bar->shortcutMenu(), Qt::LeftButton, {}, QPoint(2, 2));
    // Closing might happen a moment after the press, so the menu gets time to go wrong before it
    // is checked.
    QTest::qWait(20);
    QVERIFY(bar->shortcutMenu()->isVisible());

    // Nothing here moves the focus: no focus-out closes it.
    if (how == QLatin1String("press"))
        QTest::mouseClick(below, Qt::LeftButton, {}, QPoint(20, 20));
    else if (how == QLatin1String("escape"))
        QTest::keyClick(&pages, Qt::Key_Escape);
    else
        pages.setCurrentIndex(1);
    // The three ways end alike: the menu is hidden and its button unchecked, so the next click
    // opens it again.
    QTRY_VERIFY(bar->shortcutMenu()->isHidden());
    QVERIFY(!shortcut->isChecked());
}

void WorkbenchMenuBarTest::panelIsPlacedInsideThePage_data()
{
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("left");
    // The rows agree with this rule: start at pos - 510, raise it to at least 130, cut it to
    // pageWidth - 1150, and never go below 0. For 1400 and 400 that is -110, raised to 130; for
    // 1200 and 900 it is 390, cut to 50; for 1000 and 900 the cut gives -150, so 0. The right
    // limit therefore wins over the left one.
    QTest::newRow("left bound") << 1400 << 400 << 130;
    QTest::newRow("right bound") << 1400 << 1300 << 250;
    QTest::newRow("centred") << 2000 << 800 << 290;
    QTest::newRow("narrow page") << 1200 << 900 << 50;
    QTest::newRow("narrower than the panel needs") << 1000 << 900 << 0;
}

void WorkbenchMenuBarTest::panelIsPlacedInsideThePage()
{
    QFETCH(int, pageWidth);
    QFETCH(int, pos);
    QFETCH(int, left);
    feedMenu(standardMenu());
    QWidget page;
    page.resize(pageWidth, 600);
    // Declared after its parent so that it is destroyed first. The other way round, the page would
    // delete a child that lives on the stack.
    HomePageSecondMenu panel(&page);
    panel.onSecondMenuShow(0, pos);
    QCOMPARE(panel.leftPosition(), left);
    // The page is never shown, so isVisible() would be false here; the panel keeps its own state.
    QVERIFY(panel.isShown());
    // leftPosition() gives the target at once, while the real position is polled because it may be
    // reached later.
    QTRY_COMPARE(panel.pos(), QPoint(left, 70));
}

void WorkbenchMenuBarTest::panelHeightFollowsTheChildren_data()
{
    QTest::addColumn<int>("children");
    QTest::addColumn<int>("height");
    // The heights follow 30 + 55 for each started row of six: 7 children need two rows, 30 + 110 =
    // 140, and 13 need three, 30 + 165 = 195. With no children the bare 30 remain.
    QTest::newRow("none") << 0 << 30;
    QTest::newRow("six") << 6 << 85;
    QTest::newRow("seven") << 7 << 140;
    QTest::newRow("twelve") << 12 << 140;
    QTest::newRow("thirteen") << 13 << 195;
}

void WorkbenchMenuBarTest::panelHeightFollowsTheChildren()
{
    QFETCH(int, children);
    QFETCH(int, height);
    feedMenu(standardMenu(children));
    QWidget page;
    page.resize(1400, 600);
    HomePageSecondMenu panel(&page);
    panel.onSecondMenuShow(0, 400);
    QCOMPARE(panel.height(), height);
    QCOMPARE(panel.buttonGroup()->buttons().size(), children);
    // Only the custom merchant types get "new" badges.
    QVERIFY(panel.badges().isEmpty());
}

void WorkbenchMenuBarTest::leavingThePanelClosesItAndTellsTheBar()
{
    feedMenu(standardMenu());
    QWidget page;
    page.resize(1400, 600);
    HomePageSecondMenu panel(&page);
    QSignalSpy hidden(&panel, &HomePageSecondMenu::signalSecondMenuHide);
    QSignalSpy mask(&panel, &HomePageSecondMenu::signalMaskWidgetHide);
    panel.onSecondMenuShow(0, 400);
    // Closing on request from outside: the panel does not report back with signalSecondMenuHide,
    // as the caller already knows.
    panel.onSecondMenuHide();
    QVERIFY(!panel.isShown());
    QCOMPARE(hidden.count(), 0);
    // wait() counts only signals that come after it starts, so the mask has to be released with a
    // delay, not inside onSecondMenuHide().
    QVERIFY(mask.wait(1000));

    panel.onSecondMenuShow(0, 400);
    // The events are sent by hand, so the result does not depend on where the real pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&panel, &enter);
    QVERIFY(panel.onSecondmenuMouseIn());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&panel, &leave);
    // Here the panel closes by itself and has to tell the bar, which could not know otherwise.
    QCOMPARE(hidden.count(), 1);
    QVERIFY(!panel.isShown());
    // The pointer is back over the first-level row: the mask stays.
    mask.clear();
    // Must come within the delay after the leave event, since it calls off the pending release of
    // the mask.
    panel.onInFirstMenuArea(true);
    // Success means that the wait runs out, so this line takes the full half second.
    QVERIFY(!mask.wait(500));
}

void WorkbenchMenuBarTest::childClickOpensThroughTheCatalogue()
{
    feedMenu(standardMenu(3));
    QWidget page;
    page.resize(1400, 600);
    HomePageSecondMenu panel(&page);
    QSignalSpy hidden(&panel, &HomePageSecondMenu::signalSecondMenuHide);
    panel.onSecondMenuShow(0, 400);
    // Id 2 is the third child, "g2". The id in the report differs from the shortcut test's "s1",
    // so a report left over from there cannot pass.
    panel.buttonGroup()->button(2)->click();
    QCOMPARE(PluginSet::getInstance()->lastReport(),
             QStringList({"CYWZ", "DBCD", "g2", "常用网址"}));
    QCOMPARE(hidden.count(), 1);
    QVERIFY(!panel.isShown());
}

void WorkbenchMenuBarTest::customTypesMarkNewEntries()
{
    // Set before the menu is fetched and the panel opened, as the badges depend on the type.
    setSupplierType(QStringLiteral("C"));
    frameMarket();
    NetWorkProc::getInstance()->setLogFlag(true);
    homepageMenuData *tree = homepageMenuData::getInstance();
    QSignalSpy loaded(tree, &homepageMenuData::signalRefreshMenuData);
    tree->refreshMenuDate();
    MenuInfo_t menu;
    // The comma expression reads the menu again on each poll, because the answer to the refresh
    // arrives later.
    QTRY_VERIFY_WITH_TIMEOUT((tree->getMenuData(menu), menu.names.contains(QStringLiteral("营销"))),
                             5000);
    // The order of the fetched menu is the fake's affair, so the index is looked up by name.
    const int marketing = menu.names.indexOf(QStringLiteral("营销"));
    QWidget page;
    page.resize(1400, 600);
    HomePageSecondMenu panel(&page);
    page.show();
    panel.onSecondMenuShow(marketing, 400);
    QCOMPARE(panel.buttonGroup()->buttons().size(), 2);
    // The fake marks the second entry of this menu as new.
    QCOMPARE(panel.badges().size(), 1);
    QLabel *badge = panel.badges().first();
    QAbstractButton *marked = panel.buttonGroup()->button(1);
    // The badge hangs over the button's upper right: a button at (20, 40) puts it at (152, 35). It
    // is polled because the buttons may still be moved by the layout.
    QTRY_COMPARE(badge->pos(), QPoint(marked->x() + 132, marked->y() - 5));
    QCOMPARE(badge->size(), QSize(28, 15));
    // Puts back the type from initTestCase, since CommonData is shared with the slots that follow.
    setSupplierType(QStringLiteral("S"));
}

void WorkbenchMenuBarTest::imageSkinPaintsItsPictureUntilAColourSkin()
{
    FakeMarket &fake = frameMarket();
    NetWorkProc::getInstance()->setLogFlag(true);
    // Much narrower than the bar, so the corner near the right edge turns red only if the picture
    // covers the whole width. PNG is lossless, which allows an exact colour comparison.
    QImage picture(200, 70, QImage::Format_RGB32);
    picture.fill(QColor(200, 0, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    const QString path = QStringLiteral("/fakeimg/skin/menu-red.png");
    fake.setAlwaysReply(path, FakeReply::raw(png, "image/png"));
    homePageMenuWidget bar;
    bar.resize(800, 70);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    HomeFrameDataStr::skinColorStr skin;
    skin.skinType = QStringLiteral("02");
    skin.colorNumberBegin = QStringLiteral("#009AFF");
    skin.colorNumberEnd = QStringLiteral("#0066FF");
    skin.menuImg = fake.url(path);
    emit skinManagerApi::getInstance()->skinSetting(skin);
    // Grabs the bar anew on each call, so polling sees the current painting.
    const auto corner = [&bar] {
        return QColor(bar.grab().toImage().pixel(bar.width() - 3, 3));
    };
    QTRY_COMPARE_WITH_TIMEOUT(corner(), QColor(200, 0, 0), 5000);
    // menuImg is still set; the changed type alone has to make the bar drop the picture.
    skin.skinType = QStringLiteral("01");
    emit skinManagerApi::getInstance()->skinSetting(skin);
    QTRY_VERIFY(corner() != QColor(200, 0, 0));
    // The market is shared, so the fixed reply must not outlast this slot.
    fake.clearScriptedReplies(path);
}

TORAVI_TEST_CLASS(WorkbenchMenuBarTest)
#include "WorkbenchMenuBarTest.moc"
