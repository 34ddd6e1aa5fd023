#include "GoodsSchema.h"

#include "GoodsTables.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>

namespace {

const char kDriver[] = "QSQLITE";

QString name(const char *table)
{
    return QLatin1String(table);
}

// The spare columns every table but the products' ends with.
QString withSpares(const char *table, const QString &columns)
{
    // The two-argument arg() fills both places in one pass, so the column text put in for %2 is
    // not itself searched for place markers. The spares here run from 1 to 5, while productTable()
    // numbers its own from 0 to 9.
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (id INTEGER PRIMARY KEY AUTOINCREMENT "
                          "NOT NULL, %2, spare1 TEXT, spare2 TEXT, spare3 TEXT, spare4 TEXT, "
                          "spare5 TEXT)")
        .arg(name(table), columns);
}

// Both product tables get their layout from this one text, so they hold the same columns under the
// same names. DEFAULT 0 on a TEXT column is stored as the text "0", so a row inserted without
// isModified reads back "0" and not NULL.
QString productTable(const char *table)
{
    QString columns = QStringLiteral(
        "id INTEGER PRIMARY KEY AUTOINCREMENT, account TEXT NOT NULL, "
        "supplierCode VARCHAR(255) NOT NULL, productCode VARCHAR(255) NOT NULL, cmTitle TEXT, "
        "cmmdtyType VARCHAR(255), categoryCode VARCHAR(255), categoryName TEXT, "
        "brandCode VARCHAR(255), brandName TEXT, price DECIMAL(15,2), invQty INTEGER, "
        "assortCode VARCHAR(255), sellPoint VARCHAR(255), freightTemplateId VARCHAR(255), "
        "saleStatus VARCHAR(255), lastModifyTime TEXT, createTime TEXT NOT NULL, "
        "supplierCmCode TEXT, effectiveDate TEXT, freightTemplateName TEXT, assortName TEXT, "
        "isModified TEXT DEFAULT 0, upLoadFail TEXT DEFAULT 0, upLoadFailReson TEXT");
    for (int i = 0; i <= 9; ++i)
        columns += QStringLiteral(", spare%1 TEXT").arg(i);
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(name(table), columns);
}

// Writes to error on failure and leaves it untouched on success, so a caller can chain several
// calls with && and still find the text of the first one that failed.
bool exec(QSqlDatabase &db, const QString &statement, QString *error)
{
    QSqlQuery query(db);
    if (query.exec(statement))
        return true;
    *error = query.lastError().text();
    return false;
}

bool hasColumn(QSqlDatabase &db, const char *table, const QString &column, bool *ok)
{
    QSqlQuery query(db);
    *ok = query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(name(table)));
    while (query.next()) {
        if (query.value(1).toString() == column)
            return true;
    }
    return false;
}

