/*
 * Drives a real MacFrame against the fake marketplace and checks what the user would meet: tabs
 * and pages, title bar, menus, quitting and the bottom bar. The server is started before the first
 * window and the account is reset before each case; the cases then build their own frame on the
 * stack, so tabs and pages do not carry over. Singletons do carry over: CommonData, MenuFunction,
 * ControlManagerClass and the toast live for the whole run, so cases clear the toast or count from
 * an earlier value. Actions go in as signals of the frame's parts or as direct calls, and results
 * that come through the event loop are awaited with the QTRY macros. Exits are caught by running
 * the application's own loop.
 */
#include "tests/support/TestSupport.h"

#include "FakeMarket.h"
#include "FrameMarket.h"
#include "FrameRoutes.h"
#include "app/AppPaths.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/ControlManagerClass.h"
#include "app/StorUsedHisData.h"
#include "commodity/manager/CommidityInitBottomWidget.h"
#include "homepage/UseHisWidget.h"
#include "homepage/homepageLink.h"
#include "login/DatabaseAccesss.h"
#include "login/UserinfoStr.h"
#include "mainframe/CommonPageWidget.h"
#include "mainframe/CustomTab.h"
#include "mainframe/CustomTabBar.h"
#include "mainframe/HomeBottomWidget.h"
#include "mainframe/LeftToolWidgetNew.h"
#include "mainframe/MacFrame.h"
#include "mainframe/MenuBar.h"
#include "mainframe/OwnWindowSizing.h"
#include "mainframe/SearchLineEditNew.h"
#include "mainframe/TabWidget.h"
#include "mainframe/TitleToolWidget.h"
#include "mainframe/TrayManagement.h"
#include "net/NetWorkProc.h"
#include "services/MenuFunction.h"
#include "settings/UpdateVersion.h"
#include "trade/manager/TradeBottomInfoWidget.h"
#include "web/DownloadInfoBottomWIdget.h"
#include "web/WebEngineView.h"
#include "web/webDownloadRecord.h"
#include "widgets/QCusToolTip.h"
#include "widgets/mac_FunctionBtn.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QEventLoop>
#include <QFrame>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

namespace {
// The server is a function-local static behind frameMarket, so later calls return the same running
// one, with the request counts of earlier cases still in it.
FakeMarket &market()
{
    return frameMarket();
}

// Replaces the user held by CommonData. A frame takes the role while it is being built, so a case
// that needs another role has to call this before it declares its MacFrame.
void setAccount(const QString &roleType)
{
    userinfo_t info;
    info.userName = QStringLiteral("demo");
    info.accountName = QStringLiteral("demo");
    info.shopName = QStringLiteral("示例店铺");
    info.roleType = roleType;
    info.supplierType = QStringLiteral("C");
    CommonData::getInstance()->setUserInfo(info);
}

// Runs the application's event loop until the frame ends it; returns the code. The
// application's own loop (not a local one) also clears the quit state the exit leaves behind, so
// later waits still run.
int runUntilExit(const std::function<void()> &trigger)
{
    // Queued with no delay so that it fires inside exec(): QCoreApplication::exit does nothing
    // while no loop is running, and an exit asked for here directly would be lost.
    QTimer::singleShot(0, trigger);
    // Ends a loop that the frame does not end. After 20 seconds exec() returns -100, a code no
    // case expects, so the comparison fails instead of the run hanging. The timer dies with this
    // call and cannot end a later loop.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-100); });
    guard.start(20000);
    return QCoreApplication::exec();
}

// Every row tab shows the container page at its position.
bool tabsAndPagesInStep(MacFrame &frame)
{
    // The home tab is not part of this row. Row index 0 is the first page tab, while TabWidget's
    // own numbering has home at 0 and that same tab at 1.
    CustomTabBar *row = frame.tabWidget()->tabBar();
    CommonPageWidget *container = frame.pageContainer();
    // Equal counts come first, so that pageAt(i) has a page for every row index below.
    if (row->count() != container->pageCount())
        return false;
    // Native pages are told apart by the class name in their meta-object. A kind not listed gives
    // an empty name, which no page inherits, so a new kind has to be added here before a case
    // using it calls this check.
    const QMap<int, QString> classes {{PageCommodity, "CommodityManagerWindow"},
                                      {PageTrade, "TradeManageWindow"},
                                      {PageAppCenter, "AppCenterWidget"},
                                      {PageDownload, "DownloadManagerWidget"},
                                      {PageWaybillTemplate, "TradeTemplateManagerWindow"}};
    for (int i = 0; i < row->count(); ++i) {
        QWidget *page = container->pageAt(i);
        const int kind = row->tabAt(i)->pageType();
        // Web pages are known by a dynamic property, not by their class.
        if (kind == PageWeb) {
            if (!page->property("web").toBool())
                return false;
        } else if (!page->inherits(classes.value(kind).toLatin1().constData())) {
            // The array from toLatin1() lives until the whole condition has been evaluated, so the
            // pointer handed to inherits() stays valid for the call.
            return false;
        }
    }
    // Reached when the counts match and each position holds the right kind of page. Titles and the
    // active index are not compared, so cases check those themselves.
    return true;
}

// The text of the refusal toast.
QString toastText()
{
    // The toast is one shared widget that still holds the text of an earlier refusal, so a case
    // that expects the same or a new message empties it first with setText.
    return QCusToolTip::getInstance()->findChild<QLabel *>(QStringLiteral("msgLabel"))->text();
}

// Returns an address, not a title: the page served there carries the given name as its title,
// which the cases then wait for on the tab or the view.
QString webTitle(const QString &name)
{
    return market().url(FrameRoutes::pagePath(name));
}
} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data supplies the
// rows for its namesake, and init runs again before every row.
class MacFrameTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void windowIsBuiltWithItsRows();
    void otherAccountsGetNoShopServices();
    void nativePageOpensOnceAndTabsFollowPages();
    void refusedCloseKeepsTheTabAndItsPage();
    void webTabShowsThePageTitle();
    void webTabNamesNeverShowTheAddress();
    void webTabKeepsItsNameWhenTheServerGoes_data();
    void webTabKeepsItsNameWhenTheServerGoes();
    void loggedAddressesDropTheirQuery();
    void webPagesAreLimitedWithoutLosingStep();
    void newWindowIsRefusedWhenTheRowIsFull();
    void pageOpeningAWindowGetsANewTab();
    void bridgeOnlyForPlatformPages();
    void copyAddressPutsTheWebUrlOnTheClipboard();
    void toolRowActsOnTheActiveTab();
    void searchHistoryClosesWhenTheTabChanges();
    void titleBarDragsAndZoomsTheWindow();
    void fullScreenHidesTheWindowButtons();
    void bareDisplayGetsTheZoomedAndFullScreenSizes();
    void fullScreenIsToldAndLeftByEscapeOrTheGreenButton_data();
    void fullScreenIsToldAndLeftByEscapeOrTheGreenButton();
    void windowMenuKeepsItsEntriesOnceADialogHasClosed();
    void closeButtonHidesAndTheWindowComesBack();
    void trayQuitEndsWithOneAndWritesTheLogout();
    void closeWithoutATrayMinimises();
    void menuQuitTakesTheTraysRoad();
    void changeAccountAsksAndEndsWithTwo();
    void declinedChangeKeepsTheProgram();
    void bottomBarFollowsPagesAndDownloads_data();
    void bottomBarFollowsPagesAndDownloads();
    void versionCheckRepeatsEveryThreeHours();
};

