/*
 * Runs the blocking, threaded and pooled HTTP calls of the network layer against a fake market
 * server and checks what callers get back: bodies, error signals, image files and thread counts. A
 * test scripts replies on the fake, calls a production address that an environment variable
 * redirects to it, then compares the outcome with the fake's request log. The tests share that
 * fake, one cookie jar, one time limit and the global thread count. For that reason init() clears
 * the log, the scripted replies and the cookies, while cleanup() restores the limit and frees held
 * replies.
 */
#include "DistributorCatch.h"
#include "FakeMarket.h"
#include "LoginCookies.h"
#include "app/CommonData.h"
#include "net/APIDistributor.h"
#include "net/APIHepler.h"
#include "net/LimitedAccessManager.h"
#include "net/NetWorkProc.h"
#include "net/NetworkCookie.h"
#include "net/RequestTimeLimit.h"
#include "net/RunnableThread.h"
#include "net/TimeoutEventLoop.h"
#include "tests/support/ShortLimitFor.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMutex>
#include <QNetworkReply>
#include <QRunnable>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <memory>
#include <optional>

namespace {

// A first byte after more than 15 s of silence, still well inside the request layer's 30 s.
const int kLateAnswerMs = 16000;

// The path is appended as it is, so it has to begin with a slash.
QString productionUrl(const QString &path)
{
    // Our own production address: the override points it at the fake.
    return QStringLiteral("https://mer.toravi.example") + path;
}

} // namespace

class SyncApiTest : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs initTestCase() and cleanupTestCase() once, but init() and cleanup() around each
    // test and each data row.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void lateAnswerIsWaitedForOnEveryThread();
    void silentServerEndsAsTheLayersTimeOut_data();
    void silentServerEndsAsTheLayersTimeOut();
    void onlyA302IsFollowed_data();
    void onlyA302IsFollowed();
    void redirectChainStopsAfterTwentyRequests();
    void failuresAreReportedAndGiveAnEmptyBody_data();
    void failuresAreReportedAndGiveAnEmptyBody();
    void errorBodyHoldsTheFailedPage();
    void emptyJarIsFilledWithTheLoginCookiesOnce();
    void callsOfOneIndexNeverOverlap();
    void threadBeyondTwentyDropsItsTaskAndReports();
    void imageDownloadWritesOnlyPictures_data();
    void imageDownloadWritesOnlyPictures();
    void existingImageIsNotFetchedAgain();

private:
    FakeMarket m_market;
    // Deleted with its contents together with the test object. The image tests use different file
    // names, so one test's result cannot satisfy another.
    QTemporaryDir m_dir;
    // Threads that outlive a test: the order-relation wait's thread stays for the whole run.
    int m_threadBaseline = 0;
};

void SyncApiTest::initTestCase()
{
    QVERIFY(m_market.start());
    // Set before the two singletons are fetched, so that anything they do on creation already sees
    // the fake's address.
    qputenv("TORAVI_SERVER_OVERRIDE", m_market.baseUrl().toUtf8());
    NetWorkProc::getInstance();
    APIDistributor::getInstance();
    QVERIFY(m_dir.isValid());
    // RunnableThread::count includes objects that merely exist, started or not. Those waiting for
    // deleteLater() are destroyed here, otherwise they would inflate the baseline.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_threadBaseline = RunnableThread::count.load();
}

void SyncApiTest::init()
{
    // The request counts in the tests are absolute, so each data row has to start with an empty
    // log.
    m_market.clearRequests();
    m_market.clearScriptedReplies();
    NetWorkProc::getInstance()->cookieJar()->setCookies({});
    NetWorkProc::getInstance()->cookieProc();
}

void SyncApiTest::cleanup()
{
    // Runs after a failed test too, so neither a shortened limit nor a reply still held back
    // reaches the next one.
    RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
    m_market.releaseHeld();
}

