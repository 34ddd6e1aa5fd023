#include "GoodsConnection.h"

#include "GoodsTables.h"

#include <QDebug>
#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <QVariant>

#include <sqlite3.h>

#include <cerrno>
#include <cmath>

namespace {
const char kDriver[] = "QSQLITE";
// Prepared statements kept per connection; the store uses a few dozen distinct texts.
const int kStatementCacheLimit = 200;
// How long the writer stays idle before its log is copied back into the file.
const int kSettleAfterMs = 1000;
} // namespace

GoodsConnection::GoodsConnection(const QString &connectionName, const QString &path)
    : m_name(connectionName)
    , m_path(path)
{ }

GoodsConnection::~GoodsConnection()
{
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

void GoodsConnection::setPath(const QString &path)
{
    close();
    m_path = path;
}

QSqlDatabase GoodsConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

bool GoodsConnection::open()
{
    // Only close() closes the connection, so a known open one needs no lookup.
    if (m_open)
        return true;
    if (!QSqlDatabase::contains(m_name))
        QSqlDatabase::addDatabase(QLatin1String(kDriver), m_name);
    QSqlDatabase db = database();
    if (db.isOpen()) {
        m_open = true;
        return true;
    }
    if (m_path.isEmpty()) {
        m_lastError = QStringLiteral("no account folder");
        return false;
    }
    db.setDatabaseName(m_path);
    if (!db.open()) {
        m_lastError = db.lastError().text();
        return false;
    }
    // Readers keep reading the last committed state while the writer stores a batch, so the
    // list never waits for a whole download batch.
    QSqlQuery pragma(db);
    pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    // A download commits a batch every few pages; copying the log back into the file every
    // 4 MB would rewrite the same index pages again and again.
    pragma.exec(QStringLiteral("PRAGMA wal_autocheckpoint=16384"));
    m_open = true;
    return true;
}

bool GoodsConnection::isOpen() const
{
    return QSqlDatabase::contains(m_name) && database().isOpen();
}

void GoodsConnection::close()
{
    if (m_settle && m_settle->thread() == QThread::currentThread())
        m_settle->stop();
    for (sqlite3_stmt *statement : qAsConst(m_native))
        sqlite3_finalize(statement);
    m_native.clear();
    m_statements.clear();
    m_inTransaction = false;
    m_open = false;
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase db = database();
        if (db.isOpen())
            db.close();
    }
}

QSqlQuery *GoodsConnection::prepared(const QString &statement)
{
    if (statement.isEmpty()) {
        m_lastError = QStringLiteral("empty statement");
        return nullptr;
    }
    if (!open())
        return nullptr;
    auto it = m_statements.find(statement);
    if (it != m_statements.end())
        return it->get();
    if (m_statements.size() >= kStatementCacheLimit)
        m_statements.clear();
    auto query = std::make_shared<QSqlQuery>(database());
    query->setForwardOnly(true);
    if (!query->prepare(statement)) {
        m_lastError = query->lastError().text();
        return nullptr;
    }
    m_statements.insert(statement, query);
    return query.get();
}

QSqlQuery *GoodsConnection::run(const QString &statement, const QVariantList &values)
{
    QSqlQuery *query = prepared(statement);
    if (!query)
        return nullptr;
    if (!GoodsTables::bindAndExec(*query, values)) {
        m_lastError = query->lastError().text();
        query->finish();
        return nullptr;
    }
    return query;
}

bool GoodsConnection::exec(const QString &statement, const QVariantList &values)
{
    sqlite3_stmt *prepared = native(statement, values);
    return prepared && step(prepared);
}

qint64 GoodsConnection::scalar(const QString &statement, const QVariantList &values, bool *ok)
{
    if (ok)
        *ok = false;
    sqlite3_stmt *prepared = native(statement, values);
    if (!prepared)
        return -1;
    const int rc = sqlite3_step(prepared);
    qint64 result = -1;
    if (rc == SQLITE_ROW) {
        result = sqlite3_column_int64(prepared, 0);
        if (ok)
            *ok = true;
    } else {
        if (rc == SQLITE_DONE)
            m_lastError = QStringLiteral("no row");
        else
            noteFailure(sqlite3_db_handle(prepared));
    }
    sqlite3_reset(prepared);
    return result;
}

