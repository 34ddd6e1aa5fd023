/*
 * Runs web-engine downloads against a server that trickles, sends everything, answers late or
 * stays silent, and checks how each record ends. A test first gives the server its answer and sets
 * RequestTimeLimit to a short interval, then starts the download from a page or a link and follows
 * its record id to failed (1) or completed (3). The interval is shared by the whole process, so
 * cleanup sets the default again before it stops what still runs.
 */
#include "DownloadRecords.h"
#include "DripServer.h"
#include "app/CommonData.h"
#include "app/CommonUtils.h"
#include "mainframe/CommonPageWidget.h"
#include "net/RequestTimeLimit.h"
#include "services/WindowManager.h"
#include "tests/support/TestSupport.h"
#include "web/DoanloadpopWIndow.h"
#include "web/DownloadManagerWidget.h"
#include "web/DownloadWidget.h"
#include "web/WebEngineView.h"
#include "web/webDownloadAccess.h"
#include "web/webDownloadRecord.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QtTest>

#include <memory>

namespace {
webDownloadRecord *controller()
{
    return webDownloadRecord::getInstance();
}

// Gives null when the page has no row for the record. The row belongs to the page, so the pointer
// must not be used once the page is gone.
DownloadWidget *rowOf(DownloadManagerWidget &page, const QString &id)
{
    for (DownloadWidget *each : page.findChildren<DownloadWidget *>()) {
        if (each->record().id == id)
            return each;
    }
    return nullptr;
}

// A missing row or label gives an empty text, so the caller sees a failed comparison instead of a
// crash.
QString rowText(DownloadWidget *row, const char *name)
{
    auto *label = row ? row->findChild<QLabel *>(QLatin1String(name)) : nullptr;
    return label ? label->text() : QString();
}

DoanloadpopWIndow *popUp()
{
    return qobject_cast<DoanloadpopWIndow *>(
        WindowManager::getInstance()->findWindowName(QStringLiteral("DOANLOADPOPWINDOW")));
}

// isHidden tells whether the button itself was hidden. isVisible would not do, because it is false
// for everything on a page that was never shown, such as the one in the trickle test.
QPushButton *visibleButton(QWidget *row, const QString &text)
{
    for (QPushButton *button : row->findChildren<QPushButton *>()) {
        if (button->text() == text && !button->isHidden())
            return button;
    }
    return nullptr;
}

// The first link carries the download attribute and the second leads back to the page itself, so a
// test can click one of each. The title is what the test waits for to know that the page has
// arrived.
const QByteArray kPage = QByteArrayLiteral(
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>报表中心</title></head><body>"
    "<p>报表列表</p><a id=\"file\" download href=\"/report.csv\">下载报表</a>"
    "<a id=\"same\" href=\"/center\">本页</a></body></html>");
} // namespace

