#include "MenuBar.h"

#include "EditCommand.h"

#include "app/AppPaths.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "net/ServerHosts.h"
#include "platform/DesktopMask.h"
#include "platform/DetachedLauncher.h"
#include "services/ClientConnect.h"
#include "services/MenuFunction.h"
#include "services/WindowManager.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTimer>
#include <QUrl>

namespace {
QString s_hubProgram;
}

MenuBar::MenuBar(QObject *parent)
    : QObject(parent)
{
    m_menuBar = new QMenuBar;
    m_menuBar->setObjectName(QStringLiteral("applicationMenuBar"));
    m_menuBar->setNativeMenuBar(false);

    m_appMenu = m_menuBar->addMenu(QStringLiteral("Toravi助手"));
    QAction *about = addAction(m_appMenu, QStringLiteral("关于 Toravi助手"), true);
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, [] {
        WindowManager::getInstance()->openAboutToraviWindow();
    });
    QAction *update = addAction(m_appMenu, QStringLiteral("检查更新..."), true);
    connect(update, &QAction::triggered, this, [] {
        WindowManager::getInstance()->openCheckUpdateWindow();
    });
    m_appMenu->addSeparator();
    QAction *proxy = addAction(m_appMenu, QStringLiteral("代理设置..."), true);
    connect(proxy, &QAction::triggered, this, [] {
        WindowManager::getInstance()->openProxySetWindow();
    });
    // This platform's road to the diagnosis; the login settings' proxy test keeps its own.
    QAction *netTest = addAction(m_appMenu, QStringLiteral("检测网络"), true);
    connect(netTest, &QAction::triggered, this, [] {
        WindowManager::getInstance()->openNetTestWindow();
    });
    m_preferences = addAction(m_appMenu, QStringLiteral("偏好设置"), false);
    m_preferences->setMenuRole(QAction::PreferencesRole);
    connect(m_preferences, &QAction::triggered, this, [] {
        WindowManager::getInstance()->openSystemSetWindow();
    });
    m_appMenu->addSeparator();
    connect(addAction(m_appMenu, QStringLiteral("找回账号..."), true),
            &QAction::triggered,
            this,
            &MenuBar::onRetrieveAccountAct);
    connect(addAction(m_appMenu, QStringLiteral("找回密码..."), true),
            &QAction::triggered,
            this,
            &MenuBar::onRetrievePasswordAct);
    m_appMenu->addSeparator();
    for (QAction *action : m_appMenu->actions()) {
        if (!action->isSeparator() && action->menuRole() == QAction::TextHeuristicRole)
            action->setMenuRole(QAction::ApplicationSpecificRole);
    }
    // Without a tray this is the way out; from any window of the program.
    QAction *quit = addAction(
        m_appMenu, QStringLiteral("退出 Toravi助手"), true, QKeySequence(Qt::CTRL + Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
    quit->setShortcutContext(Qt::ApplicationShortcut);
    connect(quit, &QAction::triggered, this, &MenuBar::onQuitAct);

    m_editMenu = m_menuBar->addMenu(QStringLiteral("编辑"));
    const struct
    {
        const char *text;
        QKeySequence::StandardKey keys;
        EditCommand::Kind kind;
    } edits[] = {{"撤销", QKeySequence::Undo, EditCommand::Undo},
                 {"重做", QKeySequence::Redo, EditCommand::Redo},
                 {nullptr, QKeySequence::UnknownKey, EditCommand::Undo},
                 {"剪切", QKeySequence::Cut, EditCommand::Cut},
                 {"复制", QKeySequence::Copy, EditCommand::Copy},
                 {"黏贴", QKeySequence::Paste, EditCommand::Paste},
                 {"删除", QKeySequence::Delete, EditCommand::Delete},
                 {"全选", QKeySequence::SelectAll, EditCommand::SelectAll}};
    for (const auto &edit : edits) {
        if (!edit.text) {
            m_editMenu->addSeparator();
            continue;
        }
        QAction *action
            = addAction(m_editMenu, QString::fromUtf8(edit.text), false, QKeySequence(edit.keys));
        const EditCommand::Kind kind = edit.kind;
        connect(action, &QAction::triggered, this, [kind] {
            EditCommand::apply(QApplication::focusWidget(), kind);
        });
    }

    MenuFunction *menu = MenuFunction::getInstance();
    m_userMenu = m_menuBar->addMenu(QStringLiteral("用户"));
    m_userSeparator = m_userMenu->addSeparator();
    m_switchAccount = addAction(m_userMenu, QStringLiteral("切换账号"), false);
    connect(m_switchAccount, &QAction::triggered, menu, &MenuFunction::signalChangeAccount);
    QAction *newClient = addAction(m_userMenu,
                                   QStringLiteral("新建 Toravi助手"),
                                   true,
                                   QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_N));
    connect(newClient, &QAction::triggered, menu, &MenuFunction::creatNewClient);

    m_windowMenu = m_menuBar->addMenu(QStringLiteral("窗口"));
    QAction *workbench = addAction(m_windowMenu, QStringLiteral("工作台窗口"), false);
    connect(workbench, &QAction::triggered, menu, &MenuFunction::signalActiveWorkbenchWindow);
    QAction *messages = addAction(m_windowMenu, QStringLiteral("消息中心窗口"), false);
    connect(messages, &QAction::triggered, this, [] {
        WindowManager::getInstance()->openMessageCenterWindow();
    });
    m_windowMenu->addSeparator();
    m_minimise = addAction(
        m_windowMenu, QStringLiteral("最小化"), true, QKeySequence(Qt::CTRL + Qt::Key_M));
    connect(m_minimise, &QAction::triggered, this, &MenuBar::onMinAct);
    m_zoom = addAction(m_windowMenu, QStringLiteral("缩放"), false);
    connect(m_zoom, &QAction::triggered, menu, &MenuFunction::signalWorkbenchZoom);
    // Qt's Ctrl is the Control key here; the Command-Control pair becomes Ctrl+Meta.
    m_fullScreen = addAction(m_windowMenu,
                             QStringLiteral("进入全屏幕"),
                             false,
                             QKeySequence(Qt::CTRL + Qt::META + Qt::Key_F));
    connect(m_fullScreen, &QAction::triggered, this, &MenuBar::onFullScreenAct);
    m_windowMenu->addSeparator();
    QAction *next = addAction(m_windowMenu,
                              QStringLiteral("选择下一个标签"),
                              false,
                              QKeySequence(Qt::CTRL + Qt::Key_Tab));
    connect(next, &QAction::triggered, menu, &MenuFunction::signalNextTab);
    QAction *previous = addAction(m_windowMenu,
                                  QStringLiteral("选择上一个标签"),
                                  false,
                                  QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_Tab));
    connect(previous, &QAction::triggered, menu, &MenuFunction::signalLastTab);
    m_windowMenu->addSeparator();
    QAction *downloads = addAction(m_windowMenu,
                                   QStringLiteral("下载管理"),
                                   false,
                                   QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_J));
    connect(downloads, &QAction::triggered, this, &MenuBar::onDownloadAct);
    m_windowMenu->addSeparator();
    QAction *closeTab = addAction(
        m_windowMenu, QStringLiteral("关闭标签页"), false, QKeySequence(Qt::CTRL + Qt::Key_W));
    connect(closeTab, &QAction::triggered, menu, &MenuFunction::signalCloseTab);
    QAction *closeWindow = addAction(m_windowMenu,
                                     QStringLiteral("关闭窗口"),
                                     true,
                                     QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_W));
    connect(closeWindow, &QAction::triggered, this, &MenuBar::onCloseWinAct);
    m_windowMenu->addSeparator();
    m_currentWindow = addAction(m_windowMenu, QStringLiteral("工作台:"), true);
    m_currentWindow->setVisible(false);
    connect(m_currentWindow, &QAction::triggered, this, [this] {
        if (m_currentWindow->isCheckable())
            m_currentWindow->setChecked(true);
    });
    m_otherWindow = addAction(m_windowMenu, QStringLiteral("消息中心:"), true);
    m_otherWindow->setVisible(false);
    connect(m_windowMenu, &QMenu::aboutToShow, this, &MenuBar::onWinMenuShow);

    m_helpMenu = m_menuBar->addMenu(QStringLiteral("帮助"));
    m_feedback = addAction(m_helpMenu, QStringLiteral("我要反馈..."), false);
    connect(m_feedback, &QAction::triggered, this, &MenuBar::onFeedbackAct);

    creatClientConnect();
    connect(menu, &MenuFunction::signalFullScreenChanged, this, &MenuBar::onFullScreenChanged);
}

