/*
 * Hands made-up server replies to StoreTransData and reads the outcome back from its database with
 * plain SQL. line(), order(), page() and update() build the JSON; deliver() passes it to
 * dataReady() on the writer's thread and returns what dataFinished reported. The tests then
 * compare those reports, the newData announcements and the rows of basicOrderInfo, detailOrderInfo
 * and updateRecordInfo. init() resets the store before each test, so a test sees only what it put
 * in itself. The purge tests also write their own run rows, because what purge() keeps depends on
 * the last finished run.
 */
#include "ApiServerFixture.h"
#include "OrderFixture.h"
#include "tests/support/TestSupport.h"
#include "trade/data/StoreTransData.h"
#include "trade/data/TransactioApi.h"
#include "trade/data/TransactionAcess.h"

#include <QDateTime>
#include <QJsonArray>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

namespace {
// Fixed-width fields from year down to second, so texts in this format sort in time order.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// Negative values lie in the past: at(-3600) is an hour ago. The clock is read on each call, so
// two calls with the same offset can differ by a second; a test that compares a time later keeps
// the text in a variable.
QString at(qint64 secondsFromNow)
{
    return QDateTime::currentDateTime().addSecs(secondsFromNow).toString(kTimeFormat);
}

// The number becomes part of the line's key: line("L1", 7) has the omsitemno "L1-7", by which
// tests pick lines out. The saleTime is a marker text that must not reach the database.
QJsonObject line(const QString &order,
                 int n,
                 const QString &name = QStringLiteral("商品"),
                 const QString &returnFlag = QStringLiteral("0"))
{
    return {{QStringLiteral("orderCode"), order},
            {QStringLiteral("omsitemno"), QStringLiteral("%1-%2").arg(order).arg(n)},
            {QStringLiteral("orderLineStatus"), QStringLiteral("10")},
            {QStringLiteral("productName"), name},
            {QStringLiteral("payAmount"), QStringLiteral("9.90")},
            {QStringLiteral("returnFlag"), returnFlag},
            {QStringLiteral("saleTime"), QStringLiteral("ignored")}};
}

// The default sale time, an hour ago, lies inside the range that page() claims, from a day ago to
// a minute from now. It is worked out anew for each call.
QJsonObject order(const QString &code, const QJsonArray &lines, const QString &saleTime = at(-3600))
{
    // The remark holds an apostrophe and Chinese text, so storing an order also tries the quoting
    // and encoding of its values.
    return {{QStringLiteral("orderCode"), code},
            {QStringLiteral("orderTotalStatus"), QStringLiteral("10")},
            {QStringLiteral("saleTime"), saleTime},
            {QStringLiteral("username"), QStringLiteral("buyer")},
            {QStringLiteral("totalPayment"), QStringLiteral("9.90")},
            {QStringLiteral("orderremark"), QStringLiteral("卖家's 备注")},
            {QStringLiteral("orderDetail"), lines}};
}

// A full-download page of its run, the last one unless said otherwise.
QJsonObject
page(const QJsonArray &orders, int pageNo = 1, const QString &state = QStringLiteral("last"))
{
    return {{QStringLiteral("returnFlag"), QStringLiteral("Y")},
            {QStringLiteral("pageNo"), QString::number(pageNo)},
            {QStringLiteral("pageSize"), QStringLiteral("50")},
            {QStringLiteral("totalRecords"), orders.size()},
            {QStringLiteral("updateType"), QStringLiteral("0")},
            {QStringLiteral("startTime"), at(-86400)},
            {QStringLiteral("endTime"), at(60)},
            {QStringLiteral("orderStatus"), QString()},
            {QStringLiteral("settingTime"), QStringLiteral("2026-12-21 08:00:00")},
            {QStringLiteral("pageState"), state},
            {QStringLiteral("list"), orders}};
}

// Type 2 carries its orders under "datas" and another type under "list". In the tests type 2 goes
// with operation 8, and type 1 with operation 0.
QJsonObject update(const QJsonArray &orders, int type = 2)
{
    return {{QStringLiteral("returnFlag"), QStringLiteral("Y")},
            {QStringLiteral("pageNo"), QStringLiteral("1")},
            {QStringLiteral("pageSize"), QStringLiteral("50")},
            {QStringLiteral("totalSize"), orders.size()},
            {QStringLiteral("updateType"), QString::number(type)},
            {QStringLiteral("endTime"), at(0)},
            {QStringLiteral("settingTime"), QStringLiteral("2026-12-21 09:00:00")},
            {type == 2 ? QStringLiteral("datas") : QStringLiteral("list"), orders}};
}

// Hands one result to the writer on its thread and returns its reports.
QList<QVariantList> deliver(int op, int error, const QJsonObject &obj)
{
    StoreTransData *writer = ApiServerFixture::get().writer();
    // The spy must be connected before the call, as it records only what is emitted after that.
    QSignalSpy spy(writer, &StoreTransData::dataFinished);
    // The lambda holds the locals by reference and the spy is read right afterwards, so this
    // relies on onWriter() returning only when dataReady() is done.
    ApiServerFixture::onWriter([&] { writer->dataReady(op, error, obj, 1); });
    // A report is a result followed by the update type. The tests expect 1 for a page that went
    // through and 2 for a failed one, so {1, 0} is a stored full-download page and {2, 2} a failed
    // update.
    QList<QVariantList> reports;
    for (const QVariantList &call : qAsConst(spy))
        reports.append({call.at(0), call.at(1)});
    return reports;
}
} // namespace

