/*
 * Drives the store writer directly: a test feeds it download pages as JSON or edit chunks as
 * lists, then reads the tables back with SQL. A paged download starts with stopLoaddown(13, true);
 * pages are collected and written in batches until an empty or short page, a given-up page, a
 * failed write or a pause ends the run. mainProductListFinshed then reports the codes in argument
 * 0 and, in argument 2, 1 for complete or 0 for unfinished. Edit chunks answer with finished
 * instead. The calls do their work before they return, so checks follow at once; only the idle
 * copy of the log needs the event loop.
 */
#include "GoodsStoreFixture.h"

#include "commodity/data/GoodsTables.h"
#include "commodity/data/StoreCommidityData.h"
#include "commodity/data/goodsApi.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QSignalSpy>
#include <QSqlQuery>

#include <sqlite3.h>

using namespace GoodsStoreFixture;
using GoodsTables::downloadColumns;

namespace {

QSharedPointer<QJsonObject> shared(const QJsonObject &object)
{
    return QSharedPointer<QJsonObject>::create(object);
}

// Page number, page size, update type and time range travel inside the object; the remaining
// arguments are the same for all pages here.
void feed(Writer &writer, const QJsonObject &object)
{
    writer->dataReadyDp(3, 0, shared(object), -1);
}

QString mainValue(const QString &code, const QString &column)
{
    const QVector<QStringList> rows = sql(
        QStringLiteral("SELECT %1 FROM mainProductInfo WHERE productCode = ?").arg(column), {code});
    return rows.isEmpty() ? QStringLiteral("<none>") : rows.first().value(0);
}

// The newest download record: isFinished, pageNo, upddateType.
QStringList lastRecord()
{
    const QVector<QStringList> rows = sql(QStringLiteral(
        "SELECT isFinished, pageNo, upddateType FROM updateRecordInfo ORDER BY id DESC LIMIT 1"));
    // Without any record the list is empty, so a comparison fails instead of reading a row that is
    // not there.
    return rows.isEmpty() ? QStringList() : rows.first();
}

// Only parent and code matter to the tests; name and time are fillers. The account is the
// logged-in one, as for rows the writer stores.
void insertChild(const QString &parent, const QString &code)
{
    sql(QStringLiteral("INSERT INTO childProductInfo (account, productCode, subCmName, subCmCode, "
                       "lastModifyTime) VALUES (?, ?, 'sku', ?, 't')"),
        {QLatin1String(kAccount), parent, code});
}

// The log's last frame and the last frame copied back into the file, from the log's index.
QPair<quint32, quint32> logFrames()
{
    // In write-ahead mode SQLite keeps this index beside the database file. If it cannot be read,
    // the result is {0, 0}, which looks like a log fully copied back, so callers must also check
    // that the first number is large enough.
    QFile index(databasePath() + QStringLiteral("-shm"));
    if (!index.open(QIODevice::ReadOnly))
        return {0, 0};
    // The index starts with two copies of a 48-byte header, and the count of frames copied back
    // follows at byte 96. With its 4 bytes that makes 100, the least that has to be read.
    const QByteArray head = index.read(100);
    if (head.size() < 100)
        return {0, 0};
    quint32 last = 0;
    quint32 copied = 0;
    // The index is stored in the machine's own byte order, so the bytes are copied as they are.
    // Offset 16 of the first header holds the last valid frame.
    memcpy(&last, head.constData() + 16, sizeof last);
    memcpy(&copied, head.constData() + 96, sizeof copied);
    return {last, copied};
}

// How the file lies after a download: its free pages, and the places where the next leaf page
// of the product table is not the next page of the file.
struct Layout
{
    // Starts at -1 so that a layout that could not be read is not mistaken for a file without free
    // pages.
    qint64 freePages = -1;
    int leaves = 0;
    int breaks = 0;
};

// Uses a plain SQLite connection of its own and closes it on each way out. Whatever cannot be read
// keeps its default: freePages -1, leaves 0.
Layout productTableLayout()
{
    Layout layout;
    sqlite3 *db = nullptr;
    if (sqlite3_open(databasePath().toUtf8().constData(), &db) != SQLITE_OK) {
        // SQLite may hand out a handle even when opening fails, and it has to be closed then too;
        // closing a null handle does nothing.
        sqlite3_close(db);
        return layout;
    }
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA freelist_count", -1, &statement, nullptr);
    // A failed prepare leaves the statement null, hence the check before stepping. Finalizing null
    // afterwards is harmless.
    if (statement && sqlite3_step(statement) == SQLITE_ROW)
        layout.freePages = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    statement = nullptr;
    // dbstat exists only if SQLite was built with it; otherwise the prepare fails and leaves stays
    // 0. Sorting by path gives the pages in tree order, which is the order in which a table walk
    // visits them.
    sqlite3_prepare_v2(db,
                       "SELECT pageno FROM dbstat WHERE name = 'mainProductInfo' AND pagetype = "
                       "'leaf' ORDER BY path",
                       -1,
                       &statement,
                       nullptr);
    // -1 means that no leaf has been seen yet, so the first one never counts as a break.
    qint64 previous = -1;
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        const qint64 page = sqlite3_column_int64(statement, 0);
        // Leaves on pages 5, 6, 9 and 10 give one break, from 6 to 9, where 7 was expected.
        if (previous >= 0 && page != previous + 1)
            ++layout.breaks;
        previous = page;
        ++layout.leaves;
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return layout;
}

} // namespace

class StoreWriterTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { login(); }
    // Emptying the tables before each test lets the checks count whole tables without filtering
    // out rows of an earlier test.
    void init() { clearTables(); }

    // Checks that the writer, once idle, moves its log into the database file by itself. Otherwise
    // the log would keep its content for as long as another connection stays open.
    void idleWriterCopiesItsLogBack()
    {
        // A reader stays open, as the list's connection does, so no close copies the log back.
        sqlite3 *reader = nullptr;
        QCOMPARE(sqlite3_open(databasePath().toUtf8().constData(), &reader), SQLITE_OK);
        // Opening alone does not touch the file; this first read makes the connection take part in
        // the log. The statement runs to its end, so no read transaction stays open to hold the
        // copying up.
        sqlite3_exec(reader, "SELECT count(*) FROM mainProductInfo", nullptr, nullptr, nullptr);
        {
            Writer writer;
            writer->stopLoaddown(13, true);
            feed(writer, page(1, 50, QStringLiteral("0"), products(QStringLiteral("P"), 0, 50)));
            // The empty page ends the run, so the 50 collected products are written now.
            feed(writer, page(2, 50, QStringLiteral("0"), QJsonArray()));
            QCOMPARE(count(QStringLiteral("mainProductInfo")), 50);
            const auto written = logFrames();
            // Right after the download there must be frames that are not copied yet, or the wait
            // below would prove nothing.
            QVERIFY(written.first > written.second);
            // Waiting runs the event loop, which gives the writer the chance to do its idle work.
            QTRY_VERIFY_WITH_TIMEOUT(logFrames().second == logFrames().first, 5000);
            // Rules out that the two numbers are equal merely because the index was unreadable or
            // the log had started again from zero.
            QVERIFY(logFrames().first >= written.first);
        }
        sqlite3_close(reader);
    }

    void fullDownloadStoresEachProductOnceAndFinishes()
    {
        Writer writer;
        QSignalSpy ends(writer.store.get(), &StoreCommidityData::mainProductListFinshed);
        QSignalSpy cleared(writer.store.get(), &StoreCommidityData::clearData);
        // Stands for goods of an earlier download, which a full download has to remove.
        insertProduct(QStringLiteral("OLD"));
        writer->stopLoaddown(13, true);
        // The first page comes twice, as the downloader's first window asks for it again.
        feed(writer, page(1, 20, QStringLiteral("0"), products(QStringLiteral("P"), 0, 20)));
        // The same 20 codes again must not give second rows. With pages 2 to 5 covering P20 to
        // P99, 100 different products are fed.
        feed(writer, page(1, 20, QStringLiteral("0"), products(QStringLiteral("P"), 0, 20)));
        for (int p = 2; p <= 5; ++p)
            feed(writer,
                 page(p, 20, QStringLiteral("0"), products(QStringLiteral("P"), (p - 1) * 20, 20)));
        QCOMPARE(count(QStringLiteral("mainProductInfo")), 0); // still collecting
        // An empty page is the end of the list: what was collected is written, and the record is
        // closed with page 6 although that page held nothing.
        feed(writer, page(6, 20, QStringLiteral("0"), QJsonArray()));

        QCOMPARE(cleared.count(), 1);
        QCOMPARE(count(QStringLiteral("mainProductInfo")), 100);
        QCOMPARE(count(QStringLiteral("mainProductInfo"), QStringLiteral("productCode = 'OLD'")),
                 0);
        QCOMPARE(lastRecord(), (QStringList {"1", "6", "all"}));
        QCOMPARE(ends.count(), 1);
        QCOMPARE(ends.first().at(2).toInt(), 1);
        // Every stored code is reported, not only the first 30.
        QCOMPARE(ends.first().at(0).toStringList().size(), 120);
        QCOMPARE(mainValue(QStringLiteral("P7"), QStringLiteral("price")), QStringLiteral("12.5"));
        QCOMPARE(mainValue(QStringLiteral("P7"), QStringLiteral("isModified")),
                 QStringLiteral("0"));
    }

    void twentyFullPagesMakeOneBatch()
    {
        Writer writer;
        writer->stopLoaddown(13, true);
        for (int p = 1; p <= 19; ++p)
            feed(writer,
                 page(p, 20, QStringLiteral("0"), products(QStringLiteral("B"), (p - 1) * 20, 20)));
        // 19 pages hold 380 products, and none of them is in the table until the twentieth page
        // completes the batch.
        QCOMPARE(count(QStringLiteral("mainProductInfo")), 0);
        feed(writer, page(20, 20, QStringLiteral("0"), products(QStringLiteral("B"), 380, 20)));
        QCOMPARE(count(QStringLiteral("mainProductInfo")), 400);
        // The record moves on with the stored batch. Page 20 with isFinished 0 is the point from
        // which an interrupted run can go on.
        QCOMPARE(lastRecord(), (QStringList {"0", "20", "all"}));
        // Page 21 opens the next batch and is only collected, so the table stays at 400.
        feed(writer, page(21, 20, QStringLiteral("0"), products(QStringLiteral("B"), 400, 20)));
        QCOMPARE(count(QStringLiteral("mainProductInfo")), 400);
    }

    // A full download may remove the old goods only once it has something to put in their place.
    // If the first page is given up, the stored product survives and the run still reports its
    // end, as unfinished.
    void givenUpFirstPageLeavesStoredGoodsIntact()
    {
        Writer writer;
        QSignalSpy ends(writer.store.get(), &StoreCommidityData::mainProductListFinshed);
        QSignalSpy cleared(writer.store.get(), &StoreCommidityData::clearData);
        insertProduct(QStringLiteral("KEEP"));
        writer->stopLoaddown(13, true);
        QJsonObject failed = page(1, 20, QStringLiteral("0"), QJsonArray());
        // A given-up page here has no result list at all, only the flag.
        failed.remove(QStringLiteral("resultInfo"));
        failed.insert(QStringLiteral("pageFailed"), true);
        feed(writer, failed);

        QCOMPARE(cleared.count(), 0);
        QCOMPARE(count(QStringLiteral("mainProductInfo")), 1);
        QCOMPARE(ends.count(), 1);
        QCOMPARE(ends.first().at(2).toInt(), 0);
        QCOMPARE(count(QStringLiteral("updateRecordInfo"), QStringLiteral("isFinished = 1")), 0);
    }

    void givenUpLaterPageStoresWhatCameBeforeAndDropsTheRest()
    {
        Writer writer;
        QSignalSpy ends(writer.store.get(), &StoreCommidityData::mainProductListFinshed);
        writer->stopLoaddown(13, true);
        for (int p = 1; p <= 3; ++p)
            feed(writer,
                 page(p, 20, QStringLiteral("0"), products(QStringLiteral("G"), (p - 1) * 20, 20)));
        // This page keeps its empty result list. Without the flag it would look like the regular
        // end of the list and close the download as complete after 60 products.
        QJsonObject failed = page(4, 20, QStringLiteral("0"), QJsonArray());
        failed.insert(QStringLiteral("pageFailed"), true);
        feed(writer, failed);
        // Pages of the same window that came after the failed one would leave a gap.
        feed(writer, page(5, 20, QStringLiteral("0"), products(QStringLiteral("G"), 80, 5)));

        QCOMPARE(count(QStringLiteral("mainProductInfo")), 60);
        // The record names page 3, the last one stored, not the failed page 4, so the resumed run
        // knows where to go on.
        QCOMPARE(lastRecord(), (QStringList {"0", "3", "all"}));
        QCOMPARE(ends.count(), 1);
        QCOMPARE(ends.first().at(2).toInt(), 0);
        QCOMPARE(ends.first().at(0).toStringList().size(), 60);

        // The resumed run goes on from page 4 of the same download.
        writer->stopLoaddown(13, true);
        // Page 4 brings G60 to G79 and the short page 5 brings G80 to G84, so 60 + 20 + 5 = 85.
        // The 60 rows from before the failure must not be wiped when the run starts again.
        feed(writer, page(4, 20, QStringLiteral("0"), products(QStringLiteral("G"), 60, 20)));
        feed(writer, page(5, 20, QStringLiteral("0"), products(QStringLiteral("G"), 80, 5)));
        QCOMPARE(count(QStringLiteral("mainProductInfo")), 85);
        // The resumed run completes the existing record instead of adding a second one.
        QCOMPARE(count(QStringLiteral("updateRecordInfo")), 1);
        QCOMPARE(lastRecord(), (QStringList {"1", "5", "all"}));
        QCOMPARE(ends.count(), 2);
        QCOMPARE(ends.last().at(2).toInt(), 1);
    }

    void fullDiskEndsTheRunUnfinishedAndSaysSo()
    {
        Writer writer;
        QSignalSpy ends(writer.store.get(), &StoreCommidityData::mainProductListFinshed);
        QSignalSpy stops(writer.store.get(), &StoreCommidityData::runStopped);
        writer->stopLoaddown(13, true);
        for (int p = 1; p <= 20; ++p)
            feed(writer,
                 page(p, 20, QStringLiteral("0"), products(QStringLiteral("F"), (p - 1) * 20, 20)));
        QCOMPARE(count(QStringLiteral("mainProductInfo")), 400);

        // The file may not grow by one page more on the writer's own connection: every write
        // that needs room fails as on a full disk.
        QSqlQuery limit(QSqlDatabase::database(QStringLiteral("writer-under-test"), false));
        QVERIFY(limit.exec(QStringLiteral("PRAGMA page_count")) && limit.next());
        // Taking the present page count as the limit leaves the stored 400 products readable while
        // the file cannot grow.
        const qint64 pages = limit.value(0).toLongLong();
        QVERIFY(limit.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)));
        // These 20 pages complete a batch, and writing it is what fails.
        for (int p = 21; p <= 40; ++p)
            feed(writer,
                 page(p, 20, QStringLiteral("0"), products(QStringLiteral("F"), (p - 1) * 20, 20)));
        // Comes after the run has ended: it must neither be stored nor cause a second end signal.
        feed(writer, page(41, 20, QStringLiteral("0"), products(QStringLiteral("F"), 800, 5)));

        // Nothing of the batch is kept, the run stays unfinished and says why.
        QCOMPARE(count(QStringLiteral("mainProductInfo")), 400);
        // Still page 20, the last batch that was really stored; a higher number would make the
        // resumed run skip products.
        QCOMPARE(lastRecord(), (QStringList {"0", "20", "all"}));
        QCOMPARE(ends.count(), 1);
        QCOMPARE(ends.first().at(2).toInt(), 0);
        QCOMPARE(stops.count(), 1);
        QCOMPARE(stops.first().at(0).toInt(), int(goodsApi::StopDiskFull));

        // With room again the resumed run completes.
        QVERIFY(limit.exec(QStringLiteral("PRAGMA max_page_count = 1073741823")));
        writer->stopLoaddown(13, true);
        for (int p = 21; p <= 40; ++p)
            feed(writer,
                 page(p, 20, QStringLiteral("0"), products(QStringLiteral("F"), (p - 1) * 20, 20)));
        feed(writer, page(41, 20, QStringLiteral("0"), products(QStringLiteral("F"), 800, 5)));
        // 400 from before the failure, 400 from pages 21 to 40 and 5 from the short last page.
        QCOMPARE(count(QStringLiteral("mainProductInfo")), 805);
        QCOMPARE(lastRecord(), (QStringList {"1", "41", "all"}));
        // The completed run adds no further stop, so the count stays at the one from the full
        // disk.
        QCOMPARE(stops.count(), 1);
    }

    // One row with an empty code is left out while its neighbours on the same page are stored.
    // Three items on a page of 20 make it the last page, so they are written at once.
    void rowWithoutItsCodeIsNeverStored()
    {
        Writer writer;
        writer->stopLoaddown(13, true);
        QJsonArray items = products(QStringLiteral("N"), 0, 3);
        QJsonObject blank = items.at(1).toObject();
        blank.insert(QStringLiteral("productCode"), QString());
        // at() returned a copy, so the changed object has to be put back into the array.
        items.replace(1, blank);
        feed(writer, page(1, 20, QStringLiteral("0"), items));
        QCOMPARE(
            sql(QStringLiteral("SELECT productCode FROM mainProductInfo ORDER BY productCode")),
            (QVector<QStringList> {{items.at(0).toObject().value("productCode").toString()},
                                   {items.at(2).toObject().value("productCode").toString()}}));
    }

    // Update type 1 asks for changes only and is recorded as sub, type 0 as all. A missing start
    // time must not turn such a run into a full download: the kept product and three new ones make
    // 4.
    void updateWithoutStartTimeNeverWipes()
    {
        Writer writer;
        QSignalSpy cleared(writer.store.get(), &StoreCommidityData::clearData);
        insertProduct(QStringLiteral("KEEP"));
        writer->stopLoaddown(13, true);
        feed(writer,
             page(1, 20, QStringLiteral("1"), products(QStringLiteral("U"), 0, 3), QString()));
        QCOMPARE(cleared.count(), 0);
        QCOMPARE(count(QStringLiteral("mainProductInfo")), 4);
        QCOMPARE(lastRecord(), (QStringList {"1", "1", "sub"}));
    }

    void overwriteSwitchDecidesAboutLocalEdits_data()
    {
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<int>("trigger");
        // With overwriting on, both trigger values must lead to the same result.
        QTest::newRow("overwrite, trigger 0") << true << 0;
        QTest::newRow("overwrite, trigger 1") << true << 1;
        QTest::newRow("skip") << false << 0;
    }

    void overwriteSwitchDecidesAboutLocalEdits()
    {
        QFETCH(bool, overwrite);
        QFETCH(int, trigger);
        // E1 carries a local edit: it is marked as modified and gets a copy in the modify table
        // below. N1 has no edit and is overwritten whatever the switch says.
        insertProduct(QStringLiteral("E1"),
                      {{QStringLiteral("cmTitle"), QStringLiteral("local title")},
                       {QStringLiteral("isModified"), QStringLiteral("1")}});
        insertProduct(QStringLiteral("N1"));
        sql(QStringLiteral("INSERT INTO mainProductInfoModify (account, supplierCode, productCode, "
                           "createTime, cmTitle) VALUES (?, 'S1', 'E1', 't', 'server title')"),
            {QLatin1String(kAccount)});
        insertChild(QStringLiteral("E1"), QStringLiteral("E1-1"));
        insertChild(QStringLiteral("N1"), QStringLiteral("N1-1"));

        Writer writer;
        // Has to be set before the page is fed, because the short page is stored during that call.
        writer->setUpdateSwitch(overwrite);
        writer->stopLoaddown(13, true);
        QJsonArray items {product(QStringLiteral("E1"), {{"cmTitle", "new server title"}}),
                          product(QStringLiteral("N1"), {{"cmTitle", "N1 new"}})};
        QJsonObject changes
            = page(1, 20, QStringLiteral("1"), items, QStringLiteral("2026-11-30 00:00:00"));
        changes.insert(QStringLiteral("curTriggerType"), trigger);
        feed(writer, changes);

        QCOMPARE(mainValue(QStringLiteral("N1"), QStringLiteral("cmTitle")),
                 QStringLiteral("N1 new"));
        // Children of products that were not overwritten are never deleted.
        QCOMPARE(count(QStringLiteral("childProductInfo"), QStringLiteral("productCode = 'N1'")),
                 1);
        // Overwriting takes the server's title and also removes what belonged to the local edit:
        // the mark, the copy in the modify table and the sku rows of E1.
        if (overwrite) {
            QCOMPARE(mainValue(QStringLiteral("E1"), QStringLiteral("cmTitle")),
                     QStringLiteral("new server title"));
            QCOMPARE(mainValue(QStringLiteral("E1"), QStringLiteral("isModified")),
                     QStringLiteral("0"));
            QCOMPARE(count(QStringLiteral("mainProductInfoModify")), 0);
            QCOMPARE(
                count(QStringLiteral("childProductInfo"), QStringLiteral("productCode = 'E1'")), 0);
        } else {
            // Without overwriting, the title, the mark, the copy and the sku row of E1 all stay as
            // they were, though the server sent a newer title.
            QCOMPARE(mainValue(QStringLiteral("E1"), QStringLiteral("cmTitle")),
                     QStringLiteral("local title"));
            QCOMPARE(mainValue(QStringLiteral("E1"), QStringLiteral("isModified")),
                     QStringLiteral("1"));
            QCOMPARE(count(QStringLiteral("mainProductInfoModify")), 1);
            QCOMPARE(
                count(QStringLiteral("childProductInfo"), QStringLiteral("productCode = 'E1'")), 1);
        }
    }

    void pauseStoresPendingAndEndsUnfinished()
    {
        Writer writer;
        QSignalSpy ends(writer.store.get(), &StoreCommidityData::mainProductListFinshed);
        // A sku whose product is not among the downloaded ones; storing the pending pages must
        // leave it alone.
        insertChild(QStringLiteral("X"), QStringLiteral("X-1"));
        writer->stopLoaddown(13, true);
        feed(writer,
             page(1,
                  20,
                  QStringLiteral("1"),
                  products(QStringLiteral("Q"), 0, 20),
                  QStringLiteral("2026-11-30 00:00:00")));
        feed(writer,
             page(2,
                  20,
                  QStringLiteral("1"),
                  products(QStringLiteral("Q"), 20, 20),
                  QStringLiteral("2026-11-30 00:00:00")));
        // Two pages are far from a full batch, so nothing is stored yet. The pause writes the 40
        // pending products first and then ends the run as unfinished at page 2.
        writer->stopLoaddown(13, false);

        QCOMPARE(count(QStringLiteral("mainProductInfo")), 40);
        QCOMPARE(lastRecord(), (QStringList {"0", "2", "sub"}));
        QCOMPARE(ends.count(), 1);
        QCOMPARE(ends.first().at(2).toInt(), 0);
        QCOMPARE(count(QStringLiteral("childProductInfo")), 1);
        // In-flight pages of the paused run are not stored after its end.
        feed(writer,
             page(3,
                  20,
                  QStringLiteral("1"),
                  products(QStringLiteral("Q"), 40, 20),
                  QStringLiteral("2026-11-30 00:00:00")));
        QCOMPARE(count(QStringLiteral("mainProductInfo")), 40);
        // A pause without a running download reports nothing.
        writer->stopLoaddown(13, false);
        QCOMPARE(ends.count(), 1);
    }

    // Update type 2 needs no started run and writes no download record; each answer is stored and
    // reported on its own.
    void singleProductRefreshReportsEachProduct()
    {
        Writer writer;
        QSignalSpy ends(writer.store.get(), &StoreCommidityData::mainProductListFinshed);
        QJsonObject one {
            {QStringLiteral("updateType"), QStringLiteral("2")},
            {QStringLiteral("productCode"), QStringLiteral("S9")},
            {QStringLiteral("resultInfo"), QJsonArray {product(QStringLiteral("S9"))}}};
        feed(writer, one);
        // An answer without any product still has to be reported, or whoever waits for S8 would
        // never hear of it. The code then comes from the outer object, as there is no row to take
        // it from.
        QJsonObject gone {{QStringLiteral("updateType"), QStringLiteral("2")},
                          {QStringLiteral("productCode"), QStringLiteral("S8")},
                          {QStringLiteral("resultInfo"), QJsonArray()}};
        feed(writer, gone);
        QCOMPARE(count(QStringLiteral("mainProductInfo")), 1);
        QCOMPARE(count(QStringLiteral("updateRecordInfo")), 0);
        QCOMPARE(ends.count(), 2);
        QCOMPARE(ends.at(0).at(0).toStringList(), QStringList {"S9"});
        QCOMPARE(ends.at(1).at(0).toStringList(), QStringList {"S8"});
        QCOMPARE(ends.at(1).at(2).toInt(), 1);
    }

    void everyServerColumnIsStoredOnInsertAndUpdate()
    {
        // Every value distinct, so that a value bound to the wrong column shows.
        const auto full = [](const QString &code, const QString &tag) {
            // Each text is the column's name plus the tag, for example cmTitle-old, so it tells
            // both where it belongs and which download it came from.
            QJsonObject object;
            for (const QString &column : downloadColumns()) {
                // The account is not taken from the server's object; the writer fills in the
                // logged-in one.
                if (column != QLatin1String("account"))
                    object.insert(column, column + QLatin1Char('-') + tag);
            }
            object.insert(QStringLiteral("productCode"), code);
            // These two are sent as JSON numbers, so that their conversion to text is checked
            // along with the columns.
            object.insert(QStringLiteral("price"), tag == QLatin1String("new") ? 7.25 : 3.5);
            object.insert(QStringLiteral("invQty"), tag == QLatin1String("new") ? 9 : 4);
            return object;
        };
        const auto stored = [](const QString &code) {
            const QVector<QStringList> rows
                = sql(QStringLiteral("SELECT %1, isModified, upLoadFail FROM mainProductInfo WHERE "
                                     "productCode = ?")
                          .arg(downloadColumns().join(QStringLiteral(", "))),
                      {code});
            // Anything but exactly one row gives the marker, so that a missing product and a
            // duplicate both fail the comparison.
            return rows.size() == 1 ? rows.first() : QStringList {QStringLiteral("<rows>")};
        };
        // Builds the row that stored() should read, in the same column order. Numbers are turned
        // into text, 7.25 into "7.25", and the two zeros at the end stand for isModified and
        // upLoadFail.
        const auto expected = [](const QJsonObject &object) {
            QStringList row;
            for (const QString &column : downloadColumns()) {
                const QJsonValue value = object.value(column);
                row.append(column == QLatin1String("account") ? QString::fromLatin1(kAccount)
                               : value.isDouble()             ? QString::number(value.toDouble())
                                                              : value.toString());
            }
            return row << QStringLiteral("0") << QStringLiteral("0");
        };

        Writer writer;
        // A full download: new rows without a lookup.
        writer->stopLoaddown(13, true);
        feed(writer, page(1, 20, QStringLiteral("0"), {full(QStringLiteral("A1"), "old")}));
        QCOMPARE(stored(QStringLiteral("A1")), expected(full(QStringLiteral("A1"), "old")));
        // Makes the later update prove something: expected() wants upLoadFail 0, so rewriting A1
        // has to reset this 3.
        sql(QStringLiteral("UPDATE mainProductInfo SET upLoadFail = '3'"));

        // A download of changes: the known product is rewritten, the new one inserted.
        writer->stopLoaddown(13, true);
        // One page takes both ways, as A1 is already stored and B2 is not.
        feed(writer,
             page(1,
                  20,
                  QStringLiteral("1"),
                  {full(QStringLiteral("A1"), "new"), full(QStringLiteral("B2"), "old")},
                  QStringLiteral("2026-11-30 00:00:00")));
        QCOMPARE(stored(QStringLiteral("A1")), expected(full(QStringLiteral("A1"), "new")));
        QCOMPARE(stored(QStringLiteral("B2")), expected(full(QStringLiteral("B2"), "old")));
    }

    void productMappingReadsTextsAndNumbers()
    {
        QJsonObject object {{QStringLiteral("productCode"), 1234567},
                            {QStringLiteral("supplierCode"), QStringLiteral("S")},
                            {QStringLiteral("cmTitle"), 5},
                            {QStringLiteral("invQty"), 7.5},
                            {QStringLiteral("enableModifyKeys"), QStringLiteral("price,,invQty")},
                            {QStringLiteral("curTriggerType"), 1}};
        // Covers the conversions that are easy to break: a numeric code becomes plain digits, a
        // missing price becomes -1, a number in place of the title gives an empty title, and the
        // key list keeps its empty middle entry.
        const mainCommidityStr record = mainCommidityStr::fromProductObject(object);
        QCOMPARE(record.productCode, QStringLiteral("1234567"));
        QCOMPARE(record.price, QStringLiteral("-1"));
        QCOMPARE(record.cmTitle, QString());
        QCOMPARE(record.invQty, QStringLiteral("7.5"));
        QCOMPARE(record.enableModifyKeys, (QStringList {"price", "", "invQty"}));
        QCOMPARE(record.curTriggerType, 1);
        // Splitting a missing key list gives one empty entry, not an empty list, so callers cannot
        // use the list's size to tell whether there are keys.
        QCOMPARE(mainCommidityStr::fromProductObject({}).enableModifyKeys, QStringList {QString()});
    }

    void editChunkKeepsPreEditCopyAndMarksProduct()
    {
        insertProduct(QStringLiteral("C1"),
                      {{QStringLiteral("cmTitle"), QStringLiteral("before")}});
        insertProduct(QStringLiteral("C2"),
                      {{QStringLiteral("cmTitle"), QStringLiteral("before")}});
        Writer writer;
        QSignalSpy done(writer.store.get(), &StoreCommidityData::finished);
        // The last argument 0 marks a chunk of products. Value rows belong to the codes by
        // position: C1 gets first and C2 second.
        writer->storeModifiedGoodsData({"C1", "C2"}, {"cmTitle"}, {{"first"}, {"second"}}, 0);
        QCOMPARE(done.count(), 1);
        QCOMPARE(done.first().at(0).toInt(), 0);
        QCOMPARE(mainValue(QStringLiteral("C1"), QStringLiteral("cmTitle")),
                 QStringLiteral("first"));
        // The writer adds the mark by itself when the chunk does not name that column.
        QCOMPARE(mainValue(QStringLiteral("C2"), QStringLiteral("isModified")),
                 QStringLiteral("1"));
        QCOMPARE(sql(QStringLiteral("SELECT cmTitle FROM mainProductInfoModify WHERE productCode = "
                                    "'C1'")),
                 (QVector<QStringList> {{"before"}}));
        // A second edit keeps the copy from before the first one; an explicit mark is kept.
        writer->storeModifiedGoodsData({"C1"}, {"cmTitle", "isModified"}, {{"third", "0"}}, 0);
        QCOMPARE(mainValue(QStringLiteral("C1"), QStringLiteral("isModified")),
                 QStringLiteral("0"));
        // The copy still says before and not first: it keeps the state ahead of the first edit,
        // which a later edit must not replace.
        QCOMPARE(sql(QStringLiteral("SELECT cmTitle FROM mainProductInfoModify WHERE productCode = "
                                    "'C1'")),
                 (QVector<QStringList> {{"before"}}));
    }

    void editChunkStoresEveryEntryAsIfInTurn()
    {
        for (const char *code : {"E1", "E2", "E3", "E4"})
            insertProduct(QLatin1String(code),
                          {{QStringLiteral("cmTitle"), QStringLiteral("before")},
                           {QStringLiteral("price"), QStringLiteral("5")}});
        // E3 already has a copy from an earlier edit, with a title of its own so that overwriting
        // it would show.
        sql(QStringLiteral("INSERT INTO mainProductInfoModify (id, account, supplierCode, "
                           "productCode, createTime, cmTitle) SELECT id, account, supplierCode, "
                           "productCode, createTime, 'older copy' FROM mainProductInfo WHERE "
                           "productCode = 'E3'"));
        Writer writer;
        QSignalSpy done(writer.store.get(), &StoreCommidityData::finished);
        // E1 twice (its last entry counts), E2 and E4 with one value list, E3 already copied,
        // and a code that is not stored.
        writer->storeModifiedGoodsData({"E1", "E2", "E3", "E1", "GONE", "E4"},
                                       {"cmTitle", "price"},
                                       {{"one", "1"},
                                        {"same", "2"},
                                        {"three", "3"},
                                        {"one again", "4"},
                                        {"none", "0"},
                                        {"same", "2"}},
                                       0);
        QCOMPARE(done.count(), 1);
        // The code that is not stored does not make the chunk fail, and it gets no row below
        // either.
        QCOMPARE(done.first().at(0).toInt(), 0);
        // The result must be the same as if the entries had been written one after another, so the
        // second entry for E1 wins with title and price together.
        QCOMPARE(sql(QStringLiteral("SELECT productCode, cmTitle, price, isModified FROM "
                                    "mainProductInfo ORDER BY productCode")),
                 (QVector<QStringList> {{"E1", "one again", "4", "1"},
                                        {"E2", "same", "2", "1"},
                                        {"E3", "three", "3", "1"},
                                        {"E4", "same", "2", "1"}}));
        // E1 was listed twice, yet its copy holds the title from before the chunk and not the one
        // of its first entry.
        QCOMPARE(sql(QStringLiteral("SELECT productCode, cmTitle FROM mainProductInfoModify "
                                    "ORDER BY productCode")),
                 (QVector<QStringList> {
                     {"E1", "before"}, {"E2", "before"}, {"E3", "older copy"}, {"E4", "before"}}));
    }

    void failingEditChunkRollsBackWithItsChildRows_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("why");
        QTest::newRow("column that is no column")
            << QStringList {"cmTitle = 'x', price"} << QString();
        // The code identifies the product, so an edit may not change it.
        QTest::newRow("identity column") << QStringList {"productCode"} << QString();
        QTest::newRow("statement fails") << QStringList {"cmTitle"} << QStringLiteral("trigger");
    }

    void failingEditChunkRollsBackWithItsChildRows()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, why);
        insertProduct(QStringLiteral("R1"),
                      {{QStringLiteral("cmTitle"), QStringLiteral("before")}});
        insertProduct(QStringLiteral("R2"),
                      {{QStringLiteral("cmTitle"), QStringLiteral("before")}});
        // Lets the database itself refuse the update of R2 and only of R2, to show that R1 in the
        // same chunk is not kept either.
        if (!why.isEmpty())
            sql(QStringLiteral("CREATE TRIGGER IF NOT EXISTS refuse_r2 BEFORE UPDATE ON "
                               "mainProductInfo WHEN old.productCode = 'R2' BEGIN "
                               "SELECT RAISE(ABORT, 'refused'); END"));
        Writer writer;
        QSignalSpy done(writer.store.get(), &StoreCommidityData::finished);
        QSignalSpy errors(writer.store.get(), &StoreCommidityData::errInfo);
        // Type 2 writes sku rows that share the fate of the product chunk behind them. It sends no
        // answer of its own, which is why a single finished is expected after both calls.
        writer->storeModifiedGoodsData({"R1-1"},
                                       {"subCmName", "subCmCode", "lastModifyTime", "productCode"},
                                       {{"sku", "R1-1", "t", "R1"}},
                                       2);
        QVector<QStringList> values {{"changed"}, {"changed"}};
        writer->storeModifiedGoodsData({"R1", "R2"}, fields, values, 0);
        // Dropped ahead of the checks, because a failing check leaves the function at once and the
        // trigger would then disturb later tests.
        sql(QStringLiteral("DROP TRIGGER IF EXISTS refuse_r2"));

        QCOMPARE(done.count(), 1);
        QCOMPARE(done.first().at(0).toInt(), -1);
        QVERIFY(errors.count() >= 1);
        QCOMPARE(mainValue(QStringLiteral("R1"), QStringLiteral("cmTitle")),
                 QStringLiteral("before"));
        QCOMPARE(mainValue(QStringLiteral("R1"), QStringLiteral("isModified")),
                 QStringLiteral("0"));
        QCOMPARE(count(QStringLiteral("mainProductInfoModify")), 0);
        // The sku row from the first call is gone as well, so no skus are left for an edit that
        // did not happen.
        QCOMPARE(count(QStringLiteral("childProductInfo")), 0);
    }

    void childChunkInsertsOrUpdatesBySkuCode()
    {
        Writer writer;
        const QStringList fields {
            "subCmName", "subCmCode", "subPrice", "org_value", "productCode", "lastModifyTime"};
        // Type 1 stores skus on their own, without a product chunk to follow. The field org_value
        // ends up in the column spare1, and the account is filled in although no field names it.
        writer->storeModifiedGoodsData(
            {"K-1", "K-2"},
            fields,
            {{"red", "K-1", "9", "{\"a\":1}", "K", "t"}, {"blue", "K-2", "8", "", "K", "t"}},
            1);
        // The same sku code again updates the row of K-1 instead of adding one, and K-2 keeps its
        // values.
        writer->storeModifiedGoodsData({"K-1"}, fields, {{"red", "K-1", "7", "{}", "K", "t"}}, 1);
        QCOMPARE(sql(QStringLiteral("SELECT subCmCode, subPrice, spare1, account FROM "
                                    "childProductInfo ORDER BY subCmCode")),
                 (QVector<QStringList> {{"K-1", "7", "{}", kAccount}, {"K-2", "8", "", kAccount}}));
    }

    void fullDownloadLeavesProductPagesInOrder()
    {
        Writer writer;
        // The second full download replaces the first, as a merchant's repeated one does.
        for (const QString &prefix : {QStringLiteral("L"), QStringLiteral("M")}) {
            writer->stopLoaddown(13, true);
            // 100 pages of 20 make 2000 products per download, written in several batches; the
            // empty page 101 ends the run.
            for (int p = 1; p <= 100; ++p)
                feed(writer, page(p, 20, QStringLiteral("0"), products(prefix, (p - 1) * 20, 20)));
            feed(writer, page(101, 20, QStringLiteral("0"), QJsonArray()));
        }
        QCOMPARE(count(QStringLiteral("mainProductInfo")), 2000);
        QCOMPARE(count(QStringLiteral("mainProductInfo"), QStringLiteral("productCode LIKE 'L%'")),
                 0);
        const Layout layout = productTableLayout();
        // With only a few leaves the number of breaks would say little. This also catches a layout
        // that could not be read, where leaves is 0.
        QVERIFY2(layout.leaves > 20, qPrintable(QString::number(layout.leaves)));
        // Removing the first download's 2000 rows frees pages; none may be left unused in the file
        // once the second one has finished.
        QCOMPARE(layout.freePages, 0);
        // A table walk reads the file front to back, not between index pages.
        QVERIFY2(layout.breaks <= 2, qPrintable(QString::number(layout.breaks)));
        // A download of changes afterwards still finds the products by code.
        writer->stopLoaddown(13, true);
        feed(writer,
             page(1,
                  20,
                  QStringLiteral("1"),
                  products(QStringLiteral("M"), 0, 2),
                  QStringLiteral("2026-11-30 00:00:00"),
                  QStringLiteral("2026-12-02 00:00:00")));
        // M0 and M1 are known already, so they are updated; a failed lookup by code would show as
        // 2002 rows.
        QCOMPARE(count(QStringLiteral("mainProductInfo")), 2000);
    }

    void downloadRecordIsOneRowPerEndTime()
    {
        Writer writer;
        // Both runs have the same end time, so the second one has to reuse the record of the
        // first, and its two products are updated in place.
        for (int run = 0; run < 2; ++run) {
            writer->stopLoaddown(13, true);
            feed(writer,
                 page(1,
                      20,
                      QStringLiteral("1"),
                      products(QStringLiteral("D"), 0, 2),
                      QStringLiteral("2026-11-30 00:00:00"),
                      QStringLiteral("2026-12-02 00:00:00")));
        }
        QCOMPARE(count(QStringLiteral("updateRecordInfo")), 1);
        QCOMPARE(count(QStringLiteral("mainProductInfo")), 2);
    }
};

TORAVI_TEST_CLASS(StoreWriterTest)
#include "StoreWriterTest.moc"
