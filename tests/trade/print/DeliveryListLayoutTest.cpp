/*
 * Paints delivery lists onto a RecordingDevice, which keeps texts and lines with their page and
 * position, and checks that recorded geometry. A test builds its orders with PrintFixture, lets
 * group() work out which of them have a selected line, and passes the result to draw(), whose
 * callback moves the device to the next page. Exact coordinates can be compared because the device
 * reports a fixed page of 952 by 1346 at 96 dpi. The preview test takes another way, through
 * getShippingListPixmap and real pixmaps.
 */
#include "PrintFixture.h"

#include "tests/support/PictureWatch.h"
#include "tests/support/TestSupport.h"
#include "trade/kit/PrintViewUtils.h"

#include <QFontMetrics>
#include <QMap>
#include <QPainter>

using PrintFixture::RecordingDevice;

// The delivery list as it is painted: positions, totals, which orders show and where the
// pages break.
class DeliveryListLayoutTest : public QObject
{
    Q_OBJECT
private slots:
    void totalsAddUpTheDrawnLines_data();
    void totalsAddUpTheDrawnLines();
    void rowsStandApartAndTheFrameFollowsTheOffsets();
    void onlyOrdersWithSelectedLinesAreListed();
    void longListsBreakWithBordersAndOneBottomRule();
    void previewPagesArePicturesOfThePage();
    void titleBandFindsTheLogo();
};

namespace {

// The painter ends with this call, so the recording is complete when a test reads it. The callback
// runs in the middle of painting and only raises the page number stamped on whatever is drawn
// next. Nothing is cleared here, so a second call on the same device would add to the first
// recording.
void draw(RecordingDevice &device, const DeliverCommonInfoList_t &group, bool paper = true)
{
    QPainter painter(&device);
    PrintViewUtils::drawShippingList(&painter, group, paper, [&] { device.nextPage(); });
}

} // namespace

void DeliveryListLayoutTest::totalsAddUpTheDrawnLines_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("freight");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QStringList>("shown"); // subtotal, order total, discount, freight, paid

    // The discount is order total plus freight less the amount paid: 37.50 + 10 - 40 = 7.50.
    QTest::newRow("3 x 12.5") << "3"
                              << "12.5"
                              << "10"
                              << "40" << QStringList {"37.50", "37.50", "7.50", "10.00", "40.00"};
    // 2.9 counts as 2, giving 2 x 10 = 20.00; rounding would show 30.00 and the plain product
    // 29.00.
    QTest::newRow("quantity truncates")
        << "2.9"
        << "10"
        << "0"
        << "20" << QStringList {"20.00", "20.00", "0.00", "0.00", "20.00"};
    // Quantity and freight both fall back to 0 while the paid amount is kept, so the discount
    // turns negative: 0 + 0 - 5 = -5.00.
    QTest::newRow("not a number counts 0")
        << "x"
        << "10"
        << "abc"
        << "5" << QStringList {"0.00", "0.00", "-5.00", "0.00", "5.00"};
}

void DeliveryListLayoutTest::totalsAddUpTheDrawnLines()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, freight);
    QFETCH(QString, amount);
    QFETCH(QStringList, shown);

    // Zero lines from record(), so that the two lines added below are the whole order.
    DeliverCommonInfo_t order = PrintFixture::record("T1", 0);
    DeliverCommonProduct_t line = PrintFixture::line("C1", "商品", quantity, price);
    // Freight and paid amount are carried by the product line, not by the order; line() has preset
    // them to 0 and the unit price.
    line.transportFee = freight;
    line.payAmount = amount;
    order.lines = {line};
    // An unselected line is neither drawn nor added up.
    DeliverCommonProduct_t skipped = PrintFixture::line("C2", "不打印", "5", "100");
    // Were it counted, its 5 x 100 would raise the order total by 500.
    skipped.selected = false;
    order.lines.append(skipped);
    RecordingDevice device;
    draw(device, PrintFixture::group({order}));

    QVERIFY(device.textsOf("C2").isEmpty());
    // The line's subtotal in its row, then the totals from left to right on one line.
    QCOMPARE(device.textsOf(shown.at(0)).value(0).at.y(), device.textsOf("C1").value(0).at.y());
    const qreal totalsY = device.textsOf("实付金额：").value(0).at.y();
    // Keyed by x, the map gives its values from left to right whatever order they were painted in.
    // That lets the comparison below check captions and amounts as alternating pairs.
    QMap<qreal, QString> totals;
    for (const RecordingDevice::Text &t : device.texts) {
        // Baselines less than 6 units apart count as one line, as texts in different fonts need
        // not share the exact y.
        if (qAbs(t.at.y() - totalsY) < 6)
            totals.insert(t.at.x(), t.text);
    }
    QCOMPARE(totals.values(),
             QStringList({"订单总价：",
                          shown.at(1),
                          "优惠金额：",
                          shown.at(2),
                          "运费：",
                          shown.at(3),
                          "实付金额：",
                          shown.at(4)}));
    // The bold paid amount stays on one line and ends at the frame's right margin.
    QVERIFY(totals.lastKey() > 44 + 760);
}

