/*
 * Tests the queries behind the import and export record pages: the import list, the download of
 * result files and the state of running exports. A test queues the fake's reply, calls a query on
 * its shared instance and reads the outcome from a signal, the toast, the disk or the log.
 * LogCapture serves the cases that end without a signal, where the log line is the one sign that
 * the answer has been handled. The list and state queries answer asynchronously, while
 * downloadFile also returns at once whether it took the address.
 */
#include "ExchangeFixture.h"

#include "commodity/importexport/CommodityExportRecordsQuery.h"
#include "commodity/importexport/CommodityImportRecordsQuery.h"
#include "widgets/dialogs/FileDialogs.h"

#include <QJsonDocument>
#include <QSignalSpy>

namespace {
// Kept outside LogCapture because a Qt message handler is a plain function and cannot carry an
// object with it.
QStringList s_log;
QtMessageHandler s_previous = nullptr;

// Stores the line and passes it on to the handler that was there before, so the test's normal
// output is not lost. s_previous is null until the first installation has returned.
void captureLog(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    s_log << text;
    if (s_previous)
        s_previous(type, context, text);
}

// The debug log of the test's time, kept while it lives.
struct LogCapture
{
    // Only one capture may live at a time. A second one would get captureLog itself as the
    // previous handler, which would then call itself without end.
    LogCapture()
    {
        s_log.clear();
        s_previous = qInstallMessageHandler(captureLog);
    }
    ~LogCapture() { qInstallMessageHandler(s_previous); }
    bool has(const QString &part) const
    {
        // Looks for a part of a line, so the tests depend on a few telling words and not on the
        // full wording.
        for (const QString &line : qAsConst(s_log)) {
            if (line.contains(part))
                return true;
        }
        return false;
    }
};
} // namespace

// The import list and result files, and the export state query.
class RecordsQueryTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void importListIsReadFieldByField();
    void importListWithoutFilesIsEmpty();
    void lostImportListShowsTheToast();
    void olderImportListAnsweredLastIsDropped();
    void resultFilesGoToTheirOwnPaths();
    void resultFileOutsideThePlatformIsNotFetched();
    void oversizedResultFileIsNotWritten();
    void resultDownloadTellsItsOutcome_data();
    void resultDownloadTellsItsOutcome();
    void exportStatesAreSorted();
    void emptyExportListStillAsks();
    void exportAnswerOfTheWrongShapeEndsNothing_data();
    void exportAnswerOfTheWrongShapeEndsNothing();
};

using ImportList = QVector<transResultUploadFile>;
using EndedMap = QMap<QString, int>;
using ReadyMap = QMap<QString, QString>;

void RecordsQueryTest::initTestCase()
{
    QVERIFY(GoodsRoad::loggedIn());
}

void RecordsQueryTest::init()
{
    QVERIFY(ExchangeFixture::reset());
}

void RecordsQueryTest::importListIsReadFieldByField()
{
    // The reply mixes good fields with bad ones on purpose: successCount is a number written as
    // text, failMsg is a number and failCount is absent.
    GoodsRoad::market().queueReply(
        ExchangeRoutes::importRecordsPath,
        FakeReply::json({{"returnFlag", "Y"},
                         {"fileList",
                          QJsonArray {QJsonObject {{"fileId", "F1"},
                                                   {"fileName", "a.xls"},
                                                   {"dealStatus", "30"},
                                                   {"fileUrl", "https://x/shopping/1.xls"},
                                                   {"totalCount", 5},
                                                   {"successCount", "4"},
                                                   {"failMsg", 7},
                                                   {"createtime", "2026-12-26 10:00:00"}}}}}));
    CommodityImportRecordsQuery *query = CommodityImportRecordsQuery::getInstance();
    QSignalSpy lists(query, &CommodityImportRecordsQuery::getRecordsQueryResult);
    query->importRecordsQuery();
    QVERIFY(lists.wait(10000));
    const ImportList list = lists.first().first().value<ImportList>();
    QCOMPARE(list.size(), 1);
    const transResultUploadFile &f = list.first();
    QCOMPARE(f.fileId, QStringLiteral("F1"));
    QCOMPARE(f.fileName, QStringLiteral("a.xls"));
    QCOMPARE(f.dealStatus, QStringLiteral("30"));
    QCOMPARE(f.totalCount, 5);
    // A bad value and a missing one are kept apart: the text "4" is not converted and gives 0,
    // while the absent failCount gives -1.
    QCOMPARE(f.successCount, 0); // present, but no number
    QCOMPARE(f.failCount, -1); // missing
    QCOMPARE(f.failMsg, QString()); // not a string
    QCOMPARE(f.createtime, QStringLiteral("2026-12-26 10:00:00"));
}