// The writer on a real trans.db: pages are whole or nothing, known orders are merged, and the
// store keeps three months.
class WriterStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void everyLineOfALongOrderIsStoredAndTextStaysAsSent();
    void aFailingStatementStoresNothingOfThePage();
    void aFailedReplyStoresAndDeletesNothing();
    void otherOperationsChangeNothing();
    void mergeUpdatesKnownOrdersAndLines();
    void aReplyWithoutLinesKeepsTheStoredAggregates();
    void theSameOrderTwiceIsMergedAndAnnouncedTwice();
    void noResultUpdateFinishesItsPage();
    void aFailedRefreshReportsOnceWithItsType();
    void returnFlagOfLines_data();
    void returnFlagOfLines();
    void purgeKeepsThreeMonthsAndTheNewestFinishedRun();
    void aClockAheadPurgesNothingTheNextUpdateWouldNotBringBack_data();
    void aClockAheadPurgesNothingTheNextUpdateWouldNotBringBack();
    void aRunEndingLaterThanNowIsNoFinishedRun();
    void indexesAreAddedToOlderFiles();
};

void WriterStoreTest::init()
{
    ApiServerFixture::get().resetStore();
}

void WriterStoreTest::everyLineOfALongOrderIsStoredAndTextStaysAsSent()
{
    ApiServerFixture &f = ApiServerFixture::get();
    QJsonArray lines;
    // The order row is expected to hold the names of all its lines, run together in line order
    // without a separator.
    QString names;
    for (int i = 0; i < 120; ++i) {
        const QString name = QStringLiteral("O'Neil 商品 %1").arg(i);
        lines.append(line(QStringLiteral("L1"), i, name));
        names += name;
    }
    const QList<QVariantList> reports = deliver(0, 0, page({order(QStringLiteral("L1"), lines)}));
    QCOMPARE(reports, (QList<QVariantList> {{1, 0}}));
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM detailOrderInfo WHERE orderCode = 'L1'")),
             120);
    QCOMPARE(f.column(QStringLiteral("SELECT productName FROM basicOrderInfo")),
             QStringList {names});
    QCOMPARE(f.column(QStringLiteral("SELECT orderremark FROM basicOrderInfo")),
             QStringList {QStringLiteral("卖家's 备注")});
    QCOMPARE(f.column(QStringLiteral(
                 "SELECT productName FROM detailOrderInfo WHERE omsitemno = 'L1-7'")),
             QStringList {QStringLiteral("O'Neil 商品 7")});
    // A line carries its order's sale time.
    QCOMPARE(
        f.count(QStringLiteral("SELECT count(*) FROM detailOrderInfo WHERE saleTime = 'ignored'")),
        0);
}