void MacFrameTest::initTestCase()
{
    // The first call exports the server's address and has CommonData set its base path. Both have
    // to happen before a MacFrame is built, or it would not be pointed at the fake server.
    market();
}

void MacFrameTest::init()
{
    // Undoes the role a previous case may have set, so no case has to restore it.
    setAccount(QStringLiteral("01"));
}

void MacFrameTest::windowIsBuiltWithItsRows()
{
    MacFrame frame;
    QCOMPARE(frame.objectName(), QStringLiteral("MacFrame"));
    QCOMPARE(frame.windowTitle(), QStringLiteral("Toravi助手-工作台"));
    // Checked before the event loop runs: once the maximise timer fires, the window no longer has
    // its normal size.
    QCOMPARE(frame.size(), QSize(1282, 682));
    QCOMPARE(frame.maximiseTimer()->interval(), 300);
    // The name doubles as the failure message, so a missing row identifies itself.
    for (const char *name : {"title_widget",
                             "tool_widget",
                             "bottom_widget",
                             "widgets",
                             "op_widget",
                             "tab_widget",
                             "right_tool_widget",
                             "left_tool_widget",
                             "search_widget"})
        QVERIFY2(frame.findChild<QWidget *>(QString::fromLatin1(name)), name);
    // The leading spaces belong to the title and are compared too.
    QCOMPARE(frame.tabWidget()->homeTab()->title(), QStringLiteral("      主页"));
    QCOMPARE(frame.pageStack()->currentWidget(), frame.homePage());

    // The window is centred in the available area, its origin included.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Integer halves of what is left over: an area of 1920 x 1080 at the origin puts the window at
    // x = (1920 - 1282) / 2 = 319 and y = (1080 - 682) / 2 = 199.
    QCOMPARE(frame.pos(),
             QPoint(area.x() + (area.width() - 1282) / 2, area.y() + (area.height() - 682) / 2));

    // module_id.ini names the main window; a web tab names the tab strip.
    QSettings module(CommonData::getInstance()->commonDir() + QStringLiteral("/module_id.ini"),
                     QSettings::IniFormat);
    // The key is stored with the spelling curMuduleId, so it has to be read with the same one.
    QCOMPARE(module.value(QStringLiteral("dpRecord/curMuduleId")).toString(),
             QStringLiteral("MacFrame"));

    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // The 300 ms single shot maximises the window (its button toggles, so it is not fired twice).
    QTRY_VERIFY(frame.isMaximized());
    // Every row spans the window; the pages sit between tool row and bottom bar.
    const int inner = frame.width() - 2;
    // The rows get their new width when the maximised size is laid out, which may come after the
    // window state has changed. Once this one has followed, the others are compared without
    // waiting.
    QTRY_COMPARE(frame.titleWidget()->width(), inner);
    QCOMPARE(frame.toolWidget()->width(), inner);
    QCOMPARE(frame.bottomWidget()->width(), inner);
    // A window 1000 high with a getInfactHeight() of 30 leaves 1000 - 2 - 36 - 38 - 30 = 894 for
    // the pages. The page area gives up getInfactHeight(), whereas the bar's top edge below is
    // worked out from its full height(); the two measures are not interchangeable.
    QCOMPARE(frame.pageStack()->height(),
             frame.height() - 2 - 36 - 38 - frame.bottomWidget()->getInfactHeight());
    QCOMPARE(frame.bottomWidget()->y(), frame.height() - 2 - frame.bottomWidget()->height());
}

void MacFrameTest::otherAccountsGetNoShopServices()
{
    // Overrides the role from init, and has to come before the frame, whose tools and menu band
    // are set up for the account as it is built.
    setAccount(QStringLiteral("02"));
    MacFrame frame;
    QCOMPARE(frame.rightTools()->disabledModules(), 7);
    QCOMPARE(frame.tabWidget()->homeTab()->title(), QStringLiteral("      主页"));
    // The menu band above the pages is a mere shadow for them.
    QCOMPARE(frame.pageContainer()->findChild<QWidget *>(QStringLiteral("topWidget"))->height(),
             15);
    // The tooltip is there as soon as the frame is built; the window has not been shown.
    QVERIFY(!frame.tray()->trayIcon()->toolTip().isEmpty());
}

void MacFrameTest::nativePageOpensOnceAndTabsFollowPages()
{
    MacFrame frame;
    frame.show();
    CustomTabBar *row = frame.tabWidget()->tabBar();
    frame.addTabPage(PageCommodity, QStringLiteral("商品管理"));
    frame.addTabPage(PageTrade, QStringLiteral("交易管理"));
    frame.addTabPage(PageDownload, QStringLiteral("下载管理"));
    // A new tab goes in at the front, so the row now reads download (0), trade (1), commodity (2).
    QCOMPARE(row->count(), 3);
    QVERIFY(tabsAndPagesInStep(frame));
    // A second request switches to the open page and its tab.
    frame.addTabPage(PageCommodity, QStringLiteral("商品管理"));
    QCOMPARE(row->count(), 3);
    // The repeated request leaves the commodity tab at index 2 and only makes it current; it is
    // not moved to the front.
    QCOMPARE(row->currentIndex(), 2);
    QCOMPARE(frame.pageStack()->currentWidget(), frame.pageContainer());
    QVERIFY(frame.pageContainer()->stack()->currentWidget()->inherits("CommodityManagerWindow"));
    // Closing the middle tab closes its page, and the rest stay in step.
    row->closeTab(row->tabAt(1));
    // Trade was at index 1. What remains is download (0) and commodity (1), in the row and in the
    // container alike.
    QCOMPARE(row->count(), 2);
    QVERIFY(tabsAndPagesInStep(frame));
    // Choosing a tab shows its page; the home tab the home page.
    row->setActiveIndex(0);
    QVERIFY(frame.pageContainer()->stack()->currentWidget()->inherits("DownloadManagerWidget"));
    // The value 4 selects the home tab, as the next check shows. The page tabs stay open behind
    // it.
    frame.tabWidget()->processShortKey(4);
    QCOMPARE(frame.pageStack()->currentWidget(), frame.homePage());
    // Closing every tab returns to the home page.
    row->setActiveIndex(0);
    // Acts on whichever tab is current. The first call closes download and leaves commodity to the
    // second, which empties the row.
    row->closeCurrentTab();
    row->closeCurrentTab();
    QCOMPARE(frame.pageContainer()->pageCount(), 0);
    QCOMPARE(frame.pageStack()->currentWidget(), frame.homePage());
}

