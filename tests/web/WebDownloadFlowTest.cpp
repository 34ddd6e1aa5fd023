/*
 * Runs real web-engine downloads against fake servers and compares the controller's running count,
 * its map of live items, the stored rows, the pop-up and the rows of the list page. A test usually
 * starts a download, takes the record id from the signalNewDownloadRecord spy and follows that id
 * until its state settles. State 0 stands for running or waiting, 1 for failed and 3 for
 * completed. Controller, store and pop-up are shared by all tests, so init empties the folder and
 * the store, and cleanup waits until nothing runs and no item is left.
 */
#include "DownloadRecords.h"
#include "app/CommonData.h"
#include "app/CommonUtils.h"
#include "app/ControlManagerClass.h"
#include "services/WindowManager.h"
#include "tests/fakemarket/DownloadRoutes.h"
#include "tests/fakemarket/FakeMarket.h"
#include "tests/support/ShortLimitFor.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TestSupport.h"
#include "web/DoanloadpopWIndow.h"
#include "web/DownloadManagerWidget.h"
#include "web/DownloadWidget.h"
#include "web/webDownloadAccess.h"
#include "web/webDownloadRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QtTest>

#include <memory>
#include <vector>

namespace {
webDownloadRecord *controller()
{
    return webDownloadRecord::getInstance();
}

// Reads the rows afresh from the store instead of asking the controller, so a test can tell a
// change that only reached memory from one that was written. The -1 for an id without a row is how
// the removal test recognises a deleted record, as none of the states is negative.
int storedState(const QString &id)
{
    QVector<DownloadRecordStr> records;
    webDownloadAccess::getInstance()->getDownloadRecord(records);
    for (const DownloadRecordStr &record : qAsConst(records)) {
        if (record.id == id)
            return record.state;
    }
    return -1;
}

// A plain delete makes the pop-up disappear before this returns, where deleteLater would leave it
// to the event loop and the next test could still find it. Without an open pop-up nothing happens.
void closePopUp()
{
    if (QWidget *popUp
        = WindowManager::getInstance()->findWindowName(QStringLiteral("DOANLOADPOPWINDOW")))
        delete popUp;
}
} // namespace

// Downloads that web pages start, through the web engine, against the fake marketplace.
class WebDownloadFlowTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pageDownloadIsRecordedShownAndCounted();
    void liveNamesAreTakenAndEachEndIsItsOwn();
    void twentyRunningDownloadsRefuseTheNext();
    void retryGetsARecordOfItsOwn();
    void interruptedDownloadResumesUnderItsRecord();
    void brokenTransferFailsAndRetriesOnItsOwn();
    void removingARunningDownloadIsACancelNotAFailure();
    void fullDiskIsNamedAndLeavesNoPart();
    void retryIsListedAtOnceWhileTheServerIsSilent();
    void serverNamesStayInTheDownloadFolder_data();
    void serverNamesStayInTheDownloadFolder();

private:
    QString startDownload(const QString &url, QSignalSpy &added);
    bool waitForRunning(int count);

    // One server lives as long as the test object, so a reply that one test queues or holds has to
    // be released by that same test.
    FakeMarket m_market;
    // Owns the pages that asked for downloads, so that they outlive the helper or the step that
    // made them. They are dropped in cleanup, after the downloads have ended.
    std::vector<std::unique_ptr<QWebEnginePage>> m_pages;
};

// Qt Test calls this once before the first init, and runs no test function if a check in here
// fails. The user and the folder chosen here hold for the whole class; only the full-disk test
// swaps the folder, and it puts it back itself.
void WebDownloadFlowTest::initTestCase()
{
    QVERIFY(m_market.start());
    userinfo_t info;
    info.userName = QStringLiteral("flow_shop");
    CommonData::getInstance()->setUserInfo(info);
    QString folder = TestSupport::home() + QStringLiteral("/flow-downloads");
    QDir().mkpath(folder);
    CommonUtils::setDownloadDirParh(folder);
}

void WebDownloadFlowTest::init()
{
    QDir folder(CommonUtils::getDownloadDirpath());
    // removeRecursively deletes the folder itself along with its content, so it has to be made
    // again before a download can write there.
    folder.removeRecursively();
    QDir().mkpath(folder.path());
    QVector<DownloadRecordStr> old;
    webDownloadAccess::getInstance()->getDownloadRecord(old);
    for (const DownloadRecordStr &record : qAsConst(old))
        webDownloadAccess::getInstance()->deleteDownloadRecord(record.id);
    // Has to come after the deletions: the controller loads its memory from the store, and calling
    // it earlier would bring the old test's records back into memory.
    controller()->initData();
}

