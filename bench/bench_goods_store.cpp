// The goods store against plain SQLite on the same data: ingest through the writer, list pages,
// the tab and category counts, the batch save of edited products, and the goods manager's table
// at 100k products: the first page of a tab and the pages appended while scrolling; and the
// child SKU reads of the detail editor's sales page; and opening a product in the detail pane
// with the PC description's web view left for its tab, against one built for every product, and
// with the PC tab open, the web view reused against a new one for every product.
#include "EditorRoutes.h"
#include "FakeMarket.h"
#include "app/CommonData.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/StoreCommidityData.h"
#include "commodity/editor/CMProductDetailPCWidget.h"
#include "commodity/editor/CommodityInfoWidget.h"
#include "commodity/editor/JsContext.h"
#include "commodity/editor/QRichTextEdit.h"
#include "commodity/manager/CommodityManagerCommodityTableModel.h"
#include "commodity/kit/GoodsPageState.h"
#include "commodity/manager/CommodityManagerCore.h"
#include "net/NetWorkProc.h"
#include "support/RatioReporter.h"

#include <QApplication>
#include <QChildEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QRandomGenerator>
#include <QSharedPointer>
#include <QSplitter>
#include <QSqlDatabase>
#include <QTabWidget>

#include <sqlite3.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <functional>
#include <memory>
#include <vector>

