/*
 * Drives the waybill print items from a single widget up to finished PDF pages. Synthetic pointer
 * and key events exercise one item label, pixel comparisons hold the shared layout against Qt's
 * own text drawing, and the canvas is checked both as a preview picture and as a printer. Layout
 * and canvas take their forms from the same template data singleton, so expected rectangles are
 * read from it by template index. A print run has a fixed order: a start with printer and template
 * index, then one call for each waybill, then an end or abort. Its result is judged by counting
 * page objects in the written PDF.
 */
#include "PrintFixture.h"
#include "WaybillFixture.h"
#include "app/ControlManagerClass.h"
#include "platform/PrinterAccess.h"
#include "trade/kit/PrintRecords.h"
#include "trade/kit/WaybillLayout.h"
#include "trade/kit/WaybillTempData.h"
#include "trade/kit/WaybillTempLabel.h"
#include "trade/kit/WaybillTemplateWidget.h"

#include "tests/support/TestSupport.h"

#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using namespace WaybillFixture;

// The print item label, the shared waybill layout and the canvas that shows a template.
class WaybillCanvasTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function and before each data row, so rows do not build
    // on one another.
    void init() { freshAccount(); }
    // The template data is a singleton; destroying it after each test keeps a later test from
    // working on an earlier test's instance.
    void cleanup() { WaybillTempData::destroy(); }

    // Qt Test finds the rows by name: the slot with the suffix _data feeds the slot of the same
    // name, which then runs once for each row. Renaming one without the other breaks the pair.
    void labelResizesWithinRoomAndMinimum_data();
    void labelResizesWithinRoomAndMinimum();
    void labelDragStopsAtTheEdges();
    void arrowKeysMoveOnePixelAndOtherKeysAreSwallowed();
    void edgeZonesFollowThePointer_data();
    void edgeZonesFollowThePointer();
    void closeButtonHidesAndReportsTheItem();
    void previewLookAndEditLookSwitch();

    void wrappedLinesStayNarrowerThanTheWidth();
    void paintedItemsMatchQtDrawingTheWrappedText_data();
    void paintedItemsMatchQtDrawingTheWrappedText();
    void layoutPlacesShownItemsWithTruncatedOffsets();
    void canvasShowsATemplateAtItsSize();
    void itemsPushedOffAShrunkFormLineUpAtTheLeft();
    void previewPictureShowsTheTextsShifted();
    void printRunsGiveOnePagePerWaybillOnTheTemplatesPaper();
    void waybillOutsideARunDrawsNothing();
};

