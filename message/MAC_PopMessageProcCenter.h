#ifndef MAC_POPMESSAGEPROCCENTER_H
#define MAC_POPMESSAGEPROCCENTER_H

#include <QHash>
#include <QJsonObject>
#include <QMediaPlayer>
#include <QObject>
#include <QString>

class DesktopNotifier;
class QSystemTrayIcon;
class playMediaManger;

// Shows pushed messages as desktop notifications with a sound; a click opens the message's
// own link or the message center on its category.
class MAC_PopMessageProcCenter : public QObject
{
    Q_OBJECT
public:
    static constexpr int RemoveAfterMs = 5000;
    static constexpr int SelectCategoryDelayMs = 1000;

    static MAC_PopMessageProcCenter *getInstance();

    // Wires the push relay and the player; later calls do nothing.
    void init();
    void setFallbackTray(QSystemTrayIcon *tray);

    // Returns the notification's token, or 0 when nothing was shown.
    int showNotification(const QString &title,
                         const QString &text,
                         const QString &link = QString(),
                         const QString &typeId = QString());
    void playPopMsgVideo();
    QString getUrl() const { return m_link; }
    void openSelectedMsgTypeWidget(const QString &typeId);

    DesktopNotifier *notifier() const { return m_notifier; }
    playMediaManger *player() const { return m_player; }
    static QString soundFile();

signals:
    // The message center should show the category typeId (empty: as it is).
    void messageCenterRequested(const QString &typeId);
    void notificationShown(int token);

public slots:
    void onPushDataReady(int op_code, int err_code, QJsonObject jv_body, int param);
    void on_mediaStatus(QMediaPlayer::MediaStatus status);

private slots:
    void onAction(int token, const QString &action);

private:
    explicit MAC_PopMessageProcCenter(QObject *parent = nullptr);
    void openMessageCenter(const QString &typeId);

    struct Delivered
    {
        QString link;
        QString typeId;
    };

    QString m_link;
    QString m_typeId;
    bool m_initialised = false;
    DesktopNotifier *m_notifier;
    playMediaManger *m_player;
    QHash<int, Delivered> m_delivered;
};

#endif // MAC_POPMESSAGEPROCCENTER_H