namespace {

const char kAccount[] = "bench_shop";
const int kPageSize = 50;
const int kCategories = 24;
// What a list row holds of a product: the columns of its record, no account and no spares.
#define RECORD_COLUMNS \
    "supplierCode, productCode, cmTitle, cmmdtyType, categoryCode, categoryName, brandCode, " \
    "brandName, price, invQty, assortCode, sellPoint, freightTemplateId, saleStatus, " \
    "lastModifyTime, createTime, isModified, upLoadFail, upLoadFailReson, supplierCmCode, " \
    "effectiveDate, freightTemplateName, assortName"

// HOME points at the run's scratch folder before anything reads it; requests go to a closed
// local port, never to a real host, until the detail pane's cases start the fake marketplace.
const bool homeSet = [] {
    qputenv("HOME", QByteArray::fromStdString(BenchSupport::scratchDir()));
    qputenv("TORAVI_SERVER_OVERRIDE", "http://127.0.0.1:9");
    return true;
}();

QString categoryCode(int i)
{
    return QString::number(100 + i);
}

// Products of a seeded shop: codes, titles, prices, stock, sale states and categories.
std::vector<QSharedPointer<QJsonObject>> makePages(int products, const QString &prefix)
{
    QRandomGenerator random(20261221);
    std::vector<QSharedPointer<QJsonObject>> pages;
    const int pageCount = products / kPageSize + 1;
    for (int p = 0; p < pageCount; ++p) {
        QJsonArray items;
        for (int i = p * kPageSize; i < qMin(products, (p + 1) * kPageSize); ++i) {
            const int first = int(random.bounded(kCategories));
            const int second = int(random.bounded(kCategories));
            const QString saleStatus
                = QString::number(random.bounded(10) < 7 ? 1 : int(random.bounded(6)));
            items.append(QJsonObject {
                {QStringLiteral("productCode"), prefix + QString::number(1000000 + i)},
                {QStringLiteral("supplierCode"), QStringLiteral("SUP") + QString::number(i % 97)},
                {QStringLiteral("cmTitle"), QStringLiteral("测试商品 %1 夏季新款").arg(i)},
                {QStringLiteral("cmmdtyType"),
                 i % 3 == 0 ? QStringLiteral("01") : QStringLiteral("00")},
                {QStringLiteral("categoryCode"), QStringLiteral("C") + QString::number(i % 40)},
                {QStringLiteral("categoryName"), QStringLiteral("类目") + QString::number(i % 40)},
                {QStringLiteral("brandCode"), QStringLiteral("B") + QString::number(i % 30)},
                {QStringLiteral("brandName"), QStringLiteral("品牌") + QString::number(i % 30)},
                {QStringLiteral("price"), double(random.bounded(100000)) / 100.0},
                {QStringLiteral("invQty"), int(random.bounded(5) == 0 ? 0 : random.bounded(500))},
                {QStringLiteral("assortCode"),
                 categoryCode(first) + QLatin1Char(',') + categoryCode(second)},
                {QStringLiteral("sellPoint"), QStringLiteral("卖点")},
                {QStringLiteral("freightTemplateId"), QStringLiteral("F1")},
                {QStringLiteral("saleStatus"), saleStatus},
                {QStringLiteral("lastModifyTime"),
                 QStringLiteral("2026-11-%1 10:00:00").arg(1 + i % 28, 2, 10, QLatin1Char('0'))},
                {QStringLiteral("createTime"), QStringLiteral("2026-10-01 10:00:00")},
                {QStringLiteral("supplierCmCode"), QStringLiteral("SC") + QString::number(i)},
                {QStringLiteral("effectiveDate"), QString()},
                {QStringLiteral("freightTemplateName"), QStringLiteral("包邮")},
                {QStringLiteral("assortName"), QStringLiteral("分类")}});
        }
        auto page = QSharedPointer<QJsonObject>::create();
        page->insert(QStringLiteral("pageNo"), QString::number(p + 1));
        page->insert(QStringLiteral("pageSize"), QString::number(kPageSize));
        page->insert(QStringLiteral("updateType"), QStringLiteral("0"));
        page->insert(QStringLiteral("startTime"), QString());
        page->insert(QStringLiteral("endTime"), QStringLiteral("2026-12-21 10:00:00"));
        page->insert(QStringLiteral("resultInfo"), items);
        pages.push_back(page);
    }
    return pages;
}

// The account with its real commidity.db, logged in once.
QString storePath()
{
    static const QString path = [] {
        userinfo_t info;
        info.userName = QLatin1String(kAccount);
        CommonData::getInstance()->setUserInfo(info);
        CommidityDataStore::getInstance()->setDb();
        return CommonData::getInstance()->getCurUserDir() + QStringLiteral("/commidity.db");
    }();
    return path;
}

// A plain SQLite connection to a file.
struct Raw
{
    sqlite3 *db = nullptr;
    explicit Raw(const QString &path)
    {
        // As the program's own connection: no per-call mutex, one thread.
        sqlite3_open_v2(path.toUtf8().constData(),
                        &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        sqlite3_busy_timeout(db, 5000);
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=NORMAL");
    }
    ~Raw() { sqlite3_close(db); }
    void exec(const char *sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        return statement;
    }
};

void bindText(sqlite3_stmt *statement, int index, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    sqlite3_bind_text(statement, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
}

QString jsonText(const QJsonValue &value)
{
    return value.isDouble() ? QString::number(value.toDouble()) : value.toString();
}

// The raw copy of the product table lives in a file of its own, with the same schema.
QString rawPath()
{
    static const QString path = [] {
        const QString file = QDir(QString::fromStdString(BenchSupport::scratchDir()))
                                 .filePath(QStringLiteral("raw.db"));
        QFile::remove(file);
        QFile::copy(storePath(), file);
        Raw raw(file);
        raw.exec("DELETE FROM mainProductInfo");
        return file;
    }();
    return path;
}

// Each ingest starts on an empty log: nothing of the last run is left to copy back.
bool logEmpty(const QString &path)
{
    return QFileInfo(path + QStringLiteral("-wal")).size() == 0;
}

void emptyStore()
{
    Raw raw(storePath());
    raw.exec("DELETE FROM mainProductInfo; DELETE FROM mainProductInfoModify; "
             "DELETE FROM childProductInfo; DELETE FROM updateRecordInfo;");
    // Each ingest starts on an empty log, so no side pays for the clearing's checkpoint.
    raw.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

Q_NEVER_INLINE void ingestThroughWriter(StoreCommidityData &writer,
                                        const std::vector<QSharedPointer<QJsonObject>> &pages)
{
    writer.stopLoaddown(13, true);
    for (const auto &page : pages)
        writer.dataReadyDp(3, 0, page, -1);
}

void BM_ingest_ours(benchmark::State &state)
{
    storePath();
    const auto pages = makePages(int(state.range(0)), QStringLiteral("P"));
    QSqlDatabase unused;
    QMutex mutex;
    StoreCommidityData writer(unused, mutex, nullptr, QStringLiteral("bench-writer"));
    for (auto _ : state) {
        state.PauseTiming();
        emptyStore();
        if (!logEmpty(storePath()))
            state.SkipWithError("the log was not emptied");
        state.ResumeTiming();
        ingestThroughWriter(writer, pages);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

const char *const kDownloadKeys[] = {"supplierCode",
                                     "productCode",
                                     "cmTitle",
                                     "cmmdtyType",
                                     "categoryCode",
                                     "categoryName",
                                     "brandCode",
                                     "brandName",
                                     "price",
                                     "invQty",
                                     "assortCode",
                                     "sellPoint",
                                     "freightTemplateId",
                                     "saleStatus",
                                     "lastModifyTime",
                                     "createTime",
                                     "supplierCmCode",
                                     "effectiveDate",
                                     "freightTemplateName",
                                     "assortName"};

// The timed part of the raw ingest, a function of its own so that a profiler can single it out.
Q_NEVER_INLINE void
ingestRaw(Raw &raw, sqlite3_stmt *insert, const std::vector<QSharedPointer<QJsonObject>> &pages)
{
    raw.exec("BEGIN");
    for (const auto &page : pages) {
        const QJsonArray items = page->value(QLatin1String("resultInfo")).toArray();
        for (const QJsonValue &item : items) {
            const QJsonObject product = item.toObject();
            bindText(insert, 1, QLatin1String(kAccount));
            int index = 2;
            for (const char *key : kDownloadKeys)
                bindText(insert, index++, jsonText(product.value(QLatin1String(key))));
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
    }
    raw.exec("COMMIT");
}

void BM_ingest_raw(benchmark::State &state)
{
    const auto pages = makePages(int(state.range(0)), QStringLiteral("P"));
    Raw raw(rawPath());
    // The account, then the downloaded keys, each in the column of its name.
    QByteArray columns = "account";
    QByteArray marks = "?";
    for (const char *key : kDownloadKeys) {
        columns += QByteArray(", ") + key;
        marks += ", ?";
    }
    const QByteArray sql = "INSERT INTO mainProductInfo (" + columns + ") VALUES (" + marks + ")";
    sqlite3_stmt *insert = raw.prepare(sql.constData());
    // The writer lets the log grow to 64 MB before copying it back into the file; so does the
    // raw side, and neither pays within the run a checkpoint that the other leaves for later.
    raw.exec("PRAGMA wal_autocheckpoint=16384");
    for (auto _ : state) {
        state.PauseTiming();
        raw.exec("DELETE FROM mainProductInfo");
        raw.exec("PRAGMA wal_checkpoint(TRUNCATE)");
        if (!logEmpty(rawPath()))
            state.SkipWithError("the log was not emptied");
        state.ResumeTiming();
        ingestRaw(raw, insert, pages);
    }
    sqlite3_finalize(insert);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Both files without a log left by an earlier case. The batch save's writer lets the store's
// log grow to 64 MB and copies it back once it has been idle for a second, which it never is
// in the bench; the raw side's connection copies its log back every 4 MB. Each read would
// otherwise look every page up in a log of a different size.
void settleLogs()
{
    for (const QString &path : {storePath(), rawPath()})
        Raw(path).exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

// 100k products in both files for the read cases.
void fillForReads()
{
    static bool filled = false;
    if (filled)
        return;
    filled = true;
    emptyStore();
    QSqlDatabase unused;
    QMutex mutex;
    StoreCommidityData writer(unused, mutex, nullptr, QStringLiteral("bench-filler"));
    ingestThroughWriter(writer, makePages(100000, QStringLiteral("P")));
    Raw raw(rawPath());
    raw.exec("DELETE FROM mainProductInfo");
    const QByteArray attach = "ATTACH DATABASE '" + storePath().toUtf8() + "' AS store";
    raw.exec(attach.constData());
    raw.exec("INSERT INTO mainProductInfo SELECT * FROM store.mainProductInfo");
    raw.exec("DETACH DATABASE store");
    settleLogs();
#ifdef __GLIBC__
    // The generated pages freed some million small blocks; left in the allocator's lists,
    // the first case timed after the fill (page/ours/0) paid for sorting them.
    malloc_trim(0);
#endif
}

void BM_page_ours(benchmark::State &state)
{
    fillForReads();
    CommidityDataStore *store = CommidityDataStore::getInstance();
    queryConditionStr condition;
    condition.pageOffset = int(state.range(0));
    condition.pageCount = 10;
    for (auto _ : state) {
        QVector<mainCommidityStr> rows;
        store->getDataPage(rows, condition, {});
        benchmark::DoNotOptimize(rows);
        if (rows.size() != 10)
            state.SkipWithError("short page");
    }
}

void BM_page_raw(benchmark::State &state)
{
    fillForReads();
    Raw raw(rawPath());
    sqlite3_stmt *select
        = raw.prepare("SELECT " RECORD_COLUMNS " FROM mainProductInfo WHERE id > ? LIMIT ?");
    for (auto _ : state) {
        QVector<QStringList> rows;
        sqlite3_bind_int64(select, 1, state.range(0));
        sqlite3_bind_int(select, 2, 10);
        while (sqlite3_step(select) == SQLITE_ROW) {
            QStringList row;
            const int columns = sqlite3_column_count(select);
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row.append(QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(select, c))));
            rows.append(row);
        }
        sqlite3_reset(select);
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_finalize(select);
}

// A write between iterations, so neither side answers from what it read before.
void touchBoth(int iteration)
{
    const QByteArray update = "UPDATE mainProductInfo SET sellPoint = 'p"
        + QByteArray::number(iteration) + "' WHERE id = 1";
    Raw(storePath()).exec(update.constData());
    Raw(rawPath()).exec(update.constData());
}

QVector<QStringList> categoryCodes()
{
    QVector<QStringList> codes {{QString()}};
    for (int first = 0; first < kCategories; first += 4)
        codes.append({categoryCode(first),
                      categoryCode(first + 1),
                      categoryCode(first + 2),
                      categoryCode(first + 3)});
    return codes;
}

void BM_counts_ours(benchmark::State &state)
{
    fillForReads();
    CommidityDataStore *store = CommidityDataStore::getInstance();
    const QVector<QStringList> codes = categoryCodes();
    QVector<QStringList> onSale;
    QVector<QStringList> forSale;
    for (const QStringList &list : codes) {
        QStringList one;
        QStringList two;
        for (int i = 0; i < list.size(); ++i) {
            one.append(QStringLiteral("1"));
            two.append(QStringLiteral("2"));
        }
        onSale.append(one);
        forSale.append(two);
    }
    int iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        touchBoth(++iteration);
        state.ResumeTiming();
        int counts[5] = {0, 0, 0, 0, 0};
        queryConditionStr all;
        all.saleStatus = QStringLiteral("1");
        store->getTabletTabNum(counts[0], all);
        queryConditionStr soldOut = all;
        soldOut.invQty_lower_limit = QStringLiteral("0");
        soldOut.invQty_upper_limit = QStringLiteral("0");
        store->getTabletTabNum(counts[1], soldOut);
        queryConditionStr modified = all;
        modified.isModified = QStringLiteral("1");
        store->getTabletTabNum(counts[2], modified);
        queryConditionStr failed = all;
        failed.upLoadFails
            = QStringList {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
        store->getTabletTabNum(counts[3], failed);
        queryConditionStr violation;
        violation.saleStatus = QStringLiteral("4");
        store->getTabletTabNum(counts[4], violation);
        QVector<QStringList> onSaleCounts(codes.size());
        QVector<QStringList> forSaleCounts(codes.size());
        store->getAssortCode(codes, onSale, onSaleCounts);
        store->getAssortCode(codes, forSale, forSaleCounts);
        benchmark::DoNotOptimize(counts);
        benchmark::DoNotOptimize(onSaleCounts);
    }
}

void BM_counts_raw(benchmark::State &state)
{
    fillForReads();
    Raw raw(rawPath());
    // One pass: the five tab counts per category combination, summed per code afterwards.
    sqlite3_stmt *pass = raw.prepare(
        "SELECT assortCode, saleStatus = '1', count(*), sum(invQty = 0), sum(isModified = '1'), "
        "sum(upLoadFail IN ('2', '3', '4')), sum(saleStatus = '4') FROM mainProductInfo "
        "WHERE account = ? GROUP BY assortCode, saleStatus = '1'");
    const QVector<QStringList> codes = categoryCodes();
    int iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        touchBoth(++iteration);
        state.ResumeTiming();
        qint64 tabs[5] = {0, 0, 0, 0, 0};
        QHash<QString, qint64> onSale;
        QHash<QString, qint64> forSale;
        bindText(pass, 1, QLatin1String(kAccount));
        while (sqlite3_step(pass) == SQLITE_ROW) {
            const QString assort
                = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(pass, 0)));
            const bool sale = sqlite3_column_int(pass, 1) == 1;
            const qint64 rows = sqlite3_column_int64(pass, 2);
            if (sale) {
                tabs[0] += rows;
                tabs[1] += sqlite3_column_int64(pass, 3);
                tabs[2] += sqlite3_column_int64(pass, 4);
                tabs[3] += sqlite3_column_int64(pass, 5);
            }
            tabs[4] += sqlite3_column_int64(pass, 6);
            for (const QStringRef &code : assort.splitRef(QLatin1Char(',')))
                (sale ? onSale : forSale)[code.toString()] += rows;
        }
        sqlite3_reset(pass);
        QVector<QStringList> counts;
        for (const QStringList &list : codes) {
            QStringList row;
            for (const QString &code : list)
                row.append(QString::number(onSale.value(code)));
            counts.append(row);
        }
        benchmark::DoNotOptimize(tabs);
        benchmark::DoNotOptimize(counts);
    }
    sqlite3_finalize(pass);
}

void resetEdits(const char *path)
{
    Raw raw(QString::fromUtf8(path));
    raw.exec(
        "UPDATE mainProductInfo SET isModified = '0', cmTitle = 'before' WHERE isModified = '1'");
    raw.exec("DELETE FROM mainProductInfoModify");
}

// Both sides end with every product edited and kept once as it was before.
bool savedAll(const QString &path, int products)
{
    Raw raw(path);
    sqlite3_stmt *count = raw.prepare("SELECT (SELECT count(*) FROM mainProductInfoModify), "
                                      "(SELECT count(*) FROM mainProductInfo WHERE isModified = "
                                      "'1' AND cmTitle = '批量标题')");
    const bool ok = sqlite3_step(count) == SQLITE_ROW && sqlite3_column_int(count, 0) == products
        && sqlite3_column_int(count, 1) == products;
    sqlite3_finalize(count);
    return ok;
}

void BM_batchsave_ours(benchmark::State &state)
{
    fillForReads();
    const int products = int(state.range(0));
    QStringList codes;
    QVector<QStringList> values;
    for (int i = 0; i < products; ++i) {
        codes.append(QStringLiteral("P") + QString::number(1000000 + i * 7));
        values.append({QStringLiteral("批量标题")});
    }
    QSqlDatabase unused;
    QMutex mutex;
    StoreCommidityData writer(unused, mutex, nullptr, QStringLiteral("bench-saver"));
    for (auto _ : state) {
        state.PauseTiming();
        resetEdits(storePath().toUtf8().constData());
        state.ResumeTiming();
        // The saving path: chunks of ten products, one transaction each.
        for (int from = 0; from < products; from += 10)
            writer.storeModifiedGoodsData(
                codes.mid(from, 10), {QStringLiteral("cmTitle")}, values.mid(from, 10), 0);
    }
    if (!savedAll(storePath(), products))
        state.SkipWithError("edits not saved");
}

void BM_batchsave_raw(benchmark::State &state)
{
    fillForReads();
    const int products = int(state.range(0));
    QStringList codes;
    for (int i = 0; i < products; ++i)
        codes.append(QStringLiteral("P") + QString::number(1000000 + i * 7));
    Raw raw(rawPath());
    // The saver's chunks of ten products, each stored and committed before the next starts,
    // so that a cancelled save keeps the chunks before it.
    const int chunk = 10;
    QByteArray list;
    for (int i = 0; i < chunk; ++i)
        list += i == 0 ? "?" : ", ?";
    // The same work as ours: a product's first edit keeps its row as it was before; whether it
    // has a copy is one index lookup, whatever the copies kept by the chunks before.
    const QByteArray keep = "INSERT INTO mainProductInfoModify SELECT * FROM mainProductInfo "
                            "WHERE account = ?1 AND productCode IN ("
        + list
        + ") AND NOT EXISTS (SELECT 1 FROM mainProductInfoModify AS saved WHERE saved.account = "
          "?1 AND saved.productCode = mainProductInfo.productCode)";
    sqlite3_stmt *copy = raw.prepare(keep.constData());
    // By account and code, as the products' index is laid out.
    const QByteArray sql
        = "UPDATE mainProductInfo SET cmTitle = ?1, isModified = '1' WHERE account = ?2 AND "
          "productCode IN ("
        + list + ")";
    sqlite3_stmt *update = raw.prepare(sql.constData());
    sqlite3_stmt *begin = raw.prepare("BEGIN IMMEDIATE");
    sqlite3_stmt *commit = raw.prepare("COMMIT");
    // The writer copies its log back into the file only past 64 MB; so does the raw side.
    raw.exec("PRAGMA wal_autocheckpoint=16384");
    for (auto _ : state) {
        state.PauseTiming();
        resetEdits(rawPath().toUtf8().constData());
        state.ResumeTiming();
        for (int from = 0; from + chunk <= products; from += chunk) {
            sqlite3_step(begin);
            sqlite3_reset(begin);
            bindText(copy, 1, QLatin1String(kAccount));
            bindText(update, 1, QStringLiteral("批量标题"));
            bindText(update, 2, QLatin1String(kAccount));
            for (int i = 0; i < chunk; ++i) {
                const QString &code = codes.at(from + i);
                bindText(copy, i + 2, code);
                bindText(update, i + 3, code);
            }
            sqlite3_step(copy);
            sqlite3_reset(copy);
            sqlite3_step(update);
            sqlite3_reset(update);
            sqlite3_step(commit);
            sqlite3_reset(commit);
        }
    }
    for (sqlite3_stmt *statement : {copy, update, begin, commit})
        sqlite3_finalize(statement);
    if (!savedAll(rawPath(), products))
        state.SkipWithError("edits not saved");
}


// The table of one tab reloading its first 20 rows, the five tabs in turn, with a write of
// another connection in between.
void BM_tabswitch_ours(benchmark::State &state)
{
    fillForReads();
    storePath();
    settleLogs();
    CommodityManagerCore *core = CommodityManagerCore::getInstance();
    queryConditionStr onSale;
    onSale.saleStatus = QStringLiteral("1");
    GoodsPageState::getInstance()->setCondition(onSale);
    CommodityManagerCommodityTableModel model;
    int iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        touchBoth(++iteration);
        const queryConditionStr condition = core->tabCondition(iteration % 5);
        state.ResumeTiming();
        model.setCondition(condition);
        model.freshData();
        benchmark::DoNotOptimize(model.rowCount());
    }
}

const char *const kTabClauses[] = {"",
                                   " AND invQty = 0",
                                   " AND saleStatus = '4'",
                                   " AND isModified = '1'",
                                   " AND upLoadFail IN ('2', '3', '4')"};

void readRows(sqlite3_stmt *select, QVector<QStringList> &rows)
{
    while (sqlite3_step(select) == SQLITE_ROW) {
        QStringList row;
        const int columns = sqlite3_column_count(select);
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(select, c))));
        rows.append(row);
    }
    sqlite3_reset(select);
}

void BM_tabswitch_raw(benchmark::State &state)
{
    fillForReads();
    settleLogs();
    Raw raw(rawPath());
    std::vector<sqlite3_stmt *> selects;
    for (const char *tab : kTabClauses) {
        // The violation tab has its own sale status.
        const QByteArray sale
            = QByteArray(tab).contains("saleStatus") ? "" : " AND saleStatus = '1'";
        // The plain query of one shop's file: walk the rows in id order.
        const QByteArray sql = "SELECT " RECORD_COLUMNS " FROM mainProductInfo WHERE +account = ?"
            + sale + tab + " ORDER BY id LIMIT 20";
        selects.push_back(raw.prepare(sql.constData()));
    }
    int iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        touchBoth(++iteration);
        sqlite3_stmt *select = selects.at(iteration % 5);
        state.ResumeTiming();
        sqlite3_bind_text(select, 1, kAccount, -1, SQLITE_STATIC);
        QVector<QStringList> rows;
        readRows(select, rows);
        benchmark::DoNotOptimize(rows);
    }
    for (sqlite3_stmt *select : selects)
        sqlite3_finalize(select);
}

