/*
 * Checks that GoodsSchema::prepare() brings a SQLite file to the current layout from different
 * starting points: no file, a file without a version, an older layout, a finished file, a blocked
 * step and a path that cannot be opened. Each case works on a path of its own, sets up the
 * starting state with SQL where it needs one, calls prepare() and compares both the reported
 * outcome and the file itself. The helpers open a short-lived connection per call, so none of them
 * holds the file while prepare() runs; the exception is a watcher kept open on purpose to notice
 * commits. Expected columns are written as text in the form that columnsOf() builds.
 */
#include "commodity/data/GoodsSchema.h"
#include "tests/support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

// A connection of the test's own to one file, closed and removed with it.
class Probe
{
public:
    // The serial number gives each probe its own connection name, so several can be open at once,
    // as when a watcher stands beside the probe inside dump(). Adding a connection under a name in
    // use would replace the older one. A failed opening shows up later, as an error of the first
    // statement.
    explicit Probe(const QString &path)
        : m_name(QStringLiteral("schema-probe-%1").arg(++s_serial))
    {
        // Only the name is kept as a member. A stored handle would still be in use when the
        // destructor removes the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.open();
    }
    ~Probe()
    {
        // The false keeps Qt from opening the connection anew just to close it. The temporary
        // handle is gone at the end of this line, before the removal below.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    // A copy would carry the same name, and whichever went first would close the connection under
    // the other.
    Probe(const Probe &) = delete;
    Probe &operator=(const Probe &) = delete;

    // Every row of each statement, its columns joined by "|"; the last error in *error.
    QStringList run(const QStringList &statements, QString *error = nullptr)
    {
        // A failing statement does not stop the ones after it. *error is written on failure only
        // and holds the last one, so a string that was empty before and is empty after proves that
        // all statements ran.
        QStringList rows;
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        for (const QString &statement : statements) {
            QSqlQuery query(db);
            if (!query.exec(statement)) {
                if (error)
                    *error = query.lastError().text();
                continue;
            }
            while (query.next()) {
                QStringList row;
                // NULL gets a mark of its own, as it would otherwise read like an empty text.
                // columnsOf() splits these rows at the bar again and so depends on values that
                // contain none.
                for (int i = 0; i < query.record().count(); ++i)
                    row.append(query.value(i).isNull() ? QStringLiteral("<null>")
                                                       : query.value(i).toString());
                rows.append(row.join(QLatin1Char('|')));
            }
        }
        return rows;
    }
    // Empty when the statement fails or yields no row.
    QString one(const QString &statement) { return run({statement}).value(0); }

private:
    QString m_name;
    static int s_serial;
};

int Probe::s_serial = 0;

// The connection is closed on return, so it cannot hold a lock against the next prepare().
// Statements of one call share a connection and run in order.
QStringList sql(const QString &path, const QStringList &statements, QString *error = nullptr)
{
    Probe probe(path);
    return probe.run(statements, error);
}

int userVersion(const QString &path)
{
    // SQLite reports 0 for a file whose version was never set. A read that fails gives 0 too, as
    // the missing row converts to that number.
    return sql(path, {QStringLiteral("PRAGMA user_version")}).value(0).toInt();
}

QSet<QString> tablesOf(const QString &path)
{
    // SQLite adds sqlite_sequence by itself once a table uses AUTOINCREMENT, so it is left out.
    // Views have another type and do not count, which matters where a view takes the place of a
    // table.
    const QStringList names = sql(path,
                                  {QStringLiteral("SELECT name FROM sqlite_master WHERE "
                                                  "type = 'table' AND name <> 'sqlite_sequence'")});
    return QSet<QString>(names.begin(), names.end());
}

// Tables (of the product index shape) that carry an (account, productCode) index.
QStringList indexedTables(const QString &path)
{
    // Matches the text of the CREATE INDEX statement, so the spacing inside the parentheses
    // counts. The indexes SQLite makes for UNIQUE columns have no text and drop out. A table with
    // two matching indexes would be listed twice.
    return sql(path,
               {QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND sql "
                               "LIKE '%(account, productCode)%' ORDER BY tbl_name")});
}

