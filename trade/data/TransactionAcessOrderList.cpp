// Pages of the order list and rows of explicit order codes.
#include "BasicOrderFill.h"
#include "SqliteRowReader.h"
#include "TransOrderColumns.h"
#include "TransactionAcess.h"

#include "app/QueryAssitant.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

QString selectList(const QStringList &columns)
{
    return columns.join(QStringLiteral(", "));
}

// Positions in TransOrderColumns::line().
const int kLineCode = 0;
const int kLineExpress = 1;
const int kLineReminders = 3;
const int kLineOverdue = 6;

// One line combination as read, its values as UTF-8 bytes in the read's shared buffer. Only
// the line that supplies a row's values becomes texts.
struct ReadLine
{
    // The two arrays are sized by this and append() reads this many columns, so it has to match
    // the length of TransOrderColumns::line().
    static const int kColumns = 7; // TransOrderColumns::line()

    int start[kColumns];
    int size[kColumns]; // -1: NULL
    int owner; // the first page row of its order code, or -1
    bool byWaybill;
};

// Keeps the bytes of many lines in one growing buffer, so no string is made per value. Lines hold
// offsets, not pointers, because the buffer can move when a later line is appended; a ReadLine has
// meaning only with the ReadLines that filled it.
class ReadLines
{
public:
    void append(const SqliteRowReader::Row &row, ReadLine &line)
    {
        // The start is taken before the bytes go in. From an empty buffer, the values AB12, NULL
        // and the empty text give starts 0, 4, 4 and sizes 4, -1, 0, so NULL and empty stay apart
        // although neither adds bytes.
        for (int c = 0; c < ReadLine::kColumns; ++c) {
            int size = 0;
            const char *data = row.data(c, &size);
            line.start[c] = m_bytes.size();
            line.size[c] = data ? size : -1;
            if (data && size > 0)
                m_bytes.append(data, size);
        }
    }
    const char *data(const ReadLine &line, int column) const
    {
        return m_bytes.constData() + line.start[column];
    }
    bool equals(const ReadLine &line, int column, const char *text, int size) const
    {
        // Sizes are compared first, which keeps memcmp within the value. A NULL has size -1 and so
        // equals no text, not even the empty one.
        return line.size[column] == size && memcmp(data(line, column), text, size_t(size)) == 0;
    }
    QString text(const ReadLine &line, int column) const
    {
        return line.size[column] < 0 ? QString()
                                     : QString::fromUtf8(data(line, column), line.size[column]);
    }
    // Every value the same, NULL apart from the empty text, as DISTINCT tells them.
    bool same(const ReadLine &a, const ReadLine &b) const
    {
        for (int c = 0; c < ReadLine::kColumns; ++c) {
            if (a.size[c] != b.size[c]
                || (a.size[c] > 0 && memcmp(data(a, c), data(b, c), size_t(a.size[c])) != 0))
                return false;
        }
        return true;
    }
    // SQLite's order of texts: NULL first, then the bytes.
    bool sortsBefore(const ReadLine &a, const ReadLine &b, int column) const
    {
        if (a.size[column] < 0 || b.size[column] < 0)
            return a.size[column] < 0 && b.size[column] >= 0;
        const int common = std::min(a.size[column], b.size[column]);
        // Over the shared length the bytes decide; on a tie the shorter text goes first. So 1
        // comes before 10, and 10 before 9.
        const int order = memcmp(data(a, column), data(b, column), size_t(common));
        return order < 0 || (order == 0 && a.size[column] < b.size[column]);
    }

private:
    QByteArray m_bytes;
};

// The page's rule over one row's line combinations, sorted by reminders, most first: the
// first supplies the values when it is the row's own, any overdue one marks the row.
void applyCombinations(const QVector<const QStringList *> &combinations, basicOrderInfo &row)
{
    if (combinations.isEmpty())
        return;
    static const BasicOrderFill lineIndex(TransOrderColumns::line());
    const QStringList &first = *combinations.first();
    // The first combination may carry another order's code. Its values are not copied then, though
    // it still counts towards multiLine below.
    if (first.value(kLineCode) == row.orderCode)
        lineIndex.fill(first, row);
    if (combinations.size() == 1) {
        row.multiLine = false;
        return;
    }
    // The scan starts at 1 because the first has just been tested. If the row's own first
    // combination has overdue 0 and a later one has 1, the row keeps the first one's other values
    // and gets overduemark 1.
    if (first.value(kLineOverdue) != QLatin1String("1")) {
        for (int i = 1; i < combinations.size(); ++i) {
            if (combinations.at(i)->value(kLineOverdue) == QLatin1String("1")) {
                row.overduemark = QStringLiteral("1");
                break;
            }
        }
    }
    row.multiLine = true;
}