void WriterStoreTest::aFailingStatementStoresNothingOfThePage()
{
    ApiServerFixture &f = ApiServerFixture::get();
    QCOMPARE(deliver(0, 0, page({order(QStringLiteral("OLD"), {line(QStringLiteral("OLD"), 1)})}))
                 .size(),
             1);
    // A statement the file refuses, for one line of the second order.
    QVERIFY(f.exec(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON detailOrderInfo "
                       "WHEN NEW.omsitemno = 'B-2' BEGIN SELECT RAISE(ABORT, 'refused'); END;")));
    // Order A and line B-1 come before the refused B-2. They would stay behind if the page were
    // not written as one unit.
    const QJsonObject bad = page(
        {order(QStringLiteral("A"), {line(QStringLiteral("A"), 1)}),
         order(QStringLiteral("B"), {line(QStringLiteral("B"), 1), line(QStringLiteral("B"), 2)})});
    QCOMPARE(deliver(0, 0, bad), (QList<QVariantList> {{2, 0}}));
    // The trigger has to go before the next step creates one of the same name, which SQLite
    // refuses while the first exists.
    f.exec(QStringLiteral("DROP TRIGGER refuse;"));
    // Page 1 of the same range would have cleared OLD: nothing of the page happened.
    QCOMPARE(f.column(QStringLiteral("SELECT orderCode FROM basicOrderInfo")), QStringList {"OLD"});
    QCOMPARE(f.column(QStringLiteral("SELECT omsitemno FROM detailOrderInfo")),
             QStringList {"OLD-1"});

    // The same failure in a merged page: reported as failed, nothing kept.
    QVERIFY(f.exec(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON detailOrderInfo "
                       "WHEN NEW.omsitemno = 'B-2' BEGIN SELECT RAISE(ABORT, 'refused'); END;")));
    // The same orders again, now sent as an update, so the merging path meets the refused line
    // too.
    const QJsonArray merged = bad.value(QStringLiteral("list")).toArray();
    QCOMPARE(deliver(8, 0, update(merged)), (QList<QVariantList> {{2, 2}}));
    f.exec(QStringLiteral("DROP TRIGGER refuse;"));
    QCOMPARE(f.column(QStringLiteral("SELECT orderCode FROM basicOrderInfo")), QStringList {"OLD"});
}

void WriterStoreTest::aFailedReplyStoresAndDeletesNothing()
{
    ApiServerFixture &f = ApiServerFixture::get();
    deliver(0, 0, page({order(QStringLiteral("KEEP"), {line(QStringLiteral("KEEP"), 1)})}));
    // An empty first page covering the range KEEP was stored under. Taken as a good reply it would
    // clear that range; with the error and the "N" flag it must delete nothing.
    QJsonObject failed = page({});
    failed.insert(QStringLiteral("returnFlag"), QStringLiteral("N"));
    QCOMPARE(deliver(0, 1, failed), (QList<QVariantList> {{2, 0}}));
    QCOMPARE(f.column(QStringLiteral("SELECT orderCode FROM basicOrderInfo")),
             QStringList {"KEEP"});
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM detailOrderInfo")), 1);
}

void WriterStoreTest::otherOperationsChangeNothing()
{
    ApiServerFixture &f = ApiServerFixture::get();
    // Operation 0 would store this very page, so the missing report and the empty table are due to
    // the operation number alone.
    for (int op : {1, 2, 6, 14})
        QVERIFY(deliver(op, 0, page({order(QStringLiteral("X"), {line(QStringLiteral("X"), 1)})}))
                    .isEmpty());
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM basicOrderInfo")), 0);
}