void RecordsQueryTest::importListWithoutFilesIsEmpty()
{
    // The two replies are used in the order they are queued: first an agreed answer without a
    // list, then a refusal.
    GoodsRoad::market().queueReply(ExchangeRoutes::importRecordsPath,
                                   FakeReply::json({{"returnFlag", "Y"}}));
    GoodsRoad::market().queueReply(ExchangeRoutes::importRecordsPath,
                                   FakeReply::json({{"returnFlag", "N"}}));
    CommodityImportRecordsQuery *query = CommodityImportRecordsQuery::getInstance();
    QSignalSpy lists(query, &CommodityImportRecordsQuery::getRecordsQueryResult);
    query->importRecordsQuery();
    QVERIFY(lists.wait(10000));
    // Success without "fileList" means that there are no records, so the signal still comes, with
    // an empty list.
    QVERIFY(lists.first().first().value<ImportList>().isEmpty());
    query->importRecordsQuery();
    QVERIFY(!lists.wait(1500)); // a refusal keeps what the page shows
}

void RecordsQueryTest::lostImportListShowsTheToast()
{
    QCusToolTip::getInstance()->hide();
    GoodsRoad::market().queueReply(ExchangeRoutes::importRecordsPath, FakeReply::httpStatus(503));
    CommodityImportRecordsQuery *query = CommodityImportRecordsQuery::getInstance();
    QSignalSpy lists(query, &CommodityImportRecordsQuery::getRecordsQueryResult);
    query->importRecordsQuery();
    QTRY_COMPARE_WITH_TIMEOUT(
        ExchangeFixture::toastText(), QStringLiteral("网络异常，导入查询失败"), 10000);
    QCOMPARE(QCusToolTip::getInstance()->pos(), QPoint(766, 17));
    // A lost answer must not send an empty list, as the page would take that for "no records".
    QCOMPARE(lists.size(), 0);
}

void RecordsQueryTest::olderImportListAnsweredLastIsDropped()
{
    // Builds a successful answer with one finished-looking entry per name, so that the number of
    // entries tells the two answers apart.
    const auto listOf = [](const QStringList &names) {
        QJsonArray files;
        for (const QString &name : names)
            files.append(QJsonObject {{"fileName", name}, {"dealStatus", "30"}});
        return FakeReply::json({{"returnFlag", "Y"}, {"fileList", files}});
    };
    FakeMarket &fake = GoodsRoad::market();
    fake.queueReply(ExchangeRoutes::importRecordsPath, listOf({"old.xls"}).withDelay(800));
    fake.queueReply(ExchangeRoutes::importRecordsPath, listOf({"old.xls", "new.xls"}));
    CommodityImportRecordsQuery *query = CommodityImportRecordsQuery::getInstance();
    QSignalSpy lists(query, &CommodityImportRecordsQuery::getRecordsQueryResult);
    query->importRecordsQuery();
    // The second query has to wait until the first request has arrived. Otherwise the two could
    // swap places and take each other's queued reply.
    QVERIFY(fake.waitForRequests(ExchangeRoutes::importRecordsPath));
    query->importRecordsQuery();
    QVERIFY(lists.wait(10000));
    // The first list's answer comes last; the page keeps the second's.
    QVERIFY(!lists.wait(1500));
    QCOMPARE(lists.size(), 1);
    QCOMPARE(lists.first().first().value<ImportList>().size(), 2);
}

void RecordsQueryTest::resultFilesGoToTheirOwnPaths()
{
    FakeMarket &fake = GoodsRoad::market();
    const QString folder = ExchangeFixture::folder("results");
    const QString first = ExchangeRoutes::importResultPrefix + "A.xls";
    const QString second = ExchangeRoutes::importResultPrefix + "B.xls";
    // The delay makes the downloads overlap and finish in reverse order: b.xls is done while a.xls
    // is still under way. If the query kept just one target path, the contents would end up in the
    // wrong file.
    fake.queueReply(first, FakeReply::raw("first", "application/vnd.ms-excel").withDelay(800));
    fake.queueReply(second, FakeReply::raw("second", "application/vnd.ms-excel"));
    CommodityImportRecordsQuery *query = CommodityImportRecordsQuery::getInstance();
    QVERIFY(query->downloadFile(folder + "/a.xls", fake.url(first)));
    QVERIFY(query->downloadFile(folder + "/b.xls", fake.url(second)));
    QTRY_COMPARE_WITH_TIMEOUT(ExchangeFixture::read(folder + "/a.xls"), QByteArray("first"), 10000);
    QCOMPARE(ExchangeFixture::read(folder + "/b.xls"), QByteArray("second"));
}