// Version 1: the tables, in the shape this build creates them. Files made before the version
// was kept may hold any of them already; those stay as they are.
bool createTables(QSqlDatabase &db, QString *error)
{
    // A change to these texts reaches files that are still at version 0, because a file at version
    // 1 or later does not run this step again. A new column therefore needs a step of its own at
    // the end of the list as well. The export table is spelled out without withSpares() because
    // its key is reqID and it has no id column.
    const QStringList statements {
        withSpares(GoodsTables::kUpdateRecord,
                   QStringLiteral("account TEXT, pageNo INTEGER NOT NULL, pageSize INTEGER NOT "
                                  "NULL, upddateType INTEGER NOT NULL, curPageNo INTEGER, "
                                  "startTime TEXT, endTime TEXT NOT NULL UNIQUE, "
                                  "isFinished INTEGER DEFAULT 0, "
                                  "stopTime TIMESTAMP default (datetime('now', 'localtime'))")),
        productTable(GoodsTables::kMainProduct),
        productTable(GoodsTables::kMainProductModify),
        withSpares(GoodsTables::kSupplyCate,
                   QStringLiteral("account TEXT, firstCategoryCode VARCHAR(255) NOT NULL, "
                                  "firstCategoryName VARCHAR(255) NOT NULL, "
                                  "secondyCategoryCode VARCHAR(255) NOT NULL, "
                                  "secondyCategoryName VARCHAR(255) NOT NULL, "
                                  "thirdCategoryCode VARCHAR(255), thirdCategoryName "
                                  "VARCHAR(255), fourCategoryCode VARCHAR(255) NOT NULL, "
                                  "fourCategoryName VARCHAR(255), "
                                  "salesChannels VARCHAR(255) NOT NULL")),
        withSpares(GoodsTables::kChildProduct,
                   QStringLiteral("account TEXT, productCode VARCHAR(255) NOT NULL, "
                                  "supplierCode VARCHAR(255), subCmName VARCHAR(255) NOT NULL, "
                                  "subCmCode VARCHAR(255) NOT NULL UNIQUE, "
                                  "subSupplierCmCode VARCHAR(255), subPrice VARCHAR(255), "
                                  "subStock VARCHAR(255), lastModifyTime VARCHAR(255) NOT NULL, "
                                  "upLoadFail TEXT DEFAULT 0, upLoadFailReson TEXT")),
        withSpares(GoodsTables::kShopCategory,
                   QStringLiteral("account TEXT, firstCategoryName VARCHAR(255) NOT NULL, "
                                  "firstCategoryCode INTEGER NOT NULL, firstCategoryImg "
                                  "VARCHAR(255), firstCategorySort INTEGER NOT NULL, "
                                  "categorySet INTEGER, secondCategory VARCHAR(255), "
                                  "secondCategoryName VARCHAR(255), secondCategoryCode "
                                  "VARCHAR(255), secondCategoryImg VARCHAR(255), "
                                  "secondCategorySort INTEGER")),
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (account TEXT, "
                       "reqID VARCHAR(255) NOT NULL PRIMARY KEY, fileName VARCHAR(255) NOT NULL, "
                       "fileStoreDirectory TEXT NOT NULL, exportTime VARCHAR(255), "
                       "exportStatus INTEGER NOT NULL, spare1 TEXT, spare2 TEXT, spare3 TEXT, "
                       "spare4 TEXT, spare5 TEXT)")
            .arg(name(GoodsTables::kExportInfo)),
    };
    for (const QString &statement : statements) {
        if (!exec(db, statement, error))
            return false;
    }
    return true;
}

// Version 2: the product tables of older releases lack the upload failure reason.
bool addUploadFailureReason(QSqlDatabase &db, QString *error)
{
    const QString column = QStringLiteral("upLoadFailReson");
    for (const char *table : {GoodsTables::kMainProduct, GoodsTables::kMainProductModify}) {
        // A table just created by step 1 already has the column, and SQLite refuses to add a
        // column twice. The check lets new and old files pass through the same step.
        bool ok = false;
        const bool present = hasColumn(db, table, column, &ok);
        if (!ok) {
            *error = QStringLiteral("cannot read the columns of ") + name(table);
            return false;
        }
        if (present)
            continue;
        // SQLite appends the column after the existing ones, so in an upgraded file it stands
        // behind the spares, while a new file has it before them. Read it by name, not by its
        // position in SELECT *. Rows already there hold NULL in it.
        if (!exec(db,
                  QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT").arg(name(table), column),
                  error))
            return false;
    }
    return true;
}

// Version 3: product lookups go by account and code.
bool createIndexes(QSqlDatabase &db, QString *error)
{
    // Index names share one namespace across the whole database, so each carries its table's name,
    // for example mainProductInfo_account_code. With account first, the index can also serve a
    // lookup by account alone.
    for (const char *table :
         {GoodsTables::kMainProduct, GoodsTables::kMainProductModify, GoodsTables::kChildProduct}) {
        if (!exec(db,
                  QStringLiteral("CREATE INDEX IF NOT EXISTS %1_account_code ON %1 "
                                 "(account, productCode)")
                      .arg(name(table)),
                  error))
            return false;
    }
    return true;
}

// One upgrade: a short label for the log, and the function that does the work. The function must
// not begin or commit a transaction itself, since runStep() has already opened one around it.
struct Step
{
    const char *what;
    bool (*run)(QSqlDatabase &, QString *);
};

// Step i brings the file to version i + 1. Steps are only ever added at the end.
const Step kSteps[] = {
    {"tables", createTables},
    {"upload failure reason column", addUploadFailureReason},
    {"product indexes", createIndexes},
};