// Closing a template tab is put to the editor first, through a signal that returns a string. The
// row may drop the tab only after the answer, or tab and page would fall out of step.
void MacFrameTest::refusedCloseKeepsTheTabAndItsPage()
{
    MacFrame frame;
    CustomTabBar *row = frame.tabWidget()->tabBar();
    frame.addTabPage(PageWaybillTemplate, QStringLiteral("运单模板"));
    frame.addTabPage(PageDownload, QStringLiteral("下载管理"));
    // The template editor holds unsaved changes and keeps its page open.
    QString answer = QStringLiteral("ignoreClose");
    // Serves as the context of the connection. Declared after the answer, it is destroyed before
    // it, which cuts the connection while the string the lambda refers to still exists.
    QObject editor;
    // The answer is the return value of the emitted signal, and a slot's return value reaches the
    // emitter only through a direct connection. The string is captured by reference, so changing
    // it later changes the verdict without connecting again.
    connect(
        ControlManagerClass::getInstance(),
        &ControlManagerClass::signalClosedMainTab,
        &editor,
        [&answer] { return answer; },
        Qt::DirectConnection);
    QSignalSpy switched(frame.tabWidget(), &TabWidget::tabSwitch);
    // Neither the template's background tab nor, once active, the close command closes it.
    row->closeTab(row->tabAt(1));
    // The template tab was opened first and so stands at index 1, behind the active download tab.
    QCOMPARE(row->count(), 2);
    // No tabSwitch means that the refused close did not even briefly show another page.
    QVERIFY(switched.isEmpty());
    // Counted with home at 0, so 1 is the download tab at row index 0.
    QCOMPARE(frame.tabWidget()->getActtiveIndex(), 1);
    row->setActiveIndex(1);
    // Drops whatever choosing the tab reported, so that the next check sees signals of the close
    // command alone.
    switched.clear();
    emit MenuFunction::getInstance()->signalCloseTab();
    QCOMPARE(row->count(), 2);
    QVERIFY(switched.isEmpty());
    QVERIFY(tabsAndPagesInStep(frame));
    QVERIFY(
        frame.pageContainer()->stack()->currentWidget()->inherits("TradeTemplateManagerWindow"));
    // Once it lets go the tab and the page close together.
    answer = QStringLiteral("close");
    // The same command as before; nothing but the answer has changed.
    emit MenuFunction::getInstance()->signalCloseTab();
    QCOMPARE(row->count(), 1);
    QVERIFY(tabsAndPagesInStep(frame));
    QVERIFY(frame.pageContainer()->stack()->currentWidget()->inherits("DownloadManagerWidget"));
}

void MacFrameTest::webTabShowsThePageTitle()
{
    MacFrame frame;
    frame.show();
    const QString url = webTitle(QStringLiteral("店铺首页"));
    frame.addTabPage(PageWeb, url);
    CustomTab *tab = frame.tabWidget()->tabBar()->tabAt(0);
    // The placeholder is compared before the event loop runs, when no title can have arrived from
    // the page.
    QCOMPARE(tab->title(), QStringLiteral("加载中..."));
    // Allows 30 seconds, as the web engine may have to start its processes for the first page.
    QTRY_COMPARE_WITH_TIMEOUT(tab->title(), QStringLiteral("店铺首页"), 30000);
    QSettings module(CommonData::getInstance()->commonDir() + QStringLiteral("/module_id.ini"),
                     QSettings::IniFormat);
    QCOMPARE(module.value(QStringLiteral("dpRecord/curMuduleId")).toString(),
             QStringLiteral("tab_widget"));
    // Only web addresses open.
    frame.addTabPage(PageWeb, QStringLiteral("file:///etc/passwd"));
    // The refused address leaves the row as it was, with the earlier web tab alone in it.
    QCOMPARE(frame.tabWidget()->tabBar()->count(), 1);
}

void MacFrameTest::webTabNamesNeverShowTheAddress()
{
    MacFrame frame;
    frame.show();
    // A menu entry's name stays, whatever the page calls itself.
    const QString named = webTitle(QStringLiteral("页面自己的标题"));
    // No frame is named: the request goes through the CommonMethod singleton and arrives as a tab
    // in the live frame.
    CommonMethod::getInstance()->addNewTabPage(QStringLiteral("订单中心"), named);
    CustomTab *first = frame.tabWidget()->tabBar()->tabAt(0);
    QCOMPARE(first->title(), QStringLiteral("订单中心"));
    auto *view = frame.pageContainer()->pageAt(0)->findChild<QWebEngineView *>();
    QVERIFY(view);
    // Created before the event loop runs again, so the end of the load cannot slip past the spy.
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    QVERIFY(loaded.wait(30000));
    // Compared again after the load, when the page has had the chance to put its own title in
    // place of the given name.
    QCOMPARE(first->title(), QStringLiteral("订单中心"));
    // Without a name, a page whose title is only its own address does not show the address.
    const QString bare = market().url(QStringLiteral("/fakeapp/10002/entry.htm"));
    CommonMethod::getInstance()->addNewTabPage(QString(), bare);
    // New tabs come first, so index 0 is now the second page and the first tab has moved to 1.
    CustomTab *second = frame.tabWidget()->tabBar()->tabAt(0);
    QVERIFY(second != first);
    QTRY_COMPARE_WITH_TIMEOUT(second->title(), QStringLiteral("网页"), 30000);
    // Three texts that are no title: the path alone, the full address and an empty string. The
    // positive case after the loop guards against a check that rejects everything.
    for (const QString &title : {QUrl(bare).path(), bare, QString()})
        QVERIFY2(!WebEngineView::isPageTitle(title, QUrl(bare)), qPrintable(title));
    QVERIFY(WebEngineView::isPageTitle(QStringLiteral("店铺首页"), QUrl(bare)));
}

void MacFrameTest::webTabKeepsItsNameWhenTheServerGoes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    // The two kinds of name a tab can hold when its server goes: a title the page gave itself, and
    // the general name used for a page titled by its address.
    QTest::newRow("titled page") << FrameRoutes::pagePath(QStringLiteral("店铺首页"))
                                 << QStringLiteral("店铺首页");
    QTest::newRow("page titled by its address")
        << QStringLiteral("/fakeapp/10002/entry.htm") << QStringLiteral("网页");
}

// The engine's failed page is named after the host before the failure page replaces it; the
// tab shows neither that nor the address, only the name it had.
void MacFrameTest::webTabKeepsItsNameWhenTheServerGoes()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    // A server of its own, because stopping the shared one would take it away from every later
    // case.
    FakeMarket gone;
    QVERIFY(gone.start());
    const QUrl url(gone.url(path));
    MacFrame frame;
    frame.show();
    frame.addTabPage(PageWeb, url.toString());
    CustomTab *tab = frame.tabWidget()->tabBar()->tabAt(0);
    QTRY_COMPARE_WITH_TIMEOUT(tab->title(), name, 30000);
    auto *view = frame.pageContainer()->pageAt(0)->findChild<WebEngineView *>();
    QVERIFY(view);
    // The Stop action is enabled while a page loads. Waiting for it to go off keeps the end of
    // this first load out of the titles recorded below.
    QTRY_VERIFY_WITH_TIMEOUT(!view->page()->action(QWebEnginePage::Stop)->isEnabled(), 30000);
    QStringList shown;
    // Notes a title only when it differs from the last one, so a tab that never changes leaves one
    // entry, while a name that flashes up and goes again leaves three.
    const auto note = [&] {
        if (shown.isEmpty() || shown.last() != tab->title())
            shown << tab->title();
    };
    // Slots of a signal run in the order they were connected, so the note is taken after handlers
    // the frame connected directly to these signals have updated the tab.
    connect(view, &QWebEngineView::titleChanged, this, note);
    connect(view, &QWebEngineView::loadFinished, this, note);
    note();

    gone.stop();
    // With the server stopped, this reload is what fails and brings in the failure page.
    view->triggerPageAction(QWebEnginePage::Reload);
    // All three are needed: the view has recorded the failed address, the failure page, a data:
    // address, has replaced it, and loading has ended. Any one alone can hold while titles are
    // still changing.
    QTRY_VERIFY_WITH_TIMEOUT(view->failedUrl() == url && view->url().scheme() == "data"
                                 && !view->page()->action(QWebEnginePage::Stop)->isEnabled(),
                             30000);
    // Leaves time for a late title change, then looks once more.
    QTest::qWait(300);
    note();
    // Compares the whole list, so a wrong name shown for a moment fails even if the right one came
    // back. The message prints the names in the order they were shown.
    QVERIFY2(shown == QStringList {name}, qPrintable(shown.join(QStringLiteral(" | "))));
}

