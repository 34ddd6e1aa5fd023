#include "MessageRoutes.h"

#include "FakeMarket.h"
#include "PushServer.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QMutexLocker>

const QString MessageRoutes::keyPath = QStringLiteral("/o2oweb/contract/config/appConfig");
const QString MessageRoutes::unreadCountPath
    = QStringLiteral("/zorpweb/contract/message/unReadCount/_");
const QString MessageRoutes::readAnnouncePath = QStringLiteral("/contract/announce/readAnnounce");
const QString MessageRoutes::popMessagePath
    = QStringLiteral("/zorpweb/contract/pc/message/query.action");
const QString MessageRoutes::typeSubPath
    = QStringLiteral("/zorpweb/contract/message/queryMessageTypeSub/");
const QString MessageRoutes::typeSetPath
    = QStringLiteral("/zorpweb/contract/message/queryMessageTypeSet/");
const QString MessageRoutes::setTypePath
    = QStringLiteral("/zorpweb/contract/message/setMessageType/");
const QString MessageRoutes::remindQueryPath
    = QStringLiteral("/zorpweb/contract/remindMode/query.action");
const QString MessageRoutes::remindSetPath
    = QStringLiteral("/zorpweb/contract/remindMode/set.action");
const QString MessageRoutes::pushControlPath = QStringLiteral("/fakecontrol/message/push");

namespace {

struct SecondLevel
{
    const char *parent;
    const char *id;
    const char *name;
    const char *subscribe;
};

const SecondLevel kSecondLevel[] = {
    {"MF01", "MF0101", "新订单提醒", "1"},
    {"MF01", "MF0102", "退款申请", "0"},
    {"MF01", "MF0103", "发货超时", "3"},
    {"MF02", "MF0201", "商品审核结果", "1"},
    {"MF02", "MF0202", "商品违规下架", "2"},
};

QString lastSegment(const QString &path, const QString &prefix)
{
    return path.mid(prefix.size());
}

} // namespace

MessageRoutes::MessageRoutes(FakeMarket &market)
    : m_market(market)
{
    for (const SecondLevel &type : kSecondLevel)
        m_subscriptions.insert(QLatin1String(type.id), QLatin1String(type.subscribe));
    m_remindModes.insert(QStringLiteral("MF01"), QStringLiteral("1"));
    m_remindModes.insert(QStringLiteral("MF02"), QStringLiteral("0"));
}

void MessageRoutes::install()
{
    FakeMarket &m = m_market;
    // Read reports go to the router; the pages remember them.
    QObject::connect(&m, &FakeMarket::requestReceived, [this](const FakeRequest &request) {
        if (request.routerMethod() == QLatin1String("vesmor.custom.message.update"))
            noteRead(request.routerParams());
    });
    m.setHandler("GET", keyPath, [this](const FakeRequest &) {
        return FakeReply::json(
            QJsonObject {{QStringLiteral("returnFlag"), QStringLiteral("Y")},
                         {QStringLiteral("publicKey"), m_market.publicKeyBody()}});
    });
    m.setHandler("GET", unreadCountPath, [this](const FakeRequest &) { return unreadCount(); });
    m.setHandler("GET", readAnnouncePath, [this](const FakeRequest &) {
        QMutexLocker lock(&m_mutex);
        m_unreadAnnouncements = 0;
        return FakeReply::json(QJsonObject {{QStringLiteral("successFlag"), QStringLiteral("Y")}});
    });
    m.setHandler("GET", popMessagePath, [this](const FakeRequest &request) {
        return popMessagePage(request);
    });
    m.setHandler("GET", remindQueryPath, [this](const FakeRequest &) { return remindQuery(); });
    m.setHandler(
        "GET", remindSetPath, [this](const FakeRequest &request) { return remindSet(request); });
    m.setHandler("GET", pushControlPath, [this](const FakeRequest &request) {
        return pushNewMessage(request);
    });
    m.setPrefixHandler("GET", typeSubPath, [this](const FakeRequest &) { return typeSub(); });
    m.setPrefixHandler(
        "GET", typeSetPath, [this](const FakeRequest &request) { return typeSet(request); });
    m.setPrefixHandler(
        "GET", setTypePath, [this](const FakeRequest &request) { return setType(request); });
}

