/*
 * Reads pages of the order list, bare header rows and rows of explicit codes from the fixture's
 * file, and checks which orders come back, in which order and with which line values. Besides
 * fixed expectations the tests hold the reads against each other: a page against one line read per
 * row, and a refresh by codes against the page it came from. Conditions come from make, and
 * codesOf and find reduce the rows to what a case compares. Some tests point the shared reader at
 * a file of their own; cleanup brings the standard one back after each test function.
 */
#include "OrderFixture.h"

#include "tests/support/TestSupport.h"
#include "trade/data/TransactionAcess.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <functional>

// Needed by the condition columns below, since QFETCH takes each value back out of a QVariant by
// its registered type.
Q_DECLARE_METATYPE(tranQueryCondition)

// Pages of the order list and rows of explicit codes, on the fixture's real file.
class ReaderOrderListTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pageRows_data();
    void pageRows();
    void pageLineValues_data();
    void pageLineValues();
    void onePageStatementMatchesOnePerRow_data();
    void onePageStatementMatchesOnePerRow();
    void nullWaybillAndEqualRemindersOnAPage();
    void mergeFieldsGroupTheHeaderPage();
    void codeListRowsKeepTheCodesPlaces();
    void codeListRowsFollowThePageRules();
    void codeListRefusesMoreThanAHundred();
    void failedStatementsLeaveTheLockFree();
    void cleanup();

private:
    // Kept so that cleanup can return to the standard file without writing it again.
    QString m_path;
};

namespace {

using OrderFixture::code;

// The window of 30 covers all the standard orders and no status is set, so a case sees everything
// it does not filter out itself.
tranQueryCondition make(std::function<void(tranQueryCondition &)> set)
{
    tranQueryCondition c;
    c.rowCount = 30;
    set(c);
    return c;
}

// Both ends are included: codes(18, 19) gives O18 and O19.
QStringList codes(int from, int to)
{
    QStringList list;
    for (int k = from; k <= to; ++k)
        list.append(code(k));
    return list;
}

// Rows without a code stay in the list as empty strings, so empty places in a result show up in
// the comparison.
QStringList codesOf(const QVector<basicOrderInfo> &rows)
{
    QStringList list;
    for (const basicOrderInfo &row : rows)
        list.append(row.orderCode);
    return list;
}

// The pointer leads into the caller's vector and holds only while that vector is unchanged. It is
// null when the code is not there, so callers verify it first.
const basicOrderInfo *find(const QVector<basicOrderInfo> &rows, const QString &orderCode)
{
    for (const basicOrderInfo &row : rows) {
        if (row.orderCode == orderCode)
            return &row;
    }
    return nullptr;
}

TransactionAcess *reader()
{
    return TransactionAcess::getInstance();
}

} // namespace

void ReaderOrderListTest::initTestCase()
{
    m_path = OrderFixture::useStandard();
}

// QtTest calls this after each data row as well, and also after a failed check. use waits until
// the writer has opened the file, so the next test does not start on a store that is still being
// set up.
void ReaderOrderListTest::cleanup()
{
    OrderFixture::use(m_path);
}

