/*
 * Downloads orders from a fake order server into the real store and checks what ends up in the
 * tables, in the run record and in the requests sent. queryInfo returns at once and the outcome
 * comes through dataFinished, whose first argument is 0 at the start, 1 for success and 2 for
 * failure, and whose second is 0 for a range download and 1 for a refresh by code. A test
 * therefore creates its spy first, starts the run, waits for an end of the right type and only
 * then reads the store. The fixture is shared and reset before each test.
 */
#include "ApiServerFixture.h"
#include "ShopData.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WrongShape.h"
#include "trade/data/TransactioApi.h"

#include <QDateTime>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

namespace {
// Fields run from year to second with fixed widths, so times in this form sort as text in the
// order of time.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// A negative number gives a time in the past.
QString at(qint64 secondsFromNow)
{
    return QDateTime::currentDateTime().addSecs(secondsFromNow).toString(kTimeFormat);
}

// Covers the last 100 days in pages of 50. The end lies a minute ahead, so that orders stamped
// with the current second still fall inside.
QMap<QString, QString> wholeRange(const QString &status = QString())
{
    QMap<QString, QString> params {{QStringLiteral("startTime"), at(-100 * 86400)},
                                   {QStringLiteral("endTime"), at(60)},
                                   {QStringLiteral("pageNo"), QStringLiteral("1")},
                                   {QStringLiteral("pageSize"), QStringLiteral("50")}};
    // Without a status the key is left out altogether, not sent empty.
    if (!status.isEmpty())
        params.insert(QStringLiteral("orderstatus"), status);
    return params;
}

// The ends (status 1 or 2) of runs of the type, in order.
QList<int> ends(const QSignalSpy &spy, int type)
{
    QList<int> statuses;
    for (const QVariantList &call : spy) {
        // The start notice carries status 0 and is skipped; runs of another type are skipped too,
        // so a download and a refresh can share one spy.
        if (call.at(1).toInt() == type && call.at(0).toInt() != 0)
            statuses.append(call.at(0).toInt());
    }
    return statuses;
}

// Waits up to 20 seconds and gives the status of the first end found, or -1 if none came. It looks
// through the spy's whole content, so a test that starts a second run has to clear the spy first,
// or the earlier end would satisfy the wait at once.
int waitEnd(QSignalSpy &spy, int type)
{
    TestSupport::waitUntil([&] { return !ends(spy, type).isEmpty(); }, 20000);
    const QList<int> found = ends(spy, type);
    return found.isEmpty() ? -1 : found.first();
}

// Each entry of orderDetail becomes one row of detailOrderInfo, so this is the row count to expect
// there.
int linesOf(const QVector<QJsonObject> &orders)
{
    int lines = 0;
    for (const QJsonObject &order : orders)
        lines += order.value(QStringLiteral("orderDetail")).toArray().size();
    return lines;
}

} // namespace

// The full download of a range in pages, its end, and the refresh of orders by code.
class DownloadRunTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void everyOrderIsStoredOnceWithAllItsLines();
    void pagesDifferOnlyInTheirNumber();
    void aRepeatedDownloadReplacesStoredOrders();
    void anEmptyRangeIsAFinishedRunThatClearsIt();
    void aFailingPageLeavesTheRunUnfinishedAndTheOrdersIntact();
    void aPageOfTheWrongShapeIsAFailedPage_data();
    void aPageOfTheWrongShapeIsAFailedPage();
    void pagingThatCannotGoOnEndsTheRun_data();
    void pagingThatCannotGoOnEndsTheRun();
    void refreshByCodeSendsGroupsOfNine();
    void aFailedRefreshIsReportedOnceAsFailure();
    void aRefreshDuringADownloadEndsOnItsOwn();
    void aShopOfThousandsIsStoredExactlyOnce();
};

void DownloadRunTest::init()
{
    // Runs before each test, which lets the tests count rows and requests from zero.
    ApiServerFixture::get().resetStore();
}

