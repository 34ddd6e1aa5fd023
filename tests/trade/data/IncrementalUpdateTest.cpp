/*
 * Drives the incremental order update against a scripted market server and a freshly reset store,
 * then checks requests, signals and stored rows. A test usually seeds a finished run, calls
 * queryInfo(8, {}) and waits on a spy over dataFinished, whose first two arguments are a status
 * and an update type. Status 0 is the start, 1 a good end and 2 a failed one; type 2 is the
 * incremental update and type 0 the full download. The spy has to exist before the call, since the
 * start is already recorded when queryInfo returns. API, server and store are shared by the tests,
 * so init and cleanup bring them back to a known state.
 */
#include "ApiServerFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WrongShape.h"
#include "trade/data/StoreTransData.h"
#include "trade/data/TransactioApi.h"
#include "trade/data/TransactionAcess.h"

#include <QDateTime>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

namespace {
// Fixed width with the largest unit first makes text order equal time order; the comparisons of
// endTime and the sorted keys of openSections rest on that.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// Negative offsets lie in the past: at(-600) is ten minutes ago.
QString at(qint64 secondsFromNow)
{
    return QDateTime::currentDateTime().addSecs(secondsFromNow).toString(kTimeFormat);
}

QString timeQuery()
{
    return OrderRoutes::received(OrderRoutes::timeQueryPath);
}

// Skips status 0 and the ends of other types, so a spy holding (0, 2) and (1, 2) gives {1} for
// type 2. More than one entry means the update ended more than once.
QList<int> ends(const QSignalSpy &spy, int type)
{
    QList<int> statuses;
    for (const QVariantList &call : spy) {
        if (call.at(1).toInt() == type && call.at(0).toInt() != 0)
            statuses.append(call.at(0).toInt());
    }
    return statuses;
}

// Polls the spy for up to 30 seconds and gives the first end. -1 stands for no end in time and
// differs from both end statuses, so a comparison shows a timeout apart from a failed update.
int waitEnd(QSignalSpy &spy, int type)
{
    TestSupport::waitUntil([&] { return !ends(spy, type).isEmpty(); }, 30000);
    const QList<int> found = ends(spy, type);
    return found.isEmpty() ? -1 : found.first();
}

// The timer is found by type alone, so this rests on the API having a single QTimer among its
// children.
QTimer *autoTimer()
{
    return ApiServerFixture::get().api()->findChild<QTimer *>();
}

// A QTimer belongs to the thread it lives in, so its state is read inside onLogic. Returning the
// captured local relies on the lambda having run by the time onLogic returns.
bool timerActive()
{
    bool active = false;
    ApiServerFixture::onLogic([&] { active = autoTimer()->isActive(); });
    return active;
}

// Writes the setting through the store's reader and returns once the API shows both values.
// Without the wait a test could look at the timer while the old setting still holds.
void applySetting(int minutes, int on)
{
    transUpdateConf conf;
    conf.sectionSize = minutes;
    conf.isAutoUpdate = on;
    TransactionAcess::getInstance()->readOrWriteConf(conf, true);
    // The order API takes the new setting on its own thread.
    QVERIFY(TestSupport::waitUntil([&] {
        const transUpdateConf now = ApiServerFixture::get().api()->currentSetting();
        return now.sectionSize == minutes && now.isAutoUpdate == on;
    }));
}
} // namespace

// The incremental update: day sections since the last good run, pages by totalSize, one end
// per update, and the automatic timer.
class IncrementalUpdateTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function, and again for each row that a
    // _data function supplies.
    void init();
    void cleanup();

    void sectionsCoverTheSpanInDays_data();
    void sectionsCoverTheSpanInDays();
    void anUpdateMergesWhatChangedSinceTheLastRun();
    void aFailingSectionEndsTheUpdateOnceAndKeepsTheLastGoodRun();
    void aPageOfTheWrongShapeIsAFailedPage_data();
    void aPageOfTheWrongShapeIsAFailedPage();
    void atMostFourSectionsAreInFlight();
    void aGapLongerThanTheStoreIsAFullDownload();
    void updatesThatCannotRunTouchNothing_data();
    void updatesThatCannotRunTouchNothing();
    void aSecondUpdateWhileOneRunsIsRefused();
    void compactingKeepsTheLastRunEndedBeforeNow();
    void theAutomaticTimerFollowsTheSetting();
    void aTimeoutStartsAnUpdateAndItsEndRearmsTheTimer();
};