void SyncApiTest::cleanupTestCase()
{
    m_market.stop();
    // The variable belongs to the whole process, so it is taken out again once the fake has
    // stopped.
    qunsetenv("TORAVI_SERVER_OVERRIDE");
}

// The two background calls start before the blocking one, so the three delays overlap and the test
// takes about 16 s instead of 48 s. get() returns its body directly; the other results come
// through a signal and a callback and are polled for afterwards.
void SyncApiTest::lateAnswerIsWaitedForOnEveryThread()
{
    // The same late server for a call on the GUI thread, a threaded call and a pool download,
    // all waiting at once.
    const QString gui = QStringLiteral("/late/gui");
    const QString threaded = QStringLiteral("/fakeimg/goods/4.png");
    const QString picture = QStringLiteral("/fakeimg/goods/3.png");
    m_market.queueReply(gui, FakeReply::raw("late", "text/plain").withDelay(kLateAnswerMs));
    m_market.queueReply(threaded, FakeReply::asUsual().withDelay(kLateAnswerMs));
    m_market.queueReply(picture, FakeReply::asUsual().withDelay(kLateAnswerMs));
    DistributorCatch<QString> errors(&APIDistributor::requestErrorOccurred);
    DistributorCatch<QString, QImage> images(&APIDistributor::imageComming);
    const QString file = m_dir.filePath(QStringLiteral("late.png"));
    // downloadImageFunction() leaves an existing file alone and sends no request, so the name has
    // to be free.
    QFile::remove(file);
    // Shared ownership lets the callback set the flag even if a failed check has already ended
    // this function.
    auto written = std::make_shared<std::atomic<bool>>(false);
    QElapsedTimer clock;
    clock.start();

    APIHepler::getImage(productionUrl(threaded));
    APIHepler::downloadImage(file, productionUrl(picture), [written](const QString &path) {
        *written = !path.isEmpty() && QFileInfo(path).size() > 0;
    });
    NetworkCookie jar;
    QCOMPARE(APIHepler::get(productionUrl(gui), jar, 1), QByteArray("late"));
    // Shows that the fake really held the answer back; a quicker return would make the rest of the
    // test meaningless.
    QVERIFY(clock.elapsed() >= kLateAnswerMs);
    // The 10 s are slack on top of the 16 s already spent inside get().
    QTRY_COMPARE_WITH_TIMEOUT(images.count(), 1, 10000);
    QVERIFY(!images.last(1).value<QImage>().isNull());
    QTRY_VERIFY_WITH_TIMEOUT(written->load(), 10000);
    QVERIFY(!QImage(file).isNull());
    // Signals queued from other threads are delivered only when events are processed, so a count
    // of zero means little before this.
    QCoreApplication::processEvents();
    QCOMPARE(errors.count(), 0);
}

void SyncApiTest::silentServerEndsAsTheLayersTimeOut_data()
{
    QTest::addColumn<bool>("onGuiThread");
    QTest::newRow("GUI thread") << true;
    // QThread::create() runs the function without calling exec(), so the waiting has to work with
    // nothing but the loop that TimeoutEventLoop runs itself.
    QTest::newRow("thread without an event loop") << false;
}

