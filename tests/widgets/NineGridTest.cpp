/*
 * Checks pixel by pixel how Rt9GridImage accepts a picture cut into nine parts and draws it, and
 * how Shadow widens and paints the area around a widget. The grid tests give setImage a picture
 * and a corner size, draw into a transparent image through paint, then compare chosen pixels,
 * whole images or the result of isEmpty. ninePartPicture supplies known colours, so a wrong cut or
 * a scaled corner changes a compared pixel. The shadow tests work on real widgets, and the last
 * one also reads the window back from the screen.
 */
#include "tests/support/TestSupport.h"
#include "widgets/Rt9GridImage.h"
#include "widgets/Shadow.h"
#include "widgets/WidgetResources.h"

#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {
// A picture whose nine parts are told apart by colour; the corners carry a pixel pattern so that
// any scaling of them shows.
QImage ninePartPicture(int size, int corner)
{
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // With size 100 and corner 30, x = 29 is still column 0, x = 30 to 69 is column 1 and
            // x = 70 starts column 2. Rows are cut the same way.
            const int col = x < corner ? 0 : (x < size - corner ? 1 : 2);
            const int row = y < corner ? 0 : (y < size - corner ? 1 : 2);
            const bool isCorner = col != 1 && row != 1;
            // The part number goes into red as part * 20, so the top edge (part 1) has red 20 and
            // the centre (part 4) red 80. Edges and centre are flat colours that can be stretched
            // without changing, while in the corners green and blue follow x and y.
            const int part = row * 3 + col;
            image.setPixel(x,
                           y,
                           isCorner ? qRgb(part * 20, (x * 7) % 256, (y * 13) % 256)
                                    : qRgb(part * 20, 100, 200));
        }
    }
    return image;
}

QImage paint(const Rt9GridImage &grid, QSize size, bool border = false)
{
    // The format has to match ninePartPicture, because images of different formats do not compare
    // as equal.
    QImage target(size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels. Starting from transparent is what lets isEmpty and the
    // alpha checks tell drawn pixels from untouched ones.
    target.fill(Qt::transparent);
    QPainter painter(&target);
    if (border)
        grid.drawBorder(&painter, QRect(QPoint(0, 0), size));
    else
        grid.draw(&painter, QRect(QPoint(0, 0), size), 255);
    return target;
}

// An opaque, flat child widget whose exact edges can be found again by colour once a shadow lies
// around it.
class GreenBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(0, 200, 0)); }
};

// A single pixel with non-zero alpha makes the image count as painted, whatever its colour.
bool isEmpty(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}
} // namespace

class NineGridTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this slot once before the test functions, so the resource pictures are in
    // place whichever test runs first.
    void initTestCase() { WidgetResources::ensureLoaded(); }
    // A slot ending in _data fills the table for the test of the same name, which then runs once
    // for each row.
    void cornerMustBeLessThanHalfThePicture_data();
    void cornerMustBeLessThanHalfThePicture();
    void targetTooSmallPaintsNothing_data();
    void targetTooSmallPaintsNothing();
    void sameSizeTargetReproducesThePicture();
    void largerTargetKeepsCornersAndStretchesTheRest();
    void borderLeavesTheCentreUntouched();
    void failedSecondPictureDrawsNothing();
    void pathFormLoadsResourcesAndRefusesMissingFiles();
    void shadowGrowsTheBoundingRectByTwelve();
    void shadowIsPaintedAroundTheWidget();
};

void NineGridTest::cornerMustBeLessThanHalfThePicture_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<bool>("splits");
    QTest::newRow("45 of 100") << QSize(100, 100) << QPoint(45, 45) << true;
    // Two corners must leave something between them: 2 * 49 = 98 is less than 100 and passes,
    // while 2 * 50 = 100 leaves nothing and is refused.
    QTest::newRow("49 of 100") << QSize(100, 100) << QPoint(49, 49) << true;
    QTest::newRow("50 of 100") << QSize(100, 100) << QPoint(50, 50) << false;
    // Both directions count. The width would do here (2 * 20 < 100), but 2 * 30 is not less than
    // the height of 60.
    QTest::newRow("height too small") << QSize(100, 60) << QPoint(20, 30) << false;
    QTest::newRow("zero corner") << QSize(100, 100) << QPoint(0, 10) << false;
    QTest::newRow("negative corner") << QSize(100, 100) << QPoint(10, -1) << false;
    QTest::newRow("null picture") << QSize(0, 0) << QPoint(8, 8) << false;
}

