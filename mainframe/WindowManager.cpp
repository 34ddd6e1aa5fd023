/*
 * Keeps a menu of the program's open windows and opens or raises windows by name. WindowRegistry
 * holds the names; its added and removed signals drive addMenuEntry and removeMenuEntry. Two lists
 * run in parallel, with the window at index i belonging to the action at index i, so they must
 * change together. Window events pass through eventFilter to the ticks in the menu, and a click on
 * an entry comes back through activateWindow. Most openers first try raiseRegistered, and some of
 * them build a window when that finds none.
 */
#include "WindowManager.h"

#include "MenuFunction.h"
#include "app/WindowRegistry.h"
#include "appcenter/AuthorizationFailedWidget.h"
#include "commodity/batch/CMBatchOpeners.h"
#include "message/MessageCenterWindow.h"
#include "message/MsgCenterSubWindow.h"
#include "netdiag/TestNetDlg.h"
#include "web/DoanloadpopWIndow.h"
#include "widgets/Mac_NSMiniature.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QVariant>
#include <QWidget>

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
    // This only takes the separator out of the menu. The menu still owns the object, so
    // addMenuEntry can put it back with the first window.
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
}

WindowManager *WindowManager::getInstance()
{
    // Built at the first call and never deleted, so the menu and the connections last until the
    // program ends.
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

// New entries go to the front: after windows A and B the menu reads B, A, separator, new client.
// The window and its action are prepended together to keep the two lists aligned.
void WindowManager::addMenuEntry(QWidget *widget)
{
    // Child widgets are only findable by name.
    if (!widget || widget->parentWidget())
        return;

    widget->installEventFilter(this);
    // The action has no parent and insertAction does not take it over, so removeMenuEntry has to
    // delete it.
    auto *action = new QAction(widget->windowTitle());
    QAction *before = nullptr;
    // The first window also brings the separator back, just above the new-client entry; later
    // windows go above the newest entry.
    if (m_actionList.isEmpty()) {
        m_dockMenu->insertAction(m_newClientAction, m_separator);
        before = m_separator;
    } else {
        before = m_actionList.first();
    }
    m_windowList.prepend(widget);
    m_actionList.prepend(action);
    // The lambda holds the action, not its index, because every new window shifts the indexes.
    connect(action, &QAction::triggered, this, [this, action](bool checked) {
        activateWindow(action, checked);
    });
    connect(widget, &QWidget::windowTitleChanged, this, [this, widget] { updateTitle(widget); });
    action->setCheckable(true);
    action->setChecked(false);
    // An unset property reads as false and leaves the entry disabled. This is only the starting
    // value: setActiveWindow sets the enabled state of all entries anew.
    action->setEnabled(widget->property("minBtn_visable").toBool());
    m_dockMenu->insertAction(before, action);
    // A window that is already active sent its activation event before the filter was installed,
    // so the state is applied by hand.
    if (widget->isActiveWindow())
        setActiveWindow(widget);
}

// A null or unlisted widget gives index -1 and removes nothing. Deleting the action also takes it
// out of the menu.
void WindowManager::removeMenuEntry(QWidget *widget)
{
    const int index = widget ? m_windowList.indexOf(widget) : -1;
    if (index >= 0) {
        m_windowList.removeAt(index);
        // The event filter and the title connection stay; both ignore unlisted windows.
        delete m_actionList.takeAt(index);
    }
    // With the last window gone the separator would stand alone above the new-client entry.
    // Removing it when it is already out has no effect.
    if (m_actionList.isEmpty())
        m_dockMenu->removeAction(m_separator);
}

// Only watches: the answer is false in every case, so the window still receives its events.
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
        // setChecked emits toggled but not triggered, so changing a tick here does not call
        // activateWindow.
        m_actionList.at(index)->setChecked(true);
        break;
    case QEvent::Hide:
        m_actionList.at(index)->setChecked(false);
        break;
    default:
        break;
    }
    return false;
}

