/*
 * Reads a reply once and hands its body on: dataProc tries the recorded block URLs first, then the
 * relay registered under the reply's key, then the typed signals chosen by JSON members and URL
 * path. sendNetError tells a failure to the general signal and then to the relay. A key serves one
 * answer, because it is released before its relay is called. The maps of relays and block URLs
 * have no lock and rely on the object's one thread; the mutex guards only its creation.
 */
#include "DataDistribute.h"

#include "DataMatch.h"
#include "NetWorkProc.h"
#include "app/CommonData.h"
#include "app/LogMask.h"

#include <QDebug>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QNetworkCookie>
#include <QNetworkReply>
#include <QThread>

#include <atomic>

namespace {

const char kKeyProperty[] = "toraviReplyKey";
const char kNoResult[] = "biz.handler.data-get:no-result";

bool contains(const QString &text, const char *part)
{
    return text.contains(QLatin1String(part));
}

} // namespace

std::atomic<DataDistribute *> DataDistribute::data_distribution {nullptr};
QMutex DataDistribute::acc_mutex;

// The object belongs to the thread that calls this first, and onOwnThread compares with that
// thread, so the first call must come from the GUI thread.
DataDistribute *DataDistribute::getInstance()
{
    // Acquire pairs with the release store below: a thread that sees the pointer also sees the
    // finished object, without taking the mutex.
    DataDistribute *instance = data_distribution.load(std::memory_order_acquire);
    if (instance)
        return instance;
    QMutexLocker locker(&acc_mutex);
    instance = data_distribution.load(std::memory_order_relaxed);
    if (!instance) {
        instance = new DataDistribute;
        data_distribution.store(instance, std::memory_order_release);
    }
    return instance;
}

DataDistribute::DataDistribute()
{
    // Failures reach the goods and order APIs on their own threads.
    qRegisterMetaType<NetFailure::Kind>("NetFailure::Kind");
}

bool DataDistribute::onOwnThread(const char *where) const
{
    // The HTTP client calls in directly: the dispatcher must live on the client's (the GUI)
    // thread, where its maps are used without locks.
    if (QThread::currentThread() == thread())
        return true;
    qCritical("DataDistribute::%s called on a thread it does not live on", where);
    return false;
}

QString DataDistribute::replyKey(QNetworkReply *reply)
{
    if (!reply)
        return QString();
    const QVariant first = reply->property(kKeyProperty);
    if (first.isValid())
        return first.toString();
    // A serial number, not the reply's address: a freed reply's address comes back for a later
    // reply while a relay may still wait under the old key.
    static std::atomic<qint64> serial {0};
    const QString key = QString::number(++serial);
    reply->setProperty(kKeyProperty, key);
    return key;
}

// The new reply must get the key before it is dispatched. If the first reply has key 7, its
// successor answers under 7 too, and the relay waiting there hears the final answer; with a null
// on either side nothing changes.
void DataDistribute::carryKey(QNetworkReply *from, QNetworkReply *to)
{
    if (from && to)
        to->setProperty(kKeyProperty, replyKey(from));
}

// Only the keys of m_blockUrls are used, as a set; nothing here takes a URL out, so later replies
// from it are block data too.
void DataDistribute::recordBlockUrl(QUrl url)
{
    onOwnThread("recordBlockUrl");
    m_blockUrls.insert(url, QByteArray());
}

bool DataDistribute::sendBlockData(QUrl url, QByteArray data)
{
    if (!m_blockUrls.contains(url))
        return false;
    emit dataBlock(url, data);
    return true;
}

int DataDistribute::addNewMatch(const QString &key, DataMatch *match)
{
    onOwnThread("addNewMatch");
    const auto it = m_matches.constFind(key);
    // A relay that is gone frees its key.
    if (it != m_matches.constEnd() && !it.value().isNull() && it.value() != match)
        return -1;
    m_matches.insert(key, match);
    return 0;
}

int DataDistribute::removeOldMatch(const QString &key)
{
    onOwnThread("removeOldMatch");
    m_matches.remove(key);
    return 0;
}

bool DataDistribute::hasMatch(const QString &key) const
{
    onOwnThread("hasMatch");
    // Looks at the key alone: a relay destroyed without removeOldMatch still counts until its key
    // is used or replaced.
    return m_matches.contains(key);
}

