/*
 * Drives the commodity table directly, mostly without the manager window around it, over 45 stored
 * products. Each case builds its own view and loads it with fresh(), then sends real clicks and
 * keys or calls the view's slots. Results are read back from checkedItems(), the selection model,
 * the context menu's actions and the frozen companion view. Being selected and being checked are
 * two separate states of a row, and several cases depend on that difference.
 */
#include "ManagerFixture.h"
#include "commodity/data/goodsApi.h"
#include "commodity/manager/CommodityManagerCommodityHeadView.h"
#include "commodity/manager/CommodityManagerCommodityTableModel.h"
#include "commodity/manager/CommodityManagerCommodityTableView.h"
#include "mainframe/MenuBar.h"
#include "platform/FontSubstitution.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

// The commodity table as a widget: frozen columns, header box, Space and the context menu.
class ManagerTableViewTest : public QObject
{
    Q_OBJECT

private:
    static queryConditionStr onSale()
    {
        queryConditionStr c;
        c.saleStatus = QStringLiteral("1");
        return c;
    }

    // Finds an action by its visible text and gives nullptr when none matches. The callers use the
    // result directly, so the texts they pass must equal the menu's exactly.
    static QAction *menuAction(CommodityManagerCommodityTableView &view, const QString &text)
    {
        for (QAction *action : view.contextMenu()->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

    static void pressHeaderBox(CommodityManagerCommodityTableView &view)
    {
        QHeaderView *header = view.checkHeader();
        // The box sits in section 1. Taking the section's position in the viewport keeps the click
        // right when column 0 changes width or the header scrolls: a section starting at 40 is
        // clicked at 52.
        const int x = header->sectionViewportPosition(1) + 12;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 19));
    }

private slots:
    void initTestCase() { QVERIFY(ManagerFixture::ready()); }

    void init()
    {
        ManagerFixture::clear();
        ManagerFixture::insertProducts(QStringLiteral("P"), 45);
    }

    void headerBoxChecksEverythingUntilARowIsTakenOut()
    {
        CommodityManagerCommodityTableView view;
        view.resize(1200, 500);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.fresh(onSale());
        pressHeaderBox(view);
        QVERIFY(view.checkHeader()->checked());
        // Checking by the header covers all 45 matching products, not just the rows loaded so far.
        QCOMPARE(view.checkedItems().size(), 45);
        // Unchecking a row's box clears the header box.
        view.tableModel()->setData(view.model()->index(0, 1), Qt::Unchecked, Qt::CheckStateRole);
        QVERIFY(!view.checkHeader()->checked());
        // 19 is the 20 rows loaded at first less the one unchecked; the 25 products not yet loaded
        // drop out with the header box.
        QCOMPARE(view.checkedItems().size(), 19);
        // A reload clears it too, without touching anything else.
        pressHeaderBox(view);
        view.fresh();
        QVERIFY(!view.checkHeader()->checked());
        QVERIFY(view.checkedItems().isEmpty());
    }