MenuBar::~MenuBar()
{
    disconnect(qApp, nullptr, this, nullptr);
    delete m_client;
    m_client = nullptr;
    if (!m_menuBar)
        return;
    attachTo(nullptr);
    if (!m_menuBar->parent())
        delete m_menuBar;
}

QAction *
MenuBar::addAction(QMenu *menu, const QString &text, bool enabled, const QKeySequence &keys)
{
    QAction *action = menu->addAction(text);
    action->setEnabled(enabled);
    if (!keys.isEmpty())
        action->setShortcut(keys);
    return action;
}

QAction *MenuBar::action(const QString &text) const
{
    const QList<QMenu *> menus {m_appMenu, m_editMenu, m_userMenu, m_windowMenu, m_helpMenu};
    for (QMenu *menu : menus) {
        for (QAction *entry : menu->actions()) {
            if (entry->text() == text)
                return entry;
        }
    }
    return nullptr;
}

void MenuBar::attachTo(QWidget *window, QWidget *row)
{
    Q_UNUSED(row)
    if (m_attached && m_menuBar) {
        for (QMenu *menu : m_menuBar->findChildren<QMenu *>()) {
            for (QAction *action : menu->actions())
                m_attached->removeAction(action);
        }
    }
    m_attached = window;
    if (!window || !m_menuBar)
        return;
    // A window that shows no bar still answers the menu's shortcuts.
    for (QMenu *menu : m_menuBar->findChildren<QMenu *>())
        window->addActions(menu->actions());
}

