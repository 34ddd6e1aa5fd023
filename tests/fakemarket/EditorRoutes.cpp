#include "EditorRoutes.h"

#include "FakeMarket.h"
#include "GoodsData.h"
#include "GoodsRoutes.h"

#include <QMutexLocker>
#include <QUrl>

namespace {

QJsonObject ok(QJsonObject members = QJsonObject())
{
    members.insert(QStringLiteral("returnFlag"), QStringLiteral("Y"));
    members.insert(QStringLiteral("ret"), QStringLiteral("Y"));
    return members;
}

FakeReply notFound(const QString &what)
{
    return FakeReply::json(QJsonObject {
        {QStringLiteral("returnFlag"), QStringLiteral("N")},
        {QStringLiteral("ret"), QStringLiteral("N")},
        {QStringLiteral("errorCode"), QStringLiteral("errorCode:biz.handler.data-get:no-result")},
        {QStringLiteral("errorMsg"), what}});
}

QString text(const QJsonValue &value)
{
    return value.isString() ? value.toString() : value.toVariant().toString();
}

QJsonObject rule(const char *type, const char *area, const QStringList &values)
{
    QJsonObject r {{QStringLiteral("valuationtype"), QLatin1String(type)},
                   {QStringLiteral("totetype"), QStringLiteral("快递")},
                   {QStringLiteral("specificarea"), QString::fromUtf8(area)}};
    static const char *const keys[3][4]
        = {{"firstItem", "firstitemFare", "continuedItem", "continueditemFare"},
           {"firstweight", "firstweightfare", "continuedweight", "continuedweightfare"},
           {"firstbulk", "firstbulkfare", "continuedtbulk", "continuedbulkfare"}};
    const int kind = QByteArray(type).toInt();
    for (int i = 0; i < 4 && i < values.size(); ++i)
        r.insert(QLatin1String(keys[kind][i]), values.at(i));
    return r;
}

} // namespace

EditorRoutes::EditorRoutes(FakeMarket &market)
    : m_market(market)
    , m_words {QStringLiteral("最好")}
{ }

QJsonArray EditorRoutes::templates()
{
    return QJsonArray {
        QJsonObject {{QStringLiteral("templateid"), QStringLiteral("FT001")},
                     {QStringLiteral("templatename"), QStringLiteral("包邮")}},
        QJsonObject {{QStringLiteral("templateid"), QStringLiteral("FT002")},
                     {QStringLiteral("templatename"), QStringLiteral("满99包邮")}},
        QJsonObject {{QStringLiteral("templateid"), QStringLiteral("FT003")},
                     {QStringLiteral("templatename"), QStringLiteral("按件计费")}},
    };
}

QJsonArray EditorRoutes::rulesOf(const QString &templateId)
{
    if (templateId == QLatin1String("FT003")) {
        return QJsonArray {rule("0", "全国", {"1", "8.00", "1", "2.00"}),
                           rule("0", "新疆,西藏", {"1", "20.00", "1", "10.00"})};
    }
    if (templateId == QLatin1String("FT002"))
        return QJsonArray {rule("1", "全国", {"1", "6.00", "1", "1.00"})};
    return QJsonArray {rule("1", "全国", {"1", "0.00", "1", "0.00"})};
}

void EditorRoutes::install()
{
    FakeMarket &m = m_market;
    m.setPrefixHandler("GET", GoodsRoutes::detailPrefix, [this](const FakeRequest &request) {
        return detail(request);
    });
    m.setHandler("GET", GoodsRoutes::sensitivePath, [this](const FakeRequest &request) {
        return sensitive(request);
    });
    const auto freights = [](const FakeRequest &) {
        return FakeReply::json(
            ok({{QStringLiteral("params"), templates()}, {QStringLiteral("result"), templates()}}));
    };
    m.setHandler("GET", GoodsRoutes::freightPath, freights);
    m.setHandler("GET", QStringLiteral("/") + GoodsRoutes::freightPath, freights);
    m.setPrefixHandler("GET",
                       GoodsRoutes::regionalFreightPrefix,
                       [this](const FakeRequest &request) { return regional(request); });
}

