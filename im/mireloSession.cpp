#include "mireloSession.h"

#include "MireloPlungin.h"
#include "MireloServiceProcess.h"

#include <QDebug>
#include <QTcpSocket>
#include <QtEndian>

mireloSession::mireloSession(int &keyNumber, int launcherPid, QObject *parent)
    : QObject(parent)
    , m_processor(new MireloServiceProcess(keyNumber, launcherPid, this))
    , m_link(MireloPlungin::instance())
{
    connect(m_processor, &MireloServiceProcess::mireloInform, m_link, &MireloPlungin::mireloInform);
    connect(
        m_processor, &MireloServiceProcess::mireloStatus, m_link, &MireloPlungin::mireloWorkStatus);
    connect(m_processor, &MireloServiceProcess::mqReponse, m_link, &MireloPlungin::mqReponseProc);
}

mireloSession::~mireloSession()
{
    if (m_socket)
        m_socket->deleteLater();
}

void mireloSession::setSession(QTcpSocket *socket)
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->close();
        m_socket->deleteLater();
    }
    m_socket = socket;
    m_ended = false;
    m_buffer.clear();
    m_headerState = 0;
    if (!socket)
        return;
    connect(socket, &QTcpSocket::readyRead, this, &mireloSession::readData);
    connect(
        socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError code) {
            qDebug() << "socketError: " << int(code);
            if (m_socket) {
                m_socket->disconnect(this);
                m_socket->close();
            }
            emit closeSession();
        });
}

void mireloSession::readData()
{
    if (!m_socket || m_ended)
        return;
    // A frame that did not complete in its window is dropped with whatever follows it.
    if (!m_buffer.isEmpty() && m_frameStart.isValid() && m_frameStart.elapsed() > m_frameWindowMs) {
        m_buffer.clear();
        m_headerState = 0;
        m_bodyLength = -1;
    }
    if (m_socket->bytesAvailable() <= 0)
        return;
    if (m_buffer.isEmpty())
        m_frameStart.start();
    m_buffer.append(m_socket->readAll());
    qDebug() << "data_in: " << m_buffer.size();
    dataSplit();
}

void mireloSession::dataSplit()
{
    while (!m_ended) {
        if (m_headerState == 0) {
            if (m_buffer.size() < 4)
                return;
            const qint64 length = qFromBigEndian<qint32>(m_buffer.constData());
            if (length <= 0 || length > MaxBodyLength) {
                endWithError("bad frame length");
                return;
            }
            m_bodyLength = length;
            m_headerState = 1;
        }
        if (qint64(m_buffer.size()) < m_bodyLength + 4)
            return;
        QByteArray body = m_buffer.mid(4, int(m_bodyLength));
        const int zero = body.indexOf('\0');
        if (zero >= 0)
            body.truncate(zero);
        m_buffer.remove(0, int(m_bodyLength + 4));
        m_headerState = 0;
        qDebug() << "mireloSession::dataSplit(): " << m_buffer.size() << m_bodyLength + 4
                 << m_buffer.isEmpty();
        // The next frame's window starts now: its first bytes are already here.
        m_frameStart.start();
        dataProcess(body);
    }
}

void mireloSession::dataProcess(const QByteArray &body)
{
    qDebug() << "mireloSession::dataProcess: " << body.size();
    m_processor->setKeepSession(true);
    m_processor->setIncoming(body);
    m_processor->businessProcess();
    if (!m_processor->invalid() && !m_processor->outgoing().isEmpty() && m_socket) {
        const qint64 written = m_socket->write(m_processor->outgoing());
        qDebug() << "send cmd data: " << written;
    }
    m_processor->clearOutgoing();
    if (!m_processor->keepSession()) {
        m_ended = true;
        if (m_socket) {
            m_socket->flush();
            m_socket->disconnectFromHost();
        }
        emit closeSession();
    }
}

void mireloSession::endWithError(const char *why)
{
    qDebug() << "mireloSession:" << why;
    m_ended = true;
    m_buffer.clear();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
    emit closeSession();
}

void mireloSession::cmdControl(const int &code, const QString &text)
{
    m_processor->createCmd(code, text);
    if (m_processor->invalid()) {
        m_processor->clearOutgoing();
        return;
    }
    const QByteArray frame = m_processor->outgoing();
    qDebug() << "write_flag: " << frame.size();
    if (m_socket && m_socket->isWritable() && !frame.isEmpty()) {
        const qint64 written = m_socket->write(frame);
        m_processor->clearOutgoing();
        qDebug() << "write_flag: " << (written > 0 ? "true" : "false");
    }
}
