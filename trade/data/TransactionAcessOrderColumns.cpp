// Whole orders with a few of their columns, for windows that load thousands of orders at once.
#include "SqliteRowReader.h"
#include "TransOrderColumns.h"
#include "TransactionAcess.h"

#include <QHash>

#include <cstring>

namespace {

template<typename Record> struct ColumnEntry
{
    const char *column;
    QString Record::*value;
};

const ColumnEntry<commonOrderInfo> kHeaderEntries[] = {
    {"countFreight", &commonOrderInfo::countFreight},
    {"orderCode", &commonOrderInfo::orderCode},
    {"orderTotalStatus", &commonOrderInfo::orderTotalStatus},
    {"saleTime", &commonOrderInfo::saleTime},
    {"username", &commonOrderInfo::username},
    {"totalPayment", &commonOrderInfo::totalPayment},
    {"mdmregioncode", &commonOrderInfo::mdmregioncode},
    {"mdmcitycode", &commonOrderInfo::mdmcitycode},
    {"mdmdistrictcode", &commonOrderInfo::mdmdistrictcode},
    {"mdmregionname", &commonOrderInfo::mdmregionname},
    {"mdmcityname", &commonOrderInfo::mdmcityname},
    {"mdmdistrictname", &commonOrderInfo::mdmdistrictname},
    {"detailaddress", &commonOrderInfo::detailaddress},
    {"customername", &commonOrderInfo::customername},
    {"mobphonenum", &commonOrderInfo::mobphonenum},
    {"phonenum", &commonOrderInfo::phonenum},
    {"zipcode", &commonOrderInfo::zipcode},
    {"memoinformation", &commonOrderInfo::memoinformation},
    {"orderremark", &commonOrderInfo::orderremark},
    {"customerAddress", &commonOrderInfo::customerAddress},
};

const ColumnEntry<detailOrderInfo> kLineEntries[] = {
    {"orderCode", &detailOrderInfo::orderCode},
    {"fpsdeliveryflag", &detailOrderInfo::fpsdeliveryflag},
    {"orderLineStatus", &detailOrderInfo::orderLineStatus},
    {"commoditycode", &detailOrderInfo::commoditycode},
    {"productName", &detailOrderInfo::productName},
    {"payAmount", &detailOrderInfo::payAmount},
    {"saleNum", &detailOrderInfo::saleNum},
    {"unitPrice", &detailOrderInfo::unitPrice},
    {"o2oOrderType", &detailOrderInfo::o2oOrderType},
    {"isprosupplierdelivery", &detailOrderInfo::isprosupplierdelivery},
    {"omsitemno", &detailOrderInfo::omsitemno},
    {"expressno", &detailOrderInfo::expressno},
    {"hwgflag", &detailOrderInfo::hwgflag},
    {"transportfee", &detailOrderInfo::transportfee},
    {"remindshipnum", &detailOrderInfo::remindshipnum},
    {"sendType", &detailOrderInfo::sendType},
    {"returnFlag", &detailOrderInfo::returnFlag},
    {"expresscompanycode", &detailOrderInfo::expresscompanycode},
    {"expressComany", &detailOrderInfo::expressComany},
    {"overduemark", &detailOrderInfo::overduemark},
};

// The known columns among the wanted ones, orderCode first, each once: the statement's list
// and the field each result column fills. Names come from the fixed tables only.
template<typename Record, size_t N>
QString selection(const ColumnEntry<Record> (&entries)[N],
                  const QStringList &wanted,
                  QVector<QString Record::*> &fields)
{
    QString list = QStringLiteral("orderCode");
    fields = {&Record::orderCode};
    for (const ColumnEntry<Record> &entry : entries) {
        const QLatin1String name(entry.column);
        if (entry.value == &Record::orderCode || !wanted.contains(name))
            continue;
        list += QStringLiteral(", ") + name;
        fields.append(entry.value);
    }
    return list;
}

// Short values (status codes, flags) repeat from row to row: the last one of a column is
// shared instead of converted again.
class ColumnTexts
{
public:
    explicit ColumnTexts(int columns)
        : m_last(columns)
    { }
    QString text(const SqliteRowReader::Row &row, int column)
    {
        int size = 0;
        const char *value = row.data(column, &size);
        if (!value)
            return QString();
        if (size > 8)
            return QString::fromUtf8(value, size);
        Last &last = m_last[column];
        if (!last.set || last.bytes.size() != size
            || memcmp(last.bytes.constData(), value, size_t(size)) != 0) {
            last.bytes = QByteArray(value, size);
            last.text = QString::fromUtf8(value, size);
            last.set = true;
        }
        return last.text;
    }

private:
    struct Last
    {
        bool set = false;
        QByteArray bytes;
        QString text;
    };
    QVector<Last> m_last;
};

} // namespace