void SyncApiTest::silentServerEndsAsTheLayersTimeOut()
{
    QFETCH(bool, onGuiThread);
    const QString path = QStringLiteral("/silent");
    m_market.setAlwaysReply(path, FakeReply::held());
    const QString address = m_market.url(path);
    const ShortLimitFor limit(m_market, path, 500);
    struct Result
    {
        bool isTimeout = false;
        int errorCode = 0;
        QString errorString;
        QByteArray body;
    } result;
    // Manager and loop are created inside the lambda so that they belong to the thread that runs
    // it, as Qt network objects must be used from their own thread. The outcome is copied into
    // result before the loop is destroyed. In the threaded case the test reads result only after
    // thread->wait() has succeeded, so the two threads never touch it at once.
    const auto wait = [&result, address] {
        LimitedAccessManager manager;
        TimeoutEventLoop loop(manager.get(QNetworkRequest(QUrl(address))));
        loop.exec();
        result = {loop.isTimeout, loop.errorCode, loop.errorString, loop.replyData};
    };
    QElapsedTimer clock;
    clock.start();
    if (onGuiThread) {
        wait();
    } else {
        std::unique_ptr<QThread> thread(QThread::create(wait));
        thread->start();
        QVERIFY(thread->wait(20000));
    }
    // The usual limit is 30 s, so ending within 10 s shows that the shortened one was in force.
    QVERIFY(clock.elapsed() < 10000);
    QVERIFY(result.isTimeout);
    QCOMPARE(result.errorCode, int(QNetworkReply::TimeoutError));
    QVERIFY2(result.errorString.startsWith(QStringLiteral("url = ") + address),
             qPrintable(result.errorString));
    QVERIFY2(result.errorString.contains(RequestTimeLimit::failureText()),
             qPrintable(result.errorString));
    QVERIFY(result.body.isEmpty());
    // A single request shows that running into the limit does not trigger a retry.
    QCOMPARE(m_market.requestCount(path), 1);
}

// The body column tells where the call has to end: at the target's text for 302, at the redirect
// page's own text for the other codes.
void SyncApiTest::onlyA302IsFollowed_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("302") << 302 << QByteArray("arrived");
    QTest::newRow("301") << 301 << QByteArray("moved");
    QTest::newRow("303") << 303 << QByteArray("moved");
    QTest::newRow("307") << 307 << QByteArray("moved");
}

void SyncApiTest::onlyA302IsFollowed()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    FakeReply redirect = FakeReply::redirect(m_market.url(QStringLiteral("/target")), status);
    // The redirect page and its target carry different text, so the returned body shows which of
    // them the call ended on.
    redirect.body = "moved";
    m_market.queueReply(QStringLiteral("/moved"), redirect);
    m_market.queueReply(QStringLiteral("/target"), FakeReply::raw("arrived", "text/plain"));
    QSignalSpy errors(APIDistributor::getInstance(), &APIDistributor::requestErrorOccurred);
    NetworkCookie jar;
    QCOMPARE(APIHepler::get(productionUrl(QStringLiteral("/moved")), jar, 1), body);
    QCOMPARE(m_market.requestCount(QStringLiteral("/target")), status == 302 ? 1 : 0);
    QCoreApplication::processEvents();
    // A redirect that is not followed counts as an ordinary answer, so no error is reported for
    // it.
    QCOMPARE(errors.count(), 0);
}

void SyncApiTest::redirectChainStopsAfterTwentyRequests()
{
    // The handler is stored in the fake and may outlive this function, so it shares ownership of
    // the counter.
    auto served = std::make_shared<std::atomic<int>>(0);
    const QString base = m_market.baseUrl();
    m_market.setPrefixHandler(
        "GET", QStringLiteral("/chain/"), [base, served](const FakeRequest &) {
            // Each answer points to an address not used before: the request for /chain/0 raises
            // the counter to 1 and is sent on to /chain/1, and so on. Only a limit on the number
            // of requests can end the chain, not the detection of a repeated address.
            const int next = ++*served;
            return FakeReply::redirect(base + QStringLiteral("/chain/%1").arg(next));
        });
    QSignalSpy errors(APIDistributor::getInstance(), &APIDistributor::requestErrorOccurred);
    QByteArray errorBody;
    QCOMPARE(APIHepler::get(productionUrl(QStringLiteral("/chain/0")), errorBody, 1), QByteArray());
    // The first request counts towards the limit. Number twenty asks for /chain/19 and is sent on
    // to /chain/20, which is never requested.
    QCOMPARE(served->load(), 20);
    QCOMPARE(m_market.requests().size(), 20);
    QCoreApplication::processEvents();
    // Giving up on the chain yields an empty body but no error signal, unlike the failures in the
    // next test.
    QCOMPARE(errors.count(), 0);
}

