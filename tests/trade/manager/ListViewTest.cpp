/*
 * Drives one visible order table, filled from a store of 45 made-up orders, through its scroll
 * bars, header, keys, menu and notices, and checks the model and the painted result. The view
 * shows 20 rows at first and adds 10 when its bar reaches the bottom, so row counts tell which
 * loads ran. The main, frozen and deliver tables share one model and one scroll position, so a
 * change in one is checked in the others. Some tests write the model's rows or emit signals
 * directly, which leaves out the mouse and the server.
 */
#include "TradeListFixture.h"
#include "platform/FontSubstitution.h"
#include "tests/support/TestSupport.h"
#include "trade/manager/BusinessManagerHeadView.h"
#include "trade/manager/BusinessManagerTableModel.h"
#include "trade/manager/BusinessManagerTableView.h"
#include "widgets/QCusToolTip.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using TradeListFixture::plainCode;

// The regular order table as a widget: frozen and deliver strips, header box, Space, menu,
// paging by scrolling, hint badges and tool tips.
class ListViewTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each test function and again for each data row, so
    // no row sees marks, scroll positions or a busy state left by another.
    void init();
    void cleanup();

    void scrollingToTheBottomAppendsTenOnce();
    void otherOrdersStartAtTheTop_data();
    void otherOrdersStartAtTheTop();
    void frozenColumnsFollowTheMainHeader();
    void theThreeTablesScrollTogether();
    void deliverStripFollowsTheCategory_data();
    void deliverStripFollowsTheCategory();
    void headerBoxTogglesOnlyInsideItsBox_data();
    void headerBoxTogglesOnlyInsideItsBox();
    void checkAllHeadUsesTheSectionsFont();
    void spaceChecksThenUnchecksTheSelection();
    void menuIsOffWhileBusyAndKnowsTheSelection();
    void updateWithNothingCheckedOnlyExplains();
    void hintToolTip_data();
    void hintToolTip();
    void hintBadgesArePainted();
    void downloadNoticesBlockAndReload();

private:
    // Owned by the test: it has no parent, so cleanup() must delete it.
    BusinessManagerTableView *m_view = nullptr;
};

void ListViewTest::init()
{
    // The store is filled before the view exists, and fresh() below then loads from it. The window
    // has to be exposed first, because scroll ranges, header positions and grabbed pixels depend
    // on a real layout.
    QVERIFY(
        TradeListFixture::useOrders(QStringLiteral("view45"), TradeListFixture::plainOrders(45)));
    m_view = new BusinessManagerTableView;
    m_view->resize(1400, 500);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    m_view->fresh();
}

void ListViewTest::cleanup()
{
    delete m_view;
    // Cleared so that a second cleanup() deletes nothing, should a later init() stop before it
    // makes its view.
    m_view = nullptr;
}

void ListViewTest::scrollingToTheBottomAppendsTenOnce()
{
    QScrollBar *bar = m_view->verticalScrollBar();
    // The bar gets its range only once the rows are laid out. With a maximum of 0, setValue()
    // would change nothing and no page would be asked for.
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    // 20 rows at the start plus one page of 10. A second load set off by the frozen table's bar
    // would give 40.
    QCOMPARE(m_view->tableModel()->rowCount(), 30);
    // The frozen table follows the main bar; it must not page a second time.
    QCOMPARE(m_view->frozenTable()->verticalScrollBar()->value(), bar->value());
}

void ListViewTest::otherOrdersStartAtTheTop_data()
{
    QTest::addColumn<bool>("search");
    QTest::newRow("search") << true;
    QTest::newRow("category") << false;
}