// Ticks the given window's entry and unticks the others. If that window is modal, the other
// entries are disabled too: with three windows and a modal one at index 1, entries 0 and 2 go
// grey. A window that is not modal, or null, enables them all again.
void WindowManager::setActiveWindow(QWidget *window)
{
    const bool modal = window && window->windowModality() != Qt::NonModal;
    for (int i = 0; i < m_windowList.size(); ++i) {
        const bool isGiven = m_windowList.at(i) == window;
        m_actionList.at(i)->setChecked(isGiven);
        m_actionList.at(i)->setEnabled(!modal || isGiven);
    }
}

// Changes only the tick in the menu; the window itself is neither shown nor hidden. Unlisted
// windows are ignored.
void WindowManager::setWindowVisible(QWidget *window, bool visible)
{
    const int index = m_windowList.indexOf(window);
    if (index >= 0)
        m_actionList.at(index)->setChecked(visible);
}

// A checkable action flips before it emits triggered, so checked is the new state: clicking an
// unticked entry raises its window, and clicking a ticked one passes the window to onShowmin.
void WindowManager::activateWindow(QAction *action, bool checked)
{
    const int index = m_actionList.indexOf(action);
    if (index < 0)
        return;
    QWidget *window = m_windowList.at(index);
    if (checked)
        raiseWindow(window);
    else
        Mac_NSMiniature::getInstance()->onShowmin(window);
}

// Accepts null, which raiseWindow does not.
void WindowManager::activeWindow(QWidget *window)
{
    if (window)
        raiseWindow(window);
}

void WindowManager::updateTitle(QWidget *window)
{
    const int index = m_windowList.indexOf(window);
    if (index >= 0)
        m_actionList.at(index)->setText(window->windowTitle().trimmed());
}

void WindowManager::raiseWindow(QWidget *window)
{
    // Limited to minimised windows because showNormal would also take a maximised window back to
    // its normal size.
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->show();
    // Comes after show, since activating a hidden window has no effect.
    window->activateWindow();
}

// The answer tells the caller whether a window was found; on false, openers such as
// openMessageCenterWindow build one.
bool WindowManager::raiseRegistered(const QString &name)
{
    QWidget *window = findWindowName(name);
    if (!window)
        return false;
    raiseWindow(window);
    return true;
}

// The windows behind the following openers belong to parts of the program that are not built
// yet; until they are, an opener only brings forward a window already registered under its name.

void WindowManager::openDownloadTipWindow(const DownloadItemInfo_t &item)
{
    // If the name is free or belongs to a window of another class, the cast gives null and a new
    // window is made below. An existing one takes the further item and restarts its animation.
    if (auto *open
        = qobject_cast<DoanloadpopWIndow *>(findWindowName(QStringLiteral("DOANLOADPOPWINDOW")))) {
        open->onNewDownloadItem(item);
        open->reStartWindowPosAnimation();
        open->show();
        open->raise();
        return;
    }
    auto *window = new DoanloadpopWIndow;
    window->onNewDownloadItem(item);
    window->startWindowPosAnimation();
    window->show();
}

void WindowManager::openMireloChatWindow(const QString &url)
{
    Q_UNUSED(url)
}

void WindowManager::openTradeMergeOrderWindow()
{
    raiseRegistered(QStringLiteral("TradeMergeSetWindow"));
}

void WindowManager::openSystemSetWindow()
{
    raiseRegistered(QStringLiteral("SystemSetWindow"));
}

void WindowManager::openProxySetWindow()
{
    raiseRegistered(QStringLiteral("SystemProxySetWindow"));
}

void WindowManager::openCheckUpdateWindow() { }

void WindowManager::openAboutToraviWindow() { }

void WindowManager::openMessageCenterWindow()
{
    // The new window is given the same name that is looked up here, so the two strings must stay
    // equal.
    if (!raiseRegistered(QStringLiteral("MessageCenterWindow")))
        raiseWindow(new MessageCenterWindow(QStringLiteral("MessageCenterWindow")));
}

void WindowManager::openMessageSubscriptionWindow()
{
    if (!raiseRegistered(QStringLiteral("MsgCenterSubWindow")))
        raiseWindow(new MsgCenterSubWindow(QStringLiteral("MsgCenterSubWindow")));
}

void WindowManager::openAuthorizationWindow(const QString &key, const QString &url)
{
    Q_UNUSED(url)
    raiseRegistered(QStringLiteral("AuthorizationWindow") + key);
}