void SyncApiTest::failuresAreReportedAndGiveAnEmptyBody_data()
{
    // Two of the kinds end without any HTTP status and report 0. The silent row therefore also
    // demands the time-out text, which sets it apart from a dropped connection.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("errorForm");
    QTest::newRow("HTTP 500") << "500"
                              << "httpstatus = 500";
    QTest::newRow("dropped connection") << "drop"
                                        << "httpstatus = 0";
    QTest::newRow("silent server") << "silent"
                                   << "httpstatus = 0, error = " + RequestTimeLimit::failureText();
}

void SyncApiTest::failuresAreReportedAndGiveAnEmptyBody()
{
    QFETCH(QString, kind);
    QFETCH(QString, errorForm);
    const QString path = QStringLiteral("/fails");
    // The drop is set for every request on the path, so a repeated attempt would meet it as well;
    // the other two kinds are queued as single replies.
    if (kind == QLatin1String("500"))
        m_market.queueReply(path, FakeReply::httpStatus(500, "server broke"));
    else if (kind == QLatin1String("drop"))
        m_market.setAlwaysReply(path, FakeReply::dropped());
    else
        m_market.queueReply(path, FakeReply::held());
    // The optional keeps the short limit alive until the function ends. A plain local inside the
    // if would be gone before the request is sent.
    std::optional<ShortLimitFor> limit;
    if (kind == QLatin1String("silent"))
        limit.emplace(m_market, path, 500);

    QSignalSpy errors(APIDistributor::getInstance(), &APIDistributor::requestErrorOccurred);
    NetworkCookie jar;
    QCOMPARE(APIHepler::get(productionUrl(path), jar, 1), QByteArray());
    // The signal may be delivered after get() has returned, hence the polling. A count of one also
    // rules out a double report.
    QTRY_COMPARE(errors.count(), 1);
    const QString text = errors.first().first().toString();
    // The text names the address really requested, which is the fake's and not the production
    // address passed in.
    QVERIFY2(text.startsWith(QStringLiteral("url = ") + m_market.url(path)), qPrintable(text));
    QVERIFY2(text.contains(errorForm), qPrintable(text));
}

void SyncApiTest::errorBodyHoldsTheFailedPage()
{
    m_market.queueReply(QStringLiteral("/page"), FakeReply::httpStatus(404, "no such page"));
    QByteArray errorBody;
    // With a byte array as second argument, the return value stays empty on a failure and the page
    // sent with the error lands in that array.
    QCOMPARE(APIHepler::get(productionUrl(QStringLiteral("/page")), errorBody, 1), QByteArray());
    QCOMPARE(errorBody, QByteArray("no such page"));

    // After a redirect the failed page is not the first request's.
    m_market.queueReply(QStringLiteral("/hop"),
                        FakeReply::redirect(m_market.url(QStringLiteral("/page"))));
    m_market.queueReply(QStringLiteral("/page"), FakeReply::httpStatus(404, "no such page"));
    QByteArray secondBody;
    QCOMPARE(APIHepler::get(productionUrl(QStringLiteral("/hop")), secondBody, 1), QByteArray());
    // The same 404 page filled errorBody above; reached through a redirect, it is not handed over.
    QCOMPARE(secondBody, QByteArray());
}

