/*
 * Exercises the goods store's reads and writes by filling its tables with plain SQL, calling the
 * store singleton and comparing either what it returns or what the tables then hold. All tests
 * share that one store and its tables, so init rebuilds the same three products before each test.
 * A product marked as modified may have a second row in mainProductInfoModify with its values from
 * before the edit; reads can return both, and writes decide which of the two to change. Bad
 * arguments are expected to give -1, while codes that match no row are passed over without an
 * error.
 */
#include "GoodsStoreFixture.h"

#include "commodity/data/CommidityDataStore.h"
#include "tests/support/TestSupport.h"

#include <QDateTime>

using namespace GoodsStoreFixture;

namespace {

CommidityDataStore *store()
{
    return CommidityDataStore::getInstance();
}

// Writes the pre-edit row straight into the copy table, bypassing the store. The selling point is
// fixed at 'old point', which serverValuesKeepLocalEdits depends on when it compares row and copy.
void insertCopy(const QString &code, const QString &title)
{
    sql(QStringLiteral("INSERT INTO mainProductInfoModify (account, supplierCode, productCode, "
                       "createTime, cmTitle, sellPoint) VALUES (?, 'S1', ?, 't', ?, 'old point')"),
        {QLatin1String(kAccount), code, title});
}

QVector<QStringList> rows(const QString &statement, const QVariantList &values = {})
{
    return sql(statement, values);
}

// The text has whole seconds in local time, so the fraction of the current second is cut off.
// exportLog therefore keeps its times well away from the age limit or a full second beyond it.
QString timeAgo(qint64 seconds)
{
    return QDateTime::currentDateTime().addSecs(-seconds).toString(
        QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

class ReaderSelectionTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { login(); }
    void init()
    {
        // Qt Test runs init before each test function, so rows left by an earlier test can't
        // change counts or ids here. Clearing has to come before the inserts.
        clearTables();
        insertProduct(QStringLiteral("A1"), {{"cmTitle", "edited"}, {"isModified", "1"}});
        // Marked as modified but deliberately given no copy, so that the current rows and the
        // saved rows of one read differ in number.
        insertProduct(QStringLiteral("A2"), {{"cmTitle", "edited, no copy"}, {"isModified", "1"}});
        insertProduct(QStringLiteral("A3"), {{"cmTitle", "plain"}});
        insertCopy(QStringLiteral("A1"), QStringLiteral("before"));
    }

    void editedRowsWithTheirPreEditCopies()
    {
        QVector<QStringList> current;
        QVector<QStringList> saved;
        // Only marked products come back: A3 is asked for but has no mark and drops out. The
        // remaining rows follow the order of the request, A2 before A1, not the order of
        // insertion.
        QCOMPARE(store()->getSelectedGoodsData(QStringList {"A3", "A2", "A1"},
                                               QStringList {"productCode", "cmTitle"},
                                               current,
                                               saved),
                 0);
        QCOMPARE(current, (QVector<QStringList> {{"A2", "edited, no copy"}, {"A1", "edited"}}));
        // The two lists can't be paired by index: current[0] is A2 while saved[0] is A1, because
        // A2 has no copy and leaves no placeholder. Callers have to match on the product code.
        QCOMPARE(saved, (QVector<QStringList> {{"A1", "before"}}));
        // An empty code list is an error in this overload; it doesn't mean all products.
        QCOMPARE(store()->getSelectedGoodsData(
                     QStringList(), QStringList {"productCode"}, current, saved),
                 -1);

        // The same by product code, keyed by the first column.
        QMap<QString, QStringList> currentByCode;
        QMap<QString, QStringList> savedByCode;
        QCOMPARE(store()->getSelectedGoodsData(QStringList {"A3", "A2", "A1"},
                                               QStringList {"productCode", "cmTitle"},
                                               currentByCode,
                                               savedByCode),
                 0);
        // QMap sorts its keys, so the request order A3, A2, A1 no longer shows.
        QCOMPARE(currentByCode.keys(), (QStringList {"A1", "A2"}));
        QCOMPARE(currentByCode.value("A2"), (QStringList {"A2", "edited, no copy"}));
        QCOMPARE(savedByCode.keys(), (QStringList {"A1"}));
        QCOMPARE(savedByCode.value("A1"), (QStringList {"A1", "before"}));

        QMap<QString, QStringList> currentMap;
        QMap<QString, QStringList> savedMap;
        // Without a code list this overload reads the edited products of the whole table; A3 is
        // still left out because it carries no mark.
        QCOMPARE(store()->getSelectedGoodsData(
                     QStringList {"productCode", "cmTitle"}, currentMap, savedMap),
                 0);
        QCOMPARE(currentMap.keys(), (QStringList {"A1", "A2"}));
        QCOMPARE(savedMap.value("A1"), (QStringList {"A1", "before"}));
        QCOMPARE(savedMap.size(), 1);
        // The default column list reads the 24 columns, product code first.
        QMap<QString, QStringList> all;
        QMap<QString, QStringList> copies;
        store()->getSelectedGoodsData(QStringList(), all, copies);
        QCOMPARE(all.value("A1").size(), 24);
        // Position 21 is expected to hold the "1" that init stores in isModified. Adding or moving
        // a default column shifts this index.
        QCOMPARE(all.value("A1").value(21), QStringLiteral("1"));
    }

    void childRowsBySourceAndSkuCode()
    {
        // The JSON goes into spare1, which callers read under the name org_value. The second child
        // has an empty text there, to show that it reads as empty and doesn't drop the row.
        sql(QStringLiteral("INSERT INTO childProductInfo (account, productCode, subCmName, "
                           "subCmCode, lastModifyTime, spare1) VALUES (?, 'A1', 'red', 'A1-r', "
                           "'t', '{\"v\":1}'), (?, 'A1', 'blue', 'A1-b', 't', '')"),
            {QLatin1String(kAccount), QLatin1String(kAccount)});
        QVector<QStringList> out;
        // The trailing 1 selects the child table. One product code then yields several rows, here
        // both children of A1.
        QCOMPARE(store()->getSelectedGoodsData(
                     QStringList {"A1"}, QStringList {"subCmCode", "org_value"}, out, 1),
                 0);
        QCOMPARE(out, (QVector<QStringList> {{"A1-r", "{\"v\":1}"}, {"A1-b", ""}}));
        out.clear();
        // Here the codes are SKU codes, not product codes. Naming A1-b twice still gives one row.
        QCOMPARE(store()->getSingleData({"A1-b", "A1-b"}, {"subCmName", "org_value"}, out), 0);
        QCOMPARE(out, (QVector<QStringList> {{"blue", ""}}));
        QMap<QString, QStringList> keyed;
        // Keyed by the first column, both children fall on the key A1, and the later row replaces
        // the earlier one: A1-b remains and A1-r is lost. A caller that needs all children has to
        // put a unique column first.
        QCOMPARE(store()->getSelectedGoodsData(QStringList {"productCode", "subCmCode"}, keyed, 1),
                 0);
        QCOMPARE(keyed.size(), 1);
        QCOMPARE(keyed.value("A1").value(1), QStringLiteral("A1-b"));
        // For child rows an empty column list is refused, unlike the main table, which has a
        // default list.
        QCOMPARE(store()->getSelectedGoodsData(QStringList(), keyed, 1), -1);
        // Names that are no columns of the table read nothing.
        out.clear();
        // Column names can't be bound as parameters, so a text that isn't a known column must not
        // reach the statement. The test looks at the empty result and leaves the return code open.
        store()->getSelectedGoodsData(
            QStringList {"A1"}, QStringList {"subCmCode; DROP TABLE x"}, out, 1);
        QVERIFY(out.isEmpty());
    }

    // Every read gives a column's stored value as the text the Qt driver would make of it.
    void valuesReadAsTheirStoredTexts()
    {
        // The same digits go into a numeric and a text column: price 19.90 is stored as a number
        // and reads back as "19.9", while the title keeps "19.90". Code that compares prices as
        // texts has to expect the shortened form.
        insertProduct(QStringLiteral("V1"),
                      {{"price", "19.90"}, {"invQty", "7"}, {"cmTitle", "价格 19.90"}});
        insertProduct(QStringLiteral("V2"), {{"price", "20.00"}, {"invQty", ""}});
        const QStringList columns {"price", "invQty", "sellPoint", "cmTitle"};
        // sellPoint isn't set for either product and is expected as null, whereas V2's invQty is
        // an empty text. The title "商品 V2" comes from the fixture, since no title was passed for
        // V2.
        const QVector<QStringList> expected {{"19.9", "7", QString(), "价格 19.90"},
                                             {"20", "", QString(), "商品 V2"}};
        QVector<QStringList> byName;
        QCOMPARE(store()->getSelectedGoodsData(QStringList {"V1", "V2"}, columns, byName, 0), 0);
        QCOMPARE(byName, expected);
        // QCOMPARE treats a null and an empty QString as equal, so the comparison above can't tell
        // them apart. These two checks do: an unset column gives null, a stored empty text
        // doesn't.
        QVERIFY(byName.first().at(2).isNull());
        QVERIFY(!byName.last().at(1).isNull());

        QVector<QStringList> byPosition;
        // Five columns are asked of a statement that selects four, to see how the surplus position
        // is filled.
        QCOMPARE(store()->runQuery(QStringLiteral("SELECT price, invQty, sellPoint, cmTitle FROM "
                                                  "mainProductInfo WHERE productCode IN (?, ?) "
                                                  "ORDER BY id"),
                                   5,
                                   byPosition,
                                   {"V1", "V2"}),
                 0);
        QCOMPARE(byPosition.size(), 2);
        QCOMPARE(byPosition.first().mid(0, 4), expected.first());
        // Past the statement's columns a row holds null texts.
        QVERIFY(byPosition.first().at(4).isNull());

        // Names match the statement's columns whatever their case; an unknown one reads null.
        QMap<QString, QStringList> keyed;
        // The row is keyed by its first column, V2. "Price" in the statement answers to "price" in
        // the list, and the result follows the order of the list.
        QCOMPARE(store()->runQuery(QStringLiteral("SELECT productCode, Price FROM mainProductInfo "
                                                  "WHERE productCode = ?"),
                                   QStringList {"productcode", "price", "nothing"},
                                   keyed,
                                   {"V2"}),
                 0);
        QCOMPARE(keyed, (QMap<QString, QStringList> {{"V2", {"V2", "20", QString()}}}));
    }

    void windowsAndRecords()
    {
        // Together with A1 to A3 from init this makes 50 products, inserted in number order.
        for (int i = 4; i <= 50; ++i)
            insertProduct(QStringLiteral("A%1").arg(i));
        QVector<QStringList> out;
        // The window is an offset and a row limit. Skipping 40 of 50 rows leaves 10, fewer than
        // the 20 allowed, and the first is A41.
        QCOMPARE(store()->getSelectedGoodsData(
                     QStringList {"productCode"}, QVector<int> {40, 20}, out, 0),
                 0);
        QCOMPARE(out.size(), 10);
        QCOMPARE(out.first().first(), QStringLiteral("A41"));
        // A window needs exactly two numbers; one or three are refused.
        QCOMPARE(
            store()->getSelectedGoodsData(QStringList {"productCode"}, QVector<int> {1}, out, 0),
            -1);
        QCOMPARE(store()->getSelectedGoodsData(
                     QStringList {"productCode"}, QVector<int> {1, 2, 3}, out, 0),
                 -1);
        // Without columns a window reads every stored column but the id and the spares.
        out.clear();
        QCOMPARE(store()->getSelectedGoodsData(QStringList(), QVector<int> {0, 1}, out, 0), 0);
        QCOMPARE(out.size(), 1);
        QCOMPARE(out.first().size(), 24);
        // This default list starts with the account and has the product code at position 2 and the
        // title at 3. Code that reads by position depends on this order.
        QCOMPARE(out.first().value(0), QLatin1String(kAccount));
        QCOMPARE(out.first().value(2), QStringLiteral("A1"));
        QCOMPARE(out.first().value(3), QStringLiteral("edited"));
        QCOMPARE(out.first().value(21), QStringLiteral("1"));

        QVector<mainCommidityStr> records;
        // Source 2 reads the copy table. A1 is named twice but gives one record, and A9 exists
        // only as a main product, so it adds none.
        QCOMPARE(store()->getSelectedGoodsData(
                     QStringList {"A1", "A1", "A9"}, QStringList(), records, 2),
                 0);
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().cmTitle, QStringLiteral("before"));
        records.clear();
        // With the source left out, the main table is read. The unknown code is skipped and the
        // request order kept, so the records are A3 and then A1, the marked one.
        QCOMPARE(store()->getSelectedGoodsData(
                     QStringList {"A3", "missing", "A1"}, QStringList(), records),
                 0);
        QCOMPARE(records.size(), 2);
        QCOMPARE(records.last().isModified, QStringLiteral("1"));
        QVERIFY(!records.first().isChecked);
    }

    void chosenProductsUpdateKeepsTheCopyFromBefore()
    {
        // Two rows of values are passed for two products, yet both products take the first row;
        // values aren't matched to codes by position.
        QVector<QStringList> values {{"new title", "new point"}, {"ignored", "ignored"}};
        QCOMPARE(store()->setSelectedGoodsData({"A3", "A1"}, {"cmTitle", "sellPoint"}, values), 0);
        // A1 already had a copy, and it must survive a second edit: replacing it would save
        // "edited" and lose the true original "before". A3 had none, so its unedited title "plain"
        // is saved now.
        QCOMPARE(rows(QStringLiteral("SELECT cmTitle FROM mainProductInfo WHERE productCode IN "
                                     "('A1', 'A3') ORDER BY productCode")),
                 (QVector<QStringList> {{"new title"}, {"new title"}}));
        // The copy holds the row from before the change, taken in the same step.
        QCOMPARE(rows(QStringLiteral("SELECT productCode, cmTitle FROM mainProductInfoModify ORDER "
                                     "BY productCode")),
                 (QVector<QStringList> {{"A1", "before"}, {"A3", "plain"}}));
        QCOMPARE(store()->setSelectedGoodsData({}, {"cmTitle"}, values), -1);
        // A text that isn't a plain column name is rejected rather than placed in the UPDATE.
        QCOMPARE(store()->setSelectedGoodsData({"A3"}, {"cmTitle = 'x' --"}, values), -1);
    }

    // A column counts as locally edited when row and copy differ. For A1 the title differs
    // ("edited" against "before"), so the server's title goes only into the copy. The selling
    // point is first set equal to the copy, so it counts as unedited and both take the server's
    // value. A3 has no mark and is simply overwritten.
    void serverValuesKeepLocalEdits()
    {
        // A1: the title was edited locally (copy "before"), the selling point was not.
        sql(QStringLiteral("UPDATE mainProductInfo SET sellPoint = 'old point' WHERE productCode = "
                           "'A1'"));
        QVector<QStringList> values {{"server title", "server point"}};
        QCOMPARE(store()->setCurHisMainPrdData({"A1", "A3"}, {"cmTitle", "sellPoint"}, values), 0);
        QCOMPARE(rows(QStringLiteral("SELECT cmTitle, sellPoint, isModified FROM mainProductInfo "
                                     "WHERE productCode = 'A1'")),
                 (QVector<QStringList> {{"edited", "server point", "1"}}));
        QCOMPARE(rows(QStringLiteral("SELECT cmTitle, sellPoint FROM mainProductInfoModify WHERE "
                                     "productCode = 'A1'")),
                 (QVector<QStringList> {{"server title", "server point"}}));
        QCOMPARE(rows(QStringLiteral("SELECT cmTitle, sellPoint FROM mainProductInfo WHERE "
                                     "productCode = 'A3'")),
                 (QVector<QStringList> {{"server title", "server point"}}));
        // A server refresh isn't a local edit, so it must not create a copy for A3.
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM mainProductInfoModify WHERE "
                                     "productCode = 'A3'")),
                 (QVector<QStringList> {{"0"}}));

        // The upload check, with the uploaded title, clears the marks: the pre-edit copy goes
        // with them.
        QVector<QStringList> marks {{"edited", "0", "0", ""}};
        // The row's title still equals the uploaded "edited", and the selling points of row and
        // copy already agree from the step before. No edit is left, so the mark can drop to "0".
        QCOMPARE(store()->setCurHisMainPrdData(
                     {"A1"}, {"cmTitle", "isModified", "upLoadFail", "upLoadFailReson"}, marks),
                 0);
        QCOMPARE(rows(QStringLiteral("SELECT isModified FROM mainProductInfo WHERE productCode = "
                                     "'A1'")),
                 (QVector<QStringList> {{"0"}}));
        QCOMPARE(count(QStringLiteral("mainProductInfoModify")), 0);
        QCOMPARE(store()->setCurHisMainPrdData({}, {"cmTitle"}, values), -1);
        QVector<QStringList> none;
        // An empty list of values is refused just as an empty code list is.
        QCOMPARE(store()->setCurHisMainPrdData({"A1"}, {"cmTitle"}, none), -1);
    }

    void exportLog()
    {
        const QMap<QString, QString> entry {{"reqID", "R1"},
                                            {"fileName", "a.csv"},
                                            {"fileStoreDirectory", "/tmp"},
                                            {"exportTime", timeAgo(60)},
                                            {"exportStatus", "0"}};
        QCOMPARE(store()->insertExportLog(entry), 0);
        // The request id has to be unique and present: repeating R1 fails, and so does an entry
        // without reqID.
        QCOMPARE(store()->insertExportLog(entry), -1);
        QCOMPARE(store()->insertExportLog({{"fileName", "b.csv"}}), -1);
        QMap<QString, QString> second = entry;
        second["reqID"] = "R2";
        // Six days lies inside the seven-day limit of the log, while seven days and one second
        // lies just outside it.
        second["exportTime"] = timeAgo(6 * 24 * 3600);
        store()->insertExportLog(second);
        second["reqID"] = "R3";
        second["exportTime"] = timeAgo(7 * 24 * 3600 + 1);
        store()->insertExportLog(second);

        QCOMPARE(store()->updatExportLog({{"exportStatus", "3"}}, "R1"), 0);
        // An update that matches no entry still returns 0, so success doesn't prove that a row
        // changed. An empty id, in contrast, is an error.
        QCOMPARE(store()->updatExportLog({{"exportStatus", "3"}}, "nope"), 0);
        QCOMPARE(store()->updatExportLog({{"exportStatus", "3"}}, ""), -1);
        QCOMPARE(store()->updatExportLog({{"exportStatus = 9 --", "3"}}, "R1"), -1);

        QVector<exportLogStr> log;
        // A default condition names no ids and returns the recent entries: R1 and R2, but not R3.
        QCOMPARE(store()->getExportLog(log, localExpConditionStr()), 0);
        QCOMPARE(log.size(), 2);
        QCOMPARE(log.first().reqID, QStringLiteral("R1"));
        QCOMPARE(log.first().exportStatus, 3);
        QCOMPARE(log.last().reqID, QStringLiteral("R2"));
        localExpConditionStr one;
        // Naming R3 explicitly doesn't bring it back; the age limit holds together with the id
        // filter.
        one.reqIDs = QStringList {"R2", "R3"};
        log.clear();
        store()->getExportLog(log, one);
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.first().reqID, QStringLiteral("R2"));
    }
};

TORAVI_TEST_CLASS(ReaderSelectionTest)
#include "ReaderSelectionTest.moc"
