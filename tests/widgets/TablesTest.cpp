/*
 * Exercises table, header, tree and limited-input widgets by typing, clicking and pasting, then
 * reads back model data, geometry, validator results and pixels. The delegate tests that need a
 * real view share the Table fixture, whose open() and close() take an editor through its life by
 * the view's own edit call and the delegate's signals. The remaining tests build just the widget
 * they need. Where a result depends on layout, repainting or window events, the QTRY macros poll
 * while the event loop runs; plain checks mark results that must be there at once.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include "tests/support/TestSupport.h"

#include "widgets/tables/CheckHeaderView.h"
#include "widgets/tables/CusDoubleValidator.h"
#include "widgets/tables/HTableHeaderView.h"
#include "widgets/tables/HeadViewWidget.h"
#include "widgets/tables/LineEditDelegate.h"
#include "widgets/tables/QLimitEdit.h"
#include "widgets/tables/QLimitTextEdit.h"
#include "widgets/tables/QTableViewCustom.h"
#include "widgets/tables/TreewidgetStyledItemDelegate.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>

namespace {
// A shown 4 by 3 table whose cells are edited through a LineEditDelegate. Members are destroyed in
// reverse order, so the view goes before the model it displays.
struct Table
{
    QStandardItemModel model {4, 3};
    QTableView view;
    LineEditDelegate *delegate = nullptr;

    // Shows the view but does not wait for it. Each test waits for exposure itself, because
    // QVERIFY has to return from the test function when the wait fails.
    Table()
    {
        delegate = new LineEditDelegate(&view);
        view.setItemDelegate(delegate);
        view.setModel(&model);
        view.resize(400, 200);
        view.show();
    }

    // Starts editing a cell and returns its editor, or null when no visible one turned up. Editors
    // are children of the viewport, and a closed one may still linger there hidden until it is
    // deleted, hence the visibility test. With two editors open the last one found would win, so
    // close one before opening the next.
    QLineEdit *open(int row, int column)
    {
        view.edit(model.index(row, column));
        QLineEdit *found = nullptr;
        TestSupport::waitUntil([&] {
            for (auto *edit : view.viewport()->findChildren<QLineEdit *>())
                if (edit->isVisible())
                    found = edit;
            return found != nullptr;
        });
        return found;
    }

    // Commit comes first, so the text reaches the model while the editor still exists; closeEditor
    // then makes the view put the editor away.
    void close(QLineEdit *edit)
    {
        emit delegate->commitData(edit);
        emit delegate->closeEditor(edit);
        QTRY_VERIFY(!edit->isVisible());
    }
};
} // namespace

class TablesTest : public QObject
{
    Q_OBJECT
private slots:
    void requiredMarkStaysOnEveryNewEditor();
    void emptyingACellCommitsAtOnce();
    void validatorsFollowTheBounds_data();
    void validatorsFollowTheBounds();
    void offsetValidatorCountsDecimalsAfterAnyPoint_data();
    void offsetValidatorCountsDecimalsAfterAnyPoint();
    void gridLinesOnlyWhereTheViewAsks();
    void sectionWidgetFollowsItsSection();
    void checkBoxTogglesOnlyInsideItsBox();
    void headCellShowsItsIcons();
    void limitEditCountsAndRefuses();
    void limitEditRedStateEndsWithTheFirstChange();
    void limitTextEditCutsTheOverflow_data();
    void limitTextEditCutsTheOverflow();
    void limitTextEditWithoutLimitKeepsEverything();
    void countersKeepTheirDistanceFromTheEdges();
    void overlayBarsFollowTheView();
    void selectedTreeItemGetsABoxNotABand();
};

void TablesTest::requiredMarkStaysOnEveryNewEditor()
{
    Table table;
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    // This is the normal hint. While the red mark is on, the editor shows the required hint
    // instead, and it falls back to this one after the first key.
    table.delegate->m_placeholder = "请输入";
    // The mark is a dynamic property on the delegate, so it has to be set before the editor is
    // opened.
    table.delegate->setProperty("redborder", true);
    QLineEdit *first = table.open(0, 0);
    QVERIFY(first);
    QVERIFY(first->styleSheet().contains("solid red"));
    QCOMPARE(first->placeholderText(), QString("必填"));
    // One typed character ends the mark for this editor only: its border turns grey and the normal
    // hint returns.
    QTest::keyClick(first, Qt::Key_A);
    QVERIFY(first->styleSheet().contains("#DDDDDD"));
    QCOMPARE(first->placeholderText(), QString("请输入"));
    table.close(first);

    // A later editor of the same delegate is still marked.
    QLineEdit *second = table.open(1, 0);
    QVERIFY(second);
    QVERIFY(second->styleSheet().contains("solid red"));
    QCOMPARE(second->placeholderText(), QString("必填"));
    table.close(second);
    // Typing in an editor must not clear the delegate's own property, or the second editor would
    // have opened unmarked.
    QVERIFY(table.delegate->property("redborder").toBool());
}

void TablesTest::emptyingACellCommitsAtOnce()
{
    Table table;
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    table.model.setData(table.model.index(2, 1), "x");
    QLineEdit *edit = table.open(2, 1);
    QCOMPARE(edit->text(), QString("x"));
    // The editor sits 4 px inside the cell on each side.
    QCOMPARE(edit->geometry(),
             table.view.visualRect(table.model.index(2, 1)).adjusted(4, 4, -4, -4));
    // End puts the cursor behind the x and drops any selection, so Backspace removes exactly that
    // character.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    // The editor is still open and close() was not called, so the empty value can only have come
    // from the deletion itself.
    QCOMPARE(table.model.data(table.model.index(2, 1)).toString(), QString());
}

// Each row sets one pair of bounds and leaves the other at -1, which selects the integer or the
// decimal validator.
void TablesTest::validatorsFollowTheBounds_data()
{
    QTest::addColumn<qint64>("intMin");
    QTest::addColumn<qint64>("intMax");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("top");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("state");
    QTest::newRow("int letters") << qint64(0) << qint64(99999) << -1.0 << -1.0 << "12a"
                                 << int(QValidator::Invalid);
    QTest::newRow("int above") << qint64(0) << qint64(99999) << -1.0 << -1.0 << "100000"
                               << int(QValidator::Invalid);
    QTest::newRow("int top") << qint64(0) << qint64(99999) << -1.0 << -1.0 << "99999"
                             << int(QValidator::Acceptable);
    // 5000000000 does not fit in 32 bits, whose signed maximum is 2147483647, so this row fails if
    // the bounds or the input are narrowed to int.
    QTest::newRow("64-bit inventory") << qint64(0) << qint64(99999999999LL) << -1.0 << -1.0
                                      << "5000000000" << int(QValidator::Acceptable);
    QTest::newRow("64-bit above") << qint64(0) << qint64(99999999999LL) << -1.0 << -1.0
                                  << "100000000000" << int(QValidator::Invalid);
    // The price rows allow two decimals: 1.234 is within the range and is refused for its third
    // decimal alone.
    QTest::newRow("price 3 decimals") << qint64(-1) << qint64(-1) << 0.01 << 9999999999999.99
                                      << "1.234" << int(QValidator::Invalid);
    QTest::newRow("price 2 decimals") << qint64(-1) << qint64(-1) << 0.01 << 9999999999999.99
                                      << "1.23" << int(QValidator::Acceptable);
    // A lone zero is below the bottom of 0.01 and is refused outright, not treated as the start of
    // a longer number.
    QTest::newRow("price leading zero")
        << qint64(-1) << qint64(-1) << 0.01 << 9999999999999.99 << "0" << int(QValidator::Invalid);
    // Empty input is Intermediate, not Invalid, so that a user can clear the field.
    QTest::newRow("price empty") << qint64(-1) << qint64(-1) << 0.01 << 9999999999999.99 << ""
                                 << int(QValidator::Intermediate);
    QTest::newRow("price words") << qint64(-1) << qint64(-1) << 0.01 << 9999999999999.99 << "abc"
                                 << int(QValidator::Invalid);
}

void TablesTest::validatorsFollowTheBounds()
{
    QFETCH(qint64, intMin);
    QFETCH(qint64, intMax);
    QFETCH(double, bottom);
    QFETCH(double, top);
    QFETCH(QString, input);
    QFETCH(int, state);
    LineEditDelegate delegate;
    // The limits are set before createEditor(), since the editor comes out of that call with its
    // validator and maximum length in place.
    delegate.m_intMin = intMin;
    delegate.m_intMax = intMax;
    delegate.m_doubleBottom = bottom;
    delegate.m_doubleTop = top;
    delegate.m_maxLength = 20;
    QWidget parent;
    auto *edit = qobject_cast<QLineEdit *>(
        delegate.createEditor(&parent, QStyleOptionViewItem(), QModelIndex()));
    QVERIFY(edit && edit->validator());
    QCOMPARE(edit->maxLength(), 20);
    // validate() takes the cursor position by reference and therefore needs a variable; the end of
    // the text is where typing would leave it.
    int pos = input.size();
    QCOMPARE(int(edit->validator()->validate(input, pos)), state);
    // Only the decimal rows have a bottom above 0; the integer rows carry -1 there.
    if (bottom > 0)
        QVERIFY(qobject_cast<const CusDoubleValidator *>(edit->validator()));
}

void TablesTest::offsetValidatorCountsDecimalsAfterAnyPoint_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("state");
    QTest::newRow("one decimal") << "12.5" << int(QValidator::Acceptable);
    QTest::newRow("two decimals") << "12.55" << int(QValidator::Invalid);
    QTest::newRow("top") << "300" << int(QValidator::Acceptable);
    // One decimal is allowed, so this row is refused for exceeding 300 and not for its format.
    QTest::newRow("past the top") << "300.1" << int(QValidator::Invalid);
    QTest::newRow("negative") << "-1" << int(QValidator::Invalid);
    QTest::newRow("empty") << "" << int(QValidator::Intermediate);
    QTest::newRow("letters") << "ab" << int(QValidator::Invalid);
    // No digit stands before the point. The pair .5 and .55 shows that decimals are counted from
    // the point even when it is the first character.
    QTest::newRow("leading point") << ".5" << int(QValidator::Acceptable);
    QTest::newRow("leading point, two decimals") << ".55" << int(QValidator::Invalid);
}

void TablesTest::offsetValidatorCountsDecimalsAfterAnyPoint()
{
    QFETCH(QString, input);
    QFETCH(int, state);
    // As the print dialogs set it on their offset fields.
    CusDoubleValidator validator(nullptr);
    // The third argument is the number of decimals allowed.
    validator.setRange(0.0, 300.0, 1);
    int pos = input.size();
    QCOMPARE(int(validator.validate(input, pos)), state);
}

void TablesTest::gridLinesOnlyWhereTheViewAsks()
{
    Table table;
    // The view's own grid is switched off and the background made plain white, so that an #eeeeee
    // pixel can only be a line drawn on request.
    table.view.setShowGrid(false);
    table.view.setStyleSheet("QTableView{background:white;border:none;}");
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    const QRect first = table.view.visualRect(table.model.index(1, 0));
    const QRect second = table.view.visualRect(table.model.index(1, 1));
    // Grabs the viewport on each call, so the answer follows the current properties. The point is
    // in viewport coordinates, the same ones visualRect() returns.
    auto lineAt = [&table](QPoint p) {
        const QImage image = table.view.viewport()->grab().toImage();
        return QColor(image.pixel(p)) == QColor("#eeeeee");
    };
    QVERIFY(!lineAt(QPoint(0, first.center().y())));
    table.view.setProperty("border-left-first", true);
    table.view.viewport()->update();
    QTRY_VERIFY(lineAt(QPoint(0, first.center().y())));
    // The left line belongs to the first column alone: the left edge of column 1 in the same row
    // must stay clear.
    QVERIFY(!lineAt(QPoint(second.left(), second.center().y())));
    table.view.setProperty("border-top-first", true);
    table.view.viewport()->update();
    // y 0 is the top edge of the first row. The sample is taken over column 1, away from the left
    // line at x 0.
    QTRY_VERIFY(lineAt(QPoint(second.center().x(), 0)));
}

void TablesTest::sectionWidgetFollowsItsSection()
{
    QTableView view;
    QStandardItemModel model(2, 3);
    auto *header = new HTableHeaderView(&view);
    view.setHorizontalHeader(header);
    view.setModel(&model);
    // Interactive sections without a stretched last one keep the width they are given, so
    // resizeSection() below has an exact effect.
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(false);
    auto *cell = new HeadViewWidget(header);
    header->setColumnWidget(0, cell);
    view.resize(500, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The widget keeps 6 px free on each side of its section, which makes it 12 px smaller both
    // ways. After the resize to 200 its width must be 200 - 12 = 188.
    QTRY_COMPARE(cell->geometry(), QRect(6, 6, header->sectionSize(0) - 12, header->height() - 12));
    header->resizeSection(0, 200);
    QTRY_COMPARE(cell->width(), 188);
}

void TablesTest::checkBoxTogglesOnlyInsideItsBox()
{
    QTableView view;
    QStandardItemModel model(2, 3);
    auto *header = new CheckHeaderView(0, Qt::Horizontal, &view);
    view.setHorizontalHeader(header);
    view.setModel(&model);
    // The header's height decides where the box sits: at 40 px its top is at (40 - 14) / 2 = 13.
    view.horizontalHeader()->setMinimumHeight(40);
    view.resize(500, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy spy(header, &CheckHeaderView::checkStausChanged);
    QVERIFY(header->isChecked());
    // This point is in the first section but right of the box, so it must neither toggle nor
    // signal.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(60, 20));
    QCOMPARE(spy.count(), 0);
    // For a section starting at 0 the box covers x 12 to 25 and y 13 to 26, so (18, 19) is inside
    // it. The header starts checked, which is why the first toggle reports false.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(18, 19));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().first().toBool(), false);
    // Setting the state from code is silent: the box is checked again but the signal count stays
    // at 1. A signal here would look like a click by the user.
    header->onSignalSetCheckedStatus(true);
    QCOMPARE(spy.count(), 1);
    QVERIFY(header->isChecked());
    // The argument is the section's left edge: 100 gives a box at x 112, 12 px further in.
    QCOMPARE(header->getCheckRect(100), QRect(112, 13, 14, 14));
}

void TablesTest::headCellShowsItsIcons()
{
    HeadViewWidget cell;
    cell.show();
    auto *query = cell.findChild<QWidget *>("queryLabel");
    auto *edit = cell.findChild<QLabel *>("editLabel");
    QVERIFY(query && edit && cell.findChild<QLabel *>("contentLabel"));
    // isHidden() tells whether the widget itself was hidden, whatever the state of its parents.
    QVERIFY(query->isHidden() && edit->isHidden());
    cell.setContentLabel("价格");
    cell.setColumnIsEdit(true);
    cell.setColumnIsQuery(true, "含税价格");
    QVERIFY(!query->isHidden() && !edit->isHidden());
    QCOMPARE(cell.findChild<QLabel *>("contentLabel")->text(), QString("价格"));
}

void TablesTest::limitEditCountsAndRefuses()
{
    QLimitEdit edit;
    edit.setMaxlength(30);
    edit.resize(300, 30);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setText("商品标题");
    QCOMPARE(edit.limitLabel()->text(), QString("4/30"));
    // Fills the field exactly to its limit of 30, so the next key has to be refused and the
    // counter must stay at 30/30.
    edit.setText(QString(30, QChar(0x5B57)));
    QTest::keyClick(&edit, Qt::Key_A);
    QCOMPARE(edit.text().size(), 30);
    QCOMPARE(edit.limitLabel()->text(), QString("30/30"));
}

void TablesTest::limitEditRedStateEndsWithTheFirstChange()
{
    QLimitEdit edit;
    edit.setMaxlength(10);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setPlaceholderText("请输入标题");
    // Both arguments are on here: the property is set and the style sheet also colours text red.
    edit.setRedBorderVisible(true, true);
    QVERIFY(edit.property("redborder").toBool());
    QVERIFY(edit.styleSheet().contains("color:red"));
    // A single typed key must undo the whole state: the property, the red style and the hint.
    QTest::keyClick(&edit, Qt::Key_B);
    QVERIFY(!edit.property("redborder").toBool());
    QVERIFY(edit.styleSheet().contains("#DDDDDD"));
    QVERIFY(edit.placeholderText().isEmpty());
}

void TablesTest::limitTextEditCutsTheOverflow_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("after");
    const QString base = QString(195, QChar('a'));
    // 195 characters plus 10 pasted make 205, which is 5 over the limit. The text before the
    // cursor stays whole and the paste loses its last five, 56789.
    QTest::newRow("paste at the end keeps its first characters")
        << base << "0123456789" << 200 << base + "01234";
    // A long text set at once leaves the cursor at 0: the tail is cut.
    QTest::newRow("long text with the cursor at 0") << QString() << QString() << 5 << "abcde";
}

void TablesTest::limitTextEditCutsTheOverflow()
{
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(int, limit);
    QFETCH(QString, after);
    QLimitTextEdit edit;
    edit.setMaxlength(limit);
    // An empty paste column marks the row that sets its text in one call: ten letters against a
    // limit of 5.
    if (pasted.isEmpty()) {
        edit.setPlainText("abcdefghij");
    } else {
        edit.setPlainText(before);
        // setPlainText() leaves the cursor at the start, so it is moved first; otherwise the paste
        // would land in front of the existing text.
        edit.moveCursor(QTextCursor::End);
        QApplication::clipboard()->setText(pasted);
        edit.paste();
    }
    QCOMPARE(edit.toPlainText(), after);
    // arg() replaces both places with the limit, so for 200 the label must contain
    // <span>200</span>/200: the count has reached the limit.
    QVERIFY(edit.limitLabel()->text().contains(QString("<span>%1</span>/%1").arg(limit)));
    QVERIFY(edit.limitLabel()->text().contains("#0066FF"));
    // Lowering the limit trims at the next change.
    edit.setMaxlength(2);
    edit.insertPlainText("z");
    QCOMPARE(edit.toPlainText().size(), 2);
}

// Without setMaxlength() nothing is cut and the counter label stays empty.
void TablesTest::limitTextEditWithoutLimitKeepsEverything()
{
    QLimitTextEdit edit;
    edit.setPlainText(QString(5000, QChar('x')));
    QCOMPARE(edit.toPlainText().size(), 5000);
    QVERIFY(edit.limitLabel()->text().isEmpty());
}

void TablesTest::countersKeepTheirDistanceFromTheEdges()
{
    QLimitEdit line;
    QLimitTextEdit text;
    // The second size shows that the counters move along with a resize and are not just placed
    // once.
    for (QSize size : {QSize(300, 100), QSize(500, 160)}) {
        line.resize(size.width(), 30);
        text.resize(size);
        line.show();
        text.show();
        // right() is the last column inside the rectangle. At 300 px wide it must be 293, which
        // leaves columns 294 to 299, a gap of 6 px; bottom() works the same way.
        QTRY_COMPARE(line.limitLabel()->geometry().right(), size.width() - 7);
        QCOMPARE(text.limitLabel()->geometry().right(), size.width() - 7);
        QCOMPARE(text.limitLabel()->geometry().bottom(), size.height() - 7);
    }
}

void TablesTest::overlayBarsFollowTheView()
{
    QTableViewCustom wrapper;
    auto *view = new QTableView;
    QStandardItemModel model(2, 2);
    view->setModel(&model);
    wrapper.setTableView(view, view->verticalScrollBar(), view->horizontalScrollBar());
    wrapper.resize(400, 300);
    wrapper.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wrapper));
    // Two rows and two columns fit into 400 by 300, so neither overlay bar is needed yet.
    QVERIFY(wrapper.overlayVertical()->isHidden());
    QVERIFY(wrapper.overlayHorizontal()->isHidden());
    model.setRowCount(200);
    QTRY_VERIFY(!wrapper.overlayVertical()->isHidden());
    // The bar's left edge lies 11 px from the wrapper's right edge.
    QCOMPARE(wrapper.overlayVertical()->x(), 400 - 11);
    // The two bars are tied in both directions. Different values, 50 and then 20, make sure that a
    // stale one cannot pass.
    wrapper.overlayVertical()->setValue(50);
    QCOMPARE(view->verticalScrollBar()->value(), 50);
    view->verticalScrollBar()->setValue(20);
    QCOMPARE(wrapper.overlayVertical()->value(), 20);

    model.setColumnCount(30);
    QTRY_VERIFY(!wrapper.overlayHorizontal()->isHidden());
    // Remembered before hovering: the bar grows from 6 to 8 px upwards, so its lower edge must not
    // move.
    const int bottom = wrapper.overlayHorizontal()->geometry().bottom();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(wrapper.overlayHorizontal(), &enter);
    QCOMPARE(wrapper.overlayHorizontal()->height(), 8);
    QCOMPARE(wrapper.overlayHorizontal()->geometry().bottom(), bottom);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(wrapper.overlayHorizontal(), &leave);
    QCOMPARE(wrapper.overlayHorizontal()->height(), 6);
}

void TablesTest::selectedTreeItemGetsABoxNotABand()
{
    QTreeWidget tree;
    tree.setItemDelegate(new TreewidgetStyledItemDelegate(&tree));
    tree.setHeaderHidden(true);
    tree.setStyleSheet("QTreeWidget{background:white;border:none;}");
    auto *item = new QTreeWidgetItem(&tree, QStringList {"全部订单"});
    tree.resize(300, 200);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    tree.setCurrentItem(item);
    const QRect rect = tree.visualItemRect(item);
    QImage image;
    // The comma expression takes a fresh picture on each poll and then tests its pixel. A picture
    // taken once before the loop would never change.
    QTRY_VERIFY((image = tree.viewport()->grab().toImage(),
                 QColor(image.pixel(rect.left() + 2, rect.center().y())) == QColor(235, 243, 255)));
    // Near the right end of the row the selection colour must be missing; a band across the full
    // row would reach this pixel.
    QVERIFY(QColor(image.pixel(rect.right() - 5, rect.center().y())) != QColor(235, 243, 255));
    tree.clearSelection();
    QTRY_VERIFY((image = tree.viewport()->grab().toImage(),
                 QColor(image.pixel(rect.left() + 2, rect.center().y())) != QColor(235, 243, 255)));
}

TORAVI_TEST_CLASS(TablesTest)
#include "TablesTest.moc"
