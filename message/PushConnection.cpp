#include "PushConnection.h"

#include "PushEncodApi.h"
#include "PushMessageFormat.h"
#include "net/DataDistribute.h"
#include "net/LimitedAccessManager.h"
#include "net/ProxyInForce.h"
#include "net/RequestOutcomes.h"
#include "net/RequestTimeLimit.h"
#include "net/ServerHosts.h"

#include <QDebug>
#include <QHostAddress>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkProxyFactory>
#include <QPointer>
#include <QTimer>
#include <QWebSocket>

#include <atomic>

PushConnection *PushConnection::getInstance()
{
    static std::atomic<PushConnection *> instance {nullptr};
    static QMutex mutex;
    PushConnection *connection = instance.load(std::memory_order_acquire);
    if (!connection) {
        QMutexLocker locker(&mutex);
        connection = instance.load(std::memory_order_relaxed);
        if (!connection) {
            connection = new PushConnection;
            instance.store(connection, std::memory_order_release);
            connection->init();
        }
    }
    return connection;
}

PushConnection::PushConnection(QObject *parent)
    : QObject(parent)
{ }

PushConnection::~PushConnection()
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
        delete m_socket;
    }
    delete m_header;
    delete m_body;
    delete m_parser;
}

QString PushConnection::defaultUrl()
{
    return ServerHosts::url(ServerHosts::Push, QStringLiteral("/websocket"));
}

bool PushConnection::isAcceptedUrl(const QUrl &url)
{
    // wss everywhere; plain ws only towards a loopback address (the local override).
    if (url.scheme() == QLatin1String("wss"))
        return !url.host().isEmpty();
    if (url.scheme() == QLatin1String("ws"))
        return QHostAddress(url.host()).isLoopback();
    return false;
}

void PushConnection::init()
{
    m_pushUrl = defaultUrl();

    m_retryTimer = new QTimer(this);
    m_retryTimer->setObjectName(QStringLiteral("pushRetryTimer"));
    m_retryTimer->setSingleShot(true);
    m_encod = PushEncodApi::getInstance();
    connect(m_retryTimer, &QTimer::timeout, this, [this] {
        if (m_closedByUser)
            return;
        qDebug() << "retry again";
        m_encod->getEncodeKey();
    });

    m_pingTimer = new QTimer(this);
    m_pingTimer->setObjectName(QStringLiteral("pushPingTimer"));
    m_pingTimer->setInterval(PingIntervalMs);
    connect(m_pingTimer, &QTimer::timeout, this, &PushConnection::onPingTimeout);

    m_handshakeTimer = new QTimer(this);
    m_handshakeTimer->setObjectName(QStringLiteral("pushHandshakeTimer"));
    m_handshakeTimer->setSingleShot(true);
    connect(m_handshakeTimer, &QTimer::timeout, this, &PushConnection::onHandshakeTimeout);

    makeSocket();
    connect(
        ProxyInForce::instance(), &ProxyInForce::changed, this, &PushConnection::onProxyChanged);

    connect(m_encod, &PushEncodApi::hasGetKey, this, &PushConnection::hasGetKey);
    connect(m_encod, &PushEncodApi::failGetKey, this, &PushConnection::connectRetry);

    m_header = new PushAuthHeader;
    m_body = new pushMsgBody;
    m_parser = new PushMsgProc;
    connect(m_parser, &PushMsgProc::pushDataReady, this, &PushConnection::pushDataReady);

    connect(DataDistribute::getInstance(),
            &DataDistribute::connectErr,
            this,
            &PushConnection::connectTry,
            Qt::QueuedConnection);

    m_encod->getEncodeKey();
}

