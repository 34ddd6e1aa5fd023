#ifndef MENUBAR_H
#define MENUBAR_H

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class ClientConnect;
class QAction;
class QMenu;
#include <QMenuBar>
class QWidget;

// The application menus, alive from before the login window until main returns. Here they are a
// real menu bar in the main window's title row; before login their actions live on as shortcuts
// of the login window.
class MenuBar : public QObject
{
    Q_OBJECT
public:
    explicit MenuBar(QObject *parent = nullptr);
    ~MenuBar() override;

    void setLoginOn();
    bool isLoggedIn() const { return m_loggedIn; }
    // Puts the bar into a window (the main window's title row) or hands its actions to a window
    // that shows no bar (the login window), so their shortcuts work there.
    void attachTo(QWidget *window, QWidget *row = nullptr);

    QMenuBar *menuBar() const { return m_menuBar; }
    QMenu *userMenu() const { return m_userMenu; }
    QMenu *windowMenu() const { return m_windowMenu; }
    QMenu *editMenu() const { return m_editMenu; }
    QAction *action(const QString &text) const;
    QList<QAction *> accountActions() const { return m_accountActions; }
    ClientConnect *clientConnect() const { return m_client; }
    int windowMode() const { return m_winMode; }

    bool clientHubIsStart();
    void creatClientConnect();
    static QString clientHubStateFile();
    // The instance server beside the program; set by tests.
    static void setClientHubProgram(const QString &path);
    static QString clientHubProgram();

public slots:
    void onRefreshUserList(QStringList list);
    void onFocusChanged();
    void onWinMenuShow();
    void onFullScreenChanged(bool fullScreen);

private slots:
    void onRetrieveAccountAct();
    void onRetrievePasswordAct();
    void onUserAct();
    void onMinAct();
    void onFullScreenAct();
    void onDownloadAct();
    void onCloseWinAct();
    void onQuitAct();
    void onFeedbackAct();

private:
    QAction *addAction(QMenu *menu,
                       const QString &text,
                       bool enabled,
                       const QKeySequence &keys = QKeySequence());
    void setWinMenuState(int mode);

    // The main window takes the bar into its title row and deletes it before we go.
    QPointer<QMenuBar> m_menuBar;
    QMenu *m_appMenu = nullptr;
    QMenu *m_editMenu = nullptr;
    QMenu *m_userMenu = nullptr;
    QMenu *m_windowMenu = nullptr;
    QMenu *m_helpMenu = nullptr;
    QAction *m_preferences = nullptr;
    QAction *m_switchAccount = nullptr;
    QAction *m_feedback = nullptr;
    QAction *m_currentWindow = nullptr;
    QAction *m_otherWindow = nullptr;
    QAction *m_fullScreen = nullptr;
    QAction *m_zoom = nullptr;
    QAction *m_minimise = nullptr;
    QAction *m_userSeparator = nullptr;
    ClientConnect *m_client = nullptr;
    QList<QAction *> m_accountActions;
    bool m_loggedIn = false;
    QString m_workbenchTitle;
    QString m_messageTitle;
    int m_winMode = 0;
    QPointer<QWidget> m_attached;
};

#endif // MENUBAR_H