void IncrementalUpdateTest::init()
{
    ApiServerFixture::get().resetStore();
}

// Runs after a failed test too, so replies still queued, or the counting handler of
// atMostFourSectionsAreInFlight, do not reach the next test.
void IncrementalUpdateTest::cleanup()
{
    ApiServerFixture &f = ApiServerFixture::get();
    f.market.clearScriptedReplies();
    f.market.orders().install();
}

// Expected sections are written as start>end. Each lasts one day except the last, which takes the
// rest: two days and three hours give two full days and then 06:59:54 to 10:00:00.
void IncrementalUpdateTest::sectionsCoverTheSpanInDays_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("sections");
    QTest::newRow("a quarter of an hour")
        << "2026-03-02 09:59:54"
        << "2026-03-02 10:15:00" << QStringList {"2026-03-02 09:59:54>2026-03-02 10:15:00"};
    QTest::newRow("two days and three hours")
        << "2026-03-02 06:59:54"
        << "2026-03-04 10:00:00"
        << QStringList {"2026-03-02 06:59:54>2026-03-03 06:59:54",
                        "2026-03-03 06:59:54>2026-03-04 06:59:54",
                        "2026-03-04 06:59:54>2026-03-04 10:00:00"};
    // With the end before the start, the start moves back one day and a single section of 23 hours
    // comes out.
    QTest::newRow("end before start")
        << "2026-03-02 10:00:00"
        << "2026-03-02 09:00:00" << QStringList {"2026-03-01 10:00:00>2026-03-02 09:00:00"};
}

void IncrementalUpdateTest::sectionsCoverTheSpanInDays()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QStringList, sections);
    TransactioApi *api = ApiServerFixture::get().api();
    // The API keeps its open sections between rows, so the check looks only at the keys that this
    // call added.
    const QMap<QString, QString> before = api->openSections();
    QCOMPARE(api->createSections(start, end), sections.size());
    QStringList added;
    const QMap<QString, QString> after = api->openSections();
    // QMap walks its keys in order, and the key is the start time, so the added sections come out
    // oldest first like the expected list.
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!before.contains(it.key()))
            added.append(it.key() + QLatin1Char('>') + it.value());
    }
    QCOMPARE(added, sections);
}

void IncrementalUpdateTest::anUpdateMergesWhatChangedSinceTheLastRun()
{
    ApiServerFixture &f = ApiServerFixture::get();
    const QString lastEnd = at(-600);
    f.addFinishedRun(lastEnd);
    OrderBook &book = f.market.orders().book();
    // 60 changed orders: two pages of the one section.
    const QVector<QJsonObject> orders = book.orders();
    // The remark's first character marks the changed orders, so the LIKE query further down counts
    // exactly those that were merged.
    for (int i = 0; i < 60; ++i)
        book.change(orders.at(i).value(QStringLiteral("orderCode")).toString(),
                    {{QStringLiteral("orderremark"), QStringLiteral("改%1").arg(i)}});
    QSignalSpy finished(f.api(), &TransactioApi::dataFinished);
    QCOMPARE(f.api()->queryInfo(8, {}), 0);
    QVERIFY(!f.api()->isDownloading());
    // The start was recorded while queryInfo ran, before any page could end the update.
    QCOMPARE(finished.first().at(0).toInt(), 0);
    QCOMPARE(waitEnd(finished, 2), 1);

    const QList<FakeRequest> pages = f.market.requestsTo(timeQuery());
    QCOMPARE(pages.size(), 2);
    // The update reaches six seconds behind the last end, so the two runs overlap: an end at
    // 10:00:00 gives a startTime of 09:59:54.
    const QDateTime start = QDateTime::fromString(lastEnd, kTimeFormat).addSecs(-6);
    QCOMPARE(pages.first().queryValue(QStringLiteral("startTime")), start.toString(kTimeFormat));
    QCOMPARE(pages.first().queryValue(QStringLiteral("orderLineStatus")), QString());
    QCOMPARE(pages.at(1).queryValue(QStringLiteral("pageNo")), QStringLiteral("2"));
    QCOMPARE(
        f.count(QStringLiteral("SELECT count(*) FROM basicOrderInfo WHERE orderremark LIKE '改%'")),
        60);
    // Equal counts mean that no detail line is stored without its order.
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM detailOrderInfo")),
             f.count(QStringLiteral("SELECT count(*) FROM detailOrderInfo WHERE orderCode IN "
                                    "(SELECT orderCode FROM basicOrderInfo)")));
    // The update is the new run to continue from.
    transStoreDbStr run;
    TransactionAcess::getInstance()->getDownloadInfo(run);
    QCOMPARE(run.upddateType, QStringLiteral("2"));
    QVERIFY(run.endTime > lastEnd);
    // Counted again after all the store queries, so a second end that came in meanwhile would
    // show.
    QCOMPARE(ends(finished, 2).size(), 1);
}

