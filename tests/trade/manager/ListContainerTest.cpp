/*
 * Drives the order list widget through its slots and reads back the chosen table, the query
 * condition, the loaded rows and the guide bubble. The merchant type decides between the regular
 * and the LP table while the widget is built, so a test sets the type first and constructs the
 * widget after it. Category and search end up in one condition, yet a search or a reset must leave
 * the category alone. The merchant type lives in a process-wide object and the bubble's settings
 * in a file, so both are put back after each test.
 */
#include "OrderFixture.h"
#include "app/CommonData.h"
#include "tests/support/TestSupport.h"
#include "trade/manager/BusinessManagerTableModel.h"
#include "trade/manager/BusinessManagerTableView.h"
#include "trade/manager/BusinessManagerWidget.h"
#include "trade/manager/LpTradeManagerTableview.h"
#include "widgets/dialogs/CommonTipsWindow.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace {

void setMerchantType(const QString &type)
{
    // The user record is copied, changed in one field and stored again, so the other user fields
    // keep their values.
    userinfo_t user = CommonData::getInstance()->getUserInfo();
    user.supplierType = type;
    CommonData::getInstance()->setUserInfo(user);
}

// The codes come in row order, so comparing them checks the sorting as well as the selection.
QStringList codes(const BusinessManagerTableModel *model)
{
    QStringList list;
    for (const basicOrderInfo &row : model->rows)
        list.append(row.orderCode);
    return list;
}

} // namespace

// The order list container: the table by merchant type, searches and resets over a real store,
// and the LP merchants' guide bubble.
class ListContainerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void tableFollowsTheMerchantType_data();
    void tableFollowsTheMerchantType();
    void searchSetsTheFiveFieldsAndKeepsTheCategory();
    void resetClearsTheSearchOnly();
    void searchWithoutResultSaysSo_data();
    void searchWithoutResultSaysSo();
    void guideBubbleOpensOnceAtTheEndOfAWholeListLoad();
    void guideBubbleClosedByTheBarComesBack();
    void guideBubbleFollowsTheCategory_data();
    void guideBubbleFollowsTheCategory();
};

void ListContainerTest::initTestCase()
{
    // No test here writes orders, so one store serves the whole class.
    OrderFixture::useStandard();
}

void ListContainerTest::cleanup()
{
    // An empty type means the regular table. The tests that call regularTable() without setting a
    // type rely on this, as they would get null for an LP merchant.
    setMerchantType(QString());
    // The settings file outlives the widgets, and without its removal the next test would start
    // with what this one saved.
    QFile::remove(CommonTipsWindow::configFile());
}

void ListContainerTest::tableFollowsTheMerchantType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("lp");
    QTest::newRow("LP") << "LP" << true;
    // The type is compared with regard to case: "lp" gives the regular table.
    QTest::newRow("lower case") << "lp" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("other") << "C" << false;
}

void ListContainerTest::tableFollowsTheMerchantType()
{
    QFETCH(QString, type);
    QFETCH(bool, lp);
    setMerchantType(type);
    BusinessManagerWidget list;
    QCOMPARE(list.isLpTable(), lp);
    // One of the two accessors is null for either type, so callers have to ask isLpTable() or test
    // the pointer.
    QCOMPARE(list.lpTable() != nullptr, lp);
    QCOMPARE(list.regularTable() != nullptr, !lp);
    QTableView *table = list.getBusinessManagerTableView();
    QVERIFY(table);
    QCOMPARE(table->parentWidget(), list.findChild<QWidget *>(QStringLiteral("tableViewCustom")));
    // A new widget has already loaded its first page of 20 rows, without a call from the test.
    if (!lp)
        QCOMPARE(list.regularTable()->tableModel()->rowCount(), 20);
}

