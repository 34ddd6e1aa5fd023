// Whole orders with a few of their columns, for windows that load thousands of orders at once.
#include "OrderFieldColumns.h"
#include "SqliteRowReader.h"
#include "TransOrderColumns.h"
#include "TransactionAcess.h"

#include <algorithm>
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

// The places of a list of codes, found by a stored code's bytes: a read places thousands of
// rows, and a string made per row to look it up cost more than the row's own texts.
class CodePlaces
{
public:
    explicit CodePlaces(const QStringList &codes)
    {
        m_entries.reserve(codes.size());
        int size = 0;
        for (const QString &code : codes)
            size += code.size();
        // Codes are ASCII: a byte each. Other text goes through the codec.
        m_bytes.reserve(size);
        for (int i = 0; i < codes.size(); ++i) {
            const QString &code = codes.at(i);
            const int start = m_bytes.size();
            const bool ascii = std::all_of(
                code.cbegin(), code.cend(), [](QChar c) { return c.unicode() < 0x80; });
            if (ascii) {
                m_bytes.resize(start + code.size());
                char *out = m_bytes.data() + start;
                for (const QChar c : code)
                    *out++ = char(c.unicode());
            } else {
                m_bytes += code.toUtf8();
            }
            m_entries.append({start, m_bytes.size() - start, i});
        }
        // By bytes, a repeated code's first place first.
        std::sort(m_entries.begin(), m_entries.end(), [this](const Entry &a, const Entry &b) {
            const int order = compare(a, m_bytes.constData() + b.start, b.size);
            return order != 0 ? order < 0 : a.place < b.place;
        });
    }

    // The entry of the code's first place, -1 when it is not one of the codes. Rows mostly
    // come in the codes' byte order: the entry after the last one found is tried first.
    int find(const char *bytes, int size, int hint) const
    {
        if (hint >= 0 && hint < m_entries.size() && matches(hint, bytes, size)
            && (hint == 0 || !matches(hint - 1, bytes, size)))
            return hint;
        const auto at = std::lower_bound(
            m_entries.cbegin(), m_entries.cend(), 0, [this, bytes, size](const Entry &entry, int) {
                return compare(entry, bytes, size) < 0;
            });
        if (at == m_entries.cend() || compare(*at, bytes, size) != 0)
            return -1;
        return int(at - m_entries.cbegin());
    }
    bool matches(int entry, const char *bytes, int size) const
    {
        return compare(m_entries.at(entry), bytes, size) == 0;
    }
    int place(int entry) const { return m_entries.at(entry).place; }

private:
    struct Entry
    {
        int start;
        int size;
        int place;
    };
    int compare(const Entry &entry, const char *bytes, int size) const
    {
        const int common = qMin(entry.size, size);
        const int order
            = common > 0 ? memcmp(m_bytes.constData() + entry.start, bytes, size_t(common)) : 0;
        return order != 0 ? order : entry.size - size;
    }