void IncrementalUpdateTest::aFailingSectionEndsTheUpdateOnceAndKeepsTheLastGoodRun()
{
    ApiServerFixture &f = ApiServerFixture::get();
    // Two days and three hours, plus the six seconds of overlap, make three sections; one of them
    // gets the malformed reply.
    const QString lastEnd = at(-(2 * 86400 + 3 * 3600));
    f.addFinishedRun(lastEnd);
    f.market.queueReply(timeQuery(), FakeReply::malformed());
    QSignalSpy finished(f.api(), &TransactioApi::dataFinished);
    QCOMPARE(f.api()->queryInfo(8, {}), 0);
    QCOMPARE(waitEnd(finished, 2), 2);
    // Three requests for three sections leave no room for a repeat of the failed one.
    QCOMPARE(f.market.requestCount(timeQuery()), 3);
    // The two sections that went well do not add an end of their own.
    QCOMPARE(ends(finished, 2), QList<int> {2});
    transStoreDbStr run;
    TransactionAcess::getInstance()->getDownloadInfo(run);
    QCOMPARE(run.endTime, lastEnd);
    // The failed run keeps its record with isFinished 0 behind the seeded one with 1.
    // getDownloadInfo passes over it, so the next update starts again from lastEnd.
    QCOMPARE(f.column(QStringLiteral("SELECT isFinished FROM updateRecordInfo ORDER BY id")),
             (QStringList {"1", "0"}));
}

void IncrementalUpdateTest::aPageOfTheWrongShapeIsAFailedPage_data()
{
    QTest::addColumn<QString>("shape");
    QTest::newRow("types swapped") << QStringLiteral("swapped");
    QTest::newRow("every value null") << QStringLiteral("null");
    QTest::newRow("only the success flag") << QStringLiteral("flag");
    QTest::newRow("count out of range") << QStringLiteral("count");
}

