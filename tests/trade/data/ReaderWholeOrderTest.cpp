/*
 * Runs queryOrderDetialInfo() and queryOrderColumns() against the fixture's order database and
 * compares the codes, fields and lines that come back with what the fixture put in. A filled code
 * list names the orders wanted; an empty one pages through the stored orders outside the second
 * list. The helpers build the window and reduce results to code lists, while lineCount() takes its
 * expectations from the fixture itself. initTestCase() keeps the standard database's path in
 * m_path, and cleanup() switches back to it after each test function or data row, so a test may
 * read another file without disturbing the next.
 */
#include "OrderFixture.h"

#include "tests/support/TestSupport.h"
#include "trade/data/TransactionAcess.h"

#include <QFile>
#include <QtTest>

// Whole orders with all their lines, in code mode and in exclusion mode.
class ReaderWholeOrderTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void codeMode_data();
    void codeMode();
    void refusals_data();
    void refusals();
    void linesBelongToTheirOrders();
    void noCodesReadsTheNewestPage();
    void exclusionPagingSeesEachOrderOnce();
    void longExclusionListStillReads();
    void hostileCodesAreOnlyValues();
    void namedColumnsReadTheSameOrders_data();
    void namedColumnsReadTheSameOrders();
    void failedStatementsLeaveTheLockFree();
    void cleanup();

private:
    QString m_path;
};

namespace {

using OrderFixture::code;

TransactionAcess *reader()
{
    return TransactionAcess::getInstance();
}

// Sequence and duplicates are kept, so one comparison shows which orders came back, in what order,
// and whether one was repeated.
QStringList codesOf(const QVector<oneOrderInfo> &orders)
{
    QStringList list;
    for (const oneOrderInfo &order : orders)
        list.append(order.common.orderCode);
    return list;
}

// The default status is a null QString, and tests that leave it out expect orders whatever their
// status.
tranQueryCondition window(int offset, int count, const QString &status = QString())
{
    tranQueryCondition c;
    c.rowOffset = offset;
    c.rowCount = count;
    c.orderTotalStatus = status;
    return c;
}

// Gives -1 for a code the fixture does not have. No vector has that size, so an unexpected order
// fails the comparison instead of passing as an order without lines.
int lineCount(const QString &orderCode)
{
    for (const OrderFixture::Order &order : OrderFixture::standardOrders()) {
        if (order.code == orderCode)
            return order.lines.size();
    }
    return -1;
}

} // namespace

void ReaderWholeOrderTest::initTestCase()
{
    m_path = OrderFixture::useStandard();
}

void ReaderWholeOrderTest::cleanup()
{
    // This belongs here and not at the end of the test that switches files: a failing QCOMPARE
    // returns from its test function early, and cleanup() runs even then.
    OrderFixture::use(m_path);
}

void ReaderWholeOrderTest::codeMode_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("the codes' order, not sale time")
        << QStringList {"O05", "O01", "O03"} << "" << QStringList {"O05", "O01", "O03"};
    // O77 is not stored and O04 does not have status 10; the two left over keep the sequence in
    // which they were asked for.
    QTest::newRow("unknown code and one failing the status are left out")
        << QStringList {"O04", "O01", "O77", "O02"} << "10" << QStringList {"O01", "O02"};
    QTest::newRow("a code given twice: one order")
        << QStringList {"O02", "O02"} << "" << QStringList {"O02"};
    QTest::newRow("none stored") << QStringList {"O77", "O88"} << "" << QStringList();
}

void ReaderWholeOrderTest::codeMode()
{
    QFETCH(QStringList, codes);
    QFETCH(QString, status);
    QVector<oneOrderInfo> orders;
    // O01 is passed as excluded although some rows expect it back: once codes are given, the
    // exclusion list has no effect.
    QCOMPARE(reader()->queryOrderDetialInfo(codes, {"O01"}, window(0, 100, status), orders), 0);
    QTEST(codesOf(orders), "expected");
}

void ReaderWholeOrderTest::refusals_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("result");
    // Each refused row breaks one limit only. 101 codes fit their window of 200 but exceed 100
    // codes; 50 codes are few enough but do not fit a window of 10.
    QTest::newRow("100 codes, window 100") << 100 << 100 << 0;
    QTest::newRow("101 codes") << 101 << 200 << -1;
    QTest::newRow("more codes than the window") << 50 << 10 << -1;
}