void PushConnection::makeSocket()
{
    m_socket = new QWebSocket(QStringLiteral("pushConnection"), QWebSocketProtocol::Version13);
    m_socket->setMaxAllowedIncomingMessageSize(MaxIncomingMessageSize);
    m_socket->setMaxAllowedIncomingFrameSize(MaxIncomingMessageSize);
    connect(m_socket, &QWebSocket::connected, this, &PushConnection::onConnected);
    connect(m_socket, &QWebSocket::disconnected, this, &PushConnection::closed);
    connect(m_socket,
            QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error),
            this,
            [this](QAbstractSocket::SocketError error) {
                qDebug() << "connect err: " << error;
                m_handshakeTimer->stop();
                connectRetry();
            });
    connect(m_socket, &QWebSocket::pong, this, &PushConnection::pongProc);
    connect(
        m_socket, &QWebSocket::textMessageReceived, this, &PushConnection::onTextMessageReceived);
}

void PushConnection::onProxyChanged()
{
    // The socket's tunnel, or the connection it waits on, was made through the proxy and with
    // the password of before: it is dropped unheard, and a new socket goes the new way at once.
    m_retryTimer->stop();
    m_pingTimer->stop();
    m_handshakeTimer->stop();
    m_retryDelay = 1;
    QWebSocket *old = m_socket;
    const bool wasUp = old->state() == QAbstractSocket::ConnectedState;
    old->disconnect(this);
    old->abort();
    old->deleteLater();
    makeSocket();
    if (wasUp)
        emit connectStatus(false);
    if (m_closedByUser)
        return;
    qDebug() << "push: the proxy in force changed, connecting again";
    m_encod->getEncodeKey();
}

void PushConnection::setConnectionInfo(const QString &url)
{
    m_closedByUser = false;
    if (url.isEmpty())
        return;
    const QUrl parsed(url, QUrl::TolerantMode);
    if (!isAcceptedUrl(parsed)) {
        qDebug() << "PushConnection: push address refused, scheme" << parsed.scheme();
        return;
    }
    m_pushUrl = url;
}

void PushConnection::initBaseUrl()
{
    m_pushUrl = defaultUrl();
}

void PushConnection::restoreConnection()
{
    m_closedByUser = false;
    m_retryTimer->stop();
    m_encod->getEncodeKey();
}

void PushConnection::closeConnection()
{
    m_closedByUser = true;
    m_retryTimer->stop();
    m_pingTimer->stop();
    m_handshakeTimer->stop();
    m_socket->close(QWebSocketProtocol::CloseCodeNormal, QStringLiteral("close cennection"));
}

bool PushConnection::isRetryPending() const
{
    return m_retryTimer && m_retryTimer->isActive();
}

int PushConnection::nextRetryDelay() const
{
    return qMin(m_retryDelay * 2, MaxRetryDelaySeconds);
}

QAbstractSocket::SocketState PushConnection::socketState() const
{
    return m_socket ? m_socket->state() : QAbstractSocket::UnconnectedState;
}

void PushConnection::connectTry(int err_code)
{
    Q_UNUSED(err_code)
    // A failed HTTP request says nothing about a socket that is up.
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        return;
    connectRetry();
}

void PushConnection::connectRetry()
{
    qDebug() << "connect retry: " << (m_retryTimer->isActive() ? "true" : "false");
    if (m_closedByUser)
        return;
    if (m_retryTimer->isActive())
        return; // one pending retry is enough; its delay stays as scheduled
    m_pingTimer->stop();
    m_retryDelay = nextRetryDelay();
    qDebug() << "connect retry: " << m_retryDelay;
    m_retryTimer->start(m_retryDelay * 1000);
}

void PushConnection::hasGetKey()
{
    if (m_closedByUser)
        return;
    qDebug() << "build auth: ";
    buildAuthentication(m_pushUrl);
}

