#ifndef FAKEREPLY_H
#define FAKEREPLY_H

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QNetworkCookie>
#include <QPair>
#include <QString>

// What the fake marketplace answers to one request.
class FakeReply
{
public:
    int status = 200;
    QByteArray body;
    QByteArray contentType;
    QList<QPair<QByteArray, QByteArray>> headers; // extra headers, e.g. Set-Cookie, Location
    int delayMs = 0; // wait before answering (cut short by stop())
    bool drop = false; // close the connection without an answer (with usual: after applying it)
    bool usual = false; // answer as the fake would without a script (after the delay)
    // With usual: the request takes effect after the delay, as on a server that applies a slow
    // request late (a later one may overtake it).
    bool appliedLate = false;
    // Streamed bodies: pieces of chunkBytes, each after chunkDelayMs; chunked sends no length.
    int chunkBytes = 0;
    int chunkDelayMs = 0;
    bool chunked = false;
    qint64 cutAfterBytes = -1; // a streamed body stops there and the connection closes
    bool endless = false; // a streamed body sent again and again, without an end
    // Accepted and left unanswered until FakeMarket::releaseHeld() (a server that went silent);
    // with usual, the request takes effect only then.
    bool hold = false;

    static FakeReply json(const QJsonObject &object, int status = 200);
    static FakeReply raw(const QByteArray &body, const QByteArray &contentType, int status = 200);
    static FakeReply httpStatus(int status, const QByteArray &body = QByteArray());
    // location should be absolute: the program requests it unchanged.
    static FakeReply redirect(const QString &location, int status = 302);
    static FakeReply malformed(); // JSON cut off in the middle
    static FakeReply dropped();
    static FakeReply asUsual();
    // Takes effect as usual, then the connection closes before any byte of the answer.
    static FakeReply appliedThenDropped();
    static FakeReply appliedAfter(int ms); // usual, taking effect after ms
    static FakeReply held(); // usual, once released
    // Unanswered until released, then answered with the status.
    static FakeReply heldStatus(int status, const QByteArray &body = QByteArray());
    // 200 without a length, the body repeated for ever.
    static FakeReply endlessBody(const QByteArray &piece, const QByteArray &contentType);
    // The server's login page, which it sends in place of data once the login expired.
    static FakeReply loginPage();

    // Router envelope: {"vm_responseContent": {"vm_head": ..., "vm_body": {member: data}}}.
    static FakeReply routerResult(const QString &member,
                                  const QJsonValue &data,
                                  const QJsonObject &head = QJsonObject());
    static FakeReply routerError(const QString &code, const QString &message);
    static FakeReply routerNoResult(); // the empty-result error of a query
    // Contract form: plain JSON with "returnFlag".
    static FakeReply contractOk(const QJsonObject &members = QJsonObject());
    static FakeReply contractError(const QString &code, const QString &message);

    FakeReply &withHeader(const QByteArray &name, const QByteArray &value);
    // Set as a host-only cookie (no Domain attribute), so it flows back on 127.0.0.1.
    FakeReply &withCookie(const QNetworkCookie &cookie);
    FakeReply &withCookies(const QList<QNetworkCookie> &cookies);
    FakeReply &withDelay(int ms);

    static const char *const jsonType;
    static const QString noResultCode;
};

Q_DECLARE_METATYPE(FakeReply)

#endif // FAKEREPLY_H
