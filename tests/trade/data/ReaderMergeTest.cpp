/*
 * Runs the reader's grouped reads on the standard orders and checks which orders land together, in
 * which place, and what each record shows. A case builds a condition with make, passes it to the
 * shared reader and flattens the groups with describe, so that an expectation fits into one
 * string. Two tests go below that level and feed createResult and getTableKeys directly. The
 * reader keeps the store it was last pointed at and this class has no cleanup slot, so a test that
 * switches files has to switch back itself.
 */
#include "OrderFixture.h"

#include "tests/support/TestSupport.h"
#include "trade/data/TransactionAcess.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <functional>

// QtTest carries data columns in a QVariant, so the condition must be a registered metatype before
// addColumn and QFETCH can use it. The macro has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(tranQueryCondition)

// The order list in groups of orders that agree in the merge fields.
class ReaderMergeTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // QtTest pairs this with groups by the _data suffix and runs groups once for each row added
    // here.
    void groups_data();
    void groups();
    void mergedRecordsShowTheirLinesAsAPageDoes();
    void aLaterLineElsewhereInTheStoreStillCounts();
    void waybillAddsTheOrdersCarryingIt();
    void newGroupsFollowTheExistingOnes();
    void combineRowsKeepTheWindow_data();
    void combineRowsKeepTheWindow();
    void groupingJoinsConsecutiveEqualRows();
    void tableColumnsOnlyOfTheOrderTables();
};

namespace {

TransactionAcess *reader()
{
    return TransactionAcess::getInstance();
}

// "A,B|C": groups split by "|", orders of a group by ",".
QString describe(const QVector<QVector<basicOrderInfo>> &groups)
{
    // Two groups {O26, O28} and {O27} become "O26,O28|O27". No groups at all give an empty string,
    // which is what the case without a known field expects.
    QStringList parts;
    for (const QVector<basicOrderInfo> &group : groups) {
        QStringList codes;
        for (const basicOrderInfo &record : group)
            codes.append(record.orderCode);
        parts.append(codes.join(","));
    }
    return parts.join("|");
}

// The defaults go in first and set runs last, so a case can override or clear them. Twenty of the
// thirty standard orders have status 10 or 21, so the default window just holds them all.
tranQueryCondition make(std::function<void(tranQueryCondition &)> set)
{
    tranQueryCondition c;
    c.orderTotalStatus = "10,21";
    c.rowCount = 20;
    set(c);
    return c;
}

// O26, O28 and O29 agree in all three of these fields; O27 has the same name but another mobile
// number.
const QStringList kReceiver {"customerAddress", "customername", "mobphonenum"};

} // namespace

void ReaderMergeTest::initTestCase()
{
    OrderFixture::useStandard();
}

void ReaderMergeTest::groups_data()
{
    QTest::addColumn<tranQueryCondition>("condition");
    QTest::addColumn<QString>("expected");

    // The keyword narrows the read to O26 to O29, so these cases differ only in the fields they
    // merge by.
    auto receivers = [](QStringList fields) {
        return make([fields](tranQueryCondition &c) {
            c.keyword = "赵一";
            c.mergeFields = fields;
        });
    };
    // O27 is newer than O28 and O29 but comes after them, because a group takes the place of its
    // newest order, here O26.
    QTest::newRow("same receiver, newest first; another mobile stands alone")
        << receivers(kReceiver) << "O26,O28,O29|O27";
    // The region code splits O29 from O26 and O28, although the three share a receiver. Were the
    // field ignored, all four orders would fall into one group by name.
    QTest::newRow("a merge field outside the wide columns is compared too")
        << receivers({"customername", "mdmregioncode"}) << "O26,O28|O27|O29";
    QTest::newRow("name, region code, mobile")
        << receivers({"customername", "mdmregioncode", "mobphonenum"}) << "O26,O28|O27|O29";
    QTest::newRow("name alone") << receivers({"customername"}) << "O26,O27,O28,O29";
    // With expressno dropped only customername is left, so the result equals that of the case
    // above.
    QTest::newRow("a field only lines carry is dropped, not a failing read")
        << receivers({"customername", "expressno"}) << "O26,O27,O28,O29";
    // When no field survives the check, the answer is no groups, not one group of everything and
    // not the plain page that an empty field list gives.
    QTest::newRow("no known field: no groups") << receivers(
        {"nosuchcolumn", "customername; DROP TABLE basicOrderInfo", "\"customername\""})
                                               << "";
    // Offset 3 and count 2 would leave only O04 and O05. All twenty matching orders are expected
    // instead, since a group cut off by a window would be missing members.
    QTest::newRow("groups stand by their newest order, the window does not limit")
        << make([](tranQueryCondition &c) {
               c.mergeFields = kReceiver;
               c.rowOffset = 3;
               c.rowCount = 2;
           })
        << "O01|O02|O03|O04|O05|O06|O07|O08|O09|O10|O11|O12|O13|O14|O25|O26,O28,O29|O27|O30";
    // Here the window does apply: offset 5 skips O01 to O05 and the next four orders follow. The
    // cleared status lets orders of every status count.
    QTest::newRow("without merge fields: one page, one order a group")
        << make([](tranQueryCondition &c) {
               c.orderTotalStatus.clear();
               c.rowOffset = 5;
               c.rowCount = 4;
           })
        << "O06|O07|O08|O09";
}

