#ifndef SQLITEROWREADER_H
#define SQLITEROWREADER_H

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

struct sqlite3_stmt;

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

    // One result row while it is current; texts are made only for the columns asked for.
    class Row
    {
    public:
        explicit Row(sqlite3_stmt *statement)
            : m_statement(statement)
        { }
        QString text(int column) const;
        // Compares a column's bytes with UTF-8 text without making a string.
        bool equals(int column, const QByteArray &utf8) const;
        QByteArray bytes(int column) const;
        // Appends a column's byte count (four bytes) and its bytes: keys of several columns
        // made so are equal exactly when every column is.
        void appendKeyPart(int column, QByteArray &key) const;
        // The column's UTF-8 bytes, valid until the next step; size set to their count.
        const char *data(int column, int *size) const;
        // The column's UTF-8 byte count, 0 for NULL.
        int size(int column) const;
        qint64 integer(int column) const;

    private:
        sqlite3_stmt *m_statement;
    };
    // Calls visit for every row; 0, or -1 (logged) on failure. Statements stay prepared for
    // the connection until release.
    static int forEach(QSqlDatabase &db,
                       const QString &sql,
                       const QStringList &bindValues,
                       const std::function<void(const Row &)> &visit);
    // Finalizes the statements kept for the connection; call it on the connection's thread
    // before the connection closes, which would fail while they live.
    static void release(const QSqlDatabase &db);
};

#endif // SQLITEROWREADER_H
