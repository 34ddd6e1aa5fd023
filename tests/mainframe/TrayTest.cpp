/*
 * Checks the tray icon from three sides: its look and tooltip as the connection comes and goes,
 * its blinking, and its menu and clicks. Connection state reaches TrayManagement through
 * NetWorkProc, either as an emitted signal or from real requests to a fake server, and shows up in
 * netStatus, the shared netErrState, the icon and the tooltip together. Account data, login flag
 * and connection state are process-wide, so a test sets what it relies on before it builds its
 * tray. The click and window list tests also need a tray on the X display, which XEmbedTray
 * supplies.
 */
#include "tests/support/OpenboxDisplay.h"
#include "tests/support/ShortLimitFor.h"
#include "tests/support/TestSupport.h"

#include "FakeMarket.h"
#include "FrameMarket.h"

#include "app/CommonData.h"
#include "mainframe/CommonPageWidget.h"
#include "mainframe/MacFrame.h"
#include "mainframe/TrayManagement.h"
#include "net/LimitedAccessManager.h"
#include "net/NetWorkProc.h"
#include "platform/DockReopenWatcher.h"
#include "services/SystermTrayMenu.h"
#include "services/WindowManager.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {
// Icons cannot be compared directly, so both sides are rendered at the same size and compared
// pixel by pixel.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(32, 32).toImage();
}
QImage resourceIcon(const QString &path)
{
    return iconImage(QIcon(path));
}
void setAccount(const QString &user, const QString &shop, const QString &company)
{
    // The whole record is read, changed in three fields and written back, so the rest of the user
    // information survives.
    userinfo_t info = CommonData::getInstance()->getUserInfo();
    info.userName = user;
    info.shopName = shop;
    info.companyName = company;
    CommonData::getInstance()->setUserInfo(info);
}
// An XEmbed system tray on the test's display: it owns the tray selection and announces
// itself, so that Qt docks its icon as on such a desktop (the icon a small window of Qt's).
class XEmbedTray
{
public:
    // Works in three steps: create a window, make it owner of the tray selection, then announce it
    // to the clients already running. The order matters, because a client that gets the
    // announcement looks up the selection's owner.
    XEmbedTray()
    {
        int screenNumber = 0;
        // A null name means the display named by DISPLAY. This connection is separate from Qt's,
        // so Qt sees the tray as another client's. The call also fills in the number of the
        // default screen.
        m_connection = xcb_connect(nullptr, &screenNumber);
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        // Screens can be reached only by stepping through them: screen 0 needs no step, screen 1
        // needs one.
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&screens);
        const xcb_window_t root = screens.data->root;
        m_window = xcb_generate_id(m_connection);
        // The window is never mapped and exists just to own the selection. An input-only window
        // must have depth 0 and border width 0, which is what the zero border and the copied depth
        // give.
        xcb_create_window(m_connection,
                          XCB_COPY_FROM_PARENT,
                          m_window,
                          root,
                          0,
                          0,
                          1,
                          1,
                          0,
                          XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT,
                          0,
                          nullptr);
        // There is one tray selection per screen, named by its number: _NET_SYSTEM_TRAY_S0 for
        // screen 0.
        const xcb_atom_t selection
            = atom(QByteArray("_NET_SYSTEM_TRAY_S") + QByteArray::number(screenNumber));
        xcb_set_selection_owner(m_connection, m_window, selection, XCB_CURRENT_TIME);
        xcb_client_message_event_t manager = {};
        manager.response_type = XCB_CLIENT_MESSAGE;
        manager.format = 32;
        manager.window = root;
        manager.type = atom("MANAGER");
        manager.data.data32[0] = XCB_CURRENT_TIME;
        manager.data.data32[1] = selection;
        manager.data.data32[2] = m_window;
        // Sent to the root window with the structure mask, so it reaches the clients that listen
        // there for such announcements.
        xcb_send_event(m_connection,
                       0,
                       root,
                       XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&manager));
        // Requests wait in a buffer on this side; without the flush the server might not see them
        // for as long as the test waits.
        xcb_flush(m_connection);
    }
    ~XEmbedTray()
    {
        // The server drops the selection together with its owner window, so later tests do not
        // find a tray that is gone.
        xcb_destroy_window(m_connection, m_window);
        xcb_flush(m_connection);
        xcb_disconnect(m_connection);
    }

