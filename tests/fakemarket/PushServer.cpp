/*
 * Turns raw sockets into WebSocket clients, records what they send and pushes text to all of them
 * or just to the authenticated ones. A client is listed from onNewConnection until forget, and
 * joins the authenticated list when its binary frame is accepted. The client and socket lists are
 * used on this object's thread without a lock, so sending, closing and silencing are passed to
 * that thread. Counts, received texts, authentication frames and the check are read from other
 * threads and are guarded by m_mutex.
 */
#include "PushServer.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QTcpSocket>
#include <QThread>
#include <QWebSocket>
#include <QWebSocketServer>

PushServer::PushServer(QObject *parent)
    : QObject(parent)
    , m_server(
          new QWebSocketServer(QStringLiteral("fakemarket"), QWebSocketServer::NonSecureMode, this))
{
    connect(m_server, &QWebSocketServer::newConnection, this, &PushServer::onNewConnection);
}

void PushServer::accept(QTcpSocket *socket)
{
    // Pointers to destroyed sockets have become null and are cleared out, so the list does not
    // grow with every past connection.
    m_sockets.removeAll(nullptr);
    m_sockets.append(socket);
    m_server->handleConnection(socket);
}

void PushServer::setSilent(bool silent)
{
    // The socket lists belong to this object's thread. A caller on another thread waits for the
    // result; on the same thread a blocking queued call would deadlock, hence the direct one.
    QMetaObject::invokeMethod(
        this,
        [this, silent] {
            if (silent) {
                // Unread, the client's pings are never answered.
                for (const QPointer<QTcpSocket> &socket : qAsConst(m_sockets)) {
                    if (socket && socket->state() == QAbstractSocket::ConnectedState) {
                        // With its signals blocked the socket announces no new data, so the
                        // WebSocket on top never gets to read it, while the TCP connection stays
                        // open.
                        socket->blockSignals(true);
                        m_silenced.append(socket);
                    }
                }
                // A snapshot, so clients that connect during the silence work normally and are not
                // cut when it ends.
                m_silencedClients = m_clients;
                return;
            }
            // Their close went unheard: cut them and forget them here.
            for (const QPointer<QTcpSocket> &socket : qAsConst(m_silenced)) {
                if (socket) {
                    socket->blockSignals(false);
                    socket->abort();
                }
            }
            m_silenced.clear();
            const QList<QWebSocket *> clients = m_silencedClients;
            m_silencedClients.clear();
            for (QWebSocket *client : clients) {
                // The abort above can already have led to forget through the disconnected signal,
                // so only clients still listed are dropped here.
                if (m_clients.contains(client))
                    forget(client);
            }
        },
        // In force once this returns, so a test's next ping already meets it.
        thread() == QThread::currentThread() ? Qt::DirectConnection
                                             : Qt::BlockingQueuedConnection);
}

// Reads the guarded copy of the count, because m_clients itself may be changing on the server's
// thread.
int PushServer::clientCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_clientCount;
}

QStringList PushServer::receivedMessages() const
{
    QMutexLocker lock(&m_mutex);
    return m_received;
}

void PushServer::sendText(const QString &text)
{
    // Queued even on the same thread, so the call returns before anything is sent. The receivers
    // are those connected when the queued call runs, not when it was made.
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            for (QWebSocket *client : qAsConst(m_clients))
                client->sendTextMessage(text);
        },
        Qt::QueuedConnection);
}

void PushServer::sendAuthenticated(const QString &text)
{
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            for (QWebSocket *client : qAsConst(m_authenticated))
                client->sendTextMessage(text);
        },
        Qt::QueuedConnection);
}

void PushServer::closeClients()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Iterates over a copy, since a client that disconnects during close is removed from
            // m_clients by forget.
            const QList<QWebSocket *> clients = m_clients;
            for (QWebSocket *client : clients)
                client->close(QWebSocketProtocol::CloseCodeGoingAway,
                              QStringLiteral("server closed"));
        },
        Qt::QueuedConnection);
}

// Applies to frames that arrive later; clients already authenticated stay so. The check is called
// on the server's thread.
void PushServer::setAuthCheck(AuthCheck check)
{
    QMutexLocker lock(&m_mutex);
    m_authCheck = std::move(check);
}

int PushServer::authenticatedCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_authenticatedCount;
}