void MenuBar::setLoginOn()
{
    m_loggedIn = true;
    m_preferences->setEnabled(true);
    m_feedback->setEnabled(true);
    const userinfo_t info = CommonData::getInstance()->getUserInfo();
    m_workbenchTitle = QStringLiteral("工作台:") + info.shopName;
    m_messageTitle = QStringLiteral("消息中心:") + info.userName;
    m_currentWindow->setVisible(true);
    m_currentWindow->setText(m_workbenchTitle);
    m_currentWindow->setCheckable(true);
    m_currentWindow->setChecked(true);
    m_otherWindow->setText(m_messageTitle);
    m_switchAccount->setEnabled(true);
    for (QAction *action : m_editMenu->actions())
        action->setEnabled(true);
    for (QAction *action : m_windowMenu->actions())
        action->setEnabled(true);
    m_client->sendMessage(QJsonObject {{QStringLiteral("msgType"), QStringLiteral("rename")},
                                       {QStringLiteral("msgContent"), info.userName}});
    QTimer::singleShot(3000, this, [this] {
        connect(qApp,
                &QApplication::focusChanged,
                this,
                &MenuBar::onFocusChanged,
                Qt::UniqueConnection);
    });
}

namespace {
// 0 the workbench, 1 the message center, 2 any other window.
int windowModeOf(const QWidget *window)
{
    const QString name = QString::fromLatin1(window->metaObject()->className());
    if (name == QLatin1String("MessageCenterWindow"))
        return 1;
    if (name == QLatin1String("MacFrame") || name == QLatin1String("CommonTipMenu"))
        return 0;
    return 2;
}
} // namespace

void MenuBar::onFocusChanged()
{
    QWidget *active = QApplication::activeWindow();
    qDebug() << "---onFocusChanged---" << active;
    int mode = 2;
    if (!active)
        setWinMenuState(m_winMode);
    else
        mode = windowModeOf(active);
    if (mode != m_winMode) {
        m_winMode = mode;
        setWinMenuState(mode);
    }
}

void MenuBar::setWinMenuState(int mode)
{
    if (mode == 0) {
        m_currentWindow->setText(m_workbenchTitle);
        m_otherWindow->setText(m_messageTitle);
        m_zoom->setEnabled(true);
        m_fullScreen->setEnabled(true);
    } else if (mode == 1) {
        m_currentWindow->setText(m_messageTitle);
        m_otherWindow->setText(m_workbenchTitle);
        m_zoom->setEnabled(false);
        m_fullScreen->setEnabled(false);
    }
    for (QAction *action : m_windowMenu->actions()) {
        if (action == m_otherWindow)
            continue;
        action->setVisible(mode != 2);
    }
    if (mode == 2)
        m_otherWindow->setVisible(false);
}

void MenuBar::onWinMenuShow()
{
    // The menu opens from the bar in the window's own title, so it is that window's menu. On a
    // bare X server nothing activates the workbench again once a dialog has closed: the mode
    // of that dialog hid full screen and zoom while the full screen hid the window buttons.
    const QWidget *own = m_menuBar ? m_menuBar->window() : nullptr;
    if (m_loggedIn && own && own != m_menuBar) {
        const int mode = windowModeOf(own);
        if (mode != m_winMode) {
            m_winMode = mode;
            setWinMenuState(mode);
        }
    }
    if (m_winMode == 2)
        return;
    m_otherWindow->setVisible(
        m_loggedIn
        && MenuFunction::getInstance()->activeWindowObject(MenuFunction::TypeMessageCenter));
}

void MenuBar::onFullScreenChanged(bool fullScreen)
{
    m_fullScreen->setText(fullScreen ? QStringLiteral("退出全屏幕") : QStringLiteral("进入全屏幕"));
    m_minimise->setEnabled(!fullScreen);
}