    QByteArray m_bytes;
    QVector<Entry> m_entries;
};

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
    QString headerList = columnList(TransOrderColumns::commonHeader(), headerColumns);
    // A keyed page hands on where it ended: its last order's sale time and id, after the
    // caller's columns.
    const bool keyed = n == 0 && condition.keyed;
    if (keyed)
        headerList += QStringLiteral(", saleTime, id");
    const int keyColumn = keyed ? headerList.count(QLatin1Char(',')) - 1 : -1;
    // Only the last row's sale time is wanted: its bytes are kept, in room that is reused.
    QByteArray lastSaleTime;
    qint64 lastId = -1;
    const QString lineList = columnList(TransOrderColumns::wholeLine(), lineColumns);

    QMutexLocker locker(&r_w_mutex);
    QStringList bindValues;
    QString filter;
    if (n > 0 && condition.rowOffset == 0) {
        // Every order of the codes is wanted, and they are placed in the codes' order below: a
        // window from the first row holding all of them (n <= rowCount) changes nothing, and
        // the sort it needs is saved.
        // The code list's value is bound first, then the filters' values.
        filter = QStringLiteral(" WHERE ")
            + TransOrderColumns::codeListTest("orderCode", codes, false, bindValues);
        filter += commonFilters(true, condition, bindValues);
    } else {
        filter = insertBasicDetailCondition(codes, excluded, condition, bindValues);
    }
    // With codes the orders come in the codes' order, each at the first place of its code.
    const CodePlaces places(codes);
    // Per place (or, without codes, per order as it comes) the record's slot, and without
    // codes its code.
    QVector<int> slotAt(n, -1);
    QStringList slotCodes;
    int lastHeader = -1;
    const int headerResult = SqliteRowReader::forEach(
        m_db,
        QStringLiteral("select ") + headerList + QStringLiteral(" from basicOrderInfo") + filter,
        bindValues,
        [&](const SqliteRowReader::Row &row) {
            if (n == 0) {
                const QString code = row.text(0);
                slotCodes.append(code);
                slotAt.append(visitor.order(row, code));
                if (keyed) {
                    int size = 0;
                    const char *time = row.data(keyColumn, &size);
                    lastSaleTime.resize(time ? size : 0);
                    if (time && size > 0)
                        memcpy(lastSaleTime.data(), time, size_t(size));
                    lastId = row.integer(keyColumn + 1);
                }
                return;
            }
            int size = 0;
            const char *code = row.data(0, &size);
            const int entry = places.find(code, size, lastHeader + 1);
            if (entry < 0)
                return;
            lastHeader = entry;
            const int at = places.place(entry);
            if (slotAt.at(at) >= 0)
                return;
            slotAt[at] = visitor.order(row, codes.at(at));
        });
    if (headerResult != 0)
        return headerResult;
    if (keyed && !slotCodes.isEmpty() && visitor.lastKey)
        visitor.lastKey(QString::fromUtf8(lastSaleTime), lastId);
    QVector<int> ordered;
    ordered.reserve(slotAt.size());
    QStringList found;
    found.reserve(slotAt.size());
    for (int i = 0; i < slotAt.size(); ++i) {
        if (slotAt.at(i) < 0)
            continue;
        ordered.append(slotAt.at(i));
        found.append(n > 0 ? codes.at(i) : slotCodes.at(i));
    }
    visitor.placed(ordered);
    if (ordered.isEmpty())
        return 0;

    // Lines find their order's place by code, among the ticked codes or the orders read.
    const CodePlaces readPlaces(n > 0 ? QStringList() : slotCodes);
    const CodePlaces &lineIndex = n > 0 ? places : readPlaces;
    int lastEntry = -1;
    int lastSlot = -1;
    // The lines of exactly the orders read (under the same lock), by their codes: cheaper
    // than selecting the orders again, above all with a long exclusion list. Lines come in
    // the store's order.
    QStringList lineValues;
    QString lineFilter;
    if (n > 0 && found.size() == n) {
        // Every code was read, in the codes' order: their list is the one bound for the
        // headers, which comes first among its values.
        lineFilter = TransOrderColumns::codeListClause("orderCode", false);
        lineValues.append(bindValues.first());
    } else {
        lineFilter = TransOrderColumns::codeListTest("orderCode", found, false, lineValues);
    }
    return SqliteRowReader::forEach(
        m_db,
        QStringLiteral("select ") + lineList + QStringLiteral(" from detailOrderInfo where ")
            + lineFilter,
        lineValues,
        [&](const SqliteRowReader::Row &row) {
            // An order's lines come one after the other: look its code up once.
            int size = 0;
            const char *code = row.data(0, &size);
            if (lastEntry < 0 || !lineIndex.matches(lastEntry, code, size)) {
                lastEntry = lineIndex.find(code, size, lastEntry + 1);
                lastSlot = lastEntry < 0 ? -1 : slotAt.at(lineIndex.place(lastEntry));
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
    visitor.order = [&](const SqliteRowReader::Row &row, const QString &code) {
        oneOrderInfo record;
        record.common.orderCode = code;
        for (int c = 1; c < headerFields.size(); ++c)
            record.common.*headerFields.at(c) = headerTexts.text(row, c);
        records.append(std::move(record));
        return records.size() - 1;
    };
    visitor.placed = [&](const QVector<int> &slotAt) {
        order = slotAt;
    };
    visitor.line = [&](int slot, const SqliteRowReader::Row &row) {
        oneOrderInfo &record = records[slot];
        detailOrderInfo line;
        line.orderCode = record.common.orderCode;
        for (int c = 1; c < lineFields.size(); ++c)
            line.*lineFields.at(c) = lineTexts.text(row, c);
        record.details.append(std::move(line));
    };
    const int result
        = visitOrderColumns(codes, excluded, condition, headerNames, lineNames, visitor);
    if (result != 0)
        return result;
    orders.reserve(order.size());
    for (int slot : qAsConst(order))
        orders.append(std::move(records[slot]));
    return 0;
}