void WriterStoreTest::mergeUpdatesKnownOrdersAndLines()
{
    ApiServerFixture &f = ApiServerFixture::get();
    // Taken once, because both replies and the query further down need exactly the same text.
    const QString sold = at(-7200);
    deliver(0, 0, page({order(QStringLiteral("M"), {line(QStringLiteral("M"), 1)}, sold)}));
    // M-1 comes back with a new name and return flag, and M-2 is new, so one reply makes the
    // writer update a line and insert another.
    QJsonObject changed
        = order(QStringLiteral("M"),
                {line(QStringLiteral("M"), 1, QStringLiteral("新名"), QStringLiteral("1")),
                 line(QStringLiteral("M"), 2, QStringLiteral("加购"))},
                sold);
    changed.insert(QStringLiteral("orderTotalStatus"), QStringLiteral("20"));
    StoreTransData *writer = f.writer();
    QSignalSpy announced(writer, &StoreTransData::newData);
    QCOMPARE(deliver(8,
                     0,
                     update({changed, order(QStringLiteral("N"), {line(QStringLiteral("N"), 1)})})),
             (QList<QVariantList> {{1, 2}}));
    // The expected text is the new status 20, the names 新名 and 加购 joined, and flag 1. A single
    // returned line is enough to give the order flag 1, although M-2 has 0.
    QCOMPARE(f.column(QStringLiteral(
                 "SELECT orderTotalStatus || productName || returnFlag FROM basicOrderInfo "
                 "WHERE orderCode = 'M'")),
             QStringList {QStringLiteral("20新名加购1")});
    QCOMPARE(f.column(QStringLiteral(
                 "SELECT omsitemno FROM detailOrderInfo WHERE orderCode = 'M' ORDER BY omsitemno")),
             (QStringList {"M-1", "M-2"}));
    QCOMPARE(
        f.column(QStringLiteral("SELECT productName FROM detailOrderInfo WHERE omsitemno = 'M-1'")),
        QStringList {QStringLiteral("新名")});
    // The updated line and the added one both carry the order's sale time, not the marker text
    // from line().
    QCOMPARE(
        f.count(QStringLiteral("SELECT count(*) FROM detailOrderInfo WHERE saleTime = ?"), {sold}),
        2);
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM basicOrderInfo WHERE orderCode = 'N'")),
             1);
    // One announcement covers the whole page and lists known and new orders alike, in the reply's
    // sequence.
    QCOMPARE(announced.size(), 1);
    QCOMPARE(announced.first().first().toStringList(), (QStringList {"M", "N"}));
}

void WriterStoreTest::aReplyWithoutLinesKeepsTheStoredAggregates()
{
    ApiServerFixture &f = ApiServerFixture::get();
    deliver(
        0,
        0,
        page({order(QStringLiteral("K"),
                    {line(QStringLiteral("K"), 1, QStringLiteral("壶"), QStringLiteral("1"))})}));
    // The order is known but its line list is empty, while the remark in its header has changed.
    QJsonObject bare = order(QStringLiteral("K"), {});
    bare.insert(QStringLiteral("orderremark"), QStringLiteral("新备注"));
    QCOMPARE(deliver(8, 0, update({bare})), (QList<QVariantList> {{1, 2}}));
    // Name and flag are made from lines, so without lines the stored 壶 and 1 stay. The remark
    // comes from the header and is replaced.
    QCOMPARE(
        f.column(QStringLiteral("SELECT productName || '|' || returnFlag || '|' || orderremark "
                                "FROM basicOrderInfo")),
        QStringList {QStringLiteral("壶|1|新备注")});
    // An empty line list does not delete the line already stored.
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM detailOrderInfo")), 1);
    // A new order without lines gets its row and no aggregates.
    deliver(8, 0, update({order(QStringLiteral("E"), {})}));
    // With no lines and no stored row to keep values from, both columns are NULL and not an empty
    // text.
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM basicOrderInfo WHERE orderCode = 'E' "
                                    "AND productName IS NULL AND returnFlag IS NULL")),
             1);
}

