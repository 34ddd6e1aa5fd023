/*
 * Builds real HomeFrame windows and works them as a user would: tabs, web pages, tool row,
 * dragging, tray, dialogs and the ways to exit. The account comes from the CommonData singleton,
 * which init() rewrites before each test, and the web pages come from the market returned by
 * legacyMarket(). The helpers find child widgets by object name and compare the tab row with the
 * page container. The toast, the clipboard and the user database outlive a frame, so tests put
 * them into a known state before the step they check. Exits run inside the application's own loop,
 * and the exit question is answered by QuestionAnswerer.
 */
#include "tests/support/TestSupport.h"

#include "FakeMarket.h"
#include "FrameRoutes.h"
#include "LegacyLoginFixture.h"
#include "app/AppPaths.h"
#include "app/CommonData.h"
#include "app/ControlManagerClass.h"
#include "homepage/homepageLink.h"
#include "legacyui/frame/FloatingWidget.h"
#include "legacyui/frame/HomeFrame.h"
#include "login/DatabaseAccesss.h"
#include "login/UserinfoStr.h"
#include "mainframe/CommonPageWidget.h"
#include "mainframe/CustomTab.h"
#include "mainframe/CustomTabBar.h"
#include "mainframe/TabWidget.h"
#include "mainframe/TrayManagement.h"
#include "services/SystermTrayMenu.h"
#include "services/WindowManager.h"
#include "settings/LoginSettingDlg.h"
#include "settings/UpdateVersion.h"
#include "settings/skinManageWindow.h"
#include "widgets/QCusToolTip.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopWidget>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <functional>

