#ifndef WINDOWMANAGER_H
#define WINDOWMANAGER_H

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <type_traits>

class CommonPageWidget;
class QAction;
class QMenu;
class QWidget;
class WindowOpeners;
struct DownloadItemInfo_t;
struct mainCommidityStr;

// The window registry's face for the program (the names live in WindowRegistry, where the widget
// kit registers its windows). It keeps the Dock menu (here the tray icon's window list), one
// checkable entry per top-level window, and one opener per stand-alone window of the program.
class WindowManager : public QObject
{
    Q_OBJECT
public:
    static WindowManager *getInstance();

    // The first registration of a name wins; a later window of the same name stays unregistered.
    // Only top-level windows with a Chinese title get an entry, and only while they are one.
    void addWindowName(const QString &name, QWidget *widget);
    void deleteWindowName(const QString &name);
    // Safe to call from a worker thread while the GUI thread adds or removes names.
    QWidget *findWindowName(const QString &name);

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The window entries (newest first), a separator and "新建Toravi助手".
    QMenu *dockMenu() const { return m_dockMenu; }
    QAction *newClientAction() const { return m_newClientAction; }

    // The shell's openers of the features' windows; the manager takes ownership. Until they
    // are installed, an opener only brings forward a window already registered under its name.
    void setOpeners(WindowOpeners *openers);
    WindowOpeners *openers() const { return m_openers; }
    // Brings the window registered under the name forward; false when there is none.
    bool raiseRegistered(const QString &name);
    static void raiseWindow(QWidget *window);
    // The modal dialog that blocks the program while it is minimised, or null.
    static QWidget *minimisedModalDialog();
    // A press or the focus reached the program's window (not the dialog's): the minimised
    // modal dialog comes back.
    static void bringMinimisedDialogBack(WId clicked);

    // Openers: each brings the window of its name forward when it exists and creates it
    // otherwise; windows that are not part of the program yet are only brought forward.
    void openDownloadTipWindow(const DownloadItemInfo_t &item);
    void openMireloChatWindow(const QString &url);
    // The chat window belongs to im/, above this floor; it installs its opener here. It gets the
    // page container (null when there is none), where the chat's new windows become web tabs.
    using ChatOpener = std::function<void(const QString &url, CommonPageWidget *pages)>;
    void setMireloChatOpener(ChatOpener opener) { m_chatOpener = std::move(opener); }
    // The shell's page container, the last one it made (null once that one is gone): the goods
    // pages repaint it, and the chat's new windows become web tabs in it. The shell sets it,
    // where the container's type is known.
    template<class Container> void setPageContainer(Container *container)
    {
        static_assert(std::is_same<Container, CommonPageWidget>::value,
                      "the shell's page container");
        m_pageContainer = container;
        m_pageContainerWidget = container;
    }
    CommonPageWidget *pageContainer() const
    {
        return m_pageContainerWidget ? m_pageContainer : nullptr;
    }
    QWidget *pageContainerWidget() const { return m_pageContainerWidget; }
    void openTradeMergeOrderWindow();
    // The merge settings belong to trade/, above this floor; the trade page installs them.
    void setTradeMergeOrderOpener(std::function<void()> opener)
    {
        m_mergeOrderOpener = std::move(opener);
    }
    void openSystemSetWindow();
    void openProxySetWindow();
    void openCheckUpdateWindow();
    void openAboutToraviWindow();
    void openMessageCenterWindow();
    void openMessageSubscriptionWindow();
    void openAuthorizationWindow(const QString &appName, const QString &requestKey);
    void
    openAuthorizationFailedWindow(const QString &key, const QString &url, const QString &errorText);
    // The pop-ups of a pushed message belong to the other front end, above this floor; it
    // installs their openers at start-up. An open pop-up takes the message, otherwise one is
    // made; neither is raised.
    using MessagePopupOpener = std::function<void(const QJsonObject &message)>;
    void setMessagePopupOpeners(MessagePopupOpener tray, MessagePopupOpener task)
    {
        m_trayPopupOpener = std::move(tray);
        m_taskPopupOpener = std::move(task);
    }
    void openMessageTrayPopupWindow(const QJsonObject &message);
    void openMessageTaskPopupWindow(const QJsonObject &message);
    void openCommodityTmplateTipsWindow(QObject *receiver, const QList<mainCommidityStr> &items);
    void openCommodityClassifyTipsWindow(QObject *receiver, const QList<mainCommidityStr> &items);
    void openCommodityInventoryyTipsWindow(QObject *receiver, const QList<mainCommidityStr> &items);
    void openCommoditySaleStatusTipsWindow(QObject *receiver,
                                           const QList<mainCommidityStr> &items,
                                           int saleType);
    void openTradeManagerFullDownloadWindow(QWidget *parent, bool hideCancel);
    void openCommodityImportWindow();
    void openCommodityExportWindow(QWidget *parent);
    void openCommoditySuspensionWindow(bool isImport, int result, const QString &filePath);
    void openCmRewriteFilePromptWindow();
    void openCommodityChoosePhotoWindow();
    // The network test window, run modally; a second call brings the running one forward.
    void openNetTestWindow();

public slots:
    void setActiveWindow(QWidget *window);
    void setWindowVisible(QWidget *window, bool visible);
    void activateWindow(QAction *action, bool checked);
    void activeWindow(QWidget *window);
    void updateTitle(QWidget *window);

private:
    WindowManager();

    void addMenuEntry(QWidget *widget);
    void removeMenuEntry(QWidget *widget);
    // Puts in the menu the entries of the windows that are listed now, newest first.
    void relist();

    WindowOpeners *m_openers = nullptr;
    ChatOpener m_chatOpener;
    CommonPageWidget *m_pageContainer = nullptr;
    QPointer<QWidget> m_pageContainerWidget;
    std::function<void()> m_mergeOrderOpener;
    MessagePopupOpener m_trayPopupOpener;
    MessagePopupOpener m_taskPopupOpener;
    int m_noticeCounter = 0;
    QMenu *m_dockMenu = nullptr;
    QAction *m_separator = nullptr;
    QAction *m_newClientAction = nullptr;
    QList<QWidget *> m_windowList;
    QList<QAction *> m_actionList;
};

#endif // WINDOWMANAGER_H