void ReaderMergeTest::groups()
{
    QFETCH(tranQueryCondition, condition);
    QVector<QVector<basicOrderInfo>> groups;
    QCOMPARE(reader()->queryOrderInfo(condition, groups), 0);
    QTEST(describe(groups), "expected");
    // ordersNum stays 30 in every row, even where the condition matched four orders, so it counts
    // the stored orders and not the last result.
    QMap<QString, QString> info;
    reader()->queryOrderInfo(info);
    QCOMPARE(info.value("ordersNum"), QString("30"));
}

// The merged view shows every order as the plain list does: the line with the most reminders,
// overdue when any line is, and several distinct lines marked.
void ReaderMergeTest::mergedRecordsShowTheirLinesAsAPageDoes()
{
    QVector<QVector<basicOrderInfo>> groups;
    reader()->queryOrderInfo(make([](tranQueryCondition &c) { c.mergeFields = kReceiver; }),
                             groups);
    // Keyed by code, a record can be looked up whichever group it landed in.
    QMap<QString, basicOrderInfo> byCode;
    for (const QVector<basicOrderInfo> &group : groups) {
        for (const basicOrderInfo &record : group)
            byCode.insert(record.orderCode, record);
    }
    QCOMPARE(byCode.size(), 20);
    // The flag is turned into a word so that one list comparison covers it together with the
    // line's values.
    const auto lineOf = [](const basicOrderInfo &record) {
        return QStringList({record.productName,
                            record.remindshipnum,
                            record.overduemark,
                            record.expressno,
                            record.multiLine ? "several" : "one"});
    };
    QCOMPARE(lineOf(byCode.value("O01")), QStringList({"甲", "2", "0", "", "several"}));
    QCOMPARE(lineOf(byCode.value("O02")), QStringList({"丙", "0", "0", "", "one"}));
    // Reminders rank as text, so "9" stands above a value such as "10".
    QCOMPARE(lineOf(byCode.value("O03")), QStringList({"九", "9", "0", "", "several"}));
    QCOMPARE(lineOf(byCode.value("O04")), QStringList({"丁", "5", "0", "O09", "several"}));
    // The overdue mark is gathered over all lines of the order, while product and reminders come
    // from the single line that ranks first.
    QCOMPARE(lineOf(byCode.value("O05")), QStringList({"己", "3", "1", "", "several"}));
    // An order without lines shows empty values, not "0", and does not count as having several
    // lines.
    QCOMPARE(lineOf(byCode.value("O25")), QStringList({"", "", "", "", "one"}));
    const basicOrderInfo o5 = byCode.value("O05");
    QCOMPARE(o5.customername, QString("收件人5"));
    QCOMPARE(o5.saleTime, OrderFixture::saleTime(5));

    // And so does every other order, against the plain list of the same condition.
    QVector<basicOrderInfo> page;
    // The plain list does obey its window, so the count is raised well above the twenty orders
    // expected.
    reader()->queryOrderInfo(make([](tranQueryCondition &c) { c.rowCount = 100; }), page);
    QCOMPARE(page.size(), byCode.size());
    for (const basicOrderInfo &row : qAsConst(page))
        QCOMPARE(lineOf(byCode.value(row.orderCode)), lineOf(row));
}

