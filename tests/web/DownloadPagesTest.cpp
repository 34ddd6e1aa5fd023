/*
 * Drives the download page, its pop-up and the web view helpers the way a user does, mostly by
 * pressing labels and buttons found by object name or text. The page tests follow a fixed order:
 * store() puts records in the database, initData() reloads the shared record list from it, and
 * only then is a page built that shows them. Files and folders that the page opens go to
 * UrlCatcher instead of the desktop, where the tests read them back. Database, record list,
 * notification hub and picture compression are shared objects that outlive a test, so init()
 * empties the records and tests take back the callbacks they install.
 */
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/CommonUtils.h"
#include "app/ControlManagerClass.h"
#include "mainframe/CommonPageWidget.h"
#include "tests/support/TestSupport.h"
#include "web/DayDownloadWidget.h"
#include "web/DoanloadpopWIndow.h"
#include "web/DownloadInfoBottomWIdget.h"
#include "web/DownloadManagerWidget.h"
#include "web/DownloadWidget.h"
#include "web/ImageCompress.h"
#include "web/WebEngineView.h"
#include "web/webDownloadAccess.h"
#include "web/webDownloadRecord.h"
#include "widgets/controls/QClickLabel.h"

#include <QAction>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QtTest>

namespace {
// Dates are counted back from the current day because block titles depend on it: day(0) is titled
// as today and day(1) as yesterday, which a fixed date could not give.
QString day(int daysAgo)
{
    return QDate::currentDate().addDays(-daysAgo).toString(QStringLiteral("yyyy-MM-dd"));
}

// Returns the id under which the record was saved. The state is 1 for failed, 2 for paused and 3
// for completed. A page does not see the record until initData() has run.
QString store(const QString &path, const QString &time, int state, qint64 size = 0)
{
    DownloadRecordStr record;
    record.state = state;
    record.filePath = path;
    record.url = QStringLiteral("https://files.toravi.example/") + QFileInfo(path).fileName();
    record.time = time;
    record.fileSize = size;
    return webDownloadAccess::getInstance()->storeDownloadRecord(record);
}

// Asks the database afresh, so a record that was removed from the page only would still be found.
bool storedExists(const QString &id)
{
    QVector<DownloadRecordStr> records;
    webDownloadAccess::getInstance()->getDownloadRecord(records);
    for (const DownloadRecordStr &record : qAsConst(records)) {
        if (record.id == id)
            return true;
    }
    return false;
}

// Position 0 is the newest day. The result is null past the last block or for an item that is not
// a day block.
DayDownloadWidget *block(DownloadManagerWidget &page, int position)
{
    QLayoutItem *item = page.itemsLayout()->itemAt(position);
    return item ? qobject_cast<DayDownloadWidget *>(item->widget()) : nullptr;
}

// Searches all day blocks at once and returns null when no row has the id. Tests for removal call
// it again each time instead of keeping a pointer that the removal would leave dangling.
DownloadWidget *rowOf(DownloadManagerWidget &page, const QString &id)
{
    for (DownloadWidget *row : page.findChildren<DownloadWidget *>()) {
        if (row->record().id == id)
            return row;
    }
    return nullptr;
}

// Searches the whole subtree, not just direct children, and returns null if either the name or the
// type differs.
template<typename T> T *child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QString::fromLatin1(name));
}

// Sends a press without a release, which is enough for the labels, as they act on the press. Push
// buttons are driven with click() instead.
void press(QWidget *widget)
{
    QTest::mousePress(widget, Qt::LeftButton);
}

// The fourth field is "1" for a completed download and "0" for a failed one. The path names no
// real file, so the pop-up is tested on what it is told alone.
DownloadItemInfo_t item(const QString &id, bool completed)
{
    return DownloadItemInfo_t {id,
                               QStringLiteral("/nowhere/") + id + QStringLiteral(".bin"),
                               QStringLiteral("1.00 KB"),
                               completed ? QStringLiteral("1") : QStringLiteral("0"),
                               QString()};
}

// A view whose window requests can be asked directly.
class OpeningView : public WebEngineView
{
public:
    using WebEngineView::createWindow;
    using WebEngineView::WebEngineView;
};
} // namespace

