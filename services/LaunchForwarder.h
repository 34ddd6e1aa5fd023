#ifndef LAUNCHFORWARDER_H
#define LAUNCHFORWARDER_H

#include <QObject>
#include <QStringList>

class QLocalServer;

// Starting the program again while it runs brings the running instance to the front, as
// reopening the application does where a Dock exists. Only a plain start is handed over: a
// launch URL, the restart after an account change and further instances for other accounts
// (started with newInstanceArgument()) run on their own.
class LaunchForwarder : public QObject
{
    Q_OBJECT
public:
    explicit LaunchForwarder(QObject *parent = nullptr);
    ~LaunchForwarder() override;

    // The socket's name for a user and a home folder: a digest of both, the whole canonical
    // home path, so only starts of the same user with the same HOME meet.
    static QString serverName(const QString &homePath, uint userId);
    // That name in the user's runtime folder, for this user and HOME.
    static QString serverPath();
    static QString newInstanceArgument();
    // Whether a start with these arguments (the program's own first) is handed over.
    static bool forwardsLaunch(const QStringList &arguments);
    // Asks the running instance to come to the front; true once it has taken the request.
    static bool forwardToRunning(int timeoutMs = 2000);

    // Listens for later starts; false when another instance already does.
    bool listen();
    bool isListening() const;

signals:
    // A later start asked this instance to come to the front (it has been brought forward).
    void launchForwarded();

private:
    void onNewConnection();

    QLocalServer *m_server = nullptr;
};

#endif // LAUNCHFORWARDER_H
