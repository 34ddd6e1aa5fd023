/*
 * Drives the product download against a fake market server and checks what ends up in the
 * account's database, in the run records and in the notices to listeners. A test scripts the
 * fake's answers, starts a download through getFirstData() or testApi(), waits until the recorder
 * has seen the end of the run, and then compares requests, stored product codes and the newest
 * record. The resume rule is also tested directly through setUpdateInfo() with hand-written
 * records. The fake market, the api object, the store and the recorder are shared by the tests, so
 * init() resets them; within a test, requests and recorder are cleared between phases so that
 * later checks see just the later run.
 */
#include "GoodsRoadFixture.h"
#include "tests/support/RoadTimers.h"
#include "tests/support/ShortLimitFor.h"
#include "tests/support/WrongShape.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QSet>
#include <QTimer>

#include <atomic>
#include <memory>

// The product download after the demo login, into the account's commidity.db.
class DownloadRunTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void firstDownloadStoresEveryProductOnce();
    void givenUpPageLeavesTheRunUnfinishedAndTheNextStartResumes();
    void pageFailingEveryRetryIsTriedSevenTimes();
    void pageOfTheWrongShapeIsAFailedPage_data();
    void pageOfTheWrongShapeIsAFailedPage();
    void pageFailingForGoodIsToldOnce_data();
    void pageFailingForGoodIsToldOnce();
    void pauseEndsTheRunAfterThePagesInFlight();
    void pageThatMetTheTimeLimitIsNotAskedAgain();
    void slowPageIsWaitedForUntilItsRequestEnds_data();
    void slowPageIsWaitedForUntilItsRequestEnds();
    void updateAsksOnlyForChangesAndNeverEmptiesTheTables();
    void updateWithoutAnEarlierRunAsksForAFullDownload();
    void selectedRowsAreFetchedOneByOneWithTheirChildren();
    void failedProductClosesTheSelectedRows();
    void localChildEditSurvivesARefresh();
    void resumeWithNobodyToAskKeepsEdits_data();
    void resumeWithNobodyToAskKeepsEdits();
    void resumeRuleCompletesTheRequest_data();
    void resumeRuleCompletesTheRequest();
    void cutOffFullDownloadOutlivesAnUpdateAndTheRestartFinishesIt();
    void updateWhileAFullDownloadIsCutOffFinishesItThenTakesTheChanges();
    void olderCutOffFullDownloadIsResumedPastANewerFinishedRun_data();
    void olderCutOffFullDownloadIsResumedPastANewerFinishedRun();
    void startUpResumesAnOlderCutOffFullDownload();

private:
    // Starts a full download as the start-up does and waits for its end report.
    bool firstStart(int finishes = 1);
    // A finished full download, then the merchant's "下载全部商品" cut off for good at the
    // page: what is stored and recorded afterwards. Its end time.
    QString cutOffFullDownload(int page);
    // The list request "下载增量商品" sends.
    static void askForChanges();
    // As an earlier version left it: a full download cut off after page 31, then an update
    // that finished.
    static void insertCutOffThenFinished();

    // Made once in initTestCase() and kept for the whole class, so its lists carry over from phase
    // to phase until clear() is called.
    std::unique_ptr<GoodsRecorder> m_recorder;
};

void DownloadRunTest::initTestCase()
{
    QVERIFY(GoodsRoad::loggedIn());
    m_recorder = std::make_unique<GoodsRecorder>(GoodsRoad::api());
}

// The recorder is cleared after the reset, so notices that the reset may cause do not count as
// part of the test.
void DownloadRunTest::init()
{
    QVERIFY(GoodsRoad::reset());
    m_recorder->clear();
}

bool DownloadRunTest::firstStart(int finishes)
{
    goodsApi *api = GoodsRoad::api();
    // Queued, so the call returns at once and getFirstData() runs from the event loop of the api's
    // own thread. waitFinish() then waits for the given number of end reports.
    QMetaObject::invokeMethod(
        api, [api] { api->getFirstData(); }, Qt::QueuedConnection);
    return m_recorder->waitFinish(finishes);
}

void DownloadRunTest::firstDownloadStoresEveryProductOnce()
{
    // The start-up road of the main window, on the GUI thread.
    FakeMarket &fake = GoodsRoad::market();
    QString log;
    {
        // The capture lasts for this block, so the log text has to be read inside it, after the
        // run has ended.
        GoodsLogCapture capture;
        GoodsRoad::api()->getBasicData();
        QVERIFY(m_recorder->waitFinish());
        log = GoodsLogCapture::text();
    }
    // The log tells what happened in counts and codes, never the goods themselves.
    QVERIFY(log.contains(QStringLiteral("run ended")));
    const GoodsData goods = fake.goods().goods();
    // The first product, one from the middle and the last one, index 2609. Looking for their
    // titles, prices and codes in the log shows whether goods data leaked into it.
    for (int i : {0, 1000, GoodsRoad::GoodsCount - 1}) {
        const QJsonObject product = goods.products().at(i);
        for (const char *key : {"cmTitle", "price", "supplierCmCode"}) {
            const QString value = product.value(QLatin1String(key)).toString();
            QVERIFY2(!log.contains(value), qPrintable(QLatin1String(key)));
        }
    }
    QCOMPARE(fake.requestCount(GoodsRoutes::dictPath), 1);
    QCOMPARE(fake.requestCount(GoodsRoutes::wareTypePath), 1);
    QCOMPARE(fake.requestCount(GoodsRoutes::supplyCatePrefix + "1"), 1);
    QCOMPARE(fake.requestCount(GoodsRoutes::supplyCatePrefix + "2"), 1);
    const GoodsRecorder::Finish finish = m_recorder->finishes.first();
    QCOMPARE(finish.status, 1);
    QCOMPARE(finish.type, 0);

    // Every product once, none twice.
    QCOMPARE(GoodsRoad::count(QStringLiteral("SELECT COUNT(*) FROM mainProductInfo")),
             GoodsRoad::GoodsCount);
    // The count alone would miss one product stored twice while another is absent; comparing the
    // codes shows that the stored set is the shop's.
    QCOMPARE(GoodsRoad::storedCodes(), GoodsRoad::shopCodes());
    // One request per page the total implies: 2610 products of 20 a page are 131 pages.
    QList<int> pages = GoodsRoad::requestedPages();
    // 2610 / 20 is 130.5, so the last page holds 10 products. The list size, the number of
    // distinct pages and the highest page together prove that pages 1 to 131 were each asked for
    // once.
    QCOMPARE(pages.size(), 131);
    QCOMPARE(QSet<int>(pages.cbegin(), pages.cend()).size(), 131);
    QCOMPARE(*std::max_element(pages.cbegin(), pages.cend()), 131);

    // In this record value 0 is the finished mark, 1 the page, 3 the kind of run ("all" or "sub")
    // and 5 the end time of the window.
    const QVariantList record = GoodsRoad::newestRecord();
    QCOMPARE(record.value(0).toInt(), 1);
    QCOMPARE(record.value(3).toString(), QStringLiteral("all"));
    QVERIFY(!GoodsRoad::api()->getDownloadStatus());
    QVERIFY(!GoodsRoad::api()->isFirstDownload());
    // One start notice, one end notice.
    QCOMPARE(m_recorder->runFlags.first(), (QList<int> {3, 0, -1}));
    // The last number tells the outcome: 1 for a completed run here, 0 in
    // pageFailingForGoodIsToldOnce().
    QCOMPARE(m_recorder->runFlags.last(), (QList<int> {3, 1, 1}));
}

