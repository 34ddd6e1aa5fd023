/*
 * Turns the JSON of an order and of a logistics reply into plain records. For an order, parseOrder
 * reads each line through fromLine, asks isDeliverable about it, and then either lists it as
 * undelivered, groups it into a package or drops it. For a reply, parseLogistics builds one trace
 * per express number. The functions keep nothing between calls except sendTypeName's constant
 * table, so they can be called in any order.
 */
#include "DeliveryRecords.h"

#include "OrderJson.h"

#include <QDateTime>

#include <algorithm>

using OrderJson::text;

DeliveryInfo_t DeliveryInfo_t::fromLine(const QJsonObject &line)
{
    DeliveryInfo_t info;
    info.deliveryTime = text(line, QStringLiteral("deliveryTime"));
    info.sendType = text(line, QStringLiteral("sendType"));
    info.hwgFlag = text(line, QStringLiteral("hwgFlag"));
    info.expresscompanycode = text(line, QStringLiteral("expresscompanycode"));
    info.expressComany = text(line, QStringLiteral("expressComany"));
    info.expressno = text(line, QStringLiteral("expressno"));
    info.productCode = text(line, QStringLiteral("productCode"));
    info.productName = text(line, QStringLiteral("productName"));
    info.receivezipCode = text(line, QStringLiteral("receivezipCode"));
    info.saleNum = text(line, QStringLiteral("saleNum"));
    info.otoOrderType = text(line, QStringLiteral("otoOrderType"));
    info.selfDeliveryName = text(line, QStringLiteral("selfDeliveryName"));
    info.selfDeliveryMobile = text(line, QStringLiteral("selfDeliveryMobile"));
    info.returnFlag = text(line, QStringLiteral("returnFlag"));
    info.complainFlag = text(line, QStringLiteral("complainFlag"));
    info.orderLineStatus = text(line, QStringLiteral("orderLineStatus"));
    info.orderLineNumber = text(line, QStringLiteral("orderLineNumber"));
    info.isProsupplierDelivery = text(line, QStringLiteral("isProsupplierDelivery"));
    info.logisticsOrderId = text(line, QStringLiteral("logisticsOrderId"));
    return info;
}

bool DeliveryInfo_t::isDeliverable() const
{
    // An empty value is treated differently per field: otoOrderType and returnFlag pass when
    // empty, hwgFlag and isProsupplierDelivery rule a line out only at the one value named, but
    // orderLineStatus must be exactly "10", so a line with no status is not deliverable.
    return orderLineStatus == QLatin1String("10")
        && (otoOrderType == QLatin1String("05") || otoOrderType.isEmpty())
        && (returnFlag == QLatin1String("0") || returnFlag.isEmpty())
        && hwgFlag != QLatin1String("01") && isProsupplierDelivery != QLatin1String("1")
        && expressno.isEmpty();
}

void DeliveryRecords::parseOrder(const QJsonObject &order,
                                 QList<DeliveryInfo_t> &undelivered,
                                 QList<DeliveryKey_t> &packages)
{
    // Both lists are emptied first, so a caller can pass the same ones again. If "orderDetail" is
    // missing or is not an array, the loop does not run and both stay empty.
    undelivered.clear();
    packages.clear();
    const QJsonArray lines = order.value(QStringLiteral("orderDetail")).toArray();
    for (const QJsonValue &value : lines) {
        const DeliveryInfo_t line = DeliveryInfo_t::fromLine(value.toObject());
        if (line.isDeliverable()) {
            undelivered.append(line);
            continue;
        }
        // A line that is not deliverable and has no waybill goes into neither list, for example
        // one with status "10" and returnFlag "1". The two results together can therefore hold
        // fewer lines than the order.
        if (line.expressno.isEmpty())
            continue;
        // Lines are matched on logisticsOrderId alone; the waybill is not compared. Lines with ids
        // A, B, A give package A with two lines and package B with one, in the order the ids first
        // appear.
        auto package = std::find_if(packages.begin(), packages.end(), [&](const DeliveryKey_t &k) {
            return k.logisticsOrderId == line.logisticsOrderId;
        });
        if (package != packages.end()) {
            package->lines.append(line);
        } else {
            // The package takes its delivery time from the first line that opens it; lines added
            // later leave it unchanged.
            DeliveryKey_t key;
            key.deliveryTime = line.deliveryTime;
            key.logisticsOrderId = line.logisticsOrderId;
            key.lines.append(line);
            packages.append(key);
        }
    }
}

QMap<QString, LogisticInfo_t> DeliveryRecords::parseLogistics(const QJsonObject &reply)
{
    QMap<QString, LogisticInfo_t> records;
    const QJsonArray list = reply.value(QStringLiteral("expressCompanyList")).toArray();
    for (const QJsonValue &value : list) {
        const QJsonObject entry = value.toObject();
        LogisticInfo_t info;
        info.expressCompany = text(entry, QStringLiteral("expressCompany"));
        info.expressCompanycode = text(entry, QStringLiteral("expressCompanycode"));
        // An entry without a "step" array still gets a record, with an empty trace, so its express
        // number can be found in the map.
        const QJsonArray steps = entry.value(QStringLiteral("step")).toArray();
        for (const QJsonValue &step : steps) {
            const QJsonObject object = step.toObject();
            info.step.append(qMakePair(text(object, QStringLiteral("statusTime")),
                                       text(object, QStringLiteral("statusContent"))));
        }
        records.insert(text(entry, QStringLiteral("expressNo")), info);
    }
    return records;
}

QString DeliveryRecords::sendTypeName(const QString &code)
{
    static const QMap<QString, QString> names = {
        {QStringLiteral("0"), QStringLiteral("在线下单")},
        {QStringLiteral("1"), QStringLiteral("自己联系物流")},
        {QStringLiteral("2"), QStringLiteral("无需物流")},
        {QStringLiteral("3"), QStringLiteral("其他物流")},
        {QStringLiteral("4"), QStringLiteral("电子面单发货")},
    };
    return names.value(code);
}

bool compareDeliveryTime(const DeliveryKey_t &first, const DeliveryKey_t &second)
{
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    const QDateTime a = QDateTime::fromString(first.deliveryTime, format);
    const QDateTime b = QDateTime::fromString(second.deliveryTime, format);
    // Two unreadable times compare as equal, since the result is false both ways round, which
    // keeps this usable as an ordering for std::sort. A time without seconds, such as "2024-01-02
    // 10:00", does not fit the format and sorts before the valid ones.
    if (!a.isValid())
        return b.isValid();
    if (!b.isValid())
        return false;
    return a < b;
}
