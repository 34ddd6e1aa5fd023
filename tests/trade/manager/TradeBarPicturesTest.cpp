/*
 * Builds each of the two function bars, shows and paints it, and expects that neither its style
 * sheets nor its painting asked for a picture that cannot be found.
 */
#include "TradePageFixture.h"
#include "tests/support/PictureWatch.h"
#include "tests/support/TestSupport.h"
#include "trade/manager/TradeManagerFunctionWidget.h"
#include "trade/manager/c_TradeManagerFunctionWidget.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace TradePageFixture;

// Both function bars paint their buttons from pictures of the goods manager's resources; a
// missing one leaves a button without its icon.
class TradeBarPicturesTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { freshStore(); }
    void cleanup() { closeLeftovers(); }
    void barsFindTheirPictures_data();
    void barsFindTheirPictures();
};

using BarMaker = std::function<QWidget *()>;
// Lets QVariant hold the factory, which a test data column requires.
Q_DECLARE_METATYPE(BarMaker)

void TradeBarPicturesTest::barsFindTheirPictures_data()
{
    QTest::addColumn<BarMaker>("make");
    QTest::newRow("LP bar") << BarMaker([] { return new TradeManagerFunctionWidget; });
    QTest::newRow("other bar") << BarMaker([] { return new c_TradeManagerFunctionWidget; });
}

void TradeBarPicturesTest::barsFindTheirPictures()
{
    QFETCH(BarMaker, make);
    // Declared before the bar is made, so that it covers the construction as well as the painting.
    TestSupport::PictureWatch watch;
    std::unique_ptr<QWidget> bar(make());
    bar->resize(1174, 46);
    bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(bar.get()));
    // repaint() paints at once, whereas update() would only queue it and the list of missing
    // pictures could be read too early.
    bar->repaint();
    expectNoPictureMissing(TestSupport::missingSheetPictures(bar.get()) + watch.missing());
}

TORAVI_TEST_CLASS(TradeBarPicturesTest)
#include "TradeBarPicturesTest.moc"
