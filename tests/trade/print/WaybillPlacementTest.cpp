/*
 * Checks the path from template millimetres to painted and printed positions. One test sends a
 * template through the XML file and back, fills a record with a distinct text per item, paints
 * both on a recording device and compares where the texts landed. The other starts a print through
 * the hub and checks the printer's resolution and page size. Both count in the store's screen dpi,
 * and init() resets the account before either test asks for the store.
 */
#include "PrintFixture.h"
#include "WaybillFixture.h"
#include "app/ControlManagerClass.h"
#include "platform/PrinterAccess.h"
#include "trade/kit/PrintRecords.h"
#include "trade/kit/WaybillLayout.h"
#include "trade/kit/WaybillTempData.h"
#include "trade/kit/WaybillTemplateWidget.h"

#include "tests/support/TestSupport.h"

#include <QFontMetrics>
#include <QPainter>
#include <QtTest>

using namespace WaybillFixture;

// Where a printed waybill's texts land: each shown print item's text starts at the item's place
// on the template, given in millimetres in the template file.
class WaybillPlacementTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { freshAccount(); }
    void cleanup() { WaybillTempData::destroy(); }

    void printedTextsStandAtTheirTemplatePlaces_data();
    void printedTextsStandAtTheirTemplatePlaces();
    void printerUnitIsOneCanvasPixel();
};

namespace {
// A custom template whose twelve printed items were moved about the form, as the file keeps it.
waybillTemplateInfo movedTemplate()
{
    waybillTemplateListInfo list;
    list.templateNames << QStringLiteral("挪过的模板");
    waybillTemplateInfo tmpl = WaybillTempData::getInstance()->templateAt(3);
    tmpl.name = QStringLiteral("挪过的模板");
    for (int i = 0; i < tmpl.labels.size(); ++i) {
        waybillLabelInfo &label = tmpl.labels[i];
        label.isShow = i < WaybillPrintedItemCount;
        // Four columns to a row, with an extra step per item so that neighbours do not line up.
        // Item 5 is in column 1, row 1: x = 4.5 + 16.3 + 8.5 = 29.3 mm, y = 3.2 + 21.9 + 3.0 =
        // 28.1 mm.
        label.actualX = 4.5f + 16.3f * float(i % 4) + 1.7f * float(i);
        label.actualY = 3.2f + 21.9f * float(i / 4) + 0.6f * float(i);
        label.actualWidth = 45;
        label.actualHeight = i == WaybillPrintedItemCount - 1 ? 12 : 8;
    }
    list.templates << tmpl;
    // The loop changes the millimetre fields and leaves the pixel fields of the built-in item.
    // Reading the file back works the pixels out from the new millimetres.
    const QString path = writeFile(QStringLiteral("moved.xml"), WaybillTempData::writeXml(list));
    waybillTemplateListInfo read;
    const bool ok = WaybillTempData::readXmlFile(path, read, WaybillTempData::screenDpi());
    return ok && !read.templates.isEmpty() ? read.templates.first() : waybillTemplateInfo();
}

DeliverCommonInfo_t numberedRecord()
{
    DeliverCommonInfo_t r;
    // Order matters: entry i is the text expected at print item i, and the city must stay last
    // because the test expects the last item in its own font size.
    QString *fields[] = {&r.senderName,
                         &r.senderMobile,
                         &r.senderTel,
                         &r.senderCompany,
                         &r.senderAddress,
                         &r.senderZipCode,
                         &r.receiverName,
                         &r.receiverMobile,
                         &r.receiverTel,
                         &r.receiverAddress,
                         &r.receiverZipCode,
                         &r.city};
    for (int i = 0; i < WaybillPrintedItemCount; ++i)
        *fields[i] = QStringLiteral("W%1").arg(i, 2, 10, QLatin1Char('0'));
    return r;
}

// Millimetres to canvas pixels as the template store counts them, written out here on purpose.
int pixels(float mm)
{
    // Adding 0.5 before the cut rounds to the nearest pixel for lengths of zero or more: 230 mm at
    // 72 dpi is 651.97 and gives 652.
    return int(double(mm) * double(WaybillTempData::screenDpi()) / 25.4 + 0.5);
}
} // namespace

