/*
 * Checks webDownloadAccess, the store of download records, against the SQLite file in the current
 * user's folder. init() sets the account and empties the table, and the cases then store, load,
 * modify and delete through the store. A second raw connection from rawDb() works past the store:
 * it plants another account's row, adds a trigger that refuses inserts and reads a row directly.
 * The store is one shared instance, so the same object serves the cases one after another.
 */
#include "web/webDownloadAccess.h"
#include "app/CommonData.h"
#include "tests/support/TestSupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QtTest>

namespace {

const char kAccount[] = "web_shop";

// Worked out on every call, since the folder belongs to the current user; set the account before
// calling rawDb().
QString dbPath()
{
    return CommonData::getInstance()->getCurUserDir() + QStringLiteral("/webDownload.db");
}

// A second connection of our own, to look at and prepare the file behind the store's back.
QSqlDatabase rawDb()
{
    const QString name = QStringLiteral("webDownloadTestRaw");
    // addDatabase() with a name in use would replace that connection, so an existing one is taken
    // up again.
    QSqlDatabase db = QSqlDatabase::contains(name)
        ? QSqlDatabase::database(name)
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(dbPath());
    db.open();
    return db;
}

// id stays empty, since the store hands it out on insert. Times are written year first, so that
// text order equals time order.
DownloadRecordStr record(const QString &file, const QString &time, qint64 size = 10)
{
    DownloadRecordStr r;
    r.state = 3;
    r.filePath = file;
    r.url = QStringLiteral("https://files.example/") + file;
    r.time = time;
    r.fileSize = size;
    return r;
}

} // namespace

class WebDownloadAccessTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void refusedWithoutAccount();
    void storesAndLoadsUnchanged();
    void otherAccountsAreUntouched();
    void modifyChangesOnlyAllowedColumns();
    void failedInsertGivesNoId();
};

void WebDownloadAccessTest::init()
{
    // Each case starts from an empty history of its account.
    userinfo_t info;
    info.userName = QLatin1String(kAccount);
    CommonData::getInstance()->setUserInfo(info);
    // There is no WHERE, so rows of other accounts left by a stopped case go too. If this fails,
    // Qt Test skips the case.
    QVERIFY(QSqlQuery(rawDb()).exec(QStringLiteral("DELETE FROM webDownloadRecord")));
}

void WebDownloadAccessTest::refusedWithoutAccount()
{
    CommonData::getInstance()->setUserInfo(userinfo_t());
    webDownloadAccess *store = webDownloadAccess::getInstance();
    DownloadRecordStr r = record(QStringLiteral("a.txt"), QStringLiteral("2026-12-01 10:00:00"));
    // A refusal is the text null, not an empty string; toLongLong() turns it into 0, which is why
    // the id checks ask for more than 0.
    QCOMPARE(store->storeDownloadRecord(r), QStringLiteral("null"));
    QVector<DownloadRecordStr> loaded;
    store->getDownloadRecord(loaded);
    QVERIFY(loaded.isEmpty());

    // The login makes the account's file; the store made before it serves that account.
    userinfo_t info;
    info.userName = QLatin1String(kAccount);
    CommonData::getInstance()->setUserInfo(info);
    QVERIFY(QFile::exists(dbPath()));
    store->getDownloadRecord(loaded);
    QVERIFY(loaded.isEmpty());
    const QString id = store->storeDownloadRecord(r);
    QVERIFY(id.toLongLong() > 0);
    store->deleteDownloadRecord(id);
    store->getDownloadRecord(loaded);
    QVERIFY(loaded.isEmpty());
}

void WebDownloadAccessTest::storesAndLoadsUnchanged()
{
    webDownloadAccess *store = webDownloadAccess::getInstance();
    // 7516192781, too large for 32 bits; a cut to the low 32 would load as 3221225485.
    const qint64 big = 7LL * 1024 * 1024 * 1024 + 13;
    // The quote would end an SQL literal and %1 would be filled by a QString::arg(), if the store
    // built its statements from text.
    DownloadRecordStr older = record(
        QStringLiteral("/tmp/o'brien %1 ;drop.txt"), QStringLiteral("2026-12-02 09:59:59"), big);
    older.url = QStringLiteral("https://files.example/a?x='1';y=%20%2"); // quote, %digit, ;
    older.state = 1;
    DownloadRecordStr newer
        = record(QStringLiteral("/tmp/新文件.pdf"), QStringLiteral("2026-12-02 10:00:00"));
    const QString olderId = store->storeDownloadRecord(older);
    const QString newerId = store->storeDownloadRecord(newer);
    QVERIFY(olderId.toLongLong() > 0);
    QCOMPARE(newerId.toLongLong(), olderId.toLongLong() + 1);
    QVERIFY(older.id.isEmpty()); // the caller puts the id in

    QVector<DownloadRecordStr> loaded;
    store->getDownloadRecord(loaded);
    QCOMPARE(loaded.size(), 2);
    QCOMPARE(loaded.at(0).id, newerId);
    QCOMPARE(loaded.at(0).filePath, newer.filePath);
    QCOMPARE(loaded.at(1).id, olderId);
    QCOMPARE(loaded.at(1).filePath, older.filePath);
    QCOMPARE(loaded.at(1).url, older.url);
    QCOMPARE(loaded.at(1).fileSize, big);
    QCOMPARE(loaded.at(1).state, 1);
    QCOMPARE(loaded.at(1).time, older.time);

    store->deleteDownloadRecord(olderId);
    store->deleteDownloadRecord(newerId);
}

