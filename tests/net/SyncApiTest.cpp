#include "FakeMarket.h"
#include "IdleTicks.h"
#include "LoginCookies.h"
#include "app/CommonData.h"
#include "net/APIDistributor.h"
#include "net/APIHepler.h"
#include "net/NetWorkProc.h"
#include "net/NetworkCookie.h"
#include "net/RunnableThread.h"
#include "net/TimeoutEventLoop.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRunnable>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <memory>

namespace {


// Fires the three idle ticks of every synchronous wait at once instead of waiting 15 s.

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
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void idleReplyIsGivenUpAtTheThirdTick();
    void progressBetweenTicksKeepsWaiting();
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
    QTemporaryDir m_dir;
    // Threads that outlive a test: the order-relation wait's thread stays for the whole run.
    int m_threadBaseline = 0;
};

void SyncApiTest::initTestCase()
{
    QVERIFY(m_market.start());
    qputenv("TORAVI_SERVER_OVERRIDE", m_market.baseUrl().toUtf8());
    NetWorkProc::getInstance();
    APIDistributor::getInstance();
    QVERIFY(m_dir.isValid());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_threadBaseline = RunnableThread::count.load();
}

void SyncApiTest::init()
{
    m_market.clearRequests();
    m_market.clearScriptedReplies();
    NetWorkProc::getInstance()->cookieJar()->setCookies({});
    NetWorkProc::getInstance()->cookieProc();
}

void SyncApiTest::cleanup()
{
    TimeoutEventLoop::setStartHook({});
}

void SyncApiTest::cleanupTestCase()
{
    m_market.stop();
    qunsetenv("TORAVI_SERVER_OVERRIDE");
}

void SyncApiTest::idleReplyIsGivenUpAtTheThirdTick()
{
    m_market.queueReply(QStringLiteral("/idle"), FakeReply::asUsual().withDelay(60000));
    QNetworkAccessManager manager;
    QNetworkReply *reply
        = manager.get(QNetworkRequest(QUrl(m_market.url(QStringLiteral("/idle")))));
    TimeoutEventLoop loop(reply);
    loop.setTimeoutWaitSeconds(5);
    int ticks = 0;
    // Two ticks pass with the initial values; the third gives up.
    QTimer::singleShot(0, &loop, [&] {
        QCOMPARE(loop.tickTimer()->interval(), 5000);
        QVERIFY(loop.tickTimer()->isActive());
        for (; ticks < 2; ++ticks) {
            loop.on_timeOut();
            QVERIFY(!loop.isTimeout);
        }
        ++ticks;
        loop.on_timeOut();
    });
    loop.exec();
    QCOMPARE(ticks, 3);
    QVERIFY(loop.isTimeout);
    QVERIFY(loop.errorCode != 0);
    QVERIFY(loop.errorString.startsWith(QStringLiteral("url = ") + m_market.url("/idle")));
    QVERIFY(!loop.tickTimer()->isActive());
}

void SyncApiTest::progressBetweenTicksKeepsWaiting()
{
    m_market.queueReply(QStringLiteral("/trickle"), FakeReply::asUsual().withDelay(60000));
    QNetworkAccessManager manager;
    QNetworkReply *reply
        = manager.get(QNetworkRequest(QUrl(m_market.url(QStringLiteral("/trickle")))));
    TimeoutEventLoop loop(reply);
    bool gaveUpEarly = false;
    QTimer::singleShot(0, &loop, [&] {
        // A few bytes between every two ticks, ten times over.
        for (int i = 1; i <= 10; ++i) {
            loop.on_timeOut();
            loop.on_downloadProgress(i * 3, -1);
            loop.on_timeOut();
            loop.on_uploadProgress(i, i);
            gaveUpEarly = gaveUpEarly || loop.isTimeout;
        }
        loop.on_timeOut();
        loop.on_timeOut();
        loop.on_timeOut();
    });
    loop.exec();
    QVERIFY(!gaveUpEarly);
    QVERIFY(loop.isTimeout);
}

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
    redirect.body = "moved";
    m_market.queueReply(QStringLiteral("/moved"), redirect);
    m_market.queueReply(QStringLiteral("/target"), FakeReply::raw("arrived", "text/plain"));
    QSignalSpy errors(APIDistributor::getInstance(), &APIDistributor::requestErrorOccurred);
    NetworkCookie jar;
    QCOMPARE(APIHepler::get(productionUrl(QStringLiteral("/moved")), jar, 1), body);
    QCOMPARE(m_market.requestCount(QStringLiteral("/target")), status == 302 ? 1 : 0);
    QCoreApplication::processEvents();
    QCOMPARE(errors.count(), 0);
}

