#include "TimeoutEventLoop.h"

#include "RequestTimeLimit.h"
#include "app/ApplicationEnding.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QThread>
#include <QTimer>

TimeoutEventLoop::TimeoutEventLoop(QNetworkReply *reply, QObject *parent)
    : QEventLoop(parent)
    , m_networkReply(reply)
{
    connect(reply, &QNetworkReply::finished, this, &TimeoutEventLoop::on_replyFinished);
    connect(reply, &QNetworkReply::downloadProgress, this, &TimeoutEventLoop::on_downloadProgress);
}

TimeoutEventLoop::~TimeoutEventLoop()
{
    if (m_networkReply) {
        m_networkReply->close();
        m_networkReply->deleteLater();
    }
}

int TimeoutEventLoop::exec(QEventLoop::ProcessEventsFlags flags)
{
    // A reply that already ended (an immediate failure) would never wake the loop.
    if (m_networkReply->isFinished()) {
        isTimeout = RequestTimeLimit::timedOut(m_networkReply);
        doFinished(m_networkReply);
        return 0;
    }
    // Threads with an event loop of their own (the GUI thread, the logic threads) wait as usual.
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()
        || QThread::currentThread()->loopLevel() > 0)
        return QEventLoop::exec(flags);
    // A pool task: wake now and then, so the application's end is seen even though from then on
    // no reply or progress reaches this thread any more.
    ApplicationEnding::watch();
    QTimer wake;
    wake.start(ApplicationEnding::checkIntervalMs);
    while (!m_ended && !ApplicationEnding::isEnding())
        processEvents(flags | QEventLoop::WaitForMoreEvents);
    if (!m_ended) {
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
    isTimeout = RequestTimeLimit::timedOut(m_networkReply);
    doFinished(m_networkReply);
    quit();
}

void TimeoutEventLoop::on_downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    emit downloadProgress(static_cast<int>(bytesReceived), static_cast<int>(bytesTotal));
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