void MessageRoutes::resetMessages()
{
    QMutexLocker lock(&m_mutex);
    m_pushed.clear();
    m_readIds.clear();
    m_readCategories.clear();
}

void MessageRoutes::setUnreadAnnouncements(int count)
{
    QMutexLocker lock(&m_mutex);
    m_unreadAnnouncements = count;
}

void MessageRoutes::markShopRead()
{
    QList<int> ids;
    for (const QString &code : {QStringLiteral("MF01"), QStringLiteral("MF02")}) {
        for (const QJsonValue &message : popMessages(code))
            ids << message.toObject().value(QLatin1String("id")).toInt();
    }
    QMutexLocker lock(&m_mutex);
    for (int id : qAsConst(ids))
        m_readIds.insert(id);
    m_unreadAnnouncements = 0;
}

void MessageRoutes::noteRead(const QJsonObject &params)
{
    const QString id = params.value(QLatin1String("messageId")).toVariant().toString();
    QMutexLocker lock(&m_mutex);
    if (!id.isEmpty()) {
        m_readIds.insert(id.toInt());
        return;
    }
    // Without an id: every message of the listed categories.
    const QString codes = params.value(QLatin1String("messageTypeCode")).toString();
    for (const QString &code : codes.split(QLatin1Char(','), Qt::SkipEmptyParts))
        m_readCategories.insert(code.trimmed());
}

bool MessageRoutes::isRead(const QString &code, int id) const
{
    QMutexLocker lock(&m_mutex);
    return m_readIds.contains(id) || m_readCategories.contains(code);
}

FakeReply MessageRoutes::unreadCount() const
{
    QMutexLocker lock(&m_mutex);
    return FakeReply::json(QJsonObject {{QStringLiteral("totalRecords"), m_unreadAnnouncements}});
}

