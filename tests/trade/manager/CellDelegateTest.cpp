/*
 * Checks two cells of the order table by grabbing painted viewports and looking for colours, and
 * by sending mouse events to them. The deliver cell is column 15 and lies in a table of its own,
 * the buyer cell is column 5 of the main view, and both are addressed through indexes of the one
 * model. A new view with five orders is built before each test, with row 1 turned into a shipped
 * order. The override cursor belongs to the whole application, so it is unwound after each test
 * along with the view.
 */
#include "TradeListFixture.h"
#include "tests/support/TestSupport.h"
#include "trade/manager/BusinessManagerTableModel.h"
#include "trade/manager/BusinessManagerTableView.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

// Whether some pixel of the rectangle is close to the colour (text is anti-aliased).
bool hasColour(const QImage &image, const QRect &rect, const QColor &colour, int tolerance = 24)
{
    // QRect's right and bottom are the last pixels inside it, hence the inclusive bounds. The
    // rectangle must lie within the image and use its pixel coordinates.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c(image.pixel(x, y));
            // The tolerance holds for each channel alone: for the blue (0, 102, 255) and 24, red
            // may reach 24, green may run from 78 to 126 and blue must be at least 231.
            if (qAbs(c.red() - colour.red()) <= tolerance
                && qAbs(c.green() - colour.green()) <= tolerance
                && qAbs(c.blue() - colour.blue()) <= tolerance)
                return true;
        }
    }
    // An empty rectangle also ends here, so a check that a colour is absent means something only
    // for a rectangle with an area.
    return false;
}

} // namespace

// The buyer and deliver cells of the order table, as painted and as pressed.
class CellDelegateTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void deliverLinkColourSaysWhetherTheOrderShips();
    void aPressAnywhereInTheCellAsksToDeliver();
    void handCursorOverTheLinkOnlyUntilAnotherColumn();
    void buyerIsPaintedFromTheUserRole();

private:
    BusinessManagerTableView *m_view = nullptr;
};

void CellDelegateTest::init()
{
    QVERIFY(TradeListFixture::useOrders(QStringLiteral("cells"), TradeListFixture::plainOrders(5)));
    m_view = new BusinessManagerTableView;
    m_view->resize(1400, 400);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    // Three empty texts select no particular category, and the five stored orders are then
    // expected as rows.
    m_view->orderStatusSelect({QString(), QString(), QString()});
    BusinessManagerTableModel *model = m_view->tableModel();
    QCOMPARE(model->rowCount(), 5);
    // Row 1 is shipped: its link is grey, yet still pressable.
    model->rows[1].orderTotalStatus = QStringLiteral("20");
    // The row was changed directly in the model's data, so the views hear of it only through this
    // signal. It spans rows 0 to 4 and columns 0 to 15, the deliver column included.
    emit model->dataChanged(model->index(0, 0), model->index(4, 15));
}

