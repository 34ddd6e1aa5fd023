#include "BodyLimit.h"

#include "ReplyAbort.h"
#include "RequestTimeLimit.h"

#include <QNetworkReply>
#include <QObject>

#include <atomic>

namespace {

std::atomic<qint64> s_ceiling {-1};

const char kWatchName[] = "toraviBodyLimit";

// The limits of one reply, a child of it: gone with it.
class Watch : public QObject
{
public:
    explicit Watch(QNetworkReply *reply)
        : QObject(reply)
    {
        setObjectName(QLatin1String(kWatchName));
    }

    qint64 cap = -1;
    qint64 expected = -1;
    qint64 received = 0;
    BodyLimit::Verdict breach = BodyLimit::Verdict::Whole;
};

Watch *watchOf(const QNetworkReply *reply)
{
    return reply ? reply->findChild<Watch *>(QLatin1String(kWatchName), Qt::FindDirectChildrenOnly)
                 : nullptr;
}

qint64 declaredLength(const QNetworkReply *reply)
{
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() ? length.toLongLong() : -1;
}

// The length the body must not pass, -1 when nothing bounds it.
qint64 bound(const Watch *watch, const QNetworkReply *reply)
{
    qint64 limit = -1;
    for (const qint64 length : {watch->expected, declaredLength(reply)}) {
        if (length >= 0 && (limit < 0 || length < limit))
            limit = length;
    }
    return limit;
}

void end(QNetworkReply *reply, Watch *watch, BodyLimit::Verdict breach)
{
    watch->breach = breach;
    abortReplyAs(reply, QNetworkReply::UnknownContentError, BodyLimit::failureText());
}

void check(QNetworkReply *reply, Watch *watch)
{
    if (watch->breach != BodyLimit::Verdict::Whole)
        return;
    const qint64 declared = declaredLength(reply);
    const qint64 limit = bound(watch, reply);
    BodyLimit::Verdict breach = BodyLimit::Verdict::Whole;
    if (watch->cap >= 0 && (watch->received > watch->cap || declared > watch->cap))
        breach = BodyLimit::Verdict::TooLarge;
    else if (limit >= 0 && watch->received > limit)
        breach = BodyLimit::Verdict::OverLong;
    if (breach == BodyLimit::Verdict::Whole)
        return;
    // A body that came whole in one piece is judged all the same.
    if (reply->isFinished())
        watch->breach = breach;
    else
        end(reply, watch, breach);
}

} // namespace

void BodyLimit::watch(QNetworkReply *reply, qint64 cap, qint64 expected)
{
    if (!reply)
        return;
    Watch *watch = watchOf(reply);
    if (!watch) {
        watch = new Watch(reply);
        QObject::connect(
            reply, &QNetworkReply::metaDataChanged, watch, [reply, watch] { check(reply, watch); });
        QObject::connect(reply,
                         &QNetworkReply::downloadProgress,
                         watch,
                         [reply, watch](qint64 bytesReceived, qint64) {
                             watch->received = bytesReceived;
                             check(reply, watch);
                         });
    }
    const qint64 top = ceiling();
    watch->cap = cap >= 0 && top >= 0 ? qMin(cap, top) : cap;
    watch->expected = expected;
    check(reply, watch);
}

BodyLimit::Verdict BodyLimit::verdict(const QNetworkReply *reply)
{
    const Watch *watch = watchOf(reply);
    if (!watch)
        return Verdict::Whole;
    if (watch->breach != Verdict::Whole)
        return watch->breach;
    if (!reply->isFinished() || RequestTimeLimit::timedOut(reply)
        || reply->error() == QNetworkReply::OperationCanceledError)
        return Verdict::Whole;
    const qint64 limit = bound(watch, reply);
    return limit >= 0 && watch->received < limit ? Verdict::CutShort : Verdict::Whole;
}

bool BodyLimit::ended(const QNetworkReply *reply)
{
    const Verdict breach = verdict(reply);
    return breach == Verdict::TooLarge || breach == Verdict::OverLong;
}

qint64 BodyLimit::received(const QNetworkReply *reply)
{
    const Watch *watch = watchOf(reply);
    return watch ? watch->received : 0;
}

void BodyLimit::carry(const QNetworkReply *from, QNetworkReply *to)
{
    if (const Watch *watch = watchOf(from))
        BodyLimit::watch(to, watch->cap);
}

QString BodyLimit::failureText()
{
    return QStringLiteral("文件大小超出限制，已停止接收");
}

void BodyLimit::setCeiling(qint64 bytes)
{
    s_ceiling.store(bytes);
}

qint64 BodyLimit::ceiling()
{
    return s_ceiling.load();
}
