#include "OrderBook.h"

#include "ShopData.h"

#include <QJsonArray>

const QStringList OrderBook::statuses = {QStringLiteral("0"),
                                         QStringLiteral("5"),
                                         QStringLiteral("10"),
                                         QStringLiteral("20"),
                                         QStringLiteral("21"),
                                         QStringLiteral("30"),
                                         QStringLiteral("40")};

namespace {
const char *const kTimeFormat = "yyyy-MM-dd hh:mm:ss";

struct Area
{
    const char *regionCode, *region, *cityCode, *city, *districtCode, *district;
};
const Area kAreas[] = {
    {"100", "江苏省", "1001", "南京市", "100101", "玄武区"},
    {"200", "浙江省", "2001", "杭州市", "200101", "西湖区"},
    {"300", "广东省", "3001", "深圳市", "300101", "南山区"},
};

QString money(int cents)
{
    return QString::number(cents / 100.0, 'f', 2);
}
} // namespace

void OrderBook::reset(const ShopData &shop)
{
    QMutexLocker locker(&m_mutex);
    m_orders.clear();
    m_modified.clear();
    quint32 state = shop.seed() * 2654435761u + 17;
    const auto pick = [&state](int range) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return int(state % quint32(range));
    };
    const QVector<QJsonObject> &source = shop.orders();
    m_orders.reserve(source.size());
    int line = 0;
    int index = 0;
    // The third order of every five and the two after it go to one receiver, so that the merge
    // rules (receiver name, mobile and address) find groups of up to three orders.
    const Area *sharedArea = nullptr;
    QString sharedName, sharedPhone, sharedStreet;
    for (const QJsonObject &base : source) {
        const QString code = base.value(QStringLiteral("orderCode")).toString();
        const QString saleTime = base.value(QStringLiteral("orderTime")).toString();
        const QString status = statuses.at(2 + pick(statuses.size() - 2));
        const Area *areaOf = &kAreas[pick(3)];
        QString name = base.value(QStringLiteral("receiverName")).toString();
        QString phone = base.value(QStringLiteral("receiverPhone")).toString();
        QString street = QStringLiteral("人民路%1号").arg(1 + pick(300));
        const int place = index++ % 5;
        if (place == 2) {
            sharedArea = areaOf;
            sharedName = name;
            sharedPhone = phone;
            sharedStreet = street;
        } else if (place > 2 && sharedArea) {
            areaOf = sharedArea;
            name = sharedName;
            phone = sharedPhone;
            street = sharedStreet;
        }
        const Area &area = *areaOf;
        QJsonArray lines;
        const QJsonArray items = base.value(QStringLiteral("items")).toArray();
        const int count = 2 + pick(2);
        int total = 0;
        for (int i = 0; i < count; ++i) {
            const QJsonObject item = items.at(i % qMax(1, items.size())).toObject();
            const int quantity = 1 + pick(3);
            const int price = 990 + pick(20000);
            total += price * quantity;
            const bool shipped = status == QLatin1String("20") || status == QLatin1String("30");
            lines.append(QJsonObject {
                {QStringLiteral("fpsdeliveryflag"), QStringLiteral("0")},
                {QStringLiteral("orderCode"), code},
                {QStringLiteral("orderLineStatus"), status},
                {QStringLiteral("commoditycode"),
                 item.value(QStringLiteral("productCode")).toString()},
                {QStringLiteral("productName"),
                 item.value(QStringLiteral("cmTitle")).toString(QStringLiteral("演示商品"))},
                {QStringLiteral("payAmount"), money(price * quantity)},
                {QStringLiteral("saleNum"), QString::number(quantity)},
                {QStringLiteral("unitPrice"), money(price)},
                {QStringLiteral("o2oOrderType"), QStringLiteral("0")},
                {QStringLiteral("isprosupplierdelivery"), QStringLiteral("0")},
                {QStringLiteral("omsitemno"),
                 QStringLiteral("%1%2").arg(code).arg(i + 1, 3, 10, QLatin1Char('0'))},
                {QStringLiteral("expressno"),
                 shipped ? QStringLiteral("SF%1").arg(7000000 + line) : QString()},
                {QStringLiteral("hwgflag"), QStringLiteral("0")},
                {QStringLiteral("transportfee"), QStringLiteral("0.00")},
                {QStringLiteral("remindshipnum"), QString::number(pick(3))},
                {QStringLiteral("sendType"), shipped ? QStringLiteral("0") : QString()},
                {QStringLiteral("returnFlag"),
                 pick(20) == 0 ? QStringLiteral("1") : QStringLiteral("0")},
                {QStringLiteral("expresscompanycode"), shipped ? QStringLiteral("SF") : QString()},
                {QStringLiteral("expressComany"), shipped ? QStringLiteral("顺丰速运") : QString()},
                {QStringLiteral("overduemark"), QStringLiteral("0")},
                {QStringLiteral("saleTime"), saleTime},
            });
            ++line;
        }
        m_orders.append(QJsonObject {
            {QStringLiteral("countFreight"), QStringLiteral("0.00")},
            {QStringLiteral("orderCode"), code},
            {QStringLiteral("orderTotalStatus"), status},
            {QStringLiteral("saleTime"), saleTime},
            {QStringLiteral("username"), base.value(QStringLiteral("buyerNick")).toString()},
            {QStringLiteral("totalPayment"), money(total)},
            {QStringLiteral("mdmregioncode"), QLatin1String(area.regionCode)},
            {QStringLiteral("mdmcitycode"), QLatin1String(area.cityCode)},
            {QStringLiteral("mdmdistrictcode"), QLatin1String(area.districtCode)},
            {QStringLiteral("mdmregionname"), QString::fromUtf8(area.region)},
            {QStringLiteral("mdmcityname"), QString::fromUtf8(area.city)},
            {QStringLiteral("mdmdistrictname"), QString::fromUtf8(area.district)},
            {QStringLiteral("detailaddress"), street},
            {QStringLiteral("customername"), name},
            {QStringLiteral("mobphonenum"), phone},
            {QStringLiteral("phonenum"), QString()},
            {QStringLiteral("zipcode"), QStringLiteral("210000")},
            {QStringLiteral("memoinformation"),
             pick(4) == 0 ? QStringLiteral("请尽快发货") : QString()},
            {QStringLiteral("orderremark"), QString()},
            {QStringLiteral("customerAddress"),
             QString::fromUtf8(area.region) + QString::fromUtf8(area.city)
                 + QString::fromUtf8(area.district) + street},
            {QStringLiteral("orderDetail"), lines},
        });
        m_modified.append(saleTime);
    }
}

