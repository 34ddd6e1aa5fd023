#include "MireloPlungin.h"

#include "MireloServiceProcess.h"
#include "mireloSession.h"

#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "net/KeyedAnswer.h"
#include "net/RouterEnvelope.h"
#include "platform/ChildProcess.h"
#include "platform/DesktopProcess.h"
#include "platform/DetachedLauncher.h"
#include "platform/LoopbackPeer.h"

#include <QBuffer>
#include <QDataStream>
#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QRandomGenerator>
#include <QSharedMemory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

MireloPlungin *MireloPlungin::instance()
{
    static QMutex mutex;
    static MireloPlungin *link = nullptr;
    QMutexLocker locker(&mutex);
    if (!link)
        link = new MireloPlungin;
    return link;
}

MireloPlungin::MireloPlungin()
    : m_userName(CommonData::getInstance()->getUserInfo().userName)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &MireloPlungin::acceptConnection);
}

MireloPlungin::~MireloPlungin()
{
    detachSegment();
    stopListening();
    m_status = 6;
    if (m_session) {
        m_session->deleteLater();
        m_session = nullptr;
    }
}

bool MireloPlungin::startServer()
{
    if (m_server->isListening()) {
        qDebug() << "MireloPlungin::startServer()";
        return true;
    }
    m_server->setMaxPendingConnections(m_maxPending);
    const bool listening = m_server->listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    qDebug() << "MireloPlungin::startServer(): " << (listening ? "true" : "false");
    return listening;
}

quint16 MireloPlungin::serverPort() const
{
    return m_server->isListening() ? m_server->serverPort() : 0;
}

void MireloPlungin::stopListening()
{
    if (m_server->isListening())
        m_server->close();
}

void MireloPlungin::acceptConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // The segment key goes only to a client of our own user.
        const qint64 owner = LoopbackPeer::uid(socket->peerPort(), socket->localPort());
        if (m_session || owner != LoopbackPeer::ownUid()) {
            qDebug() << "MireloPlungin::acceptConnection refused" << (m_session ? "busy" : "user");
            socket->close();
            socket->deleteLater();
            continue;
        }
        m_session = new mireloSession(m_keyNumber, m_launcherPid);
        connect(m_session, &mireloSession::closeSession, this, &MireloPlungin::closeSession);
        m_status = 1;
        resetCloseStatus();
        m_session->setSession(socket);
        // The client is here: nobody else needs to reach the port.
        stopListening();
        receivCmd(0, QStringLiteral("activate mirelo"));
    }
}

void MireloPlungin::receivCmd(int type, QString msg)
{
    Q_UNUSED(msg)
    if (!m_session) {
        m_closeStatus = 0;
        return;
    }
    switch (type) {
    case 0:
        m_session->cmdControl(3, QString());
        break;
    case 1:
        m_session->cmdControl(1, QString());
        m_closeStatus = 2;
        break;
    case 2:
        m_session->cmdControl(2, QString());
        break;
    case 3:
        if (m_chatParam.isEmpty()) {
            m_session->cmdControl(3, QString());
        } else {
            m_session->cmdControl(4, m_chatParam);
            m_chatParam.clear();
        }
        break;
    default:
        break;
    }
}

void MireloPlungin::closeSession()
{
    m_status = 6;
    if (m_session) {
        QTcpSocket *socket = m_session->socket();
        if (socket && socket->state() != QAbstractSocket::UnconnectedState)
            socket->close();
        m_session->deleteLater();
        m_session = nullptr;
    }
    detachSegment();
    stopListening();
}

void MireloPlungin::closeMirelo()
{
    if (m_session)
        closeSession();
}

int MireloPlungin::getCloseStatus()
{
    qDebug() << "gcs: " << m_closeStatus;
    return m_closeStatus;
}

void MireloPlungin::resetCloseStatus()
{
    qDebug() << "rcs: " << m_closeStatus;
    m_closeStatus = 0;
}

void MireloPlungin::mireloWorkStatus(int msg_type, int status, QString header_img)
{
    qDebug() << "MireloPlungin::mireloWorkStatus: " << status;
    if (m_status == 6)
        m_status = 1;
    emit mireloStatusNotify(msg_type, status, header_img);
}

void MireloPlungin::mqReponseProc(QString ExitStatus, QString OperationHint)
{
    if (m_closeStatus == 0)
        m_closeStatus = 1;
    emit mqReponse(ExitStatus, OperationHint);
}

void MireloPlungin::startMirelo()
{
    m_status = 5;
    getTgc();
}