void DownloadRunTest::everyOrderIsStoredOnceWithAllItsLines()
{
    ApiServerFixture &f = ApiServerFixture::get();
    QSignalSpy finished(f.api(), &TransactioApi::dataFinished);
    QCOMPARE(f.api()->queryInfo(0, wholeRange()), 0);
    // The run counts as going on as soon as queryInfo returns. The start notice has been sent by
    // then too, since the next check reads it without waiting.
    QVERIFY(f.api()->isDownloading());
    QCOMPARE(finished.first().at(0).toInt(), 0);
    QCOMPARE(waitEnd(finished, 0), 1);
    QVERIFY(!f.api()->isDownloading());

    const QVector<QJsonObject> orders = f.market.orders().book().orders();
    int lines = 0;
    for (const QJsonObject &order : orders)
        lines += order.value(QStringLiteral("orderDetail")).toArray().size();
    // Both counts are needed: one order stored twice and another lost would leave the plain count
    // right.
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM basicOrderInfo")), orders.size());
    QCOMPARE(f.count(QStringLiteral("SELECT count(DISTINCT orderCode) FROM basicOrderInfo")),
             orders.size());
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM detailOrderInfo")), lines);
    // Each order row carries its lines' names and the account.
    const QJsonObject first = orders.first();
    // The order row holds the product names of its lines joined in line order without any
    // separator.
    QString names;
    for (const QJsonValue &line : first.value(QStringLiteral("orderDetail")).toArray())
        names += line.toObject().value(QStringLiteral("productName")).toString();
    QCOMPARE(f.column(QStringLiteral("SELECT productName FROM basicOrderInfo WHERE orderCode = ?"),
                      {first.value(QStringLiteral("orderCode")).toString()}),
             QStringList {names});
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM basicOrderInfo WHERE account = ?"),
                     {ApiServerFixture::account()}),
             orders.size());
    // The run is recorded and finished: an update may continue from it.
    QCOMPARE(f.column(QStringLiteral("SELECT isFinished FROM updateRecordInfo")),
             QStringList {"1"});
    // Three pages of 50 are enough for this shop, and no further request is made to find out that
    // nothing is left.
    QCOMPARE(f.market.requestCount(OrderRoutes::listPath), 3);
}

void DownloadRunTest::pagesDifferOnlyInTheirNumber()
{
    ApiServerFixture &f = ApiServerFixture::get();
    QSignalSpy finished(f.api(), &TransactioApi::dataFinished);
    // The list of statuses has commas in it, which must be written the same way in each page's
    // query.
    f.api()->queryInfo(0, wholeRange(QStringLiteral("10,20,21,30,40")));
    QCOMPARE(waitEnd(finished, 0), 1);
    const QList<FakeRequest> pages = f.market.requestsTo(OrderRoutes::listPath);
    // With a single page there would be nothing to compare.
    QVERIFY(pages.size() >= 2);
    for (int i = 0; i < pages.size(); ++i) {
        QCOMPARE(pages.at(i).queryValue(QStringLiteral("pageNo")), QString::number(i + 1));
        QByteArray expected = pages.first().rawQuery;
        // The first query serves as the pattern for the rest, byte for byte, so the order and
        // encoding of the items count too. The "&" after the number ties the replacement to the
        // whole value "1". It also needs another item to follow pageNo: with pageNo last, nothing
        // would be replaced and page 2 would not match.
        expected.replace("pageNo=1&", "pageNo=" + QByteArray::number(i + 1) + "&");
        QCOMPARE(pages.at(i).rawQuery, expected);
    }
}

