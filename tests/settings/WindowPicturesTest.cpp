#include "settings/AboutToraviDlg.h"
#include "settings/AboutToraviWindow.h"
#include "settings/AgencySetDlg.h"
#include "settings/CheckUpdateWindow.h"
#include "settings/ClearCacheSetWidget.h"
#include "settings/ConnectResultDlg.h"
#include "settings/LoginSettingDlg.h"
#include "settings/UpdateHint.h"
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
    QTest::newRow("system settings") << Maker([] { return new LoginSettingDlg; });
    QTest::newRow("proxy test") << Maker([] { return new AgencySetDlg; });
    QTest::newRow("proxy test result") << Maker([] {
        auto *result = new ConnectResultDlg;
        result->setResult(0);
        return result;
    });
    QTest::newRow("older update notice") << Maker([] {
        auto *hint = new UpdateHint;
        hint->setUpdateHint(
            {QStringLiteral("2.0.0.0"), QString(), QStringLiteral("1;2;3;4;5;6;7;8;9")}, 0, true);
        return hint;
    });
    QTest::newRow("older about dialog") << Maker([] {
        auto *about = new AboutToraviDlg;
        about->setVersionInfo(QStringLiteral("9.0.0.0"), QString());
        return about;
    });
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
