#include "DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>
#include <QSystemTrayIcon>
#include <QVariantMap>

namespace {
const char kService[] = "org.freedesktop.Notifications";
const char kPath[] = "/org/freedesktop/Notifications";
const char kInterface[] = "org.freedesktop.Notifications";
} // namespace

const QString DesktopNotifier::ActionView = QStringLiteral("view");
const QString DesktopNotifier::ActionClose = QStringLiteral("close");
const QString DesktopNotifier::ActionDefault = QStringLiteral("default");

DesktopNotifier::DesktopNotifier(QObject *parent)
    : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        bus.connect(QString::fromLatin1(kService),
                    QString::fromLatin1(kPath),
                    QString::fromLatin1(kInterface),
                    QStringLiteral("ActionInvoked"),
                    this,
                    SLOT(onActionInvoked(uint, QString)));
        bus.connect(QString::fromLatin1(kService),
                    QString::fromLatin1(kPath),
                    QString::fromLatin1(kInterface),
                    QStringLiteral("NotificationClosed"),
                    this,
                    SLOT(onNotificationClosed(uint, uint)));
    }
}

void DesktopNotifier::setFallbackTray(QSystemTrayIcon *tray)
{
    if (m_tray)
        disconnect(m_tray, nullptr, this, nullptr);
    m_tray = tray;
    if (m_tray)
        connect(
            m_tray, &QSystemTrayIcon::messageClicked, this, &DesktopNotifier::onTrayMessageClicked);
}

bool DesktopNotifier::serviceAvailable() const
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface()
        && bus.interface()->isServiceRegistered(QString::fromLatin1(kService)).value();
}

int DesktopNotifier::notify(const QString &title, const QString &body)
{
    const int token = m_nextToken++;
    if (!serviceAvailable()) {
        if (m_tray && QSystemTrayIcon::supportsMessages()) {
            m_trayToken = token;
            m_tray->showMessage(title, body, QSystemTrayIcon::Information, 5000);
        } else {
            qDebug() << "DesktopNotifier: no notification service and no tray";
        }
        return token;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService),
                                                       QString::fromLatin1(kPath),
                                                       QString::fromLatin1(kInterface),
                                                       QStringLiteral("Notify"));
    const QStringList actions {
        ActionView, QStringLiteral("查看详情"), ActionClose, QStringLiteral("关闭")};
    call << QStringLiteral("Toravi助手") << uint(0) << QString() << title << body << actions
         << QVariantMap() << int(-1);
    auto *watcher
        = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher,
            &QDBusPendingCallWatcher::finished,
            this,
            [this, token](QDBusPendingCallWatcher *w) {
                w->deleteLater();
                const QDBusPendingReply<uint> reply = *w;
                if (reply.isError()) {
                    qDebug() << "DesktopNotifier: Notify failed:" << reply.error().name();
                    return;
                }
                const uint id = reply.value();
                m_tokenById.insert(id, token);
                m_idByToken.insert(token, id);
                if (m_closeWhenShown.take(token))
                    closeNotification(token);
            });
    return token;
}

void DesktopNotifier::closeNotification(int token)
{
    if (token == m_trayToken) {
        m_trayToken = 0;
        return;
    }
    const auto it = m_idByToken.constFind(token);
    if (it == m_idByToken.constEnd()) {
        // Still on its way to the service: close it once its id is known.
        if (token > 0 && token < m_nextToken)
            m_closeWhenShown.insert(token, true);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService),
                                                       QString::fromLatin1(kPath),
                                                       QString::fromLatin1(kInterface),
                                                       QStringLiteral("CloseNotification"));
    call << it.value();
    QDBusConnection::sessionBus().asyncCall(call);
}

void DesktopNotifier::onActionInvoked(uint id, const QString &action)
{
    const auto it = m_tokenById.constFind(id);
    if (it == m_tokenById.constEnd())
        return; // another program's notification
    emit actionInvoked(it.value(), action);
}

void DesktopNotifier::onNotificationClosed(uint id, uint reason)
{
    Q_UNUSED(reason)
    const int token = m_tokenById.take(id);
    if (!token)
        return;
    m_idByToken.remove(token);
    m_closeWhenShown.remove(token);
    emit notificationClosed(token);
}

void DesktopNotifier::onTrayMessageClicked()
{
    if (!m_trayToken)
        return;
    const int token = m_trayToken;
    m_trayToken = 0;
    emit actionInvoked(token, ActionDefault);
}
