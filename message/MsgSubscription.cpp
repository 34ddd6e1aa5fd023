/*
 * Reads and changes the message-subscription settings on the server and keeps the last lists read.
 * Requests go out through KeyedAnswer; type answers pass through msgSubProc, which picks the
 * reader from the URL path, while remind modes and changes are handled by their own callbacks. A
 * reader stores its list first and then emits a signal, and the receiver fetches the data with a
 * getter. Reads end in a result signal or readFailed, and sent changes end in changeAnswered with
 * the key their sender was given.
 */
#include "MsgSubscription.h"

#include "app/CommonData.h"
#include "net/DataDistribute.h"
#include "net/KeyedAnswer.h"
#include "net/NetWorkProc.h"
#include "net/RouterEnvelope.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString kNoResult = QStringLiteral("biz.handler.data-get:no-result");

// Encodes one value for use inside a URL path. A comma or slash in it becomes %2C or %2F, so it
// cannot be taken for a separator.
QString segment(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// Lets a flag or code arrive as a string or a number: 1 and "1" both give "1". Any other kind, a
// missing value included, gives an empty string.
QString text(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble());
    return QString();
}

// A change answer that carries a flag other than "Y" was refused.
bool accepted(const QJsonObject &object)
{
    // Only a flag that is present can refuse. An answer with neither flag counts as accepted, and
    // with both flags each must be "Y".
    for (const char *flag : {"successFlag", "returnFlag"}) {
        const QString key = QLatin1String(flag);
        if (object.contains(key) && text(object.value(key)) != QLatin1String("Y"))
            return false;
    }
    return true;
}
} // namespace

MsgSubscription *MsgSubscription::instance()
{
    // The initializer runs once, on the first call, so the connections in initData are made a
    // single time. The object has no parent and is not deleted here.
    static MsgSubscription *subscription = [] {
        auto *made = new MsgSubscription;
        made->initData();
        return made;
    }();
    return subscription;
}

MsgSubscription::MsgSubscription(QObject *parent)
    : QObject(parent)
{ }

void MsgSubscription::initData()
{
    NetWorkProc *net = NetWorkProc::getInstance();
    connect(this, &MsgSubscription::HttpGet, net, [net](QNetworkRequest request) {
        net->HttpGet(request);
    });
    connect(this, &MsgSubscription::HttpPost, net, [net](QNetworkRequest request, QByteArray body) {
        net->HttpPost(request, body);
    });
    // Needed before the first request, because each address is built by appending to m_baseUrl.
    // The value is stored, so a later change of the base path takes effect only when setBaseUrl is
    // called again.
    setBaseUrl();
    connect(DataDistribute::getInstance(),
            &DataDistribute::msgSubProc,
            this,
            &MsgSubscription::msgSubProc);
}

// Turns a reply into one of three ends: accepted (ok true), refused or failed (both false), or
// unknown (ok false, unknown true). Unknown needs a reply that is not ok and that unanswered()
// reports as such; a server that answered with a refusal gives false, false.
void MsgSubscription::answerChange(const KeyedAnswer::Reply &reply, bool accepted)
{
    if (!reply.ok)
        qDebug() << "MsgSubscription: change not answered as sent" << reply.error;
    emit changeAnswered(reply.key, reply.ok && accepted, !reply.ok && reply.unanswered());
}

void MsgSubscription::setBaseUrl()
{
    m_baseUrl = CommonData::getInstance()->getBasepath(true);
}

void MsgSubscription::msgTypeSubReq(int req_type, QStringList data, QStringList data2)
{
    qDebug() << "MsgSubscription::msgTypeSubReq: " << req_type;
    switch (req_type) {
    case 0:
        // Guards first(), which must not be called on an empty list. A request without its
        // argument is dropped with no signal.
        if (!data.isEmpty())
            queryMsgTypeSub(data.first().toInt());
        break;
    case 1:
        if (!data.isEmpty())
            queryMsgTypeSet(data.first());
        break;
    case 2:
        // The key of the change is not passed on here. A caller that must match changeAnswered to
        // its own change calls changeMsgTypes directly.
        changeMsgTypes(data, data2);
        break;
    default:
        break;
    }
}

