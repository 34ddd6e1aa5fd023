// The LP order list against raw SQLite on generated trans.db files of 10k and 100k orders (2 or
// 3 lines each, every second order to ship, orders to ship sharing receivers). A plain list of
// cases, each a pair "<case>/ours" and "<case>/raw":
//   mergedLoad   the merged view of the orders to ship: every one of them at once, grouped by
//                receiver name, mobile and address, with the rows' line values.
//   grouping10k  the delivery dialog's merge groups of 10k orders (records and MergeGroupIndex)
//                against the same records grouped by a hand-written hash of the three fields.
//   run-bookkeeping5k  a delivery run's bookkeeping over 5k rows (delivery data from the
//                table, requests, line results into the dialog's table model) against the
//                same texts through a plain QStandardItemModel.
#include "bench/support/OrderStoreBench.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/RawMergedRead.h"
#include "trade/data/TransactionAcess.h"
#include "trade/data/TransactionTablesManagement.h"
#include "trade/manager/LpTradeManagerTableModel.h"

#include "trade/data/oneOrderInfo.h"
#include "trade/lp/LpDeliverOrders.h"
#include "trade/lp/LpDeliverRun.h"
#include "trade/lp/LpTradeTableModel.h"
#include "trade/lp/MergeGroupIndex.h"

#include <QHash>
#include <QStandardItemModel>
#include <QVector>

#include <QDateTime>
#include <QEventLoop>
#include <QString>

#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Turns an order number into a sale time, one minute further back per step. Order 90 lies ninety
// minutes before the base, and 100000 orders reach back about 69 days.
QString saleTime(int i)
{
    // Static, so the clock is read once and the gaps between orders stay exact however long the
    // inserts take.
    static const QDateTime base = QDateTime::currentDateTime().addSecs(-3600);
    return base.addSecs(-60 * i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Serves open, exec, prepare and step alike, so ROW and DONE pass as well as OK. Anything else
// prints SQLite's own message and aborts, since timings over a half-filled file would mean
// nothing.
void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "bench_lp_trade: %s: %s\n", what, sqlite3_errmsg(db));
        std::abort();
    }
}

