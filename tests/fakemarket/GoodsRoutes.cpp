#include "GoodsRoutes.h"

#include "FakeMarket.h"
#include "GoodsData.h"
#include "ShopData.h"

#include <QJsonArray>
#include <QMutexLocker>
#include <QUrl>

namespace {
const QString kContract = QStringLiteral("/zorpweb/contract/");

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

// The last path segment, percent-decoded.
QString lastSegment(const FakeRequest &request, const QString &prefix)
{
    return request.path.mid(prefix.size());
}

int number(const QString &text, int fallback)
{
    bool valid = false;
    const int value = text.toInt(&valid);
    return valid ? value : fallback;
}
} // namespace

const QString GoodsRoutes::listPath
    = kContract + QStringLiteral("mainProduct/queryMainProductList");
const QString GoodsRoutes::childListPrefix
    = kContract + QStringLiteral("childProduct/queryChildProductList/");
const QString GoodsRoutes::shopCategoryPrefix
    = kContract + QStringLiteral("commodity/queryShopCategory/");
const QString GoodsRoutes::wareTypePath
    = kContract + QStringLiteral("commodity/getParallelWareType");
const QString GoodsRoutes::supplyCatePrefix
    = kContract + QStringLiteral("commodity/querySupplyCateInfo/");
const QString GoodsRoutes::supplyBrandPrefix
    = kContract + QStringLiteral("commodity/querySupplyBrand/");
const QString GoodsRoutes::detailPrefix = kContract + QStringLiteral("mainProduct/get/");
const QString GoodsRoutes::batchUpdatePath
    = kContract + QStringLiteral("mainProduct/batchUpdateMainProduct");
const QString GoodsRoutes::batchModifyChildPath
    = kContract + QStringLiteral("childProduct/batchModifyChildCm");
const QString GoodsRoutes::lastUpdatePrefix
    = kContract + QStringLiteral("commodity/queryLastUpdateTime/");
const QString GoodsRoutes::freightPath = kContract + QStringLiteral("commodity/searchFreight/");
const QString GoodsRoutes::regionalFreightPrefix
    = kContract + QStringLiteral("commodity/queryRegionalFreight/");
const QString GoodsRoutes::dictPath = kContract + QStringLiteral("pc/dict/querydict.action");
const QString GoodsRoutes::sensitivePath = kContract + QStringLiteral("product/sensitive");

GoodsRoutes::GoodsRoutes(FakeMarket &market)
    : m_market(market)
{ }

GoodsRoutes::~GoodsRoutes() = default;

FakeReply GoodsRoutes::pageError(const QString &code)
{
    return FakeReply::json(QJsonObject {{QStringLiteral("returnFlag"), QStringLiteral("N")},
                                        {QStringLiteral("ret"), QStringLiteral("N")},
                                        {QStringLiteral("errorCode"), code},
                                        {QStringLiteral("errorMsg"), QStringLiteral("系统繁忙")}});
}

namespace {
// The shop's templates as the template search answers them.
QJsonArray freightParams(const GoodsData &goods)
{
    QJsonArray params;
    for (const QJsonValue &value : goods.freightTemplates()) {
        const QJsonObject freight = value.toObject();
        params.append(QJsonObject {
            {QStringLiteral("templateid"), freight.value(QStringLiteral("freightTemplateId"))},
            {QStringLiteral("templatename"),
             freight.value(QStringLiteral("freightTemplateName"))}});
    }
    return params;
}

// The regional rules of a template: the id's last digit picks the valuation type (1 by piece,
// 2 by weight, 3 by volume), one rule per region; other ids have none.
QJsonArray regionalRules(const QString &id)
{
    static const char *const regions[] = {"江苏", "浙江", "上海"};
    const int type = id.right(1).toInt() - 1;
    QJsonArray rules;
    if (type < 0 || type > 2)
        return rules;
    static const char *const keys[3][4]
        = {{"firstItem", "firstitemFare", "continuedItem", "continueditemFare"},
           {"firstweight", "firstweightfare", "continuedweight", "continuedweightfare"},
           {"firstbulk", "firstbulkfare", "continuedtbulk", "continuedbulkfare"}};
    for (const char *region : regions) {
        QJsonObject rule {{QStringLiteral("valuationtype"), QString::number(type)},
                          {QStringLiteral("totetype"), QStringLiteral("快递")},
                          {QStringLiteral("specificarea"), QString::fromUtf8(region)}};
        const char *const values[] = {"1", "5.00", "1", "2.00"};
        for (int k = 0; k < 4; ++k)
            rule.insert(QLatin1String(keys[type][k]), QLatin1String(values[k]));
        rules.append(rule);
    }
    return rules;
}
} // namespace

