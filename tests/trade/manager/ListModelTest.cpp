/*
 * Runs the order table model without a view against SQLite stores written for the tests. Rows
 * arrive in pages, 20 from freshData() and up to ten more from each appendData(), and the check
 * marks sit in the loaded rows. Select-all also covers orders that are not loaded yet, so its
 * results combine the rows in memory with a fresh read of the store. Two tests switch to a store
 * of their own and change it over a second connection, as if orders had changed after the model
 * had read them.
 */
#include "TradeListFixture.h"
#include "tests/support/TestSupport.h"
#include "trade/data/TransactionAcess.h"
#include "trade/manager/BusinessManagerTableModel.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using TradeListFixture::plainCode;

// The regular order list's rows over a real trans.db: paging, columns, checks and select-all.
class ListModelTest : public QObject
{
    Q_OBJECT

private slots:
    // The 45 order store is chosen again before each test, so a test that switches to another
    // store does not affect the next.
    void init();
    void cleanup();

    void reloadsTwentyAndAppendsTenKeepingMarks();
    void columnTexts_data();
    void columnTexts();
    void selectAllStandsForEveryOrderExceptTheUnchecked();
    void selectAllListHoldsOrdersStoredSinceWithoutRepeats();
    void uncheckingThroughTheBoxAnnouncesItOnce();
    void checkBoxesAreOffWhileBusy();
    void refreshReadsTheUpdatedRowsInGroupsAndKeepsTheirMarks();
};

void ListModelTest::init()
{
    QVERIFY(
        TradeListFixture::useOrders(QStringLiteral("list45"), TradeListFixture::plainOrders(45)));
}

void ListModelTest::cleanup() { }

void ListModelTest::reloadsTwentyAndAppendsTenKeepingMarks()
{
    BusinessManagerTableModel model;
    model.freshData();
    QCOMPARE(model.rowCount(), 20);
    QCOMPARE(model.item(0).orderCode, plainCode(1));
    model.setChecked({3}, true);
    // The spy starts after the first load and so counts only what appending announces.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.appendData();
    QCOMPARE(model.rowCount(), 30);
    QCOMPARE(inserted.size(), 1);
    // The arguments after the parent are the first and last new row, both inclusive: 20 to 29 are
    // ten rows.
    QCOMPARE(inserted.first().at(1).toInt(), 20);
    QCOMPARE(inserted.first().at(2).toInt(), 29);
    // Row 20 follows plainCode(20) in row 19, so the second page neither repeats nor skips an
    // order.
    QCOMPARE(model.item(20).orderCode, plainCode(21));
    QVERIFY(model.item(3).isChecked);
    // These two calls go from 30 to 40 and then to 45, the last page being five rows short.
    model.appendData();
    model.appendData();
    QCOMPARE(model.rowCount(), 45);
    // The end of the list: nothing more, nothing announced, and the next scroll reads again.
    inserted.clear();
    model.appendData();
    QCOMPARE(model.rowCount(), 45);
    // Announcing an empty page would mean inserting rows 45 to 44, a range that Qt's models do not
    // allow.
    QCOMPARE(inserted.size(), 0);
    // A reload starts over with no marks.
    model.freshData();
    QCOMPARE(model.rowCount(), 20);
    QVERIFY(!model.item(3).isChecked);
}

void ListModelTest::columnTexts_data()
{
    // The field names the member that columnTexts() changes in an otherwise fixed row, and the
    // column is where the text is expected.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");

    QTest::newRow("status 10") << "orderTotalStatus"
                               << "10" << 7 << "买家已付款";
    QTest::newRow("status 21") << "orderTotalStatus"
                               << "21" << 7 << "部分发货";
    // An empty status and one that is no number share a text, while the unknown number 99 below
    // shows nothing.
    QTest::newRow("status empty") << "orderTotalStatus"
                                  << "" << 7 << "交易关闭";
    QTest::newRow("status not a number") << "orderTotalStatus"
                                         << "x1" << 7 << "交易关闭";
    QTest::newRow("status unknown") << "orderTotalStatus"
                                    << "99" << 7 << "";
    QTest::newRow("no logistics") << "sendType"
                                  << "2" << 12 << "无需物流";
    // The row does have the waybill number WB1. Send type 2 keeps it from being shown.
    QTest::newRow("no logistics hides waybill") << "sendType"
                                                << "2" << 14 << "";
    QTest::newRow("own logistics shows waybill") << "sendType"
                                                 << "1" << 14 << "WB1";
    QTest::newRow("send type empty") << "sendType"
                                     << "" << 12 << "";
    QTest::newRow("send type unknown") << "sendType"
                                       << "7" << 12 << "";
    // With the region and the city empty, the district stands without leading slashes.
    QTest::newRow("district alone") << "region"
                                    << "" << 11 << "玄武区";
    QTest::newRow("whole address") << "region"
                                   << "江苏省" << 11 << "江苏省/南京市/玄武区";
    QTest::newRow("several lines") << "multiLine"
                                   << "1" << 3 << "【多件商品】甲";
    // No field matches the empty name, so the row stays as it is. The shown number counts from 1.
    QTest::newRow("row number") << ""
                                << "" << 0 << "1";
}