void ListViewTest::otherOrdersStartAtTheTop()
{
    QFETCH(bool, search);
    QScrollBar *bar = m_view->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    // The appended rows must widen the range first: setting the bar to the value it already has
    // emits no signal, so the second page would not load. After it the count is 20 + 10 + 10 = 40.
    QTRY_VERIFY(bar->maximum() > bar->value());
    bar->setValue(bar->maximum());
    QCOMPARE(m_view->tableModel()->rowCount(), 40);
    // Two ways to load another list: a search, here with the condition already in force, and a
    // category, here with its three parts empty. Both must drop the 40 rows for the first 20.
    if (search)
        m_view->fresh(m_view->getQueryCondition());
    else
        m_view->orderStatusSelect({QString(), QString(), QString()});
    // Let the delayed layout of the table run.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(m_view->tableModel()->rowCount(), 20);
    // The position is read after the posted layout has run, since a late layout could still move
    // the bar. The frozen table is checked as well because it has a bar of its own.
    QCOMPARE(bar->value(), 0);
    QCOMPARE(m_view->frozenTable()->verticalScrollBar()->value(), 0);
}

void ListViewTest::frozenColumnsFollowTheMainHeader()
{
    QTableView *frozen = m_view->frozenTable();
    const int before = frozen->width();
    // Column 2 is one of the frozen columns and starts at 130, so widening it to 200 must widen
    // the frozen table by 70.
    m_view->horizontalHeader()->resizeSection(2, 200);
    QCOMPARE(frozen->columnWidth(2), 200);
    QCOMPARE(frozen->width(), before + 70);
    const int col5 = frozen->columnWidth(5);
    // Column 5 is not frozen: resizing it in the main header must change neither the frozen
    // table's own column 5 nor its width.
    m_view->horizontalHeader()->resizeSection(5, 400);
    QCOMPARE(frozen->columnWidth(5), col5);
    QCOMPARE(frozen->width(), before + 70);
}

void ListViewTest::theThreeTablesScrollTogether()
{
    QScrollBar *main = m_view->verticalScrollBar();
    // setValue() clamps to the maximum, so the range must reach past 3 before 3 can be used as a
    // position.
    QTRY_VERIFY(main->maximum() > 3);
    // The scroll starts in the frozen table on purpose: the position has to travel from there to
    // the main table and on to the deliver strip.
    m_view->frozenTable()->verticalScrollBar()->setValue(3);
    QCOMPARE(main->value(), 3);
    QCOMPARE(m_view->deliverTable()->verticalScrollBar()->value(), 3);
}

void ListViewTest::deliverStripFollowsTheCategory_data()
{
    QTest::addColumn<QStringList>("category");
    QTest::addColumn<bool>("strip");
    // A category is a list of order status, return flag and remark flag. The strip is hidden for
    // status 20 and for a set return flag, whatever the status; a remark flag alone leaves it
    // visible.
    QTest::newRow("shipped") << QStringList {"20", "", ""} << false;
    QTest::newRow("any status in refund") << QStringList {"", "1", ""} << false;
    QTest::newRow("any status") << QStringList {"", "", ""} << true;
    QTest::newRow("to ship with messages") << QStringList {"10,21", "", "1"} << true;
    QTest::newRow("to ship in refund") << QStringList {"10,21", "1", ""} << false;
}

void ListViewTest::deliverStripFollowsTheCategory()
{
    QFETCH(QStringList, category);
    QFETCH(bool, strip);
    // Wide enough for every column, so the room left over is measurable.
    m_view->resize(2300, 500);
    m_view->orderStatusSelect(category);
    QCOMPARE(m_view->deliverTable()->isVisible(), strip);
    // The category must also end up in the query condition, part by part, because fresh() can be
    // called with that condition again.
    const tranQueryCondition condition = m_view->getQueryCondition();
    QCOMPARE(condition.orderTotalStatus, category.at(0));
    QCOMPARE(condition.returnFlag, category.at(1));
    QCOMPARE(condition.remarkFlag, category.at(2));
    if (strip)
        return;
    // The last visible column takes the strip's room.
    int sum = 0;
    int last = -1;
    for (int col = 0; col < 16; ++col) {
        if (!m_view->isColumnHidden(col)) {
            sum += m_view->columnWidth(col);
            last = col;
        }
    }
    // Column 14 being the last visible one means that column 15 is hidden. The visible widths must
    // then add up to the whole view, with no gap where the strip was.
    QCOMPARE(last, 14);
    QCOMPARE(sum, m_view->width());
}

