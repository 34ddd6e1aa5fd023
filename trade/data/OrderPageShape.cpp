#include "OrderPageShape.h"

#include "app/ReplyShape.h"

#include <QJsonArray>

namespace {
// These keys may be absent, but a present one has to be a text: the store writes any other type as
// empty text, which would wipe the stored value unnoticed.
const char *const kOrderTexts[] = {"orderTotalStatus",
                                   "saleTime",
                                   "username",
                                   "mdmregioncode",
                                   "mdmcitycode",
                                   "mdmdistrictcode",
                                   "mdmregionname",
                                   "mdmcityname",
                                   "mdmdistrictname",
                                   "detailaddress",
                                   "customername",
                                   "mobphonenum",
                                   "phonenum",
                                   "zipcode",
                                   "memoinformation",
                                   "orderremark",
                                   "customerAddress"};
const char *const kOrderAmounts[] = {"countFreight", "totalPayment"};
const char *const kLineTexts[] = {"fpsdeliveryflag",
                                  "orderCode",
                                  "orderLineStatus",
                                  "commoditycode",
                                  "productName",
                                  "o2oOrderType",
                                  "isprosupplierdelivery",
                                  "expressno",
                                  "hwgflag",
                                  "sendType",
                                  "returnFlag",
                                  "expresscompanycode",
                                  "expressComany",
                                  "overduemark",
                                  "saleTime"};
const char *const kLineAmounts[] = {"payAmount", "unitPrice", "transportfee"};
const char *const kLineCounts[] = {"saleNum", "remindshipnum"};

// Amounts and counts travel as texts; an empty one is allowed, another type is not.
bool numberText(const QJsonValue &value, double max, bool whole)
{
    // A JSON number is refused even when its value would fit, because the store keeps strings only
    // for these fields and would write an empty text for it.
    return ReplyShape::isAbsent(value)
        || (value.isString() && ReplyShape::isNumberOrAbsent(value, max, whole));
}
} // namespace

// One bad order makes the whole page faulty, since the loop stops at the first fault and returns
// it.
QString
OrderPageShape::pageFault(const QJsonObject &reply, const QString &listKey, const QString &totalKey)
{
    const QJsonValue orders = reply.value(listKey);
    if (!orders.isArray())
        return listKey + QStringLiteral(" is no list");
    // An empty totalKey means the caller does not page by a total, so none is demanded.
    if (!totalKey.isEmpty() && !ReplyShape::isCount(reply.value(totalKey), ReplyShape::MaxCount))
        return totalKey + QStringLiteral(" is no count");
    const QJsonArray list = orders.toArray();
    for (int i = 0; i < list.size(); ++i) {
        const QJsonValue order = list.at(i);
        const QString fault
            = order.isObject() ? orderFault(order.toObject()) : QStringLiteral("no object");
        if (!fault.isEmpty())
            return QStringLiteral("order %1: %2").arg(i).arg(fault);
    }
    return QString();
}

QString OrderPageShape::orderFault(const QJsonObject &order)
{
    // The code is the key under which the order is stored; an order without one would be skipped
    // there silently.
    if (!ReplyShape::isCode(order.value(QLatin1String("orderCode")), false))
        return QStringLiteral("orderCode missing");
    for (const char *key : kOrderTexts) {
        if (!ReplyShape::isTextOrAbsent(order.value(QLatin1String(key))))
            return QLatin1String(key) + QStringLiteral(" is no text");
    }
    for (const char *key : kOrderAmounts) {
        if (!numberText(order.value(QLatin1String(key)), ReplyShape::MaxAmount, false))
            return QLatin1String(key) + QStringLiteral(" out of range");
    }
    const QJsonValue lines = order.value(QLatin1String("orderDetail"));
    // An order without lines is valid. The store then keeps the product names and return flag it
    // already holds for that order.
    if (ReplyShape::isAbsent(lines))
        return QString();
    if (!lines.isArray())
        return QStringLiteral("orderDetail is no list");
    const QJsonArray list = lines.toArray();
    for (int i = 0; i < list.size(); ++i) {
        const QJsonValue line = list.at(i);
        const QString fault
            = line.isObject() ? lineFault(line.toObject()) : QStringLiteral("no object");
        if (!fault.isEmpty())
            return QStringLiteral("line %1: %2").arg(i).arg(fault);
    }
    return QString();
}

QString OrderPageShape::lineFault(const QJsonObject &line)
{
    // Lines are stored under this number, as orders are under their code, so it is the one field a
    // line must have.
    if (!ReplyShape::isCode(line.value(QLatin1String("omsitemno")), false))
        return QStringLiteral("omsitemno missing");
    for (const char *key : kLineTexts) {
        if (!ReplyShape::isTextOrAbsent(line.value(QLatin1String(key))))
            return QLatin1String(key) + QStringLiteral(" is no text");
    }
    for (const char *key : kLineAmounts) {
        if (!numberText(line.value(QLatin1String(key)), ReplyShape::MaxAmount, false))
            return QLatin1String(key) + QStringLiteral(" out of range");
    }
    // Counts differ from amounts in two ways: they have their own upper limit, and they are
    // checked as whole numbers.
    for (const char *key : kLineCounts) {
        if (!numberText(line.value(QLatin1String(key)), ReplyShape::MaxCount, true))
            return QLatin1String(key) + QStringLiteral(" out of range");
    }
    return QString();
}
