/*
 * Drives LpTradeTableView as a user would, with real clicks, key presses and focus changes, and
 * compares what the model and the painted pixels then show. The tests start from makeView, which
 * fills a view with three orders over five rows; some then change a property or the data. Check
 * marks are read through Qt::UserRole, entered texts through the display role. Tests that click or
 * grab the viewport show the window first, because cell positions count only once the view is laid
 * out.
 */
#include "tests/support/TestSupport.h"
#include "trade/lp/LpTradeCheckBoxDelegate.h"
#include "trade/lp/LpTradeTableView.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

namespace {

using Cells = QList<QStringList>;

// Order A with one line, order B with three lines, order C with one line.
struct Table
{
    // The first entry is the order code, the third the row number to show and the fourth the check
    // mark. A row with a single empty text is a further line of the order above it, so rows 1 to 3
    // belong to B.
    Cells orders {{"A", "number", "1", "checkbox1"},
                  {"B", "number", "2", "checkbox1"},
                  {""},
                  {""},
                  {"C", "number", "3", "checkbox1"}};
    // A line of an order with several lines has a check mark of its own; the only line of an order
    // says singleProduct instead.
    Cells titles {{"甲", "singleProduct"},
                  {"乙一", "checkbox1"},
                  {"乙二", "checkbox1"},
                  {"乙三", "checkbox1"},
                  {"丙", "singleProduct"}};
    Cells counts {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}};
    Cells empty {{""}, {""}, {""}, {""}, {""}};
};

// The view comes back without a parent, so the caller must own it, by a unique_ptr or by giving it
// a parent, but not both.
LpTradeTableView *makeView(const QString &type, const QString &mode)
{
    auto *view = new LpTradeTableView;
    view->setColumnConunt(7);
    view->setRowConunt(6);
    view->setProperty("type", type);
    // setProperty accepts any name, so another spelling here would compile and the mode would not
    // arrive.
    view->setProperty("editmodle", mode);
    // No click or key opens an editor by itself; the tests open one with edit(), which works
    // regardless of the triggers.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The pixel offsets used by the tests rest on this row height: a 14 pixel box centred in 40
    // pixels begins at 13 and ends at 26.
    view->verticalHeader()->setDefaultSectionSize(40);
    view->horizontalHeader()->setDefaultSectionSize(130);
    view->resize(980, 460);
    const Table t;
    view->setData(t.orders, t.titles, t.counts, t.empty, t.empty);
    return view;
}

QString text(QAbstractItemView *view, int row, int column, int role = Qt::DisplayRole)
{
    return view->model()->index(row, column).data(role).toString();
}

// The mark sits at a different place in the two kinds of cell: fourth entry in the order column,
// second in the title column. value() gives an empty text for a missing entry, so a comparison
// fails instead of the access asserting.
QString state(LpTradeTableView *view, int row, int column)
{
    const QStringList cell = view->model()->index(row, column).data(Qt::UserRole).toStringList();
    return column == 1 ? cell.value(3) : cell.value(1);
}

void clickAt(LpTradeTableView *view, int row, int column, QPoint offset)
{
    const QRect cell = view->visualRect(view->model()->index(row, column));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.topLeft() + offset);
}

// QTest's key clicks take ASCII only; other characters arrive as typed text.
void typeText(QWidget *editor, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(editor, c.toLatin1());
        else {
            // Key code 0 stands for no particular key; the line edit inserts the text the event
            // carries. sendEvent delivers at once, so the order of the characters is kept.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(editor, &press);
        }
    }
}

// A pixel of red 30, green 110, blue 230 counts; white fails on red and a mid grey on blue. The
// rectangle is in viewport coordinates, which equal image pixels at a device pixel ratio of 1.
int bluePixels(const QImage &image, const QRect &rect)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 180 && c.red() < 90 && c.green() < 150)
                ++count;
        }
    }
    return count;
}

} // namespace

class LpTradeTableTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsShowNumbersCodesAndBlanks();
    void orderBoxTogglesItsLinesOnly();
    void checkBoxTakesOnlyPressesInsideItsSquare_data();
    void checkBoxTakesOnlyPressesInsideItsSquare();
    void manualModeHintsEmptyCells();
    void entryFillsAndClearingEmptiesTheSpan();
    void editorsFollowTheDeliveryKind_data();
    void editorsFollowTheDeliveryKind();
    void clearingKeepsOrdersAndChecks();
    void clicksNeitherScrollNorKeepSelectionAfterFocusLeaves();
};

void LpTradeTableTest::rowsShowNumbersCodesAndBlanks()
{
    std::unique_ptr<LpTradeTableView> view(makeView("contactlogistics", "manualedit"));
    // The model has more rows than the five filled ones, so row 6, read below, is a blank row.
    QCOMPARE(view->model()->rowCount(), 10);
    QCOMPARE(text(view.get(), 0, 0), QString("1"));
    QCOMPARE(text(view.get(), 1, 0), QString("2"));
    // A further line of order B: no number, no code, its own title box.
    QCOMPARE(text(view.get(), 2, 0), QString());
    QCOMPARE(text(view.get(), 2, 1), QString());
    QCOMPARE(text(view.get(), 2, 2), QString());
    // A title with its own box is absent from the display role and reachable as the tool tip,
    // while the singleProduct title in row 0 is display text.
    QCOMPARE(text(view.get(), 2, 2, Qt::ToolTipRole), QString("乙二"));
    QCOMPARE(text(view.get(), 0, 2), QString("甲"));
    QCOMPARE(text(view.get(), 4, 3), QString("5"));
    // Column 1 may hold a valid value in a blank row, as long as its text is empty, which the line
    // after the loop checks.
    for (int column = 0; column < 7; ++column)
        QVERIFY(!view->model()->index(6, column).data().isValid() || column == 1);
    QCOMPARE(text(view.get(), 6, 1), QString());

    // A bare order text with a plain title: the row number and nothing in column 1.
    view->setData({{"X"}}, {{"plain"}}, {{"1"}});
    QCOMPARE(text(view.get(), 0, 0), QString("1"));
    QCOMPARE(text(view.get(), 0, 1), QString());
    QVERIFY(!view->model()
                 ->index(0, 1)
                 .data(Qt::UserRole)
                 .toStringList()
                 .value(3)
                 .contains("checkbox"));
    QCOMPARE(text(view.get(), 0, 2), QString("plain"));
    // The flag belongs to the column and not to the edit triggers: column 4 takes input, the count
    // in column 3 does not.
    QCOMPARE(view->model()->flags(view->model()->index(0, 4)) & Qt::ItemIsEditable,
             Qt::ItemIsEditable);
    QCOMPARE(view->model()->flags(view->model()->index(0, 3)) & Qt::ItemIsEditable, 0);
}

void LpTradeTableTest::orderBoxTogglesItsLinesOnly()
{
    std::unique_ptr<LpTradeTableView> view(makeView("contactlogistics", "manualedit"));
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));

    // The offset is inside the box square. Row 1 is the first row of order B, so the change must
    // reach the title marks of rows 1 to 3.
    clickAt(view.get(), 1, 1, QPoint(16, 19));
    QCOMPARE(state(view.get(), 1, 1), QString("checkbox0"));
    for (int row = 1; row <= 3; ++row)
        QCOMPARE(state(view.get(), row, 2), QString("checkbox0"));
    // Order C is another order and keeps its mark.
    QCOMPARE(state(view.get(), 4, 1), QString("checkbox1"));
    QCOMPARE(state(view.get(), 0, 1), QString("checkbox1"));

    // A line box changes that line alone.
    clickAt(view.get(), 2, 2, QPoint(16, 19));
    // The line goes back from 0 to 1 while its order stays at 0: a line mark does not travel up to
    // the order.
    QCOMPARE(state(view.get(), 2, 2), QString("checkbox1"));
    QCOMPARE(state(view.get(), 3, 2), QString("checkbox0"));
    QCOMPARE(state(view.get(), 1, 1), QString("checkbox0"));
    QCOMPARE(view->getTitleNameLst().at(2).at(1), QString("checkbox1"));
}