namespace {
// Fills a new record and stores it process-wide, so no field of an earlier account remains. The
// tests call it before constructing the frame. Role "01" is the one for which the entry buttons
// are expected to be enabled.
void setAccount(const QString &roleType,
                const QString &accountName = QStringLiteral("demo"),
                const QString &userName = QStringLiteral("demo"))
{
    userinfo_t info;
    info.userName = userName;
    info.accountName = accountName;
    info.shopName = QStringLiteral("示例店铺");
    info.roleType = roleType;
    info.supplierType = QStringLiteral("C");
    CommonData::getInstance()->setUserInfo(info);
}

TabWidget *tabsOf(HomeFrame &frame)
{
    return frame.findChild<TabWidget *>(QStringLiteral("tab_widget"));
}

// The row leaves out the home tab, so its positions are one lower than the indexes TabWidget uses:
// index 0 is the home tab and index 2 is row position 1.
CustomTabBar *rowOf(HomeFrame &frame)
{
    return tabsOf(frame)->tabBar();
}

// This stack only switches between homePage() and pageContainer(); the pages that belong to row
// tabs sit one level deeper, inside the container.
QStackedWidget *stackOf(HomeFrame &frame)
{
    return frame.findChild<QStackedWidget *>(QStringLiteral("widgets"));
}

// Every row tab shows the container page at its position, of the tab's kind.
bool tabsAndPagesInStep(HomeFrame &frame)
{
    CustomTabBar *row = rowOf(frame);
    CommonPageWidget *container = frame.pageContainer();
    // Comparing the counts first keeps pageAt(i) in range for every tab visited below.
    if (row->count() != container->pageCount())
        return false;
    // inherits() compares names from the meta-object, so these strings have to equal the class
    // names exactly. A kind that is neither listed here nor PageWeb is covered by the count alone.
    const QMap<int, QString> classes {{PageCommodity, "CommodityManagerWindow"},
                                      {PageTrade, "TradeManageWindow"},
                                      {PageAppCenter, "AppCenterWidget"},
                                      {PageDownload, "DownloadManagerWidget"},
                                      {PageWaybillTemplate, "TradeTemplateManagerWindow"}};
    for (int i = 0; i < row->count(); ++i) {
        QWidget *page = container->pageAt(i);
        const int kind = row->tabAt(i)->pageType();
        // Web pages are told apart by their "web" property, not by their class.
        if (kind == PageWeb) {
            if (!page->property("web").toBool())
                return false;
        } else if (classes.contains(kind)
                   && !page->inherits(classes.value(kind).toLatin1().constData())) {
            return false;
        }
    }
    return true;
}

QWebEngineView *viewAt(HomeFrame &frame, int position)
{
    // The position counts row tabs without the home tab. The result is null when the page there
    // holds no web view.
    return frame.pageContainer()->pageAt(position)->findChild<QWebEngineView *>();
}

QString pageUrl(const QString &name)
{
    // The page at this address bears the name as its title, which is what the title tests wait
    // for: pageUrl("beta") ends in a tab titled "beta".
    return legacyMarket().url(FrameRoutes::pagePath(name));
}

QString toastText()
{
    // The tool tip is a singleton and keeps its last text, so a test clears it before the step it
    // checks; otherwise an earlier message could satisfy the comparison.
    return QCusToolTip::getInstance()->findChild<QLabel *>(QStringLiteral("msgLabel"))->text();
}

void click(QWidget *frame, const char *name)
{
    auto *button = frame->findChild<QPushButton *>(QString::fromLatin1(name));
    // The macro returns without a value, so this helper has to be void. A missing button is
    // reported by name before a null pointer can be clicked.
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

QAction *trayAction(HomeFrame &frame, const QString &text)
{
    // Matches the whole visible text of the entry and gives null when there is none, which the
    // callers check before triggering.
    for (QAction *action : frame.tray()->trayMenu()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Answers the exit question as the named button would, through the question call's seam, and
// remembers its title, its text and whether it is modal.
class QuestionAnswerer
{
public:
    explicit QuestionAnswerer(const QString &button)
    {
        // The callback keeps a pointer to this object, so the answerer has to stay in scope for as
        // long as the question may appear. Dialogs with another object name are neither counted
        // nor answered here.
        m_answers.onAsked([this, button](QDialog *box) {
            if (box->objectName() != QLatin1String("ToraviHintBox"))
                return;
            title = box->findChild<QLabel *>(QStringLiteral("label_title"))->text();
            text = box->findChild<QLabel *>(QStringLiteral("label_content_hint"))->text();
            modal = box->isModal();
            ++asked;
            // Only "pushButton_enter" means Yes. Both "pushButton_cancel" and "pushButton_close"
            // come out as No.
            Question::answerNext({button == QLatin1String("pushButton_enter")
                                      ? Question::Answer::Yes
                                      : Question::Answer::No});
        });
    }

    QString title;
    QString text;
    bool modal = false;
    int asked = 0;

private:
    // As the last member it is destroyed first, while the strings its callback writes to still
    // exist.
    TestSupport::Answers m_answers;
};

// Runs the application's own loop until the frame ends it; returns the code.
int runUntilExit(const std::function<void()> &trigger)
{
    // The trigger has to run inside exec(), because an exit() called before the loop starts has no
    // effect.
    QTimer::singleShot(0, trigger);
    QTimer guard;
    guard.setSingleShot(true);
    // -100 equals neither of the exit codes 2 and 3, so a frame that never ends the loop fails the
    // comparison after 20 seconds instead of hanging the run. The guard is a local object and
    // cannot fire into a later test.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-100); });
    guard.start(20000);
    return QCoreApplication::exec();
}

void markLoggedIn()
{
    UserinfoStr record;
    // The name is also the default user name in setAccount() and the one loggedInFlag() queries,
    // so all three speak of the same user.
    record.username = QStringLiteral("demo");
    record.pid = 4242;
    record.autolog = 1;
    QVERIFY(DatabaseAccesss::instance()->update_userinfo(record, 1) >= 0);
}

int loggedInFlag()
{
    // Stays -1 when the database does not open or has no row for the user, which keeps that case
    // apart from 0 for logged out and 1 for logged in.
    int flag = -1;
    {
        // A connection of its own name leaves the application's connections alone and can still
        // read the file after those have been closed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                    QStringLiteral("home_frame_logout"));
        db.setDatabaseName(AppPaths::productDir() + QStringLiteral("/user.db"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT islogged FROM loginfo WHERE username = 'demo'"))
                && query.next())
                flag = query.value(0).toInt();
        }
    }
    // The inner block has ended the lifetime of the query and the database handle by now; Qt
    // expects that before a connection is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("home_frame_logout"));
    return flag;
}
} // namespace

// QtTest calls initTestCase() once and init() before every test and every data row, so an account
// set by one row does not reach the next.
class HomeFrameTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void windowIsBuiltAndMaximisedAfterStart();
    void entryButtonsFollowTheShopRole_data();
    void entryButtonsFollowTheShopRole();
    void shopNameIsElidedPlainText_data();
    void shopNameIsElidedPlainText();
    void titleRowColour_data();
    void titleRowColour();
    void nativePagesOpenOnceAndWebPagesEachTime();
    void requestsWithoutAPageAddNoTab_data();
    void requestsWithoutAPageAddNoTab();
    void fullWebPagesRefuseTabAndPageAlike();
    void webTitleRenamesItsOwnTab();
    void toolRowActsOnTheActiveTab();
    void dragOnlyFromTheFreeTitleRow();
    void closingHidesAndTheWindowComesBack();
    void settingsAndSkinWindowsAreOneEach();
    void exitRoadsAskAndEndWithTheirCodes_data();
    void exitRoadsAskAndEndWithTheirCodes();
    void declinedExitKeepsEverything_data();
    void declinedExitKeepsEverything();
    void floatingBarFollowsTheFrame();
    void messagingClientNoticeBlinksTheTray();
    void versionCheckRepeatsEveryThreeHours();
};

void HomeFrameTest::initTestCase()
{
    // The returned market is not needed here; the call puts its setup ahead of the first frame.
    legacyMarket();
}

void HomeFrameTest::init()
{
    // The shop role keeps the entry buttons enabled, which
    // nativePagesOpenOnceAndWebPagesEachTime() needs for its click on "app_center_pb".
    setAccount(QStringLiteral("01"));
}

void HomeFrameTest::windowIsBuiltAndMaximisedAfterStart()
{
    HomeFrame frame;
    QCOMPARE(frame.objectName(), QStringLiteral("HomeFrame"));
    QCOMPARE(frame.windowTitle(), QStringLiteral("Toravi助手-工作台"));
    // Checked before show(), while the frame still has its normal size; later it maximises itself.
    QCOMPARE(frame.size(), QSize(1282, 682));
    QVERIFY(frame.windowFlags() & Qt::FramelessWindowHint);
    for (const char *name : {"title_widget",
                             "shopname_lbl",
                             "tab_widget",
                             "op_widget",
                             "tool_widget",
                             "left_tool_widget",
                             "search_widget",
                             "right_entry_widget",
                             "widgets",
                             "head_widget",
                             "bottom_widget"})
        QVERIFY2(frame.findChild<QWidget *>(QString::fromLatin1(name)), name);
    QCOMPARE(frame.findChild<QWidget *>(QStringLiteral("op_widget"))->width(), 56);
    QCOMPARE(tabsOf(frame)->homeTab()->title(), QStringLiteral("      主页"));
    QCOMPARE(stackOf(frame)->currentWidget(), frame.homePage());
    // The name registered with the window manager differs from the object name checked above.
    QCOMPARE(WindowManager::getInstance()->findWindowName(QStringLiteral("HomeFrameMainWindow")),
             &frame);
    // QSettings objects on the same file share their values within a process, so the entry can be
    // read here without waiting for it to reach the disk.
    QSettings module(CommonData::getInstance()->commonDir() + QStringLiteral("/module_id.ini"),
                     QSettings::IniFormat);
    QCOMPARE(module.value(QStringLiteral("dpRecord/curMuduleId")).toString(),
             QStringLiteral("HomeFrame"));
    // Plugins stay off in the web views whatever the start-up asks.
    QVERIFY(
        !QWebEngineSettings::defaultSettings()->testAttribute(QWebEngineSettings::PluginsEnabled));
    QVERIFY(QWebEngineSettings::defaultSettings()->testAttribute(
        QWebEngineSettings::JavascriptEnabled));

    // Centred in the available area, its origin included.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // In an area of 1920 by 1040 at the origin this gives (319, 179). An area that starts at x =
    // 64 moves the window by the same 64.
    QCOMPARE(frame.pos(),
             QPoint(area.x() + (area.width() - 1282) / 2, area.y() + (area.height() - 682) / 2));

    // The delay is in milliseconds. The window is shown at its normal size first, which is why the
    // maximised state below is polled.
    QCOMPARE(frame.maximiseTimer()->interval(), 300);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QTRY_VERIFY(frame.isMaximized());
    // The rows span the window; the pages fill what the rows leave.
    const int width = frame.width() - 2;
    // Resizing the rows follows the maximising through events, so the first width is polled; once
    // it fits, the others are compared directly.
    QTRY_COMPARE(frame.findChild<QWidget *>(QStringLiteral("title_widget"))->width(), width);
    QCOMPARE(frame.findChild<QWidget *>(QStringLiteral("tool_widget"))->width(), width);
    auto *bottom = frame.findChild<QWidget *>(QStringLiteral("bottom_widget"));
    QCOMPARE(bottom->width(), width);
    QCOMPARE(bottom->y(), frame.height() - 2 - bottom->height());
    QCOMPARE(stackOf(frame)->width(), width);
    // The bottom row counts for 8 pixels less than its height. With a window 1040 high and a
    // bottom row of 30, the pages get 1040 - 2 - 36 - 38 - 22 = 942.
    QCOMPARE(stackOf(frame)->height(), frame.height() - 2 - 36 - 38 - (bottom->height() - 8));
}

void HomeFrameTest::entryButtonsFollowTheShopRole_data()
{
    QTest::addColumn<QString>("roleType");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("shop account") << QStringLiteral("01") << true;
    QTest::newRow("other account") << QStringLiteral("02") << false;
}

void HomeFrameTest::entryButtonsFollowTheShopRole()
{
    QFETCH(QString, roleType);
    QFETCH(bool, enabled);
    // Replaces the account from init() and has to come before the frame is constructed, so that
    // the frame is built for this role.
    setAccount(roleType);
    HomeFrame frame;
    auto *entries = frame.findChild<QWidget *>(QStringLiteral("right_entry_widget"));
    // The search starts at the entry widget, so a button of the same name elsewhere in the frame
    // cannot stand in for a missing one.
    for (const char *name : {"mirelo_pb", "msg_center_pb", "app_center_pb"}) {
        auto *button = entries->findChild<QPushButton *>(QString::fromLatin1(name));
        QVERIFY2(button, name);
        QCOMPARE(button->isEnabled(), enabled);
    }
}

void HomeFrameTest::shopNameIsElidedPlainText_data()
{
    QTest::addColumn<QString>("accountName");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<bool>("elided");
    QTest::newRow("short") << QStringLiteral("小店") << QStringLiteral("demo")
                           << QStringLiteral("小店") << false;
    QTest::newRow("long") << QStringLiteral("一家名字非常非常非常非常非常非常长的旗舰店铺")
                          << QStringLiteral("demo")
                          << QStringLiteral("一家名字非常非常非常非常非常非常长的旗舰店铺") << true;
    // An empty account name makes the label fall back to the user name, here "user01".
    QTest::newRow("no account name")
        << QString() << QStringLiteral("user01") << QStringLiteral("user01") << false;
    // The tags have to appear as typed characters; a label that interpreted them would show only a
    // bold x.
    QTest::newRow("markup") << QStringLiteral("<b>x</b>") << QStringLiteral("demo")
                            << QStringLiteral("<b>x</b>") << false;
}

void HomeFrameTest::shopNameIsElidedPlainText()
{
    QFETCH(QString, accountName);
    QFETCH(QString, userName);
    QFETCH(QString, fullName);
    QFETCH(bool, elided);
    setAccount(QStringLiteral("01"), accountName, userName);
    HomeFrame frame;
    auto *label = frame.findChild<QLabel *>(QStringLiteral("shopname_lbl"));
    QCOMPARE(label->indent(), 70);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // U+2026 is the ellipsis, so only the shortened name may end with it.
    QCOMPARE(label->text().endsWith(QChar(0x2026)), elided);
    // Where a long name is cut depends on the font, so the exact text is compared only when
    // nothing was cut.
    if (!elided)
        QCOMPARE(label->text(), fullName);
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    // The limit of 140 pixels applies to the text alone, measured in this 12 pixel font; the
    // indent of 70 is not part of it.
    QVERIFY(QFontMetrics(font).horizontalAdvance(label->text()) <= 140);
    // The tool tip shows the whole name as written, markup included.
    QTextDocument tip;
    // Qt uses this same test to decide how a tool tip is drawn, so the document ends up with what
    // the user would read. An unescaped "<b>x</b>" would come out as "x" and fail.
    if (Qt::mightBeRichText(label->toolTip()))
        tip.setHtml(label->toolTip());
    else
        tip.setPlainText(label->toolTip());
    QCOMPARE(tip.toPlainText(), fullName);
}

void HomeFrameTest::titleRowColour_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("style");
    QTest::newRow("rgb") << QStringLiteral("rgb(1, 2, 3)")
                         << QStringLiteral("QWidget#title_widget{background-color:rgb(1, 2, 3)}");
    // A bare hex value gets its "#" added, so "0066FF" becomes "#0066FF", while the rgb() form
    // above passes through unchanged.
    QTest::newRow("hex") << QStringLiteral("0066FF")
                         << QStringLiteral("QWidget#title_widget{background-color:#0066FF}");
}

void HomeFrameTest::titleRowColour()
{
    QFETCH(QString, given);
    QFETCH(QString, style);
    HomeFrame frame;
    frame.freshStyle(given);
    QCOMPARE(frame.findChild<QWidget *>(QStringLiteral("title_widget"))->styleSheet(), style);
}

void HomeFrameTest::nativePagesOpenOnceAndWebPagesEachTime()
{
    HomeFrame frame;
    CustomTabBar *row = rowOf(frame);
    frame.addTabPage(PageCommodity, QStringLiteral("商品管理"));
    frame.addTabPage(PageDownload, QStringLiteral("下载管理"));
    QCOMPARE(row->count(), 2);
    QCOMPARE(stackOf(frame)->currentWidget(), frame.pageContainer());
    // A second ask shows the open page and its tab.
    frame.addTabPage(PageCommodity, QStringLiteral("商品管理"));
    QCOMPARE(row->count(), 2);
    // Looked up instead of assumed, because new tabs go in at the left: the commodity page was at
    // 0 until the download page pushed it to 1.
    const int commodity = frame.pageContainer()->getCurrentPageNameWidget(PageCommodity);
    QCOMPARE(frame.pageContainer()->getCurrentWidgetIndex(), commodity);
    // The row and the container each keep a current index, and the two have to agree.
    QCOMPARE(row->currentIndex(), commodity);
    // The same address twice is two web pages.
    frame.addTabPage(PageWeb, pageUrl(QStringLiteral("one")));
    frame.addTabPage(PageWeb, pageUrl(QStringLiteral("one")));
    QCOMPARE(row->count(), 4);
    QVERIFY(tabsAndPagesInStep(frame));
    // The entry button's request arrives the same way.
    QSignalSpy appList(&frame, &HomeFrame::refreshCommonAppList);
    click(frame.findChild<QWidget *>(QStringLiteral("right_entry_widget")), "app_center_pb");
    QCOMPARE(row->count(), 5);
    QVERIFY(tabsAndPagesInStep(frame));
    // The page just opened is at position 0. Calling its method by name has to make the frame send
    // its own signal exactly once, and the call itself fails if the page has no such method.
    QVERIFY(QMetaObject::invokeMethod(frame.pageContainer()->pageAt(0), "refreshCommonAppList"));
    QCOMPARE(appList.count(), 1);

    // The home tab brings back the home page; a row tab its own page.
    QTest::mouseClick(tabsOf(frame)->homeTab(), Qt::LeftButton);
    QCOMPARE(stackOf(frame)->currentWidget(), frame.homePage());
    QCOMPARE(tabsOf(frame)->getActtiveIndex(), 0);
    // The signal counts the home tab, so 2 selects row position 1, the value compared two lines
    // down.
    emit tabsOf(frame)->tabSwitch(2);
    QCOMPARE(stackOf(frame)->currentWidget(), frame.pageContainer());
    QCOMPARE(frame.pageContainer()->getCurrentWidgetIndex(), 1);
    // Closing a tab closes its page.
    row->closeTab(row->tabAt(1));
    QCOMPARE(row->count(), 4);
    // Equal counts alone would not show that the right page went; removing one of another kind
    // would put the kinds out of step.
    QVERIFY(tabsAndPagesInStep(frame));
}

void HomeFrameTest::requestsWithoutAPageAddNoTab_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    // The numbers 42 and -1 stand for no page kind and reach the frame through a plain cast.
    QTest::newRow("unknown kind") << 42 << QStringLiteral("x");
    QTest::newRow("negative kind") << -1 << QStringLiteral("x");
    // Here the kind is valid and the address decides: neither a file nor a script address may
    // become a web page.
    QTest::newRow("file address") << int(PageWeb) << QStringLiteral("file:///etc/passwd");
    QTest::newRow("script address") << int(PageWeb) << QStringLiteral("javascript:alert(1)");
}

