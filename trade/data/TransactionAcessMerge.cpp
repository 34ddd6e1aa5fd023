// The order list in groups: orders that agree in the merge fields stand together.
#include "BasicOrderFill.h"
#include "SqliteRowReader.h"
#include "TransOrderColumns.h"
#include "TransactionAcess.h"

#include "app/QueryAssitant.h"

#include <QDebug>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

namespace {

const int kNarrowLineRead = 20000;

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

    // The merge fields travel behind the shown columns, so they are compared too. Rows
    // group by their values at once; the groups are ordered by sale time below, so the
    // store's order of rows does not matter.
    QStringList columns = TransOrderColumns::header();
    for (const QString &field : qAsConst(fields)) {
        if (!columns.contains(field))
            columns.append(field);
    }
    QStringList rowBinds;
    const QString rowSql = combineStatement(copy, columns, false, rowBinds);
    if (rowSql.isEmpty())
        return 0;
    QVector<int> keyIndex;
    for (const QString &field : qAsConst(fields))
        keyIndex.append(columns.indexOf(field));

    // Each row goes straight into its record; its merge fields only make its group's key, as
    // bytes, so they never become texts. Groups hold record numbers.
    static const BasicOrderFill header(TransOrderColumns::header());
    QVector<basicOrderInfo> records;
    QVector<QVector<int>> rowGroups;
    QHash<QByteArray, int> groupOfKey;
    QByteArray key;
    const int read
        = SqliteRowReader::forEach(m_db, rowSql, rowBinds, [&](const SqliteRowReader::Row &row) {
              records.append(basicOrderInfo());
              basicOrderInfo &record = records.last();
              record.countFreight = row.text(header.countFreight);
              record.orderCode = row.text(header.orderCode);
              record.orderTotalStatus = row.text(header.orderTotalStatus);
              record.saleTime = row.text(header.saleTime);
              record.username = row.text(header.username);
              record.totalPayment = row.text(header.totalPayment);
              record.mdmregionname = row.text(header.mdmregionname);
              record.mdmcityname = row.text(header.mdmcityname);
              record.mdmdistrictname = row.text(header.mdmdistrictname);
              record.customername = row.text(header.customername);
              key.clear();
              for (int index : qAsConst(keyIndex))
                  row.appendKeyPart(index, key);
              const int r = records.size() - 1;
              const auto found = groupOfKey.constFind(key);
              if (found != groupOfKey.constEnd()) {
                  rowGroups[found.value()].append(r);
              } else {
                  groupOfKey.insert(key, rowGroups.size());
                  rowGroups.append(QVector<int> {r});
              }
          });
    if (read != 0 || records.isEmpty())
        return 0;
    groupOfKey.clear();
    auto newerRow = [&records](int a, int b) {
        return records.at(b).saleTime < records.at(a).saleTime;
    };
    for (QVector<int> &group : rowGroups) {
        if (group.size() > 1)
            std::sort(group.begin(), group.end(), newerRow);
    }
    QVector<int> order(rowGroups.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return newerRow(rowGroups.at(a).first(), rowGroups.at(b).first());
    });

    const int first = groups.size();
    groups.reserve(first + rowGroups.size());
    for (int index : qAsConst(order)) {
        const QVector<int> &group = rowGroups.at(index);
        QVector<basicOrderInfo> members(group.size());
        for (int i = 0; i < group.size(); ++i)
            members[i] = std::move(records[group.at(i)]);
        groups.append(std::move(members));
    }
    records.clear();
    rowGroups.clear();

    // Line values for every record of the output, the earlier ones included, by the rules of
    // a page of the normal list: the line with the most reminders gives the values, the order
    // is overdue when any line is, and several distinct lines mark it. The lines are read
    // unsorted and judged as they come.
    struct Target
    {
        QVarLengthArray<basicOrderInfo *, 1> records;
        int firstLine = -1; // where the first line's values stand in the arena
        int remindAt = 0; // the reminder count shown, in the arena
        int remindSize = 0;
        bool multi = false;
        bool overdue = false;
    };
    // The bytes of every order's first line and of the reminder counts shown, in one buffer:
    // a later line of the order is compared with them without making texts.
    QByteArray arena;
    QStringList codes;
    QHash<QString, Target> recordsOfCode;
    recordsOfCode.reserve(groups.size());
    for (QVector<basicOrderInfo> &group : groups) {
        for (basicOrderInfo &record : group) {
            codes.append(record.orderCode);
            recordsOfCode[record.orderCode].records.append(&record);
        }
    }
    QStringList bindValues;
    QString sql = createBaisicAddingInfoCondition(
        condition, TransOrderColumns::lineMap(), QString(), bindValues);
    sql.chop(1); // the closing semicolon
    // A short list of shown orders narrows the read; testing a long one costs more than the
    // lines it saves.
    if (codes.size() <= kNarrowLineRead)
        sql += (sql.contains(QLatin1String(" WHERE ")) ? QStringLiteral(" AND ")
                                                       : QStringLiteral(" WHERE "))
            + TransOrderColumns::codeListTest("orderCode", codes, false, bindValues);
    codes.clear();
    arena.reserve(recordsOfCode.size() * 160);
    const QStringList &lineColumns = TransOrderColumns::lineMap();
    const int codeIndex = lineColumns.indexOf(QLatin1String("orderCode"));
    const int expressIndex = lineColumns.indexOf(QLatin1String("expressno"));
    const int productIndex = lineColumns.indexOf(QLatin1String("productName"));
    const int remindIndex = lineColumns.indexOf(QLatin1String("remindshipnum"));
    const int sendIndex = lineColumns.indexOf(QLatin1String("sendType"));
    const int companyIndex = lineColumns.indexOf(QLatin1String("expressComany"));
    const int overdueIndex = lineColumns.indexOf(QLatin1String("overduemark"));
    const QByteArray overdue("1");
    const auto show = [&](const SqliteRowReader::Row &row, const Target &target) {
        const QString express = row.text(expressIndex);
        const QString product = row.text(productIndex);
        const QString remind = row.text(remindIndex);
        const QString send = row.text(sendIndex);
        const QString company = row.text(companyIndex);
        const QString mark = target.overdue ? QStringLiteral("1") : row.text(overdueIndex);
        for (basicOrderInfo *record : target.records) {
            record->expressno = express;
            record->productName = product;
            record->remindshipnum = remind;
            record->sendType = send;
            record->expressComany = company;
            record->overduemark = mark;
            record->multiLine = target.multi;
        }
    };
    const auto sameAsFirst = [&](const SqliteRowReader::Row &row, const Target &target) {
        const char *kept = arena.constData() + target.firstLine;
        for (int column = 0; column < lineColumns.size(); ++column) {
            quint32 keptSize = 0;
            memcpy(&keptSize, kept, sizeof(keptSize));
            kept += sizeof(keptSize);
            int size = 0;
            const char *value = row.data(column, &size);
            if (quint32(size) != keptSize || (size > 0 && memcmp(value, kept, size_t(size)) != 0))
                return false;
            kept += keptSize;
        }
        return true;
    };
    // Byte order, as SQLite's text order of the page's "ORDER BY remindshipnum DESC".
    const auto moreReminders = [&](const SqliteRowReader::Row &row, const Target &target) {
        int size = 0;
        const char *value = row.data(remindIndex, &size);
        const QByteArray now = QByteArray::fromRawData(value ? value : "", size);
        const QByteArray shown
            = QByteArray::fromRawData(arena.constData() + target.remindAt, target.remindSize);
        return shown < now;
    };
    const auto keepRemind = [&](const SqliteRowReader::Row &row, Target &target) {
        int size = 0;
        const char *value = row.data(remindIndex, &size);
        target.remindAt = arena.size();
        target.remindSize = size;
        if (size > 0)
            arena.append(value, size);
    };
    QByteArray lastCode;
    Target *last = nullptr;
    bool started = false;
    int count = 0;
    // A line's order usually follows the one before.
    SqliteRowReader::forEach(m_db, sql, bindValues, [&](const SqliteRowReader::Row &row) {
        ++count;
        if (!started || !row.equals(codeIndex, lastCode)) {
            started = true;
            lastCode = row.bytes(codeIndex);
            const auto entry = recordsOfCode.find(QString::fromUtf8(lastCode));
            last = entry == recordsOfCode.end() ? nullptr : &entry.value();
        }
        if (!last)
            return;
        Target &target = *last;
        const bool lineOverdue = row.equals(overdueIndex, overdue);
        if (target.firstLine < 0) {
            target.firstLine = arena.size();
            for (int column = 0; column < lineColumns.size(); ++column)
                row.appendKeyPart(column, arena);
            keepRemind(row, target);
            target.overdue = lineOverdue;
            show(row, target);
            return;
        }
        bool changed = false;
        if (!target.multi && !sameAsFirst(row, target)) {
            target.multi = true;
            changed = true;
        }
        if (lineOverdue && !target.overdue) {
            target.overdue = true;
            changed = true;
        }
        // The first of equal counts stays.
        if (moreReminders(row, target)) {
            keepRemind(row, target);
            show(row, target);
        } else if (changed) {
            for (basicOrderInfo *record : target.records) {
                record->multiLine = target.multi;
                if (target.overdue)
                    record->overduemark = QStringLiteral("1");
            }
        }
    });
    qDebug().noquote() << "index_map: " << count << ", " << sql;
    return 0;
}