// Answers the first page with valid JSON of a wrong shape, expects a failed update that stores
// nothing, then runs a second update to show that no change was lost or doubled.
void IncrementalUpdateTest::aPageOfTheWrongShapeIsAFailedPage()
{
    QFETCH(QString, shape);
    ApiServerFixture &f = ApiServerFixture::get();
    const QString lastEnd = at(-600);
    f.addFinishedRun(lastEnd);
    OrderBook &book = f.market.orders().book();
    const QVector<QJsonObject> orders = book.orders();
    for (int i = 0; i < 60; ++i)
        book.change(orders.at(i).value(QStringLiteral("orderCode")).toString(),
                    {{QStringLiteral("orderremark"), QStringLiteral("改%1").arg(i)}});
    const QString start
        = QDateTime::fromString(lastEnd, kTimeFormat).addSecs(-6).toString(kTimeFormat);
    // The window ends an hour ahead so that the changes made just now fall inside it. The size
    // check makes sure no other order does.
    const QVector<QJsonObject> changed = book.byModification(start, at(3600));
    QCOMPARE(changed.size(), 60);
    QJsonArray first;
    for (int i = 0; i < 50; ++i)
        first.append(changed.at(i));
    // A correct first page of 50 out of 60 orders; the shapes below alter copies of it, so what
    // they change is the only thing wrong.
    const QJsonObject good {{QStringLiteral("returnFlag"), QStringLiteral("Y")},
                            {QStringLiteral("totalSize"), 60},
                            {QStringLiteral("pageNo"), 1},
                            {QStringLiteral("pageSize"), 50},
                            {QStringLiteral("datas"), first}};
    QJsonObject bad;
    if (shape == QLatin1String("swapped")) {
        bad = WrongShape::rowsChanged(good, QStringLiteral("datas"), WrongShape::swapped);
    } else if (shape == QLatin1String("null")) {
        bad = WrongShape::rowsChanged(good, QStringLiteral("datas"), WrongShape::nulled);
    } else if (shape == QLatin1String("flag")) {
        bad = {{QStringLiteral("returnFlag"), QStringLiteral("Y")}};
    } else {
        // The counter is captured by reference and so lives on from one row to the next. Counting
        // from 0, only the fourth order is altered and 49 good ones surround it.
        int row = 0;
        bad = WrongShape::rowsChanged(good, QStringLiteral("datas"), [&row](QJsonObject order) {
            if (row++ != 3)
                return order;
            QJsonArray lines = order.value(QStringLiteral("orderDetail")).toArray();
            QJsonObject line = lines.at(0).toObject();
            // The text reads as a number, but 1.2e29 is far beyond even a 64-bit integer, whose
            // limit is about 9.2e18.
            line.insert(QStringLiteral("saleNum"), QStringLiteral("1.2e29"));
            lines.replace(0, line);
            order.insert(QStringLiteral("orderDetail"), lines);
            return order;
        });
    }
    // Queued for one request only, so the second update below gets its pages from the order book.
    f.market.queueReply(timeQuery(), FakeReply::json(bad));
    QSignalSpy finished(f.api(), &TransactioApi::dataFinished);
    QCOMPARE(f.api()->queryInfo(8, {}), 0);
    QCOMPARE(waitEnd(finished, 2), 2);

    // Nothing of the page is stored and the last good run stays the one to go on from.
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM basicOrderInfo")), 0);
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM detailOrderInfo")), 0);
    transStoreDbStr run;
    TransactionAcess::getInstance()->getDownloadInfo(run);
    QCOMPARE(run.endTime, lastEnd);

    // The next update brings every changed order, once.
    finished.clear();
    // The spy had to be emptied before this call; otherwise waitEnd would find the earlier end 2
    // at once.
    QCOMPARE(f.api()->queryInfo(8, {}), 0);
    QCOMPARE(waitEnd(finished, 2), 1);
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM basicOrderInfo")), 60);
    QCOMPARE(f.count(QStringLiteral("SELECT count(DISTINCT orderCode) FROM basicOrderInfo WHERE "
                                    "orderremark LIKE '改%'")),
             60);
    // The expected number of lines comes from the orders themselves. A line stored twice or
    // dropped would make the count differ.
    int lines = 0;
    for (const QJsonObject &order : changed)
        lines += order.value(QStringLiteral("orderDetail")).toArray().size();
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM detailOrderInfo")), lines);
    TransactionAcess::getInstance()->getDownloadInfo(run);
    QVERIFY(run.endTime > lastEnd);
}

