#ifndef PROXYCONNECTION_H
#define PROXYCONNECTION_H

#include <QObject>

#include <atomic>

class QTcpSocket;

// One client connection of the front door. It looks at the first request head: a WebSocket
// upgrade is handed on, anything else is piped byte for byte to the HTTP server.
class ProxyConnection : public QObject
{
    Q_OBJECT

public:
    ProxyConnection(QTcpSocket *client, quint16 backendPort, QObject *parent);
    void start(); // once the signals are connected

    // The HTTP server sees this connection with this port as its remote port.
    quint16 backendLocalPort() const { return m_backendLocalPort; }
    // May be called from any thread; from then on nothing more reaches the client.
    void requestDrop() { m_dropRequested = true; }
    void drop();
    QTcpSocket *takeClient();

signals:
    void upgradeRequested(ProxyConnection *connection, const QByteArray &head);
    void bound(ProxyConnection *connection);
    void finished(ProxyConnection *connection);

private:
    void inspectHead();
    void openBackend();
    void forwardToBackend();
    void forwardToClient();
    void finishIfClosed();

    QTcpSocket *m_client;
    QTcpSocket *m_backend = nullptr;
    quint16 m_backendPort;
    quint16 m_backendLocalPort = 0;
    std::atomic<bool> m_dropRequested {false};
    bool m_finished = false;
};

#endif // PROXYCONNECTION_H
