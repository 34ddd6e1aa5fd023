#include "PushServer.h"

#include <QMutexLocker>
#include <QTcpSocket>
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
    m_server->handleConnection(socket);
}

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
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            for (QWebSocket *client : qAsConst(m_clients))
                client->sendTextMessage(text);
        },
        Qt::QueuedConnection);
}

void PushServer::closeClients()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            const QList<QWebSocket *> clients = m_clients;
            for (QWebSocket *client : clients)
                client->close(QWebSocketProtocol::CloseCodeGoingAway,
                              QStringLiteral("server closed"));
        },
        Qt::QueuedConnection);
}

void PushServer::onNewConnection()
{
    while (QWebSocket *client = m_server->nextPendingConnection()) {
        client->setParent(this);
        m_clients.append(client);
        connect(client, &QWebSocket::textMessageReceived, this, [this](const QString &text) {
            {
                QMutexLocker lock(&m_mutex);
                m_received.append(text);
            }
            emit textReceived(text);
        });
        connect(client, &QWebSocket::disconnected, this, [this, client] {
            m_clients.removeOne(client);
            client->deleteLater();
            {
                QMutexLocker lock(&m_mutex);
                m_clientCount = m_clients.size();
            }
            emit clientDisconnected();
        });
        {
            QMutexLocker lock(&m_mutex);
            m_clientCount = m_clients.size();
        }
        emit clientConnected();
    }
}
