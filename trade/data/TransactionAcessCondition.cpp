// The order list filter turned into SQL: text for the identifiers, bound values for the rest.
#include "TransOrderColumns.h"
#include "TransactionAcess.h"

#include "app/QueryAssitant.h"

#include <climits>

namespace {

// Opens the WHERE clause or joins the clause with AND.
void addClause(QString &text, bool &whereStarted, const QString &clause)
{
    // The flag is the caller's own variable, so successive calls build " WHERE a AND b". Start
    // with true when the statement already has a WHERE.
    text += whereStarted ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ");
    text += clause;
    whereStarted = true;
}

// One status code, or the first two of a comma-separated list.
QString statusTest(const QString &column, const QString &value, QStringList &bindValues)
{
    if (!value.contains(QLatin1Char(','))) {
        bindValues.append(value);
        return column + QStringLiteral(" = ?");
    }
    // The comma guarantees a second part. "a,b,c" binds a and b and ignores c.
    const QStringList parts = value.split(QLatin1Char(','));
    bindValues.append(parts.at(0));
    bindValues.append(parts.at(1));
    return QStringLiteral("(%1 = ? OR %1 = ?)").arg(column);
}

} // namespace

// whereStarted is a copy here, so the caller's flag does not change; a caller that adds more
// clauses checks whether the returned text is empty. Values are appended in the order of their
// placeholders, which any new filter has to keep.
QString TransactionAcess::commonFilters(bool whereStarted,
                                        const tranQueryCondition &condition,
                                        QStringList &bindValues)
{
    QString text;
    if (!condition.orderCode.isEmpty()) {
        addClause(text, whereStarted, QStringLiteral("orderCode = ?"));
        bindValues.append(condition.orderCode);
    }
    if (!condition.orderTotalStatus.isEmpty())
        addClause(
            text,
            whereStarted,
            statusTest(QStringLiteral("orderTotalStatus"), condition.orderTotalStatus, bindValues));
    if (!condition.returnFlag.isEmpty()) {
        addClause(text, whereStarted, QStringLiteral("returnFlag = ?"));
        bindValues.append(condition.returnFlag);
    }
    // "0" asks for orders with both texts empty, any other value for orders with at least one
    // filled. Nothing is bound here.
    if (!condition.remarkFlag.isEmpty())
        addClause(text,
                  whereStarted,
                  condition.remarkFlag == QLatin1String("0")
                      ? QStringLiteral("(memoinformation='' AND orderremark='')")
                      : QStringLiteral("(memoinformation!='' OR orderremark!='')"));
    if (!condition.saleTimeStart.isEmpty()) {
        addClause(text, whereStarted, QStringLiteral("saleTime >= ?"));
        bindValues.append(condition.saleTimeStart);
    }
    // The end is exclusive, so adjoining ranges share no order: one sold at exactly 12:00 belongs
    // to the range that starts at 12:00.
    if (!condition.saleTimeEnd.isEmpty()) {
        addClause(text, whereStarted, QStringLiteral("saleTime < ?"));
        bindValues.append(condition.saleTimeEnd);
    }
    if (!condition.keyword.isEmpty()) {
        addClause(text,
                  whereStarted,
                  QStringLiteral("(username LIKE ? OR customername LIKE ? OR productName LIKE ?)"));
        // Matches the keyword anywhere in the text, bound once for each of the three columns.
        const QString pattern = QLatin1Char('%') + condition.keyword + QLatin1Char('%');
        bindValues << pattern << pattern << pattern;
    }
    return text;
}

QString TransactionAcess::pageWindow(int offset, int count, QStringList &bindValues)
{
    // Bound, not written in: the statement's text stays the same from page to page, so its
    // prepared form is kept.
    bindValues << QString::number(count) << QString::number(offset);
    return QStringLiteral(" ORDER BY saleTime DESC LIMIT ? OFFSET ?");
}

