// The regular order list against raw SQLite on generated trans.db files of 10k and 100k orders
// (2 or 3 lines each, every second order to ship): the reload of 20 rows, the append of 10 on
// scrolling, and the select-all code list of the 50k orders to ship.
#include "bench/support/OrderStoreBench.h"
#include "bench/support/RatioReporter.h"
#include "trade/data/TransactionAcess.h"
#include "trade/data/TransactionTablesManagement.h"
#include "trade/manager/BusinessManagerTableModel.h"

#include <QDateTime>
#include <QEventLoop>
#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Order i was sold i minutes before a base that lies one hour before the first call: i = 90 gives
// two and a half hours before that call. The base is static, so files of both sizes share it.
// Outside a clock change the fixed-width text sorts as the time does, so ORDER BY saleTime DESC
// gives the orders back in the order they were inserted.
QString saleTime(int i)
{
    static const QDateTime base = QDateTime::currentDateTime().addSecs(-3600);
    return base.addSecs(-60 * i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Lets the three success codes through, so one check serves open, exec, prepare and step alike. It
// has to follow the failing call directly, as sqlite3_errmsg tells only of the connection's latest
// error.
void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "bench_trade_list: %s: %s\n", what, sqlite3_errmsg(db));
        std::abort();
    }
}

// SQLITE_TRANSIENT makes SQLite take its own copy. Callers pass temporaries such as "buyer" +
// number, which are gone before sqlite3_step reads the value. The size is in bytes, as the texts
// are UTF-8.
void bindText(sqlite3_stmt *statement, int index, const std::string &text)
{
    sqlite3_bind_text(statement, index, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
}

// Writes a fresh file with the program's own table statements and returns its path. The generator
// is seeded anew on each call, so the first 10000 orders of the 100k file are the same as those of
// the 10k file.
std::string generate(int orders)
{
    const std::string path = BenchSupport::scratchDir() + "/trans" + std::to_string(orders) + ".db";
    sqlite3 *db = nullptr;
    check(sqlite3_open(path.c_str(), &db), db, "open");
    // The object is built for the create statements it provides through the static getter; once
    // they are there, generating the second size does not build another.
    if (TransactionTablesManagement::getTransDbBasic().createStatements.isEmpty())
        new TransactionTablesManagement(nullptr);
    for (const QString &statement : TransactionTablesManagement::getTransDbBasic().createStatements)
        check(sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, nullptr),
              db,
              "create");
    // One transaction around all inserts; otherwise SQLite would commit each row on its own, and
    // generating the large file would take far longer.
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt *order = nullptr;
    sqlite3_stmt *line = nullptr;
    check(sqlite3_prepare_v2(
              db,
              "INSERT INTO basicOrderInfo (account, countFreight, orderCode, orderTotalStatus, "
              "saleTime, username, totalPayment, mdmregioncode, mdmcitycode, mdmdistrictcode, "
              "mdmregionname, mdmcityname, mdmdistrictname, detailaddress, customername, "
              "mobphonenum, phonenum, zipcode, memoinformation, orderremark, customerAddress, "
              "productName, returnFlag) VALUES ('demo', '6.00', ?1, ?2, ?3, ?4, '99.00', 'r1', "
              "'c1', 'd1', '江苏省', '南京市', '玄武区', '中山路1号', ?5, '13900000000', '', "
              "'210000', '', '', '江苏省南京市玄武区中山路1号', ?6, '0')",
              -1,
              &order,
              nullptr),
          db,
          "prepare order");
    check(sqlite3_prepare_v2(
              db,
              "INSERT INTO detailOrderInfo (account, fpsdeliveryflag, orderCode, orderLineStatus, "
              "commoditycode, productName, payamount, saleNum, unitPrice, o2oOrderType, "
              "isprosupplierdelivery, omsitemno, expressno, hwgflag, transportfee, remindshipnum, "
              "sendType, returnFlag, expresscompanycode, expressComany, overduemark, saleTime) "
              "VALUES ('demo', '0', ?1, ?2, 'P1', ?3, '19.90', '1', '19.90', '0', '0', ?4, ?5, "
              "'0', '0.00', ?6, '1', '0', ?7, ?8, ?9, ?10)",
              -1,
              &line,
              nullptr),
          db,
          "prepare line");
    // A fixed seed gives the same statuses, products and line counts on each run, so figures from
    // different runs stay comparable; only the sale times move with the clock.
    std::mt19937 random(20261227);
    const char *others[] = {"20", "30", "5", "0", "40"};
    for (int i = 0; i < orders; ++i) {
        const std::string code = "SO" + std::to_string(100000000 + i);
        // Even orders are to ship, about a quarter of them with 21 and the rest with 10; odd ones
        // get one of the five other statuses. So 100000 orders hold 50000 to ship, and the first
        // page of 20 covers orders 0, 2, ... 38.
        const std::string status
            = i % 2 == 0 ? (random() % 4 == 0 ? "21" : "10") : others[random() % 5];
        const std::string time = saleTime(i).toStdString();
        const int lines = 2 + int(random() % 2);
        bindText(order, 1, code);
        bindText(order, 2, status);
        bindText(order, 3, time);
        bindText(order, 4, "buyer" + std::to_string(random() % 60000));
        bindText(order, 5, "收件人" + std::to_string(random() % 35000));
        bindText(order, 6, "商品" + std::to_string(random() % 5000));
        check(sqlite3_step(order), db, "insert order");
        // The reset must come before the next round of binding: SQLite refuses to bind to a
        // statement that has been stepped and not reset.
        sqlite3_reset(order);
        for (int l = 0; l < lines; ++l) {
            const bool shipped = status == "20" || status == "30";
            bindText(line, 1, code);
            // Lines carry the status of their order, so the status filter in linesSql keeps all
            // lines of an order to ship.
            bindText(line, 2, status);
            bindText(line, 3, "商品" + std::to_string(random() % 5000));
            bindText(line, 4, code + "-" + std::to_string(l));
            // Only statuses 20 and 30 get a parcel number and a carrier; the lines of orders to
            // ship have these texts empty.
            bindText(line, 5, shipped ? "WB" + std::to_string(random() % 900000) : "");
            // Reminders run from 0 to 3. Staying at one digit matters to readRaw, which compares
            // them as text.
            bindText(line, 6, std::to_string(random() % 4));
            bindText(line, 7, shipped ? "EMS" : "");
            bindText(line, 8, shipped ? "邮政EMS" : "");
            bindText(line, 9, random() % 20 == 0 ? "1" : "0");
            bindText(line, 10, time);
            check(sqlite3_step(line), db, "insert line");
            sqlite3_reset(line);
        }
    }
    // Both statements are finalized before the close, as sqlite3_close refuses a connection that
    // still has statements.
    sqlite3_finalize(order);
    sqlite3_finalize(line);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
    return path;
}