void ListContainerTest::searchSetsTheFiveFieldsAndKeepsTheCategory()
{
    BusinessManagerWidget list;
    BusinessManagerTableView *table = list.regularTable();
    // The category is set before the search so that the checks below can tell whether the search
    // kept it.
    list.onOrderStatusSelect({QStringLiteral("10,21"), QString(), QString()});
    table->setUpdateSubChecked(true);
    // One entry only: the others read as empty texts; the number also finds waybills.
    list.onqueryCondition({QString(), QStringLiteral("O09")});
    // The entries are read by position: buyer keyword, number, start time, end time. The number at
    // position 1 lands in both orderCode and expressno.
    const tranQueryCondition condition = table->getQueryCondition();
    QCOMPARE(condition.orderCode, QStringLiteral("O09"));
    QCOMPARE(condition.expressno, QStringLiteral("O09"));
    QVERIFY(condition.keyword.isEmpty());
    QVERIFY(condition.saleTimeStart.isEmpty());
    QVERIFY(condition.saleTimeEnd.isEmpty());
    QCOMPARE(condition.orderTotalStatus, QStringLiteral("10,21"));
    // The search must leave keepChecked off although setUpdateSubChecked(true) was called just
    // before it.
    QVERIFY(!table->tableModel()->keepChecked);
    // O04 carries the waybill number O09; O15 does too but is shipped.
    QCOMPARE(codes(table->tableModel()),
             (QStringList {QStringLiteral("O04"), QStringLiteral("O09")}));

    // The second search replaces the first one entirely. Its empty number takes O09 out of the
    // condition again, otherwise no buyer1 order would be found.
    list.onqueryCondition({QStringLiteral("buyer1"),
                           QString(),
                           OrderFixture::saleTime(20),
                           OrderFixture::saleTime(5)});
    // The condition is read anew because the earlier variable is a copy holding the first search.
    const tranQueryCondition timed = table->getQueryCondition();
    QCOMPARE(timed.keyword, QStringLiteral("buyer1"));
    QCOMPARE(timed.saleTimeStart, OrderFixture::saleTime(20));
    // The keyword matches part of a name, so "buyer1" also finds buyer10 and buyer12. The category
    // "10,21" still applies and keeps shipped orders such as O15 out.
    QCOMPARE(timed.saleTimeEnd, OrderFixture::saleTime(5));
    // buyer10 to buyer19 lie in the window; of those to ship, O11's buyer is another name.
    QCOMPARE(codes(table->tableModel()),
             (QStringList {QStringLiteral("O10"),
                           QStringLiteral("O12"),
                           QStringLiteral("O13"),
                           QStringLiteral("O14")}));
}

void ListContainerTest::resetClearsTheSearchOnly()
{
    BusinessManagerWidget list;
    BusinessManagerTableView *table = list.regularTable();
    list.onOrderStatusSelect({QStringLiteral("20"), QString(), QString()});
    // All four entries are filled, so each field checked after the reset really had something to
    // lose.
    list.onqueryCondition(
        {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("a"), QStringLiteral("b")});
    // No rows here proves that the search took effect, without which the reset would have nothing
    // to undo.
    QCOMPARE(table->tableModel()->rowCount(), 0);
    list.onresetQueryCondition();
    const tranQueryCondition condition = table->getQueryCondition();
    QVERIFY(condition.keyword.isEmpty());
    QVERIFY(condition.orderCode.isEmpty());
    QVERIFY(condition.expressno.isEmpty());
    QVERIFY(condition.saleTimeStart.isEmpty());
    QVERIFY(condition.saleTimeEnd.isEmpty());
    QCOMPARE(condition.orderTotalStatus, QStringLiteral("20"));
    // The rows are back too, so a reset reloads the table and does not merely empty the condition.
    QCOMPARE(codes(table->tableModel()),
             (QStringList {QStringLiteral("O15"), QStringLiteral("O16"), QStringLiteral("O17")}));
}

void ListContainerTest::searchWithoutResultSaysSo_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("regular") << "";
    QTest::newRow("LP") << "LP";
}

void ListContainerTest::searchWithoutResultSaysSo()
{
    QFETCH(QString, type);
    setMerchantType(type);
    BusinessManagerWidget list;
    list.resize(900, 500);
    // isVisible() is true only when the parents are shown as well, so the label checks need the
    // list on screen.
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    auto *label = list.findChild<QLabel *>(QStringLiteral("label_noMatch"));
    QVERIFY(label);
    QVERIFY(!label->isVisible());
    QTableView *table = list.getBusinessManagerTableView();
    // No order has this buyer, and the three entries left out count as empty.
    list.onqueryCondition({QStringLiteral("没有这个买家")});
    QCOMPARE(table->model()->rowCount(), 0);
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("没有符合条件的订单"));
    // Over the table's rows, below its header.
    const QRect rows = label->geometry();
    QVERIFY2(rows.top() >= table->horizontalHeader()->height(),
             qPrintable(QString::number(rows.top())));
    // A label taller than its size hint is stretched over the row area and not shrunk to its one
    // line of text.
    QVERIFY(rows.height() > label->sizeHint().height());
    // Orders again: the line goes.
    list.onqueryCondition({QStringLiteral("buyer1")});
    QVERIFY(table->model()->rowCount() > 0);
    QVERIFY(!label->isVisible());
    list.onqueryCondition({QString(), QStringLiteral("NONE")});
    QVERIFY(label->isVisible());
    list.onresetQueryCondition();
    QVERIFY(!label->isVisible());
    // A category without orders is no search: nothing is said.
    list.onOrderStatusSelect({QStringLiteral("99"), QString(), QString()});
    // The row count is 0 here just as after the failed searches, so the count alone cannot decide
    // whether the label shows.
    QCOMPARE(table->model()->rowCount(), 0);
    QVERIFY(!label->isVisible());
}

