/*
 * Decides from the first request head where a client connection goes, then either offers it
 * through upgradeRequested or opens a backend socket and copies bytes both ways. Until that
 * decision the client's bytes are only peeked at, so whoever takes over reads from the first one.
 * When one side closes, the other is closed too, and once neither socket is open the object emits
 * finished and deletes itself.
 */
#include "ProxyConnection.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace {
// A head larger than this is no WebSocket upgrade; let the HTTP server judge it.
const int kMaxHead = 64 * 1024;

// Header name and value are compared trimmed and in lower case, so "Upgrade: WebSocket" with its
// trailing carriage return matches. The request line is harmless here, since no text before a
// colon in it equals "upgrade".
bool isUpgrade(const QByteArray &head)
{
    const QList<QByteArray> lines = head.split('\n');
    for (const QByteArray &line : lines) {
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        if (line.left(colon).trimmed().toLower() == "upgrade"
            && line.mid(colon + 1).trimmed().toLower() == "websocket")
            return true;
    }
    return false;
}
} // namespace

ProxyConnection::ProxyConnection(QTcpSocket *client, quint16 backendPort, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_backendPort(backendPort)
{
    m_client->setParent(this);
    connect(m_client, &QTcpSocket::readyRead, this, &ProxyConnection::inspectHead);
    connect(m_client, &QTcpSocket::disconnected, this, [this] {
        // A backend still connecting would never report its end.
        if (m_backend && m_backend->state() == QAbstractSocket::ConnectedState)
            m_backend->disconnectFromHost();
        else if (m_backend)
            m_backend->abort();
        finishIfClosed();
    });
}

// Bytes that arrived before readyRead was connected raise no new signal, so the buffer is looked
// at once by hand.
void ProxyConnection::start()
{
    inspectHead();
}

// Passes the socket to the caller, who then owns it. It is detached and loses its parent before
// finishIfClosed, which without a backend schedules this object's deletion; a socket still
// parented here would be deleted with it.
QTcpSocket *ProxyConnection::takeClient()
{
    QTcpSocket *client = m_client;
    m_client = nullptr;
    if (client) {
        disconnect(client, nullptr, this, nullptr);
        client->setParent(nullptr);
    }
    finishIfClosed();
    return client;
}

void ProxyConnection::drop()
{
    // Set before the aborts, because they can emit disconnected at once and the backend's handler
    // would otherwise forward its remaining data.
    m_dropRequested = true;
    if (m_client)
        m_client->abort();
    if (m_backend)
        m_backend->abort();
    finishIfClosed();
}

void ProxyConnection::inspectHead()
{
    if (!m_client || m_backend)
        return;
    const QByteArray buffered = m_client->peek(m_client->bytesAvailable());
    const int end = buffered.indexOf("\r\n\r\n");
    if (end < 0 && buffered.size() < kMaxHead)
        return; // wait for the whole head
    // The decision is made once; later data must not start a second inspection.
    disconnect(m_client, &QTcpSocket::readyRead, this, &ProxyConnection::inspectHead);
    if (end >= 0 && isUpgrade(buffered.left(end))) {
        emit upgradeRequested(this, buffered.left(end));
        return;
    }
    openBackend();
}

void ProxyConnection::openBackend()
{
    m_backend = new QTcpSocket(this);
    connect(m_backend, &QTcpSocket::connected, this, [this] {
        m_backendLocalPort = m_backend->localPort();
        // Announced before the first byte is forwarded, so a directly connected listener knows the
        // local port before the HTTP server can see the request.
        emit bound(this);
        connect(m_client, &QTcpSocket::readyRead, this, &ProxyConnection::forwardToBackend);
        // Data that came in while the backend was connecting, the head included, has already
        // signalled and is sent on here.
        forwardToBackend();
    });
    connect(m_backend, &QTcpSocket::readyRead, this, &ProxyConnection::forwardToClient);
    connect(m_backend, &QTcpSocket::disconnected, this, [this] {
        // The last bytes must be written before disconnectFromHost, which still sends pending data
        // before it closes.
        if (!m_dropRequested)
            forwardToClient();
        if (m_client)
            m_client->disconnectFromHost();
        finishIfClosed();
    });
    connect(
        m_backend, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
            if (error == QAbstractSocket::RemoteHostClosedError)
                return; // reported as disconnected
            // A refused connection, for example, was never connected and so reports no disconnect;
            // the client has to be cut here.
            if (m_client)
                m_client->abort();
            finishIfClosed();
        });
    m_backend->connectToHost(QHostAddress::LocalHost, m_backendPort);
}

void ProxyConnection::forwardToBackend()
{
    if (!m_client || !m_backend)
        return;
    const QByteArray data = m_client->readAll();
    if (!data.isEmpty())
        m_backend->write(data);
}

void ProxyConnection::forwardToClient()
{
    if (!m_backend)
        return;
    const QByteArray data = m_backend->readAll();
    // requestDrop only sets the flag, since sockets belong to their own thread; the actual drop
    // happens here, when the backend next sends something, and that data is discarded.
    if (m_dropRequested) {
        drop();
        return;
    }
    if (m_client && !data.isEmpty())
        m_client->write(data);
}

void ProxyConnection::finishIfClosed()
{
    // Several handlers end here and can nest through abort; the flag keeps finished to a single
    // emission. Deletion is deferred because callers are still running inside this object.
    if (m_finished)
        return;
    const bool clientOpen = m_client && m_client->state() != QAbstractSocket::UnconnectedState;
    const bool backendOpen = m_backend && m_backend->state() != QAbstractSocket::UnconnectedState;
    if (clientOpen || backendOpen)
        return;
    m_finished = true;
    emit finished(this);
    deleteLater();
}