void DownloadRunTest::aRepeatedDownloadReplacesStoredOrders()
{
    ApiServerFixture &f = ApiServerFixture::get();
    QSignalSpy finished(f.api(), &TransactioApi::dataFinished);
    f.api()->queryInfo(0, wholeRange());
    QCOMPARE(waitEnd(finished, 0), 1);
    // Taken before the order changes, to show later that replacing it neither adds nor loses
    // lines.
    const int lines = f.count(QStringLiteral("SELECT count(*) FROM detailOrderInfo"));

    // An order paid meanwhile is shipped on the server; a download of shipped orders meets
    // its stored paid row and must replace it rather than lose the page.
    OrderBook &book = f.market.orders().book();
    QString moved;
    for (const QJsonObject &order : book.orders()) {
        if (order.value(QStringLiteral("orderTotalStatus")).toString() == QLatin1String("10")) {
            moved = order.value(QStringLiteral("orderCode")).toString();
            break;
        }
    }
    // Without an order of status "10" the rest of the test would check nothing.
    QVERIFY(!moved.isEmpty());
    // The first map changes the order and the second its lines, so both levels agree on the new
    // status. The quote inside the remark must come through the store unharmed.
    book.change(moved,
                {{QStringLiteral("orderTotalStatus"), QStringLiteral("20")},
                 {QStringLiteral("orderremark"), QStringLiteral("已改'备注")}},
                {{QStringLiteral("orderLineStatus"), QStringLiteral("20")}});
    // The first run's end is still in the spy and would otherwise be taken for the second's.
    finished.clear();
    f.api()->queryInfo(0, wholeRange(QStringLiteral("20")));
    QCOMPARE(waitEnd(finished, 0), 1);
    QCOMPARE(
        f.column(QStringLiteral("SELECT orderTotalStatus || '|' || orderremark FROM basicOrderInfo "
                                "WHERE orderCode = ?"),
                 {moved}),
        QStringList {QStringLiteral("20|已改'备注")});
    // This download asked for status "20" alone. Stored orders of other statuses must survive it,
    // and the moved order must not be there twice.
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM basicOrderInfo")), book.size());
    // Lines of the replaced order that stayed behind would raise this count.
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM detailOrderInfo")), lines);
    QCOMPARE(f.count(QStringLiteral(
                 "SELECT count(*) FROM basicOrderInfo WHERE orderTotalStatus = '20'")),
             int(book.bySaleTime(QString(), QString(), {QStringLiteral("20")}).size()));
}

void DownloadRunTest::anEmptyRangeIsAFinishedRunThatClearsIt()
{
    ApiServerFixture &f = ApiServerFixture::get();
    // A stored order of a range that the server has no orders for any more.
    QVERIFY(f.exec(
        QStringLiteral("INSERT INTO basicOrderInfo (account, orderCode, orderTotalStatus, "
                       "username, totalPayment, saleTime) VALUES (?, 'GONE1', '10', 'b', '1', ?)"),
        {ApiServerFixture::account(), at(3600)}));
    QVERIFY(
        f.exec(QStringLiteral("INSERT INTO detailOrderInfo (account, orderCode, omsitemno, "
                              "orderLineStatus, saleTime) VALUES (?, 'GONE1', 'GONE1-1', '10', ?)"),
               {ApiServerFixture::account(), at(3600)}));
    QSignalSpy finished(f.api(), &TransactioApi::dataFinished);
    // The stored order lies one hour ahead, inside this range of half an hour to two hours ahead,
    // where the server has nothing. An empty answer therefore has to remove it.
    f.api()->queryInfo(0,
                       {{QStringLiteral("startTime"), at(1800)},
                        {QStringLiteral("endTime"), at(7200)},
                        {QStringLiteral("pageNo"), QStringLiteral("1")},
                        {QStringLiteral("pageSize"), QStringLiteral("50")}});
    QCOMPARE(waitEnd(finished, 0), 1);
    // Both tables are emptied, so no lines remain without their order. The run still counts as
    // finished, as no orders is a valid result.
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM basicOrderInfo")), 0);
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM detailOrderInfo")), 0);
    QCOMPARE(f.column(QStringLiteral("SELECT isFinished FROM updateRecordInfo")),
             QStringList {"1"});
}

