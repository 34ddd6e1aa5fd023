#ifndef PUSHSERVER_H
#define PUSHSERVER_H

#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

// The push side: WebSocket clients handed over by the front door. Lives on the door's thread;
// the counters and sending work from any thread.
class PushServer : public QObject
{
    Q_OBJECT

public:
    explicit PushServer(QObject *parent = nullptr);

    void accept(QTcpSocket *socket); // on the door's thread
    int clientCount() const;
    QStringList receivedMessages() const;
    void sendText(const QString &text);
    // Only to the clients whose authentication frame was accepted.
    void sendAuthenticated(const QString &text);
    void closeClients();
    // While on, the clients connected now hear nothing back, pongs included, as over a line that
    // went dead without a close; turned off, those connections are cut.
    void setSilent(bool silent);

    // The first binary frame of a client is its authentication frame: a JSON object with "head"
    // and "body"; the check decides on the head. A refused client hears a frame with an
    // "errorCode" and is closed; an accepted one hears a frame without one.
    using AuthCheck = std::function<bool(const QJsonObject &head)>;
    void setAuthCheck(AuthCheck check);
    int authenticatedCount() const;
    QList<QJsonObject> authFrames() const; // every authentication frame received
    // A server frame carrying payload as its "msg" text.
    static QString payloadFrame(const QJsonObject &payload, bool ack = false);

signals:
    void clientConnected();
    void clientDisconnected();
    void textReceived(const QString &text);
    void clientAuthenticated(bool accepted);

private:
    void onNewConnection();
    void forget(QWebSocket *client);

    QWebSocketServer *m_server;
    QList<QWebSocket *> m_clients;
    QList<QPointer<QTcpSocket>> m_sockets; // as handed over, for the silence
    QList<QPointer<QTcpSocket>> m_silenced;
    QList<QWebSocket *> m_silencedClients;
    mutable QMutex m_mutex;
    int m_clientCount = 0;
    QStringList m_received;
    QList<QWebSocket *> m_authenticated;
    QList<QJsonObject> m_authFrames;
    int m_authenticatedCount = 0;
    AuthCheck m_authCheck;
};

#endif // PUSHSERVER_H