void MenuBar::onFullScreenAct()
{
    MenuFunction *menu = MenuFunction::getInstance();
    menu->setWorkbenchFullScreen(!menu->workbenchFullScreen());
}

void MenuBar::onMinAct()
{
    QWidget *active = QApplication::activeWindow();
    if (!active)
        return;
    if (QLatin1String(active->metaObject()->className()) == QLatin1String("MessageCenterWindow"))
        active->showMinimized();
    else
        emit MenuFunction::getInstance()->signalWorkbrnchMin();
}

void MenuBar::onCloseWinAct()
{
    if (!m_loggedIn) {
        emit MenuFunction::getInstance()->signalCloseLoginWindow();
        return;
    }
    if (QWidget *active = QApplication::activeWindow())
        active->close();
}

void MenuBar::onQuitAct()
{
    // Before the login, closing the login window ends the program.
    if (!m_loggedIn)
        emit MenuFunction::getInstance()->signalCloseLoginWindow();
    else
        emit MenuFunction::getInstance()->signalQuitApplication();
}

void MenuBar::onDownloadAct()
{
    CommonMethod::getInstance()->addNewTabPage(PageDownload, QStringLiteral("下载管理"));
}

void MenuBar::onRefreshUserList(QStringList list)
{
    for (QAction *action : qAsConst(m_accountActions)) {
        m_userMenu->removeAction(action);
        delete action;
    }
    m_accountActions.clear();
    for (const QString &name : qAsConst(list)) {
        auto *action = new QAction(name, m_userMenu);
        connect(action, &QAction::triggered, this, &MenuBar::onUserAct);
        m_accountActions.append(action);
    }
    if (!m_accountActions.isEmpty()) {
        m_accountActions.first()->setCheckable(true);
        m_accountActions.first()->setChecked(true);
    }
    m_userMenu->insertActions(m_userSeparator, m_accountActions);
}

void MenuBar::onUserAct()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    if (!m_accountActions.isEmpty() && action == m_accountActions.first()) {
        action->setChecked(true);
        return;
    }
    m_client->sendMessage(QJsonObject {{QStringLiteral("msgType"), QStringLiteral("changeClient")},
                                       {QStringLiteral("msgContent"), action->text()}});
}

void MenuBar::onFeedbackAct()
{
    CommonMethod::getInstance()->addNewTabPage(
        PageWeb,
        ServerHosts::url(ServerHosts::MerchantPlatform,
                         QStringLiteral("/suppQuestion/toViewSuppQuestion1.action")));
}

void MenuBar::onRetrieveAccountAct()
{
    DesktopMask::openUrl(QUrl(
        ServerHosts::url(ServerHosts::Passport, QStringLiteral("/ruvo/findAccount/stepOne.htm"))));
}

void MenuBar::onRetrievePasswordAct()
{
    DesktopMask::openUrl(QUrl(
        ServerHosts::url(ServerHosts::Passport, QStringLiteral("/ruvo/pwdOpt/toForward.htm"))));
}

QString MenuBar::clientHubStateFile()
{
    return AppPaths::userDataBaseDir() + QStringLiteral("/ClientHub.ini");
}

bool MenuBar::clientHubIsStart()
{
    const QString file = clientHubStateFile();
    if (!QFileInfo::exists(file))
        return false;
    QSettings state(file, QSettings::IniFormat);
    const bool running
        = state.value(QStringLiteral("ClientHub/start")).toString() == QLatin1String("true");
    qDebug() << "---clientHubIsStart---" << running;
    return running;
}

void MenuBar::setClientHubProgram(const QString &path)
{
    s_hubProgram = path;
}

QString MenuBar::clientHubProgram()
{
    return s_hubProgram.isEmpty()
        ? QCoreApplication::applicationDirPath() + QStringLiteral("/ClientHub")
        : s_hubProgram;
}

void MenuBar::creatClientConnect()
{
    m_client = new ClientConnect(this);
    if (!clientHubIsStart()) {
        const QString program = clientHubProgram();
        qDebug().noquote() << "dir.path=" << QFileInfo(program).absolutePath();
        // The instance server is a separate program; without it each instance runs alone.
        if (QFileInfo(program).isExecutable()) {
            QString error;
            if (!DetachedLauncher::start(program, {}, &error))
                qDebug().noquote() << "ClientHub:" << error;
        }
    }
    QTimer::singleShot(500, this, [this] {
        m_client->connectToServer();
        connect(m_client, &ClientConnect::signalFreshList, this, &MenuBar::onRefreshUserList);
    });
}