void DownloadRunTest::givenUpPageLeavesTheRunUnfinishedAndTheNextStartResumes()
{
    FakeMarket &fake = GoodsRoad::market();
    // A page the server refuses for good is given up at once.
    fake.goods().scriptListPage(
        40,
        GoodsRoutes::pageError(QStringLiteral("errorCode:system.error.params.or.other.error")),
        -1);
    QVERIFY(firstStart());
    QCOMPARE(m_recorder->finishes.first().status, 0);

    // The pages before the failed one are stored, none after it; the run is not finished.
    QCOMPARE(GoodsRoad::count(QStringLiteral("SELECT COUNT(*) FROM mainProductInfo")), 39 * 20);
    // Pages are asked for ahead, so answers to later pages may already be in when page 40 fails.
    // The stored set must still be a gapless run from the start: 39 * 20 = 780 products.
    QCOMPARE(GoodsRoad::storedCodes(), GoodsRoad::shopCodes(0, 39 * 20));
    QVariantList record = GoodsRoad::newestRecord();
    QCOMPARE(record.value(0).toInt(), 0);
    // The end time fixes the window of the run. It is kept here to check that the resumed run asks
    // for the same window and not for one ending at the new start.
    const QString endTime = record.value(5).toString();
    QVERIFY(!GoodsRoad::api()->getDownloadStatus());
    for (const GoodsRecorder::Finish &finish : qAsConst(m_recorder->finishes))
        QCOMPARE(finish.status, 0);

    // The next start goes on from the last stored page, in the same window.
    fake.goods().clearScripts();
    // Without this the first list request found below would be page 1 of the interrupted run.
    fake.clearRequests();
    m_recorder->clear();
    QVERIFY(firstStart());
    QCOMPARE(m_recorder->finishes.first().status, 1);
    const QList<FakeRequest> requests = fake.requestsTo(GoodsRoutes::listPath);
    QVERIFY(!requests.isEmpty());
    // The run resumes at the last stored page, 39, and not at the failed page 40. Page 39 is
    // therefore fetched twice, and the comparison of codes below shows that its products are not
    // doubled.
    QCOMPARE(requests.first().queryValue(QStringLiteral("pageNo")), QStringLiteral("39"));
    QCOMPARE(requests.first().queryValue(QStringLiteral("endTime")), endTime);
    QCOMPARE(requests.first().queryValue(QStringLiteral("startTime")), QString());
    QCOMPARE(GoodsRoad::storedCodes(), GoodsRoad::shopCodes());
    record = GoodsRoad::newestRecord();
    QCOMPARE(record.value(0).toInt(), 1);
    QCOMPARE(record.value(5).toString(), endTime);
}

void DownloadRunTest::pageFailingEveryRetryIsTriedSevenTimes()
{
    FakeMarket &fake = GoodsRoad::market();
    fake.goods().scriptListPage(3, GoodsRoutes::pageError(), -1);
    QVERIFY(firstStart());
    QCOMPARE(m_recorder->finishes.first().status, 0);
    // One first ask and six retries. The -1 of the script keeps the page failing on each of them,
    // unlike a script that is used up by one request.
    QCOMPARE(GoodsRoad::requestedPages().count(3), 7);
    QCOMPARE(GoodsRoad::storedCodes(), GoodsRoad::shopCodes(0, 2 * 20));
    QCOMPARE(GoodsRoad::newestRecord().value(0).toInt(), 0);
    // The failure reached the listeners of the list.
    QVERIFY(!m_recorder->resultsOf(3).isEmpty());
    bool reported = false;
    // The failed page is told by err 1 and its number, which comes as text inside the result
    // object. Results of pages 1 and 2 are in the same list, so the loop looks for one that
    // matches.
    for (const GoodsRecorder::Result &result : m_recorder->resultsOf(3))
        reported = reported || (result.err == 1 && result.obj.value("pageNo").toString() == "3");
    QVERIFY(reported);
}

void DownloadRunTest::pageOfTheWrongShapeIsAFailedPage_data()
{
    // The name picks the branch in the test that builds the damaged answer. "code" has no branch
    // of its own and is the final else there.
    QTest::addColumn<QString>("shape");
    QTest::newRow("types swapped") << QStringLiteral("swapped");
    QTest::newRow("every value null") << QStringLiteral("null");
    QTest::newRow("only the success flag") << QStringLiteral("flag");
    QTest::newRow("price out of range") << QStringLiteral("price");
    QTest::newRow("stock out of range") << QStringLiteral("stock");
    QTest::newRow("product without its code") << QStringLiteral("code");
}

void DownloadRunTest::pageOfTheWrongShapeIsAFailedPage()
{
    QFETCH(QString, shape);
    FakeMarket &fake = GoodsRoad::market();
    // Page 40 covers the products with index 780 to 799, which the loop below copies from the
    // fake's own goods.
    const int page = 40;
    QJsonArray products;
    const QVector<QJsonObject> goods = fake.goods().goods().products();
    for (int i = (page - 1) * 20; i < page * 20; ++i)
        products.append(goods.at(i));
    // The damaged answers are made from this well-formed one, except for "flag", so a failure
    // comes from the one change and not from some other missing field.
    QJsonObject good {{QStringLiteral("ret"), QStringLiteral("Y")},
                      {QStringLiteral("returnFlag"), QStringLiteral("Y")},
                      {QStringLiteral("totalRecords"), GoodsRoad::GoodsCount},
                      {QStringLiteral("resultInfo"), products}};
    QJsonObject bad;
    // Damages a single product, the eighth on the page, and leaves the other 19 as they were. It
    // shows that one bad row makes the whole page fail instead of being skipped.
    const auto oneRow = [&good](const char *key, const QJsonValue &value) {
        // Counts the rows as rowsChanged() passes them. It is captured by reference because the
        // count has to survive from one row to the next, and it starts at 0 again for each call of
        // oneRow.
        int row = 0;
        return WrongShape::rowsChanged(
            good, QStringLiteral("resultInfo"), [&row, key, value](QJsonObject product) {
                if (row++ == 7)
                    product.insert(QLatin1String(key), value);
                return product;
            });
    };
    if (shape == QLatin1String("swapped"))
        bad = WrongShape::rowsChanged(good, QStringLiteral("resultInfo"), WrongShape::swapped);
    else if (shape == QLatin1String("null"))
        bad = WrongShape::rowsChanged(good, QStringLiteral("resultInfo"), WrongShape::nulled);
    else if (shape == QLatin1String("flag"))
        bad = {{QStringLiteral("ret"), QStringLiteral("Y")},
               {QStringLiteral("returnFlag"), QStringLiteral("Y")}};
    else if (shape == QLatin1String("price"))
        bad = oneRow("price", 1.2e29);
    else if (shape == QLatin1String("stock"))
        bad = oneRow("invQty", QStringLiteral("1.2e29"));
    else
        bad = oneRow("productCode", QString());
    // Scripted for each request of the page, so the retries meet the same damage.
    fake.goods().scriptListPage(page, FakeReply::json(bad), -1);
    QVERIFY(firstStart());
    QCOMPARE(m_recorder->finishes.first().status, 0);

    // Retried as a failed page is, then given up: nothing of it stored, nothing after it, and
    // the run is not finished.
    QCOMPARE(GoodsRoad::requestedPages().count(page), 7);
    QCOMPARE(GoodsRoad::storedCodes(), GoodsRoad::shopCodes(0, (page - 1) * 20));
    QCOMPARE(GoodsRoad::newestRecord().value(0).toInt(), 0);

    // The next start resumes and ends with every product exactly once.
    fake.goods().clearScripts();
    fake.clearRequests();
    m_recorder->clear();
    QVERIFY(firstStart());
    QCOMPARE(m_recorder->finishes.first().status, 1);
    // Page 39 again, the last one stored before the damaged page.
    QCOMPARE(GoodsRoad::requestedPages().first(), page - 1);
    QCOMPARE(GoodsRoad::storedCodes(), GoodsRoad::shopCodes());
    QCOMPARE(GoodsRoad::newestRecord().value(0).toInt(), 1);
}