// Qt Test calls this after a failed test too, so downloads that a broken-off test left running are
// also stopped here.
void WebDownloadFlowTest::cleanup()
{
    controller()->stopDownload();
    QVERIFY(waitForRunning(0));
    // A download can leave the running count while its engine object still exists, so an empty map
    // is waited for separately before the pages are deleted.
    QTRY_VERIFY(controller()->downloadItemMap().isEmpty());
    m_pages.clear();
    closePopUp();
}

// Polls for up to 30 seconds for exactly this count. It returns the outcome instead of checking
// it, because QVERIFY expands to a plain return, which fits only a void function and would leave
// just the helper, not the test.
bool WebDownloadFlowTest::waitForRunning(int count)
{
    return TestSupport::waitUntil([count] { return controller()->downloadingCount() == count; },
                                  30000);
}

// Waits for one more signal than the spy already holds, so a single spy serves several downloads
// of a test: with one signal counted before, the wait ends at two and last() is the new record.
// Downloads therefore have to be started one after the other. An empty string means that nothing
// was announced within 30 seconds, and callers check for it before they use the id.
QString WebDownloadFlowTest::startDownload(const QString &url, QSignalSpy &added)
{
    const int before = added.count();
    m_pages.emplace_back(new QWebEnginePage(QWebEngineProfile::defaultProfile()));
    m_pages.back()->download(QUrl(url));
    if (!TestSupport::waitUntil([&] { return added.count() > before; }, 30000))
        return QString();
    return added.last().value(0).value<DownloadRecordStr>().id;
}

void WebDownloadFlowTest::pageDownloadIsRecordedShownAndCounted()
{
    QSignalSpy added(controller(), &webDownloadRecord::signalNewDownloadRecord);
    // Both spies have to exist before the page loads: the first count seen must be the rise to 1
    // and the last one the fall back to 0.
    QSignalSpy counts(ControlManagerClass::getInstance(), &ControlManagerClass::signalDownloadCnt);
    // A page that navigates to a file: the engine turns the answer into a download.
    m_pages.emplace_back(new QWebEnginePage(QWebEngineProfile::defaultProfile()));
    m_pages.back()->load(QUrl(m_market.url(DownloadRoutes::path("range", 5000, "报表.xlsx"))));
    QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, 30000);
    // This is the record as it was when announced. It keeps state 0 while recordOf(started.id)
    // follows the later changes.
    const DownloadRecordStr started = added.at(0).value(0).value<DownloadRecordStr>();
    QCOMPARE(started.state, 0);
    const QString target = CommonUtils::getDownloadDirpath() + QStringLiteral("/报表.xlsx");
    QCOMPARE(started.filePath, target);
    // value() on an empty spy yields a default 0 instead of an assertion, so a missing signal
    // shows up as an ordinary failed comparison.
    QCOMPARE(counts.value(0).value(0).toInt(), 1);

    // The end is awaited before the file is opened, since it is compared byte for byte and would
    // be incomplete while the engine still writes.
    QTRY_COMPARE_WITH_TIMEOUT(recordOf(started.id).state, 3, 30000);
    QCOMPARE(storedState(started.id), 3);
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), DownloadRoutes::content(5000));
    QCOMPARE(counts.last().value(0).toInt(), 0);
    QCOMPARE(recordOf(started.id).fileSize, 5000);

    // The pop-up tells of the end.
    auto *popUp = qobject_cast<DoanloadpopWIndow *>(
        WindowManager::getInstance()->findWindowName(QStringLiteral("DOANLOADPOPWINDOW")));
    QVERIFY(popUp);
    QCOMPARE(popUp->items().size(), 1);
    QCOMPARE(popUp->items().at(0).recordId, started.id);
    QCOMPARE(popUp->items().at(0).completedFlag, QStringLiteral("1"));
    QCOMPARE(popUp->items().at(0).fileSizeText, webDownloadRecord::withUnit(5000));
    // The object of an ended download is released.
    QTRY_VERIFY(!controller()->downloadItem(started.id));
}