void ListViewTest::headerBoxTogglesOnlyInsideItsBox_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("toggles");
    // Offsets count from the left edge of section 1. The box lies between 3 and 21 and both edges
    // are outside it, so only 12 toggles.
    QTest::newRow("+3 edge") << 3 << false;
    QTest::newRow("+21 edge") << 21 << false;
    QTest::newRow("+12 inside") << 12 << true;
    QTest::newRow("+40 beside the box") << 40 << false;
}

void ListViewTest::headerBoxTogglesOnlyInsideItsBox()
{
    QFETCH(int, offset);
    QFETCH(bool, toggles);
    BusinessManagerHeadView *header = m_view->frozenHeader();
    QSignalSpy toggled(header, &BusinessManagerHeadView::headCheckBoxToggled);
    const QPoint at(header->sectionViewportPosition(1) + offset, header->height() / 2);
    // The click goes to the viewport, since a header is a scroll area and its viewport receives
    // the mouse events.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(toggled.size(), toggles ? 1 : 0);
    QCOMPARE(header->checked(), toggles);
    BusinessManagerTableModel *model = m_view->tableModel();
    // One click must reach three places: the header's own state, the model's selectAll and the
    // marks of the loaded rows, of which 0 and 19 are the first and the last.
    QCOMPARE(model->selectAll, toggles);
    QCOMPARE(model->item(0).isChecked, toggles);
    QCOMPARE(model->item(19).isChecked, toggles);
    if (!toggles)
        return;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(!model->selectAll);
    QVERIFY(!model->item(0).isChecked);
    // While a download runs the box does nothing.
    model->setBusy(true);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // Still the two signals of the first and second click; the click made while busy added none.
    QCOMPARE(toggled.size(), 2);
    QVERIFY(!model->selectAll);
}

void ListViewTest::checkAllHeadUsesTheSectionsFont()
{
    // The program's own font, as its start sets it.
    const QFont before = QApplication::font();
    FontSubstitution::install();
    QApplication::setFont(QFont(QStringLiteral("微软雅黑"), 10, QFont::Normal, false));
    // The application font is shared by the whole process, so the guard puts it back even when a
    // check below returns early.
    const auto restore = qScopeGuard([before] { QApplication::setFont(before); });
    // A view of its own, built after the font is set; m_view was made by init() under the former
    // font.
    BusinessManagerTableView view;
    view.resize(1400, 500);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    BusinessManagerHeadView *header = view.frozenHeader();
    const TestSupport::CheckAllInk ink = TestSupport::checkAllHeadInk(header);
    QVERIFY(ink.left > 0);
    QCOMPARE(ink.left, ink.expectedLeft);
    QCOMPARE(ink.width, ink.expectedWidth);
}

