/*
 * Sends a marked request with a body device that refuses to rewind, and an unmarked one the usual
 * way. The mark is an attribute of the request, so it can be read back from the reply once that
 * has ended. There it decides whether a dropped connection leaves the result unknown, and which
 * error text the requester gets.
 */
#include "SendOnce.h"

#include "RequestTimeLimit.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

#include <cstring>

namespace {

// The number must stay unlike that of other user attributes set on the same requests, or one would
// be read as the other.
const QNetworkRequest::Attribute kMark = QNetworkRequest::Attribute(QNetworkRequest::User + 2);

// A random-access body that cannot be rewound. Not a QBuffer: Qt copies a buffer's bytes into a
// device of its own, which rewinds.
class OnceBody : public QIODevice
{
public:
    explicit OnceBody(const QByteArray &bytes)
        : m_bytes(bytes)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    // Random access with a known size lets Qt state the length up front instead of reading the
    // whole body into a buffer of its own, which could be rewound.
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_bytes.size(); }
    // What Qt asks before it sends the request again.
    bool reset() override { return false; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // With 10 bytes, pos() at 8 and room for 4, left is 2 and 2 bytes are copied; the next
        // call returns 0.
        const qint64 left = qMax<qint64>(0, m_bytes.size() - pos());
        const qint64 length = qMin(maxSize, left);
        if (length > 0)
            std::memcpy(data, m_bytes.constData() + pos(), size_t(length));
        return length;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray m_bytes;
};

QNetworkReply *sendOnce(QNetworkAccessManager *manager,
                        const QNetworkRequest &request,
                        const QByteArray &verb,
                        const QByteArray &body)
{
    auto *device = new OnceBody(body);
    // A GET keeps its verb and carries only "Content-Length: 0" more than a plain one.
    QNetworkReply *reply = verb == "POST" ? manager->post(request, device)
                                          : manager->sendCustomRequest(request, verb, device);
    if (!reply) {
        delete device;
        return nullptr;
    }
    // The device must outlive the sending, so it belongs to the reply and goes with it. Without a
    // reply it is deleted above.
    device->setParent(reply);
    return reply;
}

} // namespace

void SendOnce::mark(QNetworkRequest &request)
{
    request.setAttribute(kMark, true);
}

bool SendOnce::isMarked(const QNetworkRequest &request)
{
    return request.attribute(kMark).toBool();
}

QNetworkReply *SendOnce::get(QNetworkAccessManager *manager, const QNetworkRequest &request)
{
    if (!manager)
        return nullptr;
    if (!isMarked(request))
        return manager->get(request);
    // The body is empty but still a device: its refusal to rewind is what stops a second sending.
    return sendOnce(manager, request, QByteArrayLiteral("GET"), QByteArray());
}

QNetworkReply *SendOnce::post(QNetworkAccessManager *manager,
                              const QNetworkRequest &request,
                              const QByteArray &body)
{
    if (!manager)
        return nullptr;
    if (!isMarked(request))
        return manager->post(request, body);
    return sendOnce(manager, request, QByteArrayLiteral("POST"), body);
}

bool SendOnce::mayHaveArrived(QNetworkReply *reply)
{
    // The time limit's own end is sorted out first, because its TimeoutError is also in the list
    // below.
    if (!reply || !isMarked(reply->request()) || RequestTimeLimit::timedOut(reply))
        return false;
    // Codes that leave open whether the request was received. A refused connection or an unknown
    // host falls to the default, as nothing was delivered; so does an HTTP error status, where the
    // server did answer.
    switch (reply->error()) {
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ContentReSendError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::UnknownNetworkError:
        return true;
    default:
        return false;
    }
}

QString SendOnce::errorText(QNetworkReply *reply)
{
    if (!reply)
        return QString();
    return mayHaveArrived(reply) ? failureText() : reply->errorString();
}

QString SendOnce::failureText()
{
    return QStringLiteral("连接在服务器回答前中断");
}