void DownloadRunTest::pageFailingForGoodIsToldOnce_data()
{
    QTest::addColumn<FakeReply>("reply");
    FakeReply cut = FakeReply::json(QJsonObject {{QStringLiteral("ret"), QStringLiteral("Y")},
                                                 {QStringLiteral("totalRecords"), 2610},
                                                 {QStringLiteral("resultInfo"), QJsonArray()}});
    // The answer goes out in pieces of 8 bytes and breaks off after 16, two pieces in, long before
    // the JSON is complete.
    cut.chunkBytes = 8;
    cut.cutAfterBytes = 16;
    QTest::newRow("500") << FakeReply::httpStatus(500);
    QTest::newRow("404") << FakeReply::httpStatus(404);
    QTest::newRow("cut body") << cut;
    QTest::newRow("bad JSON") << FakeReply::malformed();
    QTest::newRow("empty") << FakeReply::raw(QByteArray(), FakeReply::jsonType);
    QTest::newRow("HTML") << FakeReply::raw("<html><body>维护中</body></html>", "text/html");
    QTest::newRow("dropped") << FakeReply::dropped();
}

// Covers failures below the level of the goods answer: HTTP errors, broken or empty bodies, a
// wrong content type and a dropped connection. They must all end the run in the same way.
void DownloadRunTest::pageFailingForGoodIsToldOnce()
{
    QFETCH(FakeReply, reply);
    GoodsRoad::market().goods().scriptListPage(3, reply, -1);
    QVERIFY(firstStart());
    QCOMPARE(m_recorder->finishes.first().status, 0);
    // The download stops at what is stored, resumable, and says why, once.
    QCOMPARE(GoodsRoad::storedCodes(), GoodsRoad::shopCodes(0, 2 * 20));
    QCOMPARE(GoodsRoad::newestRecord().value(0).toInt(), 0);
    // The list holds exactly one entry, so the reason is reported once for the run, however many
    // times the page was tried.
    QCOMPARE(m_recorder->stops, QList<int> {goodsApi::StopPageFailed});
    QCOMPARE(m_recorder->runFlags.last(), (QList<int> {3, 1, 0}));
}

void DownloadRunTest::pauseEndsTheRunAfterThePagesInFlight()
{
    FakeMarket &fake = GoodsRoad::market();
    // Page 10 answers late, so it is in flight when the pause comes.
    FakeReply slow = FakeReply::asUsual();
    slow.delayMs = 1500;
    fake.goods().scriptListPage(10, slow);
    goodsApi *api = GoodsRoad::api();
    QMetaObject::invokeMethod(
        api, [api] { api->getFirstData(); }, Qt::QueuedConnection);
    // Waiting for twelve list requests puts the pause after page 10 was sent, since pages are
    // asked for ahead of the answers. Its 1.5 second delay keeps it open for the checks that
    // follow.
    QVERIFY(fake.waitForRequests(GoodsRoutes::listPath, 12, 20000));
    api->setLoaddownFlag(goodsApi::OpDownload, false);
    const int sentAtPause = GoodsRoad::requestedPages().size();

    // Still running until page 10 is in: no second run meanwhile.
    QVERIFY(api->getDownloadStatus());
    // Asks for a full download while the paused run is still ending. It has to be ignored: there
    // is one end report, and page 1 is asked for once in total.
    api->testApi(QStringLiteral("queryMainProductList"),
                 {{QStringLiteral("updateType"), QStringLiteral("0")}});
    QVERIFY(m_recorder->waitFinish());
    QCOMPARE(m_recorder->finishes.size(), 1);
    QCOMPARE(m_recorder->finishes.first().status, 0);
    QVERIFY(!api->getDownloadStatus());
    // A pause is the merchant's own: no fault to tell of.
    QVERIFY(m_recorder->stops.isEmpty());

    // Nothing more was asked for after the pause
    const QList<int> pages = GoodsRoad::requestedPages();
    // (a few may have been on their way to the fake when it was counted)
    QVERIFY(pages.size() <= sentAtPause + 5);
    // The whole shop has 131 pages, so a highest page below 61 shows that the run was stopped and
    // did not go on to its end.
    QVERIFY(*std::max_element(pages.cbegin(), pages.cend()) < 61);
    QCOMPARE(pages.count(1), 1);
    const int stored = GoodsRoad::count(QStringLiteral("SELECT COUNT(*) FROM mainProductInfo"));
    // The late page 10 was still stored, as were the pages before it, which makes at least 200
    // products. A multiple of 20 means that no page was stored in part.
    QVERIFY(stored >= 10 * 20);
    QCOMPARE(stored % 20, 0);
    // With the count alone a hole would go unseen; the codes must be the first `stored` products
    // of the shop, without a gap at the slow page.
    QCOMPARE(GoodsRoad::storedCodes(), GoodsRoad::shopCodes(0, stored));
    QCOMPARE(GoodsRoad::newestRecord().value(0).toInt(), 0);

    // Downloading again finishes the interrupted run.
    m_recorder->clear();
    // The same call that was ignored during the pause now resumes, since the earlier run has ended
    // and left an unfinished record.
    api->testApi(QStringLiteral("queryMainProductList"),
                 {{QStringLiteral("updateType"), QStringLiteral("0")}});
    QVERIFY(m_recorder->waitFinish());
    QCOMPARE(m_recorder->finishes.first().status, 1);
    QCOMPARE(GoodsRoad::storedCodes(), GoodsRoad::shopCodes());
}

void DownloadRunTest::pageThatMetTheTimeLimitIsNotAskedAgain()
{
    FakeMarket &fake = GoodsRoad::market();
    // The first page hangs once; a second ask would be answered.
    fake.goods().scriptListPage(1, FakeReply::asUsual().withDelay(4000));
    // The limit holds while this object lives, so it needs a name: a temporary would be gone
    // before the download starts. The 4000 ms answer is far beyond the 300 ms limit.
    const ShortLimitFor limit(fake, GoodsRoutes::listPath, 300);
    goodsApi *api = GoodsRoad::api();
    QMetaObject::invokeMethod(
        api, [api] { api->getFirstData(); }, Qt::QueuedConnection);
    QVERIFY(fake.waitForRequests(GoodsRoutes::listPath, 1, 20000));

    QVERIFY(m_recorder->waitFinish());
    QCOMPARE(m_recorder->finishes.first().status, 0);
    QCOMPARE(m_recorder->stops, QList<int> {goodsApi::StopPageFailed});
    // Other page failures are asked seven times; one that ran into the time limit is asked once
    // and ends the run. As it was the first page, nothing is stored.
    QCOMPARE(GoodsRoad::requestedPages().count(1), 1);
    QCOMPARE(GoodsRoad::count(QStringLiteral("SELECT COUNT(*) FROM mainProductInfo")), 0);
    QCOMPARE(GoodsRoad::newestRecord().value(0).toInt(), 0);
}