// The generated file of that size, with our reader pointed at it.
const std::string &store(int orders)
{
    // Each size is generated once per process. Map entries stay where they are when another is
    // added, so a returned reference remains valid.
    static std::map<int, std::string> files;
    // The size the program's reader is pointed at now. That reader is shared by the whole process,
    // so a benchmark must call store with its own size before it reads; calling it again for the
    // same size reopens nothing.
    static int current = -1;
    auto found = files.find(orders);
    if (found == files.end()) {
        OrderStoreBench::quietDebugLog();
        found = files.emplace(orders, generate(orders)).first;
    }
    if (current != orders) {
        // The writer opens the file and purges on its own thread: nothing is timed before.
        OrderStoreBench::openOrderStore(found->second);
        current = orders;
    }
    return found->second;
}

// A read-only connection of its own to the generated file, beside the program's reader. It must
// outlive the statements prepared on it, so benchmarks declare it before their RawPage.
struct Raw
{
    explicit Raw(int orders)
    {
        // Calling store here generates the file, if need be, before the open. Without the create
        // flag a wrong path fails at once instead of giving an empty database.
        check(
            sqlite3_open_v2(store(orders).c_str(), &db, SQLITE_OPEN_READONLY, nullptr), db, "open");
    }
    ~Raw() { sqlite3_close(db); }
    // The caller owns the returned statement and has to finalize it.
    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *statement = nullptr;
        check(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), db, "prepare");
        return statement;
    }
    sqlite3 *db = nullptr;
};

