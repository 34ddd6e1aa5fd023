#ifndef TUNNELPROXY_H
#define TUNNELPROXY_H

#include <QByteArray>
#include <QCryptographicHash>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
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
//   ChecksPassword: the far side's answer to a head that carries the credentials of the test's
//   choice (setCredentials) in the scheme it asks for (setScheme), 407 to any other.
//   AsksKeepingOpen: 407 as HTTP/1.1 that keeps the connection and answers the next head on it,
//   as most proxies do.
// Its 407s ask for Basic, for Digest (realm "shop", a nonce of its own, qop "auth", MD5), or
// for a scheme no client speaks. Each answer goes out at once, or after the delay of
// setAnswerDelay (a slow proxy or far side), or never (a silent one).
class TunnelProxy
{
public:
    enum Kind {
        AsksAlways,
        RefusesPassword,
        Carries,
        AsksThenCloses,
        ChecksPassword,
        AsksKeepingOpen
    };
    enum Scheme { Basic, Digest, Unsupported };

    explicit TunnelProxy(Kind kind, int status = 200)
        : m_nonce(QByteArray::number(QRandomGenerator::global()->generate64(), 16))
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
    // Every head as it came, in order.
    QList<QByteArray> allHeads() const
    {
        QMutexLocker locker(&m_mutex);
        return m_heads;
    }
    // The Basic Proxy-Authorization of every head, in order ("" for a head without one),
    // decoded.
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
    // The scheme its 407s ask for, and that ChecksPassword takes.
    void setScheme(Scheme scheme)
    {
        QMutexLocker locker(&m_mutex);
        m_scheme = scheme;
    }
    // How ChecksPassword answers a head without the right credentials: AsksAlways (407 with
    // "Connection: close"), AsksThenCloses or AsksKeepingOpen.
    void setRefusal(Kind kind)
    {
        QMutexLocker locker(&m_mutex);
        m_refusal = kind;
    }
    // From its next answer to a head with a password on, it takes no more connections and the
    // queue of waiting ones is full: a connection to it waits, as to a host that drops what
    // comes (the kernel drops a new connection once a listener's queue is full).
    void setFullAfterAnswer(bool full)
    {
        QMutexLocker locker(&m_mutex);
        m_fullAfterAnswer = full;
    }
    // Every head that comes from now on is answered ms after it came; a negative ms: never.
    void setAnswerDelay(int ms)
    {
        QMutexLocker locker(&m_mutex);
        m_answerDelay = ms;
    }
    // Heads with a password are never answered; the others as before (a client that asks first
    // how the password is wanted gets its answer, and then waits).
    void setSilentToPasswords(bool silent)
    {
        QMutexLocker locker(&m_mutex);
        m_silentToPasswords = silent;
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
                    // A connection left unanswered takes the rest of its request (a body) as
                    // the rest of it, never as a head of its own.
                    if (socket->property("silent").toBool()) {
                        socket->readAll();
                        return;
                    }
                    *head += socket->readAll();
                    // One head at a time: a client may send the next on a connection kept open.
                    int end = head->indexOf("\r\n\r\n");
                    while (end >= 0 && socket->state() == QAbstractSocket::ConnectedState) {
                        const QByteArray one = head->left(end + 4);
                        head->remove(0, end + 4);
                        if (!take(socket, one, kind, status))
                            head->clear();
                        end = head->indexOf("\r\n\r\n");
                    }
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    // Answers one head; false when the connection ends with the answer.
    bool take(QTcpSocket *socket, const QByteArray &head, Kind kind, int status)
    {
        const QByteArray given = basicOf(head);
        bool right = false;
        Kind refusal = AsksAlways;
        Scheme scheme = Basic;
        int delay = 0;
        {
            QMutexLocker locker(&m_mutex);
            m_requests << QString::fromLatin1(head.left(head.indexOf("\r\n")));
            m_heads << head;
            m_authorizations << QString::fromUtf8(given);
            scheme = m_scheme;
            if (scheme == Basic)
                right = !given.isEmpty() && given == m_credentials;
            else if (scheme == Digest)
                right = digestRight(head, m_credentials, m_nonce);
            refusal = m_refusal;
            delay = m_answerDelay;
        }
        const bool withPassword = head.contains("\r\nProxy-Authorization:");
        if (withPassword && silentToPasswords())
            delay = -1;
        if (withPassword && fillsUp())
            fill();
        const Kind answered = kind == ChecksPassword ? (right ? Carries : refusal) : kind;
        const QByteArray reply = answer(answered, status, withPassword, scheme);
        const bool keep = answered == AsksKeepingOpen;
        const auto send = [socket, reply, keep] {
            socket->write(reply);
            if (!keep)
                socket->disconnectFromHost();
        };
        // A coarse timer may fire up to 5 % early: a slow proxy never answers before its time.
        if (delay == 0)
            send();
        else if (delay > 0)
            QTimer::singleShot(delay, Qt::PreciseTimer, socket, send);
        else
            socket->setProperty("silent", true);
        heads.release();
        return keep;
    }

    bool silentToPasswords()
    {
        QMutexLocker locker(&m_mutex);
        return m_silentToPasswords;
    }

    bool fillsUp()
    {
        QMutexLocker locker(&m_mutex);
        const bool fills = m_fullAfterAnswer;
        m_fullAfterAnswer = false;
        return fills;
    }

    // More connections than a listener's queue holds, none taken.
    void fill()
    {
        m_server->pauseAccepting();
        for (int i = 0; i < 80; ++i) {
            auto *filler = new QTcpSocket(m_server);
            filler->connectToHost(QHostAddress::LocalHost, m_port);
        }
    }

    // The decoded Basic credentials of a head, empty when it carries none.
    static QByteArray basicOf(const QByteArray &head)
    {
        const QByteArray field = "\r\nProxy-Authorization: Basic ";
        const int at = head.indexOf(field);
        if (at < 0)
            return QByteArray();
        const int from = at + field.size();
        return QByteArray::fromBase64(head.mid(from, head.indexOf("\r\n", from) - from));
    }

    static QByteArray md5Hex(const QByteArray &text)
    {
        return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex();
    }

    // The parameters of a head's Digest Proxy-Authorization, empty when it carries none.
    static QHash<QByteArray, QByteArray> digestOf(const QByteArray &head)
    {
        QHash<QByteArray, QByteArray> fields;
        const QByteArray field = "\r\nProxy-Authorization: Digest ";
        const int at = head.indexOf(field);
        if (at < 0)
            return fields;
        const int from = at + field.size();
        const QByteArray value = head.mid(from, head.indexOf("\r\n", from) - from);
        int i = 0;
        while (i < value.size()) {
            while (i < value.size() && (value.at(i) == ' ' || value.at(i) == ','))
                ++i;
            const int equals = value.indexOf('=', i);
            if (equals < 0)
                break;
            const QByteArray key = value.mid(i, equals - i).trimmed().toLower();
            i = equals + 1;
            QByteArray text;
            if (i < value.size() && value.at(i) == '"') {
                const int end = value.indexOf('"', i + 1);
                text = value.mid(i + 1, (end < 0 ? value.size() : end) - i - 1);
                i = end < 0 ? value.size() : end + 1;
            } else {
                const int end = value.indexOf(',', i);
                text = value.mid(i, (end < 0 ? value.size() : end) - i).trimmed();
                i = end < 0 ? value.size() : end;
            }
            fields.insert(key, text);
        }
        return fields;
    }

    // The head's Digest answer is the one "user:password" gives to this proxy's challenge
    // (RFC 7616, MD5, qop "auth").
    static bool digestRight(const QByteArray &head, const QByteArray &pair, const QByteArray &nonce)
    {
        const QHash<QByteArray, QByteArray> fields = digestOf(head);
        const int colon = pair.indexOf(':');
        if (fields.isEmpty() || colon < 0)
            return false;
        const QByteArray user = pair.left(colon);
        if (fields.value("username") != user || fields.value("realm") != "shop"
            || fields.value("nonce") != nonce || fields.value("qop") != "auth")
            return false;
        const QByteArray method = head.left(head.indexOf(' '));
        const QByteArray ha1 = md5Hex(user + ":shop:" + pair.mid(colon + 1));
        const QByteArray ha2 = md5Hex(method + ':' + fields.value("uri"));
        const QByteArray expected = md5Hex(ha1 + ':' + nonce + ':' + fields.value("nc") + ':'
                                           + fields.value("cnonce") + ":auth:" + ha2);
        return fields.value("response").toLower() == expected;
    }

    QByteArray challenge(Scheme scheme) const
    {
        switch (scheme) {
        case Digest:
            return "Proxy-Authenticate: Digest realm=\"shop\", nonce=\"" + m_nonce
                + "\", qop=\"auth\", algorithm=MD5\r\n";
        case Unsupported:
            return "Proxy-Authenticate: Mutual realm=\"shop\"\r\n";
        case Basic:
            break;
        }
        return "Proxy-Authenticate: Basic realm=\"shop\"\r\n";
    }

    QByteArray answer(Kind kind, int status, bool withPassword, Scheme scheme) const
    {
        if (kind == AsksThenCloses || kind == AsksKeepingOpen) {
            return "HTTP/1.1 407 Proxy Authentication Required\r\n" + challenge(scheme)
                + "Content-Length: 0\r\n\r\n";
        }
        if (kind == Carries) {
            return "HTTP/1.1 " + QByteArray::number(status)
                + " Answer\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        }
        if (kind == RefusesPassword && withPassword) {
            return "HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"shop\"\r\n"
                   "Content-Length: 0\r\nConnection: close\r\n\r\n";
        }
        return "HTTP/1.1 407 Proxy Authentication Required\r\n" + challenge(scheme)
            + "Content-Length: 0\r\nConnection: close\r\n\r\n";
    }

    QThread m_thread;
    QObject m_anchor;
    QTcpServer *m_server = nullptr;
    quint16 m_port = 0;
    const QByteArray m_nonce;
    mutable QMutex m_mutex;
    QStringList m_requests;
    QList<QByteArray> m_heads;
    QStringList m_authorizations;
    QByteArray m_credentials;
    Scheme m_scheme = Basic;
    Kind m_refusal = AsksAlways;
    int m_answerDelay = 0;
    bool m_fullAfterAnswer = false;
    bool m_silentToPasswords = false;
};

#endif // TUNNELPROXY_H