void DownloadRunTest::slowPageIsWaitedForUntilItsRequestEnds_data()
{
    QTest::addColumn<bool>("single"); // one product fetched, else the paged run
    QTest::newRow("a page of the run") << false;
    QTest::newRow("a single product") << true;
}

// A page whose answer is slow keeps the run waiting until its request ends: no timer of the
// download's own gives it up first, and the late answer is stored like any other.
void DownloadRunTest::slowPageIsWaitedForUntilItsRequestEnds()
{
    QFETCH(bool, single);
    FakeMarket &fake = GoodsRoad::market();
    goodsApi *api = GoodsRoad::api();
    // A failed check leaves the function early. The guard then still lets the held answer go, so
    // it cannot hang on into the next test.
    const auto release = qScopeGuard([&fake] { fake.releaseHeld(); });
    const QStringList codes = GoodsRoad::shopCodes(7, 2);
    if (single) {
        QVERIFY(firstStart());
        // The end report of the preparing download would otherwise make the "no finish yet" check
        // fail and satisfy the wait after it.
        m_recorder->clear();
        // The second of two selected rows is slow.
        fake.goods().scriptProduct(codes.at(1), FakeReply::held());
        QList<QMap<QString, QString>> rows;
        for (const QString &code : codes)
            rows.append(
                {{QStringLiteral("productCode"), code}, {QStringLiteral("updateType"), "2"}});
        api->testApi(QStringLiteral("queryMainProductList"), rows);
    } else {
        // Page 5 stays open until releaseHeld(), however long that takes, so the test does not
        // depend on a chosen delay.
        fake.goods().scriptListPage(5, FakeReply::held());
        QMetaObject::invokeMethod(
            api, [api] { api->getFirstData(); }, Qt::QueuedConnection);
    }
    // The fake records a request before it holds it: the timers fire once it is held.
    QTRY_VERIFY_WITH_TIMEOUT(fake.heldCount() > 0, 20000);
    // Makes the long timers of the api run out now instead of waiting for their real time. If one
    // of them gave up the pending request, an end report would show in the next check.
    RoadTimers::fireLong(api);
    QVERIFY(m_recorder->finishes.isEmpty());
    fake.releaseHeld();

    QVERIFY(m_recorder->waitFinish());
    QCOMPARE(m_recorder->finishes.first().status, 1);
    QVERIFY(m_recorder->stops.isEmpty());
    if (single) {
        // Compared as sets, since the order of the codes in the report does not matter here.
        const QStringList finished = m_recorder->finishes.first().codes;
        QCOMPARE(QSet<QString>(finished.cbegin(), finished.cend()),
                 QSet<QString>(codes.cbegin(), codes.cend()));
        return;
    }
    // One ask for page 5 means that the wait did not lead to a retry and that the released answer
    // is the one that was stored.
    QCOMPARE(GoodsRoad::requestedPages().count(5), 1);
    QCOMPARE(GoodsRoad::storedCodes(), GoodsRoad::shopCodes());
}

