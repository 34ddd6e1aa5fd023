#ifndef SENDONCE_H
#define SENDONCE_H

#include <QByteArray>
#include <QNetworkReply>
#include <QString>

class QNetworkAccessManager;
class QNetworkRequest;

// A request that changes something on the server goes out once. Qt's HTTP layer sends a
// request again by itself when its connection ends before the answer, but only after rewinding
// its body: a marked request is sent with a body that refuses to rewind, so such a drop ends it
// (ContentReSendError) instead. Its road then takes the result as unknown and reads the
// server's state back. Reads are not marked: resending them is harmless.
class SendOnce
{
public:
    static void mark(QNetworkRequest &request);
    static bool isMarked(const QNetworkRequest &request);

    // Sent as QNetworkAccessManager::get and post would, a marked request once.
    static QNetworkReply *get(QNetworkAccessManager *manager, const QNetworkRequest &request);
    static QNetworkReply *
    post(QNetworkAccessManager *manager, const QNetworkRequest &request, const QByteArray &body);

    // A marked request whose connection ended after it went out: the server may have applied
    // it. Ended by the time limit is a case of its own (RequestTimeLimit).
    static bool mayHaveArrived(QNetworkReply *reply);
    // The error text handed to the requester: failureText() for such a reply, else Qt's own.
    static QString errorText(QNetworkReply *reply);
    // The words of such a failure; roads tell it by its kind (NetFailure::Unanswered).
    static QString failureText();

private:
    SendOnce() = delete;
};

#endif // SENDONCE_H