QString TransactionAcess::keyedWindow(bool whereStarted,
                                      const tranQueryCondition &condition,
                                      QStringList &bindValues)
{
    QString text;
    // A negative afterId stands for the first window, which has no key to continue from.
    if (condition.afterId >= 0) {
        // The range on saleTime alone keeps the sale-time index usable. Its entries of one
        // sale time stand in id order, so this order needs no sort: a sort by code, with a
        // limit, emptied a scratch table at every new sale time.
        addClause(text, whereStarted, QStringLiteral("saleTime <= ? AND (saleTime < ? OR id > ?)"));
        // The sale time is bound twice, once for each test on it. After the key (10:00, id 5), the
        // order (10:00, id 8) passes by its id and (09:00, id 3) by its time, while id 5 itself is
        // left out.
        bindValues << condition.afterSaleTime << condition.afterSaleTime
                   << QString::number(condition.afterId);
    }
    bindValues << QString::number(condition.rowCount);
    return text + QStringLiteral(" ORDER BY saleTime DESC, id LIMIT ?");
}

QString TransactionAcess::createCommonCondition(bool whereStarted,
                                                const tranQueryCondition &condition,
                                                QStringList &bindValues)
{
    // The filters come first because their placeholders stand before the window's, and both append
    // to the same list.
    const QString filters = commonFilters(whereStarted, condition, bindValues);
    // The key test joins with AND if either the caller or the filters have opened the WHERE
    // clause.
    if (condition.keyed)
        return filters + keyedWindow(whereStarted || !filters.isEmpty(), condition, bindValues);
    return filters + pageWindow(condition.rowOffset, condition.rowCount, bindValues);
}

int TransactionAcess::countOrders(const QStringList &excluded, const tranQueryCondition &condition)
{
    QMutexLocker locker(&r_w_mutex);
    QStringList bindValues;
    QString sql = QStringLiteral("select count(id) from basicOrderInfo");
    bool whereStarted = false;
    if (!excluded.isEmpty()) {
        // The code list's values are bound before those of the filters, as its text stands first.
        sql += QStringLiteral(" WHERE ")
            + TransOrderColumns::codeListTest("orderCode", excluded, true, bindValues);
        whereStarted = true;
    }
    sql += commonFilters(whereStarted, condition, bindValues);
    // Stays -1 unless a row arrives. A count without matches still returns a row holding 0, so 0
    // means no orders and -1 a failed read.
    qint64 count = -1;
    const int result = SqliteRowReader::forEach(
        m_db, sql, bindValues, [&count](const SqliteRowReader::Row &row) {
            count = row.integer(0);
        });
    return result == 0 ? int(qBound<qint64>(-1, count, INT_MAX)) : -1;
}

QString TransactionAcess::createBaisicAddingInfoCondition(const tranQueryCondition &condition,
                                                          QStringList fields,
                                                          QString orderBy,
                                                          QStringList &bindValues)
{
    // Column names cannot be bound as values, so only names from the known table get into the
    // text; others are dropped silently.
    const QStringList &known = TransOrderColumns::detailTable();
    QStringList selected;
    for (const QString &field : qAsConst(fields)) {
        if (known.contains(field))
            selected.append(field);
    }
    QString text = QStringLiteral("select ");
    // Looks at the first known field, not the first one passed: an unknown name before orderCode
    // still gives a distinct select.
    if (!selected.isEmpty() && selected.first() == QLatin1String("orderCode"))
        text += QStringLiteral(" distinct ");
    text += m_query->createSelectFileds(selected);
    text += QStringLiteral(" from detailOrderInfo ");

    bool whereStarted = false;
    const bool byCode = !condition.orderCode.isEmpty();
    const bool byWaybill = !condition.expressno.isEmpty();
    if (byCode && byWaybill) {
        // The parentheses matter because AND binds tighter than OR; without them a status clause
        // added later would restrict only the waybill test.
        addClause(text, whereStarted, QStringLiteral("(orderCode = ? OR expressno = ?)"));
        bindValues << condition.orderCode << condition.expressno;
    } else if (byCode) {
        addClause(text, whereStarted, QStringLiteral("(orderCode = ?)"));
        bindValues << condition.orderCode;
    } else if (byWaybill) {
        addClause(text, whereStarted, QStringLiteral("expressno = ?"));
        bindValues << condition.expressno;
    }
    // The condition's order status is tested against the status of the line here.
    if (!condition.orderTotalStatus.isEmpty())
        addClause(
            text,
            whereStarted,
            statusTest(QStringLiteral("orderLineStatus"), condition.orderTotalStatus, bindValues));
    // An unknown sort column leaves the statement unsorted.
    if (known.contains(orderBy))
        text += QStringLiteral(" ORDER BY ") + orderBy + QStringLiteral(" DESC");
    return text + QLatin1Char(';');
}