void PushConnection::buildAuthentication(const QString &url)
{
    qDebug() << "build auth: " << m_socket->state();
    // A retry that finds the socket open leaves it, with its heartbeat going again.
    if (m_socket->state() == QAbstractSocket::ConnectedState && !m_pingTimer->isActive())
        m_pingTimer->start();
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        return;
    const QUrl target(url, QUrl::TolerantMode);
    if (!isAcceptedUrl(target)) {
        qDebug() << "PushConnection: push address refused, scheme" << target.scheme();
        return;
    }
    // A proxy with a password says first how it wants it: a CONNECT sent before would go
    // without it. The socket of the moment opens then, if nothing opened it meanwhile.
    const QNetworkProxy chosen
        = QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(target)).value(0);
    QPointer<QWebSocket> socket(m_socket);
    LimitedAccessManager::afterSchemeLearned(chosen, target, this, [this, socket, target] {
        if (socket != m_socket || m_closedByUser
            || m_socket->state() != QAbstractSocket::UnconnectedState)
            return;
        m_acceptedSinceConnect = false;
        m_unansweredPings = 0;
        // Qt waits on an upgrade that is never answered for as long as the server keeps the
        // line.
        m_handshakeTimer->start(RequestTimeLimit::interval());
        // The proxy in force now, its password with the CONNECT, as every request of the
        // program.
        m_socket->setProxy(ProxyInForce::forSocket(target));
        m_socket->open(target);
    });
}

void PushConnection::onHandshakeTimeout()
{
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        return;
    qDebug() << "push: no answer to the upgrade in time, connection given up";
    m_socket->abort();
    connectRetry();
}

void PushConnection::onPingTimeout()
{
    // A connection lost without a close (sleep, a changed network) answers nothing: the socket
    // would stay "connected" for ever, so it is aborted and the usual retry takes over.
    if (m_unansweredPings >= MaxUnansweredPings) {
        qDebug() << "push: no pong to" << m_unansweredPings << "pings, connection dropped";
        m_pingTimer->stop();
        m_unansweredPings = 0;
        m_socket->abort();
        connectRetry();
        return;
    }
    ++m_unansweredPings;
    m_socket->ping(QByteArrayLiteral("ping"));
}

void PushConnection::onConnected()
{
    qDebug() << "Connected";
    m_handshakeTimer->stop();
    // A retry asked for while this attempt was under way (a failed HTTP request) is void now.
    m_retryTimer->stop();
    // The heartbeat runs from the upgrade on: a server that never says a word is found out too.
    m_unansweredPings = 0;
    m_pingTimer->start();
    RequestOutcomes::tellAnswered();
    emit connectStatus(true);
    pushData();
}

void PushConnection::pushData()
{
    m_header->setHeaderStr(QMap<int, QString>());
    m_body->setBody(QMap<int, QString>());
    const QJsonObject frame {{QStringLiteral("head"), m_header->getHeaderObj()},
                             {QStringLiteral("body"), m_body->getBodyObj()}};
    const QByteArray bytes = QJsonDocument(frame).toJson();
    qDebug() << "PushConnection: authentication frame sent, size" << bytes.size();
    m_socket->sendBinaryMessage(bytes);
}

void PushConnection::onTextMessageReceived(const QString &text)
{
    qDebug() << "text msg: " << text.size();
    // The server is there, whatever the message says: the online state hears it.
    RequestOutcomes::tellAnswered();
    if (m_parser->setMsg(text) != 0)
        return;
    if (!m_acceptedSinceConnect) {
        m_acceptedSinceConnect = true;
        m_retryDelay = 1; // the connection works: the next failure starts over at 2 s
    }
    m_unansweredPings = 0;
    m_pingTimer->start();
}

void PushConnection::onBinaryMessageReceived(const QByteArray &data)
{
    qDebug() << "bin msg: " << data.size();
    RequestOutcomes::tellAnswered();
    m_pingTimer->start();
}

void PushConnection::pongProc(quint64 elapsed, const QByteArray &payload)
{
    m_unansweredPings = 0;
    RequestOutcomes::tellAnswered();
    if (++m_pongCount >= 6) {
        qDebug() << "pong: " << elapsed << payload.size();
        m_pongCount = 0;
    }
}

void PushConnection::closed()
{
    qDebug() << "Connection, closed";
    m_handshakeTimer->stop();
    emit connectStatus(false);
    if (!m_closedByUser)
        connectRetry();
}

int PushConnection::sendMsg(int type, const QVariant &value) const
{
    if (!m_socket->isValid() || value.isNull())
        return -1;
    if (type == 1)
        return int(m_socket->sendTextMessage(value.toString()));
    if (type == 0)
        return int(m_socket->sendBinaryMessage(value.toByteArray()));
    return 0;
}
