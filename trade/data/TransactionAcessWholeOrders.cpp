// Whole orders with all their lines, for delivery and printing.
#include "TransOrderColumns.h"
#include "TransactionAcess.h"

#include "app/QueryAssitant.h"

#include <QDebug>

// Leaves the window where it is: without a moved argument, queryCommonOrderInfo reads the
// condition and changes nothing in it. The mutex is held over both of its statements, so headers
// and lines are read under one lock.
int TransactionAcess::queryOrderDetialInfo(QStringList codes,
                                           QStringList excluded,
                                           const tranQueryCondition &condition,
                                           QVector<oneOrderInfo> &orders)
{
    QMutexLocker locker(&r_w_mutex);
    return queryCommonOrderInfo(codes, excluded, condition, orders);
}

// The window goes in twice, as the condition to read and as the key to move. This works because
// queryCommonOrderInfo writes the new key after both statements have run; moved earlier, the line
// statement would be built from a different key than the headers. When no order is left, orders
// comes back empty and the key stays.
int TransactionAcess::queryKeyedOrders(const QStringList &excluded,
                                       tranQueryCondition &window,
                                       QVector<oneOrderInfo> &orders)
{
    if (!window.keyed)
        return -1;
    QMutexLocker locker(&r_w_mutex);
    return queryCommonOrderInfo({}, excluded, window, orders, &window);
}

QString TransactionAcess::insertBasicDetailCondition(QStringList codes,
                                                     QStringList excluded,
                                                     const tranQueryCondition &condition,
                                                     QStringList &bindValues)
{
    // Both lists are read through one bound JSON array, so no length meets SQLite's limit
    // on parameters. The code test's value comes first, then the filters' values.
    if (codes.isEmpty() && excluded.isEmpty())
        return createCommonCondition(false, condition, bindValues);
    // Codes win over exclusions: when both lists are given, excluded is not used. The flag !byCode
    // turns the same test round for the excluded list.
    const bool byCode = !codes.isEmpty();
    QString text = QStringLiteral(" WHERE ")
        + TransOrderColumns::codeListTest(
                       "orderCode", byCode ? codes : excluded, !byCode, bindValues);
    text += createCommonCondition(true, condition, bindValues);
    return text;
}

int TransactionAcess::queryCommonOrderInfo(QStringList codes,
                                           QStringList excluded,
                                           const tranQueryCondition &condition,
                                           QVector<oneOrderInfo> &orders,
                                           tranQueryCondition *moved)
{
    // More codes than the page holds, or more than 100, are turned down before anything is read. A
    // keyed window comes in with no codes, so its n is 0.
    const int n = codes.size();
    if (n > condition.rowCount || n > 100)
        return -1;
    const QStringList &columns = TransOrderColumns::commonHeader();
    // A keyed window's next key is its last order's sale time and id: the id after the rest.
    QStringList selected = columns;
    if (moved)
        selected.append(QStringLiteral("id"));
    QStringList bindValues;
    const QString sql = QStringLiteral("select ") + selected.join(QStringLiteral(", "))
        + QStringLiteral(" from basicOrderInfo")
        + insertBasicDetailCondition(codes, excluded, condition, bindValues);
    QVector<QStringList> headers(n);
    const int keyIndex = columns.indexOf(QLatin1String("orderCode"));
    const int result = m_query->runQuery(m_db, sql, bindValues, selected, keyIndex, codes, headers);
    qDebug().noquote() << "need_orders: " << n << sql << headers.size();
    if (result != 0 || headers.isEmpty()) {
        orders.clear();
        return result;
    }
    // Takes columns, not selected: the id was appended behind them, at index columns.size(), and
    // is read from there for the key below.
    createCommonOrderInfos(headers, columns, orders);

    QVector<QStringList> lineRows;
    // The headers are already in orders at this point, so after this -1 they stand there without
    // their lines.
    if (queryAllOrderDetial(codes, excluded, condition, lineRows) != 0)
        return -1;
    QMap<QString, QVector<detailOrderInfo>> lines;
    createDetailOrderInfos(lineRows, TransOrderColumns::wholeLine(), lines);
    // An order without lines gets an empty list from value(), so its details stay as they are.
    for (oneOrderInfo &order : orders)
        order.details += lines.value(order.common.orderCode);
    qDebug().noquote() << "need_orders: " << n;
    // Only once the whole page is in: a failed read leaves the window where it was.
    if (moved) {
        const QStringList &last = headers.last();
        moved->afterSaleTime = last.value(columns.indexOf(QLatin1String("saleTime")));
        moved->afterId = last.value(columns.size()).toLongLong();
    }
    return 0;
}

int TransactionAcess::queryAllOrderDetial(QStringList codes,
                                          QStringList excluded,
                                          const tranQueryCondition &condition,
                                          QVector<QStringList> &lineRows)
{
    // The outer statement has no placeholders of its own, so bindValues holds just what the
    // subselect needs, in the same order as for the headers.
    const QStringList &columns = TransOrderColumns::wholeLine();
    QStringList bindValues;
    // The subselect repeats the header statement's selection, order and window, so both
    // read the same page of orders.
    const QString sql = QStringLiteral("select ") + columns.join(QStringLiteral(", "))
        + QStringLiteral(" from detailOrderInfo where orderCode in (select orderCode from "
                         "basicOrderInfo")
        + insertBasicDetailCondition(codes, excluded, condition, bindValues) + QLatin1Char(')');
    return m_query->runQuery(m_db, sql, bindValues, columns.size(), lineRows);
}

int TransactionAcess::createCommonOrderInfos(const QVector<QStringList> &rows,
                                             const QStringList &columns,
                                             QVector<oneOrderInfo> &orders)
{
    for (const QStringList &row : rows) {
        // The header list starts as n empty entries. One that is still empty holds no order and is
        // passed over, so fewer orders than codes can result.
        if (row.isEmpty())
            continue;
        oneOrderInfo order;
        createCommonOrderInfo(row, columns, order.common);
        orders.append(order);
    }
    return 0;
}

int TransactionAcess::createDetailOrderInfos(const QVector<QStringList> &rows,
                                             const QStringList &columns,
                                             QMap<QString, QVector<detailOrderInfo>> &lines)
{
    for (const QStringList &row : rows) {
        if (row.isEmpty())
            continue;
        detailOrderInfo line;
        createDetailOrderInfo(row, columns, line);
        // Groups the lines by order code and keeps the order read within a group; the map entry is
        // made when its first line arrives.
        lines[line.orderCode].append(line);
    }
    return 0;
}
