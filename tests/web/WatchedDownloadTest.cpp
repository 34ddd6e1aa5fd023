/*
 * Runs one download through DownLoadManager against a local FakeMarket and checks that the
 * whole-answer limit does not cut it short. The fixture starts the market, points the server
 * override at it and sets a user before asking for the download folder. The test then queues a
 * slow reply, waits for the finished signal and checks time, result, file size and request count.
 */
#include "app/CommonData.h"
#include "app/CommonUtils.h"
#include "net/RequestTimeLimit.h"
#include "tests/fakemarket/DownloadRoutes.h"
#include "tests/fakemarket/FakeMarket.h"
#include "tests/support/TestSupport.h"
#include "web/DownLoadManager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>

// A download of 下载管理 shows its speed and a cancel: it runs as long as it keeps coming.
class WatchedDownloadTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_market.start());
        qputenv("TORAVI_SERVER_OVERRIDE", m_market.baseUrl().toUtf8());
        userinfo_t info;
        info.userName = QStringLiteral("web_shop");
        CommonData::getInstance()->setUserInfo(info);
        m_folder = CommonUtils::getDownloadDirpath();
        QVERIFY(QDir().mkpath(m_folder));
    }
    void cleanupTestCase()
    {
        qunsetenv("TORAVI_SERVER_OVERRIDE");
        m_market.stop();
    }

    // 32 KiB in pieces of 2 KiB every 100 ms and no length declared: longer than the
    // whole-answer limit, far above the low-speed rule; the download ends whole.
    void aSteadyDownloadOutlastsTheWholeLimit()
    {
        // In milliseconds. 32768 bytes in pieces of 2048 make 16 pieces, about 1.6 s at 100 ms
        // each, so over five times this limit.
        const int whole = 300;
        RequestTimeLimit::setWholeLimit(whole);
        // A failed QVERIFY returns from the function at once; the guard still puts the limit back.
        const auto restore = qScopeGuard(
            [] { RequestTimeLimit::setWholeLimit(RequestTimeLimit::DefaultWholeLimit); });
        const int size = 32 * 1024;
        const QString target = m_folder + QStringLiteral("/steady.bin");
        // A file left by an earlier run could satisfy the size check.
        QFile::remove(target);
        const QString path
            = DownloadRoutes::path(QStringLiteral("range"), size, QStringLiteral("steady.bin"));
        FakeReply steady
            = FakeReply::raw(DownloadRoutes::content(size), "application/octet-stream");
        steady.chunked = true;
        steady.chunkBytes = 2048;
        steady.chunkDelayMs = 100;
        m_market.queueReply(path, steady);
        DownLoadManager manager;
        manager.setDownloadInfo(QUrl(m_market.url(path)), target, false);
        QSignalSpy finished(&manager, &DownLoadManager::signalDownloadFinished);
        QElapsedTimer clock;
        clock.start();
        manager.startDownload();
        QVERIFY(finished.wait(10000));
        // Without this, a reply that came too fast would pass and prove nothing about the limit.
        QVERIFY2(clock.elapsed() > whole, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(finished.first().first().toBool(), true);
        QCOMPARE(QFileInfo(target).size(), qint64(size));
        QCOMPARE(m_market.requestCount(path), 1);
    }

private:
    FakeMarket m_market;
    QString m_folder;
};

TORAVI_TEST_CLASS(WatchedDownloadTest)
#include "WatchedDownloadTest.moc"
