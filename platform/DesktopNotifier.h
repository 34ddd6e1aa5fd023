#ifndef DESKTOPNOTIFIER_H
#define DESKTOPNOTIFIER_H

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QSystemTrayIcon;

// Desktop notifications through org.freedesktop.Notifications on the session bus, with the
// actions "view" (查看详情) and "close" (关闭). Without that service the tray balloon shows the
// text; a click on the balloon counts as the notification's body being clicked.
//
// Calls are asynchronous, so a slow notification daemon never blocks the window: notify() hands
// back a token at once, and every later signal names that token.
class DesktopNotifier : public QObject
{
    Q_OBJECT
public:
    static const QString ActionView; // "view"
    static const QString ActionClose; // "close"
    static const QString ActionDefault; // "default": the body was clicked

    explicit DesktopNotifier(QObject *parent = nullptr);

    void setFallbackTray(QSystemTrayIcon *tray);
    bool serviceAvailable() const;

    // Shows a notification; returns its token (never 0).
    int notify(const QString &title, const QString &body);
    // Closes a notification that is still shown; a token already gone is ignored.
    void closeNotification(int token);

signals:
    void actionInvoked(int token, const QString &action);
    void notificationClosed(int token);

private slots:
    void onActionInvoked(uint id, const QString &action);
    void onNotificationClosed(uint id, uint reason);
    void onTrayMessageClicked();

private:
    int m_nextToken = 1;
    int m_trayToken = 0;
    QHash<uint, int> m_tokenById;
    QHash<int, uint> m_idByToken;
    QHash<int, bool> m_closeWhenShown;
    QPointer<QSystemTrayIcon> m_tray;
};

#endif // DESKTOPNOTIFIER_H