namespace {
// Kept outside the class because qInstallMessageHandler takes a plain function, which cannot
// capture a local list.
QStringList s_logged;
// Takes the place of the normal output while installed: messages of every type are stored and none
// is printed.
void keepMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    s_logged.append(text);
}
} // namespace

void MacFrameTest::loggedAddressesDropTheirQuery()
{
    MacFrame frame;
    frame.show();
    // An app's authorisation answer lands on a page address like this one.
    const QString url = webTitle(QStringLiteral("authorised"))
        + QStringLiteral("?code=c0de42&state=st4te&userid=u5er");
    // Emptied before the handler goes in, so that the search below covers this page's messages
    // alone.
    s_logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    frame.addTabPage(PageWeb, url);
    // The result is kept and checked later. A QTRY macro would leave the function on failure with
    // the handler still installed, and the output of later cases would be swallowed.
    const bool loaded = TestSupport::waitUntil(
        [] { return s_logged.filter(QStringLiteral("web info, new web url: ")).size() > 0; },
        30000);
    // Reloads the page so that the container writes its trigerAction line, the second place where
    // an address is logged.
    frame.refreshMsg(0, 6, QWebEnginePage::Reload);
    qInstallMessageHandler(previous);
    QVERIFY(loaded);
    const QString log = s_logged.join(QLatin1Char('\n'));
    // The path has to be in the log. Without this check and the next, an empty log would pass the
    // search for the three values.
    QVERIFY(log.contains(FrameRoutes::pagePath(QStringLiteral("authorised"))));
    QVERIFY(log.contains(QStringLiteral("CommonPageWidget::trigerAction url = ")));
    for (const char *secret : {"c0de42", "st4te", "u5er"})
        QVERIFY2(!log.contains(QLatin1String(secret)), secret);
}

void MacFrameTest::webPagesAreLimitedWithoutLosingStep()
{
    MacFrame frame;
    CustomTabBar *row = frame.tabWidget()->tabBar();
    for (int i = 0; i < CommonPageWidget::MaxWebPages; ++i)
        frame.addTabPage(PageWeb, webTitle(QStringLiteral("p%1").arg(i)));
    // Also pins MaxWebPages to 20, the number written in the toast.
    QCOMPARE(frame.pageContainer()->getWebViewCount(), 20);
    // The 21st web page gets neither a page nor a tab, and the user is told; so does a page's
    // new window. Native pages still open.
    frame.addTabPage(PageWeb, webTitle(QStringLiteral("p20")));
    QCOMPARE(row->count(), 20);
    QCOMPARE(frame.pageContainer()->pageCount(), 20);
    QCOMPARE(toastText(), QStringLiteral("最多打开20个网页，请先关闭部分网页"));
    // Empties the toast, so that the second refusal has to write its message anew.
    QCusToolTip::getInstance()->setText(QString());
    // The call behind a page's request for a new window. It returns the page's index and its view;
    // an index of -1 means refused.
    QCOMPARE(frame.pageContainer()->addWebWidget(QString(), true).first, -1);
    QCOMPARE(row->count(), 20);
    QCOMPARE(frame.pageContainer()->pageCount(), 20);
    QCOMPARE(toastText(), QStringLiteral("最多打开20个网页，请先关闭部分网页"));
    frame.addTabPage(PageCommodity, QStringLiteral("商品管理"));
    // 20 web pages and one native page: the limit counts web pages, not tabs.
    QCOMPARE(row->count(), 21);
    QVERIFY(tabsAndPagesInStep(frame));
    // After closing one web page the next is accepted.
    row->closeTab(row->tabAt(1));
    // The native tab is at index 0, so the close above removed the newest web page, leaving 19,
    // and this one makes 20 again.
    frame.addTabPage(PageWeb, webTitle(QStringLiteral("p21")));
    QCOMPARE(frame.pageContainer()->getWebViewCount(), 20);
    QVERIFY(tabsAndPagesInStep(frame));
}

void MacFrameTest::newWindowIsRefusedWhenTheRowIsFull()
{
    MacFrame frame;
    CustomTabBar *row = frame.tabWidget()->tabBar();
    // Fills the row directly, without the frame, so the tabs have no pages behind them. With no
    // web page open, the refusal can come from the tab limit alone.
    for (int i = 0; i < CustomTabBar::MaxTabs; ++i)
        row->addPage(PageDownload, QStringLiteral("x"));
    // A page's request for a new window finds no room for its tab, so it gets no page either.
    QCusToolTip::getInstance()->setText(QString());
    const auto made = frame.pageContainer()->addWebWidget(QString(), true);
    QCOMPARE(made.first, -1);
    QVERIFY(!made.second);
    // No page without a tab: one left in the container would put every later index out of step.
    QCOMPARE(frame.pageContainer()->pageCount(), 0);
    QCOMPARE(toastText(), QStringLiteral("最多打开30个标签页，请先关闭部分标签页"));
}

void MacFrameTest::pageOpeningAWindowGetsANewTab()
{
    MacFrame frame;
    frame.show();
    CustomTabBar *row = frame.tabWidget()->tabBar();
    // The page served here opens the popup page by itself once its script runs.
    frame.addTabPage(PageWeb, market().url(FrameRoutes::openerPath(QStringLiteral("popup"))));
    // window.open gives a page and a tab of its own, in front of the opener.
    QTRY_COMPARE_WITH_TIMEOUT(row->count(), 2, 30000);
    QVERIFY(tabsAndPagesInStep(frame));
    QTRY_COMPARE_WITH_TIMEOUT(row->tabAt(0)->title(), QStringLiteral("popup"), 30000);
    // The popup's tab took index 0 and became current, which moved the opener to 1.
    QCOMPARE(row->currentIndex(), 0);
    QCOMPARE(frame.pageContainer()->getIndexWebUrl(0),
             market().url(FrameRoutes::pagePath(QStringLiteral("popup"))));
    // The container has to follow the row; otherwise the popup's tab would stand over the opener's
    // page.
    QCOMPARE(frame.pageContainer()->stack()->currentIndex(), 0);
}

