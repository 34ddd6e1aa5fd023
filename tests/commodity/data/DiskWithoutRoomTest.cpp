/*
 * Checks that a goods store whose disk runs out of room gives up the current batch, reports one
 * stop with the disk-full reason and can go on later. NoRoom registers itself as SQLite's default
 * file layer and wraps the previous default: a write reaches the inner file unless `full` is set
 * and open() marked the file as the store's. The test feeds pages straight into the writer, sets
 * `full` midway, then compares the table count, the last run record and the stop signal. The
 * switches are static and outlive a test, so cleanup() resets them.
 */
#include "GoodsStoreFixture.h"

#include "commodity/data/StoreCommidityData.h"
#include "commodity/data/goodsApi.h"
#include "tests/support/TestSupport.h"

#include <QSharedPointer>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

using namespace GoodsStoreFixture;

namespace {

// SQLite's own file layer, with one change: while the disk "has no room", writes to the goods
// store fail with an I/O error whose system error is ENOSPC, as growing a file on a full disk
// fails (SQLite itself turns only a short write into SQLITE_FULL).
struct NoRoom
{
    // Null until install() has run, so it also marks whether the layer is already registered.
    static sqlite3_vfs *real;
    static sqlite3_vfs vfs;
    static sqlite3_io_methods methods;
    static bool full;
    // Path prefix of the files whose writes may fail. It is compared when a file is opened, so it
    // has to be set before the store's connection opens; while it is empty no file is marked.
    static QByteArray watched;
    static int lastErrno;

    // SQLite allocates one raw block per file and treats it as a sqlite3_file, so base must stay
    // the first member. The real layer's own file object lies directly behind this struct in the
    // same block.
    struct File
    {
        sqlite3_file base;
        sqlite3_file *inner;
        bool watched;
    };

    static sqlite3_file *inner(sqlite3_file *file) { return reinterpret_cast<File *>(file)->inner; }

    static void install()
    {
        if (real)
            return;
        real = sqlite3_vfs_find(nullptr);
        // The copy keeps the real layer's functions for whatever is not replaced below, such as
        // deleting a file or building its full path.
        vfs = *real;
        vfs.zName = "no-room";
        // SQLite allocates this many bytes for each file. With only the real layer's size, the
        // inner object that open() places after File would run past the block.
        vfs.szOsFile = int(sizeof(File)) + real->szOsFile;
        vfs.xOpen = open;
        vfs.xGetLastError = getLastError;
        methods = sqlite3_io_methods {};
        // Version 3 tells SQLite that the shared-memory and fetch entries below exist and may be
        // called.
        methods.iVersion = 3;
        methods.xClose = [](sqlite3_file *f) {
            return inner(f)->pMethods->xClose(inner(f));
        };
        methods.xRead = [](sqlite3_file *f, void *b, int n, sqlite3_int64 o) {
            return inner(f)->pMethods->xRead(inner(f), b, n, o);
        };
        methods.xWrite = [](sqlite3_file *f, const void *b, int n, sqlite3_int64 o) {
            // Reads, syncs and truncation still go through while the disk is full, so a rollback
            // can read and cut back the files.
            if (full && reinterpret_cast<File *>(f)->watched) {
                lastErrno = ENOSPC;
                errno = ENOSPC;
                return SQLITE_IOERR_WRITE;
            }
            return inner(f)->pMethods->xWrite(inner(f), b, n, o);
        };
        methods.xTruncate = [](sqlite3_file *f, sqlite3_int64 s) {
            return inner(f)->pMethods->xTruncate(inner(f), s);
        };
        methods.xSync = [](sqlite3_file *f, int flags) {
            return inner(f)->pMethods->xSync(inner(f), flags);
        };
        methods.xFileSize = [](sqlite3_file *f, sqlite3_int64 *s) {
            return inner(f)->pMethods->xFileSize(inner(f), s);
        };
        methods.xLock = [](sqlite3_file *f, int l) {
            return inner(f)->pMethods->xLock(inner(f), l);
        };
        methods.xUnlock = [](sqlite3_file *f, int l) {
            return inner(f)->pMethods->xUnlock(inner(f), l);
        };
        methods.xCheckReservedLock = [](sqlite3_file *f, int *r) {
            return inner(f)->pMethods->xCheckReservedLock(inner(f), r);
        };
        methods.xFileControl = [](sqlite3_file *f, int op, void *a) {
            return inner(f)->pMethods->xFileControl(inner(f), op, a);
        };
        methods.xSectorSize = [](sqlite3_file *f) {
            return inner(f)->pMethods->xSectorSize(inner(f));
        };
        methods.xDeviceCharacteristics = [](sqlite3_file *f) {
            return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
        };
        methods.xShmMap = [](sqlite3_file *f, int p, int s, int e, void volatile **m) {
            return inner(f)->pMethods->xShmMap(inner(f), p, s, e, m);
        };
        methods.xShmLock = [](sqlite3_file *f, int o, int n, int fl) {
            return inner(f)->pMethods->xShmLock(inner(f), o, n, fl);
        };
        methods.xShmBarrier = [](sqlite3_file *f) {
            inner(f)->pMethods->xShmBarrier(inner(f));
        };
        methods.xShmUnmap = [](sqlite3_file *f, int d) {
            return inner(f)->pMethods->xShmUnmap(inner(f), d);
        };
        methods.xFetch = [](sqlite3_file *f, sqlite3_int64 o, int n, void **p) {
            return inner(f)->pMethods->xFetch(inner(f), o, n, p);
        };
        methods.xUnfetch = [](sqlite3_file *f, sqlite3_int64 o, void *p) {
            return inner(f)->pMethods->xUnfetch(inner(f), o, p);
        };
        // Every connection opened from now on goes through it; the struct outlives them all.
        sqlite3_vfs_register(&vfs, 1);
    }