void NineGridTest::cornerMustBeLessThanHalfThePicture()
{
    QFETCH(QSize, picture);
    QFETCH(QPoint, corner);
    QFETCH(bool, splits);
    QImage image;
    // For the empty size the image stays null, so that row hands setImage a null picture.
    if (!picture.isEmpty()) {
        image = QImage(picture, QImage::Format_ARGB32);
        image.fill(Qt::red);
    }
    Rt9GridImage grid;
    QCOMPARE(grid.setImage(image, corner), splits);
    // Without a split nothing at all is drawn, not even a partial frame.
    QCOMPARE(isEmpty(paint(grid, QSize(300, 300))), !splits);
}

void NineGridTest::targetTooSmallPaintsNothing_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("painted");
    // Corners of 45 take 90 pixels together. A width of 91 leaves one pixel between them and must
    // paint nothing; 92 leaves two and is painted.
    QTest::newRow("91 wide") << 91 << false;
    QTest::newRow("92 wide") << 92 << true;
}

void NineGridTest::targetTooSmallPaintsNothing()
{
    QFETCH(int, width);
    QFETCH(bool, painted);
    Rt9GridImage grid;
    QVERIFY(grid.setImage(ninePartPicture(100, 45), QPoint(45, 45)));
    // The height of 100 leaves ten pixels between the corners, so only the width decides the
    // outcome.
    const QImage result = paint(grid, QSize(width, 100));
    QCOMPARE(!isEmpty(result), painted);
}

void NineGridTest::sameSizeTargetReproducesThePicture()
{
    const QImage picture = ninePartPicture(100, 30);
    Rt9GridImage grid;
    QVERIFY(grid.setImage(picture, QPoint(30, 30)));
    // At the picture's own size the middle stays 40 pixels wide and high, so nothing is scaled and
    // the whole image must match exactly.
    QCOMPARE(paint(grid, picture.size()), picture);
}

void NineGridTest::largerTargetKeepsCornersAndStretchesTheRest()
{
    const int corner = 30;
    const QImage picture = ninePartPicture(100, corner);
    Rt9GridImage grid;
    QVERIFY(grid.setImage(picture, QPoint(corner, corner)));
    const QSize size(400, 237);
    const QImage result = paint(grid, size);

    // Corners pixel for pixel.
    const QPoint sourceCorners[] = {{0, 0}, {70, 0}, {0, 70}, {70, 70}};
    // The far corners start one corner size before the end: 400 - 30 = 370 across and 237 - 30 =
    // 207 down, against 100 - 30 = 70 in the picture.
    const QPoint targetCorners[] = {{0, 0}, {370, 0}, {0, 207}, {370, 207}};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(result.copy(QRect(targetCorners[i], QSize(corner, corner))),
                 picture.copy(QRect(sourceCorners[i], QSize(corner, corner))));
    }
    // Edges keep their thickness and the centre fills the rest.
    QCOMPARE(result.pixel(200, 0), picture.pixel(50, 0));
    // Rows 29 and 30 lie on either side of the cut. The first must still have the top edge's
    // colour, the second already the centre's.
    QCOMPARE(result.pixel(200, corner - 1), picture.pixel(50, 0));
    QCOMPARE(result.pixel(200, corner), picture.pixel(50, 50));
    QCOMPARE(result.pixel(0, 120), picture.pixel(0, 50));
    // The last column and row of the target, 399 and 236, must show the picture's last column and
    // row, 99.
    QCOMPARE(result.pixel(399, 120), picture.pixel(99, 50));
    QCOMPARE(result.pixel(200, 120), picture.pixel(50, 50));
    QCOMPARE(result.pixel(200, 236), picture.pixel(50, 99));
}

void NineGridTest::borderLeavesTheCentreUntouched()
{
    Rt9GridImage grid;
    QVERIFY(grid.setImage(ninePartPicture(100, 20), QPoint(20, 20)));
    const QImage result = paint(grid, QSize(200, 150), true);
    // With corners of 20 in a 200 by 150 target the centre covers x 20 to 179 and y 20 to 129. Its
    // middle and two opposite corner pixels must stay transparent.
    QCOMPARE(qAlpha(result.pixel(100, 75)), 0);
    QCOMPARE(qAlpha(result.pixel(20, 20)), 0);
    QCOMPARE(qAlpha(result.pixel(179, 129)), 0);
    // These two pixels touch the centre from outside, in the last column of the left edge and the
    // first row of the bottom edge, so the border must reach right up to it.
    QCOMPARE(qAlpha(result.pixel(19, 75)), 255);
    QCOMPARE(qAlpha(result.pixel(100, 130)), 255);
}

