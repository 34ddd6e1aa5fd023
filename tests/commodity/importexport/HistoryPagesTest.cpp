/*
 * Builds the export and import history pages against a fake market server and checks what their
 * models, search controls and painted cells show. Export rows are written into the export log
 * before a page is built, while import rows come from a scripted reply to the page's list request.
 * A test then changes the fake's answers, emits a notice or clicks a button, and reads the outcome
 * from the model, waiting with a timeout where a server reply lies in between. The log, the fake
 * and the singletons outlive a single test, so the fixture is reset before each one.
 */
#include "ExchangeFixture.h"

#include "app/CommonData.h"
#include "app/ControlManagerClass.h"
#include "commodity/importexport/CommodityExport.h"
#include "commodity/importexport/CommodityImportRecordsQuery.h"
#include "commodity/importexport/CommodityManagerExportTableView.h"
#include "commodity/importexport/CommodityManagerExportWidget.h"
#include "commodity/importexport/CommodityManagerImportTableView.h"
#include "commodity/importexport/CommodityManagerImportWidget.h"
#include "commodity/importexport/ComnodityManagerExportTableModel.h"
#include "commodity/importexport/ComnodityManagerImportTableModel.h"
#include "widgets/pickers/QCalendarTimeEdit.h"
#include "widgets/pickers/TimeSelectWidget.h"
#include "widgets/tables/StateDot.h"

#include <QDateTime>
#include <QImage>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

// The import and export history pages on the real log and the fake's records.
class HistoryPagesTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void exportRowsFollowTheirStates();
    void exportDotIsColouredByTheKindOfItsState_data();
    void exportDotIsColouredByTheKindOfItsState();
    void exportPageFollowsNewExportsPushesAndQueries();
    void exportSearchNarrowsTheRows();
    void movedFileIsNotOpened();
    void exportTheServerLostEndsFailedOnceAskedAgain();
    void pendingExportsAreAskedWhileThePageShows();
    void importRowsShowStatusAndResult();
    void importSearchAndDownloadWorkOnTheShownRows();

private:
    // Writes one row to the export log under the account logged in now, so the login check has to
    // pass first. The helper adds only the row and creates no file of that name in the folder.
    // Call it before the page is built, because the tests expect its rows right after
    // construction.
    static void logExport(const QString &id, const QString &name, int state, const QString &time)
    {
        GoodsRoad::query("INSERT INTO exportInfo (account, reqID, fileName, fileStoreDirectory, "
                         "exportTime, exportStatus) VALUES (?, ?, ?, ?, ?, ?)",
                         {CommonData::getInstance()->getUserInfo().userName,
                          id,
                          name,
                          ExchangeFixture::folder("history"),
                          time,
                          state});
    }
    // The fields run from year to second with fixed widths, so sorting the text also sorts by
    // time. At 12:00:10, now(30) gives a time of 11:59:40; different offsets keep the row order
    // definite.
    static QString now(int secondsAgo = 0)
    {
        return QDateTime::currentDateTime().addSecs(-secondsAgo).toString("yyyy-MM-dd hh:mm:ss");
    }
    // Everything is read as text, so the row number 4 compares as "4" and a missing value as an
    // empty string. Flags kept under Qt::UserRole are read as bool by the tests themselves.
    static QString cell(QAbstractItemModel *model, int row, int column, int role = Qt::DisplayRole)
    {
        return model->data(model->index(row, column), role).toString();
    }
};

// Qt Test runs this once before the first test, and a failed check here keeps the tests of the
// class from running at all.
void HistoryPagesTest::initTestCase()
{
    QVERIFY(GoodsRoad::loggedIn());
}

void HistoryPagesTest::init()
{
    // Runs before each test and before each data row. The exact row counts below hold only if
    // nothing logged by the previous run is left.
    QVERIFY(ExchangeFixture::reset());
}

