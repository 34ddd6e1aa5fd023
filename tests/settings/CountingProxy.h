#ifndef COUNTINGPROXY_H
#define COUNTINGPROXY_H

#include <QEventLoop>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// An HTTP proxy on 127.0.0.1 that answers every request it carries itself and counts them.
class CountingProxy : public QTcpServer
{
public:
    CountingProxy()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_heads[socket] += socket->readAll();
                    if (!m_heads[socket].contains("\r\n\r\n"))
                        return;
                    const QByteArray head = m_heads.take(socket);
                    // The program asks a proxy how it wants a password as it puts it in force:
                    // that is none of the requests it carries.
                    if (!head.contains("\r\nUser-Agent: ToraviAssist proxy check\r\n")) {
                        ++carried;
                        lastHead = head;
                    }
                    socket->write(
                        "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    int carried = 0;
    QByteArray lastHead;

private:
    QHash<QTcpSocket *, QByteArray> m_heads;
};

// A proxy as a failing compare should print it.
inline QString described(const QNetworkProxy &proxy)
{
    return QStringLiteral("type %1 %2:%3 user \"%4\"")
        .arg(int(proxy.type()))
        .arg(proxy.hostName())
        .arg(proxy.port())
        .arg(proxy.user());
}

// A plain request of the program (the application-wide proxy applies). Qt never proxies
// loopback addresses, so it names a platform host, which only the proxy answers.
inline void fetchThroughProgram()
{
    QNetworkAccessManager manager;
    QNetworkReply *reply
        = manager.get(QNetworkRequest(QUrl(QStringLiteral("http://proxied.toravi.example/"))));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, reply, &QNetworkReply::abort);
    loop.exec();
    delete reply;
}

#endif // COUNTINGPROXY_H
