#include "ShopData.h"

#include <QJsonArray>
#include <QStringList>

const QString ShopData::waitingPayment = QStringLiteral("10");
const QString ShopData::waitingDelivery = QStringLiteral("20");
const QString ShopData::delivered = QStringLiteral("30");
const QString ShopData::finished = QStringLiteral("40");

namespace {
const QStringList kBrands = {QStringLiteral("青禾"),
                             QStringLiteral("木森"),
                             QStringLiteral("云朵"),
                             QStringLiteral("晨光"),
                             QStringLiteral("北岸")};
const QStringList kWords = {QStringLiteral("纯棉"),
                            QStringLiteral("加厚"),
                            QStringLiteral("便携"),
                            QStringLiteral("新款"),
                            QStringLiteral("简约"),
                            QStringLiteral("大容量")};
const QStringList kNouns = {QStringLiteral("T恤"),
                            QStringLiteral("保温杯"),
                            QStringLiteral("收纳盒"),
                            QStringLiteral("毛巾"),
                            QStringLiteral("台灯"),
                            QStringLiteral("背包")};
// Leaves of the first channel's platform category tree (see GoodsData), so that choosing a
// category in the goods manager finds the shop's goods.
const QStringList kCategoryCodes
    = {QStringLiteral("R1111"), QStringLiteral("R1122"), QStringLiteral("R1233")};
const QStringList kCategoryNames
    = {QStringLiteral("细类1"), QStringLiteral("细类2"), QStringLiteral("细类3")};
const QStringList kSurnames = {QStringLiteral("张"),
                               QStringLiteral("王"),
                               QStringLiteral("李"),
                               QStringLiteral("赵"),
                               QStringLiteral("陈")};
const QStringList kGivenNames = {QStringLiteral("伟"),
                                 QStringLiteral("芳"),
                                 QStringLiteral("静"),
                                 QStringLiteral("磊"),
                                 QStringLiteral("洋")};
const QStringList kCities = {QStringLiteral("江苏省南京市玄武区"),
                             QStringLiteral("浙江省杭州市西湖区"),
                             QStringLiteral("广东省深圳市南山区")};
const char *const kTimeFormat = "yyyy-MM-dd hh:mm:ss";

QString money(int cents)
{
    return QString::number(cents / 100.0, 'f', 2);
}
} // namespace

ShopData::ShopData(quint32 seed, int goodsCount, int orderCount, const QDateTime &now)
    : m_seed(seed)
    , m_state(seed ? seed : 0x9e3779b9u)
    , m_now(now)
    , m_shopName(QStringLiteral("演示小店"))
    , m_shopCode(QStringLiteral("70%1").arg(seed % 1000000, 6, 10, QLatin1Char('0')))
    , m_custNum(QStringLiteral("71%1").arg(seed % 100000000, 8, 10, QLatin1Char('0')))
{
    m_goods.reserve(qMax(0, goodsCount));
    for (int i = 0; i < goodsCount; ++i)
        m_goods.append(makeGoods(i));
    m_orderSpacing = qMax(1, 85 * 86400 / qMax(1, orderCount));
    m_orders.reserve(qMax(0, orderCount));
    for (int i = 0; i < orderCount; ++i)
        m_orders.append(makeOrder(i));
}

int ShopData::goodsBelowInventory(int limit) const
{
    int count = 0;
    for (const QJsonObject &goods : m_goods)
        count += goods.value(QStringLiteral("inventory")).toInt() < limit ? 1 : 0;
    return count;
}

int ShopData::goodsOffSale() const
{
    int count = 0;
    for (const QJsonObject &goods : m_goods)
        count += goods.value(QStringLiteral("saleStatus")).toString() == QLatin1String("0") ? 1 : 0;
    return count;
}

quint32 ShopData::next()
{
    // xorshift32: the same sequence on every platform and library version.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
}

int ShopData::pick(int range)
{
    return range <= 0 ? 0 : static_cast<int>(next() % static_cast<quint32>(range));
}

QJsonObject ShopData::makeGoods(int index)
{
    const QString code = QString::number(600000000 + index + 1);
    const int category = pick(kCategoryCodes.size());
    const QString title = kBrands.at(pick(kBrands.size())) + kWords.at(pick(kWords.size()))
        + kNouns.at(pick(kNouns.size()));
    return QJsonObject {
        {QStringLiteral("productCode"), code},
        {QStringLiteral("supplierCode"), m_shopCode},
        {QStringLiteral("cmTitle"), title},
        {QStringLiteral("merchantCode"),
         QStringLiteral("SJ%1").arg(index + 1, 5, 10, QLatin1Char('0'))},
        {QStringLiteral("price"), money(990 + pick(49000))},
        {QStringLiteral("inventory"), pick(500)},
        {QStringLiteral("saleStatus"), pick(10) < 8 ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("categoryCode"), kCategoryCodes.at(category)},
        {QStringLiteral("categoryName"), kCategoryNames.at(category)},
        {QStringLiteral("picturePath"), QStringLiteral("/fakeimg/goods/%1.png").arg(code)},
        {QStringLiteral("updateTime"), m_now.addSecs(-pick(90 * 86400)).toString(kTimeFormat)},
    };
}

QJsonObject ShopData::makeOrder(int index)
{
    static const QStringList states
        = {waitingPayment, waitingDelivery, waitingDelivery, delivered, finished};
    QJsonArray items;
    int total = 0;
    const int lines = 1 + pick(3);
    for (int line = 0; line < lines; ++line) {
        const int quantity = 1 + pick(3);
        QString code;
        QString title;
        int price = 990 + pick(20000);
        if (!m_goods.isEmpty()) {
            const QJsonObject &goods = m_goods.at(pick(m_goods.size()));
            code = goods.value(QStringLiteral("productCode")).toString();
            title = goods.value(QStringLiteral("cmTitle")).toString();
            price = qRound(goods.value(QStringLiteral("price")).toString().toDouble() * 100);
        } else {
            code = QString::number(690000000 + pick(1000));
            title = kNouns.at(pick(kNouns.size()));
        }
        total += price * quantity;
        items.append(QJsonObject {{QStringLiteral("productCode"), code},
                                  {QStringLiteral("cmTitle"), title},
                                  {QStringLiteral("quantity"), quantity},
                                  {QStringLiteral("price"), money(price)}});
    }
    const QString name
        = kSurnames.at(pick(kSurnames.size())) + kGivenNames.at(pick(kGivenNames.size()));
    // Newest first, spread over the last 85 days whatever their number.
    const qint64 age = static_cast<qint64>(index) * m_orderSpacing + pick(m_orderSpacing);
    return QJsonObject {
        {QStringLiteral("orderCode"),
         QString::number(3000000000LL + m_seed % 1000 * 1000000LL + index)},
        {QStringLiteral("orderTime"), m_now.addSecs(-age).toString(kTimeFormat)},
        {QStringLiteral("orderStatus"), states.at(pick(states.size()))},
        {QStringLiteral("buyerNick"), QStringLiteral("buyer%1").arg(pick(100000))},
        {QStringLiteral("receiverName"), name},
        {QStringLiteral("receiverPhone"),
         QStringLiteral("138%1").arg(pick(100000000), 8, 10, QLatin1Char('0'))},
        {QStringLiteral("receiverAddress"),
         kCities.at(pick(kCities.size())) + QStringLiteral("%1号").arg(1 + pick(300))},
        {QStringLiteral("amount"), money(total)},
        {QStringLiteral("items"), items},
    };
}