// The rows are logged from oldest to newest, 30, 20, 10 and 5 seconds ago, so newest first turns
// them round: H4 stands at row 0 and H1 at row 3.
void HistoryPagesTest::exportRowsFollowTheirStates()
{
    logExport("H1", "done.csv", 5, now(30));
    logExport("H2", "running.csv", 2, now(20));
    logExport("H3", "failed.csv", 4, now(10));
    logExport("H4", "full.csv", CommodityExport::DiskFullStatus, now(5));
    CommodityManagerExportWidget page;
    QAbstractItemModel *model = page.tableView()->model();
    // Compared without waiting: the logged rows have to be in the model as soon as the page is
    // constructed.
    QCOMPARE(model->rowCount(), 4);
    // Newest first.
    QCOMPARE(cell(model, 0, 1), QStringLiteral("full.csv"));
    // The two leading spaces are part of the model's text, and the comparison fails without them.
    QCOMPARE(cell(model, 0, 3), QStringLiteral("  磁盘空间不足"));
    QCOMPARE(cell(model, 1, 3), QStringLiteral("  处理失败"));
    QCOMPARE(cell(model, 2, 3), QStringLiteral("  下载中"));
    QCOMPARE(cell(model, 3, 3), QStringLiteral("  完成"));
    // Column 0 counts positions from 1, not log entries: H1 was logged first but shows 4 because
    // it is the oldest.
    QCOMPARE(cell(model, 3, 0), QStringLiteral("4"));
    // Column 4 carries a flag under Qt::UserRole: true for H1 in state 5, false for H2 in state 2
    // and for H4, whose disk was full.
    QCOMPARE(model->data(model->index(3, 4), Qt::UserRole).toBool(), true);
    QCOMPARE(model->data(model->index(2, 4), Qt::UserRole).toBool(), false);
    QCOMPARE(model->data(model->index(0, 4), Qt::UserRole).toBool(), false);
    // Only the export still in preparation is asked about.
    FakeMarket &fake = GoodsRoad::market();
    // The request leaves only after the page is built, so wait for it before reading what it
    // asked.
    QVERIFY(fake.waitForRequests(ExchangeRoutes::exportResultPath, 1, 10000));
    // The parameter is parsed before it is compared, so spacing in the JSON does not matter. The
    // whole object has to match: an id of a finished or failed export beside H2 would fail the
    // test.
    QCOMPARE(QJsonDocument::fromJson(
                 fake.lastRequest(ExchangeRoutes::exportResultPath).queryValue("datas").toUtf8())
                 .object(),
             (QJsonObject {{"exportId", QJsonArray {"H2"}}}));
}

void HistoryPagesTest::exportDotIsColouredByTheKindOfItsState_data()
{
    // Written out as numbers instead of being taken from StateDot, so the painted colour is
    // checked against independent values. A change of these colours has to be made here too.
    const QColor green(20, 204, 81);
    const QColor amber(255, 195, 0);
    const QColor red(255, 85, 85);
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("dot");
    QTest::newRow("1 无数据: ended") << 1 << green;
    QTest::newRow("2 下载中") << 2 << amber;
    QTest::newRow("3 下载中") << 3 << amber;
    QTest::newRow("4 处理失败") << 4 << red;
    QTest::newRow("5 完成") << 5 << green;
    // The column was added as int and Qt Test checks the type of each streamed value against it,
    // hence the conversion of the named states.
    QTest::newRow("6 磁盘空间不足") << int(CommodityExport::DiskFullStatus) << red;
    QTest::newRow("7 下载失败") << int(CommodityExport::FetchFailedStatus) << red;
    QTest::newRow("8 文件过大") << int(CommodityExport::TooLargeStatus) << red;
    // A state the program does not know is no export under way.
    QTest::newRow("9: not on the list") << 9 << StateDot::colour(StateDot::Kind::Unknown);
    // 0 and 9 lie just outside the listed states 1 to 8, so both ends of the range are tried.
    QTest::newRow("0: not on the list") << 0 << StateDot::colour(StateDot::Kind::Unknown);
}

