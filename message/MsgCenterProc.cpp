#include "MsgCenterProc.h"

#include "MessageLinks.h"
#include "PopMsgProc.h"
#include "PushConnection.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "net/DataDistribute.h"
#include "net/KeyedAnswer.h"
#include "net/NetWorkProc.h"
#include "net/OnlineLog.h"
#include "net/RouterEnvelope.h"
#include "net/SendOnce.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QtMath>

#include <memory>

namespace {
const QString kNoResult = QStringLiteral("biz.handler.data-get:no-result");

qlonglong wholeNumber(const QJsonValue &value)
{
    if (value.isDouble())
        return qlonglong(value.toDouble());
    return qlonglong(value.toVariant().toString().trimmed().toDouble());
}

double number(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    return value.toVariant().toString().trimmed().toDouble();
}
} // namespace

MsgCenterProc *MsgCenterProc::msg_center_proc = nullptr;

MsgCenterProc *MsgCenterProc::getInstance()
{
    if (!msg_center_proc)
        msg_center_proc = new MsgCenterProc;
    return msg_center_proc;
}

MsgCenterProc::MsgCenterProc(QObject *parent)
    : QObject(parent)
{
    initData();
}

void MsgCenterProc::initData()
{
    anounce_name = QStringLiteral("Toravi公告");
    unread_total = invalid_num;
    net_proc = NetWorkProc::getInstance();
    connect(this, &MsgCenterProc::HttpGet, net_proc, [this](QNetworkRequest request) {
        net_proc->HttpGet(request);
    });
    DataDistribute *distribute = DataDistribute::getInstance();
    connect(distribute, &DataDistribute::msgCenterProc, this, &MsgCenterProc::msgCenterProc);
    connect(
        distribute, &DataDistribute::msgCenterListProc, this, &MsgCenterProc::msgCenterListProc);
    connect(PopMsgProc::getInstance(),
            &PopMsgProc::newMsgNumResult,
            this,
            &MsgCenterProc::msgNumResult);
    connect(this,
            &MsgCenterProc::addpage,
            CommonMethod::getInstance(),
            QOverload<QString, QString>::of(&CommonMethod::addNewTabPage));
    connect(PushConnection::getInstance(),
            &PushConnection::pushDataReady,
            this,
            &MsgCenterProc::pushMsgProc);
}

void MsgCenterProc::sendGet(const QString &url)
{
    QNetworkRequest request;
    net_proc->InitHttpRequest(request, QUrl(url));
    emit HttpGet(request);
}

void MsgCenterProc::sendReadMark(const QString &url)
{
    QNetworkRequest request;
    net_proc->InitHttpRequest(request, QUrl(url));
    SendOnce::mark(request);
    emit HttpGet(request);
}

// ---- counts ----

void MsgCenterProc::queryMsgNum()
{
    unread_total = invalid_num;
    ++m_generation;
    m_typeIn = false;
    m_anounceIn = false;
    m_typeSum = 0;
    m_anounceCount = 0;
    m_typesRequested = CommonData::getInstance()->isShopLocated();
    if (m_typesRequested)
        queryMsgTypeNum(m_generation);
    queryAnounceNum(m_generation);
}

void MsgCenterProc::queryMsgTypeNum(int generation)
{
    const QString url
        = RouterEnvelope::methodUrl(QStringLiteral("vesmor.custom.messagetype.query"));
    KeyedAnswer::get(url, this, [this, generation](const KeyedAnswer::Reply &reply) {
        if (reply.ok)
            onCountReply(generation, true, reply.data, reply.url);
        else
            onCountFailed(generation, reply.timedOut());
    });
}

void MsgCenterProc::queryAnounceNum(int generation)
{
    const QString url = CommonData::getInstance()->getBasepath(true)
        + QStringLiteral("zorpweb/contract/message/unReadCount/_");
    KeyedAnswer::get(url, this, [this, generation](const KeyedAnswer::Reply &reply) {
        if (reply.ok)
            onCountReply(generation, false, reply.data, reply.url);
        else
            onCountFailed(generation, reply.timedOut());
    });
}

