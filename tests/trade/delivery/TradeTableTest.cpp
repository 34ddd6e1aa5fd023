/*
 * Tests the check-box order table as a shown widget, with its rows given either as lists or
 * through a row source, and expects the same cells from both. A new window and view are made for
 * each run; rows go in through the view's setters, and the checks read the model, the view's
 * product rows or grabbed pixels. The order rows and product rows belong together by position, so
 * a change to one list needs a matching change in the other and in the expected values. A line's
 * tick is followed through its marker text, which a press switches between "checkbox1" and
 * "checkbox0".
 */
#include "tests/support/TestSupport.h"
#include "trade/kit/TradeCheckBoxDelegate.h"
#include "trade/kit/TradeTableRowSource.h"
#include "trade/kit/TradeTableView.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {
// Two orders in the dialogs' two row shapes: a single-line order, then an order of two lines.
QList<QStringList> orderRows()
{
    // An entry is the order code, the marker "number" and the number to show. Rows 2 and 3 are the
    // product lines of B2 and carry no code. C3 has no marker, which tests the fallback to the
    // row's position.
    return {{QStringLiteral("A1"), QStringLiteral("number"), QStringLiteral("1")},
            {QStringLiteral("B2"), QStringLiteral("number"), QStringLiteral("2")},
            {QString()},
            {QString()},
            {QStringLiteral("C3")}};
}

// The second text decides what the title column shows: "checkbox" and "checkbox1" give a box and
// no title, while "singleProduct" or no marker gives the title. Row 1 is the heading of the
// two-line order.
QList<QStringList> productRows()
{
    return {{QStringLiteral("茶杯"), QStringLiteral("singleProduct")},
            {QStringLiteral("【多件商品】台灯")},
            {QStringLiteral("台灯"), QStringLiteral("checkbox1")},
            {QStringLiteral("灯泡"), QStringLiteral("checkbox")},
            {QStringLiteral("书签")}};
}

// The same rows made when read, as the delivery dialog gives its thousands of orders.
class ListSource : public TradeTableRowSource
{
public:
    // The rows are built anew on each call, so nothing can be remembered here: a toggled tick has
    // to be kept by the table. Only the five real rows are counted, and a row beyond them must not
    // be asked for.
    int rowCount() const override { return orderRows().size(); }
    QStringList orderEntry(int row) const override { return orderRows().at(row); }
    QStringList productEntry(int row) const override { return productRows().at(row); }
};

// Both branches show the same rows, so a test can run the same checks on either form. The shared
// pointer takes over the new source.
void showRows(TradeTableView *view, bool fromSource)
{
    if (fromSource)
        view->setData(QSharedPointer<const TradeTableRowSource>(new ListSource));
    else
        view->setData(orderRows(), productRows());
}

// Turns {"a", "b"} into two rows of one text each, the shape the preview and status setters take.
QList<QStringList> single(const QStringList &texts)
{
    QList<QStringList> rows;
    for (const QString &text : texts)
        rows.append({text});
    return rows;
}
} // namespace

// The check-box order table of the batch dialogs, as a real view on the display.
class TradeTableTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test function and around each of its data rows, so
    // no toggle or selection carries over.
    void init();
    void cleanup();

    void cellsFollowTheRowShapes_data();
    void cellsFollowTheRowShapes();
    void rowCountNeverFallsBelowTen_data();
    void rowCountNeverFallsBelowTen();
    void listSettersReplaceOnlyTheirColumns();
    void sourceRowsGiveWayToLists();
    void pressOnTheBoxTogglesTheLine_data();
    void pressOnTheBoxTogglesTheLine();
    void focusOutClearsTheSelectionAndAutoHideFollowsThePointer();

private:
    QWidget *m_window = nullptr;
    // A child of m_window and deleted with it; usable only between init and cleanup.
    TradeTableView *m_view = nullptr;
};