void HomeFrameTest::requestsWithoutAPageAddNoTab()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    HomeFrame frame;
    // Sent through the process-wide signal instead of a direct call, so the frame's connection to
    // it is covered too.
    emit CommonMethod::getInstance()->addTabPage(static_cast<pageType>(kind), text);
    QCOMPARE(rowOf(frame)->count(), 0);
    QCOMPARE(frame.pageContainer()->pageCount(), 0);
    QCOMPARE(tabsOf(frame)->getActtiveIndex(), 0);
    QCOMPARE(stackOf(frame)->currentWidget(), frame.homePage());
}

void HomeFrameTest::fullWebPagesRefuseTabAndPageAlike()
{
    HomeFrame frame;
    CustomTabBar *row = rowOf(frame);
    for (int i = 0; i < CommonPageWidget::MaxWebPages; ++i)
        frame.addTabPage(PageWeb, pageUrl(QStringLiteral("p%1").arg(i)));
    // The literal 20 pins the value of MaxWebPages, which the toast text below also names. The
    // loop opened p0 to p19.
    QCOMPARE(frame.pageContainer()->getWebViewCount(), 20);
    QCOMPARE(row->count(), 20);
    // The next web page gets neither tab nor page, and the merchant is told; so does a page's
    // new window. Native pages still open.
    QCusToolTip::getInstance()->setText(QString());
    frame.addTabPage(PageWeb, pageUrl(QStringLiteral("p20")));
    QCOMPARE(row->count(), 20);
    QCOMPARE(frame.pageContainer()->pageCount(), 20);
    QCOMPARE(toastText(), QStringLiteral("最多打开20个网页，请先关闭部分网页"));
    QCusToolTip::getInstance()->setText(QString());
    // Asks the container directly, the way a page's new window does. A first value of -1 means
    // that no page was made.
    QCOMPARE(frame.pageContainer()->addWebWidget(QString(), true).first, -1);
    QCOMPARE(row->count(), 20);
    QCOMPARE(toastText(), QStringLiteral("最多打开20个网页，请先关闭部分网页"));
    frame.addTabPage(PageTrade, QStringLiteral("交易管理"));
    // The limit counts web pages only: 20 of them plus the trade page make 21 tabs.
    QCOMPARE(row->count(), 21);
    QVERIFY(tabsAndPagesInStep(frame));
    // Closing one web page makes room for the next.
    row->closeTab(row->tabAt(1));
    // The trade page opened last and stands at position 0, so the tab closed at position 1 was a
    // web page. That left 19, and this one makes 20 again.
    frame.addTabPage(PageWeb, pageUrl(QStringLiteral("p21")));
    QCOMPARE(frame.pageContainer()->getWebViewCount(), 20);
    QVERIFY(tabsAndPagesInStep(frame));

    // A full strip refuses a page's new window before the page exists.
    HomeFrame second;
    // The tabs go straight into the row without pages, so the tab limit is reached while the
    // container is empty and the limit on web pages cannot be what refuses.
    CustomTabBar *full = rowOf(second);
    for (int i = 0; i < CustomTabBar::MaxTabs; ++i)
        full->addPage(PageDownload, QStringLiteral("x"));
    QCusToolTip::getInstance()->setText(QString());
    QCOMPARE(second.pageContainer()->addWebWidget(QString(), true).first, -1);
    QCOMPARE(second.pageContainer()->pageCount(), 0);
    QCOMPARE(toastText(), QStringLiteral("最多打开30个标签页，请先关闭部分标签页"));
}

