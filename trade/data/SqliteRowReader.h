#ifndef SQLITEROWREADER_H
#define SQLITEROWREADER_H

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

// Reads many rows of texts from a Qt SQLite connection through SQLite's own statement API:
// the driver turns every value into a variant first, which dominates reads of many thousand
// rows. Values are bound as texts, as everywhere.
class SqliteRowReader
{
public:
    // Appends one list of the first `columns` values per row; 0, or -1 (logged) on failure.
    static int read(QSqlDatabase &db,
                    const QString &sql,
                    const QStringList &bindValues,
                    int columns,
                    QVector<QStringList> &rows);
};

#endif // SQLITEROWREADER_H
