#include "LimitedAccessManager.h"

#include "BodyLimit.h"
#include "RequestTimeLimit.h"

#include <QNetworkReply>

LimitedAccessManager::LimitedAccessManager(QObject *parent)
    : QNetworkAccessManager(parent)
{ }

QNetworkReply *LimitedAccessManager::createRequest(Operation op,
                                                   const QNetworkRequest &request,
                                                   QIODevice *outgoingData)
{
    QNetworkReply *reply = QNetworkAccessManager::createRequest(op, request, outgoingData);
    if (!reply)
        return reply;
    RequestTimeLimit::watch(reply);
    BodyLimit::watch(reply, BodyLimit::capOf(request));
    emit sent(reply);
    return reply;
}
