#include "RequestTimeLimit.h"

#include "ReplyAbort.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QNetworkReply>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QVariant>
#include <QVector>

#include <atomic>
#include <climits>

namespace {

std::atomic<int> s_interval {RequestTimeLimit::DefaultInterval};
std::atomic<int> s_wholeLimit {RequestTimeLimit::DefaultWholeLimit};

const char kWatchedProperty[] = "toraviTimeLimitWatched";
const char kTimedOutProperty[] = "toraviTimeLimitTimedOut";

// The window is looked at ten times per interval, so a reply ends at most a tenth late.
constexpr int kTicksPerInterval = 10;

void end(QNetworkReply *reply)
{
    if (reply->isFinished())
        return;
    reply->setProperty(kTimedOutProperty, true);
    abortReplyAs(reply, QNetworkReply::TimeoutError, RequestTimeLimit::failureText());
}

// The bytes one reply moved, sampled at every tick; a child of the reply, gone with it.
class Flow : public QObject
{
public:
    explicit Flow(QNetworkReply *reply)
        : QObject(reply)
        , m_reply(reply)
        , m_interval(RequestTimeLimit::interval())
        , m_wholeLimit(
              RequestTimeLimit::isWatched(reply->request()) ? -1 : RequestTimeLimit::wholeLimit())
    {
        m_clock.start();
        m_samples.append({0, 0});
        m_tick.setInterval(qMax(1, m_interval / kTicksPerInterval));
        connect(&m_tick, &QTimer::timeout, this, &Flow::look);
        connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
            // The head is bytes on the wire as well.
            for (const auto &header : m_reply->rawHeaderPairs())
                m_head += header.first.size() + header.second.size() + 4;
        });
        connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
            m_down = qMax(m_down, received);
        });
        connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) {
            m_up = qMax(m_up, sent);
        });
        connect(reply, &QNetworkReply::finished, &m_tick, &QTimer::stop);
        m_tick.start();
        if (m_wholeLimit < 0)
            return;
        m_whole.setSingleShot(true);
        m_whole.setTimerType(Qt::PreciseTimer);
        connect(&m_whole, &QTimer::timeout, this, &Flow::armWhole);
        connect(reply, &QNetworkReply::finished, &m_whole, &QTimer::stop);
        armWhole();
    }

private:
    qint64 moved() const { return m_head + m_down + m_up; }

    // The whole limit counts from the send, lengthened by the time the body bytes that moved
    // take at WholeBytesPerSecond: an answer that keeps that pace is never cut, and a length a
    // head declares earns nothing until its bytes come. Looked at again when it runs out, since
    // the bytes only add to it.
    void armWhole()
    {
        if (m_wholeLimit < 0 || m_reply->isFinished())
            return;
        const qint64 deadline
            = m_wholeLimit + (m_down + m_up) * 1000 / RequestTimeLimit::WholeBytesPerSecond;
        const qint64 left = deadline - m_clock.elapsed();
        if (left <= 0) {
            end(m_reply);
            return;
        }
        m_whole.start(int(qMin<qint64>(left, INT_MAX)));
    }

    void look()
    {
        const qint64 now = m_clock.elapsed();
        const qint64 bytes = moved();
        m_samples.append({now, bytes});
        // The newest sample at or before the window's start is where the window is counted from
        // (a little earlier than the window at most, never later).
        int base = 0;
        while (base + 1 < m_samples.size() && m_samples.at(base + 1).first <= now - m_interval)
            ++base;
        m_samples.remove(0, base);
        if (now < m_interval)
            return;
        if (bytes - m_samples.first().second < RequestTimeLimit::LowSpeedBytes)
            end(m_reply);
    }

    QNetworkReply *m_reply;
    const int m_interval;
    const int m_wholeLimit; // -1 for a watched download
    QElapsedTimer m_clock;
    QTimer m_tick;
    QTimer m_whole;
    QVector<QPair<qint64, qint64>> m_samples; // (ms since sent, bytes moved by then)
    qint64 m_head = 0;
    qint64 m_down = 0;
    qint64 m_up = 0;
};

void arm(QNetworkReply *reply)
{
    if (reply->isFinished() || reply->property(kWatchedProperty).toBool())
        return;
    reply->setProperty(kWatchedProperty, true);
    new Flow(reply);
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

int RequestTimeLimit::wholeLimit()
{
    return s_wholeLimit.load();
}

void RequestTimeLimit::setWholeLimit(int ms)
{
    s_wholeLimit.store(ms);
}

void RequestTimeLimit::markWatched(QNetworkRequest &request)
{
    request.setAttribute(WatchedAttribute, true);
}

bool RequestTimeLimit::isWatched(const QNetworkRequest &request)
{
    return request.attribute(WatchedAttribute).toBool();
}

bool RequestTimeLimit::timedOut(const QNetworkReply *reply)
{
    return reply && reply->property(kTimedOutProperty).toBool();
}

void RequestTimeLimit::markTimedOut(QNetworkReply *reply)
{
    if (reply)
        reply->setProperty(kTimedOutProperty, true);
}

QString RequestTimeLimit::failureText()
{
    return QStringLiteral("网络连接超时");
}
