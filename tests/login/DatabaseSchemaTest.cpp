/*
 * Compares the SQLite files made by DatabaseAccesss with written-out lists of tables, columns,
 * defaults and unique values, reading them through separate connections that are closed after each
 * use. One account is prepared at the beginning and shared by the tests of the current layout,
 * while the upgrade tests first write an older file by hand and then let DatabaseAccesss work on
 * it. Tests that replace user.db call destroy() before touching the file and instance()
 * afterwards, because a new instance is what creates or opens it. The remaining tests check that
 * unsuitable account names, a link out of the data folder and an unusable user.db are turned down.
 */
#include "app/AppPaths.h"
#include "app/CommonData.h"
#include "commodity/data/GoodsSchema.h"
#include "login/DatabaseAccesss.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// The upgrade tests use account names of their own, so their hand-written files never meet the
// ones prepared for this account.
const char kAccount[] = "schema_shop";

// One column as PRAGMA table_info shows it: "name TYPE", then " NOT NULL", " DEFAULT x" and
// " PK" where they apply. Types compare without case (SQLite prints "int" as "INT").
QStringList columnsOf(const QString &path, const QString &table)
{
    // The list stays empty when the file cannot be opened or the table does not exist, so a
    // comparison with expected columns then fails plainly.
    QStringList columns;
    {
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("schema-probe"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            // Each result row holds the column's number, name, type, not-null flag, default and
            // key position, in that order. The row for pid, for example, becomes "pid INT DEFAULT
            // -1".
            query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
            while (query.next()) {
                QString column = query.value(1).toString() + QLatin1Char(' ')
                    + query.value(2).toString().toUpper();
                if (query.value(3).toInt() == 1)
                    column += QStringLiteral(" NOT NULL");
                // The default arrives as the SQL text from the table definition and is null when
                // there is none, so a default of 0 is still shown.
                if (!query.value(4).isNull())
                    column += QStringLiteral(" DEFAULT ") + query.value(4).toString();
                // This value is the column's place in the primary key, counted from 1; 0 means
                // that it is not part of the key.
                if (query.value(5).toInt() > 0)
                    column += QStringLiteral(" PK");
                columns.append(column);
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("schema-probe"));
    return columns;
}

// Returns the first column of the rows the statements yield; statements that yield none add
// nothing. Failures go to error, not into the list as rows. Opening a path that does not exist
// creates the file, which the upgrade tests use to write their older versions.
QStringList sqlite(const QString &path, const QStringList &statements, QString *error = nullptr)
{
    QStringList firstColumn;
    {
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("schema-exec"));
        db.setDatabaseName(path);
        db.open();
        for (const QString &statement : statements) {
            QSqlQuery query(db);
            if (!query.exec(statement)) {
                // A later failure overwrites an earlier one, and success leaves the text alone, so
                // the caller has to pass an empty string to learn whether anything failed.
                if (error)
                    *error = query.lastError().text();
                continue;
            }
            while (query.next())
                firstColumn.append(query.value(0).toString());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("schema-exec"));
    return firstColumn;
}

// SQLite adds sqlite_sequence by itself once a table uses AUTOINCREMENT, so it is left out. A set
// is returned because the order in which the tables were made does not matter.
QSet<QString> tablesOf(const QString &path)
{
    const QStringList names
        = sqlite(path,
                 {QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND "
                                 "name <> 'sqlite_sequence'")});
    return QSet<QString>(names.begin(), names.end());
}

// Both ends are included: from 1 to 5 appends "spare1 TEXT" up to "spare5 TEXT". The list is taken
// by value, so the caller's own stays as it was.
QStringList withSpares(QStringList columns, int from, int to)
{
    for (int i = from; i <= to; ++i)
        columns.append(QStringLiteral("spare%1 TEXT").arg(i));
    return columns;
}

QStringList idFirst(const QStringList &columns)
{
    return QStringList {QStringLiteral("id INTEGER NOT NULL PK")} + columns;
}

QString accountDir()
{
    // Put together here and not asked of DatabaseAccesss::accountFolder(), so the expected paths
    // do not depend on the code being tested.
    return AppPaths::userDataBaseDir() + QLatin1Char('/') + QLatin1String(kAccount);
}

void prepareAccount()
{
    // The folder is made before the files are asked for. Both steps can be repeated, and a later
    // test does repeat them.
    QDir().mkpath(accountDir());
    DatabaseAccesss::instance()->createUserDataDb(QLatin1String(kAccount));
}

} // namespace