void SyncApiTest::redirectChainStopsAfterTwentyRequests()
{
    auto served = std::make_shared<std::atomic<int>>(0);
    const QString base = m_market.baseUrl();
    m_market.setPrefixHandler(
        "GET", QStringLiteral("/chain/"), [base, served](const FakeRequest &) {
            const int next = ++*served;
            return FakeReply::redirect(base + QStringLiteral("/chain/%1").arg(next));
        });
    QSignalSpy errors(APIDistributor::getInstance(), &APIDistributor::requestErrorOccurred);
    QByteArray errorBody;
    QCOMPARE(APIHepler::get(productionUrl(QStringLiteral("/chain/0")), errorBody, 1), QByteArray());
    QCOMPARE(served->load(), 20);
    QCOMPARE(m_market.requests().size(), 20);
    QCoreApplication::processEvents();
    QCOMPARE(errors.count(), 0);
}

void SyncApiTest::failuresAreReportedAndGiveAnEmptyBody_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("errorForm");
    QTest::newRow("HTTP 500") << "500"
                              << "httpstatus = 500";
    QTest::newRow("dropped connection") << "drop"
                                        << "httpstatus = 0";
    QTest::newRow("slow reply") << "slow"
                                << "url = ";
}

void SyncApiTest::failuresAreReportedAndGiveAnEmptyBody()
{
    QFETCH(QString, kind);
    QFETCH(QString, errorForm);
    const QString path = QStringLiteral("/fails");
    if (kind == QLatin1String("500"))
        m_market.queueReply(path, FakeReply::httpStatus(500, "server broke"));
    else if (kind == QLatin1String("drop"))
        m_market.setAlwaysReply(path, FakeReply::dropped());
    else
        m_market.queueReply(path, FakeReply::asUsual().withDelay(60000));
    if (kind == QLatin1String("slow"))
        TimeoutEventLoop::setStartHook(idleTicksOnceReceived(&m_market));

    QSignalSpy errors(APIDistributor::getInstance(), &APIDistributor::requestErrorOccurred);
    NetworkCookie jar;
    QCOMPARE(APIHepler::get(productionUrl(path), jar, 1), QByteArray());
    QTRY_COMPARE(errors.count(), 1);
    const QString text = errors.first().first().toString();
    QVERIFY2(text.startsWith(QStringLiteral("url = ") + m_market.url(path)), qPrintable(text));
    QVERIFY2(text.contains(errorForm), qPrintable(text));
}

void SyncApiTest::errorBodyHoldsTheFailedPage()
{
    m_market.queueReply(QStringLiteral("/page"), FakeReply::httpStatus(404, "no such page"));
    QByteArray errorBody;
    QCOMPARE(APIHepler::get(productionUrl(QStringLiteral("/page")), errorBody, 1), QByteArray());
    QCOMPARE(errorBody, QByteArray("no such page"));

    // After a redirect the failed page is not the first request's.
    m_market.queueReply(QStringLiteral("/hop"),
                        FakeReply::redirect(m_market.url(QStringLiteral("/page"))));
    m_market.queueReply(QStringLiteral("/page"), FakeReply::httpStatus(404, "no such page"));
    QByteArray secondBody;
    QCOMPARE(APIHepler::get(productionUrl(QStringLiteral("/hop")), secondBody, 1), QByteArray());
    QCOMPARE(secondBody, QByteArray());
}

