// The order store's writer against plain SQLite on the same generated orders: a full download
// of 10k and 100k orders in pages of 50, and an incremental page of 50 known orders.

#include "support/RatioReporter.h"
#include "trade/data/StoreTransData.h"
#include "trade/data/TransactionTablesManagement.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QString>

#include <sqlite3.h>

#include <map>
#include <memory>
#include <vector>

namespace {
// These are JSON keys and column names at once, and their order is the binding order in RawStore.
// A key added here must also exist as a column of basicOrderInfo.
const QStringList kOrderKeys
    = {"countFreight", "orderCode",       "orderTotalStatus", "saleTime",        "username",
       "totalPayment", "mdmregioncode",   "mdmcitycode",      "mdmdistrictcode", "mdmregionname",
       "mdmcityname",  "mdmdistrictname", "detailaddress",    "customername",    "mobphonenum",
       "phonenum",     "zipcode",         "memoinformation",  "orderremark",     "customerAddress"};
// Same double use for detailOrderInfo, with one exception: payAmount is the JSON spelling, and
// RawStore swaps in the column's own.
const QStringList kLineKeys = {"fpsdeliveryflag", "orderCode",
                               "orderLineStatus", "commoditycode",
                               "productName",     "payAmount",
                               "saleNum",         "unitPrice",
                               "o2oOrderType",    "isprosupplierdelivery",
                               "omsitemno",       "expressno",
                               "hwgflag",         "transportfee",
                               "remindshipnum",   "sendType",
                               "returnFlag",      "expresscompanycode",
                               "expressComany",   "overduemark"};
// makePage() and knownPage() also send the size as a literal 50, so a change here must be made
// there as well.
constexpr int kPageSize = 50;

// Each benchmark asks for its path before it touches writer(), so HOME already points at the
// scratch folder when the writer is built.
QString scratch(const char *name)
{
    // The program's shared data makes folders under HOME: keep them in the run's scratch.
    static const bool isolated = [] {
        qputenv("HOME", QByteArray::fromStdString(BenchSupport::scratchDir()));
        return true;
    }();
    Q_UNUSED(isolated)
    return QString::fromStdString(BenchSupport::scratchDir()) + QLatin1Char('/')
        + QLatin1String(name);
}

// Order number n, the same text for both sides; revision changes its values.
QJsonObject makeOrder(int n, int revision = 0)
{
    const QString code = QStringLiteral("B%1").arg(n, 8, 10, QLatin1Char('0'));
    // Order 0 is sold at midnight on 1 December and each later number a minute earlier: order 1
    // gets 2026-11-30 23:59:00.
    const QString sold = QDateTime(QDate(2026, 12, 1), QTime(0, 0))
                             .addSecs(-n * 60)
                             .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QJsonObject order;
    // Filler text made of the key's first six letters, the number and the revision: totalPayment
    // of order 7 is totalP-7-0. The inserts that follow replace the code, the sale time and the
    // status, which therefore stay the same in every revision.
    for (const QString &key : kOrderKeys)
        order.insert(key, QStringLiteral("%1-%2-%3").arg(key.left(6)).arg(n).arg(revision));
    order.insert(QStringLiteral("orderCode"), code);
    order.insert(QStringLiteral("saleTime"), sold);
    order.insert(QStringLiteral("orderTotalStatus"), QStringLiteral("10"));
    QJsonArray lines;
    // Even orders have two lines and odd ones three, so 10000 orders bring 25000 lines.
    for (int i = 0; i < 2 + n % 2; ++i) {
        QJsonObject line;
        for (const QString &key : kLineKeys)
            line.insert(key, QStringLiteral("%1-%2").arg(key.left(6)).arg(revision));
        line.insert(QStringLiteral("orderCode"), code);
        line.insert(QStringLiteral("omsitemno"), code + QString::number(i));
        // The apostrophe would end a quoted SQL text, so a writer has to bind or escape it.
        line.insert(QStringLiteral("productName"), QStringLiteral("商品 %1 号 O'Neil").arg(i));
        lines.append(line);
    }
    order.insert(QStringLiteral("orderDetail"), lines);
    return order;
}

QJsonObject makePage(int pageNo, int total, int revision = 0)
{
    QJsonArray list;
    // Pages count from 1: page 1 holds orders 0 to 49. qMin() cuts the last page when total is not
    // a multiple of 50.
    for (int n = (pageNo - 1) * kPageSize; n < qMin(total, pageNo * kPageSize); ++n)
        list.append(makeOrder(n, revision));
    const bool last = pageNo * kPageSize >= total;
    return {{"returnFlag", "Y"},
            {"pageNo", QString::number(pageNo)},
            {"pageSize", "50"},
            {"totalRecords", total},
            {"updateType", "0"},
            {"startTime", "2026-01-01 00:00:00"},
            {"endTime", "2026-12-31 00:00:00"},
            {"orderStatus", ""},
            {"settingTime", "2026-12-21 08:00:00"},
            {"pageState", last ? "last" : "more"},
            {"list", list}};
}

void freshFile(const QString &path)
{
    // The -wal and -shm files go along with the database: a log left behind could be taken for
    // part of the new file of the same name.
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    // Constructed on the first call, before the static create statements are read below.
    static TransactionTablesManagement tables;
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    for (const QString &statement : TransactionTablesManagement::trans_db_info.createStatements)
        sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, nullptr);
    // The indexes the writer keeps, so both sides maintain the same file.
    sqlite3_exec(db,
                 "CREATE INDEX detailOrderInfo_orderCode ON detailOrderInfo(orderCode DESC);"
                 "CREATE INDEX basicOrderInfo_saleTime ON basicOrderInfo(saleTime DESC);",
                 nullptr,
                 nullptr,
                 nullptr);
    sqlite3_close(db);
}