// Qt Test runs these slots in the order declared, in one process with one DatabaseAccesss. The
// columns of user.db are compared before the tests that replace that file, and the last test ends
// with a newly made one.
class DatabaseSchemaTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void accountFilesHoldExactlyTheirTables_data();
    void accountFilesHoldExactlyTheirTables();
    void tablesHaveTheirColumns_data();
    void tablesHaveTheirColumns();
    void uniqueColumnsRefuseASecondRow_data();
    void uniqueColumnsRefuseASecondRow();
    void defaultsApplyToOmittedColumns();
    void firstStartCreatesTheUserDatabase();
    void preparationCarriesTheGoodsFileToTheCurrentVersion();
    void olderOrderFileGetsBasicIdFromTheSecondPreparation();
    void olderLoginTableGetsItsUpgradeColumns();
    void preparationPointsTheOrderReaderAtTheFile();
    void unsafeAccountFoldersAreRefused_data();
    void unsafeAccountFoldersAreRefused();
    void folderLinkLeavingTheDataFolderIsRefused();
    void unreadableUserDatabaseFailsEveryRecordOperation();
};

// Runs once before the other tests. instance() makes user.db and prepareAccount() the account's
// files, which the data-driven tests below only open.
void DatabaseSchemaTest::initTestCase()
{
    DatabaseAccesss::instance();
    prepareAccount();
}

// The lists are complete: an additional table in a file fails its row just as a missing one does.
// The seven goods tables are counted again in the test that upgrades an older goods file.
void DatabaseSchemaTest::accountFilesHoldExactlyTheirTables_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("tables");
    QTest::newRow("goods") << "commidity.db"
                           << QStringList {"updateRecordInfo",
                                           "mainProductInfo",
                                           "mainProductInfoModify",
                                           "supplyCateInfo",
                                           "childProductInfo",
                                           "shopCategoryInfo",
                                           "exportInfo"};
    QTest::newRow("orders") << "trans.db"
                            << QStringList {"settingsInfo",
                                            "updateRecordInfo",
                                            "basicOrderInfo",
                                            "detailOrderInfo"};
    QTest::newRow("usage history")
        << "usehis.db" << QStringList {"searchKeyHisInfo", "useMenuHisInfo", "useAppHisInfo"};
    QTest::newRow("web downloads") << "webDownload.db" << QStringList {"webDownloadRecord"};
}

void DatabaseSchemaTest::accountFilesHoldExactlyTheirTables()
{
    QFETCH(QString, file);
    QFETCH(QStringList, tables);
    const QString path = accountDir() + QLatin1Char('/') + file;
    // Has to come before tablesOf(), because opening a missing file with SQLite would create an
    // empty one and hide that it was never made.
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(tablesOf(path), QSet<QString>(tables.begin(), tables.end()));
}

