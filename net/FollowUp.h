#ifndef FOLLOWUP_H
#define FOLLOWUP_H

#include <QNetworkAccessManager>
#include <QNetworkRequest>

class QNetworkReply;
class QUrl;

// A follow-up is a read a road sends after one of its requests ended without an answer, to learn
// what became of it (did the server take an upload?). After a time-out it gets only what is left
// of that wait, which on a silent server is nothing: while the last request to its host was ended
// by the time limit and the host has answered nothing since, a follow-up is not sent and ends at
// once as a time-out, through its road's own word. Any answer from the host lets follow-ups go
// again; requests that are not follow-ups always go. So a road waits once for a silent server,
// not once for each request it asks after the silence. LimitedAccessManager keeps the rule.
class FollowUp
{
public:
    // The request attribute of a follow-up (a bool).
    static constexpr QNetworkRequest::Attribute Attribute
        = QNetworkRequest::Attribute(QNetworkRequest::User + 75);

    static void mark(QNetworkRequest &request);
    static bool isMarked(const QNetworkRequest &request);

    // Whether a follow-up to url would be held back now.
    static bool heldBack(const QUrl &url);
    // Notes what became of a reply sent to its host: its time-out holds follow-ups back, an
    // answer lets them go. Safe from any thread.
    static void watch(QNetworkReply *reply);
    // The reply of a follow-up held back: not sent, it finishes at once (queued) as ended by
    // the time limit.
    static QNetworkReply *
    unsent(QNetworkAccessManager::Operation op, const QNetworkRequest &request, QObject *parent);

    // For tests: forgets every host's time-out.
    static void reset();

private:
    FollowUp() = delete;
};

#endif // FOLLOWUP_H