// Copies the value, since SQLite's pointer holds only until the next step or reset. The text is
// fetched before its byte count, so the count is that of the UTF-8 form. NULL becomes an empty
// string.
std::string text(sqlite3_stmt *statement, int column)
{
    const auto *value = sqlite3_column_text(statement, column);
    return value ? std::string(reinterpret_cast<const char *>(value),
                               size_t(sqlite3_column_bytes(statement, column)))
                 : std::string();
}

// Like text, but straight to a QString. A NULL column comes as a null pointer with size 0, which
// fromUtf8 turns into a null string.
QString qtext(sqlite3_stmt *statement, int column)
{
    const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return QString::fromUtf8(value, sqlite3_column_bytes(statement, column));
}

// The page the fastest plain way: its orders by the sale-time index, then the lines of just
// those orders by the code index, folded per order as the list shows them: the values of the
// line with the most reminders, overdue when any line is, several products when more than one
// distinct line is left. The values come out as the Qt texts the list shows, and only those.
const char *const kHeaderSql
    = "SELECT countFreight, orderCode, orderTotalStatus, saleTime, username, totalPayment, "
      "mdmregionname, mdmcityname, mdmdistrictname, customername FROM basicOrderInfo WHERE "
      "orderTotalStatus = '10' OR orderTotalStatus = '21' ORDER BY saleTime DESC LIMIT ?1 "
      "OFFSET ?2";
// Both counts must follow the select lists of kHeaderSql and linesSql, as readRaw walks the
// columns by number. The seven line columns include orderCode at index 0.
const int kHeaderColumns = 10;
const int kLineColumns = 7;

// Builds one placeholder per code: 3 codes give "IN (?,?,?)". SQLite numbers them from 1, left to
// right, which is how readRaw binds them.
std::string linesSql(int codes)
{
    std::string sql = "SELECT orderCode, expressno, productName, remindshipnum, sendType, "
                      "expressComany, overduemark FROM detailOrderInfo WHERE orderCode IN (";
    for (int i = 0; i < codes; ++i)
        sql += i == 0 ? "?" : ",?";
    return sql + ") AND (orderLineStatus = '10' OR orderLineStatus = '21')";
}

// The two statements of one page size, prepared once and reused for each read. The lines statement
// has exactly count placeholders, so readRaw must not be given a larger count than the page was
// built with.
struct RawPage
{
    RawPage(Raw &raw, int count)
        : header(raw.prepare(kHeaderSql))
        , lines(raw.prepare(linesSql(count).c_str()))
    { }
    ~RawPage()
    {
        sqlite3_finalize(header);
        sqlite3_finalize(lines);
    }
    sqlite3_stmt *header;
    sqlite3_stmt *lines;
};

using RawLine = std::array<std::string, kLineColumns>;

// One finished row of the list. The line part leaves out orderCode, so column c of a RawLine lands
// at index c - 1.
struct RawRow
{
    std::array<QString, kHeaderColumns> header;
    std::array<QString, kLineColumns - 1> line; // expressno .. overduemark
    bool multiLine = false;
};