// Each row lists a table's columns in the form that columnsOf() returns. Lists are compared in
// order, so a column in another position fails as well. Columns of the goods file are not covered
// by these rows.
void DatabaseSchemaTest::tablesHaveTheirColumns_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");

    // This table has neither an id column nor spares; username is its key. The last two of its
    // eleven columns are the ones addLogTableColumn() adds to an older table.
    QTest::newRow("loginfo") << "user.db"
                             << "loginfo"
                             << QStringList {"username VARCHAR(255) NOT NULL PK",
                                             "passwd VARCHAR(255)",
                                             "macaddr VARCHAR(255)",
                                             "pid INT DEFAULT -1",
                                             "autolog INT DEFAULT 0",
                                             "islogged INT DEFAULT 0",
                                             "spValue VARCHAR(255)",
                                             "logonTime DATETIME",
                                             "logoutTime DATETIME",
                                             "roleType TEXT",
                                             "logMirelo INT"};

    QTest::newRow("searchKeyHisInfo")
        << "usehis.db"
        << "searchKeyHisInfo"
        << withSpares(
               idFirst({"account VARCHAR(255) NOT NULL", "itemName TEXT", "useTime DATETIME"}),
               1,
               5);
    QTest::newRow("useMenuHisInfo") << "usehis.db"
                                    << "useMenuHisInfo"
                                    << withSpares(idFirst({"account VARCHAR(255) NOT NULL",
                                                           "itemName TEXT",
                                                           "itemCode VARCHAR(255)",
                                                           "useTime DATETIME"}),
                                                  1,
                                                  5);
    QTest::newRow("useAppHisInfo") << "usehis.db"
                                   << "useAppHisInfo"
                                   << withSpares(idFirst({"account VARCHAR(255) NOT NULL",
                                                          "itemName TEXT",
                                                          "itemCode VARCHAR(255)",
                                                          "useTime DATETIME",
                                                          "appType INT"}),
                                                 1,
                                                 5);
    QTest::newRow("webDownloadRecord") << "webDownload.db"
                                       << "webDownloadRecord"
                                       << withSpares(idFirst({"account VARCHAR(255) NOT NULL",
                                                              "state INT",
                                                              "filePath TEXT",
                                                              "fileSize INT",
                                                              "url TEXT",
                                                              "time DATETIME"}),
                                                     1,
                                                     5);

    QTest::newRow("settingsInfo") << "trans.db"
                                  << "settingsInfo"
                                  << withSpares(idFirst({"account TEXT",
                                                         "sectionSize INTEGER DEFAULT 15",
                                                         "isAutoUpdate INTEGER DEFAULT 0"}),
                                                1,
                                                5);
    // The goods file has a table of the same name, so the row's label says which file is meant.
    // Names are compared letter by letter, so unusual spellings such as upddateType have to stay
    // as the table has them.
    QTest::newRow("orders updateRecordInfo")
        << "trans.db"
        << "updateRecordInfo"
        << withSpares(idFirst({"account TEXT",
                               "sectionNum INTEGER",
                               "sectionSize INTEGER",
                               "curSectionNo INTEGER",
                               "pageNo INTEGER",
                               "pageSize INTEGER",
                               "upddateType INTEGER NOT NULL",
                               "curPageNo INTEGER",
                               "startTime TEXT NOT NULL",
                               "endTime TEXT NOT NULL",
                               "settingTime TEXT NOT NULL",
                               "curSectionFinished INTEGER DEFAULT 0",
                               "isFinished INTEGER DEFAULT 0"}),
                      1,
                      5);
    // The first seven columns differ in their NOT NULL marks and are written out; the sixteen in
    // the loop are plain TEXT. With the id in front and five spares behind, the table has 1 + 7 +
    // 16 + 5 = 29 columns.
    QStringList basic {"account TEXT NOT NULL",
                       "countFreight TEXT",
                       "orderCode TEXT NOT NULL",
                       "orderTotalStatus TEXT NOT NULL",
                       "saleTime TEXT",
                       "username TEXT NOT NULL",
                       "totalPayment TEXT NOT NULL"};
    for (const char *name : {"mdmregioncode",
                             "mdmcitycode",
                             "mdmdistrictcode",
                             "mdmregionname",
                             "mdmcityname",
                             "mdmdistrictname",
                             "detailaddress",
                             "customername",
                             "mobphonenum",
                             "phonenum",
                             "zipcode",
                             "memoinformation",
                             "orderremark",
                             "customerAddress",
                             "productName",
                             "returnFlag"})
        basic.append(QLatin1String(name) + QStringLiteral(" TEXT"));
    QTest::newRow("basicOrderInfo") << "trans.db"
                                    << "basicOrderInfo" << withSpares(idFirst(basic), 1, 5);
    // In a newly made file basicId is the third column, after id and account. In an upgraded file
    // it comes last instead, as the test of the older order file shows.
    QStringList detail {"account TEXT NOT NULL",
                        "basicId INTEGER",
                        "fpsdeliveryflag TEXT",
                        "orderCode TEXT NOT NULL"};
    for (const char *name : {"orderLineStatus",
                             "commoditycode",
                             "productName",
                             "payamount",
                             "saleNum",
                             "unitPrice",
                             "o2oOrderType",
                             "isprosupplierdelivery"})
        detail.append(QLatin1String(name) + QStringLiteral(" TEXT"));
    // omsitemno is the one NOT NULL column among plain TEXT ones, so the list is built in two
    // loops around it to keep the table's order. The total is 1 + 4 + 8 + 1 + 15 + 5 = 34 columns.
    detail.append(QStringLiteral("omsitemno TEXT NOT NULL"));
    for (const char *name : {"expressno",
                             "hwgflag",
                             "transportfee",
                             "remindshipnum",
                             "sendType",
                             "returnFlag",
                             "expresscompanycode",
                             "expressComany",
                             "overduemark",
                             "saleTime",
                             "orderLineMoidifyedTime",
                             "expressPrintStatus",
                             "expressPrintTime",
                             "deliveryPrintStatus",
                             "deliveryPrintTime"})
        detail.append(QLatin1String(name) + QStringLiteral(" TEXT"));
    QTest::newRow("detailOrderInfo") << "trans.db"
                                     << "detailOrderInfo" << withSpares(idFirst(detail), 1, 5);
}