// One writer serves all the benchmarks and is not destroyed. Each benchmark points it at its own
// file with init() before handing it data.
StoreTransData &writer()
{
    static QMutex lock;
    static StoreTransData *store = new StoreTransData(lock);
    return *store;
}

// Plain SQLite: one prepared statement per table, one row per step, the same settings.
class RawStore
{
public:
    // The tables must exist already, because both statements are compiled against them here. With
    // upsert set, a known order or line is updated; without it, rows are plain inserts.
    explicit RawStore(const QString &path, bool upsert)
    {
        // As the program's own connection: no per-call mutex, one thread.
        sqlite3_open_v2(path.toUtf8().constData(),
                        &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        // Run before any transaction begins, since the journal mode cannot be switched to WAL
        // inside one.
        sqlite3_exec(
            m_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
        // The name is replaced in its place, so the column list still lines up with kLineKeys,
        // which store() uses for binding.
        QStringList lineColumns = kLineKeys;
        lineColumns.replace(lineColumns.indexOf(QStringLiteral("payAmount")),
                            QStringLiteral("payamount"));
        // The first ? is account, then come 20 for the keys and two for productName and
        // returnFlag: 23 parameters. The line statement has 22, ending with saleTime. store() must
        // bind in exactly this order.
        QString orders
            = QStringLiteral("INSERT INTO basicOrderInfo (account, %1, productName, returnFlag) "
                             "VALUES (?%2, ?, ?)")
                  .arg(kOrderKeys.join(QStringLiteral(", ")),
                       QStringLiteral(", ?").repeated(kOrderKeys.size()));
        QString lines
            = QStringLiteral("INSERT INTO detailOrderInfo (account, %1, saleTime) VALUES (?%2, ?)")
                  .arg(lineColumns.join(QStringLiteral(", ")),
                       QStringLiteral(", ?").repeated(lineColumns.size()));
        // ON CONFLICT needs a unique constraint on orderCode and on omsitemno. Columns not in the
        // set list keep their stored values: account, productName and returnFlag for an order,
        // account and saleTime for a line.
        if (upsert) {
            QStringList sets;
            for (const QString &key : kOrderKeys)
                sets.append(key + QStringLiteral(" = excluded.") + key);
            orders += QStringLiteral(" ON CONFLICT(orderCode) DO UPDATE SET ")
                + sets.join(QStringLiteral(", "));
            sets.clear();
            for (const QString &key : lineColumns) {
                if (key != QLatin1String("omsitemno"))
                    sets.append(key + QStringLiteral(" = excluded.") + key);
            }
            lines += QStringLiteral(" ON CONFLICT(omsitemno) DO UPDATE SET ")
                + sets.join(QStringLiteral(", "));
        }
        sqlite3_prepare_v2(m_db, orders.toUtf8().constData(), -1, &m_orders, nullptr);
        sqlite3_prepare_v2(m_db, lines.toUtf8().constData(), -1, &m_lines, nullptr);
    }
    // Statements go first, as sqlite3_close() refuses while any of them is alive.
    ~RawStore()
    {
        sqlite3_finalize(m_orders);
        sqlite3_finalize(m_lines);
        sqlite3_close(m_db);
    }
    // Transactions are left to the caller: a download is stored in a single one, an incremental
    // page in one of its own.
    void begin() { sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr); }
    void commit() { sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr); }
    void store(const QJsonArray &orders)
    {
        for (const QJsonValue &element : orders) {
            const QJsonObject order = element.toObject();
            const QJsonArray lines = order.value(QStringLiteral("orderDetail")).toArray();
            // The order row needs the product names of all its lines, so they are joined, with no
            // separator, before the row is bound.
            QString names;
            for (const QJsonValue &line : lines)
                names += line.toObject().value(QStringLiteral("productName")).toString();
            int at = 1;
            bind(m_orders, at++, QString());
            for (const QString &key : kOrderKeys)
                bind(m_orders, at++, order.value(key).toString());
            bind(m_orders, at++, names);
            bind(m_orders, at++, QStringLiteral("0"));
            sqlite3_step(m_orders);
            // Needed before the next order can be bound to the same statement.
            sqlite3_reset(m_orders);
            // The lines' JSON has no sale time, so each line row takes that of its order.
            const QString sold = order.value(QStringLiteral("saleTime")).toString();
            for (const QJsonValue &element : lines) {
                const QJsonObject line = element.toObject();
                at = 1;
                bind(m_lines, at++, QString());
                for (const QString &key : kLineKeys)
                    bind(m_lines, at++, line.value(key).toString());
                bind(m_lines, at++, sold);
                sqlite3_step(m_lines);
                sqlite3_reset(m_lines);
            }
        }
    }

private:
    // The length is in bytes, two per UTF-16 unit: a nine-character order code passes 18. The
    // texts are often temporaries, hence the copy by SQLITE_TRANSIENT.
    static void bind(sqlite3_stmt *statement, int at, const QString &text)
    {
        sqlite3_bind_text16(statement, at, text.utf16(), text.size() * 2, SQLITE_TRANSIENT);
    }

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_orders = nullptr;
    sqlite3_stmt *m_lines = nullptr;
};