// One column as PRAGMA table_info shows it: "name TYPE", then " NOT NULL", " DEFAULT x" and
// " PK" where they apply.
QStringList columnsOf(const QString &path, const QString &table)
{
    QStringList columns;
    Probe probe(path);
    const QStringList rows = probe.run({QStringLiteral("PRAGMA table_info(%1)").arg(table)});
    for (const QString &row : rows) {
        const QStringList f = row.split(QLatin1Char('|'));
        QString column = f.at(1) + QLatin1Char(' ') + f.at(2).toUpper();
        if (f.at(3) == QLatin1String("1"))
            column += QStringLiteral(" NOT NULL");
        // Relies on the mark that run() writes for NULL: here it means that the column has no
        // default.
        if (f.at(4) != QLatin1String("<null>"))
            column += QStringLiteral(" DEFAULT ") + f.at(4);
        // This field is the column's place within the primary key, counted from 1, and 0 for a
        // column outside it.
        if (f.at(5).toInt() > 0)
            column += QStringLiteral(" PK");
        columns.append(column);
    }
    return columns;
}

// The whole file as text: every schema object and every row of every table.
QStringList dump(const QString &path)
{
    // user_version is not among these lines, so a test that cares about it has to compare it
    // separately.
    Probe probe(path);
    QStringList lines = probe.run(
        {QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE name <> 'sqlite_sequence' "
                        "ORDER BY type, name")});
    // Unlike the query above, this one keeps sqlite_sequence, so the AUTOINCREMENT counters are
    // compared as well.
    const QStringList tables = probe.run(
        {QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")});
    // The table name leads each row to tell equal rows of different tables apart. Sorting by the
    // second column thus means the table's own first column.
    for (const QString &table : tables)
        lines += probe.run({QStringLiteral("SELECT '%1', * FROM %1 ORDER BY 2").arg(table)});
    return lines;
}

// Both ends are included: 0 to 9 adds ten columns and 1 to 5 adds five. They go last, and the
// comparison is by position.
QStringList withSpares(QStringList columns, int from, int to)
{
    for (int i = from; i <= to; ++i)
        columns.append(QStringLiteral("spare%1 TEXT").arg(i));
    return columns;
}

// For tables whose id is declared NOT NULL. The product tables declare it without that, so
// productColumns() spells out its own id.
QStringList idFirst(const QStringList &columns)
{
    return QStringList {QStringLiteral("id INTEGER NOT NULL PK")} + columns;
}

// Shared by mainProductInfo and mainProductInfoModify, so the two cannot drift apart unnoticed.
QStringList productColumns()
{
    return withSpares({"id INTEGER PK",
                       "account TEXT NOT NULL",
                       "supplierCode VARCHAR(255) NOT NULL",
                       "productCode VARCHAR(255) NOT NULL",
                       "cmTitle TEXT",
                       "cmmdtyType VARCHAR(255)",
                       "categoryCode VARCHAR(255)",
                       "categoryName TEXT",
                       "brandCode VARCHAR(255)",
                       "brandName TEXT",
                       "price DECIMAL(15,2)",
                       "invQty INTEGER",
                       "assortCode VARCHAR(255)",
                       "sellPoint VARCHAR(255)",
                       "freightTemplateId VARCHAR(255)",
                       "saleStatus VARCHAR(255)",
                       "lastModifyTime TEXT",
                       "createTime TEXT NOT NULL",
                       "supplierCmCode TEXT",
                       "effectiveDate TEXT",
                       "freightTemplateName TEXT",
                       "assortName TEXT",
                       "isModified TEXT DEFAULT 0",
                       "upLoadFail TEXT DEFAULT 0",
                       "upLoadFailReson TEXT"},
                      0,
                      9);
}

// A product table as releases before the upload failure reason wrote it.
QString olderProductTable(const QString &table)
{
    // Already has the spare columns, so a column added later comes to stand behind them. The table
    // gets no index and the file no version, which leaves it at 0.
    QString columns = QStringLiteral(
        "id INTEGER PRIMARY KEY AUTOINCREMENT, account TEXT NOT NULL, "
        "supplierCode VARCHAR(255) NOT NULL, productCode VARCHAR(255) NOT NULL, cmTitle TEXT, "
        "price DECIMAL(15,2), invQty INTEGER, createTime TEXT NOT NULL, "
        "isModified TEXT DEFAULT 0, upLoadFail TEXT DEFAULT 0");
    for (int i = 0; i <= 9; ++i)
        columns += QStringLiteral(", spare%1 TEXT").arg(i);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns);
}