// The dot as painted in the page's table, read from its pixels.
void HistoryPagesTest::exportDotIsColouredByTheKindOfItsState()
{
    QFETCH(int, state);
    QFETCH(QColor, dot);
    const QColor unknown = StateDot::colour(StateDot::Kind::Unknown);
    // Guards the two rows for unlisted states: if the unknown colour equalled one of these three,
    // they would pass even when painted as a known state.
    for (const QColor &other : {QColor(20, 204, 81), QColor(255, 195, 0), QColor(255, 85, 85)})
        QVERIFY(unknown != other);
    logExport("D1", "dot.csv", state, now());
    // Asked about, the export is still running on the server.
    GoodsRoad::market().exchange().setExportState("D1", 2);
    CommodityManagerExportWidget page;
    page.resize(1200, 500);
    page.show();
    // The table has to be laid out on an exposed window before the cell's rectangle is read, or
    // the pixel would be taken from the wrong place.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTableView *table = page.tableView();
    QCOMPARE(table->model()->rowCount(), 1);
    const QRect cell = table->visualRect(table->model()->index(0, 3));
    // The rectangle and the picture both belong to the viewport, so their coordinates agree. RGB32
    // gives opaque pixels with 8 bits per channel, which allows an exact comparison of colours.
    const QImage shot = table->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint centre = StateDot::dotRect(cell).center();
    // The rectangle is in logical units, the picture in device pixels. At a ratio of 2, a centre
    // at (400, 15) is read from pixel (800, 30).
    const qreal scale = shot.devicePixelRatio();
    QCOMPARE(QColor(shot.pixel(int(centre.x() * scale), int(centre.y() * scale))), dot);
}