// Web-engine downloads against a server that trickles or stays silent.
class WebDownloadSpeedTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        userinfo_t info;
        info.userName = QStringLiteral("speed_shop");
        CommonData::getInstance()->setUserInfo(info);
        QString folder = TestSupport::home() + QStringLiteral("/speed-downloads");
        QDir().mkpath(folder);
        CommonUtils::setDownloadDirParh(folder);
    }

    void init()
    {
        QDir folder(CommonUtils::getDownloadDirpath());
        folder.removeRecursively();
        QDir().mkpath(folder.path());
        QVector<DownloadRecordStr> old;
        webDownloadAccess::getInstance()->getDownloadRecord(old);
        for (const DownloadRecordStr &record : qAsConst(old))
            webDownloadAccess::getInstance()->deleteDownloadRecord(record.id);
        // Loads the store just emptied, so the controller forgets the records of the test before.
        controller()->initData();
    }

    void cleanup()
    {
        // Done first, so the shortened interval is gone even if one of the waits below fails and
        // ends cleanup early.
        RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
        controller()->stopDownload();
        QVERIFY(
            TestSupport::waitUntil([] { return controller()->downloadingCount() == 0; }, 30000));
        // The count can reach zero while engine objects are still being released, so the pages are
        // deleted only once the map is empty too.
        QTRY_VERIFY_WITH_TIMEOUT(controller()->downloadItemMap().isEmpty(), 30000);
        m_pages.clear();
        // Deleting null does nothing, so tests without a pop-up need no check.
        delete popUp();
    }

    // Its first 4 KiB come at once, then a byte now and then: below 1 KiB in the interval the
    // download is cancelled, the row and the pop-up say why, no part is left, and 重试 starts
    // it again.
    void trickledDownloadIsCancelledWithItsWord()
    {
        DripServer server;
        QVERIFY(server.start());
        DripServer::Answer trickle;
        trickle.mode = DripServer::Mode::Drip;
        // The head promises 1 MiB but only 4096 bytes follow at once, so the download begins
        // properly and is then far from done.
        trickle.head = DripServer::fileHead("trickle.bin", 1024 * 1024);
        trickle.body = QByteArray(4096, 'a');
        // One byte every 300 ms makes about six or seven in the interval of 2000 ms, far below the
        // 1 KiB that is needed.
        trickle.dripMs = 300;
        server.setAnswer("/trickle.bin", trickle);
        RequestTimeLimit::setInterval(2000);

        DownloadManagerWidget page;
        QSignalSpy added(controller(), &webDownloadRecord::signalNewDownloadRecord);
        m_pages.emplace_back(new QWebEnginePage(QWebEngineProfile::defaultProfile()));
        m_pages.back()->download(server.url(QStringLiteral("/trickle.bin")));
        QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, 15000);
        const QString id = added.last().value(0).value<DownloadRecordStr>().id;
        QVERIFY(controller()->downloadItem(id));
        // The item is fetched anew and checked for null on each try, as the controller releases it
        // at its end. Waiting for the first 4096 bytes shows that the server did answer, so the
        // failure that follows is about speed and not about silence.
        QTRY_VERIFY_WITH_TIMEOUT(controller()->downloadItem(id)
                                     && controller()->downloadItem(id)->receivedBytes() >= 4096,
                                 10000);

        const QString slow = QStringLiteral("下载速度过慢，下载失败");
        QTRY_COMPARE_WITH_TIMEOUT(recordOf(id).state, 1, 15000);
        DownloadWidget *row = rowOf(page, id);
        QVERIFY(row);
        QTRY_COMPARE(rowText(row, "label_state"), slow);
        QVERIFY(popUp());
        QCOMPARE(popUp()->items().value(0).failureText, slow);
        // The server sees its connection closed, which shows that the transfer was really
        // cancelled and not just marked as failed.
        QTRY_COMPARE_WITH_TIMEOUT(server.open("/trickle.bin"), 0, 10000);
        QTRY_COMPARE(QDir(CommonUtils::getDownloadDirpath()).entryList(QDir::Files | QDir::Hidden),
                     QStringList());
        QCOMPARE(controller()->downloadingCount(), 0);

        QPushButton *retry = visibleButton(row, QStringLiteral("重试"));
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        // Compared without a wait, as the retry has to be listed by the time the click returns;
        // its request reaches the server a little later.
        QCOMPARE(added.count(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(server.requests("/trickle.bin"), 2, 15000);
    }

    // A download that keeps coming is not judged slow.
    void steadyDownloadIsNotCancelled()
    {
        DripServer server;
        QVERIFY(server.start());
        DripServer::Answer steady;
        steady.mode = DripServer::Mode::Whole;
        steady.head = DripServer::fileHead("steady.bin", 3 * 1024 * 1024);
        steady.body = QByteArray(3 * 1024 * 1024, 'b');
        server.setAnswer("/steady.bin", steady);
        // The same interval as in the trickle test, so the amount of data is what makes the
        // difference between the two.
        RequestTimeLimit::setInterval(2000);
        QSignalSpy added(controller(), &webDownloadRecord::signalNewDownloadRecord);
        m_pages.emplace_back(new QWebEnginePage(QWebEngineProfile::defaultProfile()));
        m_pages.back()->download(server.url(QStringLiteral("/steady.bin")));
        QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, 15000);
        const QString id = added.last().value(0).value<DownloadRecordStr>().id;
        QTRY_COMPARE_WITH_TIMEOUT(recordOf(id).state, 3, 15000);
        // The size is taken from the file on disk and has to be the full 3 MiB.
        QCOMPARE(QFileInfo(recordOf(id).filePath).size(), 3 * 1024 * 1024);
    }

    // A link with the download attribute asks for its file without a navigation: it is listed
    // at once as waiting, the page stays, and the record ends with its word when the server
    // stays silent, or takes the file when the server answers late.
    void downloadLinkIsListedWhileTheServerIsSilent_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::newRow("silent") << false;
        QTest::newRow("answers late") << true;
    }

    void downloadLinkIsListedWhileTheServerIsSilent()
    {
        QFETCH(bool, answers);
        DripServer server;
        QVERIFY(server.start());
        server.setAnswer("/center", DripServer::page(kPage));
        DripServer::Answer file;
        file.mode = answers ? DripServer::Mode::Whole : DripServer::Mode::Hold;
        // The body below has 8 bytes, four for each line, and the head has to announce exactly
        // that.
        file.head = DripServer::fileHead("report.csv", 8);
        file.body = "a,b\n1,2\n";
        // Matters for the late answer, which comes after 1.5 seconds; with Hold no answer comes.
        file.delayMs = 1500;
        server.setAnswer("/report.csv", file);

        DownloadManagerWidget manager;
        CommonPageWidget pages;
        pages.resize(1000, 700);
        pages.show();
        auto *view = qobject_cast<WebEngineView *>(
            pages.addWebWidget(server.url(QStringLiteral("/center")).toString(), false).second);
        QVERIFY(view);
        // The title can be set while the page is still loading, so the disabled Stop action is
        // awaited as well. Otherwise the end of this first load could be taken for that of the
        // reload below.
        QTRY_VERIFY_WITH_TIMEOUT(view->title() == QStringLiteral("报表中心")
                                     && !view->page()->action(QWebEnginePage::Stop)->isEnabled(),
                                 15000);
        QSignalSpy added(controller(), &webDownloadRecord::signalNewDownloadRecord);

        // A link to the page shown is no download.
        QSignalSpy loaded(view->page(), &QWebEnginePage::loadFinished);
        view->page()->runJavaScript(QStringLiteral("document.getElementById('same').click();"));
        QVERIFY(loaded.wait(15000));
        // Two requests are the first load and the click, so the link was really followed. The
        // events are then processed, to let a wrongly queued announcement arrive before the count
        // is compared with 0.
        QTRY_COMPARE_WITH_TIMEOUT(server.requests("/center"), 2, 10000);
        QCoreApplication::processEvents();
        QCOMPARE(added.count(), 0);

        // The late answer after 1500 ms fits well within 10000 ms, while the silent case runs out
        // after 1500 ms and so within the test's own wait of 10 seconds.
        RequestTimeLimit::setInterval(answers ? 10000 : 1500);
        view->page()->runJavaScript(QStringLiteral("document.getElementById('file').click();"));
        QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, 10000);
        const QString id = added.last().value(0).value<DownloadRecordStr>().id;
        QCOMPARE(recordOf(id).state, 0);
        DownloadWidget *row = rowOf(manager, id);
        QVERIFY(row);
        QVERIFY(controller()->isWaiting(id));
        QCOMPARE(controller()->downloadingCount(), 1);
        // The record may be listed before its request has reached the server, so zero is allowed
        // here; two would mean that the file was asked for twice.
        QVERIFY(server.requests("/report.csv") <= 1);

        if (answers) {
            QTRY_COMPARE_WITH_TIMEOUT(recordOf(id).state, 3, 15000);
            QFile saved(recordOf(id).filePath);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QCOMPARE(saved.readAll(), QByteArray("a,b\n1,2\n"));
        } else {
            QCOMPARE(rowText(row, "label_time"), QStringLiteral("等待服务器响应…"));
            QTRY_COMPARE_WITH_TIMEOUT(recordOf(id).state, 1, 10000);
            QCOMPARE(rowText(row, "label_state"), webDownloadRecord::noAnswerText());
        }
        // After the end there is still one record and one request: the engine's download was
        // joined to the waiting record, and listing it did not fetch the file a second time. The
        // empty failedUrl and the unchanged title show that the page stayed where it was.
        QCOMPARE(added.count(), 1);
        QCOMPARE(server.requests("/report.csv"), 1);
        QVERIFY(view->failedUrl().isEmpty());
        QCOMPARE(view->title(), QStringLiteral("报表中心"));
    }

private:
    // Keeps the pages alive beyond the test function that made them, until cleanup has seen their
    // downloads end.
    std::vector<std::unique_ptr<QWebEnginePage>> m_pages;
};

TORAVI_TEST_CLASS(WebDownloadSpeedTest)
#include "WebDownloadSpeedTest.moc"