void MsgCenterProc::onCountFailed(int generation, bool timedOut)
{
    if (generation != m_generation)
        return;
    // Once per query: the other half's answer belongs to no query any more.
    ++m_generation;
    m_typeIn = m_anounceIn = false;
    qDebug() << "MsgCenterProc: count query failed" << (timedOut ? "(time limit)" : "");
    emit msgNumFailed(timedOut);
}

void MsgCenterProc::onCountReply(int generation,
                                 bool typeCounts,
                                 const QByteArray &data,
                                 const QUrl &url)
{
    if (generation != m_generation) {
        qDebug() << "MsgCenterProc: count reply of an earlier query dropped";
        return;
    }
    const QJsonObject object = QJsonDocument::fromJson(data).object();
    if (typeCounts) {
        QJsonValue body;
        if (RouterEnvelope::isNoResult(data))
            body = kNoResult;
        else
            body = object.value(QLatin1String("vm_responseContent"))
                       .toObject()
                       .value(QLatin1String("vm_body"))
                       .toObject()
                       .value(QLatin1String("queryMessageType"));
        msgTypeNumProc(url, QStringLiteral("queryMessageType"), body);
    } else {
        QJsonValue body(object);
        anounceNumProc(url, QStringLiteral("unReadCount"), body);
    }
}

void MsgCenterProc::msgCenterProc(QString req_type,
                                  QUrl cur_url,
                                  QJsonValue jv_body,
                                  QJsonValue jv_header)
{
    Q_UNUSED(jv_header)
    if (req_type == QLatin1String("queryMessageType") || req_type == QLatin1String("unReadCount")) {
        // Count replies are read through their own query; one without a query is stale.
        qDebug() << "MsgCenterProc: unmatched count reply" << req_type;
    } else if (req_type == QLatin1String("queryMessage")) {
        if (jv_body.toString() == kNoResult)
            emit msgNumResult(no_data, 1, 0);
    } else if (req_type == QLatin1String("queryAnnouncement")) {
        annouceProc(cur_url, req_type, jv_body);
    } else if (req_type == QLatin1String("updateMessage")) {
        qDebug() << "jv_body: "
                 << (jv_body.isString() ? jv_body.toString() : QStringLiteral("reply"));
    } else if (req_type == QLatin1String("announce/readAnnounce")) {
        anounceStateProc(cur_url, req_type, jv_body);
    }
}

void MsgCenterProc::msgTypeNumProc(QUrl cur_url, QString req_type, QJsonValue &jv_body)
{
    Q_UNUSED(req_type)
    if (jv_body.toString() == kNoResult) {
        emit msgNumResult(no_data, 1, 0);
        return;
    }
    const QJsonArray typeList = jv_body.toObject().value(QLatin1String("typeList")).toArray();
    if (typeList.isEmpty()) {
        OnlineLog::getInstance()->addNewData(
            cur_url.toString(), QString::fromUtf8(QJsonDocument(jv_body.toObject()).toJson()));
        onCountFailed(m_generation, false);
        return;
    }
    type_map.clear();
    type_list.clear();
    qlonglong sum = 0;
    for (const QJsonValue &value : typeList) {
        const QJsonObject type = value.toObject();
        const QString name = type.value(QLatin1String("categoryName")).toString();
        type_map.insert(name, type);
        if (name == anounce_name) {
            anounce_type_name = name;
            anounce_type = type;
            continue;
        }
        sum += wholeNumber(type.value(QLatin1String("unReadNum")));
        type_list.append(MsgNameType {name, type});
    }
    m_typeSum = sum;
    m_typeIn = true;
    joinCounts();
}

void MsgCenterProc::anounceNumProc(QUrl cur_url, QString req_type, QJsonValue &jv_body)
{
    Q_UNUSED(cur_url)
    Q_UNUSED(req_type)
    const QJsonObject reply = jv_body.toObject();
    if (reply.contains(QLatin1String("unReadCount")))
        return;
    m_anounceCount = wholeNumber(reply.value(QLatin1String("totalRecords")));
    anounce_type.insert(QStringLiteral("unReadNum"), QString::number(m_anounceCount));
    m_anounceIn = true;
    joinCounts();
}

