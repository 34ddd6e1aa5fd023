/*
 * Builds one shared, static description of the order database: its path and the CREATE TABLE
 * statement of each table. Constructing an object fills it through init; no database is opened and
 * no SQL is run here. Readers take a copy from getTransDbBasic, which first points the path at the
 * current user's folder. Writes and copies happen under one mutex.
 */
#include "TransactionTablesManagement.h"

#include "app/CommonData.h"

#include <QMutex>

TransDbInfo TransactionTablesManagement::trans_db_info;

namespace {

// The writer reads the description on the database thread while the GUI thread may refresh it.
QMutex &infoMutex()
{
    static QMutex mutex;
    return mutex;
}

const char kSpares[] = "spare1 TEXT, spare2 TEXT, spare3 TEXT, spare4 TEXT, spare5 TEXT";

// The columns text goes in verbatim between the id and the spare columns, so it must not be empty
// or have a comma at either end. Without IF NOT EXISTS, SQLite rejects the statement when the
// table is already there.
QString createStatement(const char *table, const char *columns)
{
    return QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, %2, %3)")
        .arg(QLatin1String(table), QLatin1String(columns), QLatin1String(kSpares));
}

} // namespace

TransactionTablesManagement::TransactionTablesManagement(QObject *parent)
    : QObject(parent)
{
    init();
}

void TransactionTablesManagement::init()
{
    createDbStatement(QStringLiteral("trans.db"));
    createTableStatement();
}

void TransactionTablesManagement::createDbStatement(QString fileName)
{
    // The folder is looked up before locking, so the mutex is not held during the call into
    // CommonData.
    const QString path = CommonData::getInstance()->getCurUserDir() + QLatin1Char('/') + fileName;
    QMutexLocker locker(&infoMutex());
    trans_db_info.dbPath = path;
}

void TransactionTablesManagement::createTableStatement()
{
    // UNIQUE lets an orderCode stand once in basicOrderInfo and an omsitemno once in
    // detailOrderInfo; a plain second INSERT fails. Editing a column here does not alter tables
    // already created.
    const struct
    {
        const char *name;
        const char *columns;
    } tables[] = {
        {"settingsInfo",
         "account TEXT, sectionSize INTEGER DEFAULT 15, isAutoUpdate INTEGER DEFAULT 0"},
        {"updateRecordInfo",
         "account TEXT, sectionNum INTEGER, sectionSize INTEGER, curSectionNo INTEGER, "
         "pageNo INTEGER, pageSize INTEGER, upddateType INTEGER NOT NULL, curPageNo INTEGER, "
         "startTime TEXT NOT NULL, endTime TEXT NOT NULL, settingTime TEXT NOT NULL, "
         "curSectionFinished INTEGER DEFAULT 0, isFinished INTEGER DEFAULT 0"},
        {"basicOrderInfo",
         "account TEXT NOT NULL, countFreight TEXT, orderCode TEXT NOT NULL UNIQUE, "
         "orderTotalStatus TEXT NOT NULL, saleTime TEXT, username TEXT NOT NULL, "
         "totalPayment TEXT NOT NULL, mdmregioncode TEXT, mdmcitycode TEXT, "
         "mdmdistrictcode TEXT, mdmregionname TEXT, mdmcityname TEXT, mdmdistrictname TEXT, "
         "detailaddress TEXT, customername TEXT, mobphonenum TEXT, phonenum TEXT, "
         "zipcode TEXT, memoinformation TEXT, orderremark TEXT, customerAddress TEXT, "
         "productName TEXT, returnFlag TEXT"},
        {"detailOrderInfo",
         "account TEXT NOT NULL, basicId INTEGER, fpsdeliveryflag TEXT, "
         "orderCode TEXT NOT NULL, orderLineStatus TEXT, commoditycode TEXT, "
         "productName TEXT, payamount TEXT, saleNum TEXT, unitPrice TEXT, o2oOrderType TEXT, "
         "isprosupplierdelivery TEXT, omsitemno TEXT NOT NULL UNIQUE, expressno TEXT, "
         "hwgflag TEXT, transportfee TEXT, remindshipnum TEXT, sendType TEXT, "
         "returnFlag TEXT, expresscompanycode TEXT, expressComany TEXT, overduemark TEXT, "
         "saleTime TEXT, orderLineMoidifyedTime TEXT, expressPrintStatus TEXT, "
         "expressPrintTime TEXT, deliveryPrintStatus TEXT, deliveryPrintTime TEXT"},
    };
    QMutexLocker locker(&infoMutex());
    for (const auto &table : tables) {
        trans_db_info.tableNames.insert(QLatin1String(table.name));
        trans_db_info.createStatements.append(createStatement(table.name, table.columns));
    }
}

TransDbInfo TransactionTablesManagement::getTransDbBasic()
{
    // Worked out on each call, because the current user's folder can change after init. The file
    // name must stay the one init passes.
    const QString path = CommonData::getInstance()->getCurUserDir() + QStringLiteral("/trans.db");
    QMutexLocker locker(&infoMutex());
    trans_db_info.dbPath = path;
    // The copy is made before the locker releases the mutex, so no half-written description gets
    // out.
    return trans_db_info;
}
