// Order reads against raw SQLite on one generated trans.db of 100k orders with 2 or 3 lines each:
// a page of 20 with line data, the merged list of the orders to ship, the status-tree counts.
#include "bench/support/OrderStoreBench.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/RawMergedRead.h"
#include "trade/data/TransactionAcess.h"
#include "trade/data/TransactionTablesManagement.h"

#include <QDateTime>
#include <QEventLoop>
#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Order i is sold i minutes before order 0, so index 0 is the newest order and order 99999 lies
// about 69 days behind it. The page offsets and mergeStart() build on this order.
constexpr int kOrders = 100000;
// Every second order is to be shipped; the newest 20000 orders hold 10000 of them.
constexpr int kNewestForTenThousand = 20000;

QString saleTime(int i)
{
    // Fixed at the first call: mergeStart() asks for a sale time after generate() has stored the
    // rows, and a base read anew would give a later text than the one stored for the same order.
    static const QDateTime base = QDateTime::currentDateTime().addSecs(-3600);
    return base.addSecs(-60 * i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Lets through the three codes that mean success for exec, prepare and step. Anything else prints
// SQLite's message and aborts, since timings on a half-built file would mean nothing.
void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "bench_orders_read: %s: %s\n", what, sqlite3_errmsg(db));
        std::abort();
    }
}

// Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the text at once, which the callers
// need: many pass temporaries that are gone before the step. An empty string is bound as empty
// text, not as NULL.
void bindText(sqlite3_stmt *statement, int index, const std::string &text)
{
    sqlite3_bind_text(statement, index, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
}

std::string generate()
{
    const std::string path = BenchSupport::scratchDir() + "/trans.db";
    sqlite3 *db = nullptr;
    check(sqlite3_open(path.c_str(), &db), db, "open");
    new TransactionTablesManagement(nullptr);
    // The tables come from the program's own create statements, so the raw queries below run on
    // the same schema as the store's reads.
    for (const QString &statement : TransactionTablesManagement::getTransDbBasic().createStatements)
        check(sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, nullptr),
              db,
              "create");
    // One transaction holds all the inserts, about 350000 rows. Without it SQLite would commit
    // after each row.
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt *order = nullptr;
    sqlite3_stmt *line = nullptr;
    // Columns with the same value in each order are literals, so parameter numbers do not follow
    // column positions: countFreight is fixed, and ?2 is orderCode, the third column. orderremark
    // is fixed as empty, which leaves memoinformation (?11) to make an order count as noted.
    check(sqlite3_prepare_v2(
              db,
              "INSERT INTO basicOrderInfo (account, countFreight, orderCode, orderTotalStatus, "
              "saleTime, username, totalPayment, mdmregioncode, mdmcitycode, mdmdistrictcode, "
              "mdmregionname, mdmcityname, mdmdistrictname, detailaddress, customername, "
              "mobphonenum, phonenum, zipcode, memoinformation, orderremark, customerAddress, "
              "productName, returnFlag) VALUES (?1, '6.00', ?2, ?3, ?4, ?5, ?6, ?7, 'c1', 'd1', "
              "'江苏省', '南京市', '玄武区', ?8, ?9, ?10, '', '210000', ?11, '', ?12, ?13, ?14)",
              -1,
              &order,
              nullptr),
          db,
          "prepare order");
    // A line repeats its order's code, status, refund flag and sale time (?2, ?3, ?9, ?13), so the
    // two tables agree on them.
    check(sqlite3_prepare_v2(
              db,
              "INSERT INTO detailOrderInfo (account, fpsdeliveryflag, orderCode, orderLineStatus, "
              "commoditycode, productName, payamount, saleNum, unitPrice, o2oOrderType, "
              "isprosupplierdelivery, omsitemno, expressno, hwgflag, transportfee, remindshipnum, "
              "sendType, returnFlag, expresscompanycode, expressComany, overduemark, saleTime) "
              "VALUES (?1, '0', ?2, ?3, ?4, ?5, '19.90', '1', '19.90', '0', '0', ?6, ?7, '0', "
              "'0.00', ?8, '0', ?9, ?10, ?11, ?12, ?13)",
              -1,
              &line,
              nullptr),
          db,
          "prepare line");
    // The fixed seed gives the same statuses, receivers and line counts in each run. Adding,
    // dropping or moving a random() call shifts all the values drawn after it.
    std::mt19937 random(20261221);
    // Repeats act as weights for the odd orders: of eight equal slots "20" has three and "30" two.
    // Neither "10" nor "21" may stand here, or more than every second order would be to ship.
    const char *others[] = {"20", "30", "5", "0", "40", "20", "30", "20"};
    for (int i = 0; i < kOrders; ++i) {
        const std::string code = "SO" + std::to_string(100000000 + i);
        // Even orders are to be shipped: about a quarter get "21", the rest "10". Odd ones draw
        // from the weighted list.
        const std::string status
            = i % 2 == 0 ? (random() % 4 == 0 ? "21" : "10") : others[random() % 8];
        const std::string time = saleTime(i).toStdString();
        // Receivers repeat, so about a third of the orders to ship share one.
        const std::string receiver = std::to_string(random() % 35000);
        const std::string refund = random() % 50 == 0 ? "1" : "0";
        const int lines = 2 + int(random() % 2);
        std::string products;
        bindText(order, 1, "demo");
        bindText(order, 2, code);
        bindText(order, 3, status);
        bindText(order, 4, time);
        bindText(order, 5, "buyer" + std::to_string(random() % 60000));
        bindText(order, 6, std::to_string(10 + random() % 990) + ".00");
        bindText(order, 7, "r" + std::to_string(random() % 34));
        // Address, name, mobile number and full address all derive from the receiver number. Two
        // orders with the same number therefore agree in all three merge fields, and orders with
        // different numbers differ in all three.
        bindText(order, 8, "中山路" + receiver + "号");
        bindText(order, 9, "收件人" + receiver);
        bindText(order, 10, "139" + std::to_string(10000000 + std::stoi(receiver)));
        bindText(order, 11, random() % 10 == 0 ? "请尽快发货" : "");
        bindText(order, 12, "江苏省南京市玄武区中山路" + receiver + "号");
        for (int l = 0; l < lines; ++l)
            products += (l ? "," : "") + std::string("商品") + std::to_string(random() % 5000);
        bindText(order, 13, products);
        bindText(order, 14, refund);
        check(sqlite3_step(order), db, "insert order");
        // A stepped statement must be reset before it can be bound again. Old bindings survive the
        // reset, so each pass has to bind all the parameters.
        sqlite3_reset(order);
        for (int l = 0; l < lines; ++l) {
            // Orders in "20" and "30" get a waybill number and an express company on their lines;
            // for the others these columns hold empty text.
            const bool shipped = status == "20" || status == "30";
            bindText(line, 1, "demo");
            bindText(line, 2, code);
            bindText(line, 3, status);
            bindText(line, 4, "P" + std::to_string(random() % 5000));
            bindText(line, 5, "商品" + std::to_string(random() % 5000));
            // The line number makes this unique in the table: the second line of order 7 is
            // SO100000007-1.
            bindText(line, 6, code + "-" + std::to_string(l));
            bindText(line, 7, shipped ? "WB" + std::to_string(random() % 900000) : "");
            // Reminders run from 0 to 3 and are drawn per line, so lines of one order can tie.
            // With a single digit, text order and number order are the same.
            bindText(line, 8, std::to_string(random() % 4));
            bindText(line, 9, refund);
            bindText(line, 10, shipped ? "EMS" : "");
            bindText(line, 11, shipped ? "邮政EMS" : "");
            bindText(line, 12, random() % 20 == 0 ? "1" : "0");
            bindText(line, 13, time);
            check(sqlite3_step(line), db, "insert line");
            sqlite3_reset(line);
        }
    }
    sqlite3_finalize(order);
    sqlite3_finalize(line);
    // The commit has to come before the close, which would roll back an open transaction, and the
    // statements are finalized first because sqlite3_close() refuses while any remain.
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
    return path;
}

