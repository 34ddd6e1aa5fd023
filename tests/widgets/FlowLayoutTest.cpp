/*
 * Checks where FlowLayout puts its items and which sizes, spacings and items it reports. The
 * placement tests add tiles of known size, call setGeometry on the layout directly and read the
 * tiles' positions back, so no window has to be shown. The remaining tests query the layout
 * without placing anything. The constructor takes the margin, then the horizontal and vertical
 * spacing, with an optional parent widget in front.
 */
#include "tests/support/TestSupport.h"

#include "widgets/controls/FlowLayout.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// A widget whose preferred size is fixed, so placements are exact.
class Tile : public QWidget
{
public:
    Tile(QSize hint, QWidget *parent)
        : QWidget(parent)
        , m_hint(hint)
    { }
    QSize sizeHint() const override { return m_hint; }
    // Both hints return the same size, so it does not matter which of the two the layout asks for.
    QSize minimumSizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};
} // namespace

// Qt Test runs the private slots as tests. The slot ending in _data supplies the rows for the test
// of the same name, so the two must be renamed together.
class FlowLayoutTest : public QObject
{
    Q_OBJECT
private slots:
    void wrapsAtTheLastColumnInsideTheMargin_data();
    void wrapsAtTheLastColumnInsideTheMargin();
    void firstItemOfALineNeverWraps();
    void hiddenWidgetsTakeNoRoomButKeepTheirGap();
    void heightForWidthOfAnEmptyLayoutIsItsMargins();
    void derivedSpacingsFollowTheParent();
    void indexesOutOfRangeAreRefused();
    void minimumSizeAddsTheCommonMargin();
};

void FlowLayoutTest::wrapsAtTheLastColumnInsideTheMargin_data()
{
    // Column names and types must match the QFETCH calls in the test. In the first row an item
    // takes 155 + 10, so the sixth starts at 20 + 5 * 165 = 845 and ends at 1000, within R = 1019
    // - 10 = 1009. The seventh would end at 1165. Two lines need 5 + 30 + 10 + 30 + 5 = 80.
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<QPoint>>("positions");
    QTest::addColumn<int>("height");

    // margins left 20, right 10, top/bottom 5, spacing 10 both ways, items 30 high
    QTest::newRow("six of 155 fit in 1020, the seventh wraps")
        << 1020 << QList<int> {155, 155, 155, 155, 155, 155, 155}
        << QList<QPoint> {{20, 5}, {185, 5}, {350, 5}, {515, 5}, {680, 5}, {845, 5}, {20, 45}}
        << 80;
    // R = 99 - 10 = 89: an item ending exactly at R stays, one ending at R + 1 wraps
    QTest::newRow("ending on R stays")
        << 100 << QList<int> {29, 30} << QList<QPoint> {{20, 5}, {59, 5}} << 40;
    // The second item would start at 20 + 29 + 10 = 59, and its end, counted as 59 + 31 = 90,
    // passes 89.
    QTest::newRow("ending on R + 1 wraps")
        << 100 << QList<int> {29, 31} << QList<QPoint> {{20, 5}, {20, 45}} << 80;
}

void FlowLayoutTest::wrapsAtTheLastColumnInsideTheMargin()
{
    QFETCH(int, width);
    QFETCH(QList<int>, widths);
    QFETCH(QList<QPoint>, positions);
    QFETCH(int, height);

    QWidget host;
    auto *flow = new FlowLayout(&host, 0, 10, 10);
    flow->setContentsMargins(20, 5, 10, 5);
    QList<Tile *> tiles;
    for (int w : widths) {
        tiles.append(new Tile(QSize(w, 30), &host));
        flow->addWidget(tiles.last());
    }
    flow->setGeometry(QRect(0, 0, width, 200));
    for (int i = 0; i < widths.size(); ++i)
        QCOMPARE(tiles[i]->geometry().topLeft(), positions[i]);
    // The height computed from the width alone must agree with the lines just placed, not with the
    // 200 given to setGeometry.
    QCOMPARE(flow->heightForWidth(width), height);
}

