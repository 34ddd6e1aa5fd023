#include "WindowManager.h"

#include "MenuFunction.h"
#include "WindowOpeners.h"
#include "app/WindowRegistry.h"
#include "widgets/Mac_NSMiniature.h"

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include <xcb/xcb.h>

namespace {
// A window that a minimised modal dialog blocks takes no click: Qt drops the press, and hands
// the focus the desktop gives it to the dialog, which cannot take it while minimised. Both
// are seen here, before Qt drops them, and bring the dialog back.
class BlockedClicks : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        switch (event->response_type & ~0x80) {
        case XCB_BUTTON_PRESS:
            WindowManager::bringMinimisedDialogBack(
                reinterpret_cast<const xcb_button_press_event_t *>(event)->event);
            break;
        case XCB_FOCUS_IN:
            WindowManager::bringMinimisedDialogBack(
                reinterpret_cast<const xcb_focus_in_event_t *>(event)->event);
            break;
        default:
            break;
        }
        return false;
    }
};
} // namespace

WindowManager::WindowManager()
{
    m_dockMenu = new QMenu;
    m_separator = m_dockMenu->addSeparator();
    m_newClientAction = m_dockMenu->addAction(QStringLiteral("新建Toravi助手"));
    m_newClientAction->setShortcut(QKeySequence());
    connect(
        m_newClientAction,
        &QAction::triggered,
        MenuFunction::getInstance(),
        [] { MenuFunction::getInstance()->creatNewClient(); },
        Qt::DirectConnection);
    m_dockMenu->removeAction(m_separator);
    // Windows of the widget kit register below us; those built before us get their entries now.
    WindowRegistry *registry = WindowRegistry::instance();
    const QList<WindowRegistry::Entry> existing = registry->entries();
    for (const WindowRegistry::Entry &entry : existing)
        addMenuEntry(entry.second);
    connect(registry, &WindowRegistry::added, this, [this](const QString &, QWidget *widget) {
        addMenuEntry(widget);
    });
    connect(registry, &WindowRegistry::removed, this, [this](const QString &, QWidget *widget) {
        removeMenuEntry(widget);
    });
    static BlockedClicks clicks;
    qApp->installNativeEventFilter(&clicks);
}

QWidget *WindowManager::minimisedModalDialog()
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal && modal->isMinimized() ? modal : nullptr;
}

void WindowManager::bringMinimisedDialogBack(WId clicked)
{
    QWidget *modal = minimisedModalDialog();
    if (!modal || (modal->windowHandle() && modal->windowHandle()->winId() == clicked))
        return;
    // Dropped with the dialog if it goes first.
    QTimer::singleShot(0, modal, [modal] {
        if (modal->isMinimized())
            raiseWindow(modal);
    });
}

WindowManager *WindowManager::getInstance()
{
    static WindowManager *instance = new WindowManager;
    return instance;
}

void WindowManager::addWindowName(const QString &name, QWidget *widget)
{
    WindowRegistry::instance()->add(name, widget);
}

void WindowManager::deleteWindowName(const QString &name)
{
    WindowRegistry::instance()->remove(name);
}

QWidget *WindowManager::findWindowName(const QString &name)
{
    return WindowRegistry::instance()->find(name);
}

namespace {
// The list holds the program's own windows by their Chinese titles: a widget that is or becomes
// part of another window (a page registered before it was embedded in its tab), or that carries
// no Chinese title (an object name put in as one), is only findable by name.
bool listable(const QWidget *widget)
{
    if (!widget->isWindow())
        return false;
    const QString title = widget->windowTitle();
    return std::any_of(
        title.cbegin(), title.cend(), [](QChar c) { return c.script() == QChar::Script_Han; });
}
} // namespace

void WindowManager::addMenuEntry(QWidget *widget)
{
    // Child widgets are only findable by name.
    if (!widget || widget->parentWidget())
        return;

    widget->installEventFilter(this);
    auto *action = new QAction(widget->windowTitle().trimmed());
    m_windowList.prepend(widget);
    m_actionList.prepend(action);
    connect(action, &QAction::triggered, this, [this, action](bool checked) {
        activateWindow(action, checked);
    });
    connect(widget, &QWidget::windowTitleChanged, this, [this, widget] { updateTitle(widget); });
    // A window destroyed while still registered leaves no entry (and nothing to read) behind.
    connect(widget, &QObject::destroyed, this, [this, widget] { removeMenuEntry(widget); });
    action->setCheckable(true);
    action->setChecked(false);
    action->setEnabled(widget->property("minBtn_visable").toBool());
    relist();
    if (widget->isActiveWindow())
        setActiveWindow(widget);
}