void WebDownloadFlowTest::liveNamesAreTakenAndEachEndIsItsOwn()
{
    QSignalSpy added(controller(), &webDownloadRecord::signalNewDownloadRecord);
    const QString slow
        = startDownload(m_market.url(DownloadRoutes::path("slow", 4 << 20, "a.pdf")), added);
    QVERIFY(!slow.isEmpty());
    // A second download of the same name while the first still writes gets a name of its own.
    const QString fast
        = startDownload(m_market.url(DownloadRoutes::path("range", 3000, "a.pdf")), added);
    QVERIFY(!fast.isEmpty());
    const QString folder = CommonUtils::getDownloadDirpath();
    // The names follow the order of the starts: the slow download came first and holds a.pdf
    // although it is far from finished, so the fast one is moved to a(1).pdf.
    QCOMPARE(recordOf(slow).filePath, folder + QStringLiteral("/a.pdf"));
    QCOMPARE(recordOf(fast).filePath, folder + QStringLiteral("/a(1).pdf"));
    QTRY_COMPARE_WITH_TIMEOUT(recordOf(fast).state, 3, 30000);
    // The completed neighbour says nothing about the running one.
    QCOMPARE(recordOf(slow).state, 0);
    // Two were running and one has completed, so exactly one is left. A count of 0 would mean that
    // the end of one download was applied to both.
    QCOMPARE(controller()->downloadingCount(), 1);
    QVERIFY(controller()->downloadItem(slow));

    // Stopping at exit cancels it; it ends failed, in memory and in the store.
    controller()->stopDownload();
    // Compared without waiting, because the failure has to be in the store by the time
    // stopDownload returns; at exit there may be no later event to write it. The record in memory
    // is given time to follow.
    QCOMPARE(storedState(slow), 1);
    QTRY_COMPARE_WITH_TIMEOUT(recordOf(slow).state, 1, 30000);
    // Stopping touches what still runs; the completed neighbour keeps its 3.
    QCOMPARE(storedState(fast), 3);
    QVERIFY(waitForRunning(0));
}

void WebDownloadFlowTest::twentyRunningDownloadsRefuseTheNext()
{
    // The engine opens at most six connections to one server, so the slow files come from
    // several fake servers.
    std::vector<std::unique_ptr<FakeMarket>> servers;
    // With n % 4, downloads 0 to 19 put five on each server. Number 20 is then the sixth on server
    // 0 and number 21 the sixth on server 1, so no request is held back by the engine's limit of
    // six and a refusal can only come from the controller.
    for (int i = 0; i < 4; ++i) {
        servers.emplace_back(new FakeMarket);
        QVERIFY(servers.back()->start());
    }
    const auto slowUrl = [&](int n) {
        return servers.at(n % 4)->url(
            DownloadRoutes::path("slow", 4 << 20, QStringLiteral("f%1.bin").arg(n)));
    };
    QSignalSpy added(controller(), &webDownloadRecord::signalNewDownloadRecord);
    QStringList ids;
    for (int n = 0; n < webDownloadRecord::MaxRunning; ++n) {
        const QString id = startDownload(slowUrl(n), added);
        QVERIFY2(!id.isEmpty(), qPrintable(QString::number(n)));
        ids << id;
    }
    // The loop runs to MaxRunning while the checks spell out 20, so a changed limit fails here and
    // the numbers below have to be worked through again.
    QCOMPARE(controller()->downloadingCount(), 20);
    QVERIFY(controller()->downloadCountIsMax());

    // The 21st is refused: no record, no row, no file.
    m_pages.emplace_back(new QWebEnginePage(QWebEngineProfile::defaultProfile()));
    // Started by hand, because startDownload would sit out its full 30 seconds waiting for a
    // signal that must not come. A refusal has nothing to wait for, so the fixed pause gives a
    // wrongly accepted download time to show itself.
    m_pages.back()->download(QUrl(slowUrl(20)));
    QTest::qWait(1500);
    QCOMPARE(added.count(), 20);
    QVERIFY(!QFileInfo::exists(CommonUtils::getDownloadDirpath() + QStringLiteral("/f20.bin")));

    // Pausing takes one out of the count; its later end does not count twice.
    controller()->downloadPause(ids.at(0), true);
    QCOMPARE(controller()->downloadingCount(), 19);
    // The place given up by the paused download can be used at once: 20 less 1 paused plus 1 new
    // is 20 again.
    const QString next = startDownload(slowUrl(21), added);
    QVERIFY(!next.isEmpty());
    QCOMPARE(controller()->downloadingCount(), 20);
    // The paused download already left the count. If its cancellation were subtracted as well, the
    // count would read 19 instead of 20.
    controller()->downloadItem(ids.at(0))->cancel();
    QTest::qWait(500);
    QCOMPARE(controller()->downloadingCount(), 20);

    // A removed running download leaves the count at once; its object goes only after its end.
    QPointer<QWebEngineDownloadItem> removed = controller()->downloadItem(ids.at(1));
    controller()->removeDownloadRecord(ids.at(1), true);
    QCOMPARE(controller()->downloadingCount(), 19);
    // The pause lets the event loop run, so that an object released too early would be deleted by
    // now and the QPointer would read null.
    QTest::qWait(100);
    QVERIFY(removed);
    removed->cancel();
    QTRY_VERIFY_WITH_TIMEOUT(!removed, 30000);
    // The removal already took this download out, so its real end must leave the 19 as it is.
    QCOMPARE(controller()->downloadingCount(), 19);
}