void TradeTableTest::init()
{
    m_window = new QWidget;
    auto *layout = new QVBoxLayout(m_window);
    m_view = new TradeTableView(m_window);
    // Columns 0 to 2 hold number, order code and title or box, 3 and 4 the two preview lists, 5
    // the send status.
    m_view->setColumnConunt(6);
    // rowCountNeverFallsBelowTen expects exactly this count before any data is set.
    m_view->setRowConunt(6);
    // Fixed sizes, because the press test clicks at pixel offsets within a cell and checks where
    // the box lies in it.
    m_view->verticalHeader()->setDefaultSectionSize(40);
    m_view->setColumnWidth(2, 250);
    layout->addWidget(m_view);
    m_window->resize(900, 600);
    m_window->show();
    // Clicks and pixel grabs need a laid out, exposed window.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TradeTableTest::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void TradeTableTest::cellsFollowTheRowShapes_data()
{
    QTest::addColumn<bool>("fromSource");
    QTest::addColumn<int>("row");
    // Kept as a variant because the cell can hold text, a number or nothing at all, as in a
    // padding row.
    QTest::addColumn<QVariant>("number");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("box");
    // Each shape is tested in both forms; the prefix keeps the names of the data rows apart.
    for (const bool fromSource : {false, true}) {
        const auto name = [fromSource](const char *shape) {
            return QByteArray(fromSource ? "source: " : "lists: ") + shape;
        };
        QTest::newRow(name("single-line order").constData())
            << fromSource << 0 << QVariant(QStringLiteral("1")) << QStringLiteral("A1")
            << QStringLiteral("茶杯") << false;
        QTest::newRow(name("multi-line order").constData())
            << fromSource << 1 << QVariant(QStringLiteral("2")) << QStringLiteral("B2")
            << QStringLiteral("【多件商品】台灯") << false;
        QTest::newRow(name("ticked line").constData())
            << fromSource << 2 << QVariant(QString()) << QString() << QString() << true;
        QTest::newRow(name("plain checkbox marker").constData())
            << fromSource << 3 << QVariant(QString()) << QString() << QString() << true;
        // No "number" marker and no box: the row's own position counts.
        QTest::newRow(name("short order entry").constData())
            << fromSource << 4 << QVariant(5) << QStringLiteral("C3") << QStringLiteral("书签")
            << false;
        // Row 6 lies beyond the five entries but within the ten rows the table shows at least.
        QTest::newRow(name("padding row").constData())
            << fromSource << 6 << QVariant() << QString() << QString() << false;
    }
}

void TradeTableTest::cellsFollowTheRowShapes()
{
    QFETCH(bool, fromSource);
    QFETCH(int, row);
    QFETCH(QVariant, number);
    QFETCH(QString, order);
    QFETCH(QString, title);
    QFETCH(bool, box);
    showRows(m_view, fromSource);
    const QAbstractItemModel *model = m_view->model();
    QCOMPARE(model->index(row, 0).data(), number);
    QCOMPARE(model->index(row, 1).data().toString(), order);
    QCOMPARE(model->index(row, 2).data().toString(), title);
    // The user role carries the tick state, so it is valid only in rows that have a box.
    QCOMPARE(model->index(row, 2).data(Qt::UserRole).isValid(), box);
    QCOMPARE(model->index(row, 3).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignLeft | Qt::AlignVCenter));
    QVERIFY(!(model->flags(model->index(row, 2)) & Qt::ItemIsEditable));
}

void TradeTableTest::rowCountNeverFallsBelowTen_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("rows");
    QTest::newRow("empty") << 0 << 10;
    QTest::newRow("five") << 5 << 10;
    QTest::newRow("twelve") << 12 << 12;
}

// Five entries are padded to ten rows, twelve stay twelve, and no entries at all still give ten.
void TradeTableTest::rowCountNeverFallsBelowTen()
{
    QFETCH(int, entries);
    QFETCH(int, rows);
    // Before the first list the count is the one the dialog set.
    QCOMPARE(m_view->model()->rowCount(), 6);
    QList<QStringList> orders;
    QList<QStringList> products;
    for (int i = 0; i < entries; ++i) {
        orders.append({QStringLiteral("O%1").arg(i), QStringLiteral("number"), QString::number(i)});
        products.append({QStringLiteral("P"), QStringLiteral("singleProduct")});
    }
    m_view->setData(orders, products);
    QCOMPARE(m_view->model()->rowCount(), rows);
    // One preview row and one status row stand against up to twelve orders. The row count follows
    // the orders alone, so neither setting nor clearing these columns may change it.
    m_view->setPreviewData(single({QStringLiteral("顺丰")}), single({QStringLiteral("SF1")}));
    m_view->setSendStatusData(single({QStringLiteral("发货成功")}));
    m_view->clearPreviewData();
    QCOMPARE(m_view->model()->rowCount(), rows);
    // Merging resets the other columns but must apply the same minimum.
    m_view->mergeOrder(orders, products);
    QCOMPARE(m_view->model()->rowCount(), rows);
}