void MsgCenterProc::joinCounts()
{
    if (m_typeIn && m_anounceIn) {
        anounce_type.insert(QStringLiteral("unReadNum"), QString::number(m_anounceCount));
        type_list.append(MsgNameType {anounce_type_name, anounce_type});
        unread_total = double(m_typeSum + m_anounceCount);
        // A second reply of the same query must not add the entry again.
        m_typeIn = m_anounceIn = false;
        ++m_generation;
        emit msgNumResult(has_data, 1, qlonglong(unread_total));
        return;
    }
    unread_total = double(m_typeIn ? m_typeSum : m_anounceCount);
}

void MsgCenterProc::pushMsgProc(int op_code, int err_code, QJsonObject jv_body, int param)
{
    Q_UNUSED(op_code)
    Q_UNUSED(err_code)
    Q_UNUSED(param)
    if (jv_body.value(QLatin1String("type")).toVariant().toString()
        != QLatin1String("pc_msgcenter_msgnum"))
        return;
    push_unread_map[anounce_name] = number(jv_body.value(QLatin1String("unReadNoticeNum")));
    for (const QJsonValue &value : jv_body.value(QLatin1String("cateList")).toArray()) {
        const QJsonObject category = value.toObject();
        push_unread_map[category.value(QLatin1String("categoryCode")).toVariant().toString()]
            = number(category.value(QLatin1String("unReadNum")));
    }
    calcUnreadNum();
}

void MsgCenterProc::calcUnreadNum()
{
    double total = 0;
    for (const double value : qAsConst(push_unread_map))
        total += value;
    unread_total = total;
    qDebug() << "MsgCenterProc::calcUnreadNum: " << push_unread_map;
    emit signalUpdateUnreadNum(has_data, 1, qlonglong(unread_total), true);
}

int MsgCenterProc::getCategory(QVector<MsgNameType> &categories)
{
    if (type_list.isEmpty())
        return -1;
    categories = type_list;
    return 0;
}

int MsgCenterProc::getCategory(QStringList &codes)
{
    for (const MsgNameType &type : qAsConst(type_list))
        codes << type.type_data.value(QLatin1String("categoryCode")).toVariant().toString();
    return 0;
}

QString MsgCenterProc::getSecName(QString msgTypeId)
{
    for (auto it = type_map.constBegin(); it != type_map.constEnd(); ++it) {
        if (it.value().value(QLatin1String("categoryCode")).toVariant().toString() == msgTypeId)
            return it.value().value(QLatin1String("categoryName")).toString();
    }
    return QString();
}

QString MsgCenterProc::getAllSecName()
{
    QStringList codes;
    getCategory(codes);
    return codes.join(QLatin1Char(','));
}

// ---- pages ----

void MsgCenterProc::queryMsgList(QString sec_name, int page_num)
{
    if (sec_name.contains(QStringLiteral("Toravi公告"))) {
        anounce_name = sec_name;
        getAnouncement(page_num);
        return;
    }
    const QString code = type_map.contains(sec_name)
        ? type_map.value(sec_name).value(QLatin1String("categoryCode")).toVariant().toString()
        : QString();
    if (msg_query_mode == 1) {
        // Keyed, so that its failure comes back to the page that asked as well as its answer.
        const QString url
            = PopMsgProc::pageUrl(CommonData::getInstance()->getBasepath(true), code, page_num);
        const QString key = KeyedAnswer::get(
            url, this, [this, sec_name, page_num](const KeyedAnswer::Reply &reply) {
                onPopPage(sec_name, page_num, reply);
            });
        if (key.isEmpty())
            emit msgsCenListFailed(sec_name, page_num);
        return;
    }
    const QJsonObject params {{QStringLiteral("messageCode"), code},
                              {QStringLiteral("pageNo"), QString::number(page_num)},
                              {QStringLiteral("pageSize"), QStringLiteral("10")}};
    const QString url
        = RouterEnvelope::methodUrl(QStringLiteral("vesmor.custom.messagepc.query"), params);
    qDebug() << "get msgs" << code << page_num;
    sendGet(url);
}