// Not inlined, so an instruction count can single out the page read.
__attribute__((noinline)) int readRaw(RawPage &page, int count, int offset)
{
    sqlite3_bind_int(page.header, 1, count);
    sqlite3_bind_int(page.header, 2, offset);
    std::vector<RawRow> rows;
    std::vector<std::string> codes;
    rows.reserve(size_t(count));
    codes.reserve(size_t(count));
    while (sqlite3_step(page.header) == SQLITE_ROW) {
        rows.emplace_back();
        for (int c = 0; c < kHeaderColumns; ++c)
            rows.back().header[size_t(c)] = qtext(page.header, c);
        // The code is kept as raw bytes too, for binding and comparing below without converting
        // back from QString.
        codes.push_back(text(page.header, 1));
    }
    sqlite3_reset(page.header);
    // A short last page leaves the other codes unbound, so they match nothing.
    for (size_t i = 0; i < codes.size(); ++i)
        sqlite3_bind_text(page.lines, int(i) + 1, codes[i].c_str(), int(codes[i].size()),
                          SQLITE_STATIC);
    // rows, codes and linesOf share one index: position i is the same order in all three.
    std::vector<std::vector<RawLine>> linesOf(rows.size());
    while (sqlite3_step(page.lines) == SQLITE_ROW) {
        const auto *code = reinterpret_cast<const char *>(sqlite3_column_text(page.lines, 0));
        const size_t size = size_t(sqlite3_column_bytes(page.lines, 0));
        // The lines need not arrive in page order, so each looks up its order by a linear search,
        // short enough with at most 20 codes. Comparing sizes first keeps memcmp within both
        // texts.
        size_t order = 0;
        while (order < codes.size()
               && !(codes[order].size() == size
                    && std::memcmp(codes[order].data(), code, size) == 0))
            ++order;
        // Keeps the index into linesOf in range: a line that equals no code of the page byte for
        // byte is dropped.
        if (order == codes.size())
            continue;
        RawLine line;
        for (int c = 0; c < kLineColumns; ++c)
            line[size_t(c)] = text(page.lines, c);
        std::vector<RawLine> &own = linesOf[order];
        // Lines alike in all seven columns count once. An order whose two lines have the same
        // product, reminders and flags is therefore left with one line and is not shown as having
        // several products.
        if (std::find(own.cbegin(), own.cend(), line) == own.cend())
            own.push_back(std::move(line));
    }
    sqlite3_reset(page.lines);
    // Drops the pointers bound with SQLITE_STATIC before codes goes out of scope. It also leaves
    // the placeholders NULL for the next call, so a shorter page does not find codes of the page
    // before.
    sqlite3_clear_bindings(page.lines);
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::vector<RawLine> &own = linesOf[i];
        // An order without matching lines keeps empty line texts and multiLine false; own[best]
        // below needs at least one line.
        if (own.empty())
            continue;
        size_t best = 0;
        bool overdue = false;
        for (size_t l = 0; l < own.size(); ++l) {
            // A text comparison, which ranks the single digits 0 to 3 properly. Being strict, it
            // keeps the first line on a tie: reminders 1, 3, 3 choose the line at index 1.
            if (own[l][3] > own[best][3])
                best = l;
            overdue = overdue || own[l][6] == "1";
        }
        RawRow &row = rows[i];
        // Copies columns 1 to 5 only; the overdue flag in column 6 is set apart below because it
        // comes from all lines. With the chosen line at "0" and another at "1", the row shows "1".
        for (int c = 1; c < kLineColumns - 1; ++c)
            row.line[size_t(c - 1)] = QString::fromStdString(own[best][size_t(c)]);
        row.line[kLineColumns - 2]
            = overdue ? QStringLiteral("1") : QString::fromStdString(own[best][6]);
        row.multiLine = own.size() > 1;
    }
    benchmark::DoNotOptimize(rows);
    return int(rows.size());
}

// store comes first because the model reads through the shared reader. The model is built once
// outside the loop, so only freshData and the row check are timed.
void reload_ours(benchmark::State &state)
{
    store(int(state.range(0)));
    BusinessManagerTableModel model;
    for (auto _ : state) {
        model.freshData();
        if (model.rowCount() != 20)
            state.SkipWithError("short page");
    }
}

// The store's page read alone, without the model around it; not inlined, as readRaw.
__attribute__((noinline)) int readStorePage(const tranQueryCondition &condition)
{
    // A new vector on each call, so its allocation is part of the time, as that of the rows in
    // readRaw is.
    QVector<basicOrderInfo> rows;
    TransactionAcess::getInstance()->queryOrderInfo(condition, rows);
    benchmark::DoNotOptimize(rows);
    return rows.size();
}

void store_page_ours(benchmark::State &state)
{
    store(int(state.range(0)));
    tranQueryCondition condition;
    // The same two statuses that kHeaderSql spells out, so both sides read the same orders.
    condition.orderTotalStatus = QStringLiteral("10,21");
    condition.rowCount = 20;
    for (auto _ : state) {
        if (readStorePage(condition) != 20)
            state.SkipWithError("short page");
    }
}

