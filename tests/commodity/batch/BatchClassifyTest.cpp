/*
 * Drives the shop category dialog through its own widgets and reads the product rows back to see
 * what was stored. The tests start from emptied tables; open() writes the category tree, creates
 * the dialog and hands it the products, so a product has to be inserted before open() is called.
 * Ticked boxes become pairs of name and code, the chosen mode merges them with what the product
 * already holds, the preview shows the outcome in the table, and a save writes it, reports once
 * and destroys the dialog.
 */
#include "BatchFixture.h"
#include "commodity/batch/CMClassifyTipsWindow.h"
#include "commodity/kit/CMTableView.h"
#include "tests/support/TestSupport.h"
#include "widgets/controls/LightTextBackBox.h"

#include <QCheckBox>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTreeWidget>

using namespace BatchFixture;
using namespace GoodsStoreFixture;

namespace {
// A row names both levels, so a first-level category with two children takes two rows that repeat
// its name, code and sort. The seven values are bound in the column order of the statement.
void insertCategory(const QString &first,
                    const QString &firstCode,
                    int firstSort,
                    const QString &second,
                    const QString &secondCode,
                    int secondSort)
{
    sql(QStringLiteral("INSERT INTO shopCategoryInfo (account, firstCategoryName, "
                       "firstCategoryCode, firstCategorySort, secondCategoryName, "
                       "secondCategoryCode, secondCategorySort) VALUES (?,?,?,?,?,?,?)"),
        {QLatin1String(kAccount), first, firstCode, firstSort, second, secondCode, secondSort});
}

// The boxes carry one space on each side of the name, so 鞋 is looked up as " 鞋 ". The whole text
// has to match; the result is null when no box has it.
QCheckBox *box(QWidget *dialog, const QString &name)
{
    return byText<QCheckBox>(dialog, QStringLiteral(" %1 ").arg(name));
}

// Lays out 服装 (10) with the children 衬衫 (12) and 外套 (13), and 鞋 (20) without a child, for which
// the second name and code stay empty. The rows go in before the dialog is constructed. The dialog
// comes back unshown and belongs to the caller until a save destroys it.
CMClassifyTipsWindow *open(const QStringList &codes)
{
    insertCategory("服装", "10", 1, "衬衫", "12", 1);
    insertCategory("服装", "10", 1, "外套", "13", 2);
    insertCategory("鞋", "20", 2, "", "", 0);
    auto *dialog = new CMClassifyTipsWindow(QStringLiteral("CommodityClassifyTipsWindow"));
    dialog->setTableWidgetData(products(codes));
    return dialog;
}
} // namespace