void DownloadRunTest::aFailingPageLeavesTheRunUnfinishedAndTheOrdersIntact()
{
    ApiServerFixture &f = ApiServerFixture::get();
    QSignalSpy finished(f.api(), &TransactioApi::dataFinished);
    f.api()->queryInfo(0, wholeRange());
    QCOMPARE(waitEnd(finished, 0), 1);
    // A complete first run gives the state that the failing second one must leave alone.
    const QStringList before
        = f.column(QStringLiteral("SELECT orderCode FROM basicOrderInfo ORDER BY orderCode"));
    const int lines = f.count(QStringLiteral("SELECT count(*) FROM detailOrderInfo"));

    // Page 1 as usual, page 2 cut off in the middle.
    f.market.queueReply(OrderRoutes::listPath, FakeReply::asUsual());
    // Queued replies are used up in order, one for each request, so this one meets page 2 of the
    // second run.
    f.market.queueReply(OrderRoutes::listPath, FakeReply::malformed());
    finished.clear();
    f.api()->queryInfo(0, wholeRange());
    QCOMPARE(waitEnd(finished, 0), 2);
    QVERIFY(!f.api()->isDownloading());
    // Three requests belong to the first run and two to the second: after the bad page the third
    // is not asked for.
    QCOMPARE(f.market.requestCount(OrderRoutes::listPath), 3 + 2);
    // Orders from pages 2 and 3 must still be there too, so the run may not clear its range before
    // the new orders have arrived.
    QCOMPARE(f.column(QStringLiteral("SELECT orderCode FROM basicOrderInfo ORDER BY orderCode")),
             before);
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM detailOrderInfo")), lines);
    // Each run has its own row. The failure leaves the second at "0" and does not touch the first.
    QCOMPARE(f.column(QStringLiteral("SELECT isFinished FROM updateRecordInfo ORDER BY id")),
             (QStringList {"1", "0"}));
    // The failure is announced once, not again for pages that were never fetched.
    QCOMPARE(ends(finished, 0).size(), 1);
}

void DownloadRunTest::aPageOfTheWrongShapeIsAFailedPage_data()
{
    // The text picks a branch in the test below. "code" has no test of its own but falls into the
    // last else, so a new shape needs its own branch or it would silently repeat that case.
    QTest::addColumn<QString>("shape");
    QTest::newRow("types swapped") << QStringLiteral("swapped");
    QTest::newRow("every value null") << QStringLiteral("null");
    QTest::newRow("only the success flag") << QStringLiteral("flag");
    QTest::newRow("amount out of range") << QStringLiteral("amount");
    QTest::newRow("line price out of range") << QStringLiteral("line");
    QTest::newRow("order without its code") << QStringLiteral("code");
}