// Gives -1 when the count cannot be read, for instance without the table, and that never equals an
// expected total. A connection of its own sees committed rows only.
int rows(const QString &path, const char *table)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(
        db,
        QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)).toUtf8().constData(),
        -1,
        &statement,
        nullptr);
    const int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
}

// Both sides must have stored every order, or the timing means nothing.
void checkStored(benchmark::State &state, const QString &path, int total)
{
    // Each iteration starts from a new file, so this counts the orders of the last iteration, not
    // a sum.
    if (rows(path, "basicOrderInfo") != total)
        state.SkipWithError("not every order was stored");
}

// The pages of a download, made once: building them is no part of either side's work, and a
// pause around every page would add its own noise.
const std::vector<QJsonObject> &ingestPages(int total)
{
    // Kept per total and shared by both sides, so they store the very same pages. A std::map does
    // not move its entries, so the returned reference stays valid when another total is added.
    static std::map<int, std::vector<QJsonObject>> made;
    std::vector<QJsonObject> &pages = made[total];
    if (pages.empty()) {
        // For 10000 orders this makes pages 1 to 200.
        for (int page = 1; (page - 1) * kPageSize < total; ++page)
            pages.push_back(makePage(page, total));
    }
    return pages;
}

void ingestOurs(benchmark::State &state)
{
    const int total = int(state.range(0));
    const QString path = scratch("ingest-ours.db");
    const std::vector<QJsonObject> &pages = ingestPages(total);
    for (auto _ : state) {
        state.PauseTiming();
        freshFile(path);
        state.ResumeTiming();
        // Opening the file is part of the timed work, as building RawStore is in ingestRaw().
        writer().init(path);
        for (const QJsonObject &page : pages)
            writer().dataReady(0, 0, page, 1);
    }
    checkStored(state, path, total);
}