bool DataDistribute::deliverToMatch(const QString &key,
                                    QNetworkReply *reply,
                                    const QByteArray &data)
{
    const auto it = m_matches.constFind(key);
    if (it == m_matches.constEnd())
        return false;
    // Copied out because remove() invalidates the iterator; the QPointer is null if the relay has
    // been destroyed.
    const QPointer<DataMatch> match = it.value();
    // Release first: the relay's receiver may send its next request from the slot.
    m_matches.remove(key);
    if (match) {
        const QString fileName = reply->hasRawHeader("Content-Disposition")
            ? QString::fromUtf8(reply->rawHeader("Content-Disposition"))
            : QString();
        match->sendBlockData(QUrl(reply->url().toString()), data, fileName, key);
    }
    // True even when the relay is gone: the reply was meant for it, so dataProc must not pass it
    // to the typed signals.
    return true;
}

int DataDistribute::dataProc(QNetworkReply *reply)
{
    onOwnThread("dataProc");
    if (!reply)
        return 0;
    // readAll() empties the reply, so from here on the bytes are passed along beside it; they
    // cannot be read from it again.
    const QByteArray data = reply->readAll();
    const QString key = replyKey(reply);

    if (sendBlockData(reply->url(), data)) {
        // Given a bare pointer, fromUtf8 stops at the first zero byte, so a binary block is
        // checked only up to there.
        logStateCheck(QString::fromUtf8(data.constData()), reply);
        deliverToMatch(key, reply, data);
        return 0;
    }

    const QString text = QString::fromUtf8(data);
    logStateCheck(text, reply);
    const QUrl url = reply->url();

    // Every keyed request hears its answer, error envelopes included; the requester reads them.
    if (deliverToMatch(key, reply, data))
        return 0;

    // Text that is not a JSON object gives empty objects here: the error is then undefined and
    // routeReply chooses by path alone.
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    const QJsonObject envelope = object.value(QLatin1String("vm_responseContent")).toObject();
    const QJsonValue error = envelope.value(QLatin1String("vm_error"));

    // Only a missing vm_error counts as success. One that is present but null goes on as an error
    // with an empty code and ends in the last log line.
    if (error.isUndefined()) {
        routeReply(object, envelope.value(QLatin1String("vm_body")).toObject(), text, url);
        return 0;
    }

    const QJsonObject errorObject = error.toObject();
    qDebug().noquote() << QStringLiteral("connect, test proc, v2: ")
            + LogMask::maskJson(errorObject) + QStringLiteral(", ")
            + LogMask::maskUrl(reply->url());
    const QJsonValue code = errorObject.value(QLatin1String("error_code"));
    if (code.toString() == QLatin1String(kNoResult)) {
        routeEmptyResult(envelope, errorObject, text, url);
        return 0;
    }
    qDebug().noquote() << QStringLiteral("api error hint, v2: ") + code.toString();
    return 0;
}

// The first match wins, so the order is part of the routing: body members come before the path,
// and a path with both commodity and query.action goes to popMsgProc, not commodityProc. Path
// parts match anywhere in the path, and their case counts.
void DataDistribute::routeReply(const QJsonObject &object,
                                const QJsonObject &body,
                                const QString &text,
                                const QUrl &url)
{
    // The path names the service (the router method is in it); a query value never steers.
    const QString path = url.path();
    const QJsonValue replyObject(object);
    if (body.contains(QLatin1String("updateVersion"))) {
        emit updateVersionInfo(body.value(QLatin1String("updateVersion")));
    } else if (body.contains(QLatin1String("queryMessageType"))) {
        emit msgCenterProc(QStringLiteral("queryMessageType"),
                           url,
                           body.value(QLatin1String("queryMessageType")),
                           QJsonValue());
    } else if (body.contains(QLatin1String("queryMessage"))) {
        emit msgCenterListProc(QStringLiteral("queryMessage"), url, text);
    } else if (body.contains(QLatin1String("updateMessage"))) {
        emit msgCenterProc(QStringLiteral("updateMessage"),
                           url,
                           body.value(QLatin1String("updateMessage")),
                           QJsonValue());
    } else if (body.contains(QLatin1String("queryAnnouncement"))) {
        emit msgCenterProc(QStringLiteral("queryAnnouncement"),
                           url,
                           object.value(QLatin1String("vm_responseContent")),
                           QJsonValue());
    } else if (contains(path, "authConfirm")) {
        emit authProc(QStringLiteral("authConfirm"), url, replyObject);
    } else if (contains(path, "unReadCount")) {
        emit msgCenterProc(QStringLiteral("unReadCount"), url, replyObject, QJsonValue());
    } else if (contains(path, "announce/readAnnounce")) {
        emit msgCenterProc(QStringLiteral("announce/readAnnounce"), url, replyObject, QJsonValue());
    } else if (contains(path, "query.action")) {
        emit popMsgProc(QStringLiteral("query.action"), url, replyObject, QJsonValue());
    } else if (contains(path, "exception/upload.action")) {
        emit logDataProc(url, text);
    } else if (contains(path, "commodity") || contains(path, "mainProduct")
               || contains(path, "childProduct") || contains(path, "querydict.action")
               || contains(path, "product/sensitive")) {
        emit commodityProc(url, text);
    } else if (contains(path, "transaction") || contains(path, "trading")
               || contains(path, "queryAreas")) {
        emit transProc(url, text);
    } else if (contains(path, "appConfig")) {
        emit pushProc(url, text);
    } else if (contains(path, "MessageType")) {
        emit msgSubProc(url, text, QJsonValue());
    } else {
        qDebug().noquote() << QStringLiteral("main page: ") + LogMask::maskText(text)
                + QStringLiteral(", ") + LogMask::maskUrl(url);
    }
}

