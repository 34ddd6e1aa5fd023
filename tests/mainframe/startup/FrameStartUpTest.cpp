#include "tests/support/TestSupport.h"

#include "FakeMarket.h"
#include "mainframe/MacFrame.h"
#include "mainframe/TitleToolWidget.h"
#include "tests/mainframe/FrameMarket.h"
#include "web/webDownloadRecord.h"

#include <QTest>
#include <QThreadPool>

// The requests a new main window sends. The menu data ask for the user menu once per process,
// when they are first made, so this runs in a process of its own where the window makes them.
class FrameStartUpTest : public QObject
{
    Q_OBJECT
private slots:
    void startUpRequestsReachTheMarket();
    void cleanupTestCase();
};

void FrameStartUpTest::startUpRequestsReachTheMarket()
{
    FakeMarket &fake = frameMarket();
    const QString menuPath = FakeMarket::routerPath(QStringLiteral("vesmor.custom.usermenu.get"));
    const QString versionPath
        = FakeMarket::routerPath(QStringLiteral("vesmor.custom.workbench.versionupdate"));
    QCOMPARE(fake.requestCount(menuPath), 0);
    QCOMPARE(fake.requestCount(versionPath), 0);

    userinfo_t info;
    info.userName = QStringLiteral("demo");
    info.accountName = QStringLiteral("demo");
    info.roleType = QStringLiteral("01");
    info.supplierType = QStringLiteral("C");
    CommonData::getInstance()->setUserInfo(info);
    MacFrame frame;
    QVERIFY(fake.waitForRequests(menuPath, 1, 20000));
    QCOMPARE(fake.lastRequest(menuPath).queryValue(QStringLiteral("bizParams")),
             QStringLiteral("{\"vm_request\":{\"needFavorites\":\"1\",\"sysCode\":\"SEL\","
                            "\"version\":\"1\"}}"));
    QVERIFY(fake.waitForRequests(versionPath, 1, 20000));
    QVERIFY(webDownloadRecord::getInstance());
    QCOMPARE(frame.rightTools()->disabledModules(), 0);
}

void FrameStartUpTest::cleanupTestCase()
{
    // The window's picture downloads run on the thread pool; the application waits for them
    // when it ends, so they finish while the fake market still answers.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(20000));
}

TORAVI_TEST_CLASS(FrameStartUpTest)
#include "FrameStartUpTest.moc"