void IncrementalUpdateTest::atMostFourSectionsAreInFlight()
{
    ApiServerFixture &f = ApiServerFixture::get();
    f.addFinishedRun(at(-10 * 86400));
    // Static, so the handler needs no captures and the counters outlive the test function should a
    // request still be running. They keep their values between runs and are therefore set to 0
    // below.
    static std::atomic<int> inFlight {0};
    static std::atomic<int> most {0};
    inFlight = 0;
    most = 0;
    f.market.setHandler("GET", timeQuery(), [](const FakeRequest &) {
        // Raises the maximum without a lock. If handlers with 2 and 3 race and 3 is stored first,
        // the exchange for 2 fails, loads 3 into seen and the loop ends, so the maximum never
        // falls.
        const int now = ++inFlight;
        int seen = most;
        while (now > seen && !most.compare_exchange_weak(seen, now)) { }
        // Long enough for every request the program has sent to arrive meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        --inFlight;
        return OrderRoutes::noResult();
    });
    QSignalSpy finished(f.api(), &TransactioApi::dataFinished);
    QCOMPARE(f.api()->queryInfo(8, {}), 0);
    QCOMPARE(waitEnd(finished, 2), 1);
    // Ten days plus six seconds of overlap make ten full sections and a short eleventh, and an
    // empty result needs no further page.
    QCOMPARE(f.market.requestCount(timeQuery()), 11);
    QVERIFY2(most <= 4, qPrintable(QString::number(most)));
    // The lower bound shows that requests do overlap; sending them one by one would also satisfy
    // the limit of four.
    QVERIFY(most >= 2);
}

// A last run four months back is too old to continue from, so the same queryInfo(8, {}) turns into
// a full download. It ends with type 0 instead of 2, sends no time query and fills the store with
// the whole order book.
void IncrementalUpdateTest::aGapLongerThanTheStoreIsAFullDownload()
{
    ApiServerFixture &f = ApiServerFixture::get();
    f.addFinishedRun(QDateTime::currentDateTime().addMonths(-4).toString(kTimeFormat));
    QSignalSpy finished(f.api(), &TransactioApi::dataFinished);
    QCOMPARE(f.api()->queryInfo(8, {}), 0);
    QVERIFY(f.api()->isDownloading());
    QCOMPARE(waitEnd(finished, 0), 1);
    QCOMPARE(f.market.requestCount(timeQuery()), 0);
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM basicOrderInfo")),
             f.market.orders().book().size());
}

void IncrementalUpdateTest::updatesThatCannotRunTouchNothing_data()
{
    QTest::addColumn<QString>("endTime");
    QTest::newRow("no finished run") << QString();
    QTest::newRow("unreadable end time") << QStringLiteral("yesterday");
}

void IncrementalUpdateTest::updatesThatCannotRunTouchNothing()
{
    QFETCH(QString, endTime);
    ApiServerFixture &f = ApiServerFixture::get();
    if (!endTime.isEmpty())
        f.addFinishedRun(endTime);
    // Taken after the seeding, so the comparison at the end sees only a record that the refused
    // update would have added.
    const int runs = f.count(QStringLiteral("SELECT count(*) FROM updateRecordInfo"));
    QSignalSpy finished(f.api(), &TransactioApi::dataFinished);
    QCOMPARE(f.api()->queryInfo(8, {}), -1);
    // Another query serves as a marker: once its request has reached the server, a time query sent
    // before it would have had its chance to arrive too, so the count of 0 means something.
    f.api()->queryInfo(2, {});
    QVERIFY(f.market.waitForRequests(OrderRoutes::expressPath));
    QCOMPARE(f.market.requestCount(timeQuery()), 0);
    // A refused update does not even send the start signal.
    QVERIFY(finished.isEmpty());
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM updateRecordInfo")), runs);
}

void IncrementalUpdateTest::aSecondUpdateWhileOneRunsIsRefused()
{
    ApiServerFixture &f = ApiServerFixture::get();
    f.addFinishedRun(at(-600));
    // The delay keeps the first update running while the second is asked for.
    f.market.queueReply(timeQuery(), FakeReply::asUsual().withDelay(500));
    QSignalSpy finished(f.api(), &TransactioApi::dataFinished);
    QCOMPARE(f.api()->queryInfo(8, {}), 0);
    QCOMPARE(f.api()->queryInfo(8, {}), -1);
    QCOMPARE(waitEnd(finished, 2), 1);
    QCOMPARE(f.market.requestCount(timeQuery()), 1);
    // The seeded run and the first update; the refused call adds no record.
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM updateRecordInfo")), 2);
}

