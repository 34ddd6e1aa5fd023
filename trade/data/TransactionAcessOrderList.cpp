// Pages of the order list and rows of explicit order codes.
#include "BasicOrderFill.h"
#include "SqliteRowReader.h"
#include "TransOrderColumns.h"
#include "TransactionAcess.h"

#include "app/QueryAssitant.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

QString selectList(const QStringList &columns)
{
    return columns.join(QStringLiteral(", "));
}

const int kLineCode = 0; // orderCode in TransOrderColumns::line()
const int kLineOverdue = 6; // overduemark in TransOrderColumns::line()

// The page's rule over one row's line combinations, sorted by reminders, most first: the
// first supplies the values when it is the row's own, any overdue one marks the row.
void applyCombinations(const QVector<const QStringList *> &combinations, basicOrderInfo &row)
{
    if (combinations.isEmpty())
        return;
    static const BasicOrderFill lineIndex(TransOrderColumns::line());
    const QStringList &first = *combinations.first();
    if (first.value(kLineCode) == row.orderCode)
        lineIndex.fill(first, row);
    if (combinations.size() == 1) {
        row.multiLine = false;
        return;
    }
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

QStringList TransactionAcess::allowedMergeFields(const QStringList &fields)
{
    QStringList allowed;
    for (const QString &field : fields) {
        if (TransOrderColumns::basicTable().contains(field) && !allowed.contains(field))
            allowed.append(field);
    }
    return allowed;
}

int TransactionAcess::queryOrderInfo(const tranQueryCondition &condition,
                                     QVector<basicOrderInfo> &rows)
{
    rows.clear();
    QMutexLocker locker(&r_w_mutex);
    if (!condition.expressno.isEmpty())
        queryBasicByDetail(condition, rows);
    QVector<basicOrderInfo> byHeader;
    queryBasicInfo(condition, byHeader);
    QSet<QString> found;
    for (const basicOrderInfo &row : qAsConst(rows))
        found.insert(row.orderCode);
    for (const basicOrderInfo &row : qAsConst(byHeader)) {
        if (!found.contains(row.orderCode))
            rows.append(row);
    }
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
    QVector<QStringList> results;
    SqliteRowReader::read(m_db, sql, bindValues, columns.size(), results);
    createResult(results, columns, rows);
    return 0;
}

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
    const int offset = std::max(0, condition.rowOffset);
    const int count = condition.rowCount > 0 ? condition.rowCount : 100;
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
    QVector<const QStringList *> ordered;
    for (const QStringList &combination : qAsConst(combinations))
        ordered.append(&combination);
    applyCombinations(ordered, row);
    return 0;
}

// The same combinations that one statement per row would give, read in one statement: the
// lines of the page's orders and, with a waybill number, the lines that carry it.
int TransactionAcess::applyLineData(const tranQueryCondition &condition,
                                    QVector<basicOrderInfo> &rows)
{
    QStringList codes;
    QSet<QString> seen;
    for (const basicOrderInfo &row : qAsConst(rows)) {
        if (!row.orderCode.isEmpty() && !seen.contains(row.orderCode)) {
            seen.insert(row.orderCode);
            codes.append(row.orderCode);
        }
    }
    if (codes.isEmpty())
        return 0;
    const QStringList &columns = TransOrderColumns::line();
    QStringList bindValues;
    QString sql = QStringLiteral("select distinct ") + selectList(columns)
        + QStringLiteral(" from detailOrderInfo WHERE (")
        + TransOrderColumns::codeListTest("orderCode", codes, false, bindValues);
    const QString &waybill = condition.expressno;
    if (!waybill.isEmpty()) {
        sql += QStringLiteral(" OR expressno = ?");
        bindValues.append(waybill);
    }
    sql += QLatin1Char(')');
    if (!condition.orderTotalStatus.isEmpty())
        sql += QStringLiteral(" AND ") + lineStatusTest(condition.orderTotalStatus, bindValues);
    sql += QStringLiteral(" ORDER BY remindshipnum DESC");
    QVector<QStringList> combinations;
    if (SqliteRowReader::read(m_db, sql, bindValues, columns.size(), combinations) != 0)
        return -1;

    QHash<QString, QVector<int>> byOrder;
    QVector<int> byWaybill;
    for (int i = 0; i < combinations.size(); ++i) {
        const QStringList &combination = combinations.at(i);
        byOrder[combination.at(kLineCode)].append(i);
        if (!waybill.isEmpty() && combination.at(1) == waybill)
            byWaybill.append(i);
    }
    for (basicOrderInfo &row : rows) {
        if (row.orderCode.isEmpty())
            continue;
        QVector<int> own = byOrder.value(row.orderCode);
        if (!byWaybill.isEmpty()) {
            QVector<int> all;
            std::set_union(own.cbegin(),
                           own.cend(),
                           byWaybill.cbegin(),
                           byWaybill.cend(),
                           std::back_inserter(all));
            own = all;
        }
        QVector<const QStringList *> ordered;
        ordered.reserve(own.size());
        for (int index : qAsConst(own))
            ordered.append(&combinations.at(index));
        applyCombinations(ordered, row);
    }
    return 0;
}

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