void SyncApiTest::emptyJarIsFilledWithTheLoginCookiesOnce()
{
    // Has to come before the first get(), because the empty jar is filled from these cookies
    // during that call.
    setLoginCookies(m_market.loginCookies());
    const QString path = QStringLiteral("/cookies");
    m_market.setAlwaysReply(path, FakeReply::raw("ok", "text/plain"));

    NetworkCookie jar;
    QCOMPARE(APIHepler::get(productionUrl(path), jar, 1), QByteArray("ok"));
    FakeRequest first = m_market.lastRequest(path);
    // Relies on the fake listing kvrTGC as the first of its login cookies.
    QCOMPARE(first.cookie(QStringLiteral("kvrTGC")),
             QString::fromUtf8(m_market.loginCookies().first().value()));
    QCOMPARE(first.header("clientBrand"), QByteArray("Vesmor"));
    QCOMPARE(first.header("User-Agent"), QByteArray("ZiVeruzivoZaZizovu"));

    // A jar that holds a cookie keeps it; the login cookies are not poured in again.
    QNetworkCookie own("own", "1");
    // Domain and path have to match the fake's address, otherwise the jar would not offer the
    // cookie for this request.
    own.setDomain(QStringLiteral("127.0.0.1"));
    own.setPath(QStringLiteral("/"));
    jar.setCookies({own});
    QCOMPARE(APIHepler::get(productionUrl(path), jar, 1), QByteArray("ok"));
    const FakeRequest second = m_market.lastRequest(path);
    // The whole list of names is compared, so a login cookie that was added again or left over
    // from the first call would fail here.
    QCOMPARE(second.cookies.keys(), QStringList {QStringLiteral("own")});

    // The byte-array form sends no cookies at all.
    QByteArray errorBody;
    QCOMPARE(APIHepler::get(productionUrl(path), errorBody, 1), QByteArray("ok"));
    QVERIFY(m_market.lastRequest(path).cookies.isEmpty());
}

void SyncApiTest::callsOfOneIndexNeverOverlap()
{
    const QString path = QStringLiteral("/serial");
    // The delay keeps each call open long enough for calls that are allowed to overlap to meet.
    m_market.setAlwaysReply(path, FakeReply::raw("ok", "text/plain").withDelay(400));
    // active is the number of tasks currently inside the call, maxActive the highest number seen
    // at once, done the number finished.
    std::atomic<int> active {0};
    std::atomic<int> maxActive {0};
    std::atomic<int> done {0};
    const auto startCall = [&](int index) {
        auto *thread = new RunnableThread;
        // Nobody else owns the thread object. Its deletion after finishing is what lets the thread
        // count fall back to the baseline.
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        thread->index = index;
        thread->task = QRunnable::create([&, path] {
            const int now = ++active;
            int seen = maxActive.load();
            // Raises maxActive without losing a higher value from another thread. A failed
            // exchange reloads seen, so if one task has stored 2, a task holding 1 reads the 2 and
            // leaves the loop.
            while (now > seen && !maxActive.compare_exchange_weak(seen, now)) { }
            QByteArray errorBody;
            APIHepler::get(productionUrl(path), errorBody, 1);
            // active falls before done rises, so once done has reached its target no task is still
            // counted as active and the counters can be reused.
            --active;
            ++done;
        });
        thread->start();
    };
    for (int i = 0; i < 3; ++i)
        startCall(4242);
    QTRY_COMPARE_WITH_TIMEOUT(done.load(), 3, 10000);
    QCOMPARE(maxActive.load(), 1);

    // Different indexes run side by side.
    maxActive = 0;
    done = 0;
    startCall(4243);
    startCall(4244);
    QTRY_COMPARE_WITH_TIMEOUT(done.load(), 2, 10000);
    // Reaching 2 requires both calls to have been open at the same moment.
    QCOMPARE(maxActive.load(), 2);
    // Waits until the finished threads are really deleted, so the next test finds the count it
    // expects.
    QTRY_COMPARE(RunnableThread::count.load(), m_threadBaseline);
}