QList<QJsonObject> PushServer::authFrames() const
{
    QMutexLocker lock(&m_mutex);
    return m_authFrames;
}

// The payload is serialized first and stored as a string, so the receiver parses JSON twice:
// {"type":"auth"} arrives as "msg":"{\"type\":\"auth\"}". The counter is shared by all instances
// and gives PM1, PM2 and so on.
QString PushServer::payloadFrame(const QJsonObject &payload, bool ack)
{
    static int nextId = 1;
    const QJsonObject body {
        {QStringLiteral("isAck"), ack ? 1 : 0},
        {QStringLiteral("msgId"), QStringLiteral("PM%1").arg(nextId++)},
        {QStringLiteral("time"), QString::number(QDateTime::currentMSecsSinceEpoch())},
        {QStringLiteral("msg"),
         QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact))}};
    const QJsonObject frame {
        {QStringLiteral("head"), QJsonObject {{QStringLiteral("errorCode"), QString()}}},
        {QStringLiteral("body"), body}};
    return QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact));
}

// Reached from the disconnected signal and from the end of a silence. The early return makes a
// second call harmless, so each client is released and reported once. Deletion is deferred because
// the client may be the one emitting the signal.
void PushServer::forget(QWebSocket *client)
{
    if (!m_clients.removeOne(client))
        return;
    m_authenticated.removeOne(client);
    {
        QMutexLocker lock(&m_mutex);
        m_authenticatedCount = m_authenticated.size();
        m_clientCount = m_clients.size();
    }
    client->deleteLater();
    emit clientDisconnected();
}

void PushServer::onNewConnection()
{
    // One newConnection signal may stand for several waiting clients, so the queue is emptied
    // until it returns null.
    while (QWebSocket *client = m_server->nextPendingConnection()) {
        client->setParent(this);
        m_clients.append(client);
        connect(client, &QWebSocket::textMessageReceived, this, [this](const QString &text) {
            {
                // The lock ends before the signal is emitted; a directly connected slot that calls
                // receivedMessages would otherwise deadlock on the non-recursive mutex.
                QMutexLocker lock(&m_mutex);
                m_received.append(text);
            }
            emit textReceived(text);
        });
        connect(client,
                &QWebSocket::binaryMessageReceived,
                this,
                [this, client](const QByteArray &data) {
                    // Once a client is accepted its further binary frames are ignored and not
                    // recorded.
                    if (m_authenticated.contains(client))
                        return;
                    const QJsonObject frame = QJsonDocument::fromJson(data).object();
                    const QJsonObject head = frame.value(QLatin1String("head")).toObject();
                    // The head must be an object with at least one member, while the body may be
                    // an empty object. Data that is no JSON object gives an empty frame, which is
                    // recorded and then refused.
                    bool accepted
                        = !head.isEmpty() && frame.value(QLatin1String("body")).isObject();
                    // Copied under the lock and called outside it, so the check may call this
                    // server's locking methods and a concurrent setAuthCheck cannot replace it
                    // during the call. Without a check the form of the frame decides alone.
                    AuthCheck check;
                    {
                        QMutexLocker lock(&m_mutex);
                        m_authFrames.append(frame);
                        check = m_authCheck;
                    }
                    if (accepted && check)
                        accepted = check(head);
                    if (!accepted) {
                        // Sent before the close, so the client gets the error code ahead of the
                        // close frame.
                        client->sendTextMessage(QStringLiteral(
                            "{\"head\":{\"errorCode\":\"401\"},\"body\":{\"msg\":\"\"}}"));
                        client->close(QWebSocketProtocol::CloseCodePolicyViolated,
                                      QStringLiteral("authentication refused"));
                        emit clientAuthenticated(false);
                        return;
                    }
                    m_authenticated.append(client);
                    {
                        // Updated before the reply and the signal, so a test woken by either
                        // already reads the new count.
                        QMutexLocker lock(&m_mutex);
                        m_authenticatedCount = m_authenticated.size();
                    }
                    client->sendTextMessage(payloadFrame(
                        QJsonObject {{QStringLiteral("type"), QStringLiteral("auth")}}));
                    emit clientAuthenticated(true);
                });
        connect(client, &QWebSocket::disconnected, this, [this, client] { forget(client); });
        {
            QMutexLocker lock(&m_mutex);
            m_clientCount = m_clients.size();
        }
        emit clientConnected();
    }
}
