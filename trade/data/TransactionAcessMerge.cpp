// The order list in groups: orders that agree in the merge fields stand together.
#include "TransOrderColumns.h"
#include "TransactionAcess.h"

#include "login/QueryAssitant.h"

#include <QDebug>
#include <QSet>

#include <algorithm>

namespace {

const int kSaleTime = 3; // in TransOrderColumns::wideHeader()

QString saleTimeOf(const QStringList &row)
{
    return row.size() > kSaleTime ? row.at(kSaleTime) : QString();
}

bool newerFirst(const QStringList &a, const QStringList &b)
{
    return saleTimeOf(b) < saleTimeOf(a);
}

} // namespace

int TransactionAcess::queryOrderInfo(const tranQueryCondition &condition,
                                     QVector<QVector<basicOrderInfo>> &groups)
{
    qDebug() << "queryOrderInfo: " << condition.mergeFields;
    if (!condition.mergeFields.isEmpty())
        return mergeOder(condition, groups);
    QVector<basicOrderInfo> page;
    queryOrderInfo(condition, page);
    for (const basicOrderInfo &row : qAsConst(page))
        groups.append(QVector<basicOrderInfo> {row});
    return 0;
}

QSet<QString> TransactionAcess::getTableKeys(QString table)
{
    QSet<QString> keys;
    // The table name is part of the text, so only the two order tables are asked for.
    if (table != QLatin1String("basicOrderInfo") && table != QLatin1String("detailOrderInfo"))
        return keys;
    const QString sql = QStringLiteral(" PRAGMA table_info('%1')").arg(table);
    qDebug().noquote() << "QueryAssitant::runQuery " << sql;
    m_query->runQuery(m_db, sql, QStringList(), 1, keys);
    return keys;
}

int TransactionAcess::mergeOder(const tranQueryCondition &condition,
                                QVector<QVector<basicOrderInfo>> &groups)
{
    tranQueryCondition copy = condition;
    const QSet<QString> basicKeys = getTableKeys(QStringLiteral("basicOrderInfo"));
    const QSet<QString> detailKeys = getTableKeys(QStringLiteral("detailOrderInfo"));
    // Only columns of the order table can group orders; a field that only lines carry is
    // dropped rather than sent to a statement that cannot run.
    QStringList fields;
    for (const QString &field : allowedMergeFields(condition.mergeFields)) {
        if (basicKeys.contains(field))
            fields.append(field);
    }
    for (const QString &field : qAsConst(condition.mergeFields)) {
        if (!fields.contains(field))
            qDebug() << "TransactionAcess::mergeOder, merge field left out:" << field
                     << detailKeys.contains(field);
    }
    copy.mergeFields = fields;
    copy.rowOffset = 0;
    copy.rowCount = 100000;

    QVector<QStringList> rows;
    queryCombineInfo(copy, rows);
    if (rows.isEmpty())
        return 0;

    // The merge fields travel behind the wide header columns, so they are compared too.
    QStringList columns = TransOrderColumns::wideHeader();
    for (const QString &field : qAsConst(fields)) {
        if (!columns.contains(field))
            columns.append(field);
    }
    QVector<QVector<QStringList>> rowGroups;
    createResult(rows, columns, fields, rowGroups);
    for (QVector<QStringList> &group : rowGroups)
        std::stable_sort(group.begin(), group.end(), newerFirst);
    std::stable_sort(rowGroups.begin(),
                     rowGroups.end(),
                     [](const QVector<QStringList> &a, const QVector<QStringList> &b) {
                         return newerFirst(a.first(), b.first());
                     });

    groups.reserve(groups.size() + rowGroups.size());
    for (const QVector<QStringList> &group : qAsConst(rowGroups)) {
        QVector<basicOrderInfo> records;
        createResult(group, TransOrderColumns::wideHeader(), records);
        groups.append(records);
    }

    // Line values for every record of the output, the earlier ones included.
    QStringList codes;
    for (const QVector<basicOrderInfo> &group : qAsConst(groups)) {
        for (const basicOrderInfo &record : group)
            codes.append(record.orderCode);
    }
    QMap<QString, QStringList> lines;
    readLineMap(condition, &codes, lines);
    const QStringList &lineColumns = TransOrderColumns::lineMap();
    for (QVector<basicOrderInfo> &group : groups) {
        for (basicOrderInfo &record : group) {
            const auto entry = lines.constFind(record.orderCode);
            if (entry != lines.constEnd())
                createAddingOrderInfo(entry.value(), lineColumns, record);
        }
    }
    return 0;
}