void DatabaseSchemaTest::tablesHaveTheirColumns()
{
    QFETCH(QString, file);
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    // user.db serves all accounts and lies in the product folder; the other files belong to one
    // account.
    const QString path = file == QLatin1String("user.db")
        ? AppPaths::productDir() + QStringLiteral("/user.db")
        : accountDir() + QLatin1Char('/') + file;
    QStringList expected;
    for (const QString &column : qAsConst(columns)) {
        // Only the type is put in capitals, as columnsOf() does; name and default keep their case.
        // For "autolog INT DEFAULT 0" the blanks are at 7 and 11, so the type is the three
        // characters from 8. In "passwd VARCHAR(255)" there is no second blank, rest is -1 and the
        // type runs to the end. A type containing a blank would be split in the wrong place.
        const int blank = column.indexOf(QLatin1Char(' '));
        const int rest = column.indexOf(QLatin1Char(' '), blank + 1);
        const QString type = column.mid(blank + 1, rest < 0 ? -1 : rest - blank - 1);
        expected.append(column.left(blank + 1) + type.toUpper()
                        + (rest < 0 ? QString() : column.mid(rest)));
    }
    QCOMPARE(columnsOf(path, table), expected);
}

// Each statement fills the NOT NULL columns that the lists above show besides id, so a refusal
// cannot come from a value left out. %1 stands for the account.
void DatabaseSchemaTest::uniqueColumnsRefuseASecondRow_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("insert");
    QTest::newRow("order code") << "trans.db"
                                << "INSERT INTO basicOrderInfo (account, orderCode, "
                                   "orderTotalStatus, username, totalPayment) VALUES ('%1', "
                                   "'O-1', 'S', 'u', '1')";
    QTest::newRow("order line") << "trans.db"
                                << "INSERT INTO detailOrderInfo (account, orderCode, omsitemno) "
                                   "VALUES ('%1', 'O-1', 'L-1')";
}

void DatabaseSchemaTest::uniqueColumnsRefuseASecondRow()
{
    QFETCH(QString, file);
    QFETCH(QString, insert);
    const QString path = accountDir() + QLatin1Char('/') + file;
    QString error;
    // The first row has to go in without an error, or the second refusal would prove nothing. It
    // also leaves error empty for the next call. The row stays in the file; the later tests that
    // use this account do not read these two tables.
    sqlite(path, {insert.arg(QStringLiteral("a"))}, &error);
    QCOMPARE(error, QString());
    // Whatever the account, the value may stand only once.
    sqlite(path, {insert.arg(QStringLiteral("b"))}, &error);
    QVERIFY2(error.contains(QStringLiteral("UNIQUE")), qPrintable(error));
}