// Where opened folders and files go instead of the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Kept in the order of opening. Tests read it with value(), which gives an empty URL instead
    // of failing when fewer were opened.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by name, so it has to remain a slot named "open" that takes one
    // QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

class DownloadPagesTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void pageGroupsDaysOnATimeline();
    void searchFiltersAndTellsWhenNothingMatches();
    void rowsOfferWhatTheirStateAllows();
    void removingTheLastRowRemovesItsDay();
    void programsAreShownNotRun_data();
    void programsAreShownNotRun();
    void timeRemainingTexts_data();
    void timeRemainingTexts();
    void popUpPagesThroughEndedDownloads();
    void noticeDuringTheSlideOutSlidesBackIn();
    void countLinkOpensTheManager();
    void webMenuIsChineseAndPruned();
    void onlyTabsAndDialogsOpenNewPages();
    void rendererEndsReloadAtMostThreeTimes();
    void picturesComeBackAsBase64_data();
    void picturesComeBackAsBase64();
    void tooManyPicturesSendNothing();

private:
    QString m_folder;
    UrlCatcher m_urls;
};

void DownloadPagesTest::initTestCase()
{
    userinfo_t info;
    info.userName = QStringLiteral("pages_shop");
    info.roleType = QStringLiteral("02");
    CommonData::getInstance()->setUserInfo(info);
    m_folder = TestSupport::home() + QStringLiteral("/pages-downloads");
    QDir().mkpath(m_folder);
    CommonUtils::setDownloadDirParh(m_folder);
    // From here on a file URL goes to m_urls, so no test starts a desktop program.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "open");
}

// QDesktopServices holds a pointer to m_urls, which must not be called after this object is gone.
void DownloadPagesTest::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

// Deleting from the database does not touch the list in memory, so initData() has to follow;
// otherwise the next page could still show rows of the previous test.
void DownloadPagesTest::init()
{
    QVector<DownloadRecordStr> old;
    webDownloadAccess::getInstance()->getDownloadRecord(old);
    for (const DownloadRecordStr &record : qAsConst(old))
        webDownloadAccess::getInstance()->deleteDownloadRecord(record.id);
    webDownloadRecord::getInstance()->initData();
    m_urls.opened.clear();
}