// Lines of one order need not lie together in the store.
void ReaderMergeTest::aLaterLineElsewhereInTheStoreStillCounts()
{
    const QString path = TestSupport::home() + "/orders/interleaved.db";
    QVERIFY(OrderFixture::write(path, OrderFixture::standardOrders()));
    {
        // The block ends the lives of the database handle and the query before removeDatabase,
        // which would otherwise warn that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "interleaved");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        // The line is added after those of all the other orders. It has no reminders but is
        // overdue, so it may change only the mark of O01, from 0 to 1, while 甲 with its 2
        // reminders still supplies the values.
        QVERIFY(query.exec("INSERT INTO detailOrderInfo (account, orderCode, orderLineStatus, "
                           "productName, omsitemno, remindshipnum, overduemark) VALUES ('demo', "
                           "'O01', '10', '末', 'O01-9', '0', '1')"));
        db.close();
    }
    QSqlDatabase::removeDatabase("interleaved");
    OrderFixture::use(path);
    QVector<QVector<basicOrderInfo>> groups;
    reader()->queryOrderInfo(make([](tranQueryCondition &c) {
                                 c.mergeFields = kReceiver;
                                 c.saleTimeStart = OrderFixture::saleTime(2);
                             }),
                             groups);
    QCOMPARE(describe(groups), QString("O01|O02"));
    const basicOrderInfo o1 = groups.first().first();
    QCOMPARE(QStringList({o1.productName, o1.overduemark}), QStringList({"甲", "1"}));
    // The neighbouring order must not pick up the mark.
    QCOMPARE(groups.last().first().overduemark, QString("0"));
    // The tests that follow expect the standard orders, and nothing else restores them.
    OrderFixture::useStandard();
}

void ReaderMergeTest::waybillAddsTheOrdersCarryingIt()
{
    QVector<QVector<basicOrderInfo>> groups;
    // The start time is inclusive and O01 is the newest, so the condition itself yields O01 to
    // O05. O30 is older than that and comes in only through its waybill.
    reader()->queryOrderInfo(make([](tranQueryCondition &c) {
                                 c.saleTimeStart = OrderFixture::saleTime(5);
                                 c.expressno = "WB-M";
                                 c.mergeFields = QStringList {"customername"};
                             }),
                             groups);
    QCOMPARE(describe(groups), QString("O01|O02|O03|O04|O05|O30"));
    const basicOrderInfo o30 = groups.last().first();
    QCOMPARE(QStringList({o30.expressno, o30.productName}), QStringList({"WB-M", "商品30"}));
}

void ReaderMergeTest::newGroupsFollowTheExistingOnes()
{
    basicOrderInfo earlier;
    earlier.orderCode = "O01";
    // The group list is appended to, not cleared. The group already there stays first and keeps
    // its content.
    QVector<QVector<basicOrderInfo>> groups {{earlier}};
    reader()->queryOrderInfo(make([](tranQueryCondition &c) {
                                 c.keyword = "赵一";
                                 c.mergeFields = kReceiver;
                             }),
                             groups);
    QCOMPARE(describe(groups), QString("O01|O26,O28,O29|O27"));
}

void ReaderMergeTest::combineRowsKeepTheWindow_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("waybill");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("all that match") << 0 << 100 << "" << QStringList {"O01", "O02", "O03"};
    QTest::newRow("a window smaller than the matches")
        << 0 << 2 << "" << QStringList {"O01", "O02"};
    QTest::newRow("a window further on") << 1 << 2 << "" << QStringList {"O02", "O03"};
    // Orders found by the waybill come on top of the window: a count of 2 gives three rows.
    QTest::newRow("with the orders of a waybill")
        << 0 << 2 << "WB-M" << QStringList {"O01", "O02", "O30"};
}