void MsgCenterProc::onPopPage(const QString &name, int page, const KeyedAnswer::Reply &reply)
{
    if (!reply.ok) {
        qDebug() << "MsgCenterProc: message page not read" << page << reply.error;
        emit msgsCenListFailed(name, page);
        return;
    }
    const QJsonValue result
        = QJsonDocument::fromJson(reply.data).object().value(QLatin1String("result"));
    const QJsonObject content = result.toObject();
    if (!result.isObject()) {
        OnlineLog::getInstance()->addNewData(reply.url.path(), QStringLiteral("no result"));
        emit msgsCenListFailed(name, page);
        return;
    }
    if (wholeNumber(content.value(QLatin1String("totalRecords"))) == 0) {
        qDebug() << "empty pop msg";
        emit msgsCenList(no_data, name, page, 0);
        emit msgNumResult(no_data, 1, 0);
        return;
    }
    // A page of another category or page number, or without messages, is not the one asked.
    const QJsonArray list = content.value(QLatin1String("list")).toArray();
    const QString code = list.isEmpty()
        ? QString()
        : list.first().toObject().value(QLatin1String("typeId")).toVariant().toString();
    if (list.isEmpty() || getSecName(code) != name
        || content.value(QLatin1String("page")).toVariant().toInt() != page) {
        qDebug() << "MsgCenterProc: message page of the wrong shape" << page;
        emit msgsCenListFailed(name, page);
        return;
    }
    newMsgCenterListProc(QStringLiteral("query.action"), reply.url, content);
}

void MsgCenterProc::getAnouncement(int page_num)
{
    const QJsonObject params {{QStringLiteral("pageNo"), QString::number(page_num)},
                              {QStringLiteral("pageSize"), QStringLiteral("10")},
                              {QStringLiteral("terminalType"), QStringLiteral("PC")}};
    qDebug() << "get Anounc:" << page_num;
    const QString name = anounce_name;
    const QString key = KeyedAnswer::get(
        RouterEnvelope::methodUrl(QStringLiteral("vesmor.custom.announcement.query"), params),
        this,
        [this, name, page_num](const KeyedAnswer::Reply &reply) {
            onAnnouncementPage(name, page_num, reply);
        });
    if (key.isEmpty())
        emit msgsCenListFailed(name, page_num);
}

void MsgCenterProc::onAnnouncementPage(const QString &name,
                                       int page,
                                       const KeyedAnswer::Reply &reply)
{
    if (!reply.ok) {
        qDebug() << "MsgCenterProc: announcement page not read" << page << reply.error;
        emit msgsCenListFailed(name, page);
        return;
    }
    if (RouterEnvelope::isNoResult(reply.data)) {
        emit msgsCenList(no_data, name, page, 0);
        emit msgNumResult(no_data, 1, 0);
        return;
    }
    const QJsonObject content = QJsonDocument::fromJson(reply.data)
                                    .object()
                                    .value(QLatin1String("vm_responseContent"))
                                    .toObject();
    const bool listed = content.value(QLatin1String("vm_body"))
                            .toObject()
                            .value(QLatin1String("queryAnnouncement"))
                            .isArray();
    const int answered = content.value(QLatin1String("vm_head"))
                             .toObject()
                             .value(QLatin1String("pageNo"))
                             .toVariant()
                             .toInt();
    if (!listed || answered != page || name != anounce_name) {
        qDebug() << "MsgCenterProc: announcement page of the wrong shape" << page;
        emit msgsCenListFailed(name, page);
        return;
    }
    QJsonValue body(content);
    annouceProc(reply.url, QStringLiteral("queryAnnouncement"), body);
}

void MsgCenterProc::msgCenterListProc(QString req_type, QUrl cur_url, QString data)
{
    Q_UNUSED(cur_url)
    // Router message pages are not queried by this client (the pop-message query serves them).
    qDebug() << "MsgCenterProc::msgCenterListProc: unrequested page" << req_type << data.size();
}