void WindowManager::removeMenuEntry(QWidget *widget)
{
    const int index = widget ? m_windowList.indexOf(widget) : -1;
    if (index >= 0) {
        m_windowList.removeAt(index);
        // The event filter and the title connection stay; both ignore unlisted windows.
        delete m_actionList.takeAt(index);
    }
    relist();
}

void WindowManager::relist()
{
    for (QAction *action : qAsConst(m_actionList))
        m_dockMenu->removeAction(action);
    m_dockMenu->removeAction(m_separator);
    bool any = false;
    for (int i = 0; i < m_windowList.size(); ++i) {
        if (!listable(m_windowList.at(i)))
            continue;
        m_dockMenu->insertAction(m_newClientAction, m_actionList.at(i));
        any = true;
    }
    if (any)
        m_dockMenu->insertAction(m_newClientAction, m_separator);
}

bool WindowManager::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    const int index = widget ? m_windowList.indexOf(widget) : -1;
    if (index < 0)
        return false;
    switch (event->type()) {
    case QEvent::WindowActivate:
        setActiveWindow(widget);
        break;
    case QEvent::Show:
        m_actionList.at(index)->setChecked(true);
        break;
    case QEvent::Hide:
        m_actionList.at(index)->setChecked(false);
        break;
    case QEvent::ParentChange:
        relist();
        break;
    default:
        break;
    }
    return false;
}

void WindowManager::setActiveWindow(QWidget *window)
{
    const bool modal = window && window->windowModality() != Qt::NonModal;
    for (int i = 0; i < m_windowList.size(); ++i) {
        const bool isGiven = m_windowList.at(i) == window;
        m_actionList.at(i)->setChecked(isGiven);
        m_actionList.at(i)->setEnabled(!modal || isGiven);
    }
}

void WindowManager::setWindowVisible(QWidget *window, bool visible)
{
    const int index = m_windowList.indexOf(window);
    if (index >= 0)
        m_actionList.at(index)->setChecked(visible);
}

void WindowManager::activateWindow(QAction *action, bool checked)
{
    const int index = m_actionList.indexOf(action);
    if (index < 0)
        return;
    QWidget *window = m_windowList.at(index);
    // Minimising a widget that is not a window would take it off its page.
    if (!listable(window))
        return;
    if (checked)
        raiseWindow(window);
    else
        Mac_NSMiniature::getInstance()->onShowmin(window);
}

void WindowManager::activeWindow(QWidget *window)
{
    if (window)
        raiseWindow(window);
}

void WindowManager::updateTitle(QWidget *window)
{
    const int index = m_windowList.indexOf(window);
    if (index < 0)
        return;
    m_actionList.at(index)->setText(window->windowTitle().trimmed());
    relist();
}

void WindowManager::raiseWindow(QWidget *window)
{
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->show();
    window->activateWindow();
}

void WindowManager::setOpeners(WindowOpeners *openers)
{
    delete m_openers;
    m_openers = openers;
}

bool WindowManager::raiseRegistered(const QString &name)
{
    QWidget *window = findWindowName(name);
    if (!window)
        return false;
    raiseWindow(window);
    return true;
}

// The windows behind the raise-only openers belong to parts of the program that are not built
// yet; until they are, such an opener only brings forward a window already registered under its
// name. The others hand over to the shell's openers.

void WindowManager::openDownloadTipWindow(const DownloadItemInfo_t &item)
{
    if (m_openers)
        m_openers->openDownloadTipWindow(item);
    else
        raiseRegistered(QStringLiteral("DOANLOADPOPWINDOW"));
}

void WindowManager::openMireloChatWindow(const QString &url)
{
    if (m_chatOpener)
        m_chatOpener(url, pageContainer());
    else
        raiseRegistered(QStringLiteral("MireloWebChatWindow"));
}

void WindowManager::openTradeMergeOrderWindow()
{
    if (raiseRegistered(QStringLiteral("TradeMergeSetWindow")) || !m_mergeOrderOpener)
        return;
    m_mergeOrderOpener();
}

void WindowManager::openSystemSetWindow()
{
    if (raiseRegistered(QStringLiteral("SystemSetWindow")) || !m_openers)
        return;
    m_openers->openSystemSetWindow();
}

void WindowManager::openProxySetWindow()
{
    if (raiseRegistered(QStringLiteral("SystemProxySetWindow")) || !m_openers)
        return;
    m_openers->openProxySetWindow();
}

void WindowManager::openCheckUpdateWindow()
{
    if (raiseRegistered(QStringLiteral("CHECKUPDATEWINDOW")) || !m_openers)
        return;
    m_openers->openCheckUpdateWindow();
}

void WindowManager::openAboutToraviWindow()
{
    if (raiseRegistered(QStringLiteral("ABOUTTORAVIWINDOW")) || !m_openers)
        return;
    m_openers->openAboutToraviWindow();
}