    void selectAllKeysSelectEveryRowUnderTheApplicationMenu()
    {
        // The workbench's menus hold "全选" with Ctrl+A; the table takes no keys but Space.
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        MenuBar menus;
        menus.setLoginOn();
        layout->setMenuBar(menus.menuBar());
        auto *view = new CommodityManagerCommodityTableView(&window);
        layout->addWidget(view);
        window.resize(1200, 500);
        window.show();
        window.activateWindow();
        // Keys and shortcuts go to the active window, so the key press below has to wait for
        // activation and then for the view's focus.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        view->fresh(onSale());
        QVERIFY(view->model()->rowCount() > 1);
        view->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), view);
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(view->selectionModel()->selectedRows().size(), view->model()->rowCount());
        // Ctrl+A selects rows and must leave their check boxes alone.
        QVERIFY(view->checkedItems().isEmpty());
        QApplication::setActiveWindow(nullptr);
    }

    void checkAllHeadUsesTheSectionsFont()
    {
        // The program's own font, as its start sets it.
        const QFont before = QApplication::font();
        FontSubstitution::install();
        QApplication::setFont(QFont(QStringLiteral("微软雅黑"), 10, QFont::Normal, false));
        // The font belongs to the whole application, and a failing check returns from the case
        // early, so a guard puts it back on every way out.
        const auto restore = qScopeGuard([before] { QApplication::setFont(before); });
        CommodityManagerCommodityTableView view;
        view.resize(1200, 500);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QHeaderView *header = view.checkHeader();
        const TestSupport::CheckAllInk ink = TestSupport::checkAllHeadInk(header);
        // Checked before the comparisons, so that two equal zeros cannot pass as agreement.
        QVERIFY(ink.left > 0);
        QCOMPARE(ink.left, ink.expectedLeft);
        QCOMPARE(ink.width, ink.expectedWidth);
    }

    void spaceTogglesTheSelectedRows()
    {
        CommodityManagerCommodityTableView view;
        view.show();
        view.fresh(onSale());
        QTest::keyClick(&view, Qt::Key_Space);
        QVERIFY(view.checkedItems().isEmpty());
        view.selectionModel()->select(
            QItemSelection(view.model()->index(1, 0), view.model()->index(2, 15)),
            QItemSelectionModel::Select);
        // Rows 1 and 2 are selected and only row 1 is checked. On such a mixed selection Space
        // checks both, which gives 2; pressed again with both checked, it clears both.
        view.tableModel()->setChecked({1}, true);
        QTest::keyClick(&view, Qt::Key_Space);
        QCOMPARE(view.checkedItems().size(), 2);
        QTest::keyClick(&view, Qt::Key_Space);
        QVERIFY(view.checkedItems().isEmpty());
    }

    void menuActionsFollowSelectionAndDownload()
    {
        CommodityManagerCommodityTableView view;
        view.show();
        view.fresh(onSale());
        view.selectionModel()->select(
            QItemSelection(view.model()->index(0, 0), view.model()->index(1, 15)),
            QItemSelectionModel::Select);
        // The slot does not come back while its menu is open, so the closing call is queued
        // beforehand and runs from the menu's own event loop. The actions keep their state after
        // closing and can be read then.
        QTimer::singleShot(0, &view, [&view] { view.contextMenu()->close(); });
        view.onCustomContextMenuRequested(QPoint(10, 10));
        // Two rows are selected, and these two actions work on a single product only.
        QVERIFY(!menuAction(view, QStringLiteral("打开商品详情"))->isEnabled());
        QVERIFY(!menuAction(view, QStringLiteral("在线编辑"))->isEnabled());
        QCOMPARE(menuAction(view, QStringLiteral("更新勾选"))->isEnabled(),
                 !goodsApi::getInstance()->getDownloadStatus());
        view.selectionModel()->clearSelection();
        QTimer::singleShot(0, &view, [&view] { view.contextMenu()->close(); });
        view.onCustomContextMenuRequested(QPoint(10, 10));
        QVERIFY(menuAction(view, QStringLiteral("复制商品链接"))->isEnabled());
    }

    void frozenColumnsStayInStepAndFreightNeverShows()
    {
        CommodityManagerCommodityTableView view;
        view.resize(1200, 500);
        view.show();
        view.fresh(onSale());
        QTableView *frozen = view.frozenView();
        QVERIFY(!frozen->isColumnHidden(2));
        QVERIFY(frozen->isColumnHidden(3));
        view.setColumnWidth(1, 90);
        QCOMPARE(frozen->columnWidth(1), 90);
        // The frozen view is as wide as its three columns plus one pixel: with columns of 40, 90
        // and 200 it would be 331.
        QCOMPARE(frozen->width(), view.columnWidth(0) + 90 + view.columnWidth(2) + 1);
        frozen->setColumnWidth(2, 240);
        QCOMPARE(view.columnWidth(2), 240);
        // The argument is the complete set of columns to hide, not an addition: the empty set
        // below brings column 8 back. Column 15 stays hidden whatever the set says.
        view.hideSelectColumn({8});
        QVERIFY(view.isColumnHidden(15));
        QVERIFY(view.isColumnHidden(8));
        QVERIFY(!view.isColumnHidden(9));
        view.hideSelectColumn({});
        QVERIFY(view.isColumnHidden(15));
        QVERIFY(!view.isColumnHidden(8));
    }

    void selectedRowClickNamesTheProduct()
    {
        ManagerFixture::sql(
            QStringLiteral("UPDATE mainProductInfo SET upLoadFail = '3' WHERE productCode = 'P2'"));
        CommodityManagerCommodityTableView view;
        view.resize(1200, 500);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.fresh(onSale());
        QSignalSpy triggered(&view, &CommodityManagerCommodityTableView::productCodeTriggered);
        // Row 1 is P2, whose failed upload was stored before the list was loaded. Column 5 lies
        // outside the frozen columns 0 to 2, so the click reaches the main view's own viewport.
        const QRect cell = view.visualRect(view.model()->index(1, 5));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(triggered.count(), 1);
        QCOMPARE(triggered.first().at(0).toString(), QStringLiteral("P2"));
        QCOMPARE(triggered.first().at(1).toBool(), true);
    }
};

TORAVI_TEST_CLASS(ManagerTableViewTest)
#include "ManagerTableViewTest.moc"
