/*
 * Pins how the commodity table model pages, filters, checks and refreshes its rows, and how its
 * cells and status dot come out. Most tests insert products through ManagerFixture, give a fresh
 * model a condition, call freshData and compare the model with what was inserted. The condition
 * has to be in place before freshData, which loads by it. The fixture's database is shared, so it
 * is emptied before each test and each data row. Changes made behind the model's back, by SQL or
 * by a server's answer, reach the loaded rows through the model's own update methods.
 */
#include "ManagerFixture.h"
#include "app/ControlManagerClass.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/manager/CommodityManagerCommodityDelegate.h"
#include "commodity/manager/CommodityManagerCommodityTableModel.h"
#include "tests/support/TestSupport.h"
#include "widgets/tables/StateDot.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>

// The model of one commodity table on a fixture database.
class ManagerModelTest : public QObject
{
    Q_OBJECT

private:
    // Products inserted without a saleStatus of their own are found by this condition, so the
    // tests need not name the status when they insert.
    static queryConditionStr onSale()
    {
        queryConditionStr c;
        c.saleStatus = QStringLiteral("1");
        return c;
    }

    static QStringList codes(const QList<mainCommidityStr> &items)
    {
        QStringList list;
        for (const mainCommidityStr &item : items)
            list << item.productCode;
        return list;
    }

private slots:
    // When this check fails, Qt Test runs none of the test functions, so no later failure has to
    // be traced back to a fixture that wasn't ready.
    void initTestCase() { QVERIFY(ManagerFixture::ready()); }
    // Qt Test calls this before each data row too. Without it the single product of
    // cellsShowTheRecord would pile up and its row count of 1 would fail from the second row on.
    void init() { ManagerFixture::clear(); }

    void reloadReadsTwentyAndAppendTen()
    {
        // 35 products show the three kinds of page: 20 from the reload, a full 10 appended, then a
        // short last page of 5.
        ManagerFixture::insertProducts(QStringLiteral("P"), 35);
        CommodityManagerCommodityTableModel model;
        model.setCondition(onSale());
        model.freshData();
        QCOMPARE(model.rowCount(), 20);
        QCOMPARE(model.columnCount(), 16);
        model.appendData();
        QCOMPARE(model.rowCount(), 30);
        model.appendData();
        QCOMPARE(model.rowCount(), 35);
        // The spy starts after the real pages, so it hears just the append that has nothing left
        // to fetch. Announcing an empty insert there would count 1.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.appendData();
        QCOMPARE(model.rowCount(), 35);
        QCOMPARE(inserted.count(), 0);
        // Rows come in store order, numbered from 1.
        QCOMPARE(model.item(0).productCode, QStringLiteral("P1"));
        // Index 34 is the 35th row. Its product and its number in column 0 must agree, so appended
        // pages carry the numbering on instead of starting again at 1.
        QCOMPARE(model.item(34).productCode, QStringLiteral("P35"));
        QCOMPARE(model.data(model.index(34, 0)).toInt(), 35);
    }

    void aFilterOfFiveGivesFiveRows()
    {
        ManagerFixture::insertProducts(
            QStringLiteral("A"), 5, {{QStringLiteral("brandCode"), QStringLiteral("B1")}});
        // These 30 would fill the first page up to 20 if the brand were ignored, so a count of 5
        // can't come about by chance.
        ManagerFixture::insertProducts(QStringLiteral("Z"), 30);
        CommodityManagerCommodityTableModel model;
        queryConditionStr c = onSale();
        c.brandCode = QStringLiteral("B1");
        model.setCondition(c);
        model.freshData();
        QCOMPARE(model.rowCount(), 5);
        // Paging has to go by the same condition as the reload; otherwise the Z products would
        // come in here.
        model.appendData();
        QCOMPARE(model.rowCount(), 5);
    }

