#include "DiagRoutes.h"
#include "FakeMarket.h"
#include "StandInPing.h"
#include "net/RequestTimeLimit.h"
#include "netdiag/GetOutInfo.h"
#include "netdiag/GetTestInfo.h"
#include "netdiag/GetlocalInfo.h"
#include "netdiag/TestNetDlg.h"
#include "tests/support/RoadTimers.h"
#include "tests/support/ShortLimitFor.h"
#include "tests/support/TestSupport.h"

#include <QScopeGuard>
#include <QSignalSpy>

using LocalInfo = QMap<int, QVector<QStringList>>;

// The ping series against a stand-in ping, and the echo lookup and URL test against the fake.
class DiagWorkersTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void seriesReportsOnceAfterSevenPings();
    void failedPingsGiveZeroRowsAndTheSeriesGoesOn();
    void pingThatCannotStartGivesZeroRows();
    void shortListEndsWithoutReport();
    void longListReportsAtTheSeventhAndRefills();
    void localAddressIsNeverEmpty();
    void echoPageGivesAddressAndLocation();
    void echoFailuresGiveOneEmptyText_data();
    void echoFailuresGiveOneEmptyText();
    void echoPageParsing_data();
    void echoPageParsing();
    void urlTestReportsTheStatus_data();
    void urlTestReportsTheStatus();
    void urlTestRefusesOtherSchemes_data();
    void urlTestRefusesOtherSchemes();
    void secondUrlTestAnswersTheFirstWithZero();
    void urlTestLeavesTheEchoLookupAlone();
    void slowAnswersAreWaitedFor();
    void silentServerEndsByTheRequestLayer();
    void closeDlgAbortsWhatIsInFlight();

private:
    QList<int> outTypes(const QSignalSpy &spy) const;

    // Started once in initTestCase() and shared by all tests, so a reply scripted in one test
    // would reach the next if init() did not clear it.
    FakeMarket m_market;
};

void DiagWorkersTest::initTestCase()
{
    // QSignalSpy can store an argument only if the meta-type system knows its type. The string
    // spells out the map type because signal signatures are matched by text, where the alias
    // LocalInfo would not be found.
    qRegisterMetaType<LocalInfo>("QMap<int,QVector<QStringList> >");
    QVERIFY(m_market.start());
}

void DiagWorkersTest::init()
{
    qputenv("TORAVI_SERVER_OVERRIDE", m_market.baseUrl().toUtf8());
    StandInPing::install();
    // The script appends to its record file, so calls of an earlier test would be counted in this
    // one.
    StandInPing::clearCalls();
    m_market.clearRequests();
    m_market.clearScriptedReplies();
}

void DiagWorkersTest::cleanup()
{
    // Also undoes installNone(), which a test may have put over the PATH set in init().
    StandInPing::restorePath();
    qunsetenv("TORAVI_SERVER_OVERRIDE");
}

void DiagWorkersTest::seriesReportsOnceAfterSevenPings()
{
    GetlocalInfo local;
    QSignalSpy info(&local, &GetlocalInfo::localInfo);
    QSignalSpy texts(&local, &GetlocalInfo::pingOriginalText);
    QStringList list = TestNetDlg::pingHosts();
    QCOMPARE(list.size(), 7);
    local.setPingList(list);
    QVERIFY(info.wait(20000));
    QCOMPARE(info.size(), 1);
    QCOMPARE(texts.size(), 1);

    // Key 2 holds the ping rows and key 1 the local addresses, as localAddressIsNeverEmpty() reads
    // them.
    const LocalInfo result = info.at(0).at(0).value<LocalInfo>();
    QCOMPARE(result.keys(), QList<int>({0, 1, 2}));
    // A row is address, sent, received, lost, loss, shortest, longest, average. The tool prints
    // 0.041/0.042/0.044 as min/avg/max, so the last two change places in the row.
    for (const QStringList &row : result.value(2))
        QCOMPARE(row, QStringList({"10.0.0.1", "4", "4", "0", "0%", "0.041", "0.044", "0.042"}));
    const QStringList condensed = texts.at(0).at(0).toStringList();
    QCOMPARE(condensed.size(), 7);
    QVERIFY(condensed.at(0).startsWith("PING " + list.at(0)));
    // The script prints four reply lines; the condensed text keeps one of them.
    QCOMPARE(condensed.at(0).count(" bytes from "), 1);

    // One call per address, in order, each with the address after "--".
    const QStringList calls = StandInPing::calls();
    QCOMPARE(calls.size(), 7);
    // The script records its arguments joined by single blanks, so one comparison checks the
    // options, their order and the address in last place.
    for (int i = 0; i < 7; ++i)
        QCOMPARE(calls.at(i), QStringLiteral("-c 4 -w 10 -- ") + list.at(i));
}

