/*
 * Checks the comparison of local edit times with the server's last edit times against a fake
 * market, looking at both the requests sent and the results reported. Each test starts the one
 * shared checker with codes, times in the same order and a mode, then reads its signal: mode 1
 * reports a single code, mode 2 a map from code to result. Result 0 stands for equal times and 1
 * for different ones. Checker and fake are reached through shared accessors, so the fixture is
 * reset before each test and the checker must be idle after it.
 */
#include "UploadFixture.h"

#include "commodity/kit/CMCheckTimeMatch.h"

#include <QJsonArray>
#include <QSignalSpy>

using Results = QMap<QString, int>;

// The change-time check against the fake's last edit times.
class UploadCheckTimeTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test runs init and cleanup around each test function, and around each row of one that has
    // data.
    void init();
    void cleanup();
    void codesAreAskedInHundredsAndCompared();
    void failedAnswerIsSentFiveTimesThenTaken_data();
    void failedAnswerIsSentFiveTimesThenTaken();
    void singleModeGivesOneResultForTheCode();
    void checkWithoutCodesAsksNothing();
    void requestThatMetTheTimeLimitIsNotSentAgainNorAreTheCodesAfterIt();
    void repeatedStartConnectsOnce();

private:
    CMCheckTimeMatch *check() { return CMCheckTimeMatch::getInstance(); }
    // Keeps the order of the codes, because the checker pairs codes and times by index. Passed on
    // unchanged, these times give the result 0.
    QStringList serverTimes(const QStringList &codes)
    {
        QStringList times;
        for (const QString &code : codes)
            times << UploadFixture::serverProduct(code)
                         .value(QStringLiteral("lastModifyTime"))
                         .toString();
        return times;
    }
};

void UploadCheckTimeTest::initTestCase()
{
    // A failure here makes Qt Test skip the test functions of this class.
    QVERIFY(GoodsRoad::loggedIn());
}

void UploadCheckTimeTest::init()
{
    QVERIFY(UploadFixture::reset());
}

void UploadCheckTimeTest::cleanup()
{
    // A start during a running check brings no result of its own, so the next test may begin only
    // when the shared checker is idle.
    QTRY_VERIFY_WITH_TIMEOUT(!check()->isChecking(), 20000);
}

void UploadCheckTimeTest::codesAreAskedInHundredsAndCompared()
{
    QStringList codes = GoodsRoad::shopCodes(0, 249);
    QStringList times = serverTimes(codes);
    // The comparison is by text: the same moment written with an extra .0 counts as different.
    times[3] = times[3] + QStringLiteral(".0"); // not the same text
    times[150] = QStringLiteral("2020-01-01 00:00:00");
    codes << QStringLiteral("999999999"); // not on the server
    times << QStringLiteral("2026-01-01 00:00:00");

    QSignalSpy results(check(), &CMCheckTimeMatch::checkTimeResultLst);
    check()->checkTimeMatch(codes, times, 2);
    QVERIFY(results.wait(20000));
    QCOMPARE(results.size(), 1);

    FakeMarket &fake = GoodsRoad::market();
    QList<int> sizes;
    for (const FakeRequest &request : fake.requests()) {
        if (request.path.startsWith(GoodsRoutes::lastUpdatePrefix))
            sizes << request.path.mid(GoodsRoutes::lastUpdatePrefix.size()).split(',').size();
    }
    // 249 shop codes and the unknown one make 250, so two full requests and a rest of 50. The
    // codes of a request are counted by splitting its path at the commas.
    QCOMPARE(sizes, (QList<int> {100, 100, 50}));

    const auto map = results.first().first().value<Results>();
    QCOMPARE(map.size(), 250);
    for (int i = 0; i < codes.size(); ++i) {
        // Index 249 is the code appended last, which the server does not know; it counts as
        // different, not as failed.
        const int expected = (i == 3 || i == 150 || i == 249) ? 1 : 0;
        // The default -1 is none of the expected results, so a code absent from the map cannot
        // pass as 0.
        QCOMPARE(map.value(codes.at(i), -1), expected);
    }
}