void WaybillPlacementTest::printedTextsStandAtTheirTemplatePlaces_data()
{
    QTest::addColumn<float>("offsetX");
    QTest::addColumn<float>("offsetY");
    QTest::addColumn<int>("shiftX");
    QTest::addColumn<int>("shiftY");
    QTest::newRow("no offset") << 0.0f << 0.0f << 0 << 0;
    // The print dialog's offsets move every text by whole pixels, truncated toward zero.
    QTest::newRow("offset") << 3.8f << -2.6f << 3 << -2;
}

void WaybillPlacementTest::printedTextsStandAtTheirTemplatePlaces()
{
    QFETCH(float, offsetX);
    QFETCH(float, offsetY);
    QFETCH(int, shiftX);
    QFETCH(int, shiftY);
    const waybillTemplateInfo tmpl = movedTemplate();
    // Stops the test before at(i) is used on a label list of the wrong length.
    QCOMPARE(tmpl.labels.size(), 15);
    DeliverCommonInfo_t r = numberedRecord();
    r.offsetX = offsetX;
    r.offsetY = offsetY;

    PrintFixture::RecordingDevice device;
    QPainter painter(&device);
    WaybillLayout::paint(painter, WaybillLayout::place(tmpl, r));
    painter.end();

    for (int i = 0; i < WaybillPrintedItemCount; ++i) {
        const QString text = QStringLiteral("W%1").arg(i, 2, 10, QLatin1Char('0'));
        const QList<PrintFixture::RecordingDevice::Text> found = device.textsOf(text);
        // The numbered texts are distinct, so a count of one catches both a missing item and one
        // painted twice.
        QVERIFY2(found.size() == 1, qPrintable(text));
        const waybillLabelInfo &label = tmpl.labels.at(i);
        const int pixelSize = i == WaybillPrintedItemCount - 1 ? WaybillLayout::CityPixelSize
                                                               : WaybillLayout::TextPixelSize;
        const QFontMetrics metrics(WaybillLayout::itemFont(pixelSize), &device);
        // The recorded point is the text's baseline, while the template gives the top of the item,
        // hence the added ascent.
        const QPointF expected(pixels(label.actualX) + shiftX,
                               pixels(label.actualY) + shiftY + metrics.ascent());
        const QPointF at = found.first().at;
        QVERIFY2(qAbs(at.x() - expected.x()) <= 1.5 && qAbs(at.y() - expected.y()) <= 1.5,
                 qPrintable(QStringLiteral("%1 at (%2, %3), template place (%4, %5)")
                                .arg(text)
                                .arg(at.x())
                                .arg(at.y())
                                .arg(expected.x())
                                .arg(expected.y())));
    }
}

void WaybillPlacementTest::printerUnitIsOneCanvasPixel()
{
    // The page is painted in canvas pixels; the printer must count in the same pixels, or the
    // texts drift away from the form's boxes on paper.
    PrintFixture::freshPrintDir(QStringLiteral("placement"));
    WaybillTemplateWidget canvas;
    // The canvas has to be connected before the hub announces the start, as its printer is checked
    // right after that.
    canvas.connectToHub();
    ControlManagerClass *hub = ControlManagerClass::getInstance();
    QVERIFY(hub->NotifyPrintStatus(PrintStart, PrinterAccess::virtualPrinterName(), 3));
    QVERIFY(canvas.printer());
    QCOMPARE(canvas.printer()->resolution(), qRound(WaybillTempData::screenDpi()));
    // The same index went into PrintStart, so this is the form whose size the page must have.
    const waybillTemplateInfo tmpl = WaybillTempData::getInstance()->templateAt(3);
    const QRect page
        = canvas.printer()->pageLayout().fullRectPixels(canvas.printer()->resolution());
    QCOMPARE(page.width(), pixels(tmpl.width));
    QCOMPARE(page.height(), pixels(tmpl.height));
    QVERIFY(hub->NotifyPrintStatus(PrintAbort, QString(), -1));
}

TORAVI_TEST_CLASS(WaybillPlacementTest)
#include "WaybillPlacementTest.moc"