// Scrolling to the end again and again: 10 more rows each time, from the top to the depth.
void BM_scrollappend_ours(benchmark::State &state)
{
    fillForReads();
    storePath();
    CommodityManagerCommodityTableModel model;
    queryConditionStr condition;
    condition.saleStatus = QStringLiteral("1");
    model.setCondition(condition);
    model.freshData();
    for (auto _ : state) {
        model.appendData();
        benchmark::DoNotOptimize(model.rowCount());
    }
    if (model.rowCount() != 20 + 10 * int(state.iterations()))
        state.SkipWithError("short append");
}

// Keyset paging after the last id read; a function of its own so that a profiler can single
// it out.
Q_NEVER_INLINE void
appendRaw(sqlite3_stmt *select, QVector<QStringList> &rows, qint64 &last, int count)
{
    sqlite3_bind_text(select, 1, kAccount, -1, SQLITE_STATIC);
    sqlite3_bind_int64(select, 2, last);
    sqlite3_bind_int(select, 3, count);
    const int before = rows.size();
    readRows(select, rows);
    if (rows.size() > before)
        last = rows.last().last().toLongLong();
}

void BM_scrollappend_raw(benchmark::State &state)
{
    fillForReads();
    Raw raw(rawPath());
    sqlite3_stmt *select
        = raw.prepare("SELECT " RECORD_COLUMNS ", id FROM mainProductInfo WHERE +account = ? AND "
                      "id > ? AND saleStatus = '1' ORDER BY id LIMIT ?");
    QVector<QStringList> rows;
    qint64 last = 0;
    appendRaw(select, rows, last, 20);
    for (auto _ : state) {
        appendRaw(select, rows, last, 10);
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_finalize(select);
}

// One product with 200 child SKUs, in both files: what the sales page reads when it opens it.
const char kSkuProduct[] = "SKU200";
const int kSkus = 200;

void fillSkus()
{
    static bool filled = false;
    if (filled)
        return;
    filled = true;
    for (const QString &path : {storePath(), rawPath()}) {
        Raw raw(path);
        raw.exec("DELETE FROM childProductInfo");
        raw.exec("BEGIN");
        sqlite3_stmt *insert = raw.prepare(
            "INSERT INTO childProductInfo (account, productCode, subCmName, subCmCode, "
            "subSupplierCmCode, subPrice, subStock, lastModifyTime, spare1) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, '2026-11-01 10:00:00', ?)");
        for (int i = 0; i < kSkus; ++i) {
            bindText(insert, 1, QLatin1String(kAccount));
            bindText(insert, 2, QLatin1String(kSkuProduct));
            bindText(insert, 3, QStringLiteral("颜色%1").arg(i));
            bindText(insert, 4, QStringLiteral("SKU200-%1").arg(i, 3, 10, QLatin1Char('0')));
            bindText(insert, 5, QStringLiteral("M-%1").arg(i));
            bindText(insert, 6, QString::number(10 + i));
            bindText(insert, 7, QString::number(i));
            bindText(insert,
                     8,
                     QStringLiteral(R"({"subPrice":"%1","subStock":"%2"})").arg(10 + i).arg(i));
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        raw.exec("COMMIT");
    }
}

// The sales page refreshes its price, stock and merchant code cells: one read of all the
// product's children per key, not one per cell.
void BM_sku200_ours(benchmark::State &state)
{
    fillSkus();
    CommidityDataStore *store = CommidityDataStore::getInstance();
    const QStringList columns {QStringLiteral("subPrice"),
                               QStringLiteral("subStock"),
                               QStringLiteral("subSupplierCmCode")};
    for (auto _ : state) {
        for (const QString &column : columns) {
            QVector<QStringList> rows;
            store->getSelectedGoodsData(
                QStringList {QLatin1String(kSkuProduct)},
                QStringList {QStringLiteral("subCmCode"), column, QStringLiteral("org_value")},
                rows,
                1);
            if (rows.size() != kSkus)
                state.SkipWithError("children missing");
            benchmark::DoNotOptimize(rows);
        }
    }
}

void BM_sku200_raw(benchmark::State &state)
{
    fillSkus();
    Raw raw(rawPath());
    const char *const statements[] = {
        "SELECT subCmCode, subPrice, spare1 FROM childProductInfo WHERE account = ? AND "
        "productCode = ? ORDER BY id",
        "SELECT subCmCode, subStock, spare1 FROM childProductInfo WHERE account = ? AND "
        "productCode = ? ORDER BY id",
        "SELECT subCmCode, subSupplierCmCode, spare1 FROM childProductInfo WHERE account = ? AND "
        "productCode = ? ORDER BY id"};
    std::vector<sqlite3_stmt *> selects;
    for (const char *sql : statements)
        selects.push_back(raw.prepare(sql));
    for (auto _ : state) {
        for (sqlite3_stmt *select : selects) {
            QVector<QStringList> rows;
            bindText(select, 1, QLatin1String(kAccount));
            bindText(select, 2, QLatin1String(kSkuProduct));
            while (sqlite3_step(select) == SQLITE_ROW) {
                QStringList row;
                row.reserve(3);
                for (int c = 0; c < 3; ++c)
                    row.append(QString::fromUtf8(
                        reinterpret_cast<const char *>(sqlite3_column_text(select, c)),
                        sqlite3_column_bytes(select, c)));
                rows.append(row);
            }
            sqlite3_reset(select);
            benchmark::DoNotOptimize(rows);
        }
    }
    for (sqlite3_stmt *select : selects)
        sqlite3_finalize(select);
}

// A product's detail as the server sends it, with a PC description and no pictures to fetch.
QJsonObject paneDetail(int n)
{
    const QString code = QStringLiteral("PANE%1").arg(n);
    return {{QStringLiteral("productCode"), code},
            {QStringLiteral("supplierCode"), QStringLiteral("S1")},
            {QStringLiteral("cmTitle"), QStringLiteral("测试商品 %1 夏季新款").arg(n)},
            {QStringLiteral("sellPoint"), QStringLiteral("卖点")},
            {QStringLiteral("cmmdtyType"), QStringLiteral("00")},
            {QStringLiteral("categoryName"), QStringLiteral("类目")},
            {QStringLiteral("brandName"), QStringLiteral("品牌")},
            {QStringLiteral("price"), QStringLiteral("19.90")},
            {QStringLiteral("invQty"), QStringLiteral("10")},
            {QStringLiteral("saleStatus"), QStringLiteral("1")},
            {QStringLiteral("lastModifyTime"), QStringLiteral("2026-11-01 10:00:00")},
            {QStringLiteral("introduction"),
             QStringLiteral("<p><b>测试商品 %1</b></p><p>精选材质，做工细致。</p>").arg(n)},
            {QStringLiteral("cmIntroduce"),
             QJsonObject {{QStringLiteral("isMultiModule"), QStringLiteral("N")}}}};
}

// The fake marketplace on 127.0.0.1, started once for the detail pane's cases: the pane asks
// for each product's detail over HTTP and gets paneDetail's answer.
FakeMarket &market()
{
    static FakeMarket *const fake = [] {
        auto *created = new FakeMarket;
        if (created->start()) {
            qputenv("TORAVI_SERVER_OVERRIDE", created->baseUrl().toLatin1());
            CommonData::getInstance()->setBasePath();
        }
        // The HTTP client the pane's requests leave through, as the program creates it at start.
        NetWorkProc::getInstance();
        return created;
    }();
    return *fake;
}

bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The goods manager's splitter with the detail pane below the list's place.
struct Pane
{
    Pane()
    {
        storePath();
        market();
        splitter.addWidget(new QWidget(&splitter));
        pane = new CommodityInfoWidget(&splitter);
        splitter.addWidget(pane);
        splitter.resize(1200, 900);
        splitter.show();
    }
    // The merchant picks the product in the list; the pane's own request fetches its detail
    // from the server.
    bool open(int n)
    {
        const QJsonObject detail = paneDetail(n);
        const QString code = detail.value(QStringLiteral("productCode")).toString();
        if (!market().isRunning())
            return false;
        market().editor().setDetail(code, detail);
        if (!pane->onProductCodeTriggered(code, false))
            return false;
        return waitFor(
            [&] {
                return !pane->isPlaceholderMode()
                    && pane->detailObject().value(QStringLiteral("productCode")) == code
                    && pane->detailObject().value(QStringLiteral("cmTitle"))
                    == detail.value(QStringLiteral("cmTitle"));
            },
            5000);
    }
    QSplitter splitter;
    CommodityInfoWidget *pane = nullptr;
};

// Products opened one after another on the basic tab: the PC page keeps its web view for the
// day its tab is opened.
void BM_productopen_ours(benchmark::State &state)
{
    Pane pane;
    int n = 0;
    for (auto _ : state) {
        if (!pane.open(++n))
            state.SkipWithError("product not shown");
        auto *pc = qobject_cast<CMProductDetailPCWidget *>(pane.pane->page(2));
        if (!pc || pc->richTextEdit())
            state.SkipWithError("a web view was built");
    }
}

// The same with a web view built into every new PC page, ready for its description.
void BM_productopen_raw(benchmark::State &state)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        state.SkipWithError("the web view needs a display");
        return;
    }
    Pane pane;
    int n = 0;
    for (auto _ : state) {
        if (!pane.open(++n))
            state.SkipWithError("product not shown");
        auto *pc = qobject_cast<CMProductDetailPCWidget *>(pane.pane->page(2));
        auto *editor = new QRichTextEdit(pc->getBodyWidget());
        editor->show();
        if (!waitFor([editor] { return editor->jsContext()->isReady(); }, 30000))
            state.SkipWithError("editor page not ready");
    }
}