void MireloPlungin::openMQWindows()
{
    initProcess();
}

void MireloPlungin::getTgc()
{
    const QString url = RouterEnvelope::methodUrl(
        QStringLiteral("vesmor.custom.kvrTGC.get"), QJsonObject(), true);
    qDebug() << "MireloPlungin::getTgc(): " << QUrl(url).path();
    m_ticketKey = KeyedAnswer::get(url, this, [this](const KeyedAnswer::Reply &reply) {
        if (reply.ok)
            dataBlock(reply.url, reply.data, reply.fileName, reply.key);
        else
            netErrWithUrl(reply.url, reply.error, reply.key);
    });
}

void MireloPlungin::dataBlock(QUrl cur_url, QByteArray data, QString file_name, QString key)
{
    Q_UNUSED(cur_url)
    Q_UNUSED(file_name)
    if (key != m_ticketKey)
        return;
    m_ticketKey.clear();
    const QJsonObject reply = QJsonDocument::fromJson(data).object();
    // The ticket is a login secret: only whether the reply held an error is logged.
    qDebug() << "MireloPlungin::dataBlock: " << reply.keys();
    if (reply.contains(QLatin1String("vm_error")) || RouterEnvelope::hasError(data))
        return;
    m_ticket = reply.value(QLatin1String("vm_responseContent"))
                   .toObject()
                   .value(QLatin1String("vm_body"))
                   .toObject()
                   .value(QLatin1String("getKvrTGC"))
                   .toObject()
                   .value(QLatin1String("kvrTGC"))
                   .toString();
    if (startServer())
        initProcess();
}

void MireloPlungin::netErrWithUrl(QUrl cur_url, QString err_hint, QString key)
{
    if (key != m_ticketKey)
        return;
    m_ticketKey.clear();
    qDebug().noquote() << "mirelo tgc err: " << cur_url.path() << ", " << err_hint << ", " << key;
}

void MireloPlungin::initProcess()
{
    if (m_session || m_process)
        return;
    const QString program = DetachedLauncher::besideUs(QString::fromLatin1(LauncherPath));
    QString argument = QStringLiteral("ToraviAssist://port=%1&controllerCmd=%2")
                           .arg(serverPort())
                           .arg(m_chatParam.isEmpty() ? QStringLiteral("startMirelo")
                                                      : QStringLiteral("createNewChat"));
    if (!m_chatParam.isEmpty())
        argument += QLatin1Char('&') + m_chatParam;
    if (!QFileInfo(program).isExecutable()) {
        qDebug().noquote() << "MireloPlungin::initProcess: no messaging client at" << program;
        stopListening();
        return;
    }
    m_chatParam.clear();
    m_launcherArgument = argument;
    m_process = new DesktopProcess;
    connect(m_process,
            QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished),
            this,
            [this](int code, QProcess::ExitStatus status) { mireloExit(code, int(status)); });
    QString error;
    if (!ChildProcess::start(
            m_process, program, {argument}, QFileInfo(program).absolutePath(), &error)) {
        qDebug().noquote() << "MireloPlungin::initProcess:" << error;
        m_process->disconnect(this);
        m_process->deleteLater();
        m_process = nullptr;
        stopListening();
        return;
    }
    m_launcherPid = int(m_process->processId());
    initSharedMemKey();
}

void MireloPlungin::newKey()
{
    // Drawn from the system's generator: a time-seeded key would be easy to guess.
    m_keyNumber = int(QRandomGenerator::global()->bounded(0x7fffffff));
    m_sharedMemKey = QString::number(m_keyNumber).right(4) + QString::number(m_launcherPid)
        + QString::number(serverPort());
}

bool MireloPlungin::initSharedMemKey()
{
    newKey();
    if (m_sharedMem) {
        if (m_sharedMem->isAttached())
            m_sharedMem->detach();
        m_sharedMem->deleteLater();
    }
    m_sharedMem = new QSharedMemory(m_sharedMemKey, this);
    m_segmentTries = 0;
    return createSharedMemory();
}

