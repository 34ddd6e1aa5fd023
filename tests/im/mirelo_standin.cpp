// A stand-in of the messaging client: connects to the port of its one argument, asks to be
// accepted, reads the login data from the shared segment and reports it back as its status.
// MIRELO_STANDIN_APPID replaces its own process id in the connection request.
#include <QCoreApplication>
#include <QDataStream>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSharedMemory>
#include <QTcpSocket>
#include <QtEndian>

namespace {
QByteArray frame(const QJsonObject &object)
{
    const QByteArray body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    QByteArray out(4, '\0');
    qToBigEndian<qint32>(qint32(body.size()), out.data());
    return out + body;
}

QJsonObject common(const QString &msgId)
{
    return QJsonObject {{"Version", "1.0.0"}, {"uuid", "standin-uuid"}, {"MsgID", msgId}};
}

QString readSegment(const QString &key)
{
    QSharedMemory segment(key);
    if (!segment.attach(QSharedMemory::ReadOnly))
        return QStringLiteral("no segment: %1").arg(segment.errorString());
    segment.lock();
    const QByteArray bytes(static_cast<const char *>(segment.constData()), segment.size());
    segment.unlock();
    segment.detach();
    QDataStream in(bytes);
    QString text;
    in >> text;
    const QJsonObject login
        = QJsonDocument::fromJson(text.toUtf8()).object().value("shareddata_login").toObject();
    return login.value("UserName").toString() + QLatin1Char('|') + login.value("Tgc").toString()
        + QLatin1Char('|') + login.value("Password").toString();
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString argument = QString::fromLocal8Bit(argv[1]);
    const QRegularExpressionMatch port = QRegularExpression("port=(\\d+)&").match(argument);
    if (!port.hasMatch())
        return 3;
    const quint16 serverPort = quint16(port.captured(1).toUInt());
    const qint64 pid = QCoreApplication::applicationPid();
    const QByteArray appId = qEnvironmentVariableIsSet("MIRELO_STANDIN_APPID")
        ? qgetenv("MIRELO_STANDIN_APPID")
        : QByteArray::number(pid);

    QTcpSocket socket;
    QByteArray buffer;
    QObject::connect(&socket, &QTcpSocket::disconnected, &app, &QCoreApplication::quit);
    QObject::connect(&socket, &QTcpSocket::readyRead, [&]() {
        buffer += socket.readAll();
        while (buffer.size() >= 4) {
            const qint32 length = qFromBigEndian<qint32>(buffer.constData());
            if (buffer.size() < length + 4)
                return;
            const QJsonObject message = QJsonDocument::fromJson(buffer.mid(4, length)).object();
            buffer.remove(0, length + 4);
            if (message.contains("toravi_command")) {
                const QJsonObject command = message.value("toravi_command").toObject();
                const QString code = command.value("ControlCommand").toString();
                if (code == QLatin1String("0") && command.value("uuid").toString().isEmpty()) {
                    QJsonObject request = common("1");
                    request.insert("appVersion", "9.9");
                    request.insert("clientName", "standin");
                    request.insert("appId", QString::fromLatin1(appId));
                    request.insert("argument", argument);
                    socket.write(frame({{"mirelo_connection_request", request}}));
                } else if (code == QLatin1String("1")) {
                    QJsonObject answer = common("9");
                    answer.insert("ExitStatus", "True");
                    answer.insert("OperationHint", "standin closes");
                    socket.write(frame({{"toravi_command_response", answer}}));
                } else if (code == QLatin1String("2")) {
                    socket.disconnectFromHost();
                }
            } else if (message.contains("mirelo_connection_response")) {
                const QJsonObject answer = message.value("mirelo_connection_response").toObject();
                if (answer.value("ControlCommand").toString() != QLatin1String("0"))
                    continue;
                const QString key = answer.value("SharedMemory").toString().right(4)
                    + QString::number(pid) + QString::number(serverPort);
                QJsonObject status = common("2");
                status.insert("Status", "1");
                status.insert("MireloLogo", readSegment(key));
                socket.write(frame({{"mirelo_status_request", status}}));
            }
        }
    });
    socket.connectToHost(QStringLiteral("127.0.0.1"), serverPort);
    if (!socket.waitForConnected(5000))
        return 4;
    return app.exec();
}