void DatabaseSchemaTest::defaultsApplyToOmittedColumns()
{
    const QString user = AppPaths::productDir() + QStringLiteral("/user.db");
    // The insert and the delete yield no rows, so the result is the one line from the SELECT.
    // Joining with || gives NULL as soon as one part is NULL, so a single missing default would
    // turn the whole line into an empty string. The delete leaves the table as it was found.
    QCOMPARE(sqlite(user,
                    {QStringLiteral("INSERT INTO loginfo (username) VALUES ('defaults')"),
                     QStringLiteral("SELECT pid || ',' || autolog || ',' || islogged FROM "
                                    "loginfo WHERE username = 'defaults'"),
                     QStringLiteral("DELETE FROM loginfo WHERE username = 'defaults'")}),
             QStringList {"-1,0,0"});

    const QString orders = accountDir() + QStringLiteral("/trans.db");
    // The account may be NULL here, as its column has no NOT NULL mark. The SELECT has no
    // condition, so it counts on the table being empty beforehand, and the final delete leaves it
    // empty again.
    QCOMPARE(sqlite(orders,
                    {QStringLiteral("INSERT INTO settingsInfo (account) VALUES (NULL)"),
                     QStringLiteral("SELECT sectionSize || ',' || isAutoUpdate FROM "
                                    "settingsInfo"),
                     QStringLiteral("DELETE FROM settingsInfo")}),
             QStringList {"15,0"});
}

void DatabaseSchemaTest::firstStartCreatesTheUserDatabase()
{
    const QString user = AppPaths::productDir() + QStringLiteral("/user.db");
    // Without destroy() the next instance() would hand back the existing object and the removed
    // file would not be made again.
    DatabaseAccesss::destroy();
    QVERIFY(QFile::remove(user));
    DatabaseAccesss::instance();
    QVERIFY(QFileInfo::exists(user));
    QCOMPARE(tablesOf(user), QSet<QString> {QStringLiteral("loginfo")});
    QCOMPARE(columnsOf(user, QStringLiteral("loginfo")).size(), 11);
}

void DatabaseSchemaTest::preparationCarriesTheGoodsFileToTheCurrentVersion()
{
    const QString account = QStringLiteral("older_goods");
    const QString folder = AppPaths::userDataBaseDir() + QLatin1Char('/') + account;
    QDir().mkpath(folder);
    const QString goods = folder + QStringLiteral("/commidity.db");
    // A goods file of a release before the schema kept its version.
    sqlite(goods,
           {QStringLiteral("CREATE TABLE mainProductInfo (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                           "account TEXT NOT NULL, productCode VARCHAR(255))"),
            QStringLiteral("INSERT INTO mainProductInfo (account, productCode) VALUES ('a', "
                           "'P1')")});

    DatabaseAccesss::instance()->createUserDataDb(account);

    QCOMPARE(sqlite(goods, {QStringLiteral("PRAGMA user_version")}),
             QStringList {QString::number(GoodsSchema::currentVersion())});
    // Six tables were missing and one was incomplete; afterwards all seven are there.
    QCOMPARE(tablesOf(goods).size(), 7);
    // The old row must survive, and upLoadFailReson, which the hand-written table lacked, must
    // exist and be unset. typeof() turns that NULL into the word "null"; joining the bare NULL
    // would lose the product code from the result.
    QCOMPARE(sqlite(goods,
                    {QStringLiteral("SELECT productCode || ':' || typeof(upLoadFailReson) FROM "
                                    "mainProductInfo")}),
             QStringList {"P1:null"});
}