void CellDelegateTest::cleanup()
{
    delete m_view;
    m_view = nullptr;
    // overrideCursor() is null once the stack is empty. A cursor left behind would satisfy the
    // next test's wait for the hand before the mouse had done anything.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void CellDelegateTest::deliverLinkColourSaysWhetherTheOrderShips()
{
    QTableView *strip = m_view->deliverTable();
    const QImage image = strip->viewport()->grab().toImage();
    // visualRect gives viewport coordinates, which fit the grabbed image because the viewport
    // itself was grabbed.
    const QRect shipping = strip->visualRect(m_view->tableModel()->index(0, 15));
    const QRect shipped = strip->visualRect(m_view->tableModel()->index(1, 15));
    const QColor blue(0, 102, 255);
    const QColor grey(102, 102, 102);
    QVERIFY(hasColour(image, shipping, blue));
    QVERIFY(!hasColour(image, shipped, blue));
    QVERIFY(hasColour(image, shipped, grey));
    // 10 pixels in: nothing of the text left of that.
    QVERIFY(!hasColour(image, shipping.adjusted(0, 0, -(shipping.width() - 9), 0), blue, 60));
}

void CellDelegateTest::aPressAnywhereInTheCellAsksToDeliver()
{
    QTableView *strip = m_view->deliverTable();
    QSignalSpy delivery(m_view, &BusinessManagerTableView::signalDelivery);
    const QRect shipping = strip->visualRect(m_view->tableModel()->index(0, 15));
    const QRect shipped = strip->visualRect(m_view->tableModel()->index(1, 15));
    // Two pixels from the right edge is far from the left-aligned link text, so this press shows
    // that the whole cell reacts.
    QTest::mouseClick(strip->viewport(),
                      Qt::LeftButton,
                      Qt::NoModifier,
                      QPoint(shipping.right() - 2, shipping.center().y()));
    QTest::mouseClick(strip->viewport(), Qt::LeftButton, Qt::NoModifier, shipped.center());
    QCOMPARE(delivery.size(), 2);
    // Rows count from 0 and plainCode from 1, so row 0 carries plainCode(1) and the shipped row 1
    // carries plainCode(2).
    QCOMPARE(delivery.at(0).first().toString(), TradeListFixture::plainCode(1));
    QCOMPARE(delivery.at(1).first().toString(), TradeListFixture::plainCode(2));
}

void CellDelegateTest::handCursorOverTheLinkOnlyUntilAnotherColumn()
{
    QTableView *strip = m_view->deliverTable();
    BusinessManagerTableModel *model = m_view->tableModel();
    const QRect shipping = strip->visualRect(model->index(0, 15));
    const QRect shipped = strip->visualRect(model->index(1, 15));
    // The point is 20 pixels into the cell, past the 10 pixel margin before the link text.
    QTest::mouseMove(strip->viewport(), shipping.topLeft() + QPoint(20, 15));
    QTRY_VERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    // A shipped order's cell leaves the cursor alone.
    QTest::mouseMove(strip->viewport(), shipped.topLeft() + QPoint(20, 15));
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    // Another column gives the normal cursor back and marks the row's contact icon.
    const QRect other = m_view->visualRect(model->index(2, 7));
    // The move goes to the main view's viewport, not to the deliver table's, so leaving one table
    // for the other has to restore the cursor.
    QTest::mouseMove(m_view->viewport(), other.center());
    QTRY_VERIFY(!QApplication::overrideCursor());
    QCOMPARE(model->data(model->index(2, 7), Qt::UserRole + 1).toString(),
             QStringLiteral(":/Resource/TradeManagerWindow/connect-customer-normal.png"));
}

void CellDelegateTest::buyerIsPaintedFromTheUserRole()
{
    BusinessManagerTableModel *model = m_view->tableModel();
    const QModelIndex buyer = model->index(0, 5);
    // The display text is empty, so text found in the pixels below cannot come from the default
    // painting of that role.
    QVERIFY(model->data(buyer).toString().isEmpty());
    const QRect cell = m_view->visualRect(buyer);
    const QImage image = m_view->viewport()->grab().toImage();
    const QColor text(0x66, 0x66, 0x66);
    QVERIFY(hasColour(image, cell.adjusted(10, 0, 0, 0), text, 40));
    // Only the nine leftmost pixels remain: a cell 120 wide has its right edge moved by -111,
    // which leaves 9.
    QVERIFY(!hasColour(image, cell.adjusted(0, 0, -(cell.width() - 9), 0), text, 40));
    // Without a buyer the cell stays empty.
    model->rows[0].username.clear();
    emit model->dataChanged(buyer, buyer);
    const QImage empty = m_view->viewport()->grab().toImage();
    QVERIFY(!hasColour(empty, cell.adjusted(10, 0, 0, 0), text, 40));
}

TORAVI_TEST_CLASS(CellDelegateTest)
#include "CellDelegateTest.moc"