void MsgSubscription::queryMsgTypeSub(int type)
{
    readTypes(m_baseUrl + QStringLiteral("zorpweb/contract/message/queryMessageTypeSub/")
                  + QString::number(type),
              0,
              QString());
}

void MsgSubscription::queryMsgTypeSet(QString typeId)
{
    readTypes(m_baseUrl + QStringLiteral("zorpweb/contract/message/queryMessageTypeSet/")
                  + segment(typeId),
              1,
              typeId);
}

// Shared by both levels of types; kind is the msg_type of the signals, and typeId is passed along
// only to name the list in readFailed. A reply is sorted in order: transport failure, no result,
// server error, and only then data for msgSubProc. The first three leave the stored lists as they
// were.
void MsgSubscription::readTypes(const QString &url, int kind, const QString &typeId)
{
    // Sent with a key, so that a read left unanswered is heard of, not only its answer.
    const QString key
        = KeyedAnswer::get(url, this, [this, kind, typeId](const KeyedAnswer::Reply &reply) {
              if (!reply.ok) {
                  qDebug() << "MsgSubscription: types not read" << kind << reply.error;
                  emit readFailed(kind, typeId);
                  return;
              }
              // Tested ahead of hasError, so an answer without a result is reported by
              // msgSubResult with query flag 0 and not as a failed read.
              if (RouterEnvelope::isNoResult(reply.data)) {
                  emit msgSubResult(0, kind, QString());
                  return;
              }
              if (RouterEnvelope::hasError(reply.data)) {
                  qDebug() << "MsgSubscription: types not read, error"
                           << RouterEnvelope::errorCode(reply.data);
                  emit readFailed(kind, typeId);
                  return;
              }
              // The URL goes along because msgSubProc takes both the kind and, for the second
              // level, the type id from its path.
              msgSubProc(reply.url, QString::fromUtf8(reply.data), QJsonValue());
          });
    // No key means that no request went out, so the failure is reported here. This signal is
    // emitted before the call returns; connect to readFailed before asking.
    if (key.isEmpty())
        emit readFailed(kind, typeId);
}

QString MsgSubscription::changeMsgTypes(const QStringList &ids, const QStringList &flags)
{
    qDebug() << "MsgSubscription::changeMsgTypes: " << ids << flags;
    // Ids and flags are paired by position, so lists of different length have no meaning. The
    // empty key tells the caller not to wait for changeAnswered.
    if (ids.isEmpty() || ids.size() != flags.size())
        return QString();
    const QString url = msgTypeSetUrl(ids, flags);
    qDebug() << "MsgSubscription::changeMsgTypes: url: " << QUrl(url).path();
    // A change is sent once: one whose answer never came may stand on the server.
    return KeyedAnswer::getOnce(url, this, [this](const KeyedAnswer::Reply &reply) {
        // Each branch calls answerChange once, and after any msgSubResult, so changeAnswered is
        // the last signal of a change. A transport failure emits changeAnswered alone.
        if (!reply.ok) {
            answerChange(reply, false);
            return;
        }
        if (RouterEnvelope::isNoResult(reply.data)) {
            emit msgSubResult(0, 2, QString());
            answerChange(reply, false);
            return;
        }
        const QJsonObject object = QJsonDocument::fromJson(reply.data).object();
        setMsgTypeSubProc(object);
        // Stricter than accepted(): successFlag has to be there and be "Y". A body that is not a
        // JSON object gives an empty flag and so counts as refused.
        answerChange(reply, text(object.value(QLatin1String("successFlag"))) == QLatin1String("Y"));
    });
}

