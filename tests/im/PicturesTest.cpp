#include "ImMarket.h"
#include "im/ContactUsWidget.h"
#include "im/TitleOpWidget.h"
#include "tests/support/PictureWatch.h"
#include "tests/support/TestSupport.h"

#include <QTest>

// The contact card and the chat window's title buttons name pictures of the home page and
// frame resources; a picture missing from them shows as an empty button.
class PicturesTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { imMarket(); }
    void cleanup() { setMerchantType(QStringLiteral("C")); }
    void contactCardFindsItsPictures_data();
    void contactCardFindsItsPictures();
    void titleButtonsFindTheirPictures();
};

void PicturesTest::contactCardFindsItsPictures_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("C") << "C";
    QTest::newRow("Z") << "Z";
    QTest::newRow("P") << "P";
}

void PicturesTest::contactCardFindsItsPictures()
{
    QFETCH(QString, type);
    setMerchantType(type);
    TestSupport::PictureWatch watch;
    ContactUsWidget card;
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    card.repaint();
    expectNoPictureMissing(TestSupport::missingSheetPictures(&card) + watch.missing());
}

void PicturesTest::titleButtonsFindTheirPictures()
{
    TestSupport::PictureWatch watch;
    TitleOpWidget title;
    title.show();
    QVERIFY(QTest::qWaitForWindowExposed(&title));
    title.repaint();
    expectNoPictureMissing(TestSupport::missingSheetPictures(&title) + watch.missing());
}

TORAVI_TEST_CLASS(PicturesTest)
#include "PicturesTest.moc"