int TransactionAcess::queryOrderColumns(const QStringList &codes,
                                        const QStringList &excluded,
                                        const tranQueryCondition &condition,
                                        const QStringList &headerColumns,
                                        const QStringList &lineColumns,
                                        QVector<oneOrderInfo> &orders)
{
    orders.clear();
    const int n = codes.size();
    if (n > condition.rowCount || n > 100)
        return -1;
    QVector<QString commonOrderInfo::*> headerFields;
    QVector<QString detailOrderInfo::*> lineFields;
    const QString headerList = selection(kHeaderEntries, headerColumns, headerFields);
    const QString lineList = selection(kLineEntries, lineColumns, lineFields);

    QMutexLocker locker(&r_w_mutex);
    QStringList bindValues;
    const QString filter = insertBasicDetailCondition(codes, excluded, condition, bindValues);
    // With codes the orders come in the codes' order, each at the first place of its code.
    QHash<QString, int> place;
    if (n > 0) {
        place.reserve(n);
        for (int i = n - 1; i >= 0; --i)
            place.insert(codes.at(i), i);
    }
    QVector<oneOrderInfo> found(n);
    QVector<bool> filled(n, false);
    ColumnTexts headerTexts(headerFields.size());
    const int headerResult = SqliteRowReader::forEach(
        m_db,
        QStringLiteral("select ") + headerList + QStringLiteral(" from basicOrderInfo") + filter,
        bindValues,
        [&](const SqliteRowReader::Row &row) {
            oneOrderInfo order;
            for (int c = 0; c < headerFields.size(); ++c)
                order.common.*headerFields.at(c) = headerTexts.text(row, c);
            if (n == 0) {
                found.append(std::move(order));
                return;
            }
            const auto at = place.constFind(order.common.orderCode);
            if (at == place.constEnd() || filled.at(at.value()))
                return;
            filled[at.value()] = true;
            found[at.value()] = std::move(order);
        });
    if (headerResult != 0)
        return headerResult;
    QHash<QString, int> indexOf;
    indexOf.reserve(found.size());
    orders.reserve(found.size());
    for (int i = 0; i < found.size(); ++i) {
        if (n > 0 && !filled.at(i))
            continue;
        indexOf.insert(found.at(i).common.orderCode, orders.size());
        orders.append(std::move(found[i]));
    }
    if (orders.isEmpty())
        return 0;

    ColumnTexts lineTexts(lineFields.size());
    QByteArray lastCode;
    bool haveCode = false;
    int lastOrder = -1;
    // The subselect repeats the header statement's selection, order and window, so both read
    // the same orders; lines come in the store's order.
    return SqliteRowReader::forEach(
        m_db,
        QStringLiteral("select ") + lineList
            + QStringLiteral(" from detailOrderInfo where orderCode in (select orderCode from "
                             "basicOrderInfo")
            + filter + QLatin1Char(')'),
        bindValues,
        [&](const SqliteRowReader::Row &row) {
            // An order's lines come one after the other: look its code up once.
            int size = 0;
            const char *code = row.data(0, &size);
            if (!haveCode || lastCode.size() != size
                || memcmp(lastCode.constData(), code, size_t(size)) != 0) {
                haveCode = true;
                lastCode = QByteArray(code, size);
                const auto at = indexOf.constFind(QString::fromUtf8(lastCode));
                lastOrder = at == indexOf.constEnd() ? -1 : at.value();
            }
            if (lastOrder < 0)
                return;
            oneOrderInfo &order = orders[lastOrder];
            detailOrderInfo line;
            line.orderCode = order.common.orderCode;
            for (int c = 1; c < lineFields.size(); ++c)
                line.*lineFields.at(c) = lineTexts.text(row, c);
            order.details.append(std::move(line));
        });
}
