#include "QueryAssitant.h"

#include <QDebug>
#include <QJsonValue>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

// Limits every SQLite build accepts, so a long multi-row insert is split rather than refused.
constexpr int kMaxBoundValues = 999;
constexpr int kMaxCompoundRows = 500;

const QString kRowSeparator = QStringLiteral(" UNION ALL SELECT ");

enum class OpenFailureLog { Statement, Detailed, ErrorOnly, None };

QString describe(const QSqlDatabase &db)
{
    return QStringLiteral(" driver: %1, database: %2, open: %3")
        .arg(db.driverName(),
             db.databaseName(),
             db.isOpen() ? QStringLiteral("true") : QStringLiteral("false"));
}

// Opens the connection when needed; false (with the shape's line) when it stays closed or
// there is nothing to run.
bool ready(QSqlDatabase &db, const QString &sql, OpenFailureLog log)
{
    if (!db.isOpen())
        db.open();
    if (db.isOpen() && !sql.isEmpty())
        return true;
    switch (log) {
    case OpenFailureLog::Statement:
        qDebug().noquote() << "QueryAssitant::runQuery: " << sql << describe(db)
                           << db.lastError().text();
        break;
    case OpenFailureLog::Detailed: {
        const QString error = db.lastError().text();
        const QString name = db.databaseName();
        const QString description = describe(db);
        const bool reopened = db.open();
        qDebug().noquote() << "QueryAssitant::runQuery: " << error << ", target_db.databaseName()"
                           << name << description << ", target_db.open(): " << reopened;
        break;
    }
    case OpenFailureLog::ErrorOnly:
        qDebug().noquote() << "QueryAssitant::runQuery: " << db.lastError().text();
        break;
    case OpenFailureLog::None:
        break;
    }
    return false;
}

// Values are texts: an empty one is stored as an empty text, never as NULL.
QString boundText(const QString &value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

QString valueText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

QString fieldText(const QSqlQuery &query, const QSqlRecord &record, const QString &field)
{
    const int index = record.indexOf(field);
    return index < 0 ? QString() : valueText(query.value(index));
}

QString jsonText(const QJsonObject &row, const QString &key)
{
    const QJsonValue value = row.value(key);
    return value.isString() ? value.toString() : QString();
}

QString placeholders(int count)
{
    QStringList marks;
    marks.reserve(count);
    for (int i = 0; i < count; ++i)
        marks.append(QStringLiteral("?"));
    return marks.join(QStringLiteral(", "));
}

} // namespace

QueryAssitant::QueryAssitant(QObject *parent)
    : QObject(parent)
{ }

QString QueryAssitant::createSelectFileds(const QStringList &fields)
{
    if (fields.isEmpty())
        return QStringLiteral("*");
    return fields.join(QStringLiteral(", ")) + QLatin1Char(' ');
}

QString QueryAssitant::createUpdateFileds(const QStringList &fields,
                                          const QStringList &values,
                                          QStringList &boundValues)
{
    if (fields.isEmpty())
        return QString();
    QStringList pairs;
    for (int i = 0; i < fields.size(); ++i) {
        pairs.append(fields.at(i) + QStringLiteral(" = ?"));
        boundValues.append(values.value(i));
    }
    return QStringLiteral("SET ") + pairs.join(QStringLiteral(", ")) + QLatin1Char(' ');
}

QString QueryAssitant::createConditionEqual(const QStringList &fields)
{
    Q_UNUSED(fields)
    return QStringLiteral("WHERE ");
}