// Four records on three days give three blocks, newest first. The one from last year also calls
// for a year mark.
void DownloadPagesTest::pageGroupsDaysOnATimeline()
{
    const QString lastYear = QString::number(QDate::currentDate().year() - 1);
    store(m_folder + "/old.bin", lastYear + "-12-31 09:00:00", 3);
    store(m_folder + "/yesterday.bin", day(1) + " 09:00:00", 1);
    store(m_folder + "/a.bin", day(0) + " 08:00:00", 1);
    store(m_folder + "/b.bin", day(0) + " 09:00:00", 1);
    webDownloadRecord::getInstance()->initData();
    DownloadManagerWidget page;
    // The positions checked below are for a page of 1000 by 700.
    page.resize(1000, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(page.windowTitle(), QStringLiteral("文件下载"));
    QCOMPARE(page.itemsLayout()->count(), 3);
    QCOMPARE(block(page, 0)->title(), QStringLiteral("今天"));
    QCOMPARE(block(page, 0)->rowCount(), 2);
    // Today's block has a refresh timer; the block of last year, checked below, has none.
    QVERIFY(block(page, 0)->refreshTimer());
    QCOMPARE(block(page, 1)->title(), QStringLiteral("昨天"));
    QCOMPARE(block(page, 2)->title(), QStringLiteral("12月31日"));
    QVERIFY(!block(page, 2)->refreshTimer());
    // Only the change of year gets a mark, above the first block of the older year.
    QCOMPARE(page.yearPositions(), (QMap<QString, int> {{lastYear, 2}}));
    // The mark's position is a block index: today is 0, yesterday 1 and 31 December 2. The label
    // itself may appear only after the event loop has run, so it is polled for.
    QTRY_COMPARE(page.yearLabels().size(), 1);
    QCOMPARE(page.yearLabels().at(0)->text(), lastYear + QStringLiteral("年"));
    QCOMPARE(child<QWidget>(&page, "widget_search")->pos(), QPoint(185, 93));
    QCOMPARE(child<QWidget>(&page, "widget_pathManager")->pos(), QPoint(210, 43));
    QCOMPARE(child<QScrollArea>(&page, "scrollArea")->geometry(), QRect(115, 154, 865, 521));
    QCOMPARE(child<QWidget>(&page, "line")->pos(), QPoint(210, 156));
    QCOMPARE(child<QLabel>(&page, "label_path")->text(), CommonUtils::getDownloadDirpath());

    // A new download of today joins the top block at its front.
    DownloadRecordStr fresh;
    // This record is not in the database; it goes straight to the slot, as if a download had just
    // started.
    fresh.id = QStringLiteral("777");
    fresh.filePath = m_folder + "/fresh.bin";
    fresh.time = day(0) + " 10:00:00";
    // The slot is found by its name as text, so renaming it would still compile and only show up
    // in the count below.
    QMetaObject::invokeMethod(&page, "onNewDownloadRecord", Q_ARG(DownloadRecordStr, fresh));
    QCOMPARE(block(page, 0)->rowCount(), 3);
    // The newest download stands first in its block, so the row is looked for at position 0.
    auto *first = qobject_cast<DownloadWidget *>(block(page, 0)->rowLayout()->itemAt(0)->widget());
    QCOMPARE(first->record().id, QStringLiteral("777"));
}

void DownloadPagesTest::searchFiltersAndTellsWhenNothingMatches()
{
    store(m_folder + "/report.pdf", day(0) + " 08:00:00", 1);
    // Only "data.tar" takes part in the search: "tar" finds this record and "gz" does not.
    store(m_folder + "/data.tar.gz", day(0) + " 09:00:00", 1);
    webDownloadRecord::getInstance()->initData();
    DownloadManagerWidget page;
    page.resize(1000, 700);
    page.show();
    auto *box = child<QLineEdit>(&page, "lineEdit_search");
    auto *search = child<QPushButton>(&page, "btn_search");
    auto *reset = child<QPushButton>(&page, "btn_reset");
    QVERIFY(reset->isHidden());
    box->setText(QStringLiteral("tar"));
    // The reset button appears as soon as there is text in the box, before any search is run.
    QVERIFY(!reset->isHidden());
    search->click();
    QCOMPARE(page.findChildren<DownloadWidget *>().size(), 1);
    // The last suffix is not searched.
    box->setText(QStringLiteral("gz"));
    search->click();
    QVERIFY(page.searchEmptyWidget() && page.searchEmptyWidget()->isVisible());
    // The notice is 144 wide and centred in the page: (1000 - 144) / 2 = 428 from the left.
    QCOMPARE(page.searchEmptyWidget()->pos(), QPoint((1000 - 144) / 2, 217));
    // Downloads started while nothing matches wait for the next rebuild.
    DownloadRecordStr fresh;
    fresh.id = QStringLiteral("888");
    fresh.time = day(0) + " 10:00:00";
    QMetaObject::invokeMethod(&page, "onNewDownloadRecord", Q_ARG(DownloadRecordStr, fresh));
    QCOMPARE(page.findChildren<DownloadWidget *>().size(), 0);
    reset->click();
    QVERIFY(box->text().isEmpty());
    QVERIFY(reset->isHidden());
    QVERIFY(!page.searchEmptyWidget()->isVisible());
    // Two rows and not three: the rebuild takes the stored records, and record 888 was only handed
    // to the slot.
    QTRY_COMPARE(page.findChildren<DownloadWidget *>().size(), 2);
}

// Covers five cases: completed with its file, completed without it, failed, paused with its
// partial file and paused without it. The state shown depends on the record together with what is
// on disk.
void DownloadPagesTest::rowsOfferWhatTheirStateAllows()
{
    QFile file(m_folder + "/done.txt");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("done");
    file.close();
    const QString done = store(file.fileName(), day(0) + " 08:00:00", 3, 4);
    // No such file is ever written, so the record says completed while the disk says otherwise.
    const QString missing = store(m_folder + "/gone.txt", day(0) + " 08:01:00", 3, 4);
    const QString failed = store(m_folder + "/failed.txt", day(0) + " 08:02:00", 1);
    QFile partial(m_folder + "/half.bin.download");
    QVERIFY(partial.open(QIODevice::WriteOnly));
    partial.write(QByteArray(500, 'x'));
    partial.close();
    // The record names the final file, while the 500 bytes lie beside it under the added
    // ".download".
    const QString paused = store(m_folder + "/half.bin", day(0) + " 08:03:00", 2, 1000);
    const QString pausedGone = store(m_folder + "/nohalf.bin", day(0) + " 08:04:00", 2, 1000);
    webDownloadRecord::getInstance()->initData();
    DownloadManagerWidget page;
    page.resize(1000, 700);
    page.show();

    DownloadWidget *doneRow = rowOf(page, done);
    QCOMPARE(child<QLabel>(doneRow, "label_state")->text(), QStringLiteral("下载已完成"));
    QCOMPARE(child<QLabel>(doneRow, "label_fileName")->text(), QStringLiteral("done.txt"));
    // A finished file opens as a local file; its folder is shown.
    press(child<QLabel>(doneRow, "label_fileName"));
    QCOMPARE(m_urls.opened.value(0), QUrl::fromLocalFile(file.fileName()));
    QLabel *reveal = nullptr;
    QLabel *remove = nullptr;
    // These two labels are told apart by their text.
    for (QLabel *label : doneRow->findChildren<QLabel *>()) {
        if (label->text() == QStringLiteral("在文件夹中显示"))
            reveal = label;
        else if (label->text() == QStringLiteral("删除文件"))
            remove = label;
    }
    QVERIFY(reveal && remove);
    press(reveal);
    QCOMPARE(m_urls.opened.value(1), QUrl::fromLocalFile(m_folder));
    press(remove);
    // Removing the file leaves the record alone: the row stays, its name is struck out and it now
    // says that the file does not exist.
    QVERIFY(!QFileInfo::exists(file.fileName()));
    QCOMPARE(child<QLabel>(doneRow, "label_state")->text(), QStringLiteral("文件不存在"));
    QVERIFY(child<QLabel>(doneRow, "label_fileName")->font().strikeOut());
    QVERIFY(storedExists(done));

    DownloadWidget *missingRow = rowOf(page, missing);
    QCOMPARE(child<QLabel>(missingRow, "label_state")->text(), QStringLiteral("文件不存在"));
    // Names of unfinished downloads never open.
    DownloadWidget *failedRow = rowOf(page, failed);
    QCOMPARE(child<QLabel>(failedRow, "label_state")->text(), QStringLiteral("下载失败"));
    QPushButton *retry = nullptr;
    for (QPushButton *button : failedRow->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("重试"))
            retry = button;
    }
    QVERIFY(retry && !retry->isHidden());
    // The presses on the finished row have already been recorded, so the list is emptied before
    // the check that nothing opens.
    m_urls.opened.clear();
    press(child<QLabel>(failedRow, "label_fileName"));
    QVERIFY(m_urls.opened.isEmpty());

    DownloadWidget *pausedRow = rowOf(page, paused);
    QCOMPARE(child<QLabel>(pausedRow, "label_time")->text(), QStringLiteral("已暂停"));
    // 500 of 1000 bytes are on disk, which makes 50 percent.
    QCOMPARE(pausedRow->findChild<QProgressBar *>()->value(), 50);
    // A paused record without its partial file is failed.
    QCOMPARE(rowOf(page, pausedGone)->record().state, 1);
}