void UploadCheckTimeTest::failedAnswerIsSentFiveTimesThenTaken_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("failures");
    // Result for the codes of the first request: 0 when the fifth try succeeds, 2 after five error
    // pages, 3 after five answers without a usable list.
    QTest::addColumn<int>("firstResult");
    QTest::newRow("four failures, then an answer") << "error" << 4 << 0;
    QTest::newRow("five failures") << "error" << 5 << 2;
    // The server answered, but with nothing to compare: no network fault, and no conflict.
    QTest::newRow("four answers without a list, then one") << "no list" << 4 << 0;
    QTest::newRow("five answers without a list") << "no list" << 5 << 3;
    QTest::newRow("five success flags alone") << "flag only" << 5 << 3;
    QTest::newRow("five lists of texts") << "texts" << 5 << 3;
}

void UploadCheckTimeTest::failedAnswerIsSentFiveTimesThenTaken()
{
    QFETCH(QString, answer);
    QFETCH(int, failures);
    QFETCH(int, firstResult);
    // One code more than a request holds: the first hundred meet the scripted replies, the 101st
    // goes alone in a second request.
    const QStringList codes = GoodsRoad::shopCodes(0, 101);
    // The replies are queued for this exact path, so the codes must be joined in the order in
    // which the checker sends them.
    const QString firstPath
        = GoodsRoutes::lastUpdatePrefix + QStringList(codes.mid(0, 100)).join(',');
    FakeMarket &fake = GoodsRoad::market();
    const QJsonObject success {{QStringLiteral("ret"), QStringLiteral("Y")}};
    QJsonObject texts = success;
    texts.insert(QStringLiteral("resultInfo"), QJsonArray {QStringLiteral("a")});
    const FakeReply reply = answer == QLatin1String("error") ? GoodsRoutes::pageError()
        : answer == QLatin1String("no list")                 ? FakeReply::json(success)
        : answer == QLatin1String("flag only")               ? FakeReply::contractOk()
                                                             : FakeReply::json(texts);
    fake.queueReply(firstPath, reply, failures);

    QSignalSpy results(check(), &CMCheckTimeMatch::checkTimeResultLst);
    check()->checkTimeMatch(codes, serverTimes(codes), 2);
    QVERIFY(results.wait(20000));
    // Four failures lead to a fifth request that succeeds, min(4 + 1, 5) = 5. After five failures
    // no sixth follows, min(5 + 1, 5) = 5.
    QCOMPARE(fake.requestCount(firstPath), qMin(failures + 1, 5));
    QCOMPARE(fake.requestCount(GoodsRoutes::lastUpdatePrefix + codes.last()), 1);
    const auto map = results.first().first().value<Results>();
    QCOMPARE(map.value(codes.first(), -1), firstResult);
    QCOMPARE(map.value(codes.at(99), -1), firstResult);
    QCOMPARE(map.value(codes.last(), -1), 0); // the check went on
}

void UploadCheckTimeTest::singleModeGivesOneResultForTheCode()
{
    const QString code = GoodsRoad::shopCodes(5, 1).first();
    QSignalSpy single(check(), &CMCheckTimeMatch::checkTimeReselt);
    QSignalSpy lists(check(), &CMCheckTimeMatch::checkTimeResultLst);
    check()->checkTimeMatch({code}, {QStringLiteral("2001-01-01 00:00:00.0")}, 1);
    QVERIFY(single.wait(10000));
    QCOMPARE(single.size(), 1);
    QCOMPARE(single.first().at(0).toString(), code);
    QCOMPARE(single.first().at(1).toInt(), 1);
    QCOMPARE(lists.size(), 0);
}