void MacFrameTest::bridgeOnlyForPlatformPages()
{
    MacFrame frame;
    frame.show();
    const QString platform = webTitle(QStringLiteral("platform"));
    // The same server under another host name is not the platform.
    QString foreign = platform;
    // Both names reach the same server and the same page, so the host name is the one thing that
    // differs between the two tabs. This relies on the server's address being written with
    // 127.0.0.1.
    foreign.replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"));
    frame.addTabPage(PageWeb, platform);
    frame.addTabPage(PageWeb, foreign);
    CommonPageWidget *container = frame.pageContainer();
    // The foreign page was opened last and so is at index 0, with the platform page at 1.
    auto viewAt = [container](int index) {
        return container->pageAt(index)->findChild<QWebEngineView *>(
            QStringLiteral("webEngineView"));
    };
    QWebEngineView *foreignView = viewAt(0);
    QWebEngineView *platformView = viewAt(1);
    QVERIFY(platformView->page()->webChannel());
    QVERIFY(!foreignView->page()->webChannel());

    // Asks the page itself whether the bridge arrived, since a channel set on the C++ side does
    // not show what scripts can see. The script tests typeof first, so a page without qt answers
    // false instead of raising an error.
    const auto transportSeen = [](QWebEngineView *view) {
        QVariant seen;
        bool done = false;
        view->page()->runJavaScript(
            QStringLiteral("typeof qt !== 'undefined' && !!qt.webChannelTransport"),
            [&](const QVariant &result) {
                seen = result;
                done = true;
            });
        // The script's result comes back through the event loop, so the function has to keep it
        // running until the callback has filled in the value.
        TestSupport::waitUntil([&] { return done; }, 20000);
        return seen.toBool();
    };
    // Both views show the same page and so the same title. Waiting for it makes sure that the
    // scripts run in the loaded page and not in the blank one before it.
    QTRY_COMPARE_WITH_TIMEOUT(platformView->title(), QStringLiteral("platform"), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(foreignView->title(), QStringLiteral("platform"), 30000);
    QVERIFY(transportSeen(platformView));
    QVERIFY(!transportSeen(foreignView));

    // Leaving the platform takes the bridge away.
    platformView->load(QUrl(foreign));
    // The view and its page stay the same; the channel is taken off as the address changes, so a
    // page reached by a link does not inherit the bridge.
    QTRY_VERIFY_WITH_TIMEOUT(!platformView->page()->webChannel(), 30000);
    // Only platform pages get the login cookies.
    QCOMPARE(market().lastRequest(FrameRoutes::pagePath(QStringLiteral("platform"))).isValid(),
             true);
}

void MacFrameTest::copyAddressPutsTheWebUrlOnTheClipboard()
{
    MacFrame frame;
    const QString url = webTitle(QStringLiteral("copy"));
    frame.addTabPage(PageWeb, url);
    frame.addTabPage(PageCommodity, QStringLiteral("商品管理"));
    // The address is the page's own once its navigation began.
    QTRY_COMPARE_WITH_TIMEOUT(frame.pageContainer()->getIndexWebUrl(1), url, 30000);
    frame.tabOp(HomeFrameDataStr::TabCopyUrl, 2);
    QCOMPARE(QApplication::clipboard()->text(), url);
    frame.tabOp(HomeFrameDataStr::TabCopyUrl, 1);
    // A native page has no address, and the clipboard is emptied rather than left with the
    // previous one.
    QCOMPARE(QApplication::clipboard()->text(), QString());
    // Without this the clipboard would still be empty from the step before, and the check on the
    // home tab would prove nothing.
    QApplication::clipboard()->setText(QStringLiteral("x"));
    frame.tabOp(HomeFrameDataStr::TabCopyUrl, 0);
    QCOMPARE(QApplication::clipboard()->text(), QString());
}

void MacFrameTest::searchHistoryClosesWhenTheTabChanges()
{
    MacFrame frame;
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.addTabPage(PageDownload, QStringLiteral("下载管理"));
    frame.addTabPage(PageImportRecord, QStringLiteral("导入记录"));
    auto *edit = frame.findChild<SearchLineEditNew *>();
    QVERIFY(edit);
    // Gives the history something to show. The store is a singleton, so the entry outlasts this
    // case.
    StorUsedHisData::getInstance()->addSearchKey(QStringLiteral("切换"));
    // Home to a page, and one page of the container to another.
    for (const QPair<int, int> &change : {qMakePair(0, 1), qMakePair(1, 2)}) {
        // The signal is emitted by hand, so the pages change without the row's own active tab
        // being touched.
        emit frame.tabWidget()->tabSwitch(change.first);
        edit->initHisWidget();
        QVERIFY(edit->historyPopup());
        QVERIFY(edit->historyPopup()->isVisible());
        emit frame.tabWidget()->tabSwitch(change.second);
        // The popup goes through the event loop, hence the wait. The next pair opens a new one.
        QTRY_VERIFY(!edit->historyPopup());
    }
}

void MacFrameTest::toolRowActsOnTheActiveTab()
{
    MacFrame frame;
    frame.show();
    LeftToolWidgetNew *tools = frame.leftTools();
    // Lives through the whole case: the count has to stay at 1 however often refresh is pressed
    // away from home.
    QSignalSpy homeReloads(frame.homeLink(), &homepageLink::signalRefreshPage);
    // On the home tab refresh reloads the home page.
    emit tools->refreshMsg();
    QCOMPARE(homeReloads.count(), 1);

    const QString first = webTitle(QStringLiteral("first"));
    const QString second = webTitle(QStringLiteral("second"));
    frame.addTabPage(PageWeb, first);
    auto *view = frame.pageContainer()->pageAt(0)->findChild<QWebEngineView *>(
        QStringLiteral("webEngineView"));
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("first"), 30000);
    const QString firstPath = FrameRoutes::pagePath(QStringLiteral("first"));
    // The server is shared with other cases, so the reload is measured from the present count and
    // not from zero.
    const int loads = market().requestCount(firstPath);
    // On a web tab it reloads that page, not the home page.
    emit tools->refreshMsg();
    QVERIFY(market().waitForRequests(firstPath, loads + 1, 30000));
    QCOMPARE(homeReloads.count(), 1);

    // Loaded in the same view to give it a history of two entries, without which back and forward
    // would have nowhere to go.
    view->load(QUrl(second));
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("second"), 30000);
    emit tools->backMsg();
    QTRY_COMPARE_WITH_TIMEOUT(view->url().toString(), first, 30000);
    emit tools->forwardMsg();
    QTRY_COMPARE_WITH_TIMEOUT(view->url().toString(), second, 30000);

    // On the home tab back and forward do nothing, and a native page ignores refresh.
    frame.tabWidget()->processShortKey(4);
    // The web page still has an entry to go back to, so a back command that reached it from the
    // home tab would show as the first address below.
    emit tools->backMsg();
    frame.addTabPage(PageCommodity, QStringLiteral("商品管理"));
    emit tools->refreshMsg();
    // Nothing is expected to happen, so there is no event to wait for; the pause gives a wrong
    // navigation or reload time to show.
    QTest::qWait(300);
    QCOMPARE(view->url().toString(), second);
    QCOMPARE(homeReloads.count(), 1);
}

