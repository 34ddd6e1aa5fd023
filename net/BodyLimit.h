#ifndef BODYLIMIT_H
#define BODYLIMIT_H

#include <QString>
#include <QtGlobal>

class QNetworkReply;

// A body is read only up to what it can hold: the length its reply declares (Content-Length),
// the length its road knew beforehand, and the cap of its kind. The check runs as the bytes
// arrive, so a body that keeps coming fills neither the memory nor the disk: a reply past one of
// them is ended at once and finishes through finished() with QNetworkReply::UnknownContentError
// and failureText(). Call in the reply's thread.
class BodyLimit
{
public:
    enum class Verdict { Whole, TooLarge, OverLong, CutShort };

    // cap: the most bytes a body of this kind may have, -1 for no cap; a declared length over
    // it is refused at the head. expected: the length the road knows beforehand, -1 for none.
    // Watching a watched reply again sets its limits anew (once its head told the road more).
    static void watch(QNetworkReply *reply, qint64 cap, qint64 expected = -1);
    // Why the body is not whole; read once the reply has finished. A body that ended short of
    // its length is CutShort unless the request time limit ended it (that one may be resumed).
    static Verdict verdict(const QNetworkReply *reply);
    // True when the limit ended the reply (TooLarge or OverLong).
    static bool ended(const QNetworkReply *reply);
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
