/*
 * Drives one LpTradeManagerTableview through the clicks, keys, scrolls and download reports it
 * gets in use, then reads the outcome from its model, headers and tables. init() stores rules and
 * orders before it builds the view, because fresh() loads from what is stored at that moment. It
 * runs again for each data row, so no selection or check mark passes between rows. The merge
 * switch lives outside the view, so cleanup() has to turn it off. Tests of the merged view set the
 * switch first and then reload, as the grouping is taken up by the reload.
 */
#include "LpListFixture.h"
#include "tests/support/TestSupport.h"
#include "trade/manager/LpTradeManagerHeadView.h"
#include "trade/manager/LpTradeManagerTableModel.h"
#include "trade/manager/LpTradeManagerTableview.h"

#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace LpListFixture;

namespace {

// Matches the whole entry text exactly and gives null when nothing fits, so callers verify the
// pointers before use.
QAction *action(QMenu *menu, const QString &text)
{
    for (QAction *entry : menu->actions()) {
        if (entry->text() == text)
            return entry;
    }
    return nullptr;
}

// Opens the context menu and closes it as soon as it shows; true when it showed.
bool openMenu(LpTradeManagerTableview &view)
{
    bool shown = false;
    QMenu *menu = view.contextMenu();
    // Queued before the request so that it runs whether the call below blocks in an open menu or
    // returns at once. In the second case the menu is not visible and shown stays false.
    QTimer::singleShot(0, menu, [&shown, menu] {
        shown = menu->isVisible();
        menu->close();
    });
    view.onCustomContextMenuRequested(QPoint(20, 20));
    // Lets the timer fire when no menu opened. The lambda holds a reference to the local shown, so
    // it must have run before this function returns.
    QApplication::processEvents();
    return shown;
}

// The Select flag adds to what is selected, hence the clearing first. The Rows flag widens the one
// cell in column 2 to its whole row. An empty list leaves nothing selected.
void selectRows(LpTradeManagerTableview &view, const QList<int> &rows)
{
    view.clearSelection();
    for (int row : rows)
        view.selectionModel()->select(view.model()->index(row, 2),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

// The LP order list as a widget: the header box, the menu, Space, paging by scrolling, the
// operation column, tool tips and the ends of downloads.
class LpOrderViewTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepare(); }
    void init();
    void cleanup();

    void headerBoxTogglesInsideItsSpan_data();
    void headerBoxTogglesInsideItsSpan();
    void busyListOffersNoMenuAndNoHeaderBox();
    void menuEntriesFollowSelectionAndView();
    void spaceTogglesTheSelectedGroups();
    void scrollingPagesUnlessMerged_data();
    void scrollingPagesUnlessMerged();
    void categoryShowsTheOperationColumn_data();
    void categoryShowsTheOperationColumn();
    void categoryAndSearchOpenAtTheTop();
    void hintToolTip_data();
    void hintToolTip();
    void endOfRefreshSelectsTheRefreshedRows();
    void endOfUpdateKeepsTheCheckMarks();

private:
    // Built in init() and dropped in cleanup(); model() dereferences it, so it may be called only
    // between the two.
    std::unique_ptr<LpTradeManagerTableview> m_view;
    LpTradeManagerTableModel *model() const { return m_view->tableModel(); }
};

void LpOrderViewTest::init()
{
    QVERIFY(setRules(receiverRules()));
    QVERIFY(useOrders(receiverOrders(25)));
    m_view = std::make_unique<LpTradeManagerTableview>();
    m_view->resize(1200, 400);
    m_view->show();
    // Clicks, visibility checks and scroll ranges in the tests rely on a window that is really on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    m_view->fresh();
}

void LpOrderViewTest::cleanup()
{
    m_view.reset();
    setMergeSwitch(false);
}

// Offsets count from the left edge of section 0. The pairs 3/4 and 20/21 pin both ends of the
// span: 4 to 20 toggles, one pixel further out on either side does not.
void LpOrderViewTest::headerBoxTogglesInsideItsSpan_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("toggles");
    QTest::newRow("+3") << 3 << false;
    QTest::newRow("+4") << 4 << true;
    QTest::newRow("+20") << 20 << true;
    QTest::newRow("+21") << 21 << false;
}