void ReaderWholeOrderTest::refusals()
{
    QFETCH(int, count);
    QFETCH(int, rowCount);
    QStringList codes;
    // The first 30 codes are stored orders and X31 onwards are unknown, so 100 codes bring back 30
    // orders.
    for (int k = 1; k <= count; ++k)
        codes.append(k <= 30 ? code(k) : QString("X%1").arg(k));
    // The element put in beforehand tells the outcomes apart: an accepted call adds behind it,
    // giving 1 + 30 = 31, and a refused call leaves the vector as it was.
    QVector<oneOrderInfo> orders(1);
    orders[0].common.orderCode = "kept";
    QTEST(reader()->queryOrderDetialInfo(codes, {}, window(0, rowCount), orders), "result");
    QFETCH(int, result);
    if (result == 0) {
        QCOMPARE(orders.size(), 31); // appended behind what the vector held
        QCOMPARE(orders.at(1).common.orderCode, QString("O01"));
    } else
        QCOMPARE(codesOf(orders), QStringList({"kept"}));
}

void ReaderWholeOrderTest::linesBelongToTheirOrders()
{
    QVector<oneOrderInfo> orders;
    // The codes are asked for out of numerical order, with O25, which has no lines, in between.
    // Lines handed out by position instead of by order code would end up under the wrong header.
    QCOMPARE(
        reader()->queryOrderDetialInfo({"O05", "O25", "O20", "O01"}, {}, window(0, 100), orders),
        0);
    QCOMPARE(codesOf(orders), QStringList({"O05", "O25", "O20", "O01"}));
    for (const oneOrderInfo &order : orders) {
        // The count catches lost lines, and the loop below catches lines that belong to another
        // order.
        QCOMPARE(order.details.size(), lineCount(order.common.orderCode));
        for (const detailOrderInfo &line : order.details)
            QCOMPARE(line.orderCode, order.common.orderCode);
    }
    // Without lines: a complete header all the same.
    const commonOrderInfo &bare = orders.at(1).common;
    QCOMPARE(bare.customername, QString("收件人25"));
    QCOMPARE(bare.detailaddress, QString("中山路O25"));
    QCOMPARE(bare.phonenum, QString("025-1O25"));
    QCOMPARE(bare.saleTime, OrderFixture::saleTime(25));
    // A NULL column reads as an empty text.
    QCOMPARE(orders.at(2).common.zipcode, QString(""));
    QCOMPARE(orders.at(3).common.zipcode, QString("210000"));

    // Index 3 is O01, the last code asked for. The seven values all differ, so two fields with
    // their columns swapped would show.
    const detailOrderInfo &first = orders.at(3).details.at(0);
    QCOMPARE(QStringList({first.omsitemno,
                          first.productName,
                          first.commoditycode,
                          first.payAmount,
                          first.saleNum,
                          first.remindshipnum,
                          first.orderLineStatus}),
             QStringList({"O01-1", "甲", "P-O01-1", "9.90", "1", "2", "10"}));
    QCOMPARE(orders.at(0).details.at(2).overduemark, QString("1"));
}

void ReaderWholeOrderTest::noCodesReadsTheNewestPage()
{
    QVector<oneOrderInfo> orders;
    // The window of 100 is larger than the 30 standard orders, so a single page must hold them
    // all, from O01 to O30.
    QCOMPARE(reader()->queryOrderDetialInfo({}, {}, window(0, 100), orders), 0);
    QStringList all;
    int lines = 0;
    for (int k = 1; k <= 30; ++k) {
        all.append(code(k));
        lines += lineCount(code(k));
    }
    QCOMPARE(codesOf(orders), all);
    int got = 0;
    for (const oneOrderInfo &order : orders)
        got += order.details.size();
    QCOMPARE(got, lines);

    // Cleared by hand because a successful read appends to what the vector holds.
    orders.clear();
    QCOMPARE(reader()->queryOrderDetialInfo({}, {}, window(0, 100, "5"), orders), 0);
    QCOMPARE(codesOf(orders), QStringList({"O18", "O19"}));
}