void ReaderOrderListTest::pageRows_data()
{
    QTest::addColumn<tranQueryCondition>("condition");
    QTest::addColumn<QStringList>("expected");

    // Fourteen and six codes make twenty, exactly one page of the size asked for below.
    const QStringList toShip = codes(1, 14) + codes(25, 30);
    QTest::newRow("empty condition: the twenty newest")
        << make([](tranQueryCondition &c) { c.rowCount = 20; }) << codes(1, 20);
    QTest::newRow("to ship, first page of 20") << make([](tranQueryCondition &c) {
        c.orderTotalStatus = "10,21";
        c.rowCount = 20;
    }) << toShip;
    // Places 0 to 13 of the matches are O01 to O14 and place 14 is O25, so offset 15 starts at
    // O26. Five orders are left although ten are asked for.
    QTest::newRow("to ship, a later page of 10") << make([](tranQueryCondition &c) {
        c.orderTotalStatus = "10,21";
        c.rowOffset = 15;
        c.rowCount = 10;
    }) << codes(26, 30);
    QTest::newRow("unpaid") << make([](tranQueryCondition &c) { c.orderTotalStatus = "5"; })
                            << codes(18, 19);
    QTest::newRow("closed") << make([](tranQueryCondition &c) { c.orderTotalStatus = "0,40"; })
                            << codes(23, 24);
    // This case and the next split the twenty orders to ship into seventeen and three; neither may
    // lose or share one.
    QTest::newRow("to ship without message or remark") << make([](tranQueryCondition &c) {
        c.orderTotalStatus = "10,21";
        c.remarkFlag = "0";
    }) << codes(1, 6) + codes(9, 13) + codes(25, 30);
    QTest::newRow("to ship with message or remark") << make([](tranQueryCondition &c) {
        c.orderTotalStatus = "10,21";
        c.remarkFlag = "1";
    }) << QStringList {"O07", "O08", "O14"};
    // No status is set, so O17, which is not among the orders to ship, is found as well.
    QTest::newRow("in refund") << make([](tranQueryCondition &c) { c.returnFlag = "1"; })
                               << QStringList {"O10", "O17"};
    // O05 is the older end and is included, O02 is the newer end and is not, which leaves O03 to
    // O05.
    QTest::newRow("sale time window, end exclusive") << make([](tranQueryCondition &c) {
        c.saleTimeStart = OrderFixture::saleTime(5);
        c.saleTimeEnd = OrderFixture::saleTime(2);
    }) << codes(3, 5);
    QTest::newRow("keyword in the product names")
        << make([](tranQueryCondition &c) { c.keyword = "甲"; }) << QStringList {"O01"};
    QTest::newRow("keyword in the receiver")
        << make([](tranQueryCondition &c) { c.keyword = "赵一"; }) << codes(26, 29);
    // The quote has to reach the database as part of the searched text; if it ended a string
    // literal, the statement would fail instead of finding O11.
    QTest::newRow("keyword with a quote")
        << make([](tranQueryCondition &c) { c.keyword = "'"; }) << QStringList {"O11"};
    // The underscore keeps its LIKE meaning of any one character, so it finds all thirty orders
    // and not just texts that contain one.
    QTest::newRow("keyword wildcard")
        << make([](tranQueryCondition &c) { c.keyword = "_"; }) << codes(1, 30);
    // O04 and O15 carry O09 as their waybill. They precede the order O09 although it is newer than
    // O15, so the result as a whole is not sorted by sale time.
    QTest::newRow("code box: waybill lines first, then the order of that code")
        << make([](tranQueryCondition &c) {
               c.orderCode = "O09";
               c.expressno = "O09";
               c.rowCount = 20;
           })
        << QStringList {"O04", "O15", "O09"};
    // O06 matches by its waybill and by its code; it keeps the place from the waybill search and
    // the header read does not add it again.
    QTest::newRow("code box: an order found both ways is listed once")
        << make([](tranQueryCondition &c) {
               c.orderCode = "O06";
               c.expressno = "O06";
           })
        << QStringList {"O06", "O16"};
    QTest::newRow("code box: neither a waybill nor an order") << make([](tranQueryCondition &c) {
        c.orderCode = "O99";
        c.expressno = "O99";
    }) << QStringList();
    // The window limits only the header read: O09 itself is gone, the two orders found by waybill
    // remain.
    QTest::newRow("no header rows for a window of 0, the waybill search still answers")
        << make([](tranQueryCondition &c) {
               c.orderCode = "O09";
               c.expressno = "O09";
               c.rowCount = 0;
           })
        << QStringList {"O04", "O15"};
}

void ReaderOrderListTest::pageRows()
{
    QFETCH(tranQueryCondition, condition);
    // Three stale rows go in to show that the call replaces the content of the vector and does not
    // append to it.
    QVector<basicOrderInfo> rows(3);
    QCOMPARE(reader()->queryOrderInfo(condition, rows), 0);
    QTEST(codesOf(rows), "expected");
}