void LpOrderViewTest::headerBoxTogglesInsideItsSpan()
{
    QFETCH(int, offset);
    QFETCH(bool, toggles);
    LpTradeManagerHeadView *header = m_view->frozenHeader();
    const int left = header->sectionViewportPosition(0);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(left + offset, 19));
    QCOMPARE(header->checked(), toggles);
    QCOMPARE(model()->allChecked, toggles);
    // Row 5 stands for the rows in general: the header box has to reach the rows' own check state,
    // not just the model's flag.
    QCOMPARE(model()->data(model()->index(5, 0), Qt::CheckStateRole),
             QVariant(toggles ? Qt::Checked : Qt::Unchecked));
}

void LpOrderViewTest::busyListOffersNoMenuAndNoHeaderBox()
{
    // A first argument of 0 reports a beginning and makes the list busy; 1 reports the end, as the
    // download tests below show.
    m_view->onDataFinished(0, 0);
    QVERIFY(model()->isBusy());
    LpTradeManagerHeadView *header = m_view->frozenHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(10, 19));
    QVERIFY(!header->checked());
    QVERIFY(!model()->allChecked);
    QVERIFY(!openMenu(*m_view));
    // The header box is drawn from the disabled images meanwhile.
    const QImage busy = header->grab(QRect(0, 0, 40, 38)).toImage();
    // Only the busy state changes between the two grabs, since the box was verified unchecked
    // before the first one. A difference between the images therefore comes from that state alone.
    model()->setBusy(false);
    header->freshCheckBoxShow();
    const QImage idle = header->grab(QRect(0, 0, 40, 38)).toImage();
    QVERIFY(busy != idle);
    QVERIFY(openMenu(*m_view));
}

void LpOrderViewTest::menuEntriesFollowSelectionAndView()
{
    QMenu *menu = m_view->contextMenu();
    QAction *check = action(menu, QStringLiteral("勾选"));
    QAction *uncheck = action(menu, QStringLiteral("取消勾选"));
    QAction *update = action(menu, QStringLiteral("更新勾选订单"));
    QAction *open = action(menu, QStringLiteral("打开交易详情"));
    QVERIFY(check && uncheck && update && open);

    // Two selected rows rule out opening the details, and with no order checked there is nothing
    // to update. Checking row 3 and selecting a single row then enables both entries.
    selectRows(*m_view, {1, 2});
    QVERIFY(openMenu(*m_view));
    QVERIFY(!open->isEnabled());
    QVERIFY(!update->isEnabled());
    QVERIFY(check->isEnabled() && uncheck->isEnabled());
    model()->setChecked({3}, true);
    selectRows(*m_view, {1});
    QVERIFY(openMenu(*m_view));
    QVERIFY(open->isEnabled());
    QVERIFY(update->isEnabled());

    // In the merged view a middle row of a group cannot be checked on its own.
    setMergeSwitch(true);
    m_view->fresh();
    QVERIFY(model()->isMergeOrder());
    selectRows(*m_view, {1});
    QVERIFY(openMenu(*m_view));
    QVERIFY(!check->isEnabled() && !uncheck->isEnabled());
    // Rows 0 to 2 are one group, so row 1 alone is a middle row. Row 3 begins the next group, and
    // having it in the selection is enough to enable both entries.
    selectRows(*m_view, {1, 3});
    QVERIFY(openMenu(*m_view));
    QVERIFY(check->isEnabled() && uncheck->isEnabled());
}

void LpOrderViewTest::spaceTogglesTheSelectedGroups()
{
    LpTradeManagerHeadView *header = m_view->frozenHeader();
    header->setChecked(true);
    const auto checked = [this](int row) {
        return model()->data(model()->index(row, 0), Qt::CheckStateRole) == Qt::Checked;
    };
    // Makes the selection mixed: row 1 is checked, row 0 is not. Space then checks both and leaves
    // the header box alone. With both checked, the next Space unchecks them and the header box
    // too.
    model()->setChecked({1}, true);
    selectRows(*m_view, {0, 1});
    m_view->onSpaceClicked();
    QVERIFY(checked(0) && checked(1));
    QVERIFY(header->checked());
    m_view->onSpaceClicked();
    QVERIFY(!checked(0) && !checked(1));
    QVERIFY(!header->checked());

    model()->setChecked({4}, true);
    header->setChecked(true);
    // With nothing selected Space clears only the header box; the mark on row 4 has to survive.
    m_view->clearSelection();
    m_view->onSpaceClicked();
    QVERIFY(checked(4));
    QVERIFY(!header->checked());
}

