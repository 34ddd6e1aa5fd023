/*
 * Writes the print settings through PrintViewUtils and reads them back, once also through
 * QSettings on the same file, which pins the key names as well as the values. init() deletes the
 * file before each test, so each starts from the defaults. The last test needs no file: it checks
 * the conversion from millimetres to pixels.
 */
#include "tests/support/TestSupport.h"
#include "trade/kit/PrintViewUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QSettings>

// The last printer, template and offsets of each print kind in "tradeprintinfo.ini".
class PrintSettingsTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void freshAccountReadsTheDefaultsAndCreatesOnlyTheFolder();
    void eachPrintKindKeepsItsOwnPrinterAndOffset();
    void templateEntryReadsBackWithItsPrefix();
    void millimetresTruncateToScreenPixels();
};

void PrintSettingsTest::init()
{
    QFile::remove(PrintViewUtils::settingsFilePath());
}

void PrintSettingsTest::freshAccountReadsTheDefaultsAndCreatesOnlyTheFolder()
{
    const QString file = PrintViewUtils::settingsFilePath();
    // init() removes the file alone, so the folder has to go here. The reads below must bring the
    // folder back without writing a file.
    QDir(QFileInfo(file).path()).removeRecursively();
    for (PrintType_e type : {PrintDeliveryList, PrintWaybill}) {
        QCOMPARE(PrintViewUtils::readDefaultPrintInfo(type), QString());
        const TradePrintOffset_t offset = PrintViewUtils::readDefaultOffsetInfo(type);
        QCOMPARE(offset.left, false);
        QCOMPARE(offset.up, false);
        QCOMPARE(offset.lrOffset, 0.0f);
        QCOMPARE(offset.udOffset, 0.0f);
    }
    QCOMPARE(PrintViewUtils::readDefaultOrderInfo(), qMakePair(0, QString()));
    QVERIFY(QFileInfo(file).dir().exists());
    QCOMPARE(QFileInfo(file).dir().dirName(), QStringLiteral("TradePrintInfo"));
    QVERIFY(!QFile::exists(file));
}

// The two kinds get opposite directions and different offsets, so a key shared between them would
// show up as a wrong value. The waybill printer is never written and must stay empty rather than
// take the delivery list's.
void PrintSettingsTest::eachPrintKindKeepsItsOwnPrinterAndOffset()
{
    TradePrintOffset_t delivery;
    delivery.up = true;
    delivery.udOffset = 1.5f;
    PrintViewUtils::writeDefaultOffsetInfo(PrintDeliveryList, delivery);
    PrintViewUtils::writeDefaultPrintInfo(PrintDeliveryList, QStringLiteral("A4打印机"));

    TradePrintOffset_t waybill;
    waybill.left = true;
    waybill.lrOffset = 2.5f;
    PrintViewUtils::writeDefaultOffsetInfo(PrintWaybill, waybill);

    QCOMPARE(PrintViewUtils::readDefaultPrintInfo(PrintWaybill), QString());
    QCOMPARE(PrintViewUtils::readDefaultPrintInfo(PrintDeliveryList), QStringLiteral("A4打印机"));
    const TradePrintOffset_t readWaybill = PrintViewUtils::readDefaultOffsetInfo(PrintWaybill);
    QCOMPARE(readWaybill.left, true);
    QCOMPARE(readWaybill.up, false);
    QCOMPARE(readWaybill.lrOffset, 2.5f);
    QCOMPARE(readWaybill.udOffset, 0.0f);
    const TradePrintOffset_t readDelivery
        = PrintViewUtils::readDefaultOffsetInfo(PrintDeliveryList);
    QCOMPARE(readDelivery.left, false);
    QCOMPARE(readDelivery.up, true);
    QCOMPARE(readDelivery.udOffset, 1.5f);

    // The keys the next program reads, as typed values.
    QSettings file(PrintViewUtils::settingsFilePath(), QSettings::IniFormat);
    QCOMPARE(file.value("TradeOrderOffsetInfo/OrderdefaultLeft").toBool(), true);
    QCOMPARE(file.value("TradeOrderOffsetInfo/Orderdefaultlroffset").toFloat(), 2.5f);
    QCOMPARE(file.value("TradeOrderOffsetInfo/DeliverdefaultUp").toBool(), true);
    QCOMPARE(file.value("PrintInfo/DefaultDeliverAddress").toString(), QStringLiteral("A4打印机"));
}

void PrintSettingsTest::templateEntryReadsBackWithItsPrefix()
{
    // The text in front of the hyphen is part of the stored name and must come back with it, next
    // to the index.
    PrintViewUtils::writeDefaultOrderInfo(3, QStringLiteral("系统-全峰快递"));
    QCOMPARE(PrintViewUtils::readDefaultOrderInfo(), qMakePair(3, QStringLiteral("系统-全峰快递")));
}

void PrintSettingsTest::millimetresTruncateToScreenPixels()
{
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
    const QSize size = PrintViewUtils::getDPimmTopixel(10.0f, 10.5f);
    // The cast drops the fraction. At 96 dpi 10 mm is 37.79 pixels and gives 37, and 10.5 mm is
    // 39.68 and gives 39.
    QCOMPARE(size.width(), int(10.0 * dpi * 10 / 254));
    QCOMPARE(size.height(), int(10.5 * dpi * 10 / 254));
    // Rounding would give one more here at the usual 96 dpi.
    if (qFuzzyCompare(dpi, 96.0))
        QCOMPARE(size.height(), 39);
}

TORAVI_TEST_CLASS(PrintSettingsTest)
#include "PrintSettingsTest.moc"
