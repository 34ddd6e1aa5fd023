/*
 * Keeps a set of hosts whose last watched request met the time limit, so that follow-up requests
 * to them can be held back. watch() feeds the set from a reply's signals, heldBack() asks it, and
 * unsent() makes a reply that fails as timed out without going out. The mutex guards each access
 * to the set, so threads may share it.
 */
#include "FollowUp.h"

#include "RequestTimeLimit.h"

#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkReply>
#include <QSet>
#include <QUrl>
#include <QVariant>

namespace {

QMutex s_mutex;
// Hosts whose last request met the time limit and that answered nothing since.
QSet<QString> s_silent;

// Scheme, host and port make the key. An https URL without a port counts as 443, any other as 80,
// so writing out the default port gives the same key.
QString hostOf(const QUrl &url)
{
    return url.scheme().toLower() + QLatin1String("://") + url.host().toLower() + QLatin1Char(':')
        + QString::number(url.port(url.scheme() == QLatin1String("https") ? 443 : 80));
}

void setSilent(const QUrl &url, bool silent)
{
    const QString host = hostOf(url);
    QMutexLocker locker(&s_mutex);
    if (silent)
        s_silent.insert(host);
    else
        s_silent.remove(host);
}

// Finishes without going out, as the time limit ends a reply.
class UnsentReply : public QNetworkReply
{
public:
    UnsentReply(QNetworkAccessManager::Operation op,
                const QNetworkRequest &request,
                QObject *parent)
        : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(op);
        open(QIODevice::ReadOnly);
        RequestTimeLimit::markTimedOut(this);
        setError(TimeoutError, RequestTimeLimit::failureText());
        // Its requester connects after the send returns.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Set before the signals, so a slot that asks isFinished() gets true. If the reply
                // is deleted before the event loop runs, this call is dropped.
                setFinished(true);
                emit errorOccurred(TimeoutError);
                emit finished();
            },
            Qt::QueuedConnection);
    }

    void abort() override { }
    qint64 bytesAvailable() const override { return 0; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

} // namespace

void FollowUp::mark(QNetworkRequest &request)
{
    request.setAttribute(Attribute, true);
}

bool FollowUp::isMarked(const QNetworkRequest &request)
{
    return request.attribute(Attribute).toBool();
}

// An entry does not expire: it takes an answer to a watched request, or reset(), to remove it.
bool FollowUp::heldBack(const QUrl &url)
{
    QMutexLocker locker(&s_mutex);
    return s_silent.contains(hostOf(url));
}

void FollowUp::watch(QNetworkReply *reply)
{
    if (!reply)
        return;
    const QUrl url = reply->url();
    // The head is the host's answer, whatever the body does afterwards.
    QObject::connect(
        reply, &QNetworkReply::metaDataChanged, reply, [url] { setSilent(url, false); });
    // A reply with neither a timeout nor a status code, such as a refused connection, leaves the
    // host as it was.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, url] {
        if (RequestTimeLimit::timedOut(reply))
            setSilent(url, true);
        else if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            setSilent(url, false);
    });
}

QNetworkReply *FollowUp::unsent(QNetworkAccessManager::Operation op,
                                const QNetworkRequest &request,
                                QObject *parent)
{
    return new UnsentReply(op, request, parent);
}

void FollowUp::reset()
{
    QMutexLocker locker(&s_mutex);
    s_silent.clear();
}