void DatabaseSchemaTest::olderOrderFileGetsBasicIdFromTheSecondPreparation()
{
    const QString account = QStringLiteral("older_orders");
    const QString folder = AppPaths::userDataBaseDir() + QLatin1Char('/') + account;
    QDir().mkpath(folder);
    const QString orders = folder + QStringLiteral("/trans.db");
    // The file of an older version: the four tables, detailOrderInfo without basicId.
    sqlite(orders,
           {QStringLiteral("CREATE TABLE settingsInfo (id INTEGER PRIMARY KEY)"),
            QStringLiteral("CREATE TABLE updateRecordInfo (id INTEGER PRIMARY KEY)"),
            QStringLiteral("CREATE TABLE basicOrderInfo (id INTEGER PRIMARY KEY)"),
            QStringLiteral("CREATE TABLE detailOrderInfo (id INTEGER PRIMARY KEY, "
                           "omsitemno TEXT)")});
    const QString basicId = QStringLiteral("basicId INTEGER");

    // A fresh start: the upgrade is registered only at the end of the first preparation.
    DatabaseAccesss::destroy();
    DatabaseAccesss::instance()->createUserDataDb(account);
    QVERIFY(!columnsOf(orders, QStringLiteral("detailOrderInfo")).contains(basicId));

    // The same object must be used for both calls, with no destroy() between them, as the
    // registration made by the first call is what the second one acts on.
    DatabaseAccesss::instance()->createUserDataDb(account);
    // The new column stands at the end, where SQLite puts an added one. The full list is compared,
    // so this also shows that no other column was added.
    QCOMPARE(columnsOf(orders, QStringLiteral("detailOrderInfo")),
             (QStringList {"id INTEGER PK", "omsitemno TEXT", basicId}));
}

void DatabaseSchemaTest::olderLoginTableGetsItsUpgradeColumns()
{
    const QString user = AppPaths::productDir() + QStringLiteral("/user.db");
    DatabaseAccesss::destroy();
    QFile::remove(user);
    // Nine columns, without roleType and logMirelo. The key is written userName while the column
    // is username; SQLite matches column names without regard to case.
    sqlite(user,
           {QStringLiteral("CREATE TABLE loginfo (username varchar(255) NOT NULL, "
                           "passwd varchar(255), macaddr varchar(255), pid int DEFAULT -1, "
                           "autolog int DEFAULT 0, islogged int DEFAULT 0, "
                           "spValue varchar(255), logonTime datetime, logoutTime datetime, "
                           "PRIMARY KEY(userName))")});
    // Version 1.1.1.1 reads as 1111, below the upgrade's threshold: the start leaves the table.
    DatabaseAccesss *access = DatabaseAccesss::instance();
    QCOMPARE(columnsOf(user, QStringLiteral("loginfo")).size(), 9);

    // Called directly, because the start has just left the table at nine columns.
    access->addLogTableColumn();
    const QStringList columns = columnsOf(user, QStringLiteral("loginfo"));
    // Everything from index 9 on is new, so this checks both the two names and their order.
    QCOMPARE(columns.mid(9), (QStringList {"roleType TEXT", "logMirelo INT"}));
    // Run on a table that has them, the upgrades change nothing.
    access->addLogTableColumn();
    QCOMPARE(columnsOf(user, QStringLiteral("loginfo")), columns);
}

void DatabaseSchemaTest::preparationPointsTheOrderReaderAtTheFile()
{
    // Other accounts were prepared in between, and the connection names are the same for every
    // account, so this one has to be prepared again before the paths are compared.
    prepareAccount();
    // Passing false looks the connection up without opening it. A name that was never registered
    // gives an invalid connection with an empty path, which fails the comparison.
    QCOMPARE(QSqlDatabase::database(QStringLiteral("accessTransDb"), false).databaseName(),
             accountDir() + QStringLiteral("/trans.db"));
    // The database layer's own connection ends on the web-download file.
    QCOMPARE(QSqlDatabase::database(QStringLiteral("trans.db"), false).databaseName(),
             accountDir() + QStringLiteral("/webDownload.db"));
}

// Joined to the data folder, an empty name or a single dot would mean that folder itself, and two
// dots the folder above it.
void DatabaseSchemaTest::unsafeAccountFoldersAreRefused_data()
{
    QTest::addColumn<QString>("account");
    QTest::newRow("empty") << "";
    QTest::newRow("dot") << ".";
    QTest::newRow("dot dot") << "..";
}