void WriterStoreTest::theSameOrderTwiceIsMergedAndAnnouncedTwice()
{
    ApiServerFixture &f = ApiServerFixture::get();
    // The second copy has the same line T-1 but another status and name, so the result shows which
    // copy won.
    QJsonObject second
        = order(QStringLiteral("T"), {line(QStringLiteral("T"), 1, QStringLiteral("后"))});
    second.insert(QStringLiteral("orderTotalStatus"), QStringLiteral("30"));
    StoreTransData *writer = f.writer();
    QSignalSpy announced(writer, &StoreTransData::newData);
    deliver(0, 0, page({}));
    QCOMPARE(
        deliver(
            0, 0, update({order(QStringLiteral("T"), {line(QStringLiteral("T"), 1)}), second}, 1)),
        (QList<QVariantList> {{1, 1}}));
    // There is a single row, and it holds the later copy's values: status 30 and name 后.
    QCOMPARE(f.column(QStringLiteral("SELECT orderTotalStatus || productName FROM basicOrderInfo")),
             QStringList {QStringLiteral("30后")});
    // The repeat is not folded into one code. last() is used because the spy was already listening
    // while the empty page was delivered.
    QCOMPARE(announced.last().first().toStringList(), (QStringList {"T", "T"}));
}

void WriterStoreTest::noResultUpdateFinishesItsPage()
{
    ApiServerFixture &f = ApiServerFixture::get();
    StoreTransData *writer = f.writer();
    QSignalSpy announced(writer, &StoreTransData::newData);
    // The flag is "N", but the error argument is 0 and the error code says there was no result.
    // That counts as a finished page with nothing in it, hence {1, 2} and not a failure.
    const QJsonObject none {
        {QStringLiteral("returnFlag"), QStringLiteral("N")},
        {QStringLiteral("errorCode"), QStringLiteral("biz.handler.data-get:no-result")},
        {QStringLiteral("updateType"), QStringLiteral("2")}};
    QCOMPARE(deliver(8, 0, none), (QList<QVariantList> {{1, 2}}));
    // With no orders in the reply there is nothing to announce, so the signal must not come with
    // an empty list either.
    QVERIFY(announced.isEmpty());
}

void WriterStoreTest::aFailedRefreshReportsOnceWithItsType()
{
    QJsonObject failed = update({}, 1);
    failed.insert(QStringLiteral("returnFlag"), QStringLiteral("N"));
    // The type in the report is the reply's updateType and does not follow from the operation:
    // operation 0 reports 0 for a full page but 1 here.
    QCOMPARE(deliver(0, 1, failed), (QList<QVariantList> {{2, 1}}));
    QJsonObject failedUpdate = update({}, 2);
    failedUpdate.insert(QStringLiteral("returnFlag"), QStringLiteral("N"));
    QCOMPARE(deliver(8, 1, failedUpdate), (QList<QVariantList> {{2, 2}}));
}

void WriterStoreTest::returnFlagOfLines_data()
{
    QTest::addColumn<QJsonArray>("lines");
    QTest::addColumn<QString>("flag");
    // Builds one line for each value; an Undefined value gives a line that lacks the returnFlag
    // key altogether.
    const auto flags = [](std::initializer_list<QJsonValue> values) {
        QJsonArray lines;
        for (const QJsonValue &value : values)
            lines.append(value.isUndefined() ? QJsonObject()
                                             : QJsonObject {{QStringLiteral("returnFlag"), value}});
        return lines;
    };
    // No lines give the literal text "test". It does not end up in the database: a new order
    // stored without lines has NULL as its flag.
    QTest::newRow("none") << QJsonArray() << QStringLiteral("test");
    // A 1 wins wherever it stands, even with a 0 after it.
    QTest::newRow("0 1 0") << flags({"0", "1", "0"}) << QStringLiteral("1");
    // Without a 1 the last line decides here: it has no flag, so the result is empty and not the 0
    // before it.
    QTest::newRow("0 then missing") << flags({"0", QJsonValue::Undefined}) << QString();
    QTest::newRow("single 2") << flags({"2"}) << QStringLiteral("2");
    // A flag sent as a JSON number must give the same text as one sent as a string.
    QTest::newRow("number 1") << flags({1}) << QStringLiteral("1");
}