private:
    xcb_atom_t atom(const QByteArray &name)
    {
        // Asks for the atom and blocks until the answer comes; the 0 lets the server create a name
        // it does not know yet. The reply belongs to the caller and is released with free(). A
        // failed request gives XCB_ATOM_NONE.
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, name.size(), name.constData()), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_window = 0;
};
} // namespace

class TrayTest : public QObject
{
    Q_OBJECT
private slots:
    void toolTipNamesOwnerAndAccount_data();
    void toolTipNamesOwnerAndAccount();
    void lostConnectionTurnsTheIconGrey();
    void theIconFollowsTheRequestsOfEveryManager();
    void theTrayFollowsTheRequestsEndNotItsWait_data();
    void theTrayFollowsTheRequestsEndNotItsWait();
    void blinkingAlternatesFromTheEmptyIcon();
    void menuChoicesAreRelayed();
    void menuDisablesOnlyTheAccountEntries();
    void iconClickWithEveryWindowHiddenReopens();
    void windowListChoicesLeaveTheOrderTabWhole();
};

void TrayTest::toolTipNamesOwnerAndAccount_data()
{
    QTest::addColumn<QString>("shop");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("tip");
    // The shop name wins when both names are set, the company name is used when there is no shop,
    // and with neither the first line is left out altogether.
    QTest::newRow("shop") << QStringLiteral("好店") << QStringLiteral("好公司")
                          << QStringLiteral("店铺：好店\n账号：demo\n状态：在线");
    QTest::newRow("company") << QString() << QStringLiteral("好公司")
                             << QStringLiteral("公司：好公司\n账号：demo\n状态：在线");
    QTest::newRow("neither") << QString() << QString() << QStringLiteral("账号：demo\n状态：在线");
}

void TrayTest::toolTipNamesOwnerAndAccount()
{
    QFETCH(QString, shop);
    QFETCH(QString, company);
    QFETCH(QString, tip);
    setAccount(QStringLiteral("demo"), shop, company);
    QObject owner;
    auto *tray = new TrayManagement(&owner);
    QCOMPARE(tray->trayIcon()->toolTip(), tip);
    QVERIFY(tray->trayIcon()->isVisible());
    QCOMPARE(iconImage(tray->trayIcon()->icon()),
             resourceIcon(QStringLiteral(":/Resource/Common/mac_tray.png")));
    QCOMPARE(tray->trayIcon()->contextMenu(), tray->trayMenu());
    tray->hideTray();
    QVERIFY(!tray->trayIcon()->isVisible());
}

void TrayTest::lostConnectionTurnsTheIconGrey()
{
    setAccount(QStringLiteral("demo"), QStringLiteral("好店"), QString());
    QObject owner;
    auto *tray = new TrayManagement(&owner);
    QSignalSpy status(tray, &TrayManagement::netStatus);
    const QImage grey = resourceIcon(QStringLiteral(":/res_login/toravi_outline.ico"));
    // Without this check a missing resource could pass unnoticed, as two null images compare
    // equal.
    QVERIFY(!grey.isNull());

    // The HTTP client's connection signal drives it.
    emit NetWorkProc::getInstance()->connectErr(1);
    // A repeated error is reported again rather than swallowed, hence two entries of false.
    emit NetWorkProc::getInstance()->connectErr(1);
    QCOMPARE(status.size(), 2);
    QCOMPARE(status.at(0).at(0).toBool(), false);
    QCOMPARE(status.at(1).at(0).toBool(), false);
    QCOMPARE(CommonData::getInstance()->netErrState, 1);
    QCOMPARE(iconImage(tray->trayIcon()->icon()), grey);
    QCOMPARE(tray->trayIcon()->toolTip(), QStringLiteral("店铺：好店\n账号：demo\n状态：离线"));

    // 0 is the code for a working connection and undoes the state, the icon and the tooltip in one
    // go.
    emit NetWorkProc::getInstance()->connectErr(0);
    QCOMPARE(status.size(), 3);
    QCOMPARE(status.at(2).at(0).toBool(), true);
    QCOMPARE(CommonData::getInstance()->netErrState, 0);
    QCOMPARE(iconImage(tray->trayIcon()->icon()),
             resourceIcon(QStringLiteral(":/Resource/Common/mac_tray.png")));
    QCOMPARE(tray->trayIcon()->toolTip(), QStringLiteral("店铺：好店\n账号：demo\n状态：在线"));
}

