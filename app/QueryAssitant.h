#ifndef QUERYASSITANT_H
#define QUERYASSITANT_H

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

class QSqlQuery;

// Builds parts of SQL statements and runs statements on a connection the caller owns.
// Table and column names are written into the text by the callers from their fixed lists;
// every value travels as a "?" placeholder and an entry of the bound-value list, which the
// builders append to in placeholder order and the run operations bind in that order.
class QueryAssitant : public QObject
{
    Q_OBJECT
public:
    explicit QueryAssitant(QObject *parent = nullptr);

    // "a, b " ("*" for no field).
    QString createSelectFileds(const QStringList &fields);
    // "SET a = ?, b = ? "; the values are appended to boundValues.
    QString createUpdateFileds(const QStringList &fields,
                               const QStringList &values,
                               QStringList &boundValues);
    QString createConditionEqual(const QStringList &fields);
    // "INSERT INTO table (lead, a, b) ".
    QString createInsertStatement(const QString &table,
                                  const QStringList &fields,
                                  const QString &leadField);
    // " VALUES (?, ?)" for one row of values.
    QString createInsertSigleData(const QStringList &values, QStringList &boundValues);
    // " VALUES (?, ?, ?)": the lead value (when not empty), then each field's string in row.
    QString createInsertSigleData(const QStringList &fields,
                                  const QJsonObject &row,
                                  const QString &leadValue,
                                  QStringList &boundValues);
    // " SELECT ?, ? UNION ALL SELECT ?, ?;" with one SELECT per object of rows, all of them;
    // the entries of extra replace the objects' own values first.
    QString createInsertMultiData(const QStringList &fields,
                                  const QJsonArray &rows,
                                  const QString &leadValue,
                                  const QMap<QString, QString> &extra,
                                  QStringList &boundValues);

    // All run operations return 0 or -1 and add to the caller's container without clearing it.
    int
    runQuery(QSqlDatabase &db, const QString &sql, const QStringList &boundValues = QStringList());
    int runQuery(QSqlDatabase &db,
                 const QString &sql,
                 const QStringList &boundValues,
                 const int &column,
                 QSet<QString> &values);
    // The named fields of the first row.
    int runQuery(QSqlDatabase &db,
                 const QString &sql,
                 const QStringList &boundValues,
                 const QStringList &fields,
                 QStringList &values);
    // First named field as the key, the others as the entry.
    int runQuery(QSqlDatabase &db,
                 const QString &sql,
                 const QStringList &boundValues,
                 QStringList fields,
                 QMap<QString, QStringList> &map);
    // Columns 0 to count-1 of every row, into one list.
    int runQuery(QSqlDatabase &db,
                 const QString &sql,
                 const QStringList &boundValues,
                 const int &count,
                 QStringList &values);
    // Columns 0 to count-1, one list per row.
    int runQuery(QSqlDatabase &db,
                 const QString &sql,
                 const QStringList &boundValues,
                 int count,
                 QVector<QStringList> &rows);
    int runQuery(QSqlDatabase &db,
                 const QString &sql,
                 const QStringList &boundValues,
                 const QStringList &fields,
                 QVector<QStringList> &rows);
    // With a non-empty order, rows (sized by the caller) follow the order of their key value.
    int runQuery(QSqlDatabase &db,
                 const QString &sql,
                 const QStringList &boundValues,
                 const QStringList &fields,
                 int keyIndex,
                 const QStringList &order,
                 QVector<QStringList> &rows);
    int runQuery(QSqlDatabase &db,
                 const QString &sql,
                 const QStringList &boundValues,
                 const QStringList &fields,
                 QJsonArray &rows);
    // The first column of the first row as a count; 0 without a row or on failure.
    int
    isExisted(QSqlDatabase &db, const QString &sql, const QStringList &boundValues = QStringList());

private:
    // Opens the connection, runs sql and hands the active query to read: 0, or -1 when the
    // statement cannot run (logged as failureLog says).
    template<typename Log, typename Read>
    int select(QSqlDatabase &db,
               const QString &sql,
               const QStringList &boundValues,
               Log failureLog,
               Read read);
    bool
    execute(QSqlDatabase &db, const QString &sql, const QStringList &boundValues, QSqlQuery &query);
    bool executeInChunks(QSqlDatabase &db,
                         const QString &sql,
                         const QStringList &boundValues,
                         QSqlQuery &query,
                         bool *handled);
};

#endif // QUERYASSITANT_H