namespace {
// The sample waybill of the layout, preview and print tests. The receiver address is long enough
// to need wrapping. The order code and seller remark are filled in so that tests can show they
// stay off the form even when they have a value.
DeliverCommonInfo_t record()
{
    DeliverCommonInfo_t r;
    r.senderName = QStringLiteral("张三");
    r.senderMobile = QStringLiteral("13800000000");
    r.senderCompany = QStringLiteral("杂货铺");
    r.senderAddress = QStringLiteral("江苏省南京市玄武区某某路一号");
    r.receiverName = QStringLiteral("李四");
    r.receiverMobile = QStringLiteral("13900000000");
    r.receiverAddress = QStringLiteral("浙江省杭州市西湖区某某街道某某小区十二幢三单元");
    r.city = QStringLiteral("杭州");
    r.orderCode = QStringLiteral("ORDER-1");
    r.sellerRemark = QStringLiteral("REMARK");
    return r;
}

// Page objects of a PDF file, read as bytes (its streams are binary).
int pageCount(const QString &path)
{
    // A file that can't be opened gives -1, which differs from the 0 of a readable file without
    // pages, so a failed comparison tells the two apart.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = file.readAll();
    int pages = 0;
    // The search text is 11 bytes long, so the byte at offset 11 is the one after it. An "s" there
    // means "/Type /Pages", a node of the page tree and not a page. A file with one tree node and
    // three pages has four hits and counts as 3.
    for (int at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        if (pdf.mid(at + 11, 1) != "s")
            ++pages;
    return pages;
}

// Where the preview's blue text lies inside an area of the picture.
QRect blueBox(const QImage &image, const QRect &area)
{
    // A default QRect is null, and uniting it with the first matching pixel gives just that
    // pixel's square. Without any blue pixel the box stays invalid, which callers must check
    // before they compare positions.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            // The limits are loose so that softened glyph edges still count while white paper,
            // with its high red and green, does not.
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 150 && c.red() < 120 && c.green() < 120)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// A white picture counting the screen's dots per inch, as the waybill printer does.
QImage screenResolutionPicture()
{
    // Must be large enough for the widest and tallest row of the painting test, since anything
    // beyond the picture would go uncompared.
    QImage image(460, 160, QImage::Format_ARGB32_Premultiplied);
    // An inch is 0.0254 m, so a screen of 96 dots per inch gives 96 / 0.0254 = 3779.5, rounded to
    // 3780 dots per metre.
    const int dotsPerMetre
        = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    return image;
}

// A shown 600 x 400 parent with one 200 x 50 item at (300, 100). This leaves the item 300 pixels
// of room to the right of its left edge and 300 below its top edge, the numbers behind the resize
// and drag limits in the tests.
struct LabelHost
{
    // Declared before the label because members are initialised in this order and the label is
    // built with the parent's address.
    QWidget parent;
    WaybillTempLabel *label;
    LabelHost()
        : label(new WaybillTempLabel(&parent))
    {
        parent.resize(600, 400);
        label->setGeometry(300, 100, 200, 50);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
    }
    // Sends one mouse event straight to the item's frame. The position is in frame coordinates and
    // is mapped to global ones at the moment of the call, so after a drag the same local point
    // means another place on the screen.
    void pointer(QEvent::Type type, Qt::MouseButton button, const QPoint &local)
    {
        QWidget *frame = label->frame();
        // The last but one argument is the set of buttons held down. It is empty on release, as
        // the button is already up by then; during a move it tells a drag from mere hovering.
        QMouseEvent event(type,
                          local,
                          frame->mapToGlobal(local),
                          button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                          Qt::NoModifier);
        // sendEvent delivers at once and leaves ownership here, so the event can live on the stack
        // and tests can compare geometry right after the call.
        QApplication::sendEvent(frame, &event);
    }
};
} // namespace

// Each row gives the point where the edge is gripped, the point it is pulled to and the resulting
// size. Limits are the parent's edge (300 pixels of room each way) and a minimum of 80 x 20.
// Pulling the bottom edge to (500, 3) shows both rules: height 3 is raised to 20, while x is
// ignored and the width stays 200.
void WaybillCanvasTest::labelResizesWithinRoomAndMinimum_data()
{
    QTest::addColumn<QPoint>("grip");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QSize>("size");
    QTest::newRow("wider than the room") << QPoint(198, 20) << QPoint(900, 48) << QSize(300, 50);
    QTest::newRow("narrower than the minimum")
        << QPoint(198, 20) << QPoint(10, 48) << QSize(80, 50);
    QTest::newRow("corner, taller than the room")
        << QPoint(198, 48) << QPoint(150, 999) << QSize(150, 300);
    QTest::newRow("bottom, lower than the minimum")
        << QPoint(100, 48) << QPoint(500, 3) << QSize(200, 20);
}

void WaybillCanvasTest::labelResizesWithinRoomAndMinimum()
{
    QFETCH(QPoint, grip);
    QFETCH(QPoint, to);
    QFETCH(QSize, size);
    LabelHost host;
    // A move over an edge picks the zone, the press starts the resize.
    host.pointer(QEvent::MouseMove, Qt::NoButton, grip);
    host.pointer(QEvent::MouseButtonPress, Qt::LeftButton, grip);
    host.pointer(QEvent::MouseMove, Qt::LeftButton, to);
    host.pointer(QEvent::MouseButtonRelease, Qt::LeftButton, to);
    // Resizing moves only the right and bottom edges, so the position must be unchanged even when
    // the pointer went far past the limits.
    QCOMPARE(host.label->size(), size);
    QCOMPARE(host.label->pos(), QPoint(300, 100));
    // The text area stays 9 pixels narrower than the item and has to follow each resize: an item
    // 300 wide has a text label of 291, one at the minimum of 80 has 71.
    QCOMPARE(host.label->textLabel()->width(), size.width() - 9);
}

// The item must stay wholly inside its parent however far the pointer goes, and a drag continues
// from the stopped position while the button is held.
void WaybillCanvasTest::labelDragStopsAtTheEdges()
{
    LabelHost host;
    host.pointer(QEvent::MouseMove, Qt::NoButton, QPoint(20, 20));
    host.pointer(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(20, 20));
    host.pointer(QEvent::MouseMove, Qt::LeftButton, QPoint(520, 520));
    // The pointer travelled 500 pixels each way, which would put the item at (800, 600). It stops
    // at 600 - 200 = 400 and 400 - 50 = 350.
    QCOMPARE(host.label->pos(), QPoint(400, 350));
    host.pointer(QEvent::MouseMove, Qt::LeftButton, QPoint(-900, -900));
    QCOMPARE(host.label->pos(), QPoint(0, 0));
    host.pointer(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(0, 0));
    // A right press in an edge zone neither drags nor resizes.
    host.pointer(QEvent::MouseMove, Qt::NoButton, QPoint(198, 48));
    // The hover before this has already picked the corner zone, so only the kind of button decides
    // that nothing starts. The item still lies at (0, 0) from the drag above.
    host.pointer(QEvent::MouseButtonPress, Qt::RightButton, QPoint(198, 48));
    host.pointer(QEvent::MouseMove, Qt::RightButton, QPoint(300, 300));
    QCOMPARE(host.label->geometry(), QRect(0, 0, 200, 50));
}

// The keys go to the frame, not to the label itself. Shift does not change the step, a letter key
// leaves the position alone, and the left edge of the parent stops the arrows as it stops a drag.
void WaybillCanvasTest::arrowKeysMoveOnePixelAndOtherKeysAreSwallowed()
{
    LabelHost host;
    QWidget *frame = host.label->frame();
    QTest::keyClick(frame, Qt::Key_Right);
    QTest::keyClick(frame, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(host.label->pos(), QPoint(301, 101));
    QTest::keyClick(frame, Qt::Key_Left);
    QTest::keyClick(frame, Qt::Key_Up);
    QTest::keyClick(frame, Qt::Key_A);
    QCOMPARE(host.label->pos(), QPoint(300, 100));
    // Starts at the corner so that one more step left would give x = -1.
    host.label->move(0, 0);
    QTest::keyClick(frame, Qt::Key_Left);
    QCOMPARE(host.label->pos(), QPoint(0, 0));
}

// Zones add up: 1 is the right edge, 2 the bottom edge and 3 both at once. For the 200 pixel wide
// item the right zone begins at x = 195, so 194 still counts as the inside, where the cursor
// offers moving.
void WaybillCanvasTest::edgeZonesFollowThePointer_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("cursor");
    QTest::newRow("right edge") << QPoint(195, 10) << 1 << int(Qt::SizeHorCursor);
    QTest::newRow("just inside") << QPoint(194, 10) << 0 << int(Qt::SizeAllCursor);
    QTest::newRow("bottom edge") << QPoint(50, 46) << 2 << int(Qt::SizeVerCursor);
    QTest::newRow("corner") << QPoint(199, 49) << 3 << int(Qt::SizeFDiagCursor);
}

void WaybillCanvasTest::edgeZonesFollowThePointer()
{
    QFETCH(QPoint, at);
    QFETCH(int, zone);
    QFETCH(int, cursor);
    LabelHost host;
    // One call both returns the zone and sets the cursor shape, so the cursor is read only
    // afterwards.
    QCOMPARE(host.label->setCursorStyle(at), zone);
    QCOMPARE(int(host.label->cursor().shape()), cursor);
}

// Closing an item has two effects that must go together: the item disappears, and the canvas emits
// a signal with the item's index so that listeners can follow.
void WaybillCanvasTest::closeButtonHidesAndReportsTheItem()
{
    WaybillTemplateWidget canvas;
    canvas.setTemplateIndex(0);
    canvas.show();
    // isVisible is true only when the ancestors are shown too, so the canvas has to be on screen
    // before the item is checked and clicked.
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    QSignalSpy hidden(&canvas, &WaybillTemplateWidget::labelWidgetHide);
    WaybillTempLabel *address = canvas.itemLabel(4);
    QVERIFY(address->isVisible());
    QTest::mouseClick(address->closeButton(), Qt::LeftButton);
    QVERIFY(!address->isVisible());
    QCOMPARE(hidden.count(), 1);
    QCOMPARE(hidden.at(0).at(0).toInt(), 4);
}

// Switching must work in both directions on the same label: going back from preview has to restore
// the text colour and bring the close button back. The item's index also picks the edit colour,
// with 5 and 6 falling on different sides.
void WaybillCanvasTest::previewLookAndEditLookSwitch()
{
    WaybillTempLabel label;
    label.setNomalModel(QStringLiteral("发货人邮编"), 5);
    QVERIFY(label.frame()->styleSheet().contains(QLatin1String("#FF6666")));
    label.setNomalModel(QStringLiteral("收货人姓名"), 6);
    QVERIFY(label.frame()->styleSheet().contains(QLatin1String("#33CCCC")));
    label.setPreviewModel();
    QVERIFY(label.textLabel()->styleSheet().endsWith(QLatin1String("color: #0000FF;")));
    // The label is never shown here, so isVisible would be false in either look. isHidden reports
    // the button's own explicit state.
    QVERIFY(label.closeButton()->isHidden());
    label.setNomalModel(QStringLiteral("收货人姓名"), 6);
    QVERIFY(label.textLabel()->styleSheet().endsWith(QLatin1String("color: #FFFFFF;")));
    QVERIFY(!label.closeButton()->isHidden());
}

// A line must be strictly narrower than the width; one exactly as wide is broken again. Wrapping
// may insert line breaks but must not drop or change characters, which joining the lines proves.
void WaybillCanvasTest::wrappedLinesStayNarrowerThanTheWidth()
{
    const QString text = record().receiverAddress + QStringLiteral("ABCDEFG 12345");
    const QFontMetrics metrics(WaybillLayout::itemFont(14));
    const QString wrapped = WaybillLayout::wrapText(text, metrics, 100);
    const QStringList lines = wrapped.split(QLatin1Char('\n'));
    QVERIFY(lines.size() > 2);
    for (const QString &line : lines)
        QVERIFY2(metrics.horizontalAdvance(line) < 100, qPrintable(line));
    QCOMPARE(lines.join(QString()), text);
    // A character wider than the width stands alone.
    QCOMPARE(WaybillLayout::wrapText(QStringLiteral("中中"), metrics, 2), QStringLiteral("中\n中"));
    QCOMPARE(WaybillLayout::wrapText(QString(), metrics, 100), QString());
}

// Rows are given relative to the measured text, not in absolute widths, so that the borderline
// cases hold whatever font the machine supplies.
void WaybillCanvasTest::paintedItemsMatchQtDrawingTheWrappedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("room"); // wrap width less the text's advance
    QTest::addColumn<int>("height");

