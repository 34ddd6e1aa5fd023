/*
 * Serves two GET endpoints from the market's order book: one corrects the waybill and company on
 * the named lines of an order, the other builds a logistics trace from those same lines. The
 * correction edits its own copy of the line array and hands it back to the book only after its
 * last check, so a refused request changes nothing. The trace is built anew from the book on each
 * request, so it follows earlier corrections. Both paths are registered as the program sends them
 * and as the fake receives them.
 */
#include "PackageRoutes.h"

#include "FakeMarket.h"
#include "OrderRoutes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringList>

namespace {
// A code outside the table comes back unchanged: "SF" gives the Chinese name, "XYZ" stays "XYZ"
// and an empty code stays empty.
QString companyName(const QString &code)
{
    static const QHash<QString, QString> names {
        {QStringLiteral("SF"), QStringLiteral("顺丰速运")},
        {QStringLiteral("ZTO"), QStringLiteral("中通快递")},
        {QStringLiteral("YTO"), QStringLiteral("圆通速递")},
        {QStringLiteral("DEF"), QStringLiteral("默认物流公司")},
        {QStringLiteral("OTHER"), QStringLiteral("其他")}};
    return names.value(code, code);
}

// Takes the strings of the array under key, so {"orderLineNumber":["1","2"]} gives "1" and "2".
// Malformed JSON, a missing key or a value that is no array gives an empty list, and an element
// that is no string becomes an empty string.
QStringList listOf(const QString &json, const QString &key)
{
    QStringList values;
    const QJsonArray array = QJsonDocument::fromJson(json.toUtf8()).object().value(key).toArray();
    for (const QJsonValue &value : array)
        values << value.toString();
    return values;
}

// Cuts off whichever form of the prefix the path carries. With prefix "//a/" the path "/a/77" does
// not match, so the three characters of "/a/" are dropped and "77" remains. The shorter form is
// not checked, so call this only for paths that matched one of the two.
QString tailOf(const QString &path, const QString &prefix)
{
    const QString single = OrderRoutes::received(prefix);
    return path.startsWith(prefix) ? path.mid(prefix.size()) : path.mid(single.size());
}
} // namespace

PackageRoutes::PackageRoutes(FakeMarket &market)
    : m_market(market)
{ }

void PackageRoutes::install()
{
    // Naming m_market inside the lambdas would capture this; the local pointer lets the handlers
    // work for as long as the market lives.
    FakeMarket *market = &m_market;
    for (const QString &path :
         {OrderRoutes::changeDeliveryPath, OrderRoutes::received(OrderRoutes::changeDeliveryPath)})
        m_market.setHandler(
            "GET", path, [market](const FakeRequest &r) { return changeDelivery(*market, r); });
    // The order code is the end of this path, hence a prefix handler; the correction above takes
    // its values from the query.
    for (const QString &path :
         {OrderRoutes::logisticsPath, OrderRoutes::received(OrderRoutes::logisticsPath)})
        m_market.setPrefixHandler(
            "GET", path, [market](const FakeRequest &r) { return logistics(*market, r); });
}