void HomeFrameTest::webTitleRenamesItsOwnTab()
{
    HomeFrame frame;
    frame.show();
    CustomTabBar *row = rowOf(frame);
    frame.addTabPage(PageWeb, pageUrl(QStringLiteral("alpha")));
    frame.addTabPage(PageWeb, pageUrl(QStringLiteral("beta")));
    // The newest tab stands at the left.
    QTRY_COMPARE_WITH_TIMEOUT(row->tabAt(0)->title(), QStringLiteral("beta"), 30000);
    // Both pages load at the same time and may finish in either order, so each title is awaited on
    // its own tab.
    QTRY_COMPARE_WITH_TIMEOUT(row->tabAt(1)->title(), QStringLiteral("alpha"), 30000);
    // With the tab before it gone, a new title still lands on its own tab.
    row->closeTab(row->tabAt(0));
    QCOMPARE(row->count(), 1);
    // Closing "beta" moved "alpha" from position 1 to 0. A title tied to the old position would
    // miss the tab that now shows this view.
    viewAt(frame, 0)->load(QUrl(pageUrl(QStringLiteral("gamma"))));
    QTRY_COMPARE_WITH_TIMEOUT(row->tabAt(0)->title(), QStringLiteral("gamma"), 30000);

    // A page's new window gets a tab of its own, titled by the page.
    frame.addTabPage(PageWeb, legacyMarket().url(FrameRoutes::openerPath(QStringLiteral("popup"))));
    // One tab was left; the opener page and the window it opens bring the row to 3, with the newer
    // "popup" at position 0.
    QTRY_COMPARE_WITH_TIMEOUT(row->count(), 3, 30000);
    QVERIFY(tabsAndPagesInStep(frame));
    QTRY_COMPARE_WITH_TIMEOUT(row->tabAt(0)->title(), QStringLiteral("popup"), 30000);
}

