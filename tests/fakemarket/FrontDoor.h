#ifndef FRONTDOOR_H
#define FRONTDOOR_H

#include "FakeReply.h"
#include "FakeRequest.h"

#include <QHash>
#include <QMutex>
#include <QObject>

#include <functional>

class ProxyConnection;
class PushServer;
class QTcpServer;

// The public port of the fake marketplace. httplib cannot hand a connection over to a
// WebSocket server, so this port takes every connection, passes WebSocket upgrades to the push
// server and pipes all other connections to the HTTP server's private port. Lives on a thread
// of its own, so a test that blocks its own thread cannot stall the server.
class FrontDoor : public QObject
{
    Q_OBJECT

public:
    // Records an upgrade request and returns its scripted reply (asUsual accepts it).
    using UpgradeFilter = std::function<FakeReply(const FakeRequest &request)>;

    FrontDoor(quint16 backendPort, UpgradeFilter filter);

    bool listen(quint16 port); // on the door's thread
    void close(); // on the door's thread
    quint16 port() const { return m_port; }
    PushServer *push() const { return m_push; }

    // Any thread: ends the connection that reaches the HTTP server from backendLocalPort
    // without letting another byte through to the client.
    void dropConnection(quint16 backendLocalPort);

private:
    void onNewConnection();
    void onUpgrade(ProxyConnection *connection, const QByteArray &head);

    quint16 m_backendPort;
    UpgradeFilter m_filter;
    QTcpServer *m_server = nullptr;
    PushServer *m_push = nullptr;
    quint16 m_port = 0;
    QMutex m_mutex;
    QHash<quint16, ProxyConnection *> m_byBackendPort;
};

#endif // FRONTDOOR_H
