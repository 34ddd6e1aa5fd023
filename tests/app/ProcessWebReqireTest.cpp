/*
 * Follows a launch argument from ProcessWebReqire through the network code to a fake market
 * server, and checks which tokens arrive there and what gets logged. Each token is reported with
 * two requests, while the log gains two sendWebParam lines per report, one for the URL and one for
 * the answer. The tests therefore count both requests and log lines, the latter gathered by a
 * message handler installed for the run. A final sentinel report shows that a case has sent
 * nothing more than expected.
 */
#include "app/ProcessWebReqire.h"
#include "FakeMarket.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "net/NetWorkProc.h"
#include "tests/support/TestSupport.h"

#include <QMutex>
#include <QPointer>

#include <algorithm>

namespace {

const QString kPrefix = QStringLiteral("qxassitant://detectionToken=");
const QString kInstallFlag = QStringLiteral("/zorpweb/contract/pc/setInstallFlag.action");

// Collects the debug lines of the run.
QMutex s_linesMutex;
// Guarded by s_linesMutex, because messages can be logged from threads other than the test's.
QStringList s_lines;
QtMessageHandler s_previous = nullptr;

// Stores the message and passes it on. The inner block releases the mutex before the previous
// handler runs; that handler may log as well, and QMutex can't be locked twice by the same thread.
void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker locker(&s_linesMutex);
        s_lines.append(message);
    }
    if (s_previous)
        s_previous(type, context, message);
}

// Hands out a copy made under the lock, so callers can walk through it while new lines arrive.
QStringList lines()
{
    QMutexLocker locker(&s_linesMutex);
    return s_lines;
}

int sendLines()
{
    const QStringList all = lines();
    return int(std::count_if(all.cbegin(), all.cend(), [](const QString &line) {
        return line.startsWith(QLatin1String("ProcessWebReqire::sendWebParam: "));
    }));
}

// Runs the handler as start-up does: it is gone as soon as the argument is parsed.
void handle(const QString &argument)
{
    // QPointer turns null if the handler is destroyed during the call, and deleting null does
    // nothing, so there is no double delete.
    QPointer<ProcessWebReqire> handler = new ProcessWebReqire(nullptr);
    handler->parsePramImpl(argument);
    delete handler;
}

} // namespace

class ProcessWebReqireTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void tokensReachTheInstallFlagTwice_data();
    void tokensReachTheInstallFlagTwice();
    void failedReportsEndQuietly_data();
    void failedReportsEndQuietly();
    void tokenNeverReachesTheLog();

private:
    // Proves that nothing else is still on its way: the sentinel is reported after the case, and
    // every report (the case's and the sentinel) logs its URL and then its answer.
    void waitForSentinel(int reports);

    FakeMarket m_market;
};

// The order matters: the base path is built without the override, and the override to the fake
// server is set only after that. Built the other way round, the base might not be https, which the
// check in between requires.
void ProcessWebReqireTest::initTestCase()
{
    CommonData::getInstance();
    QVERIFY(m_market.start());
    // Requests are built on the production https base and then pointed at the fake; an earlier
    // test may have left the base of another server behind.
    qunsetenv("TORAVI_SERVER_OVERRIDE");
    CommonData::getInstance()->setBasePath();
    QVERIFY(CommonData::getInstance()->getBasepath(true).startsWith(QLatin1String("https://")));
    qputenv("TORAVI_SERVER_OVERRIDE", m_market.baseUrl().toUtf8());
    CommonMethod::getInstance();
    // The previous handler is kept so that collect() can forward to it and cleanupTestCase() can
    // put it back.
    s_previous = qInstallMessageHandler(collect);
}

// Runs before each data row too, so the counts of requests and lines start at zero for each of
// them.
void ProcessWebReqireTest::init()
{
    m_market.clearRequests();
    m_market.clearScriptedReplies();
    QMutexLocker locker(&s_linesMutex);
    s_lines.clear();
}

void ProcessWebReqireTest::cleanupTestCase()
{
    qInstallMessageHandler(s_previous);
    m_market.stop();
    qunsetenv("TORAVI_SERVER_OVERRIDE");
}

// The parameter counts all reports since init(), the sentinel included. A case with two tokens
// passes 3 and so waits for 6 log lines.
void ProcessWebReqireTest::waitForSentinel(int reports)
{
    handle(kPrefix + QStringLiteral("sentinel/"));
    QVERIFY(TestSupport::waitUntil([this] {
        const QList<FakeRequest> requests = m_market.requestsTo(kInstallFlag);
        return std::count_if(requests.cbegin(),
                             requests.cend(),
                             [](const FakeRequest &r) {
                                 return r.queryValue(QStringLiteral("token"))
                                     == QLatin1String("sentinel");
                             })
            == 2;
    }));
    // The test is for equality: a report too many takes the count past the goal, and the wait
    // fails.
    QVERIFY(TestSupport::waitUntil([reports] { return sendLines() == 2 * reports; }, 8000));
}