// The dialogs page on by the orders collected so far; the excluded ones never show.
void ReaderWholeOrderTest::exclusionPagingSeesEachOrderOnce()
{
    const QStringList excluded {"O02", "O05", "O77"};
    QStringList collected;
    // Without O02 and O05, 28 orders remain; O77 is not stored and takes nothing away. Pages of 7
    // start at 0, 7, 14 and 21, and the fifth, at 28, is empty and ends the loop. The guard stops
    // a reader that never returns a short page.
    for (int guard = 0; guard < 20; ++guard) {
        QVector<oneOrderInfo> page;
        // The offset has to count orders after the exclusion. The first page ends with O08 and
        // O09; an offset of 7 over all orders would start the second page at O08 and bring both
        // again.
        QCOMPARE(reader()->queryOrderDetialInfo({}, excluded, window(collected.size(), 7), page),
                 0);
        for (const oneOrderInfo &order : page) {
            QCOMPARE(order.details.size(), lineCount(order.common.orderCode));
            collected.append(order.common.orderCode);
        }
        if (page.size() < 7)
            break;
    }
    QStringList expected;
    for (int k = 1; k <= 30; ++k) {
        if (!excluded.contains(code(k)))
            expected.append(code(k));
    }
    QCOMPARE(collected, expected);
}

// More unticked rows than SQLite accepts parameters must not turn into a failed read.
void ReaderWholeOrderTest::longExclusionListStillReads()
{
    QStringList excluded;
    // SQLite's default limit is 32766 parameters for one statement, which 40000 codes exceed.
    for (int i = 0; i < 40000; ++i)
        excluded.append(QString("N%1").arg(i));
    // The one stored code comes last, so a list cut off at some limit would lose it and O01 would
    // be read again.
    excluded.append("O01");
    QVector<oneOrderInfo> orders;
    QCOMPARE(reader()->queryOrderDetialInfo({}, excluded, window(0, 100), orders), 0);
    QCOMPARE(orders.size(), 29);
    QVERIFY(!codesOf(orders).contains("O01"));
    QCOMPARE(orders.first().common.orderCode, QString("O02"));
    QCOMPARE(orders.first().details.size(), 2);
}

void ReaderWholeOrderTest::hostileCodesAreOnlyValues()
{
    QVector<oneOrderInfo> orders;
    // Pasted into the statement as SQL, the first text would be a condition that holds for every
    // order. As plain values, neither equals a stored code.
    QCOMPARE(
        reader()->queryOrderDetialInfo({"x' OR '1'='1", "\"O01\""}, {}, window(0, 100), orders), 0);
    QVERIFY(orders.isEmpty());
    // The vector is still empty here, so the count comes from this call alone: 30 orders less O01,
    // with the other text excluding nothing.
    QCOMPARE(reader()->queryOrderDetialInfo({}, {"' OR 1=1 --", "O01"}, window(0, 100), orders), 0);
    QCOMPARE(orders.size(), 29);
    // Backslashes and control characters are texts of the code list too, not its syntax.
    orders.clear();
    // Dropping the newline or the control character would turn two of these texts into O01 and
    // O02. O03 stands last to show that the list is still read to its end after them.
    QCOMPARE(reader()->queryOrderDetialInfo(
                 {"O01\\", "\\\"O01", "O0\n1", QString("O0") + QChar(1) + "2", "O03"},
                 {},
                 window(0, 100),
                 orders),
             0);
    QCOMPARE(codesOf(orders), QStringList({"O03"}));
}

void ReaderWholeOrderTest::namedColumnsReadTheSameOrders_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("excluded");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("status");

    QTest::newRow("codes, a repeat and an unknown one")
        << QStringList {"O05", "O25", "O01", "O05", "O77", "O20"} << QStringList() << 0 << "";
    QTest::newRow("codes with a status")
        << QStringList {"O04", "O01", "O02"} << QStringList() << 0 << "10";
    QTest::newRow("codes all stored")
        << QStringList {"O04", "O01", "O02"} << QStringList() << 0 << "";
    // Offset 7 passes over O01, O03, O04, O06, O07, O08 and O09, so this page begins at O10.
    QTest::newRow("a page without excluded orders")
        << QStringList() << QStringList {"O02", "O05"} << 7 << "";
    QTest::newRow("the newest page") << QStringList() << QStringList() << 0 << "";
}

