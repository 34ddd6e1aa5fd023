#include "LaunchForwarder.h"

#include "ClientConnect.h"
#include "MenuFunction.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace {
const char kRequest[] = "show\n";
const char kAnswer[] = "ok\n";
// A request is one short line; anything longer is not ours.
const int kMaxRequest = 16;
} // namespace

LaunchForwarder::LaunchForwarder(QObject *parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    connect(m_server, &QLocalServer::newConnection, this, &LaunchForwarder::onNewConnection);
}

LaunchForwarder::~LaunchForwarder()
{
    m_server->close();
}

QString LaunchForwarder::serverName(const QString &homePath, uint userId)
{
    // The whole HOME: two HOMEs that share their last folder are two programs.
    QString home = QFileInfo(homePath).canonicalFilePath();
    if (home.isEmpty())
        home = QDir::cleanPath(QDir(homePath).absolutePath());
    const QByteArray key = QString::number(userId).toUtf8() + '\n' + home.toUtf8();
    const QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("ToraviAssist-launch-") + QString::fromLatin1(digest.left(24));
}

QString LaunchForwarder::serverPath()
{
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    return runtime + QLatin1Char('/') + serverName(QDir::homePath(), ::getuid());
}

QString LaunchForwarder::newInstanceArgument()
{
    return QStringLiteral("--new-instance");
}

bool LaunchForwarder::forwardsLaunch(const QStringList &arguments)
{
    return arguments.size() < 2;
}

bool LaunchForwarder::forwardToRunning(int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverPath(), QIODevice::ReadWrite);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    if (!ClientConnect::peerIsSameUser(socket.socketDescriptor())) {
        socket.abort();
        return false;
    }
    socket.write(kRequest);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // Only the answer says the instance took it: one that is just ending closes without it.
    QByteArray answer;
    while (!answer.contains('\n') && socket.waitForReadyRead(timeoutMs))
        answer += socket.read(kMaxRequest);
    return answer.startsWith(kAnswer);
}

bool LaunchForwarder::listen()
{
    if (m_server->isListening())
        return true;
    const QString path = serverPath();
    {
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(500)) {
            probe.abort();
            return false;
        }
    }
    // What is left is the socket of an instance that did not end cleanly.
    QLocalServer::removeServer(path);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(path)) {
        qWarning().noquote() << "LaunchForwarder: cannot listen:" << m_server->errorString();
        return false;
    }
    return true;
}

bool LaunchForwarder::isListening() const
{
    return m_server->isListening();
}

void LaunchForwarder::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!ClientConnect::peerIsSameUser(socket->socketDescriptor())) {
            qWarning().noquote() << "LaunchForwarder: a start of another user was refused";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine() && socket->bytesAvailable() < kMaxRequest)
                return;
            const QByteArray request = socket->read(kMaxRequest);
            if (request != kRequest) {
                socket->abort();
                return;
            }
            socket->write(kAnswer);
            socket->flush();
            socket->disconnectFromServer();
            MenuFunction::getInstance()->activeClient();
            emit launchForwarded();
        });
    }
}
