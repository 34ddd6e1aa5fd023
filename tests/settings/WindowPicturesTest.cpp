#include "settings/AboutToraviWindow.h"
#include "settings/CheckUpdateWindow.h"
#include "settings/ClearCacheSetWidget.h"
#include "tests/support/PictureWatch.h"
#include "tests/support/TestSupport.h"

#include <QTest>

#include <functional>
#include <memory>

// The update, about and cache windows draw their frames, logo and tip marks from resources; a
// missing one leaves a window without its frame or an empty tip.
class WindowPicturesTest : public QObject
{
    Q_OBJECT
private slots:
    void windowsFindTheirPictures_data();
    void windowsFindTheirPictures();
};

using Maker = std::function<QWidget *()>;
Q_DECLARE_METATYPE(Maker)

void WindowPicturesTest::windowsFindTheirPictures_data()
{
    QTest::addColumn<Maker>("make");
    QTest::newRow("check update") << Maker([] { return new CheckUpdateWindow; });
    QTest::newRow("about") << Maker([] { return new AboutToraviWindow; });
    QTest::newRow("cache page") << Maker([] { return new ClearCacheSetWidget; });
}

void WindowPicturesTest::windowsFindTheirPictures()
{
    QFETCH(Maker, make);
    TestSupport::PictureWatch watch;
    std::unique_ptr<QWidget> window(make());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->repaint();
    expectNoPictureMissing(TestSupport::missingSheetPictures(window.get()) + watch.missing());
}

TORAVI_TEST_CLASS(WindowPicturesTest)
#include "WindowPicturesTest.moc"