// Returns the test's text and appends its values in the same order. Status 3 gives one placeholder
// bound to 3; status 3,4 gives two, bound to 3 and 4. The parentheses keep the OR together when
// further tests are joined with AND.
QString lineStatusTest(const QString &status, QStringList &bindValues)
{
    if (!status.contains(QLatin1Char(','))) {
        bindValues.append(status);
        return QStringLiteral("orderLineStatus = ?");
    }
    const QStringList parts = status.split(QLatin1Char(','));
    bindValues << parts.at(0) << parts.at(1);
    return QStringLiteral("(orderLineStatus = ? OR orderLineStatus = ?)");
}

} // namespace

// Column names cannot be bound as parameters and end up in the statement's text, so just the names
// found in basicTable() go on. The order given is kept and repeats are dropped, since a field
// needs grouping once.
QStringList TransactionAcess::allowedMergeFields(const QStringList &fields)
{
    QStringList allowed;
    for (const QString &field : fields) {
        if (TransOrderColumns::basicTable().contains(field) && !allowed.contains(field))
            allowed.append(field);
    }
    return allowed;
}

// Builds the page from two searches and then adds the line values. Orders found through the
// waybill number come first, followed by the header search's orders that are not among them: A, B
// and B, C give A, B, C. The mutex is taken once here; queryBasicByDetail, queryBasicInfo and
// applyLineData do not lock and rely on the caller for it.
int TransactionAcess::queryOrderInfo(const tranQueryCondition &condition,
                                     QVector<basicOrderInfo> &rows)
{
    rows.clear();
    QMutexLocker locker(&r_w_mutex);
    if (!condition.expressno.isEmpty())
        queryBasicByDetail(condition, rows);
    QVector<basicOrderInfo> byHeader;
    queryBasicInfo(condition, byHeader);
    if (rows.isEmpty()) {
        rows.swap(byHeader);
        applyLineData(condition, rows);
        return 0;
    }
    QSet<QString> found;
    for (const basicOrderInfo &row : qAsConst(rows))
        found.insert(row.orderCode);
    for (const basicOrderInfo &row : qAsConst(byHeader)) {
        if (!found.contains(row.orderCode))
            rows.append(row);
    }
    // Goes over the waybill rows again too: queryBasicByDetail left their multiLine false and
    // looked just at lines that pass its own filters.
    applyLineData(condition, rows);
    return 0;
}