// The generated file, with our reader pointed at it and its debug lines silenced.
const std::string &store()
{
    // Runs once, on the first call from whichever benchmark starts first; later calls return the
    // same path. Raw's constructor comes through here too, so the raw cases find the same file in
    // the same state.
    static const std::string path = [] {
        OrderStoreBench::quietDebugLog();
        const std::string generated = generate();
        // The writer opens the file and purges on its own thread: no read is timed before that.
        OrderStoreBench::openOrderStore(generated);
        return generated;
    }();
    return path;
}

// A raw connection of its own, opened once per benchmark and used by one thread, as the
// program's own: no locking of SQLite's per call.
struct Raw
{
    // store() is evaluated first, so the file exists before it is opened. Read-only mode keeps a
    // raw case from changing the data that the other cases read.
    Raw()
    {
        check(sqlite3_open_v2(
                  store().c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr),
              db,
              "open");
    }
    // Statements must be finalized by then, or the close is refused. The benchmarks finalize
    // theirs at the end of their own bodies, before this object goes out of scope.
    ~Raw() { sqlite3_close(db); }
    // The caller owns the statement. SQL that does not compile ends the program in check(), so the
    // result needs no test.
    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *statement = nullptr;
        check(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), db, "prepare");
        return statement;
    }
    sqlite3 *db = nullptr;
};

// A NULL column becomes an empty string. The copy is needed because SQLite's pointer holds only
// until the next step or reset. The text is fetched before its length, so that the length is that
// of the UTF-8 form.
std::string text(sqlite3_stmt *statement, int column)
{
    const auto *value = sqlite3_column_text(statement, column);
    return value ? std::string(reinterpret_cast<const char *>(value),
                               size_t(sqlite3_column_bytes(statement, column)))
                 : std::string();
}

QString qtext(sqlite3_stmt *statement, int column)
{
    const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return QString::fromUtf8(value, sqlite3_column_bytes(statement, column));
}

// --- A page of 20 with line data ---

void page_ours(benchmark::State &state)
{
    // Called for its effect: the file is generated and opened here, ahead of the timed loop.
    store();
    tranQueryCondition condition;
    condition.rowOffset = int(state.range(0));
    condition.rowCount = 20;
    for (auto _ : state) {
        QVector<basicOrderInfo> rows;
        TransactionAcess::getInstance()->queryOrderInfo(condition, rows);
        // The largest offset, 50000, still leaves 50000 orders behind it, so fewer than 20 rows
        // means the read went wrong, not that the data ran out.
        if (rows.size() != 20)
            state.SkipWithError("short page");
        benchmark::DoNotOptimize(rows);
    }
}