bool GoodsConnection::begin()
{
    if (!open())
        return false;
    if (!exec(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    m_inTransaction = true;
    return true;
}

bool GoodsConnection::commit()
{
    if (!m_inTransaction)
        return false;
    if (!exec(QStringLiteral("COMMIT"))) {
        rollback();
        return false;
    }
    m_inTransaction = false;
    settleWhenIdle();
    return true;
}

void GoodsConnection::settleWhenIdle()
{
    // The log may grow to 64 MB so that a download does not copy the same index pages back
    // after every batch; once the writes stop, it is copied back, so that readers find every
    // page in the file again instead of looking each one up in the log.
    if (m_settle && m_settle->thread() != QThread::currentThread())
        return;
    if (!m_settle) {
        m_settle = std::make_unique<QTimer>();
        m_settle->setSingleShot(true);
        m_settle->setInterval(kSettleAfterMs);
        QObject::connect(m_settle.get(), &QTimer::timeout, [this] {
            sqlite3 *db = m_open && !m_inTransaction ? handle() : nullptr;
            // Passive: readers and a new writer never wait for it; a failure leaves the log
            // for SQLite's own copy and says nothing about the writes already done.
            if (db)
                sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        });
    }
    m_settle->start();
}

void GoodsConnection::rollback()
{
    if (!m_inTransaction)
        return;
    const QString error = m_lastError;
    const bool full = m_lastFull;
    exec(QStringLiteral("ROLLBACK"));
    m_lastError = error;
    m_lastFull = full;
    m_inTransaction = false;
}

qint64 GoodsConnection::dataVersion()
{
    sqlite3_stmt *statement = native(QStringLiteral("PRAGMA data_version"), {});
    if (!statement)
        return -1;
    const qint64 version
        = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_reset(statement);
    return version;
}

sqlite3 *GoodsConnection::handle() const
{
    const QVariant handle = database().driver()->handle();
    return handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
        ? *static_cast<sqlite3 *const *>(handle.data())
        : nullptr;
}

sqlite3_stmt *GoodsConnection::cached(const QString &statement)
{
    if (statement.isEmpty()) {
        m_lastError = QStringLiteral("empty statement");
        return nullptr;
    }
    if (!open())
        return nullptr;
    sqlite3_stmt *prepared = m_native.value(statement);
    if (prepared)
        return prepared;
    sqlite3 *db = handle();
    if (!db) {
        m_lastError = QStringLiteral("no SQLite handle");
        return nullptr;
    }
    if (m_native.size() >= kStatementCacheLimit) {
        for (sqlite3_stmt *old : qAsConst(m_native))
            sqlite3_finalize(old);
        m_native.clear();
    }
    if (sqlite3_prepare16_v2(db, statement.utf16(), -1, &prepared, nullptr) != SQLITE_OK) {
        noteFailure(db);
        sqlite3_finalize(prepared);
        return nullptr;
    }
    m_native.insert(statement, prepared);
    return prepared;
}

sqlite3_stmt *GoodsConnection::native(const QString &statement, const QVariantList &values)
{
    sqlite3_stmt *prepared = cached(statement);
    if (!prepared)
        return nullptr;
    sqlite3_reset(prepared);
    sqlite3_clear_bindings(prepared);
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        int rc = SQLITE_OK;
        switch (value.userType()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(prepared, i + 1, value.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(prepared, i + 1, value.toDouble());
            break;
        default:
            if (!bindText(prepared, i + 1, value.toString()))
                return nullptr;
        }
        if (rc != SQLITE_OK) {
            m_lastError = QString::fromUtf8(sqlite3_errstr(rc));
            return nullptr;
        }
    }
    return prepared;
}

sqlite3_stmt *GoodsConnection::reused(const QString &statement)
{
    sqlite3_stmt *prepared = cached(statement);
    if (prepared)
        sqlite3_reset(prepared);
    return prepared;
}

bool GoodsConnection::bindText(sqlite3_stmt *statement, int index, const QString &text)
{
    // SQLite keeps UTF-8, so it gets UTF-8.
    const QByteArray bytes = text.toUtf8();
    const int rc
        = sqlite3_bind_text(statement, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
    if (rc == SQLITE_OK)
        return true;
    m_lastError = QString::fromUtf8(sqlite3_errstr(rc));
    return false;
}

QString GoodsConnection::text(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return realText(sqlite3_column_double(statement, column));
    default: {
        const char *data = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        return QString::fromUtf8(data, sqlite3_column_bytes(statement, column));
    }
    }
}

QString GoodsConnection::realText(double value)
{
    // Prices have at most two decimals. Below 1e13 two such numbers are further apart than a
    // double's step, so when cents / 100 gives back the value exactly, the decimal text of the
    // cents is its shortest text, written here without the general shortest-digits search.
    // Whole numbers keep the general form, which writes 100000 as 1e+05.
    if (std::fabs(value) < 1e13) {
        const qint64 cents = qint64(std::llround(value * 100.0));
        if (cents % 100 != 0 && double(cents) / 100.0 == value) {
            QChar digits[20];
            int at = 20;
            qint64 rest = cents < 0 ? -cents : cents;
            const int fraction = int(rest % 100);
            if (fraction % 10 != 0)
                digits[--at] = QLatin1Char(char('0' + fraction % 10));
            digits[--at] = QLatin1Char(char('0' + fraction / 10));
            digits[--at] = QLatin1Char('.');
            rest /= 100;
            do {
                digits[--at] = QLatin1Char(char('0' + rest % 10));
                rest /= 10;
            } while (rest > 0);
            if (cents < 0)
                digits[--at] = QLatin1Char('-');
            return QString(digits + at, 20 - at);
        }
    }
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

bool GoodsConnection::step(sqlite3_stmt *statement)
{
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
        sqlite3_reset(statement);
        return true;
    }
    noteFailure(sqlite3_db_handle(statement));
    sqlite3_reset(statement);
    return false;
}

void GoodsConnection::noteFailure(sqlite3 *db)
{
    m_lastError = QString::fromUtf8(sqlite3_errmsg(db));
    // A write that found no room: the database's own limit, or the disk itself.
    const int code = sqlite3_extended_errcode(db);
    m_lastFull = (code & 0xff) == SQLITE_FULL
        || ((code & 0xff) == SQLITE_IOERR && sqlite3_system_errno(db) == ENOSPC);
}