// After a run under a clock a year ahead, the next update at the right time continues from the
// last run that really ended, also once the records were compacted.
void IncrementalUpdateTest::compactingKeepsTheLastRunEndedBeforeNow()
{
    ApiServerFixture &f = ApiServerFixture::get();
    const QString lastEnd = at(-600);
    f.addFinishedRun(lastEnd);
    // Added last and with the latest end, so neither the newest record nor the greatest endTime
    // leads to the right run; the end has to be compared with the present.
    f.addFinishedRun(at(365 * 86400));
    f.db().close(); // VACUUM wants no open reader.
    ApiServerFixture::onWriter([&] { f.writer()->purge(); });
    transStoreDbStr run;
    TransactionAcess::getInstance()->getDownloadInfo(run);
    QCOMPARE(run.endTime, lastEnd);
    QSignalSpy finished(f.api(), &TransactioApi::dataFinished);
    QCOMPARE(f.api()->queryInfo(8, {}), 0);
    QCOMPARE(waitEnd(finished, 2), 1);
    const QDateTime start = QDateTime::fromString(lastEnd, kTimeFormat).addSecs(-6);
    QCOMPARE(f.market.requestsTo(timeQuery()).first().queryValue(QStringLiteral("startTime")),
             start.toString(kTimeFormat));
}

void IncrementalUpdateTest::theAutomaticTimerFollowsTheSetting()
{
    TransactionAcess *reader = TransactionAcess::getInstance();
    transUpdateConf conf;
    // A reset store gives the defaults: automatic updates on, every 15 minutes.
    QCOMPARE(reader->readOrWriteConf(conf, false), 0);
    QCOMPARE(conf.sectionSize, 15);
    QCOMPARE(conf.isAutoUpdate, 1);

    applySetting(30, 1);
    // The setting is in minutes, the timer's interval in milliseconds: 30 becomes 1,800,000.
    QCOMPARE(ApiServerFixture::get().api()->autoUpdateInterval(), 30 * 60000);
    QVERIFY(timerActive());
    applySetting(-1, 0);
    QVERIFY(!timerActive());
    // The second setting replaced the first instead of adding a row.
    QCOMPARE(ApiServerFixture::get().count(QStringLiteral("SELECT count(*) FROM settingsInfo")), 1);
    reader->readOrWriteConf(conf, false);
    QCOMPARE(conf.sectionSize, -1);
    QCOMPARE(conf.isAutoUpdate, 0);

    // Off, a timeout does nothing; on, one that cannot run (no finished run) re-arms.
    ApiServerFixture::onLogic([] { ApiServerFixture::get().api()->autoUpdateStep(); });
    QVERIFY(!timerActive());
    applySetting(30, 1);
    // The timer is stopped first, so only autoUpdateStep can have made it active again. Both calls
    // run inside onLogic, on the timer's side.
    ApiServerFixture::onLogic([] {
        autoTimer()->stop();
        ApiServerFixture::get().api()->autoUpdateStep();
    });
    QVERIFY(timerActive());
}

// Covers the whole round: timeout, update, end and timer running again. At 20 minutes the timer
// does not fire by itself during the test.
void IncrementalUpdateTest::aTimeoutStartsAnUpdateAndItsEndRearmsTheTimer()
{
    ApiServerFixture &f = ApiServerFixture::get();
    applySetting(20, 1);
    f.addFinishedRun(at(-600));
    QSignalSpy finished(f.api(), &TransactioApi::dataFinished);
    // Calling the signal by name runs whatever is connected to it, so the connection is tested as
    // well, unlike a direct call of autoUpdateStep.
    ApiServerFixture::onLogic([] {
        autoTimer()->stop();
        QMetaObject::invokeMethod(autoTimer(), "timeout");
    });
    QCOMPARE(waitEnd(finished, 2), 1);
    QCOMPARE(f.market.requestCount(timeQuery()), 1);
    QVERIFY(timerActive());
    QCOMPARE(f.api()->autoUpdateInterval(), 20 * 60000);
}

// The class with Q_OBJECT is declared in this source file, so the moc file has to be included
// after it.
TORAVI_TEST_CLASS(IncrementalUpdateTest)
#include "IncrementalUpdateTest.moc"