void RecordsQueryTest::resultFileOutsideThePlatformIsNotFetched()
{
    const QString folder = ExchangeFixture::folder("foreign-result");
    // The refusal is the return value itself, so no waiting is needed. One address has a foreign
    // host, the other is no web address at all.
    QVERIFY(!CommodityImportRecordsQuery::getInstance()->downloadFile(
        folder + "/x.xls", "http://files.example.invalid/shopping/x.xls"));
    QVERIFY(!CommodityImportRecordsQuery::getInstance()->downloadFile(folder + "/y.xls",
                                                                      "file:///etc/passwd"));
}

void RecordsQueryTest::oversizedResultFileIsNotWritten()
{
    FakeMarket &fake = GoodsRoad::market();
    const QString folder = ExchangeFixture::folder("big-result");
    const QString big = ExchangeRoutes::importResultPrefix + "BIG.xls";
    // One byte more than the cap, the smallest size that has to be refused.
    fake.queueReply(
        big,
        FakeReply::raw(QByteArray(int(CommodityImportRecordsQuery::MaxResultBytes) + 1, 'x'),
                       "application/vnd.ms-excel"));
    // Created before the download starts, so that the line about the refusal is caught.
    const LogCapture log;
    // The call returns true although the file will be refused: the address is good, and the size
    // shows only when the answer comes.
    QVERIFY(CommodityImportRecordsQuery::getInstance()->downloadFile(folder + "/big.xls",
                                                                     fake.url(big)));
    // Waiting for the log line gives the missing file its meaning. Checked straight after the
    // call, it would be missing in any case.
    QTRY_VERIFY_WITH_TIMEOUT(log.has("result file over the size cap refused"), 20000);
    QVERIFY(!QFileInfo::exists(folder + "/big.xls"));
}

void RecordsQueryTest::resultDownloadTellsItsOutcome_data()
{
    // The first column chooses between the fake's own address and a foreign one, the second
    // between a real folder and a path below a plain file.
    QTest::addColumn<bool>("platformUrl");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("toast");
    // Saved: the toast says where the file went.
    QTest::newRow("saved") << true << true << QString();
    QTest::newRow("foreign address") << false << true << QStringLiteral("结果文件地址无效，无法下载");
    QTest::newRow("unwritable folder")
        << true << false << QStringLiteral("文件保存失败，请检查保存位置后重试");
}

void RecordsQueryTest::resultDownloadTellsItsOutcome()
{
    QFETCH(bool, platformUrl);
    QFETCH(bool, writable);
    QFETCH(QString, toast);
    FakeMarket &fake = GoodsRoad::market();
    const QString folder = ExchangeFixture::folder("outcome");
    // A plain file in place of the folder: no one, root included, writes below it.
    ExchangeFixture::write(folder + "/blocked", "not a folder");
    const QString target = (writable ? folder : folder + "/blocked") + "/r.xls";
    const QString path = ExchangeRoutes::importResultPrefix + "R.xls";
    fake.queueReply(path, FakeReply::raw("rows", "application/vnd.ms-excel"));
    // The foreign address keeps the same path, so the host alone makes the difference.
    const QString url = platformUrl ? fake.url(path) : "http://files.example.invalid" + path;
    QCusToolTip::getInstance()->hide();
    // The return value speaks for the address only. In the "unwritable folder" row it is true, and
    // the failed save is told by the toast later.
    QCOMPARE(CommodityImportRecordsQuery::getInstance()->downloadFile(target, url), platformUrl);
    // An empty column stands for the text about the saved file. That text depends on the target
    // path, which is known only here.
    QTRY_COMPARE_WITH_TIMEOUT(ExchangeFixture::toastText(),
                              toast.isEmpty() ? FileDialogs::savedText(target) : toast,
                              10000);
    // "<missing>" is what the fixture's read gives here for a file that does not exist, so the two
    // failing rows also show that nothing was written.
    QCOMPARE(ExchangeFixture::read(target),
             QByteArray(platformUrl && writable ? "rows" : "<missing>"));
}

