// Whole orders with a few of their columns, for windows that load thousands of orders at once.
#include "OrderFieldColumns.h"
#include "SqliteRowReader.h"
#include "TransOrderColumns.h"
#include "TransactionAcess.h"

#include <QHash>

#include <cstring>

namespace {

template<typename Record> using ColumnEntry = OrderFieldColumn<Record>;

// The known columns among the wanted ones besides orderCode, each once, in table order; fields
// gets the field each result column fills, orderCode's first. Names come from the fixed tables
// only.
template<typename Record, size_t N>
QStringList selection(const ColumnEntry<Record> (&entries)[N],
                      const QStringList &wanted,
                      QVector<QString Record::*> &fields)
{
    QStringList names;
    fields = {&Record::orderCode};
    for (const ColumnEntry<Record> &entry : entries) {
        const QLatin1String name(entry.column);
        if (entry.value == &Record::orderCode || !wanted.contains(name))
            continue;
        names.append(name);
        fields.append(entry.value);
    }
    return names;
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

// The known ones of the wanted columns, orderCode first, each once, in the order wanted.
QString columnList(const QStringList &known, const QStringList &wanted)
{
    QString list = QStringLiteral("orderCode");
    QStringList taken {QStringLiteral("orderCode")};
    for (const QString &name : wanted) {
        if (!known.contains(name) || taken.contains(name))
            continue;
        taken.append(name);
        list += QStringLiteral(", ") + name;
    }
    return list;
}

} // namespace

int TransactionAcess::visitOrderColumns(const QStringList &codes,
                                        const QStringList &excluded,
                                        const tranQueryCondition &condition,
                                        const QStringList &headerColumns,
                                        const QStringList &lineColumns,
                                        const OrderColumnVisitor &visitor)
{
    const int n = codes.size();
    if (n > condition.rowCount || n > 100)
        return -1;
    const QString headerList = columnList(TransOrderColumns::commonHeader(), headerColumns);
    const QString lineList = columnList(TransOrderColumns::wholeLine(), lineColumns);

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
    // Per place (or, without codes, per order as it comes) the record's slot and its code.
    QVector<int> slotAt(n, -1);
    QVector<QString> slotCodes(n);
    const int headerResult = SqliteRowReader::forEach(
        m_db,
        QStringLiteral("select ") + headerList + QStringLiteral(" from basicOrderInfo") + filter,
        bindValues,
        [&](const SqliteRowReader::Row &row) {
            if (n == 0) {
                slotCodes.append(row.text(0));
                slotAt.append(visitor.order(row));
                return;
            }
            const auto at = place.constFind(row.text(0));
            if (at == place.constEnd() || slotAt.at(at.value()) >= 0)
                return;
            slotCodes[at.value()] = at.key();
            slotAt[at.value()] = visitor.order(row);
        });
    if (headerResult != 0)
        return headerResult;
    QHash<QString, int> slotOf;
    slotOf.reserve(slotAt.size());
    QVector<int> ordered;
    ordered.reserve(slotAt.size());
    QStringList found;
    found.reserve(slotAt.size());
    for (int i = 0; i < slotAt.size(); ++i) {
        if (slotAt.at(i) < 0)
            continue;
        slotOf.insert(slotCodes.at(i), slotAt.at(i));
        ordered.append(slotAt.at(i));
        found.append(slotCodes.at(i));
    }
    visitor.placed(ordered);
    if (ordered.isEmpty())
        return 0;

    QByteArray lastCode;
    bool haveCode = false;
    int lastSlot = -1;
    // The lines of exactly the orders read (under the same lock), by their codes: cheaper
    // than selecting the orders again, above all with a long exclusion list. Lines come in
    // the store's order.
    QStringList lineValues;
    const QString lineFilter
        = TransOrderColumns::codeListTest("orderCode", found, false, lineValues);
    return SqliteRowReader::forEach(
        m_db,
        QStringLiteral("select ") + lineList + QStringLiteral(" from detailOrderInfo where ")
            + lineFilter,
        lineValues,
        [&](const SqliteRowReader::Row &row) {
            // An order's lines come one after the other: look its code up once.
            int size = 0;
            const char *code = row.data(0, &size);
            if (!haveCode || lastCode.size() != size
                || memcmp(lastCode.constData(), code, size_t(size)) != 0) {
                haveCode = true;
                lastCode = QByteArray(code, size);
                lastSlot = slotOf.value(QString::fromUtf8(lastCode), -1);
            }
            if (lastSlot >= 0)
                visitor.line(lastSlot, row);
        });
}

int TransactionAcess::queryOrderColumns(const QStringList &codes,
                                        const QStringList &excluded,
                                        const tranQueryCondition &condition,
                                        const QStringList &headerColumns,
                                        const QStringList &lineColumns,
                                        QVector<oneOrderInfo> &orders)
{
    orders.clear();
    QVector<QString commonOrderInfo::*> headerFields;
    QVector<QString detailOrderInfo::*> lineFields;
    const QStringList headerNames
        = selection(OrderFieldColumns::header, headerColumns, headerFields);
    const QStringList lineNames = selection(OrderFieldColumns::lines, lineColumns, lineFields);

    QVector<oneOrderInfo> records;
    ColumnTexts headerTexts(headerFields.size());
    ColumnTexts lineTexts(lineFields.size());
    QVector<int> order;
    OrderColumnVisitor visitor;
    visitor.order = [&](const SqliteRowReader::Row &row) {
        oneOrderInfo record;
        for (int c = 0; c < headerFields.size(); ++c)
            record.common.*headerFields.at(c) = headerTexts.text(row, c);
        records.append(std::move(record));
        return records.size() - 1;
    };
    visitor.placed = [&](const QVector<int> &slotAt) { order = slotAt; };
    visitor.line = [&](int slot, const SqliteRowReader::Row &row) {
        oneOrderInfo &record = records[slot];
        detailOrderInfo line;
        line.orderCode = record.common.orderCode;
        for (int c = 1; c < lineFields.size(); ++c)
            line.*lineFields.at(c) = lineTexts.text(row, c);
        record.details.append(std::move(line));
    };
    const int result = visitOrderColumns(
        codes, excluded, condition, headerNames, lineNames, visitor);
    if (result != 0)
        return result;
    orders.reserve(order.size());
    for (int slot : qAsConst(order))
        orders.append(std::move(records[slot]));
    return 0;
}