bool MireloPlungin::createSharedMemory()
{
    if (!m_sharedMem)
        return false;
    if (m_sharedMem->isAttached() && !m_sharedMem->detach())
        qDebug() << "Unable to detach from shared memory.";
    const QJsonObject login {{QStringLiteral("MsgType"), QStringLiteral("toravi")},
                             {QStringLiteral("Password"), QString()},
                             {QStringLiteral("Tgc"), m_ticket},
                             {QStringLiteral("UserName"), m_userName}};
    const QString text
        = QString::fromUtf8(QJsonDocument(QJsonObject {{QStringLiteral("shareddata_login"), login}})
                                .toJson(QJsonDocument::Compact));
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << text;
    }
    // Qt makes the segment readable and writable by our user only.
    while (!m_sharedMem->create(bytes.size(), QSharedMemory::ReadWrite)) {
        const QSharedMemory::SharedMemoryError error = m_sharedMem->error();
        qDebug() << "MireloPlungin::createSharedMemory failed" << int(error);
        if (++m_segmentTries >= MaxSegmentTries)
            return false;
        // Someone else's segment holds the key: draw a new one rather than touch it, at once,
        // since the client may already be asking for the segment.
        if (error == QSharedMemory::AlreadyExists) {
            newKey();
            m_sharedMem->setKey(m_sharedMemKey);
            continue;
        }
        QPointer<QSharedMemory> segment = m_sharedMem;
        QTimer::singleShot(100, this, [this, segment]() {
            if (segment && segment == m_sharedMem)
                createSharedMemory();
        });
        return false;
    }
    m_sharedMem->lock();
    memcpy(m_sharedMem->data(), bytes.constData(), size_t(qMin(bytes.size(), m_sharedMem->size())));
    m_sharedMem->unlock();
    return true;
}

bool MireloPlungin::isCreateSharedMem()
{
    if (!m_sharedMem)
        return false;
    qDebug() << "sh_m err: " << int(m_sharedMem->error());
    return m_sharedMem->isAttached() && m_sharedMem->error() == QSharedMemory::NoError;
}

void MireloPlungin::detachSegment()
{
    if (m_sharedMem && m_sharedMem->isAttached() && !m_sharedMem->detach())
        qDebug() << "Unable to detach from shared memory.";
}

void MireloPlungin::mireloExit(int exitCode, int exitStatus)
{
    qDebug() << "MireloPlungin::mireloExit" << exitCode << exitStatus;
    if (!m_process)
        return;
    m_process->disconnect(this);
    m_process->close();
    m_process->deleteLater();
    m_process = nullptr;
}

void MireloPlungin::mirelotRestartMsg()
{
    QTimer::singleShot(1000, this, &MireloPlungin::reStartMirelo);
}

void MireloPlungin::runMirelo()
{
    if (CommonData::getInstance()->getUserInfo().logType == 2)
        return;
    runMQindepend();
}

void MireloPlungin::runMQindepend()
{
    const QString folder = DetachedLauncher::besideUs(QStringLiteral("MireloRelease/"))
        + CommonMethod::getInstance()->mireloDir();
    const QString program = folder + QStringLiteral("/Mirelo");
    QString error;
    if (!DetachedLauncher::start(program, {}, &error))
        qDebug().noquote() << "MireloPlungin::runMQindepend:" << error;
}

namespace {
const char *const kChatKeys[] = {"orderid", "rowno", "shopCode", "memInCardNo", "year"};
const char kChatPrefix[] = "ToraviAssist://controllerCmd=createNewChat";
} // namespace

void MireloPlungin::setDialgParam(QString web_param)
{
    const int colon = web_param.indexOf(QLatin1Char(':'));
    QString tail = web_param.mid(colon + 3);
    tail.remove(QLatin1Char('\\'));
    // A web page chooses the text: only the order chat's own keys reach the client, encoded.
    const QUrlQuery given(tail);
    QString stored = QString::fromLatin1(kChatPrefix) + QLatin1Char('&');
    QStringList parts;
    for (const char *key : kChatKeys) {
        const QString name = QString::fromLatin1(key);
        if (given.hasQueryItem(name))
            parts << name + QLatin1Char('=')
                    + QString::fromLatin1(
                         QUrl::toPercentEncoding(given.queryItemValue(name, QUrl::FullyDecoded)));
    }
    stored += parts.join(QLatin1Char('&'));
    m_chatParam = stored;
    qDebug() << "MireloManagement::runMirelo(const QString &web_param): " << stored.size();
}

void MireloPlungin::setDialgParam(runMQDialogParamStr params)
{
    const QString values[]
        = {params.orderid, params.rowno, params.shopCode, params.memInCardNo, params.year};
    QStringList parts;
    for (int i = 0; i < 5; ++i)
        parts << QString::fromLatin1(kChatKeys[i]) + QLatin1Char('=')
                + QString::fromLatin1(QUrl::toPercentEncoding(values[i]));
    m_chatParam
        = QString::fromLatin1(kChatPrefix) + QLatin1Char('&') + parts.join(QLatin1Char('&'));
}
