#ifndef MESSAGEMODULE_H
#define MESSAGEMODULE_H

#include <QObject>
#include <QString>

class QSystemTrayIcon;

// The main window's entry into messages: starts the message-center data and the desktop
// notifications for a shop account and tells the title bar about unread messages.
//
// Signals for the window: unreadCountChanged for the badge, openMessageCenter when a
// notification asks for the message center (typeId: the category to show, may be empty).
// Emitting openMessageCenter (the title bar's message button does) opens the message center.
class MessageModule : public QObject
{
    Q_OBJECT
public:
    static MessageModule *getInstance();

    // Once per login; later calls only run a fresh count query.
    void start(QSystemTrayIcon *tray);
    // Forgets the first count of the login, as a newly started program has it.
    void forgetLogin();

public slots:
    // Opens the message center, or brings it forward, on the category typeId (empty: as it is).
    void showMessageCenter(const QString &typeId = QString());

signals:
    void unreadCountChanged(qlonglong total);
    void openMessageCenter(const QString &typeId);

private:
    explicit MessageModule(QObject *parent = nullptr);

    bool m_started = false;
    bool m_firstCountSeen = false;
};

#endif // MESSAGEMODULE_H