void ListModelTest::columnTexts()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, column);
    QFETCH(QString, shown);
    BusinessManagerTableModel model;
    basicOrderInfo row;
    row.orderCode = QStringLiteral("C1");
    row.orderTotalStatus = QStringLiteral("10");
    row.expressno = QStringLiteral("WB1");
    row.productName = QStringLiteral("甲");
    row.mdmdistrictname = QStringLiteral("玄武区");
    if (field == QLatin1String("orderTotalStatus"))
        row.orderTotalStatus = value;
    if (field == QLatin1String("sendType"))
        row.sendType = value;
    // The city is filled only together with the region, so an empty value leaves the district as
    // the only part of the address.
    if (field == QLatin1String("region") && !value.isEmpty()) {
        row.mdmregionname = value;
        row.mdmcityname = QStringLiteral("南京市");
    }
    row.multiLine = field == QLatin1String("multiLine");
    // The row is put in directly, without a read of the store or a reset signal, which will do
    // because no view is attached. It must be there before index() is called, since an index
    // outside the rows is invalid.
    model.rows = {row};
    QCOMPARE(model.data(model.index(0, column)).toString(), shown);
}

void ListModelTest::selectAllStandsForEveryOrderExceptTheUnchecked()
{
    BusinessManagerTableModel model;
    model.freshData();
    model.setAllChecked(true);
    QVERIFY(model.hasCheckedItems());
    // Column 1 holds the check box. Rows 2 and 7 are the orders plainCode(3) and plainCode(8).
    QVERIFY(model.setData(model.index(2, 1), Qt::Unchecked, Qt::CheckStateRole));
    QVERIFY(model.setData(model.index(7, 1), Qt::Unchecked, Qt::CheckStateRole));
    bool isAll = false;
    QStringList codes;
    model.getCheckedItems(isAll, codes);
    QVERIFY(isAll);
    // In select-all mode the codes are the exceptions, not the selection. A caller has to look at
    // isAll before using them.
    QCOMPARE(codes, (QStringList {plainCode(3), plainCode(8)}));

    // The expected list has 18 codes from the loaded page, 20 less the two unchecked, and then the
    // 25 orders not loaded yet: 43 in all.
    QStringList expected;
    for (int k = 1; k <= 20; ++k) {
        if (k != 3 && k != 8)
            expected.append(plainCode(k));
    }
    for (int k = 21; k <= 45; ++k)
        expected.append(plainCode(k));
    QStringList all;
    model.getCheckedOrderList(all);
    QCOMPARE(all, expected);
    // Rows appended in select-all mode come in checked.
    model.appendData();
    // Row 25 belongs to the page just appended, rows 20 to 29.
    QVERIFY(model.item(25).isChecked);

    // Without select-all the codes are exactly the ticked ones.
    model.setAllChecked(false);
    // Row 1 is given twice, yet its code must come only once.
    model.setChecked({1, 1, 4}, true);
    model.getCheckedItems(isAll, codes);
    QVERIFY(!isAll);
    QCOMPARE(codes, (QStringList {plainCode(2), plainCode(5)}));
    model.getCheckedOrderList(all);
    // Outside select-all both methods give the same codes, and nothing is read in for rows that
    // are not loaded.
    QCOMPARE(all, codes);
}