void WebDownloadFlowTest::retryGetsARecordOfItsOwn()
{
    QSignalSpy added(controller(), &webDownloadRecord::signalNewDownloadRecord);
    const QString failed
        = startDownload(m_market.url(DownloadRoutes::path("slow", 4 << 20, "retry.bin")), added);
    QVERIFY(!failed.isEmpty());
    // The download is cancelled in the engine rather than through the controller, so the record
    // fails by way of the engine's notice. The count is awaited too, so that the retry starts with
    // nothing running.
    controller()->downloadItem(failed)->cancel();
    QTRY_COMPARE_WITH_TIMEOUT(recordOf(failed).state, 1, 30000);
    QVERIFY(waitForRunning(0));

    // The retry is a download of its own.
    ControlManagerClass::getInstance()->NotifyRetryDownloadItem(failed);
    QTRY_COMPARE_WITH_TIMEOUT(added.count(), 2, 30000);
    const QString retried = added.last().value(0).value<DownloadRecordStr>().id;
    // The failed record stays as history: the retry may neither take over its id nor change its
    // state, in memory or in the store. The two share only the url.
    QVERIFY(retried != failed);
    QCOMPARE(recordOf(failed).state, 1);
    QCOMPARE(storedState(failed), 1);
    QCOMPARE(recordOf(retried).state, 0);
    QCOMPARE(recordOf(retried).url, recordOf(failed).url);
    // Retrying an unknown record starts nothing.
    ControlManagerClass::getInstance()->NotifyRetryDownloadItem(QStringLiteral("999999"));
    // Nothing is expected to happen, so there is no event to wait for and a short fixed pause has
    // to do.
    QTest::qWait(300);
    QCOMPARE(added.count(), 2);
}