void WriterStoreTest::returnFlagOfLines()
{
    QFETCH(QJsonArray, lines);
    QFETCH(QString, flag);
    QCOMPARE(StoreTransData::getReturnFlag(lines), flag);
}

void WriterStoreTest::purgeKeepsThreeMonthsAndTheNewestFinishedRun()
{
    ApiServerFixture &f = ApiServerFixture::get();
    // One day beyond three calendar months, so just past what is kept.
    const QString old
        = QDateTime::currentDateTime().addMonths(-3).addDays(-1).toString(kTimeFormat);
    deliver(
        0,
        0,
        page({order(QStringLiteral("OLD"), {line(QStringLiteral("OLD"), 1)}, old),
              order(QStringLiteral("NEW"), {line(QStringLiteral("NEW"), 1)}),
              order(QStringLiteral("NOTIME"), {line(QStringLiteral("NOTIME"), 1)}, QString())}));
    // Removes whatever runs the delivery recorded, so that the three added below are the only
    // ones.
    f.exec(QStringLiteral("DELETE FROM updateRecordInfo;"));
    // settingTime labels the runs: the finished digit followed by the number of rows already
    // there. That gives "10", "11" and "02", so each run can be recognised after the purge
    // whatever its id.
    for (const char *finished : {"1", "1", "0"})
        f.exec(QStringLiteral(
                   "INSERT INTO updateRecordInfo (upddateType, startTime, endTime, settingTime, "
                   "isFinished) VALUES (0, ?, ?, ?, ?)"),
               {at(-120),
                at(-60),
                QLatin1String(finished)
                    + QString::number(
                        f.count(QStringLiteral("SELECT count(*) FROM updateRecordInfo"))),
                QLatin1String(finished)});
    const QStringList runs
        = f.column(QStringLiteral("SELECT settingTime FROM updateRecordInfo ORDER BY id"));
    const QStringList ids = f.column(QStringLiteral("SELECT id FROM updateRecordInfo ORDER BY id"));
    f.db().close(); // VACUUM wants no open reader.
    ApiServerFixture::onWriter([&] { f.writer()->purge(); });
    // NOTIME goes together with OLD: an order without a sale time is not kept.
    QCOMPARE(f.column(QStringLiteral("SELECT orderCode FROM basicOrderInfo")), QStringList {"NEW"});
    QCOMPARE(f.column(QStringLiteral("SELECT omsitemno FROM detailOrderInfo")),
             QStringList {"NEW-1"});
    // Of the two finished runs only the later, "11", remains, and it is found under id 1. The
    // unfinished run "02" keeps both its row and its own id.
    QCOMPARE(f.column(QStringLiteral(
                 "SELECT id || ':' || settingTime FROM updateRecordInfo ORDER BY id")),
             (QStringList {QStringLiteral("1:") + runs.at(1),
                           ids.at(2) + QLatin1Char(':') + runs.at(2)}));
}

namespace {
// These are qint64 because the offsets go into qint64 test columns, and QFETCH must use exactly
// the type a column was added with.
constexpr qint64 kDay = 86400;
constexpr qint64 kYear = 365 * kDay;

// One time serves as start, end and setting time, since the tests using this depend only on the
// end time and the finished flag.
void addRun(const QString &endTime, const char *finished = "1")
{
    ApiServerFixture::get().exec(
        QStringLiteral("INSERT INTO updateRecordInfo (upddateType, startTime, endTime, "
                       "settingTime, isFinished) VALUES (2, ?, ?, ?, ?)"),
        {endTime, endTime, endTime, QLatin1String(finished)});
}
} // namespace

