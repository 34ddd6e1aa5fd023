#ifndef FAKENOTIFICATIONSERVICE_H
#define FAKENOTIFICATIONSERVICE_H

#include <QDBusConnection>
#include <QDBusContext>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// org.freedesktop.Notifications on a connection of its own: records Notify and CloseNotification
// and emits ActionInvoked when a test clicks. The test programs share one session bus, so
// notices that other programs send to it are answered but not recorded.
class FakeNotificationService : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Shown
    {
        uint id;
        QString summary;
        QString body;
        QStringList actions;
    };

    FakeNotificationService();
    ~FakeNotificationService() override;

    bool registered() const { return m_registered; }
    void unregister();
    QList<Shown> shown() const { return m_shown; }
    QList<uint> closedIds() const { return m_closed; }
    void click(uint id, const QString &action);

public slots:
    uint Notify(const QString &app_name,
                uint replaces_id,
                const QString &app_icon,
                const QString &summary,
                const QString &body,
                const QStringList &actions,
                const QVariantMap &hints,
                int expire_timeout);
    void CloseNotification(uint id);
    QStringList GetCapabilities();
    QString GetServerInformation(QString &vendor, QString &version, QString &spec_version);

private:
    bool fromThisProgram() const;

    QDBusConnection m_bus;
    bool m_registered = false;
    uint m_nextId = 100;
    QList<Shown> m_shown;
    QList<uint> m_closed;
};

#endif // FAKENOTIFICATIONSERVICE_H