int OrderBook::size() const
{
    QMutexLocker locker(&m_mutex);
    return m_orders.size();
}

QVector<QJsonObject> OrderBook::orders() const
{
    QMutexLocker locker(&m_mutex);
    return m_orders;
}

int OrderBook::indexOf(const QString &orderCode) const
{
    for (int i = 0; i < m_orders.size(); ++i) {
        if (m_orders.at(i).value(QStringLiteral("orderCode")).toString() == orderCode)
            return i;
    }
    return -1;
}

QJsonObject OrderBook::order(const QString &orderCode) const
{
    QMutexLocker locker(&m_mutex);
    const int index = indexOf(orderCode);
    return index < 0 ? QJsonObject() : m_orders.at(index);
}

QString OrderBook::modifiedAt(const QString &orderCode) const
{
    QMutexLocker locker(&m_mutex);
    const int index = indexOf(orderCode);
    return index < 0 ? QString() : m_modified.at(index);
}

QVector<QJsonObject>
OrderBook::bySaleTime(const QString &start, const QString &end, const QStringList &wanted) const
{
    QMutexLocker locker(&m_mutex);
    QVector<QJsonObject> result;
    for (const QJsonObject &order : m_orders) {
        const QString saleTime = order.value(QStringLiteral("saleTime")).toString();
        if ((!start.isEmpty() && saleTime < start) || (!end.isEmpty() && saleTime >= end))
            continue;
        if (!wanted.isEmpty()
            && !wanted.contains(order.value(QStringLiteral("orderTotalStatus")).toString()))
            continue;
        result.append(order);
    }
    return result;
}

QVector<QJsonObject> OrderBook::byModification(const QString &start, const QString &end) const
{
    QMutexLocker locker(&m_mutex);
    QVector<QJsonObject> result;
    for (int i = 0; i < m_orders.size(); ++i) {
        if (m_modified.at(i) >= start && m_modified.at(i) <= end)
            result.append(m_orders.at(i));
    }
    return result;
}

QVector<QJsonObject> OrderBook::byCodes(const QStringList &codes) const
{
    QMutexLocker locker(&m_mutex);
    QVector<QJsonObject> result;
    for (const QString &code : codes) {
        const int index = indexOf(code);
        if (index >= 0)
            result.append(m_orders.at(index));
    }
    return result;
}

bool OrderBook::change(const QString &orderCode,
                       const QJsonObject &members,
                       const QJsonObject &lineMembers)
{
    QMutexLocker locker(&m_mutex);
    const int index = indexOf(orderCode);
    if (index < 0)
        return false;
    QJsonObject &order = m_orders[index];
    for (auto it = members.begin(); it != members.end(); ++it)
        order.insert(it.key(), it.value());
    if (!lineMembers.isEmpty()) {
        QJsonArray lines = order.value(QStringLiteral("orderDetail")).toArray();
        for (int i = 0; i < lines.size(); ++i) {
            QJsonObject line = lines.at(i).toObject();
            for (auto it = lineMembers.begin(); it != lineMembers.end(); ++it)
                line.insert(it.key(), it.value());
            lines.replace(i, line);
        }
        order.insert(QStringLiteral("orderDetail"), lines);
    }
    m_modified[index] = QDateTime::currentDateTime().toString(kTimeFormat);
    return true;
}

