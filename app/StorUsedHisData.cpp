/*
 * Records searches, menus and apps in three tables of a SQLite file in the account's folder, one
 * row per account and item. Each add function first counts the matching rows with getItemNum(),
 * then updates the row's time or inserts a new row through run(). The database is opened on first
 * use by open(), which getItemNum() and run() both call. A Qt SQL connection belongs to the thread
 * that created it, so these calls belong on the thread that first called getInstance().
 */
#include "StorUsedHisData.h"

#include "app/CommonData.h"
#include "app/QueryAssitant.h"

#include <QDateTime>
#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlError>

namespace {

QMutex s_mutex;
StorUsedHisData *s_instance = nullptr;

// A named connection of its own, so the program's default connection is neither used nor replaced.
const char kConnection[] = "storeUsedHisDb";

// Local time on the 24-hour clock, padded with zeros, so that text order is time order:
// "2024-03-09 07:05:00" sorts before "2024-03-09 14:00:00".
QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString account()
{
    return CommonData::getInstance()->getUserInfo().userName;
}

// Table and column names only ever come from here, never from a caller's text.
bool knownIdentity(const QString &table, const QString &column)
{
    // Search texts have no code, so this table is matched by itemName alone; asking it for
    // itemCode gives false.
    if (table == QLatin1String("searchKeyHisInfo"))
        return column == QLatin1String("itemName");
    if (table == QLatin1String("useMenuHisInfo") || table == QLatin1String("useAppHisInfo"))
        return column == QLatin1String("itemCode") || column == QLatin1String("itemName");
    return false;
}

} // namespace

StorUsedHisData *StorUsedHisData::getInstance()
{
    if (!s_instance) {
        QMutexLocker locker(&s_mutex);
        if (!s_instance)
            s_instance = new StorUsedHisData;
    }
    return s_instance;
}

StorUsedHisData::StorUsedHisData()
    : m_query(new QueryAssitant(this))
{
    // addDatabase() with a name already in use would replace that connection, so an existing one
    // is taken up again; false keeps database() from opening it before its file name is set.
    m_db = QSqlDatabase::contains(QLatin1String(kConnection))
        ? QSqlDatabase::database(QLatin1String(kConnection), false)
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kConnection));
    // Without an account there is no folder: leave the name empty rather than "/usehis.db".
    const QString dir = CommonData::getInstance()->getCurUserDir();
    if (!dir.isEmpty())
        m_db.setDatabaseName(dir + QStringLiteral("/usehis.db"));
    qDebug().noquote() << "db_name: " << m_db.databaseName();
}

bool StorUsedHisData::open()
{
    if (m_db.isOpen())
        return true;
    // SQLite takes an empty file name as a temporary database, and history written there would be
    // lost, so the open is refused. The name is set only in the constructor: an account must be
    // current when getInstance() is first called.
    if (m_db.databaseName().isEmpty()) {
        qDebug().noquote() << "StorUsedHisData: no account folder for usehis.db";
        return false;
    }
    if (!m_db.open()) {
        qDebug().noquote() << "StorUsedHisData: cannot open" << m_db.databaseName()
                           << m_db.lastError().text();
        return false;
    }
    return true;
}

// Failures are logged and not returned, so callers cannot tell whether the statement took effect.
// The values must stand in the order of the question marks in sql.
void StorUsedHisData::run(const QString &sql, const QStringList &values)
{
    if (!open()) {
        qDebug().noquote() << "StorUsedHisData: not run: " << sql;
        return;
    }
    // The runner logs the statement and the driver's error when it fails.
    m_query->runQuery(m_db, sql, values);
}

int StorUsedHisData::getItemNum(const QString &column, const QString &value, const QString &table)
{
    if (!knownIdentity(table, column)) {
        qDebug().noquote() << "StorUsedHisData::getItemNum: unknown table or column";
        return -1;
    }
    if (!open())
        return -1;
    // Names of tables and columns cannot be bound to a question mark, so they are put into the
    // text, after the check above; the account and the value are bound. For useMenuHisInfo and
    // itemCode the text ends in "WHERE account = ? AND itemCode = ?".
    const QString sql
        = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE account = ? AND %2 = ?").arg(table, column);
    return m_query->isExisted(m_db, sql, {account(), value});
}

void StorUsedHisData::addSearchKey(const QString &key)
{
    const QString table = QStringLiteral("searchKeyHisInfo");
    // A count of -1 (no answer) also takes the UPDATE, so a row is inserted only when the count is
    // known to be 0. Searching the same text again moves its useTime and adds no second row.
    if (getItemNum(QStringLiteral("itemName"), key, table) != 0)
        run(QStringLiteral(
                "UPDATE searchKeyHisInfo SET useTime = ? WHERE account = ? AND itemName = ?"),
            {now(), account(), key});
    else
        run(QStringLiteral(
                "INSERT INTO searchKeyHisInfo (account, itemName, useTime) VALUES (?, ?, ?)"),
            {account(), key, now()});
}

void StorUsedHisData::addMenuItem(const QString &name, const QString &code)
{
    const QString table = QStringLiteral("useMenuHisInfo");
    // The code identifies the menu; the name is only what is shown, so a menu whose name changed
    // keeps its row and gets the new name.
    if (getItemNum(QStringLiteral("itemCode"), code, table) != 0)
        run(QStringLiteral("UPDATE useMenuHisInfo SET itemName = ?, useTime = ? "
                           "WHERE account = ? AND itemCode = ?"),
            {name, now(), account(), code});
    else
        run(QStringLiteral("INSERT INTO useMenuHisInfo (account, itemName, itemCode, useTime) "
                           "VALUES (?, ?, ?, ?)"),
            {account(), name, code, now()});
}

void StorUsedHisData::addAppItem(const QString &name, const QString &code, int appType)
{
    const QString table = QStringLiteral("useAppHisInfo");
    // run() takes its values as strings, so the number is passed as text.
    const QString type = QString::number(appType);
    if (getItemNum(QStringLiteral("itemCode"), code, table) != 0)
        run(QStringLiteral("UPDATE useAppHisInfo SET itemName = ?, useTime = ?, appType = ? "
                           "WHERE account = ? AND itemCode = ?"),
            {name, now(), type, account(), code});
    else
        run(QStringLiteral("INSERT INTO useAppHisInfo (account, itemName, itemCode, useTime, "
                           "appType) VALUES (?, ?, ?, ?, ?)"),
            {account(), name, code, now(), type});
}

// Empties the tables but keeps them and the file. The three deletes are separate statements: one
// that fails does not hold back the others.
void StorUsedHisData::clearData()
{
    // The file sits in one account's folder, so everything in it goes.
    for (const char *table : {"searchKeyHisInfo", "useMenuHisInfo", "useAppHisInfo"})
        run(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)), {});
}