void MacFrameTest::titleBarDragsAndZoomsTheWindow()
{
    MacFrame frame;
    // The pending timer would maximise the window in the middle of the case, and a maximised
    // window does not follow a drag.
    frame.maximiseTimer()->stop();
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // The free space of the tab strip, right of the home tab.
    QWidget *strip = frame.tabWidget();
    const QPoint free(strip->width() - 40, 3);
    // Makes sure that the point lies on the strip itself. On a child widget the press would go
    // elsewhere and the drag would test something different.
    QCOMPARE(strip->childAt(free), static_cast<QWidget *>(nullptr));
    const auto drag = [](QWidget *on, const QPoint &from) {
        QTest::mousePress(on, Qt::LeftButton, {}, from);
        // Built by hand so that it carries the left button as held and a global position 30 right
        // and 20 down from the press. sendEvent delivers it before the release.
        QMouseEvent move(QEvent::MouseMove,
                         from + QPoint(30, 20),
                         on->mapToGlobal(from + QPoint(30, 20)),
                         Qt::NoButton,
                         Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(on, &move);
        QTest::mouseRelease(on, Qt::LeftButton, {}, from + QPoint(30, 20));
    };
    const QPoint start = frame.pos();
    drag(strip, free);
    QTRY_COMPARE(frame.pos(), start + QPoint(30, 20));
    // A press on a tab or a window button starts no move.
    const QPoint moved = frame.pos();
    // Nothing is awaited for these two drags; the position is compared once, after both.
    drag(frame.tabWidget()->homeTab(), QPoint(30, 15));
    auto *button = frame.functionButtons()->findChild<QPushButton *>();
    QVERIFY(button);
    drag(button, button->rect().center());
    QCOMPARE(frame.pos(), moved);

    // A double click on the free space zooms; on a tab it does not.
    QTest::mouseDClick(frame.tabWidget()->homeTab(), Qt::LeftButton, {}, QPoint(30, 15));
    QVERIFY(!frame.isMaximized());
    QTest::mouseDClick(strip, Qt::LeftButton, {}, free);
    QTRY_VERIFY(frame.isMaximized());
    // A maximised window does not move.
    const QPoint maximised = frame.pos();
    drag(strip, free);
    QCOMPARE(frame.pos(), maximised);
}

void MacFrameTest::fullScreenHidesTheWindowButtons()
{
    MacFrame frame;
    frame.maximiseTimer()->stop();
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // Created after the window is up, so the state changes of showing it are not counted.
    QSignalSpy notices(MenuFunction::getInstance(), &MenuFunction::signalFullScreenChanged);
    frame.showFullScreen();
    QTRY_COMPARE(notices.count(), 1);
    QCOMPARE(notices.at(0).at(0).toBool(), true);
    // isHidden() tells whether the buttons themselves were hidden, whatever the state of the
    // window around them.
    QVERIFY(frame.functionButtons()->isHidden());
    frame.showNormal();
    QTRY_COMPARE(notices.count(), 2);
    QCOMPARE(notices.at(1).at(0).toBool(), false);
    QVERIFY(!frame.functionButtons()->isHidden());
    // Other state changes tell the menu nothing.
    frame.showMaximized();
    frame.showNormal();
    // Still the two notices from entering and leaving full screen; being maximised in between
    // added none.
    QCOMPARE(notices.count(), 2);
}

void MacFrameTest::fullScreenIsToldAndLeftByEscapeOrTheGreenButton_data()
{
    QTest::addColumn<bool>("keptMaximised");
    QTest::addColumn<bool>("byEscape");
    // A window manager keeps the maximised flag beside the full screen's.
    QTest::newRow("full screen, Escape") << false << true;
    QTest::newRow("full screen, green button") << false << false;
    QTest::newRow("kept maximised, Escape") << true << true;
    QTest::newRow("kept maximised, green button") << true << false;
}

void MacFrameTest::fullScreenIsToldAndLeftByEscapeOrTheGreenButton()
{
    QFETCH(bool, keptMaximised);
    QFETCH(bool, byEscape);
    MacFrame frame;
    frame.maximiseTimer()->stop();
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QApplication::setActiveWindow(&frame);
    QSignalSpy notices(MenuFunction::getInstance(), &MenuFunction::signalFullScreenChanged);
    // Sets the flags directly, so the kept maximised state can be produced on a display without a
    // window manager too.
    frame.setWindowState(keptMaximised ? Qt::WindowFullScreen | Qt::WindowMaximized
                                       : Qt::WindowFullScreen);
    QTRY_COMPARE(notices.count(), 1);
    QCOMPARE(notices.at(0).at(0).toBool(), true);
    QVERIFY(frame.functionButtons()->isHidden());

    if (byEscape) {
        // Escape is sent to the window once it is the active one.
        QTRY_VERIFY(frame.isActiveWindow());
        QTest::keyClick(&frame, Qt::Key_Escape);
    } else {
        // The buttons come back while the pointer is on the title row, as the desktop's title
        // bar does in full screen.
        mac_FunctionBtn *strip = frame.functionButtons();
        // Moves the real pointer. A hidden strip keeps its geometry, so its centre can still be
        // mapped to the screen and marks the spot that brings it back.
        QCursor::setPos(strip->mapToGlobal(strip->rect().center()));
        QTRY_VERIFY(strip->isVisible());
        // Looked up by object name; the click is sent only after both the strip and the button are
        // visible.
        auto *green = strip->findChild<QPushButton *>(QStringLiteral("mac_FunctionBtn_full"));
        QVERIFY(green && green->isVisible());
        QTest::mouseClick(green, Qt::LeftButton);
    }
    QTRY_VERIFY(!frame.isFullScreen());
    QTRY_COMPARE(notices.count(), 2);
    QCOMPARE(notices.at(1).at(0).toBool(), false);
    QVERIFY(frame.functionButtons()->isVisible());
    // The pointer stays where it is left, so it is parked in the middle of the window, away from
    // the title row, before the next row of data.
    QCursor::setPos(frame.mapToGlobal(QPoint(frame.width() / 2, frame.height() / 2)));
}

void MacFrameTest::bareDisplayGetsTheZoomedAndFullScreenSizes()
{
    // With a window manager the sizes below are not the program's own doing, and comparing them
    // would test the desktop.
    if (OwnWindowSizing::windowManagerRuns())
        QSKIP("a window manager sizes the window on this display");
    MacFrame frame;
    frame.maximiseTimer()->stop();
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    const QRect normal = frame.geometry();
    const QRect area = frame.screen()->availableGeometry();
    // If the normal and the available sizes were equal, the checks below could not tell a zoom
    // from no zoom.
    QVERIFY(normal != area);
    // The green button: full screen over the available area.
    auto *full
        = frame.functionButtons()->findChild<QPushButton *>(QStringLiteral("mac_FunctionBtn_full"));
    QVERIFY(full && full->isVisible());
    QTest::mouseClick(full, Qt::LeftButton);
    QVERIFY(frame.isFullScreen());
    QTRY_COMPARE(frame.geometry(), area);
    // Left through the window menu: zoomed, the window buttons back.
    MenuFunction::getInstance()->setWorkbenchFullScreen(false);
    // Leaving full screen through the menu ends zoomed, not at the normal size, although the
    // window was never zoomed before.
    QVERIFY(frame.isMaximized());
    QTRY_COMPARE(frame.geometry(), area);
    QVERIFY(frame.functionButtons()->isVisible());
    // "缩放" gives the window its own size back, and zooms it again.
    emit MenuFunction::getInstance()->signalWorkbenchZoom();
    // The normal geometry has to have outlived both the full screen and the zoomed state to be
    // given back here.
    QTRY_COMPARE(frame.geometry(), normal);
    QVERIFY(!frame.isMaximized());
    emit MenuFunction::getInstance()->signalWorkbenchZoom();
    QTRY_COMPARE(frame.geometry(), area);
    // The window's own close button is still there and answers.
    emit frame.functionButtons()->sig_close();
    // Hidden where there is a tray, minimised where there is none; both count as answered.
    QTRY_VERIFY(!frame.isVisible() || frame.isMinimized());
}

// Without a window manager nothing makes the workbench active again after a dialog: its "窗口"
// menu, opened from the workbench's own bar, still offers full screen and zoom, which are the
// only way back from a full screen that hides the window buttons.
void MacFrameTest::windowMenuKeepsItsEntriesOnceADialogHasClosed()
{
    MenuBar menus;
    menus.setLoginOn();
    MacFrame frame;
    frame.maximiseTimer()->stop();
    frame.setApplicationMenu(menus.menuBar());
    frame.show();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    // The menu follows the window in front from three seconds after the login.
    QTest::qWait(3200);
    {
        QWidget dialog;
        dialog.setWindowTitle(QStringLiteral("提示"));
        dialog.resize(200, 100);
        // Something to take the focus, as a dialog's fields do.
        auto *field = new QLineEdit(&dialog);
        field->setFocus();
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Shows that the menu had really switched to the dialog; without that the entries below
        // would never have been at risk.
        QCOMPARE(menus.windowMode(), 2);
    }
    // The dialog is gone at the end of its block. If the workbench is active again already, the
    // situation to be checked cannot arise.
    if (QApplication::activeWindow() == &frame)
        QSKIP("this display makes the workbench active again by itself");
    QMenu *window = menus.windowMenu();
    QAction *full = menus.action(QStringLiteral("进入全屏幕"));
    QAction *zoom = menus.action(QStringLiteral("缩放"));
    QVERIFY(full && zoom);
    QMenuBar *bar = menus.menuBar();
    // Opens the menu as a user does, by a click on its title in the bar, because opening is the
    // moment at which the entries have to suit the workbench.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(window->menuAction()).center());
    QTRY_VERIFY(window->isVisible());
    QVERIFY(full->isVisible() && full->isEnabled());
    QVERIFY(zoom->isVisible() && zoom->isEnabled());
    // An open menu holds the mouse and keyboard, so it is closed before the window goes.
    window->close();
}

void MacFrameTest::closeButtonHidesAndTheWindowComesBack()
{
    MacFrame frame;
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    emit frame.functionButtons()->sig_close();
    QTRY_VERIFY(!frame.isVisible() || frame.isMinimized());
    // The window menu's workbench entry (and the Dock, the tray) bring it back.
    emit MenuFunction::getInstance()->signalActiveWorkbenchWindow();
    QTRY_VERIFY(frame.isVisible() && !frame.isMinimized());
}

void MacFrameTest::trayQuitEndsWithOneAndWritesTheLogout()
{
    // Marks the user as logged in with a process id of its own, so the values read at the end can
    // only come from the quit.
    UserinfoStr record;
    record.username = QStringLiteral("demo");
    record.pid = 4242;
    record.autolog = 1;
    QVERIFY(DatabaseAccesss::instance()->update_userinfo(record, 1) >= 0);
    const QString userDb = AppPaths::productDir() + QStringLiteral("/user.db");

    MacFrame frame;
    QStringList asked;
    // Stands in for the question box, which would block the run. Returning 1 confirms and 0
    // declines; the text is kept to check what was asked.
    frame.setExitQuestion([&asked](const QString &text) {
        asked.append(text);
        return 1;
    });
    frame.show();
    // The tray's signal, sent once the loop runs; the frame asks, writes the logout and ends the
    // loop with its code.
    const int code = runUntilExit([&frame] { emit frame.tray()->quitSysterm(); });
    QCOMPARE(asked, QStringList {QStringLiteral("确定退出程序？")});
    QCOMPARE(code, 1);
    QCOMPARE(frame.exitCode(), 1);
    QVERIFY(!frame.tray()->trayIcon()->isVisible());
    {
        // Reads the file over a connection of its own. The block matters: the query and the
        // database handle have to be gone before removeDatabase, which otherwise warns that the
        // connection is still in use.
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check_logout"));
        db.setDatabaseName(userDb);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral(
            "SELECT islogged, pid, logoutTime FROM loginfo WHERE username = 'demo'")));
        QVERIFY(query.next());
        // The record went in logged on with pid 4242; the quit sets the flag to 0 and the pid to
        // -1 and fills in the time.
        QCOMPARE(query.value(0).toInt(), 0);
        QCOMPARE(query.value(1).toInt(), -1);
        QVERIFY(!query.value(2).toString().isEmpty());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check_logout"));
}