void HomeFrameTest::toolRowActsOnTheActiveTab()
{
    HomeFrame frame;
    frame.show();
    auto *tools = frame.findChild<QWidget *>(QStringLiteral("left_tool_widget"));
    // On the home tab back and forward do nothing and refresh reloads the home page.
    QSignalSpy homeRefresh(frame.homeLink(), &homepageLink::signalRefreshPage);
    click(tools, "back_pb");
    click(tools, "forward_pb");
    QCOMPARE(homeRefresh.count(), 0);
    click(tools, "fresh_pb");
    QCOMPARE(homeRefresh.count(), 1);
    // Index 0 is the home tab here as well, so this request has to do the same as the refresh
    // button.
    emit tabsOf(frame)->tabOp(HomeFrameDataStr::TabRefresh, 0);
    QCOMPARE(homeRefresh.count(), 2);
    // The text set beforehand shows that the copy really happens: the home tab has no address to
    // give, so the clipboard ends up empty instead of keeping "before".
    QApplication::clipboard()->setText(QStringLiteral("before"));
    emit tabsOf(frame)->tabOp(HomeFrameDataStr::TabCopyUrl, 0);
    QCOMPARE(QApplication::clipboard()->text(), QString());

    // On a web tab they walk its history.
    const QString first = pageUrl(QStringLiteral("first"));
    const QString second = pageUrl(QStringLiteral("second"));
    frame.addTabPage(PageWeb, first);
    QWebEngineView *view = viewAt(frame, 0);
    // Waiting for the first title makes sure that page is in the history before the second load,
    // so that back has somewhere to go.
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("first"), 30000);
    view->load(QUrl(second));
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("second"), 30000);
    click(tools, "back_pb");
    QTRY_COMPARE_WITH_TIMEOUT(view->url().toString(), first, 30000);
    click(tools, "forward_pb");
    QTRY_COMPARE_WITH_TIMEOUT(view->url().toString(), second, 30000);
    // The spy is attached before the request, so a quick reload cannot finish unnoticed.
    QSignalSpy reloaded(view, &QWebEngineView::loadFinished);
    emit tabsOf(frame)->tabOp(HomeFrameDataStr::TabRefresh, 1);
    QVERIFY(reloaded.wait(30000));
    // Still 2 from the home tab steps above: refreshing a web tab must not reload the home page as
    // well.
    QCOMPARE(homeRefresh.count(), 2);
    emit tabsOf(frame)->tabOp(HomeFrameDataStr::TabCopyUrl, 1);
    QCOMPARE(QApplication::clipboard()->text(), second);
}