void OrderBook::add(const QJsonObject &order)
{
    QMutexLocker locker(&m_mutex);
    m_orders.prepend(order);
    m_modified.prepend(QDateTime::currentDateTime().toString(kTimeFormat));
}

bool OrderBook::remove(const QString &orderCode)
{
    QMutexLocker locker(&m_mutex);
    const int index = indexOf(orderCode);
    if (index < 0)
        return false;
    m_orders.remove(index);
    m_modified.remove(index);
    return true;
}

QJsonObject OrderBook::addCopy(const QString &orderCode, const QString &status)
{
    QMutexLocker locker(&m_mutex);
    if (m_orders.isEmpty() || indexOf(orderCode) >= 0)
        return QJsonObject();
    QJsonObject order = m_orders.first();
    const QString now = QDateTime::currentDateTime().toString(kTimeFormat);
    order.insert(QStringLiteral("orderCode"), orderCode);
    order.insert(QStringLiteral("orderTotalStatus"), status);
    order.insert(QStringLiteral("saleTime"), now);
    QJsonArray lines = order.value(QStringLiteral("orderDetail")).toArray();
    for (int i = 0; i < lines.size(); ++i) {
        QJsonObject line = lines.at(i).toObject();
        line.insert(QStringLiteral("orderCode"), orderCode);
        line.insert(QStringLiteral("orderLineStatus"), status);
        line.insert(QStringLiteral("omsitemno"),
                    orderCode + QLatin1Char('-') + QString::number(i + 1));
        line.insert(QStringLiteral("expressno"), QString());
        lines.replace(i, line);
    }
    order.insert(QStringLiteral("orderDetail"), lines);
    m_orders.prepend(order);
    m_modified.prepend(now);
    return order;
}

bool OrderBook::usesExpressNo(const QString &expressNo) const
{
    QMutexLocker locker(&m_mutex);
    for (const QJsonObject &order : m_orders) {
        const QJsonArray lines = order.value(QStringLiteral("orderDetail")).toArray();
        for (const QJsonValue &line : lines) {
            if (line.toObject().value(QStringLiteral("expressno")).toString() == expressNo)
                return true;
        }
    }
    return false;
}

namespace {
bool sameMergeGroup(const QJsonObject &a, const QJsonObject &b)
{
    for (const char *field : {"customername", "mobphonenum", "customerAddress"}) {
        if (a.value(QLatin1String(field)) != b.value(QLatin1String(field)))
            return false;
    }
    return true;
}
} // namespace

bool OrderBook::expressNoTakenOutsideGroup(const QString &expressNo, const QString &orderCode) const
{
    QMutexLocker locker(&m_mutex);
    const int own = indexOf(orderCode);
    const QJsonObject shipped = own < 0 ? QJsonObject() : m_orders.at(own);
    for (const QJsonObject &order : m_orders) {
        const QJsonArray lines = order.value(QStringLiteral("orderDetail")).toArray();
        for (const QJsonValue &line : lines) {
            if (line.toObject().value(QStringLiteral("expressno")).toString() != expressNo)
                continue;
            if (own < 0 || !sameMergeGroup(order, shipped))
                return true;
            break;
        }
    }
    return false;
}

bool OrderBook::shipLines(const QString &orderCode,
                          const QStringList &lineNumbers,
                          const QJsonObject &lineMembers)
{
    QMutexLocker locker(&m_mutex);
    const int index = indexOf(orderCode);
    if (index < 0)
        return false;
    QJsonObject &order = m_orders[index];
    QJsonArray lines = order.value(QStringLiteral("orderDetail")).toArray();
    QStringList missing = lineNumbers;
    bool waiting = false;
    for (int i = 0; i < lines.size(); ++i) {
        QJsonObject line = lines.at(i).toObject();
        const QString number = line.value(QStringLiteral("omsitemno")).toString();
        if (lineNumbers.isEmpty() || lineNumbers.contains(number)) {
            missing.removeAll(number);
            for (auto it = lineMembers.begin(); it != lineMembers.end(); ++it)
                line.insert(it.key(), it.value());
            lines.replace(i, line);
        }
        waiting = waiting
            || line.value(QStringLiteral("orderLineStatus")).toString() == QLatin1String("10");
    }
    if (!missing.isEmpty())
        return false;
    order.insert(QStringLiteral("orderDetail"), lines);
    order.insert(QStringLiteral("orderTotalStatus"),
                 waiting ? QStringLiteral("21") : QStringLiteral("20"));
    m_modified[index] = QDateTime::currentDateTime().toString(kTimeFormat);
    return true;
}