// Fills all columns, then calls one setter after another and checks which columns each leaves
// alone.
void TradeTableTest::listSettersReplaceOnlyTheirColumns()
{
    const QAbstractItemModel *model = m_view->model();
    m_view->setHeaderData({QStringLiteral("序号"), QStringLiteral("订单编号")});
    // Titles show from the next reset only.
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("序号"));
    m_view->setData(orderRows(),
                    productRows(),
                    single({QStringLiteral("顺丰")}),
                    single({QStringLiteral("SF1")}));
    // The two texts become two rows, so "x" is the status of row 1, which the single-row update
    // below replaces.
    m_view->setSendStatusData(single({QStringLiteral("发货成功"), QStringLiteral("x")}));
    QCOMPARE(model->index(0, 3).data().toString(), QStringLiteral("顺丰"));
    QCOMPARE(model->index(0, 5).data().toString(), QStringLiteral("发货成功"));

    // The two-list form keeps the other columns; mergeOrder empties them even for the same rows.
    m_view->setData(orderRows(), productRows());
    QCOMPARE(model->index(0, 4).data().toString(), QStringLiteral("SF1"));
    // Created only now, so that changes signalled by the setters above are not counted.
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    m_view->columnDataChanged(1, {QStringLiteral("已传输")});
    QCOMPARE(changed.count(), 1);
    // The signal has to name the status cell of row 1, and row 0 must keep its text: an update of
    // one order leaves the others untouched.
    QCOMPARE(changed.at(0).at(0).toModelIndex(), model->index(1, 5));
    QCOMPARE(model->index(1, 5).data().toString(), QStringLiteral("已传输"));
    QCOMPARE(model->index(0, 5).data().toString(), QStringLiteral("发货成功"));
    m_view->mergeOrder(orderRows(), productRows());
    for (int column : {3, 4, 5})
        QCOMPARE(model->index(0, column).data().toString(), QString());
}

void TradeTableTest::sourceRowsGiveWayToLists()
{
    QAbstractItemModel *model = m_view->model();
    m_view->setData(QSharedPointer<const TradeTableRowSource>(new ListSource));
    m_view->setPreviewData(single({QStringLiteral("顺丰")}), single({QStringLiteral("SF1")}));
    QCOMPARE(model->index(0, 3).data().toString(), QStringLiteral("顺丰"));
    // Row 2 starts as "checkbox1", so writing false must give "checkbox0". The source is const,
    // which means the table holds the change itself and puts it into the rows it returns.
    model->setData(model->index(2, 2), false, Qt::UserRole);
    QCOMPARE(m_view->getTitleNameLst().at(2).value(1), QStringLiteral("checkbox0"));

    // Lists replace the source's rows, toggles included.
    QList<QStringList> orders = orderRows().mid(0, 1);
    QList<QStringList> products = productRows().mid(0, 1);
    m_view->setData(orders, products);
    QCOMPARE(m_view->getTitleNameLst(), products);
    // Only one order is left, so row 1 has become padding and gives no value, while the preview
    // text in column 3 survives the change of rows.
    QCOMPARE(model->index(1, 1).data(), QVariant());
    QCOMPARE(model->index(0, 3).data().toString(), QStringLiteral("顺丰"));

    // A source given again starts untoggled; its merge form empties the other columns.
    m_view->mergeOrder(QSharedPointer<const TradeTableRowSource>(new ListSource));
    // Equal to the untouched rows, so row 2 reads "checkbox1" again although it was switched off
    // above.
    QCOMPARE(m_view->getTitleNameLst(), productRows());
    QCOMPARE(model->rowCount(), 10);
    for (int column : {3, 4, 5})
        QCOMPARE(model->index(0, column).data().toString(), QString());
}

// Both forms are pressed, since a toggle in a list and one over a read-only source are kept in
// different ways.
void TradeTableTest::pressOnTheBoxTogglesTheLine_data()
{
    QTest::addColumn<bool>("fromSource");
    QTest::newRow("lists") << false;
    QTest::newRow("source") << true;
}

