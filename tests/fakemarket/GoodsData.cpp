#include "GoodsData.h"

#include "ShopData.h"

#include <QDateTime>

#include <algorithm>

namespace {
const char *const kTimeFormat = "yyyy-MM-dd hh:mm:ss";

struct Named
{
    const char *code;
    const char *name;
};

const Named kBrands[] = {{"B0101", "青禾"},
                         {"B0102", "木森"},
                         {"B0103", "云朵"},
                         {"B0104", "晨光"},
                         {"B0105", "北岸"},
                         {"B0106", "远山"}};
const Named kFreights[] = {{"FT001", "包邮"}, {"FT002", "满99包邮"}, {"FT003", "按件计费"}};
const char *const kColours[] = {"红色", "蓝色", "白色", "黑色"};
const char *const kSellPoints[] = {"", "限时特惠", "品质保证", "新品上市"};

QString text(const char *value)
{
    return QString::fromUtf8(value);
}
} // namespace

GoodsData::GoodsData(const ShopData &shop)
    : m_state(shop.seed() * 2654435761u + 17u)
    , m_supplierCode(shop.shopCode())
{
    if (!m_state)
        m_state = 0x2545f491u;

    // Two levels of shop categories, some first levels without second levels.
    QStringList secondCodes;
    for (int first = 1; first <= 5; ++first) {
        QJsonArray seconds;
        const int count = first == 3 ? 0 : 1 + pick(3);
        for (int second = 1; second <= count; ++second) {
            const QString code
                = QStringLiteral("%1%2").arg(first).arg(second, 2, 10, QLatin1Char('0'));
            secondCodes << code;
            seconds.append(QJsonObject {
                {QStringLiteral("secondCategoryCode"), code},
                {QStringLiteral("secondCategoryName"),
                 QStringLiteral("分类%1-%2").arg(first).arg(second)},
                {QStringLiteral("secondCategoryImg"), QString()},
                {QStringLiteral("secondCategorySort"), second},
            });
        }
        m_shopCategories.append(QJsonObject {
            {QStringLiteral("firstCategoryCode"), first},
            {QStringLiteral("firstCategoryName"), QStringLiteral("店铺分类%1").arg(first)},
            {QStringLiteral("firstCategoryImg"), QString()},
            {QStringLiteral("firstCategorySort"), first},
            {QStringLiteral("categorySet"), first % 2},
            {QStringLiteral("secondCategory"), seconds},
        });
    }

    for (const Named &brand : kBrands) {
        m_brands.append(QJsonObject {{QStringLiteral("brandCode"), text(brand.code)},
                                     {QStringLiteral("brandName"), text(brand.name)}});
    }
    for (const Named &freight : kFreights) {
        m_freights.append(
            QJsonObject {{QStringLiteral("freightTemplateId"), text(freight.code)},
                         {QStringLiteral("freightTemplateName"), text(freight.name)}});
    }

    const QVector<QJsonObject> &goods = shop.goods();
    m_products.reserve(goods.size());
    for (const QJsonObject &item : goods) {
        const QString code = item.value(QStringLiteral("productCode")).toString();
        const Named &brand = kBrands[pick(int(std::size(kBrands)))];
        const Named &freight = kFreights[pick(int(std::size(kFreights)))];
        const bool general = pick(10) < 4;
        const QString changed = item.value(QStringLiteral("updateTime")).toString();
        const QDateTime changedAt = QDateTime::fromString(changed, QLatin1String(kTimeFormat));
        const QString created
            = changedAt.addDays(-(1 + pick(300))).toString(QLatin1String(kTimeFormat));
        QString assortCode;
        QString assortName;
        if (!secondCodes.isEmpty() && pick(4) > 0) {
            const QString first = secondCodes.at(pick(secondCodes.size()));
            assortCode = first;
            assortName = QStringLiteral("分类") + first;
            if (pick(3) == 0) {
                const QString second = secondCodes.at(pick(secondCodes.size()));
                if (second != first) {
                    assortCode += QLatin1Char(',') + second;
                    assortName += QStringLiteral(",分类") + second;
                }
            }
        }
        QJsonObject product {
            {QStringLiteral("supplierCode"), m_supplierCode},
            {QStringLiteral("productCode"), code},
            {QStringLiteral("cmTitle"), item.value(QStringLiteral("cmTitle"))},
            {QStringLiteral("cmmdtyType"), general ? QStringLiteral("01") : QStringLiteral("00")},
            {QStringLiteral("categoryCode"), item.value(QStringLiteral("categoryCode"))},
            {QStringLiteral("categoryName"), item.value(QStringLiteral("categoryName"))},
            {QStringLiteral("brandCode"), text(brand.code)},
            {QStringLiteral("brandName"), text(brand.name)},
            {QStringLiteral("price"), item.value(QStringLiteral("price"))},
            {QStringLiteral("invQty"), item.value(QStringLiteral("inventory"))},
            {QStringLiteral("assortCode"), assortCode},
            {QStringLiteral("assortName"), assortName},
            {QStringLiteral("sellPoint"), text(kSellPoints[pick(int(std::size(kSellPoints)))])},
            {QStringLiteral("freightTemplateId"), text(freight.code)},
            {QStringLiteral("freightTemplateName"), text(freight.name)},
            {QStringLiteral("saleStatus"), item.value(QStringLiteral("saleStatus"))},
            {QStringLiteral("lastModifyTime"), changed},
            {QStringLiteral("createTime"), created},
            {QStringLiteral("supplierCmCode"), item.value(QStringLiteral("merchantCode"))},
            {QStringLiteral("effectiveDate"), QString()},
            {QStringLiteral("enableModifyKeys"),
             QStringLiteral("cmTitle,price,invQty,sellPoint,assortCode,freightTemplateId")},
        };
        m_index.insert(code, m_products.size());
        m_products.append(product);
        if (!general)
            continue;
        QJsonArray outList;
        const int count = 2 + pick(3);
        const double price = item.value(QStringLiteral("price")).toString().toDouble();
        for (int i = 0; i < count; ++i) {
            outList.append(QJsonObject {
                {QStringLiteral("subCmCode"),
                 QStringLiteral("%1%2").arg(code).arg(i + 1, 2, 10, QLatin1Char('0'))},
                {QStringLiteral("subCmName"), text(kColours[i % int(std::size(kColours))])},
                {QStringLiteral("subSupplierCmCode"),
                 item.value(QStringLiteral("merchantCode")).toString()
                     + QStringLiteral("-%1").arg(i + 1)},
                {QStringLiteral("subPrice"), QString::number(price + i, 'f', 2)},
                {QStringLiteral("subStock"), pick(200)},
                {QStringLiteral("lastModifyTime"), changed},
            });
        }
        m_children.insert(code, outList);
    }

    // Four levels of platform categories per channel.
    for (int channel = 1; channel <= 2; ++channel) {
        for (int i = 1; i <= 4; ++i) {
            m_supplyCategories.append(QJsonObject {
                {QStringLiteral("firstCategoryCode"), QStringLiteral("R%1").arg(channel)},
                {QStringLiteral("firstCategoryName"), QStringLiteral("渠道%1大类").arg(channel)},
                {QStringLiteral("secondyCategoryCode"),
                 QStringLiteral("R%1%2").arg(channel).arg((i + 1) / 2)},
                {QStringLiteral("secondyCategoryName"), QStringLiteral("中类%1").arg((i + 1) / 2)},
                {QStringLiteral("thirdCategoryCode"),
                 QStringLiteral("R%1%2%3").arg(channel).arg((i + 1) / 2).arg(i)},
                {QStringLiteral("thirdCategoryName"), QStringLiteral("小类%1").arg(i)},
                {QStringLiteral("fourCategoryCode"),
                 QStringLiteral("R%1%2%3%4").arg(channel).arg((i + 1) / 2).arg(i).arg(i)},
                {QStringLiteral("fourCategoryName"), QStringLiteral("细类%1").arg(i)},
                {QStringLiteral("salesChannels"), QString::number(channel)},
            });
        }
    }
}