// Names its columns instead of using a star, so the same query gives the same rows before and
// after a step adds a column.
const char kOlderRows[] = "SELECT productCode, cmTitle, price, invQty, isModified, upLoadFail, "
                          "spare3 FROM mainProductInfo ORDER BY id";

// Holds mainProductInfo alone; the caller adds whatever else the case needs. The second row brings
// the awkward values: a quote inside the title, a NULL price, a stock of 0 and a NULL spare.
QStringList olderFile()
{
    return {olderProductTable(QStringLiteral("mainProductInfo")),
            QStringLiteral("INSERT INTO mainProductInfo (account, supplierCode, productCode, "
                           "cmTitle, price, invQty, createTime, isModified, upLoadFail, spare3) "
                           "VALUES ('shop', 'S1', 'P1', '红色连衣裙', 199.5, 7, 't1', '1', '0', "
                           "'kept'), ('shop', 'S1', 'P2', 'O''Brien', NULL, 0, 't2', '0', '1', "
                           "NULL)")};
}

// The rows as run() prints them: the doubled quote of the SQL is stored as one, and NULL shows as
// its mark.
const QStringList kOlderRowsValue {"P1|红色连衣裙|199.5|7|1|0|kept",
                                   "P2|O'Brien|<null>|0|0|1|<null>"};

} // namespace

// Qt Test feeds each slot from the slot of the same name ending in _data and calls init() before
// each data row, so the rows do not share a file.
class GoodsSchemaTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void newFileHoldsEveryTableAtTheCurrentVersion();
    void tablesHaveTheirColumns_data();
    void tablesHaveTheirColumns();
    void uniqueColumnsRefuseASecondRow_data();
    void uniqueColumnsRefuseASecondRow();
    void defaultsApplyToOmittedColumns();
    void fileOfBeforeTheVersionIsCarriedOverUnchanged();
    void olderReleaseFileGainsWhatItLacksAndKeepsItsRows();
    void preparedFileRunsNoStep_data();
    void preparedFileRunsNoStep();
    void failingStepLeavesTheFileAtItsLastGoodVersion_data();
    void failingStepLeavesTheFileAtItsLastGoodVersion();
    void unopenableFileIsReported();

private:
    QString m_path;
    // Not reset between cases, which is what keeps their paths apart.
    int m_serial = 0;
};

// The serial starts again at 1 in each process, so a file left by an earlier run may have the same
// name and has to go first.
void GoodsSchemaTest::init()
{
    const QString folder = TestSupport::home() + QStringLiteral("/schema");
    QDir().mkpath(folder);
    m_path = folder + QStringLiteral("/commidity-%1.db").arg(++m_serial);
    QFile::remove(m_path);
}

void GoodsSchemaTest::newFileHoldsEveryTableAtTheCurrentVersion()
{
    const GoodsSchema::Outcome outcome = GoodsSchema::prepare(m_path);
    QCOMPARE(outcome.version, GoodsSchema::currentVersion());
    // Each step raises the version by one, so a file that starts from nothing runs as many steps
    // as the version number says.
    QCOMPARE(outcome.stepsRun, GoodsSchema::currentVersion());
    QCOMPARE(outcome.error, QString());
    QCOMPARE(userVersion(m_path), GoodsSchema::currentVersion());
    const QStringList expected {"updateRecordInfo",
                                "mainProductInfo",
                                "mainProductInfoModify",
                                "supplyCateInfo",
                                "childProductInfo",
                                "shopCategoryInfo",
                                "exportInfo"};
    // Compared as sets, since the order in which the tables were created does not matter.
    QCOMPARE(tablesOf(m_path), QSet<QString>(expected.begin(), expected.end()));
    // Ties the list the schema reports about itself to the tables that are really in the file.
    const QStringList tables = GoodsSchema::tables();
    QCOMPARE(QSet<QString>(tables.begin(), tables.end()), tablesOf(m_path));
    // The query sorts by table name, so this list has to be in that order. The extra parentheses
    // keep the preprocessor from splitting the braces at their commas.
    QCOMPARE(indexedTables(m_path),
             (QStringList {"childProductInfo", "mainProductInfo", "mainProductInfoModify"}));
}