void bindText(sqlite3_stmt *statement, int index, const std::string &text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call. Most callers pass a temporary
    // string that is gone before the step runs. The length is in bytes, which matters for the
    // Chinese texts in UTF-8.
    sqlite3_bind_text(statement, index, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
}

// Writes one database of the given size and returns its path. The tables come from the program's
// own create statements, so the reader under test meets the schema it expects.
std::string generate(int orders)
{
    const std::string path = BenchSupport::scratchDir() + "/trans" + std::to_string(orders) + ".db";
    sqlite3 *db = nullptr;
    check(sqlite3_open(path.c_str(), &db), db, "open");
    // The object is constructed for its effect on the shared statement list, which the loop below
    // reads. With the list already filled, no second one is made.
    if (TransactionTablesManagement::getTransDbBasic().createStatements.isEmpty())
        new TransactionTablesManagement(nullptr);
    for (const QString &statement : TransactionTablesManagement::getTransDbBasic().createStatements)
        check(sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, nullptr),
              db,
              "create");
    // One transaction around the whole fill. Without it each insert would commit, and wait for the
    // disk, on its own.
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt *order = nullptr;
    sqlite3_stmt *line = nullptr;
    // The parameter numbers do not follow the column order at the end: ?5 is customername, ?7
    // mobphonenum, ?8 customerAddress and ?6 productName. Keep the bindText calls below in step
    // with these numbers, not with the column list.
    check(sqlite3_prepare_v2(
              db,
              "INSERT INTO basicOrderInfo (account, countFreight, orderCode, orderTotalStatus, "
              "saleTime, username, totalPayment, mdmregioncode, mdmcitycode, mdmdistrictcode, "
              "mdmregionname, mdmcityname, mdmdistrictname, detailaddress, customername, "
              "mobphonenum, phonenum, zipcode, memoinformation, orderremark, customerAddress, "
              "productName, returnFlag) VALUES ('demo', '6.00', ?1, ?2, ?3, ?4, '99.00', 'r1', "
              "'c1', 'd1', '江苏省', '南京市', '玄武区', '中山路1号', ?5, ?7, '', "
              "'210000', '', '', ?8, ?6, '0')",
              -1,
              &order,
              nullptr),
          db,
          "prepare order");
    // Ten parameters, numbered in column order. The remaining columns hold the same constant in
    // every line.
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
    // A fixed seed, with the raw output reduced by modulo, gives the same draws on every run.
    // Adding, removing or moving a random() call shifts all the values drawn after it, and with
    // them the groups being measured.
    std::mt19937 random(20261227);
    const char *others[] = {"20", "30", "5", "0", "40"};
    for (int i = 0; i < orders; ++i) {
        // The offset keeps the codes unique and equally long: order 42 becomes SO100000042.
        const std::string code = "SO" + std::to_string(100000000 + i);
        // Even orders get 10 or, one time in four, 21; these are the two statuses that mergedLoad
        // asks for. Odd orders take one of the five others. Either way exactly one number is
        // drawn.
        const std::string status
            = i % 2 == 0 ? (random() % 4 == 0 ? "21" : "10") : others[random() % 5];
        const std::string time = saleTime(i).toStdString();
        const int lines = 2 + int(random() % 2);
        bindText(order, 1, code);
        bindText(order, 2, status);
        bindText(order, 3, time);
        bindText(order, 4, "buyer" + std::to_string(random() % 60000));
        bindText(order, 6, "商品" + std::to_string(random() % 5000));
        // About one receiver for every two orders to ship: the merge rules find groups.
        const unsigned receiver = unsigned(random() % unsigned(orders / 4 + 1));
        // Name, mobile and address all derive from the one receiver number, so two orders agree on
        // all three merge fields or on none. Receiver 37 gets the mobile 13910000037. With 10000
        // orders there are 2501 possible receivers.
        bindText(order, 5, "收件人" + std::to_string(receiver));
        bindText(order, 7, "139" + std::to_string(10000000 + receiver));
        bindText(order, 8, "江苏省南京市玄武区中山路" + std::to_string(receiver) + "号");
        check(sqlite3_step(order), db, "insert order");
        // A statement that has been stepped must be reset before it takes new bindings. The old
        // bindings survive the reset, which does no harm because every parameter is bound again
        // for the next row.
        sqlite3_reset(order);
        for (int l = 0; l < lines; ++l) {
            // Only lines with status 20 or 30 carry a waybill number and an express company. The
            // others get empty text rather than NULL.
            const bool shipped = status == "20" || status == "30";
            bindText(line, 1, code);
            bindText(line, 2, status);
            bindText(line, 3, "商品" + std::to_string(random() % 5000));
            // The line's own number is the order code plus its position, such as SO100000042-1 for
            // the second line, so it is unique in the file.
            bindText(line, 4, code + "-" + std::to_string(l));
            bindText(line, 5, shipped ? "WB" + std::to_string(random() % 900000) : "");
            bindText(line, 6, std::to_string(random() % 4));
            bindText(line, 7, shipped ? "EMS" : "");
            bindText(line, 8, shipped ? "邮政EMS" : "");
            bindText(line, 9, random() % 20 == 0 ? "1" : "0");
            bindText(line, 10, time);
            check(sqlite3_step(line), db, "insert line");
            sqlite3_reset(line);
        }
    }
    // Both statements go before the connection is closed: sqlite3_close refuses with SQLITE_BUSY
    // while a prepared statement is still alive.
    sqlite3_finalize(order);
    sqlite3_finalize(line);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
    return path;
}

// The generated file of that size, with our reader pointed at it.
const std::string &store(int orders)
{
    // Paths by order count. The benchmark library may enter a case several times while it settles
    // the iteration count, and this keeps the file from being generated again. References to map
    // values stay valid as other sizes are added, so the returned path can be kept.
    static std::map<int, std::string> files;
    // The size our reader points at now, with -1 for none yet. The store is reopened only when a
    // case asks for another size.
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

// A connection used by one thread, as the program's own: no locking of SQLite's per call.
struct Raw
{
    // store() runs first and creates the file if need be, because a read-only open does not create
    // one. It also moves our reader to the same size.
    explicit Raw(int orders)
    {
        check(sqlite3_open_v2(
                  store(orders).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr),
              db,
              "open");
    }
    ~Raw() { sqlite3_close(db); }
    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *statement = nullptr;
        check(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), db, "prepare");
        return statement;
    }
    // Starts as null before the constructor body runs, and is closed by the destructor.
    sqlite3 *db = nullptr;
};

// --- mergedLoad ---

const QStringList &mergeFields()
{
    static const QStringList fields {QStringLiteral("customerAddress"),
                                     QStringLiteral("customername"),
                                     QStringLiteral("mobphonenum")};
    return fields;
}

