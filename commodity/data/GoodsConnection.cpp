#include "GoodsConnection.h"

#include "GoodsTables.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {
const char kDriver[] = "QSQLITE";
// Prepared statements kept per connection; the store uses a few dozen distinct texts.
const int kStatementCacheLimit = 200;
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
    if (!QSqlDatabase::contains(m_name))
        QSqlDatabase::addDatabase(QLatin1String(kDriver), m_name);
    QSqlDatabase db = database();
    if (db.isOpen())
        return true;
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
    return true;
}

bool GoodsConnection::isOpen() const
{
    return QSqlDatabase::contains(m_name) && database().isOpen();
}

void GoodsConnection::close()
{
    m_statements.clear();
    m_inTransaction = false;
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
    QSqlQuery *query = run(statement, values);
    if (!query)
        return false;
    query->finish();
    return true;
}

qint64 GoodsConnection::scalar(const QString &statement, const QVariantList &values, bool *ok)
{
    if (ok)
        *ok = false;
    QSqlQuery *query = run(statement, values);
    if (!query)
        return -1;
    qint64 result = -1;
    if (query->next()) {
        result = query->value(0).toLongLong();
        if (ok)
            *ok = true;
    } else {
        m_lastError = QStringLiteral("no row");
    }
    query->finish();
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
    return true;
}

void GoodsConnection::rollback()
{
    if (!m_inTransaction)
        return;
    const QString error = m_lastError;
    exec(QStringLiteral("ROLLBACK"));
    m_lastError = error;
    m_inTransaction = false;
}

qint64 GoodsConnection::dataVersion()
{
    return scalar(QStringLiteral("PRAGMA data_version"), {});
}