void HomeFrameTest::dragOnlyFromTheFreeTitleRow()
{
    HomeFrame frame;
    // Without this the frame would maximise itself during the test, and a maximised window is not
    // moved by dragging.
    frame.maximiseTimer()->stop();
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    auto *title = frame.findChild<QWidget *>(QStringLiteral("title_widget"));
    auto *op = frame.findChild<QWidget *>(QStringLiteral("op_widget"));
    const auto drag = [&frame](const QPoint &from) {
        // The events go to the frame itself even where a child lies at that point, so the frame
        // has to judge from the position whether the drag may start.
        QTest::mousePress(&frame, Qt::LeftButton, {}, from);
        // A move event has no button of its own; the held left button is passed as the buttons
        // state. The global position is worked out before the window moves.
        QMouseEvent move(QEvent::MouseMove,
                         from + QPoint(30, 20),
                         frame.mapToGlobal(from + QPoint(30, 20)),
                         Qt::NoButton,
                         Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&frame, &move);
        QTest::mouseRelease(&frame, Qt::LeftButton, {}, from + QPoint(30, 20));
    };
    const QPoint start = frame.pos();
    drag(title->mapTo(&frame, QPoint(150, 18)));
    QTRY_COMPARE(frame.pos(), start + QPoint(30, 20));
    // Not over the window buttons, not below the title row.
    const QPoint moved = frame.pos();
    // Aims at the middle of the button area, which is 56 wide, so x is 28 within it.
    drag(op->mapTo(&frame, QPoint(op->width() / 2, 18)));
    drag(QPoint(150, 60));
    QCOMPARE(frame.pos(), moved);
    // A maximised window stays put.
    frame.showMaximized();
    QTRY_VERIFY(frame.isMaximized());
    const QPoint maximised = frame.pos();
    drag(title->mapTo(&frame, QPoint(150, 18)));
    QCOMPARE(frame.pos(), maximised);
}

void HomeFrameTest::closingHidesAndTheWindowComesBack()
{
    HomeFrame frame;
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // Awaited before closing, because the last check wants the window to return maximised.
    QTRY_VERIFY(frame.isMaximized());
    QPointer<HomeFrame> alive(&frame);
    // The system's close command only puts the window away; the tray stays.
    QVERIFY(!frame.close());
    QVERIFY(alive);
    // With a tray the window is hidden and its menu can bring it back; without one it is only
    // minimised.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        QVERIFY(frame.isHidden());
    else
        QTRY_VERIFY(frame.isMinimized());
    // 0 means that no exit was asked for.
    QCOMPARE(frame.exitCode(), 0);
    // The tray's "打开主面板" brings it back as it was.
    QAction *open = trayAction(frame, QStringLiteral("打开主面板"));
    QVERIFY(open);
    open->trigger();
    QTRY_VERIFY(frame.isVisible() && !frame.isMinimized());
    QTRY_VERIFY(frame.isMaximized());
}

void HomeFrameTest::settingsAndSkinWindowsAreOneEach()
{
    HomeFrame frame;
    QVERIFY(!frame.settingDialog());
    // The tray's settings entry opens the general page.
    emit frame.tray()->systermSetting();
    // The guarded pointer turns null once the dialog is deleted, which is checked further down.
    QPointer<LoginSettingDlg> dialog = frame.settingDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    const auto shownPage = [&dialog] {
        return dialog->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentIndex();
    };
    QCOMPARE(shownPage(), 0);
    // A second request only switches the page.
    emit ControlManagerClass::getInstance()->signalChangeSystemSetIndex(2);
    QCOMPARE(frame.settingDialog(), dialog.data());
    QCOMPARE(shownPage(), 2);
    dialog->done(QDialog::Accepted);
    // The frame forgets the dialog at once, while the object itself goes away later through the
    // event loop; hence the plain check here and the polled one after it.
    QVERIFY(!frame.settingDialog());
    QTRY_VERIFY(dialog.isNull());
    // With the first dialog gone, a direct call has to build a new one that opens on the page
    // asked for.
    frame.systermSetting(1);
    QVERIFY(frame.settingDialog());
    QCOMPARE(frame.settingDialog()
                 ->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))
                 ->currentIndex(),
             1);

    // The skin button opens one skin window; closing it forgets it.
    auto *op = frame.findChild<QWidget *>(QStringLiteral("op_widget"));
    click(op, "skin_pb");
    QPointer<skinManageWindow> skins = frame.skinWindow();
    QVERIFY(skins);
    QVERIFY(skins->isVisible());
    click(op, "skin_pb");
    // A second click has to keep the same window and not open another beside it.
    QCOMPARE(frame.skinWindow(), skins.data());
    skins->close();
    QVERIFY(!frame.skinWindow());
    QTRY_VERIFY(skins.isNull());
    click(op, "skin_pb");
    QVERIFY(frame.skinWindow());
}

