#ifndef GOODSSTOREFIXTURE_H
#define GOODSSTOREFIXTURE_H

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <memory>

class StoreCommidityData;

// A logged-in demo account with its real commidity.db, and helpers to read and fill it.
namespace GoodsStoreFixture {

extern const char kAccount[];

// Logs the account in (its folder and databases are created) and binds the store to it.
void login();
// Empties every goods table of the file.
void clearTables();
QString databasePath();

// Runs one statement on a connection of its own; rows as texts.
QVector<QStringList> sql(const QString &statement, const QVariantList &values = {});
int count(const QString &table, const QString &where = QString(), const QVariantList &values = {});

// A product object as the product list sends it.
QJsonObject product(const QString &code, const QJsonObject &extra = {});
QJsonArray products(const QString &prefix, int from, int count);
// A page of the product download.
QJsonObject page(int pageNo,
                 int pageSize,
                 const QString &updateType,
                 const QJsonArray &items,
                 const QString &startTime = QString(),
                 const QString &endTime = QStringLiteral("2026-12-01 10:00:00"));

// Inserts main products directly (for read tests): values by column name.
void insertProduct(const QString &code, const QMap<QString, QString> &columns = {});

// A writer on its own connection of this thread, called directly.
struct Writer
{
    Writer();
    ~Writer();
    QSqlDatabase unused;
    QMutex mutex;
    std::unique_ptr<StoreCommidityData> store;
    StoreCommidityData *operator->() { return store.get(); }
};

} // namespace GoodsStoreFixture

#endif // GOODSSTOREFIXTURE_H
