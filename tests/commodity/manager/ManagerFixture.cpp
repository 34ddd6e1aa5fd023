/*
 * Fills and reads the goods database for the manager's tests over a named SQLite connection of its
 * own, beside the application's store. The insert helpers lay the caller's columns over a default
 * product and build the statement and its values from the same sorted map, so the two stay in
 * step. Rows carry the logged-in account, so ready() has to succeed before anything is inserted.
 * settle() works on the goods API instead and turns the event loop until that is at rest.
 */
#include "ManagerFixture.h"

#include "GoodsRoadFixture.h"
#include "app/CommonData.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/goodsApi.h"
#include "tests/support/TestSupport.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <atomic>
#include <memory>

namespace ManagerFixture {

namespace {
QSqlDatabase database()
{
    const QString name = QStringLiteral("manager-fixture");
    QSqlDatabase db = QSqlDatabase::contains(name)
        ? QSqlDatabase::database(name)
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    // Qt uses the database name when it opens the connection, so a changed path needs a close
    // first. A new connection has an empty name and gets its path here too.
    if (db.databaseName() != GoodsRoad::dbPath()) {
        db.close();
        db.setDatabaseName(GoodsRoad::dbPath());
    }
    if (!db.isOpen())
        db.open();
    return db;
}

// Binds the values to the ? marks by position. A failure is logged with its statement, and the
// helpers below carry on after it, so look in the log when a row is missing.
bool run(QSqlDatabase &db, const QString &statement, const QVariantList &values)
{
    QSqlQuery query(db);
    query.prepare(statement);
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec()) {
        qWarning() << "fixture statement failed:" << statement << query.lastError().text();
        return false;
    }
    return true;
}

QMap<QString, QString> productColumns(const QString &code, const QMap<QString, QString> &columns)
{
    QMap<QString, QString> values {
        {QStringLiteral("account"), account()},
        {QStringLiteral("supplierCode"), QStringLiteral("S1")},
        {QStringLiteral("productCode"), code},
        {QStringLiteral("cmTitle"), QStringLiteral("商品 ") + code},
        {QStringLiteral("cmmdtyType"), QStringLiteral("00")},
        {QStringLiteral("price"), QStringLiteral("10")},
        {QStringLiteral("invQty"), QStringLiteral("5")},
        {QStringLiteral("saleStatus"), QStringLiteral("1")},
        {QStringLiteral("assortCode"), QStringLiteral("")},
        {QStringLiteral("isModified"), QStringLiteral("0")},
        {QStringLiteral("upLoadFail"), QStringLiteral("0")},
        {QStringLiteral("createTime"), QStringLiteral("2026-11-01 08:00:00")},
        {QStringLiteral("lastModifyTime"), QStringLiteral("2026-11-02 08:00:00")}};
    // insert() replaces a value already under that key: {"saleStatus": "2"} overrides the default
    // "1", while a name without a default adds a column.
    for (auto it = columns.begin(); it != columns.end(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

// Keys a and b give "INSERT INTO mainProductInfo (a,b) VALUES (?,?)". Column names cannot be
// bound, so the keys go into the text as they are and must be real columns.
QString insertStatement(const QMap<QString, QString> &values)
{
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks.append(QStringLiteral("?"));
    return QStringLiteral("INSERT INTO mainProductInfo (%1) VALUES (%2)")
        .arg(values.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

// Iterating a QMap follows ascending keys, the order keys() gives in insertStatement(), so value i
// belongs to column i.
QVariantList bound(const QMap<QString, QString> &values)
{
    QVariantList list;
    for (const QString &value : values)
        list.append(value);
    return list;
}
} // namespace

bool ready()
{
    if (!GoodsRoad::loggedIn())
        return false;
    // The reader may have been made before the login gave it an account.
    CommidityDataStore::getInstance()->setDb();
    return GoodsRoad::reset();
}

QString account()
{
    return CommonData::getInstance()->getUserInfo().userName;
}

// The deletes have no account condition: the rows of every account leave these tables.
void clear()
{
    QSqlDatabase db = database();
    for (const char *table : {"mainProductInfo",
                              "mainProductInfoModify",
                              "childProductInfo",
                              "shopCategoryInfo",
                              "supplyCateInfo",
                              "updateRecordInfo"})
        run(db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)), {});
}

bool settle()
{
    goodsApi *api = goodsApi::getInstance();
    // A finished run announces its end a second later, and the navigation reloads on it.
    const auto idle = [api] {
        return !api->getDownloadStatus() && !api->finishPending();
    };
    // Only two quiet rounds in a row end the loop. If a queued signal starts a download after the
    // first, quiet falls from 1 to 0 and two more are needed.
    for (int quiet = 0; quiet < 2;) {
        if (!TestSupport::waitUntil(idle, 60000))
            return false;
        // A round through the logic thread: what it still held has run and posted its signals.
        auto through = std::make_shared<std::atomic_bool>(false);
        // The lambda runs in the API's thread, perhaps after a timeout has already left this
        // function, hence the shared ownership and the atomic flag.
        QMetaObject::invokeMethod(
            api, [through] { *through = true; }, Qt::QueuedConnection);
        if (!TestSupport::waitUntil([through] { return through->load(); }, 10000))
            return false;
        // Signals queued for this thread are delivered here, before idle() is asked again, because
        // their slots may start another download.
        QCoreApplication::processEvents();
        quiet = idle() ? quiet + 1 : 0;
    }
    return true;
}

// Every cell comes back as text, with NULL as an empty string. A failed statement is logged and
// gives no rows, just like a query without matches.
QVector<QStringList> sql(const QString &statement, const QVariantList &values)
{
    QVector<QStringList> rows;
    QSqlDatabase db = database();
    QSqlQuery query(db);
    query.prepare(statement);
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec())
        qWarning() << "fixture statement failed:" << statement << query.lastError().text();
    while (query.next()) {
        QStringList row;
        for (int i = 0; i < query.record().count(); ++i)
            row.append(query.value(i).toString());
        rows.append(row);
    }
    return rows;
}

void insertProduct(const QString &code, const QMap<QString, QString> &columns)
{
    QSqlDatabase db = database();
    const QMap<QString, QString> values = productColumns(code, columns);
    run(db, insertStatement(values), bound(values));
}

void insertProducts(const QString &prefix, int count, const QMap<QString, QString> &columns)
{
    QSqlDatabase db = database();
    // Outside a transaction SQLite would commit each insert by itself, which is slow for many
    // rows. run() uses this same connection, so its inserts belong to the transaction.
    db.transaction();
    for (int i = 1; i <= count; ++i) {
        const QMap<QString, QString> values = productColumns(prefix + QString::number(i), columns);
        run(db, insertStatement(values), bound(values));
    }
    db.commit();
}

void insertSupplyCategory(const QString &first,
                          const QString &second,
                          const QString &third,
                          const QString &fourth)
{
    QSqlDatabase db = database();
    // The ten values follow the column list: the account, four pairs of code and name, then the
    // sales channel. Code "A" gets the name "名A".
    run(db,
        QStringLiteral("INSERT INTO supplyCateInfo (account, firstCategoryCode, firstCategoryName, "
                       "secondyCategoryCode, secondyCategoryName, thirdCategoryCode, "
                       "thirdCategoryName, fourCategoryCode, fourCategoryName, salesChannels) "
                       "VALUES (?,?,?,?,?,?,?,?,?,?)"),
        {account(),
         first,
         QStringLiteral("名") + first,
         second,
         QStringLiteral("名") + second,
         third,
         QStringLiteral("名") + third,
         fourth,
         QStringLiteral("名") + fourth,
         QStringLiteral("1")});
}

} // namespace ManagerFixture