// Not only the HTTP client's own requests: a request of any manager of the program that meets no
// server turns the icon grey, and the next answer of the server, whoever asked, turns it back.
void TrayTest::theIconFollowsTheRequestsOfEveryManager()
{
    FakeMarket market;
    QVERIFY(market.start());
    market.setAlwaysReply(QStringLiteral("/t/online"), FakeReply::raw("ok", "text/plain"));
    // Listening once yields a free port, and closing the server leaves it without a listener, so a
    // request there is refused at once. The address has to be built before close(), after which
    // the port is no longer known.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QUrl nowhere(QStringLiteral("http://127.0.0.1:%1/nowhere").arg(closed.serverPort()));
    closed.close();
    NetWorkProc::getInstance()->setLogFlag(true);
    // Restores the flag even when a failed check returns early, as the client is shared with the
    // other tests.
    const auto loggedOut = qScopeGuard([] { NetWorkProc::getInstance()->setLogFlag(false); });
    setAccount(QStringLiteral("demo"), QStringLiteral("好店"), QString());
    QObject owner;
    auto *tray = new TrayManagement(&owner);
    // A manager apart from the one inside NetWorkProc: its requests must reach the tray all the
    // same.
    LimitedAccessManager own;
    // What the tray shows at the end of each request: the program's other requests may change
    // it again soon after.
    struct Shown
    {
        // Neither online (0) nor offline (1), so a snapshot that was not taken cannot pass for a
        // result.
        int state = -1;
        QImage icon;
        QString tip;
    };
    // Sends one request and waits up to 8 seconds for its end. The snapshot is taken inside the
    // finished signal and written through a reference, so the reply is deleted before returning,
    // after a timeout too, and cannot write to `shown` later.
    const auto get = [&own, tray](const QUrl &url, Shown &shown) {
        QNetworkReply *reply = own.get(QNetworkRequest(url));
        connect(reply, &QNetworkReply::finished, reply, [tray, &shown] {
            shown = {CommonData::getInstance()->netErrState,
                     iconImage(tray->trayIcon()->icon()),
                     tray->trayIcon()->toolTip()};
        });
        QSignalSpy finished(reply, &QNetworkReply::finished);
        const bool ended = finished.wait(8000);
        delete reply;
        return ended;
    };

    Shown offline;
    QVERIFY(get(nowhere, offline));
    QCOMPARE(offline.state, 1);
    QCOMPARE(offline.icon, resourceIcon(QStringLiteral(":/res_login/toravi_outline.ico")));
    QCOMPARE(offline.tip, QStringLiteral("店铺：好店\n账号：demo\n状态：离线"));

    // Relies on the offline state reached above: the answer has to bring the icon back, not merely
    // leave it alone.
    Shown online;
    QVERIFY(get(QUrl(market.url(QStringLiteral("/t/online"))), online));
    QCOMPARE(online.state, 0);
    QCOMPARE(online.icon, resourceIcon(QStringLiteral(":/Resource/Common/mac_tray.png")));
    QCOMPARE(online.tip, QStringLiteral("店铺：好店\n账号：demo\n状态：在线"));
}

void TrayTest::theTrayFollowsTheRequestsEndNotItsWait_data()
{
    // Selects how the server behaves: "late" delays the answer, "refused" uses a port nobody
    // listens on, and "silent" holds the answer back until the request is given up.
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("offline");
    QTest::newRow("an answer 2.5 s late") << "late" << false;
    QTest::newRow("a refused connection") << "refused" << true;
    QTest::newRow("a silence the request layer ends") << "silent" << true;
}