// All rows use 45 orders. Paged, the list starts with 20 and one scroll to the end makes it 40;
// merged, all 45 are there from the start and scrolling adds none.
void LpOrderViewTest::scrollingPagesUnlessMerged_data()
{
    QTest::addColumn<bool>("knownRules");
    QTest::addColumn<bool>("merged");
    QTest::addColumn<int>("rowsAfterScroll");
    QTest::newRow("switch off") << true << false << 40;
    QTest::newRow("merged") << true << true << 45;
    // The switch is on but no rule is known: the list pages as if it were off.
    QTest::newRow("switch on, no known rule") << false << false << 40;
}

void LpOrderViewTest::scrollingPagesUnlessMerged()
{
    QFETCH(bool, knownRules);
    QFETCH(bool, merged);
    QFETCH(int, rowsAfterScroll);
    if (!knownRules)
        QVERIFY(setRules(QJsonObject {{QStringLiteral("phonenum"), QStringLiteral("电话")}}));
    // The switch goes on in every case and is taken back only for "switch off". The case without a
    // known rule keeps it on, so there the missing rule alone prevents merging.
    setMergeSwitch(true);
    if (knownRules && !merged)
        setMergeSwitch(false);
    QVERIFY(useOrders(receiverOrders(45)));
    m_view->fresh();
    QCOMPARE(model()->isMergeOrder(), merged);
    QCOMPARE(model()->rowCount(), merged ? 45 : 20);
    QScrollBar *bar = m_view->verticalScrollBar();
    // The scroll range follows the layout, which may come later than the load. With a maximum of 0
    // the next step would not move the bar and no page would be fetched.
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QCOMPARE(model()->rowCount(), rowsAfterScroll);
}

// The three strings are, in order, the total status, the return flag and the remark flag of the
// query; an empty one sets no limit. Only the category with all three empty shows the operation
// table.
void LpOrderViewTest::categoryShowsTheOperationColumn_data()
{
    QTest::addColumn<QStringList>("category");
    QTest::addColumn<bool>("shown");
    QTest::newRow("all orders") << QStringList {"", "", ""} << true;
    QTest::newRow("in refund") << QStringList {"", "1", ""} << false;
    QTest::newRow("awaiting shipment") << QStringList {"10,21", "", ""} << false;
    QTest::newRow("without remarks") << QStringList {"10,21", "", "0"} << false;
}

void LpOrderViewTest::categoryShowsTheOperationColumn()
{
    QFETCH(QStringList, category);
    QFETCH(bool, shown);
    QTableView *operation = m_view->operationTable();
    QVERIFY(operation->isHidden());
    // Both marks are set beforehand so that the checks below prove that choosing a category clears
    // them.
    m_view->frozenHeader()->setChecked(true);
    m_view->setUpdateSubChecked(true);
    m_view->orderStatusSelect(category);
    QCOMPARE(operation->isVisible(), shown);
    QVERIFY(!m_view->frozenHeader()->checked());
    QVERIFY(!model()->updateSubChecked);
    const tranQueryCondition condition = m_view->getQueryCondition();
    QCOMPARE(condition.orderTotalStatus, category.at(0));
    QCOMPARE(condition.returnFlag, category.at(1));
    QCOMPARE(condition.remarkFlag, category.at(2));
    // Holds for every category, whether the separate operation table is shown or not.
    QVERIFY(m_view->isColumnHidden(15));
}

void LpOrderViewTest::categoryAndSearchOpenAtTheTop()
{
    // L01 .. L30 wait for shipment, L31 .. L60 are shipped.
    QVector<OrderFixture::Order> orders = receiverOrders(60);
    // Index 30 is L31, so each of the two statuses gets 30 orders, enough to scroll in a view 400
    // pixels high.
    for (int i = 30; i < orders.size(); ++i)
        orders[i].status = QStringLiteral("20");
    QVERIFY(useOrders(orders));
    m_view->orderStatusSelect({QStringLiteral("10,21"), QString(), QString()});
    QScrollBar *bar = m_view->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QTRY_VERIFY(bar->value() > 0);
    // Another category shows its newest orders, at the top.
    m_view->orderStatusSelect({QStringLiteral("20"), QString(), QString()});
    QCOMPARE(model()->item(0).orderCode, code(31));
    // A list too short to scroll would also read 0, so the range is checked before the position.
    QTRY_VERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(m_view->frozenTable()->verticalScrollBar()->value(), 0);
    // So does a search.
    bar->setValue(bar->maximum());
    QTRY_VERIFY(bar->value() > 0);
    // Starts from the view's current query, so the search keeps the chosen category and adds only
    // the keyword.
    tranQueryCondition condition = m_view->getQueryCondition();
    condition.keyword = QStringLiteral("商品");
    m_view->fresh(condition);
    QTRY_VERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), 0);
}