// Ids 11 and 12 with flags 1 and 0 end the path with "11,12_1,0". Each value is encoded before
// joining, so the commas and the underscore added here stay plain separators.
QString MsgSubscription::msgTypeSetUrl(const QStringList &ids, const QStringList &flags) const
{
    QStringList encodedIds;
    QStringList encodedFlags;
    for (const QString &id : ids)
        encodedIds << segment(id);
    for (const QString &flag : flags)
        encodedFlags << segment(flag);
    return m_baseUrl + QStringLiteral("zorpweb/contract/message/setMessageType/")
        + encodedIds.join(QLatin1Char(',')) + QLatin1Char('_')
        + encodedFlags.join(QLatin1Char(','));
}

// Reached in two ways: from readTypes with a reply already checked, and from the DataDistribute
// signal, which may carry answers to other requests. A path that matches none of the three names
// is ignored without a signal.
void MsgSubscription::msgSubProc(QUrl cur_url, QString jv_body, QJsonValue jv_header)
{
    Q_UNUSED(jv_header)
    qDebug() << "cur_url: " << cur_url.path() << ", " << jv_body.size() << "bytes";
    // By path alone: nothing in a query may choose the reader.
    const QString url = cur_url.path();
    int kind = -1;
    if (url.contains(QLatin1String("queryMessageTypeSub")))
        kind = 0;
    else if (url.contains(QLatin1String("queryMessageTypeSet")))
        kind = 1;
    else if (url.contains(QLatin1String("setMessageType")))
        kind = 2;
    if (kind < 0)
        return;
    // Also tested here, since bodies from DataDistribute have not been through the checks in
    // readTypes.
    if (jv_body == kNoResult) {
        emit msgSubResult(0, kind, QString());
        return;
    }
    const QJsonObject object = QJsonDocument::fromJson(jv_body.toUtf8()).object();
    if (kind == 0) {
        queryMsgTypeSubProc(object);
    } else if (kind == 1) {
        // The last path segment is the type id that was asked for. It is decoded to undo
        // segment(), so an id "a,b" sent as "a%2Cb" is stored under "a,b", the key getMsgListSub
        // is called with.
        const QString key = cur_url.path(QUrl::FullyDecoded).section(QLatin1Char('/'), -1);
        queryMsgTypeSetProc(key, object);
    } else {
        // Changes are keyed and read by their own request; this one belongs to none.
        qDebug() << "MsgSubscription: unmatched change answer";
    }
}

void MsgSubscription::queryMsgTypeSubProc(const QJsonObject &object)
{
    qDebug() << "MsgSubscription::queryMsgTypeSubProc: " << object.keys();
    const QJsonValue result = object.value(QLatin1String("result"));
    if (result.isObject()
        && result.toObject().value(QLatin1String("successFlag")).toString() != QLatin1String("Y"))
        qDebug() << "MsgSubscription::queryMsgTypeSubProc, error_code: "
                 << result.toObject().value(QLatin1String("error_code")).toString();
    m_msgTypeSub = result.toArray();
    // Emitted after the list is stored, so a slot that calls getMsgTypeSub at once gets the new
    // one.
    emit msgSubResult(1, 0, QStringLiteral(""));
}

void MsgSubscription::queryMsgTypeSetProc(const QString &key, const QJsonObject &object)
{
    const QJsonArray list = object.value(QLatin1String("typeList")).toArray();
    // Replaces the earlier list of this type and leaves those of other types alone. The signal
    // carries the key so that the receiver knows which list to fetch.
    m_msgListSub.insert(key, list);
    qDebug() << "typeList: " << list.size() << "types of" << key;
    emit msgSubResult(1, 1, key);
}

// Passes on the flag alone; the stored lists are not adjusted after a change. New values come with
// the next query.
void MsgSubscription::setMsgTypeSubProc(const QJsonObject &object)
{
    const QString flag = text(object.value(QLatin1String("successFlag")));
    qDebug() << "setMsgTypeSub: " << flag;
    emit msgSubResult(1, 2, flag);
}