// The narrow read gives the whole read's orders and lines, in its order, with the named
// columns only.
void ReaderWholeOrderTest::namedColumnsReadTheSameOrders()
{
    QFETCH(QStringList, codes);
    QFETCH(QStringList, excluded);
    QFETCH(int, offset);
    QFETCH(QString, status);
    // A window of 10 has room for the longest code list of the data rows, which has six entries,
    // and is small enough for the refusal at the end.
    const tranQueryCondition condition = window(offset, 10, status);
    QVector<oneOrderInfo> whole;
    QCOMPARE(reader()->queryOrderDetialInfo(codes, excluded, condition, whole), 0);
    // The vector starts with one blank order, yet it must match the whole read exactly: this call
    // replaces the content, where queryOrderDetialInfo() appends.
    QVector<oneOrderInfo> narrow(1);
    // orderCode is in neither column list, but orders and lines are compared by it below, so the
    // narrow read has to supply it unasked.
    QCOMPARE(reader()->queryOrderColumns(codes,
                                         excluded,
                                         condition,
                                         {"customername", "mobphonenum", "spare1", "id"},
                                         {"productName", "orderLineStatus", "omsitemno"},
                                         narrow),
             0);
    // Two empty results would pass the comparisons below without checking anything.
    QVERIFY(!whole.isEmpty());
    QCOMPARE(codesOf(narrow), codesOf(whole));
    for (int i = 0; i < whole.size(); ++i) {
        const oneOrderInfo &a = whole.at(i);
        const oneOrderInfo &b = narrow.at(i);
        QCOMPARE(b.common.customername, a.common.customername);
        QCOMPARE(b.common.mobphonenum, a.common.mobphonenum);
        // A column that was not named stays empty. QString() also equals an empty text, so null
        // and empty are not told apart here.
        QCOMPARE(b.common.saleTime, QString());
        QCOMPARE(b.details.size(), a.details.size());
        for (int l = 0; l < a.details.size(); ++l) {
            const detailOrderInfo &x = a.details.at(l);
            const detailOrderInfo &y = b.details.at(l);
            QCOMPARE(QStringList({y.orderCode, y.productName, y.orderLineStatus, y.omsitemno}),
                     QStringList({x.orderCode, x.productName, x.orderLineStatus, x.omsitemno}));
            QCOMPARE(y.commoditycode, QString());
        }
    }
    // Eleven codes against the window of 10: the narrow read refuses a list longer than its window
    // as well.
    QStringList tooMany;
    for (int k = 1; k <= 11; ++k)
        tooMany.append(code(k));
    QCOMPARE(reader()->queryOrderColumns(tooMany, {}, condition, {}, {}, narrow), -1);
}

void ReaderWholeOrderTest::failedStatementsLeaveTheLockFree()
{
    const QString broken = TestSupport::home() + "/orders/broken-whole.db";
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // SQLite looks at a file's header when the first statement needs it, not on opening, so a file
    // of 4096 x characters fails at the statement.
    file.write(QByteArray(4096, 'x'));
    file.close();
    OrderFixture::use(broken);
    // Unlike a refused call, which leaves the vector alone, a failed read must empty it.
    QVector<oneOrderInfo> orders(2);
    QCOMPARE(reader()->queryOrderDetialInfo({"O01"}, {}, window(0, 100), orders), -1);
    QVERIFY(orders.isEmpty());
    // tryLock() does not wait, so this check cannot hang on a lock that the failed read kept. The
    // lock it takes has to be given back for later reads.
    QVERIFY(TransactionAcess::r_w_mutex.tryLock());
    TransactionAcess::r_w_mutex.unlock();
}

// The .moc include below has to stay: the Q_OBJECT class is declared in this .cpp file, and its
// meta-object code comes from there.
TORAVI_TEST_CLASS(ReaderWholeOrderTest)
#include "ReaderWholeOrderTest.moc"