void ListModelTest::selectAllListHoldsOrdersStoredSinceWithoutRepeats()
{
    // An order stored between the page reads and the select-all read must neither shift the
    // rest nor come twice: the loaded rows are left out by their codes.
    QVector<OrderFixture::Order> orders = TradeListFixture::plainOrders(25);
    const QString path = TestSupport::home() + QStringLiteral("/list25/trans.db");
    QVERIFY(OrderFixture::write(path, orders));
    QVERIFY(OrderFixture::use(path));
    BusinessManagerTableModel model;
    // The status condition is emptied before the first read, because freshData() selects by it.
    model.condition.orderTotalStatus.clear();
    model.freshData();
    model.setAllChecked(true);
    {
        // The block ends the lives of the query and the connection object before removeDatabase(),
        // which needs a connection that is no longer in use. The connection has its own name so
        // that it does not replace another one.
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("list25"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        // Newest of all: it sorts before every loaded row.
        QVERIFY(query.exec(QStringLiteral(
            "INSERT INTO basicOrderInfo (account, orderCode, orderTotalStatus, saleTime, "
            "username, totalPayment, memoinformation, orderremark) "
            "VALUES ('demo', 'NEW1', '10', '2999-01-01 00:00:00', 'b', '1.00', '', '')")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("list25"));
    QStringList all;
    model.getCheckedOrderList(all);
    QCOMPARE(all.size(), 26);
    QCOMPARE(all.mid(0, 20).last(), plainCode(20));
    // Skipping 20 rows by position would go wrong here: with NEW1 at position 0, position 20 holds
    // plainCode(20), which would come twice while NEW1 would be lost.
    QCOMPARE(all.mid(20),
             (QStringList {QStringLiteral("NEW1"),
                           plainCode(21),
                           plainCode(22),
                           plainCode(23),
                           plainCode(24),
                           plainCode(25)}));
}

void ListModelTest::uncheckingThroughTheBoxAnnouncesItOnce()
{
    BusinessManagerTableModel model;
    model.freshData();
    QSignalSpy cancelled(&model, &BusinessManagerTableModel::checkCancel);
    QVERIFY(model.setData(model.index(0, 1), Qt::Checked, Qt::CheckStateRole));
    // Ticking a box sends no checkCancel, only taking the tick away does.
    QCOMPARE(cancelled.size(), 0);
    QCOMPARE(model.data(model.index(0, 1), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(model.setData(model.index(0, 1), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(cancelled.size(), 1);
    QCOMPARE(model.data(model.index(0, 1), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
}

void ListModelTest::checkBoxesAreOffWhileBusy()
{
    BusinessManagerTableModel model;
    model.freshData();
    const QModelIndex box = model.index(0, 1);
    QVERIFY(model.flags(box) & Qt::ItemIsUserCheckable);
    QVERIFY(model.flags(box) & Qt::ItemIsEnabled);
    model.setBusy(true);
    // Busy takes away the enabled flag, which stops the user from changing the box.
    QVERIFY(!(model.flags(box) & Qt::ItemIsEnabled));
    // Other columns keep exactly their usual flags while busy, so their rows can still be
    // selected.
    QCOMPARE(model.flags(model.index(0, 2)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

void ListModelTest::refreshReadsTheUpdatedRowsInGroupsAndKeepsTheirMarks()
{
    // The 260 orders leave ten rows beyond the 250 that are refreshed, to show that those are not
    // touched.
    const int n = 260;
    const QString path = TestSupport::home() + QStringLiteral("/list260/trans.db");
    QVERIFY(OrderFixture::write(path, TradeListFixture::plainOrders(n)));
    QVERIFY(OrderFixture::use(path));
    BusinessManagerTableModel model;
    model.freshData();
    // 24 appends of ten rows lead from 20 to 260.
    while (model.rowCount() < n)
        model.appendData();
    QCOMPARE(model.rowCount(), n);
    // Both marked rows are among the changed orders, L001 and L151, so their marks must survive
    // the new row contents.
    model.setChecked({0, 150}, true);
    {
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("list260"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        // These orders are in rows 0, 150 and 249: the first, one in between and the last of those
        // refreshed.
        QVERIFY(query.exec(QStringLiteral("UPDATE basicOrderInfo SET customername = '新收件人' "
                                          "WHERE orderCode IN ('L001', 'L151', 'L250')")));
        // A vanished order leaves its row as it was.
        QVERIFY(query.exec(QStringLiteral("DELETE FROM basicOrderInfo WHERE orderCode = 'L002'")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("list260"));
    QStringList codes;
    for (int k = 1; k <= 250; ++k)
        codes.append(plainCode(k));
    // The codes have to be set before freshUpdataData(), which takes the rows to read again from
    // them.
    model.updatedCodes = codes;
    QSignalSpy finished(&model, &BusinessManagerTableModel::rowListUpdateFinished);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.freshUpdataData();
    QCOMPARE(finished.size(), 1);
    // The finished signal lists 250 rows, so the row of the deleted order L002 is counted in it.
    QCOMPARE(finished.first().first().value<QList<int>>().size(), 250);
    // Only rows found in the store announce a change: 250 less the deleted one.
    QCOMPARE(changed.size(), 249);
    QCOMPARE(model.item(0).customername, QStringLiteral("新收件人"));
    QVERIFY(model.item(0).isChecked);
    QCOMPARE(model.item(150).customername, QStringLiteral("新收件人"));
    QVERIFY(model.item(150).isChecked);
    QCOMPARE(model.item(249).customername, QStringLiteral("新收件人"));
    QCOMPARE(model.item(1).customername, QStringLiteral("收件人2"));
    QCOMPARE(model.item(1).orderCode, plainCode(2));
    // Row 255 is beyond the 250 codes and keeps the text from its first load.
    QCOMPARE(model.item(255).customername, QStringLiteral("收件人256"));
}

TORAVI_TEST_CLASS(ListModelTest)
#include "ListModelTest.moc"