int TransactionAcess::queryCombineInfo(const tranQueryCondition &condition,
                                       QVector<QStringList> &rows)
{
    QStringList columns = TransOrderColumns::wideHeader();
    for (const QString &field : allowedMergeFields(condition.mergeFields)) {
        if (!columns.contains(field))
            columns.append(field);
    }
    return readCombineRows(condition, columns, true, rows);
}

int TransactionAcess::readCombineRows(const tranQueryCondition &condition,
                                      const QStringList &columns,
                                      bool ordered,
                                      QVector<QStringList> &rows)
{
    QStringList bindValues;
    const QString sql = combineStatement(condition, columns, ordered, bindValues);
    if (sql.isEmpty())
        return 0;
    SqliteRowReader::read(m_db, sql, bindValues, columns.size(), rows);
    return 0;
}

QString TransactionAcess::combineStatement(const tranQueryCondition &condition,
                                           const QStringList &columns,
                                           bool ordered,
                                           QStringList &bindValues)
{
    qDebug().noquote() << ", query_condition: " << condition.expressno;
    QStringList order;
    for (const QString &field : allowedMergeFields(condition.mergeFields)) {
        order.append(
            QStringLiteral("IFNULL(%1, '')")
                .arg(TransOrderColumns::quotedColumn(field, TransOrderColumns::basicTable())));
    }
    if (order.isEmpty())
        return QString();
    QStringList selected;
    for (const QString &column : columns)
        selected.append(TransOrderColumns::quotedColumn(column, TransOrderColumns::basicTable()));
    if (selected.contains(QString()))
        return QString();

    // The codes are read through subselects of the same filters and windows, so a list of
    // any length never turns into one parameter per code. While the window holds every
    // matching order, the filters select them directly.
    bindValues.clear();
    const QString filters = commonFilters(false, condition, bindValues);
    bool whole = false;
    if (condition.rowOffset <= 0) {
        QStringList matching;
        m_query->runQuery(m_db,
                          QStringLiteral("select count(id) from basicOrderInfo") + filters,
                          bindValues,
                          QStringList {QStringLiteral("count(id)")},
                          matching);
        whole = !matching.isEmpty() && matching.first().toLongLong() <= condition.rowCount;
    }
    QString sql = QStringLiteral("select ") + selected.join(QStringLiteral(", "))
        + QStringLiteral(" from basicOrderInfo");
    if (whole) {
        sql += filters;
    } else {
        bindValues.clear();
        sql += QStringLiteral(" where orderCode in (select orderCode from basicOrderInfo");
        sql += createCommonCondition(false, condition, bindValues) + QLatin1Char(')');
    }
    // Without filters every stored order is in already.
    if (!condition.expressno.isEmpty() && !(whole && filters.isEmpty())) {
        sql += QStringLiteral(" or orderCode in (select orderCode from (");
        sql += lineSearchStatement(condition, bindValues) + QStringLiteral("))");
    }
    if (ordered)
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    return sql;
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
    QStringList bindValues;
    const QString sql = createBaisicAddingInfoCondition(
        condition, TransOrderColumns::lineMap(), QStringLiteral("orderCode"), bindValues);
    QHash<QString, QStringList> found;
    readLineMap(sql, bindValues, found);
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        if (!lines.contains(it.key()))
            lines.insert(it.key(), it.value());
        else if (it.value().value(6) == QLatin1String("1"))
            lines[it.key()][6] = QStringLiteral("1");
    }
    return 0;
}

