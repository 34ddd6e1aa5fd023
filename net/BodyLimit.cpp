#include "BodyLimit.h"

#include "ReplyAbort.h"
#include "RequestTimeLimit.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>

#include <atomic>

namespace {

std::atomic<qint64> s_ceiling {-1};

const char kWatchName[] = "toraviBodyLimit";

// The limits of one reply, a child of it: gone with it.
class Watch : public QObject
{
    Q_OBJECT
public:
    explicit Watch(QNetworkReply *reply)
        : QObject(reply)
    {
        setObjectName(QLatin1String(kWatchName));
    }

    qint64 cap = -1;
    qint64 expected = -1;
    // The body bytes as the progress notices tell them (exact, but up to 100 ms late).
    qint64 told = 0;
    // At least what the reply took in: told, or what the readers took out of a bounded read
    // buffer (told by Qt's HTTP reply each time its buffer is emptied: it has no public count of
    // the bytes it took in) and what the buffer holds. The bodies of redirects Qt follows
    // itself count here too, so only the cap is held to it, never an exact length.
    qint64 taken = 0;
    qint64 freed = 0;
    bool chunks = false;
    BodyLimit::Verdict breach = BodyLimit::Verdict::Whole;

public slots:
    void bufferFreed(qint64 bytes) { freed += bytes; }
};

Watch *watchOf(const QNetworkReply *reply)
{
    return reply ? reply->findChild<Watch *>(QLatin1String(kWatchName), Qt::FindDirectChildrenOnly)
                 : nullptr;
}

qint64 declaredLength(const QNetworkReply *reply)
{
    // A body sent in chunks has no length (its own, whatever a redirect Qt followed before it
    // declared: the headers of both are merged).
    if (reply->hasRawHeader("Transfer-Encoding"))
        return -1;
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() ? length.toLongLong() : -1;
}

qint64 smallest(qint64 a, qint64 b)
{
    if (a < 0)
        return b;
    if (b < 0)
        return a;
    return qMin(a, b);
}

// The length the body must not pass, -1 when nothing bounds it.
qint64 bound(const Watch *watch, const QNetworkReply *reply)
{
    return smallest(watch->expected, declaredLength(reply));
}

// A reader at finished() finds the whole body in the buffer; a reader at its pace needs one
// chunk only. Qt's network thread stops handing on bytes as soon as its next piece (at most
// the 64 KiB its socket reads at once) would pass the buffer's size: one chunk past the limit
// it has always handed on more than the limit, which the check then sees.
void applyBuffer(QNetworkReply *reply, const Watch *watch)
{
    qint64 size = 0;
    if (watch->chunks) {
        size = BodyLimit::ChunkBytes;
    } else {
        const qint64 limit = smallest(watch->cap, watch->expected);
        size = limit >= 0 ? limit + BodyLimit::ChunkBytes : 0;
    }
    if (reply->readBufferSize() != size)
        reply->setReadBufferSize(size);
}

// Qt's HTTP reply hands the buffer size to its network thread only once that has started the
// request: a size set earlier (a POST starts later) is given again at the head.
void giveBufferAgain(QNetworkReply *reply)
{
    if (reply->readBufferSize() > 0 && !reply->isFinished())
        reply->setReadBufferSize(reply->readBufferSize());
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
    // Progress notices come at most every 100 ms: what the buffer holds counts at once.
    watch->taken = qMax(watch->taken, watch->told);
    if (reply->isOpen())
        watch->taken = qMax(watch->taken, watch->freed + reply->bytesAvailable());
    const qint64 declared = declaredLength(reply);
    const qint64 limit = bound(watch, reply);
    BodyLimit::Verdict breach = BodyLimit::Verdict::Whole;
    if (watch->cap >= 0 && (watch->taken > watch->cap || declared > watch->cap))
        breach = BodyLimit::Verdict::TooLarge;
    else if (limit >= 0 && watch->told > limit)
        breach = BodyLimit::Verdict::OverLong;
    if (breach == BodyLimit::Verdict::Whole)
        return;
    // A body that came whole in one piece is judged all the same.
    if (reply->isFinished())
        watch->breach = breach;
    else
        end(reply, watch, breach);
}

Watch *attach(QNetworkReply *reply)
{
    auto *watch = new Watch(reply);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, watch, [reply, watch] {
        giveBufferAgain(reply);
        check(reply, watch);
    });
    QObject::connect(
        reply, &QNetworkReply::readyRead, watch, [reply, watch] { check(reply, watch); });
    QObject::connect(reply,
                     &QNetworkReply::downloadProgress,
                     watch,
                     [reply, watch](qint64 bytesReceived, qint64) {
                         watch->told = qMax(watch->told, bytesReceived);
                         check(reply, watch);
                     });
    const QMetaObject *meta = reply->metaObject();
    const int freedSignal = meta->indexOfSignal("readBufferFreed(qint64)");
    if (freedSignal >= 0) {
        const QMetaObject *own = watch->metaObject();
        QObject::connect(reply,
                         meta->method(freedSignal),
                         watch,
                         own->method(own->indexOfSlot("bufferFreed(qint64)")),
                         Qt::DirectConnection);
    }
    // A request whose start Qt queued (a POST) gets the size once it has started. Not one over
    // TLS: until its handshake is done, its channel in Qt's network thread has no reader yet,
    // and a new size makes that thread call it (SIGSEGV, e.g. while a proxy refuses the
    // tunnel). Its head, which comes after the handshake, gives the size.
    if (reply->url().scheme() == QLatin1String("https"))
        return watch;
    QPointer<QNetworkReply> guard(reply);
    QMetaObject::invokeMethod(
        watch,
        [guard] {
            if (guard)
                giveBufferAgain(guard);
        },
        Qt::QueuedConnection);
    return watch;
}

} // namespace

void BodyLimit::setCap(QNetworkRequest &request, qint64 cap)
{
    request.setAttribute(CapAttribute, cap);
}

qint64 BodyLimit::capOf(const QNetworkRequest &request)
{
    const QVariant cap = request.attribute(CapAttribute);
    return cap.isValid() ? cap.toLongLong() : DefaultCap;
}

void BodyLimit::watch(QNetworkReply *reply, qint64 cap, qint64 expected)
{
    if (!reply)
        return;
    Watch *watch = watchOf(reply);
    if (!watch)
        watch = attach(reply);
    const qint64 top = ceiling();
    watch->cap = cap >= 0 && top >= 0 ? qMin(cap, top) : cap;
    watch->expected = expected;
    applyBuffer(reply, watch);
    check(reply, watch);
}

void BodyLimit::readInChunks(QNetworkReply *reply)
{
    Watch *watch = watchOf(reply);
    if (!watch)
        return;
    watch->chunks = true;
    applyBuffer(reply, watch);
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
    return limit >= 0 && watch->told < limit ? Verdict::CutShort : Verdict::Whole;
}

bool BodyLimit::ended(const QNetworkReply *reply)
{
    const Verdict breach = verdict(reply);
    return breach == Verdict::TooLarge || breach == Verdict::OverLong;
}

qint64 BodyLimit::received(const QNetworkReply *reply)
{
    const Watch *watch = watchOf(reply);
    return watch ? qMax(watch->taken, watch->told) : 0;
}

void BodyLimit::carry(const QNetworkReply *from, QNetworkReply *to)
{
    const Watch *watch = watchOf(from);
    if (!watch)
        return;
    BodyLimit::watch(to, watch->cap);
    if (watch->chunks)
        readInChunks(to);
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

#include "BodyLimit.moc"
