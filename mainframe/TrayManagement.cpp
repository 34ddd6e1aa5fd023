/*
 * Keeps a tray icon in step with the connection state and passes the tray menu's choices on as
 * signals. NetWorkProc reports to connectErr, which changes the icon and the tool tip and emits
 * netStatus. Blinking runs on a timer that calls trayFlashing again for each step. A click on the
 * icon goes to trayIconActivated, which brings back a window or shows the list of open ones. The
 * constructor makes the icon and the menu, so the other methods use them without checks.
 */
#include "TrayManagement.h"

#include "app/CommonData.h"
#include "message/PushConnection.h"
#include "net/NetWorkProc.h"
#include "platform/DockReopenWatcher.h"
#include "services/SystermTrayMenu.h"
#include "services/TrayResources.h"
#include "services/WindowManager.h"

#include <QCursor>
#include <QMenu>
#include <QTimer>

namespace {
const int kGreetingMs = 3000;
const int kExitHintMs = 5000;
const int kBlinkMs = 500;
// The next blink step shows the empty icon.
bool s_blinkShowsEmpty = true;
} // namespace

TrayManagement::TrayManagement(QObject *parent)
    : QObject(parent)
{
    TrayResources::ensureLoaded();
    m_normalIcon = QIcon(QStringLiteral(":/Resource/Common/mac_tray.png"));

    m_trayIcon = new QSystemTrayIcon(this);
    m_trayIcon->setIcon(m_normalIcon);
    m_trayIcon->setToolTip(toolTipText(QStringLiteral("在线")));
    m_trayIcon->showMessage(QStringLiteral("VesmorToravi"),
                            CommonData::getInstance()->getUserInfo().userName,
                            m_normalIcon,
                            kGreetingMs);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, &TrayManagement::trayIconActivated);

    m_trayMenu = new SystermTrayMenu;
    m_trayIcon->setContextMenu(m_trayMenu);
    connect(m_trayMenu, &SystermTrayMenu::openMainWindow, this, &TrayManagement::openMainWindow);
    connect(m_trayMenu, &SystermTrayMenu::systermSetting, this, &TrayManagement::systermSetting);
    connect(m_trayMenu,
            &SystermTrayMenu::showFloatWidgetSig,
            this,
            &TrayManagement::showFloatWidgetSig);
    // The menu's logout choice leaves this object as changeAccount.
    connect(m_trayMenu, &SystermTrayMenu::logout, this, &TrayManagement::changeAccount);
    connect(m_trayMenu, &SystermTrayMenu::quitSysterm, this, &TrayManagement::quitSysterm);

    connect(
        NetWorkProc::getInstance(), &NetWorkProc::connectErr, this, &TrayManagement::connectErr);
    m_trayIcon->setVisible(true);
}

TrayManagement::~TrayManagement()
{
    // The menu has no parent, since a tray menu must be a window of its own.
    delete m_trayMenu;
}

// The first line names the shop or, if that is empty, the company; with both empty it is left out.
// The account and state lines are always there, so the tip has two or three lines.
QString TrayManagement::toolTipText(const QString &state)
{
    const userinfo_t info = CommonData::getInstance()->getUserInfo();
    QString owner;
    if (!info.shopName.isEmpty())
        owner = QStringLiteral("店铺：") + info.shopName + QLatin1Char('\n');
    else if (!info.companyName.isEmpty())
        owner = QStringLiteral("公司：") + info.companyName + QLatin1Char('\n');
    return owner + QStringLiteral("账号：") + info.userName
        + QStringLiteral("\n状态：%1").arg(state);
}

// Zero means connected and any other code means offline. netErrState is set before netStatus goes
// out, so a directly connected receiver that reads it sees the new state.
void TrayManagement::connectErr(int err_code)
{
    CommonData *data = CommonData::getInstance();
    QString state;
    if (err_code != 0) {
        data->netErrState = 1;
        m_trayIcon->setIcon(QIcon(QStringLiteral(":/res_login/toravi_outline.ico")));
        state = QStringLiteral("离线");
        emit netStatus(false);
    } else {
        data->netErrState = 0;
        // Runs on every report of zero, not only on a change from offline to online.
        PushConnection::getInstance()->restoreConnection();
        m_trayIcon->setIcon(m_normalIcon);
        state = QStringLiteral("在线");
        emit netStatus(true);
    }
    m_trayIcon->setToolTip(toolTipText(state));
}

// With true this both starts the blinking and makes one step at once; the timer calls it every 500
// ms, so an empty and a normal phase together last one second. With false it stops and restores
// the normal icon.
void TrayManagement::trayFlashing(bool start)
{
    if (!m_blinkTimer) {
        m_blinkTimer = new QTimer(this);
        m_blinkTimer->setInterval(kBlinkMs);
        connect(m_blinkTimer, &QTimer::timeout, this, [this] { trayFlashing(true); });
    }
    if (start) {
        // Starting a running timer would reset its interval, so a repeated request leaves it
        // alone.
        if (!m_blinkTimer->isActive())
            m_blinkTimer->start();
        m_trayIcon->setIcon(s_blinkShowsEmpty ? QIcon() : m_normalIcon);
        s_blinkShowsEmpty = !s_blinkShowsEmpty;
        return;
    }
    m_blinkTimer->stop();
    m_trayIcon->setIcon(m_normalIcon);
    // The next blinking then begins with the empty icon, which shows a change right away.
    s_blinkShowsEmpty = true;
}

void TrayManagement::hideTray()
{
    m_trayIcon->hide();
}

void TrayManagement::hidTrayMenu()
{
    m_trayMenu->hide();
}

void TrayManagement::hideFloatWididget()
{
    m_trayMenu->hide_floatwidget();
}

// Stores nothing: the message is shown at once, and the 5000 ms are a hint that the platform may
// ignore.
void TrayManagement::setExitHint(const QString &title, const QString &text)
{
    m_trayIcon->showMessage(title, text, m_normalIcon, kExitHintMs);
}

void TrayManagement::trayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    // A click on the tray icon stands in for the Dock icon: it reopens the program while no
    // window is visible and otherwise shows the list of open windows, as the Dock menu does.
    if (reason != QSystemTrayIcon::Trigger)
        return;
    // A minimised modal dialog leaves nothing else that takes a click: it comes back first.
    if (QWidget *dialog = WindowManager::minimisedModalDialog()) {
        WindowManager::raiseWindow(dialog);
        return;
    }
    // With no window visible the click is used up here, and it does nothing if there is no current
    // watcher.
    if (!DockReopenWatcher::anyWindowVisible()) {
        if (DockReopenWatcher *watcher = DockReopenWatcher::current())
            watcher->trayActivated();
        return;
    }
    // popup returns at once, unlike exec, so the menu does not block this slot.
    WindowManager::getInstance()->dockMenu()->popup(QCursor::pos());
}