void ReaderOrderListTest::pageLineValues_data()
{
    QTest::addColumn<tranQueryCondition>("condition");
    QTest::addColumn<QString>("orderCode");
    QTest::addColumn<QStringList>("expected"); // product, reminders, overdue, waybill
    QTest::addColumn<bool>("multiLine");

    const tranQueryCondition all = make([](tranQueryCondition &) {});
    QTest::newRow("line with most reminders shows")
        << all << "O01" << QStringList {"甲", "2", "0", ""} << true;
    // Lines that agree in the shown values are one combination, so the order is not marked as
    // having several.
    QTest::newRow("identical lines count once")
        << all << "O02" << QStringList {"丙", "0", "0", ""} << false;
    // As text "9" beats a value such as "10"; a comparison by number would choose another line.
    QTest::newRow("reminders compare as text")
        << all << "O03" << QStringList {"九", "9", "0", ""} << true;
    QTest::newRow("overdue when any line is")
        << all << "O05" << QStringList {"己", "3", "1", ""} << true;
    QTest::newRow("one line") << all << "O12" << QStringList {"商品12", "0", "0", ""} << false;
    // The values are empty and not "0", which tells an order without lines from one without
    // reminders.
    QTest::newRow("no lines") << all << "O25" << QStringList {"", "", "", ""} << false;
    const tranQueryCondition byWaybill = make([](tranQueryCondition &c) {
        c.orderCode = "O09";
        c.expressno = "O09";
    });
    // O09 was found by its code, and the lines read belong to the orders with that waybill. They
    // set its overdue mark and its flag but must not lend it their product or reminders.
    QTest::newRow("waybill lines of other orders: overdue and flag, no values")
        << byWaybill << "O09" << QStringList {"", "", "1", ""} << true;
    // The plain list shows O04 as not overdue. In a waybill search the mark covers all the lines
    // found, so it is 1 here.
    QTest::newRow("waybill row keeps its own line")
        << byWaybill << "O04" << QStringList {"丁", "5", "1", "O09"} << true;
    // Rank decides on a plain list, but here the user looked for a waybill, so the line carrying
    // it must stay visible even with fewer reminders.
    QTest::newRow("waybill row whose line ranks second keeps the searched line")
        << byWaybill << "O15" << QStringList {"商品15", "1", "1", "O09"} << true;
}

void ReaderOrderListTest::pageLineValues()
{
    QFETCH(tranQueryCondition, condition);
    QFETCH(QString, orderCode);
    QVector<basicOrderInfo> rows;
    reader()->queryOrderInfo(condition, rows);
    const basicOrderInfo *row = find(rows, orderCode);
    QVERIFY(row);
    QTEST(QStringList({row->productName, row->remindshipnum, row->overduemark, row->expressno}),
          "expected");
    QTEST(row->multiLine, "multiLine");
    // The fixture numbers its receivers: "O09" gives 9 and so "收件人9". O26 to O29 share one
    // receiver name instead, so a data row for one of them would not pass this check.
    QCOMPARE(row->customername, "收件人" + QString::number(orderCode.mid(1).toInt()));
}

void ReaderOrderListTest::onePageStatementMatchesOnePerRow_data()
{
    QTest::addColumn<tranQueryCondition>("condition");
    QTest::newRow("all") << make([](tranQueryCondition &) {});
    QTest::newRow("to ship") << make([](tranQueryCondition &c) { c.orderTotalStatus = "10,21"; });
    // Lines have a status of their own. A read that filtered them by the order status in only one
    // of the two ways would show up here.
    QTest::newRow("line status differs from the order's")
        << make([](tranQueryCondition &c) { c.orderTotalStatus = "20"; });
}

// The page reads the lines of all its rows at once; the result must be what one line
// statement per row gives.
void ReaderOrderListTest::onePageStatementMatchesOnePerRow()
{
    QFETCH(tranQueryCondition, condition);
    QVector<basicOrderInfo> page;
    reader()->queryOrderInfo(condition, page);
    QVector<basicOrderInfo> single;
    // The slow way takes two steps: the header rows first, then the line values of each row,
    // filled in place under the same condition.
    reader()->queryBasicInfo(condition, single);
    // Equal codes also mean equal sizes, which the loop relies on when it indexes page by the
    // positions of single.
    QCOMPARE(codesOf(single), codesOf(page));
    for (int i = 0; i < single.size(); ++i) {
        reader()->queryBaisicAddingInfo(condition, single[i]);
        const basicOrderInfo &a = single.at(i);
        const basicOrderInfo &b = page.at(i);
        QCOMPARE(QStringList({a.productName,
                              a.remindshipnum,
                              a.overduemark,
                              a.expressno,
                              a.sendType,
                              a.expressComany}),
                 QStringList({b.productName,
                              b.remindshipnum,
                              b.overduemark,
                              b.expressno,
                              b.sendType,
                              b.expressComany}));
        QCOMPARE(a.multiLine, b.multiLine);
    }
}