void MsgCenterProc::newMsgCenterListProc(QString req_type, QUrl cur_url, QJsonObject jv_body)
{
    Q_UNUSED(req_type)
    Q_UNUSED(cur_url)
    const int page = jv_body.value(QLatin1String("page")).toVariant().toInt();
    const double pageSize = number(jv_body.value(QLatin1String("pageSize")));
    const double total = number(jv_body.value(QLatin1String("totalRecords")));
    int pageCount = pageSize > 0 ? int(qCeil(total / pageSize)) : 0;
    pageCount = qMax(1, pageCount);
    const QJsonArray list = jv_body.value(QLatin1String("list")).toArray();
    const QString code = list.isEmpty()
        ? QString()
        : list.first().toObject().value(QLatin1String("typeId")).toVariant().toString();
    msgCenterStr entry;
    entry.list_type = 1;
    entry.msg_list = list;
    entry.page_data = jv_body;
    msg_page_cache[code][page] = entry;
    emit msgsCenList(has_data, getSecName(code), page, pageCount);
}

void MsgCenterProc::annouceProc(QUrl cur_url, QString req_type, QJsonValue &jv_body)
{
    Q_UNUSED(cur_url)
    Q_UNUSED(req_type)
    if (jv_body.toString() == kNoResult) {
        emit msgNumResult(no_data, 1, 0);
        return;
    }
    const QJsonObject content = jv_body.toObject();
    const QJsonObject head = content.value(QLatin1String("vm_head")).toObject();
    const int page = head.value(QLatin1String("pageNo")).toInt();
    const int pageTotal = head.value(QLatin1String("pageTotal")).toInt();
    const QJsonArray list = content.value(QLatin1String("vm_body"))
                                .toObject()
                                .value(QLatin1String("queryAnnouncement"))
                                .toArray();
    QString code;
    for (const QJsonObject &type : qAsConst(type_map)) {
        if (type.value(QLatin1String("categoryName")).toString() == anounce_name) {
            code = type.value(QLatin1String("categoryCode")).toVariant().toString();
            break;
        }
    }
    msgCenterStr entry;
    entry.list_type = 0;
    entry.msg_list = list;
    entry.page_data = content;
    msg_page_cache[code][page] = entry;
    emit msgsCenList(has_data, anounce_name, page, pageTotal);
}

int MsgCenterProc::getMsgList(QJsonArray &out, QString sec_name, int page, int &list_type)
{
    if (!type_map.contains(sec_name))
        return -1;
    const QString code
        = type_map.value(sec_name).value(QLatin1String("categoryCode")).toVariant().toString();
    const auto category = msg_page_cache.constFind(code);
    if (category == msg_page_cache.constEnd() || !category->contains(page))
        return -1;
    const msgCenterStr entry = category->value(page);
    out = entry.msg_list;
    list_type = entry.list_type;
    return 0;
}

int MsgCenterProc::exceptMsgList(QString sec_name, int page_no)
{
    QJsonArray unused;
    int type = 0;
    return getMsgList(unused, sec_name, page_no, type);
}

int MsgCenterProc::getMsgDetail(QString title, QString url)
{
    if (url.isEmpty())
        return -1;
    if (url.contains(QLatin1String("showNotice"))) {
        const QString inner = CommonMethod::getInstance()->getAnounceUrl(url);
        if (inner.isEmpty())
            return -1;
        qDebug() << "getMsgDetail: signed notice";
        emit addpage(title, inner);
        return 0;
    }
    if (!MessageLinks::isOpenable(url)) {
        qDebug() << "getMsgDetail: link outside the platform refused";
        return -1;
    }
    qDebug() << "!getMsgDetail: " << QUrl(url).path();
    emit addpage(title, url);
    return 0;
}

// ---- read state ----