quint32 GoodsData::next()
{
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
}

int GoodsData::pick(int range)
{
    return range <= 0 ? 0 : static_cast<int>(next() % static_cast<quint32>(range));
}

int GoodsData::indexOf(const QString &productCode) const
{
    return m_index.value(productCode, -1);
}

int GoodsData::childCount() const
{
    int count = 0;
    for (const QJsonArray &list : m_children)
        count += list.size();
    return count;
}

QJsonArray GoodsData::supplyCategories(const QString &channel) const
{
    QJsonArray list;
    for (const QJsonValue &value : m_supplyCategories) {
        if (value.toObject().value(QStringLiteral("salesChannels")).toString() == channel)
            list.append(value);
    }
    return list;
}

QVector<QJsonObject> GoodsData::select(const QString &startTime, const QString &endTime) const
{
    if (startTime.isEmpty())
        return m_products;
    QVector<QJsonObject> changed;
    for (const QJsonObject &product : m_products) {
        // The fixed format compares as text.
        const QString time = product.value(QStringLiteral("lastModifyTime")).toString();
        if (time >= startTime && (endTime.isEmpty() || time <= endTime))
            changed.append(product);
    }
    return changed;
}

bool GoodsData::touch(const QString &productCode, const QString &title, const QString &time)
{
    const int index = indexOf(productCode);
    if (index < 0)
        return false;
    QJsonObject &product = m_products[index];
    product.insert(QStringLiteral("cmTitle"), title);
    product.insert(QStringLiteral("lastModifyTime"), time);
    return true;
}

bool GoodsData::updateProduct(const QString &productCode, const QJsonObject &fields)
{
    const int index = indexOf(productCode);
    if (index < 0)
        return false;
    QJsonObject &product = m_products[index];
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        product.insert(it.key(), it.value());
    return true;
}

QString GoodsData::parentOf(const QString &childCode) const
{
    for (auto it = m_children.constBegin(); it != m_children.constEnd(); ++it) {
        for (const QJsonValue &child : it.value()) {
            if (child.toObject().value(QStringLiteral("subCmCode")).toString() == childCode)
                return it.key();
        }
    }
    return QString();
}

bool GoodsData::updateChild(const QString &childCode, const QJsonObject &fields)
{
    const QString parent = parentOf(childCode);
    if (parent.isEmpty())
        return false;
    QJsonArray &list = m_children[parent];
    for (int i = 0; i < list.size(); ++i) {
        QJsonObject child = list.at(i).toObject();
        if (child.value(QStringLiteral("subCmCode")).toString() != childCode)
            continue;
        for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
            child.insert(it.key(), it.value());
        list.replace(i, child);
        return true;
    }
    return false;
}