void ProcessWebReqireTest::tokensReachTheInstallFlagTwice_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QStringList>("tokens");
    // One slash at the end is taken off, as the row with "abc//" also shows: it leaves "abc/".
    QTest::newRow("trailing slash") << kPrefix + "abc123/" << QStringList {"abc123"};
    QTest::newRow("no trailing slash keeps the token whole")
        << kPrefix + "abc123" << QStringList {"abc123"};
    QTest::newRow("only the last slash goes") << kPrefix + "abc//" << QStringList {"abc/"};
    // One argument can hold several launch URLs; each prefix begins a new token.
    QTest::newRow("two launch URLs in order")
        << kPrefix + "first/" + kPrefix + "second/" << QStringList {"first", "second"};
    // '+', '&', '=', '#' and the blank have a meaning of their own in a URL, so the token has to
    // be encoded to arrive like this.
    QTest::newRow("outside characters arrive unchanged")
        << kPrefix + "a+b&c=d/中 1#x/" << QStringList {"a+b&c=d/中 1#x"};
    // From here on the rows expect no report, and the sentinel's two requests must be the only
    // ones.
    QTest::newRow("restart argument") << "relogon" << QStringList();
    QTest::newRow("empty argument") << "" << QStringList();
    QTest::newRow("argument without the launch prefix") << "abc123/" << QStringList();
    QTest::newRow("prefix in other case") << "QXASSITANT://detectionToken=abc/" << QStringList();
    // Once the slash is gone the token is empty, and an empty token isn't reported.
    QTest::newRow("token of a slash only") << kPrefix + "/" << QStringList();
}

void ProcessWebReqireTest::tokensReachTheInstallFlagTwice()
{
    QFETCH(QString, argument);
    QFETCH(QStringList, tokens);
    handle(argument);
    waitForSentinel(tokens.size() + 1);

    QStringList expected;
    // Each token is expected twice. For "first" and "second" that makes six requests, together
    // with the sentinel's two.
    for (const QString &token : qAsConst(tokens))
        expected << token << token;
    expected << QStringLiteral("sentinel") << QStringLiteral("sentinel");
    QStringList received;
    const QList<FakeRequest> requests = m_market.requestsTo(kInstallFlag);
    for (const FakeRequest &request : requests) {
        QCOMPARE(request.method, QByteArray("GET"));
        // A single query item shows that an '&' inside the token didn't split it into a second
        // parameter.
        QCOMPARE(request.queryItems.size(), 1);
        QCOMPARE(request.header("appName"), QByteArray("zorp"));
        received << request.queryValue(QStringLiteral("token"));
    }
    // The two copies of a report travel on parallel connections: compare as multisets.
    std::sort(expected.begin(), expected.end());
    std::sort(received.begin(), received.end());
    QCOMPARE(received, expected);
}

void ProcessWebReqireTest::failedReportsEndQuietly_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::newRow("server error") << FakeReply::httpStatus(500, "boom");
    QTest::newRow("malformed body") << FakeReply::malformed();
    QTest::newRow("dropped connection") << FakeReply::dropped();
    // The delay of 400 ms is far below the 8 seconds the test waits, so this is a late answer and
    // not a timeout.
    QTest::newRow("slow reply") << FakeReply::asUsual().withDelay(400);
    QTest::newRow("refusal") << FakeReply::contractError(QStringLiteral("E_TOKEN"), "token无效");
}

void ProcessWebReqireTest::failedReportsEndQuietly()
{
    QFETCH(FakeReply, reply);
    // The scripted reply answers both requests of the report, not just the first.
    m_market.setAlwaysReply(kInstallFlag, reply);
    handle(kPrefix + QStringLiteral("tok-1/"));
    QVERIFY(m_market.waitForRequests(kInstallFlag, 2));
    // The second copy's answer, whatever it is, is logged and its reply released: the URL line
    // and the answer line.
    QVERIFY(TestSupport::waitUntil([] { return sendLines() == 2; }, 8000));
    // The sentinel needs the usual answer, so the scripted one has to be cleared before it is
    // sent.
    m_market.clearScriptedReplies();
    // Two reports, the failed one and the sentinel, make four log lines; a retry that was reported
    // again would exceed that.
    waitForSentinel(2);
}

void ProcessWebReqireTest::tokenNeverReachesTheLog()
{
    const QString token = QStringLiteral("SECRET-TOKEN-4711");
    handle(kPrefix + token + QStringLiteral("/"));
    QVERIFY(m_market.waitForRequests(kInstallFlag, 2));
    // Waits for the answer's line as well, since the token could appear there just as in the URL's
    // line.
    QVERIFY(TestSupport::waitUntil([] { return sendLines() == 2; }));
    const QStringList all = lines();
    QVERIFY(!all.isEmpty());
    // Looks at all the lines collected, including those of the network code, and not just at the
    // ones this handler writes.
    for (const QString &line : all)
        QVERIFY2(!line.contains(token), qPrintable(line));
    // The parse step must have logged something, so the token's absence isn't merely due to a
    // missing line.
    QVERIFY(all.first().startsWith(QLatin1String("ProcessWebReqire::parsePramImpl: ")));
}

TORAVI_TEST_CLASS(ProcessWebReqireTest)
#include "ProcessWebReqireTest.moc"
