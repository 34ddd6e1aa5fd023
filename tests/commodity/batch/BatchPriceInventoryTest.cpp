/*
 * Drives the batch price and batch stock dialogs as a user would, from typed input through preview
 * or save to the rows of the store and the sendUpdateDate report. Products come from the fixture's
 * tables, while SKU and warehouse queries are answered by a fake marketplace that a test scripts
 * before it triggers the request. A successful save makes the dialog delete itself, so those tests
 * hold it in a QPointer and wait for that to go null; the others delete it by hand or through a
 * scope guard. The warehouse type lives in the goodsApi singleton and outlasts a test, so the
 * stock tests set it themselves first.
 */
#include "BatchFixture.h"
#include "GoodsRoadFixture.h"
#include "commodity/batch/CMInventoryTipsWindow.h"
#include "commodity/batch/CMParallelwaretipwindow.h"
#include "commodity/batch/CMPriceTipsWindow.h"
#include "commodity/data/CMSaveLocalDate.h"
#include "commodity/data/goodsApi.h"
#include "commodity/kit/CMTableView.h"
#include "tests/support/TestSupport.h"
#include "widgets/tables/SingleLinePaste.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>

using namespace BatchFixture;
using namespace GoodsStoreFixture;

// Lets a QVariant hold the list, so that the argument recorded by a QSignalSpy can be read back
// with value().
Q_DECLARE_METATYPE(QList<mainCommidityStr>)

namespace {
// The goods API learns the shop's warehouse type as from a reply.
void setWareType(int type)
{
    QUrl url(QStringLiteral("http://127.0.0.1/zorpweb/contract/commodity/getParallelWareType"));
    // With type 0 the body reads parallelWareType 0. The tests use 0 for one warehouse, 2 for
    // several and -1 for a type not known.
    QString body = QStringLiteral("{\"returnFlag\":\"Y\",\"parallelWareType\":%1}").arg(type);
    goodsApi::getInstance()->commodityProc(url, body);
}

// Builds the answer to a SKU query for one product. The SKUs share one price and one stock and
// differ in code and name: code A1 gets the name 规格A1, which the title rows are compared with. The
// stock goes in as a number, and text that is not one would become 0.
QJsonObject childReply(const QString &product, const QStringList &codes, const QString &stock)
{
    QJsonArray children;
    for (const QString &code : codes)
        children.append(QJsonObject {{"subCmName", QStringLiteral("规格") + code},
                                     {"subCmCode", code},
                                     {"subSupplierCmCode", "X"},
                                     {"subPrice", 8.8},
                                     {"subStock", stock.toInt()},
                                     {"lastModifyTime", "2026-12-01 10:00:00"}});
    return QJsonObject {{"returnFlag", "Y"}, {"productCode", product}, {"outList", children}};
}

// The tests pick fields by their place in this list, so the order in which a dialog creates its
// edits matters. In the price dialog 0 is the new price and 1 the operand of 替换; in the stock
// dialog 0 is the amount.
QList<QLineEdit *> edits(QWidget *dialog)
{
    return dialog->findChildren<QLineEdit *>();
}
} // namespace

class BatchPriceInventoryTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The spies connect to a signal that carries this list, and QSignalSpy can record an
        // argument only if its type is known to the meta-object system.
        qRegisterMetaType<QList<mainCommidityStr>>();
        // The SKU and warehouse queries go to the fake marketplace; the products are the
        // fixture account's.
        QVERIFY(GoodsRoad::loggedIn());
        login();
    }
    void init()
    {
        // Rows, scripted SKU answers and recorded requests are dropped, so that a product code
        // such as G1 or P1 can be used again by the next test. The warehouse type is not reset
        // here.
        clearTables();
        GoodsRoad::market().goods().clearScripts();
        GoodsRoad::market().clearRequests();
    }

    void priceArithmeticAndRounding_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("operand");
        QTest::addColumn<int>("rounding");
        QTest::addColumn<QString>("saved"); // empty: refused with the range warning

        // The operation is the index in the first combo box: 0 adds, 1 subtracts, 2 multiplies, 3
        // divides. The rounding is the index in the second: 0 keeps two decimals, 1 rounds half up
        // to a whole number, 2 rounds up, 3 rounds down. So 10 + 2.5 gives 12.50, 13, 13 and 12 in
        // turn.
        QTest::newRow("add, no rounding") << "10" << 0 << "2.5" << 0 << "12.50";
        QTest::newRow("add, half up") << "10" << 0 << "2.5" << 1 << "13";
        QTest::newRow("add, up") << "10" << 0 << "2.5" << 2 << "13";
        QTest::newRow("add, down") << "10" << 0 << "2.5" << 3 << "12";
        QTest::newRow("divide by three") << "10" << 3 << "3" << 0 << "3.33";
        QTest::newRow("multiply, down") << "10" << 2 << "0.5" << 3 << "5";
        QTest::newRow("subtract to zero is refused") << "5" << 1 << "5" << 0 << "";
        QTest::newRow("negative is refused") << "5" << 1 << "6" << 0 << "";
        // The range is checked after rounding: 1 - 0.6 = 0.4 would pass, but rounded down it is 0
        // and is refused.
        QTest::newRow("rounded down to zero is refused") << "1" << 1 << "0.6" << 3 << "";
        // The text abc is read as 0, so 0 + 3 is saved as 3.00 and no warning comes.
        QTest::newRow("not a number counts as zero") << "abc" << 0 << "3" << 0 << "3.00";
    }
    void priceArithmeticAndRounding()
    {
        QFETCH(QString, current);
        QFETCH(int, operation);
        QFETCH(QString, operand);
        QFETCH(int, rounding);
        QFETCH(QString, saved);
        insertProduct("P1", {{"cmmdtyType", "00"}, {"price", current}, {"isModified", "0"}});
        auto *dialog = new CMPriceTipsWindow(QStringLiteral("CommodityPriceTipsWindow"));
        QPointer<CMPriceTipsWindow> guard(dialog);
        dialog->setTableWidgetText(products({"P1"}));
        // The spy is attached before the save, and its records can still be read after the dialog
        // is gone.
        QSignalSpy reports(dialog, &CMBatchSaveTipsWindow::sendUpdateDate);
        dialog->show();
        // 替换 switches from typing a new price to calculating one; the combo boxes and the second
        // edit belong to that mode.
        clickText(dialog, QStringLiteral("替换"));
        const QList<QComboBox *> boxes = dialog->findChildren<QComboBox *>();
        boxes.at(0)->setCurrentIndex(operation);
        boxes.at(1)->setCurrentIndex(rounding);
        edits(dialog).at(1)->setText(operand);
        button(dialog, "saveBtn")->click();
        auto *warning = byText<QLabel>(dialog, QStringLiteral("商品价格超出适用范围，无法保存"));
        // A refused save leaves the dialog open and the product untouched, not even marked as
        // modified. Nothing else deletes the dialog on this path, so the test does it.
        if (saved.isEmpty()) {
            QVERIFY(warning->isVisible());
            QVERIFY(guard);
            QCOMPARE(mainValue("P1", "price"), current);
            QCOMPARE(mainValue("P1", "isModified"), QStringLiteral("0"));
            delete dialog;
            return;
        }
        // The save runs on after the click returns, and the dialog going away is the sign that it
        // has ended. The store and the report are read only after that.
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
        // The store's numeric column keeps the number, the report the text.
        QCOMPARE(mainValue("P1", "price").toDouble(), saved.toDouble());
        QCOMPARE(mainValue("P1", "isModified"), QStringLiteral("1"));
        QCOMPARE(reports.count(), 1);
        QCOMPARE(reports.first().first().value<QList<mainCommidityStr>>().first().price, saved);
    }

    // A preview, and its range warning, show what the inputs were when 预览 was pressed: any
    // change of them clears it.
    void aChangedInputClearsThePreview_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("operand") << "operand";
        QTest::newRow("operation") << "operation";
        QTest::newRow("rounding") << "rounding";
        // This row has no branch of its own in the test: it falls to the last else, which clicks
        // 新的价格.
        QTest::newRow("new price instead") << "mode";
    }
    void aChangedInputClearsThePreview()
    {
        QFETCH(QString, change);
        insertProduct("P1", {{"cmmdtyType", "00"}, {"price", "5"}, {"isModified", "0"}});
        auto *dialog = new CMPriceTipsWindow(QStringLiteral("CommodityPriceTipsWindow"));
        // A failed QCOMPARE or QVERIFY returns from the test at once, so the guard deletes the
        // dialog on that way out too.
        const auto done = qScopeGuard([dialog] { delete dialog; });
        dialog->setTableWidgetText(products({"P1"}));
        dialog->show();
        clickText(dialog, QStringLiteral("替换"));
        const QList<QComboBox *> boxes = dialog->findChildren<QComboBox *>();
        boxes.at(0)->setCurrentIndex(1);
        edits(dialog).at(1)->setText(QStringLiteral("6"));
        button(dialog, "previewBtn")->click();
        auto *table = dialog->findChild<CMTableView *>();
        auto *warning = byText<QLabel>(dialog, QStringLiteral("商品价格超出适用范围，无法保存"));
        // 5 - 6 = -1.00: the preview shows the result even when it is out of range, together with
        // the warning. Both must be there first, or their absence below would prove nothing.
        QCOMPARE(table->getModifyValueDataLst().value(0).value(0), QStringLiteral("-1.00"));
        QVERIFY(warning->isVisible());

        // One input is changed and 预览 is not pressed again, so whatever clears the preview is the
        // change itself. The new rounding index 1 and operation index 0 differ from the ones in
        // use, since setting the same index again would emit no change.
        if (change == QLatin1String("operand"))
            edits(dialog).at(1)->setText(QStringLiteral("2"));
        else if (change == QLatin1String("operation"))
            boxes.at(0)->setCurrentIndex(0);
        else if (change == QLatin1String("rounding"))
            boxes.at(1)->setCurrentIndex(1);
        else
            clickText(dialog, QStringLiteral("新的价格"));
        // value() gives an empty default past the end of a list, so this holds whether the dialog
        // empties the cell or drops the rows.
        QVERIFY(table->getModifyValueDataLst().value(0).value(0).isEmpty());
        QVERIFY(!warning->isVisible());
    }

    // The warning keeps its room: the fields do not move when it comes and goes.
    void priceFieldsStayWhereTheyAreWhenTheWarningComes()
    {
        insertProduct("P1", {{"cmmdtyType", "00"}, {"price", "5"}, {"isModified", "0"}});
        auto *dialog = new CMPriceTipsWindow(QStringLiteral("CommodityPriceTipsWindow"));
        const auto done = qScopeGuard([dialog] { delete dialog; });
        dialog->setTableWidgetText(products({"P1"}));
        dialog->show();
        // Positions are compared on the screen, so the window has to be in place before the first
        // measurement.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        clickText(dialog, QStringLiteral("替换"));
        QLineEdit *operand = edits(dialog).at(1);
        // Pending layout events are run before measuring; otherwise a move caused by the warning
        // could still be waiting in the queue and go unseen. The dialog's size is compared as
        // well, as it could grow while the operand stays put.
        const auto where = [&] {
            QCoreApplication::processEvents();
            return qMakePair(operand->mapToGlobal(QPoint()), dialog->size());
        };
        const auto before = where();
        // Subtracting 6 from the price 5 gives -1, which brings the warning up.
        dialog->findChildren<QComboBox *>().at(0)->setCurrentIndex(1);
        operand->setText(QStringLiteral("6"));
        button(dialog, "previewBtn")->click();
        QVERIFY(byText<QLabel>(dialog, QStringLiteral("商品价格超出适用范围，无法保存"))->isVisible());
        QCOMPARE(where(), before);
    }

    // As in 价格: a preview of the stock shows what the inputs were when 预览 was pressed.
    void aChangedStockInputClearsThePreview_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("amount") << "amount";
        QTest::newRow("operation") << "operation";
        QTest::newRow("replace instead") << "mode";
    }
    void aChangedStockInputClearsThePreview()
    {
        QFETCH(QString, change);
        setWareType(0);
        insertProduct("I1", {{"cmmdtyType", "00"}, {"invQty", "5"}});
        auto *dialog = new CMInventoryTipsWindow(QStringLiteral("CommodityInventoryTipsWindow"));
        const auto done = qScopeGuard([dialog] { delete dialog; });
        dialog->setTableWidgetData(products({"I1"}));
        dialog->show();
        edits(dialog).at(0)->setText(QStringLiteral("3"));
        button(dialog, "previewBtn")->click();
        auto *table = dialog->findChild<CMTableView *>();
        // Neither mode nor operation was chosen: the dialog opens in 修改 with adding selected, so 5
        // + 3 = 8.
        QCOMPARE(table->getModifyValueDataLst().value(0).value(0), QStringLiteral("8"));

        // The amount 4 would give 9 and subtracting would give 2, but neither may appear before 预览
        // is pressed again.
        if (change == QLatin1String("amount"))
            edits(dialog).at(0)->setText(QStringLiteral("4"));
        else if (change == QLatin1String("operation"))
            dialog->findChild<QComboBox *>()->setCurrentIndex(1);
        else
            clickText(dialog, QStringLiteral("替换"));
        QVERIFY(table->getModifyValueDataLst().value(0).value(0).isEmpty());
    }

    void operandNotAboveZeroIsRefused_data()
    {
        QTest::addColumn<QString>("operand");
        // The zeros differ only in their decimals, so the check has to go by the value and not by
        // the text 0. The empty operand is refused in the same way.
        QTest::newRow("zero") << "0";
        QTest::newRow("zero with a decimal") << "0.0";
        QTest::newRow("zero with two decimals") << "0.00";
        QTest::newRow("empty") << "";
    }
    void operandNotAboveZeroIsRefused()
    {
        QFETCH(QString, operand);
        insertProduct("P1", {{"cmmdtyType", "00"}, {"price", "10"}});
        auto *dialog = new CMPriceTipsWindow(QStringLiteral("CommodityPriceTipsWindow"));
        dialog->setTableWidgetText(products({"P1"}));
        clickText(dialog, QStringLiteral("替换"));
        edits(dialog).at(1)->setText(operand);
        button(dialog, "previewBtn")->click();
        // The refused operand is removed from the field, because a placeholder shows only while
        // the field is empty. No preview is calculated, so the list of changed values stays empty.
        QCOMPARE(edits(dialog).at(1)->text(), QString());
        QCOMPARE(edits(dialog).at(1)->placeholderText(), QStringLiteral("请输入大于0的数字"));
        QVERIFY(dialog->findChild<CMTableView *>()->getModifyValueDataLst().isEmpty());
        delete dialog;
    }

    // A price pasted with its unit or with more decimals than a price takes: what was left
    // out is told, letters included.
    void pastedPriceTellsWhatWasLeftOut_data()
    {
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("tip");
        const QString refused = QStringLiteral("已去掉不能输入的字符");
        const QString cut = QStringLiteral("超出可输入的长度，超出部分已去掉");
        // Both reasons apply: the unit 元 is not allowed and the third decimal is one too many, so
        // 12.345元 becomes 12.34. The two tips are joined by ； with the one about characters first.
        QTest::newRow("new price with a unit past its decimals")
            << 0 << QStringLiteral("12.345元") << "12.34" << refused + QStringLiteral("；") + cut;
        // Only the unit is dropped and 2.5 fits, so the tip about the length must not appear.
        QTest::newRow("operand with a unit") << 1 << QStringLiteral("2.5元") << "2.5" << refused;
        QTest::newRow("new price past its decimals") << 0 << "9.999"
                                                     << "9.99" << cut;
    }
    void pastedPriceTellsWhatWasLeftOut()
    {
        QFETCH(int, edit);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        QFETCH(QString, tip);
        insertProduct("P1", {{"cmmdtyType", "00"}, {"price", "10"}});
        auto *dialog = new CMPriceTipsWindow(QStringLiteral("CommodityPriceTipsWindow"));
        dialog->setTableWidgetText(products({"P1"}));
        dialog->show();
        // Field 1 is the operand, which is used only in the 替换 mode; field 0 belongs to the mode
        // the dialog opens in.
        if (edit == 1)
            clickText(dialog, QStringLiteral("替换"));
        QLineEdit *field = edits(dialog).at(edit);
        // Clears what an earlier step may have shown, so that the text read below comes from this
        // paste.
        TestSupport::clearToast();
        SingleLinePaste::paste(field, pasted);
        QCOMPARE(field->text(), kept);
        QCOMPARE(TestSupport::shownToastText(), tip);
        TestSupport::clearToast();
        delete dialog;
    }

    void newPriceGoesToTickedSkusAndGeneralCodeKeepsItsOwnPrice()
    {
        insertProduct("G1", {{"cmmdtyType", "01"}, {"price", "50"}});
        insertChild("G1", "S1", {{"subPrice", "10"}});
        insertChild("G1", "S2", {{"subPrice", "20"}});
        insertProduct("K1", {{"cmmdtyType", "02"}, {"price", "30"}});
        auto *dialog = new CMPriceTipsWindow(QStringLiteral("CommodityPriceTipsWindow"));
        QPointer<CMPriceTipsWindow> guard(dialog);
        dialog->setTableWidgetText(products({"G1", "K1"}));
        auto *table = dialog->findChild<CMTableView *>();
        // The rows are G1, its SKUs S1 and S2, then K1. G1 shows no price although 50 is stored,
        // as its SKUs carry the prices.
        QCOMPARE(table->getCurValueDataLst(), (QList<QStringList> {{""}, {"10"}, {"20"}, {"30"}}));
        // Row 2 is S2, and false under Qt::UserRole in column 1 unticks it. S2 therefore keeps its
        // 20 while S1 goes from 10 to 19.9.
        table->model()->setData(table->model()->index(2, 1), false, Qt::UserRole);
        dialog->show();
        edits(dialog).at(0)->setText(QStringLiteral("19.9"));
        button(dialog, "saveBtn")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
        // The SKUs carry the new price; the product's own is not blanked, yet it is marked.
        QCOMPARE(mainValue("G1", "price"), QStringLiteral("50"));
        QCOMPARE(mainValue("G1", "isModified"), QStringLiteral("1"));
        QCOMPARE(childValue("S1", "subPrice"), QStringLiteral("19.9"));
        QCOMPARE(childValue("S2", "subPrice"), QStringLiteral("20"));
        // A child-code product has a price of its own.
        QCOMPARE(mainValue("K1", "price"), QStringLiteral("19.9"));
    }

    void cancelStopsThePriceSave()
    {
        QStringList codes;
        // Thirty products are more than the save writes before its first progress signal, so there
        // is something left to cancel. The codes are padded to two digits, C00 to C29.
        for (int i = 0; i < 30; ++i) {
            codes.append(QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')));
            insertProduct(codes.last(), {{"cmmdtyType", "00"}, {"price", "10"}});
        }
        auto *dialog = new CMPriceTipsWindow(QStringLiteral("CommodityPriceTipsWindow"));
        QPointer<CMPriceTipsWindow> guard(dialog);
        dialog->setTableWidgetText(products(codes));
        QSignalSpy reports(dialog, &CMBatchSaveTipsWindow::sendUpdateDate);
        dialog->show();
        edits(dialog).at(0)->setText(QStringLiteral("9"));
        button(dialog, "saveBtn")->click();
        QMetaObject::Connection once;
        // Cancel is pressed from within the first savedNum signal, while the save is under way.
        // The connection is cut first, so that a later signal does not press the button again or
        // reach for a dialog already deleted.
        once = connect(
            CMSaveLocalDate::getInstance(), &CMSaveLocalDate::savedNum, this, [&, dialog] {
                disconnect(once);
                button(dialog, "cancelBtn")->click();
            });
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
        QCOMPARE(reports.count(), 1);
        // The ten products written before the cancel are still reported, so the receiver learns of
        // what did change.
        QCOMPARE(reports.first().first().value<QList<mainCommidityStr>>().size(), 10);
        // Leaves time for writes that might go on after the dialog has closed; they would push the
        // count above ten.
        QTest::qWait(300);
        QCOMPARE(count("mainProductInfo", "price = '9'"), 10);
    }

    void fetchedSkusLandUnderTheirOwnProduct()
    {
        setWareType(0);
        insertProduct("G1", {{"cmmdtyType", "01"}, {"invQty", "0"}});
        insertProduct("G2", {{"cmmdtyType", "01"}, {"invQty", "0"}});
        FakeMarket &fake = GoodsRoad::market();
        // The answers are scripted before the dialog gets its products, so they are ready for its
        // queries. The stocks 4 and 6 differ so that a SKU placed under the wrong product would
        // show.
        fake.goods().scriptChildren("G1", FakeReply::json(childReply("G1", {"A1", "A2"}, "4")));
        fake.goods().scriptChildren("G2", FakeReply::json(childReply("G2", {"B1"}, "6")));
        auto *dialog = new CMInventoryTipsWindow(QStringLiteral("CommodityInventoryTipsWindow"));
        dialog->setTableWidgetData(products({"G1", "G2"}));
        auto *table = dialog->findChild<CMTableView *>();
        QVERIFY(table);
        // Saving stays disabled until the SKUs have arrived, so the button becoming enabled also
        // tells the test that the table is complete.
        QVERIFY(!button(dialog, "saveBtn")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(button(dialog, "saveBtn")->isEnabled(), 10000);
        // Two products and three SKUs make five rows: G1, A1, A2, G2, B1. The SKUs of G1 push G2
        // down to row 3, so the answer for G2 has to find its product's present row.
        QCOMPARE(table->getTitleDataLst().size(), 5);
        QCOMPARE(table->getTitleDataLst().at(1), (QStringList {"规格A1", "checkbox1"}));
        QCOMPARE(table->getCurValueDataLst().at(2), QStringList {"4"});
        // The fifth entry of a product's title row holds its product code.
        QCOMPARE(table->getTitleDataLst().at(3).value(4), QStringLiteral("G2"));
        QCOMPARE(table->getTitleDataLst().at(4), (QStringList {"规格B1", "checkbox1"}));
        QCOMPARE(table->getCurValueDataLst().at(4), QStringList {"6"});
        delete dialog;
    }

    void skusOfAnotherProductAreNotShown()
    {
        // The answer to the first product's query names another product.
        setWareType(0);
        insertProduct("G1", {{"cmmdtyType", "01"}, {"invQty", "0"}});
        GoodsRoad::market().goods().scriptChildren(
            "G1", FakeReply::json(childReply("OTHER", {"Z"}, "1")));
        auto *dialog = new CMInventoryTipsWindow(QStringLiteral("CommodityInventoryTipsWindow"));
        dialog->setTableWidgetData(products({"G1"}));
        auto *table = dialog->findChild<CMTableView *>();
        // An answer for a product that was not asked about counts as a failed load: the message
        // says so, G1 stays the only row and saving stays disabled.
        QTRY_COMPARE_WITH_TIMEOUT(dialog->findChild<QLabel *>(QStringLiteral("msglabel"))->text(),
                                  QStringLiteral("加载失败"),
                                  10000);
        QCOMPARE(table->getTitleDataLst().size(), 1);
        QVERIFY(!button(dialog, "saveBtn")->isEnabled());
        delete dialog;
    }

    void inventoryClampOnTheStore_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("saved");
        // 5 - 8 = -3 is raised to 0. Unlike a price out of range, a stock out of range is
        // corrected and saved, not refused.
        QTest::newRow("subtract below zero") << "修改" << 1 << "5"
                                             << "8"
                                             << "0";
        // 9999989 + 20 = 10000009 is cut to the maximum, 9999999.
        QTest::newRow("add beyond the maximum") << "修改" << 0 << "9999989"
                                                << "20"
                                                << "9999999";
        QTest::newRow("empty stock counts as zero") << "修改" << 0 << ""
                                                    << "3"
                                                    << "3";
        // 替换 does no arithmetic, so the leading zeros survive in the report.
        QTest::newRow("replace keeps the text as typed") << "替换" << 0 << "5"
                                                         << "007"
                                                         << "007";
    }
    void inventoryClampOnTheStore()
    {
        QFETCH(QString, mode);
        QFETCH(int, operation);
        QFETCH(QString, current);
        QFETCH(QString, entry);
        QFETCH(QString, saved);
        setWareType(0);
        insertProduct("I1", {{"cmmdtyType", "00"}, {"invQty", current}});
        auto *dialog = new CMInventoryTipsWindow(QStringLiteral("CommodityInventoryTipsWindow"));
        QPointer<CMInventoryTipsWindow> guard(dialog);
        dialog->setTableWidgetData(products({"I1"}));
        QSignalSpy reports(dialog, &CMBatchSaveTipsWindow::sendUpdateDate);
        dialog->show();
        clickText(dialog, mode);
        dialog->findChild<QComboBox *>()->setCurrentIndex(operation);
        edits(dialog).at(0)->setText(entry);
        button(dialog, "saveBtn")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
        // Compared as numbers, since the stored value need not keep the leading zeros: 007 and 7
        // are equal here. The report below is compared as text and must still read 007.
        QCOMPARE(mainValue("I1", "invQty").toLongLong(), saved.toLongLong());
        QCOMPARE(reports.count(), 1);
        QCOMPARE(reports.first().first().value<QList<mainCommidityStr>>().first().invQty, saved);
    }

    void inventoryUntickedSkuKeepsItsStockAndOtherTypesFinish()
    {
        setWareType(0);
        insertProduct("G1", {{"cmmdtyType", "01"}, {"invQty", "9"}});
        insertChild("G1", "S1", {{"subStock", "4"}});
        insertChild("G1", "S2", {{"subStock", "5"}});
        insertProduct("K1", {{"cmmdtyType", "02"}, {"invQty", "1"}});
        auto *dialog = new CMInventoryTipsWindow(QStringLiteral("CommodityInventoryTipsWindow"));
        QPointer<CMInventoryTipsWindow> guard(dialog);
        dialog->setTableWidgetData(products({"G1", "K1"}));
        auto *table = dialog->findChild<CMTableView *>();
        // Row 2 is S2, after G1 and S1; unticked, it must not take part in the save.
        table->model()->setData(table->model()->index(2, 1), false, Qt::UserRole);
        QSignalSpy reports(dialog, &CMBatchSaveTipsWindow::sendUpdateDate);
        dialog->show();
        edits(dialog).at(0)->setText(QStringLiteral("10"));
        button(dialog, "saveBtn")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
        // Adding 10 gives S1 4 + 10 = 14 and K1 1 + 10 = 11. S2 keeps its 5, and G1 keeps its own
        // 9 but is marked as modified because one of its SKUs changed.
        QCOMPARE(childValue("S1", "subStock"), QStringLiteral("14"));
        QCOMPARE(childValue("S2", "subStock"), QStringLiteral("5"));
        QCOMPARE(mainValue("G1", "invQty"), QStringLiteral("9"));
        QCOMPARE(mainValue("G1", "isModified"), QStringLiteral("1"));
        QCOMPARE(mainValue("K1", "invQty"), QStringLiteral("11"));
        QCOMPARE(reports.count(), 1);
        const auto list = reports.first().first().value<QList<mainCommidityStr>>();
        // The report has one entry for each product and none for a SKU, and G1 comes with its
        // unchanged stock.
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.first().invQty, QStringLiteral("9"));
    }

    void warehouseNoticeCoversTheBody_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("several warehouses") << 2 << "多仓用户暂不支持批量修改库存";
        QTest::newRow("type not known") << -1 << "加载失败";
    }
    void warehouseNoticeCoversTheBody()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        if (type == -1) {
            // A failed query keeps the last type, so a reply of a shop without a type reads -1.
            setWareType(-1);
        } else {
            setWareType(type);
        }
        insertProduct("I1", {{"cmmdtyType", "00"}, {"invQty", "1"}});
        auto *dialog = new CMInventoryTipsWindow(QStringLiteral("CommodityInventoryTipsWindow"));
        dialog->setTableWidgetData(products({"I1"}));
        dialog->show();
        auto *notice = dialog->findChild<CMParallelwaretipwindow *>();
        QVERIFY(notice->isVisible());
        // The table is not merely covered: it is created only once the type allows editing, so
        // finding one is the sign that the editing body is there.
        QVERIFY(!dialog->findChild<CMTableView *>());
        auto *label = notice->findChild<QLabel *>(QStringLiteral("contenLabel"));
        QVERIFY(label->text().contains(text));
        // The product code has reached the notice through the dialog, as the link to the online
        // editor appears only with one.
        if (type == 2)
            QVERIFY(label->text().contains(QStringLiteral("href='onlineedit'")));
        // The fake's answer is set before the link is pressed, because the press sends the query.
        // The label turns to loading at once; the table and the new type in goodsApi come with the
        // reply.
        if (type == -1) {
            // Asked again from the notice, a single-warehouse answer reveals the editing body.
            GoodsRoad::market().goods().setParallelWareType(0);
            emit label->linkActivated(QStringLiteral("reload"));
            QCOMPARE(label->text(), QStringLiteral("加载中..."));
            QTRY_VERIFY_WITH_TIMEOUT(dialog->findChild<CMTableView *>(), 10000);
            QVERIFY(!notice->isVisible());
            QCOMPARE(goodsApi::getInstance()->getParallelWareType(), 0);
        }
        delete dialog;
    }

    void warehouseTypeAskedAgainWaitsForItsAnswer_data()
    {
        QTest::addColumn<FakeReply>("answer");
        QTest::addColumn<bool>("body"); // else the notice fails again
        // The held reply is the success case: it stays open until the test releases it and then
        // gives type 0. Status 500 ends the request without a type.
        QTest::newRow("slow single warehouse") << FakeReply::held() << true;
        QTest::newRow("server error") << FakeReply::httpStatus(500) << false;
    }
    // Asked again from the notice, the type is waited for until its own request ends.
    void warehouseTypeAskedAgainWaitsForItsAnswer()
    {
        QFETCH(FakeReply, answer);
        QFETCH(bool, body);
        FakeMarket &fake = GoodsRoad::market();
        setWareType(-1);
        fake.goods().setParallelWareType(0);
        insertProduct("I2", {{"cmmdtyType", "00"}, {"invQty", "1"}});
        auto *dialog = new CMInventoryTipsWindow(QStringLiteral("CommodityInventoryTipsWindow"));
        // The held reply is released even when a check fails, so it does not linger in the shared
        // fake, and only then is the dialog deleted.
        const auto cleanup = qScopeGuard([&fake, dialog] {
            fake.releaseHeld();
            delete dialog;
        });
        dialog->setTableWidgetData(products({"I2"}));
        dialog->show();
        auto *notice = dialog->findChild<CMParallelwaretipwindow *>();
        auto *label = notice->findChild<QLabel *>(QStringLiteral("contenLabel"));
        // Queued after the dialog has opened with type -1, so that it is the query from the link
        // that takes this answer.
        fake.queueReply(GoodsRoutes::wareTypePath, answer);
        emit label->linkActivated(QStringLiteral("reload"));
        // The request must be on its way before the timers are forced, or their firing would say
        // nothing about waiting for an answer.
        QVERIFY(fake.waitForRequests(GoodsRoutes::wareTypePath));
        // However long it takes: the dialog's own timers run out, and still it loads.
        for (QTimer *timer : dialog->findChildren<QTimer *>()) {
            if (timer->isActive() && timer->interval() >= 1000)
                timer->start(0);
        }
        // The restarted timers fire in these passes; the second pass also handles events that
        // their slots have posted.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (body) {
            // The timers have run out while the reply is still held, and the label must not have
            // turned to a failure.
            QCOMPARE(label->text(), QStringLiteral("加载中..."));
            // The fake records a request before it holds it: released once it is held.
            QTRY_VERIFY(fake.heldCount() > 0);
            fake.releaseHeld();
            QTRY_VERIFY_WITH_TIMEOUT(dialog->findChild<CMTableView *>(), 10000);
            QVERIFY(!notice->isVisible());
        } else {
            // The failed request brings back the notice with its reload link, so the user can ask
            // once more, and no editing body is built.
            QTRY_VERIFY(label->text().contains(QStringLiteral("href='reload'")));
            QVERIFY(!dialog->findChild<CMTableView *>());
        }
    }
};

TORAVI_TEST_CLASS(BatchPriceInventoryTest)
#include "BatchPriceInventoryTest.moc"