// The grouped read works on the newest orders within the window, ordered by merge fields.
void ReaderMergeTest::combineRowsKeepTheWindow()
{
    QFETCH(int, offset);
    QFETCH(int, count);
    QFETCH(QString, waybill);
    // Built without make, so no status filter applies and the start time alone limits the matches
    // to O01, O02 and O03.
    tranQueryCondition c;
    c.saleTimeStart = OrderFixture::saleTime(3);
    c.rowOffset = offset;
    c.rowCount = count;
    c.expressno = waybill;
    c.mergeFields = QStringList {"mdmregioncode"};
    QVector<QStringList> rows;
    QCOMPARE(reader()->queryCombineInfo(c, rows), 0);
    QStringList codes;
    for (const QStringList &row : qAsConst(rows)) {
        QCOMPARE(row.size(), 17); // the wide columns, then the merge field
        // Column 1 holds the order code, and the fixture numbers the region codes alike: "O02"
        // loses its letter, "02" becomes 2, and the last column must be "r2".
        QCOMPARE(row.last(), "r" + QString::number(row.at(1).mid(1).toInt()));
        codes.append(row.at(1));
    }
    QTEST(codes, "expected");
}

void ReaderMergeTest::groupingJoinsConsecutiveEqualRows()
{
    const QStringList columns {"orderCode", "customername", "mdmregioncode", "mobphonenum"};
    // A and B agree in all three keys, C and D differ from their neighbours in the region code,
    // and E ends after the name, so its other values count as empty.
    const QVector<QStringList> rows {{"A", "赵一", "r1", "m1"},
                                     {"B", "赵一", "r1", "m1"},
                                     {"C", "赵一", "r2", "m2"},
                                     {"D", "赵一", "r3", "m1"},
                                     {"E", "赵一"}};
    const auto sizes = [](const QVector<QVector<QStringList>> &groups) {
        QStringList list;
        for (const auto &group : groups)
            list.append(QString::number(group.size()));
        return list.join(",");
    };
    // One earlier group of one row is already there; it accounts for the leading 1 in the sizes
    // "1,2,1,1,1".
    QVector<QVector<QStringList>> groups {{{"earlier"}}};
    reader()->createResult(rows, columns, {"customername", "mdmregioncode", "mobphonenum"}, groups);
    QCOMPARE(sizes(groups), QString("1,2,1,1,1"));
    groups.clear();
    // A key that is no column, and values past a short row's end, compare as empty.
    reader()->createResult(rows, columns, {"customername", "nosuchcolumn"}, groups);
    QCOMPARE(sizes(groups), QString("5"));
    groups.clear();
    // The values are r1, r1, r2, r3 and empty, hence the sizes 2, 1, 1, 1.
    reader()->createResult(rows, columns, {"mdmregioncode"}, groups);
    QCOMPARE(sizes(groups), QString("2,1,1,1"));
    groups.clear();
    // Without keys nothing is grouped, and the rows are not gathered into one group either.
    reader()->createResult(rows, columns, {}, groups);
    QVERIFY(groups.isEmpty());
}

void ReaderMergeTest::tableColumnsOnlyOfTheOrderTables()
{
    // expressno is a column of the lines and not of the orders, which fits its being dropped as a
    // merge field in groups.
    const QSet<QString> basic = reader()->getTableKeys("basicOrderInfo");
    QVERIFY(basic.contains("mdmregioncode") && basic.contains("customerAddress"));
    QVERIFY(!basic.contains("expressno"));
    QVERIFY(reader()->getTableKeys("detailOrderInfo").contains("expressno"));
    // A string that names no order table yields an empty set, here one shaped to close a quoted
    // name and continue the statement.
    QVERIFY(reader()->getTableKeys("settingsInfo').x; --").isEmpty());
}

TORAVI_TEST_CLASS(ReaderMergeTest)
#include "ReaderMergeTest.moc"