void WindowManager::openMessageCenterWindow()
{
    if (raiseRegistered(QStringLiteral("MessageCenterWindow")) || !m_openers)
        return;
    m_openers->openMessageCenterWindow();
}

void WindowManager::openMessageSubscriptionWindow()
{
    if (raiseRegistered(QStringLiteral("MsgCenterSubWindow")) || !m_openers)
        return;
    m_openers->openMessageSubscriptionWindow();
}

void WindowManager::openAuthorizationWindow(const QString &appName, const QString &requestKey)
{
    const QString name = QStringLiteral("AuthorizationWindow") + appName;
    if (raiseRegistered(name) || !m_openers)
        return;
    m_openers->openAuthorizationWindow(name, requestKey);
}

void WindowManager::openAuthorizationFailedWindow(const QString &key,
                                                  const QString &url,
                                                  const QString &errorText)
{
    const QString name = QStringLiteral("AuthorizationFailedWindow") + key;
    if (raiseRegistered(name) || !m_openers)
        return;
    m_openers->openAuthorizationFailedWindow(name, url, errorText);
}

void WindowManager::openMessageTrayPopupWindow(const QJsonObject &message)
{
    if (m_trayPopupOpener)
        m_trayPopupOpener(message);
}

void WindowManager::openMessageTaskPopupWindow(const QJsonObject &message)
{
    if (m_taskPopupOpener)
        m_taskPopupOpener(message);
}

void WindowManager::openCommodityTmplateTipsWindow(QObject *receiver,
                                                   const QList<mainCommidityStr> &items)
{
    if (raiseRegistered(QStringLiteral("CommodityTmplateTipsWindow")) || !m_openers)
        return;
    m_openers->openCommodityTmplateTipsWindow(receiver, items);
}

void WindowManager::openCommodityClassifyTipsWindow(QObject *receiver,
                                                    const QList<mainCommidityStr> &items)
{
    if (raiseRegistered(QStringLiteral("CommodityClassifyTipsWindow")) || !m_openers)
        return;
    m_openers->openCommodityClassifyTipsWindow(receiver, items);
}

void WindowManager::openCommodityInventoryyTipsWindow(QObject *receiver,
                                                      const QList<mainCommidityStr> &items)
{
    if (raiseRegistered(QStringLiteral("CommodityInventoryTipsWindow")) || !m_openers)
        return;
    m_openers->openCommodityInventoryyTipsWindow(receiver, items);
}

void WindowManager::openCommoditySaleStatusTipsWindow(QObject *receiver,
                                                      const QList<mainCommidityStr> &items,
                                                      int saleType)
{
    Q_UNUSED(saleType)
    if (raiseRegistered(QStringLiteral("CommoditySaleStatusTipsWindow")) || !m_openers)
        return;
    m_openers->openCommoditySaleStatusTipsWindow(receiver, items);
}

void WindowManager::openTradeManagerFullDownloadWindow(QWidget *parent, bool hideCancel)
{
    // An open overlay is not raised: it already lies over the page.
    if (findWindowName(QStringLiteral("TradeManagerFullDownloadWindow")) || !m_openers)
        return;
    m_openers->openTradeManagerFullDownloadWindow(parent, hideCancel);
}

void WindowManager::openCommodityImportWindow()
{
    if (raiseRegistered(QStringLiteral("CommodityImportWindow")) || !m_openers)
        return;
    m_openers->openCommodityImportWindow();
}

void WindowManager::openCommodityExportWindow(QWidget *parent)
{
    if (findWindowName(QStringLiteral("CommodityExportWindow")) || !m_openers)
        return;
    m_openers->openCommodityExportWindow(parent);
}

void WindowManager::openCommoditySuspensionWindow(bool isImport,
                                                  int result,
                                                  const QString &filePath)
{
    if (!m_openers)
        return;
    // Each notice gets a fresh name and replaces the one before it.
    const QString previous = QStringLiteral("SuspensionWindow") + QString::number(m_noticeCounter);
    ++m_noticeCounter;
    if (QWidget *window = findWindowName(previous))
        window->close();
    const QString name = QStringLiteral("SuspensionWindow") + QString::number(m_noticeCounter);
    m_openers->openCommoditySuspensionWindow(name, isImport, result, filePath);
}

void WindowManager::openCmRewriteFilePromptWindow()
{
    if (raiseRegistered(QStringLiteral("CmRewriteFilePromptWindow")) || !m_openers)
        return;
    m_openers->openCmRewriteFilePromptWindow();
}

void WindowManager::openCommodityChoosePhotoWindow()
{
    if (raiseRegistered(QStringLiteral("CommodityChoosePhotoWindow")) || !m_openers)
        return;
    m_openers->openCommodityChoosePhotoWindow();
}

void WindowManager::openNetTestWindow()
{
    if (m_openers)
        m_openers->openNetTestWindow();
}