void SyncApiTest::threadBeyondTwentyDropsItsTaskAndReports()
{
    // The loop below starts at the baseline, so a thread left over from an earlier test would fill
    // more places than intended.
    QTRY_COMPARE(RunnableThread::count.load(), m_threadBaseline);
    std::vector<std::unique_ptr<RunnableThread>> idle;
    // Creating the objects is enough to take up the places; they are never started. With a
    // baseline of 1 and a limit of 20, i runs from 1 to 19, and the thread declared below is
    // number twenty-one.
    for (int i = m_threadBaseline; i < RunnableThread::maxThreads; ++i)
        idle.push_back(std::make_unique<RunnableThread>());

    std::atomic<bool> ran {false};
    std::atomic<bool> told {false};
    RunnableThread thread;
    thread.index = 77;
    thread.task = QRunnable::create([&] { ran = true; });
    thread.discarded = [&] {
        told = true;
    };
    // Connected before start(), so that a thread which finishes at once is not missed.
    QSignalSpy finished(&thread, &QThread::finished);
    thread.start();
    QVERIFY(finished.wait());
    QVERIFY(!ran);
    QVERIFY(told);
    // The dropped task is also cleared from the thread, which is then given a new one and started
    // again below.
    QVERIFY(!thread.task);

    // At twenty the task runs.
    idle.pop_back();
    // Destroying one idle object lowers the count, so the same thread now falls within the limit.
    thread.task = QRunnable::create([&] { ran = true; });
    thread.start();
    QVERIFY(finished.wait());
    QVERIFY(ran);
}

void SyncApiTest::imageDownloadWritesOnlyPictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("written");
    // The row name also becomes the file name, so row names have to differ and be valid in a path.
    QTest::newRow("picture") << "/fakeimg/goods/1.png" << true;
    QTest::newRow("error page") << "/fakeimg/upload/missing.png" << false;
    QTest::newRow("server error") << "/broken.png" << false;
}

void SyncApiTest::imageDownloadWritesOnlyPictures()
{
    QFETCH(QString, path);
    QFETCH(bool, written);
    m_market.setAlwaysReply(QStringLiteral("/broken.png"),
                            FakeReply::httpStatus(500, "<html>server error</html>"));
    const QString file = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".png");
    QFile::remove(file);

    QMutex mutex;
    QStringList results;
    APIHepler::downloadImage(file, productionUrl(path), [&](const QString &result) {
        // The callback may run on a pool thread while the test polls, so both sides take the
        // mutex. The polling lambda holds it only to read the size, which lets the callback in
        // between two polls.
        QMutexLocker locker(&mutex);
        results << result;
    });
    QTRY_COMPARE(([&] {
                     QMutexLocker locker(&mutex);
                     return results.size();
                 }()),
                 1);
    // The callback comes on success and on failure alike: with the file's path when a picture was
    // written, with an empty string otherwise.
    QCOMPARE(results.first(), written ? file : QString());
    QCOMPARE(QFile::exists(file), written);
    if (written)
        QVERIFY(!QImage(file).isNull());
}

void SyncApiTest::existingImageIsNotFetchedAgain()
{
    const QString file = m_dir.filePath(QStringLiteral("kept.png"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // The content is not a picture, so the file's existence alone has to prevent the download, and
    // an overwrite would show in the final comparison.
    out.write("old");
    out.close();
    QString result;
    // Called directly instead of through the pool, so the result can be checked straight away. The
    // false return does not stand for a failure here, since the callback still receives the path
    // of the existing file.
    QVERIFY(!downloadImageFunction(file,
                                   productionUrl(QStringLiteral("/fakeimg/goods/2.png")),
                                   [&](const QString &path) { result = path; }));
    QCOMPARE(result, file);
    QVERIFY(m_market.requests().isEmpty());
    QCOMPARE(TestSupport::readFile(file), QStringLiteral("old"));

    // Without a URL nothing happens, not even the callback.
    bool called = false;
    // No file of this name exists, so the shortcut for existing files cannot be what ends the
    // call.
    QVERIFY(!downloadImageFunction(m_dir.filePath(QStringLiteral("none.png")),
                                   QString(),
                                   [&](const QString &) { called = true; }));
    QVERIFY(!called);
}

TORAVI_TEST_CLASS(SyncApiTest)
#include "SyncApiTest.moc"