// The model's load in the merged view, as freshData runs it once the rules are known.
void merged_load_ours(benchmark::State &state)
{
    // Called for its effect alone: the model below takes no path, so the order store must already
    // be open on the right file.
    store(int(state.range(0)));
    LpTradeManagerTableModel model;
    // The same two statuses that generate() gives to the even orders, hence half the file.
    model.condition.orderTotalStatus = QStringLiteral("10,21");
    model.condition.mergeFields = mergeFields();
    // The model and its condition are set up outside the loop, so only the load itself is timed.
    for (auto _ : state) {
        model.appendData(true);
        // Both cases report orders and groups under the same counter names. Differing figures mean
        // that the two sides did not do the same work, and their times cannot be compared.
        state.counters["orders"] = model.rowCount();
        state.counters["groups"] = model.groups.size();
    }
}

// The same orders and groups through one plain statement and a hash of the merge fields.
void merged_load_raw(benchmark::State &state)
{
    Raw raw(int(state.range(0)));
    // Declared after raw and therefore destroyed before it, while the connection is still open.
    RawMergedRead reader(raw.db);
    for (auto _ : state) {
        const RawMergedRead::Groups groups = reader.read(std::string());
        int orders = 0;
        for (const auto &group : groups)
            orders += int(group.size());
        state.counters["orders"] = orders;
        state.counters["groups"] = double(groups.size());
        // Keeps the compiler from dropping a result that is otherwise used only for its sizes.
        benchmark::DoNotOptimize(groups);
    }
}

} // namespace

// Each Arg is an order count, read back through state.range(0). The part of the name before the
// slash ties this case to its raw partner, so rename both together.
BENCHMARK(merged_load_ours)
    ->Name("mergedLoad/ours")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(merged_load_raw)
    ->Name("mergedLoad/raw")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// Merge grouping and the delivery run's bookkeeping of the LP delivery dialog.