void WebDownloadFlowTest::interruptedDownloadResumesUnderItsRecord()
{
    QSignalSpy added(controller(), &webDownloadRecord::signalNewDownloadRecord);
    QSignalSpy counts(ControlManagerClass::getInstance(), &ControlManagerClass::signalDownloadCnt);
    // The server breaks off halfway; the engine asks again from where it stopped.
    const QString id = startDownload(
        m_market.url(DownloadRoutes::path("flaky", 200 * 1024, "resume.zip")), added);
    QVERIFY(!id.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(recordOf(id).state, 3, 30000);
    // Still one signal after the end: the resumed transfer must not be announced as a second
    // download. For the same reason the path has to stay resume.zip, without a number added.
    QCOMPARE(added.count(), 1);
    const QString target = CommonUtils::getDownloadDirpath() + QStringLiteral("/resume.zip");
    QCOMPARE(recordOf(id).filePath, target);
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Comparing all 204800 bytes shows that the two halves were joined without a gap or an
    // overlap, which the size alone would not prove.
    QCOMPARE(file.readAll(), DownloadRoutes::content(200 * 1024));
    QVERIFY(waitForRunning(0));
    QCOMPARE(counts.last().value(0).toInt(), 0);
}

void WebDownloadFlowTest::brokenTransferFailsAndRetriesOnItsOwn()
{
    QSignalSpy added(controller(), &webDownloadRecord::signalNewDownloadRecord);
    const QString id = startDownload(
        m_market.url(DownloadRoutes::path("broken", 200 * 1024, "broken.zip")), added);
    QVERIFY(!id.isEmpty());
    // Unlike the interrupted transfer above, this one does not recover, and the record has to
    // settle at failed in memory and in the store.
    QTRY_COMPARE_WITH_TIMEOUT(recordOf(id).state, 1, 30000);
    QCOMPARE(storedState(id), 1);
    QVERIFY(waitForRunning(0));
    auto *popUp = qobject_cast<DoanloadpopWIndow *>(
        WindowManager::getInstance()->findWindowName(QStringLiteral("DOANLOADPOPWINDOW")));
    QVERIFY(popUp);
    // The flag is "1" for a completed download and "0" for a failed one. value(0) turns an empty
    // list into a failed comparison instead of an assertion.
    QCOMPARE(popUp->items().value(0).completedFlag, QStringLiteral("0"));
}

// 下载管理's × on a running download, answered 是: the engine ends the download as cancelled,
// the record and the row are gone, and no pop-up calls it failed.
void WebDownloadFlowTest::removingARunningDownloadIsACancelNotAFailure()
{
    QSignalSpy added(controller(), &webDownloadRecord::signalNewDownloadRecord);
    // 25 KiB/s: about three minutes for the whole file.
    const QString id = startDownload(
        m_market.url(DownloadRoutes::path("slow", 4 * 1024 * 1024, "slow.zip")), added);
    QVERIFY(!id.isEmpty());
    // The live item and its path are checked before the removal, so that the missing item at the
    // end is a real change and not something that was never there.
    QTRY_VERIFY(controller()->downloadItem(id));
    QVERIFY(!webDownloadRecord::itemPath(controller()->downloadItem(id)).isEmpty());
    // The page is built after the download has started, so its row has to come from the records
    // that already exist and not from the signal of a new one.
    DownloadManagerWidget page;
    page.resize(1000, 700);
    page.show();
    DownloadWidget *row = nullptr;
    for (DownloadWidget *each : page.findChildren<DownloadWidget *>()) {
        if (each->record().id == id)
            row = each;
    }
    QVERIFY(row);
    QCOMPARE(row->record().state, 0);
    // The removal deletes the row, after which the plain pointer dangles. From the press on, only
    // this guard may be asked.
    const QPointer<DownloadWidget> guard(row);
    // The spy and the prepared answer have to be in place before the press: the press brings up
    // the question, and the end of the download may follow quickly.
    QSignalSpy ended(controller(), &webDownloadRecord::downloadEnded);
    TestSupport::Answers answers {Question::Answer::Yes};
    // Only a press is sent, without a release, so the label has to act on the press itself.
    QTest::mousePress(row->findChild<QLabel *>(QStringLiteral("label_close")), Qt::LeftButton);
    QTRY_VERIFY(!guard);
    QCOMPARE(answers.asked(), 1);
    // The engine's end of the download came, and with it no word of a failure.
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 30000);
    // The arguments are read as the id, whether the download completed, and a text. The removal
    // reports false with an empty text, so there is no cause that a pop-up could show.
    QCOMPARE(ended.first().at(0).toString(), id);
    QCOMPARE(ended.first().at(1).toBool(), false);
    QCOMPARE(ended.first().at(2).toString(), QString());
    QVERIFY(!WindowManager::getInstance()->findWindowName(QStringLiteral("DOANLOADPOPWINDOW")));
    // -1 means that the row is gone from the store, not merely marked as failed.
    QCOMPARE(storedState(id), -1);
    QVERIFY(waitForRunning(0));
    QTRY_VERIFY(!controller()->downloadItem(id));
}