void GoodsSchemaTest::tablesHaveTheirColumns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");

    // Only types are compared without case. A default is compared exactly as written, spaces
    // included; that the stopTime expression also works is left to
    // defaultsApplyToOmittedColumns().
    QTest::newRow("updateRecordInfo")
        << "updateRecordInfo"
        << withSpares(idFirst({"account TEXT",
                               "pageNo INTEGER NOT NULL",
                               "pageSize INTEGER NOT NULL",
                               "upddateType INTEGER NOT NULL",
                               "curPageNo INTEGER",
                               "startTime TEXT",
                               "endTime TEXT NOT NULL",
                               "isFinished INTEGER DEFAULT 0",
                               "stopTime TIMESTAMP DEFAULT datetime('now', 'localtime')"}),
                      1,
                      5);
    QTest::newRow("mainProductInfo") << "mainProductInfo" << productColumns();
    QTest::newRow("mainProductInfoModify") << "mainProductInfoModify" << productColumns();
    QTest::newRow("supplyCateInfo")
        << "supplyCateInfo"
        << withSpares(idFirst({"account TEXT",
                               "firstCategoryCode VARCHAR(255) NOT NULL",
                               "firstCategoryName VARCHAR(255) NOT NULL",
                               "secondyCategoryCode VARCHAR(255) NOT NULL",
                               "secondyCategoryName VARCHAR(255) NOT NULL",
                               "thirdCategoryCode VARCHAR(255)",
                               "thirdCategoryName VARCHAR(255)",
                               "fourCategoryCode VARCHAR(255) NOT NULL",
                               "fourCategoryName VARCHAR(255)",
                               "salesChannels VARCHAR(255) NOT NULL"}),
                      1,
                      5);
    QTest::newRow("childProductInfo") << "childProductInfo"
                                      << withSpares(idFirst({"account TEXT",
                                                             "productCode VARCHAR(255) NOT NULL",
                                                             "supplierCode VARCHAR(255)",
                                                             "subCmName VARCHAR(255) NOT NULL",
                                                             "subCmCode VARCHAR(255) NOT NULL",
                                                             "subSupplierCmCode VARCHAR(255)",
                                                             "subPrice VARCHAR(255)",
                                                             "subStock VARCHAR(255)",
                                                             "lastModifyTime VARCHAR(255) NOT NULL",
                                                             "upLoadFail TEXT DEFAULT 0",
                                                             "upLoadFailReson TEXT"}),
                                                    1,
                                                    5);
    // firstCategoryCode is a number here, but text in supplyCateInfo.
    QTest::newRow("shopCategoryInfo")
        << "shopCategoryInfo"
        << withSpares(idFirst({"account TEXT",
                               "firstCategoryName VARCHAR(255) NOT NULL",
                               "firstCategoryCode INTEGER NOT NULL",
                               "firstCategoryImg VARCHAR(255)",
                               "firstCategorySort INTEGER NOT NULL",
                               "categorySet INTEGER",
                               "secondCategory VARCHAR(255)",
                               "secondCategoryName VARCHAR(255)",
                               "secondCategoryCode VARCHAR(255)",
                               "secondCategoryImg VARCHAR(255)",
                               "secondCategorySort INTEGER"}),
                      1,
                      5);
    // Has no id column: the request's own reqID is the primary key.
    QTest::newRow("exportInfo") << "exportInfo"
                                << withSpares({"account TEXT",
                                               "reqID VARCHAR(255) NOT NULL PK",
                                               "fileName VARCHAR(255) NOT NULL",
                                               "fileStoreDirectory TEXT NOT NULL",
                                               "exportTime VARCHAR(255)",
                                               "exportStatus INTEGER NOT NULL"},
                                              1,
                                              5);
}

