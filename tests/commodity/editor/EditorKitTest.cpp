/*
 * Checks the kit's table factories and the shop category tree of the other-info page. The category
 * tests store rows with insertCategory, let setupUI fill the tree, then find check boxes by their
 * text through boxOf and click them. The login comes first because the rows are stored under the
 * account's name, and init() empties the tables before each test, so a tree shows just the
 * categories its own test stored.
 */
#include "EditorFixture.h"
#include "tests/support/TestSupport.h"

#include "commodity/editor/CMOtherInfoWidget.h"
#include "commodity/kit/CMCommonCompont.h"
#include "widgets/controls/LightTextBackBox.h"
#include "widgets/tables/QCustomTableWidget.h"
#include "widgets/tables/QCustomTreeWidget.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidgetItem>

namespace {

// One row stands for one second-level category and repeats its parent's name, code and sort; a
// parent without children is a single row with the second-level values left at their defaults.
void insertCategory(const QString &firstName,
                    int firstCode,
                    int firstSort,
                    const QString &secondName = QString(),
                    const QString &secondCode = QString(),
                    int secondSort = 0)
{
    EditorFixture::sql(
        QStringLiteral("INSERT INTO shopCategoryInfo (account, firstCategoryName, "
                       "firstCategoryCode, firstCategorySort, secondCategoryName, "
                       "secondCategoryCode, secondCategorySort) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {EditorFixture::account(),
         firstName,
         firstCode,
         firstSort,
         secondName,
         secondCode,
         secondSort});
}

LightTextBackBox *boxOf(QTreeWidget *tree, const QString &text)
{
    // The first box with the text is returned, so a test needs different texts for all its
    // categories.
    for (LightTextBackBox *box : tree->findChildren<LightTextBackBox *>()) {
        if (box->text() == text)
            return box;
    }
    return nullptr;
}

} // namespace

class EditorKitTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void tableFactoriesSizeTheirTables();
    void kitTableDropsSelectionAndHidesScrollBars();
    void categoryTreeChecksAndSavesPaths();
    void categorySearchExpandsMatchingParents();
};

void EditorKitTest::initTestCase()
{
    QVERIFY(EditorFixture::loggedIn());
}

void EditorKitTest::init()
{
    EditorFixture::reset();
    // reset() leaves this table alone; rows of an earlier test would add branches to the tree.
    EditorFixture::sql(QStringLiteral("DELETE FROM shopCategoryInfo"));
}