// Each entry takes one of the seven places whether its ping works, fails or is refused, so the row
// index stays the list index and the report still comes.
void DiagWorkersTest::failedPingsGiveZeroRowsAndTheSeriesGoesOn()
{
    GetlocalInfo local;
    QSignalSpy info(&local, &GetlocalInfo::localInfo);
    QStringList list = {"a.fail", "-f", "b.half", "c.lost", "d", "", "e"};
    local.setPingList(list);
    QVERIFY(info.wait(20000));
    const QVector<QStringList> rows = info.at(0).at(0).value<LocalInfo>().value(2);
    const QStringList zeros = {"0", "0", "0", "0", "0", "0", "0", "0"};
    QCOMPARE(rows.at(0), zeros);
    QCOMPARE(rows.at(1), zeros);
    // Exit code 1 does not discard the output: 4 sent and 2 received give 2 lost, and
    // 12.100/21.400/30.700 is stored with the average last.
    QCOMPARE(rows.at(2),
             QStringList({"10.0.0.5", "4", "2", "2", "50%", "12.100", "30.700", "21.400"}));
    // With no reply there is no rtt line, so the three times stay 0 while the address and the
    // counts are still read.
    QCOMPARE(rows.at(3), QStringList({"10.0.0.9", "4", "0", "4", "100%", "0", "0", "0"}));
    QCOMPARE(rows.at(5), zeros);
    QCOMPARE(rows.at(6).at(1), QStringLiteral("4"));
    // The option-like and the empty address never reached the tool.
    const QStringList calls = StandInPing::calls();
    // Seven entries less the two refused ones, "-f" and "", leave five processes started.
    QCOMPARE(calls.size(), 5);
    QVERIFY(!calls.join('\n').contains("-- -f"));
}

void DiagWorkersTest::pingThatCannotStartGivesZeroRows()
{
    // Replaces the PATH that init() has just set, and must come before the list is handed over,
    // since that starts the pings.
    StandInPing::installNone();
    GetlocalInfo local;
    QSignalSpy info(&local, &GetlocalInfo::localInfo);
    QSignalSpy texts(&local, &GetlocalInfo::pingOriginalText);
    QStringList list = TestNetDlg::pingHosts();
    local.setPingList(list);
    QVERIFY(info.wait(20000));
    for (const QStringList &row : info.at(0).at(0).value<LocalInfo>().value(2))
        QCOMPARE(row, QStringList({"0", "0", "0", "0", "0", "0", "0", "0"}));
    // A ping that never ran still adds its entry to the texts, so they stay in step with the rows.
    QCOMPARE(texts.at(0).at(0).toStringList().size(), 7);
}

void DiagWorkersTest::shortListEndsWithoutReport()
{
    GetlocalInfo local;
    QSignalSpy info(&local, &GetlocalInfo::localInfo);
    QStringList list = {"a", "b", "c"};
    local.setPingList(list);
    // The script records a call before it prints its answer, so three recorded calls do not yet
    // mean three handled results.
    QVERIFY(TestSupport::waitUntil([] { return StandInPing::calls().size() == 3; }, 20000));
    // The extra 300 ms leave time for the third result to be handled; wait() returns false when no
    // signal came meanwhile.
    QVERIFY(!info.wait(300));
    QCOMPARE(StandInPing::calls().size(), 3);
}

void DiagWorkersTest::longListReportsAtTheSeventhAndRefills()
{
    GetlocalInfo local;
    QSignalSpy info(&local, &GetlocalInfo::localInfo);
    QStringList list = {"h1", "h2", "h3", "h4", "h5", "h6", "h7", "x8.lost"};
    local.setPingList(list);
    QVERIFY(info.wait(20000));
    QCOMPARE(info.size(), 1);
    // Field 2 of a row is the received count. Row 0 holds 4 from "h1" until the result of
    // "x8.lost" overwrites it with 0, which shows that the eighth result has arrived although no
    // signal tells of it.
    QVERIFY(TestSupport::waitUntil([] { return StandInPing::calls().size() == 8; }, 20000));
    // The eighth result refills row 0 without a new report.
    QVERIFY(TestSupport::waitUntil(
        [&local] { return local.currentInfo().value(2).at(0).at(2) == QLatin1String("0"); },
        20000));
    QCOMPARE(info.size(), 1);
}