void DownloadRunTest::aPageOfTheWrongShapeIsAFailedPage()
{
    QFETCH(QString, shape);
    ApiServerFixture &f = ApiServerFixture::get();
    const QMap<QString, QString> range = wholeRange();
    // The orders come in the server's page order: entries 0 to 49 are page 1 and 50 to 99 are page
    // 2.
    const QVector<QJsonObject> all = f.market.orders().book().bySaleTime(
        range.value(QStringLiteral("startTime")), range.value(QStringLiteral("endTime")), {});
    // More than 100 orders make page 2 a full one and leave a third page that a failed run must
    // not reach.
    QVERIFY(all.size() > 100);
    QJsonArray second;
    for (int i = 50; i < 100; ++i)
        second.append(all.at(i));
    // A complete page 2 as the server would send it. The bad replies built from it differ in one
    // respect each, so the failure can be put down to that change; the "flag" case drops
    // everything but the flag.
    const QJsonObject good {{QStringLiteral("returnFlag"), QStringLiteral("Y")},
                            {QStringLiteral("totalRecords"), all.size()},
                            {QStringLiteral("pageNo"), 2},
                            {QStringLiteral("pageSize"), 50},
                            {QStringLiteral("list"), second}};
    int row = 0;
    // Changes one row of the page and passes the others on. The counter lives outside because the
    // returned function is called once for each row. Row 7 is the eighth of page 2, order 57 of
    // the range counted from zero, so seven good rows come before it; they must not be stored
    // either.
    const auto oneOrder = [&row](const std::function<void(QJsonObject &)> &change) {
        // change is copied into the inner function, as the parameter is gone by the time the rows
        // are visited.
        return [&row, change](QJsonObject order) {
            if (row++ == 7)
                change(order);
            return order;
        };
    };
    QJsonObject bad;
    if (shape == QLatin1String("swapped")) {
        bad = WrongShape::rowsChanged(good, QStringLiteral("list"), WrongShape::swapped);
    } else if (shape == QLatin1String("null")) {
        bad = WrongShape::rowsChanged(good, QStringLiteral("list"), WrongShape::nulled);
    } else if (shape == QLatin1String("flag")) {
        // The reply claims success but has neither a list nor a total, which must not pass for an
        // empty range.
        bad = {{QStringLiteral("returnFlag"), QStringLiteral("Y")}};
    } else if (shape == QLatin1String("amount")) {
        // The amount is text that reads as a number but lies far beyond a 64-bit integer, whose
        // limit is about 9.2e18.
        bad = WrongShape::rowsChanged(good, QStringLiteral("list"), oneOrder([](QJsonObject &o) {
                                          o.insert(QStringLiteral("totalPayment"),
                                                   QStringLiteral("1.2e29"));
                                      }));
    } else if (shape == QLatin1String("line")) {
        bad = WrongShape::rowsChanged(good, QStringLiteral("list"), oneOrder([](QJsonObject &o) {
                                          // Qt's JSON types are copied by value. The changed line
                                          // must be put back into the array and the array into the
                                          // order, or the order would stay as it was.
                                          QJsonArray lines
                                              = o.value(QStringLiteral("orderDetail")).toArray();
                                          QJsonObject line = lines.at(0).toObject();
                                          line.insert(QStringLiteral("unitPrice"), 1.2e29);
                                          lines.replace(0, line);
                                          o.insert(QStringLiteral("orderDetail"), lines);
                                      }));
    } else {
        // The key stays in place with an empty string, so testing for its presence would not be
        // enough to notice the error.
        bad = WrongShape::rowsChanged(good, QStringLiteral("list"), oneOrder([](QJsonObject &o) {
                                          o.insert(QStringLiteral("orderCode"), QString());
                                      }));
    }
    f.market.queueReply(OrderRoutes::listPath, FakeReply::asUsual());
    // Page 1 is answered normally and stored, so the test also shows what a failure on page 2
    // leaves in place.
    f.market.queueReply(OrderRoutes::listPath, FakeReply::json(bad));
    QSignalSpy finished(f.api(), &TransactioApi::dataFinished);
    QCOMPARE(f.api()->queryInfo(0, range), 0);
    QCOMPARE(waitEnd(finished, 0), 2);

    // Only the first page is stored, no row of the second, and the run is not finished.
    QStringList first;
    for (int i = 0; i < 50; ++i)
        first.append(all.at(i).value(QStringLiteral("orderCode")).toString());
    // The query below sorts by code while the server's order follows the sale time, so the
    // expected list has to be sorted too.
    first.sort();
    QCOMPARE(f.column(QStringLiteral("SELECT orderCode FROM basicOrderInfo ORDER BY orderCode")),
             first);
    // Lines of the rejected page would show here even if its orders were missing.
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM detailOrderInfo")),
             linesOf(all.mid(0, 50)));
    QCOMPARE(f.column(QStringLiteral("SELECT isFinished FROM updateRecordInfo")),
             QStringList {"0"});

    // The next run ends with every order exactly once.
    finished.clear();
    // The queued replies are used up, so the same range now gets the usual answers. The 50 orders
    // already stored come again and must be replaced, not added.
    QCOMPARE(f.api()->queryInfo(0, range), 0);
    QCOMPARE(waitEnd(finished, 0), 1);
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM basicOrderInfo")), all.size());
    QCOMPARE(f.count(QStringLiteral("SELECT count(DISTINCT orderCode) FROM basicOrderInfo")),
             all.size());
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM detailOrderInfo")), linesOf(all));
    // The new run adds a record of its own; the failed one stays unfinished.
    QCOMPARE(f.column(QStringLiteral("SELECT isFinished FROM updateRecordInfo ORDER BY id")),
             (QStringList {"0", "1"}));
}