// Products opened one after another while the PC tab is open: the pane's one web view shows
// each product's description.
void BM_pctabopen_ours(benchmark::State &state)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        state.SkipWithError("the web view needs a display");
        return;
    }
    Pane pane;
    int n = 0;
    if (!pane.open(++n))
        state.SkipWithError("product not shown");
    pane.pane->findChild<QTabWidget *>()->setCurrentIndex(2);
    for (auto _ : state) {
        if (!pane.open(++n))
            state.SkipWithError("product not shown");
    }
}

// Drops the web view the pane keeps for the next product, so every product builds its own.
struct DropKeptEditor : QObject
{
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            if (auto *editor
                = qobject_cast<QRichTextEdit *>(static_cast<QChildEvent *>(event)->child()))
                editor->setObjectName(QStringLiteral("droppedRichTextEdit"));
        }
        return false;
    }
};

// The same with a new web view for every product.
void BM_pctabopen_raw(benchmark::State &state)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        state.SkipWithError("the web view needs a display");
        return;
    }
    Pane pane;
    DropKeptEditor dropper;
    pane.pane->installEventFilter(&dropper);
    int n = 0;
    if (!pane.open(++n))
        state.SkipWithError("product not shown");
    pane.pane->findChild<QTabWidget *>()->setCurrentIndex(2);
    for (auto _ : state) {
        if (!pane.open(++n))
            state.SkipWithError("product not shown");
        state.PauseTiming();
        delete pane.pane->findChild<QRichTextEdit *>(QStringLiteral("droppedRichTextEdit"),
                                                     Qt::FindDirectChildrenOnly);
        state.ResumeTiming();
    }
}

} // namespace