void GoodsRoutes::install()
{
    FakeMarket &m = m_market;
    m.setHandler("GET", listPath, [this](const FakeRequest &request) { return list(request); });
    m.setPrefixHandler(
        "GET", childListPrefix, [this](const FakeRequest &request) { return children(request); });
    m.setPrefixHandler("GET", shopCategoryPrefix, [this](const FakeRequest &request) {
        return shopCategories(request);
    });
    m.setHandler("GET", wareTypePath, [this](const FakeRequest &) {
        QMutexLocker lock(&m_mutex);
        return FakeReply::json(ok({{QStringLiteral("parallelWareType"), m_wareType}}));
    });
    m.setPrefixHandler("GET", supplyCatePrefix, [this](const FakeRequest &request) {
        return supplyCategories(request);
    });
    m.setPrefixHandler("GET", supplyBrandPrefix, [this](const FakeRequest &) {
        QMutexLocker lock(&m_mutex);
        return FakeReply::json(ok({{QStringLiteral("brandList"), data().brands()}}));
    });
    m.setPrefixHandler(
        "GET", detailPrefix, [this](const FakeRequest &request) { return detail(request); });
    // The batch update and child routes are the upload's (UploadRoutes).
    m.setPrefixHandler("GET", lastUpdatePrefix, [this](const FakeRequest &request) {
        return lastUpdateTimes(request);
    });
    // The program writes this path with a second slash after the site root; the client sends
    // it with one, other clients may keep both.
    const auto freights = [this](const FakeRequest &) {
        QMutexLocker lock(&m_mutex);
        return FakeReply::json(ok({{QStringLiteral("params"), freightParams(data())}}));
    };
    m.setHandler("GET", freightPath, freights);
    m.setHandler("GET", QStringLiteral("/") + freightPath, freights);
    m.setPrefixHandler("GET", regionalFreightPrefix, [](const FakeRequest &request) {
        const QString id = lastSegment(request, regionalFreightPrefix);
        return FakeReply::json(ok({{QStringLiteral("params"), regionalRules(id)}}));
    });
    m.setHandler("GET", dictPath, [this](const FakeRequest &request) {
        if (request.queryValue(QStringLiteral("firstCode")) != QLatin1String("PC_PARAM")
            || request.queryValue(QStringLiteral("secondCode")) != QLatin1String("PAGE_SIZE"))
            return notFound(QStringLiteral("没有该字典项"));
        QMutexLocker lock(&m_mutex);
        QJsonObject reply = ok({{QStringLiteral("result"), m_dictPageSize}});
        reply.remove(QStringLiteral("ret"));
        return FakeReply::json(reply);
    });
    m.setHandler(
        "GET", sensitivePath, [this](const FakeRequest &request) { return sensitive(request); });
}

const GoodsData &GoodsRoutes::data() const
{
    const ShopData &shop = m_market.shopData();
    if (!m_data || m_dataShop != &shop || m_dataTime != shop.referenceTime()
        || m_data->products().size() != shop.goods().size()) {
        m_data = std::make_unique<GoodsData>(shop);
        m_dataShop = &shop;
        m_dataTime = shop.referenceTime();
    }
    return *m_data;
}

GoodsData GoodsRoutes::goods() const
{
    QMutexLocker lock(&m_mutex);
    return data();
}

void GoodsRoutes::scriptListPage(int pageNo, const FakeReply &reply, int times)
{
    QMutexLocker lock(&m_mutex);
    m_pageScripts[QString::number(pageNo)].append({reply, times});
}

void GoodsRoutes::scriptProduct(const QString &productCode, const FakeReply &reply, int times)
{
    QMutexLocker lock(&m_mutex);
    m_productScripts[productCode].append({reply, times});
}

