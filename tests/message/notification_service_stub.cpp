// A notification server that the test's own bus starts on demand (D-Bus activation): it records
// every Notify in the file named by its argument and, for a notification that offers "default",
// answers as a server does when its body is clicked. It ends with its bus.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

class StubService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    StubService(const QDBusConnection &bus, const QString &record)
        : m_bus(bus)
        , m_record(record)
    { }

public slots:
    uint Notify(const QString &app_name,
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
        const uint id = ++m_lastId;
        QFile file(m_record);
        if (file.open(QIODevice::Append)) {
            file.write((summary + QLatin1Char('|') + body + QLatin1Char('|')
                        + actions.join(QLatin1Char(',')) + QLatin1Char('\n'))
                           .toUtf8());
        }
        if (actions.contains(QStringLiteral("default"))) {
            // After the reply, as a click comes after the notification is shown.
            QTimer::singleShot(0, this, [this, id] {
                QDBusMessage signal
                    = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                 QStringLiteral("org.freedesktop.Notifications"),
                                                 QStringLiteral("ActionInvoked"));
                signal << id << QStringLiteral("default");
                m_bus.send(signal);
            });
        }
        return id;
    }
    void CloseNotification(uint id) { Q_UNUSED(id) }
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }

private:
    QDBusConnection m_bus;
    QString m_record;
    uint m_lastId = 0;
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() < 2)
        return 2;
    // The bus that started us.
    QDBusConnection bus
        = QDBusConnection::connectToBus(QDBusConnection::ActivationBus, QStringLiteral("starter"));
    if (!bus.isConnected())
        return 3;
    StubService service(bus, app.arguments().at(1));
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"),
                            &service,
                            QDBusConnection::ExportAllSlots)
        || !bus.registerService(QStringLiteral("org.freedesktop.Notifications")))
        return 4;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &app, [&bus] {
        if (!bus.isConnected())
            QCoreApplication::quit();
    });
    watch.start(200);
    return app.exec();
}

#include "notification_service_stub.moc"