void FlowLayoutTest::firstItemOfALineNeverWraps()
{
    QWidget host;
    auto *flow = new FlowLayout(&host, 0, 0, 0);
    // Only this tile has a height and it is added last, so the line height is still zero whenever
    // a tile is placed.
    auto *wide = new Tile(QSize(500, 20), &host);
    auto *flat1 = new Tile(QSize(300, 0), &host);
    auto *flat2 = new Tile(QSize(300, 0), &host);
    flow->addWidget(flat1);
    flow->addWidget(flat2);
    flow->addWidget(wide);
    flow->setGeometry(QRect(0, 0, 100, 100));
    // Lines of zero height never wrap; the wide item stays on the first line too.
    QCOMPARE(flat2->geometry().topLeft(), QPoint(300, 0));
    QCOMPARE(wide->geometry().topLeft(), QPoint(600, 0));
    QCOMPARE(flow->heightForWidth(100), 20);
}

void FlowLayoutTest::hiddenWidgetsTakeNoRoomButKeepTheirGap()
{
    QWidget host;
    auto *flow = new FlowLayout(&host, 0, 7, 0);
    auto *a = new Tile(QSize(10, 10), &host);
    auto *hidden = new Tile(QSize(50, 10), &host);
    auto *b = new Tile(QSize(10, 10), &host);
    hidden->hide();
    flow->addWidget(a);
    flow->addWidget(hidden);
    flow->addWidget(b);
    flow->setGeometry(QRect(0, 0, 300, 50));
    // The hidden tile's width of 50 is left out but the gap after it stays, so b starts at 24
    // rather than 17.
    QCOMPARE(b->geometry().topLeft(), QPoint(10 + 7 + 0 + 7, 0));
}

void FlowLayoutTest::heightForWidthOfAnEmptyLayoutIsItsMargins()
{
    FlowLayout flow(0, 3, 3);
    flow.setContentsMargins(1, 6, 2, 9);
    // Without items the spacing of 3 does not count, which leaves 6 + 9 = 15 whatever the width.
    QCOMPARE(flow.heightForWidth(10), 15);
    QCOMPARE(flow.heightForWidth(1000), 15);
}

void FlowLayoutTest::derivedSpacingsFollowTheParent()
{
    QWidget host;
    // A spacing of -1 means "derive it": a layout set on a widget takes the metric from that
    // widget's style.
    auto *flow = new FlowLayout(&host, 0, -1, -1);
    QCOMPARE(flow->horizontalSpacing(),
             host.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &host));
    QCOMPARE(flow->verticalSpacing(),
             host.style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, &host));

    QWidget outerHost;
    auto *outer = new QVBoxLayout(&outerHost);
    outer->setSpacing(13);
    // Built without a parent, so its spacing can only come from the layout it is added to on the
    // next line.
    auto *nested = new FlowLayout(0, -1, -1);
    outer->addLayout(nested);
    QCOMPARE(nested->horizontalSpacing(), 13);
    QCOMPARE(nested->verticalSpacing(), 13);

    // With neither a widget nor an outer layout to ask, the -1 comes back unchanged.
    FlowLayout orphan(0, -1, -1);
    QCOMPARE(orphan.horizontalSpacing(), -1);
}

void FlowLayoutTest::indexesOutOfRangeAreRefused()
{
    QWidget host;
    auto *flow = new FlowLayout(&host, 0, 0, 0);
    flow->addWidget(new QLabel(&host));
    QCOMPARE(flow->itemAt(-1), nullptr);
    QCOMPARE(flow->itemAt(1), nullptr);
    QCOMPARE(flow->takeAt(-1), nullptr);
    QCOMPARE(flow->takeAt(1), nullptr);
    // The refused takeAt calls must not have removed the one real item.
    QCOMPARE(flow->count(), 1);
    QVERIFY(flow->itemAt(0));
}

void FlowLayoutTest::minimumSizeAddsTheCommonMargin()
{
    QWidget host;
    auto *flow = new FlowLayout(&host, 4, 0, 0);
    flow->addWidget(new Tile(QSize(30, 10), &host));
    flow->addWidget(new Tile(QSize(10, 25), &host));
    // The largest width and the largest height are taken separately, from different tiles: 30 + 2
    // * 4 = 38 and 25 + 2 * 4 = 33.
    QCOMPARE(flow->minimumSize(), QSize(38, 33));
    QCOMPARE(flow->sizeHint(), QSize(38, 33));
    // Unequal margins count as -1 each side.
    flow->setContentsMargins(1, 2, 3, 4);
    QCOMPARE(flow->minimumSize(), QSize(28, 23));
}

TORAVI_TEST_CLASS(FlowLayoutTest)
#include "FlowLayoutTest.moc"