int TransactionAcess::queryCombineInfo(const tranQueryCondition &condition,
                                       QVector<QStringList> &rows)
{
    qDebug().noquote() << ", query_condition: " << condition.expressno;
    QStringList order;
    QStringList extra;
    for (const QString &field : allowedMergeFields(condition.mergeFields)) {
        const QString quoted
            = TransOrderColumns::quotedColumn(field, TransOrderColumns::basicTable());
        order.append(QStringLiteral("IFNULL(%1, '')").arg(quoted));
        if (!TransOrderColumns::wideHeader().contains(field))
            extra.append(quoted);
    }
    if (order.isEmpty())
        return 0;

    // The codes are read through subselects of the same filters and windows, so a list of
    // any length never turns into one parameter per code.
    QStringList bindValues;
    QString sql = QStringLiteral("select ")
        + (TransOrderColumns::wideHeader() + extra).join(QStringLiteral(", "))
        + QStringLiteral(" from basicOrderInfo where orderCode in (select orderCode from "
                         "basicOrderInfo")
        + createCommonCondition(false, condition, bindValues) + QLatin1Char(')');
    if (!condition.expressno.isEmpty())
        sql += QStringLiteral(" or orderCode in (select orderCode from (")
            + lineSearchStatement(condition, bindValues) + QStringLiteral("))");
    sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    const int count = TransOrderColumns::wideHeader().size() + extra.size();
    m_query->runQuery(m_db, sql, bindValues, count, rows);
    return 0;
}

int TransactionAcess::queryBasicInfo(QStringList columns,
                                     const tranQueryCondition &condition,
                                     QVector<QStringList> &rows)
{
    QStringList selected;
    for (const QString &column : qAsConst(columns)) {
        if (TransOrderColumns::basicTable().contains(column))
            selected.append(column);
    }
    QStringList bindValues;
    const QString sql = QStringLiteral("select ") + m_query->createSelectFileds(selected)
        + QStringLiteral(" from basicOrderInfo")
        + createCommonCondition(false, condition, bindValues);
    qDebug().noquote() << "query sql: " << sql;
    m_query->runQuery(m_db, sql, bindValues, selected, rows);
    return 0;
}

int TransactionAcess::createResult(QVector<QStringList> rows,
                                   QStringList columns,
                                   QStringList keys,
                                   QVector<QVector<QStringList>> &groups)
{
    if (keys.isEmpty())
        return 0;
    QVector<int> keyIndex;
    for (const QString &key : qAsConst(keys))
        keyIndex.append(columns.indexOf(key));
    const auto keyValue = [](const QStringList &row, int index) {
        return index >= 0 && index < row.size() ? row.at(index) : QString();
    };
    QVector<QVector<QStringList>> built;
    for (const QStringList &row : qAsConst(rows)) {
        bool joins = !built.isEmpty();
        if (joins) {
            const QStringList &first = built.last().first();
            for (int index : qAsConst(keyIndex)) {
                if (keyValue(row, index) != keyValue(first, index)) {
                    joins = false;
                    break;
                }
            }
        }
        if (joins)
            built.last().append(row);
        else
            built.append(QVector<QStringList> {row});
    }
    groups += built;
    return 0;
}

int TransactionAcess::queryBaisicAddingInfo(const tranQueryCondition &condition,
                                            QMap<QString, QStringList> &lines)
{
    return readLineMap(condition, nullptr, lines);
}

int TransactionAcess::readLineMap(const tranQueryCondition &condition,
                                  const QStringList *onlyCodes,
                                  QMap<QString, QStringList> &lines)
{
    const QStringList &columns = TransOrderColumns::lineMap();
    QStringList bindValues;
    QString sql = createBaisicAddingInfoCondition(
        condition, columns, QStringLiteral("orderCode"), bindValues);
    if (onlyCodes) {
        // Only the lines of the orders being shown; the rows of those orders are the same.
        QStringList codeValues;
        const QString test
            = TransOrderColumns::codeListTest("orderCode", *onlyCodes, false, codeValues);
        const int at = sql.indexOf(QLatin1String(" ORDER BY "));
        const bool filtered = sql.contains(QLatin1String(" WHERE "));
        sql.insert(at, (filtered ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + test);
        bindValues += codeValues;
    }
    QVector<QStringList> rows;
    m_query->runQuery(m_db, sql, bindValues, columns.size(), rows);
    qDebug().noquote() << "index_map: " << rows.size() << ", " << sql;
    const int codeIndex = columns.indexOf(QLatin1String("orderCode"));
    const int overdueIndex = columns.indexOf(QLatin1String("overduemark"));
    for (const QStringList &row : qAsConst(rows)) {
        const QString code = row.value(codeIndex);
        auto entry = lines.find(code);
        if (entry == lines.end())
            lines.insert(code, row);
        else if (row.value(overdueIndex) == QLatin1String("1"))
            (*entry)[overdueIndex] = QStringLiteral("1");
    }
    return 0;
}