void EditorRoutes::setDetail(const QString &productCode, const QJsonObject &detail)
{
    QMutexLocker lock(&m_mutex);
    m_details.insert(productCode, detail);
}

void EditorRoutes::clearDetails()
{
    QMutexLocker lock(&m_mutex);
    m_details.clear();
}

void EditorRoutes::setSensitiveWords(const QStringList &words)
{
    QMutexLocker lock(&m_mutex);
    m_words = words;
}

void EditorRoutes::setFreightRules(const QString &templateId, const QJsonArray &rules)
{
    QMutexLocker lock(&m_mutex);
    m_rules.insert(templateId, rules);
}

void EditorRoutes::reset()
{
    QMutexLocker lock(&m_mutex);
    m_details.clear();
    m_rules.clear();
    m_words = QStringList {QStringLiteral("最好")};
}

QJsonObject EditorRoutes::madeDetail(const QString &productCode) const
{
    const GoodsData goods = m_market.goods().goods();
    const int index = goods.indexOf(productCode);
    if (index < 0)
        return QJsonObject();
    // The detail's scalars are texts, as the platform writes them.
    QJsonObject product;
    const QJsonObject listed = goods.products().at(index);
    for (auto it = listed.begin(); it != listed.end(); ++it)
        product.insert(it.key(), it.value().isDouble() ? QJsonValue(text(it.value())) : it.value());
    // The detail page asks for a selling point; the demo goods without one get a default.
    if (text(product.value(QStringLiteral("sellPoint"))).isEmpty())
        product.insert(QStringLiteral("sellPoint"), QStringLiteral("精选好物"));
    const QString freightId = text(product.value(QStringLiteral("freightTemplateId")));
    product.insert(QStringLiteral("freightCode"), freightId);
    product.insert(QStringLiteral("freighttemplatename"),
                   product.value(QStringLiteral("freightTemplateName")));
    product.insert(QStringLiteral("freightTemplateList"), rulesOf(freightId));
    product.insert(QStringLiteral("productName"), product.value(QStringLiteral("cmTitle")));
    product.insert(QStringLiteral("imageNum"), 5);
    for (int n = 1; n <= 5; ++n) {
        product.insert(QStringLiteral("supplierImg%1").arg(n),
                       m_market.url(QStringLiteral("/pictures/%1-%2.png").arg(productCode).arg(n)));
    }
    product.insert(QStringLiteral("mainPicVedioUrl"), QString());
    product.insert(QStringLiteral("cmPicVedioUrl"), QString());
    product.insert(QStringLiteral("basicList"),
                   QJsonArray {QJsonObject {{QStringLiteral("parName"), QStringLiteral("产地")},
                                            {QStringLiteral("parValue"), QStringLiteral("江苏")},
                                            {QStringLiteral("parUnit"), QString()}},
                               QJsonObject {{QStringLiteral("parName"), QStringLiteral("净含量")},
                                            {QStringLiteral("parValue"), QStringLiteral("500")},
                                            {QStringLiteral("parUnit"), QStringLiteral("g")}}});
    product.insert(QStringLiteral("dynList"), QJsonArray());
    product.insert(QStringLiteral("afterSale"), QStringLiteral("七天无理由退换"));
    product.insert(
        QStringLiteral("packingList"),
        QJsonArray {QJsonObject {{QStringLiteral("packingListName"), QStringLiteral("主商品")},
                                 {QStringLiteral("packingListQty"), QStringLiteral("1")}}});
    product.insert(QStringLiteral("saleDate"), product.value(QStringLiteral("effectiveDate")));
    product.insert(QStringLiteral("alertQty"), QStringLiteral("0"));
    product.insert(QStringLiteral("sellChannel"), QStringLiteral("01"));
    product.insert(QStringLiteral("priceType"), QStringLiteral("01"));
    QJsonArray children;
    for (const QJsonValue &value : goods.children(productCode)) {
        const QJsonObject child = value.toObject();
        children.append(QJsonObject {
            {QStringLiteral("subCmCode"), child.value(QStringLiteral("subCmCode"))},
            {QStringLiteral("subPic"), QString()},
            {QStringLiteral("itemList"),
             QJsonArray {QJsonObject {
                 {QStringLiteral("itemDesc"), child.value(QStringLiteral("subCmName"))}}}},
            {QStringLiteral("subPrice"), text(child.value(QStringLiteral("subPrice")))},
            {QStringLiteral("subInvQty"), text(child.value(QStringLiteral("subStock")))},
            {QStringLiteral("subAlertQty"), QStringLiteral("0")},
            {QStringLiteral("subItemCode"), child.value(QStringLiteral("subSupplierCmCode"))},
            {QStringLiteral("forbidFlag"), QStringLiteral("00")},
        });
    }
    if (!children.isEmpty()) {
        product.insert(QStringLiteral("childList"), children);
        product.insert(QStringLiteral("characterDesc1"), QStringLiteral("颜色"));
    }
    return product;
}