// The addresses are read straight after construction, with no list set and no event loop run, so
// they must be filled in by then.
void DiagWorkersTest::localAddressIsNeverEmpty()
{
    GetlocalInfo local;
    const QVector<QStringList> addresses = local.currentInfo().value(1);
    QCOMPARE(addresses.size(), 7);
    QVERIFY(!addresses.at(0).isEmpty());
    // An IPv6 address contains colons and a dotted IPv4 address has none, so this check lets only
    // the latter through.
    for (const QString &address : addresses.at(0))
        QVERIFY2(!address.contains(':'), qPrintable(address));
    QVERIFY(local.currentInfo().value(0).at(0).isEmpty());
}

// Lists the first argument of each recorded signal in the order of arrival, so a test can compare
// which request was answered first.
QList<int> DiagWorkersTest::outTypes(const QSignalSpy &spy) const
{
    QList<int> types;
    for (const QList<QVariant> &call : spy)
        types << call.at(0).toInt();
    return types;
}

void DiagWorkersTest::echoPageGivesAddressAndLocation()
{
    {
        // The inner block destroys the first worker before the second exists, so a cookie could
        // reach the second request only if it were kept outside the object.
        GetOutInfo out;
        QSignalSpy spy(&out, &GetOutInfo::outIpInfo);
        QVERIFY(spy.wait(10000));
        QCOMPARE(spy.at(0).at(0).toInt(), 0);
        QCOMPARE(spy.at(0).at(1).toStringList(), QStringList({"127.0.0.1", "本机回环地址"}));
    }
    // The page sets a cookie; a second lookup still sends none.
    GetOutInfo again;
    QSignalSpy spy(&again, &GetOutInfo::outIpInfo);
    QVERIFY(spy.wait(10000));
    const QList<FakeRequest> requests = m_market.requestsTo(DiagRoutes::echoPath);
    // The count is checked first because the loop below would pass on an empty list.
    QCOMPARE(requests.size(), 2);
    for (const FakeRequest &request : requests)
        QVERIFY(request.header("Cookie").isEmpty());
}

void DiagWorkersTest::echoFailuresGiveOneEmptyText_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("server error") << 0;
    QTest::newRow("no address") << 1;
    QTest::newRow("too large") << 2;
    QTest::newRow("dropped") << 3;
}

void DiagWorkersTest::echoFailuresGiveOneEmptyText()
{
    QFETCH(int, kind);
    const QString path = DiagRoutes::echoPath;
    switch (kind) {
    case 0:
        // The body holds a well-formed address in brackets, so the result can be empty only if the
        // status is looked at as well.
        m_market.setAlwaysReply(path, FakeReply::httpStatus(500, "[1.2.3.4]"));
        break;
    case 1:
        // An ordinary successful page, but without brackets there is no address to take from it.
        m_market.setAlwaysReply(path, FakeReply::raw("<center>维护中</center>", "text/html"));
        break;
    case 2:
        // The body starts with a valid address and is 204810 bytes long (10 + 200 * 1024), so its
        // size alone has to make the lookup fail.
        m_market.setAlwaysReply(
            path, FakeReply::raw("[1.2.3.4] " + QByteArray(200 * 1024, 'x'), "text/html"));
        break;
    case 3:
        m_market.setAlwaysReply(path, FakeReply::dropped());
        break;
    }
    // Created only after the reply is scripted, because the request is sent without a further
    // call.
    GetOutInfo out;
    QSignalSpy spy(&out, &GetOutInfo::outIpInfo);
    QVERIFY(spy.wait(10000));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 0);
    // A failure is a list with one empty string, not an empty list, so a receiver can read the
    // first entry in either case.
    QCOMPARE(spy.at(0).at(1).toStringList(), QStringList({QString()}));
}

void DiagWorkersTest::echoPageParsing_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("result");
    QTest::newRow("page") << QString::fromUtf8(DiagRoutes::echoPage("203.0.113.5", "上海市 电信"))
                          << QStringList({"203.0.113.5", "上海市 电信"});
    // Without the closing tag the location runs to the end of the text; the leading "来自：" is cut
    // off, which leaves "北京市".
    QTest::newRow("no closing center")
        << "[198.51.100.1] 来自：北京市" << QStringList({"198.51.100.1", "北京市"});
    QTest::newRow("markup in location")
        << "[198.51.100.2] <b>广州</b></center>" << QStringList({"198.51.100.2", "广州"});
    // The brackets are there but their content is no address, so the whole result is dropped,
    // including the "x" that could pass for a location.
    QTest::newRow("not an address") << "[<script>] x" << QStringList({QString()});
    QTest::newRow("no brackets") << "no address here" << QStringList({QString()});
    QTest::newRow("empty") << "" << QStringList({QString()});
}