void GoodsRoutes::scriptChildren(const QString &productCode, const FakeReply &reply, int times)
{
    QMutexLocker lock(&m_mutex);
    m_childScripts[productCode].append({reply, times});
}

void GoodsRoutes::clearScripts()
{
    QMutexLocker lock(&m_mutex);
    m_pageScripts.clear();
    m_productScripts.clear();
    m_childScripts.clear();
}

void GoodsRoutes::setDictPageSize(int size)
{
    QMutexLocker lock(&m_mutex);
    m_dictPageSize = size;
}

void GoodsRoutes::setParallelWareType(int type)
{
    QMutexLocker lock(&m_mutex);
    m_wareType = type;
}

bool GoodsRoutes::touchProduct(const QString &productCode,
                               const QString &title,
                               const QString &time)
{
    QMutexLocker lock(&m_mutex);
    data();
    return m_data->touch(productCode, title, time);
}

void GoodsRoutes::resetGoods()
{
    QMutexLocker lock(&m_mutex);
    m_data.reset();
}

void GoodsRoutes::editGoods(const std::function<void(GoodsData &)> &edit)
{
    QMutexLocker lock(&m_mutex);
    data();
    edit(*m_data);
}

FakeReply GoodsRoutes::scripted(QHash<QString, QList<Script>> &scripts,
                                const QString &key,
                                const std::function<FakeReply()> &usual)
{
    FakeReply script = FakeReply::asUsual();
    {
        QMutexLocker lock(&m_mutex);
        auto found = scripts.find(key);
        if (found != scripts.end() && !found->isEmpty()) {
            Script &first = found->first();
            script = first.reply;
            if (first.times > 0 && --first.times == 0)
                found->removeFirst();
        }
    }
    if (!script.usual)
        return script;
    FakeReply reply = usual();
    reply.delayMs = script.delayMs;
    // A held script holds the usual answer until the release (a slow server).
    reply.hold = script.hold;
    return reply;
}

FakeReply GoodsRoutes::list(const FakeRequest &request)
{
    const QString productCode = request.queryValue(QStringLiteral("productCode"));
    if (!productCode.isEmpty()) {
        return scripted(m_productScripts, productCode, [this, &productCode] {
            QMutexLocker lock(&m_mutex);
            const int index = data().indexOf(productCode);
            QJsonArray found;
            if (index >= 0)
                found.append(data().products().at(index));
            return FakeReply::json(ok({{QStringLiteral("totalRecords"), found.size()},
                                       {QStringLiteral("resultInfo"), found}}));
        });
    }
    const QString page = request.queryValue(QStringLiteral("pageNo"));
    return scripted(m_pageScripts, page, [this, &request, &page] {
        const int pageNo = qMax(1, number(page, 1));
        const int pageSize = qMax(1, number(request.queryValue(QStringLiteral("pageSize")), 20));
        QMutexLocker lock(&m_mutex);
        const QVector<QJsonObject> matching
            = data().select(request.queryValue(QStringLiteral("startTime")),
                            request.queryValue(QStringLiteral("endTime")));
        QJsonArray slice;
        const qint64 first = qint64(pageNo - 1) * pageSize;
        for (qint64 i = first; i < matching.size() && i < first + pageSize; ++i)
            slice.append(matching.at(int(i)));
        QJsonObject reply = ok({{QStringLiteral("totalRecords"), matching.size()},
                                {QStringLiteral("resultInfo"), slice}});
        if (slice.isEmpty())
            reply.insert(QStringLiteral("errorCode"),
                         QStringLiteral("errorCode:biz.handler.data-get:no-result"));
        return FakeReply::json(reply);
    });
}

FakeReply GoodsRoutes::children(const FakeRequest &request)
{
    const QString code = lastSegment(request, childListPrefix);
    return scripted(m_childScripts, code, [this, &code] {
        QMutexLocker lock(&m_mutex);
        const GoodsData &goods = data();
        if (goods.indexOf(code) < 0)
            return notFound(QStringLiteral("商品不存在"));
        return FakeReply::json(ok({{QStringLiteral("productCode"), code},
                                   {QStringLiteral("supplierCode"), goods.supplierCode()},
                                   {QStringLiteral("outList"), goods.children(code)}}));
    });
}