// Both hints apply only while the order waits for shipment. The shipped row carries the same marks
// as the first one and still gets an empty tip.
void LpOrderViewTest::hintToolTip_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("overdue");
    QTest::addColumn<QString>("reminders");
    QTest::addColumn<QString>("tip");
    QTest::newRow("overdue and reminded") << "10"
                                          << "1"
                                          << "2"
                                          << "超过48小时未发货、买家催发货";
    QTest::newRow("overdue only") << "21"
                                  << "1"
                                  << "0"
                                  << "超过48小时未发货";
    QTest::newRow("reminded only") << "10"
                                   << "0"
                                   << "2"
                                   << "买家催发货";
    QTest::newRow("shipped") << "20"
                             << "1"
                             << "2"
                             << "";
}

void LpOrderViewTest::hintToolTip()
{
    QFETCH(QString, status);
    QFETCH(QString, overdue);
    QFETCH(QString, reminders);
    QFETCH(QString, tip);
    QVERIFY(exec(QStringLiteral("UPDATE basicOrderInfo SET orderTotalStatus = '%1' "
                                "WHERE orderCode = 'L01'")
                     .arg(status)));
    QVERIFY(exec(QStringLiteral("UPDATE detailOrderInfo SET orderLineStatus = '%1', "
                                "overduemark = '%2', remindshipnum = '%3' WHERE orderCode = 'L01'")
                     .arg(status, overdue, reminders)));
    // Loads the changed row into the model. The category without limits is used because L01 must
    // be listed with status 20 as well.
    m_view->orderStatusSelect({QString(), QString(), QString()});
    QCOMPARE(model()->item(0).orderCode, code(1));
    // A tip left from another cell must be overwritten even when the new one is empty, as in the
    // shipped row.
    m_view->setToolTip(QStringLiteral("left over"));
    m_view->showToolTip(model()->index(0, 6));
    QCOMPARE(m_view->toolTip(), tip);
    m_view->showToolTip(model()->index(0, 7));
    QCOMPARE(m_view->toolTip(), QString());
}

void LpOrderViewTest::endOfRefreshSelectsTheRefreshedRows()
{
    m_view->onDataFinished(0, 1);
    QVERIFY(model()->isBusy());
    QVERIFY(exec(QStringLiteral("UPDATE basicOrderInfo SET customername = '新收件人' "
                                "WHERE orderCode IN ('L02', 'L05')")));
    // Both L02 and L05 changed in the database, but only L02 is named as updated. Row 1 must show
    // the new name while row 4 keeps the loaded one, which proves that just the named rows are
    // read again.
    model()->updatedOrderList = QStringList {code(2)};
    QSignalSpy reset(model(), &QAbstractItemModel::modelReset);
    m_view->onDataFinished(1, 1);
    QVERIFY(!model()->isBusy());
    // No reset means the rows were changed in place; a reset would drop the selection and the
    // scroll position.
    QCOMPARE(reset.count(), 0);
    QCOMPARE(model()->item(1).customername, QStringLiteral("新收件人"));
    QCOMPARE(model()->item(4).customername, QStringLiteral("收件人5"));
    QVERIFY(m_view->selectionModel()->isRowSelected(1, QModelIndex()));
    QCOMPARE(m_view->selectionModel()->selectedRows().size(), 1);
}

void LpOrderViewTest::endOfUpdateKeepsTheCheckMarks()
{
    setMergeSwitch(true);
    m_view->fresh();
    // Groups L01-L03 and L05-L06 checked, the select-all mode off.
    model()->setChecked({0, 4}, true);
    m_view->onDataFinished(0, 2);
    m_view->onDataFinished(1, 2);
    QVERIFY(!model()->isBusy());
    QCOMPARE(model()->checkedOrderList,
             (QStringList {code(1), code(2), code(3), code(5), code(6)}));
    // Starts as true so that the check below proves getCheckedItems() wrote the value.
    bool all = true;
    QStringList codes;
    m_view->getCheckedItems(all, codes);
    QVERIFY(!all);
    QCOMPARE(codes, model()->checkedOrderList);
    // Any other end reloads without them.
    m_view->onDataFinished(1, 0);
    m_view->getCheckedItems(all, codes);
    QVERIFY(codes.isEmpty());
}

TORAVI_TEST_CLASS(LpOrderViewTest)
#include "LpOrderViewTest.moc"