void MsgSubscription::getMsgTypeSub(QJsonArray &out) const
{
    out = m_msgTypeSub;
}

void MsgSubscription::getMsgListSub(const QString &key, QJsonArray &out) const
{
    // A type that has not been read gives an empty array, and value() adds no entry for it.
    out = m_msgListSub.value(key);
}

void MsgSubscription::getRemindModeJson(QJsonArray &out) const
{
    out = m_remindModes;
}

void MsgSubscription::queryRemindMode()
{
    const QString key
        = KeyedAnswer::get(m_baseUrl + QStringLiteral("zorpweb/contract/remindMode/query.action"),
                           this,
                           [this](const KeyedAnswer::Reply &reply) {
                               if (reply.ok) {
                                   remindModeProc(reply.url, reply.data);
                                   return;
                               }
                               qDebug() << "MsgSubscription: remind modes not read" << reply.error;
                               emit readFailed(RemindModesRead, QString());
                           });
    if (key.isEmpty())
        emit readFailed(RemindModesRead, QString());
}

QString MsgSubscription::remindModeSetPath(const QJsonArray &modes)
{
    // The members are written in the order the server reads them: "remindMode" first.
    QStringList objects;
    // Each object is rebuilt with just these two members, so others in the caller's array are not
    // sent. QJsonObject writes its keys sorted, which puts "remindMode" before "typeId" whatever
    // order the caller used.
    for (const QJsonValue &value : modes) {
        const QJsonObject mode = value.toObject();
        const QJsonObject one {
            {QStringLiteral("remindMode"), mode.value(QLatin1String("remindMode"))},
            {QStringLiteral("typeId"), mode.value(QLatin1String("typeId"))}};
        objects << QString::fromUtf8(QJsonDocument(one).toJson(QJsonDocument::Compact));
    }
    // A mode "1" for type "5" becomes [{"remindMode":"1","typeId":"5"}]. The whole text is then
    // percent-encoded, so its brackets, quotes and commas cannot disturb the query.
    const QString compact = QLatin1Char('[') + objects.join(QLatin1Char(',')) + QLatin1Char(']');
    return QStringLiteral("zorpweb/contract/remindMode/set.action?modes=")
        + QString::fromLatin1(QUrl::toPercentEncoding(compact));
}

QString MsgSubscription::setRemindMode(const QJsonArray &modes)
{
    const QString url = m_baseUrl + remindModeSetPath(modes);
    qDebug() << "setRemindMode setSendUrl" << QUrl(url).path() << modes.size() << "types";
    // Sent once with a key, so that its own answer, or its failure, comes back here.
    return KeyedAnswer::getOnce(url, this, [this](const KeyedAnswer::Reply &reply) {
        // The body is parsed only when the reply is ok; otherwise the change counts as not
        // accepted and answerChange decides whether its end is unknown.
        answerChange(reply, reply.ok && accepted(QJsonDocument::fromJson(reply.data).object()));
    });
}

void MsgSubscription::remindModeProc(const QUrl &cur_url, const QByteArray &data)
{
    qDebug() << "MsgSubscription::remindModeProc" << cur_url.path();
    const QJsonObject object = QJsonDocument::fromJson(data).object();
    qDebug() << "MsgSubscription::remindModeProc tempObj" << object.keys();
    const QString flag = object.value(QLatin1String("returnFlag")).toString();
    // Only a "Y" answer replaces the stored modes. The signal below follows in either case, so it
    // means that an answer was handled, and getRemindModeJson may still give the earlier modes.
    if (flag == QLatin1String("Y"))
        m_remindModes = object.value(QLatin1String("modes")).toArray();
    else
        qDebug() << "MsgSubscription::remindModeProc returnFlag" << flag;
    emit MsgRemindModeResult();
}
