#ifndef PUSHSERVER_H
#define PUSHSERVER_H

#include <QList>
#include <QMutex>
#include <QObject>
#include <QStringList>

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
    void closeClients();

signals:
    void clientConnected();
    void clientDisconnected();
    void textReceived(const QString &text);

private:
    void onNewConnection();

    QWebSocketServer *m_server;
    QList<QWebSocket *> m_clients;
    mutable QMutex m_mutex;
    int m_clientCount = 0;
    QStringList m_received;
};

#endif // PUSHSERVER_H