void HomeFrameTest::exitRoadsAskAndEndWithTheirCodes_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<int>("code");
    // The road is either the text of a tray entry, the name of a drop-down button or one of the
    // keywords "ctrl+q" and "bar". Code 3 stands for quitting and 2 for changing the account.
    QTest::newRow("tray quit") << QStringLiteral("退出") << 3;
    QTest::newRow("Ctrl+Q") << QStringLiteral("ctrl+q") << 3;
    QTest::newRow("floating bar") << QStringLiteral("bar") << 3;
    QTest::newRow("tray change account") << QStringLiteral("切换账号") << 2;
    QTest::newRow("drop-down quit") << QStringLiteral("pushButton_quit") << 3;
    QTest::newRow("drop-down change account") << QStringLiteral("pushButton_logout") << 2;
}

void HomeFrameTest::exitRoadsAskAndEndWithTheirCodes()
{
    QFETCH(QString, road);
    QFETCH(int, code);
    // The flag has to be 1 at the start, so that the 0 read at the end proves the exit wrote it.
    markLoggedIn();
    QCOMPARE(loggedInFlag(), 1);
    HomeFrame frame;
    frame.show();
    frame.activateWindow();
    // A key shortcut reaches only the active window, so the Ctrl+Q row needs more than a visible
    // frame.
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    std::function<void()> trigger;
    if (road == QLatin1String("ctrl+q")) {
        trigger = [&frame] {
            QTest::keyClick(&frame, Qt::Key_Q, Qt::ControlModifier);
        };
    } else if (road == QLatin1String("bar")) {
        // The bar does not exist until this call, so it has to be made before its signal can be
        // sent.
        frame.initFloatWidget();
        QVERIFY(frame.floatingWidget());
        trigger = [&frame] {
            emit frame.floatingWidget()->signalExitAccount();
        };
    } else if (road.startsWith(QLatin1String("pushButton_"))) {
        // The settings drop-down of the title row, opened by its button.
        auto *op = frame.findChild<QWidget *>(QStringLiteral("op_widget"));
        trigger = [op, road] {
            click(op, "system_menum_pb");
            QWidget *menu = nullptr;
            // The drop-down is a top-level window, not a child of the frame, so it is searched
            // among those, and only after the click has made it visible.
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (top->objectName() == QLatin1String("SystemSetting") && top->isVisible())
                    menu = top;
            }
            QVERIFY(menu);
            QTest::mouseClick(menu->findChild<QPushButton *>(road), Qt::LeftButton);
        };
    } else {
        QAction *action = trayAction(frame, road);
        QVERIFY(action);
        trigger = [action] {
            action->trigger();
        };
    }
    // Created before the loop starts, so the callback is in place when the question comes up.
    QuestionAnswerer answer(QStringLiteral("pushButton_enter"));
    // The code has to arrive as the return value of the application's loop; the frame's own
    // exitCode() is compared separately below.
    QCOMPARE(runUntilExit(trigger), code);
    QCOMPARE(answer.asked, 1);
    QVERIFY(answer.modal);
    QCOMPARE(answer.title, QStringLiteral("退出Toravi助手    "));
    QCOMPARE(answer.text, QStringLiteral("确定退出程序？"));
    QCOMPARE(frame.exitCode(), code);
    QVERIFY(!frame.tray()->trayIcon()->isVisible());
    // The logout was written before the databases closed.
    QCOMPARE(loggedInFlag(), 0);
}

void HomeFrameTest::declinedExitKeepsEverything_data()
{
    QTest::addColumn<QString>("button");
    // The two rows are the question's cancel and close buttons; QuestionAnswerer gives No for
    // both.
    QTest::newRow("cancel") << QStringLiteral("pushButton_cancel");
    QTest::newRow("close") << QStringLiteral("pushButton_close");
}

void HomeFrameTest::declinedExitKeepsEverything()
{
    QFETCH(QString, button);
    markLoggedIn();
    HomeFrame frame;
    frame.show();
    QuestionAnswerer answer(button);
    // No loop is started here: with the question declined, the call comes back and the frame has
    // to be as it was.
    frame.changeAccount();
    QCOMPARE(answer.asked, 1);
    QCOMPARE(frame.exitCode(), 0);
    QVERIFY(frame.isVisible());
    QVERIFY(frame.tray()->trayIcon()->isVisible());
    QCOMPARE(loggedInFlag(), 1);
    // Asked again, the question comes again.
    QuestionAnswerer again(button);
    // This takes the other road, quitting instead of changing the account. The declined question
    // must leave nothing behind that suppresses the next one.
    frame.exitSysterm();
    QCOMPARE(again.asked, 1);
    QCOMPARE(frame.exitCode(), 0);
}