QString MsgCenterProc::messageUpdateUrl(QJsonObject request)
{
    request.insert(QStringLiteral("lastTime"),
                   QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    request.insert(QStringLiteral("operType"), QStringLiteral("R"));
    return RouterEnvelope::methodUrl(QStringLiteral("vesmor.custom.message.update"), request);
}

void MsgCenterProc::sendMessageUpdate(QJsonObject request)
{
    sendReadMark(messageUpdateUrl(std::move(request)));
}

void MsgCenterProc::reportAllRead()
{
    // Both reports must reach the server before anything counts as read: the window clears
    // its counts on the answer, and keeps them when either report failed.
    const int generation = ++m_readAllGeneration;
    struct Outcome
    {
        int pending = 2;
        bool ok = true;
    };
    auto outcome = std::make_shared<Outcome>();
    const auto settle = [this, generation, outcome](bool ok) {
        outcome->ok = outcome->ok && ok;
        if (--outcome->pending > 0 || generation != m_readAllGeneration)
            return;
        qDebug() << "MsgCenterProc: all-read report" << (outcome->ok ? "done" : "failed");
        emit msgAllReadResult(outcome->ok);
    };
    const QString announcements
        = anounceReadUrl(CommonData::getInstance()->getBasepath(true), QStringList());
    const QString sentAnnouncements = KeyedAnswer::getOnce(
        announcements, this, [this, settle](const KeyedAnswer::Reply &reply) {
            const bool ok = reply.ok && QJsonDocument::fromJson(reply.data).isObject();
            if (ok) {
                QJsonValue body;
                anounceStateProc(reply.url, QStringLiteral("announce/readAnnounce"), body);
            }
            settle(ok);
        });
    if (sentAnnouncements.isEmpty())
        settle(false);
    const QString update
        = messageUpdateUrl(QJsonObject {{QStringLiteral("messageTypeCode"), getAllSecName()}});
    const QString sentUpdate
        = KeyedAnswer::getOnce(update, this, [settle](const KeyedAnswer::Reply &reply) {
              const bool answered = reply.ok
                  && QJsonDocument::fromJson(reply.data)
                         .object()
                         .value(QLatin1String("vm_responseContent"))
                         .isObject();
              settle(answered
                     && (!RouterEnvelope::hasError(reply.data)
                         || RouterEnvelope::isNoResult(reply.data)));
          });
    if (sentUpdate.isEmpty())
        settle(false);
}

int MsgCenterProc::updateMsgState(int update_type, QString sec_msg_name, QString msg_id)
{
    if (update_type == 0) {
        reportAllRead();
        return 0;
    }
    if (update_type == 1) {
        if (!type_map.contains(sec_msg_name))
            return -1;
        if (sec_msg_name == QStringLiteral("Toravi公告")) {
            updateAnounceState(QStringList {msg_id});
            return 0;
        }
        sendMessageUpdate(QJsonObject {{QStringLiteral("messageTypeCode"),
                                        type_map.value(sec_msg_name)
                                            .value(QLatin1String("categoryCode"))
                                            .toVariant()
                                            .toString()},
                                       {QStringLiteral("messageId"), msg_id}});
        return 0;
    }
    sendMessageUpdate(QJsonObject());
    return 0;
}

int MsgCenterProc::updatePopMsgState(QString msg_TypeCode, QString msg_id)
{
    const QJsonObject request {{QStringLiteral("messageTypeCode"), msg_TypeCode},
                               {QStringLiteral("msgUuid"), msg_id}};
    qDebug() << "MsgCenterProc::updatePopMsgState type" << msg_TypeCode;
    sendMessageUpdate(request);
    return 0;
}

QString MsgCenterProc::anounceReadUrl(const QString &root, const QStringList &ids)
{
    QStringList encoded;
    for (const QString &id : ids)
        encoded << QString::fromLatin1(QUrl::toPercentEncoding(id));
    return root + QStringLiteral("contract/announce/readAnnounce?noticeId=")
        + encoded.join(QStringLiteral(",%20"));
}

void MsgCenterProc::updateAnounceState(QStringList msg_id_list)
{
    sendReadMark(anounceReadUrl(CommonData::getInstance()->getBasepath(true), msg_id_list));
}

void MsgCenterProc::anounceStateProc(QUrl cur_url, QString req_type, QJsonValue &jv_body)
{
    Q_UNUSED(jv_body)
    qDebug() << "MsgCenterProc::updateMessageState: " << cur_url.path() << req_type;
    const QString noticeIds = cur_url.query(QUrl::FullyDecoded);
    const int commas = noticeIds.count(QLatin1Char(','));
    if (commas == 0) {
        push_unread_map[anounce_name] = 0;
        return;
    }
    // Several ids were read: each of them counted once.
    push_unread_map[anounce_name] = qMax(0.0, push_unread_map.value(anounce_name) - (commas + 1));
}