// The two records lie on different days, so removing one row leaves its block empty while the
// other block stays.
void DownloadPagesTest::removingTheLastRowRemovesItsDay()
{
    const QString only = store(m_folder + "/only.bin", day(3) + " 08:00:00", 1);
    const QString today = store(m_folder + "/today.bin", day(0) + " 08:00:00", 3);
    webDownloadRecord::getInstance()->initData();
    DownloadManagerWidget page;
    page.resize(1000, 700);
    page.show();
    QCOMPARE(page.itemsLayout()->count(), 2);
    // Connected before the press, so that a notice sent from within the press is caught.
    QSignalSpy closedNotice(ControlManagerClass::getInstance(),
                            &ControlManagerClass::signalCloseDownloadItem);
    // A failed row goes without a question and tells the pop-up.
    press(child<QLabel>(rowOf(page, only), "label_close"));
    // The row is not necessarily gone when the press returns, so the page is searched again until
    // it is.
    QTRY_VERIFY(!rowOf(page, only));
    QCOMPARE(closedNotice.value(0).value(0).toString(), only);
    QVERIFY(!storedExists(only));
    // The block goes with its last row; without that an empty day would remain on the timeline.
    QTRY_COMPARE(page.itemsLayout()->count(), 1);
    QCOMPARE(block(page, 0)->date(), day(0));
    QVERIFY(storedExists(today));
}