FakeReply EditorRoutes::detail(const FakeRequest &request)
{
    const QString code = request.path.mid(GoodsRoutes::detailPrefix.size());
    {
        QMutexLocker lock(&m_mutex);
        if (m_details.contains(code))
            return FakeReply::json(ok(m_details.value(code)));
    }
    const QJsonObject product = madeDetail(code);
    if (product.isEmpty())
        return notFound(QStringLiteral("商品不存在"));
    return FakeReply::json(ok(product));
}

FakeReply EditorRoutes::sensitive(const FakeRequest &request)
{
    // requestInfo={key:value,...}: the separators are literal and each value is encoded on its
    // own, so the form is read from the raw query.
    QByteArray raw;
    for (const QByteArray &item : request.rawQuery.split('&')) {
        if (item.startsWith("requestInfo="))
            raw = item.mid(int(qstrlen("requestInfo=")));
    }
    raw.replace("%7B", "{").replace("%7b", "{").replace("%7D", "}").replace("%7d", "}");
    if (!raw.startsWith('{') || !raw.endsWith('}'))
        return FakeReply::contractError(QStringLiteral("E_PARAM"), QStringLiteral("参数错误"));
    raw = raw.mid(1, raw.size() - 2);
    QJsonObject checked;
    for (const QByteArray &pair : raw.split(',')) {
        const int colon = pair.indexOf(':');
        if (colon <= 0)
            return FakeReply::contractError(QStringLiteral("E_PARAM"), QStringLiteral("参数错误"));
        const auto decode = [](const QByteArray &part) {
            return QUrl::fromPercentEncoding(part);
        };
        checked.insert(decode(pair.left(colon)), decode(pair.mid(colon + 1)));
    }
    const QString checkedText = checked.value(QStringLiteral("text")).toString();
    QStringList found;
    QJsonArray words;
    {
        QMutexLocker lock(&m_mutex);
        for (const QString &word : qAsConst(m_words)) {
            if (!word.isEmpty() && checkedText.contains(word)) {
                found << word;
                words.append(word);
            }
        }
    }
    checked.insert(QStringLiteral("isSensitive"),
                   found.isEmpty() ? QStringLiteral("N") : QStringLiteral("Y"));
    checked.insert(QStringLiteral("sensitiveWord"), found.join(QLatin1Char(',')));
    checked.insert(QStringLiteral("sensitiveWords"), words);
    return FakeReply::json(ok({{QStringLiteral("requestInfo"), QJsonArray {checked}}}));
}

FakeReply EditorRoutes::regional(const FakeRequest &request)
{
    const QString id = request.path.mid(GoodsRoutes::regionalFreightPrefix.size());
    QJsonArray rules;
    {
        QMutexLocker lock(&m_mutex);
        rules = m_rules.contains(id) ? m_rules.value(id) : rulesOf(id);
    }
    return FakeReply::json(ok({{QStringLiteral("freightTemplateId"), id},
                               {QStringLiteral("params"), rules},
                               {QStringLiteral("result"), rules}}));
}