// The checks run in a fixed order, which decides the answer when several apply: empty waybill,
// unknown order, no matching line, waybill already in use.
FakeReply PackageRoutes::changeDelivery(FakeMarket &market, const FakeRequest &request)
{
    const QString code = request.queryValue(QStringLiteral("orderCode"));
    const QString expressNo = request.queryValue(QStringLiteral("expressNo"));
    const QString companyCode = request.queryValue(QStringLiteral("expressCompanyCode"));
    if (expressNo.isEmpty())
        return FakeReply::contractError(QStringLiteral("biz.param.invalid"),
                                        QStringLiteral("物流单号不能为空"));
    OrderBook &book = market.orders().book();
    const QJsonObject order = book.order(code);
    if (order.isEmpty())
        return FakeReply::contractError(QStringLiteral("biz.order.inexistence"),
                                        QStringLiteral("订单不存在"));
    // With no line named the set is empty and matches nothing, so the request ends in the refusal
    // for a missing package. This differs from OrderRoutes::ship, where naming none means all
    // lines.
    const QSet<QString> named = [&request] {
        const QStringList numbers = listOf(request.queryValue(QStringLiteral("orderLineNumbers")),
                                           QStringLiteral("orderLineNumber"));
        return QSet<QString>(numbers.cbegin(), numbers.cend());
    }();
    QJsonArray lines = order.value(QStringLiteral("orderDetail")).toArray();
    QSet<QString> oldNumbers;
    int changed = 0;
    for (int i = 0; i < lines.size(); ++i) {
        QJsonObject line = lines.at(i).toObject();
        const QString oldNo = line.value(QStringLiteral("expressno")).toString();
        // A line without a waybill has no package to correct. Naming one is no error by itself as
        // long as another named line has a waybill.
        if (!named.contains(line.value(QStringLiteral("omsitemno")).toString()) || oldNo.isEmpty())
            continue;
        // Must be noted before the overwrite below, because the duplicate check needs the numbers
        // being replaced.
        oldNumbers.insert(oldNo);
        line.insert(QStringLiteral("expressno"), expressNo);
        line.insert(QStringLiteral("expresscompanycode"), companyCode);
        line.insert(QStringLiteral("expressComany"), companyName(companyCode));
        // The line is a copy, so the edit reaches the array only through this replace.
        lines.replace(i, line);
        ++changed;
    }
    if (changed == 0)
        return FakeReply::contractError(QStringLiteral("biz.orderDelivery.line:inexistence"),
                                        QStringLiteral("包裹不存在"));
    // The book still holds the old lines here. Correcting only the company of a package with
    // waybill "A1" sends "A1" again; it is among the old numbers and passes, while a new number
    // the book already uses is refused.
    if (!oldNumbers.contains(expressNo) && book.usesExpressNo(expressNo))
        return FakeReply::contractError(
            QStringLiteral("biz.orderDelivery.expressno-value:existence"),
            QStringLiteral("该物流单号已存在，请重新输入物流单号！"));
    book.change(code, QJsonObject {{QStringLiteral("orderDetail"), lines}});
    return FakeReply::contractOk();
}

FakeReply PackageRoutes::logistics(FakeMarket &market, const FakeRequest &request)
{
    const QString code = tailOf(request.path, OrderRoutes::logisticsPath);
    const QJsonObject order = market.orders().book().order(code);
    if (order.isEmpty())
        return FakeReply::contractError(QStringLiteral("biz.order.inexistence"),
                                        QStringLiteral("订单不存在"));
    const QString sale = order.value(QStringLiteral("saleTime")).toString();
    const QJsonArray standard
        = {QJsonObject {{QStringLiteral("statusTime"), sale},
                        {QStringLiteral("statusContent"), QStringLiteral("卖家已发货")}},
           QJsonObject {{QStringLiteral("statusTime"), sale},
                        {QStringLiteral("statusContent"), QStringLiteral("快件已揽收")}}};
    // One entry per distinct waybill, in line order. Lines with A (no steps), A (steps), B (no
    // steps) and C (steps) give A with the standard steps, then C: the second A is already seen
    // and B has no trace. An order without lines gives an empty list.
    QJsonArray entries;
    QSet<QString> seen;
    const QJsonArray lines = order.value(QStringLiteral("orderDetail")).toArray();
    for (int i = 0; i < lines.size(); ++i) {
        const QJsonObject line = lines.at(i).toObject();
        const QString expressNo = line.value(QStringLiteral("expressno")).toString();
        const QJsonValue own = line.value(QStringLiteral("logisticsSteps"));
        // The first line always answers (standard steps unless it has its own); a later
        // waybill only when its line carries steps: the server knows no trace for the rest.
        if (seen.contains(expressNo) || (i > 0 && (expressNo.isEmpty() || !own.isArray())))
            continue;
        seen.insert(expressNo);
        entries.append(QJsonObject {
            {QStringLiteral("expressNo"), expressNo},
            {QStringLiteral("expressCompany"), line.value(QStringLiteral("expressComany"))},
            {QStringLiteral("expressCompanycode"),
             line.value(QStringLiteral("expresscompanycode"))},
            {QStringLiteral("step"), own.isArray() ? own.toArray() : standard}});
    }
    return FakeReply::contractOk(QJsonObject {{QStringLiteral("expressCompanyList"), entries}});
}
