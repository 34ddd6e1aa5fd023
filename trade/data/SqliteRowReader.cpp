/*
 * Runs a query on a Qt SQLite connection through SQLite's C interface and hands each row to a
 * callback. forEach fetches the raw handle from the driver, takes a prepared statement from the
 * cache of its thread, binds, steps and gives the statement back. read builds on it and collects
 * the rows as string lists. Because statements outlive a call, release has to run on the same
 * thread before the connection is closed.
 */
#include "SqliteRowReader.h"

#include <QByteArray>
#include <QDebug>
#include <QHash>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <cstring>

namespace {

sqlite3 *openHandleOf(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // The cast below is valid only if the variant really holds a sqlite3 pointer, so another
    // driver's handle ends here.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.data());
}

// Opens a closed connection first, which release avoids by calling openHandleOf directly.
sqlite3 *handleOf(QSqlDatabase &db)
{
    if (!db.isOpen())
        db.open();
    return openHandleOf(db);
}

// Prepared statements kept per connection: a page read prepares as much as it steps. Every
// connection is used on one thread only, so the cache is the thread's own.
class StatementCache
{
public:
    ~StatementCache()
    {
        for (auto &statements : m_byHandle)
            for (sqlite3_stmt *statement : qAsConst(statements))
                sqlite3_finalize(statement);
    }
    // A statement of its own for the caller: a nested read of the same text gets a new one.
    sqlite3_stmt *take(sqlite3 *handle, const QByteArray &text)
    {
        // The statement leaves the cache while it is in use. A callback that runs the same query
        // again therefore cannot reset the statement its caller is still stepping.
        auto statements = m_byHandle.find(handle);
        if (statements != m_byHandle.end()) {
            if (sqlite3_stmt *statement = statements->take(text))
                return statement;
        }
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v3(handle,
                               text.constData(),
                               text.size(),
                               SQLITE_PREPARE_PERSISTENT,
                               &statement,
                               nullptr)
            != SQLITE_OK) {
            sqlite3_finalize(statement);
            return nullptr;
        }
        return statement;
    }
    void giveBack(sqlite3 *handle, const QByteArray &text, sqlite3_stmt *statement)
    {
        // The reset ends the read that an unfinished statement would hold open. It keeps the bound
        // values, so they are cleared separately.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        QHash<QByteArray, sqlite3_stmt *> &statements = m_byHandle[handle];
        // Happens after a nested read of the same text: the inner statement is already back, so
        // the outer one is dropped.
        if (statements.contains(text)) {
            sqlite3_finalize(statement);
            return;
        }
        // Full: one of them makes room; the order lists and the dialogs use only a few.
        if (statements.size() >= kPerConnection) {
            const auto any = statements.begin();
            sqlite3_finalize(any.value());
            statements.erase(any);
        }
        statements.insert(text, statement);
    }
    void release(sqlite3 *handle)
    {
        for (sqlite3_stmt *statement : m_byHandle.take(handle))
            sqlite3_finalize(statement);
    }

private:
    static constexpr int kPerConnection = 32;
    QHash<sqlite3 *, QHash<QByteArray, sqlite3_stmt *>> m_byHandle;
};

StatementCache &statementCache()
{
    // One cache per thread needs no lock, and its destructor finalizes what is left when the
    // thread ends.
    static thread_local StatementCache cache;
    return cache;
}

} // namespace

QString SqliteRowReader::Row::text(int column) const
{
    // The text is fetched before the size, because fetching may convert the value and so change
    // its byte count.
    const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return value ? QString::fromUtf8(value, sqlite3_column_bytes(m_statement, column)) : QString();
}

bool SqliteRowReader::Row::equals(int column, const QByteArray &utf8) const
{
    const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    // With size 0 the pointer may be null, so memcmp is skipped; NULL and empty text both equal an
    // empty array.
    return size == utf8.size() && (size == 0 || memcmp(value, utf8.constData(), size_t(size)) == 0);
}

QByteArray SqliteRowReader::Row::bytes(int column) const
{
    const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return QByteArray(value ? value : "", sqlite3_column_bytes(m_statement, column));
}

// The leading count keeps neighbours apart: "ab","c" is stored with 2 and 1, "a","bc" with 1 and
// 2, although the letters are the same. NULL and empty text give the same part.
void SqliteRowReader::Row::appendKeyPart(int column, QByteArray &key) const
{
    const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    const int size = value ? sqlite3_column_bytes(m_statement, column) : 0;
    const quint32 count = quint32(size);
    key.append(reinterpret_cast<const char *>(&count), int(sizeof(count)));
    if (size > 0)
        key.append(value, size);
}

const char *SqliteRowReader::Row::data(int column, int *size) const
{
    const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    *size = sqlite3_column_bytes(m_statement, column);
    return value;
}

int SqliteRowReader::Row::size(int column) const
{
    return sqlite3_column_bytes(m_statement, column);
}

qint64 SqliteRowReader::Row::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

// Rows already visited stay visited when a later step fails, so a caller that needs all or nothing
// has to collect them first, as read does.
int SqliteRowReader::forEach(QSqlDatabase &db,
                             const QString &sql,
                             const QStringList &bindValues,
                             const std::function<void(const Row &)> &visit)
{
    sqlite3 *handle = handleOf(db);
    if (!handle || sql.isEmpty()) {
        qDebug().noquote() << "SqliteRowReader::forEach: " << sql << db.databaseName()
                           << "not open";
        return -1;
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *statement = statementCache().take(handle, text);
    if (!statement) {
        qDebug().noquote() << "SqliteRowReader::forEach " << false << ", " << sql << ", "
                           << sqlite3_errmsg(handle);
        return -1;
    }
    for (int i = 0; i < bindValues.size(); ++i) {
        const QByteArray value = bindValues.at(i).toUtf8();
        // Parameters count from 1. SQLite has to copy the bytes, since value is gone after each
        // round.
        sqlite3_bind_text(statement, i + 1, value.constData(), value.size(), SQLITE_TRANSIENT);
    }
    int rc = SQLITE_ROW;
    const Row row(statement);
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        visit(row);
    const bool done = rc == SQLITE_DONE;
    if (!done)
        qDebug().noquote() << "SqliteRowReader::forEach " << false << ", " << sql << ", "
                           << sqlite3_errmsg(handle);
    // Comes after the error text is read, because the reset inside may change it.
    statementCache().giveBack(handle, text, statement);
    return done ? 0 : -1;
}

void SqliteRowReader::release(const QSqlDatabase &db)
{
    if (sqlite3 *handle = openHandleOf(db))
        statementCache().release(handle);
}

int SqliteRowReader::read(QSqlDatabase &db,
                          const QString &sql,
                          const QStringList &bindValues,
                          int columns,
                          QVector<QStringList> &rows)
{
    // Rows gather here first, so a failed read leaves the caller's list as it was.
    QVector<QStringList> found;
    const int result = forEach(db, sql, bindValues, [&found, columns](const Row &row) {
        QStringList values;
        values.reserve(columns);
        for (int c = 0; c < columns; ++c)
            values.append(row.text(c));
        found.append(values);
    });
    if (result == 0)
        rows += found;
    return result;
}