namespace {

QJsonObject popMessage(const QString &code,
                       int id,
                       const QString &kind,
                       const QString &number,
                       const QDateTime &sent,
                       const QString &link)
{
    return QJsonObject {
        {QStringLiteral("typeId"), code},
        {QStringLiteral("id"), id},
        {QStringLiteral("templateCode"), QStringLiteral("PCmessageCentre01")},
        {QStringLiteral("groups"),
         QJsonArray {QJsonObject {{QStringLiteral("fields"),
                                   QJsonArray {kind, number, QStringLiteral("请及时处理")}}},
                     QJsonObject {{QStringLiteral("fields"),
                                   QJsonArray {QStringLiteral("单号：%1").arg(number),
                                               QStringLiteral("状态：待处理</br>来源：店铺")}}}}},
        {QStringLiteral("sendTime"), sent.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
        {QStringLiteral("linkUrl"), link},
        {QStringLiteral("state"), QStringLiteral("0")},
    };
}

QString kindOf(const QString &code)
{
    return code == QLatin1String("MF02") ? QStringLiteral("商品审核") : QStringLiteral("订单提醒");
}

} // namespace

QJsonArray MessageRoutes::popMessages(const QString &code) const
{
    // The grouped form of the message center: the first group's fields make the title, the
    // last group's fields the detail lines.
    const QDateTime now = QDateTime(QDate(2026, 12, 1), QTime(9, 0));
    QJsonArray list;
    {
        QMutexLocker lock(&m_mutex);
        list = m_pushed.value(code);
    }
    for (int i = 0; i < list.size(); ++i) {
        QJsonObject message = list.at(i).toObject();
        if (isRead(code, message.value(QLatin1String("id")).toInt()))
            message.insert(QStringLiteral("state"), QStringLiteral("1"));
        list.replace(i, message);
    }
    int count = 0;
    int firstId = 0;
    int unread = 0;
    if (code == QLatin1String("MF01")) {
        count = 12;
        firstId = 1001;
        unread = 3;
    } else if (code == QLatin1String("MF02")) {
        count = 3;
        firstId = 2001;
        unread = 2;
    }
    for (int i = 0; i < count; ++i) {
        QJsonObject message = popMessage(
            code,
            firstId + i,
            kindOf(code),
            QStringLiteral("T2026%1").arg(1000 + i),
            now.addSecs(-600 * i),
            m_market.url(QStringLiteral("/fakepage/message/%1-%2.htm").arg(code).arg(i + 1)));
        if (i >= unread || isRead(code, firstId + i))
            message.insert(QStringLiteral("state"), QStringLiteral("1"));
        list.append(message);
    }
    return list;
}

int MessageRoutes::unreadCount(const QString &code) const
{
    int unread = 0;
    for (const QJsonValue &message : popMessages(code))
        unread += message.toObject().value(QLatin1String("state")).toString() == QLatin1String("0");
    return unread;
}

FakeReply MessageRoutes::popMessagePage(const FakeRequest &request) const
{
    const QString code = request.queryValue(QStringLiteral("msgBigTypeId"));
    const int page = qMax(1, request.queryValue(QStringLiteral("pageNo")).toInt());
    int size = request.queryValue(QStringLiteral("pageSize")).toInt();
    if (size <= 0)
        size = 10;
    const QJsonArray all = popMessages(code);
    QJsonArray list;
    for (int i = (page - 1) * size; i < qMin(all.size(), page * size); ++i)
        list.append(all.at(i));
    return FakeReply::json(
        QJsonObject {{QStringLiteral("result"),
                      QJsonObject {{QStringLiteral("page"), QString::number(page)},
                                   {QStringLiteral("pageSize"), size},
                                   {QStringLiteral("totalRecords"), all.size()},
                                   {QStringLiteral("list"), list}}}});
}

QString MessageRoutes::subscription(const QString &msgTypeId) const
{
    QMutexLocker lock(&m_mutex);
    return m_subscriptions.value(msgTypeId);
}

QJsonArray MessageRoutes::remindModes() const
{
    QMutexLocker lock(&m_mutex);
    QJsonArray modes;
    for (auto it = m_remindModes.constBegin(); it != m_remindModes.constEnd(); ++it)
        modes.append(QJsonObject {{QStringLiteral("typeId"), it.key()},
                                  {QStringLiteral("remindMode"), it.value()}});
    return modes;
}

FakeReply MessageRoutes::typeSub() const
{
    const QJsonArray types {
        QJsonObject {
            {QStringLiteral("typeId"), QStringLiteral("MF01")},
            {QStringLiteral("name"), QStringLiteral("交易消息")},
            {QStringLiteral("iconUrl"), m_market.url(QStringLiteral("/fakeimg/message/MF01.png"))}},
        QJsonObject {{QStringLiteral("typeId"), QStringLiteral("MF02")},
                     {QStringLiteral("name"), QStringLiteral("商品消息")},
                     {QStringLiteral("iconUrl"),
                      m_market.url(QStringLiteral("/fakeimg/message/MF02.png"))}}};
    return FakeReply::json(QJsonObject {{QStringLiteral("result"), types}});
}

FakeReply MessageRoutes::typeSet(const FakeRequest &request) const
{
    const QString parent = lastSegment(request.path, typeSetPath);
    QJsonArray list;
    QMutexLocker lock(&m_mutex);
    for (const SecondLevel &type : kSecondLevel) {
        if (parent != QLatin1String(type.parent))
            continue;
        list.append(QJsonObject {
            {QStringLiteral("msgTypeId"), QLatin1String(type.id)},
            {QStringLiteral("typeName"), QString::fromUtf8(type.name)},
            {QStringLiteral("isSubscribe"), m_subscriptions.value(QLatin1String(type.id))}});
    }
    return FakeReply::json(QJsonObject {{QStringLiteral("typeList"), list}});
}

FakeReply MessageRoutes::setType(const FakeRequest &request)
{
    const QString tail = lastSegment(request.path, setTypePath);
    const QStringList halves = tail.split(QLatin1Char('_'));
    const QStringList ids = halves.value(0).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList flags = halves.value(1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (halves.size() != 2 || ids.size() != flags.size())
        return FakeReply::json(QJsonObject {{QStringLiteral("successFlag"), QStringLiteral("N")}});
    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < ids.size(); ++i) {
        const QString current = m_subscriptions.value(ids.at(i));
        if (current != QLatin1String("1") && current != QLatin1String("3"))
            continue; // fixed by the platform
        m_subscriptions.insert(ids.at(i),
                               flags.at(i) == QLatin1String("1") ? QStringLiteral("1")
                                                                 : QStringLiteral("3"));
    }
    return FakeReply::json(QJsonObject {{QStringLiteral("successFlag"), QStringLiteral("Y")}});
}

FakeReply MessageRoutes::pushNewMessage(const FakeRequest &request)
{
    // For manual runs: a new message of a category, as a notification and as new counts.
    const QString type = request.queryValue(QStringLiteral("typeId")).isEmpty()
        ? QStringLiteral("MF01")
        : request.queryValue(QStringLiteral("typeId"));
    const QString notice = PushServer::payloadFrame(QJsonObject {
        {QStringLiteral("firstLevelNametext"),
         type == QLatin1String("MF02") ? QStringLiteral("商品消息") : QStringLiteral("交易消息")},
        {QStringLiteral("messagetext"), QStringLiteral("您有一条新消息，请及时查看")},
        {QStringLiteral("typeId"), type}});
    int notices = 0;
    {
        // The new message is listed in its category's pages, and so counted there, once.
        QMutexLocker lock(&m_mutex);
        QJsonArray &pushed = m_pushed[type];
        const int id = (type == QLatin1String("MF02") ? 2501 : 1501) + pushed.size();
        const QString number = QStringLiteral("P2026%1").arg(id);
        pushed.prepend(popMessage(
            type,
            id,
            kindOf(type),
            number,
            QDateTime::currentDateTime(),
            m_market.url(QStringLiteral("/fakepage/message/%1-%2.htm").arg(type, number))));
        notices = m_unreadAnnouncements;
    }
    QJsonArray categories;
    for (const QString &code : {QStringLiteral("MF01"), QStringLiteral("MF02")})
        categories.append(QJsonObject {{QStringLiteral("categoryCode"), code},
                                       {QStringLiteral("unReadNum"), unreadCount(code)}});
    const QString counts = PushServer::payloadFrame(
        QJsonObject {{QStringLiteral("type"), QStringLiteral("pc_msgcenter_msgnum")},
                     {QStringLiteral("unReadNoticeNum"), notices},
                     {QStringLiteral("cateList"), categories}});
    // The push socket lives on the fake's own thread.
    QMetaObject::invokeMethod(
        &m_market,
        [this, notice, counts] {
            m_market.sendPush(notice);
            m_market.sendPush(counts);
        },
        Qt::QueuedConnection);
    return FakeReply::json(QJsonObject {{QStringLiteral("returnFlag"), QStringLiteral("Y")}});
}

FakeReply MessageRoutes::remindQuery() const
{
    return FakeReply::json(QJsonObject {{QStringLiteral("returnFlag"), QStringLiteral("Y")},
                                        {QStringLiteral("modes"), remindModes()}});
}

FakeReply MessageRoutes::remindSet(const FakeRequest &request)
{
    const QJsonArray modes
        = QJsonDocument::fromJson(request.queryValue(QStringLiteral("modes")).toUtf8()).array();
    QMutexLocker lock(&m_mutex);
    for (const QJsonValue &value : modes) {
        const QJsonObject mode = value.toObject();
        const QString type = mode.value(QLatin1String("typeId")).toString();
        const QString remind = mode.value(QLatin1String("remindMode")).toString();
        if (!type.isEmpty()
            && (remind == QLatin1String("0") || remind == QLatin1String("1")
                || remind == QLatin1String("2")))
            m_remindModes.insert(type, remind);
    }
    return FakeReply::json(QJsonObject {{QStringLiteral("successFlag"), QStringLiteral("Y")}});
}