    const QString address = record().receiverAddress;
    QTest::newRow("fits") << QStringLiteral("张三 13800000000") << 14 << 30 << 30;
    QTest::newRow("one pixel to spare") << address << 14 << 1 << 30;
    QTest::newRow("as wide as the wrap width: wraps") << address << 14 << 0 << 60;
    QTest::newRow("wrapped lines clipped") << address << 14 << -120 << 40;
    QTest::newRow("latin pairs") << QStringLiteral("AVATAR Wo. Ty 1/7 fi") << 14 << 1 << 30;
    QTest::newRow("trailing spaces, city") << QStringLiteral("杭州   ") << 24 << 2 << 40;
    QTest::newRow("lower than its line: clipped") << QStringLiteral("李四") << 14 << 40 << 9;
    QTest::newRow("line break") << QStringLiteral("第一行\n第二行") << 14 << 40 << 60;
    QTest::newRow("empty") << QString() << 14 << 40 << 30;
}

// Draws every row twice, by the layout and by Qt's drawText on the wrapped text, and demands
// identical pixels. Any change to how the layout paints has to keep this match, including where
// lines are cut off.
void WaybillCanvasTest::paintedItemsMatchQtDrawingTheWrappedText()
{
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(int, room);
    QFETCH(int, height);
    const QFont font = WaybillLayout::itemFont(pixelSize);
    WaybillItemPlacement item;
    item.rect = QRect(17, 11, 0, height);
    item.pixelSize = pixelSize;
    item.text = text;
    // With a room of 1 the address is one pixel narrower than the wrap width and stays on one
    // line. With a room of 0 it is no longer strictly narrower and breaks, so that row gets a
    // height of 60 instead of 30.
    item.wrapWidth = QFontMetrics(font).horizontalAdvance(text) + room;
    item.rect.setWidth(item.wrapWidth + WaybillLayout::TextInset);

    auto picture = [&](bool byLayout) {
        QImage image = screenResolutionPicture();
        QPainter painter(&image);
        // The painter starts with the common text size. An item of another size matches only if
        // paint itself switches to the size stored in the item.
        painter.setFont(WaybillLayout::itemFont(WaybillLayout::TextPixelSize));
        painter.setPen(QColor(QStringLiteral("#0000FF")));
        if (byLayout) {
            WaybillLayout::paint(painter, {item});
        } else {
            painter.setFont(font);
            // Without the flag TextDontClip, drawText cuts at the rectangle. This makes the
            // reference show what must remain of lines that do not fit into a height of 40 or 9.
            painter.drawText(item.rect,
                             Qt::AlignLeft | Qt::AlignTop,
                             WaybillLayout::wrapText(text, QFontMetrics(font), item.wrapWidth));
        }
        return image;
    };
    // The page counts in the screen's dots, so the item font measures as it draws.
    QImage probe = screenResolutionPicture();
    // If the measures differed, both pictures would be wrapped for another resolution than they
    // are drawn at, and the widths in the rows would lose their meaning.
    QVERIFY(QFontMetrics(font, &probe) == QFontMetrics(font));
    const QImage byQt = picture(false);
    QCOMPARE(picture(true), byQt);
    // Two blank pictures would also be equal, so a row with visible text must have left marks. The
    // empty row is exempt.
    if (!text.trimmed().isEmpty())
        QVERIFY(byQt != screenResolutionPicture());
}