void HomeFrameTest::floatingBarFollowsTheFrame()
{
    HomeFrame frame;
    // Nothing to write into before the bar exists.
    frame.setFloatMsgNum(1, QStringLiteral("5"));
    QVERIFY(!frame.floatingWidget());

    frame.initFloatWidget();
    QPointer<FloatingWidget> bar = frame.floatingWidget();
    QVERIFY(bar);
    QVERIFY(bar->isVisible());
    const QRect desktop = QApplication::desktop()->geometry();
    // Measured from the size of the whole desktop: at 1920 by 1080 the bar stands at (1570, 930).
    QCOMPARE(bar->pos(), QPoint(desktop.width() - 350, desktop.height() - 150));
    // The first argument picks the label: 0 the one from getMQLabel(), 1 the one from
    // getMsgLabel(). The count is text, so "99+" is allowed.
    frame.setFloatMsgNum(0, QStringLiteral("3"));
    frame.setFloatMsgNum(1, QStringLiteral("99+"));
    QCOMPARE(bar->getMQLabel()->text(), QStringLiteral("3"));
    QVERIFY(bar->getMQLabel()->isVisible());
    QCOMPARE(bar->getMsgLabel()->text(), QStringLiteral("99+"));
    // An empty count hides the label instead of showing a blank one.
    frame.setFloatMsgNum(1, QString());
    QVERIFY(!bar->getMsgLabel()->isVisible());

    // "隐藏悬浮条" puts the bar away, and the next start remembers it.
    emit bar->signalHideFloatWidget();
    QVERIFY(!bar->isVisible());
    // This reads the stored choice, which has to be false once the bar was put away.
    QVERIFY(!bar->readFloatWidgetInfo());
    frame.initFloatWidget();
    // A repeated call keeps the existing bar and follows the stored choice, so it stays hidden.
    QCOMPARE(frame.floatingWidget(), bar.data());
    QVERIFY(!bar->isVisible());
    // The tray's entry toggles it.
    emit frame.tray()->showFloatWidgetSig();
    QVERIFY(bar->isVisible());
    emit frame.tray()->showFloatWidgetSig();
    QVERIFY(!bar->isVisible());

    // The bar's home button brings a minimised frame back.
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.showMinimized();
    emit bar->showMainWindow();
    QTRY_VERIFY(!frame.isMinimized());
}

void HomeFrameTest::messagingClientNoticeBlinksTheTray()
{
    HomeFrame frame;
    // Hidden: the notice changes nothing.
    frame.mireloInform(-1, 0, QStringLiteral("Y"));
    // The timer may not exist before the first blinking, so a null pointer counts as not blinking.
    QVERIFY(!frame.tray()->blinkTimer() || !frame.tray()->blinkTimer()->isActive());
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.mireloInform(-1, 0, QStringLiteral("N"));
    QVERIFY(!frame.tray()->blinkTimer() || !frame.tray()->blinkTimer()->isActive());
    // Blinking takes both a visible frame and "Y"; the two calls before this one each lacked one
    // of them.
    frame.mireloInform(-1, 0, QStringLiteral("Y"));
    QVERIFY(frame.tray()->blinkTimer());
    QVERIFY(frame.tray()->blinkTimer()->isActive());
    // Showing the window again stops the blinking.
    frame.hide();
    // The hide before this is needed because show() on a visible window sends no show event.
    frame.show();
    QTRY_VERIFY(!frame.tray()->blinkTimer()->isActive());
    // With no messaging client the account change asks at once.
    QuestionAnswerer answer(QStringLiteral("pushButton_cancel"));
    frame.mqReponse(QStringLiteral("false"), QString());
    frame.changeAccount();
    // Checked right after the call, with no waiting in between, so the question must have come up
    // within changeAccount() itself.
    QCOMPARE(answer.asked, 1);
}

void HomeFrameTest::versionCheckRepeatsEveryThreeHours()
{
    FakeMarket &fake = legacyMarket();
    const QString versionPath
        = FakeMarket::routerPath(QStringLiteral("vesmor.custom.workbench.versionupdate"));
    // The market is shared, and frames of earlier tests may have asked already, so only the
    // increase counts. It is read before the frame is built, since building it sets off a check.
    const int before = fake.requestCount(versionPath);
    HomeFrame frame;
    QVERIFY(fake.waitForRequests(versionPath, before + 1, 20000));
    QTimer *timer = HomeFrame::versionTimer();
    // Three hours in milliseconds: 3 * 60 * 60 * 1000 = 10800000.
    QCOMPARE(timer->interval(), 10800000);
    // A single-shot timer does not repeat by itself, so it has to be started again after each
    // check.
    QVERIFY(timer->isSingleShot());
    QVERIFY(timer->isActive());
    // The timer is reached through a static method and must not belong to one frame, or it would
    // be deleted with it.
    QVERIFY(timer->parent() != &frame);
    // The first query has to be over, so that the request counted next is a new one.
    QTRY_VERIFY(!UpdateVersion::instance()->isQueryUpdating());
    const int asked = fake.requestCount(versionPath);
    // Stopped first, so that the last check can only pass if the timeout started the timer again.
    timer->stop();
    // The signal of QTimer is private and cannot be emitted from outside, so it is invoked by
    // name; this spares the test the three hours.
    QMetaObject::invokeMethod(timer, "timeout");
    QVERIFY(fake.waitForRequests(versionPath, asked + 1, 20000));
    QVERIFY(timer->isActive());
}

TORAVI_TEST_CLASS(HomeFrameTest)
#include "HomeFrameTest.moc"
