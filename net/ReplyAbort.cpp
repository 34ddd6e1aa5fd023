#include "ReplyAbort.h"

#include <QMetaObject>
#include <QObject>

namespace {

// QNetworkReply::setError is protected; a pointer to it formed in a derived class may be
// called on any reply.
class ReplyError : public QNetworkReply
{
public:
    static void set(QNetworkReply *reply, NetworkError code, const QString &text)
    {
        (reply->*(&ReplyError::setError))(code, text);
    }
};

} // namespace

void abortReplyAs(QNetworkReply *reply, QNetworkReply::NetworkError code, const QString &text)
{
    // abort() reports OperationCanceledError just before it emits finished(); the code is
    // replaced in between, so every finished() handler reads the one given here.
    const QMetaObject::Connection retag = QObject::connect(
        reply,
        &QNetworkReply::errorOccurred,
        reply,
        [reply, code, text] { ReplyError::set(reply, code, text); },
        Qt::DirectConnection);
    reply->abort();
    QObject::disconnect(retag);
}