// Receivers get the error code where they would get the body, except updateVersionInfo, which gets
// the whole vm_error, and commodityProc and transProc, which get the raw text. A path that is not
// listed is dropped without a signal.
void DataDistribute::routeEmptyResult(const QJsonObject &envelope,
                                      const QJsonObject &error,
                                      const QString &text,
                                      const QUrl &url)
{
    const QString path = url.path();
    const QJsonValue code = error.value(QLatin1String("error_code"));
    if (contains(path, "messagepc.query")) {
        // A filled message list arrives through msgCenterListProc, an empty one through
        // msgCenterProc, so a receiver of the list needs both.
        emit msgCenterProc(QStringLiteral("queryMessage"), url, code, QJsonValue());
    } else if (contains(path, "message.update")) {
        emit msgCenterProc(QStringLiteral("updateMessage"), url, code, QJsonValue());
    } else if (contains(path, "MessageType")) {
        emit msgSubProc(url, code.toString(), QJsonValue());
    } else if (contains(path, "announcement.query")) {
        emit msgCenterProc(QStringLiteral("queryAnnouncement"), url, code, QJsonValue());
    } else if (contains(path, "getShopInfo")) {
        qDebug().noquote() << QStringLiteral("getShopInfo error_code;");
    } else if (contains(path, "authConfirm")) {
        emit authProc(QStringLiteral("authConfirm"), url, code);
    } else if (contains(path, "workbench.versionupdate")) {
        emit updateVersionInfo(envelope.value(QLatin1String("vm_error")));
    } else if (contains(path, "commodity") || contains(path, "product/sensitive")) {
        emit commodityProc(url, text);
    } else if (contains(path, "transaction") || contains(path, "trading")
               || contains(path, "queryAreas")) {
        emit transProc(url, text);
    }
}

// A long HTML page sets state 1, any other text sets 0, and logState goes out only on a change:
// from state 0, the replies page, page, JSON emit 1, then nothing, then 0.
void DataDistribute::logStateCheck(const QString &text, QNetworkReply *reply)
{
    Q_UNUSED(reply)
    int state = 0;
    // Both conditions must hold: an HTML page of 300 characters, or one with its doctype in
    // capitals, counts as state 0.
    if (text.contains(QLatin1String("<!doctype html>")) && text.size() > 1024) {
        state = 1;
        QStringList names;
        const QList<QNetworkCookie> cookies = NetWorkProc::getInstance()->getCookie();
        for (const QNetworkCookie &cookie : cookies)
            names << QString::fromUtf8(cookie.name());
        qDebug().noquote() << QStringLiteral("logStateCheck: ") + names.join(QLatin1Char(' '));
    }
    CommonData *data = CommonData::getInstance();
    if (data->sessionState == state)
        return;
    data->sessionState = state;
    emit logState(state);
}

void DataDistribute::sendNetError(QNetworkReply *rep, QString err_hint)
{
    onOwnThread("sendNetError");
    if (!rep)
        return;
    const QUrl url(rep->url().toString());
    const NetFailure::Kind failure = NetFailure::of(rep);
    emit netErrWithUrl(url, err_hint, failure);
    const QString key = replyKey(rep);
    // Looked up after the signal above, since its slots may add or remove relays and an earlier
    // iterator could be stale.
    const auto it = m_matches.constFind(key);
    if (it == m_matches.constEnd())
        return;
    const QPointer<DataMatch> match = it.value();
    m_matches.remove(key);
    if (match)
        match->sendNetError(url, err_hint, key, failure);
}