void DiagWorkersTest::echoPageParsing()
{
    QFETCH(QString, body);
    QFETCH(QStringList, result);
    QCOMPARE(GetOutInfo::parseEchoPage(body), result);
}

void DiagWorkersTest::urlTestReportsTheStatus_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("status");
    QTest::newRow("ok") << "/diag/status/200"
                        << "200";
    QTest::newRow("not found") << "/diag/status/404"
                               << "404";
    QTest::newRow("server error") << "/diag/status/503"
                                  << "503";
    // The redirect's own status is the answer; following it would report the status of the target
    // instead.
    QTest::newRow("redirect not followed") << DiagRoutes::redirectPath << "302";
    // The connection ends before any HTTP status arrives, which is reported as 0.
    QTest::newRow("dropped") << DiagRoutes::dropPath << "0";
}

void DiagWorkersTest::urlTestReportsTheStatus()
{
    QFETCH(QString, path);
    QFETCH(QString, status);
    GetOutInfo out;
    QSignalSpy spy(&out, &GetOutInfo::outIpInfo);
    // Waited out first, so that the next wait() can only be ended by the URL test.
    QVERIFY(spy.wait(10000)); // the echo lookup
    QString url = m_market.url(path);
    out.testUrl(url);
    QVERIFY(spy.wait(10000));
    QCOMPARE(spy.last().at(0).toInt(), 1);
    QCOMPARE(spy.last().at(1).toStringList(), QStringList(status));
    // The echo page has set a cookie on this same host and in this same worker by now, so an empty
    // header shows that the URL test does not send it along.
    QVERIFY(m_market.lastRequest(path).header("Cookie").isEmpty());
}

void DiagWorkersTest::urlTestRefusesOtherSchemes_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("ftp") << "ftp://127.0.0.1/x";
    QTest::newRow("file") << "file:///etc/passwd";
    QTest::newRow("no scheme") << "127.0.0.1/diag/status/200";
    QTest::newRow("javascript") << "javascript:alert(1)";
}

void DiagWorkersTest::urlTestRefusesOtherSchemes()
{
    QFETCH(QString, url);
    GetOutInfo out;
    QSignalSpy spy(&out, &GetOutInfo::outIpInfo);
    QVERIFY(spy.wait(10000));
    // Taken after the echo lookup has been answered, so its request is in the count and any
    // increase would come from the refused address.
    const int before = m_market.requests().size();
    out.testUrl(url);
    // wait() notices only signals that arrive while it runs, so the refusal must be delivered from
    // the event loop, after testUrl() has returned.
    QVERIFY(spy.wait(5000));
    QCOMPARE(spy.last().at(1).toStringList(), QStringList("0"));
    QCOMPARE(m_market.requests().size(), before);
}

void DiagWorkersTest::secondUrlTestAnswersTheFirstWithZero()
{
    GetOutInfo out;
    QSignalSpy spy(&out, &GetOutInfo::outIpInfo);
    QVERIFY(spy.wait(10000));
    // Drops the echo result, so index 0 below is the first URL test and index 1 the second.
    spy.clear();
    QString slow = m_market.url(DiagRoutes::slowPath);
    QString quick = m_market.url("/diag/status/404");
    out.testUrl(slow);
    out.testUrl(quick);
    // No event loop has run since the first call, so the 0 for the slow test must be emitted
    // inside the second testUrl() call.
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(1).toStringList(), QStringList("0"));
    QVERIFY(spy.wait(10000));
    QCOMPARE(spy.at(1).at(1).toStringList(), QStringList("404"));
}

void DiagWorkersTest::urlTestLeavesTheEchoLookupAlone()
{
    // The 800 ms delay keeps the lookup open while the URL test starts and ends. If testUrl()
    // cancelled it, the echo would come first and empty, instead of second with its address.
    m_market.queueReply(
        DiagRoutes::echoPath,
        FakeReply::raw(DiagRoutes::echoPage("192.0.2.9", "杭州"), "text/html").withDelay(800));
    GetOutInfo out;
    QSignalSpy spy(&out, &GetOutInfo::outIpInfo);
    QString url = m_market.url("/diag/status/200");
    out.testUrl(url);
    QVERIFY(TestSupport::waitUntil([&spy] { return spy.size() == 2; }, 10000));
    QCOMPARE(outTypes(spy), QList<int>({1, 0}));
    QCOMPARE(spy.at(0).at(1).toStringList(), QStringList("200"));
    QCOMPARE(spy.at(1).at(1).toStringList(), QStringList({"192.0.2.9", "杭州"}));
}