// On the HTTP client's routed road: a slow answer leaves the tray online while it is awaited;
// a request that ends in a failure of the network turns it offline until the next answer.
void TrayTest::theTrayFollowsTheRequestsEndNotItsWait()
{
    QFETCH(QString, ending);
    QFETCH(bool, offline);
    // Every host points at it, so that the program's own requests meanwhile (the push
    // connection's key) are answered.
    FakeMarket &market = frameMarket();
    const QString path = QStringLiteral("/t/tray-ending");
    market.setAlwaysReply(QStringLiteral("/t/tray-online"), FakeReply::raw("ok", "text/plain"));
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QUrl nowhere(QStringLiteral("http://127.0.0.1:%1/nowhere").arg(closed.serverPort()));
    closed.close();
    NetWorkProc *net = NetWorkProc::getInstance();
    net->setLogFlag(true);
    const auto loggedOut = qScopeGuard([net] { net->setLogFlag(false); });
    setAccount(QStringLiteral("demo"), QStringLiteral("好店"), QString());
    QObject owner;
    auto *tray = new TrayManagement(&owner);
    // Sends a GET and waits for its own end, whatever else the program asks meanwhile.
    const auto send = [net](const QUrl &url) {
        QNetworkRequest request;
        net->InitHttpRequest(request, url);
        bool ended = false;
        // The manager also carries the program's other requests, so an ending counts only when its
        // path is the one asked for. Once true, `ended` stays true whatever finishes afterwards.
        const auto onEnd = connect(
            net->manager(), &QNetworkAccessManager::finished, [&ended, url](QNetworkReply *reply) {
                ended = ended || reply->url().path() == url.path();
            });
        // The slot refers to the local `ended`, so it must be disconnected before that variable
        // goes. Being declared later, the guard runs first, on a timeout as well.
        const auto unhook = qScopeGuard([onEnd] { disconnect(onEnd); });
        net->HttpGet(request);
        return TestSupport::waitUntil([&ended] { return ended; }, 8000);
    };
    const QUrl online(market.url(QStringLiteral("/t/tray-online")));
    // Online to begin with, whatever an earlier test left.
    QVERIFY(send(online));

    QUrl url(market.url(path));
    // Filled for the silent case alone and kept to the end of the test, so the shortened limit
    // still holds while the request is running.
    std::unique_ptr<ShortLimitFor> shortLimit;
    if (ending == QLatin1String("late")) {
        market.setAlwaysReply(path, FakeReply::raw("ok", "text/plain").withDelay(2500));
    } else if (ending == QLatin1String("silent")) {
        market.setAlwaysReply(path, FakeReply::held());
        // The limit of 300 ends the held request well within the 8000 that send() waits; with the
        // ordinary limit the wait might run out first.
        shortLimit = std::make_unique<ShortLimitFor>(market, path, 300);
    } else {
        url = nowhere;
    }
    // Lets go of held answers however the test ends, since the fake server may be used again
    // afterwards.
    const auto released = qScopeGuard([&market] { market.releaseHeld(); });
    // Created after the request that set the tray online, so the counts below start from zero.
    QSignalSpy status(tray, &TrayManagement::netStatus);
    QVERIFY(send(url));
    const QImage grey = resourceIcon(QStringLiteral(":/res_login/toravi_outline.ico"));
    const QImage normal = resourceIcon(QStringLiteral(":/Resource/Common/mac_tray.png"));
    if (!offline) {
        // Not offline for a moment while it was awaited.
        QCOMPARE(status.size(), 0);
        QCOMPARE(CommonData::getInstance()->netErrState, 0);
        QCOMPARE(iconImage(tray->trayIcon()->icon()), normal);
        QCOMPARE(tray->trayIcon()->toolTip(), QStringLiteral("店铺：好店\n账号：demo\n状态：在线"));
        return;
    }
    // Exactly one change to offline: a failure must not be reported twice on this road.
    QCOMPARE(status.size(), 1);
    QCOMPARE(status.first().first().toBool(), false);
    QCOMPARE(CommonData::getInstance()->netErrState, 1);
    QCOMPARE(iconImage(tray->trayIcon()->icon()), grey);
    QCOMPARE(tray->trayIcon()->toolTip(), QStringLiteral("店铺：好店\n账号：demo\n状态：离线"));

    // The next answer brings back the online state with a single further signal, making two in
    // total.
    QVERIFY(send(online));
    QCOMPARE(status.size(), 2);
    QCOMPARE(status.last().first().toBool(), true);
    QCOMPARE(CommonData::getInstance()->netErrState, 0);
    QCOMPARE(iconImage(tray->trayIcon()->icon()), normal);
    QCOMPARE(tray->trayIcon()->toolTip(), QStringLiteral("店铺：好店\n账号：demo\n状态：在线"));
}