namespace {

// The same fields, in the same order, as the key that grouping_raw builds by hand. A change here
// must be made there too, or the two sides form different groups.
const QStringList kRules {QStringLiteral("customerAddress"),
                          QStringLiteral("customername"),
                          QStringLiteral("mobphonenum")};

// Receivers repeat in groups of up to three orders; one order in four has two lines.
QVector<oneOrderInfo> orders(int count)
{
    QVector<oneOrderInfo> result;
    result.reserve(count);
    for (int k = 0; k < count; ++k) {
        oneOrderInfo order;
        commonOrderInfo &head = order.common;
        // The multiplier shares no factor with the divisor for the counts used here, so the
        // receivers come in scattered order and each appears once before any repeats. With 10000
        // orders the divisor is 3334: order 1 gets receiver 1251, and so does order 3335. The
        // product fits an int up to k = 271181.
        const int receiver = (k * 7919) % (count / 3 + 1);
        head.orderCode = QStringLiteral("L%1").arg(k, 8, 10, QLatin1Char('0'));
        head.saleTime = QStringLiteral("2026-12-01 10:00:00");
        head.totalPayment = QString::number(k % 500) + QStringLiteral(".00");
        head.customername = QStringLiteral("收件人%1").arg(receiver);
        head.mobphonenum = QStringLiteral("139%1").arg(receiver, 8, 10, QLatin1Char('0'));
        head.customerAddress = QStringLiteral("江苏省南京市玄武区中山路%1号").arg(receiver);
        const int lines = k % 4 == 0 ? 2 : 1;
        for (int i = 0; i < lines; ++i) {
            detailOrderInfo line;
            line.orderCode = head.orderCode;
            // Status 10 is the one grouping_raw lets through, so no order ends up without lines
            // there.
            line.orderLineStatus = QStringLiteral("10");
            line.commoditycode = QStringLiteral("C%1-%2").arg(k).arg(i);
            line.omsitemno = QString::number(i + 1);
            line.saleNum = QStringLiteral("1");
            line.productName = QStringLiteral("商品%1").arg(i);
            line.returnFlag = QStringLiteral("0");
            order.details.append(line);
        }
        result.append(order);
    }
    return result;
}

// Built once and shared, so that both grouping cases work on identical records.
const QVector<oneOrderInfo> &orders10k()
{
    static const QVector<oneOrderInfo> data = orders(10000);
    return data;
}

void grouping_ours(benchmark::State &state)
{
    for (auto _ : state) {
        // The copy shares its data with the static records until something writes to it, so one
        // round cannot alter the input of the next.
        QVector<oneOrderInfo> input = orders10k();
        LpDeliverOrders result;
        // A new index for every round, so no groups carry over from the round before.
        MergeGroupIndex index(kRules);
        result.build(input, index);
        benchmark::DoNotOptimize(result.groupedOrders.size());
    }
}

// The same records and groups, built by hand with the key fields read directly.
void grouping_raw(benchmark::State &state)
{
    for (auto _ : state) {
        QVector<oneOrderInfo> input = orders10k();
        QList<DeliverGoodsOrder_t> all;
        // For each order, -1 if it opens a group, otherwise the position in all of the order that
        // did. Receivers A, B, A give -1, -1, 0.
        QVector<int> leaderOf;
        QHash<QStringList, int> leaders;
        for (const oneOrderInfo &whole : qAsConst(input)) {
            DeliverGoodsOrder_t order;
            order.orderCode = whole.common.orderCode;
            for (const detailOrderInfo &detail : whole.details) {
                if (detail.orderLineStatus != QLatin1String("10"))
                    continue;
                DeliverGoodsLine_t line;
                line.orderCode = order.orderCode;
                line.productCode = detail.commoditycode;
                line.orderLineNumber = detail.omsitemno;
                line.saleNum = detail.saleNum;
                line.productName = detail.productName;
                order.lines.append(line);
            }
            // Needs at least one line that passed the status filter; first() on an empty list is
            // not allowed. The generated records meet this.
            order.productName = order.lines.first().productName;
            all.append(order);
            const QStringList key {
                whole.common.customerAddress, whole.common.customername, whole.common.mobphonenum};
            // Looked up before the insert below, so an order never finds itself as its own leader.
            const auto found = leaders.constFind(key);
            leaderOf.append(found == leaders.constEnd() ? -1 : found.value());
            // Only the first order with a key is entered, under the position it has just taken in
            // all. Later orders with that key therefore point at the leader and not at each other.
            if (found == leaders.constEnd())
                leaders.insert(key, all.size() - 1);
        }
        // Turns leaderOf round into a list of followers for each leader. In the A, B, A example,
        // entry 0 holds position 2 and the other entries stay empty.
        QVector<QVector<int>> members(all.size());
        for (int i = 0; i < all.size(); ++i) {
            if (leaderOf.at(i) >= 0)
                members[leaderOf.at(i)].append(i);
        }
        QList<DeliverGoodsOrder_t> grouped;
        QHash<QString, QList<DeliverGoodsOrder_t>> groups;
        // Walks the leaders only and puts the followers directly behind each one, so A, B, A comes
        // out as positions 0, 2, 1. Groups keep the order in which their leaders appeared.
        for (int i = 0; i < all.size(); ++i) {
            if (leaderOf.at(i) >= 0)
                continue;
            grouped.append(all.at(i));
            // Operator [] creates the entry, so a leader without followers gets an empty list. The
            // reference holds because groups is not changed again until the next leader.
            QList<DeliverGoodsOrder_t> &list = groups[all.at(i).orderCode];
            for (int member : qAsConst(members.at(i))) {
                // The flag is set on a copy, which leaves the entry in all unmarked.
                DeliverGoodsOrder_t copy = all.at(member);
                copy.isMergedMember = true;
                list.append(copy);
                grouped.append(copy);
            }
        }
        benchmark::DoNotOptimize(grouped.size());
    }
}

// Input shared by both run cases. The lists run in parallel: position n in each of them, and in
// orders, is the same table row.
struct RunInput
{
    DeliverGoodsOrderList orders;
    QList<QStringList> orderCells, titles, counts, companies, numbers;
};

// 5k rows: one-line orders, every row filled in by hand.
const RunInput &run5k()
{
    static const RunInput input = [] {
        RunInput in;
        QVector<oneOrderInfo> loaded = orders(5000);
        // Cutting every order to its first line makes the row number equal to the order's
        // position, which run_raw relies on when it indexes orders by row.
        for (oneOrderInfo &whole : loaded)
            whole.details.resize(1);
        LpDeliverOrders built;
        // Built with no merge fields, and the orders are taken from allOrders rather than from the
        // grouped list.
        MergeGroupIndex none(QStringList {});
        built.build(loaded, none);
        in.orders = built.allOrders;
        for (const DeliverGoodsOrder_t &order : qAsConst(in.orders)) {
            in.orderCells.append({order.orderCode, "number", "1", "checkbox1"});
            in.titles.append({order.productName, "singleProduct"});
            in.counts.append({"1"});
            in.companies.append({QStringLiteral("顺丰速运")});
            // Drops the leading L of the code, so L00000042 gets the waybill number SF00000042.
            in.numbers.append({QStringLiteral("SF") + order.orderCode.mid(1)});
        }
        return in;
    }();
    return input;
}

void run_ours(benchmark::State &state)
{
    // Fetched before the loop, so building the 5000 rows is not timed.
    const RunInput &in = run5k();
    for (auto _ : state) {
        LpTradeTableModel model;
        model.setColumnConunt(7);
        model.setData(in.orderCells, in.titles, in.counts, in.companies, in.numbers);
        // A copy of its own for each round, because fillDeliveryData works on the list and the
        // shared input must stay as it was.
        DeliverGoodsOrderList orders = in.orders;
        LpDeliverRun::Settings settings;
        const LpDeliverRun::Previews previews
            = LpDeliverRun::fillDeliveryData(orders,
                                             settings,
                                             in.orderCells,
                                             in.titles,
                                             in.companies,
                                             in.numbers,
                                             [](const QString &) { return QStringLiteral("SF"); });
        model.setPreviewData(previews.companies, previews.numbers);
        model.setSendStatusData(QList<QStringList>());
        QList<QStringList> empty;
        // One single-cell entry per row, the same shape as the count, company and number columns.
        for (int row = 0; row < in.titles.size(); ++row)
            empty.append(QStringList {QString()});
        model.setSendStatusData(empty);
        // Runs on across the orders instead of starting again for each, because an order may
        // return several statuses and each belongs to the next table row.
        int row = 0;
        for (const DeliverGoodsOrder_t &order : qAsConst(orders)) {
            // The request is only built, never sent. Taking its size keeps the work from being
            // optimized away.
            const LpDeliverRun::Step step = LpDeliverRun::prepare(order);
            benchmark::DoNotOptimize(step.request.size());
            for (const QStringList &status : LpDeliverRun::replyStatuses(order, true, QString()))
                model.columnDataChanged(row++, status);
        }
    }
}

// The same texts through a plain item model: request map and one result per row.
void run_raw(benchmark::State &state)
{
    const RunInput &in = run5k();
    for (auto _ : state) {
        // All rows and columns exist from the start, so no time goes into inserting rows.
        QStandardItemModel model(in.titles.size(), 7);
        for (int row = 0; row < in.titles.size(); ++row) {
            model.setData(model.index(row, 1), in.orderCells.at(row).at(0));
            model.setData(model.index(row, 2), in.titles.at(row).at(0));
            model.setData(model.index(row, 4), in.companies.at(row).at(0));
            model.setData(model.index(row, 5), in.numbers.at(row).at(0));
        }
        for (int row = 0; row < in.orders.size(); ++row) {
            // Each order has exactly one line, as run5k leaves it, so first() is valid and one
            // result per order fills every row.
            const DeliverGoodsLine_t &line = in.orders.at(row).lines.first();
            const QMap<QString, QString> request {
                {QStringLiteral("orderCode"), line.orderCode},
                {QStringLiteral("productCodes"), line.productCode},
                {QStringLiteral("orderLineNumbers"), line.orderLineNumber},
                {QStringLiteral("logisticsType"), QStringLiteral("2")},
                {QStringLiteral("deliveryPerName"), QString()},
                {QStringLiteral("deliveryPerPhone"), QString()},
                {QStringLiteral("expressCompanyCode"), QStringLiteral("SF")},
                {QStringLiteral("expressNo"), in.numbers.at(row).at(0)},
                {QStringLiteral("isAllFps"), QStringLiteral("false")}};
            benchmark::DoNotOptimize(request.size());
            model.setData(model.index(row, 6), QStringLiteral("发货成功"));
        }
    }
}

} // namespace

// No Arg here or below: these cases have their sizes fixed in orders10k and run5k, as their names
// say.
BENCHMARK(grouping_ours)->Name("grouping10k/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(grouping_raw)->Name("grouping10k/raw")->Unit(benchmark::kMillisecond);
BENCHMARK(run_ours)->Name("run-bookkeeping5k/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(run_raw)->Name("run-bookkeeping5k/raw")->Unit(benchmark::kMillisecond);

TORAVI_BENCH_MAIN()
