#include "RequestTimeLimit.h"

#include "ReplyAbort.h"

#include <QMetaObject>
#include <QNetworkReply>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QVariant>

#include <atomic>

namespace {

std::atomic<int> s_interval {RequestTimeLimit::DefaultInterval};

const char kWatchedProperty[] = "toraviTimeLimitWatched";
const char kTimedOutProperty[] = "toraviTimeLimitTimedOut";

void end(QNetworkReply *reply)
{
    if (reply->isFinished())
        return;
    reply->setProperty(kTimedOutProperty, true);
    abortReplyAs(reply, QNetworkReply::TimeoutError, RequestTimeLimit::failureText());
}

void arm(QNetworkReply *reply)
{
    if (reply->isFinished() || reply->property(kWatchedProperty).toBool())
        return;
    reply->setProperty(kWatchedProperty, true);
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    timer->setInterval(RequestTimeLimit::interval());
    const auto restart = [timer] { timer->start(); };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, timer, restart);
    QObject::connect(reply, &QNetworkReply::downloadProgress, timer, restart);
    QObject::connect(reply, &QNetworkReply::uploadProgress, timer, restart);
    QObject::connect(reply, &QNetworkReply::finished, timer, &QTimer::stop);
    QObject::connect(timer, &QTimer::timeout, reply, [reply] { end(reply); });
    timer->start();
}

} // namespace

int RequestTimeLimit::interval()
{
    return s_interval.load();
}

void RequestTimeLimit::setInterval(int ms)
{
    s_interval.store(ms);
}

void RequestTimeLimit::watch(QNetworkReply *reply)
{
    if (!reply)
        return;
    if (QThread::currentThread() == reply->thread()) {
        arm(reply);
        return;
    }
    QPointer<QNetworkReply> guard(reply);
    QMetaObject::invokeMethod(
        reply,
        [guard] {
            if (guard)
                arm(guard);
        },
        Qt::QueuedConnection);
}

bool RequestTimeLimit::timedOut(const QNetworkReply *reply)
{
    return reply && reply->property(kTimedOutProperty).toBool();
}

QString RequestTimeLimit::failureText()
{
    return QStringLiteral("网络连接超时");
}