// The page as a careful hand would read it: the 20 newest codes by the sale-time index, then the
// lines of those 20 orders; each order takes the values of its most reminded line, is
// overdue when any line is, and is multi-line with more than one line combination. The values
// come out as the Qt texts the list shows.
void page_raw(benchmark::State &state)
{
    Raw raw;
    sqlite3_stmt *orders = raw.prepare(
        "SELECT countFreight, orderCode, orderTotalStatus, saleTime, username, totalPayment, "
        "mdmregionname, mdmcityname, mdmdistrictname, customername FROM basicOrderInfo "
        "ORDER BY saleTime DESC LIMIT 20 OFFSET ?");
    // DISTINCT folds lines that agree in all seven columns into one row, so the rows left per
    // order are its line combinations. The sort brings the most reminded row of each order first.
    std::string lineSql = "SELECT DISTINCT orderCode, expressno, productName, remindshipnum, "
                          "sendType, expressComany, overduemark FROM detailOrderInfo WHERE "
                          "orderCode IN (?";
    for (int i = 1; i < 20; ++i)
        lineSql += ",?";
    lineSql += ") ORDER BY remindshipnum DESC";
    sqlite3_stmt *lines = raw.prepare(lineSql.c_str());
    // header holds the ten columns of the order query and line the six columns after orderCode in
    // the line query. combinations above 1 marks a multi-line order.
    struct Row
    {
        std::array<QString, 10> header;
        std::array<QString, 6> line;
        bool overdue = false;
        int combinations = 0;
    };
    for (auto _ : state) {
        sqlite3_bind_int(orders, 1, int(state.range(0)));
        std::vector<Row> rows;
        rows.reserve(20);
        while (sqlite3_step(orders) == SQLITE_ROW) {
            Row row;
            for (int c = 0; c < 10; ++c)
                row.header[size_t(c)] = qtext(orders, c);
            rows.push_back(std::move(row));
        }
        sqlite3_reset(orders);
        // Besides guarding the timing, this keeps the line query right: with fewer rows some of
        // its 20 parameters would still hold codes from the iteration before.
        if (rows.size() != 20) {
            state.SkipWithError("short page");
            break;
        }
        std::unordered_map<std::string, size_t> byCode;
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::string code = rows[i].header[1].toStdString();
            bindText(lines, int(i) + 1, code);
            byCode.emplace(code, i);
        }
        // Rows arrive by reminder count, with the orders mixed, so each one is matched to its
        // order through byCode.
        while (sqlite3_step(lines) == SQLITE_ROW) {
            const auto found = byCode.find(text(lines, 0));
            if (found == byCode.end())
                continue;
            Row &row = rows[found->second];
            // The first row seen supplies the shown values. An order whose lines have 3 and 1
            // reminders takes the line with 3, and combinations ends at 2.
            if (row.combinations++ == 0) {
                for (int c = 0; c < 6; ++c)
                    row.line[size_t(c)] = qtext(lines, c + 1);
            }
            // Tested on each row, not just the first, because a less reminded line can be the
            // overdue one. Comparing the raw bytes saves building a string.
            const auto *mark = sqlite3_column_text(lines, 6);
            if (mark && mark[0] == '1' && mark[1] == '\0')
                row.overdue = true;
        }
        sqlite3_reset(lines);
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_finalize(orders);
    sqlite3_finalize(lines);
}

// --- The merged list of the orders to ship ---

QString mergeStart(int orders)
{
    // For 10000 the start is the sale time of order 19999: orders 0 to 19999 are that new or
    // newer, and the 10000 even ones are to ship. For 50000 the empty text sets no start.
    return orders >= 50000 ? QString() : saleTime(kNewestForTenThousand - 1);
}

void merged_ours(benchmark::State &state)
{
    store();
    tranQueryCondition condition;
    condition.orderTotalStatus = QStringLiteral("10,21");
    condition.saleTimeStart = mergeStart(int(state.range(0)));
    // The order of the two cases matters less than their sameness: generate() gives these three
    // texts a common receiver number, so a group is one receiver.
    condition.mergeFields = QStringList {QStringLiteral("customerAddress"),
                                         QStringLiteral("customername"),
                                         QStringLiteral("mobphonenum")};
    for (auto _ : state) {
        QVector<QVector<basicOrderInfo>> groups;
        TransactionAcess::getInstance()->queryOrderInfo(condition, groups);
        int orders = 0;
        for (const auto &group : qAsConst(groups))
            orders += group.size();
        // Assigned, not added up, so the report shows the orders of one read. The same figure on
        // both sides shows that they merged the same set.
        state.counters["orders"] = orders;
        benchmark::DoNotOptimize(groups);
    }
}

void merged_raw(benchmark::State &state)
{
    Raw raw;
    // Declared after the connection it reads from, so it is destroyed before that connection
    // closes.
    RawMergedRead reader(raw.db);
    const std::string start = mergeStart(int(state.range(0))).toStdString();
    for (auto _ : state) {
        const RawMergedRead::Groups groups = reader.read(start);
        int orders = 0;
        for (const auto &group : groups)
            orders += int(group.size());
        state.counters["orders"] = orders;
        benchmark::DoNotOptimize(groups);
    }
}

// --- The status-tree counts ---