void WebDownloadAccessTest::otherAccountsAreUntouched()
{
    QSqlDatabase db = rawDb();
    QSqlQuery insert(db);
    QVERIFY(insert.exec(QStringLiteral(
        "INSERT INTO webDownloadRecord (account, state, filePath, fileSize, url, time) "
        "VALUES ('other_shop', 0, '/tmp/theirs.bin', 5, 'https://x/', '2026-12-03 08:00:00')")));
    const QString theirs = insert.lastInsertId().toString();

    webDownloadAccess *store = webDownloadAccess::getInstance();
    QVector<DownloadRecordStr> loaded;
    store->getDownloadRecord(loaded);
    QVERIFY(loaded.isEmpty());
    // The id is right but the account is not, so neither call may touch the row.
    store->modifyDownloadRecord(theirs, {QStringLiteral("state")}, {QStringLiteral("3")});
    store->deleteDownloadRecord(theirs);

    QSqlQuery check(db);
    QVERIFY(check.exec(QStringLiteral("SELECT state FROM webDownloadRecord WHERE id = ") + theirs));
    // No row here would mean the delete got through, and a state of 3 that the change did.
    QVERIFY(check.next());
    QCOMPARE(check.value(0).toInt(), 0);
    QVERIFY(
        QSqlQuery(db).exec(QStringLiteral("DELETE FROM webDownloadRecord WHERE id = ") + theirs));
}

void WebDownloadAccessTest::modifyChangesOnlyAllowedColumns()
{
    webDownloadAccess *store = webDownloadAccess::getInstance();
    DownloadRecordStr r
        = record(QStringLiteral("/tmp/m.txt"), QStringLiteral("2026-12-04 08:00:00"));
    const QString id = store->storeDownloadRecord(r);
    // Names and values pair up by position: state gets 2, filePath the quoted path, fileSize
    // 5000000000.
    store->modifyDownloadRecord(
        id,
        {QStringLiteral("state"), QStringLiteral("filePath"), QStringLiteral("fileSize")},
        {QStringLiteral("2"), QStringLiteral("/tmp/m'(1).txt"), QStringLiteral("5000000000")});
    // Not a column the controller changes, and an id that does not exist.
    store->modifyDownloadRecord(id, {QStringLiteral("account")}, {QStringLiteral("thief")});
    store->modifyDownloadRecord(
        QString::number(id.toLongLong() + 100), {QStringLiteral("state")}, {QStringLiteral("1")});
    store->modifyDownloadRecord(id, {}, {});

    QVector<DownloadRecordStr> loaded;
    store->getDownloadRecord(loaded);
    // Had account been written, the row would now be thief's and the list empty; had the call with
    // the unknown id struck this row, state would be 1.
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(loaded.at(0).state, 2);
    QCOMPARE(loaded.at(0).filePath, QStringLiteral("/tmp/m'(1).txt"));
    QCOMPARE(loaded.at(0).fileSize, 5000000000LL);
    store->deleteDownloadRecord(id);
}

void WebDownloadAccessTest::failedInsertGivesNoId()
{
    webDownloadAccess *store = webDownloadAccess::getInstance();
    DownloadRecordStr good
        = record(QStringLiteral("/tmp/g.txt"), QStringLiteral("2026-12-05 08:00:00"));
    const QString goodId = store->storeDownloadRecord(good);
    QVERIFY(goodId.toLongLong() > 0);

    QSqlDatabase db = rawDb();
    // The trigger sits in the file, so it also holds for the store's own connection, and only for
    // the url refuse. ABORT fails the insert and leaves earlier rows alone.
    QVERIFY(QSqlQuery(db).exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON webDownloadRecord WHEN NEW.url = 'refuse' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    DownloadRecordStr bad = good;
    bad.url = QStringLiteral("refuse");
    QCOMPARE(store->storeDownloadRecord(bad), QStringLiteral("null"));
    // It would outlast this run, and the next CREATE TRIGGER would then fail.
    QVERIFY(QSqlQuery(db).exec(QStringLiteral("DROP TRIGGER refuse")));

    QVector<DownloadRecordStr> loaded;
    store->getDownloadRecord(loaded);
    QCOMPARE(loaded.size(), 1);
    store->deleteDownloadRecord(goodId);
}

TORAVI_TEST_CLASS(WebDownloadAccessTest)
#include "WebDownloadAccessTest.moc"
