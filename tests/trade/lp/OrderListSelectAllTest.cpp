/*
 * Runs select-all on the regular and the LP order list through one test body. Each list is wrapped
 * in an OrderList, a set of closures over its own view: regularList and lpList supply how ticked
 * rows are read, and withCommonDrives adds the calls that both view classes spell alike. A data
 * row picks the list and the way of selecting. The test loads the list, waits for its rows,
 * selects all and compares ticks, header box and selection, then clears them and selects again
 * while the list is busy.
 */
#include "LpListFixture.h"
#include "mainframe/EditCommand.h"
#include "tests/support/TestSupport.h"
#include "trade/manager/BusinessManagerHeadView.h"
#include "trade/manager/BusinessManagerTableModel.h"
#include "trade/manager/BusinessManagerTableView.h"
#include "trade/manager/LpTradeManagerHeadView.h"
#include "trade/manager/LpTradeManagerTableModel.h"
#include "trade/manager/LpTradeManagerTableview.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace LpListFixture;

namespace {
// An order list as the test reads and drives it.
struct OrderList
{
    std::unique_ptr<QTableView> view;
    std::function<bool()> everyRowTicked; // and the list's checked items say so
    std::function<bool()> anyRowTicked;
    std::function<bool()> headerTicked;
    std::function<void(bool)> setBusy;
    std::function<void()> untickAll; // as the header's box does
};

// What both lists answer alike.
template<typename View> OrderList withCommonDrives(OrderList list, View *view)
{
    // The closures hold the bare view pointer, which list.view owns, so they may be called only
    // while the OrderList lives.
    list.anyRowTicked = [view] {
        return view->tableModel()->hasCheckedItems();
    };
    list.headerTicked = [view] {
        return view->frozenHeader()->checked();
    };
    list.setBusy = [view](bool busy) {
        view->tableModel()->setBusy(busy);
    };
    // Rows and header box are cleared by separate calls, which takes back what the first
    // select-all ticked in both places.
    list.untickAll = [view] {
        view->onHeaderCheck(false);
        view->frozenHeader()->setChecked(false);
    };
    return list;
}

OrderList regularList()
{
    auto *view = new BusinessManagerTableView;
    OrderList list;
    list.view.reset(view);
    list.everyRowTicked = [view] {
        BusinessManagerTableModel *model = view->tableModel();
        // An empty model passes this loop, so the test waits for rows before it asks. After the
        // loop, all starts as false and must be set by getCheckedItems.
        for (int row = 0; row < model->rowCount(); ++row) {
            if (!model->item(row).isChecked)
                return false;
        }
        bool all = false;
        QStringList codes;
        view->getCheckedItems(all, codes);
        return all;
    };
    return withCommonDrives(std::move(list), view);
}

OrderList lpList()
{
    auto *view = new LpTradeManagerTableview;
    OrderList list;
    list.view.reset(view);
    list.everyRowTicked = [view] {
        LpTradeManagerTableModel *model = view->tableModel();
        // The LP rows are read through the model's check state in column 0, not through an item
        // field as in the regular list.
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->data(model->index(row, 0), Qt::CheckStateRole) != QVariant(Qt::Checked))
                return false;
        }
        return model->allChecked;
    };
    return withCommonDrives(std::move(list), view);
}
} // namespace

// Ctrl+A and 编辑 › 全选 on the two order lists, regular and LP: every row ticked as the
// header's 全选 does, and nothing while the list is busy.
class OrderListSelectAllTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepare(); }
    void init()
    {
        QVERIFY(setRules(receiverRules()));
        QVERIFY(useOrders(receiverOrders(25)));
    }
    void cleanup() { setMergeSwitch(false); }

    void selectAllTicksEveryRowAsTheHeaderBoxDoes_data()
    {
        QTest::addColumn<bool>("lp");
        QTest::addColumn<bool>("byMenu"); // 编辑 › 全选, else Ctrl+A on the list
        QTest::newRow("regular, Ctrl+A") << false << false;
        QTest::newRow("regular, 编辑 全选") << false << true;
        QTest::newRow("LP, Ctrl+A") << true << false;
        QTest::newRow("LP, 编辑 全选") << true << true;
    }
    void selectAllTicksEveryRowAsTheHeaderBoxDoes()
    {
        QFETCH(bool, lp);
        QFETCH(bool, byMenu);
        OrderList list = lp ? lpList() : regularList();
        QTableView *view = list.view.get();
        view->resize(1400, 500);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        if (lp)
            static_cast<LpTradeManagerTableview *>(view)->fresh();
        else
            static_cast<BusinessManagerTableView *>(view)->fresh();
        // More than one row is awaited, so that ticking a single row cannot pass for select-all.
        QTRY_VERIFY(view->model()->rowCount() > 1);
        const auto selectAll = [&] {
            if (byMenu)
                QVERIFY(EditCommand::apply(view, EditCommand::SelectAll));
            else
                QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        };
        selectAll();
        QVERIFY(list.everyRowTicked());
        QVERIFY(list.headerTicked());
        // selectedRows counts a row when all its columns are selected, so a selection of single
        // cells would fall short of the row count.
        QCOMPARE(view->selectionModel()->selectedRows().size(), view->model()->rowCount());

        // While the list is busy its 全选 is off: nothing is ticked, nothing looks chosen.
        list.untickAll();
        view->clearSelection();
        list.setBusy(true);
        selectAll();
        // Busy is lifted before the checks, so an empty result means that select-all was refused,
        // not that a busy list withholds its ticks.
        list.setBusy(false);
        QVERIFY(!list.anyRowTicked());
        QVERIFY(view->selectionModel()->selectedRows().isEmpty());
    }
};

TORAVI_TEST_CLASS(OrderListSelectAllTest)
#include "OrderListSelectAllTest.moc"