// A download folder on a real disk of 256 KiB: the engine's write fails for want of space, the
// download names the full disk, and its cut part is gone.
void WebDownloadFlowTest::fullDiskIsNamedAndLeavesNoPart()
{
    // The file asked for below has 1024 KiB, four times what this disk holds, so the write has to
    // fail however the engine splits it up.
    TORAVI_SMALL_DISK(disk, 256);
    const QString usual = CommonUtils::getDownloadDirpath();
    const QString tiny = disk.path();
    // Runs on every way out, including the return inside a failed check. Without it the next init
    // would empty and use the small disk's folder. Locals are destroyed in reverse order, so the
    // usual folder is back before disk goes.
    const auto restore = qScopeGuard([&] {
        QString folder = usual;
        CommonUtils::setDownloadDirParh(folder);
    });
    QString folder = tiny;
    CommonUtils::setDownloadDirParh(folder);
    // The folder setting can fall back to the default folder, in which case the download would
    // simply succeed. This makes sure that the small disk is really the target.
    QCOMPARE(CommonUtils::getDownloadDirpath(), tiny);
    // The page exists before the download starts, so its row is there when the failure is
    // reported.
    DownloadManagerWidget page;
    QSignalSpy added(controller(), &webDownloadRecord::signalNewDownloadRecord);
    const QString id = startDownload(
        m_market.url(DownloadRoutes::path("range", 1024 * 1024, "full.bin")), added);
    QVERIFY(!id.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(recordOf(id).state, 1, 30000);
    const QString target = tiny + QStringLiteral("/full.bin");
    QVERIFY(!QFile::exists(target + QStringLiteral(".download")));
    QVERIFY(!QFile::exists(target));
    // The folder must be empty, hidden files included, so a part left under some other name would
    // be noticed too.
    QCOMPARE(QDir(tiny).entryList(QDir::Files | QDir::Hidden), QStringList());
    auto *popUp = qobject_cast<DoanloadpopWIndow *>(
        WindowManager::getInstance()->findWindowName(QStringLiteral("DOANLOADPOPWINDOW")));
    QVERIFY(popUp);
    QCOMPARE(popUp->items().value(0).completedFlag, QStringLiteral("0"));
    const QString full = QStringLiteral("磁盘空间不足，下载失败，请清理磁盘后重新下载");
    QCOMPARE(popUp->items().value(0).failureText, full);
    // The row of 下载管理 says the same.
    DownloadWidget *row = nullptr;
    for (DownloadWidget *each : page.findChildren<DownloadWidget *>()) {
        if (each->record().id == id)
            row = each;
    }
    QVERIFY(row);
    QTRY_COMPARE(row->findChild<QLabel *>(QStringLiteral("label_state"))->text(), full);
    // The engine's download object is let go after its end and cancels itself on the way out:
    // that late notice must not turn the row's cause into the bare word.
    QTest::qWait(500);
    QCOMPARE(row->findChild<QLabel *>(QStringLiteral("label_state"))->text(), full);
}

// The engine tells of a download only once the server's answer begins: a retry is listed at
// once as waiting, fails with its own word when the server stays silent, and a retry after the
// server is back downloads under its listed record.
void WebDownloadFlowTest::retryIsListedAtOnceWhileTheServerIsSilent()
{
    DownloadManagerWidget page;
    QSignalSpy added(controller(), &webDownloadRecord::signalNewDownloadRecord);
    const QString path = DownloadRoutes::path("range", 5000, "wait.bin");
    // The held reply has to be queued before the request goes out, or the server would answer
    // normally. The guard lets the reply go even if a check ends the test early.
    m_market.queueReply(path, FakeReply::held());
    const auto release = qScopeGuard([this] { m_market.releaseHeld(); });
    // Looks the row up by its record id and gives null while the page has none, which the caller
    // checks before reading labels.
    const auto rowOf = [&page](const QString &id) -> DownloadWidget * {
        for (DownloadWidget *each : page.findChildren<DownloadWidget *>()) {
            if (each->record().id == id)
                return each;
        }
        return nullptr;
    };
    QString id;
    {
        // The limit of 1500 ms makes the silence count as a failure within the test's wait. The
        // block ends its life before the second restartDownload, which is to be answered normally.
        ShortLimitFor limit(m_market, path, 1500);
        controller()->restartDownload(m_market.url(path));
        // Compared without a wait: the record has to be announced before restartDownload returns,
        // because the engine has nothing to report yet.
        QCOMPARE(added.count(), 1);
        id = added.last().value(0).value<DownloadRecordStr>().id;
        QVERIFY(controller()->isWaiting(id));
        // A waiting download takes up a running place just like one that receives data, and gives
        // it back when it fails further down.
        QCOMPARE(controller()->downloadingCount(), 1);
        QCOMPARE(recordOf(id).state, 0);
        DownloadWidget *row = rowOf(id);
        QVERIFY(row);
        QCOMPARE(row->findChild<QLabel *>(QStringLiteral("label_time"))->text(),
                 QStringLiteral("等待服务器响应…"));
        // Makes sure that the request reached the server, so that the failure which follows comes
        // from the server's silence and not from a request that was never sent.
        QVERIFY(m_market.waitForRequests(path, 1));

        QTRY_COMPARE_WITH_TIMEOUT(recordOf(id).state, 1, 10000);
        QCOMPARE(storedState(id), 1);
        QVERIFY(!controller()->isWaiting(id));
        QCOMPARE(controller()->downloadingCount(), 0);
        QCOMPARE(row->findChild<QLabel *>(QStringLiteral("label_state"))->text(),
                 QStringLiteral("服务器无响应，下载失败"));
        auto *popUp = qobject_cast<DoanloadpopWIndow *>(
            WindowManager::getInstance()->findWindowName(QStringLiteral("DOANLOADPOPWINDOW")));
        QVERIFY(popUp);
        QCOMPARE(popUp->items().value(0).failureText, QStringLiteral("服务器无响应，下载失败"));
    }

    // Has to come before the second attempt, so that the server is answering again when it
    // arrives.
    m_market.releaseHeld();
    controller()->restartDownload(m_market.url(path));
    QCOMPARE(added.count(), 2);
    const QString again = added.last().value(0).value<DownloadRecordStr>().id;
    QVERIFY(again != id);
    QTRY_COMPARE_WITH_TIMEOUT(recordOf(again).state, 3, 30000);
    // Still two after the download has completed: the engine's own report was matched to the
    // record already listed and not announced as a third. The first record keeps its failure.
    QCOMPARE(added.count(), 2);
    QCOMPARE(recordOf(id).state, 1);
    QFile file(recordOf(again).filePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), DownloadRoutes::content(5000));
}