void DownloadRunTest::updateAsksOnlyForChangesAndNeverEmptiesTheTables()
{
    QVERIFY(firstStart());
    QCOMPARE(m_recorder->finishes.first().status, 1);
    // The end time of the full run, from which the start of the update window is later computed.
    const QString firstEnd = GoodsRoad::newestRecord().value(5).toString();

    FakeMarket &fake = GoodsRoad::market();
    const QStringList changed = GoodsRoad::shopCodes(100, 3);
    const QString now
        = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Gives three products, index 100 to 102, a new title and the current time as their change
    // time, so they fall inside the update window.
    for (const QString &code : changed)
        QVERIFY(fake.goods().touchProduct(code, QStringLiteral("改过的标题 ") + code, now));
    fake.clearRequests();
    m_recorder->clear();

    GoodsRoad::api()->testApi(QStringLiteral("queryMainProductList"),
                              {{QStringLiteral("pageNo"), QStringLiteral("1")},
                               {QStringLiteral("pageSize"), QStringLiteral("20")},
                               {QStringLiteral("updateType"), QStringLiteral("1")},
                               {QStringLiteral("endTime"), now}});
    QVERIFY(m_recorder->waitFinish());
    QCOMPARE(m_recorder->finishes.first().status, 1);
    QCOMPARE(m_recorder->finishes.first().type, 1);
    // A full download empties the tables before it fills them; an update must not, because it
    // brings back just the changed products.
    QCOMPARE(m_recorder->clears, 0);

    // The window starts 50 minutes before the end of the last run.
    const FakeRequest first = fake.lastRequest(GoodsRoutes::listPath);
    const QDateTime start = QDateTime::fromString(first.queryValue(QStringLiteral("startTime")),
                                                  QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QCOMPARE(start.secsTo(QDateTime::fromString(firstEnd, QStringLiteral("yyyy-MM-dd hh:mm:ss"))),
             3000);
    // The changed products replaced their rows. Had they been inserted as new ones, the count
    // would be 2613.
    QCOMPARE(GoodsRoad::count(QStringLiteral("SELECT COUNT(*) FROM mainProductInfo")),
             GoodsRoad::GoodsCount);
    for (const QString &code : changed) {
        QCOMPARE(GoodsRoad::query(QStringLiteral("SELECT cmTitle FROM mainProductInfo WHERE "
                                                 "productCode = ?"),
                                  {code})
                     .value(0)
                     .value(0)
                     .toString(),
                 QStringLiteral("改过的标题 ") + code);
    }
    const QVariantList record = GoodsRoad::newestRecord();
    QCOMPARE(record.value(0).toInt(), 1);
    // "sub" marks an update, where a full download is recorded as "all".
    QCOMPARE(record.value(3).toString(), QStringLiteral("sub"));
}

void DownloadRunTest::updateWithoutAnEarlierRunAsksForAFullDownload()
{
    // Stored goods but no record: an update cannot tell since when, and must not wipe.
    GoodsRoad::query(QStringLiteral("INSERT INTO mainProductInfo (account, supplierCode, "
                                    "productCode, createTime) VALUES (?, 'S', 'P1', 'now')"),
                     {CommonData::getInstance()->getUserInfo().userName});
    GoodsRoad::api()->testApi(QStringLiteral("queryMainProductList"),
                              {{QStringLiteral("updateType"), QStringLiteral("1")}});
    // The question comes instead of a run: no request goes out, the api is not downloading, and
    // the row inserted above is still there. It is polled for because no end report will come to
    // wait for.
    QTRY_COMPARE(m_recorder->fullDownloadQuestions, 1);
    QVERIFY(!GoodsRoad::api()->getDownloadStatus());
    QCOMPARE(GoodsRoad::market().requestCount(GoodsRoutes::listPath), 0);
    QCOMPARE(GoodsRoad::count(QStringLiteral("SELECT COUNT(*) FROM mainProductInfo")), 1);
}

void DownloadRunTest::selectedRowsAreFetchedOneByOneWithTheirChildren()
{
    QVERIFY(firstStart());
    FakeMarket &fake = GoodsRoad::market();
    fake.clearRequests();
    m_recorder->clear();
    const GoodsData goods = fake.goods().goods();
    // Two products and one with children.
    QStringList codes = GoodsRoad::shopCodes(0, 2);
    // Finds the first product with children that is not already chosen. The size check after the
    // loop fails if the shop has none.
    for (const QJsonObject &product : goods.products()) {
        const QString code = product.value(QStringLiteral("productCode")).toString();
        if (!codes.contains(code) && !goods.children(code).isEmpty()) {
            codes << code;
            break;
        }
    }
    QCOMPARE(codes.size(), 3);
    QList<QMap<QString, QString>> rows;
    // Update type 2 with a product code asks for that one product, so each row becomes a request
    // of its own.
    for (const QString &code : codes)
        rows.append({{QStringLiteral("productCode"), code}, {QStringLiteral("updateType"), "2"}});
    GoodsRoad::api()->testApi(QStringLiteral("queryMainProductList"), rows);
    QVERIFY(m_recorder->waitFinish());
    QCOMPARE(m_recorder->finishes.size(), 1);
    const GoodsRecorder::Finish finish = m_recorder->finishes.first();
    QCOMPARE(finish.type, 2);
    QCOMPARE(finish.status, 1);
    QCOMPARE(QSet<QString>(finish.codes.cbegin(), finish.codes.cend()),
             QSet<QString>(codes.cbegin(), codes.cend()));
    const QList<FakeRequest> requests = fake.requestsTo(GoodsRoutes::listPath);
    // The requests carry the codes in the order of the rows. Only the list path is counted here;
    // the children are fetched through another path.
    QCOMPARE(requests.size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(requests.at(i).queryValue(QStringLiteral("productCode")), codes.at(i));

    // Their children follow, one request each.
    int children = 0;
    for (const QString &code : codes)
        children += goods.children(code).size();
    QVERIFY(children > 0);
    // The children come in after the end report, so their number is polled for. The query counts
    // the whole table, which also shows that the full download before stored no children.
    QTRY_COMPARE_WITH_TIMEOUT(GoodsRoad::count(QStringLiteral("SELECT COUNT(*) FROM "
                                                              "childProductInfo")),
                              children,
                              15000);
    // The child list is asked for once per product, including products that turn out to have no
    // children.
    for (const QString &code : codes)
        QCOMPARE(fake.requestCount(GoodsRoutes::childListPrefix + code), 1);
    QVERIFY(!GoodsRoad::api()->getDownloadStatus());
}

void DownloadRunTest::failedProductClosesTheSelectedRows()
{
    QVERIFY(firstStart());
    FakeMarket &fake = GoodsRoad::market();
    fake.clearRequests();
    m_recorder->clear();
    const QStringList codes = GoodsRoad::shopCodes(5, 3);
    // The middle one of three rows fails. The first is done and reported, the third is never asked
    // for, and the failed one is not retried: two list requests in all, where the paged run would
    // ask seven times.
    fake.goods().scriptProduct(codes.at(1), GoodsRoutes::pageError());
    QList<QMap<QString, QString>> rows;
    for (const QString &code : codes)
        rows.append({{QStringLiteral("productCode"), code}, {QStringLiteral("updateType"), "2"}});
    GoodsRoad::api()->testApi(QStringLiteral("queryMainProductList"), rows);
    QVERIFY(m_recorder->waitFinish());
    QCOMPARE(m_recorder->finishes.size(), 1);
    QCOMPARE(m_recorder->finishes.first().status, 0);
    QCOMPARE(m_recorder->finishes.first().codes, QStringList {codes.at(0)});
    // Nothing after the failed product.
    QCOMPARE(fake.requestCount(GoodsRoutes::listPath), 2);
    QVERIFY(!GoodsRoad::api()->getDownloadStatus());
}

void DownloadRunTest::localChildEditSurvivesARefresh()
{
    FakeMarket &fake = GoodsRoad::market();
    const GoodsData goods = fake.goods().goods();
    QString code;
    // Two children are needed: one to edit locally and one to change on the server, so that both
    // effects can be told apart.
    for (const QJsonObject &product : goods.products()) {
        code = product.value(QStringLiteral("productCode")).toString();
        if (goods.children(code).size() >= 2)
            break;
    }
    const QList<QMap<QString, QString>> rows {
        {{QStringLiteral("productCode"), code}, {QStringLiteral("updateType"), "2"}}};
    GoodsRoad::api()->testApi(QStringLiteral("queryMainProductList"), rows);
    QVERIFY(m_recorder->waitFinish());
    const int children = goods.children(code).size();
    const QString countChildren
        = QStringLiteral("SELECT COUNT(*) FROM childProductInfo WHERE productCode = ?");
    // The children are stored some time after the end report. Editing before they are in would
    // change no row.
    QTRY_COMPARE_WITH_TIMEOUT(GoodsRoad::count(countChildren, {code}), children, 15000);

    // The user changes one child's price here; the server changes another child's stock.
    const QJsonObject first = goods.children(code).at(0).toObject();
    const QJsonObject second = goods.children(code).at(1).toObject();
    const QString edited = first.value(QStringLiteral("subCmCode")).toString();
    // The edit is written straight into the table, without any further mark. Keeping it therefore
    // depends on comparing the row with the server value that was saved beside it.
    GoodsRoad::query(QStringLiteral("UPDATE childProductInfo SET subPrice = '1.00' WHERE "
                                    "subCmCode = ?"),
                     {edited});
    // Only the second child gets a new stock. The first goes out unchanged, so the server has no
    // news for the edited row.
    QJsonArray changed = goods.children(code);
    QJsonObject serverSide = second;
    serverSide.insert(QStringLiteral("subStock"), 777);
    changed[1] = serverSide;
    fake.goods().scriptChildren(
        code,
        FakeReply::json(QJsonObject {{QStringLiteral("ret"), QStringLiteral("Y")},
                                     {QStringLiteral("productCode"), code},
                                     {QStringLiteral("supplierCode"), goods.supplierCode()},
                                     {QStringLiteral("outList"), changed}}));
    fake.clearRequests();
    m_recorder->clear();
    GoodsRoad::api()->testApi(QStringLiteral("queryMainProductList"), rows);
    QVERIFY(m_recorder->waitFinish());
    QVERIFY(fake.waitForRequests(GoodsRoutes::childListPrefix + code, 1, 15000));
    const QString stockOf
        = QStringLiteral("SELECT subStock FROM childProductInfo WHERE subCmCode = ?");
    // The new stock of the second child proves that the refreshed list has been stored. Checking
    // the edited price before that would pass even if the refresh overwrote it later.
    QTRY_COMPARE_WITH_TIMEOUT(GoodsRoad::query(stockOf, {second.value("subCmCode").toString()})
                                  .value(0)
                                  .value(0)
                                  .toString(),
                              QStringLiteral("777"),
                              15000);
    const QVariantList row
        = GoodsRoad::query(QStringLiteral("SELECT subPrice, spare1 FROM childProductInfo WHERE "
                                          "subCmCode = ?"),
                           {edited})
              .value(0);
    // spare1 holds the server's version of the child as JSON, and the row itself holds the local
    // price. The refresh updates the first and leaves the second.
    QCOMPARE(row.value(0).toString(), QStringLiteral("1.00"));
    // The value it was edited from is the server's latest.
    QCOMPARE(QJsonDocument::fromJson(row.value(1).toString().toUtf8()).object(), first);
    // The same number of rows as before, so the refresh wrote over the children and did not add
    // them again.
    QCOMPARE(GoodsRoad::count(countChildren, {code}), children);
}

// Without the goods manager to ask, a run left unfinished resumes around the merchant's edits,
// and one that would start over (emptying the tables) waits for the manager.
void DownloadRunTest::resumeWithNobodyToAskKeepsEdits_data()
{
    QTest::addColumn<bool>("update");
    QTest::newRow("update window") << true;
    QTest::newRow("full download from its first page") << false;
}

void DownloadRunTest::resumeWithNobodyToAskKeepsEdits()
{
    QFETCH(bool, update);
    // Time text relative to now: at(-3600) is an hour ago.
    const auto at = [](qint64 seconds) {
        return QDateTime::currentDateTime().addSecs(seconds).toString(
            QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    };
    const QString user = CommonData::getInstance()->getUserInfo().userName;
    // An unfinished run that stopped a minute ago at page 1. The update has a window from an hour
    // ago to a minute ago; the full download has no start time, and resuming it at page 1 would
    // mean starting over.
    GoodsRoad::query(QStringLiteral("INSERT INTO updateRecordInfo (account, isFinished, stopTime, "
                                    "pageNo, pageSize, upddateType, startTime, endTime) VALUES "
                                    "(?, 0, ?, 1, ?, ?, ?, ?)"),
                     {user,
                      at(-60),
                      GoodsRoad::api()->getMainPageSize(),
                      update ? QStringLiteral("sub") : QStringLiteral("all"),
                      update ? at(-3600) : QString(),
                      at(-60)});
    const QStringList codes = GoodsRoad::shopCodes(0, 2);
    const QString insert = QStringLiteral("INSERT INTO mainProductInfo (account, supplierCode, "
                                          "productCode, cmTitle, isModified, createTime) VALUES "
                                          "(?, 'S', ?, ?, ?, 'now')");
    // Two stored products that differ in isModified: the first carries a local edit and must keep
    // its title, the second is untouched and may be overwritten.
    GoodsRoad::query(insert, {user, codes.at(0), QStringLiteral("本地标题"), QStringLiteral("1")});
    GoodsRoad::query(insert, {user, codes.at(1), QStringLiteral("旧标题"), QStringLiteral("0")});
    FakeMarket &fake = GoodsRoad::market();
    // Ten minutes ago lies inside the update window, so the server offers a new title for both
    // products, the edited one included.
    for (const QString &code : codes)
        QVERIFY(fake.goods().touchProduct(code, QStringLiteral("线上标题"), at(-600)));
    fake.clearRequests();
    // As at start-up: downloads overwrite until the merchant answers otherwise.
    CommidityDataStore::getInstance()->setUpdateSwitch(13, true);

    const QString row = QStringLiteral("SELECT cmTitle, isModified FROM mainProductInfo WHERE "
                                       "productCode = ?");
    // The update runs to its end and gives the unedited product the server's title. The full
    // download must not start at all, so there is no end report to wait for in that case.
    if (update) {
        QVERIFY(firstStart());
        QCOMPARE(m_recorder->finishes.first().status, 1);
        QCOMPARE(GoodsRoad::query(row, {codes.at(1)}).value(0),
                 (QVariantList {QStringLiteral("线上标题"), QStringLiteral("0")}));
    } else {
        goodsApi *api = GoodsRoad::api();
        // Set after getFirstData() has returned, so the checks below do not pass merely because
        // the call has not run yet. It is shared because the queued call may outlive this function
        // if the wait times out.
        auto through = std::make_shared<std::atomic_bool>(false);
        QMetaObject::invokeMethod(
            api,
            [api, through] {
                api->getFirstData();
                *through = true;
            },
            Qt::QueuedConnection);
        QTRY_VERIFY(through->load());
        QVERIFY(!api->getDownloadStatus());
        QCOMPARE(fake.requestCount(GoodsRoutes::listPath), 0);
        QCOMPARE(m_recorder->clears, 0);
    }
    // Holds for both cases: the edited product keeps its title and its mark, whether the run was
    // resumed or left waiting.
    QCOMPARE(GoodsRoad::query(row, {codes.at(0)}).value(0),
             (QVariantList {QStringLiteral("本地标题"), QStringLiteral("1")}));
}

// Record: isFinished, pageNo, pageSize, startTime, endTime (none: no run yet). Expected values
// "now-1" and "now+1" stand for the current time a second before or after.
void DownloadRunTest::resumeRuleCompletesTheRequest_data()
{
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<QString>("updateType");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("expected"); // updateType, startTime, endTime, pageNo, pageSize

    QTest::newRow("no run, full") << QStringList() << "0" << 0
                                  << QStringList {"0", "<none>", "now-1", "1", "20"};
    // A refused request returns -1, and the empty list tells the test to check nothing further.
    QTest::newRow("no run, update refused") << QStringList() << "1" << -1 << QStringList();
    QTest::newRow("finished, full")
        << QStringList {"1", "9", "20", "2026-12-01 08:00:00", "2026-12-01 09:00:00"} << "0" << 0
        << QStringList {"0", "", "now-1", "1", "20"};
    // 09:00:00 less 50 minutes is 08:10:00. The overlap asks again for changes made shortly before
    // the last run ended.
    QTest::newRow("finished, update overlaps fifty minutes")
        << QStringList {"1", "9", "20", "", "2026-12-01 09:00:00"} << "1" << 0
        << QStringList {"1", "2026-12-01 08:10:00", "now+1", "1", "20"};
    QTest::newRow("finished, update without an end refused")
        << QStringList {"1", "9", "20", "", ""} << "1" << -1 << QStringList();
    // Dated by a clock that was ahead: the update would ask a window ending before it begins.
    QTest::newRow("finished later than now, update refused")
        << QStringList {"1",
                        "9",
                        "20",
                        "",
                        QDateTime::currentDateTime().addYears(1).toString(
                            QStringLiteral("yyyy-MM-dd hh:mm:ss"))}
        << "1" << -1 << QStringList();
    // An update was asked for, but the result is update type 0 with the old end time and page 4:
    // the open full download comes first.
    QTest::newRow("interrupted full, update finishes it first")
        << QStringList {"0", "4", "20", "", "2026-12-01 09:00:00"} << "1" << 0
        << QStringList {"0", "", "2026-12-01 09:00:00", "4", "20"};
    QTest::newRow("interrupted full resumes its page")
        << QStringList {"0", "4", "20", "", "2026-12-01 09:00:00"} << "0" << 0
        << QStringList {"0", "", "2026-12-01 09:00:00", "4", "20"};
    // The reverse case: a full download is asked for and the interrupted update is resumed. The
    // test writes 'all' into each record, so it is the start time in the record that marks this
    // one as an update.
    QTest::newRow("interrupted update resumes as an update")
        << QStringList {"0", "4", "20", "2026-12-01 08:00:00", "2026-12-01 09:00:00"} << "0" << 0
        << QStringList {"1", "2026-12-01 08:00:00", "2026-12-01 09:00:00", "4", "20"};
    // Four pages of 50 are 200 products, and 200 / 20 = 10. Page 10 is the last page of 20 inside
    // what was already covered, as a resumed run starts with its last stored page.
    QTest::newRow("interrupted with another page size recounts the page")
        << QStringList {"0", "4", "50", "", ""} << "0" << 0
        << QStringList {"0", "", "now-1", "10", "20"};
}

void DownloadRunTest::resumeRuleCompletesTheRequest()
{
    QFETCH(QStringList, record);
    QFETCH(QString, updateType);
    QFETCH(int, result);
    QFETCH(QStringList, expected);

    // An empty record stands for an account that has not run a download; init() has left the table
    // without one.
    if (!record.isEmpty()) {
        GoodsRoad::query(
            QStringLiteral("INSERT INTO updateRecordInfo (account, isFinished, pageNo, pageSize, "
                           "upddateType, startTime, endTime) VALUES (?, ?, ?, ?, 'all', ?, ?)"),
            {CommonData::getInstance()->getUserInfo().userName,
             record.at(0),
             record.at(1),
             record.at(2),
             record.at(3),
             record.at(4)});
        QCOMPARE(GoodsRoad::newestRecord().value(1).toString(), record.at(1));
    }
    // A download's update overlaps the last run.
    QMap<QString, QString> params {{QStringLiteral("updateType"), updateType}};
    int pageNo = 1;
    int pageSize = 20;
    // The two times bracket the call, so a time that setUpdateInfo() takes from the clock can be
    // checked without knowing the exact moment.
    const QDateTime before = QDateTime::currentDateTime();
    QCOMPARE(GoodsRoad::api()->setUpdateInfo(params, pageNo, pageSize), result);
    const QDateTime after = QDateTime::currentDateTime();
    if (expected.isEmpty())
        return;
    const QStringList keys {"updateType", "startTime", "endTime", "pageNo", "pageSize"};
    for (int i = 0; i < keys.size(); ++i) {
        const QString want = expected.at(i);
        const QString key = keys.at(i);
        if (want == QLatin1String("<none>")) {
            QVERIFY2(!params.contains(key), qPrintable(key));
            continue;
        }
        const QString got = params.value(key);
        if (want.startsWith(QLatin1String("now"))) {
            const int shift = want == QLatin1String("now-1") ? -1 : 1;
            const QDateTime time
                = QDateTime::fromString(got, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            QVERIFY2(time.isValid(), qPrintable(key + QLatin1String(": ") + got));
            // The text has whole seconds, hence one extra second at the lower end. Called at
            // 10:00:00.9, "now-1" is written as 09:59:59, which is earlier than 09:59:59.9 and
            // would fail without it.
            QVERIFY(time >= before.addSecs(shift - 1) && time <= after.addSecs(shift));
            continue;
        }
        QCOMPARE(got, want);
    }
}

// Returns an empty text if the first download did not finish or the second one did, so callers
// must check for that before using the result. Otherwise the pages before `page` are stored.
QString DownloadRunTest::cutOffFullDownload(int page)
{
    if (!firstStart() || m_recorder->finishes.first().status != 1)
        return QString();
    FakeMarket &fake = GoodsRoad::market();
    fake.goods().scriptListPage(
        page,
        GoodsRoutes::pageError(QStringLiteral("errorCode:system.error.params.or.other.error")),
        -1);
    fake.clearRequests();
    m_recorder->clear();
    // The run before is finished, so this full download starts over at page 1 and empties the
    // tables instead of resuming.
    GoodsRoad::api()->testApi(QStringLiteral("queryMainProductList"),
                              {{QStringLiteral("updateType"), QStringLiteral("0")}});
    if (!m_recorder->waitFinish() || m_recorder->finishes.first().status != 0)
        return QString();
    // The caller starts with a server that answers normally and sees just its own requests and
    // notices.
    fake.goods().clearScripts();
    fake.clearRequests();
    m_recorder->clear();
    return GoodsRoad::newestRecord().value(5).toString();
}

void DownloadRunTest::askForChanges()
{
    // Only sends the request and does not wait: depending on the state of the store, one or two
    // runs may follow, and the caller knows how many.
    GoodsRoad::api()->testApi(
        QStringLiteral("queryMainProductList"),
        {{QStringLiteral("pageNo"), QStringLiteral("1")},
         {QStringLiteral("pageSize"), QStringLiteral("20")},
         {QStringLiteral("updateType"), QStringLiteral("1")},
         {QStringLiteral("endTime"),
          QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))}});
}

void DownloadRunTest::cutOffFullDownloadOutlivesAnUpdateAndTheRestartFinishesIt()
{
    const QString cutEnd = cutOffFullDownload(31);
    QVERIFY(!cutEnd.isEmpty());
    // The full download emptied the tables and got 30 pages back.
    QCOMPARE(GoodsRoad::storedCodes(), GoodsRoad::shopCodes(0, 30 * 20));
    const QString records = QStringLiteral("SELECT COUNT(*) FROM updateRecordInfo");
    // One record for the finished download and one for the cut-off one. A resumed run goes on in
    // its own record, so this number stays at 2 below.
    QCOMPARE(GoodsRoad::count(records), 2);

    // "下载增量商品" while the server still fails further on: the cut-off run goes on first,
    // from where it stopped, and is cut off again; no update is asked for.
    FakeMarket &fake = GoodsRoad::market();
    // Page 31 is answered again and page 70 now fails, so the resumed run gets further but is cut
    // off a second time.
    fake.goods().scriptListPage(
        70,
        GoodsRoutes::pageError(QStringLiteral("errorCode:system.error.params.or.other.error")),
        -1);
    askForChanges();
    QVERIFY(m_recorder->waitFinish());
    QCOMPARE(m_recorder->finishes.size(), 1);
    QCOMPARE(m_recorder->finishes.first().status, 0);
    QCOMPARE(m_recorder->finishes.first().type, 0);
    const QList<FakeRequest> requests = fake.requestsTo(GoodsRoutes::listPath);
    QVERIFY(!requests.isEmpty());
    QCOMPARE(requests.first().queryValue(QStringLiteral("pageNo")), QStringLiteral("30"));
    QCOMPARE(requests.first().queryValue(QStringLiteral("endTime")), cutEnd);
    // A start time in any of these requests would mean that the update had been asked for.
    for (const FakeRequest &request : requests)
        QCOMPARE(request.queryValue(QStringLiteral("startTime")), QString());
    QCOMPARE(m_recorder->clears, 0);
    // 69 * 20 = 1380 products: the 600 from before and the pages fetched since, with none lost
    // between the two parts.
    QCOMPARE(GoodsRoad::storedCodes(), GoodsRoad::shopCodes(0, 69 * 20));
    // Still the one run to finish, recorded unfinished; nothing else was recorded after it.
    QCOMPARE(GoodsRoad::count(records), 2);
    QVariantList record = GoodsRoad::newestRecord();
    QCOMPARE(record.value(0).toInt(), 0);
    QCOMPARE(record.value(5).toString(), cutEnd);

    // The next start finishes it, days later as far as its record tells: every product once,
    // and the last update is the day it finished.
    GoodsRoad::query(
        QStringLiteral("UPDATE updateRecordInfo SET stopTime = '2026-01-01 08:00:00'"));
    fake.goods().clearScripts();
    fake.clearRequests();
    m_recorder->clear();
    QVERIFY(firstStart());
    QCOMPARE(m_recorder->finishes.first().status, 1);
    // Page 69 is the last one stored after the second cut, so the record had moved on from page
    // 30.
    QCOMPARE(GoodsRoad::requestedPages().first(), 69);
    QCOMPARE(GoodsRoad::count(QStringLiteral("SELECT COUNT(*) FROM mainProductInfo")),
             GoodsRoad::GoodsCount);
    QCOMPARE(GoodsRoad::storedCodes(), GoodsRoad::shopCodes());
    record = GoodsRoad::newestRecord();
    QCOMPARE(record.value(0).toInt(), 1);
    // The window still ends where the run began, through both interruptions, while its finishing
    // time is looked up separately below.
    QCOMPARE(record.value(5).toString(), cutEnd);
    QVERIFY(CommidityDataStore::getInstance()->unfinishedFullRun().isEmpty());
    const QString lastUpdate = CommidityDataStore::getInstance()->lastFinishedUpdateTime();
    const QDateTime finishedAt
        = QDateTime::fromString(lastUpdate, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // The stop time of each record was set to an old date above. A last update within two minutes
    // of now can therefore only come from the finish of this run.
    QVERIFY2(qAbs(finishedAt.secsTo(QDateTime::currentDateTime())) < 120, qPrintable(lastUpdate));
}

void DownloadRunTest::updateWhileAFullDownloadIsCutOffFinishesItThenTakesTheChanges()
{
    const QString cutEnd = cutOffFullDownload(31);
    QVERIFY(!cutEnd.isEmpty());
    // In this list the end time is value 6, whereas newestRecord() has it at 5.
    QCOMPARE(CommidityDataStore::getInstance()->unfinishedFullRun().value(6), cutEnd);
    // Changed on the server since: one product already stored, one still missing.
    FakeMarket &fake = GoodsRoad::market();
    const QString now
        = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Index 5 is among the 600 products already stored. Index 2000 lies on page 101 and is still
    // to come, so the resumed run may bring it with its new title.
    const QStringList changed {GoodsRoad::shopCodes(5, 1).first(),
                               GoodsRoad::shopCodes(2000, 1).first()};
    for (const QString &code : changed)
        QVERIFY(fake.goods().touchProduct(code, QStringLiteral("改过的标题 ") + code, now));

    askForChanges();
    // One request leads to two runs, so two end reports are awaited; checking after the first
    // would miss the update.
    QVERIFY(m_recorder->waitFinish(2));
    // The full download first, complete, then the update, with no idle moment between them.
    QCOMPARE(m_recorder->finishes.size(), 2);
    QCOMPARE(m_recorder->finishes.at(0).type, 0);
    QCOMPARE(m_recorder->finishes.at(0).status, 1);
    QCOMPARE(m_recorder->finishes.at(1).type, 1);
    QCOMPARE(m_recorder->finishes.at(1).status, 1);
    // Neither run empties the tables: the first one resumes and the second is an update.
    QCOMPARE(m_recorder->clears, 0);
    const QList<FakeRequest> requests = fake.requestsTo(GoodsRoutes::listPath);
    QCOMPARE(requests.first().queryValue(QStringLiteral("pageNo")), QStringLiteral("30"));
    QCOMPARE(requests.first().queryValue(QStringLiteral("startTime")), QString());
    // The update window starts 50 minutes before the end of the full download it follows.
    const QDateTime start
        = QDateTime::fromString(requests.last().queryValue(QStringLiteral("startTime")),
                                QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // The update follows the end of the full run's window, not the moment it finished. Changes
    // made while the download was cut off are thus inside the update window.
    QCOMPARE(start.secsTo(QDateTime::fromString(cutEnd, QStringLiteral("yyyy-MM-dd hh:mm:ss"))),
             3000);

    QCOMPARE(GoodsRoad::count(QStringLiteral("SELECT COUNT(*) FROM mainProductInfo")),
             GoodsRoad::GoodsCount);
    QCOMPARE(GoodsRoad::storedCodes(), GoodsRoad::shopCodes());
    for (const QString &code : changed) {
        QCOMPARE(GoodsRoad::query(QStringLiteral("SELECT cmTitle FROM mainProductInfo WHERE "
                                                 "productCode = ?"),
                                  {code})
                     .value(0)
                     .value(0)
                     .toString(),
                 QStringLiteral("改过的标题 ") + code);
    }
    QVERIFY(CommidityDataStore::getInstance()->unfinishedFullRun().isEmpty());
    // The first complete download, the resumed one and the update.
    QCOMPARE(GoodsRoad::count(QStringLiteral("SELECT COUNT(*) FROM updateRecordInfo WHERE "
                                             "isFinished = 1")),
             3);
}

// A store of an earlier version holds a finished run recorded after the cut-off full download.
void DownloadRunTest::olderCutOffFullDownloadIsResumedPastANewerFinishedRun_data()
{
    QTest::addColumn<QString>("updateType");
    QTest::newRow("full download asked") << QStringLiteral("0");
    QTest::newRow("update asked") << QStringLiteral("1");
}

// Calls the resume rule directly, without a download. The older unfinished full run must win over
// the newer finished update, whichever kind is asked for.
void DownloadRunTest::olderCutOffFullDownloadIsResumedPastANewerFinishedRun()
{
    QFETCH(QString, updateType);
    insertCutOffThenFinished();
    QMap<QString, QString> params {{QStringLiteral("updateType"), updateType}};
    int pageNo = 1;
    int pageSize = 20;
    QCOMPARE(GoodsRoad::api()->setUpdateInfo(params, pageNo, pageSize), 0);
    QCOMPARE(params.value(QStringLiteral("updateType")), QStringLiteral("0"));
    QCOMPARE(params.value(QStringLiteral("startTime")), QString());
    QCOMPARE(params.value(QStringLiteral("endTime")), QStringLiteral("2026-12-01 09:00:00"));
    // The record names page 31 and the page size is the same, so the page is taken over as it is.
    QCOMPARE(params.value(QStringLiteral("pageNo")), QStringLiteral("31"));
}

void DownloadRunTest::startUpResumesAnOlderCutOffFullDownload()
{
    insertCutOffThenFinished();
    const QString user = CommonData::getInstance()->getUserInfo().userName;
    GoodsRoad::query(QStringLiteral("INSERT INTO mainProductInfo (account, supplierCode, "
                                    "productCode, createTime) VALUES (?, 'S', ?, 'now')"),
                     {user, GoodsRoad::shopCodes(0, 1).first()});
    // The run covers pages 31 to 131 only, as the record claims that the earlier ones are stored.
    // The test therefore looks at the request and the record and does not compare the stored
    // codes.
    QVERIFY(firstStart());
    QCOMPARE(m_recorder->finishes.first().status, 1);
    const FakeRequest first = GoodsRoad::market().requestsTo(GoodsRoutes::listPath).first();
    QCOMPARE(first.queryValue(QStringLiteral("pageNo")), QStringLiteral("31"));
    QCOMPARE(first.queryValue(QStringLiteral("startTime")), QString());
    QCOMPARE(first.queryValue(QStringLiteral("endTime")), QStringLiteral("2026-12-01 09:00:00"));
    QVERIFY(CommidityDataStore::getInstance()->unfinishedFullRun().isEmpty());
    QCOMPARE(m_recorder->clears, 0);
}

// The order of the two inserts matters: the finished update gets the higher id and so becomes the
// newest record, which hides the cut-off run from code that looks at the newest one alone.
void DownloadRunTest::insertCutOffThenFinished()
{
    const QString insert = QStringLiteral(
        "INSERT INTO updateRecordInfo (account, isFinished, pageNo, pageSize, upddateType, "
        "startTime, endTime) VALUES (?, ?, ?, 20, ?, ?, ?)");
    const QString user = CommonData::getInstance()->getUserInfo().userName;
    // The empty start time makes this a full download. Its end time is the one the resumed request
    // has to carry.
    GoodsRoad::query(insert,
                     {user, 0, 31, QStringLiteral("all"), QString(), "2026-12-01 09:00:00"});
    // The update's window begins at 08:10:00, 50 minutes before the full download's end, and ends
    // a day after it.
    GoodsRoad::query(insert,
                     {user,
                      1,
                      1,
                      QStringLiteral("sub"),
                      QStringLiteral("2026-12-01 08:10:00"),
                      QStringLiteral("2026-12-02 09:00:00")});
}

TORAVI_TEST_CLASS(DownloadRunTest)
#include "DownloadRunTest.moc"