void LpTradeTableTest::checkBoxTakesOnlyPressesInsideItsSquare_data()
{
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("toggles");
    // Both corners belong to the square: x runs from 10 to 23 and y from 13 to 26. The two misses
    // below are each one pixel outside on one axis only.
    QTest::newRow("top left corner") << QPoint(10, 13) << true;
    QTest::newRow("bottom right corner") << QPoint(23, 26) << true;
    QTest::newRow("one pixel left") << QPoint(9, 20) << false;
    QTest::newRow("one pixel below") << QPoint(16, 27) << false;
}

void LpTradeTableTest::checkBoxTakesOnlyPressesInsideItsSquare()
{
    QFETCH(QPoint, offset);
    QFETCH(bool, toggles);
    std::unique_ptr<LpTradeTableView> view(makeView("contactlogistics", "manualedit"));
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    // Row 3 starts as checkbox1, so a press that counts leaves checkbox0.
    clickAt(view.get(), 3, 2, offset);
    QCOMPARE(state(view.get(), 3, 2), toggles ? QString("checkbox0") : QString("checkbox1"));
}

void LpTradeTableTest::manualModeHintsEmptyCells()
{
    std::unique_ptr<LpTradeTableView> view(makeView("contactlogistics", "manualedit"));
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    // One filled cell beside empty ones lets a single image show both cases.
    QVERIFY(view->model()->setData(view->model()->index(1, 4), "顺丰", Qt::DisplayRole));

    const QImage manual = view->viewport()->grab().toImage();
    // The hint stands at the left, the pencil at the right end.
    const auto hintArea = [&](int row) {
        // The pencil covers the pixels from 23 to 8 left of the right edge, so cutting 30 keeps
        // its blue out of the hint count.
        return view->visualRect(view->model()->index(row, 4)).adjusted(0, 0, -30, 0);
    };
    const QRect emptyCell = hintArea(0);
    const QRect filledCell = view->visualRect(view->model()->index(1, 4));
    // Row 7 is past the five data rows, where an empty cell gets no hint.
    const QRect pastRows = hintArea(7);
    QVERIFY(bluePixels(manual, emptyCell) > 20);
    QCOMPARE(bluePixels(manual, hintArea(1)), 0);
    QCOMPARE(bluePixels(manual, pastRows), 0);
    const QRect pencil(
        filledCell.right() - 23, filledCell.top() + filledCell.height() / 2 - 8, 16, 16);
    QVERIFY(bluePixels(manual, pencil) > 10);

    // Changing the property is enough to drop the hint; the data is not set again and the cell
    // keeps its place, so the earlier rectangle still fits.
    view->setProperty("editmodle", "autoedit");
    view->viewport()->update();
    const QImage automatic = view->viewport()->grab().toImage();
    QCOMPARE(bluePixels(automatic, emptyCell), 0);
}

void LpTradeTableTest::entryFillsAndClearingEmptiesTheSpan()
{
    std::unique_ptr<LpTradeTableView> view(makeView("contactlogistics", "manualedit"));
    // The view shows one cell for the three lines of order B, but the model keeps three rows, and
    // an entry must reach each of them.
    view->setSpan(1, 5, 3, 1);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));

    const QModelIndex number = view->model()->index(1, 5);
    view->edit(number);
    auto *editor = view->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    QTest::keyClicks(editor, "SF123");
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits after the key has been handled.
    QTRY_VERIFY(!view->viewport()->findChild<QLineEdit *>());
    for (int row = 1; row <= 3; ++row)
        QCOMPARE(text(view.get(), row, 5), QString("SF123"));
    QCOMPARE(text(view.get(), 4, 5), QString());

    view->edit(number);
    editor = view->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    QCOMPARE(editor->text(), QString("SF123"));
    editor->clear();
    // Escape does not commit, yet an emptied editor still clears the span.
    QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_VERIFY(!view->viewport()->findChild<QLineEdit *>());
    for (int row = 1; row <= 3; ++row)
        QCOMPARE(text(view.get(), row, 5), QString());
}

