/*
 * Listens on a free local port and plays back a canned answer for the path a client asks for. The
 * constructor hooks new connections to take(), which gathers the request until its blank line,
 * counts it and hands the socket to answer(). From there the answer's mode decides whether the
 * socket is closed, kept busy or left silent. Everything runs on signals and timers, so the test
 * must keep an event loop turning. Call start() before url(), and setAnswer() before the client
 * asks.
 */
#ifndef DRIPSERVER_H
#define DRIPSERVER_H

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <functional>

// An HTTP server of the test's own on 127.0.0.1 that answers as no well-behaved server does:
// a head and then a body without end at full speed, one that drips a byte at a time, or
// silence. Each path gets its behaviour; favicons and unknown paths get 404.
class DripServer
{
public:
    enum class Mode { Whole, Flood, Drip, Hold };
    struct Answer
    {
        Mode mode = Mode::Whole;
        QByteArray head;
        QByteArray body; // sent at once; then Flood or Drip go on
        int dripMs = 200;
        int delayMs = 0; // a Whole answer after this wait
    };

    DripServer()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                take(socket);
        });
    }
    ~DripServer()
    {
        // Sockets may be gone already, so the QPointer is tested; abort() drops unsent data
        // instead of waiting for a client that may not be reading.
        for (const QPointer<QTcpSocket> &socket : qAsConst(m_sockets)) {
            if (socket)
                socket->abort();
        }
    }

    bool start() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    void setAnswer(const QByteArray &path, const Answer &answer) { m_answers[path] = answer; }
    int requests(const QByteArray &path) const { return m_requests.value(path); }
    // Connections of path that the client has not closed.
    int open(const QByteArray &path) const
    {
        // A socket has its path property only once its request head is complete, and a finished
        // Whole answer leaves ConnectedState, so mostly Flood, Drip and Hold show up here.
        int count = 0;
        for (const QPointer<QTcpSocket> &socket : m_sockets) {
            if (socket && socket->property("path").toByteArray() == path
                && socket->state() == QAbstractSocket::ConnectedState)
                ++count;
        }
        return count;
    }

    static QByteArray htmlHead()
    {
        // No Content-Length, so the body lasts until the connection closes, as Flood and Drip
        // need.
        return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
               "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
    }
    static QByteArray fileHead(const QByteArray &name, qint64 length)
    {
        return "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
               "Content-Disposition: attachment; filename=\""
            + name + "\"\r\nContent-Length: " + QByteArray::number(length)
            + "\r\nConnection: close\r\n\r\n";
    }
    static Answer page(const QByteArray &html)
    {
        Answer answer;
        answer.head = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                      "Cache-Control: no-store\r\nContent-Length: "
            + QByteArray::number(html.size()) + "\r\nConnection: close\r\n\r\n";
        answer.body = html;
        return answer;
    }

private:
    void take(QTcpSocket *socket)
    {
        m_sockets.append(socket);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // A request may arrive in pieces, so the bytes are kept on the socket until the blank
            // line; after that the answered flag stops a second reply.
            QByteArray asked = socket->property("asked").toByteArray() + socket->readAll();
            socket->setProperty("asked", asked);
            if (socket->property("answered").toBool() || !asked.contains("\r\n\r\n"))
                return;
            socket->setProperty("answered", true);
            const QList<QByteArray> line = asked.left(asked.indexOf("\r\n")).split(' ');
            // GET /a?x=1 HTTP/1.1 gives /a?x=1 here and /a after the cut; a line without a second
            // word gives an empty path.
            QByteArray path = line.value(1);
            path = path.left(path.indexOf('?') < 0 ? path.size() : path.indexOf('?'));
            socket->setProperty("path", path);
            ++m_requests[path];
            answer(socket, m_answers.value(path, notFound()));
        });
    }

    static Answer notFound()
    {
        Answer answer;
        answer.head = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        return answer;
    }

    void answer(QTcpSocket *socket, const Answer &answer)
    {
        if (answer.mode == Mode::Hold)
            return;
        if (answer.mode == Mode::Whole && answer.delayMs > 0) {
            // The socket as context cancels the wait if it is deleted first; answer is captured by
            // copy because the reference ends with this call.
            QTimer::singleShot(answer.delayMs, socket, [socket, answer] {
                socket->write(answer.head + answer.body);
                socket->disconnectFromHost();
            });
            return;
        }
        socket->write(answer.head + answer.body);
        if (answer.mode == Mode::Whole) {
            socket->disconnectFromHost();
        } else if (answer.mode == Mode::Flood) {
            // As fast as the client reads, without end.
            const QByteArray chunk
                = QByteArray("<p>").append(QByteArray(16 * 1024, 'x')) + "</p>\n";
            // A sent piece triggers the next, but only while under 262144 bytes wait, so a slow
            // client cannot make the buffer grow without end.
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [socket, chunk] {
                if (socket->state() == QAbstractSocket::ConnectedState
                    && socket->bytesToWrite() < 256 * 1024)
                    socket->write(chunk);
            });
            // Starts the chain even when head and body are empty.
            socket->write(chunk);
        } else if (answer.mode == Mode::Drip) {
            auto *timer = new QTimer(socket);
            QObject::connect(timer, &QTimer::timeout, socket, [socket] {
                if (socket->state() == QAbstractSocket::ConnectedState)
                    socket->write("x");
            });
            timer->start(answer.dripMs);
        }
    }

    QTcpServer m_server;
    QMap<QByteArray, Answer> m_answers;
    QMap<QByteArray, int> m_requests;
    QList<QPointer<QTcpSocket>> m_sockets;
};

#endif // DRIPSERVER_H