// The echo and the URL test wait for their answers until their requests end: no timer of the
// test's own gives a slow answer up first.
void DiagWorkersTest::slowAnswersAreWaitedFor()
{
    m_market.queueReply(DiagRoutes::echoPath, FakeReply::held());
    m_market.queueReply(QStringLiteral("/diag/status/204"), FakeReply::held());
    // The check macros return from the function when they fail; the guard then still lets the held
    // replies go.
    const auto release = qScopeGuard([this] { m_market.releaseHeld(); });
    GetOutInfo out;
    QSignalSpy spy(&out, &GetOutInfo::outIpInfo);
    QString url = m_market.url("/diag/status/204");
    out.testUrl(url);
    // The fake records a request before it holds it: the timers fire once both are held.
    QTRY_COMPARE(m_market.heldCount(), 2);
    RoadTimers::fireLong(&out);
    // Two passes of the event loop let an expired timer, and whatever it posts, take effect before
    // the spy is checked.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(spy.isEmpty());
    m_market.releaseHeld();
    QVERIFY(TestSupport::waitUntil([&spy] { return spy.size() == 2; }, 10000));
    // Once both replies are released their order is open, so each signal is judged by its type and
    // not by its position.
    for (const QList<QVariant> &call : qAsConst(spy)) {
        if (call.at(0).toInt() == 0)
            QCOMPARE(call.at(1).toStringList().value(0).isEmpty(), false);
        else
            QCOMPARE(call.at(1).toStringList(), QStringList("204"));
    }
}

// A silent server: the request layer ends the requests, and each says it failed.
void DiagWorkersTest::silentServerEndsByTheRequestLayer()
{
    m_market.queueReply(DiagRoutes::echoPath, FakeReply::held());
    const auto release = qScopeGuard([this] { m_market.releaseHeld(); });
    {
        // The block ends this short limit and the first worker before the second half sets a limit
        // of its own.
        const ShortLimitFor limit(m_market, DiagRoutes::echoPath, 300);
        GetOutInfo out;
        QSignalSpy spy(&out, &GetOutInfo::outIpInfo);
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.at(0).at(1).toStringList(), QStringList({QString()}));
    }
    // This setting is static and would cut off slow requests in later tests, hence the guard that
    // puts the default back even when a check fails.
    RequestTimeLimit::setInterval(300);
    const auto restore
        = qScopeGuard([] { RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval); });
    GetOutInfo out;
    QSignalSpy spy(&out, &GetOutInfo::outIpInfo);
    QString slow = m_market.url(DiagRoutes::slowPath);
    out.testUrl(slow);
    QVERIFY(TestSupport::waitUntil([&spy] { return spy.size() == 2; }, 5000));
    // Only the URL test is judged here; the echo failure was covered in the block above.
    for (const QList<QVariant> &call : qAsConst(spy)) {
        if (call.at(0).toInt() == 1)
            QCOMPARE(call.at(1).toStringList(), QStringList("0"));
    }
}

void DiagWorkersTest::closeDlgAbortsWhatIsInFlight()
{
    // The 3 second delay makes sure that the lookup is still open when closeDlg() is called.
    m_market.queueReply(DiagRoutes::echoPath,
                        FakeReply::raw("[1.2.3.4]", "text/html").withDelay(3000));
    GetTestInfo info;
    QSignalSpy spy(&info, &GetTestInfo::outIpInfo);
    info.getUrlTest(m_market.url(DiagRoutes::slowPath));
    info.closeDlg();
    // Checked without running the event loop: closeDlg() itself must make both requests report
    // before it returns.
    QCOMPARE(spy.size(), 2);
    // Compared as a set because the order in which the two are aborted does not matter.
    QCOMPARE(QSet<int>({spy.at(0).at(0).toInt(), spy.at(1).at(0).toInt()}), QSet<int>({0, 1}));
    for (const QList<QVariant> &call : spy)
        QCOMPARE(call.at(1).toStringList().value(0),
                 call.at(0).toInt() == 0 ? QString() : QStringLiteral("0"));
    // Nothing in flight: a second call changes nothing.
    info.closeDlg();
    QCOMPARE(spy.size(), 2);
}

// The include after this line brings in the meta-object code, needed here because a class with
// Q_OBJECT is declared in a source file and not in a header.
TORAVI_TEST_CLASS(DiagWorkersTest)
#include "DiagWorkersTest.moc"