void DeliveryListLayoutTest::rowsStandApartAndTheFrameFollowsTheOffsets()
{
    DeliverCommonInfo_t order = PrintFixture::record("R1", 3);
    // Both offsets are cut toward zero, 2.9 to 2 and -1.5 to -1, so the frame's corner lands on
    // (46, 89). Rounding would put x at 47, and flooring would put y at 88.
    order.offsetX = 2.9f;
    order.offsetY = -1.5f;
    order.receiverAddress.clear();
    order.receiverMobile.clear();
    order.receiverTel.clear();
    RecordingDevice device;
    draw(device, PrintFixture::group({order}));

    // A y value restarts with each page, so the distances below mean something only if all three
    // rows are on one page.
    QCOMPARE(device.page, 0);
    const qreal first = device.textsOf("R1-C0").value(0).at.y();
    QCOMPARE(device.textsOf("R1-C1").value(0).at.y() - first, 38.0);
    QCOMPARE(device.textsOf("R1-C2").value(0).at.y() - first, 76.0);
    // The content frame stands at (44, 90), moved by the offsets cut to whole pixels.
    const RecordingDevice::Text code = device.textsOf("R1-C0").value(0);
    // Frame edge 44, whole offset 2, and 20 of inset before the code text.
    QCOMPARE(code.at.x(), 44.0 + 2 + 20);
    bool topRule = false;
    for (const RecordingDevice::Line &line : device.lines)
        topRule = topRule || (line.line == QLineF(46, 89, 46 + 864, 89));
    QVERIFY(topRule);
    // An empty address and empty phones leave the name after one comma.
    QVERIFY(device.hasLine(QStringLiteral("，收件人-R1")));
}

void DeliveryListLayoutTest::onlyOrdersWithSelectedLinesAreListed()
{
    DeliverCommonInfo_t a = PrintFixture::record("A", 1);
    // Has to happen before group(), which reads the flags once and keeps only the resulting
    // positions.
    a.lines[0].selected = false;
    a.buyerMessage = QStringLiteral("A的留言");
    DeliverCommonInfo_t b = PrintFixture::record("B", 2);
    b.buyerMessage = QStringLiteral("B的留言");
    b.sellerRemark = QStringLiteral("B备忘");
    DeliverCommonInfo_t c = PrintFixture::record("C", 1);
    c.buyerMessage = QStringLiteral("C的留言");
    const DeliverCommonInfoList_t group = PrintFixture::group({a, b, c});
    // Positions are indexes into records, which still holds all three orders; A at index 0 is
    // passed over.
    QCOMPARE(group.positions, QList<int>({1, 2}));
    RecordingDevice device;
    draw(device, group);

    QVERIFY(device.textsOf("A").isEmpty());
    QVERIFY(device.textsOf("A-C0").isEmpty());
    // textsOf compares whole texts, so "B" finds the order code and not "B-C0".
    const qreal bRow = device.textsOf("B").value(0).at.y();
    // The codes are 26 apart although B has two products, whose rows would take 38 each: the
    // distance does not grow with an order's lines.
    QCOMPARE(device.textsOf("C").value(0).at.y() - bRow, 26.0);
    QCOMPARE(device.textsOf("B-C1").size(), 1);
    QCOMPARE(device.textsOf("C-C0").size(), 1);
    // The customer is the first listed order's; remarks of the listed orders only.
    QVERIFY(device.hasLine(QStringLiteral("地址-B，收件人-B")));
    QVERIFY(device.hasLine(QStringLiteral("B的留言/C的留言")));
    QVERIFY(device.hasLine(QStringLiteral("B备忘")));
}

