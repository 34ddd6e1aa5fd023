#ifndef DOWNLOADROUTES_H
#define DOWNLOADROUTES_H

#include "FakeReply.h"
#include "FakeRequest.h"

#include <QByteArray>
#include <QString>

class FakeMarket;

// Files for the web downloads, "/download/<road>/<size>/<name>", whose bytes are content(size).
// Roads:
//   range   honours "Range: bytes=N-" (206 with Content-Range, 416 from the end on)
//   full    ignores Range, always the whole file with 200
//   gone    any Range is answered 416 ("bytes */size"), without one the whole file
//   skew    a Range is answered 206 from byte 0
//   slow    like range, in pieces of 1 KiB every 40 ms
//   flaky   the first request of a path breaks off halfway, later ones are like range
//   broken  every whole request breaks off halfway and every Range is answered 416
//   movedN  302 with a relative Location to moved(N-1), moved0 is range; the 302 has a body
//   loop    302 to itself, for ever
//   away    302 to http://foreign.invalid/<name>
// The query "cd" (percent-encoded bytes) is sent as the Content-Disposition header.
class DownloadRoutes
{
public:
    explicit DownloadRoutes(FakeMarket &market);
    void install();

    static QString path(const QString &road, qint64 size, const QString &name);
    static QByteArray content(qint64 size);
    static bool answersRanges(const QString &path)
    {
        return path.startsWith(QLatin1String("/download/"));
    }
    static const QByteArray redirectBody;

private:
    static FakeReply reply(const FakeRequest &request);

    FakeMarket &m_market;
};

#endif // DOWNLOADROUTES_H
