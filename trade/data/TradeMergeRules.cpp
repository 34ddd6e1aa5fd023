/*
 * Keeps the rules that say which order fields must match for orders to be merged, as a map from
 * field name to display label. The map starts with three built-in fields and is replaced whole
 * when the server's reply to a query brings a usable, changed rule text; the control manager is
 * then notified. The rule sentence is built from whatever the map holds at that moment. The
 * express code lookup is separate and reads the order API's stored data instead.
 */
#include "TradeMergeRules.h"

#include "TransactioApi.h"
#include "app/CommonData.h"
#include "app/ControlManagerClass.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

// A missing or non-string flag reads as an empty string, so it counts as a refusal.
bool accepted(const QJsonObject &reply)
{
    return reply.value(QLatin1String("returnFlag")).toString() == QLatin1String("Y");
}

QString text(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}

QMap<QString, QVariant> startRules()
{
    return {{QStringLiteral("customername"), QStringLiteral("收件人姓名")},
            {QStringLiteral("mobphonenum"), QStringLiteral("收件人手机")},
            {QStringLiteral("customerAddress"), QStringLiteral("收件人地址")}};
}

} // namespace

TradeMergeRules *TradeMergeRules::getInstance()
{
    // Created on the first call and never deleted, so it stays valid until the process ends.
    static TradeMergeRules *instance = new TradeMergeRules;
    return instance;
}

TradeMergeRules::TradeMergeRules()
    : m_mergeRules(startRules())
{ }

// The field names a server rule may use; matching is exact and case-sensitive.
const QStringList &TradeMergeRules::mergeRuleFields()
{
    static const QStringList fields {QStringLiteral("countFreight"),
                                     QStringLiteral("orderCode"),
                                     QStringLiteral("orderTotalStatus"),
                                     QStringLiteral("saleTime"),
                                     QStringLiteral("username"),
                                     QStringLiteral("totalPayment"),
                                     QStringLiteral("mdmregioncode"),
                                     QStringLiteral("mdmcitycode"),
                                     QStringLiteral("mdmdistrictcode"),
                                     QStringLiteral("mdmregionname"),
                                     QStringLiteral("mdmcityname"),
                                     QStringLiteral("mdmdistrictname"),
                                     QStringLiteral("customername"),
                                     QStringLiteral("mobphonenum"),
                                     QStringLiteral("zipcode"),
                                     QStringLiteral("memoinformation"),
                                     QStringLiteral("orderremark"),
                                     QStringLiteral("customerAddress")};
    return fields;
}

// For any supplier type other than LP no request is sent and the current rules stay in force.
void TradeMergeRules::queryMergeShipment()
{
    if (CommonData::getInstance()->getUserInfo().supplierType != QLatin1String("LP"))
        return;
    const QString url = CommonData::getInstance()->getBasepath(true)
        + QLatin1String("zorpweb/gateway/CombinedShipments/merge/query?meger=")
        + QString::fromLatin1(
                            QUrl::toPercentEncoding(QStringLiteral("{\"serviceCode\":\"LS80\"}")));
    // Only the latest query is answered.
    m_mergeKey = KeyedAnswer::get(url, this, [this](const KeyedAnswer::Reply &reply) {
        // m_mergeKey is read when the reply arrives, so a newer query has overwritten it by then
        // and the older reply is dropped.
        if (reply.key == m_mergeKey && reply.ok)
            mergeReply(QJsonDocument::fromJson(reply.data).object());
    });
}

QString TradeMergeRules::tradeMergeRulesTxt() const
{
    QStringList names;
    // QMap iterates in key order, not insertion order: the starting rules give 收件人地址、收件人姓名、收件人手机,
    // since customerAddress sorts before customername.
    for (const QVariant &value : m_mergeRules)
        names << value.toString();
    // The map is empty after a reply that named only unknown fields.
    if (names.isEmpty())
        return QStringLiteral("合并规则：订单中收件人地址、收件人姓名、收件人手机相同时合并为一单");
    return QStringLiteral("合并规则：订单中%1相同时合并为一单")
        .arg(names.join(QStringLiteral("、")));
}

QString TradeMergeRules::getExpressCodeForExpressName(const QString &name) const
{
    QJsonObject stored;
    TransactioApi::getInstance()->getStoredData(2, stored);
    const QJsonArray list = stored.value(QLatin1String("expresslist")).toArray();
    for (const QJsonValue &value : list) {
        const QJsonObject express = value.toObject();
        const QString expressName = text(express, "expressCompanyName");
        // Without this skip, an empty name would match an unnamed entry.
        if (expressName.isEmpty())
            continue;
        if (expressName == name)
            return text(express, "expressCompanyCode");
    }
    qDebug() << "getExpressCodeForExpressName"
             << " not found expressname = " << name;
    return QString();
}

void TradeMergeRules::mergeReply(const QJsonObject &reply)
{
    if (!accepted(reply))
        return;
    const QString rules = reply.value(QLatin1String("meger"))
                              .toObject()
                              .value(QLatin1String("rulesContent"))
                              .toString();
    if (rules.isEmpty() || rules == m_lastRules)
        return;
    // rulesContent is a string that itself holds JSON, hence the second parse. Malformed text
    // gives an empty object and leaves the old rules untouched.
    const QJsonObject members = QJsonDocument::fromJson(rules.toUtf8()).object();
    if (members.isEmpty())
        return;
    QMap<QString, QVariant> map;
    for (auto it = members.constBegin(); it != members.constEnd(); ++it) {
        // With mobphonenum and an unlisted key foo in the reply, only mobphonenum is kept.
        if (mergeRuleFields().contains(it.key()))
            map.insert(it.key(), it.value().toVariant());
    }
    m_mergeRules = map;
    m_lastRules = rules;
    // Comes last, so that a listener asking for the rule text gets the new rules.
    ControlManagerClass::getInstance()->NotifyTradeOrderRuleChanged();
}