// Two independent signs mark a program: the execute permission, whatever the name, and a suffix
// such as .desktop or .sh, even without the permission.
void DownloadPagesTest::programsAreShownNotRun_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("executable");
    QTest::newRow("executable file") << QStringLiteral("tool") << true;
    QTest::newRow("launcher") << QStringLiteral("start.desktop") << false;
    QTest::newRow("shell script") << QStringLiteral("setup.sh") << false;
}

void DownloadPagesTest::programsAreShownNotRun()
{
    QFETCH(QString, name);
    QFETCH(bool, executable);
    QFile file(m_folder + QLatin1Char('/') + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // Adds the one permission to those the file has; the other rows stay non-executable so that
    // only their suffix counts.
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    // The record is completed, its file exists and its size of 10 matches the bytes written, so
    // being a program is the only thing that can keep the file from being opened.
    const QString id = store(file.fileName(), day(0) + " 08:00:00", 3, 10);
    webDownloadRecord::getInstance()->initData();
    DownloadManagerWidget page;
    page.resize(1000, 700);
    page.show();
    press(child<QLabel>(rowOf(page, id), "label_fileName"));
    // Its folder opens instead of the program.
    QCOMPARE(m_urls.opened, QList<QUrl>({QUrl::fromLocalFile(m_folder)}));
    file.remove();
}

// The time is left divided by speed, rounded up to whole seconds. With a speed of 1 the first
// column is the number of seconds.
void DownloadPagesTest::timeRemainingTexts_data()
{
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("speed");
    QTest::addColumn<QString>("text");
    QTest::newRow("minutes") << 100.0 << 1.0 << QStringLiteral("1分钟40秒");
    // 3725 s are 1 hour, 2 minutes and 5 seconds; from an hour on the seconds are not shown.
    QTest::newRow("hours") << 3725.0 << 1.0 << QStringLiteral("1小时2分钟");
    // 59.2 rounds up to 60, which has to carry over into 1 minute and 0 seconds and not read as 60
    // seconds.
    QTest::newRow("up to a minute") << 59.2 << 1.0 << QStringLiteral("1分钟0秒");
    // Rounding up also keeps a running download from showing 0 seconds left.
    QTest::newRow("under a second") << 0.4 << 1.0 << QStringLiteral("1秒");
}

void DownloadPagesTest::timeRemainingTexts()
{
    QFETCH(double, left);
    QFETCH(double, speed);
    QFETCH(QString, text);
    QCOMPARE(DownloadWidget::timeRemaining(left, speed), text);
}

// Follows three downloads through paging, closing and retrying. The page label reads as the shown
// position, a slash and the number of downloads.
void DownloadPagesTest::popUpPagesThroughEndedDownloads()
{
    auto *popUp = new DoanloadpopWIndow;
    popUp->onNewDownloadItem(item("1", true));
    auto *previous = child<QClickLabel>(popUp, "previousPage");
    auto *next = child<QClickLabel>(popUp, "nextPage");
    auto *pageNum = child<QLabel>(popUp, "pageNum");
    QCOMPARE(pageNum->text(), QStringLiteral("1/1"));
    QVERIFY(!previous->isEnabled() && !next->isEnabled());
    popUp->onNewDownloadItem(item("2", false));
    popUp->onNewDownloadItem(item("3", true));
    // New downloads go in at the front, so the order is now 3, 2, 1 and the first page shows
    // download 3.
    QCOMPARE(pageNum->text(), QStringLiteral("1/3"));
    QVERIFY(!previous->isEnabled() && next->isEnabled());
    press(next);
    press(next);
    QCOMPARE(pageNum->text(), QStringLiteral("3/3"));
    QVERIFY(previous->isEnabled() && !next->isEnabled());
    press(previous);
    // From download 1 on the last page back to download 2, the failed one in the middle.
    QCOMPARE(pageNum->text(), QStringLiteral("2/3"));
    // A failed download offers only the retry.
    QVERIFY(!child<QPushButton>(popUp, "retryBtn")->isHidden());
    QVERIFY(child<QPushButton>(popUp, "openFileBtn")->isHidden());
    // The item before the shown one goes: the shown one stays.
    ControlManagerClass::getInstance()->NotifyCloseDownloadItem(QStringLiteral("3"));
    // With download 3 gone the order is 2, 1. Download 2 is still shown but has moved from
    // position 2 to 1, so the position must be lowered together with the count.
    QCOMPARE(pageNum->text(), QStringLiteral("1/2"));
    QSignalSpy retried(ControlManagerClass::getInstance(),
                       &ControlManagerClass::signalDownloadItem);
    child<QPushButton>(popUp, "retryBtn")->click();
    // The retry is announced with the id of the download on show, and that download then leaves
    // the pop-up. Download 1 is left, which is completed and so offers to open its file.
    QCOMPARE(retried.value(0).value(0).toString(), QStringLiteral("2"));
    QCOMPARE(pageNum->text(), QStringLiteral("1/1"));
    QVERIFY(!child<QPushButton>(popUp, "openFileBtn")->isHidden());
    QCOMPARE(popUp->closeTimer()->interval(), 30000);
    QVERIFY(popUp->closeTimer()->isActive());
    // This pop-up has not slid out and closed itself, so the test deletes it.
    delete popUp;
}

void DownloadPagesTest::noticeDuringTheSlideOutSlidesBackIn()
{
    // A guarded pointer because the window deletes itself once it has closed; the last check waits
    // for the pointer to become null.
    QPointer<DoanloadpopWIndow> popUp = new DoanloadpopWIndow;
    popUp->onNewDownloadItem(item("1", true));
    popUp->startWindowPosAnimation();
    popUp->show();
    // The corner counts from the available area's origin.
    const QRect area = QGuiApplication::screens().first()->availableGeometry();
    QCOMPARE(popUp->shownPos(),
             QPoint(area.x() + area.width() - popUp->width(),
                    area.y() + area.height() - popUp->height()));
    // Jumps ahead in the slide-in instead of waiting; by 500 ms the window must have reached its
    // corner.
    popUp->slideIn()->setCurrentTime(500);
    QCOMPARE(popUp->pos(), popUp->shownPos());
    QMetaObject::invokeMethod(popUp, "closeWindowAnimation");
    QCOMPARE(popUp->slideOut()->state(), QAbstractAnimation::Running);
    // The second notice arrives while the window is on its way out, so the slide-out has to be
    // stopped before it can end in closing the window.
    popUp->onNewDownloadItem(item("2", true));
    popUp->reStartWindowPosAnimation();
    QCOMPARE(popUp->slideOut()->state(), QAbstractAnimation::Stopped);
    QCOMPARE(popUp->slideIn()->state(), QAbstractAnimation::Running);
    QCOMPARE(popUp->slideIn()->endValue().toPoint(), popUp->shownPos());
    // Longer than a slide takes. Had the interrupted slide-out still closed the window, it would
    // be gone by now.
    QTest::qWait(700);
    QVERIFY(popUp);
    QVERIFY(popUp->isVisible());
    // The interruption loses nothing: the earlier download is still listed beside the new one.
    QCOMPARE(popUp->itemCount(), 2);
    // Left alone it slides out and closes.
    QMetaObject::invokeMethod(popUp, "closeWindowAnimation");
    QTRY_VERIFY(!popUp);
}

void DownloadPagesTest::countLinkOpensTheManager()
{
    DownloadInfoBottomWIdget link;
    link.setDownloadNumer(20);
    QCOMPARE(link.text(), QStringLiteral("有20个下载任务 >"));
    QSignalSpy opened(CommonMethod::getInstance(), &CommonMethod::addTabPage);
    // Only the left button opens the manager, so this press must leave the count at 0.
    QTest::mousePress(link.infoLabel(), Qt::RightButton);
    QCOMPARE(opened.count(), 0);
    press(link.iconLabel());
    press(link.infoLabel());
    // Icon and text each open it with one press.
    QCOMPARE(opened.count(), 2);
    QCOMPARE(opened.at(0).at(0).value<pageType>(), PageDownload);
    QCOMPARE(opened.at(0).at(1).toString(), QStringLiteral("下载管理"));
}

// Ten entries go in and seven come out: viewing the source, downloading a link and "Inspect
// Source" are removed, while the rest keep their order.
void DownloadPagesTest::webMenuIsChineseAndPruned()
{
    // A page without a view is enough to supply real web actions with their own texts.
    QWebEnginePage page;
    QMenu menu;
    const QList<QWebEnginePage::WebAction> kept {QWebEnginePage::Back,
                                                 QWebEnginePage::CopyImageUrlToClipboard,
                                                 QWebEnginePage::CopyImageToClipboard,
                                                 QWebEnginePage::CopyLinkToClipboard,
                                                 QWebEnginePage::Copy};
    for (QWebEnginePage::WebAction action : kept)
        menu.addAction(page.action(action));
    menu.addAction(page.action(QWebEnginePage::ViewSource));
    menu.addAction(page.action(QWebEnginePage::DownloadLinkToDisk));
    menu.addAction(QStringLiteral("Inspect Source"));
    // Contains the word only in lower case and is no known entry, so it is neither removed nor
    // translated.
    menu.addAction(QStringLiteral("open source"));
    // Does not belong to the page, so only its text can identify it. It gets the same translation
    // as the page's own action, which is why that text appears twice in the result.
    menu.addAction(QStringLiteral("Copy Image URL"));
    WebEngineView::pruneAndTranslate(&menu, &page);
    QStringList texts;
    for (QAction *action : menu.actions())
        texts << action->text();
    QCOMPARE(texts,
             QStringList({"后退",
                          "复制图片地址",
                          "复制图片",
                          "复制链接地址",
                          "复制",
                          "open source",
                          "复制图片地址"}));
}

void DownloadPagesTest::onlyTabsAndDialogsOpenNewPages()
{
    CommonPageWidget container;
    OpeningView view(nullptr, &container);
    // Null tells the engine that no window is opened for the request.
    QVERIFY(!view.createWindow(QWebEnginePage::WebBrowserWindow));
    QVERIFY(!view.createWindow(QWebEnginePage::WebBrowserBackgroundTab));
    QSignalSpy created(&container, &CommonPageWidget::signalCreatNewWeb);
    QVERIFY(view.createWindow(QWebEnginePage::WebBrowserTab));
    QVERIFY(view.createWindow(QWebEnginePage::WebDialog));
    // The container was asked once for each of the two accepted requests and now holds both new
    // views.
    QCOMPARE(created.count(), 2);
    QCOMPARE(container.getWebViewCount(), 2);
    // A view that outlives its container (the chat window's) opens nothing.
    auto *gone = new CommonPageWidget;
    OpeningView orphan(nullptr, gone);
    // The view is still alive here and has to notice that its container is gone instead of using
    // the old pointer.
    delete gone;
    QVERIFY(!orphan.createWindow(QWebEnginePage::WebBrowserTab));
}

void DownloadPagesTest::rendererEndsReloadAtMostThreeTimes()
{
    WebEngineView view(nullptr, nullptr);
    // Connected before the page is set, so notices caused by setting it are recorded too; told()
    // is therefore compared with an earlier count.
    QSignalSpy changed(&view, &WebEngineView::webActionEnabledChanged);
    auto *page = new QWebEnginePage(&view);
    view.setPage(page);
    // Counts the notices for one action, since all actions arrive through the same signal.
    const auto told = [&changed](QWebEnginePage::WebAction action) {
        int count = 0;
        for (const QList<QVariant> &notice : qAsConst(changed))
            count += notice.at(0).value<QWebEnginePage::WebAction>() == action ? 1 : 0;
        return count;
    };
    // Every change of a watched action is told, also one that keeps the enabled state.
    QAction *stop = page->action(QWebEnginePage::Stop);
    const int before = told(QWebEnginePage::Stop);
    // Changing the text makes QAction report a change although the enabled state stays as it was.
    stop->setText(QStringLiteral("停"));
    QCOMPARE(told(QWebEnginePage::Stop), before + 1);
    page->action(QWebEnginePage::Copy)->setText(QStringLiteral("复"));
    // Copy is not among the watched actions, so its change is not passed on.
    QCOMPARE(told(QWebEnginePage::Copy), 0);
    // Ends the renderer five times by sending the view's own signal. Only the first three may
    // reload the page, so a page that keeps crashing does not reload forever.
    for (int i = 0; i < 5; ++i)
        emit view.renderProcessTerminated(QWebEnginePage::KilledTerminationStatus, 9);
    QCOMPARE(view.reloadsAfterRendererEnd(), 3);
}

void DownloadPagesTest::picturesComeBackAsBase64_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("name");
    QTest::newRow("small picture") << 40 << QStringLiteral("small.png");
    // Random pixels at 900 by 900 hardly compress, which takes the file above the target size and
    // forces a real compression.
    QTest::newRow("over one MiB") << 900 << QStringLiteral("large.jpg");
}

