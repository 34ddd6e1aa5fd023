/*
 * Checks how createCommonOrderInfo() and createDetailOrderInfo() fill a record from a list of
 * values and a parallel list of column names, and how fillFieldMap() builds a record's map. No
 * database takes part: a row is a plain string list, and a value belongs to the name at the same
 * index. Records are seeded with old text where it matters, so that a field the fill skipped can
 * be told from one it emptied.
 */
#include "tests/support/TestSupport.h"
#include "trade/data/TransactionAcess.h"

#include <QtTest>

// Filling records from result rows by column name, and the merge-comparison map.
class RecordFillTest : public QObject
{
    Q_OBJECT
private slots:
    void commonHeaderTakesColumnsByName_data();
    void commonHeaderTakesColumnsByName();
    void lineTakesAllTwentyColumns();
    void lineColumnsPastTheRowOrUnnamedAreEmptied();
    void fieldMapHoldsEighteenEntriesOnce();
};

void RecordFillTest::commonHeaderTakesColumnsByName_data()
{
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("orderCode");
    QTest::addColumn<QString>("customername");
    QTest::addColumn<QString>("phonenum");

    QTest::newRow("by name, any order") << QStringList {"phonenum", "customername", "orderCode"}
                                        << QStringList {"010-1", "张三", "O1"} << "O1"
                                        << "张三"
                                        << "010-1";
    // Three names stand against one value: names past the end of the row leave their fields empty
    // and do not read out of range.
    QTest::newRow("row shorter than the names")
        << QStringList {"orderCode", "customername", "phonenum"} << QStringList {"O2"} << "O2"
        << ""
        << "";
    QTest::newRow("column not named") << QStringList {"orderCode"} << QStringList {"O3"} << "O3"
                                      << ""
                                      << "";
    // orderCode stands at indexes 0 and 1, and index 0 wins. The repeat must not shift later
    // columns, so customername still reads index 2.
    QTest::newRow("column named twice: first position")
        << QStringList {"orderCode", "orderCode", "customername"}
        << QStringList {"first", "second", "李四"} << "first"
        << "李四"
        << "";
    // Neither spelling matches a field exactly, so both values are dropped and the fields end up
    // empty.
    QTest::newRow("names are case-sensitive")
        << QStringList {"ORDERCODE", "customerName"} << QStringList {"O4", "王五"} << ""
        << ""
        << "";
}

void RecordFillTest::commonHeaderTakesColumnsByName()
{
    QFETCH(QStringList, columns);
    QFETCH(QStringList, values);
    commonOrderInfo info;
    // Stale values must not survive a fill that does not cover them.
    info.orderCode = "stale";
    info.customername = "stale";
    info.phonenum = "stale";
    info.zipcode = "stale";
    // The map and its flag are outside the fill: they must survive it, even where orderCode itself
    // gets a new value. A map built before a fill therefore still shows the earlier texts.
    info.fieldMapFilled = true;
    info.fieldMap.insert("orderCode", "kept");

    // The result is 0 for each row, short rows and unmatched names included.
    QCOMPARE(TransactionAcess::createCommonOrderInfo(values, columns, info), 0);
    QTEST(info.orderCode, "orderCode");
    QTEST(info.customername, "customername");
    QTEST(info.phonenum, "phonenum");
    // No data row names zipcode, so this field shows that a column missing from the names is
    // emptied as well.
    QCOMPARE(info.zipcode, QString());
    QVERIFY(info.fieldMapFilled);
    QCOMPARE(info.fieldMap.value("orderCode"), QString("kept"));
}

void RecordFillTest::lineTakesAllTwentyColumns()
{
    const QStringList columns {"orderCode",       "fpsdeliveryflag",
                               "orderLineStatus", "commoditycode",
                               "productName",     "payAmount",
                               "saleNum",         "unitPrice",
                               "o2oOrderType",    "isprosupplierdelivery",
                               "omsitemno",       "expressno",
                               "hwgflag",         "transportfee",
                               "remindshipnum",   "sendType",
                               "returnFlag",      "expresscompanycode",
                               "expressComany",   "overduemark"};
    QStringList values;
    // Each value is made from its own column's name, such as "saleNum-v", so a field filled from
    // the wrong column shows up.
    for (const QString &column : columns)
        values.append(column + "-v");
    detailOrderInfo line;
    QCOMPARE(TransactionAcess::createDetailOrderInfo(values, columns, line), 0);
    // The fields must be listed in the sequence of the columns above, because the two lists are
    // compared index by index.
    const QStringList got {line.orderCode,       line.fpsdeliveryflag,
                           line.orderLineStatus, line.commoditycode,
                           line.productName,     line.payAmount,
                           line.saleNum,         line.unitPrice,
                           line.o2oOrderType,    line.isprosupplierdelivery,
                           line.omsitemno,       line.expressno,
                           line.hwgflag,         line.transportfee,
                           line.remindshipnum,   line.sendType,
                           line.returnFlag,      line.expresscompanycode,
                           line.expressComany,   line.overduemark};
    QCOMPARE(got, values);
}

void RecordFillTest::lineColumnsPastTheRowOrUnnamedAreEmptied()
{
    detailOrderInfo line;
    line.omsitemno = "old";
    line.saleNum = "old";
    line.overduemark = "old";
    // Two values for three names: omsitemno lies past the end of the row and overduemark is not
    // named at all. Both must lose their old text.
    TransactionAcess::createDetailOrderInfo(
        {"O1", "3"}, {"orderCode", "saleNum", "omsitemno"}, line);
    QCOMPARE(line.orderCode, QString("O1"));
    QCOMPARE(line.saleNum, QString("3"));
    QCOMPARE(line.omsitemno, QString());
    QCOMPARE(line.overduemark, QString());
}

void RecordFillTest::fieldMapHoldsEighteenEntriesOnce()
{
    commonOrderInfo info;
    info.orderCode = "O1";
    info.customername = "张三";
    info.detailaddress = "街道 1 号";
    info.phonenum = "010-1";
    info.mdmregioncode = "r1";
    info.fillFieldMap();
    QVERIFY(info.fieldMapFilled);
    // The exact size means that a field added to the map, or taken out of it, has to be counted
    // here too.
    QCOMPARE(info.fieldMap.size(), 18);
    // Both fields were filled above, so they are missing from the map by choice and not for being
    // empty.
    QVERIFY(!info.fieldMap.contains("detailaddress"));
    QVERIFY(!info.fieldMap.contains("phonenum"));
    QCOMPARE(info.fieldMap.value("orderCode"), QString("O1"));
    QCOMPARE(info.fieldMap.value("customername"), QString("张三"));
    QCOMPARE(info.fieldMap.value("mdmregioncode"), QString("r1"));
    // This field was never set, which shows that an empty field still gets its entry.
    QVERIFY(info.fieldMap.contains("memoinformation"));

    // Later changes do not reach the map.
    info.customername = "李四";
    // The second call comes with fieldMapFilled already true and must leave the map as first
    // built: the field now says 李四 and the map still 张三.
    info.fillFieldMap();
    QCOMPARE(info.fieldMap.value("customername"), QString("张三"));
}

TORAVI_TEST_CLASS(RecordFillTest)
#include "RecordFillTest.moc"
