/*
 * Holds back the fake market's replies and checks what the template and export buttons show
 * between the press and the end of the request. Each test queues a held reply first, starts the
 * request, checks the waiting text, then lets the request end by releasing the reply or by running
 * into the time limit. Time limit, scripted replies and file chooser are process-wide, so
 * cleanup() resets them after every row.
 */
#include "ExchangeFixture.h"

#include "app/CommonData.h"
#include "commodity/importexport/CommodityExport.h"
#include "commodity/importexport/CommodityImportWindow.h"
#include "commodity/manager/CommodityManagerFunctionButton.h"
#include "commodity/manager/CommodityManagerFunctionWidget.h"
#include "net/RequestTimeLimit.h"

#include <QComboBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>

// 下载模板 and 导出 on a server that keeps them waiting: each shows that it waits, from the press
// to its end.
class WaitingSignsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void templateDownloadShowsThatItWaits();
    void exportRequestShowsThatItWaits_data();
    void exportRequestShowsThatItWaits();
};

void WaitingSignsTest::initTestCase()
{
    QVERIFY(GoodsRoad::loggedIn());
}

void WaitingSignsTest::init()
{
    QVERIFY(ExchangeFixture::reset());
    ExchangeFixture::keepOneImportCategory();
    // Removing the folder keeps a template downloaded earlier from affecting this run.
    QDir(CommodityImportWindow::templateFolder()).removeRecursively();
    TestSupport::clearToast();
}

// Runs after a failed test too, so neither a shortened time limit nor a reply still held reaches
// the next one.
void WaitingSignsTest::cleanup()
{
    RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
    GoodsRoad::market().releaseHeld();
    GoodsRoad::market().clearScriptedReplies();
    CommodityExport::setFileChooser(nullptr);
}

void WaitingSignsTest::templateDownloadShowsThatItWaits()
{
    FakeMarket &fake = GoodsRoad::market();
    // The reply has to be queued before the click, or the request could be answered before the
    // waiting state is checked.
    fake.queueReply(ExchangeRoutes::templatePath, FakeReply::held());
    QPointer<CommodityImportWindow> window
        = new CommodityImportWindow(QStringLiteral("CommodityImportWindow"));
    // The window may already be gone when the test ends, so the guard asks the QPointer before
    // closing it.
    const auto closeIt = qScopeGuard([&window] {
        if (window)
            window->close();
    });
    window->show();
    window->findChild<QComboBox *>("categoryBox")->setCurrentIndex(0);
    auto *button = window->findChild<QPushButton *>("templateBtn");
    button->click();
    // Checked right after click() with no event loop in between: the button must change during the
    // press itself.
    QCOMPARE(button->text(), QStringLiteral("下载中…"));
    QVERIFY(!button->isEnabled());
    QVERIFY(fake.waitForRequests(ExchangeRoutes::templatePath, 1, 10000));
    // Another category while it waits does not invite a second download.
    window->findChild<QComboBox *>("categoryBox")->setCurrentIndex(-1);
    QVERIFY(!button->isEnabled());
    fake.releaseHeld();
    QTRY_COMPARE_WITH_TIMEOUT(button->text(), QStringLiteral("下载模板"), 10000);
    QVERIFY(button->isEnabled());
    QCOMPARE(TestSupport::shownToastText(), QStringLiteral("下载成功"));
    // The count is still one, so the category change in the meantime sent no second request.
    QCOMPARE(fake.requestCount(ExchangeRoutes::templatePath), 1);
}

void WaitingSignsTest::exportRequestShowsThatItWaits_data()
{
    QTest::addColumn<bool>("silent"); // else answered late
    QTest::newRow("answered late") << false;
    QTest::newRow("silent to the time limit") << true;
}

void WaitingSignsTest::exportRequestShowsThatItWaits()
{
    QFETCH(bool, silent);
    FakeMarket &fake = GoodsRoad::market();
    const QString path = ExchangeFixture::folder("waiting") + "/x.csv";
    CommodityExport::setFileChooser([path] { return path; });
    if (silent)
        RequestTimeLimit::setInterval(300);
    // In the silent case the held reply is not released before the checks, so the 300 ms limit
    // ends the wait.
    fake.queueReply(ExchangeRoutes::exportApplyPath,
                    silent ? FakeReply::heldStatus(503) : FakeReply::held());
    CommodityManagerFunctionWidget bar;
    bar.show();
    auto *button = bar.findChild<CommodityManagerFunctionButton *>("functionButton_export");
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("导出"));
    CommodityExport *service = CommodityExport::getInstance();
    // Both spies are set up before the request, so neither outcome can be missed.
    QSignalSpy rows(service, &CommodityExport::addNewExportRecord);
    QSignalSpy errors(service, &CommodityExport::exportError);
    service->exportApi(QStringLiteral("exportApply"), QMap<QString, QString>());
    QCOMPARE(button->text(), QStringLiteral("导出中…"));
    QVERIFY(fake.waitForRequests(ExchangeRoutes::exportApplyPath, 1, 10000));
    // Checked again once the server has the request, as the sign must outlast the sending.
    QCOMPARE(button->text(), QStringLiteral("导出中…"));
    if (silent) {
        QVERIFY(errors.wait(10000));
        QCOMPARE(errors.first().first().toString(), CommodityExport::unknownRequestText());
    } else {
        fake.releaseHeld();
        QVERIFY(rows.wait(10000));
    }
    // Success and failure alike must give the button its own text back.
    QCOMPARE(button->text(), QStringLiteral("导出"));
}

TORAVI_TEST_CLASS(WaitingSignsTest)
#include "WaitingSignsTest.moc"