void counts_ours(benchmark::State &state)
{
    store();
    for (auto _ : state) {
        QMap<QString, QStringList> counts;
        TransactionAcess::getInstance()->queryOrderCateInfo(counts);
        benchmark::DoNotOptimize(counts);
    }
}

// The same three counts (per status; unshipped with message or remark; in refund) from one
// pass over the orders, summed per status by hand from the stored bytes: a GROUP BY would sort
// the orders by status first, and tests in SQL cost more per row than a look at the bytes.
void counts_raw(benchmark::State &state)
{
    Raw raw;
    sqlite3_stmt *statement = raw.prepare(
        "SELECT orderTotalStatus, memoinformation, orderremark, returnFlag FROM basicOrderInfo");
    // noted is summed for each status, though just "10" and "21" report it; that spares a status
    // test per row.
    struct Sums
    {
        std::string status;
        long long orders = 0;
        long long noted = 0;
    };
    for (auto _ : state) {
        std::vector<Sums> perStatus;
        long long refunds = 0;
        size_t current = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto *status = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
            const size_t size = size_t(sqlite3_column_bytes(statement, 0));
            // Lengths are compared first, so memcmp() stays within both texts and is not called
            // for an empty status.
            const auto is = [status, size](const Sums &sums) {
                return sums.status.size() == size
                    && (size == 0 || memcmp(sums.status.data(), status, size) == 0);
            };
            // current remembers the last match, so a run of equal statuses needs no search. On the
            // first row the list is empty: the search returns index 0, which equals the size, and
            // a new entry is added there.
            if (current >= perStatus.size() || !is(perStatus[current])) {
                current = size_t(std::find_if(perStatus.begin(), perStatus.end(), is)
                                 - perStatus.begin());
                if (current == perStatus.size())
                    perStatus.push_back({std::string(status, size), 0, 0});
            }
            Sums &sums = perStatus[current];
            ++sums.orders;
            // NULL and empty text both have zero bytes, so neither counts as a note.
            if (sqlite3_column_bytes(statement, 1) > 0 || sqlite3_column_bytes(statement, 2) > 0)
                ++sums.noted;
            const auto *flag = sqlite3_column_text(statement, 3);
            if (sqlite3_column_bytes(statement, 3) == 1 && flag[0] == '1')
                ++refunds;
        }
        sqlite3_reset(statement);
        // Each status maps to its order count, and "10" and "21" to a second figure for noted
        // orders: "10" gets about 37500 and 3750. Refunds are counted across all statuses and go
        // under "1000", a key that no generated order has as its status.
        std::map<std::string, std::vector<std::string>> counts;
        for (const Sums &sums : perStatus) {
            std::vector<std::string> &entry = counts[sums.status];
            entry.push_back(std::to_string(sums.orders));
            if (sums.status == "10" || sums.status == "21")
                entry.push_back(std::to_string(sums.noted));
        }
        counts["1000"].push_back(std::to_string(refunds));
        benchmark::DoNotOptimize(counts);
    }
    sqlite3_finalize(statement);
}

} // namespace

// A deep page walks tens of thousands of index entries: more of them per repetition, so that
// the memory's busy moments do not move one run's median against another's.
BENCHMARK(page_ours)
    ->Name("page20/ours")
    ->Arg(0)
    ->Arg(5000)
    ->Arg(50000)
    ->MinTime(0.6)
    ->Unit(benchmark::kMillisecond);
// Offsets and minimum time match page_ours, so the two can be compared offset by offset.
BENCHMARK(page_raw)
    ->Name("page20/raw")
    ->Arg(0)
    ->Arg(5000)
    ->Arg(50000)
    ->MinTime(0.6)
    ->Unit(benchmark::kMillisecond);
// The argument goes to mergeStart() and is the number of orders to ship that the read should
// cover.
BENCHMARK(merged_ours)->Name("merged/ours")->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(merged_raw)->Name("merged/raw")->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(counts_ours)->Name("categoryCounts/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(counts_raw)->Name("categoryCounts/raw")->Unit(benchmark::kMillisecond);

TORAVI_BENCH_MAIN()
