#include "ClientConnect.h"

#include "MenuFunction.h"
#include "app/AppPaths.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QSettings>
#include <QStandardPaths>

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

ClientConnect::ClientConnect(QObject *parent)
    : QObject(parent)
    , m_socket(new QLocalSocket)
{ }

ClientConnect::~ClientConnect()
{
    m_socket->abort();
    delete m_socket;
}

QString ClientConnect::serverName(const QString &homePath)
{
    const QString name = QFileInfo(QDir::cleanPath(homePath)).fileName();
    return name.isEmpty() ? QStringLiteral("toraviPc") : name;
}

QString ClientConnect::serverPath()
{
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    return runtime + QLatin1Char('/') + serverName(QDir::homePath());
}

bool ClientConnect::peerIsSameUser(qintptr descriptor)
{
    if (descriptor < 0)
        return false;
    struct ucred credentials
    {
    };
    socklen_t length = sizeof(credentials);
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == ::getuid();
}

bool ClientConnect::connectToServer()
{
    connect(m_socket,
            &QLocalSocket::readyRead,
            this,
            &ClientConnect::onReadyRead,
            Qt::UniqueConnection);
    m_socket->connectToServer(serverPath(), QIODevice::ReadWrite);
    if (m_socket->state() != QLocalSocket::ConnectedState)
        return false;
    // Another user's process could sit on a guessed name: talk only to our own.
    if (!peerIsSameUser(m_socket->socketDescriptor())) {
        qWarning().noquote() << "ClientConnect: the instance server runs as another user";
        m_socket->abort();
        return false;
    }
    m_peerChecked = true;
    return true;
}

void ClientConnect::sendMessage(const QJsonObject &obj)
{
    if (!m_peerChecked || m_socket->state() != QLocalSocket::ConnectedState)
        return;
    m_socket->write(QJsonDocument(obj).toJson());
    m_socket->flush();
}

QList<QByteArray> ClientConnect::takeDocuments(QByteArray &buffer)
{
    QList<QByteArray> documents;
    int start = -1;
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    int consumed = 0;
    for (int i = 0; i < buffer.size(); ++i) {
        const char c = buffer.at(i);
        if (start < 0) {
            // Between documents only blanks belong; anything else is skipped.
            if (c == '{') {
                start = i;
                depth = 1;
            } else {
                consumed = i + 1;
            }
            continue;
        }
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[')
            ++depth;
        else if (c == '}' || c == ']')
            --depth;
        if (depth == 0) {
            documents.append(buffer.mid(start, i - start + 1));
            start = -1;
            consumed = i + 1;
        }
    }
    buffer.remove(0, consumed);
    return documents;
}

void ClientConnect::onReadyRead()
{
    qDebug().noquote() << "---onReadyRead---";
    m_buffer.append(m_socket->readAll());
    const QList<QByteArray> documents = takeDocuments(m_buffer);
    if (m_buffer.size() > MaxMessageSize) {
        qWarning().noquote() << "ClientConnect: dropped an oversized message of" << m_buffer.size()
                             << "bytes";
        m_buffer.clear();
    }
    for (const QByteArray &document : documents) {
        if (document.size() <= MaxMessageSize)
            dispatch(document);
    }
}

void ClientConnect::dispatch(const QByteArray &document)
{
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(document, &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return;
    const QJsonObject message = json.object();
    const QString type = message.value(QLatin1String("msgType")).toString();
    if (type == QLatin1String("freshList")) {
        QStringList names;
        for (const QJsonValue &value : message.value(QLatin1String("msgContent")).toArray())
            names.append(value.isString() ? value.toString() : QString());
        emit signalFreshList(names);
    } else if (type == QLatin1String("activeWindow")) {
        MenuFunction::getInstance()->activeClient();
    }
}

bool ClientConnect::getServerPort(unsigned int &port)
{
    const QString file = AppPaths::userDataBaseDir() + QStringLiteral("/ClientHub.ini");
    if (!QFileInfo::exists(file))
        return false;
    QSettings state(file, QSettings::IniFormat);
    port = state.value(QStringLiteral("ClientHub/port"), 0).toUInt();
    return port != 0;
}
