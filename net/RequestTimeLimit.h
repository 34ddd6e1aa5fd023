#ifndef REQUESTTIMELIMIT_H
#define REQUESTTIMELIMIT_H

#include <QString>
#include <QtGlobal>

class QNetworkReply;

// The one time limit of every request: a reply that has not ended and brought less than
// LowSpeedBytes up and down in the last interval() ms is ended, a silent one as well as one
// that trickles. It then finishes as usual through finished(), with QNetworkReply::TimeoutError
// (never OperationCanceledError, which roads read as a cancel of their own), so each road
// shows its own network failure. Every request sent through LimitedAccessManager is watched.
class RequestTimeLimit
{
public:
    static constexpr int DefaultInterval = 30000;
    static constexpr qint64 LowSpeedBytes = 1024;

    static int interval();
    // For tests; applies to the replies watched afterwards.
    static void setInterval(int ms);

    // Arms the limit on a reply just sent; a reply already finished or already watched is left
    // as it is. Safe from any thread: the limit runs in the reply's thread.
    static void watch(QNetworkReply *reply);
    // True when the limit ended the reply.
    static bool timedOut(const QNetworkReply *reply);
    // The error text of a reply the limit ended; roads that see only the text know it by this.
    static QString failureText();

private:
    RequestTimeLimit() = delete;
};

#endif // REQUESTTIMELIMIT_H