// A line without a waybill (NULL) and one with an empty waybill are two combinations; among
// lines of equal reminders the first read supplies the values.
void ReaderOrderListTest::nullWaybillAndEqualRemindersOnAPage()
{
    using OrderFixture::line;
    QVector<OrderFixture::Order> orders(2);
    orders[0].code = "N01";
    // Both lines have the same product and reminders, so once one waybill is NULL that is what
    // sets the two combinations apart.
    orders[0].lines = {line("N01-1", "同"), line("N01-2", "同")};
    orders[1].code = "N02";
    // 零 is read first but has no reminders. 先 and 后 tie at "1", and 先 wins because it is read
    // before the other.
    orders[1].lines = {line("N02-1", "零"), line("N02-2", "先"), line("N02-3", "后")};
    orders[1].lines[1].remindshipnum = "1";
    orders[1].lines[2].remindshipnum = "1";
    const QString path = TestSupport::home() + "/orders/nulls.db";
    QVERIFY(OrderFixture::write(path, orders));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "nullLines");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(
            query.exec("UPDATE detailOrderInfo SET expressno = NULL WHERE omsitemno = 'N01-2'"));
        db.close();
    }
    QSqlDatabase::removeDatabase("nullLines");
    // The reader gets the file only after the change is made and the helper connection is gone.
    QVERIFY(OrderFixture::use(path));

    QVector<basicOrderInfo> rows;
    QCOMPARE(reader()->queryOrderInfo(make([](tranQueryCondition &) {}), rows), 0);
    QCOMPARE(codesOf(rows), QStringList({"N01", "N02"}));
    QVERIFY(rows.at(0).multiLine);
    QCOMPARE(rows.at(0).productName, QString("同"));
    // A missing waybill reaches the caller as an empty string, not as a null one.
    QVERIFY(!rows.at(0).expressno.isNull());
    QVERIFY(rows.at(1).multiLine);
    QCOMPARE(rows.at(1).productName, QString("先"));
    QCOMPARE(rows.at(1).remindshipnum, QString("1"));

    QVector<basicOrderInfo> refreshed;
    // The codes are given in reverse, so N02 is now at place 0. The rules for ties and NULL must
    // hold for this read too.
    QCOMPARE(reader()->queryOrderBasicInfo({"N02", "N01"}, refreshed), 0);
    QCOMPARE(refreshed.at(0).productName, QString("先"));
    QVERIFY(refreshed.at(1).multiLine);
}

void ReaderOrderListTest::mergeFieldsGroupTheHeaderPage()
{
    tranQueryCondition c = make([](tranQueryCondition &c) { c.keyword = "赵一"; });
    QVector<basicOrderInfo> rows;
    c.mergeFields = QStringList {"customername", "mobphonenum"};
    QCOMPARE(reader()->queryBasicInfo(c, rows), 0);
    // Each group is one header row here: O26, O28 and O29 share name and mobile, O27 stands alone.
    QCOMPARE(rows.size(), 2);
    // Fields outside the order table, or not plain column names, group nothing.
    c.mergeFields = QStringList {"expressno", "customername) --", "customername\""};
    rows.clear();
    QCOMPARE(reader()->queryBasicInfo(c, rows), 0);
    // The grouped read returns no groups for such fields, whereas this one falls back to the plain
    // page of four orders.
    QCOMPARE(codesOf(rows), codes(26, 29));
}

void ReaderOrderListTest::codeListRowsKeepTheCodesPlaces()
{
    QVector<basicOrderInfo> rows;
    QCOMPARE(reader()->queryOrderBasicInfo({"O03", "O77", "O01", "O03"}, rows), 0);
    // The result has one row per code given. The unknown O77 leaves an empty row, and so does the
    // second O03, because only the first place of a repeated code is filled.
    QCOMPARE(codesOf(rows), QStringList({"O03", "", "O01", ""}));
    QCOMPARE(rows.at(1).customername, QString());
    QCOMPARE(rows.at(1).productName, QString());
    QCOMPARE(rows.at(2).customername, QString("收件人1"));

    rows.clear();
    // An empty list of codes means all orders, not none.
    QCOMPARE(reader()->queryOrderBasicInfo({}, rows), 0);
    QCOMPARE(codesOf(rows), codes(1, 30));
}

