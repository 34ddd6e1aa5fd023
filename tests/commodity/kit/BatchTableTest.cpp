/*
 * Checks the batch table's model, view and check box delegate. The model holds two parallel lists:
 * a title list per row, whose optional second entry marks it as "number" or
 * "checkbox0"/"checkbox1", and a value list. Column 0 shows a row number, column 1 the title and
 * column 2 the value. The tick state lives in the marker string itself, so a click in the view or
 * a setData() call on the model is verified by reading the title list back.
 */
#include "commodity/kit/CMTableModel.h"
#include "commodity/kit/CMTableView.h"
#include "commodity/kit/CheckBoxDelegate.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {
// An invalid variant also turns into an empty string here, so tests that must tell a missing cell
// from an empty one call isValid() on the data instead.
QString cell(const CMTableModel *model, int row, int column)
{
    return model->data(model->index(row, column)).toString();
}

// Wraps each text in a list of its own, the shape the model expects for a row without a marker.
QList<QStringList> rows(const QStringList &firsts)
{
    QList<QStringList> list;
    for (const QString &text : firsts)
        list.append({text});
    return list;
}
} // namespace

class BatchTableTest : public QObject
{
    Q_OBJECT
private slots:
    // The row under test has index 4, so without a marker column 0 shows 4 + 1 = "5", while a
    // "number" marker replaces that with its third entry, "12".
    void columnZeroShowsNumberMarkerOrRow_data()
    {
        QTest::addColumn<QStringList>("title");
        QTest::addColumn<QString>("column0");
        QTest::addColumn<QString>("column1");
        QTest::newRow("plain row counts from one") << QStringList {"标题"} << "5"
                                                   << "标题";
        QTest::newRow("number marker") << QStringList {"标题", "number", "12"} << "12"
                                       << "标题";
        // A check row gives no display text in columns 0 and 1; its title and state are handed out
        // under Qt::UserRole instead.
        QTest::newRow("unchecked check row")
            << QStringList {"规格", "checkbox0"} << QString() << QString();
        QTest::newRow("checked check row")
            << QStringList {"规格", "checkbox1"} << QString() << QString();
    }
    void columnZeroShowsNumberMarkerOrRow()
    {
        QFETCH(QStringList, title);
        QFETCH(QString, column0);
        QFETCH(QString, column1);
        CMTableModel model;
        model.setColumnCountValue(4);
        // Four plain rows come first so that the tested title lands at index 4, level with the
        // value "5".
        QList<QStringList> titles = rows({"a", "b", "c", "d"});
        titles.append(title);
        model.setData(titles, rows({"1", "2", "3", "4", "5"}));
        QCOMPARE(cell(&model, 4, 0), column0);
        QCOMPARE(cell(&model, 4, 1), column1);
        QCOMPARE(cell(&model, 4, 2), QStringLiteral("5"));
        QCOMPARE(model.data(model.index(4, 0), Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignLeft | Qt::AlignVCenter));
        // value(1) gives an empty string for a title without a marker, where at(1) would be out of
        // range.
        const bool check = title.value(1).contains("checkbox");
        QCOMPARE(model.data(model.index(4, 1), Qt::UserRole).toStringList(),
                 check ? title : QStringList());
    }

    void rowCountOnlyGrowsAndShortListsShowEmptyCells()
    {
        CMTableModel model;
        model.setColumnCountValue(4);
        model.setData(rows({"1", "2", "3", "4", "5", "6", "7", "8"}), rows({"a"}));
        // Five titles after eight leave the row count at 8. Row 6 then has no title behind it, and
        // its cells must be invalid rather than show the earlier "7".
        model.setData(rows({"1", "2", "3", "4", "5"}), rows({"a"}));
        QCOMPARE(model.rowCount(), 8);
        for (int column = 0; column < 4; ++column)
            QVERIFY(!model.data(model.index(6, column)).isValid());
        // Row 1 has a title, but the value list has a single entry, so its value cell is invalid.
        QVERIFY(!model.data(model.index(1, 2)).isValid());

        // A row count set beforehand also acts as a floor: three titles leave it at 10, with the
        // remaining rows blank.
        CMTableModel tall;
        tall.setRowCountValue(10);
        tall.setColumnCountValue(3);
        tall.setData(rows({"1", "2", "3"}), rows({"x", "y", "z"}));
        QCOMPARE(tall.rowCount(), 10);
        QVERIFY(!tall.data(tall.index(9, 1)).isValid());
    }

    void setDataTogglesOnlyCheckRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("changed");
        QTest::newRow("user role on a check row") << 1 << 1 << int(Qt::UserRole) << true;
        QTest::newRow("display role on a check row") << 1 << 1 << int(Qt::DisplayRole) << true;
        QTest::newRow("edit role") << 1 << 1 << int(Qt::EditRole) << false;
        QTest::newRow("value column") << 1 << 2 << int(Qt::UserRole) << false;
        QTest::newRow("plain row") << 0 << 1 << int(Qt::UserRole) << false;
        // The model has ten rows but two titles, so index 5 is valid for Qt while no list entry
        // stands behind it; the write must be refused.
        QTest::newRow("beyond the list") << 5 << 1 << int(Qt::UserRole) << false;
    }
    void setDataTogglesOnlyCheckRows()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, role);
        QFETCH(bool, changed);
        CMTableModel model;
        model.setRowCountValue(10);
        model.setColumnCountValue(4);
        model.setData({{"商品", "number", "1"}, {"规格", "checkbox0"}}, rows({"1", "2"}));
        // Created after the lists are loaded, so that only signals from the toggle are counted.
        QSignalSpy spy(&model, &CMTableModel::dataChanged);
        // An accepted write turns "checkbox0" into "checkbox1", returns true and emits dataChanged
        // once; a refused one returns false, leaves the marker alone and emits nothing.
        QCOMPARE(model.setData(model.index(row, column), true, role), changed);
        QCOMPARE(model.getTitleDataLst().at(1).at(1),
                 changed ? QStringLiteral("checkbox1") : QStringLiteral("checkbox0"));
        QCOMPARE(spy.count(), changed ? 1 : 0);
        QCOMPARE(model.flags(model.index(1, 1)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }

    void pressOnTheBoxTogglesAndElsewhereNot()
    {
        CMTableView view;
        view.setColumnConunt(4);
        view.setRowConunt(3);
        view.setData({{"商品", "number", "1"}, {"规格一", "checkbox0"}}, rows({"", "9.9"}));
        view.resize(600, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // visualRect() gives viewport coordinates, which is why the clicks below go to the
        // viewport and not to the view.
        const QRect cellRect = view.visualRect(view.tableModel()->index(1, 1));
        // The point (60, 5) lies inside the cell but outside the box, which covers 10 to 23 across
        // and 13 to 26 down from the cell's corner.
        QTest::mouseClick(
            view.viewport(), Qt::LeftButton, Qt::NoModifier, cellRect.topLeft() + QPoint(60, 5));
        QCOMPARE(view.getTitleDataLst().at(1).at(1), QStringLiteral("checkbox0"));
        CheckBoxDelegate delegate;
        const QRect box = delegate.getCheckRect(cellRect);
        QCOMPARE(box, QRect(cellRect.left() + 10, cellRect.top() + 13, 14, 14));
        // The first click on the box ticks it and the second one clears it again, so a click must
        // count once and not for both press and release.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
        QCOMPARE(view.getTitleDataLst().at(1).at(1), QStringLiteral("checkbox1"));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
        QCOMPARE(view.getTitleDataLst().at(1).at(1), QStringLiteral("checkbox0"));
    }

    void insertionBeyondTwentyRowsKeepsTheModel()
    {
        CMTableView view;
        view.setColumnConunt(3);
        QList<QStringList> titles;
        QList<QStringList> values;
        for (int i = 0; i < 25; ++i) {
            titles.append({QStringLiteral("商品%1").arg(i)});
            values.append({QString::number(i)});
        }
        view.setData(titles, values);
        // The spies start after the first fill, so any reset counted here comes from the
        // insertion.
        QSignalSpy resets(view.tableModel(), &QAbstractItemModel::modelReset);
        QSignalSpy inserts(view.tableModel(), &QAbstractItemModel::rowsInserted);
        // beginInsertRows() takes the complete lists with the new row already in place, not just
        // the added row.
        titles.insert(3, {"规格", "checkbox1"});
        values.insert(3, {"7"});
        view.beginInsertRows(3, 3, titles, values);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(inserts.count(), 1);
        // Argument 1 of rowsInserted is the first new row. With 25 rows present the model
        // announces a real insertion and grows to 26, without a reset.
        QCOMPARE(inserts.first().at(1).toInt(), 3);
        QCOMPARE(view.tableModel()->rowCount(), 26);
        QCOMPARE(cell(view.tableModel(), 3, 2), QStringLiteral("7"));

        CMTableView small;
        small.setColumnConunt(3);
        small.setData(rows({"a", "b"}), rows({"1", "2"}));
        QSignalSpy smallResets(small.tableModel(), &QAbstractItemModel::modelReset);
        small.beginInsertRows(1, 1, rows({"a", "x", "b"}), rows({"1", "9", "2"}));
        // With just two rows the same call resets the model instead, yet the new value must still
        // appear at row 1.
        QCOMPARE(smallResets.count(), 1);
        QCOMPARE(cell(small.tableModel(), 1, 2), QStringLiteral("9"));
    }

    void focusLossClearsSelectionAndAutoHideFollowsThePointer()
    {
        QWidget window;
        auto *view = new CMTableView(&window);
        auto *other = new QLineEdit(&window);
        view->setGeometry(0, 0, 300, 200);
        other->setGeometry(0, 210, 100, 20);
        view->setColumnConunt(2);
        view->setData(rows({"a", "b", "c"}), rows({"1", "2", "3"}));
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        view->selectRow(1);
        QVERIFY(view->selectionModel()->hasSelection());
        // The event is sent directly, so the result does not depend on the window system moving
        // the real focus.
        QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(view, &focusOut);
        QVERIFY(!view->selectionModel()->hasSelection());

        view->setAutoHideScrollBar(true);
        // Enter and leave are sent by hand too, so the position of the real pointer does not
        // matter.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(view, &leave);
        QVERIFY(view->verticalScrollBar()->isHidden());
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(view, &enter);
        QVERIFY(!view->verticalScrollBar()->isHidden());
    }

    void headerTextsComeFromTheList()
    {
        CMTableModel model;
        model.setColumnCountValue(4);
        model.setHorizontalHeader({"序号", "商品标题", "当前值", "修改后的值"});
        QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("修改后的值"));
        // Section 4 is past the four texts, so there is no header for it. The vertical header
        // stays empty as well, since rows are numbered in column 0.
        QVERIFY(!model.headerData(4, Qt::Horizontal).isValid());
        QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    }
};

TORAVI_TEST_CLASS(BatchTableTest)
#include "BatchTableTest.moc"