// Every order's first line row in statement order, overdue when any of its rows is. Only
// an order's first row becomes texts; a line's order usually follows the one before.
int TransactionAcess::readLineMap(const QString &sql,
                                  const QStringList &bindValues,
                                  QHash<QString, QStringList> &lines)
{
    const int columns = TransOrderColumns::lineMap().size();
    const int codeIndex = TransOrderColumns::lineMap().indexOf(QLatin1String("orderCode"));
    const int overdueIndex = TransOrderColumns::lineMap().indexOf(QLatin1String("overduemark"));
    const QByteArray overdue("1");
    QByteArray lastCode;
    QStringList *last = nullptr;
    int count = 0;
    SqliteRowReader::forEach(m_db, sql, bindValues, [&](const SqliteRowReader::Row &row) {
        ++count;
        if (!last || !row.equals(codeIndex, lastCode)) {
            lastCode = row.bytes(codeIndex);
            const QString code = QString::fromUtf8(lastCode);
            auto entry = lines.find(code);
            if (entry == lines.end()) {
                QStringList values;
                values.reserve(columns);
                for (int c = 0; c < columns; ++c)
                    values.append(row.text(c));
                entry = lines.insert(code, values);
                last = &entry.value();
                return;
            }
            last = &entry.value();
        }
        if (row.equals(overdueIndex, overdue))
            (*last)[overdueIndex] = QStringLiteral("1");
    });
    qDebug().noquote() << "index_map: " << count << ", " << sql;
    return 0;
}
