/*
 * Serves generated files under one path prefix, where the path itself says how the transfer
 * behaves. Each request runs through reply(): the path is parsed, redirects return at once, then
 * the Range header picks the whole file, a part or 416, and last come pacing, cutting and the
 * optional Content-Disposition. The only state kept between requests is the set of paths
 * firstRequest() has seen.
 */
#include "DownloadRoutes.h"

#include "FakeMarket.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSet>

namespace {

const QString kPrefix = QStringLiteral("/download/");

// The first request of a "flaky" file breaks off halfway; later ones get it whole.
bool firstRequest(const QString &path)
{
    // The set lives as long as the process and is never emptied, so a path counts as first once,
    // whichever object serves it. The lock spans test and insert, so only one of two simultaneous
    // requests gets true.
    static QMutex mutex;
    static QSet<QString> seen;
    QMutexLocker lock(&mutex);
    if (seen.contains(path))
        return false;
    seen.insert(path);
    return true;
}

} // namespace

const QByteArray DownloadRoutes::redirectBody = "<html><body>moved elsewhere</body></html>";

DownloadRoutes::DownloadRoutes(FakeMarket &market)
    : m_market(market)
{ }

void DownloadRoutes::install()
{
    m_market.setPrefixHandler(
        "GET", kPrefix, [](const FakeRequest &request) { return reply(request); });
}

QString DownloadRoutes::path(const QString &road, qint64 size, const QString &name)
{
    return kPrefix + road + QLatin1Char('/') + QString::number(size) + QLatin1Char('/') + name;
}

QByteArray DownloadRoutes::content(qint64 size)
{
    QByteArray bytes(int(size), Qt::Uninitialized);
    // Each row of 26 bytes is the row before moved on by one letter: byte 0 is A, byte 1 is H, and
    // byte 26 gives (182 + 1) % 26 = 1, so B. The pattern repeats only after 676 bytes, so a part
    // joined 26 bytes off shows.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char('A' + (i * 7 + i / 26) % 26);
    return bytes;
}

FakeReply DownloadRoutes::reply(const FakeRequest &request)
{
    static const QRegularExpression pattern(
        QStringLiteral("^/download/([a-z]+)(\\d*)/(\\d+)/([^/]+)$"));
    const QRegularExpressionMatch match = pattern.match(request.path);
    if (!match.hasMatch())
        return FakeReply::httpStatus(404, "no such file\n");
    QString road = match.captured(1);
    const int hops = match.captured(2).toInt();
    const qint64 size = match.captured(3).toLongLong();
    const QString name = match.captured(4);

    if (road == QLatin1String("moved") && hops > 0) {
        FakeReply moved = FakeReply::raw(redirectBody, "text/html", 302);
        // From /download/moved2/100/a the two steps up lead to /download/, so the client lands on
        // /download/moved1/100/a.
        const QString next
            = QStringLiteral("../../moved%1/%2/%3").arg(hops - 1).arg(size).arg(name);
        return moved.withHeader("Location", next.toUtf8());
    }
    if (road == QLatin1String("loop"))
        return FakeReply::raw(redirectBody, "text/html", 302).withHeader("Location", name.toUtf8());
    if (road == QLatin1String("away"))
        return FakeReply::raw(redirectBody, "text/html", 302)
            .withHeader("Location", "http://foreign.invalid/" + name.toUtf8());

    const QByteArray file = content(size);
    // -1 means no Range to honour: a header with an end, like bytes=0-99, does not match and gets
    // the whole file.
    qint64 offset = -1;
    static const QRegularExpression range(QStringLiteral("^bytes=(\\d+)-$"));
    const QRegularExpressionMatch wanted
        = range.match(QString::fromLatin1(request.header("Range")).trimmed());
    if (wanted.hasMatch() && road != QLatin1String("full"))
        offset = wanted.captured(1).toLongLong();

    FakeReply answer = FakeReply::raw(file, "application/octet-stream");
    const QString totalText = QString::number(size);
    if (offset >= 0) {
        if (road == QLatin1String("gone") || road == QLatin1String("broken") || offset >= size) {
            answer = FakeReply::raw(QByteArray(), "text/plain", 416);
            answer.withHeader("Content-Range", ("bytes */" + totalText).toLatin1());
        } else {
            const qint64 first = road == QLatin1String("skew") ? 0 : offset;
            answer = FakeReply::raw(file.mid(int(first)), "application/octet-stream", 206);
            answer.withHeader(
                "Content-Range",
                QStringLiteral("bytes %1-%2/%3").arg(first).arg(size - 1).arg(size).toLatin1());
        }
    }
    if (road == QLatin1String("slow") && answer.status != 416) {
        answer.chunkBytes = 1024;
        answer.chunkDelayMs = 40;
    }
    // firstRequest() records the path as it answers, so it is asked last and for flaky files only.
    const bool cut = road == QLatin1String("broken")
        || (road == QLatin1String("flaky") && firstRequest(request.path));
    if (cut && answer.status != 416) {
        answer.chunkBytes = 1024;
        answer.chunkDelayMs = 20;
        answer.cutAfterBytes = size / 2;
    }
    const int cd = request.rawQuery.indexOf("cd=");
    if (cd == 0 || (cd > 0 && request.rawQuery.at(cd - 1) == '&')) {
        QByteArray value = request.rawQuery.mid(cd + 3);
        const int end = value.indexOf('&');
        // Cutting at & before decoding keeps a %26 in the value, and the result stays raw bytes,
        // so a name in any encoding passes undecoded.
        value = QByteArray::fromPercentEncoding(end < 0 ? value : value.left(end));
        answer.withHeader("Content-Disposition", value);
    }
    return answer;
}