QString QueryAssitant::createInsertStatement(const QString &table,
                                             const QStringList &fields,
                                             const QString &leadField)
{
    QStringList columns;
    if (!leadField.isEmpty())
        columns.append(leadField);
    columns.append(fields);
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (")
        + columns.join(QStringLiteral(", ")) + QStringLiteral(") ");
}

QString QueryAssitant::createInsertSigleData(const QStringList &values, QStringList &boundValues)
{
    boundValues.append(values);
    return QStringLiteral(" VALUES (") + placeholders(values.size()) + QLatin1Char(')');
}

QString QueryAssitant::createInsertSigleData(const QStringList &fields,
                                             const QJsonObject &row,
                                             const QString &leadValue,
                                             QStringList &boundValues)
{
    int count = fields.size();
    if (!leadValue.isEmpty()) {
        boundValues.append(leadValue);
        ++count;
    }
    for (const QString &field : fields)
        boundValues.append(jsonText(row, field));
    return QStringLiteral(" VALUES (") + placeholders(count) + QLatin1Char(')');
}

QString QueryAssitant::createInsertMultiData(const QStringList &fields,
                                             const QJsonArray &rows,
                                             const QString &leadValue,
                                             const QMap<QString, QString> &extra,
                                             QStringList &boundValues)
{
    if (rows.isEmpty())
        return QString();
    const int perRow = fields.size() + (leadValue.isEmpty() ? 0 : 1);
    const QString rowMarks = placeholders(perRow);
    QStringList selects;
    selects.reserve(rows.size());
    for (const QJsonValue &element : rows) {
        QJsonObject row = element.toObject();
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        if (!leadValue.isEmpty())
            boundValues.append(leadValue);
        for (const QString &field : fields)
            boundValues.append(jsonText(row, field));
        selects.append(rowMarks);
    }
    return QStringLiteral(" SELECT ") + selects.join(kRowSeparator) + QLatin1Char(';');
}

// A multi-row insert past SQLite's limits on bound values or compound terms is run as several
// inserts of the same rows, in one transaction unless the caller already holds one.
bool QueryAssitant::executeInChunks(QSqlDatabase &db,
                                    const QString &sql,
                                    const QStringList &boundValues,
                                    QSqlQuery &query,
                                    bool *handled)
{
    *handled = false;
    if (!sql.trimmed().startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive)
        || !sql.contains(kRowSeparator))
        return false;
    const int start = sql.indexOf(QLatin1String(" SELECT "));
    QString source = sql.mid(start + 8).trimmed();
    if (source.endsWith(QLatin1Char(';')))
        source.chop(1);
    const QStringList rows = source.split(kRowSeparator);
    if (boundValues.size() <= kMaxBoundValues && rows.size() <= kMaxCompoundRows)
        return false;
    int marks = 0;
    for (const QString &row : rows)
        marks += row.count(QLatin1Char('?'));
    if (marks != boundValues.size())
        return false;

    *handled = true;
    const QString head = sql.left(start);
    const bool ownTransaction = db.transaction();
    int next = 0;
    int bound = 0;
    while (next < rows.size()) {
        QStringList chunk;
        QStringList values;
        while (next < rows.size() && chunk.size() < kMaxCompoundRows) {
            const int rowMarks = rows.at(next).count(QLatin1Char('?'));
            if (!chunk.isEmpty() && values.size() + rowMarks > kMaxBoundValues)
                break;
            chunk.append(rows.at(next));
            values.append(boundValues.mid(bound, rowMarks));
            bound += rowMarks;
            ++next;
        }
        query = QSqlQuery(db);
        query.prepare(head + QStringLiteral(" SELECT ") + chunk.join(kRowSeparator)
                      + QLatin1Char(';'));
        for (const QString &value : qAsConst(values))
            query.addBindValue(boundText(value));
        if (!query.exec()) {
            if (ownTransaction)
                db.rollback();
            return false;
        }
    }
    if (ownTransaction && !db.commit())
        return false;
    return true;
}

bool QueryAssitant::execute(QSqlDatabase &db,
                            const QString &sql,
                            const QStringList &boundValues,
                            QSqlQuery &query)
{
    bool handled = false;
    bool ok = executeInChunks(db, sql, boundValues, query, &handled);
    if (!handled) {
        query = QSqlQuery(db);
        query.setForwardOnly(true);
        ok = query.prepare(sql);
        for (const QString &value : boundValues)
            query.addBindValue(boundText(value));
        ok = ok && query.exec();
    }
    if (!ok) {
        QSqlError error = query.lastError();
        if (!error.isValid())
            error = db.lastError();
        qDebug().noquote() << "QueryAssitant::runQuery " << false << ", " << sql << ", "
                           << error.text();
    }
    return ok;
}

template<typename Log, typename Read>
int QueryAssitant::select(
    QSqlDatabase &db, const QString &sql, const QStringList &boundValues, Log failureLog, Read read)
{
    if (!ready(db, sql, failureLog))
        return -1;
    QSqlQuery query(db);
    if (!execute(db, sql, boundValues, query))
        return -1;
    read(query);
    return 0;
}

int QueryAssitant::runQuery(QSqlDatabase &db, const QString &sql, const QStringList &boundValues)
{
    return select(db, sql, boundValues, OpenFailureLog::Statement, [](QSqlQuery &) {});
}

