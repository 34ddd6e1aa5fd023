#ifndef BODYLIMIT_H
#define BODYLIMIT_H

#include <QNetworkRequest>
#include <QString>
#include <QtGlobal>

class QNetworkReply;

// A body is read only up to what it can hold: the length its reply declares (Content-Length),
// the length its road knew beforehand, and the cap of its kind. The check runs as the bytes
// arrive (every readyRead and progress notice), and the reply's read buffer holds no more than
// the cap (one chunk for a road that reads as the bytes arrive), so a body that keeps coming
// fills neither the memory nor the disk: a reply past one of them is ended at once and finishes
// through finished() with QNetworkReply::UnknownContentError and failureText(). Every request
// sent through LimitedAccessManager is watched with the cap its request carries. Call in the
// reply's thread.
class BodyLimit
{
public:
    enum class Verdict { Whole, TooLarge, OverLong, CutShort };

    // The cap of an answer read whole into memory, where the request names none.
    static constexpr qint64 DefaultCap = 64LL * 1024 * 1024;
    // The read buffer of a road that reads the body as it arrives.
    static constexpr qint64 ChunkBytes = 64 * 1024;
    // The request attribute that carries the cap (a qint64, -1 for none).
    static constexpr QNetworkRequest::Attribute CapAttribute
        = QNetworkRequest::Attribute(QNetworkRequest::User + 73);

    // The cap a request is sent with: -1 for no cap.
    static void setCap(QNetworkRequest &request, qint64 cap);
    // DefaultCap where the request names none.
    static qint64 capOf(const QNetworkRequest &request);

    // cap: the most bytes a body of this kind may have, -1 for no cap; a declared length over
    // it is refused at the head. expected: the length the road knows beforehand, -1 for none.
    // Watching a watched reply again sets its limits anew (once its head told the road more).
    static void watch(QNetworkReply *reply, qint64 cap, qint64 expected = -1);
    // For a road that reads the body as it arrives (at every readyRead): the reply buffers one
    // chunk instead of the whole cap. A road that reads only at finished() must not call it.
    static void readInChunks(QNetworkReply *reply);
    // Why the body is not whole; read once the reply has finished. A body that ended short of
    // its length is CutShort unless the request time limit ended it (that one may be resumed).
    static Verdict verdict(const QNetworkReply *reply);
    // True when the limit ended the reply (TooLarge or OverLong).
    static bool ended(const QNetworkReply *reply);
    // The body bytes the reply has taken in so far.
    static qint64 received(const QNetworkReply *reply);
    static QString failureText();
    // The next hop of a redirect is held to the cap of the first.
    static void carry(const QNetworkReply *from, QNetworkReply *to);

    // For tests: no cap above this many bytes, so that a body without end is cut soon.
    static void setCeiling(qint64 bytes);
    static qint64 ceiling();

private:
    BodyLimit() = delete;
};

#endif // BODYLIMIT_H