void DownloadRunTest::pagingThatCannotGoOnEndsTheRun_data()
{
    QTest::addColumn<QString>("pageNo");
    QTest::addColumn<QString>("pageSize");
    QTest::newRow("pages of 9") << QStringLiteral("1") << QStringLiteral("9");
    QTest::newRow("no page number") << QString() << QStringLiteral("50");
}

void DownloadRunTest::pagingThatCannotGoOnEndsTheRun()
{
    QFETCH(QString, pageNo);
    QFETCH(QString, pageSize);
    ApiServerFixture &f = ApiServerFixture::get();
    QMap<QString, QString> params = wholeRange();
    params.insert(QStringLiteral("pageSize"), pageSize);
    // The key is removed, not set to an empty value, so the request is started without any page
    // number.
    if (pageNo.isEmpty())
        params.remove(QStringLiteral("pageNo"));
    QSignalSpy finished(f.api(), &TransactioApi::dataFinished);
    // The call itself accepts the parameters; the failure comes later through the signal.
    QCOMPARE(f.api()->queryInfo(0, params), 0);
    QCOMPARE(waitEnd(finished, 0), 2);
    // One request and then the end: the run must not go on asking for the same page for ever.
    QCOMPARE(f.market.requestCount(OrderRoutes::listPath), 1);
    QCOMPARE(f.column(QStringLiteral("SELECT isFinished FROM updateRecordInfo")),
             QStringList {"0"});
}

void DownloadRunTest::refreshByCodeSendsGroupsOfNine()
{
    ApiServerFixture &f = ApiServerFixture::get();
    QStringList codes;
    const QVector<QJsonObject> orders = f.market.orders().book().orders();
    // Ten codes are one more than a group holds, so they give a group of nine and a group of one.
    for (int i = 0; i < 10; ++i)
        codes.append(orders.at(i).value(QStringLiteral("orderCode")).toString());
    // The changed order is alone in the second group, so finding its new remark in the store
    // proves that this group was saved as well.
    f.market.orders().book().change(codes.last(),
                                    {{QStringLiteral("orderremark"), QStringLiteral("刷新")}});
    QSignalSpy finished(f.api(), &TransactioApi::dataFinished);
    // The first argument is 0 as for a download, but with orderno given the run ends as type 1.
    QCOMPARE(f.api()->queryInfo(0, {{QStringLiteral("orderno"), codes.join(QLatin1Char(','))}}), 0);
    QCOMPARE(waitEnd(finished, 1), 1);
    const QList<FakeRequest> sent = f.market.requestsTo(OrderRoutes::listPath);
    QCOMPARE(sent.size(), 2);
    QStringList groups = {sent.at(0).queryValue(QStringLiteral("orderno")),
                          sent.at(1).queryValue(QStringLiteral("orderno"))};
    // The two requests may arrive in either order, so both lists are sorted before they are
    // compared.
    groups.sort();
    QStringList expected = {codes.mid(0, 9).join(QLatin1Char(',')), codes.last()};
    expected.sort();
    QCOMPARE(groups, expected);
    // The codes are the only item of the query: neither page nor time range is sent along.
    QCOMPARE(sent.at(0).queryItems.size(), 1);
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM basicOrderInfo")), 10);
    QCOMPARE(f.column(QStringLiteral("SELECT orderremark FROM basicOrderInfo WHERE orderCode = ?"),
                      {codes.last()}),
             QStringList {QStringLiteral("刷新")});
    // A refresh is no download run: nothing is recorded.
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM updateRecordInfo")), 0);
    // Two requests still make one refresh, with a single end.
    QCOMPARE(ends(finished, 1).size(), 1);
    QVERIFY(!f.api()->isDownloading());
}