int QueryAssitant::runQuery(QSqlDatabase &db,
                            const QString &sql,
                            const QStringList &boundValues,
                            const int &column,
                            QSet<QString> &values)
{
    return select(db, sql, boundValues, OpenFailureLog::None, [&](QSqlQuery &query) {
        while (query.next())
            values.insert(valueText(query.value(column)));
    });
}

int QueryAssitant::runQuery(QSqlDatabase &db,
                            const QString &sql,
                            const QStringList &boundValues,
                            const QStringList &fields,
                            QStringList &values)
{
    return select(db, sql, boundValues, OpenFailureLog::None, [&](QSqlQuery &query) {
        if (!query.next())
            return;
        const QSqlRecord record = query.record();
        for (const QString &field : fields)
            values.append(fieldText(query, record, field));
    });
}

int QueryAssitant::runQuery(QSqlDatabase &db,
                            const QString &sql,
                            const QStringList &boundValues,
                            QStringList fields,
                            QMap<QString, QStringList> &map)
{
    return select(db, sql, boundValues, OpenFailureLog::Detailed, [&](QSqlQuery &query) {
        if (fields.isEmpty())
            return;
        const QSqlRecord record = query.record();
        while (query.next()) {
            QStringList entry;
            for (int i = 1; i < fields.size(); ++i)
                entry.append(fieldText(query, record, fields.at(i)));
            map.insert(fieldText(query, record, fields.first()), entry);
        }
    });
}

int QueryAssitant::runQuery(QSqlDatabase &db,
                            const QString &sql,
                            const QStringList &boundValues,
                            const int &count,
                            QStringList &values)
{
    return select(db, sql, boundValues, OpenFailureLog::Detailed, [&](QSqlQuery &query) {
        while (query.next()) {
            for (int i = 0; i < count; ++i)
                values.append(valueText(query.value(i)));
        }
    });
}

int QueryAssitant::runQuery(QSqlDatabase &db,
                            const QString &sql,
                            const QStringList &boundValues,
                            int count,
                            QVector<QStringList> &rows)
{
    return select(db, sql, boundValues, OpenFailureLog::None, [&](QSqlQuery &query) {
        while (query.next()) {
            QStringList row;
            for (int i = 0; i < count; ++i)
                row.append(valueText(query.value(i)));
            rows.append(row);
        }
    });
}

int QueryAssitant::runQuery(QSqlDatabase &db,
                            const QString &sql,
                            const QStringList &boundValues,
                            const QStringList &fields,
                            QVector<QStringList> &rows)
{
    return runQuery(db, sql, boundValues, fields, 0, QStringList(), rows);
}

int QueryAssitant::runQuery(QSqlDatabase &db,
                            const QString &sql,
                            const QStringList &boundValues,
                            const QStringList &fields,
                            int keyIndex,
                            const QStringList &order,
                            QVector<QStringList> &rows)
{
    return select(db, sql, boundValues, OpenFailureLog::ErrorOnly, [&](QSqlQuery &query) {
        const QSqlRecord record = query.record();
        while (query.next()) {
            QStringList row;
            for (const QString &field : fields)
                row.append(fieldText(query, record, field));
            if (order.isEmpty()) {
                rows.append(row);
                continue;
            }
            // Callers select only rows whose key is in the order list; others have no place.
            const int position = order.indexOf(row.value(keyIndex));
            if (position >= 0 && position < rows.size())
                rows[position] = row;
        }
    });
}

int QueryAssitant::runQuery(QSqlDatabase &db,
                            const QString &sql,
                            const QStringList &boundValues,
                            const QStringList &fields,
                            QJsonArray &rows)
{
    return select(db, sql, boundValues, OpenFailureLog::None, [&](QSqlQuery &query) {
        const QSqlRecord record = query.record();
        while (query.next()) {
            QJsonObject row;
            for (const QString &field : fields)
                row.insert(field, fieldText(query, record, field));
            rows.append(row);
        }
    });
}

int QueryAssitant::isExisted(QSqlDatabase &db, const QString &sql, const QStringList &boundValues)
{
    if (!ready(db, sql, OpenFailureLog::None))
        return -1;
    QSqlQuery query(db);
    if (!execute(db, sql, boundValues, query))
        return 0;
    if (!query.next())
        return 0;
    return query.value(0).toInt();
}
