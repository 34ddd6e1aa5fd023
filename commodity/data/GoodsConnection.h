#ifndef GOODSCONNECTION_H
#define GOODSCONNECTION_H

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <memory>

class QSqlQuery;
class QTimer;
struct sqlite3;
struct sqlite3_stmt;

// One SQLite connection to commidity.db, opened on demand in the thread that uses it, with its
// prepared statements kept for reuse. Readers and the writer each use their own.
class GoodsConnection
{
public:
    GoodsConnection(const QString &connectionName, const QString &path);
    ~GoodsConnection();
    GoodsConnection(const GoodsConnection &) = delete;
    GoodsConnection &operator=(const GoodsConnection &) = delete;

    QString connectionName() const { return m_name; }
    QString path() const { return m_path; }
    // Points the connection at another file; the next statement reopens it.
    void setPath(const QString &path);

    bool open();
    bool isOpen() const;
    void close();

    // The prepared statement for the text, kept for the next call; nullptr when it cannot be
    // prepared (lastError() says why).
    QSqlQuery *prepared(const QString &statement);
    // Prepares (or reuses), binds and runs; a select stays active for the caller to read.
    QSqlQuery *run(const QString &statement, const QVariantList &values);
    // Runs a statement that returns no rows and releases it.
    bool exec(const QString &statement, const QVariantList &values = {});
    // Runs a select and returns the first column of the first row, or -1.
    qint64 scalar(const QString &statement, const QVariantList &values, bool *ok = nullptr);

    bool begin();
    bool commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    // Changes whenever another connection committed to the file.
    qint64 dataVersion();

    // The same statements straight on SQLite, for the paths that move many rows: prepared
    // once, reset and bound for each call; step it and read it with the helpers below.
    sqlite3_stmt *native(const QString &statement, const QVariantList &values);
    // The same statement reset with its last values still bound, for callers that bind every
    // parameter themselves with bindText() row after row.
    sqlite3_stmt *reused(const QString &statement);
    // Binds a text as native() binds one (an empty text stays an empty text, never NULL);
    // false (and lastError) on failure.
    bool bindText(sqlite3_stmt *statement, int index, const QString &text);
    // The column's value as the Qt driver would give it as text (NULL as a null text).
    static QString text(sqlite3_stmt *statement, int column);
    // A real as text() writes it: its shortest text that reads back as the same number.
    static QString realText(double value);
    // Steps a native statement that returns no rows; false (and lastError) on failure.
    bool step(sqlite3_stmt *statement);

    QString lastError() const { return m_lastError; }
    // The last failure was a write that found the disk (or the file's limit) full.
    bool lastFailureWasFull() const { return m_lastFull; }

private:
    QSqlDatabase database() const;
    sqlite3 *handle() const;
    sqlite3_stmt *cached(const QString &statement);
    void settleWhenIdle();
    void noteFailure(sqlite3 *db);

    QString m_name;
    QString m_path;
    QString m_lastError;
    bool m_inTransaction = false;
    bool m_open = false;
    bool m_lastFull = false;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_statements;
    QHash<QString, sqlite3_stmt *> m_native;
    std::unique_ptr<QTimer> m_settle;
};

#endif // GOODSCONNECTION_H