// Times are given from now; a clock a year ahead sees the last real run a year back.
void WriterStoreTest::aClockAheadPurgesNothingTheNextUpdateWouldNotBringBack_data()
{
    QTest::addColumn<qint64>("runEnd");
    QTest::addColumn<qint64>("recentSale");
    QTest::addColumn<qint64>("oldSale");
    // Counted from now, sales 366 and 465 days back would both be too old. Counted from the run's
    // end, 365 days back, the first is one day old and stays, while the second is 100 days old and
    // goes.
    QTest::newRow("clock a year ahead of the last run")
        << -kYear << -kYear - kDay << -kYear - 100 * kDay;
    // The old sale lies 99 days before this run's end, still more than three calendar months,
    // which span at most 92 days.
    QTest::newRow("run ended yesterday") << -kDay << -2 * kDay << -100 * kDay;
    // A run dated by a clock that was ahead is no reference: now is.
    QTest::newRow("run end later than now") << kYear << -kDay << -100 * kDay;
}

void WriterStoreTest::aClockAheadPurgesNothingTheNextUpdateWouldNotBringBack()
{
    QFETCH(qint64, runEnd);
    QFETCH(qint64, recentSale);
    QFETCH(qint64, oldSale);
    ApiServerFixture &f = ApiServerFixture::get();
    deliver(
        0,
        0,
        page({order(QStringLiteral("RECENT"), {line(QStringLiteral("RECENT"), 1)}, at(recentSale)),
              order(QStringLiteral("OLD"), {line(QStringLiteral("OLD"), 1)}, at(oldSale))}));
    // The run set by the data row must be the only one, or another finished run could become the
    // reference.
    f.exec(QStringLiteral("DELETE FROM updateRecordInfo;"));
    addRun(at(runEnd));
    f.db().close(); // VACUUM wants no open reader.
    ApiServerFixture::onWriter([&] { f.writer()->purge(); });
    QCOMPARE(f.column(QStringLiteral("SELECT orderCode FROM basicOrderInfo")),
             QStringList {"RECENT"});
    QCOMPARE(f.column(QStringLiteral("SELECT omsitemno FROM detailOrderInfo")),
             QStringList {"RECENT-1"});
}

void WriterStoreTest::aRunEndingLaterThanNowIsNoFinishedRun()
{
    ApiServerFixture &f = ApiServerFixture::get();
    f.exec(QStringLiteral("DELETE FROM updateRecordInfo;"));
    TransactionAcess *reader = TransactionAcess::getInstance();
    addRun(at(kYear));
    transStoreDbStr run;
    // The only run is marked finished but ends a year from now, so it must not be offered as a
    // starting point and endTime stays empty.
    reader->getDownloadInfo(run);
    QCOMPARE(run.endTime, QString());
    // An update has nothing to start from: the next run is a full download.
    QCOMPARE(f.api()->queryInfo(8, {}), -1);

    const QString past = at(-kDay);
    // The past run now stands between two that end in the future, one added before it and one
    // after. Picking the highest id or the latest end time would give a future run; only the
    // latest end that is not after now gives this one.
    addRun(past);
    addRun(at(kDay));
    reader->getDownloadInfo(run);
    QCOMPARE(run.endTime, past);
}

void WriterStoreTest::indexesAreAddedToOlderFiles()
{
    ApiServerFixture &f = ApiServerFixture::get();
    // Dropping both indexes makes the file look like one created without them; IF EXISTS lets the
    // setup pass even if one is absent.
    f.exec(QStringLiteral("DROP INDEX IF EXISTS detailOrderInfo_orderCode;"));
    f.exec(QStringLiteral("DROP INDEX IF EXISTS basicOrderInfo_saleTime;"));
    // Pointing the reader at the file again is the step that must create the two indexes.
    QVERIFY(OrderFixture::use(f.dbPath()));
    QCOMPARE(f.count(QStringLiteral(
                 "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name IN "
                 "('detailOrderInfo_orderCode', 'basicOrderInfo_saleTime')")),
             2);
}

TORAVI_TEST_CLASS(WriterStoreTest)
#include "WriterStoreTest.moc"