void ingestRaw(benchmark::State &state)
{
    const int total = int(state.range(0));
    const QString path = scratch("ingest-raw.db");
    const std::vector<QJsonObject> &pages = ingestPages(total);
    for (auto _ : state) {
        state.PauseTiming();
        freshFile(path);
        state.ResumeTiming();
        // Lives for one iteration, so opening, preparing and closing are timed, and the file is
        // closed before freshFile() deletes it for the next round.
        RawStore raw(path, false);
        raw.begin();
        for (const QJsonObject &page : pages)
            raw.store(page.value(QStringLiteral("list")).toArray());
        raw.commit();
    }
    checkStored(state, path, total);
}

// 10k stored orders; every iteration merges 50 of them with changed values.
constexpr int kKnownOrders = 10000;

QJsonObject knownPage(int iteration)
{
    // The window moves on by 50 orders per iteration and wraps at 9950: iteration 198 starts at
    // order 9900, iteration 199 at 0 again. It never runs past the stored orders.
    const int first = (iteration * kPageSize) % (kKnownOrders - kPageSize);
    QJsonArray datas;
    // Stored orders have revision 0 and iteration n writes revision n + 1, so the values differ
    // from the stored ones even after the window has wrapped.
    for (int n = first; n < first + kPageSize; ++n)
        datas.append(makeOrder(n, iteration + 1));
    return {{"returnFlag", "Y"},
            {"pageNo", "1"},
            {"pageSize", "50"},
            {"totalSize", 50},
            {"updateType", "2"},
            {"endTime", "2026-12-21 09:00:00"},
            {"settingTime", "2026-12-21 09:00:00"},
            {"datas", datas}};
}

// Both upsert benchmarks start from this file, filled by the same plain inserts. The connection
// closes on return, before either side opens the file for its timed work.
void storeKnown(const QString &path)
{
    freshFile(path);
    RawStore raw(path, false);
    raw.begin();
    for (int page = 1; (page - 1) * kPageSize < kKnownOrders; ++page)
        raw.store(makePage(page, kKnownOrders).value(QStringLiteral("list")).toArray());
    raw.commit();
}

void upsertOurs(benchmark::State &state)
{
    const QString path = scratch("upsert-ours.db");
    storeKnown(path);
    // Opened once outside the loop: here the merge of a page is timed, not the start of the
    // writer.
    writer().init(path);
    int iteration = 0;
    for (auto _ : state) {
        // Building 50 orders as JSON is kept out of the time, since it belongs to neither side.
        state.PauseTiming();
        const QJsonObject obj = knownPage(iteration++);
        state.ResumeTiming();
        writer().dataReady(8, 0, obj, 1);
    }
}

void upsertRaw(benchmark::State &state)
{
    const QString path = scratch("upsert-raw.db");
    storeKnown(path);
    RawStore raw(path, true);
    int iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QJsonArray datas = knownPage(iteration++).value(QStringLiteral("datas")).toArray();
        state.ResumeTiming();
        // Each page gets its own transaction, so every iteration pays for a commit.
        raw.begin();
        raw.store(datas);
        raw.commit();
    }
}
} // namespace

// Each case repeats until its median holds still from run to run on a busy machine.
BENCHMARK(ingestOurs)
    ->Name("ingest/ours")
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(7);
BENCHMARK(ingestRaw)
    ->Name("ingest/raw")
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(7);
// One iteration is already a whole download of 2000 pages, so the spread comes from the seven
// repetitions instead.
BENCHMARK(ingestOurs)
    ->Name("ingest/ours")
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7);
BENCHMARK(ingestRaw)
    ->Name("ingest/raw")
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7);
// No iteration count is set, so the library picks one and may call the function several times;
// each call rebuilds the file and starts at the first window again.
BENCHMARK(upsertOurs)->Name("upsert50/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(upsertRaw)->Name("upsert50/raw")->Unit(benchmark::kMillisecond);

TORAVI_BENCH_MAIN()
