#include "TimeoutEventLoop.h"

#include "RequestTimeLimit.h"
#include "app/ApplicationEnding.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutex>
#include <QNetworkReply>
#include <QThread>

namespace {
QMutex s_hookMutex;
TimeoutEventLoop::StartHook s_startHook;
} // namespace

TimeoutEventLoop::TimeoutEventLoop(QNetworkReply *reply, QObject *parent)
    : QEventLoop(parent)
    , m_networkReply(reply)
{
    connect(reply, &QNetworkReply::finished, this, &TimeoutEventLoop::on_replyFinished);
    connect(reply, &QNetworkReply::downloadProgress, this, &TimeoutEventLoop::on_downloadProgress);
    connect(reply, &QNetworkReply::uploadProgress, this, &TimeoutEventLoop::on_uploadProgress);
    connect(&m_timer, &QTimer::timeout, this, &TimeoutEventLoop::on_timeOut);
}

TimeoutEventLoop::~TimeoutEventLoop()
{
    if (m_networkReply) {
        m_networkReply->close();
        m_networkReply->deleteLater();
    }
}

void TimeoutEventLoop::setTimeoutWaitSeconds(int seconds)
{
    m_timeoutWaitSeconds = seconds;
}

void TimeoutEventLoop::setStartHook(StartHook hook)
{
    QMutexLocker locker(&s_hookMutex);
    s_startHook = std::move(hook);
}

int TimeoutEventLoop::exec(QEventLoop::ProcessEventsFlags flags)
{
    // A reply that already ended (an immediate failure) would never wake the loop.
    if (m_networkReply->isFinished()) {
        doFinished(m_networkReply);
        return 0;
    }
    m_timer.start(m_timeoutWaitSeconds * 1000);
    StartHook hook;
    {
        QMutexLocker locker(&s_hookMutex);
        hook = s_startHook;
    }
    if (hook)
        hook(this);
    // Threads with an event loop of their own (the GUI thread, the logic threads) wait as usual.
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()
        || QThread::currentThread()->loopLevel() > 0)
        return QEventLoop::exec(flags);
    // A pool task: wake now and then, so the application's end is seen even though from then on
    // no reply, progress or tick reaches this thread any more.
    ApplicationEnding::watch();
    QTimer wake;
    wake.start(ApplicationEnding::checkIntervalMs);
    while (!m_ended && !ApplicationEnding::isEnding())
        processEvents(flags | QEventLoop::WaitForMoreEvents);
    if (!m_ended) {
        m_timer.stop();
        // Nothing of the reply is read any more.
        disconnect(m_networkReply, nullptr, this, nullptr);
        m_networkReply->abort();
        errorCode = QNetworkReply::OperationCanceledError;
        errorString = QStringLiteral("error = the application is ending");
    }
    return 0;
}

void TimeoutEventLoop::on_replyFinished()
{
    m_ended = true;
    m_timer.stop();
    isTimeout = isTimeout || RequestTimeLimit::timedOut(m_networkReply);
    doFinished(m_networkReply);
    quit();
}

void TimeoutEventLoop::on_timeOut()
{
    if (m_receivedNow != m_receivedSeen) {
        m_receivedSeen = m_receivedNow;
        return;
    }
    if (m_sentNow != m_sentSeen) {
        m_sentSeen = m_sentNow;
        return;
    }
    m_ended = true;
    isTimeout = true;
    errorCode = 4;
    errorString
        = QStringLiteral("url = %1, error = Time Out").arg(m_networkReply->url().toString());
    m_timer.stop();
    m_networkReply->abort();
    qDebug() << "quit";
    quit();
}

void TimeoutEventLoop::on_downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    m_receivedNow = static_cast<int>(bytesReceived);
    emit downloadProgress(static_cast<int>(bytesReceived), static_cast<int>(bytesTotal));
}

void TimeoutEventLoop::on_uploadProgress(qlonglong bytesSent, qlonglong bytesTotal)
{
    Q_UNUSED(bytesTotal)
    m_sentNow = static_cast<int>(bytesSent);
}

void TimeoutEventLoop::doFinished(QNetworkReply *reply)
{
    errorCode = reply->error();
    statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (errorCode != 0) {
        errorString
            = QStringLiteral("url = %1, httpstatus = %2, error = %3")
                  .arg(reply->url().toString(), QString::number(statusCode), reply->errorString());
    }
    // An aborted reply is closed: nothing left to read.
    if (reply->isOpen())
        replyData = reply->readAll();
    if (reply->hasRawHeader("Location"))
        redirectUrl = QString::fromUtf8(reply->rawHeader("Location"));
}