void TradeTableTest::pressOnTheBoxTogglesTheLine()
{
    QFETCH(bool, fromSource);
    showRows(m_view, fromSource);
    // Asked anew at each use, in viewport coordinates, which are also the ones the mouse clicks
    // take.
    const auto cell = [this](int row) {
        return m_view->visualRect(m_view->model()->index(row, 2));
    };
    // value(1) gives an empty text for an entry without a marker, where at(1) would fail.
    const auto marker = [this](int row) {
        return m_view->getTitleNameLst().at(row).value(1);
    };
    const auto boxPixels = [this, &cell](int row) {
        // A pressed row is selected; its background would differ from the other row's.
        m_view->clearSelection();
        return m_view->viewport()->grab(TradeCheckBoxDelegate::getCheckRect(cell(row))).toImage();
    };
    // Kept for the end of the test: after two presses the box must look exactly like this again.
    const QImage ticked = boxPixels(2);
    QVERIFY(ticked != boxPixels(3)); // the plain marker draws the unticked box

    // Inside the cell, outside the box: nothing.
    QTest::mouseClick(
        m_view->viewport(), Qt::LeftButton, Qt::NoModifier, cell(2).topLeft() + QPoint(60, 20));
    // The click was 60 pixels to the right in the cell, while the box starts at 10, so the marker
    // must not change.
    QCOMPARE(marker(2), QStringLiteral("checkbox1"));
    const QPoint box = TradeCheckBoxDelegate::getCheckRect(cell(2)).center();
    // Pins the place of the box within the 40 pixel high row: 10 to the right and 13 down from the
    // cell's corner.
    QCOMPARE(TradeCheckBoxDelegate::getCheckRect(cell(2)).topLeft() - cell(2).topLeft(),
             QPoint(10, 13));
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    QCOMPARE(marker(2), QStringLiteral("checkbox0"));
    // "checkbox0" and the plain "checkbox" must look the same, as both mean unticked.
    QCOMPARE(boxPixels(2), boxPixels(3));
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    QCOMPARE(marker(2), QStringLiteral("checkbox1"));
    QCOMPARE(boxPixels(2), ticked);

    QTest::mouseClick(m_view->viewport(),
                      Qt::LeftButton,
                      Qt::NoModifier,
                      TradeCheckBoxDelegate::getCheckRect(cell(3)).center());
    // A press on the plain marker ticks it, so from then on it carries a digit like the others.
    QCOMPARE(marker(3), QStringLiteral("checkbox1"));
    // A single-line order has no box to press.
    QTest::mouseClick(m_view->viewport(),
                      Qt::LeftButton,
                      Qt::NoModifier,
                      TradeCheckBoxDelegate::getCheckRect(cell(0)).center());
    // The click lands where a box would be drawn, so only the row's marker can keep it from
    // toggling.
    QCOMPARE(marker(0), QStringLiteral("singleProduct"));
}

void TradeTableTest::focusOutClearsTheSelectionAndAutoHideFollowsThePointer()
{
    m_view->setData(orderRows(), productRows());
    m_view->selectRow(1);
    // Makes sure there is a selection to lose, otherwise the check after the event would prove
    // nothing.
    QVERIFY(m_view->selectionModel()->hasSelection());
    // Without a window manager the window may never become active: the focus change comes as
    // the event the view receives when another widget takes the focus.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(m_view, &focusOut);
    QVERIFY(!m_view->selectionModel()->hasSelection());

    const auto send = [this](QEvent::Type type) {
        QEvent event(type);
        QApplication::sendEvent(m_view, &event);
    };
    // Shown explicitly, so that the next check can tell a bar left alone from one that was hidden.
    m_view->verticalScrollBar()->setVisible(true);
    send(QEvent::Leave);
    // Auto-hide has not been switched on yet, so a leaving pointer must change nothing. isHidden
    // reports whether the bar itself was hidden, whatever the state of its parents.
    QVERIFY(!m_view->verticalScrollBar()->isHidden());
    m_view->setAutoHideScrollBar(true);
    send(QEvent::Leave);
    QVERIFY(m_view->verticalScrollBar()->isHidden());
    QVERIFY(m_view->horizontalScrollBar()->isHidden());
    // The pointer's return has to bring back both bars, not only the vertical one.
    send(QEvent::Enter);
    QVERIFY(!m_view->verticalScrollBar()->isHidden());
    QVERIFY(!m_view->horizontalScrollBar()->isHidden());
}

TORAVI_TEST_CLASS(TradeTableTest)
#include "TradeTableTest.moc"