void ListViewTest::spaceChecksThenUnchecksTheSelection()
{
    BusinessManagerTableModel *model = m_view->tableModel();
    // Both sides are set by hand here: onHeaderCheck() marks the orders, setChecked() the box in
    // the header. Row 2 is then unchecked, which leaves a selection of checked, unchecked,
    // checked.
    m_view->onHeaderCheck(true);
    m_view->frozenHeader()->setChecked(true);
    model->setChecked({1, 2, 3}, true);
    model->setChecked({2}, false);
    QItemSelectionModel *selection = m_view->selectionModel();
    selection->clearSelection();
    for (int row : {1, 2, 3})
        selection->select(model->index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // With one selected row unchecked, Space checks them all instead of flipping each one. Only
    // when all three are checked does the next Space uncheck them.
    QTest::keyClick(m_view, Qt::Key_Space);
    for (int row : {1, 2, 3})
        QVERIFY(model->item(row).isChecked);
    QVERIFY(m_view->frozenHeader()->checked());
    QTest::keyClick(m_view, Qt::Key_Space);
    for (int row : {1, 2, 3})
        QVERIFY(!model->item(row).isChecked);
    // Row 0 is outside the selection and keeps its mark, but the header box must go off because
    // not every order is checked any more.
    QVERIFY(model->item(0).isChecked);
    QVERIFY(!m_view->frozenHeader()->checked());
}

void ListViewTest::menuIsOffWhileBusyAndKnowsTheSelection()
{
    QMenu *menu = m_view->contextMenu();
    QCOMPARE(menu->actions().size(), 4);
    QAction *open = menu->actions().at(3);
    QAction *update = menu->actions().at(2);
    QCOMPARE(open->text(), QStringLiteral("打开交易详情"));
    QCOMPARE(update->text(), QStringLiteral("更新勾选订单"));
    // These start at the opposite of what the first menu should show, so a closure that never ran
    // cannot pass the checks.
    bool shown = false;
    bool openEnabled = true;
    bool updateEnabled = true;
    // Must be called before the menu is requested: the request does not return while the menu is
    // open, so the zero timer reads the actions from inside it and closes it. Without the timer
    // the test would hang there.
    const auto answer = [&] {
        QTimer::singleShot(0, menu, [&] {
            shown = menu->isVisible();
            openEnabled = open->isEnabled();
            updateEnabled = update->isEnabled();
            menu->close();
        });
    };
    m_view->selectionModel()->select(m_view->tableModel()->index(0, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_view->selectionModel()->select(m_view->tableModel()->index(1, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    answer();
    m_view->onCustomContextMenuRequested(QPoint(20, 20));
    QVERIFY(shown);
    // Two selected rows turn off the action that opens an order, and no checked order turns off
    // the update.
    QVERIFY(!openEnabled);
    QVERIFY(!updateEnabled);

    m_view->tableModel()->setChecked({0}, true);
    m_view->selectionModel()->clearSelection();
    answer();
    m_view->onCustomContextMenuRequested(QPoint(20, 20));
    // Selected and checked rows count separately: row 0 is now checked, which enables the update,
    // while the open action no longer has two selected rows against it.
    QVERIFY(openEnabled);
    QVERIFY(updateEnabled);

    m_view->tableModel()->setBusy(true);
    shown = false;
    // No timer is armed this time, because a busy table must return without opening the menu.
    m_view->onCustomContextMenuRequested(QPoint(20, 20));
    QVERIFY(!menu->isVisible());
}

void ListViewTest::updateWithNothingCheckedOnlyExplains()
{
    m_view->onUpdateCheckedOrder(QPoint(100, 100));
    QCusToolTip *tip = QCusToolTip::getInstance();
    QTRY_VERIFY(tip->isVisible());
    bool found = false;
    for (QLabel *label : tip->findChildren<QLabel *>())
        found = found || label->text() == QStringLiteral("请先勾选订单后继续操作");
    QVERIFY(found);
    QCOMPARE(tip->displayTimer()->interval(), 2000);
    // The tip is a single shared instance, so it is closed here and not left visible for the next
    // test.
    tip->close();
}

void ListViewTest::hintToolTip_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("overdue");
    QTest::addColumn<QString>("urged");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("tip");
    // A tip needs column 6, an order still to ship (10 or 21) and a reason: an overdue mark of 1
    // or an urge count other than 0. Two reasons are joined by "、", the overdue one first.
    QTest::newRow("overdue and urged") << "10"
                                       << "1"
                                       << "2" << 6 << "超过48小时未发货、买家催发货";
    QTest::newRow("overdue only") << "10"
                                  << "1"
                                  << "0" << 6 << "超过48小时未发货";
    QTest::newRow("urged only") << "21"
                                << "0"
                                << "3" << 6 << "买家催发货";
    QTest::newRow("shipped") << "20"
                             << "1"
                             << "2" << 6 << "";
    QTest::newRow("other column") << "10"
                                  << "1"
                                  << "2" << 7 << "";
}

void ListViewTest::hintToolTip()
{
    QFETCH(QString, status);
    QFETCH(QString, overdue);
    QFETCH(QString, urged);
    QFETCH(int, column);
    QFETCH(QString, tip);
    BusinessManagerTableModel *model = m_view->tableModel();
    model->rows[0].orderTotalStatus = status;
    model->rows[0].overduemark = overdue;
    model->rows[0].remindshipnum = urged;
    // An old tip is set beforehand so that the rows expecting an empty text prove that it is
    // cleared, and not just never set.
    m_view->setToolTip(QStringLiteral("stale"));
    emit m_view->entered(model->index(0, column));
    QCOMPARE(m_view->toolTip(), tip);
}

void ListViewTest::hintBadgesArePainted()
{
    BusinessManagerTableModel *model = m_view->tableModel();
    // All three rows start overdue and urged. Row 1 then becomes shipped and row 2 loses its
    // overdue mark, which gives the cases both, none and urged only.
    for (int row : {0, 1, 2}) {
        model->rows[row].overduemark = QStringLiteral("1");
        model->rows[row].remindshipnum = QStringLiteral("2");
    }
    model->rows[1].orderTotalStatus = QStringLiteral("20");
    model->rows[2].overduemark = QStringLiteral("0");
    // The rows were written past the model's setters, so the view has to be told that column 6
    // changed.
    emit model->dataChanged(model->index(0, 6), model->index(2, 6));
    const QImage image = m_view->viewport()->grab().toImage();
    const auto colourAt = [&](int row, int dx) {
        const QRect cell = m_view->visualRect(model->index(row, 6));
        // Just above the text, inside the badge's picture.
        return QColor(image.pixel(cell.left() + dx, cell.top() + cell.height() / 2 - 9));
    };
    // The two colour tests exclude each other, as red needs green below 130 and yellow needs it
    // above 140.
    const auto reddish = [](const QColor &c) {
        return c.red() > 200 && c.green() < 130;
    };
    const auto yellowish = [](const QColor &c) {
        return c.red() > 200 && c.green() > 140 && c.blue() < 100;
    };
    // 13 pixels into the cell lies the first badge, 78 pixels in the second.
    QVERIFY(reddish(colourAt(0, 13)));
    QVERIFY(yellowish(colourAt(0, 78)));
    // Shipped: no badge at all.
    QVERIFY(!reddish(colourAt(1, 13)));
    QVERIFY(!yellowish(colourAt(1, 78)));
    // Only urged: the yellow badge takes the first place.
    QVERIFY(yellowish(colourAt(2, 13)));
}

void ListViewTest::downloadNoticesBlockAndReload()
{
    BusinessManagerTableModel *model = m_view->tableModel();
    model->setChecked({0, 5}, true);
    // The first argument is the state, 0 for a start and 1 for a good end; the second is the kind
    // of run, 0 for the whole list and 2 for a time range. A start locks the table, so its items
    // lose their enabled flag.
    m_view->onDataFinished(0, 0);
    QVERIFY(model->isBusy());
    QVERIFY(!(model->flags(model->index(0, 1)) & Qt::ItemIsEnabled));
    // The end of a time-range update reloads keeping the marks.
    m_view->onDataFinished(1, 2);
    QVERIFY(!model->isBusy());
    QCOMPARE(model->rowCount(), 20);
    QVERIFY(model->item(0).isChecked);
    QVERIFY(model->item(5).isChecked);
    QVERIFY(!model->item(1).isChecked);
    // The end of a whole-list download reloads without them.
    m_view->onDataFinished(0, 0);
    m_view->onDataFinished(1, 0);
    QVERIFY(!model->isBusy());
    QVERIFY(!model->item(0).isChecked);
    // keepChecked must be off again at the end, or a later reload would bring back old marks.
    QVERIFY(!model->keepChecked);
}

TORAVI_TEST_CLASS(ListViewTest)
#include "ListViewTest.moc"
