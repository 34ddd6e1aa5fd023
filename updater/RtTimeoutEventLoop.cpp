/*
 * Blocks the caller in a nested event loop until a network reply finishes or stalls. exec() starts
 * a repeating timer, the progress slots record the latest byte counts, and each tick compares them
 * with those of an earlier tick. A slow transfer therefore goes on, while one that stands still is
 * aborted. The outcome is left in the public fields, to be read after exec() returns.
 */
#include "RtTimeoutEventLoop.h"

#include <QDebug>

namespace Updater {

RtTimeoutEventLoop::RtTimeoutEventLoop(QNetworkReply *reply, QObject *parent)
    : QEventLoop(parent)
    , m_reply(reply)
{
    if (m_reply) {
        connect(m_reply, &QNetworkReply::finished, this, &RtTimeoutEventLoop::on_replyFinished);
        connect(m_reply,
                &QNetworkReply::downloadProgress,
                this,
                &RtTimeoutEventLoop::on_downloadProgress);
        connect(
            m_reply, &QNetworkReply::uploadProgress, this, &RtTimeoutEventLoop::on_uploadProgress);
    }
    connect(&m_timer, &QTimer::timeout, this, &RtTimeoutEventLoop::on_timeOut);
}

RtTimeoutEventLoop::~RtTimeoutEventLoop()
{
    // The loop owns the reply, so the caller must neither delete it nor use it once the loop is
    // gone.
    if (m_reply) {
        m_reply->close();
        m_reply->deleteLater();
    }
}

void RtTimeoutEventLoop::setTimeoutWaitSeconds(int seconds)
{
    m_timeoutWaitSeconds = seconds;
}

int RtTimeoutEventLoop::exec(QEventLoop::ProcessEventsFlags flags)
{
    // A reply that has already ended would never wake the loop.
    if (m_reply && m_reply->isFinished()) {
        doFinished(m_reply);
        return 0;
    }
    m_timer.start(m_timeoutWaitSeconds * 1000);
    return QEventLoop::exec(flags);
}

void RtTimeoutEventLoop::on_replyFinished()
{
    // Aborting a reply after a time-out finishes it at once; the time-out stands.
    if (isTimeout)
        return;
    m_timer.stop();
    doFinished(m_reply);
    quit();
}

void RtTimeoutEventLoop::on_replyError(QNetworkReply::NetworkError code)
{
    m_timer.stop();
    doError(code);
    quit();
}

void RtTimeoutEventLoop::doFinished(QNetworkReply *reply)
{
    errorCode = reply->error();
    // The body is read on failure too, so replyData can hold a server's error page.
    if (errorCode != 0)
        errorString = reply->errorString();
    replyData = reply->readAll();
}

void RtTimeoutEventLoop::doError(QNetworkReply::NetworkError code)
{
    errorCode = code;
}

void RtTimeoutEventLoop::on_timeOut()
{
    qDebug() << "network status check, "
             << "downloaded bytes : " << m_received << "  last time : " << m_receivedSeen
             << " uploaded bytes : " << m_sent << " last time : " << m_sentSeen;
    // Both seen counters start at -1, so a reply that never moves a byte passes the first tick
    // here and the second at the upload test; the third aborts it, after 360 seconds with the
    // default of 120.
    if (m_received != m_receivedSeen) {
        m_receivedSeen = m_received;
        return;
    }
    if (m_sent != m_sentSeen) {
        m_sentSeen = m_sent;
        return;
    }
    // Must be set before abort(), which emits finished while this slot still runs; otherwise
    // doFinished would replace the code and text set here.
    isTimeout = true;
    errorCode = 4;
    errorString = tr("超时");
    m_timer.stop();
    if (m_reply)
        m_reply->abort();
    quit();
}

void RtTimeoutEventLoop::on_downloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    m_received = bytesReceived;
    emit downloadProgress(bytesReceived, bytesTotal);
    qDebug() << "download progress changed  " << bytesReceived << "  totoal  : " << bytesTotal;
}

void RtTimeoutEventLoop::on_uploadProgress(qint64 bytesSent, qint64 bytesTotal)
{
    m_sent = bytesSent;
    qDebug() << "upload progress changed  " << bytesSent << "  totoal  : " << bytesTotal;
}

} // namespace Updater
