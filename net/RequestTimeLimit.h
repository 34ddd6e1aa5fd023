#ifndef REQUESTTIMELIMIT_H
#define REQUESTTIMELIMIT_H

#include <QNetworkRequest>
#include <QString>
#include <QtGlobal>

class QNetworkReply;

// The one time limit of every request: a reply that has not ended and brought less than
// LowSpeedBytes up and down in the last interval() ms is ended, a silent one as well as one
// that trickles. An answer the merchant waits on without seeing its progress is also ended once
// it has taken wholeLimit() ms in all, plus the time the body bytes that came and went take at
// WholeBytesPerSecond: a drip that stays just above the low speed must not keep a page waiting
// for good, nor one whose head declares a length that never comes. A download shown with its
// speed and a cancel is marked with markWatched() and keeps the low-speed rule alone. A reply
// ended so finishes as usual through finished(), with QNetworkReply::TimeoutError (never
// OperationCanceledError, which roads read as a cancel of their own), so each road shows its own
// network failure.
// Every request sent through LimitedAccessManager is watched.
class RequestTimeLimit
{
public:
    static constexpr int DefaultInterval = 30000;
    static constexpr qint64 LowSpeedBytes = 1024;
    static constexpr int DefaultWholeLimit = 120000;
    static constexpr qint64 WholeBytesPerSecond = 16 * 1024;
    // The request attribute of a watched download (a bool).
    static constexpr QNetworkRequest::Attribute WatchedAttribute
        = QNetworkRequest::Attribute(QNetworkRequest::User + 74);

    static int interval();
    // For tests; applies to the replies watched afterwards.
    static void setInterval(int ms);
    static int wholeLimit();
    // For tests; applies to the replies watched afterwards.
    static void setWholeLimit(int ms);

    // A download the merchant watches with its speed and a cancel: no whole-answer limit.
    static void markWatched(QNetworkRequest &request);
    static bool isWatched(const QNetworkRequest &request);

    // Arms the limit on a reply just sent; a reply already finished or already watched is left
    // as it is. Safe from any thread: the limit runs in the reply's thread.
    static void watch(QNetworkReply *reply);
    // True when the limit ended the reply.
    static bool timedOut(const QNetworkReply *reply);
    // Marks a reply that was never sent as ended by the limit (FollowUp), so that it fails as
    // a time-out on every road.
    static void markTimedOut(QNetworkReply *reply);
    // The error text of a reply the limit ended, as the merchant reads it; roads tell the
    // failure by its kind (NetFailure), never by these words.
    static QString failureText();

private:
    RequestTimeLimit() = delete;
};

#endif // REQUESTTIMELIMIT_H
