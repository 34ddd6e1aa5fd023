// The order codes of a whole condition, for select-all: codes only, no line data.
#include "SqliteRowReader.h"
#include "TransactionAcess.h"

#include <QSet>

// Reads through m_db directly, so it must run on this object's own thread. When a read fails,
// codes may already hold part of the result, so check the return value first.
int TransactionAcess::queryOrderCodes(const tranQueryCondition &condition, QStringList &codes)
{
    codes.clear();
    QSet<QString> seen;
    // Keeps the first sight of a code. If the waybill search yields A, A, B and the second
    // statement C, B, the list ends as A, B, C.
    const auto collect = [&](const SqliteRowReader::Row &row) {
        const QString code = row.text(0);
        if (!seen.contains(code)) {
            seen.insert(code);
            codes.append(code);
        }
    };
    QMutexLocker locker(&r_w_mutex);
    if (!condition.expressno.isEmpty()) {
        // The same line tests as the page's waybill search, without its row window.
        QStringList bindValues;
        QStringList tests;
        const QString &status = condition.orderTotalStatus;
        if (!status.isEmpty()) {
            const QStringList parts = status.split(QLatin1Char(','));
            // With a comma there are at least two parts, so at(1) exists; further parts are
            // ignored.
            if (parts.size() == 1) {
                tests.append(QStringLiteral("orderLineStatus = ?"));
                bindValues.append(status);
            } else {
                tests.append(QStringLiteral("(orderLineStatus = ? OR orderLineStatus = ?)"));
                bindValues << parts.at(0) << parts.at(1);
            }
        }
        if (!condition.returnFlag.isEmpty()) {
            tests.append(QStringLiteral("returnFlag = ?"));
            bindValues.append(condition.returnFlag);
        }
        // Added without a condition, so the WHERE clause is never empty. Its value is bound last
        // because its placeholder stands last.
        tests.append(QStringLiteral("expressno = ?"));
        bindValues.append(condition.expressno);
        const QString sql = QStringLiteral("select orderCode from detailOrderInfo WHERE ")
            + tests.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY saleTime DESC");
        if (SqliteRowReader::forEach(m_db, sql, bindValues, collect) != 0)
            return -1;
    }
    seen.reserve(seen.size() + 1024);
    QStringList bindValues;
    // Takes commonFilters rather than createCommonCondition, which would add the page window. The
    // order must match the page's, newest sale first.
    const QString sql = QStringLiteral("select orderCode from basicOrderInfo")
        + commonFilters(false, condition, bindValues) + QStringLiteral(" ORDER BY saleTime DESC");
    if (condition.expressno.isEmpty()) {
        // Order codes are the table's key: no repeats to look for.
        return SqliteRowReader::forEach(
            m_db, sql, bindValues, [&](const SqliteRowReader::Row &row) {
                codes.append(row.text(0));
            });
    }
    return SqliteRowReader::forEach(m_db, sql, bindValues, collect);
}