    void selectAllChecksRowsPagedInLater()
    {
        // 20 rows loaded and 10 appended leave 15 of the 45 unloaded, which checkedItems must
        // still count after a select-all.
        ManagerFixture::insertProducts(QStringLiteral("P"), 45);
        CommodityManagerCommodityTableModel model;
        model.setCondition(onSale());
        model.freshData();
        model.setAllChecked(true);
        model.appendData();
        QCOMPARE(model.rowCount(), 30);
        // Row 25 belongs to the page of rows 20 to 29, appended after setAllChecked, so its tick
        // comes from the standing select-all and not from a loop over the rows then loaded.
        QCOMPARE(model.data(model.index(25, 1), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // Every matching product, loaded or not.
        QCOMPARE(model.checkedItems().size(), 45);
        // A reload starts unchecked.
        model.freshData();
        QVERIFY(!model.isAllChecked());
        QVERIFY(model.checkedItems().isEmpty());
    }

    void uncheckingOneRowAfterSelectAllReachesOnlyWhatWasSeen()
    {
        ManagerFixture::insertProducts(QStringLiteral("P"), 45);
        CommodityManagerCommodityTableModel model;
        model.setCondition(onSale());
        model.freshData();
        model.setAllChecked(true);
        // Created after setAllChecked, so the one signal counted is that of the unchecking.
        QSignalSpy cancels(&model, &CommodityManagerCommodityTableModel::checkCancel);
        // Rows count from 0, so row 3 is P4, the code looked for below. P21 is the first product
        // beyond the 20 loaded rows.
        QVERIFY(model.setData(model.index(3, 1), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(cancels.count(), 1);
        QVERIFY(!model.isAllChecked());
        // The 19 rows still shown checked, none of the 25 products never shown.
        const QList<mainCommidityStr> checked = model.checkedItems();
        QCOMPARE(checked.size(), 19);
        QVERIFY(!codes(checked).contains(QStringLiteral("P4")));
        QVERIFY(!codes(checked).contains(QStringLiteral("P21")));
        model.appendData();
        // Select-all has ended, so the rows 20 to 29 arrive unchecked and the 19 stay 19 although
        // 30 rows are loaded now.
        QCOMPARE(model.data(model.index(25, 1), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(model.checkedItems().size(), 19);

        // The same through the view's uncheck path.
        model.setAllChecked(true);
        // The list names row 0 twice. The repeat must not count again: 30 loaded rows less one
        // give 29, and the 15 products not loaded drop out as before.
        model.setChecked({0, 0}, false);
        QVERIFY(!model.isAllChecked());
        QCOMPARE(model.checkedItems().size(), 29);
    }

    void cellsShowTheRecord_data()
    {
        // Each data row sets one database column of a single product and names the cell whose text
        // is to follow from it.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("shown");
        // Neither this row nor the next sets a price, so the 10 is the one the fixture inserts.
        // Type 01 hides it and type 00 shows it.
        QTest::newRow("general code has no price") << "cmmdtyType"
                                                   << "01" << 11 << "";
        QTest::newRow("single code shows price") << "cmmdtyType"
                                                 << "00" << 11 << "10";
        QTest::newRow("shop categories") << "assortName"
                                         << "A;B;" << 13 << "A/B";
        // One closing semicolon is dropped and those left become slashes: "A;B;" gives "A/B",
        // while "A;;" keeps one separator and gives "A/".
        QTest::newRow("one empty category") << "assortName"
                                            << "A;;" << 13 << "A/";
        // The two leading spaces belong to the text, and the comparison is exact.
        QTest::newRow("normal status") << "isModified"
                                       << "0" << 5 << "  正常";
        QTest::newRow("failed upload") << "upLoadFail"
                                       << "3" << 5 << "  上传失败-数据冲突";
        QTest::newRow("type name") << "cmmdtyType"
                                   << "01" << 3 << "通码";
    }

    void cellsShowTheRecord()
    {
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(int, cell);
        QFETCH(QString, shown);
        // The value goes into the database and not into a record, so the test covers the whole way
        // from the store to the cell's text.
        ManagerFixture::insertProduct(QStringLiteral("X"), {{column, value}});
        CommodityManagerCommodityTableModel model;
        model.setCondition(onSale());
        model.freshData();
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.data(model.index(0, cell)).toString(), shown);
    }

    void operationStatusDependsOnTheTab()
    {
        // Both states are set so that the two texts compete: under type 4 the modification wins,
        // under type 1 the failed upload with its reason. The function is static, so no store or
        // loaded model is needed.
        mainCommidityStr both;
        both.isModified = QStringLiteral("1");
        both.upLoadFail = QStringLiteral("2");
        QCOMPARE(CommodityManagerCommodityTableModel::opStatusText(both, 4),
                 QStringLiteral("  修改"));
        const QString other = CommodityManagerCommodityTableModel::opStatusText(both, 1);
        QCOMPARE(other, QStringLiteral("  上传失败-参数错误"));
    }

    // The dot before the operation status is painted by the kind of the row's state, never by
    // its words: an upload of unknown result is neither failed nor merely modified.
    void theStateDotIsColouredByTheStatesKind_data()
    {
        QTest::addColumn<QString>("isModified");
        QTest::addColumn<QString>("upLoadFail");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QColor>("dot");
        const QColor green(20, 204, 81);
        const QColor amber(255, 195, 0);
        const QColor red(255, 85, 85);
        // Grey is asked of StateDot while the other three are spelled out, so a new grey is
        // followed here and a change to one of the others fails.
        const QColor grey = StateDot::colour(StateDot::Kind::Unknown);
        QTest::newRow("normal") << "0"
                                << "0" << 0 << green;
        QTest::newRow("modified") << "1"
                                  << "0" << 0 << amber;
        // From here on isModified is 1 throughout, and the upload's state must win over it: red
        // for 2 and 4, grey for 5.
        QTest::newRow("refused") << "1"
                                 << "2" << 0 << red;
        QTest::newRow("network failure") << "1"
                                         << "4" << 0 << red;
        QTest::newRow("unknown result") << "1"
                                        << "5" << 0 << grey;
        // The same record as in the row before. The tab alone turns its grey into amber.
        QTest::newRow("unknown result under 修改过") << "1"
                                                     << "5" << 4 << amber;
    }
    void theStateDotIsColouredByTheStatesKind()
    {
        QFETCH(QString, isModified);
        QFETCH(QString, upLoadFail);
        QFETCH(int, tab);
        QFETCH(QColor, dot);
        ManagerFixture::insertProduct(QStringLiteral("DOT"),
                                      {{QStringLiteral("isModified"), isModified},
                                       {QStringLiteral("upLoadFail"), upLoadFail}});
        CommodityManagerCommodityTableModel model;
        // Set before the load, so that both the loaded rows and the painted dot belong to the tab
        // under test.
        model.setType(tab);
        model.setCondition(onSale());
        model.freshData();
        QCOMPARE(model.rowCount(), 1);
        CommodityManagerCommodityDelegate delegate;
        QImage image(120, 30, QImage::Format_ARGB32);
        // QImage leaves its pixels uninitialised, so the fill gives the delegate a known
        // background.
        image.fill(Qt::white);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        {
            // The block ends the painter before the pixel is read, so the painting is complete by
            // then.
            QPainter painter(&image);
            delegate.paint(&painter, option, model.index(0, 5));
        }
        // The dot's middle: 10 to 15 px from the left, centred in the row.
        QCOMPARE(QColor(image.pixel(12, 14)), dot);
    }

    void updateDataReplacesMatchingRows()
    {
        ManagerFixture::insertProducts(QStringLiteral("P"), 3);
        CommodityManagerCommodityTableModel model;
        model.setCondition(onSale());
        model.freshData();
        // A copy of row 1 with a new title and its product code unchanged, so the model can find
        // the row the record belongs to.
        mainCommidityStr changed = model.item(1);
        changed.cmTitle = QStringLiteral("新标题");
        QList<mainCommidityStr> list {changed};
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        model.updateData(list);
        QCOMPARE(model.data(model.index(1, 2)).toString(), QStringLiteral("新标题"));
        QCOMPARE(changes.count(), 1);
        // The signal's second argument is the bottom right index. Column 15 is the last of the 16,
        // so a view repaints the row to its end and not just the title.
        QCOMPARE(changes.first().at(1).toModelIndex().column(), 15);
    }

    void downloadedRowsAreReReadAndKeepTheirChecks()
    {
        ManagerFixture::insertProducts(QStringLiteral("P"), 3);
        CommodityManagerCommodityTableModel model;
        model.setCondition(onSale());
        model.freshData();
        model.setChecked({2}, true);
        // Changes the store without telling the model, which goes on holding the old title until
        // the next call.
        ManagerFixture::sql(
            QStringLiteral("UPDATE mainProductInfo SET cmTitle = ? WHERE productCode = ?"),
            {QStringLiteral("服务器标题"), QStringLiteral("P3")});
        QSignalSpy rows(&model, &CommodityManagerCommodityTableModel::rowListUpdateFinished);
        // NOPE belongs to no loaded row and must be passed over: the signal lists row 2 and
        // nothing else.
        model.onProductUpdateFinished({QStringLiteral("P3"), QStringLiteral("NOPE")}, QString(), 1);
        QCOMPARE(rows.count(), 1);
        QCOMPARE(rows.first().first().value<QList<int>>(), QList<int> {2});
        QCOMPARE(model.item(2).cmTitle, QStringLiteral("服务器标题"));
        QVERIFY(model.item(2).isChecked);
    }

    void detailLoadKeepsLocalEdits()
    {
        // P1 was edited locally (its pre-edit copy holds the old title); P2 was not.
        ManagerFixture::insertProduct(QStringLiteral("P1"),
                                      {{QStringLiteral("cmTitle"), QStringLiteral("本地修改")},
                                       {QStringLiteral("isModified"), QStringLiteral("1")}});
        ManagerFixture::insertProduct(QStringLiteral("P2"));
        ManagerFixture::sql(
            QStringLiteral("INSERT INTO mainProductInfoModify (account, supplierCode, "
                           "createTime, productCode, cmTitle, price) VALUES (?, ?, "
                           "?, ?, ?, ?)"),
            {ManagerFixture::account(),
             QStringLiteral("S1"),
             QStringLiteral("2026-11-01 08:00:00"),
             QStringLiteral("P1"),
             QStringLiteral("商品 P1"),
             QStringLiteral("10")});
        CommodityManagerCommodityTableModel model;
        model.setCondition(onSale());
        model.freshData();
        QCOMPARE(model.rowCount(), 2);
        // Both products get this same map, so a different outcome can come just from P1's local
        // edit.
        const QMap<QString, QString> server {{QStringLiteral("cmTitle"), QStringLiteral("服务器")},
                                             {QStringLiteral("price"), QStringLiteral("99")}};
        model.onSignalRefreashcmProcuctData(QStringLiteral("P1"), server, {}, {});
        model.onSignalRefreashcmProcuctData(QStringLiteral("P2"), server, {}, {});
        // Read from the table itself, because an edit kept in the model but overwritten in the
        // store would be lost at the next load.
        const QVector<QStringList> stored = ManagerFixture::sql(QStringLiteral(
            "SELECT cmTitle, isModified FROM mainProductInfo WHERE productCode = 'P1'"));
        QCOMPARE(stored.first().at(0), QStringLiteral("本地修改"));
        QCOMPARE(model.item(0).cmTitle, QStringLiteral("本地修改"));
        QCOMPARE(model.item(0).isModified, QStringLiteral("1"));
        QCOMPARE(model.item(1).cmTitle, QStringLiteral("服务器"));
        QCOMPARE(model.item(1).price, QStringLiteral("99"));
    }

    void clearingTheStoreEmptiesTheModel()
    {
        ManagerFixture::insertProducts(QStringLiteral("P"), 3);
        CommodityManagerCommodityTableModel model;
        model.setCondition(onSale());
        model.freshData();
        model.setAllChecked(true);
        // Listens from after the select-all, so the one signal comes from the clearing, which ends
        // the select-all as unchecking a row does.
        QSignalSpy cancels(&model, &CommodityManagerCommodityTableModel::checkCancel);
        model.onClearData();
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(!model.isAllChecked());
        QCOMPARE(cancels.count(), 1);
    }
};

// The moc output has to be included below the class, since a Q_OBJECT class defined in a source
// file needs its definition seen first.
TORAVI_TEST_CLASS(ManagerModelTest)
#include "ManagerModelTest.moc"