void EditorKitTest::tableFactoriesSizeTheirTables()
{
    QWidget parent;
    QCustomTableWidget *plain = CMCommonCompont::getNonumberTableWidget(&parent, 3, 2);
    QCOMPARE(plain->minimumHeight(), 160);
    QVERIFY(plain->verticalHeader()->isHidden());
    QCOMPARE(plain->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCustomTableWidget *numbered = CMCommonCompont::getTableWidget(&parent, 2, 3, {});
    QVERIFY(numbered->horizontalHeader()->isHidden());
    // Row numbers start at 1 in the first column, so row index 1 reads 2.
    QCOMPARE(numbered->item(1, 0)->text(), QStringLiteral("2"));
    QCustomTableWidget *grid = CMCommonCompont::getTableProductWidget(&parent, 4, 4);
    QCOMPARE(grid->minimumHeight(), 160);
    QCOMPARE(grid->minimumWidth(), 680);
    QCOMPARE(grid->item(0, 0)->background().color(), QColor(248, 248, 248));
    // The flags are cast because textAlignment() returns an int and QCOMPARE wants the same type
    // on both sides.
    QCOMPARE(grid->item(0, 3)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    QVERIFY(grid->property("cmtable").toBool());
    QCOMPARE(CMCommonCompont::getFormatString(QStringLiteral("标题")),
             QStringLiteral("<style> span{ color: red; }</style><span>*</span>标题"));
}

void EditorKitTest::kitTableDropsSelectionAndHidesScrollBars()
{
    QWidget window;
    QCustomTableWidget *table = CMCommonCompont::getNonumberTableWidget(&window, 3, 2);
    // The factory sets the bar to always off, as the test above checks. It has to be allowed
    // again, or the enter event at the end could not bring it back.
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->autoHideScrollBar = true;
    window.resize(400, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    table->setFocus();
    table->selectRow(1);
    QVERIFY(table->selectionModel()->hasSelection());
    // The events are sent straight to the table, so the result doesn't hang on the real pointer or
    // on how the desktop moves the focus.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(table, &focusOut);
    QVERIFY(!table->selectionModel()->hasSelection());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(table, &leave);
    QVERIFY(table->verticalScrollBar()->isHidden());
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(table, &enter);
    QVERIFY(!table->verticalScrollBar()->isHidden());
}

void EditorKitTest::categoryTreeChecksAndSavesPaths()
{
    // Both Apple rows carry first-level code 1 and form one parent with two children.
    insertCategory(
        QStringLiteral("Apple"), 1, 1, QStringLiteral("Apple-1"), QStringLiteral("101"), 1);
    insertCategory(
        QStringLiteral("Apple"), 1, 1, QStringLiteral("Apple-2"), QStringLiteral("102"), 2);
    insertCategory(
        QStringLiteral("Berry"), 2, 2, QStringLiteral("Berry-1"), QStringLiteral("201"), 1);
    insertCategory(QStringLiteral("Cherry"), 3, 3);
    CMOtherInfoWidget page;
    // The stored text holds parent>child pairs, each ended by a semicolon; the tree's property
    // drops the last one.
    page.setupUI(QJsonObject {{QStringLiteral("assortCode"), QStringLiteral("1>101;2>201;")}});
    QCustomTreeWidget *tree = page.categoryTreeWidget();
    QVERIFY(tree);
    QCOMPARE(tree->property("assortCode").toString(), QStringLiteral("1>101;2>201"));
    QVERIFY(boxOf(tree, QStringLiteral("Apple"))->isChecked());
    QVERIFY(boxOf(tree, QStringLiteral("Berry-1"))->isChecked());
    QVERIFY(!boxOf(tree, QStringLiteral("Apple-2"))->isChecked());
    QJsonObject out;
    // 0 means nothing to save: the boxes still match the codes given to setupUI.
    QCOMPARE(page.getSaveDataJsonOnject(out, false), 0);
    // Unchecking the last checked child unchecks its parent.
    boxOf(tree, QStringLiteral("Berry-1"))->click();
    QVERIFY(!boxOf(tree, QStringLiteral("Berry"))->isChecked());
    boxOf(tree, QStringLiteral("Cherry"))->click();
    QCOMPARE(page.getSaveDataJsonOnject(out, false), 1);
    // Apple-1 and Cherry are checked now. A child is saved by its own code, 101 and not 1>101, and
    // Cherry, having no children, by its first-level code 3.
    QCOMPARE(out.value(QStringLiteral("assortCode")).toString(), QStringLiteral("101,3"));
    // A parent's click sets all its children.
    boxOf(tree, QStringLiteral("Apple"))->click();
    QVERIFY(!boxOf(tree, QStringLiteral("Apple-1"))->isChecked());
    // The click before unchecked Apple and with it Apple-1. This one checks the parent again and
    // takes along Apple-2, which was unchecked until now.
    boxOf(tree, QStringLiteral("Apple"))->click();
    QVERIFY(boxOf(tree, QStringLiteral("Apple-2"))->isChecked());
}

void EditorKitTest::categorySearchExpandsMatchingParents()
{
    insertCategory(
        QStringLiteral("Apple"), 1, 1, QStringLiteral("Green tea"), QStringLiteral("101"), 1);
    insertCategory(QStringLiteral("Berry"), 2, 2, QStringLiteral("Red"), QStringLiteral("201"), 1);
    CMOtherInfoWidget page;
    page.setupUI(QJsonObject {{QStringLiteral("assortCode"), QString()}});
    QCustomTreeWidget *tree = page.categoryTreeWidget();
    // Starts from a closed tree, so an open parent can only come from the search. The upper-case
    // text must find "Green tea", whatever the case.
    tree->collapseAll();
    auto *search = page.findChild<QLineEdit *>(QStringLiteral("categorySearchEdit"));
    search->setText(QStringLiteral("TEA"));
    QMetaObject::invokeMethod(search, "returnPressed");
    QVERIFY(tree->topLevelItem(0)->isExpanded());
    QVERIFY(!tree->topLevelItem(1)->isExpanded());
    // The search opens the parent of a match but doesn't check the match.
    QVERIFY(!boxOf(tree, QStringLiteral("Green tea"))->isChecked());
}

TORAVI_TEST_CLASS(EditorKitTest)
#include "EditorKitTest.moc"