    static int open(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *out)
    {
        auto *own = reinterpret_cast<File *>(file);
        own->inner = reinterpret_cast<sqlite3_file *>(own + 1);
        // A prefix match also catches the journal and WAL files, which SQLite names after the
        // database path plus a suffix. Temporary files may come with a null name and stay
        // unmarked.
        own->watched = name && !watched.isEmpty()
            && std::strncmp(name, watched.constData(), size_t(watched.size())) == 0;
        const int rc = real->xOpen(real, name, own->inner, flags, out);
        // SQLite calls xClose after a failed open if pMethods is set, so the wrapper shows its
        // methods exactly when the inner file has some to forward to.
        own->base.pMethods = own->inner->pMethods ? &methods : nullptr;
        return rc;
    }

    // The simulated error stays in force until the test sets lastErrno back to 0, even if other
    // file calls succeed in between.
    static int getLastError(sqlite3_vfs *, int size, char *text)
    {
        if (lastErrno != 0)
            return lastErrno;
        return real->xGetLastError ? real->xGetLastError(real, size, text) : 0;
    }
};

sqlite3_vfs *NoRoom::real = nullptr;
sqlite3_vfs NoRoom::vfs;
sqlite3_io_methods NoRoom::methods;
bool NoRoom::full = false;
QByteArray NoRoom::watched;
int NoRoom::lastErrno = 0;

// `from` is the offset of the page's first product: page 21 starts at (21 - 1) * 20 = 400. A page
// with fewer than 20 rows is the last one.
void feed(Writer &writer, int pageNo, int from, int rows)
{
    writer->dataReadyDp(
        3,
        0,
        QSharedPointer<QJsonObject>::create(
            page(pageNo, 20, QStringLiteral("0"), products(QStringLiteral("N"), from, rows))),
        -1);
}

// The highest id is the newest run. With no record the list is empty, which fails a comparison
// with expected values.
QStringList lastRecord()
{
    const QVector<QStringList> rows = sql(QStringLiteral(
        "SELECT isFinished, pageNo, upddateType FROM updateRecordInfo ORDER BY id DESC LIMIT 1"));
    return rows.isEmpty() ? QStringList() : rows.first();
}

} // namespace

// A disk that fills up under the goods store: not only SQLite's own size limit.
class DiskWithoutRoomTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        login();
        NoRoom::watched = databasePath().toUtf8();
        NoRoom::install();
    }
    void init() { clearTables(); }
    // A failed QCOMPARE leaves the test function at once, so the reset at its end may be skipped;
    // this one still runs.
    void cleanup()
    {
        NoRoom::full = false;
        NoRoom::lastErrno = 0;
    }

    void diskFullAtTheSystemStopsTheRunAsAFullDisk()
    {
        Writer writer;
        QSignalSpy stops(writer.store.get(), &StoreCommidityData::runStopped);
        writer->stopLoaddown(13, true);
        for (int p = 1; p <= 20; ++p)
            feed(writer, p, (p - 1) * 20, 20);
        QCOMPARE(count(QStringLiteral("mainProductInfo")), 400);

        // A small page cache makes the batch's own statements write out, where the system's
        // error reaches the connection (a failed COMMIT keeps only SQLite's own code).
        QSqlQuery cache(QSqlDatabase::database(QStringLiteral("writer-under-test"), false));
        // cache_size belongs to one connection, so it has to be set on the writer's own, found
        // here by name.
        QVERIFY(cache.exec(QStringLiteral("PRAGMA cache_size = 2")));
        NoRoom::full = true;
        for (int p = 21; p <= 40; ++p)
            feed(writer, p, (p - 1) * 20, 20);
        feed(writer, 41, 800, 5);
        NoRoom::full = false;
        NoRoom::lastErrno = 0;
        QVERIFY(cache.exec(QStringLiteral("PRAGMA cache_size = -2000")));

        // The batch is given up as on a full disk, and the run says why it stopped.
        QCOMPARE(count(QStringLiteral("mainProductInfo")), 400);
        // Pages 21 to 41 left no trace: the record still names page 20, the last one stored, and
        // is unfinished, which lets a later run go on from there.
        QCOMPARE(lastRecord(), (QStringList {"0", "20", "all"}));
        QCOMPARE(stops.count(), 1);
        QCOMPARE(stops.first().at(0).toInt(), int(goodsApi::StopDiskFull));

        writer->stopLoaddown(13, true);
        for (int p = 21; p <= 40; ++p)
            feed(writer, p, (p - 1) * 20, 20);
        // The 5 rows bring the total to 400 + 400 + 5 = 805 and close the run at page 41.
        feed(writer, 41, 800, 5);
        QCOMPARE(count(QStringLiteral("mainProductInfo")), 805);
        QCOMPARE(lastRecord(), (QStringList {"1", "41", "all"}));
    }
};

TORAVI_TEST_CLASS(DiskWithoutRoomTest)
#include "DiskWithoutRoomTest.moc"