FakeReply GoodsRoutes::shopCategories(const FakeRequest &request)
{
    const QString segment = lastSegment(request, shopCategoryPrefix);
    const int underscore = segment.indexOf(QLatin1Char('_'));
    const int pageNo = underscore > 0 ? number(segment.left(underscore), 0) : 0;
    const int pageSize = underscore > 0 ? number(segment.mid(underscore + 1), 0) : 0;
    if (pageNo < 1 || pageSize < 1)
        return FakeReply::json(
            QJsonObject {{QStringLiteral("ret"), QStringLiteral("N")},
                         {QStringLiteral("errorMsg"), QStringLiteral("参数错误")}});
    QMutexLocker lock(&m_mutex);
    const QJsonArray &all = data().shopCategories();
    QJsonArray slice;
    for (int i = (pageNo - 1) * pageSize; i < all.size() && i < pageNo * pageSize; ++i)
        slice.append(all.at(i));
    return FakeReply::json(QJsonObject {{QStringLiteral("ret"), QStringLiteral("Y")},
                                        {QStringLiteral("totalRecords"), all.size()},
                                        {QStringLiteral("list"), slice}});
}

FakeReply GoodsRoutes::supplyCategories(const FakeRequest &request)
{
    const QString channel = lastSegment(request, supplyCatePrefix);
    QMutexLocker lock(&m_mutex);
    const QJsonArray list = data().supplyCategories(channel);
    if (list.isEmpty())
        return FakeReply::json(
            QJsonObject {{QStringLiteral("ret"), QStringLiteral("N")},
                         {QStringLiteral("errorMsg"), QStringLiteral("渠道不存在")}});
    return FakeReply::json(QJsonObject {{QStringLiteral("ret"), QStringLiteral("Y")},
                                        {QStringLiteral("operatCategoryInfo"), list}});
}

FakeReply GoodsRoutes::detail(const FakeRequest &request)
{
    const QString code = lastSegment(request, detailPrefix);
    QMutexLocker lock(&m_mutex);
    const GoodsData &goods = data();
    const int index = goods.indexOf(code);
    if (index < 0)
        return notFound(QStringLiteral("商品不存在"));
    QJsonObject product = goods.products().at(index);
    product.insert(QStringLiteral("childList"), goods.children(code));
    return FakeReply::json(ok({{QStringLiteral("result"), product}}));
}

FakeReply GoodsRoutes::lastUpdateTimes(const FakeRequest &request)
{
    const QStringList codes
        = lastSegment(request, lastUpdatePrefix).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QMutexLocker lock(&m_mutex);
    const GoodsData &goods = data();
    QJsonArray result;
    for (const QString &code : codes) {
        const int index = goods.indexOf(code);
        if (index < 0)
            continue;
        result.append(
            QJsonObject {{QStringLiteral("productCode"), code},
                         {QStringLiteral("lastEditTime"),
                          goods.products().at(index).value(QStringLiteral("lastModifyTime"))}});
    }
    return FakeReply::json(ok({{QStringLiteral("resultInfo"), result}}));
}

FakeReply GoodsRoutes::sensitive(const FakeRequest &request)
{
    // requestInfo={key:value,...} as the program writes it.
    QString info = request.queryValue(QStringLiteral("requestInfo"));
    if (!info.startsWith(QLatin1Char('{')) || !info.endsWith(QLatin1Char('}')))
        return FakeReply::contractError(QStringLiteral("E_PARAM"), QStringLiteral("参数错误"));
    info = info.mid(1, info.size() - 2);
    QJsonObject checked;
    for (const QString &pair : info.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int colon = pair.indexOf(QLatin1Char(':'));
        if (colon > 0)
            checked.insert(pair.left(colon), pair.mid(colon + 1));
    }
    const QString text = checked.value(QStringLiteral("text")).toString();
    QJsonArray words;
    if (text.contains(QStringLiteral("最好")))
        words.append(QStringLiteral("最好"));
    checked.insert(QStringLiteral("sensitiveWords"), words);
    return FakeReply::json(ok({{QStringLiteral("requestInfo"), QJsonArray {checked}}}));
}
