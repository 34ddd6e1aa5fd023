/*
 * Checks what the goods manager's bottom bar tells about downloads. The bar takes its state from
 * two places: the rows of updateRecordInfo that exist when it is built, and the signals of the one
 * goodsApi object emitted afterwards. Cases therefore write records first, build the bar, compare
 * its label at once, and then send reports and wait for the label to follow. Table and API object
 * are shared between cases, so init lets running work settle and clears the store each time.
 */
#include "ManagerFixture.h"
#include "commodity/data/goodsApi.h"
#include "commodity/manager/CommidityInitBottomWidget.h"
#include "tests/support/TestSupport.h"
#include "widgets/controls/CircleProgressLabel.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// The goods download status in the bottom bar, driven by the goods API's reports.
class ManagerStatusBarTest : public QObject
{
    Q_OBJECT

private:
    // The bar reacts to operation 3 in these cases. Start 0 with finish -1 is a beginning, start 1
    // with finish 0 an end without success, and start 1 with finish 1 a finished run.
    static void report(int op, const QString &time, int start, int finish)
    {
        emit goodsApi::getInstance()->operationRunFlag(op, time, start, finish);
    }
    // A download record; an empty start time makes it a full download's.
    static void record(int finished, const QString &stopTime, const QString &startTime)
    {
        // The values bind in the order of the question marks, and the stop time goes in twice, as
        // stopTime and as endTime. An empty start time writes 'all', any other writes 'sub'.
        ManagerFixture::sql(
            QStringLiteral("INSERT INTO updateRecordInfo (account, isFinished, stopTime, pageNo, "
                           "pageSize, upddateType, startTime, endTime) "
                           "VALUES (?, ?, ?, 3, 20, ?, ?, ?)"),
            {ManagerFixture::account(),
             finished,
             stopTime,
             startTime.isEmpty() ? QStringLiteral("all") : QStringLiteral("sub"),
             startTime,
             stopTime});
    }

private slots:
    void initTestCase() { QVERIFY(ManagerFixture::ready()); }
    void init()
    {
        // A download asked for by an earlier class reports to every bar.
        QVERIFY(ManagerFixture::settle());
        ManagerFixture::clear();
    }

    void withoutARecordThereIsNoUpdateYet()
    {
        CommidityInitBottomWidget bar;
        // Shown first: a part the bar does not hide itself would then be showing, and the three
        // checks below could fail.
        bar.show();
        QCOMPARE(bar.messageLabel()->text(),
                 QStringLiteral("商品更新失败，最近商品更新时间：暂无"));
        QVERIFY(bar.progress()->isHidden());
        QVERIFY(bar.pauseButton()->isHidden());
        QVERIFY(bar.limitLabel()->isHidden());
    }

    void aFailedTryShowsTheLastGoodUpdate()
    {
        record(1, QStringLiteral("2026-12-01 10:00:00"), QString());
        {
            CommidityInitBottomWidget bar;
            QCOMPARE(bar.messageLabel()->text(),
                     QStringLiteral("最近商品更新时间：2026-12-01 10:00:00"));
        }
        // An update tried later and cut off brought nothing new to tell of.
        record(0, QStringLiteral("2026-12-02 11:00:00"), QStringLiteral("2026-12-01 09:10:00"));
        // The newest row is unfinished and gives the label its failure wording, while the time
        // still comes from the finished row of 2026-12-01.
        CommidityInitBottomWidget bar;
        QCOMPARE(bar.messageLabel()->text(),
                 QStringLiteral("商品更新失败，最近商品更新时间：2026-12-01 10:00:00"));
        // The report carries 2026-12-03, but an end without success must not move the time of the
        // last good update.
        report(3, QStringLiteral("2026-12-03 09:00:00"), 1, 0);
        QTRY_COMPARE(bar.messageLabel()->text(),
                     QStringLiteral("商品更新失败，最近商品更新时间：2026-12-01 10:00:00"));
        emit goodsApi::getInstance()->downloadStopped(goodsApi::StopPageFailed);
        QTRY_COMPARE(bar.messageLabel()->text(),
                     CommidityInitBottomWidget::stopText(goodsApi::StopPageFailed)
                         + QStringLiteral("，最近商品更新时间：2026-12-01 10:00:00"));
    }

