#include "KeyedAnswer.h"

#include "BodyLimit.h"
#include "DataDistribute.h"
#include "DataMatch.h"
#include "FollowUp.h"
#include "SendOnce.h"
#include "app/CommonMethod.h"
#include "app/RequestRoad.h"

#include <QDebug>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>

#include <memory>

QString KeyedAnswer::get(const QString &url, QObject *context, Continuation onAnswer)
{
    if (!context)
        return QString();
    const QString key = CommonMethod::getInstance()->sendReq(url);
    return await(key, context, std::move(onAnswer)) ? key : QString();
}

QString
KeyedAnswer::get(const QString &url, qint64 maxBytes, QObject *context, Continuation onAnswer)
{
    if (!context)
        return QString();
    RequestRoad *client = RequestRoad::current();
    if (!client) {
        qWarning() << "KeyedAnswer::get: no HTTP client yet, the request is dropped";
        return QString();
    }
    QNetworkRequest request;
    client->prepare(request, QUrl(url), RequestRoad::FormBody);
    BodyLimit::setCap(request, maxBytes);
    QNetworkReply *reply = client->sendGet(request);
    if (!reply)
        return QString();
    const QString key = client->replyKey(reply);
    return await(key, context, std::move(onAnswer)) ? key : QString();
}

QString KeyedAnswer::followUp(const QString &url, QObject *context, Continuation onAnswer)
{
    if (!context)
        return QString();
    RequestRoad *client = RequestRoad::current();
    if (!client) {
        qWarning() << "KeyedAnswer::followUp: no HTTP client yet, the request is dropped";
        return QString();
    }
    QNetworkRequest request;
    client->prepare(request, QUrl(url), RequestRoad::FormBody);
    FollowUp::mark(request);
    QNetworkReply *reply = client->sendGet(request);
    if (!reply)
        return QString();
    const QString key = client->replyKey(reply);
    return await(key, context, std::move(onAnswer)) ? key : QString();
}

QString KeyedAnswer::post(const QString &url,
                          const QByteArray &body,
                          QObject *context,
                          Continuation onAnswer)
{
    if (!context)
        return QString();
    const QString key = CommonMethod::getInstance()->postReq(url, body);
    return await(key, context, std::move(onAnswer)) ? key : QString();
}

namespace {

QString sendOnce(const QString &url, const QByteArray *body)
{
    RequestRoad *client = RequestRoad::current();
    if (!client) {
        qWarning() << "KeyedAnswer: no HTTP client yet, the request is dropped";
        return QString();
    }
    QNetworkRequest request;
    client->prepare(request, QUrl(url), body ? RequestRoad::JsonBody : RequestRoad::FormBody);
    SendOnce::mark(request);
    QNetworkReply *reply = body ? client->sendPost(request, *body) : client->sendGet(request);
    return reply ? client->replyKey(reply) : QString();
}

} // namespace

QString KeyedAnswer::getOnce(const QString &url, QObject *context, Continuation onAnswer)
{
    if (!context)
        return QString();
    const QString key = sendOnce(url, nullptr);
    return await(key, context, std::move(onAnswer)) ? key : QString();
}

QString KeyedAnswer::postOnce(const QString &url,
                              const QByteArray &body,
                              QObject *context,
                              Continuation onAnswer)
{
    if (!context)
        return QString();
    const QString key = sendOnce(url, &body);
    return await(key, context, std::move(onAnswer)) ? key : QString();
}

bool KeyedAnswer::await(const QString &key, QObject *context, Continuation onAnswer)
{
    if (key.isEmpty() || !context || !onAnswer)
        return false;
    auto *match = new DataMatch;
    if (DataDistribute::getInstance()->addNewMatch(key, match) != 0) {
        delete match;
        return false;
    }
    // Shared by both roads of the answer, so that only the first one runs it.
    auto pending = std::make_shared<Continuation>(std::move(onAnswer));
    const auto answer = [pending](const Reply &reply) {
        if (!*pending)
            return;
        const Continuation run = std::move(*pending);
        *pending = nullptr;
        run(reply);
    };
    // The relay lives on the dispatcher's thread; the answer runs on the context's, and a
    // context deleted first takes its connections, queued answers included, with it.
    QObject::connect(match,
                     &DataMatch::dataBlock,
                     context,
                     [answer](QUrl url, QByteArray data, QString fileName, QString key) {
                         Reply reply;
                         reply.ok = true;
                         reply.url = url;
                         reply.data = data;
                         reply.fileName = fileName;
                         reply.key = key;
                         answer(reply);
                     });
    QObject::connect(match,
                     &DataMatch::netErrWithUrl,
                     context,
                     [answer](QUrl url, QString error, QString key, NetFailure::Kind failure) {
                         Reply reply;
                         reply.url = url;
                         reply.error = error;
                         reply.key = key;
                         reply.failure = failure;
                         answer(reply);
                     });
    QObject::connect(match, &DataMatch::dataBlock, match, &QObject::deleteLater);
    QObject::connect(match, &DataMatch::netErrWithUrl, match, &QObject::deleteLater);
    // The dispatcher holds the relay weakly: gone with its context, the answer finds nobody.
    QObject::connect(context, &QObject::destroyed, match, &QObject::deleteLater);
    return true;
}

bool KeyedAnswer::Reply::timedOut() const
{
    return !ok && failure == NetFailure::TimedOut;
}

bool KeyedAnswer::Reply::unanswered() const
{
    return !ok && (failure == NetFailure::TimedOut || failure == NetFailure::Unanswered);
}

bool KeyedAnswer::Reply::tooLarge() const
{
    return !ok && failure == NetFailure::TooLarge;
}