void TrayTest::blinkingAlternatesFromTheEmptyIcon()
{
    QObject owner;
    auto *tray = new TrayManagement(&owner);
    const QImage normal = resourceIcon(QStringLiteral(":/Resource/Common/mac_tray.png"));
    // The timer does not exist until trayFlashing is first called, even if that call is a stop.
    QVERIFY(!tray->blinkTimer());
    // Stopping what never ran keeps the normal icon and the phase.
    tray->trayFlashing(false);
    QVERIFY(tray->blinkTimer());
    QCOMPARE(tray->blinkTimer()->interval(), 500);
    QVERIFY(!tray->blinkTimer()->isActive());
    QCOMPARE(iconImage(tray->trayIcon()->icon()), normal);

    tray->trayFlashing();
    QVERIFY(tray->blinkTimer()->isActive());
    // Blinking starts with the empty icon at once instead of waiting 500 ms for the first tick.
    QVERIFY(tray->trayIcon()->icon().isNull());
    // Ticks are triggered by name because timeout is a private signal that outside code cannot
    // emit. This also keeps the test from depending on real time.
    QMetaObject::invokeMethod(tray->blinkTimer(), "timeout");
    QCOMPARE(iconImage(tray->trayIcon()->icon()), normal);
    QMetaObject::invokeMethod(tray->blinkTimer(), "timeout");
    QVERIFY(tray->trayIcon()->icon().isNull());
    // The icon is empty at this point, so stopping has to bring back the normal one and not just
    // halt the timer.
    tray->trayFlashing(false);
    QVERIFY(!tray->blinkTimer()->isActive());
    QCOMPARE(iconImage(tray->trayIcon()->icon()), normal);
    // A second start begins with the empty icon again.
    tray->trayFlashing(true);
    QVERIFY(tray->trayIcon()->icon().isNull());
    tray->trayFlashing(false);
}

void TrayTest::menuChoicesAreRelayed()
{
    QObject owner;
    auto *tray = new TrayManagement(&owner);
    QSignalSpy open(tray, &TrayManagement::openMainWindow);
    QSignalSpy change(tray, &TrayManagement::changeAccount);
    QSignalSpy quit(tray, &TrayManagement::quitSysterm);
    SystermTrayMenu *menu = tray->trayMenu();
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(texts,
             QStringList({QStringLiteral("打开主面板"),
                          QStringLiteral("-"),
                          QStringLiteral("切换账号"),
                          QStringLiteral("退出")}));
    menu->openMainWindowAction()->trigger();
    menu->changeAccountAction()->trigger();
    menu->quitAction()->trigger();
    QCOMPARE(open.size(), 1);
    QCOMPARE(change.size(), 1);
    QCOMPARE(quit.size(), 1);
}

void TrayTest::menuDisablesOnlyTheAccountEntries()
{
    SystermTrayMenu menu;
    // False on a new menu changes nothing; it is the starting point for the checks below.
    menu.setDisableIterm(false);
    QVERIFY(menu.openMainWindowAction()->isEnabled());
    menu.setDisableIterm(true);
    QVERIFY(!menu.openMainWindowAction()->isEnabled());
    QVERIFY(!menu.changeAccountAction()->isEnabled());
    // Leaving stays possible while the entries that need the account are disabled.
    QVERIFY(menu.quitAction()->isEnabled());
    // False does not enable them again.
    menu.setDisableIterm(false);
    QVERIFY(!menu.openMainWindowAction()->isEnabled());
    QSignalSpy quit(&menu, &SystermTrayMenu::quitSysterm);
    menu.quitAction()->trigger();
    QCOMPARE(quit.size(), 1);
}

