#ifndef REQUESTROAD_H
#define REQUESTROAD_H

#include <QByteArray>
#include <QString>

class QNetworkReply;
class QNetworkRequest;
class QUrl;

// The HTTP client as the shared helpers see it. The client (NetWorkProc) installs itself when it
// is created, so the helpers send through it without knowing the request layer above them.
class RequestRoad
{
public:
    enum BodyKind { FormBody, JsonBody, BinaryBody };

    // The installed client, or nullptr before the client exists.
    static RequestRoad *current();

    // The address (our own hosts resolved), the content type, the common headers and cookies.
    virtual void prepare(QNetworkRequest &request, const QUrl &url, BodyKind kind) = 0;
    // Sent at once on the GUI thread; the reply belongs to the dispatcher.
    virtual QNetworkReply *sendGet(const QNetworkRequest &request) = 0;
    virtual QNetworkReply *sendPost(const QNetworkRequest &request, const QByteArray &body) = 0;
    // The key a requester keeps to hear its reply.
    virtual QString replyKey(QNetworkReply *reply) const = 0;
    // A GET without cookies that waits on the calling thread: the body, or empty on failure.
    virtual QByteArray fetch(const QString &url, QByteArray &errorBody) = 0;

protected:
    RequestRoad();
    virtual ~RequestRoad();

    RequestRoad(const RequestRoad &) = delete;
    RequestRoad &operator=(const RequestRoad &) = delete;
};

#endif // REQUESTROAD_H