void WindowManager::openAuthorizationFailedWindow(const QString &key,
                                                  const QString &url,
                                                  const QString &errorText)
{
    // The key is part of the name, so each key can have its own window: key "12" gives
    // AuthorizationFailedWindow12. A second call with that key raises the open window and leaves
    // its address and text as they were.
    const QString name = QStringLiteral("AuthorizationFailedWindow") + key;
    if (raiseRegistered(name))
        return;
    auto *window = new AuthorizationFailedWidget(name, nullptr);
    window->setRequestUrl(url);
    window->setErrorMsgText(errorText);
    window->show();
}

void WindowManager::openMessageTrayPopupWindow(const QJsonObject &message)
{
    Q_UNUSED(message)
}

void WindowManager::openMessageTaskPopupWindow(const QJsonObject &message)
{
    Q_UNUSED(message)
}

void WindowManager::openCommodityTmplateTipsWindow(QObject *receiver,
                                                   const QList<mainCommidityStr> &items)
{
    // When the window is already registered it is only raised, and the receiver and items of this
    // call are not used. The three openers after this one work the same way.
    if (!raiseRegistered(QStringLiteral("CommodityTmplateTipsWindow")))
        CMBatchOpeners::openFreightTemplate(receiver, items);
}

void WindowManager::openCommodityClassifyTipsWindow(QObject *receiver,
                                                    const QList<mainCommidityStr> &items)
{
    if (!raiseRegistered(QStringLiteral("CommodityClassifyTipsWindow")))
        CMBatchOpeners::openShopCategory(receiver, items);
}

void WindowManager::openCommodityInventoryyTipsWindow(QObject *receiver,
                                                      const QList<mainCommidityStr> &items)
{
    if (!raiseRegistered(QStringLiteral("CommodityInventoryTipsWindow")))
        CMBatchOpeners::openInventory(receiver, items);
}

void WindowManager::openCommoditySaleStatusTipsWindow(QObject *receiver,
                                                      const QList<mainCommidityStr> &items,
                                                      int saleType)
{
    Q_UNUSED(saleType)
    if (!raiseRegistered(QStringLiteral("CommoditySaleStatusTipsWindow")))
        CMBatchOpeners::openSaleStatus(receiver, items);
}

void WindowManager::openTradeManagerFullDownloadWindow(QWidget *parent, bool hideCancel)
{
    Q_UNUSED(parent)
    Q_UNUSED(hideCancel)
}

void WindowManager::openCommodityImportWindow()
{
    raiseRegistered(QStringLiteral("CommodityImportWindow"));
}

void WindowManager::openCommodityExportWindow(QWidget *parent)
{
    Q_UNUSED(parent)
}

void WindowManager::openCommoditySuspensionWindow(bool isImport,
                                                  int result,
                                                  const QString &filePath)
{
    Q_UNUSED(result)
    Q_UNUSED(filePath)
    Q_UNUSED(isImport)
    // Each notice gets a fresh name and replaces the one before it.
    const QString previous = QStringLiteral("SuspensionWindow") + QString::number(m_noticeCounter);
    // The name was formed with the old value: at 4 the window SuspensionWindow4 is closed and the
    // counter moves on to 5.
    ++m_noticeCounter;
    if (QWidget *window = findWindowName(previous))
        window->close();
}

void WindowManager::openCmRewriteFilePromptWindow()
{
    raiseRegistered(QStringLiteral("CmRewriteFilePromptWindow"));
}

void WindowManager::openCommodityChoosePhotoWindow()
{
    raiseRegistered(QStringLiteral("CommodityChoosePhotoWindow"));
}

void WindowManager::openNetTestWindow()
{
    // exec below runs its own event loop, so this method can be called again while the dialog is
    // open; the second call then finds the pointer set and raises the dialog. QPointer turns null
    // when the dialog is deleted, so the next call makes a new one.
    static QPointer<TestNetDlg> running;
    if (running) {
        raiseWindow(running);
        return;
    }
    // Deleted only once its own modal loop has returned.
    auto *dialog = new TestNetDlg;
    running = dialog;
    dialog->exec();
    delete dialog;
}
