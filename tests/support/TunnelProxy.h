#ifndef TUNNELPROXY_H
#define TUNNELPROXY_H

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

// An HTTP proxy on 127.0.0.1 that answers every request head itself (a CONNECT tunnel or a
// plain request alike), in a thread of its own: it answers while the test holds its own thread,
// as a busy start-up does.
//   AsksAlways: 407, asking for a password, whatever came.
//   RefusesPassword: 407 to a request without a password, 401 to one with (as tinyproxy
//   answers a wrong one: Qt then tells a tunnel's failure as an unknown network error).
//   Carries: the far side's answer, a status of the test's choice (as a working proxy brings
//   back what the server said).
//   AsksThenCloses: 407 as HTTP/1.1 without "Connection: close", then closes the connection
//   (HTTP/1.1 lets a proxy close at any time without saying so).
//   ChecksPassword: the far side's answer to a head that carries the Basic credentials of the
//   test's choice (setCredentials), 407 to any other.
// Each answer goes out at once, or after the delay of setAnswerDelay (a slow proxy or far side),
// or never (a silent one).
class TunnelProxy
{
public:
    enum Kind { AsksAlways, RefusesPassword, Carries, AsksThenCloses, ChecksPassword };

    explicit TunnelProxy(Kind kind, int status = 200)
    {
        m_anchor.moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            &m_anchor, [this, kind, status] { open(kind, status); }, Qt::BlockingQueuedConnection);
    }
    ~TunnelProxy()
    {
        QThread *home = QThread::currentThread();
        QMetaObject::invokeMethod(
            &m_anchor,
            [this, home] {
                delete m_server;
                m_server = nullptr;
                m_anchor.moveToThread(home);
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    TunnelProxy(const TunnelProxy &) = delete;
    TunnelProxy &operator=(const TunnelProxy &) = delete;

    quint16 port() const { return m_port; }
    // The first line of every head, in order.
    QStringList requests() const
    {
        QMutexLocker locker(&m_mutex);
        return m_requests;
    }
    // The Proxy-Authorization of every head, in order ("" for a head without one), decoded.
    QStringList authorizations() const
    {
        QMutexLocker locker(&m_mutex);
        return m_authorizations;
    }
    // "user:password" that ChecksPassword lets through.
    void setCredentials(const QByteArray &pair)
    {
        QMutexLocker locker(&m_mutex);
        m_credentials = pair;
    }
    // How ChecksPassword answers a head without the right credentials: AsksAlways (407 with
    // "Connection: close") or AsksThenCloses.
    void setRefusal(Kind kind)
    {
        QMutexLocker locker(&m_mutex);
        m_refusal = kind;
    }
    // Every head that comes from now on is answered ms after it came; a negative ms: never.
    void setAnswerDelay(int ms)
    {
        QMutexLocker locker(&m_mutex);
        m_answerDelay = ms;
    }
    // Released once for every head that came.
    QSemaphore heads;

private:
    void open(Kind kind, int status)
    {
        m_server = new QTcpServer;
        m_server->listen(QHostAddress::LocalHost);
        m_port = m_server->serverPort();
        QObject::connect(m_server, &QTcpServer::newConnection, m_server, [this, kind, status] {
            while (QTcpSocket *socket = m_server->nextPendingConnection()) {
                auto *head = new QByteArray;
                QObject::connect(socket, &QObject::destroyed, [head] { delete head; });
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [=] {
                    *head += socket->readAll();
                    if (!head->contains("\r\n\r\n"))
                        return;
                    const QByteArray given = authorizationOf(*head);
                    bool right = false;
                    Kind refusal = AsksAlways;
                    int delay = 0;
                    {
                        QMutexLocker locker(&m_mutex);
                        m_requests << QString::fromLatin1(head->left(head->indexOf("\r\n")));
                        m_authorizations << QString::fromUtf8(given);
                        right = !given.isEmpty() && given == m_credentials;
                        refusal = m_refusal;
                        delay = m_answerDelay;
                    }
                    const bool withPassword = head->contains("\r\nProxy-Authorization:");
                    head->clear();
                    const QByteArray reply = kind == ChecksPassword
                        ? answer(right ? Carries : refusal, status, withPassword)
                        : answer(kind, status, withPassword);
                    const auto send = [socket, reply] {
                        socket->write(reply);
                        socket->disconnectFromHost();
                    };
                    if (delay == 0)
                        send();
                    // A coarse timer may fire up to 5 % early: a slow proxy never answers
                    // before its time.
                    else if (delay > 0)
                        QTimer::singleShot(delay, Qt::PreciseTimer, socket, send);
                    heads.release();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    // The decoded Basic credentials of a head, empty when it carries none.
    static QByteArray authorizationOf(const QByteArray &head)
    {
        const QByteArray field = "\r\nProxy-Authorization: Basic ";
        const int at = head.indexOf(field);
        if (at < 0)
            return QByteArray();
        const int from = at + field.size();
        return QByteArray::fromBase64(head.mid(from, head.indexOf("\r\n", from) - from));
    }

    static QByteArray answer(Kind kind, int status, bool withPassword)
    {
        if (kind == AsksThenCloses) {
            return "HTTP/1.1 407 Proxy Authentication Required\r\n"
                   "Proxy-Authenticate: Basic realm=\"shop\"\r\nContent-Length: 0\r\n\r\n";
        }
        if (kind == Carries) {
            return "HTTP/1.1 " + QByteArray::number(status)
                + " Answer\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        }
        if (kind == RefusesPassword && withPassword) {
            return "HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"shop\"\r\n"
                   "Content-Length: 0\r\nConnection: close\r\n\r\n";
        }
        return "HTTP/1.1 407 Proxy Authentication Required\r\n"
               "Proxy-Authenticate: Basic realm=\"shop\"\r\nContent-Length: 0\r\n"
               "Connection: close\r\n\r\n";
    }

    QThread m_thread;
    QObject m_anchor;
    QTcpServer *m_server = nullptr;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    QStringList m_requests;
    QStringList m_authorizations;
    QByteArray m_credentials;
    Kind m_refusal = AsksAlways;
    int m_answerDelay = 0;
};

#endif // TUNNELPROXY_H
