/*
 * Answers desktop notification calls on a bus connection of its own, so that tests can see what
 * the program asked to show and can play the user's click. Calls arrive over D-Bus as slots, and
 * the caller's process id decides whether Notify and CloseNotification record them; the caller
 * gets its answer either way. Signals are built by hand as messages and leave through the same
 * connection, which has to be registered before a client can reach the object.
 */
#include "FakeNotificationService.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace {
const char kService[] = "org.freedesktop.Notifications";
const char kPath[] = "/org/freedesktop/Notifications";
} // namespace

// The object is exported before the name is claimed, so a caller that finds the name also finds
// the object behind it. The chain stops at the first step that fails, and registered() then
// reports false.
FakeNotificationService::FakeNotificationService()
    : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                          QStringLiteral("fakeNotifications")))
{
    m_registered = m_bus.isConnected()
        && m_bus.registerObject(QString::fromLatin1(kPath), this, QDBusConnection::ExportAllSlots)
        && m_bus.registerService(QString::fromLatin1(kService));
}

FakeNotificationService::~FakeNotificationService()
{
    // Gives up the name while the connection is still known to Qt. If a test has already called
    // unregister(), the flag turns this second call into a no-op.
    unregister();
    QDBusConnection::disconnectFromBus(QStringLiteral("fakeNotifications"));
}

void FakeNotificationService::unregister()
{
    if (!m_registered)
        return;
    m_bus.unregisterService(QString::fromLatin1(kService));
    m_bus.unregisterObject(QString::fromLatin1(kPath));
    m_registered = false;
}

bool FakeNotificationService::fromThisProgram() const
{
    if (!calledFromDBus())
        return true;
    // A D-Bus message carries the sender's unique connection name, so the bus is asked which
    // process owns it. A failed lookup counts as another program.
    const QDBusReply<uint> pid = connection().interface()->servicePid(message().service());
    return pid.isValid() && qint64(pid.value()) == QCoreApplication::applicationPid();
}

void FakeNotificationService::click(uint id, const QString &action)
{
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(kPath), QString::fromLatin1(kService), QStringLiteral("ActionInvoked"));
    signal << id << action;
    m_bus.send(signal);
}

uint FakeNotificationService::Notify(const QString &app_name,
                                     uint replaces_id,
                                     const QString &app_icon,
                                     const QString &summary,
                                     const QString &body,
                                     const QStringList &actions,
                                     const QVariantMap &hints,
                                     int expire_timeout)
{
    Q_UNUSED(app_name)
    Q_UNUSED(replaces_id)
    Q_UNUSED(app_icon)
    Q_UNUSED(hints)
    Q_UNUSED(expire_timeout)
    const uint id = m_nextId++;
    // The id is taken before this check, so foreign calls use up ids too: after one foreign notice
    // the first recorded id is 101.
    if (fromThisProgram())
        m_shown.append(Shown {id, summary, body, actions});
    return id;
}

void FakeNotificationService::CloseNotification(uint id)
{
    if (fromThisProgram())
        m_closed.append(id);
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kPath),
                                                     QString::fromLatin1(kService),
                                                     QStringLiteral("NotificationClosed"));
    // The cast keeps the argument unsigned; a plain 3 would go out as a signed int and change the
    // signal's signature.
    signal << id << uint(3);
    m_bus.send(signal);
}

QStringList FakeNotificationService::GetCapabilities()
{
    return {QStringLiteral("actions"), QStringLiteral("body")};
}

QString FakeNotificationService::GetServerInformation(QString &vendor,
                                                      QString &version,
                                                      QString &spec_version)
{
    // Qt D-Bus sends non-const reference parameters as further output values after the return
    // value, so the caller receives four strings.
    vendor = QStringLiteral("toravi-tests");
    version = QStringLiteral("1");
    spec_version = QStringLiteral("1.2");
    return QStringLiteral("fake");
}