void LpTradeTableTest::editorsFollowTheDeliveryKind_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("placeholder");
    // The hyphen, the blank and 中 are dropped, which leaves SF123; fifteen letters, a to o, then
    // fill the limit of 20.
    QTest::newRow("waybill: letters and digits, 20 at most")
        << "contactlogistics" << 5 << "SF-12 中3abcdefghijklmnopqrstuvw"
        << "SF123abcdefghijklmno"
        << "请输入";
    // Without the letter and the hyphen 21 digits remain, and the last three are cut. The same
    // column 5 takes a waybill number for the other kind.
    QTest::newRow("phone: digits, 18 at most") << "logistic" << 5 << "138a0000-00001234567890"
                                               << "138000000001234567"
                                               << "请填写";
    // Blanks and the hyphen count here: 张三, a blank, Li-4 and another blank make 8, so two more
    // characters fit.
    QTest::newRow("deliverer: any text, 10 at most") << "logistic" << 4 << "张三 Li-4 五六七八九"
                                                     << "张三 Li-4 五六"
                                                     << "请填写";
}

void LpTradeTableTest::editorsFollowTheDeliveryKind()
{
    QFETCH(QString, type);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, placeholder);
    std::unique_ptr<LpTradeTableView> view(makeView(type, "manualedit"));
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    view->edit(view->model()->index(0, column));
    auto *editor = view->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    QCOMPARE(editor->placeholderText(), placeholder);
    QCOMPARE(editor->height(), 32);
    // The text must come in as key events: setText on a line edit does not consult a validator.
    typeText(editor, typed);
    QCOMPARE(editor->text(), kept);
}

void LpTradeTableTest::clearingKeepsOrdersAndChecks()
{
    std::unique_ptr<LpTradeTableView> view(makeView("contactlogistics", "manualedit"));
    const Table t;
    view->setPreviewData({{"顺丰"}, {"顺丰"}}, {{"SF1"}, {"SF2"}});
    // The comma in the second status must not split it; the whole text is expected back in column
    // 6.
    view->setSendStatusData({{"发货成功"}, {"发货失败, x"}});
    // The model takes a bool for this role and keeps it as a mark: false becomes checkbox0.
    view->model()->setData(view->model()->index(0, 1), false, Qt::UserRole);
    QCOMPARE(text(view.get(), 1, 6), QString("发货失败, x"));
    view->clearPreviewData();
    for (int row = 0; row < 2; ++row) {
        for (int column = 4; column <= 6; ++column)
            QCOMPARE(text(view.get(), row, column), QString());
    }
    // Clearing blanks the entries but keeps their number, so the lists still line up with the
    // rows.
    QCOMPARE(view->getCompanyLst().size(), 2);
    QCOMPARE(view->getOrderCodeLst().at(0).at(3), QString("checkbox0"));
    QCOMPARE(view->getTitleNameLst(), t.titles);
    QCOMPARE(text(view.get(), 4, 3), QString("5"));
}

void LpTradeTableTest::clicksNeitherScrollNorKeepSelectionAfterFocusLeaves()
{
    QWidget window;
    // The window owns the view from setParent on and deletes it when the test ends, so no
    // unique_ptr holds it here.
    auto *view = makeView("contactlogistics", "manualedit");
    view->setParent(&window);
    // At 130 pixels a column, the first three take 390 and the fourth would end at 520, so the
    // right edge cuts it.
    view->resize(500, 150);
    auto *other = new QLineEdit(&window);
    other->move(0, 200);
    window.resize(600, 260);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    view->setFocus();

    // Column 4 lies partly outside the view: a click there must not scroll to it.
    const QRect partial
        = view->visualRect(view->model()->index(1, 3)).intersected(view->viewport()->rect());
    // The two checks make sure that the column is partly visible; fully hidden or fully shown, the
    // click would prove nothing about scrolling.
    QVERIFY(partial.width() > 10);
    QVERIFY(partial.width() < view->columnWidth(3));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, partial.center());
    QCOMPARE(view->horizontalScrollBar()->value(), 0);
    // The selection must exist first, or its absence after the focus change would say nothing.
    QVERIFY(view->selectionModel()->hasSelection());

    other->setFocus();
    QTRY_VERIFY(!view->selectionModel()->hasSelection());
}

TORAVI_TEST_CLASS(LpTradeTableTest)
#include "LpTradeTableTest.moc"