void TrayTest::iconClickWithEveryWindowHiddenReopens()
{
    // Set up before the TrayManagement, so that its icon finds a tray to dock in. Qt learns of the
    // tray through an event, hence the wait.
    XEmbedTray desktopTray;
    QTRY_VERIFY(QSystemTrayIcon::isSystemTrayAvailable());
    QObject owner;
    auto *tray = new TrayManagement(&owner);
    // Recognises Qt's docked icon among the top-level windows by being visible, at most 64 wide
    // and of a class whose name contains "SystemTray". It gives null while there is none; the cast
    // makes both returns the same type.
    const auto iconWindow = [] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->size().width() <= 64
                && QByteArray(window->metaObject()->className()).contains("SystemTray"))
                return window;
        }
        return static_cast<QWidget *>(nullptr);
    };
    QTRY_VERIFY(iconWindow());
    // The main window was closed to the tray: nothing of the program is on screen but the icon.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Windows left by earlier tests are hidden too, as one of them on screen would change what
        // the click does.
        if (window != iconWindow())
            window->hide();
    }
    DockReopenWatcher watcher;
    QSignalSpy reopen(&watcher, &DockReopenWatcher::reopenRequested);
    emit tray->trayIcon()->activated(QSystemTrayIcon::Trigger);
    QCOMPARE(reopen.count(), 1);
    // With a window on screen the click lists the windows instead.
    QWidget shown;
    shown.show();
    // The click depends on whether a window is on screen, so it has to wait until this one really
    // is.
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    emit tray->trayIcon()->activated(QSystemTrayIcon::Trigger);
    QCOMPARE(reopen.count(), 1);
    // Puts away the list, so that it is not left open over the tests that follow.
    WindowManager::getInstance()->dockMenu()->hide();
}

// The order page is registered before its tab takes it in; choosing entries of the tray's window
// list, on a desktop with a window manager and a tray, never takes it off its tab.
void TrayTest::windowListChoicesLeaveTheOrderTabWhole()
{
    OpenboxDisplay manager;
    // Without a window manager to start, the test is skipped instead of failing, with the reason
    // in the message.
    if (!manager.start())
        QSKIP(qPrintable(manager.failure()));
    XEmbedTray desktopTray;
    QTRY_VERIFY(QSystemTrayIcon::isSystemTrayAvailable());
    // Called for its effect alone, before the frame is built and may send requests of its own.
    frameMarket();
    setAccount(QStringLiteral("demo"), QStringLiteral("好店"), QString());
    MacFrame frame;
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.addTabPage(PageTrade, QStringLiteral("订单管理"));
    QWidget *orders = frame.pageContainer()->pageAt(0);
    // The null check comes first. Asking for the class by name spares this test the header of that
    // page.
    QVERIFY(orders && orders->inherits("TradeManageWindow"));
    QTRY_VERIFY(orders->isVisible());
    // The page, its bars and lists as its tab holds them, whether the workbench is shown or not.
    const auto whole = [orders, &frame] {
        const QList<QWidget *> parts
            = orders->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        // isVisibleTo asks whether the page would show if the frame did, so it still holds after a
        // choice has hidden the frame, where isVisible would be false. A page without a size, or
        // with no child part showing, does not count as whole.
        return orders->isVisibleTo(&frame) && !orders->size().isEmpty()
            && std::any_of(parts.cbegin(), parts.cend(), [&frame](QWidget *part) {
                   return part->isVisibleTo(&frame);
               });
    };
    QVERIFY(whole());

    QMenu *list = WindowManager::getInstance()->dockMenu();
    QList<QAction *> windows;
    QStringList titles;
    // The window entries stand before the first separator; what follows are commands, which must
    // not be triggered here.
    for (QAction *action : list->actions()) {
        if (action->isSeparator())
            break;
        windows << action;
        titles << action->text();
    }
    // Makes sure the loop below handles the workbench, the window that holds the order tab.
    QVERIFY2(titles.contains(QStringLiteral("Toravi助手-工作台")), qPrintable(titles.join(',')));
    // One Han character is enough to pass, as in "Toravi助手-工作台"; a title without one, such as a
    // bare class name, fails.
    for (const QString &title : qAsConst(titles)) {
        QVERIFY2(std::any_of(title.cbegin(),
                             title.cend(),
                             [](QChar c) { return c.script() == QChar::Script_Han; }),
                 qPrintable(title));
    }
    // Each entry chosen twice, as from the list the tray icon opens: put away, then brought back.
    for (QAction *action : qAsConst(windows)) {
        // Taken before the entry is triggered, so that a failure message names the entry chosen.
        const QString title = action->text();
        action->trigger();
        QVERIFY2(whole(), qPrintable(title));
        action->trigger();
        // The window manager shows a window in its own time, so this check waits, while the page's
        // wholeness is checked right after each choice.
        QTRY_VERIFY2(frame.isVisible(), qPrintable(title));
        QVERIFY2(whole(), qPrintable(title));
    }
    list->hide();
}

TORAVI_TEST_CLASS(TrayTest)
#include "TrayTest.moc"