// A newly created file reads 0, so it goes through every step like an old one. The result -1
// stands for a failed read and must stay distinct from 0, or prepare() would start running steps
// on a file it could not read.
int readVersion(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return -1;
    return query.value(0).toInt();
}

// One step in its own transaction, the new version written inside it.
bool runStep(QSqlDatabase &db, int index, QString *error)
{
    // IMMEDIATE takes the write lock at once, so a file locked by another writer fails here,
    // before the step has changed anything. No transaction is open after that failure, hence the
    // return without a rollback.
    if (!exec(db, QStringLiteral("BEGIN IMMEDIATE"), error))
        return false;
    const bool ran = kSteps[index].run(db, error)
        && exec(db, QStringLiteral("PRAGMA user_version = %1").arg(index + 1), error)
        && exec(db, QStringLiteral("COMMIT"), error);
    if (!ran) {
        // The rollback gets a text of its own so that a failure here cannot overwrite the error
        // that explains why the step failed.
        QString ignored;
        exec(db, QStringLiteral("ROLLBACK"), &ignored);
    }
    return ran;
}

QString connectionName()
{
    // Qt replaces a connection when another is added under the same name, so each call needs a
    // fresh one. The atomic counter keeps the names distinct when several threads prepare files at
    // once.
    static std::atomic<int> serial {0};
    return QStringLiteral("commidity-schema-%1").arg(++serial);
}

} // namespace

int GoodsSchema::currentVersion()
{
    // The version follows from the length of the list: three steps give version 3, and adding a
    // fourth raises it to 4 with nothing else to change.
    return int(sizeof(kSteps) / sizeof(kSteps[0]));
}

QStringList GoodsSchema::tables()
{
    return {name(GoodsTables::kUpdateRecord),
            name(GoodsTables::kMainProduct),
            name(GoodsTables::kMainProductModify),
            name(GoodsTables::kSupplyCate),
            name(GoodsTables::kChildProduct),
            name(GoodsTables::kShopCategory),
            name(GoodsTables::kExportInfo)};
}

GoodsSchema::Outcome GoodsSchema::prepare(const QString &path)
{
    Outcome outcome;
    // SQLite takes an empty name as a request for a temporary database that vanishes on close, so
    // the steps would succeed without preparing a file.
    if (path.isEmpty()) {
        outcome.error = QStringLiteral("no file");
        return outcome;
    }
    const QString connection = connectionName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QLatin1String(kDriver), connection);
        db.setDatabaseName(path);
        if (!db.open()) {
            outcome.error = db.lastError().text();
            qWarning().noquote() << "commidity.db schema: cannot open the file:" << outcome.error;
        } else {
            outcome.version = readVersion(db);
            const int from = outcome.version;
            if (outcome.version < 0) {
                outcome.error = QStringLiteral("cannot read the version");
                qWarning().noquote() << "commidity.db schema:" << outcome.error;
            } else if (outcome.version > currentVersion())
                qDebug().noquote() << "commidity.db schema: version" << outcome.version
                                   << "of a later release, left as it is";
            // A file at version 2 enters with i = 2 and runs just the index step, and a file at 0
            // runs i = 0, 1 and 2. For -1 or for a version at or above the current one the
            // condition fails at once and nothing is run.
            for (int i = outcome.version; i >= 0 && i < currentVersion(); ++i) {
                QString error;
                if (!runStep(db, i, &error)) {
                    outcome.error = error;
                    qWarning().noquote()
                        << "commidity.db schema: step to version" << i + 1 << "(" << kSteps[i].what
                        << ") failed and was rolled back, the file stays at "
                        << "version" << outcome.version << ":" << error;
                    break;
                }
                // Updated after the commit, so when a later step breaks off the loop, version and
                // stepsRun still describe what the file really holds.
                outcome.version = i + 1;
                ++outcome.stepsRun;
            }
            if (outcome.stepsRun > 0)
                qDebug().noquote()
                    << "commidity.db schema: version" << from << "->" << outcome.version;
            db.close();
        }
    }
    // Must stay outside the inner block: Qt wants no QSqlDatabase object or query on a connection
    // to be alive when it is removed, and the closing brace has just destroyed db.
    QSqlDatabase::removeDatabase(connection);
    return outcome;
}
