#ifndef KEYEDANSWER_H
#define KEYEDANSWER_H

#include "NetFailure.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class QObject;

// A request whose answer goes back to the one requester that asked: sent with a key through
// CommonMethod, its answer or its failure reaches the continuation once, on the context's
// thread, and not at all once the context is gone. Call on the dispatcher's (the GUI) thread.
class KeyedAnswer
{
public:
    struct Reply
    {
        bool ok = false; // false: the request failed and error says why
        QUrl url;
        QByteArray data;
        QString fileName; // from Content-Disposition, when the server named one
        QString error;
        QString key;
        NetFailure::Kind failure = NetFailure::None; // why it failed; None when ok
        // The request layer's time limit ended it: the server may still have applied it.
        bool timedOut() const;
        // Its body passed the bytes it was allowed (see get with maxBytes).
        bool tooLarge() const;
        // The server may have applied it and no answer came: the time limit ended it, or the
        // connection of a request sent once ended after it went out.
        bool unanswered() const;
    };
    using Continuation = std::function<void(const Reply &)>;

    // The request's key; empty when nothing was sent (no HTTP client, no context), and then
    // the continuation never runs.
    static QString get(const QString &url, QObject *context, Continuation onAnswer);
    // A GET whose body may hold no more than maxBytes, nor pass the length it declares: checked
    // as the bytes arrive, a body past them ends the request as a failure at once.
    static QString
    get(const QString &url, qint64 maxBytes, QObject *context, Continuation onAnswer);
    static QString
    post(const QString &url, const QByteArray &body, QObject *context, Continuation onAnswer);
    // A request that changes something on the server: never sent again by the HTTP layer
    // (SendOnce); a drop after it went out is answered as unanswered().
    static QString getOnce(const QString &url, QObject *context, Continuation onAnswer);
    static QString
    postOnce(const QString &url, const QByteArray &body, QObject *context, Continuation onAnswer);
    // A read that asks what became of an earlier request of its road that got no answer: after
    // a time-out it gets only what is left of that wait (FollowUp).
    static QString followUp(const QString &url, QObject *context, Continuation onAnswer);
    // For a request already sent with a key; false when the key is empty or taken.
    static bool await(const QString &key, QObject *context, Continuation onAnswer);
};

#endif // KEYEDANSWER_H
