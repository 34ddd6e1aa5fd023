#ifndef DESKTOPNOTIFIER_H
#define DESKTOPNOTIFIER_H

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class NotificationPopup;
class QSystemTrayIcon;

// Desktop notifications through org.freedesktop.Notifications on the session bus, with the
// actions "default" (the body clicked), "view" (查看详情) and "close" (关闭). The call itself is
// the test of the service: the bus starts a service that is only activatable. Only when the
// call fails does the text go to the tray balloon, where a tray exists, else to the program's
// own notice; a click on either counts as the body clicked.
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
    // The service is running or the bus can start it.
    bool serviceAvailable() const;
    // The bus the notifications go to; the session bus unless a test gives its own.
    void setBus(const QDBusConnection &bus);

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
    void connectSignals(bool on);
    void showFallback(int token, const QString &title, const QString &body);

    QDBusConnection m_bus;
    int m_nextToken = 1;
    int m_trayToken = 0;
    QHash<uint, int> m_tokenById;
    QHash<int, uint> m_idByToken;
    QHash<int, bool> m_closeWhenShown;
    QHash<int, QPointer<NotificationPopup>> m_popups;
    QPointer<QSystemTrayIcon> m_tray;
};

#endif // DESKTOPNOTIFIER_H