// Place returns the printable items in index order, each with its rectangle, wrap width, text and
// size. Being switched on in the template is not enough: item 12 is shown here and still has to be
// absent.
void WaybillCanvasTest::layoutPlacesShownItemsWithTruncatedOffsets()
{
    waybillTemplateInfo tmpl = WaybillTempData::getInstance()->templateAt(3);
    tmpl.labels[11].isShow = true;
    tmpl.labels[12].isShow = true; // order number: never printed
    DeliverCommonInfo_t r = record();
    // Offsets are cut towards zero: 2.9 becomes 2, not 3, and -1.5 becomes -1, where rounding down
    // would give -2.
    r.offsetX = 2.9f;
    r.offsetY = -1.5f;
    const QVector<WaybillItemPlacement> items = WaybillLayout::place(tmpl, r);
    QList<int> placed;
    for (const WaybillItemPlacement &item : items)
        placed << item.item;
    QCOMPARE(placed, QList<int>({0, 1, 3, 4, 6, 7, 9, 11}));
    for (const WaybillItemPlacement &item : items) {
        const waybillLabelInfo &label = tmpl.labels.at(item.item);
        QCOMPARE(item.rect, QRect(label.x + 2, label.y - 1, label.width, label.height));
        QCOMPARE(item.wrapWidth, label.width - WaybillLayout::TextInset);
        // Item 11, the city, is the one set in 24 pixels; the others placed here use 14.
        QCOMPARE(item.pixelSize, item.item == 11 ? 24 : 14);
    }
    QCOMPARE(items.at(0).text, QStringLiteral("张三"));
    QCOMPARE(items.last().text, QStringLiteral("杭州"));
    QCOMPARE(WaybillLayout::pageSize(tmpl).size(QPageSize::Millimeter), QSizeF(230, 140));
}

