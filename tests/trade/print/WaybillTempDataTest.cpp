#include "trade/print/WaybillTempData.h"

#include "tests/support/TestSupport.h"

#include <QtTest>

// The template store: its file format, its files in the account's folder and the conversions.
class WaybillTempDataTest : public QObject
{
    Q_OBJECT
private slots:
    void millimetresBecomePixels_data();
    void millimetresBecomePixels();
    void pixelsBecomeMillimetres_data();
    void pixelsBecomeMillimetres();
};

void WaybillTempDataTest::millimetresBecomePixels_data()
{
    QTest::addColumn<float>("dpi");
    QTest::addColumn<float>("mm");
    QTest::addColumn<int>("px");
    QTest::newRow("230mm@72") << 72.0f << 230.0f << 652;
    QTest::newRow("127mm@72") << 72.0f << 127.0f << 360;
    QTest::newRow("230mm@96") << 96.0f << 230.0f << 869;
    QTest::newRow("127mm@96") << 96.0f << 127.0f << 480;
    QTest::newRow("label height@72") << 72.0f << 6.61458f << 19;
    QTest::newRow("label height@96") << 96.0f << 6.61458f << 25;
}

void WaybillTempDataTest::millimetresBecomePixels()
{
    QFETCH(float, dpi);
    QFETCH(float, mm);
    QFETCH(int, px);
    QCOMPARE(WaybillTempData::mmToPixel(mm, dpi), px);
}

void WaybillTempDataTest::pixelsBecomeMillimetres_data()
{
    QTest::addColumn<float>("dpi");
    QTest::addColumn<float>("px");
    QTest::addColumn<QString>("mm");
    QTest::newRow("120px@96") << 96.0f << 120.0f << "31.75";
    QTest::newRow("25px@96") << 96.0f << 25.0f << "6.61458";
    QTest::newRow("120px@72") << 72.0f << 120.0f << "42.3333";
    QTest::newRow("25px@72") << 72.0f << 25.0f << "8.81944";
    QTest::newRow("0px") << 96.0f << 0.0f << "0";
}

void WaybillTempDataTest::pixelsBecomeMillimetres()
{
    QFETCH(float, dpi);
    QFETCH(float, px);
    QFETCH(QString, mm);
    QCOMPARE(WaybillTempData::formatMillimetres(WaybillTempData::pixelToMm(px, dpi)), mm);
}

TORAVI_TEST_CLASS(WaybillTempDataTest)
#include "WaybillTempDataTest.moc"