// Each case repeats until its median holds still from run to run on a busy machine.
BENCHMARK(BM_ingest_ours)
    ->Name("ingest/ours")
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(15);
BENCHMARK(BM_ingest_raw)
    ->Name("ingest/raw")
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(15);
BENCHMARK(BM_ingest_ours)
    ->Name("ingest/ours")
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7);
BENCHMARK(BM_ingest_raw)
    ->Name("ingest/raw")
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7);
// A page read takes tens of microseconds: enough of them per repetition that one busy moment
// of the machine does not move the median.
BENCHMARK(BM_page_ours)
    ->Name("page/ours")
    ->Arg(0)
    ->Arg(50000)
    ->Arg(99000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000)
    ->Repetitions(15);
BENCHMARK(BM_page_raw)
    ->Name("page/raw")
    ->Arg(0)
    ->Arg(50000)
    ->Arg(99000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000)
    ->Repetitions(15);
BENCHMARK(BM_counts_ours)->Name("counts/ours")->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_counts_raw)->Name("counts/raw")->Unit(benchmark::kMillisecond)->Iterations(10);
// A save of 1000 products takes tens of milliseconds: ten of them per repetition, and enough
// repetitions that two runs agree.
BENCHMARK(BM_batchsave_ours)
    ->Name("batchsave/ours")
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(15);
BENCHMARK(BM_batchsave_raw)
    ->Name("batchsave/raw")
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(15);
BENCHMARK(BM_batchsave_ours)
    ->Name("batchsave/ours")
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(7);
BENCHMARK(BM_batchsave_raw)
    ->Name("batchsave/raw")
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(7);
// Two of the five tabs walk the whole table: enough rounds per repetition that one slow moment
// of the machine does not move the median.
BENCHMARK(BM_tabswitch_ours)
    ->Name("tab-switch/ours")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(500);
BENCHMARK(BM_tabswitch_raw)->Name("tab-switch/raw")->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK(BM_scrollappend_ours)
    ->Name("scroll-append/ours")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(5000)
    ->Repetitions(7);
BENCHMARK(BM_scrollappend_raw)
    ->Name("scroll-append/raw")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(5000)
    ->Repetitions(7);

BENCHMARK(BM_sku200_ours)
    ->Name("sku200/ours")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300)
    ->Repetitions(15);
BENCHMARK(BM_sku200_raw)
    ->Name("sku200/raw")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300)
    ->Repetitions(15);

BENCHMARK(BM_productopen_ours)
    ->Name("product-open/ours")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_productopen_raw)
    ->Name("product-open/raw")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_pctabopen_ours)
    ->Name("product-open-pc-tab/ours")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_pctabopen_raw)
    ->Name("product-open-pc-tab/raw")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// In the declared order: the ingest cases empty the shared store and raw files that the read
// cases fill once, so interleaved they would read what an ingest left.
TORAVI_BENCH_MAIN_IN_ORDER()