void GoodsSchemaTest::tablesHaveTheirColumns()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    GoodsSchema::prepare(m_path);
    // Types compare without case (SQLite keeps them as written).
    QStringList expected;
    // Upper-cases the type alone. In "isModified TEXT DEFAULT 0" the blanks are at 10 and 15, so
    // mid(11, 4) is the type and " DEFAULT 0" is kept as it is. "price DECIMAL(15,2)" has no
    // second blank, and -1 takes the rest of the text. A type with a blank inside would be cut
    // short.
    for (const QString &column : qAsConst(columns)) {
        const int blank = column.indexOf(QLatin1Char(' '));
        const int rest = column.indexOf(QLatin1Char(' '), blank + 1);
        const QString type = column.mid(blank + 1, rest < 0 ? -1 : rest - blank - 1);
        expected.append(column.left(blank + 1) + type.toUpper()
                        + (rest < 0 ? QString() : column.mid(rest)));
    }
    // Lists are compared in order, so a column in the wrong place fails too.
    QCOMPARE(columnsOf(m_path, table), expected);
}

void GoodsSchemaTest::uniqueColumnsRefuseASecondRow_data()
{
    // %1 stands for the account, the one value that differs between the two inserts. A unique key
    // that included the account would let the second row in and fail the test.
    QTest::addColumn<QString>("insert");
    QTest::newRow("child product code")
        << "INSERT INTO childProductInfo (account, productCode, subCmName, subCmCode, "
           "lastModifyTime) VALUES ('%1', 'p', 'n', 'SUB-1', 't')";
    QTest::newRow("goods run end time") << "INSERT INTO updateRecordInfo (account, pageNo, "
                                           "pageSize, upddateType, endTime) VALUES ('%1', 1, 20, "
                                           "0, '2024-05-06 10:00:00')";
    // SQLite reports a repeated text primary key as a failed UNIQUE constraint as well, so this
    // row needs no check of its own.
    QTest::newRow("export request") << "INSERT INTO exportInfo (account, reqID, fileName, "
                                       "fileStoreDirectory, exportStatus) VALUES ('%1', 'R1', "
                                       "'f', 'd', 0)";
}

void GoodsSchemaTest::uniqueColumnsRefuseASecondRow()
{
    QFETCH(QString, insert);
    GoodsSchema::prepare(m_path);
    QString error;
    sql(m_path, {insert.arg(QStringLiteral("a"))}, &error);
    // Proves that the first row went in; without it the second insert would have nothing to
    // collide with.
    QCOMPARE(error, QString());
    // Whatever the account, the value may stand only once.
    sql(m_path, {insert.arg(QStringLiteral("b"))}, &error);
    // Looks for the kind of refusal, so a missing NOT NULL value cannot pass for a duplicate.
    QVERIFY2(error.contains(QStringLiteral("UNIQUE")), qPrintable(error));
}

