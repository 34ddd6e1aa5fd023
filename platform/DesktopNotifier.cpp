/*
 * Sends notifications over D-Bus and turns the server's replies and signals into events keyed by
 * the caller's own token. notify() hands out the token at once; the server's id arrives later, and
 * two maps, id to token and token to id, then link them until the server reports the notification
 * closed. When the bus is not connected or the call fails, the same token goes to a tray balloon
 * or a popup, so callers need not know which was shown. A close requested before the id is known
 * is remembered and carried out, or used to suppress the fallback, when the reply arrives.
 */
#include "DesktopNotifier.h"

#include "NotificationPopup.h"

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
    , m_bus(QDBusConnection::sessionBus())
{
    connectSignals(true);
}

// Makes or removes both signal subscriptions on the current m_bus. The disconnect calls repeat the
// arguments of the connect calls exactly, since Qt matches on them; change both branches together.
// The slot strings must also fit the D-Bus arguments, as a mismatch shows up only at run time.
void DesktopNotifier::connectSignals(bool on)
{
    if (!m_bus.isConnected())
        return;
    const QString service = QString::fromLatin1(kService);
    const QString path = QString::fromLatin1(kPath);
    const QString interface = QString::fromLatin1(kInterface);
    if (on) {
        m_bus.connect(service,
                      path,
                      interface,
                      QStringLiteral("ActionInvoked"),
                      this,
                      SLOT(onActionInvoked(uint, QString)));
        m_bus.connect(service,
                      path,
                      interface,
                      QStringLiteral("NotificationClosed"),
                      this,
                      SLOT(onNotificationClosed(uint, uint)));
    } else {
        m_bus.disconnect(service,
                         path,
                         interface,
                         QStringLiteral("ActionInvoked"),
                         this,
                         SLOT(onActionInvoked(uint, QString)));
        m_bus.disconnect(service,
                         path,
                         interface,
                         QStringLiteral("NotificationClosed"),
                         this,
                         SLOT(onNotificationClosed(uint, uint)));
    }
}

void DesktopNotifier::setBus(const QDBusConnection &bus)
{
    // Must run while m_bus is still the old bus. The maps are emptied because ids handed out by
    // one server mean nothing to another.
    connectSignals(false);
    m_bus = bus;
    m_tokenById.clear();
    m_idByToken.clear();
    connectSignals(true);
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

// Asks the bus with blocking calls. notify() does not depend on the answer.
bool DesktopNotifier::serviceAvailable() const
{
    if (!m_bus.isConnected() || !m_bus.interface())
        return false;
    const QString service = QString::fromLatin1(kService);
    return m_bus.interface()->isServiceRegistered(service).value()
        || m_bus.interface()->activatableServiceNames().value().contains(service);
}

int DesktopNotifier::notify(const QString &title, const QString &body)
{
    const int token = m_nextToken++;
    if (!m_bus.isConnected()) {
        showFallback(token, title, body);
        return token;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService),
                                                       QString::fromLatin1(kPath),
                                                       QString::fromLatin1(kInterface),
                                                       QStringLiteral("Notify"));
    // Servers invoke "default" for a click on the body; it does what 查看详情 does.
    const QStringList actions {ActionDefault,
                               QStringLiteral("查看详情"),
                               ActionView,
                               QStringLiteral("查看详情"),
                               ActionClose,
                               QStringLiteral("关闭")};
    // The 0 asks for a new notification instead of replacing one, and -1 leaves the display time
    // to the server.
    call << QStringLiteral("Toravi助手") << uint(0) << QString() << title << body << actions
         << QVariantMap() << int(-1);
    // A service the bus has to start first may take a moment to answer.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher,
            &QDBusPendingCallWatcher::finished,
            this,
            [this, token, title, body](QDBusPendingCallWatcher *w) {
                w->deleteLater();
                const QDBusPendingReply<uint> reply = *w;
                if (reply.isError()) {
                    qDebug() << "DesktopNotifier: Notify failed:" << reply.error().name();
                    // A notification closed while the call was pending gets no fallback either;
                    // taking the entry also clears it.
                    if (!m_closeWhenShown.take(token))
                        showFallback(token, title, body);
                    return;
                }
                const uint id = reply.value();
                // Both maps are filled before the pending close is checked, because
                // closeNotification() needs the id; without it the close would only be queued
                // again. Example: token 1 answered with id 42 gives 42 to 1 and 1 to 42, so a
                // later signal for 42 is emitted for token 1.
                m_tokenById.insert(id, token);
                m_idByToken.insert(token, id);
                if (m_closeWhenShown.take(token))
                    closeNotification(token);
            });
    return token;
}

void DesktopNotifier::showFallback(int token, const QString &title, const QString &body)
{
    // A tray icon on a desktop without a tray shows no balloon.
    if (m_tray && QSystemTrayIcon::isSystemTrayAvailable() && QSystemTrayIcon::supportsMessages()) {
        // Only one balloon is tracked: a newer one replaces the token, and a click counts for the
        // latest.
        m_trayToken = token;
        m_tray->showMessage(title, body, QSystemTrayIcon::Information, 5000);
        return;
    }
    auto *popup = new NotificationPopup(title, body);
    m_popups.insert(token, popup);
    connect(popup, &NotificationPopup::actionChosen, this, [this, token](const QString &action) {
        emit actionInvoked(token, action);
    });
    connect(popup, &QObject::destroyed, this, [this, token] {
        // The entry is still in the hash when the popup is destroyed, although its QPointer is
        // already null, so the close is reported once.
        if (m_popups.remove(token))
            emit notificationClosed(token);
    });
    popup->showAtCorner();
}

void DesktopNotifier::closeNotification(int token)
{
    if (token == m_trayToken) {
        // Only forgets the token, so a later click on the balloon emits nothing; the balloon
        // itself is not withdrawn.
        m_trayToken = 0;
        return;
    }
    if (const QPointer<NotificationPopup> popup = m_popups.value(token)) {
        popup->close();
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
    // The maps stay as they are here; onNotificationClosed() clears them when the server confirms.
    m_bus.asyncCall(call);
}

void DesktopNotifier::onActionInvoked(uint id, const QString &action)
{
    const auto it = m_tokenById.constFind(id);
    if (it == m_tokenById.constEnd())
        return; // another program's notification
    // The mapping is kept, so the close signal that follows can still be matched to its token.
    emit actionInvoked(it.value(), action);
}

void DesktopNotifier::onNotificationClosed(uint id, uint reason)
{
    Q_UNUSED(reason)
    const int token = m_tokenById.take(id);
    // Tokens start at 1, so the 0 that take() gives for an unknown id means the notification is
    // not ours.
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
    // Cleared before the signal, so a second click on the same balloon is ignored.
    m_trayToken = 0;
    emit actionInvoked(token, ActionDefault);
}