void reload_raw(benchmark::State &state)
{
    // Opening the connection and preparing the statements stay outside the loop; the time covers
    // binding, stepping and folding.
    Raw raw(int(state.range(0)));
    RawPage page(raw, 20);
    for (auto _ : state) {
        if (readRaw(page, 20, 0) != 20)
            state.SkipWithError("short page");
    }
}

// The third scroll to the bottom: 10 rows after the 40 loaded. Only the append is timed, by
// hand: pausing the timer around it costs about as much as the append itself.
void append_ours(benchmark::State &state)
{
    store(int(state.range(0)));
    BusinessManagerTableModel model;
    for (auto _ : state) {
        // Brings the model back to 20 rows on each iteration. The two untimed appends take it to
        // 40 and the timed one to 50, which the check after the clock has stopped confirms.
        model.freshData();
        model.appendData();
        model.appendData();
        const auto start = std::chrono::steady_clock::now();
        model.appendData();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (model.rowCount() != 50)
            state.SkipWithError("short page");
    }
}

void append_raw(benchmark::State &state)
{
    Raw raw(int(state.range(0)));
    // Two pages are needed because the number of placeholders is fixed when the statement is
    // prepared: 20 for the first read, 10 for the appends.
    RawPage first(raw, 20);
    RawPage page(raw, 10);
    for (auto _ : state) {
        // The same untimed reads before it as ours: the first page and two appends. Timed
        // alone again and again, the one read ran from warmer caches than ours and its figure
        // moved by a third from run to run.
        readRaw(first, 20, 0);
        readRaw(page, 10, 20);
        readRaw(page, 10, 30);
        const auto start = std::chrono::steady_clock::now();
        // Offset 40 skips the 20 + 10 + 10 orders read before, so this reads the same ten
        // positions as the model's third append.
        const int read = readRaw(page, 10, 40);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (read != 10)
            state.SkipWithError("short page");
    }
}

// Select-all over the orders to ship of the 100k file (about 50k): every code of the condition.
void select_all_ours(benchmark::State &state)
{
    store(100000);
    BusinessManagerTableModel model;
    model.freshData();
    // Checking all happens once, before the loop; what is timed is turning that state into the
    // list of codes.
    model.setAllChecked(true);
    for (auto _ : state) {
        QStringList codes;
        model.getCheckedOrderList(codes);
        // The count is reported beside the time, so that it can be seen whether both sides
        // gathered equally many codes.
        state.counters["codes"] = codes.size();
        benchmark::DoNotOptimize(codes);
    }
}

void select_all_raw(benchmark::State &state)
{
    Raw raw(100000);
    sqlite3_stmt *statement
        = raw.prepare("SELECT orderCode FROM basicOrderInfo WHERE orderTotalStatus = '10' OR "
                      "orderTotalStatus = '21' ORDER BY saleTime DESC");
    for (auto _ : state) {
        std::vector<std::string> codes;
        while (sqlite3_step(statement) == SQLITE_ROW)
            codes.push_back(text(statement, 0));
        sqlite3_reset(statement);
        state.counters["codes"] = double(codes.size());
        benchmark::DoNotOptimize(codes);
    }
    // Must come before raw is destroyed at the end of the function, which closes the connection.
    sqlite3_finalize(statement);
}

} // namespace

BENCHMARK(reload_ours)->Name("reload/ours")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(reload_raw)->Name("reload/raw")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(store_page_ours)
    ->Name("storePage/ours")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
// The same function as reload/raw, registered again as the counterpart of storePage/ours: both
// cases need the same 20 rows.
BENCHMARK(reload_raw)
    ->Name("storePage/raw")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
// UseManualTime makes the benchmark take the value from SetIterationTime; without it the untimed
// reload and first two appends would count as well.
BENCHMARK(append_ours)
    ->Name("append/ours")
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(append_raw)
    ->Name("append/raw")
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// No Arg here, as both select-all functions fix the size at 100000 themselves.
BENCHMARK(select_all_ours)->Name("selectAllCodes50k/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(select_all_raw)->Name("selectAllCodes50k/raw")->Unit(benchmark::kMillisecond);

TORAVI_BENCH_MAIN()