// The expected codes below lean on the tree of open(): ticking 服装 yields 12, 13 and 10, the
// children ahead of their parent.
class BatchClassifyTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { login(); }
    void init() { clearTables(); }

    // A click on the parent ticks both children, unticking one child clears the parent, and
    // ticking the last missing child sets the parent again without a click on it.
    void tickingFollowsTheTreeAndPairsComeInTreeOrder()
    {
        insertProduct("A", {{"assortCode", ""}, {"assortName", ""}});
        CMClassifyTipsWindow *dialog = open({"A"});
        dialog->show();
        box(dialog, "服装")->click();
        QVERIFY(box(dialog, "衬衫")->isChecked());
        QVERIFY(box(dialog, "外套")->isChecked());
        box(dialog, "衬衫")->click();
        QVERIFY(!box(dialog, "服装")->isChecked());
        box(dialog, "衬衫")->click();
        QVERIFY(box(dialog, "服装")->isChecked());
        // 服装 is listed after its children because all of them are ticked; 鞋 was never ticked and
        // is absent. A child's name is its path joined with " > ", and the outer spaces belong to
        // the value.
        const QList<CMClassifyTipsWindow::Category> ticked = dialog->getTreeWidgetData();
        QCOMPARE(ticked.size(), 3);
        QCOMPARE(ticked.at(0), qMakePair(QStringLiteral(" 服装 > 衬衫 "), QStringLiteral("12")));
        QCOMPARE(ticked.at(1).second, QStringLiteral("13"));
        QCOMPARE(ticked.at(2), qMakePair(QStringLiteral(" 服装 "), QStringLiteral("10")));
        delete dialog;
    }

    // No products are needed here, so the code list is empty; the search works on the category
    // tree alone.
    void searchHighlightsAndExpands()
    {
        CMClassifyTipsWindow *dialog = open({});
        auto *tree = dialog->findChild<QTreeWidget *>();
        // Everything is closed first, so an open branch afterwards is the work of the search.
        tree->collapseAll();
        QLineEdit *search = dialog->findChildren<QLineEdit *>().first();
        search->setText(QStringLiteral("衬"));
        // 衬 occurs in 衬衫 only, so item 0 (服装) has to open to show its child while item 1 (鞋) stays
        // closed.
        QTest::keyClick(search, Qt::Key_Return);
        QVERIFY(tree->topLevelItem(0)->isExpanded());
        QVERIFY(!tree->topLevelItem(1)->isExpanded());
        delete dialog;
    }

    // Names reach the table in two forms: joined with commas, as downloaded, or with a ";" after
    // each name, as this dialog saves them. Only a ";" at the very end is dropped; the one between
    // two names and the spaces around them stay.
    void namesLoseOnlyATrailingSeparator_data()
    {
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("shown");
        QTest::newRow("name of the download") << "分类102"
                                              << "分类102";
        QTest::newRow("two names of the download") << "分类12,分类13"
                                                   << "分类12,分类13";
        QTest::newRow("saved by this dialog") << " 服装 > 衬衫 ; 鞋 ;"
                                              << " 服装 > 衬衫 ; 鞋 ";
        QTest::newRow("one saved name") << "分类102;"
                                        << "分类102";
        QTest::newRow("none") << ""
                              << "";
    }
    // Checks the same text twice, in the current column and in the new column, so both have to cut
    // the names the same way.
    void namesLoseOnlyATrailingSeparator()
    {
        QFETCH(QString, names);
        QFETCH(QString, shown);
        insertProduct("A", {{"assortCode", "102"}, {"assortName", names}});
        CMClassifyTipsWindow *dialog = open({"A"});
        auto *table = dialog->findChild<CMTableView *>();
        QCOMPARE(table->getCurValueDataLst().first().first(), shown);
        // Adding nothing previews the names unchanged.
        clickText(dialog, QStringLiteral("添加"));
        button(dialog, "previewBtn")->click();
        QCOMPARE(table->getModifyValueDataLst().first().first(), shown);
        delete dialog;
    }

    // Each row gives the stored codes and names before and after a save with 服装 ticked. Codes are
    // joined with "," and have no separator at the end, whereas names close with ";".
    void saveByMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("codesBefore");
        QTest::addColumn<QString>("namesBefore");
        QTest::addColumn<QString>("codesAfter");
        QTest::addColumn<QString>("namesAfter");
        QTest::newRow("replace") << "替换"
                                 << "20"
                                 << " 鞋 ;"
                                 << "12,13,10"
                                 << " 服装 > 衬衫 ; 服装 > 外套 ; 服装 ;";
        QTest::newRow("add skips codes already held") << "添加"
                                                      << "12"
                                                      << " 服装 > 衬衫 ;"
                                                      << "12,13,10"
                                                      << " 服装 > 衬衫 ; 服装 > 外套 ; 服装 ;";
        // "123" begins with "12" and "100" with "10", so a search for a piece of text would take
        // both as held and add 13 alone. Compared element by element, none of the three is there
        // and all are appended.
        QTest::newRow("add compares whole codes") << "添加"
                                                  << "123,100"
                                                  << "x;"
                                                  << "123,100,12,13,10"
                                                  << "x; 服装 > 衬衫 ; 服装 > 外套 ; 服装 ;";
        // Joining onto an empty text must not give ",12,13,10": the first new code starts the
        // list.
        QTest::newRow("add to a product without categories leaves no empty element")
            << "添加"
            << ""
            << ""
            << "12,13,10"
            << " 服装 > 衬衫 ; 服装 > 外套 ; 服装 ;";
    }
    void saveByMode()
    {
        QFETCH(QString, mode);
        QFETCH(QString, codesBefore);
        QFETCH(QString, namesBefore);
        QFETCH(QString, codesAfter);
        QFETCH(QString, namesAfter);
        insertProduct("A", {{"assortCode", codesBefore}, {"assortName", namesBefore}});
        CMClassifyTipsWindow *dialog = open({"A"});
        // The dialog destroys itself after a successful save, and the guard turns null at that
        // moment. The raw pointer must not be used past the wait below.
        QPointer<CMClassifyTipsWindow> guard(dialog);
        QSignalSpy reports(dialog, &CMBatchSaveTipsWindow::sendUpdateDate);
        dialog->show();
        clickText(dialog, mode);
        box(dialog, "服装")->click();
        button(dialog, "previewBtn")->click();
        // The preview leaves out the closing ";" that the stored names have, hence the expected
        // text less its last character.
        QCOMPARE(dialog->findChild<CMTableView *>()->getModifyValueDataLst().first().first(),
                 namesAfter.left(namesAfter.size() - 1));
        button(dialog, "saveBtn")->click();
        // The save ends in the event loop, which this wait keeps running; the rows are read only
        // once the dialog is gone.
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
        QCOMPARE(mainValue("A", "assortCode"), codesAfter);
        QCOMPARE(mainValue("A", "assortName"), namesAfter);
        QCOMPARE(mainValue("A", "isModified"), QStringLiteral("1"));
        QCOMPARE(reports.count(), 1);
    }

    // 替换 with nothing ticked removes every category of the ticked goods: only after the
    // question, and only on 是.
    void replacingWithNothingAsksFirst_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("是 clears") << QByteArray("saveBtn") << true;
        QTest::newRow("否 keeps the categories and the dialog") << QByteArray("cancelBtn") << false;
    }
    // No mode is clicked, so the save runs in the mode the dialog opens with. Two products are
    // taken, to see that the answer holds for both.
    void replacingWithNothingAsksFirst()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, cleared);
        insertProduct(
            "A", {{"assortCode", "12"}, {"assortName", " 服装 > 衬衫 ;"}, {"isModified", "0"}});
        insertProduct("B", {{"assortCode", "20"}, {"assortName", " 鞋 ;"}, {"isModified", "0"}});
        CMClassifyTipsWindow *dialog = open({"A", "B"});
        QPointer<CMClassifyTipsWindow> guard(dialog);
        QSignalSpy reports(dialog, &CMBatchSaveTipsWindow::sendUpdateDate);
        dialog->show();
        // Has to be in place before the click, because the question is asked while the click is
        // being handled.
        const PromptAnswer question(answer.constData());
        button(dialog, "saveBtn")->click();
        QCOMPARE(*question,
                 QStringLiteral("未选择店铺分类，保存后将清空所选商品的店铺分类，是否继续？"));
        if (cleared) {
            QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
            // Two products were changed, yet they go out in a single report.
            QCOMPARE(reports.count(), 1);
            QCOMPARE(mainValue("A", "assortCode"), QString());
            QCOMPARE(mainValue("B", "assortName"), QString());
            return;
        }
        // After 否 the dialog is as usable as before: still open, 保存 enabled, nothing reported and
        // neither product marked as modified.
        QVERIFY(guard);
        QVERIFY(guard->isVisible());
        QVERIFY(button(dialog, "saveBtn")->isEnabled());
        QCOMPARE(reports.count(), 0);
        QCOMPARE(mainValue("A", "assortCode"), QStringLiteral("12"));
        QCOMPARE(mainValue("B", "assortName"), QStringLiteral(" 鞋 ;"));
        QCOMPARE(count("mainProductInfo", "isModified = '1'"), 0);
        delete dialog;
    }
};

// The Q_OBJECT class is declared in a .cpp, so its moc file is included after it.
TORAVI_TEST_CLASS(BatchClassifyTest)
#include "BatchClassifyTest.moc"
