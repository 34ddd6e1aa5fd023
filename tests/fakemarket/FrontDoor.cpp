#include "FrontDoor.h"

#include "ProxyConnection.h"
#include "PushServer.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>

namespace {
FakeRequest parseHead(const QByteArray &head)
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    QList<QPair<QByteArray, QByteArray>> headers;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const int colon = line.indexOf(':');
        if (colon > 0)
            headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    FakeRequest request
        = FakeRequest::fromHead(requestLine.value(0), requestLine.value(1), headers, {});
    request.webSocketUpgrade = true;
    return request;
}

QByteArray plainResponse(const FakeReply &reply)
{
    QByteArray response = "HTTP/1.1 " + QByteArray::number(reply.status) + " Fake\r\n";
    if (!reply.contentType.isEmpty())
        response += "Content-Type: " + reply.contentType + "\r\n";
    for (const auto &header : reply.headers)
        response += header.first + ": " + header.second + "\r\n";
    response += "Content-Length: " + QByteArray::number(reply.body.size())
        + "\r\nConnection: close\r\n\r\n" + reply.body;
    return response;
}
} // namespace

FrontDoor::FrontDoor(quint16 backendPort, UpgradeFilter filter)
    : m_backendPort(backendPort)
    , m_filter(std::move(filter))
{ }

bool FrontDoor::listen(quint16 port)
{
    m_push = new PushServer(this);
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &FrontDoor::onNewConnection);
    if (!m_server->listen(QHostAddress::LocalHost, port))
        return false;
    m_port = m_server->serverPort();
    return true;
}

void FrontDoor::close()
{
    if (m_server)
        m_server->close();
    if (m_push)
        m_push->closeClients();
    const QList<ProxyConnection *> connections
        = findChildren<ProxyConnection *>(QString(), Qt::FindDirectChildrenOnly);
    for (ProxyConnection *connection : connections)
        connection->drop();
}

void FrontDoor::dropConnection(quint16 backendLocalPort)
{
    QMutexLocker lock(&m_mutex);
    ProxyConnection *connection = m_byBackendPort.value(backendLocalPort);
    if (!connection)
        return;
    connection->requestDrop();
    QMetaObject::invokeMethod(
        connection, [connection] { connection->drop(); }, Qt::QueuedConnection);
}

void FrontDoor::onNewConnection()
{
    while (QTcpSocket *client = m_server->nextPendingConnection()) {
        auto *connection = new ProxyConnection(client, m_backendPort, this);
        connect(connection, &ProxyConnection::upgradeRequested, this, &FrontDoor::onUpgrade);
        connect(connection, &ProxyConnection::bound, this, [this](ProxyConnection *bound) {
            QMutexLocker lock(&m_mutex);
            m_byBackendPort.insert(bound->backendLocalPort(), bound);
        });
        connect(connection, &ProxyConnection::finished, this, [this](ProxyConnection *done) {
            QMutexLocker lock(&m_mutex);
            if (m_byBackendPort.value(done->backendLocalPort()) == done)
                m_byBackendPort.remove(done->backendLocalPort());
        });
        connection->start();
    }
}

void FrontDoor::onUpgrade(ProxyConnection *connection, const QByteArray &head)
{
    const FakeReply reply = m_filter(parseHead(head));
    QTcpSocket *client = connection->takeClient();
    if (!client)
        return;
    if (reply.drop) {
        client->abort();
        client->deleteLater();
        return;
    }
    if (reply.usual || reply.status == 101) {
        m_push->accept(client);
        return;
    }
    // A scripted refusal of the upgrade.
    client->setParent(this);
    connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    client->write(plainResponse(reply));
    client->disconnectFromHost();
}