void GoodsSchemaTest::defaultsApplyToOmittedColumns()
{
    GoodsSchema::prepare(m_path);
    // The insert yields no rows, so the result is the row of the SELECT alone. The default is
    // written as the number 0, but the TEXT column turns it into the text '0', which typeof shows.
    QCOMPARE(sql(m_path,
                 {QStringLiteral("INSERT INTO mainProductInfo (account, supplierCode, productCode, "
                                 "createTime) VALUES ('a', 's', 'p', 't')"),
                  QStringLiteral("SELECT typeof(isModified) || ':' || isModified || ',' || "
                                 "typeof(upLoadFail) || ':' || upLoadFail FROM mainProductInfo")}),
             QStringList {"text:0,text:0"});
    // The row is found again by its endTime, a value used nowhere else in this file.
    const QStringList stop
        = sql(m_path,
              {QStringLiteral("INSERT INTO updateRecordInfo (pageNo, pageSize, upddateType, "
                              "endTime) VALUES (1, 1, 0, 'default-stop')"),
               QStringLiteral("SELECT stopTime FROM updateRecordInfo WHERE endTime = "
                              "'default-stop'")});
    QCOMPARE(stop.size(), 1);
    const QDateTime stopTime
        = QDateTime::fromString(stop.first(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Two minutes leave room for a slow run. The default asks for local time; a UTC value would be
    // off by the zone's offset wherever that is not zero.
    QVERIFY2(qAbs(stopTime.secsTo(QDateTime::currentDateTime())) < 120, qPrintable(stop.first()));
}

// With the version set back to 0, prepare() has to go through its steps over tables, columns and
// indexes that already exist. The steps must accept what they find and neither recreate nor empty
// it.
void GoodsSchemaTest::fileOfBeforeTheVersionIsCarriedOverUnchanged()
{
    // The file as the program wrote it before the version was kept: today's tables, columns
    // and indexes, rows in every table, user_version 0.
    GoodsSchema::prepare(m_path);
    QString error;
    // Each table gets a row, so a step that rebuilt or emptied one of them would show in the dump.
    sql(m_path,
        {QStringLiteral("INSERT INTO mainProductInfo (account, supplierCode, productCode, "
                        "cmTitle, price, createTime, isModified, upLoadFailReson) VALUES "
                        "('shop', 'S1', 'P1', '标题', 12.5, 't', '1', '图片过大')"),
         QStringLiteral("INSERT INTO mainProductInfoModify (account, supplierCode, productCode, "
                        "cmTitle, createTime) VALUES ('shop', 'S1', 'P1', '原标题', 't')"),
         QStringLiteral("INSERT INTO childProductInfo (account, productCode, subCmName, "
                        "subCmCode, lastModifyTime, subStock) VALUES ('shop', 'P1', '红', "
                        "'P1-R', 't', '5')"),
         QStringLiteral("INSERT INTO shopCategoryInfo (account, firstCategoryName, "
                        "firstCategoryCode, firstCategorySort) VALUES ('shop', '女装', 3, 1)"),
         QStringLiteral("INSERT INTO supplyCateInfo (account, firstCategoryCode, "
                        "firstCategoryName, secondyCategoryCode, secondyCategoryName, "
                        "fourCategoryCode, salesChannels) VALUES ('shop', 'A', 'a', 'B', 'b', "
                        "'D', '1')"),
         QStringLiteral("INSERT INTO updateRecordInfo (account, pageNo, pageSize, upddateType, "
                        "endTime, stopTime) VALUES ('shop', 3, 20, 1, 'e', 's')"),
         QStringLiteral("INSERT INTO exportInfo (account, reqID, fileName, fileStoreDirectory, "
                        "exportStatus) VALUES ('shop', 'R1', 'f.xls', '/d', 2)"),
         QStringLiteral("PRAGMA user_version = 0")},
        &error);
    // A failed insert would leave a table empty and quietly weaken the comparison.
    QCOMPARE(error, QString());
    const QStringList before = dump(m_path);

    const GoodsSchema::Outcome outcome = GoodsSchema::prepare(m_path);
    QCOMPARE(outcome.version, GoodsSchema::currentVersion());
    QCOMPARE(outcome.error, QString());
    // The dump does not contain the version, hence this separate check that it was raised again.
    QCOMPARE(userVersion(m_path), GoodsSchema::currentVersion());
    QCOMPARE(dump(m_path), before);
}

void GoodsSchemaTest::olderReleaseFileGainsWhatItLacksAndKeepsItsRows()
{
    QStringList older = olderFile();
    // With this, both product tables exist in the older shape, so the column has to be added
    // twice.
    older.append(olderProductTable(QStringLiteral("mainProductInfoModify")));
    older.append(QStringLiteral(
        "INSERT INTO mainProductInfoModify (account, supplierCode, productCode, createTime) "
        "VALUES ('shop', 'S1', 'P1', 't1')"));
    QString error;
    sql(m_path, older, &error);
    QCOMPARE(error, QString());

    const GoodsSchema::Outcome outcome = GoodsSchema::prepare(m_path);
    QCOMPARE(outcome.version, GoodsSchema::currentVersion());
    QCOMPARE(outcome.error, QString());
    QCOMPARE(userVersion(m_path), GoodsSchema::currentVersion());

    // The same rows in the same order, NULLs and non-ASCII text included.
    QCOMPARE(sql(m_path, {QLatin1String(kOlderRows)}), kOlderRowsValue);
    QCOMPARE(sql(m_path, {QStringLiteral("SELECT productCode FROM mainProductInfoModify")}),
             QStringList {"P1"});
    // SQLite appends an added column at the end, so here it stands behind spare9. In a new file it
    // comes before the spares, so productColumns() would not match these tables.
    for (const char *table : {"mainProductInfo", "mainProductInfoModify"})
        QCOMPARE(columnsOf(m_path, QLatin1String(table)).last(),
                 QStringLiteral("upLoadFailReson TEXT"));
    // The added column has no default, so both older rows hold a real NULL and not an empty text.
    QCOMPARE(sql(m_path, {QStringLiteral("SELECT typeof(upLoadFailReson) FROM mainProductInfo")}),
             (QStringList {"null", "null"}));
    // The two product tables were there already; the other five are new.
    QCOMPARE(tablesOf(m_path).size(), 7);
    // The product tables get their index even though they were not created by this run.
    QCOMPARE(indexedTables(m_path),
             (QStringList {"childProductInfo", "mainProductInfo", "mainProductInfoModify"}));
}

void GoodsSchemaTest::preparedFileRunsNoStep_data()
{
    QTest::addColumn<int>("laterBy");
    QTest::newRow("current version") << 0;
    // One version above the known one stands for a file that a newer program has already changed.
    QTest::newRow("written by a later release") << 1;
}

void GoodsSchemaTest::preparedFileRunsNoStep()
{
    QFETCH(int, laterBy);
    GoodsSchema::prepare(m_path);
    const int version = GoodsSchema::currentVersion() + laterBy;
    // An index gone from a file of this version stays gone: no step may run again.
    sql(m_path,
        {QStringLiteral("PRAGMA user_version = %1").arg(version),
         QStringLiteral("DROP INDEX mainProductInfo_account_code")});
    const QStringList before = dump(m_path);

    // data_version, read on a connection that stays open, moves with every commit of another.
    Probe watcher(m_path);
    // The number means something only when compared with an earlier reading on the same
    // connection, so the watcher has to stay open across prepare().
    const QString dataVersion = watcher.one(QStringLiteral("PRAGMA data_version"));
    const GoodsSchema::Outcome outcome = GoodsSchema::prepare(m_path);
    // Stricter than the dump: even a commit that wrote the same content again would move this
    // number.
    QCOMPARE(watcher.one(QStringLiteral("PRAGMA data_version")), dataVersion);

    QCOMPARE(outcome.stepsRun, 0);
    // The version reported is the one found in the file, also when it is higher than the program's
    // own.
    QCOMPARE(outcome.version, version);
    QCOMPARE(outcome.error, QString());
    QCOMPARE(dump(m_path), before);
}

void GoodsSchemaTest::failingStepLeavesTheFileAtItsLastGoodVersion_data()
{
    // The obstacle makes one step fail and the removal clears it away. As the file starts at 0,
    // keptVersion is both the last good version and the number of steps that succeeded.
    QTest::addColumn<QStringList>("obstacle");
    QTest::addColumn<QStringList>("removal");
    QTest::addColumn<int>("keptVersion");
    QTest::addColumn<QStringList>("keptTables");

    // The tables step creates six tables before it meets the index named as the seventh.
    QTest::newRow("index named as a missing table")
        << QStringList {"CREATE INDEX exportInfo ON mainProductInfo (cmTitle)"}
        << QStringList {"DROP INDEX exportInfo"} << 0 << QStringList {"mainProductInfo"};
    // The tables step takes the view for the table; adding the column to it fails after the
    // column went into mainProductInfo.
    QTest::newRow("view in place of the product copy")
        << QStringList {"CREATE VIEW mainProductInfoModify AS SELECT id, account, productCode FROM "
                        "mainProductInfo"}
        << QStringList {"DROP VIEW mainProductInfoModify",
                        olderProductTable(QStringLiteral("mainProductInfoModify"))}
        << 1
        << QStringList {"updateRecordInfo",
                        "mainProductInfo",
                        "supplyCateInfo",
                        "childProductInfo",
                        "shopCategoryInfo",
                        "exportInfo"};
}

// Shows that a step is all or nothing and that a later call takes up the work at the step that
// failed.
void GoodsSchemaTest::failingStepLeavesTheFileAtItsLastGoodVersion()
{
    QFETCH(QStringList, obstacle);
    QFETCH(QStringList, removal);
    QFETCH(int, keptVersion);
    QFETCH(QStringList, keptTables);
    QString error;
    // The obstacle comes last, since both kinds refer to the mainProductInfo table made by the
    // older file.
    sql(m_path, olderFile() + obstacle, &error);
    QCOMPARE(error, QString());
    // The older table's columns, read before prepare(). The local name hides the function
    // productColumns(), which describes the current layout.
    const QStringList productColumns = columnsOf(m_path, QStringLiteral("mainProductInfo"));

    // Has to be announced before the call. Qt Test fails the case if the warning does not come, so
    // this also checks the text: a kept version of 0 expects "step to version 1", and 1 expects
    // "step to version 2".
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("commidity.db schema: step to version "
                                                           "%1 .* failed and was rolled back")
                                                .arg(keptVersion + 1)));
    const GoodsSchema::Outcome outcome = GoodsSchema::prepare(m_path);
    QCOMPARE(outcome.version, keptVersion);
    // The failed step is not counted.
    QCOMPARE(outcome.stepsRun, keptVersion);
    QVERIFY(!outcome.error.isEmpty());

    QCOMPARE(userVersion(m_path), keptVersion);
    // In the first row the six tables created before the failure must be gone again, leaving the
    // older one alone. In the second the first step stands, and the view is not listed as a table.
    QCOMPARE(tablesOf(m_path), QSet<QString>(keptTables.begin(), keptTables.end()));
    // In the second row the new column had already gone in here, so this shows that it was rolled
    // back too.
    QCOMPARE(columnsOf(m_path, QStringLiteral("mainProductInfo")), productColumns);
    // The first obstacle is an index on cmTitle, which this search does not match, so the list is
    // empty in both rows.
    QCOMPARE(indexedTables(m_path), QStringList());
    QCOMPARE(sql(m_path, {QLatin1String(kOlderRows)}), kOlderRowsValue);

    // Once the obstacle is gone, the next opening carries the file on.
    sql(m_path, removal, &error);
    // The string was still empty from the setup, so an error here can only come from the removal.
    QCOMPARE(error, QString());
    // Starts from the kept version. In the second row the step that creates tables is not
    // repeated, which is why the removal has to put the older mainProductInfoModify in place
    // itself.
    QCOMPARE(GoodsSchema::prepare(m_path).version, GoodsSchema::currentVersion());
    QCOMPARE(tablesOf(m_path).size(), 7);
    QCOMPARE(sql(m_path, {QLatin1String(kOlderRows)}), kOlderRowsValue);
}

void GoodsSchemaTest::unopenableFileIsReported()
{
    // A folder where the file should be: SQLite cannot open it, whoever runs the test.
    QVERIFY(QDir().mkpath(m_path));
    // Has to stand before the call, and the case fails if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("commidity.db schema: cannot open")));
    const GoodsSchema::Outcome outcome = GoodsSchema::prepare(m_path);
    // -1 tells a file that could not be opened from a new one, whose version is 0.
    QCOMPARE(outcome.version, -1);
    QVERIFY(!outcome.error.isEmpty());
    // init() removes files but not folders, so a folder left here would be in the way of a later
    // run with the same number.
    QVERIFY(QDir(m_path).removeRecursively());
}

TORAVI_TEST_CLASS(GoodsSchemaTest)
#include "GoodsSchemaTest.moc"
