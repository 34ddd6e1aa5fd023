// The order list in groups: orders that agree in the merge fields stand together.
#include "BasicOrderFill.h"
#include "SqliteRowReader.h"
#include "TransOrderColumns.h"
#include "TransactionAcess.h"

#include "app/QueryAssitant.h"

#include <QDebug>
#include <QSet>

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// The newest orders of the condition that the merged view holds at most.
const int kMergedOrders = 100000;

// A line value as Row::text makes it. Counts, types and marks are mostly one character: those
// texts are shared rather than made for every order of the list.
QString lineText(const SqliteRowReader::Row &row, int column)
{
    int size = 0;
    const char *value = row.data(column, &size);
    if (size == 1 && uchar(value[0]) < 0x80) {
        static const QVector<QString> ascii = [] {
            QVector<QString> texts(0x80);
            for (int c = 0; c < texts.size(); ++c)
                texts[c] = QString(QChar(c));
            return texts;
        }();
        return ascii.at(uchar(value[0]));
    }
    return value ? QString::fromUtf8(value, size) : QString();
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
    const QSet<QString> basicKeys = getTableKeys(QStringLiteral("basicOrderInfo"));
    // Only columns of the order table can group orders; a field that only lines carry is
    // dropped rather than sent to a statement that cannot run.
    QStringList fields;
    for (const QString &field : allowedMergeFields(condition.mergeFields)) {
        if (basicKeys.contains(field))
            fields.append(field);
    }
    for (const QString &field : qAsConst(condition.mergeFields)) {
        if (!fields.contains(field))
            qDebug() << "TransactionAcess::mergeOder, merge field left out:" << field;
    }
    if (fields.isEmpty())
        return 0;
    tranQueryCondition window = condition;
    window.mergeFields = fields;
    window.rowOffset = 0;
    window.rowCount = kMergedOrders;

    // The merge fields travel behind the shown columns, so they are compared too.
    QStringList columns = TransOrderColumns::header();
    for (const QString &field : qAsConst(fields)) {
        if (!columns.contains(field))
            columns.append(field);
    }
    QStringList selected;
    for (const QString &column : qAsConst(columns))
        selected.append(TransOrderColumns::quotedColumn(column, TransOrderColumns::basicTable()));

    // One pass, newest order first, each order followed by its lines: groups then come in
    // the order of their newest member and members stay newest first, with nothing to sort.
    // The orders are a subquery of their own so that the filters' column names stay
    // unambiguous; SQLite flattens both sides into one indexed join.
    QStringList filterBinds;
    QString filters = commonFilters(false, window, filterBinds);
    if (!filters.isEmpty())
        filters = filters.mid(QStringLiteral(" WHERE ").size());
    const bool byWaybill = !condition.expressno.isEmpty();
    const auto waybillTest = [&](QStringList &binds) {
        return QStringLiteral("orderCode in (select orderCode from (")
            + lineSearchStatement(window, binds) + QStringLiteral("))");
    };
    QStringList bindValues;
    QString orders
        = QStringLiteral("select ") + selected.join(QStringLiteral(", ")) + QStringLiteral(", id");
    QStringList shown;
    for (const QString &column : qAsConst(selected))
        shown.append(QStringLiteral("b.") + column);
    // With a waybill the window holds the newest matches of the filters, and the orders
    // carrying it come in beyond it; each row says which it is.
    if (byWaybill) {
        if (filters.isEmpty()) {
            orders += QStringLiteral(", 1 as inWindow");
        } else {
            orders += QStringLiteral(", (") + filters + QStringLiteral(") as inWindow");
            bindValues += filterBinds;
        }
        orders += QStringLiteral(", ") + waybillTest(bindValues)
            + QStringLiteral(" as carriesWaybill");
        shown << QStringLiteral("b.inWindow") << QStringLiteral("b.carriesWaybill");
    }
    orders += QStringLiteral(" from basicOrderInfo");
    if (!filters.isEmpty()) {
        orders += QStringLiteral(" WHERE (") + filters + QLatin1Char(')');
        bindValues += filterBinds;
        if (byWaybill)
            orders += QStringLiteral(" OR ") + waybillTest(bindValues);
    }
    QString lines = createBaisicAddingInfoCondition(
        condition, TransOrderColumns::lineMap(), QString(), bindValues);
    lines.chop(1); // the closing semicolon
    // The line's values that tell its combination apart, then its order code, which is the
    // order's own whenever a line joins and absent when none does.
    static const QStringList lineValues {QStringLiteral("expressno"),
                                         QStringLiteral("productName"),
                                         QStringLiteral("remindshipnum"),
                                         QStringLiteral("sendType"),
                                         QStringLiteral("expressComany"),
                                         QStringLiteral("overduemark"),
                                         QStringLiteral("orderCode")};
    const int lineBase = shown.size();
    for (const QString &column : lineValues)
        shown.append(QStringLiteral("d.") + column);
    const QString sql = QStringLiteral("select ") + shown.join(QStringLiteral(", "))
        + QStringLiteral(" from (") + orders + QStringLiteral(") b left join (") + lines
        + QStringLiteral(") d on d.orderCode = b.orderCode order by b.saleTime desc, b.id");

    static const BasicOrderFill header(TransOrderColumns::header());
    QVector<int> keyIndex;
    for (const QString &field : qAsConst(fields))
        keyIndex.append(columns.indexOf(field));
    const int filterFlag = columns.size();
    const int waybillFlag = filterFlag + 1;
    const int compared = lineValues.size() - 1;
    const int expressIndex = lineBase + lineValues.indexOf(QLatin1String("expressno"));
    const int productIndex = lineBase + lineValues.indexOf(QLatin1String("productName"));
    const int remindIndex = lineBase + lineValues.indexOf(QLatin1String("remindshipnum"));
    const int sendIndex = lineBase + lineValues.indexOf(QLatin1String("sendType"));
    const int companyIndex = lineBase + lineValues.indexOf(QLatin1String("expressComany"));
    const int overdueIndex = lineBase + lineValues.indexOf(QLatin1String("overduemark"));
    const int codeIndex = lineBase + compared;
    const int orderCodeIndex = header.orderCode;

    // The order being read: its record (none when the window leaves it out), the bytes of its
    // first line and the reminder count it shows, so later lines are judged without texts.
    struct Current
    {
        basicOrderInfo *record = nullptr;
        std::string code;
        bool started = false;
        bool hasLine = false;
        bool multi = false;
        bool overdue = false;
        std::string firstLine;
        std::string remind;
    } current;
    const int first = groups.size();
    std::unordered_map<std::string, int> groupOfKey;
    std::string key;
    int windowed = 0;
    int count = 0;

    const auto bytes = [](const SqliteRowReader::Row &row, int column, std::string &into) {
        int size = 0;
        const char *value = row.data(column, &size);
        into.assign(value ? value : "", size_t(value ? size : 0));
    };
    // A column's byte count (four bytes) and its bytes: values of several columns kept so
    // are equal exactly when every column is.
    const auto appendPart = [](const SqliteRowReader::Row &row, int column, std::string &into) {
        int size = 0;
        const char *value = row.data(column, &size);
        const quint32 counted = value ? quint32(size) : 0;
        const size_t at = into.size();
        into.resize(at + sizeof(counted) + counted);
        memcpy(&into[at], &counted, sizeof(counted));
        if (counted > 0)
            memcpy(&into[at + sizeof(counted)], value, counted);
    };
    const auto startOrder = [&](const SqliteRowReader::Row &row) {
        current.started = true;
        bytes(row, orderCodeIndex, current.code);
        current.record = nullptr;
        current.hasLine = false;
        current.multi = false;
        current.overdue = false;
        bool take = true;
        if (byWaybill) {
            const bool inWindow = row.integer(filterFlag) != 0 && windowed++ < kMergedOrders;
            take = inWindow || row.integer(waybillFlag) != 0;
        } else {
            take = windowed++ < kMergedOrders;
        }
        if (!take)
            return;
        key.clear();
        for (int index : qAsConst(keyIndex))
            appendPart(row, index, key);
        const auto found = groupOfKey.emplace(key, groups.size());
        if (found.second)
            groups.append(QVector<basicOrderInfo>());
        QVector<basicOrderInfo> &group = groups[found.first->second];
        group.resize(group.size() + 1);
        basicOrderInfo &record = group.last();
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
        current.record = &record;
    };
    // Line values by the rules of a page of the normal list: the line with the most
    // reminders gives the values, the order is overdue when any line is, and several distinct
    // lines mark it.
    const auto show = [&](const SqliteRowReader::Row &row) {
        basicOrderInfo &record = *current.record;
        record.expressno = lineText(row, expressIndex);
        record.productName = lineText(row, productIndex);
        record.remindshipnum = lineText(row, remindIndex);
        record.sendType = lineText(row, sendIndex);
        record.expressComany = lineText(row, companyIndex);
        record.overduemark = current.overdue ? QStringLiteral("1") : lineText(row, overdueIndex);
        record.multiLine = current.multi;
    };
    const auto sameAsFirst = [&](const SqliteRowReader::Row &row) {
        const char *kept = current.firstLine.data();
        for (int column = lineBase; column < lineBase + compared; ++column) {
            quint32 keptSize = 0;
            memcpy(&keptSize, kept, sizeof(keptSize));
            kept += sizeof(keptSize);
            int size = 0;
            const char *value = row.data(column, &size);
            if (!value)
                size = 0;
            if (quint32(size) != keptSize || (size > 0 && memcmp(value, kept, size_t(size)) != 0))
                return false;
            kept += keptSize;
        }
        return true;
    };
    const QByteArray overdue("1");
    const int read
        = SqliteRowReader::forEach(m_db, sql, bindValues, [&](const SqliteRowReader::Row &row) {
              ++count;
              int codeSize = 0;
              const char *code = row.data(orderCodeIndex, &codeSize);
              if (!current.started || current.code.size() != size_t(codeSize)
                  || (codeSize > 0 && memcmp(current.code.data(), code, size_t(codeSize)) != 0))
                  startOrder(row);
              int lineSize = 0;
              // An order without lines comes once, with no line columns.
              if (!current.record || !row.data(codeIndex, &lineSize))
                  return;
              const bool lineOverdue = row.equals(overdueIndex, overdue);
              if (!current.hasLine) {
                  current.hasLine = true;
                  current.firstLine.clear();
                  for (int column = lineBase; column < lineBase + compared; ++column)
                      appendPart(row, column, current.firstLine);
                  bytes(row, remindIndex, current.remind);
                  current.overdue = lineOverdue;
                  show(row);
                  return;
              }
              bool changed = false;
              if (!current.multi && !sameAsFirst(row)) {
                  current.multi = true;
                  changed = true;
              }
              if (lineOverdue && !current.overdue) {
                  current.overdue = true;
                  changed = true;
              }
              // Byte order, as SQLite's text order of the page's "ORDER BY remindshipnum DESC";
              // the first of equal counts stays.
              int remindSize = 0;
              const char *remind = row.data(remindIndex, &remindSize);
              if (current.remind < std::string_view(remind ? remind : "", size_t(remindSize))) {
                  bytes(row, remindIndex, current.remind);
                  show(row);
              } else if (changed) {
                  current.record->multiLine = current.multi;
                  if (current.overdue)
                      current.record->overduemark = QStringLiteral("1");
              }
          });
    qDebug().noquote() << "TransactionAcess::mergeOder: " << count << ", " << sql;
    // A failed read adds nothing, not a part of the list.
    if (read != 0)
        groups.resize(first);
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