void SyncApiTest::emptyJarIsFilledWithTheLoginCookiesOnce()
{
    setLoginCookies(m_market.loginCookies());
    const QString path = QStringLiteral("/cookies");
    m_market.setAlwaysReply(path, FakeReply::raw("ok", "text/plain"));

    NetworkCookie jar;
    QCOMPARE(APIHepler::get(productionUrl(path), jar, 1), QByteArray("ok"));
    FakeRequest first = m_market.lastRequest(path);
    QCOMPARE(first.cookie(QStringLiteral("kvrTGC")),
             QString::fromUtf8(m_market.loginCookies().first().value()));
    QCOMPARE(first.header("clientBrand"), QByteArray("Vesmor"));
    QCOMPARE(first.header("User-Agent"), QByteArray("ZiVeruzivoZaZizovu"));

    // A jar that holds a cookie keeps it; the login cookies are not poured in again.
    QNetworkCookie own("own", "1");
    own.setDomain(QStringLiteral("127.0.0.1"));
    own.setPath(QStringLiteral("/"));
    jar.setCookies({own});
    QCOMPARE(APIHepler::get(productionUrl(path), jar, 1), QByteArray("ok"));
    const FakeRequest second = m_market.lastRequest(path);
    QCOMPARE(second.cookies.keys(), QStringList {QStringLiteral("own")});

    // The byte-array form sends no cookies at all.
    QByteArray errorBody;
    QCOMPARE(APIHepler::get(productionUrl(path), errorBody, 1), QByteArray("ok"));
    QVERIFY(m_market.lastRequest(path).cookies.isEmpty());
}

void SyncApiTest::callsOfOneIndexNeverOverlap()
{
    const QString path = QStringLiteral("/serial");
    m_market.setAlwaysReply(path, FakeReply::raw("ok", "text/plain").withDelay(400));
    std::atomic<int> active {0};
    std::atomic<int> maxActive {0};
    std::atomic<int> done {0};
    const auto startCall = [&](int index) {
        auto *thread = new RunnableThread;
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        thread->index = index;
        thread->task = QRunnable::create([&, path] {
            const int now = ++active;
            int seen = maxActive.load();
            while (now > seen && !maxActive.compare_exchange_weak(seen, now)) { }
            QByteArray errorBody;
            APIHepler::get(productionUrl(path), errorBody, 1);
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
    QCOMPARE(maxActive.load(), 2);
    QTRY_COMPARE(RunnableThread::count.load(), m_threadBaseline);
}

void SyncApiTest::threadBeyondTwentyDropsItsTaskAndReports()
{
    QTRY_COMPARE(RunnableThread::count.load(), m_threadBaseline);
    std::vector<std::unique_ptr<RunnableThread>> idle;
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
    QSignalSpy finished(&thread, &QThread::finished);
    thread.start();
    QVERIFY(finished.wait());
    QVERIFY(!ran);
    QVERIFY(told);
    QVERIFY(!thread.task);

    // At twenty the task runs.
    idle.pop_back();
    thread.task = QRunnable::create([&] { ran = true; });
    thread.start();
    QVERIFY(finished.wait());
    QVERIFY(ran);
}

void SyncApiTest::imageDownloadWritesOnlyPictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("written");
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
        QMutexLocker locker(&mutex);
        results << result;
    });
    QTRY_COMPARE(([&] {
                     QMutexLocker locker(&mutex);
                     return results.size();
                 }()),
                 1);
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
    out.write("old");
    out.close();
    QString result;
    QVERIFY(!downloadImageFunction(file,
                                   productionUrl(QStringLiteral("/fakeimg/goods/2.png")),
                                   [&](const QString &path) { result = path; }));
    QCOMPARE(result, file);
    QVERIFY(m_market.requests().isEmpty());
    QCOMPARE(TestSupport::readFile(file), QStringLiteral("old"));

    // Without a URL nothing happens, not even the callback.
    bool called = false;
    QVERIFY(!downloadImageFunction(m_dir.filePath(QStringLiteral("none.png")),
                                   QString(),
                                   [&](const QString &) { called = true; }));
    QVERIFY(!called);
}

TORAVI_TEST_CLASS(SyncApiTest)
#include "SyncApiTest.moc"
