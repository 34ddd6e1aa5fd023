// The batch delivery dialog opened with select-all (全选) over a category of the order list, in a
// store of 40 000 paid orders with 2 or 3 lines each among 10 000 shipped ones: "待发货" with its
// 40 000 orders and its child "有留言/备注" with the 10 000 that have a buyer message, each with
// the count its tree node shows, as the trade manager passes it. The opening against the fastest
// plain read of the same rows (one ordered pass over the orders, one pass over their lines) plus
// the same dialog built with no orders.
#include "bench/support/OrderStoreBench.h"
#include "bench/support/RatioReporter.h"
#include "trade/data/TransactionAcess.h"
#include "trade/data/TransactionTablesManagement.h"
#include "trade/delivery/DeliverGoodsTipsWindow.h"

#include <QDateTime>
#include <QEventLoop>
#include <QString>

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kOrders = 50000;
// Of the paid orders every fourth has a buyer message.
constexpr int kWithMessage = 4;

void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "bench_select_all: %s: %s\n", what, sqlite3_errmsg(db));
        std::abort();
    }
}

void bindText(sqlite3_stmt *statement, int index, const std::string &text)
{
    sqlite3_bind_text(statement, index, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
}

std::string text(sqlite3_stmt *statement, int column)
{
    const auto *value = sqlite3_column_text(statement, column);
    return value ? std::string(reinterpret_cast<const char *>(value),
                               size_t(sqlite3_column_bytes(statement, column)))
                 : std::string();
}

std::string generate()
{
    const std::string path = BenchSupport::scratchDir() + "/trans.db";
    sqlite3 *db = nullptr;
    check(sqlite3_open(path.c_str(), &db), db, "open");
    new TransactionTablesManagement(nullptr);
    for (const QString &statement : TransactionTablesManagement::getTransDbBasic().createStatements)
        check(sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, nullptr),
              db,
              "create");
    // The store's own index, as the writer makes it when it opens the file.
    check(sqlite3_exec(db,
                       "CREATE INDEX IF NOT EXISTS detailOrderInfo_orderCode ON "
                       "detailOrderInfo(orderCode DESC); CREATE INDEX IF NOT EXISTS "
                       "basicOrderInfo_saleTime ON basicOrderInfo(saleTime DESC);",
                       nullptr,
                       nullptr,
                       nullptr),
          db,
          "index");
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt *order = nullptr;
    sqlite3_stmt *line = nullptr;
    check(sqlite3_prepare_v2(
              db,
              "INSERT INTO basicOrderInfo (account, countFreight, orderCode, orderTotalStatus, "
              "saleTime, username, totalPayment, mdmregioncode, mdmcitycode, mdmdistrictcode, "
              "mdmregionname, mdmcityname, mdmdistrictname, detailaddress, customername, "
              "mobphonenum, phonenum, zipcode, memoinformation, orderremark, customerAddress, "
              "productName, returnFlag) VALUES ('demo', '6.00', ?1, ?8, ?2, ?3, '99.00', "
              "'r1', 'c1', 'd1', '江苏省', '南京市', '玄武区', ?4, ?5, ?6, '', '210000', ?9, '', "
              "?7, '商品', '0')",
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
              "VALUES ('demo', '0', ?1, ?6, ?2, ?3, '19.90', '1', '19.90', '', '0', ?4, '', "
              "'0', '0.00', '0', '0', '0', '', '', '0', ?5)",
              -1,
              &line,
              nullptr),
          db,
          "prepare line");
    std::mt19937 random(20261228);
    const QDateTime base = QDateTime::currentDateTime().addSecs(-3600);
    for (int i = 0; i < kOrders; ++i) {
        const std::string code = "SA" + std::to_string(100000000 + i);
        const std::string time
            = base.addSecs(-60 * i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
        // Every fifth order is shipped already: the list of the paid ones skips it.
        const bool paid = i % 5 != 4;
        const std::string status = paid ? "10" : "20";
        const bool message = paid && (i - i / 5) % kWithMessage == 0;
        const std::string receiver = std::to_string(random() % 27000);
        bindText(order, 1, code);
        bindText(order, 2, time);
        bindText(order, 3, "buyer" + receiver);
        bindText(order, 4, "中山路" + receiver + "号");
        bindText(order, 5, "收件人" + receiver);
        bindText(order, 6, "139" + std::to_string(10000000 + std::stoi(receiver)));
        bindText(order, 7, "江苏省南京市玄武区中山路" + receiver + "号");
        bindText(order, 8, status);
        bindText(order, 9, message ? "请尽快发货" : "");
        check(sqlite3_step(order), db, "insert order");
        sqlite3_reset(order);
        const int lines = 2 + int(random() % 2);
        for (int l = 0; l < lines; ++l) {
            bindText(line, 1, code);
            bindText(line, 2, "P" + std::to_string(random() % 5000));
            bindText(line, 3, "商品" + std::to_string(random() % 5000));
            bindText(line, 4, code + "-" + std::to_string(l));
            bindText(line, 5, time);
            bindText(line, 6, status);
            check(sqlite3_step(line), db, "insert line");
            sqlite3_reset(line);
        }
    }
    sqlite3_finalize(order);
    sqlite3_finalize(line);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    check(sqlite3_exec(db, "ANALYZE", nullptr, nullptr, nullptr), db, "analyze");
    sqlite3_close(db);
    return path;
}

const std::string &store()
{
    static const std::string path = [] {
        OrderStoreBench::quietDebugLog();
        const std::string generated = generate();
        OrderStoreBench::openOrderStore(generated);
        return generated;
    }();
    return path;
}

// The list's condition as the trade manager hands it over for its category of `count` orders:
// "待发货", or its child "有留言/备注", with the count the tree shows.
tranQueryCondition listOf(int count)
{
    store();
    tranQueryCondition condition;
    condition.orderTotalStatus = QStringLiteral("10,21");
    if (count < 40000)
        condition.remarkFlag = QStringLiteral("1");
    condition.listCount = count;
    return condition;
}

void openDialog(bool selectAll, const tranQueryCondition &condition)
{
    auto *dialog = new DeliverGoodsTipsWindow(QStringLiteral("DeliverGoodsTipsWindow"));
    bool all = selectAll;
    QStringList none;
    // The pages come in from the event loop; the opening ends with the built body.
    QEventLoop loop;
    QObject::connect(dialog, &TradeRunDialog::loadFinished, &loop, &QEventLoop::quit);
    dialog->setupUi(all, none, condition);
    if (dialog->isLoading())
        loop.exec();
    delete dialog;
}

void selectall_ours(benchmark::State &state)
{
    const tranQueryCondition condition = listOf(int(state.range(0)));
    for (auto _ : state)
        openDialog(true, condition);
}

// The same orders of the list in its order with the columns the dialog reads (the code and the
// merge-rule fields; per line its state flags, numbers and name): one pass over the orders by
// the sale-time index, then one pass over the lines of exactly those codes, through the C API
// on a connection without SQLite's per-call mutex, as the program's own is; plus the same
// dialog built empty, the fixed work of its layout.
void selectall_raw(benchmark::State &state)
{
    const tranQueryCondition condition = listOf(int(state.range(0)));
    sqlite3 *db = nullptr;
    check(
        sqlite3_open_v2(store().c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr),
        db,
        "open");
    sqlite3_stmt *headers = nullptr;
    sqlite3_stmt *lines = nullptr;
    const std::string filter = condition.remarkFlag.isEmpty()
        ? std::string()
        : std::string(" AND (memoinformation != '' OR orderremark != '')");
    check(sqlite3_prepare_v2(db,
                             ("SELECT orderCode, customername, mobphonenum, customerAddress "
                              "FROM basicOrderInfo WHERE (orderTotalStatus = ?1 OR "
                              "orderTotalStatus = ?2)"
                              + filter + " ORDER BY saleTime DESC, id")
                                 .c_str(),
                             -1,
                             &headers,
                             nullptr),
          db,
          "prepare headers");
    check(sqlite3_prepare_v2(db,
                             "SELECT orderCode, orderLineStatus, o2oOrderType, returnFlag, "
                             "isprosupplierdelivery, commoditycode, omsitemno, productName "
                             "FROM detailOrderInfo WHERE orderCode IN (SELECT value FROM "
                             "json_each(?1))",
                             -1,
                             &lines,
                             nullptr),
          db,
          "prepare lines");
    const QStringList statuses = condition.orderTotalStatus.split(QLatin1Char(','));
    const std::string status = statuses.value(0).toStdString();
    const std::string second = statuses.value(1).toStdString();
    for (auto _ : state) {
        std::vector<std::array<std::string, 4>> orders;
        orders.reserve(size_t(state.range(0)));
        bindText(headers, 1, status);
        bindText(headers, 2, second);
        std::string json = "[";
        while (sqlite3_step(headers) == SQLITE_ROW) {
            std::array<std::string, 4> row;
            for (int c = 0; c < 4; ++c)
                row[size_t(c)] = text(headers, c);
            json += (orders.empty() ? "\"" : ",\"") + row[0] + "\"";
            orders.push_back(std::move(row));
        }
        json += "]";
        sqlite3_reset(headers);
        if (orders.size() != size_t(state.range(0))) {
            std::fprintf(stderr, "bench_select_all: %zu orders in the list\n", orders.size());
            std::abort();
        }
        std::vector<std::array<std::string, 8>> rows;
        rows.reserve(orders.size() * 3);
        bindText(lines, 1, json);
        while (sqlite3_step(lines) == SQLITE_ROW) {
            std::array<std::string, 8> row;
            for (int c = 0; c < 8; ++c)
                row[size_t(c)] = text(lines, c);
            rows.push_back(std::move(row));
        }
        sqlite3_reset(lines);
        benchmark::DoNotOptimize(orders);
        benchmark::DoNotOptimize(rows);
        openDialog(false, tranQueryCondition());
    }
    sqlite3_finalize(headers);
    sqlite3_finalize(lines);
    sqlite3_close(db);
}

} // namespace

BENCHMARK(selectall_ours)
    ->Name("selectall/ours")
    ->Arg(10000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(selectall_raw)
    ->Name("selectall/raw")
    ->Arg(10000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond);

TORAVI_BENCH_MAIN()