void DownloadRunTest::aFailedRefreshIsReportedOnceAsFailure()
{
    ApiServerFixture &f = ApiServerFixture::get();
    QStringList codes;
    const QVector<QJsonObject> orders = f.market.orders().book().orders();
    // Twelve codes make groups of nine and three, so two requests. Just the first to arrive gets
    // the broken reply.
    for (int i = 0; i < 12; ++i)
        codes.append(orders.at(i).value(QStringLiteral("orderCode")).toString());
    f.market.queueReply(OrderRoutes::listPath, FakeReply::malformed());
    QSignalSpy finished(f.api(), &TransactioApi::dataFinished);
    QCOMPARE(f.api()->queryInfo(0, {{QStringLiteral("orderno"), codes.join(QLatin1Char(','))}}), 0);
    QCOMPARE(waitEnd(finished, 1), 2);
    // The failure can be signalled before the second request has reached the server. Waiting for
    // it ensures that both groups were sent before the ends are counted.
    QVERIFY(f.market.waitForRequests(OrderRoutes::listPath, 2));
    QCOMPARE(ends(finished, 1), QList<int> {2});
    // No end may appear under a type other than the refresh's own.
    QCOMPARE(ends(finished, 2), QList<int>());
}

void DownloadRunTest::aRefreshDuringADownloadEndsOnItsOwn()
{
    ApiServerFixture &f = ApiServerFixture::get();
    // The first page is held long enough that the refresh ends first even on a loaded machine.
    f.market.queueReply(OrderRoutes::listPath, FakeReply::asUsual().withDelay(8000));
    QSignalSpy finished(f.api(), &TransactioApi::dataFinished);
    QCOMPARE(f.api()->queryInfo(0, wholeRange()), 0);
    // The delayed reply goes to whichever request arrives first. Without this wait the refresh
    // might take it, and the download would then be the faster one.
    QVERIFY(f.market.waitForRequests(OrderRoutes::listPath));
    const QString code
        = f.market.orders().book().orders().first().value(QStringLiteral("orderCode")).toString();
    QCOMPARE(f.api()->queryInfo(0, {{QStringLiteral("orderno"), code}}), 0);
    // Success here must come from the refresh alone, as an end of type 0 is not counted.
    QCOMPARE(waitEnd(finished, 1), 1);
    // The download goes on after the refresh has ended, to its own end.
    QVERIFY(f.api()->isDownloading());
    // The delay of 8 seconds fits well within the 20 seconds of waitEnd. Raising it towards that
    // limit would make this wait fail.
    QCOMPARE(waitEnd(finished, 0), 1);
    QVERIFY(!f.api()->isDownloading());
    // The refreshed order arrives a second time with the download and must still be stored once.
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM basicOrderInfo")),
             f.market.orders().book().size());
}

void DownloadRunTest::aShopOfThousandsIsStoredExactlyOnce()
{
    ApiServerFixture &f = ApiServerFixture::get();
    // The order server gets a bigger shop; the next test's reset brings the usual one back.
    const ShopData big(7, 20, 3000);
    // A reference, so the reset below changes the shop that the server answers from, not a copy.
    OrderBook &book = f.market.orders().book();
    book.reset(big);
    QSignalSpy finished(f.api(), &TransactioApi::dataFinished);
    QCOMPARE(f.api()->queryInfo(0, wholeRange()), 0);
    // All pages have to be fetched and stored within the 20 seconds that waitEnd allows.
    QCOMPARE(waitEnd(finished, 0), 1);
    int lines = 0;
    for (const QJsonObject &order : book.orders())
        lines += order.value(QStringLiteral("orderDetail")).toArray().size();
    // 3000 orders in pages of 50 make exactly 60 requests. The last page is full, and still no
    // empty page 61 is asked for.
    QCOMPARE(f.market.requestCount(OrderRoutes::listPath), 60);
    QCOMPARE(f.count(QStringLiteral("SELECT count(DISTINCT orderCode) FROM basicOrderInfo")), 3000);
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM basicOrderInfo")), 3000);
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM detailOrderInfo")), lines);
    // A failed check above returns before this line, and then the reset before the next test has
    // to do the same work.
    f.market.orders().reset();
}

TORAVI_TEST_CLASS(DownloadRunTest)
#include "DownloadRunTest.moc"