void RecordsQueryTest::exportStatesAreSorted()
{
    ExchangeRoutes &exchange = GoodsRoad::market().exchange();
    // Each id gets the state of its own number, so the result shows where each state goes: 1 and 4
    // are ended, 3 is ready with its address, and 2 is in neither map.
    exchange.setExportState("E1", 1);
    exchange.setExportState("E2", 2);
    exchange.setExportState("E3", 3);
    exchange.setExportState("E4", 4);
    CommodityExportRecordsQuery *query = CommodityExportRecordsQuery::getInstance();
    QSignalSpy results(query, &CommodityExportRecordsQuery::queryResult);
    // The last id is never given to the fake, and it contains a quote and an ampersand to try out
    // the JSON and URL encoding.
    QStringList ids {"E1", "E2", "E3", "E4", "E\"5&x"};
    query->exportRecordsQuery(ids);
    QVERIFY(results.wait(10000));
    const EndedMap ended = results.first().at(0).value<EndedMap>();
    const ReadyMap ready = results.first().at(1).value<ReadyMap>();
    // E2 still runs; the server no longer knows the last one: it failed.
    QCOMPARE(ended, (EndedMap {{"E1", 1}, {"E4", 4}, {"E\"5&x", 4}}));
    QCOMPARE(ready, (ReadyMap {{"E3", exchange.exportUrl("E3")}}));
    const FakeRequest request = GoodsRoad::market().lastRequest(ExchangeRoutes::exportResultPath);
    // The request is parsed and compared as JSON, so its spacing does not matter. E"5&x has to
    // come out unchanged and still be one id in the list.
    QCOMPARE(QJsonDocument::fromJson(request.queryValue("datas").toUtf8()).object(),
             (QJsonObject {{"exportId", QJsonArray::fromStringList(ids)}}));
}

void RecordsQueryTest::emptyExportListStillAsks()
{
    CommodityExportRecordsQuery *query = CommodityExportRecordsQuery::getInstance();
    QSignalSpy results(query, &CommodityExportRecordsQuery::queryResult);
    QStringList none;
    query->exportRecordsQuery(none);
    QVERIFY(results.wait(10000));
    // With no ids the signal still comes, carrying two empty maps, so whoever waits for it is not
    // left waiting.
    QVERIFY(results.first().at(0).value<EndedMap>().isEmpty());
    QVERIFY(results.first().at(1).value<ReadyMap>().isEmpty());
}

// Only an answer that lists its exports readably says that an export it leaves out is lost.
void RecordsQueryTest::exportAnswerOfTheWrongShapeEndsNothing_data()
{
    QTest::addColumn<QJsonObject>("answer");
    // "returnFlag" is "Y" in all four rows, so it is the shape of the list alone that makes the
    // answer unusable.
    QTest::newRow("no list") << QJsonObject {{"returnFlag", "Y"}};
    QTest::newRow("list of the wrong type") << QJsonObject {{"returnFlag", "Y"}, {"fileList", "x"}};
    QTest::newRow("entry without its id")
        << QJsonObject {{"returnFlag", "Y"}, {"fileList", QJsonArray {QJsonObject {{"state", 4}}}}};
    // This entry names W2 while the test asks for W1. Taken as readable, the answer would leave W1
    // out and so report it as failed.
    QTest::newRow("entry without its state") << QJsonObject {
        {"returnFlag", "Y"}, {"fileList", QJsonArray {QJsonObject {{"exportId", "W2"}}}}};
}

void RecordsQueryTest::exportAnswerOfTheWrongShapeEndsNothing()
{
    QFETCH(QJsonObject, answer);
    const LogCapture log;
    GoodsRoad::market().queueReply(ExchangeRoutes::exportResultPath, FakeReply::json(answer));
    CommodityExportRecordsQuery *query = CommodityExportRecordsQuery::getInstance();
    QSignalSpy results(query, &CommodityExportRecordsQuery::queryResult);
    QStringList ids {"W1"};
    query->exportRecordsQuery(ids);
    // Stops at whichever comes first, the log line or a wrong signal, so a failure shows without
    // the full wait. The next line then tells which of the two it was.
    QTRY_VERIFY_WITH_TIMEOUT(log.has("ignored") || !results.isEmpty(), 10000);
    QCOMPARE(results.size(), 0);
}

TORAVI_TEST_CLASS(RecordsQueryTest)
#include "RecordsQueryTest.moc"