void ListContainerTest::guideBubbleOpensOnceAtTheEndOfAWholeListLoad()
{
    setMerchantType(QStringLiteral("LP"));
    BusinessManagerWidget list;
    list.resize(900, 500);
    list.show();
    // The bubble needs a first argument above zero together with a second argument of zero: (0,
    // 0), (1, 1) and (1, 2) leave it closed, and (1, 0) opens it.
    list.onDataFinished(0, 0);
    QVERIFY(!list.combineOrderTips());
    list.onDataFinished(1, 1);
    list.onDataFinished(1, 2);
    QVERIFY(!list.combineOrderTips());
    list.onDataFinished(1, 0);
    QPointer<CommonTipsWindow> tips = list.combineOrderTips();
    QVERIFY(tips);
    QVERIFY(tips->isVisible());
    // The list is the bubble's parent and so deletes it at the latest with itself.
    QCOMPARE(tips->parentWidget(), &list);
    // The bubble sits at the top, 250 pixels from the right edge: x is 650 at a width of 900 and
    // becomes 850 after the resize to 1100.
    QCOMPARE(tips->pos(), QPoint(900 - 250, 0));
    // Another load while it is open keeps the one bubble.
    list.onDataFinished(2, 0);
    QCOMPARE(list.combineOrderTips(), tips.data());
    // combineOrderTips() can return only one window, so the children are counted to catch a second
    // one left beside it.
    QCOMPARE(list.findChildren<CommonTipsWindow *>().size(), 1);
    list.resize(1100, 500);
    // The new position may come only with a later event, hence the wait.
    QTRY_COMPARE(tips->pos(), QPoint(1100 - 250, 0));
    // A regular merchant never gets it.
    setMerchantType(QString());
    BusinessManagerWidget regular;
    regular.onDataFinished(1, 0);
    QVERIFY(!regular.combineOrderTips());
}

void ListContainerTest::guideBubbleClosedByTheBarComesBack()
{
    setMerchantType(QStringLiteral("LP"));
    BusinessManagerWidget list;
    list.show();
    list.onDataFinished(1, 0);
    QPointer<CommonTipsWindow> tips = list.combineOrderTips();
    QVERIFY(tips);
    list.oncloseCombineOrderTips();
    QVERIFY(!list.combineOrderTips());
    // The list forgets the bubble at once, but the window itself may go later. Hidden or destroyed
    // are both accepted.
    QTRY_VERIFY(!tips || !tips->isVisible());
    QSettings settings(CommonTipsWindow::configFile(), QSettings::IniFormat);
    // A missing key also reads as false. Either way the next load opens a bubble again, so this
    // value does not hold it back.
    QVERIFY(!settings.value(QStringLiteral("CommonGuipage/TradeManagerMergeOrderTips/visible"))
                 .toBool());
    list.onDataFinished(1, 0);
    QVERIFY(list.combineOrderTips());
    // While the old window still exists the new one must have another address. Once it is
    // destroyed the QPointer is null and there is nothing left to compare.
    QVERIFY(list.combineOrderTips() != tips.data() || tips.isNull());
}

void ListContainerTest::guideBubbleFollowsTheCategory_data()
{
    QTest::addColumn<QStringList>("category");
    QTest::addColumn<bool>("shown");
    // The three texts are the status, the refund mark and the remark mark, as the row names show.
    QTest::newRow("to ship") << QStringList {"10,21", "", ""} << true;
    QTest::newRow("to ship with remarks") << QStringList {"10,21", "", "1"} << true;
    QTest::newRow("shipped") << QStringList {"20", "", ""} << true;
    // The status is 20 as in the row above, so it is the second text that hides the bubble.
    QTest::newRow("shipped in refund") << QStringList {"20", "1", ""} << false;
    QTest::newRow("all") << QStringList {"", "", ""} << false;
}

void ListContainerTest::guideBubbleFollowsTheCategory()
{
    QFETCH(QStringList, category);
    QFETCH(bool, shown);
    setMerchantType(QStringLiteral("LP"));
    BusinessManagerWidget list;
    list.show();
    list.onDataFinished(1, 0);
    QVERIFY(list.combineOrderTips());
    // A category that hides the bubble comes first. Otherwise the rows expecting it to be shown
    // would pass even if the next selection did nothing.
    list.onOrderStatusSelect({QStringLiteral("30"), QString(), QString()});
    // The bubble is hidden but not destroyed, so the pointer may still be used.
    QVERIFY(!list.combineOrderTips()->isVisible());
    list.onOrderStatusSelect(category);
    QCOMPARE(list.combineOrderTips()->isVisible(), shown);
}

TORAVI_TEST_CLASS(ListContainerTest)
#include "ListContainerTest.moc"