void NineGridTest::failedSecondPictureDrawsNothing()
{
    // The cuts of the first, larger picture would cut the second one wrongly.
    Rt9GridImage grid;
    QVERIFY(grid.setImage(ninePartPicture(200, 45), QPoint(45, 45)));
    QImage small(60, 60, QImage::Format_ARGB32);
    small.fill(Qt::blue);
    // Corners of 45 need more than 90 pixels and this picture has 60. The refusal must also drop
    // the first picture, or the grid would still draw it.
    QVERIFY(!grid.setImage(small, QPoint(45, 45)));
    QVERIFY(isEmpty(paint(grid, QSize(300, 300))));
}

void NineGridTest::pathFormLoadsResourcesAndRefusesMissingFiles()
{
    Rt9GridImage grid;
    QVERIFY(grid.setImage(QStringLiteral(":/res_main/shadow/about_shadow.png"), QPoint(45, 45)));
    QVERIFY(grid.valid());
    // The resource is also reachable without the slash after the colon.
    Rt9GridImage noSlash;
    QVERIFY(noSlash.setImage(QImage(QStringLiteral(":res_main/shadow/about_shadow.png")),
                             QPoint(45, 45)));
    // Equal output at a stretched size shows that both ways of loading give the same picture and
    // the same cuts.
    QCOMPARE(paint(noSlash, QSize(400, 237)), paint(grid, QSize(400, 237)));

    Rt9GridImage missing;
    QVERIFY(!missing.setImage(QStringLiteral(":/res_main/shadow/none.png"), QPoint(8, 8)));
    QVERIFY(!missing.valid());
    // Clearing a grid that holds no picture must still report success.
    QVERIFY(missing.clear());
}

void NineGridTest::shadowGrowsTheBoundingRectByTwelve()
{
    QWidget widget;
    widget.resize(50, 40);
    auto *shadow = new Shadow(&widget);
    widget.setGraphicsEffect(shadow);
    // Twelve pixels are added on each side, so 50 by 40 becomes 74 by 64 and the origin moves to
    // -12.
    QCOMPARE(shadow->boundingRectFor(QRectF(0, 0, 50, 40)), QRectF(-12, -12, 74, 64));
    // boundingRect() takes its rectangle from the widget the effect is set on, so it gives this
    // result only after setGraphicsEffect.
    QCOMPARE(shadow->boundingRect(), QRectF(-12, -12, 74, 64));
}

void NineGridTest::shadowIsPaintedAroundTheWidget()
{
    QWidget parent;
    parent.resize(200, 200);
    // A white, filled background gives the shadow a known colour to darken, so its grey can be
    // measured.
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::white);
    parent.setPalette(palette);
    auto *child = new GreenBox(&parent);
    child->setGeometry(50, 50, 100, 100);

    const QImage plain = parent.grab().toImage();
    // The child ends at x = 149, so 153 is four pixels outside it. It must be white before the
    // effect is set, or the later grey would prove nothing.
    QCOMPARE(QColor(plain.pixel(153, 100)), QColor(Qt::white));

    child->setGraphicsEffect(new Shadow(child));
    parent.move(620, 40);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    // The widget stays in its place, a faint grey lies just outside it and fades out.
    const auto shadowed = [](const QImage &image) {
        // Near the child, red must lie between 201 and 254, darker than white but still faint. At
        // x = 180, well past the twelve-pixel margin, the background must be pure white again.
        const QColor near(image.pixel(153, 100));
        return QColor(image.pixel(50, 50)) == QColor(0, 200, 0)
            && QColor(image.pixel(149, 149)) == QColor(0, 200, 0) && near.red() < 255
            && near.red() > 200 && QColor(image.pixel(180, 100)) == QColor(Qt::white);
    };
    QVERIFY(shadowed(parent.grab().toImage()));
    // What the window really shows (retried: test programs share the display).
    QTRY_VERIFY(shadowed(QGuiApplication::primaryScreen()->grabWindow(parent.winId()).toImage()));
}

TORAVI_TEST_CLASS(NineGridTest)
#include "NineGridTest.moc"
