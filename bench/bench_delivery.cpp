// The batch delivery dialog on a generated trans.db of 5000 paid orders with 2 or 3 lines each:
// its set-up for 1000 and 5000 ticked orders against a raw read of the same orders with their
// lines plus the same dialog built with no orders, and its merge grouping of 5000 loaded
// orders against a plain hash of the rule fields.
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
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kOrders = 5000;

void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "bench_delivery: %s: %s\n", what, sqlite3_errmsg(db));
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

QStringList &codes()
{
    static QStringList all;
    return all;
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
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt *order = nullptr;
    sqlite3_stmt *line = nullptr;
    check(sqlite3_prepare_v2(
              db,
              "INSERT INTO basicOrderInfo (account, countFreight, orderCode, orderTotalStatus, "
              "saleTime, username, totalPayment, mdmregioncode, mdmcitycode, mdmdistrictcode, "
              "mdmregionname, mdmcityname, mdmdistrictname, detailaddress, customername, "
              "mobphonenum, phonenum, zipcode, memoinformation, orderremark, customerAddress, "
              "productName, returnFlag) VALUES ('demo', '6.00', ?1, '10', ?2, ?3, '99.00', "
              "'r1', 'c1', 'd1', '江苏省', '南京市', '玄武区', ?4, ?5, ?6, '', '210000', '', '', "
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
              "VALUES ('demo', '0', ?1, '10', ?2, ?3, '19.90', '1', '19.90', '', '0', ?4, '', "
              "'0', '0.00', '0', '0', '0', '', '', '0', ?5)",
              -1,
              &line,
              nullptr),
          db,
          "prepare line");
    std::mt19937 random(20261227);
    const QDateTime base = QDateTime::currentDateTime().addSecs(-3600);
    for (int i = 0; i < kOrders; ++i) {
        const std::string code = "DO" + std::to_string(100000000 + i);
        codes().append(QString::fromStdString(code));
        const std::string time
            = base.addSecs(-60 * i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
        // Receivers repeat, so about a third of the orders join another order's group.
        const std::string receiver = std::to_string(random() % 3400);
        bindText(order, 1, code);
        bindText(order, 2, time);
        bindText(order, 3, "buyer" + receiver);
        bindText(order, 4, "中山路" + receiver + "号");
        bindText(order, 5, "收件人" + receiver);
        bindText(order, 6, "139" + std::to_string(10000000 + std::stoi(receiver)));
        bindText(order, 7, "江苏省南京市玄武区中山路" + receiver + "号");
        check(sqlite3_step(order), db, "insert order");
        sqlite3_reset(order);
        const int lines = 2 + int(random() % 2);
        for (int l = 0; l < lines; ++l) {
            bindText(line, 1, code);
            bindText(line, 2, "P" + std::to_string(random() % 5000));
            bindText(line, 3, "商品" + std::to_string(random() % 5000));
            bindText(line, 4, code + "-" + std::to_string(l));
            bindText(line, 5, time);
            check(sqlite3_step(line), db, "insert line");
            sqlite3_reset(line);
        }
    }
    sqlite3_finalize(order);
    sqlite3_finalize(line);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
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

// --- Set-up: load, filter, group and build the dialog for the ticked orders ---

void setup_ours(benchmark::State &state)
{
    store();
    const QStringList ticked = codes().mid(0, int(state.range(0)));
    for (auto _ : state) {
        auto *dialog = new DeliverGoodsTipsWindow(QStringLiteral("DeliverGoodsTipsWindow"));
        bool all = false;
        QStringList list = ticked;
        // The pages come in from the event loop; the set-up ends with the built body.
        QEventLoop loop;
        QObject::connect(dialog, &TradeRunDialog::loadFinished, &loop, &QEventLoop::quit);
        dialog->setupUi(all, list, tranQueryCondition());
        if (dialog->isLoading())
            loop.exec();
        delete dialog;
    }
}

struct RawLine
{
    std::string orderCode, commodity, name, item, status, o2o, refund, supplier;
};

// The dialog with no orders: what building it as laid out costs before any order is read.
void buildEmptyDialog()
{
    auto *dialog = new DeliverGoodsTipsWindow(QStringLiteral("DeliverGoodsTipsWindow"));
    bool all = false;
    QStringList none;
    // Its body is built once the (empty) load has come in from the event loop.
    QEventLoop loop;
    QObject::connect(dialog, &TradeRunDialog::loadFinished, &loop, &QEventLoop::quit);
    dialog->setupUi(all, none, tranQueryCondition());
    if (dialog->isLoading())
        loop.exec();
    delete dialog;
}

// The same orders with the columns the dialog reads (the code and the merge-rule fields; per line
// its state flags, numbers and name), in parts of 100 codes, through the C API, plus the same
// dialog built empty: the fixed work of its layout is part of the limit. The connection is
// opened without SQLite's per-call mutex, as the program's own connection is; nothing is
// sorted, since the dialog shows the ticked orders in the order ticked, and an order's lines
// come in their stored order from the code index.
void setup_raw(benchmark::State &state)
{
    store();
    sqlite3 *db = nullptr;
    check(
        sqlite3_open_v2(store().c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr),
        db,
        "open");
    sqlite3_stmt *headers = nullptr;
    sqlite3_stmt *lines = nullptr;
    check(sqlite3_prepare_v2(db,
                             "SELECT orderCode, customerAddress, customername, mobphonenum "
                             "FROM basicOrderInfo WHERE orderCode IN (SELECT value FROM "
                             "json_each(?1))",
                             -1,
                             &headers,
                             nullptr),
          db,
          "prepare headers");
    check(sqlite3_prepare_v2(db,
                             "SELECT orderCode, commoditycode, productName, omsitemno, "
                             "orderLineStatus, o2oOrderType, returnFlag, isprosupplierdelivery "
                             "FROM detailOrderInfo WHERE orderCode IN (SELECT value FROM "
                             "json_each(?1))",
                             -1,
                             &lines,
                             nullptr),
          db,
          "prepare lines");
    const int count = int(state.range(0));
    for (auto _ : state) {
        std::vector<std::array<std::string, 4>> orders;
        std::vector<RawLine> rows;
        for (int start = 0; start < count; start += 100) {
            std::string json = "[";
            for (int i = start; i < std::min(count, start + 100); ++i)
                json += (i > start ? ",\"" : "\"") + codes().at(i).toStdString() + "\"";
            json += "]";
            bindText(headers, 1, json);
            while (sqlite3_step(headers) == SQLITE_ROW) {
                std::array<std::string, 4> row;
                for (int c = 0; c < 4; ++c)
                    row[size_t(c)] = text(headers, c);
                orders.push_back(std::move(row));
            }
            sqlite3_reset(headers);
            bindText(lines, 1, json);
            while (sqlite3_step(lines) == SQLITE_ROW)
                rows.push_back({text(lines, 0),
                                text(lines, 1),
                                text(lines, 2),
                                text(lines, 3),
                                text(lines, 4),
                                text(lines, 5),
                                text(lines, 6),
                                text(lines, 7)});
            sqlite3_reset(lines);
        }
        benchmark::DoNotOptimize(orders);
        benchmark::DoNotOptimize(rows);
        buildEmptyDialog();
    }
    sqlite3_finalize(headers);
    sqlite3_finalize(lines);
    sqlite3_close(db);
}

// --- Grouping 5000 loaded orders ---

const QVector<DeliverOrderInfo_t> &loaded()
{
    static const QVector<DeliverOrderInfo_t> orders = [] {
        store();
        QVector<DeliverOrderInfo_t> all;
        tranQueryCondition condition;
        condition.rowCount = 100;
        for (int start = 0; start < kOrders; start += 100)
            DeliverGoodsTipsWindow::loadPage(codes().mid(start, 100), {}, condition, all);
        return all;
    }();
    return orders;
}

// What the program does with a load: the deliverable orders when it ends, the merged view when
// the merchant first asks for it.
void group_ours(benchmark::State &state)
{
    const QVector<DeliverOrderInfo_t> &source = loaded();
    for (auto _ : state) {
        const DeliverGoodsTipsWindow::Deliverable deliverable
            = DeliverGoodsTipsWindow::deliverableOrders(source);
        const DeliverGoodsTipsWindow::Merged merged
            = DeliverGoodsTipsWindow::mergeGroups(deliverable.orders, true);
        state.counters["groups"] = merged.orders.size() - merged.memberCount;
        benchmark::DoNotOptimize(merged);
    }
}

// The same records and groups by hand: one hash of the rule fields' bytes gives each order its
// group, and the merged list is every leader followed by its members, marked as such.
void group_raw(benchmark::State &state)
{
    const QVector<DeliverOrderInfo_t> &source = loaded();
    for (auto _ : state) {
        QVector<DeliverOrderInfo_t> all;
        all.reserve(source.size());
        std::vector<int> groupOf;
        groupOf.reserve(size_t(source.size()));
        std::vector<int> sizes;
        std::unordered_map<std::string_view, int> groupOfKey;
        groupOfKey.reserve(size_t(source.size()));
        for (const DeliverOrderInfo_t &order : source) {
            if (order.lines.isEmpty())
                continue;
            all.append(order);
            const std::string_view key(order.bytes(order.mergeKey), size_t(order.mergeKey.size));
            const auto found = groupOfKey.emplace(key, int(sizes.size()));
            if (found.second)
                sizes.push_back(0);
            ++sizes[size_t(found.first->second)];
            groupOf.push_back(found.first->second);
        }
        // Each group's run, in the order of its leader.
        std::vector<int> next(sizes.size());
        for (size_t group = 0, at = 0; group < sizes.size(); at += size_t(sizes[group++]))
            next[group] = int(at);
        std::vector<int> orderAt(groupOf.size());
        for (size_t i = 0; i < groupOf.size(); ++i)
            orderAt[size_t(next[size_t(groupOf[i])]++)] = int(i);
        QVector<DeliverOrderInfo_t> merged;
        merged.reserve(all.size());
        for (size_t at = 0; at < orderAt.size(); ++at) {
            const int i = orderAt[at];
            merged.append(all.at(i));
            if (at > 0 && groupOf[size_t(orderAt[at - 1])] == groupOf[size_t(i)])
                merged.last().mergedMember = true;
        }
        state.counters["groups"] = double(sizes.size());
        benchmark::DoNotOptimize(merged);
    }
}

} // namespace

BENCHMARK(setup_ours)->Name("setup/ours")->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(setup_raw)->Name("setup/raw")->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(group_ours)->Name("group/ours")->Arg(kOrders)->Unit(benchmark::kMillisecond);
BENCHMARK(group_raw)->Name("group/raw")->Arg(kOrders)->Unit(benchmark::kMillisecond);

TORAVI_BENCH_MAIN()
