/*
 * Tries the three dialogs that edit one text of the selected products, the title, the selling
 * point or the merchant code, in the steps a user takes: fill the table, choose a mode, type the
 * texts, preview, save. make and setRule let one table of cases run against different dialogs. The
 * results are read from the product tables, the sendUpdateDate signal and whether the dialog is
 * still there. A dialog that has saved deletes itself, so the cases hold it in a QPointer and wait
 * for null; one that stays open is saved again or deleted by the test. Products have to be stored
 * before they are handed to a dialog, and init empties the tables before each data row.
 */
#include "BatchFixture.h"
#include "commodity/batch/CMBusinessCodeTipsWindow.h"
#include "commodity/batch/CMBusinessTittleTipsWindow.h"
#include "commodity/batch/CMSellingPointTipsWindow.h"
#include "commodity/data/CMSaveLocalDate.h"
#include "commodity/kit/CMOverRangePromptWindow.h"
#include "commodity/kit/CMTableView.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QValidator>

#include <memory>

using namespace BatchFixture;
using namespace GoodsStoreFixture;

// Needed to keep the reported list in the spy's QVariant and to read it back with value<>().
Q_DECLARE_METATYPE(QList<mainCommidityStr>)

namespace {
// Pairs a dialog with the mainProductInfo column that its text is stored in, so a case can insert
// and read back the right column whatever the kind.
struct Dialog
{
    // Turns null when the dialog deletes itself, which is how the cases see that a save has ended.
    QPointer<CMTextBatchTipsWindow> window;
    QString column;
};

// Any kind other than "title" and "sellPoint" gives the merchant code dialog; the tables below use
// "code" for it. The dialog has no parent and belongs to the caller.
Dialog make(const QString &kind)
{
    if (kind == "title")
        return {new CMBusinessTittleTipsWindow(QStringLiteral("CommodityBusinessTittleTipsWindow")),
                QStringLiteral("cmTitle")};
    if (kind == "sellPoint")
        return {new CMSellingPointTipsWindow(QStringLiteral("CommoditySellingPointTipsWindow")),
                QStringLiteral("sellPoint")};
    return {new CMBusinessCodeTipsWindow(QStringLiteral("CommodityBusinessCodeTipsWindow")),
            QStringLiteral("supplierCmCode")};
}

// mode: "add", "replace" or "cover"; texts: prefix, suffix, find, replacement, new value.
void setRule(QWidget *dialog, const QString &mode, bool prefixOn, bool suffixOn, QStringList texts)
{
    // Any mode other than "add" and "replace" is taken as 覆盖.
    clickText(dialog,
              mode == "add"           ? QStringLiteral("增加")
                  : mode == "replace" ? QStringLiteral("替换")
                                      : QStringLiteral("覆盖"));
    // A click toggles the box, so true on a box already ticked would untick it. The test that
    // calls setRule twice on one dialog passes false both times.
    if (prefixOn)
        byText<QCheckBox>(dialog, QStringLiteral("前缀:"))->click();
    if (suffixOn)
        byText<QCheckBox>(dialog, QStringLiteral("后缀:"))->click();
    // The edits are told apart by their position alone: 0 prefix, 1 suffix, 2 find, 3 replacement,
    // 4 new value. The count catches an edit that was added or removed. A failed check here
    // returns from setRule only, and the calling test goes on.
    const QList<QLineEdit *> edits = dialog->findChildren<QLineEdit *>();
    QCOMPARE(edits.size(), 5);
    // value(i) gives an empty string past the end of the list, so a short list such as {"", "-X"}
    // sets the suffix and empties the other four edits.
    for (int i = 0; i < 5; ++i)
        edits.at(i)->setText(texts.value(i));
}

} // namespace

class BatchTextDialogTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Registers the type by name at run time, for the spies on sendUpdateDate.
        qRegisterMetaType<QList<mainCommidityStr>>();
        login();
    }
    // Runs before each data row and not just once per test, so the rows can use the same product
    // codes.
    void init() { clearTables(); }

    void ruleTableOnTheStore_data()
    {
        // before and after hold one value per product, in the same order. reported is the number
        // of products that must be in the signal and marked as modified; 0 means that no signal
        // may come at all.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("prefixOn");
        QTest::addColumn<bool>("suffixOn");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("reported");

        QTest::newRow("title add prefix and suffix")
            << "title"
            << "add" << true << true << QStringList {"新", "款"} << QStringList {"衬衫", "外套"}
            << QStringList {"新衬衫款", "新外套款"} << 2;
        // A ticked box with an empty text leaves the values as they are, and a product whose value
        // stays the same is neither stored nor reported.
        QTest::newRow("title add ticked empty prefix changes nothing")
            << "title"
            << "add" << true << false << QStringList {} << QStringList {"衬衫", "外套"}
            << QStringList {"衬衫", "外套"} << 0;
        // The find text is a regular expression: the dot matches each character in turn, so ab
        // becomes xx and c becomes x.
        QTest::newRow("title replace single dot replaces every character")
            << "title"
            << "replace" << false << false << QStringList {"", "", ".", "x"}
            << QStringList {"ab", "c"} << QStringList {"xx", "x"} << 2;
        // \\1 puts back what the group matched: 满10元 becomes 满10块. 包邮 has no match, stays as it is
        // and is left out of the report.
        QTest::newRow("selling point replace keeps the captured group")
            << "sellPoint"
            << "replace" << false << false << QStringList {"", "", "(\\d+)元", "\\1块"}
            << QStringList {"满10元", "包邮"} << QStringList {"满10块", "包邮"} << 1;
        // An empty find does not match between characters; it stands for an empty value. So ""
        // becomes 热卖, while 包邮 stays.
        QTest::newRow("selling point empty find fills only empty values")
            << "sellPoint"
            << "replace" << false << false << QStringList {"", "", "", "热卖"}
            << QStringList {"", "包邮"} << QStringList {"热卖", "包邮"} << 1;
        // The second product already has 新品. Covering it with the same text is no change, so one
        // product is reported and not two.
        QTest::newRow("selling point cover")
            << "sellPoint"
            << "cover" << false << false << QStringList {"", "", "", "", "新品"}
            << QStringList {"旧", "新品"} << QStringList {"新品", "新品"} << 1;
        // The suffix also goes onto an empty code: M1 becomes M1-B and "" becomes -B.
        QTest::newRow("merchant code suffix only")
            << "code"
            << "add" << false << true << QStringList {"", "-B"} << QStringList {"M1", ""}
            << QStringList {"M1-B", "-B"} << 2;
        // A text counts only while its box is ticked, so the P typed here has no effect.
        QTest::newRow("merchant code prefix typed but unticked stores nothing")
            << "code"
            << "add" << false << false << QStringList {"P"} << QStringList {"M1", "M2"}
            << QStringList {"M1", "M2"} << 0;
        QTest::newRow("merchant code add with both texts empty saves nothing")
            << "code"
            << "add" << true << true << QStringList {} << QStringList {"M1", "M2"}
            << QStringList {"M1", "M2"} << 0;
        QTest::newRow("merchant code replace with both texts empty saves nothing")
            << "code"
            << "replace" << false << false << QStringList {} << QStringList {"M1", "M2"}
            << QStringList {"M1", "M2"} << 0;
    }
    void ruleTableOnTheStore()
    {
        QFETCH(QString, kind);
        QFETCH(QString, mode);
        QFETCH(bool, prefixOn);
        QFETCH(bool, suffixOn);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(int, reported);

        Dialog dialog = make(kind);
        QStringList codes;
        for (int i = 0; i < before.size(); ++i) {
            // The codes P0, P1 and so on follow the index, so before, codes and after can be read
            // with the same i.
            codes.append(QStringLiteral("P%1").arg(i));
            // For the title kind cmTitle is named twice, both times with the same value, so the
            // title is the same whichever entry counts. The other kinds get a fixed title.
            insertProduct(codes.last(),
                          {{dialog.column, before.at(i)},
                           {"cmmdtyType", "00"},
                           {"isModified", "0"},
                           {"cmTitle", dialog.column == "cmTitle" ? before.at(i) : "标题"}});
        }
        dialog.window->setTableWidgetText(products(codes));
        // The spy keeps what it has recorded after the dialog is gone, so it can be read below.
        QSignalSpy reports(dialog.window.data(), &CMTextBatchTipsWindow::sendUpdateDate);
        dialog.window->show();
        setRule(dialog.window, mode, prefixOn, suffixOn, texts);
        // The preview comes first to show that it does not change what the save then stores and
        // reports.
        button(dialog.window, "previewBtn")->click();
        button(dialog.window, "saveBtn")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.window, 10000);

        // When nothing changed there is no signal, not one with an empty list.
        QCOMPARE(reports.count(), reported ? 1 : 0);
        if (reported) {
            const auto list = reports.first().first().value<QList<mainCommidityStr>>();
            QCOMPARE(list.size(), reported);
            for (const mainCommidityStr &product : list)
                QCOMPARE(product.isModified, QStringLiteral("1"));
        }
        // Counted in the store and compared with reported, so a product that was written without
        // being reported, or the reverse, makes the case fail.
        int modified = 0;
        for (int i = 0; i < codes.size(); ++i) {
            QCOMPARE(mainValue(codes.at(i), dialog.column), after.at(i));
            modified += mainValue(codes.at(i), "isModified") == "1";
        }
        QCOMPARE(modified, reported);
    }

    void blankingARequiredTextIsRefused_data()
    {
        // The merchant code has no row here, as it may be emptied once the user agrees;
        // emptyCoverAsksBeforeClearingCodes covers that.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("message");
        QTest::newRow("title cover with nothing")
            << "title"
            << "cover" << QStringList {} << "商品标题不能为空，无法保存";
        // The dot matches each character and the replacement is empty, so nothing remains of 旧值.
        // It is the resulting value that is refused, although a find text was typed.
        QTest::newRow("title replace that removes every character")
            << "title"
            << "replace" << QStringList {"", "", "."} << "商品标题不能为空，无法保存";
        QTest::newRow("selling point cover with nothing")
            << "sellPoint"
            << "cover" << QStringList {} << "卖点不能为空，无法保存";
    }
    void blankingARequiredTextIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, mode);
        QFETCH(QStringList, texts);
        QFETCH(QString, message);
        Dialog dialog = make(kind);
        insertProduct("P0", {{dialog.column, "旧值"}, {"cmmdtyType", "00"}, {"isModified", "0"}});
        insertProduct("P1", {{dialog.column, "另一个"}, {"cmmdtyType", "00"}, {"isModified", "0"}});
        dialog.window->setTableWidgetText(products({"P0", "P1"}));
        QSignalSpy reports(dialog.window.data(), &CMTextBatchTipsWindow::sendUpdateDate);
        dialog.window->show();
        setRule(dialog.window, mode, false, false, texts);
        button(dialog.window, "saveBtn")->click();
        // Refused in place: the dialog stays open to be corrected, and nothing is stored.
        QVERIFY(dialog.window);
        QVERIFY(dialog.window->isVisible());
        QVERIFY(byText<QLabel>(dialog.window, message));
        // The button must be usable again, as the second try below needs it.
        QVERIFY(button(dialog.window, "saveBtn")->isEnabled());
        QCOMPARE(reports.count(), 0);
        QCOMPARE(mainValue("P0", dialog.column), QStringLiteral("旧值"));
        QCOMPARE(mainValue("P1", dialog.column), QStringLiteral("另一个"));
        QCOMPARE(count("mainProductInfo", "isModified = '1'"), 0);

        // A value typed in then goes through.
        setRule(dialog.window, "cover", false, false, {"", "", "", "", "新值"});
        button(dialog.window, "saveBtn")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.window, 10000);
        QCOMPARE(mainValue("P0", dialog.column), QStringLiteral("新值"));
        QCOMPARE(mainValue("P1", dialog.column), QStringLiteral("新值"));
    }

    // Covering with an empty code wipes the codes of the ticked goods and their SKUs: only
    // after the question, and only on 是.
    void emptyCoverAsksBeforeClearingCodes_data()
    {
        // answer is the object name of the button to press in the prompt: saveBtn for 是, cancelBtn
        // for 否.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("是 clears") << QByteArray("saveBtn") << true;
        QTest::newRow("否 keeps every code and the dialog") << QByteArray("cancelBtn") << false;
    }
    void emptyCoverAsksBeforeClearingCodes()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, cleared);
        // G1 is of type 01 and has a SKU with a code of its own, N1 is of type 00 and has none.
        // Clearing has to reach all three codes, and refusing has to keep all three.
        insertProduct("G1", {{"cmmdtyType", "01"}, {"supplierCmCode", "G"}, {"isModified", "0"}});
        insertChild("G1", "S1", {{"subSupplierCmCode", "a"}});
        insertProduct("N1", {{"cmmdtyType", "00"}, {"supplierCmCode", "N"}, {"isModified", "0"}});
        auto *dialog
            = new CMBusinessCodeTipsWindow(QStringLiteral("CommodityBusinessCodeTipsWindow"));
        QPointer<CMBusinessCodeTipsWindow> guard(dialog);
        dialog->setTableWidgetText(products({"G1", "N1"}));
        QSignalSpy reports(dialog, &CMTextBatchTipsWindow::sendUpdateDate);
        dialog->show();
        setRule(dialog, "cover", false, false, {});
        // Has to exist before the click, because the question comes up and is answered while the
        // click is still running. It gets a plain char pointer, which stays valid as answer lives
        // until the end of the test.
        const PromptAnswer question(answer.constData());
        button(dialog, "saveBtn")->click();
        QCOMPARE(*question,
                 QStringLiteral("新商家编码为空，保存后将清空所选商品的商家编码，是否继续？"));
        if (cleared) {
            QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
            QCOMPARE(reports.count(), 1);
            // A null QString equals an empty one, so this holds for a column that is empty as well
            // as for one that is NULL.
            QCOMPARE(mainValue("G1", "supplierCmCode"), QString());
            QCOMPARE(mainValue("N1", "supplierCmCode"), QString());
            QCOMPARE(childValue("S1", "subSupplierCmCode"), QString());
            QCOMPARE(count("mainProductInfo", "isModified = '1'"), 2);
            return;
        }
        // 否 ends the save before anything is written: the dialog stays and can be used again, and
        // product and SKU codes are as before.
        QVERIFY(guard);
        QVERIFY(guard->isVisible());
        QVERIFY(button(dialog, "saveBtn")->isEnabled());
        QCOMPARE(reports.count(), 0);
        QCOMPARE(mainValue("G1", "supplierCmCode"), QStringLiteral("G"));
        QCOMPARE(mainValue("N1", "supplierCmCode"), QStringLiteral("N"));
        QCOMPARE(childValue("S1", "subSupplierCmCode"), QStringLiteral("a"));
        QCOMPARE(count("mainProductInfo", "isModified = '1'"), 0);
        delete dialog;
    }

    void merchantCodeReachesTickedSkusOnly()
    {
        insertProduct("G1", {{"cmmdtyType", "01"}, {"supplierCmCode", "G"}});
        // spare1 holds JSON text beside the code; for the unticked S2 it is compared at the end.
        insertChild("G1", "S1", {{"subSupplierCmCode", "a"}, {"spare1", "{\"subPrice\":\"1\"}"}});
        insertChild("G1", "S2", {{"subSupplierCmCode", "b"}, {"spare1", "{\"subPrice\":\"2\"}"}});
        insertProduct("N1", {{"cmmdtyType", "00"}, {"supplierCmCode", "N"}});
        auto *dialog
            = new CMBusinessCodeTipsWindow(QStringLiteral("CommodityBusinessCodeTipsWindow"));
        QPointer<CMBusinessCodeTipsWindow> guard(dialog);
        dialog->setTableWidgetText(products({"G1", "N1"}));
        auto *table = dialog->findChild<CMTableView *>();
        // The lines are G1, S1, S2 and N1 in this order, a product followed by its SKUs, so index
        // 2 is S2.
        QCOMPARE(table->getTitleDataLst().size(), 4);
        QCOMPARE(table->getTitleDataLst().at(2), (QStringList {"规格S2", "checkbox1"}));
        // The model has ten rows although four are filled; an empty selection gives ten as well.
        QCOMPARE(table->model()->rowCount(), 10);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Untick the second SKU in the table as the user would.
        table->model()->setData(table->model()->index(2, 1), false, Qt::UserRole);
        setRule(dialog, "add", false, true, {"", "-X"});
        button(dialog, "saveBtn")->click();
        // Read straight after the click, while the table still exists; the dialog goes away later,
        // from the event loop. The unticked S2 keeps its place in the list with its old code b, so
        // the list still lines up with the table.
        QCOMPARE(table->getModifyValueDataLst(),
                 (QList<QStringList> {{"G-X"}, {"a-X"}, {"b"}, {"N-X"}}));
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
        QCOMPARE(mainValue("G1", "supplierCmCode"), QStringLiteral("G-X"));
        QCOMPARE(mainValue("N1", "supplierCmCode"), QStringLiteral("N-X"));
        QCOMPARE(childValue("S1", "subSupplierCmCode"), QStringLiteral("a-X"));
        QCOMPARE(childValue("S2", "subSupplierCmCode"), QStringLiteral("b"));
        // The row of the unticked SKU keeps its other columns as well.
        QCOMPARE(childValue("S2", "spare1"), QStringLiteral("{\"subPrice\":\"2\"}"));
    }

    void merchantCodeStoresOnlyWhatChanged_data()
    {
        // The find text is replaced by x, and each one fits a single code: "a" fits a1 of S1, "C"
        // fits C1 of N2. Case counts, as "a" must leave A1 of N1 alone.
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("changed");
        // The code of G1 itself does not change here. A change in one of its SKUs is enough for
        // the product to be stored, marked and reported.
        QTest::newRow("one SKU of the general-code product") << "a"
                                                             << "G1";
        QTest::newRow("a single product") << "C"
                                          << "N2";
    }
    void merchantCodeStoresOnlyWhatChanged()
    {
        QFETCH(QString, find);
        QFETCH(QString, changed);
        insertProduct("N1", {{"cmmdtyType", "00"}, {"supplierCmCode", "A1"}, {"isModified", "0"}});
        insertProduct("G1", {{"cmmdtyType", "01"}, {"supplierCmCode", "G1"}, {"isModified", "0"}});
        insertChild("G1", "S1", {{"subSupplierCmCode", "a1"}, {"subStock", "1"}});
        insertChild("G1", "S2", {{"subSupplierCmCode", "b1"}, {"subStock", "2"}});
        insertProduct("N2", {{"cmmdtyType", "00"}, {"supplierCmCode", "C1"}, {"isModified", "0"}});
        auto *dialog
            = new CMBusinessCodeTipsWindow(QStringLiteral("CommodityBusinessCodeTipsWindow"));
        QPointer<CMBusinessCodeTipsWindow> guard(dialog);
        dialog->setTableWidgetText(products({"N1", "G1", "N2"}));
        // Changed behind the dialog: a row the save rewrites would bring the old stocks back.
        sql("UPDATE childProductInfo SET subStock = '9'");
        QSignalSpy reports(dialog, &CMTextBatchTipsWindow::sendUpdateDate);
        dialog->show();
        setRule(dialog, "replace", false, false, {"", "", find, "x"});
        button(dialog, "saveBtn")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);

        // Three products were handed in, but the report holds just the one whose code changed.
        QCOMPARE(reports.count(), 1);
        const auto list = reports.first().first().value<QList<mainCommidityStr>>();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().productCode, changed);
        QCOMPARE(count("mainProductInfo", "isModified = '1'"), 1);
        QCOMPARE(mainValue(changed, "isModified"), QStringLiteral("1"));
        // Only the changed product got a pre-edit copy, that is only its row was written.
        QCOMPARE(count("mainProductInfoModify"), 1);
        QCOMPARE(count("mainProductInfoModify", "productCode = ?", {changed}), 1);
        QCOMPARE(childValue("S1", "subSupplierCmCode"),
                 changed == "G1" ? QStringLiteral("x1") : QStringLiteral("a1"));
        // S2 belongs to G1, but its code b1 matches neither find text. The 9 shows that its row is
        // not written again, even when its product is stored because of S1.
        QCOMPARE(childValue("S2", "subStock"), QStringLiteral("9"));
        QCOMPARE(mainValue("N2", "supplierCmCode"),
                 changed == "N2" ? QStringLiteral("x1") : QStringLiteral("C1"));
    }

    void limitCountsCharactersAndRefusalKeepsTheDialog_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("prompted");
        // 衬衫 has two characters, so 58 more make 60, which is the limit, and 59 more make 61. The
        // added character takes three bytes in UTF-8, so a limit counted in bytes would already
        // ask in the first row.
        QTest::newRow("exactly sixty passes") << QString(58, QChar(0x6B3E)) << false;
        QTest::newRow("sixty-one asks") << QString(59, QChar(0x6B3E)) << true;
    }
    void limitCountsCharactersAndRefusalKeepsTheDialog()
    {
        QFETCH(QString, suffix);
        QFETCH(bool, prompted);
        insertProduct("T1", {{"cmTitle", "衬衫"}, {"cmmdtyType", "00"}});
        auto *dialog
            = new CMBusinessTittleTipsWindow(QStringLiteral("CommodityBusinessTittleTipsWindow"));
        QPointer<CMBusinessTittleTipsWindow> guard(dialog);
        dialog->setTableWidgetText(products({"T1"}));
        dialog->show();
        setRule(dialog, "add", false, true, {"", suffix});
        // Must be in place before the click, as the question is answered while the save is being
        // started.
        TestSupport::Answers answers({Question::Answer::No});
        button(dialog, "saveBtn")->click();
        if (prompted) {
            // At least one question must come; how many is left open.
            QVERIFY(answers.asked() > 0);
            QVERIFY(guard);
            QVERIFY(guard->isVisible());
            QCOMPARE(mainValue("T1", "cmTitle"), QStringLiteral("衬衫"));
            // Shortened, the second Apply saves.
            dialog->findChildren<QLineEdit *>().at(1)->setText(QStringLiteral("款"));
            button(dialog, "saveBtn")->click();
            QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
            QCOMPARE(mainValue("T1", "cmTitle"), QStringLiteral("衬衫款"));
        } else {
            // The title of exactly 60 characters is saved. The questions are counted after the
            // dialog has gone, so one that came late in the save would show too.
            QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
            QCOMPARE(answers.asked(), 0);
            QCOMPARE(mainValue("T1", "cmTitle"), QStringLiteral("衬衫") + suffix);
        }
    }

    void formOfEachDialog_data()
    {
        // widths leaves out the last column, which is not checked. limit is the greatest number of
        // characters a value may have in that dialog.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("newValueLabel");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<int>("limit");

        // The title dialog uses a shorter header: its 商品标题 column already holds the value being
        // edited, so there is no 当前值 column.
        const QStringList four {"序号", "商品标题", "当前值", "修改后的值"};
        QTest::newRow("merchant code") << "code"
                                       << "批量修改-商家编码"
                                       << "新商家编码：" << four << QList<int> {60, 220, 220} << 30;
        QTest::newRow("title") << "title"
                               << "批量修改-商品标题"
                               << "新商品标题：" << QStringList {"序号", "商品标题", "修改后的值"}
                               << QList<int> {60, 313} << 60;
        QTest::newRow("selling point") << "sellPoint"
                                       << "批量修改-卖点"
                                       << "新卖点：" << four << QList<int> {60, 220, 220} << 45;
    }
    void formOfEachDialog()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, newValueLabel);
        QFETCH(QStringList, header);
        QFETCH(QList<int>, widths);
        QFETCH(int, limit);

        insertProduct("F1", {{"cmmdtyType", "00"}});
        Dialog dialog = make(kind);
        dialog.window->setTableWidgetText(products({"F1"}));
        QCOMPARE(dialog.window->windowTitle(), title);
        QVERIFY(byText<QLabel>(dialog.window, newValueLabel));
        auto *table = dialog.window->findChild<CMTableView *>();
        QCOMPARE(table->model()->columnCount(), header.size());
        for (int i = 0; i < header.size(); ++i)
            QCOMPARE(table->model()->headerData(i, Qt::Horizontal).toString(), header.at(i));
        for (int i = 0; i < widths.size(); ++i)
            QCOMPARE(table->columnWidth(i), widths.at(i));
        // The first entry is the text shown, and the rest are pairs of a name and its value:
        // number 1, productCode F1.
        QCOMPARE(table->getTitleDataLst().value(0),
                 (QStringList {"商品 F1", "number", "1", "productCode", "F1"}));

        // Prefix, suffix, replacement and new value take the limit; the find edit takes more.
        const QList<QLineEdit *> edits = dialog.window->findChildren<QLineEdit *>();
        QCOMPARE(edits.size(), 5);
        for (int i = 0; i < edits.size(); ++i) {
            // full has exactly as many characters as the limit, over has one more: 30 and 31 for
            // the merchant code.
            QString full(limit, QLatin1Char('a'));
            QString over(limit + 1, QLatin1Char('a'));
            // validate takes the text and the position by non-const reference, so both have to be
            // variables and not literals.
            int pos = 0;
            const QValidator *validator = edits.at(i)->validator();
            // Index 2 is the find edit, in the order that setRule uses. It has no validator, so
            // asking it to validate would go through a null pointer.
            if (i == 2) {
                QVERIFY(!validator);
                continue;
            }
            QVERIFY(validator);
            QCOMPARE(validator->validate(full, pos), QValidator::Acceptable);
            QVERIFY(validator->validate(over, pos) != QValidator::Acceptable);
        }
        delete dialog.window;
    }

    // The title dialog shows its new values in place of the current ones; the selling-point
    // dialog keeps the current value beside the new one.
    void previewShowsTheNewValues_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<QStringList>>("current");
        QTest::addColumn<QList<QStringList>>("modified");
        // The title dialog puts 新A where A was and leaves its list of modified values empty.
        QTest::newRow("title") << "title" << QList<QStringList> {{"新A"}, {"新B"}}
                               << QList<QStringList> {};
        // Here A stays in the list of current values and 新A goes into the list of modified ones.
        QTest::newRow("selling point") << "sellPoint" << QList<QStringList> {{"A"}, {"B"}}
                                       << QList<QStringList> {{"新A"}, {"新B"}};
    }
    void previewShowsTheNewValues()
    {
        QFETCH(QString, kind);
        QFETCH(QList<QStringList>, current);
        QFETCH(QList<QStringList>, modified);

        Dialog dialog = make(kind);
        insertProduct("V1", {{dialog.column, "A"}, {"cmmdtyType", "00"}});
        insertProduct("V2", {{dialog.column, "B"}, {"cmmdtyType", "00"}});
        dialog.window->setTableWidgetText(products({"V1", "V2"}));
        dialog.window->show();
        setRule(dialog.window, "add", true, false, {"新"});
        button(dialog.window, "previewBtn")->click();
        auto *table = dialog.window->findChild<CMTableView *>();
        QCOMPARE(table->getCurValueDataLst(), current);
        QCOMPARE(table->getModifyValueDataLst(), modified);
        QCOMPARE(table->getTitleDataLst().size(), 2);
        // The preview changes the table alone; the store still has the old value.
        QCOMPARE(mainValue("V1", dialog.column), QStringLiteral("A"));
        delete dialog.window;
    }

    // 否 on the over-range prompt: the title dialog stays open for another try, the
    // selling-point dialog closes; neither stores or reports anything.
    void overRangeRefusalPerDialog_data()
    {
        // staysOpen tells the two ways of handling 否 apart; the checks after the if are the same
        // for both.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("title") << "title" << 60 << true;
        QTest::newRow("selling point") << "sellPoint" << 45 << false;
    }
    void overRangeRefusalPerDialog()
    {
        QFETCH(QString, kind);
        QFETCH(int, limit);
        QFETCH(bool, staysOpen);

        Dialog dialog = make(kind);
        insertProduct("R1", {{dialog.column, "x"}, {"cmmdtyType", "00"}, {"isModified", "0"}});
        insertProduct("R2", {{dialog.column, "y"}, {"cmmdtyType", "00"}, {"isModified", "0"}});
        dialog.window->setTableWidgetText(products({"R1", "R2"}));
        QSignalSpy reports(dialog.window.data(), &CMTextBatchTipsWindow::sendUpdateDate);
        dialog.window->show();
        // The suffix fills its edit exactly to the limit, so its own length is allowed. Added to
        // the one character stored it makes limit + 1, that is 61 for the title and 46 for the
        // selling point, and the prompt comes.
        setRule(dialog.window, "add", false, true, {"", QString(limit, QChar(0x5356))});
        TestSupport::Answers answers({Question::Answer::No});
        button(dialog.window, "saveBtn")->click();
        QVERIFY(answers.asked() > 0);
        if (staysOpen) {
            QVERIFY(dialog.window);
            QVERIFY(dialog.window->isVisible());
            // A dialog that stays open must let the user save again.
            QVERIFY(button(dialog.window, "saveBtn")->isEnabled());
            delete dialog.window;
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!dialog.window, 10000);
        }
        QCOMPARE(reports.count(), 0);
        QCOMPARE(mainValue("R1", dialog.column), QStringLiteral("x"));
        QCOMPARE(mainValue("R2", dialog.column), QStringLiteral("y"));
        QCOMPARE(count("mainProductInfo", "isModified = '1'"), 0);
    }

    void cancelAfterTheFirstChunkStopsTheSave()
    {
        QStringList codes;
        // 25 products need more than one chunk of ten, so 15 are still to be saved when the first
        // chunk is done.
        for (int i = 0; i < 25; ++i) {
            codes.append(QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')));
            insertProduct(codes.last(), {{"sellPoint", "旧"}, {"cmmdtyType", "00"}});
        }
        auto *dialog
            = new CMSellingPointTipsWindow(QStringLiteral("CommoditySellingPointTipsWindow"));
        QPointer<CMSellingPointTipsWindow> guard(dialog);
        dialog->setTableWidgetText(products(codes));
        QSignalSpy reports(dialog, &CMTextBatchTipsWindow::sendUpdateDate);
        dialog->show();
        setRule(dialog, "cover", false, false, {"", "", "", "", "新"});
        button(dialog, "saveBtn")->click();
        // Connected after the dialog's own connection, so the dialog has counted the chunk.
        QMetaObject::Connection once;
        // once is captured by reference, as it gets its value only when connect returns. The slot
        // drops its own connection first, so a later chunk cannot press cancel again on a dialog
        // that may be gone by then.
        once = connect(
            CMSaveLocalDate::getInstance(), &CMSaveLocalDate::savedNum, this, [&, dialog] {
                disconnect(once);
                button(dialog, "cancelBtn")->click();
            });
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
        // Cancelling does not undo the first chunk: its ten products stay stored, and the report
        // names these and not all 25.
        QCOMPARE(reports.count(), 1);
        QCOMPARE(reports.first().first().value<QList<mainCommidityStr>>().size(), 10);
        // If the save were still running, another chunk would have time to be written here and the
        // counts below would go above ten.
        QTest::qWait(300);
        QCOMPARE(count("mainProductInfo", "sellPoint = '新'"), 10);
        QCOMPARE(count("mainProductInfo", "isModified = '1'"), 10);
    }

    void selectingNothingDisablesSaveAndPreview()
    {
        auto *dialog
            = new CMBusinessTittleTipsWindow(QStringLiteral("CommodityBusinessTittleTipsWindow"));
        // With no product there is nothing to save or to preview, so both buttons are off, and the
        // table shows its ten rows empty.
        dialog->setTableWidgetText({});
        QVERIFY(!button(dialog, "saveBtn")->isEnabled());
        QVERIFY(!button(dialog, "previewBtn")->isEnabled());
        QCOMPARE(dialog->findChild<CMTableView *>()->model()->rowCount(), 10);
        delete dialog;
    }
};

TORAVI_TEST_CLASS(BatchTextDialogTest)
#include "BatchTextDialogTest.moc"