void DownloadPagesTest::picturesComeBackAsBase64()
{
    QFETCH(int, side);
    QFETCH(QString, name);
    // A picture inside the scratch folder itself must survive its own compression.
    const QString scratch
        = CommonData::getInstance()->getCurUserDir() + QStringLiteral("/compress");
    QDir().mkpath(scratch);
    const QString path = scratch + QLatin1Char('/') + name;
    QImage picture(side, side, QImage::Format_RGB32);
    // The fixed seed gives the same picture, and so the same file size, on every run.
    QRandomGenerator noise(7);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            picture.setPixel(x, y, noise.generate());
    }
    // Without a format given, Qt takes it from the suffix, so the rows test one PNG and one JPEG.
    QVERIFY(picture.save(path, nullptr, 100));
    QFile before(path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    // A check on the test itself: with a smaller source the large row would pass without any
    // compression.
    if (side > 100)
        QVERIFY(bytes.size() > ImageCompress::TargetSize);

    ImageCompress *compress = ImageCompress::getInstance();
    // Takes the place of the file dialog, which would wait for a user.
    compress->setFilePicker([path] { return QStringList {path}; });
    const QJsonObject reply = compress->compressImage();
    // The object is shared and outlives the test, so the picker is taken back before a failing
    // check can return.
    compress->setFilePicker(nullptr);
    QCOMPARE(reply.value("msgType").toString(), QStringLiteral("imageInfo"));
    QCOMPARE(reply.value("origin").toString(), QStringLiteral("pcHomepage"));
    const QJsonObject content = reply.value("msgContent").toObject();
    // The name is sent without its folder, and it stays the same when the picture had to be
    // compressed.
    QCOMPARE(content.value("fileNameList").toArray(), QJsonArray({name}));
    const QByteArray sent
        = QByteArray::fromBase64(content.value("imageList").toArray().at(0).toString().toLatin1());
    QImage decoded;
    QVERIFY(decoded.loadFromData(sent));
    // The size in bytes goes down while width and height stay the same.
    QCOMPARE(decoded.size(), QSize(side, side));
    if (side > 100)
        QVERIFY(sent.size() <= ImageCompress::TargetSize);
    // The user's file is untouched.
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), bytes);
}

// Too many pictures and no pictures both give an empty reply, but only the first case tells the
// user.
void DownloadPagesTest::tooManyPicturesSendNothing()
{
    ImageCompress *compress = ImageCompress::getInstance();
    // The files need not exist: it is their number that has the selection refused.
    QStringList eleven;
    for (int i = 0; i < 11; ++i)
        eleven << QStringLiteral("/tmp/p%1.png").arg(i);
    QString notice;
    compress->setFilePicker([eleven] { return eleven; });
    // The callback refers to a local variable, so it has to be removed again before this function
    // ends.
    compress->setTooManyNotice([&notice](const QString &text) { notice = text; });
    QVERIFY(compress->compressImage().isEmpty());
    QVERIFY(notice.contains(QStringLiteral("已选择11张")));
    // An empty list is what a cancelled selection looks like.
    compress->setFilePicker([] { return QStringList(); });
    notice.clear();
    QVERIFY(compress->compressImage().isEmpty());
    QVERIFY(notice.isEmpty());
    compress->setFilePicker(nullptr);
    compress->setTooManyNotice(nullptr);
}

TORAVI_TEST_CLASS(DownloadPagesTest)
#include "DownloadPagesTest.moc"