// A refreshed row must look as it did on its page.
void ReaderOrderListTest::codeListRowsFollowThePageRules()
{
    QVector<basicOrderInfo> page;
    reader()->queryOrderInfo(make([](tranQueryCondition &) {}), page);
    QVector<basicOrderInfo> refreshed;
    QCOMPARE(reader()->queryOrderBasicInfo(codesOf(page), refreshed), 0);
    QCOMPARE(codesOf(refreshed), codesOf(page));
    for (int i = 0; i < page.size(); ++i) {
        const basicOrderInfo &a = page.at(i);
        const basicOrderInfo &b = refreshed.at(i);
        QCOMPARE(QStringList({b.orderCode,
                              b.saleTime,
                              b.customername,
                              b.productName,
                              b.remindshipnum,
                              b.overduemark,
                              b.expressno}),
                 QStringList({a.orderCode,
                              a.saleTime,
                              a.customername,
                              a.productName,
                              a.remindshipnum,
                              a.overduemark,
                              a.expressno}));
        QCOMPARE(b.multiLine, a.multiLine);
    }
    // Comparing two reads would not notice if both were wrong in the same way, so O05 is also
    // checked against fixed values.
    const basicOrderInfo *o5 = find(refreshed, "O05");
    QVERIFY(o5);
    QCOMPARE(o5->overduemark, QString("1"));
    QVERIFY(o5->multiLine);
}

void ReaderOrderListTest::codeListRefusesMoreThanAHundred()
{
    QStringList hundred = codes(1, 30);
    // The fillers run from X30 to X99. No order has such a code, but each still takes a place and
    // counts towards the limit.
    while (hundred.size() < 100)
        hundred.append(QString("X%1").arg(hundred.size()));
    QVector<basicOrderInfo> rows;
    QCOMPARE(reader()->queryOrderBasicInfo(hundred, rows), 0);
    QCOMPARE(rows.size(), 100);
    QCOMPARE(codesOf(rows).mid(0, 30), codes(1, 30));

    QVector<basicOrderInfo> untouched(1);
    untouched[0].orderCode = "kept";
    // With 101 codes the call is refused as a whole and the caller's rows stay as they were. O01
    // is already in the list, so repeated codes count too.
    QCOMPARE(reader()->queryOrderBasicInfo(hundred + QStringList {"O01"}, untouched), -1);
    QCOMPARE(codesOf(untouched), QStringList({"kept"}));
}

void ReaderOrderListTest::failedStatementsLeaveTheLockFree()
{
    const QString broken = TestSupport::home() + "/orders/broken.db";
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file exists and can be read but has no database header, so the failure comes from the
    // statements and not from a missing file.
    file.write(QByteArray(4096, 'x'));
    file.close();
    OrderFixture::use(broken);

    QVector<basicOrderInfo> rows(2);
    // The waybill makes the page run its waybill search besides the header read. The call still
    // returns 0 with the old rows cleared, so callers cannot tell a failed page from an empty one
    // by the result.
    QCOMPARE(
        reader()->queryOrderInfo(make([](tranQueryCondition &c) { c.expressno = "O09"; }), rows),
        0);
    QVERIFY(rows.isEmpty());
    // A read that returned early with the mutex held would block later users of it. tryLock
    // reports that without hanging the test, and a successful try must be undone before the next
    // read.
    QVERIFY(TransactionAcess::r_w_mutex.tryLock());
    TransactionAcess::r_w_mutex.unlock();

    // Unlike the page, the read by codes reports the failure with -1.
    QCOMPARE(reader()->queryOrderBasicInfo({"O01"}, rows), -1);
    QVERIFY(rows.isEmpty());
    QVERIFY(TransactionAcess::r_w_mutex.tryLock());
    TransactionAcess::r_w_mutex.unlock();
}

// The class with Q_OBJECT is declared in this source and not in a header, so its moc output has to
// be included after it.
TORAVI_TEST_CLASS(ReaderOrderListTest)
#include "ReaderOrderListTest.moc"