void UploadCheckTimeTest::checkWithoutCodesAsksNothing()
{
    QSignalSpy single(check(), &CMCheckTimeMatch::checkTimeReselt);
    QSignalSpy lists(check(), &CMCheckTimeMatch::checkTimeResultLst);
    // The counts below are taken without waiting, so both signals must come before the calls
    // return, and the spies must exist before them.
    check()->checkTimeMatch({}, {}, 1);
    check()->checkTimeMatch({}, {}, 2);
    QCOMPARE(single.size(), 1);
    // Single mode reports even without a code, with 2 instead of 0, so a caller waiting for the
    // signal is not left hanging.
    QCOMPARE(single.first().at(1).toInt(), 2);
    QCOMPARE(lists.size(), 1);
    QVERIFY(lists.first().first().value<Results>().isEmpty());
    QCOMPARE(GoodsRoad::market().requests().size(), 0);
}

void UploadCheckTimeTest::requestThatMetTheTimeLimitIsNotSentAgainNorAreTheCodesAfterIt()
{
    // 201 codes would need three requests of 100, 100 and 1; only the first may leave.
    const QStringList codes = GoodsRoad::shopCodes(0, 201);
    const QString firstPath
        = GoodsRoutes::lastUpdatePrefix + QStringList(codes.mid(0, 100)).join(',');
    FakeMarket &fake = GoodsRoad::market();
    // The answer takes 4000 ms against a limit of 300 ms, so the limit ends the request first.
    fake.queueReply(firstPath, FakeReply::asUsual().withDelay(4000));
    QSignalSpy results(check(), &CMCheckTimeMatch::checkTimeResultLst);
    {
        ShortLimitFor limit(fake, firstPath, 300);
        check()->checkTimeMatch(codes, serverTimes(codes), 2);
        QVERIFY(results.wait(20000));
    }
    QCOMPARE(fake.requestCount(firstPath), 1);
    int checks = 0;
    for (const FakeRequest &request : fake.requests())
        checks += request.path.startsWith(GoodsRoutes::lastUpdatePrefix) ? 1 : 0;
    QCOMPARE(checks, 1);
    const auto map = results.first().first().value<Results>();
    // The 101 codes that were not asked are in the map too.
    QCOMPARE(map.size(), codes.size());
    for (const QString &code : codes)
        QCOMPARE(map.value(code, -1), int(CMCheckTimeMatch::Failed));
    QVERIFY(check()->metSilence());

    // The next check asks again as usual.
    const QStringList next = GoodsRoad::shopCodes(0, 2);
    check()->checkTimeMatch(next, serverTimes(next), 2);
    QVERIFY(results.wait(20000));
    QVERIFY(!check()->metSilence());
    // The spy has recorded both checks by now; the last entry belongs to the second.
    QCOMPARE(results.last().first().value<Results>().value(next.first(), -1), 0);
}

void UploadCheckTimeTest::repeatedStartConnectsOnce()
{
    const QStringList codes = GoodsRoad::shopCodes(0, 150);
    QSignalSpy results(check(), &CMCheckTimeMatch::checkTimeResultLst);
    check()->checkTimeMatch(codes, serverTimes(codes), 2);
    // Started again while the first check is under way. If this connected the answers a second
    // time, each would be handled twice.
    check()->checkTimeMatch(codes, serverTimes(codes), 2);
    QVERIFY(results.wait(20000));
    // Nothing more arrives: every answer was taken once.
    QTest::qWait(0);
    // The wait returns false when its time runs out without a signal, which is the wanted case
    // here.
    QVERIFY(!results.wait(1500));
    QCOMPARE(results.size(), 1);
    const auto map = results.first().first().value<Results>();
    QCOMPARE(map.size(), 150);
    for (const QString &code : codes)
        QCOMPARE(map.value(code, -1), 0);
}

TORAVI_TEST_CLASS(UploadCheckTimeTest)
#include "UploadCheckTimeTest.moc"
