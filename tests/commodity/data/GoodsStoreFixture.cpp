/*
 * Sets up a known account and its database for goods store tests, and builds rows and download
 * JSON from fixed defaults. login() has to come first, because the database path is taken from the
 * current user. Clearing, counting and inserting all go through sql(), which keeps one named
 * connection of its own, so the store meets these changes as work done by somebody else. Writer
 * instead drives the storing class directly.
 */
#include "GoodsStoreFixture.h"

#include "app/CommonData.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/StoreCommidityData.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace GoodsStoreFixture {

const char kAccount[] = "goods_shop";

// Switches only when another account is current, so a repeated call changes nothing. The new name
// is stored before setDb() runs, because the binding is meant for this account.
void login()
{
    userinfo_t info = CommonData::getInstance()->getUserInfo();
    if (info.userName != QLatin1String(kAccount)) {
        info.userName = QLatin1String(kAccount);
        CommonData::getInstance()->setUserInfo(info);
        CommidityDataStore::getInstance()->setDb();
    }
    CommidityDataStore::getInstance();
}

QString databasePath()
{
    return CommonData::getInstance()->getCurUserDir() + QStringLiteral("/commidity.db");
}

// Values bind by position to the ? marks. A failed statement is logged and returns an empty list,
// just like a SELECT without matches. The connection stays open between calls, so a BEGIN in one
// call and a COMMIT in a later one belong to the same transaction.
QVector<QStringList> sql(const QString &statement, const QVariantList &values)
{
    QVector<QStringList> rows;
    const QString name = QStringLiteral("fixture-sql");
    {
        QSqlDatabase db = QSqlDatabase::contains(name)
            ? QSqlDatabase::database(name)
            : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // The path changes with the account, and a new database name only takes effect when a
        // connection is opened, hence the close first.
        if (db.databaseName() != databasePath()) {
            db.close();
            db.setDatabaseName(databasePath());
        }
        if (!db.isOpen())
            db.open();
        QSqlQuery query(db);
        query.prepare(statement);
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        if (!query.exec())
            qWarning() << "fixture statement failed:" << statement << query.lastError().text();
        while (query.next()) {
            QStringList row;
            // A NULL column becomes a null QString, while a stored empty text stays non-null, so
            // callers can tell the two apart.
            for (int i = 0; i < query.record().count(); ++i)
                row.append(query.value(i).isNull() ? QString() : query.value(i).toString());
            rows.append(row);
        }
    }
    return rows;
}

int count(const QString &table, const QString &where, const QVariantList &values)
{
    // Both names go into one arg() call, which replaces them in a single pass, so a LIKE '%1'
    // inside the condition is left as it is.
    const QVector<QStringList> rows
        = sql(QStringLiteral("SELECT count(*) FROM %1 %2")
                  .arg(table, where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where),
              values);
    // A count always yields a row, so no row means the statement failed, and -1 keeps that apart
    // from an empty table.
    return rows.isEmpty() ? -1 : rows.first().value(0).toInt();
}

void clearTables()
{
    for (const char *table : {"mainProductInfo",
                              "mainProductInfoModify",
                              "childProductInfo",
                              "shopCategoryInfo",
                              "supplyCateInfo",
                              "updateRecordInfo",
                              "exportInfo"})
        sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    // SQLite keeps its AUTOINCREMENT counters here; without this, ids would continue from the
    // previous test's rows.
    sql(QStringLiteral("DELETE FROM sqlite_sequence"));
}

QJsonObject product(const QString &code, const QJsonObject &extra)
{
    QJsonObject object {{QStringLiteral("productCode"), code},
                        {QStringLiteral("supplierCode"), QStringLiteral("S1")},
                        {QStringLiteral("cmTitle"), QStringLiteral("商品 ") + code},
                        {QStringLiteral("cmmdtyType"), QStringLiteral("01")},
                        {QStringLiteral("price"), 12.5},
                        {QStringLiteral("invQty"), 3},
                        {QStringLiteral("saleStatus"), QStringLiteral("1")},
                        {QStringLiteral("createTime"), QStringLiteral("2026-11-01 08:00:00")},
                        {QStringLiteral("lastModifyTime"), QStringLiteral("2026-11-02 08:00:00")},
                        {QStringLiteral("assortCode"), QStringLiteral("100")}};
    // insert() replaces an existing key, so extra can override a default as well as add a field.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

QJsonArray products(const QString &prefix, int from, int count)
{
    QJsonArray array;
    // The range is from up to from + count, exclusive: prefix "P", from 5 and count 3 give P5, P6
    // and P7.
    for (int i = from; i < from + count; ++i)
        array.append(product(prefix + QString::number(i)));
    return array;
}

QJsonObject page(int pageNo,
                 int pageSize,
                 const QString &updateType,
                 const QJsonArray &items,
                 const QString &startTime,
                 const QString &endTime)
{
    // Page number and size are sent as texts, so page 2 of 20 items carries "2" and "20".
    return QJsonObject {{QStringLiteral("pageNo"), QString::number(pageNo)},
                        {QStringLiteral("pageSize"), QString::number(pageSize)},
                        {QStringLiteral("updateType"), updateType},
                        {QStringLiteral("saleStatus"), QString()},
                        {QStringLiteral("startTime"), startTime},
                        {QStringLiteral("endTime"), endTime},
                        {QStringLiteral("ret"), QStringLiteral("Y")},
                        {QStringLiteral("resultInfo"), items}};
}

void insertProduct(const QString &code, const QMap<QString, QString> &columns)
{
    QMap<QString, QString> values {
        {QStringLiteral("account"), QLatin1String(kAccount)},
        {QStringLiteral("supplierCode"), QStringLiteral("S1")},
        {QStringLiteral("productCode"), code},
        {QStringLiteral("cmTitle"), QStringLiteral("商品 ") + code},
        {QStringLiteral("createTime"), QStringLiteral("2026-11-01 08:00:00")}};
    // Given columns win over the defaults, even over the code argument. Columns named in neither
    // place are left to the table's own default.
    for (auto it = columns.begin(); it != columns.end(); ++it)
        values.insert(it.key(), it.value());
    QStringList marks;
    QVariantList bound;
    // QMap iterates in key order, the same order keys() returns below, so each bound value meets
    // its own column name.
    for (auto it = values.begin(); it != values.end(); ++it) {
        marks.append(QStringLiteral("?"));
        bound.append(it.value());
    }
    sql(QStringLiteral("INSERT INTO mainProductInfo (%1) VALUES (%2)")
            .arg(values.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
        bound);
}

// store is the last member declared, so the connection and mutex handed to it are built before it
// and destroyed after it.
Writer::Writer()
    : store(std::make_unique<StoreCommidityData>(
        unused, mutex, nullptr, QStringLiteral("writer-under-test")))
{ }

// Defaulted here, where StoreCommidityData is complete; the header only declares it, and
// unique_ptr needs the full type to delete it.
Writer::~Writer() = default;

} // namespace GoodsStoreFixture