// The form's size comes from millimetres converted at the screen's resolution, and the canvas, its
// picture and the item rectangles must all agree with the template.
void WaybillCanvasTest::canvasShowsATemplateAtItsSize()
{
    WaybillTemplateWidget canvas;
    canvas.setTemplateIndex(5);
    const waybillTemplateInfo tmpl = WaybillTempData::getInstance()->templateAt(5);
    const QSize form(WaybillTempData::getDPimmTopixel(215), WaybillTempData::getDPimmTopixel(140));
    QCOMPARE(canvas.size(), form);
    QCOMPARE(canvas.imageWidget()->size(), form);
    QVERIFY(!canvas.imageWidget()->pictureLabel()->pixmap(Qt::ReturnByValue).isNull());
    for (int i = 0; i < 15; ++i) {
        const waybillLabelInfo &label = tmpl.labels.at(i);
        QCOMPARE(canvas.getWaybillLabelRect(i), QRect(label.x, label.y, label.width, label.height));
        // The canvas itself is never shown in this test, so isVisibleTo asks whether the item
        // would appear once the canvas does.
        QCOMPARE(canvas.itemLabel(i)->isVisibleTo(&canvas), label.isShow);
    }
    // A background outside the resources and the account's folder is not loaded.
    canvas.showExpressFormImage(
        writePicture(TestSupport::home() + QStringLiteral("/x.png"), QSize(40, 30)), 230, 127);
    QVERIFY(canvas.imageWidget()->pictureLabel()->pixmap(Qt::ReturnByValue).isNull());
}