int TransactionAcess::queryBasicInfo(const tranQueryCondition &condition,
                                     QVector<basicOrderInfo> &rows)
{
    const QStringList &columns = TransOrderColumns::header();
    QStringList bindValues;
    QString sql = QStringLiteral("select ") + selectList(columns)
        + QStringLiteral(" from basicOrderInfo") + commonFilters(false, condition, bindValues);
    QStringList grouping;
    for (const QString &field : allowedMergeFields(condition.mergeFields))
        grouping.append(TransOrderColumns::quotedColumn(field, TransOrderColumns::basicTable()));
    if (!grouping.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + grouping.join(QStringLiteral(", "));
    sql += pageWindow(condition.rowOffset, condition.rowCount, bindValues);
    // Read past the driver's variants: on a page they cost as much as the statement itself.
    // Rows are filled as they come, straight from the statement's values.
    static const BasicOrderFill fill(columns);
    // Collected apart and added to rows only after a complete read, so a read that fails partway
    // leaves rows as they were.
    QVector<basicOrderInfo> found;
    if (condition.rowCount > 0)
        found.reserve(std::min(condition.rowCount, 100));
    const int result = SqliteRowReader::forEach(
        m_db, sql, bindValues, [&](const SqliteRowReader::Row &row) {
            found.append(basicOrderInfo());
            fill.fillWith([&row](int c) { return c < 0 ? QString() : row.text(c); }, found.last());
        });
    if (result == 0)
        rows += found;
    return 0;
}

// A filter that is set adds its text and its values together, so placeholders and bindValues stay
// in step. Status 3,4 with returnFlag 1 gives (orderLineStatus = ? OR orderLineStatus = ?) AND
// returnFlag = ?, bound to 3, 4, 1. The window comes last in both.
QString TransactionAcess::lineSearchStatement(const tranQueryCondition &condition,
                                              QStringList &bindValues)
{
    QStringList tests;
    if (!condition.orderTotalStatus.isEmpty())
        tests.append(lineStatusTest(condition.orderTotalStatus, bindValues));
    if (!condition.returnFlag.isEmpty()) {
        tests.append(QStringLiteral("returnFlag = ?"));
        bindValues.append(condition.returnFlag);
    }
    if (!condition.expressno.isEmpty()) {
        tests.append(QStringLiteral("expressno = ?"));
        bindValues.append(condition.expressno);
    }
    // A negative offset becomes 0 and a count of zero or less becomes 100, so the window handed on
    // has a positive count even when the condition sets no page.
    const int offset = std::max(0, condition.rowOffset);
    const int count = condition.rowCount > 0 ? condition.rowCount : 100;
    // Because of the distinct, the window counts line combinations, not orders: an order with
    // three differing lines takes three places.
    QString sql = QStringLiteral("select distinct ") + selectList(TransOrderColumns::line())
        + QStringLiteral(" from detailOrderInfo");
    if (!tests.isEmpty())
        sql += QStringLiteral(" WHERE ") + tests.join(QStringLiteral(" AND "));
    return sql + pageWindow(offset, count, bindValues);
}

int TransactionAcess::queryBasicByDetail(const tranQueryCondition &condition,
                                         QVector<QStringList> &results)
{
    QStringList bindValues;
    const QString sql = lineSearchStatement(condition, bindValues);
    m_query->runQuery(m_db, sql, bindValues, TransOrderColumns::line().size(), results);
    return 0;
}

int TransactionAcess::queryBasicByDetail(const tranQueryCondition &condition,
                                         QVector<basicOrderInfo> &rows)
{
    QVector<QStringList> combinations;
    queryBasicByDetail(condition, combinations);
    if (combinations.isEmpty())
        return 0;
    QStringList codes;
    // Index of the first combination of an order code. Combinations for A, B, A map A to 0 and B
    // to 1, and codes holds A, B without the repeat, so one header statement covers them.
    QHash<QString, int> firstOfOrder;
    for (int i = 0; i < combinations.size(); ++i) {
        const QString code = combinations.at(i).value(kLineCode);
        if (!firstOfOrder.contains(code)) {
            firstOfOrder.insert(code, i);
            codes.append(code);
        }
    }
    const QStringList &columns = TransOrderColumns::wideHeader();
    QStringList bindValues;
    const QString sql = QStringLiteral("select ") + selectList(columns)
        + QStringLiteral(" from basicOrderInfo WHERE ")
        + TransOrderColumns::codeListTest("orderCode", codes, false, bindValues)
        + QStringLiteral(" ORDER BY saleTime DESC");
    QVector<QStringList> results;
    m_query->runQuery(m_db, sql, bindValues, columns.size(), results);
    createResult(results, columns, rows);
    static const BasicOrderFill lineIndex(TransOrderColumns::line());
    // The headers come back by sale time, not in the order of the combinations, so the line values
    // are found by order code.
    for (basicOrderInfo &row : rows) {
        const auto first = firstOfOrder.constFind(row.orderCode);
        if (first != firstOfOrder.constEnd())
            lineIndex.fill(combinations.at(first.value()), row);
        row.multiLine = false;
    }
    return 0;
}

int TransactionAcess::queryBaisicAddingInfo(tranQueryCondition condition, basicOrderInfo &row)
{
    condition.orderCode = row.orderCode;
    QStringList bindValues;
    const QString sql = createBaisicAddingInfoCondition(
        condition, TransOrderColumns::line(), QStringLiteral("remindshipnum"), bindValues);
    QVector<QStringList> combinations;
    m_query->runQuery(m_db, sql, bindValues, TransOrderColumns::line().size(), combinations);
    // Pointers into combinations, which must not change until applyCombinations has returned. That
    // function does no sorting and takes the order the statement gave.
    QVector<const QStringList *> ordered;
    for (const QStringList &combination : qAsConst(combinations))
        ordered.append(&combination);
    applyCombinations(ordered, row);
    return 0;
}

// The same combinations that one statement per row would give, read in one statement: the
// lines of the page's orders and, with a waybill number, the lines that carry it. The few
// lines of a page are made distinct and ranked here: a temporary b-tree and a sorter in the
// statement cost more than reading the lines.
int TransactionAcess::applyLineData(const tranQueryCondition &condition,
                                    QVector<basicOrderInfo> &rows)
{
    // Each row names the first row of its code; lines find their row by the code's bytes.
    QStringList codes;
    QVector<QByteArray> codeBytes;
    // A slot is an index into codes and codeBytes, not into rows. Order codes A, empty, B, A give
    // slots 0, -1, 1, 0: rows with -1 are left alone at the end, and rows that share a code share
    // its lines.
    QVector<int> slotOfRow(rows.size(), -1);
    for (int r = 0; r < rows.size(); ++r) {
        const QString &code = rows.at(r).orderCode;
        if (code.isEmpty())
            continue;
        const int earlier = codes.indexOf(code);
        if (earlier >= 0) {
            slotOfRow[r] = earlier;
            continue;
        }
        slotOfRow[r] = codes.size();
        codes.append(code);
        codeBytes.append(code.toUtf8());
    }
    if (codes.isEmpty())
        return 0;
    const QString &waybill = condition.expressno;
    const QString &status = condition.orderTotalStatus;
    QStringList bindValues;
    // The codes are bound as one list, so the statement's text is the same for any codes.
    TransOrderColumns::codeListTest("orderCode", codes, false, bindValues);
    // Binding order follows the text: the code list, the waybill number, then the statuses. The
    // text returned by codeListTest above is dropped because the stored statements already hold
    // the clause.
    if (!waybill.isEmpty())
        bindValues.append(waybill);
    // One text per filter shape (with a waybill or not; no, one or two line statuses), so
    // neither the text nor its prepared form is made again.
    static const auto statements = [] {
        // The first index tells whether a waybill number is given, the second how many status
        // placeholders follow. The parentheses around the code and waybill tests make the status
        // test apply to both; without them AND would bind to the waybill test alone.
        std::array<std::array<QString, 3>, 2> texts;
        const QString statusTests[3]
            = {QString(),
               QStringLiteral(" AND orderLineStatus = ?"),
               QStringLiteral(" AND (orderLineStatus = ? OR orderLineStatus = ?)")};
        for (int byWaybill = 0; byWaybill < 2; ++byWaybill) {
            for (int shape = 0; shape < 3; ++shape)
                texts[byWaybill][shape] = QStringLiteral("select ")
                    + selectList(TransOrderColumns::line())
                    + QStringLiteral(" from detailOrderInfo WHERE (")
                    + TransOrderColumns::codeListClause("orderCode", false)
                    + (byWaybill ? QStringLiteral(" OR expressno = ?") : QString())
                    + QLatin1Char(')') + statusTests[shape];
        }
        return texts;
    }();
    // Uses the same comma test as lineStatusTest, so the chosen text has as many placeholders as
    // that call binds. Waybill W with status 3,4 picks statements[1][2] and binds the code list,
    // W, 3, 4.
    const int statusShape = status.isEmpty() ? 0 : status.contains(QLatin1Char(',')) ? 2 : 1;
    const QString &sql = statements[waybill.isEmpty() ? 0 : 1][statusShape];
    if (statusShape != 0)
        lineStatusTest(status, bindValues);

    const QByteArray waybillBytes = waybill.toUtf8();
    ReadLines bytes;
    std::vector<ReadLine> read;
    read.reserve(size_t(codes.size()) * 4);
    int lastSlot = 0;
    const int result = SqliteRowReader::forEach(
        m_db, sql, bindValues, [&](const SqliteRowReader::Row &row) {
            read.emplace_back();
            ReadLine &line = read.back();
            bytes.append(row, line);
            // Lines of one order mostly come together.
            line.owner = -1;
            for (int i = 0; i < codeBytes.size(); ++i) {
                // The search begins at the slot that matched last and wraps round: with three
                // codes and lastSlot 2 it tries 2, 0, 1. A line brought in by its waybill number
                // alone matches no code and keeps owner -1.
                const int slot = (lastSlot + i) % codeBytes.size();
                const QByteArray &code = codeBytes.at(slot);
                if (bytes.equals(line, kLineCode, code.constData(), code.size())) {
                    line.owner = slot;
                    lastSlot = slot;
                    break;
                }
            }
            line.byWaybill = !waybill.isEmpty()
                && bytes.equals(line, kLineExpress, waybillBytes.constData(), waybillBytes.size());
        });
    // Returns before a row is touched, so after a failed read the rows keep the values they came
    // with.
    if (result != 0)
        return -1;

    // Distinct: the first of equal combinations stays; equal ones share the order code.
    std::vector<int> ranked;
    ranked.reserve(read.size());
    for (int i = 0; i < int(read.size()); ++i) {
        const ReadLine &line = read[size_t(i)];
        const bool repeated = std::any_of(ranked.cbegin(), ranked.cend(), [&](int k) {
            const ReadLine &kept = read[size_t(k)];
            return kept.owner == line.owner && bytes.same(kept, line);
        });
        if (!repeated)
            ranked.push_back(i);
    }
    // Most reminders first; equal ones keep the order read.
    std::stable_sort(ranked.begin(), ranked.end(), [&](int a, int b) {
        // The arguments are swapped to sort descending, which also puts NULL last.
        return bytes.sortsBefore(read[size_t(b)], read[size_t(a)], kLineReminders);
    });

    for (int r = 0; r < rows.size(); ++r) {
        const int slot = slotOfRow.at(r);
        if (slot < 0)
            continue;
        const ReadLine *first = nullptr;
        int count = 0;
        bool laterOverdue = false;
        for (int i : ranked) {
            const ReadLine &line = read[size_t(i)];
            // A line with the waybill number counts for each row that has a slot, whichever order
            // it belongs to. With rows A and B and one such line of A, B counts its own lines plus
            // that one.
            if (line.owner != slot && !line.byWaybill)
                continue;
            if (count++ == 0)
                first = &line;
            else if (!laterOverdue)
                laterOverdue = bytes.equals(line, kLineOverdue, "1", 1);
        }
        if (count == 0)
            continue;
        basicOrderInfo &row = rows[r];
        // Values are taken only from a line of the row's own order; otherwise the row keeps what
        // it had, while the line still counts for multiLine. The literal columns 2, 4 and 5 depend
        // on the order of TransOrderColumns::line().
        if (first->owner == slot) {
            row.expressno = bytes.text(*first, kLineExpress);
            row.productName = bytes.text(*first, 2);
            row.remindshipnum = bytes.text(*first, kLineReminders);
            row.sendType = bytes.text(*first, 4);
            row.expressComany = bytes.text(*first, 5);
            row.overduemark = bytes.text(*first, kLineOverdue);
        }
        row.multiLine = count > 1;
        if (laterOverdue && !bytes.equals(*first, kLineOverdue, "1", 1))
            row.overduemark = QStringLiteral("1");
    }
    return 0;
}

// Reads up to 100 orders by code; a longer list gives -1 before anything is read. An empty list
// leaves the WHERE out, so the statement then covers the whole table, latest sale first.
int TransactionAcess::queryOrderBasicInfo(const QStringList &codes, QVector<basicOrderInfo> &rows)
{
    if (codes.size() > 100)
        return -1;
    const QStringList &columns = TransOrderColumns::header();
    QStringList bindValues;
    QString sql
        = QStringLiteral("select ") + selectList(columns) + QStringLiteral(" from basicOrderInfo");
    if (!codes.isEmpty())
        sql += QStringLiteral(" WHERE ")
            + TransOrderColumns::codeListTest("orderCode", codes, false, bindValues);
    sql += QStringLiteral(" ORDER BY saleTime DESC");

    QMutexLocker locker(&r_w_mutex);
    QVector<QStringList> results(codes.size());
    const int keyIndex = columns.indexOf(QLatin1String("orderCode"));
    const int result = m_query->runQuery(m_db, sql, bindValues, columns, keyIndex, codes, results);
    if (result != 0)
        return result;
    if (results.isEmpty())
        return 0;
    createResult(results, columns, rows);
    // Code-list rows take their line values by the page's rules, so a refreshed row looks
    // as it did on its page.
    return applyLineData(tranQueryCondition(), rows);
}

// Row i of results fills rows[i]. The vector takes the result's length first, which drops surplus
// rows, and the column mapping is built once for the whole set.
int TransactionAcess::createResult(const QVector<QStringList> &results,
                                   const QStringList &columns,
                                   QVector<basicOrderInfo> &rows)
{
    rows.resize(results.size());
    const BasicOrderFill index(columns);
    for (int i = 0; i < results.size(); ++i)
        index.fill(results.at(i), rows[i]);
    return 0;
}

int TransactionAcess::createBasicOrderInfo(QStringList result,
                                           const QStringList &columns,
                                           basicOrderInfo &row)
{
    BasicOrderFill(columns).fill(result, row);
    return 0;
}

// Fills the row only when the result carries the same order code. A missing orderCode column, or a
// result too short to reach it, reads as an empty code, which matches just a row whose own code is
// empty.
int TransactionAcess::createAddingOrderInfo(const QStringList &result,
                                            const QStringList &columns,
                                            basicOrderInfo &row)
{
    const int index = columns.indexOf(QLatin1String("orderCode"));
    const QString code = index >= 0 && index < result.size() ? result.at(index) : QString();
    if (code == row.orderCode)
        BasicOrderFill(columns).fill(result, row);
    return 0;
}