void WebDownloadFlowTest::serverNamesStayInTheDownloadFolder_data()
{
    QTest::addColumn<QByteArray>("disposition");
    // An empty name asks for no particular file name; those rows only require that the file lands
    // directly in the download folder under a usable name.
    QTest::addColumn<QString>("name");
    // The header carries two names and the encoded one has to win, although the plain one comes
    // first.
    QTest::newRow("encoded name first") << QByteArray(
        "attachment; filename=\"plain.xlsx\"; filename*=UTF-8''%E6%8A%A5%E8%A1%A8.xlsx")
                                        << QStringLiteral("报表.xlsx");
    QTest::newRow("folders are cut off")
        << QByteArray("attachment; filename=\"../../../evil.txt\"") << QString();
    QTest::newRow("nothing usable") << QByteArray("attachment; filename=\"..\"") << QString();
}

void WebDownloadFlowTest::serverNamesStayInTheDownloadFolder()
{
    QFETCH(QByteArray, disposition);
    QFETCH(QString, name);
    QSignalSpy added(controller(), &webDownloadRecord::signalNewDownloadRecord);
    // The header travels in the query, so its quotes, semicolons and percent signs are encoded
    // once more: %E6 goes out as %25E6 and is %E6 again after one decoding, as the first row
    // needs.
    const QString url = m_market.url(
        DownloadRoutes::path("range", 100, "x.bin")
        + "?cd=" + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(disposition))));
    const QString id = startDownload(url, added);
    QVERIFY(!id.isEmpty());
    const QFileInfo target(recordOf(id).filePath);
    // The file's folder is compared with the whole path of the download folder, so a file in a
    // subfolder fails just as one outside does.
    QCOMPARE(target.absolutePath(),
             QFileInfo(CommonUtils::getDownloadDirpath()).absoluteFilePath());
    QVERIFY(!target.fileName().isEmpty());
    QVERIFY(target.fileName() != QLatin1String("..") && target.fileName() != QLatin1String("."));
    if (!name.isEmpty())
        QCOMPARE(target.fileName(), name);
    QTRY_COMPARE_WITH_TIMEOUT(recordOf(id).state, 3, 30000);
    // QFileInfo keeps what it has read from the disk. The calls above only take the path apart, so
    // this is the first look at the file and has to stay behind the wait for the end.
    QVERIFY(target.isFile());
}

TORAVI_TEST_CLASS(WebDownloadFlowTest)
#include "WebDownloadFlowTest.moc"