void MacFrameTest::closeWithoutATrayMinimises()
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        QSKIP("this desktop has a tray: the close button hides the window there");
    MacFrame frame;
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    emit frame.functionButtons()->sig_close();
    // Still there to come back to, with no tray icon to click.
    QTRY_VERIFY(frame.isMinimized());
    // Minimised and not hidden: a hidden window would have neither a tray icon nor a task entry to
    // bring it back.
    QVERIFY(!frame.isHidden());
    // 0 means that no exit was asked for, so closing has not begun to end the program.
    QCOMPARE(frame.exitCode(), 0);
}

void MacFrameTest::menuQuitTakesTheTraysRoad()
{
    MenuBar menus;
    // Looked up by its full text, space included.
    QAction *quit = menus.action(QStringLiteral("退出 Toravi助手"));
    QVERIFY(quit);
    QVERIFY(quit->isEnabled());
    QCOMPARE(quit->shortcut(), QKeySequence(Qt::CTRL + Qt::Key_Q));
    // On macOS this role moves the entry into the application menu.
    QCOMPARE(quit->menuRole(), QAction::QuitRole);

    // Before the login it closes the login window, which ends the program.
    QWidget login;
    // With the bar attached to a login window, quit emits a signal for that window instead of
    // asking the exit question.
    menus.attachTo(&login);
    QSignalSpy closeLogin(MenuFunction::getInstance(), &MenuFunction::signalCloseLoginWindow);
    quit->trigger();
    QCOMPARE(closeLogin.count(), 1);
    menus.attachTo(nullptr);

    // Marks the user as logged in again, since an earlier quit in the same run may have written
    // the logout to this record.
    UserinfoStr record;
    record.username = QStringLiteral("demo");
    record.pid = 4343;
    record.autolog = 1;
    QVERIFY(DatabaseAccesss::instance()->update_userinfo(record, 1) >= 0);
    menus.setLoginOn();
    MacFrame frame;
    // Declines first and confirms second. There are two answers for two expected questions; a
    // third question would find the list empty.
    QList<int> answers {0, 1};
    QStringList asked;
    frame.setExitQuestion([&](const QString &text) {
        asked.append(text);
        return answers.takeFirst();
    });
    frame.setApplicationMenu(menus.menuBar());
    frame.show();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    // Ctrl+Q from the main window asks as "切换账号" does: declined, the program stays.
    QTest::keyClick(&frame, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(asked, QStringList {QStringLiteral("确定退出程序？")});
    QCOMPARE(frame.exitCode(), 0);
    QVERIFY(frame.isVisible());
    // Confirmed: the tray's quit, code 1 and the logout written.
    const int code
        = runUntilExit([&frame] { QTest::keyClick(&frame, Qt::Key_Q, Qt::ControlModifier); });
    // One question for each key press, the declined one included.
    QCOMPARE(asked.size(), 2);
    QCOMPARE(code, 1);
    QCOMPARE(frame.exitCode(), 1);
    QVERIFY(!frame.tray()->trayIcon()->isVisible());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                    QStringLiteral("check_menu_quit"));
        db.setDatabaseName(AppPaths::productDir() + QStringLiteral("/user.db"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("SELECT islogged FROM loginfo WHERE username = 'demo'")));
        QVERIFY(query.next());
        // The menu's way out has to write the logout just as the tray's does.
        QCOMPARE(query.value(0).toInt(), 0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check_menu_quit"));
}

void MacFrameTest::changeAccountAsksAndEndsWithTwo()
{
    MacFrame frame;
    QStringList asked;
    frame.setExitQuestion([&asked](const QString &text) {
        asked.append(text);
        return 1;
    });
    const int code = runUntilExit([] { emit MenuFunction::getInstance()->signalChangeAccount(); });
    // 2 for a change of account against 1 for a plain quit: the question is the same, so the code
    // is what tells the two apart.
    QCOMPARE(code, 2);
    QCOMPARE(asked, QStringList {QStringLiteral("确定退出程序？")});
    // show() is not called in this case; the frame brings its window up itself and does not take
    // it away on this exit.
    QVERIFY(frame.isVisible());
}

void MacFrameTest::declinedChangeKeepsTheProgram()
{
    MacFrame frame;
    frame.setExitQuestion([](const QString &) { return 0; });
    // Sent without a running loop: the declined question returns straight away and there is no
    // exit to wait for.
    emit frame.tray()->changeAccount();
    QCOMPARE(frame.exitCode(), 0);
    QVERIFY(frame.isVisible());
    QVERIFY(DatabaseAccesss::instance());
}

void MacFrameTest::bottomBarFollowsPagesAndDownloads_data()
{
    // The rows show the meaning of the page value: 1 commodity, 2 trade, 3 both and 0 neither.
    QTest::addColumn<QList<int>>("pages"); // page signals in order
    QTest::addColumn<int>("downloads"); // -1: no download signal
    QTest::addColumn<bool>("commodity");
    QTest::addColumn<bool>("trade");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<bool>("link");
    QTest::newRow("commodity alone") << QList<int> {1} << -1 << true << false << false << false;
    QTest::newRow("download on trade") << QList<int> {2} << 2 << false << true << true << true;
    // Leaving for home takes the trade status and the separator away, but the download link stays:
    // running downloads concern every page.
    QTest::newRow("home after trade with download")
        << QList<int> {2, 0} << 2 << false << false << false << true;
    QTest::newRow("no downloads") << QList<int> {1} << 0 << true << false << false << false;
    QTest::newRow("both pages") << QList<int> {3} << -1 << true << true << false << false;
}

void MacFrameTest::bottomBarFollowsPagesAndDownloads()
{
    QFETCH(QList<int>, pages);
    QFETCH(int, downloads);
    QFETCH(bool, commodity);
    QFETCH(bool, trade);
    QFETCH(bool, separator);
    QFETCH(bool, link);
    // The bar alone, without a MacFrame. It has to exist before the signals below, as it learns of
    // pages and downloads from the shared hub.
    HomeBottomWidget bar;
    ControlManagerClass *hub = ControlManagerClass::getInstance();
    emit hub->officialPluginType(pages.first());
    // Sent between the first page signal and the rest. With pages 2, 0 and two downloads the bar
    // shows trade, then link and separator, and then drops trade and separator.
    if (downloads >= 0)
        emit hub->signalDownloadCnt(downloads);
    for (int i = 1; i < pages.size(); ++i)
        emit hub->officialPluginType(pages.at(i));
    // The bar is never shown, so isVisible() would be false throughout; isHidden() tells what the
    // bar decided for each part.
    QCOMPARE(!bar.commodityStatus()->isHidden(), commodity);
    QCOMPARE(!bar.tradeStatus()->isHidden(), trade);
    QCOMPARE(!bar.separator()->isHidden(), separator);
    QCOMPARE(!bar.downloadLink()->isHidden(), link);
    // The text matters only when the link has tasks to count: two downloads read 有2个下载任务 >.
    if (downloads > 0)
        QCOMPARE(bar.downloadLink()->text(), QStringLiteral("有%1个下载任务 >").arg(downloads));
    QCOMPARE(bar.getInfactHeight(), 30);
}

void MacFrameTest::versionCheckRepeatsEveryThreeHours()
{
    FakeMarket &fake = market();
    const QString versionPath
        = FakeMarket::routerPath(QStringLiteral("vesmor.custom.workbench.versionupdate"));
    // A login-time query whose answer never reached the service holds nothing back.
    const int atLogin = fake.requestCount(versionPath);
    UpdateVersion::instance()->queryVersion(false, true, false);
    QVERIFY(fake.waitForRequests(versionPath, atLogin + 1, 20000));
    MacFrame frame;
    // Two more than at the start: the query sent above and the one the new frame makes by itself.
    QVERIFY(fake.waitForRequests(versionPath, atLogin + 2, 20000));
    // 3 x 60 x 60 x 1000 ms = 10,800,000.
    QCOMPARE(frame.versionTimer()->interval(), 10800000);
    // A single shot does not repeat by itself; the three-hour rhythm depends on each check
    // starting the timer again.
    QVERIFY(frame.versionTimer()->isSingleShot());
    QVERIFY(frame.versionTimer()->isActive());
    QVERIFY(!UpdateVersion::instance()->isQueryUpdating());
    const int before = fake.requestCount(versionPath);
    // Stopped so that an active timer at the end can only have been started again by the handler.
    frame.versionTimer()->stop();
    // Fires the timeout without waiting three hours. The signal is private to QTimer and cannot be
    // emitted from here, so it is invoked by name.
    QMetaObject::invokeMethod(frame.versionTimer(), "timeout");
    QVERIFY(fake.waitForRequests(versionPath, before + 1, 20000));
    QVERIFY(frame.versionTimer()->isActive());
}

TORAVI_TEST_CLASS(MacFrameTest)
#include "MacFrameTest.moc"