    void aRunDatedLaterThanNowIsNoRun_data()
    {
        QTest::addColumn<bool>("withEarlierRun");
        QTest::addColumn<QString>("text");
        QTest::newRow("an earlier run")
            << true << QStringLiteral("最近商品更新时间：2026-12-01 10:00:00");
        QTest::newRow("none before") << false << QStringLiteral("最近商品更新时间：暂无");
    }
    void aRunDatedLaterThanNowIsNoRun()
    {
        QFETCH(bool, withEarlierRun);
        QFETCH(QString, text);
        if (withEarlierRun)
            record(1, QStringLiteral("2026-12-01 10:00:00"), QString());
        const QString ahead = QDateTime::currentDateTime().addYears(1).toString(
            QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        // With both rows stored this one is passed over and 2026-12-01 shows; alone it leaves 暂无.
        // Neither text has the failure wording that an empty table gets.
        record(1, ahead, QStringLiteral("2026-12-01 09:10:00"));
        CommidityInitBottomWidget bar;
        QCOMPARE(bar.messageLabel()->text(), text);
    }

    // A finished run recorded after a cut-off full download (an earlier version's update, or a
    // refresh of selected rows) does not make the missing products any less missing.
    void theNoticeStaysUntilTheFullDownloadIsDone()
    {
        const QString notice = CommidityInitBottomWidget::stopText(goodsApi::StopPageFailed)
            + QStringLiteral("，最近商品更新时间：2026-12-02 12:00:00");
        record(1, QStringLiteral("2026-12-01 10:00:00"), QString());
        record(0, QStringLiteral("2026-12-02 11:00:00"), QString());
        record(1, QStringLiteral("2026-12-02 12:00:00"), QStringLiteral("2026-12-01 09:10:00"));
        // The time is that of the newest finished row, 12:00:00, and the notice comes from the
        // full download of 11:00:00, which is still unfinished.
        CommidityInitBottomWidget bar;
        bar.show();
        QCOMPARE(bar.messageLabel()->text(), notice);
        report(3, QString(), 0, -1);
        QTRY_COMPARE(bar.messageLabel()->text(), QStringLiteral("正在更新商品"));
        // A successful end does not lift the notice while that row is unfinished, and the label
        // keeps the stored 12:00:00 instead of the report's 12:30:00.
        report(3, QStringLiteral("2026-12-02 12:30:00"), 1, 1);
        QTRY_COMPARE(bar.messageLabel()->text(), notice);

        // Finished at last.
        ManagerFixture::sql(
            QStringLiteral("UPDATE updateRecordInfo SET isFinished = 1, "
                           "stopTime = '2026-12-02 13:00:00' WHERE isFinished = 0"));
        // The living bar takes up the changed row after a report; the bar built next has to reach
        // the same text from the table alone.
        report(3, QStringLiteral("2026-12-02 13:00:00"), 1, 1);
        QTRY_COMPARE(bar.messageLabel()->text(),
                     QStringLiteral("最近商品更新时间：2026-12-02 13:00:00"));
        CommidityInitBottomWidget later;
        QCOMPARE(later.messageLabel()->text(),
                 QStringLiteral("最近商品更新时间：2026-12-02 13:00:00"));
    }

    void aStoppedDownloadSaysWhyAndHowItGoesOn_data()
    {
        // The texts are spelled out here because the other cases compare with stopText() itself
        // and would not notice a changed wording.
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("text");
        QTest::newRow("page failed")
            << int(goodsApi::StopPageFailed)
            << QStringLiteral("商品下载未完成，将在下次启动或点击“下载商品”时继续");
        QTest::newRow("disk full")
            << int(goodsApi::StopDiskFull)
            << QStringLiteral("磁盘空间已满，商品未能保存，请清理磁盘后点击“下载商品”继续");
        QTest::newRow("not stored")
            << int(goodsApi::StopStoreFailed)
            << QStringLiteral("商品未能保存到本地，将在下次启动或点击“下载商品”时继续");
    }

    void aStoppedDownloadSaysWhyAndHowItGoesOn()
    {
        QFETCH(int, reason);
        QFETCH(QString, text);
        record(1, QStringLiteral("2026-12-01 10:00:00"), QString());
        record(0, QStringLiteral("2026-12-02 11:00:00"), QString());
        CommidityInitBottomWidget bar;
        bar.show();
        report(3, QString(), 0, -1);
        report(3, QStringLiteral("2026-12-03 09:00:00"), 1, 0);
        emit goodsApi::getInstance()->downloadStopped(reason);
        QTRY_COMPARE(bar.messageLabel()->text(),
                     text + QStringLiteral("，最近商品更新时间：2026-12-01 10:00:00"));
        QVERIFY(bar.progress()->isHidden());
    }

    void anUpdateShowsProgressAndStops()
    {
        CommidityInitBottomWidget bar;
        bar.show();
        report(3, QString(), 0, -1);
        QTRY_COMPARE(bar.messageLabel()->text(), QStringLiteral("正在更新商品"));
        QVERIFY(bar.progress()->isVisible());
        QVERIFY(bar.pauseButton()->isVisible());
        emit goodsApi::getInstance()->dataOverLimit(10000);
        QTRY_VERIFY(bar.limitLabel()->isVisible());
        QCOMPARE(bar.limitLabel()->text(),
                 QStringLiteral("检测到主商品超出10000条，超出部分将无法同步"));
        // Another start keeps the warning.
        report(3, QString(), 0, -1);
        // A wait of fixed length, since the check is that nothing changes: QTRY_VERIFY would pass
        // at once, before a late reaction could arrive.
        QTest::qWait(50);
        QVERIFY(bar.limitLabel()->isVisible());
        // Reports of other operations change nothing.
        report(4, QStringLiteral("x"), 1, 1);
        QTest::qWait(50);
        QCOMPARE(bar.messageLabel()->text(), QStringLiteral("正在更新商品"));
        QTest::mouseClick(bar.pauseButton(), Qt::LeftButton);
        // The click alone changes the bar, without a report from the API, so this is compared
        // without waiting.
        QCOMPARE(bar.messageLabel()->text(), QStringLiteral("正在取消..."));
        QVERIFY(bar.progress()->isHidden());
        QVERIFY(bar.pauseButton()->isHidden());
        // A run can still finish after its cancel was asked for; the result then replaces the
        // cancelling text and takes the limit warning away.
        report(3, QStringLiteral("2026-12-03 09:00:00"), 1, 1);
        QTRY_COMPARE(bar.messageLabel()->text(),
                     QStringLiteral("最近商品更新时间：2026-12-03 09:00:00"));
        QVERIFY(bar.limitLabel()->isHidden());
        goodsApi::getInstance()->setLoaddownFlag(13, true);
    }
};

TORAVI_TEST_CLASS(ManagerStatusBarTest)
#include "ManagerStatusBarTest.moc"