void DatabaseSchemaTest::unsafeAccountFoldersAreRefused()
{
    QFETCH(QString, account);
    const QStringList places {AppPaths::userDataBaseDir(), AppPaths::documents()};
    // An empty string is the refusal. createUserDataDb() is called as well, since it must turn the
    // name down by itself and not leave a goods file in either place.
    QCOMPARE(DatabaseAccesss::accountFolder(account), QString());
    DatabaseAccesss::instance()->createUserDataDb(account);
    for (const QString &place : places)
        QVERIFY2(!QFileInfo::exists(place + QStringLiteral("/commidity.db")), qPrintable(place));
}

void DatabaseSchemaTest::folderLinkLeavingTheDataFolderIsRefused()
{
    // The account name is an ordinary one; it is refused only because its folder is a link that
    // leads elsewhere.
    const QString outside = TestSupport::home() + QStringLiteral("/outside");
    QDir().mkpath(outside);
    const QString link = AppPaths::userDataBaseDir() + QStringLiteral("/linked_shop");
    // QFile::link() fails when the name is taken. Removing a link, here and at the end, takes away
    // the link alone and leaves its target.
    QFile::remove(link);
    QVERIFY(QFile::link(outside, link));
    QCOMPARE(DatabaseAccesss::accountFolder(QStringLiteral("linked_shop")), QString());
    DatabaseAccesss::instance()->createUserDataDb(QStringLiteral("linked_shop"));
    // An empty target folder shows that nothing was written through the link.
    QVERIFY(QDir(outside).entryList(QDir::Files).isEmpty());
    // The folder-safe name keeps a slashed account inside the data folder.
    QCOMPARE(DatabaseAccesss::accountFolder(QStringLiteral("../escape")),
             AppPaths::userDataBaseDir() + QStringLiteral("/..__escape"));
    DatabaseAccesss::instance()->createUserDataDb(QStringLiteral("../escape"));
    QVERIFY(!QFileInfo::exists(AppPaths::documents() + QStringLiteral("/escape")));
    QFile::remove(link);
}

void DatabaseSchemaTest::unreadableUserDatabaseFailsEveryRecordOperation()
{
    const QString user = AppPaths::productDir() + QStringLiteral("/user.db");
    DatabaseAccesss::destroy();
    QFile::remove(user);
    // A folder where the file should be: SQLite cannot open it, whoever runs the test.
    QVERIFY(QDir().mkpath(user));
    // The start must still hand back an object when the file cannot be opened; the calls below
    // show that each operation reports -1 itself.
    DatabaseAccesss *access = DatabaseAccesss::instance();
    UserinfoStr record;
    record.username = QStringLiteral("nobody");
    record.autolog = 2;
    QCOMPARE(access->update_userinfo(record, 1), -1);
    QCOMPARE(access->checkUser(record.username), -1);
    QCOMPARE(access->clearLogToken(record.username), -1);
    QString cookie = QStringLiteral("unchanged");
    QString name = record.username;
    // The cookie is filled through a reference, so it is given a known text first to show that a
    // failed call leaves it alone.
    QCOMPARE(access->get_ids_r_me(name, cookie), -1);
    QCOMPARE(cookie, QStringLiteral("unchanged"));
    QVector<QStringList> rows;
    QCOMPARE(access->get_userinfo(QStringList {"AA:BB:CC:DD:EE:FF"}, rows), -1);
    QVERIFY(rows.isEmpty());

    // Puts things back: the object goes first, then the folder, which needs removeRecursively()
    // because it is not a file, and a new instance makes a proper user.db in its place.
    DatabaseAccesss::destroy();
    QVERIFY(QDir(user).removeRecursively());
    DatabaseAccesss::instance();
    QVERIFY(QFileInfo(user).isFile());
}

TORAVI_TEST_CLASS(DatabaseSchemaTest)
#include "DatabaseSchemaTest.moc"