// An item that is even partly outside the form is taken back to the left edge with a standard size
// of 120 x 25. Such items are stacked in index order 30 pixels apart, so items 2, 5 and 9 land at
// y = 0, 30 and 60.
void WaybillCanvasTest::itemsPushedOffAShrunkFormLineUpAtTheLeft()
{
    WaybillTemplateWidget canvas;
    canvas.showExpressFormImage(QString(), 230, 127);
    const QSize form = canvas.labelArea()->size();
    QVector<waybillLabelInfo> labels(15);
    // Item i starts at y = 10 + 5 * i, which puts the untouched item 3 at y = 25.
    for (int i = 0; i < 12; ++i)
        canvas.setWaybillLabelState(i, true, 10, 10 + 5 * i, 100, 20);
    // Three items lie outside, one of them only by its right edge.
    canvas.setWaybillLabelState(2, true, form.width() - 50, 10, 100, 20);
    canvas.setWaybillLabelState(5, true, 10, form.height() + 3, 100, 20);
    canvas.setWaybillLabelState(9, true, -1, 10, 100, 20);
    canvas.modifyWaybillLabelParam(labels);
    QCOMPARE(canvas.getWaybillLabelRect(2), QRect(0, 0, 120, 25));
    QCOMPARE(canvas.getWaybillLabelRect(5), QRect(0, 30, 120, 25));
    QCOMPARE(canvas.getWaybillLabelRect(9), QRect(0, 60, 120, 25));
    QCOMPARE(canvas.getWaybillLabelRect(3), QRect(10, 25, 100, 20));
    // The vector is an output: moved items have their new place written in, in pixels and in
    // millimetres. Item 3 stayed where it was, so its entry keeps the initial width of 0.
    QCOMPARE(labels.at(5).y, 30);
    QCOMPARE(labels.at(9).actualY, WaybillTempData::getPixelToDPimm(60));
    QCOMPARE(labels.at(3).width, 0);
}

// Renders the same waybill without and with an offset and compares where the receiver's name lies
// in the two pictures.
void WaybillCanvasTest::previewPictureShowsTheTextsShifted()
{
    WaybillTemplateWidget canvas;
    DeliverCommonInfo_t r = record();
    const QPixmap plain = canvas.getWaybillImage(0, r);
    const waybillTemplateInfo tmpl = WaybillTempData::getInstance()->templateAt(0);
    QCOMPARE(plain.size(),
             QSize(WaybillTempData::getDPimmTopixel(230), WaybillTempData::getDPimmTopixel(127)));
    QCOMPARE(canvas.itemLabel(0)->getLabelText(), QStringLiteral("张三"));
    QVERIFY(canvas.itemLabel(9)->getLabelText().contains(QLatin1Char('\n')));
    // Neither the order number nor the seller remark is shown.
    QVERIFY(canvas.itemLabel(12)->isHidden());
    QVERIFY(canvas.itemLabel(13)->isHidden());
    QCOMPARE(canvas.labelArea()->pos(), QPoint(0, 0));
    r.offsetX = 2.9f;
    r.offsetY = -1.5f;
    // The offset applies to this picture alone; the item area must be back at (0, 0) afterwards,
    // or the shift would carry over into the next one.
    const QPixmap shifted = canvas.getWaybillImage(0, r);
    QCOMPARE(canvas.labelArea()->pos(), QPoint(0, 0));
    // The receiver's blue name moved by (2, -1) against the form.
    const waybillLabelInfo &name = tmpl.labels.at(6);
    // A margin of 10 pixels on each side keeps the name inside the searched area after its shift
    // by (2, -1).
    const QRect area(name.x - 10, name.y - 10, name.width + 20, name.height + 20);
    const QRect before = blueBox(plain.toImage(), area);
    // Guards the comparison below, which says nothing if no blue text was found.
    QVERIFY(before.isValid());
    QCOMPARE(blueBox(shifted.toImage(), area), before.translated(2, -1));
}

