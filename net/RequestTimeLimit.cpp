#include "RequestTimeLimit.h"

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

// QNetworkReply::setError is protected; a pointer to it formed in a derived class may be
// called on any reply.
class ReplyError : public QNetworkReply
{
public:
    static void set(QNetworkReply *reply, NetworkError code, const QString &text)
    {
        (reply->*(&ReplyError::setError))(code, text);
    }
};

void end(QNetworkReply *reply)
{
    if (reply->isFinished())
        return;
    reply->setProperty(kTimedOutProperty, true);
    // abort() reports OperationCanceledError just before it emits finished(); the code is
    // replaced in between, so every finished() handler reads a time-out.
    const QMetaObject::Connection retag = QObject::connect(
        reply,
        &QNetworkReply::errorOccurred,
        reply,
        [reply] {
            ReplyError::set(reply, QNetworkReply::TimeoutError, RequestTimeLimit::message());
        },
        Qt::DirectConnection);
    reply->abort();
    QObject::disconnect(retag);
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

QString RequestTimeLimit::message()
{
    return QStringLiteral("网络连接超时");
}