void DeliveryListLayoutTest::longListsBreakWithBordersAndOneBottomRule()
{
    // At 38 units a row, 40 rows need 1520, more than the 1346 of a whole page, so at least one
    // break is certain.
    DeliverCommonInfo_t order = PrintFixture::record("L", 40);
    RecordingDevice device;
    draw(device, PrintFixture::group({order}));
    QVERIFY(device.page >= 1);

    // Every row is drawn once, in order, and never below the page's limit.
    qreal lastY = -1;
    int lastPage = 0;
    for (int i = 0; i < 40; ++i) {
        const QList<RecordingDevice::Text> found = device.textsOf(QStringLiteral("L-C%1").arg(i));
        QCOMPARE(found.size(), 1);
        const RecordingDevice::Text &row = found.first();
        QVERIFY(row.at.y() < 90 + 1166 + 12 + 40);
        // Heights are compared within a page only, since y starts again at the top after a break.
        if (row.page == lastPage)
            QVERIFY(row.at.y() > lastY);
        lastPage = row.page;
        lastY = row.at.y();
    }
    // The next page goes on at the top of its content frame.
    const RecordingDevice::Text firstOnNext = [&] {
        // The loop above has shown that every code was found, so first() is valid here. Rows are
        // tried in drawing order, which makes the first one on page 1 its topmost.
        for (int i = 0; i < 40; ++i) {
            const RecordingDevice::Text row
                = device.textsOf(QStringLiteral("L-C%1").arg(i)).first();
            if (row.page == 1)
                return row;
        }
        return RecordingDevice::Text {};
    }();
    // Recorded positions are baselines, so the expected y is the frame top 90, 12 of padding and
    // the ascent of this font.
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(14);
    QVERIFY(qAbs(firstOnNext.at.y() - (90 + 12 + QFontMetrics(font).ascent())) <= 2);

    // Side borders down to each break; the full-width bottom rule only on the last page.
    auto fullWidthRules = [&](int page) {
        // Full width means from 44 to 908; shorter rules inside the frame are not counted.
        int count = 0;
        for (const RecordingDevice::Line &line : device.lines) {
            if (line.page == page && line.line.dy() == 0 && line.line.x1() == 44
                && line.line.x2() == 44 + 864)
                ++count;
        }
        return count;
    };
    // A bottom rule drawn at the break would make this three.
    QCOMPARE(fullWidthRules(0), 2); // the title band's two rules
    QCOMPARE(fullWidthRules(device.page), 1);
    int sideBorders = 0;
    for (const RecordingDevice::Line &line : device.lines) {
        if (line.page == 0 && line.line.dx() == 0 && line.line.y1() == 90
            && (line.line.x1() == 44 || line.line.x1() == 908))
            ++sideBorders;
    }
    QCOMPARE(sideBorders, 2);
}

void DeliveryListLayoutTest::previewPagesArePicturesOfThePage()
{
    PrintViewUtils utility(PrintDeliveryList);
    const QVector<QPixmap> one
        = utility.getShippingListPixmap(PrintFixture::group({PrintFixture::record("P", 2)}));
    QCOMPARE(one.size(), 1);
    const QVector<QPixmap> two
        = utility.getShippingListPixmap(PrintFixture::group({PrintFixture::record("P", 40)}));
    QCOMPARE(two.size(), 2);
    for (const QPixmap &page : two)
        QCOMPARE(page.size(), QSize(952, 1346));
    // The second page is not a copy of the first.
    QVERIFY(two.at(0).toImage() != two.at(1).toImage());
    // A group without positions gives no page at all, not a blank one.
    QVERIFY(utility.getShippingListPixmap(DeliverCommonInfoList_t()).isEmpty());
}

void DeliveryListLayoutTest::titleBandFindsTheLogo()
{
    // The recording engine drops pixmaps, so a missing logo would leave no trace in the recorded
    // texts or lines. The watch is created before the painting so that it covers it.
    TestSupport::PictureWatch watch;
    RecordingDevice device;
    draw(device, PrintFixture::group({PrintFixture::record("R1", 1)}));
    expectNoPictureMissing(watch.missing());
}

TORAVI_TEST_CLASS(DeliveryListLayoutTest)
#include "DeliveryListLayoutTest.moc"
