#ifndef PROXYONMANAGER_H
#define PROXYONMANAGER_H

#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <atomic>

// An HTTP proxy on 127.0.0.1 that fails every request: one whose port has nothing listening
// (Refusing), or one that answers every request with 407 (RefusingPassword). Qt takes no
// application proxy for a loopback address, where the fake marketplace is, so the proxy is set
// on the manager itself for as long as this lives.
class ProxyOnManager
{
public:
    enum Kind { Refusing, RefusingPassword };

    ProxyOnManager(QNetworkAccessManager *manager, Kind kind)
        : m_manager(manager)
    {
        m_server.listen(QHostAddress::LocalHost);
        const quint16 port = m_server.serverPort();
        if (kind == Refusing) {
            m_server.close();
        } else {
            QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
                while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                        if (!socket->readAll().contains("\r\n\r\n"))
                            return;
                        ++m_requests;
                        socket->write("HTTP/1.1 407 Proxy Authentication Required\r\n"
                                      "Proxy-Authenticate: Basic realm=\"proxy\"\r\n"
                                      "Content-Length: 0\r\nConnection: close\r\n\r\n");
                        socket->disconnectFromHost();
                    });
                    QObject::connect(
                        socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                }
            });
        }
        set(QNetworkProxy(QNetworkProxy::HttpProxy,
                          QStringLiteral("127.0.0.1"),
                          port,
                          QStringLiteral("user"),
                          QStringLiteral("wrong")));
    }
    ~ProxyOnManager() { set(QNetworkProxy(QNetworkProxy::DefaultProxy)); }
    ProxyOnManager(const ProxyOnManager &) = delete;
    ProxyOnManager &operator=(const ProxyOnManager &) = delete;

    // The requests the 407 proxy answered.
    int requests() const { return m_requests; }

private:
    void set(const QNetworkProxy &proxy)
    {
        QNetworkAccessManager *manager = m_manager;
        // Qt keeps connections by proxy too: none made before is taken for the new one.
        const auto apply = [manager, proxy] {
            manager->setProxy(proxy);
        };
        if (manager->thread() == QThread::currentThread())
            apply();
        else
            QMetaObject::invokeMethod(manager, apply, Qt::BlockingQueuedConnection);
    }

    QNetworkAccessManager *m_manager;
    QTcpServer m_server;
    std::atomic<int> m_requests {0};
};

#endif // PROXYONMANAGER_H