void HistoryPagesTest::exportPageFollowsNewExportsPushesAndQueries()
{
    logExport("H1", "old.csv", 2, now(60));
    logExport("H2", "empty.csv", 2, now(50));
    FakeMarket &fake = GoodsRoad::market();
    // Set before the page exists, because the page asks on its own and has to meet these answers.
    // The log still says 2 for both exports.
    fake.exchange().setExportState("H1", 3);
    fake.exchange().setExportState("H2", 1);
    CommodityManagerExportWidget page;
    QAbstractItemModel *model = page.tableView()->model();
    // The query finds H2 empty and H1 ready: H1 is fetched and merged.
    QTRY_COMPARE_WITH_TIMEOUT(cell(model, 0, 3), QStringLiteral("  无数据"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(cell(model, 1, 3), QStringLiteral("  完成"), 10000);
    // The outcome has to reach the log as well as the table. The server's 3 for H1 ends as 5 once
    // its file is fetched, while H2's 1 is stored as it came.
    QCOMPARE(ExchangeFixture::exportStatus("H1"), QStringLiteral("5"));
    QCOMPARE(ExchangeFixture::exportStatus("H2"), QStringLiteral("1"));

    // A new export appears on top.
    emit CommodityExport::getInstance()->addNewExportRecord({{"reqID", "H9"},
                                                             {"fileName", "new.csv"},
                                                             {"fileStoreDirectory", "/tmp"},
                                                             {"exportTime", now()},
                                                             {"exportStatus", "2"}});
    // The signal is handled during the emit, so the row is expected at once. The test has not
    // logged H9 itself; the row is built from the values passed along.
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(cell(model, 0, 1), QStringLiteral("new.csv"));
    QCOMPARE(cell(model, 0, 0), QStringLiteral("1"));
    // The rows below are renumbered: H2 moves from 1 to 2, and H1 now stands at row 2 with number
    // 3.
    QCOMPARE(cell(model, 1, 0), QStringLiteral("2"));
    // An import notice changes no export row, nor a stored export of the same id; an export
    // notice does.
    emit CommodityExport::getInstance()->pushMsg(1, "H9", 5);
    QCOMPARE(cell(model, 0, 3), QStringLiteral("  下载中"));
    // 40 is an import state, shown as a failed import further down. Taken for an export state, it
    // would overwrite the stored 5 of H1.
    emit CommodityExport::getInstance()->pushMsg(1, "H1", 40);
    QCOMPARE(ExchangeFixture::exportStatus("H1"), QStringLiteral("5"));
    QCOMPARE(cell(model, 2, 3), QStringLiteral("  完成"));
    emit CommodityExport::getInstance()->pushMsg(2, "H9", 5);
    QCOMPARE(cell(model, 0, 3), QStringLiteral("  完成"));
    QCOMPARE(model->data(model->index(0, 4), Qt::UserRole).toBool(), true);
}

void HistoryPagesTest::exportSearchNarrowsTheRows()
{
    // Rows older than a week are cleared when the page reads them: the days count back from today.
    const QDate today = QDate::currentDate();
    // Today is read once, so all the days count from the same date even if the test runs past
    // midnight.
    const auto day = [&today](int daysAgo) {
        return today.addDays(-daysAgo).toString("yyyy-MM-dd");
    };
    logExport("H1", "Goods-a.csv", 5, day(5) + " 10:00:00");
    logExport("H2", "goods-b.csv", 5, day(3) + " 10:00:00");
    logExport("H3", "other.csv", 5, day(1) + " 10:00:00");
    CommodityManagerExportWidget page;
    QAbstractItemModel *model = page.tableView()->model();
    // The controls are looked up by object name, so renaming them in the page breaks this test.
    auto *name = page.findChild<QLineEdit *>("fileNameEdit");
    auto *range = page.findChild<TimeSelectWidget *>("timeSelect");
    auto *search = page.findChild<QPushButton *>("searchBtn");
    name->setText("goods");
    search->click();
    // The name filter respects case: "goods" finds goods-b.csv but not Goods-a.csv.
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(cell(model, 0, 1), QStringLiteral("goods-b.csv"));
    name->clear();
    // With the name cleared, only the dates filter. From three to two days ago keeps goods-b.csv;
    // Goods-a.csv is two days too old and other.csv a day too new.
    range->getLineEditStarttimePointer()->setText(day(3));
    range->getLineEditEndtimePointer()->setText(day(2));
    search->click();
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(cell(model, 0, 1), QStringLiteral("goods-b.csv"));
    range->getLineEditStarttimePointer()->clear();
    range->getLineEditEndtimePointer()->clear();
    // Empty fields set no limit. All three rows return, so the earlier searches hid rows without
    // dropping them.
    search->click();
    QCOMPARE(model->rowCount(), 3);
}

void HistoryPagesTest::movedFileIsNotOpened()
{
    // The log calls the export finished, but the test never writes gone.csv into the folder.
    logExport("H1", "gone.csv", 5, now());
    CommodityManagerExportWidget page;
    ComnodityManagerExportTableModel *model = page.tableView()->exportModel();
    QVERIFY(!model->openFile(0, 0));
    QVERIFY(!model->openFile(0, 1));
    // Only row 0 exists, so row 5 has to be refused, not looked up.
    QVERIFY(!model->openFile(5, 1));
}

// The server went away right after accepting the export, and came back without it.
void HistoryPagesTest::exportTheServerLostEndsFailedOnceAskedAgain()
{
    // Only the local log knows LOST1; the fake exchange is never told of it, so its ordinary
    // answer later has nothing to say about this export.
    logExport("LOST1", "lost.csv", 2, now(30));
    FakeMarket &fake = GoodsRoad::market();
    fake.setAlwaysReply(ExchangeRoutes::exportResultPath, FakeReply::dropped());
    CommodityManagerExportWidget page;
    QAbstractItemModel *model = page.tableView()->model();
    page.show();
    QVERIFY(fake.waitForRequests(ExchangeRoutes::exportResultPath, 1, 10000));
    // A dropped connection tells nothing about the export, so the row must stay as running and not
    // turn into a failure.
    QCOMPARE(cell(model, 0, 3), QStringLiteral("  下载中"));
    fake.clearScriptedReplies(ExchangeRoutes::exportResultPath);
    // Brought forward again (its tab, a notice's link): it asks once more, and the server's
    // silence about the export ends it as failed, with its notice.
    page.hide();
    // Counted while the page is hidden, so that one request more can be put down to showing it
    // again.
    const int asked = fake.requestCount(ExchangeRoutes::exportResultPath);
    page.show();
    QVERIFY(fake.waitForRequests(ExchangeRoutes::exportResultPath, asked + 1, 10000));
    QTRY_COMPARE_WITH_TIMEOUT(cell(model, 0, 3), QStringLiteral("  处理失败"), 10000);
    QCOMPARE(ExchangeFixture::exportStatus("LOST1"), QStringLiteral("4"));
    QCOMPARE(model->data(model->index(0, 4), Qt::UserRole).toBool(), false);
    QTRY_COMPARE_WITH_TIMEOUT(
        ExchangeFixture::noticeText(), QStringLiteral("\"lost.csv\"导出失败。"), 10000);
}

void HistoryPagesTest::pendingExportsAreAskedWhileThePageShows()
{
    logExport("RUN1", "running.csv", 2, now(30));
    FakeMarket &fake = GoodsRoad::market();
    fake.exchange().setExportState("RUN1", 2);
    CommodityManagerExportWidget page;
    QAbstractItemModel *model = page.tableView()->model();
    page.show();
    QVERIFY(fake.waitForRequests(ExchangeRoutes::exportResultPath, 1, 10000));
    auto *poll = page.findChild<QTimer *>(QStringLiteral("pendingPoll"));
    QVERIFY(poll);
    // The interval is compared with the page's own constant, so changing that constant does not
    // break the test.
    QCOMPARE(poll->interval(), CommodityManagerExportWidget::PendingPollMs);
    QVERIFY(poll->isActive());
    QCOMPARE(cell(model, 0, 3), QStringLiteral("  下载中"));
    // The file is ready by the next round: the row finishes without the merchant doing a thing.
    fake.exchange().setExportState("RUN1", 3);
    // Emits the timer's signal at once instead of waiting for the interval; whatever is connected
    // runs as in a normal round.
    QMetaObject::invokeMethod(poll, "timeout");
    QTRY_COMPARE_WITH_TIMEOUT(cell(model, 0, 3), QStringLiteral("  完成"), 10000);
    QCOMPARE(ExchangeFixture::exportStatus("RUN1"), QStringLiteral("5"));
    // A hidden page does not poll.
    page.hide();
    QVERIFY(!poll->isActive());
}

void HistoryPagesTest::importRowsShowStatusAndResult()
{
    // Scripted before the page is built, since building it is enough to have the list fetched:
    // this page is never shown. The four records cover waiting (10), done (30) with counts or with
    // a message, and failed (40).
    GoodsRoad::market().setAlwaysReply(
        ExchangeRoutes::importRecordsPath,
        FakeReply::json(
            {{"returnFlag", "Y"},
             {"fileList",
              QJsonArray {QJsonObject {{"fileName", "a.xls"}, {"dealStatus", "10"}},
                          QJsonObject {{"fileName", "b.xls"},
                                       {"dealStatus", "30"},
                                       {"successCount", 8},
                                       {"failCount", 2},
                                       {"fileUrl", "http://x/shopping/b.xls"}},
                          QJsonObject {{"fileName", "c.xls"},
                                       {"dealStatus", "30"},
                                       {"failMsg", "第3行价格错误"}},
                          QJsonObject {{"fileName", "d.xls"}, {"dealStatus", "40"}}}}}));
    CommodityManagerImportWidget page;
    QAbstractItemModel *model = page.tableView()->model();
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 4, 10000);
    QCOMPARE(cell(model, 0, 3), QStringLiteral("等待中"));
    QCOMPARE(cell(model, 0, 4), QString());
    QCOMPARE(cell(model, 1, 3), QStringLiteral("完成"));
    QCOMPARE(cell(model, 1, 4), QStringLiteral("成功:8 失败:2"));
    // c.xls is done but brings a message and no counts, so the message itself is shown. d.xls
    // brings neither and gets the fixed text for state 40.
    QCOMPARE(cell(model, 2, 4), QStringLiteral("第3行价格错误"));
    QCOMPARE(cell(model, 3, 3), QStringLiteral("导入失败"));
    QCOMPARE(cell(model, 3, 4), QStringLiteral("处理异常，导入失败，请重新导入"));
    // Here the flag sits in column 5 and is true for the waiting row without a link, false for the
    // finished row that has one.
    QCOMPARE(model->data(model->index(0, 5), Qt::UserRole).toBool(), true);
    QCOMPARE(model->data(model->index(1, 5), Qt::UserRole).toBool(), false);
    // A standing reply answers each request until it is cleared, so it is taken away before
    // another page asks for its list.
    GoodsRoad::market().clearScriptedReplies(ExchangeRoutes::importRecordsPath);
}

void HistoryPagesTest::importSearchAndDownloadWorkOnTheShownRows()
{
    FakeMarket &fake = GoodsRoad::market();
    fake.setAlwaysReply(
        ExchangeRoutes::importRecordsPath,
        FakeReply::json(
            {{"returnFlag", "Y"},
             {"fileList",
              QJsonArray {
                  QJsonObject {{"fileName", "Goods.xls"},
                               {"dealStatus", "30"},
                               {"createtime", "2026-12-20 09:00:00"},
                               {"fileUrl", fake.url(ExchangeRoutes::importResultPrefix + "A.xls")}},
                  QJsonObject {
                      {"fileName", "goods-2.xls"},
                      {"dealStatus", "30"},
                      {"createtime", "2026-12-21 09:00:00"},
                      {"fileUrl", fake.url(ExchangeRoutes::importResultPrefix + "B.xls")}}}}}));
    CommodityManagerImportWidget page;
    QAbstractItemModel *model = page.tableView()->model();
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 2, 10000);
    // Case counts here too: Goods.xls is filtered out and goods-2.xls moves up to row 0.
    page.findChild<QLineEdit *>("fileNameEdit")->setText("goods");
    page.findChild<QPushButton *>("searchBtn")->click();
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(cell(model, 0, 1), QStringLiteral("goods-2.xls"));
    // The link of the first shown row fetches that row's file.
    const QString target = ExchangeFixture::folder("import-result") + "/result.xls";
    // Stands in for the file dialog, which would wait for a user. The function refers to the local
    // path, so it has to be taken out again before the test returns.
    ComnodityManagerImportTableModel::setFileChooser([&target] { return target; });
    // The row counts among the shown rows. After the search, row 0 is goods-2.xls with the link to
    // B.xls, and the text of the saved file tells which link was followed.
    page.tableView()->importModel()->downloadFile(0);
    QTRY_COMPARE_WITH_TIMEOUT(
        ExchangeFixture::read(target), QByteArray("result of /shopping/import/B.xls"), 10000);
    ComnodityManagerImportTableModel::setFileChooser(nullptr);
    // An upload reported by the import dialog reloads the list.
    const int asked = fake.requestCount(ExchangeRoutes::importRecordsPath);
    ControlManagerClass::getInstance()->NotifyExcelUploadFInished("/tmp/x.xls", "IMP1");
    QVERIFY(fake.waitForRequests(ExchangeRoutes::importRecordsPath, asked + 1, 10000));
    fake.clearScriptedReplies(ExchangeRoutes::importRecordsPath);
}

TORAVI_TEST_CLASS(HistoryPagesTest)
#include "HistoryPagesTest.moc"