// Runs two print jobs through the hub on one canvas. The start call sets the paper from the
// template index, so it must come before the first waybill; the end call closes the file and needs
// neither a printer name nor a template.
void WaybillCanvasTest::printRunsGiveOnePagePerWaybillOnTheTemplatesPaper()
{
    const QString dir = PrintFixture::freshPrintDir(QStringLiteral("canvas"));
    const QString printer = PrinterAccess::virtualPrinterName();
    WaybillTemplateWidget canvas;
    canvas.connectToHub();
    ControlManagerClass *hub = ControlManagerClass::getInstance();
    const QVariant one = QVariant::fromValue(record());

    QVERIFY(hub->NotifyPrintStatus(PrintStart, printer, 0));
    // Both sides are compared in whole points, the unit in which page sizes are rounded alike.
    QCOMPARE(canvas.printer()->pageLayout().fullRectPoints().size(),
             QPageSize(QSizeF(230, 127), QPageSize::Millimeter).sizePoints());
    QVERIFY(hub->NotifyGetPrintFilePath(one));
    QVERIFY(hub->NotifyGetPrintFilePath(one));
    QVERIFY(hub->NotifyGetPrintFilePath(one));
    QVERIFY(hub->NotifyPrintStatus(PrintEnd, QString(), -1));
    QVERIFY(!canvas.isPrinting());
    // The file may turn up a little after the run has ended, so the count is polled instead of
    // read once.
    QTRY_COMPARE(PrintFixture::pdfFiles(dir).size(), 1);
    QCOMPARE(pageCount(PrintFixture::pdfFiles(dir).first()), 3);

    // The second run has its own paper and template, and no blank page before its first waybill.
    QVERIFY(hub->NotifyPrintStatus(PrintStart, printer, 3));
    QCOMPARE(canvas.printer()->pageLayout().fullRectPoints().size(),
             QPageSize(QSizeF(230, 140), QPageSize::Millimeter).sizePoints());
    QVERIFY(hub->NotifyGetPrintFilePath(one));
    QVERIFY(hub->NotifyPrintStatus(PrintEnd, QString(), -1));
    QTRY_COMPARE(PrintFixture::pdfFiles(dir).size(), 2);
    QStringList files = PrintFixture::pdfFiles(dir);
    // With one of the two files taken out, the count of 1 also tells the runs apart, since the
    // first run's file has 3 pages.
    files.removeAll(PrintFixture::pdfFiles(dir).first());
    QCOMPARE(pageCount(files.first()), 1);
    // The preview of the same canvas still answers through the hub.
    QVERIFY(!hub->NotifyGetWaybillImage(3, one).isNull());
}

// Calls the canvas directly, without the hub, to see its own answers. A waybill is refused before
// any start, after a start that failed and after an abort, so a failed or aborted run must not
// leave the canvas printing.
void WaybillCanvasTest::waybillOutsideARunDrawsNothing()
{
    PrintFixture::freshPrintDir(QStringLiteral("idle"));
    WaybillTemplateWidget canvas;
    QVERIFY(!canvas.getPrintFilePath(record()));
    // An unknown printer starts nothing, so its waybills fail too.
    QVERIFY(!canvas.onPrintStatus(PrintStart, QStringLiteral("no such printer"), 0));
    QVERIFY(!canvas.getPrintFilePath(record()));
    QVERIFY(canvas.onPrintStatus(PrintStart, PrinterAccess::virtualPrinterName(), 0));
    QVERIFY(canvas.onPrintStatus(PrintAbort, QString(), -1));
    QVERIFY(!canvas.isPrinting());
    QVERIFY(!canvas.getPrintFilePath(record()));
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here, after the class definition.
TORAVI_TEST_CLASS(WaybillCanvasTest)
#include "WaybillCanvasTest.moc"
