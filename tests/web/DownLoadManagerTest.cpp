/*
 * Runs DownLoadManager against a local FakeMarket server and checks what lands on disk, which
 * requests were sent and what the finished signal said. A download's URL is built from a road, a
 * size and a name, and the road picks how the server answers; a test that needs an unusual answer
 * queues a FakeReply for the path before it starts the download. Bytes arrive in a file named
 * after the target plus ".download", which gets its final name on success and is the source of a
 * later resume. The tests share one server and one folder, so init() empties the folder, the
 * recorded requests and the cookie jar between them. Limits that hold for the whole process are
 * put back by the test that changes them.
 */
#include "web/DownLoadManager.h"
#include "app/CommonData.h"
#include "app/CommonUtils.h"
#include "net/BodyLimit.h"
#include "net/NetWorkProc.h"
#include "net/NetworkCookie.h"
#include "net/RequestTimeLimit.h"
#include "tests/fakemarket/DownloadRoutes.h"
#include "tests/fakemarket/FakeMarket.h"
#include "tests/support/RoadTimers.h"
#include "tests/support/ShortLimitFor.h"
#include "tests/support/TestSupport.h"
#include "web/webDownloadAccess.h"
#include "web/webDownloadRecord.h"

#include <QDir>
#include <QFile>
#include <QNetworkCookie>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTextCodec>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// A global because a Qt message handler is a plain function and cannot carry state. Tests clear it
// just before they install collectLog().
QStringList g_log;

// While installed it replaces the previous handler, so messages logged meanwhile are collected
// here and not printed.
void collectLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_log.append(message);
}

// Truncates first, so the file holds exactly the given bytes. A QVERIFY that fails in here marks
// the test as failed but returns from this helper only; the calling test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, so a missing target shows up as a failed comparison
// with the expected content.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// One object serves the whole class: Qt Test calls initTestCase() once, init() before every test
// function and every data row, and cleanupTestCase() at the end. A slot ending in _data supplies
// the rows for the slot of the same name.
class DownLoadManagerTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void freshDownloadIsWholeAndRenamed();
    void resumeAnswers_data();
    void resumeAnswers();
    void relativeRedirectsAreFollowedWithoutTheirBodies();
    void redirectCapIsAFailure();
    void cookiesAreNotSentToPlainHttpElsewhere();
    void refusalWritesNothing();
    void slowAnswerIsWaitedForUntilItsRequestEnds();
    void silentDownloadEndsByTheRequestLayerAndTheNextStartResumes();
    void tricklingDownloadEndsAtTheLowSpeedLimit();
    void bodyPastItsLengthIsGivenUp_data();
    void bodyPastItsLengthIsGivenUp();
    void fullDiskEndsTheDownloadAndSaysSo();
    void dispositionNames_data();
    void dispositionNames();
    void nameFromReplyStaysInTheDownloadFolder();
    void logCarriesNoQuery();

private:
    // The query has to be percent-encoded by the caller, since strict mode does not repair a
    // malformed one. It is not part of the path that DownloadRoutes::path() gives, so requests are
    // still looked up by road, size and name alone.
    QUrl fileUrl(const QString &road, qint64 size, const QString &name, const QString &query = {})
    {
        QUrl url(m_market.url(DownloadRoutes::path(road, size, name)));
        if (!query.isEmpty())
            url.setQuery(query, QUrl::StrictMode);
        return url;
    }
    // Runs a download to its end; the result is the finished signal's value.
    bool run(DownLoadManager &manager)
    {
        QSignalSpy finished(&manager, &DownLoadManager::signalDownloadFinished);
        manager.startDownload();
        // wait() only sees signals that arrive after it is called. False therefore stands for
        // three outcomes: no signal within 20 s, more than one signal, or a download that reported
        // failure. Tests that expect false check something else as well to tell these apart.
        if (!finished.wait(20000) || finished.count() != 1)
            return false;
        return finished.first().first().toBool();
    }

    FakeMarket m_market;
    // Read once in initTestCase(). init() deletes the files in it but leaves subfolders alone.
    QString m_folder;
};

namespace {
// Files of this process may grow to the given size only, as on a disk that is full: writes past
// it fail (with the signal that would end the process ignored).
class FileSizeLimit
{
public:
    // The limit applies to every file the process writes, not just the download, so an object of
    // this class should live only around the run it is meant for.
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_set = getrlimit(RLIMIT_FSIZE, &m_previous) == 0;
        // The signal is ignored before the limit goes down, and the destructor raises the limit
        // before it puts the handler back. At no point is the low limit in force with the default
        // action, which would end the process; a write past the limit just returns an error.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_previous;
        // Only the soft limit changes. The hard limit is copied from the previous values, and a
        // process may raise its soft limit again up to the hard one, which is what lets the
        // destructor undo this.
        small.rlim_cur = bytes;
        // If the old limit could not be read, the short circuit skips setrlimit() and isSet()
        // stays false.
        m_set = m_set && setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // To be checked before the download starts: without the limit the test would run under
    // ordinary conditions and prove nothing.
    bool isSet() const { return m_set; }

private:
    rlimit m_previous {};
    void (*m_oldHandler)(int) = nullptr;
    bool m_set = false;
};
} // namespace

// The server starts first because its base URL goes into the environment, from where the code
// under test takes its server address.
void DownLoadManagerTest::initTestCase()
{
    QVERIFY(m_market.start());
    qputenv("TORAVI_SERVER_OVERRIDE", m_market.baseUrl().toUtf8());
    userinfo_t info;
    info.userName = QStringLiteral("web_shop");
    CommonData::getInstance()->setUserInfo(info);
    m_folder = CommonUtils::getDownloadDirpath();
    // mkpath() also succeeds when the folder is already there, so a second run in the same home
    // works.
    QVERIFY(QDir().mkpath(m_folder));
}

void DownLoadManagerTest::cleanupTestCase()
{
    qunsetenv("TORAVI_SERVER_OVERRIDE");
    m_market.stop();
}

// A leftover ".download" file would turn the next fresh download into a resume, and a leftover
// target would change the name that a reply's file gets.
void DownLoadManagerTest::init()
{
    QDir folder(m_folder);
    for (const QString &name : folder.entryList(QDir::Files))
        folder.remove(name);
    m_market.clearRequests();
    NetWorkProc::getInstance()->cookieJar()->setCookies({});
}

void DownLoadManagerTest::freshDownloadIsWholeAndRenamed()
{
    const qint64 size = 300 * 1024;
    const QString target = m_folder + QStringLiteral("/fresh.bin");
    DownLoadManager manager;
    manager.setDownloadInfo(
        fileUrl(QStringLiteral("range"), size, QStringLiteral("fresh.bin")), target, false);
    QSignalSpy progress(&manager, &DownLoadManager::signalDownloadProcess);
    QVERIFY(run(manager));
    QCOMPARE(readAll(target), DownloadRoutes::content(size));
    QVERIFY(!QFile::exists(target + QStringLiteral(".download")));
    const QString path
        = DownloadRoutes::path(QStringLiteral("range"), size, QStringLiteral("fresh.bin"));
    QCOMPARE(m_market.requestCount(path), 1);
    // There was no partial file, so there is no offset to ask for.
    QVERIFY(!m_market.lastRequest(path).hasHeader("Range"));
    QVERIFY(!progress.isEmpty());
    // The last notice has to report the end: 0 in its second argument and 100 percent in its
    // third.
    QCOMPARE(progress.last().at(1).toLongLong(), 0LL);
    QCOMPARE(progress.last().at(2).toInt(), 100);
}

// The road selects the server's behaviour, partial is what already lies in the ".download" file,
// and requests is how many requests the manager may need in total.
void DownLoadManagerTest::resumeAnswers_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QByteArray>("partial");
    QTest::addColumn<int>("requests");
    // The least that any progress notice may show. With 1000 of 4000 bytes on disk a continued
    // download starts at 25 percent; rows with 0 only rule out negative values.
    QTest::addColumn<int>("lowestPercentage");

    const QByteArray file = DownloadRoutes::content(4000);
    // 206 from the offset: appended, the 1000 bytes count as received.
    QTest::newRow("206 continues") << "range" << file.left(1000) << 1 << 25;
    // The server sends it all: the partial file starts over instead of doubling.
    QTest::newRow("200 restarts") << "full" << file.left(1000) << 1 << 0;
    // Nothing is left to fetch: the partial file is the file.
    QTest::newRow("416 at the end") << "range" << file << 1 << 0;
    // The server refuses the range of a partial file that is not the file: fetched again.
    QTest::newRow("416 restarts") << "gone" << QByteArray(1000, 'x') << 2 << 0;
    // A range from elsewhere would corrupt the file: fetched again without one.
    QTest::newRow("206 elsewhere restarts") << "skew" << file.left(1000) << 2 << 0;
}

void DownLoadManagerTest::resumeAnswers()
{
    QFETCH(QString, road);
    QFETCH(QByteArray, partial);
    QFETCH(int, requests);
    QFETCH(int, lowestPercentage);

    const QString target = m_folder + QStringLiteral("/resume.bin");
    // The partial file has to be in place before the start, as its size becomes the offset of the
    // first request.
    writeFile(target + QStringLiteral(".download"), partial);
    DownLoadManager manager;
    manager.setDownloadInfo(fileUrl(road, 4000, QStringLiteral("resume.bin")), target, false);
    QSignalSpy progress(&manager, &DownLoadManager::signalDownloadProcess);
    QVERIFY(run(manager));
    QCOMPARE(readAll(target), DownloadRoutes::content(4000));
    QVERIFY(!QFile::exists(target + QStringLiteral(".download")));

    const QList<FakeRequest> sent
        = m_market.requestsTo(DownloadRoutes::path(road, 4000, QStringLiteral("resume.bin")));
    QCOMPARE(sent.size(), requests);
    // The offset is the partial size: 1000 bytes on disk ask for "bytes=1000-". In the row with
    // the whole file it is "bytes=4000-", one past the last byte 3999, which is why the server
    // answers 416 there.
    QCOMPARE(sent.first().header("Range"), "bytes=" + QByteArray::number(partial.size()) + "-");
    // The second request must ask for the whole file; repeating the range would only bring the
    // same unusable answer again.
    if (requests > 1)
        QVERIFY(!sent.last().hasHeader("Range"));
    for (const QList<QVariant> &notice : qAsConst(progress))
        QVERIFY2(notice.at(2).toInt() >= lowestPercentage, qPrintable(notice.at(2).toString()));
}

void DownLoadManagerTest::relativeRedirectsAreFollowedWithoutTheirBodies()
{
    // The cookie matches the fake server's host, so it has to be present on the request after the
    // last redirect too, not just on the first.
    QNetworkCookie cookie("kvrTGC", "tgc-value");
    cookie.setDomain(QStringLiteral("127.0.0.1"));
    cookie.setPath(QStringLiteral("/"));
    NetWorkProc::getInstance()->cookieJar()->setCookies({cookie});

    const QString target = m_folder + QStringLiteral("/moved.bin");
    DownLoadManager manager;
    manager.setDownloadInfo(
        fileUrl(QStringLiteral("moved3"), 5000, QStringLiteral("moved.bin")), target, false);
    QVERIFY(run(manager));
    // An exact comparison: a redirect's body written to the file would show up as extra bytes
    // here.
    QCOMPARE(readAll(target), DownloadRoutes::content(5000));
    // The chain starts at moved3 and ends at moved0, the path that serves the file.
    const QString last
        = DownloadRoutes::path(QStringLiteral("moved0"), 5000, QStringLiteral("moved.bin"));
    QCOMPARE(m_market.requestCount(last), 1);
    // A Range header here would mean that bytes of a redirect's body had been counted as received.
    QVERIFY(!m_market.lastRequest(last).hasHeader("Range"));
    QCOMPARE(m_market.lastRequest(last).cookie(QStringLiteral("kvrTGC")),
             QStringLiteral("tgc-value"));
    // After redirects the manager reports the address it ended at, not the one it was given.
    QCOMPARE(manager.getDownloadUrl(), m_market.url(last));
}

void DownLoadManagerTest::redirectCapIsAFailure()
{
    const QString target = m_folder + QStringLiteral("/loop.bin");
    DownLoadManager manager;
    manager.setDownloadInfo(
        fileUrl(QStringLiteral("loop"), 10, QStringLiteral("loop.bin")), target, false);
    QVERIFY(!run(manager));
    // The road redirects to its own path, so every request of the loop is counted under this one
    // path. The first request counts towards MaxRequests too.
    QCOMPARE(m_market.requestCount(
                 DownloadRoutes::path(QStringLiteral("loop"), 10, QStringLiteral("loop.bin"))),
             DownLoadManager::MaxRequests);
    QVERIFY(!QFile::exists(target));
    // QFileInfo gives size 0 for a missing file as well as for an empty one, so either is
    // accepted.
    QCOMPARE(QFileInfo(target + QStringLiteral(".download")).size(), 0LL);
}

void DownLoadManagerTest::cookiesAreNotSentToPlainHttpElsewhere()
{
    QNetworkCookie cookie("kvrTGC", "tgc-value");
    cookie.setDomain(QStringLiteral("127.0.0.1"));
    NetWorkProc::getInstance()->cookieJar()->setCookies({cookie});
    const QString target = m_folder + QStringLiteral("/away.bin");
    DownLoadManager manager;
    manager.setDownloadInfo(
        fileUrl(QStringLiteral("away"), 10, QStringLiteral("away.bin")), target, false);
    g_log.clear();
    // The handler is installed for the run only and put back before the first check, because a
    // failed check returns at once and would leave it installed.
    QtMessageHandler previous = qInstallMessageHandler(collectLog);
    const bool ok = run(manager);
    qInstallMessageHandler(previous);
    QVERIFY(!ok);
    // A failed connection would also make run() false; the log line shows that the redirect itself
    // was turned down.
    QVERIFY(g_log.join('\n').contains(QLatin1String("redirect refused")));
    // The refused address is not taken over: the manager still holds the one it started with.
    QCOMPARE(manager.getDownloadUrl(),
             fileUrl(QStringLiteral("away"), 10, QStringLiteral("away.bin")).toString());
}

// The server's error answer may have a body of its own, which must not end up as the content of
// the file.
void DownLoadManagerTest::refusalWritesNothing()
{
    const QString target = m_folder + QStringLiteral("/missing.bin");
    DownLoadManager manager;
    manager.setDownloadInfo(
        QUrl(m_market.url(QStringLiteral("/download/nothing-here"))), target, false);
    QVERIFY(!run(manager));
    QVERIFY(!QFile::exists(target));
    QCOMPARE(QFileInfo(target + QStringLiteral(".download")).size(), 0LL);
}

// The download waits for its answer until its request ends: no timer of its own gives a slow
// answer up first.
void DownLoadManagerTest::slowAnswerIsWaitedForUntilItsRequestEnds()
{
    const qint64 size = 20 * 1024;
    const QString target = m_folder + QStringLiteral("/late.bin");
    const QString path
        = DownloadRoutes::path(QStringLiteral("range"), size, QStringLiteral("late.bin"));
    // The queued reply takes the place of the road's usual answer for this request and leaves it
    // unanswered until releaseHeld().
    m_market.queueReply(path, FakeReply::held());
    // Also releases the request when a check below fails and returns early. On the normal path
    // releaseHeld() runs twice.
    const auto release = qScopeGuard([this] { m_market.releaseHeld(); });
    DownLoadManager manager;
    manager.setDownloadInfo(QUrl(m_market.url(path)), target, false);
    QSignalSpy finished(&manager, &DownLoadManager::signalDownloadFinished);
    manager.startDownload();
    // The fake records a request before it holds it: the timers fire once it is held.
    QTRY_VERIFY(m_market.heldCount() > 0);
    // Firing the timers by hand avoids waiting for real time to pass. processEvents() then
    // delivers whatever they set off, so that the check after it would see a download that had
    // been given up.
    RoadTimers::fireLong(&manager);
    QCoreApplication::processEvents();
    QVERIFY(finished.isEmpty());
    m_market.releaseHeld();
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(readAll(target), DownloadRoutes::content(size));
}

// A download whose server falls silent ends when the request layer ends its request, as a
// network failure that keeps what came; the next start resumes from there.
void DownLoadManagerTest::silentDownloadEndsByTheRequestLayerAndTheNextStartResumes()
{
    const qint64 size = 20 * 1024;
    const QString target = m_folder + QStringLiteral("/silent.bin");
    const QString path
        = DownloadRoutes::path(QStringLiteral("range"), size, QStringLiteral("silent.bin"));
    writeFile(target + QStringLiteral(".download"), DownloadRoutes::content(size).left(1000));
    m_market.queueReply(path, FakeReply::held());
    const auto release = qScopeGuard([this] { m_market.releaseHeld(); });
    {
        // The short limit lives in this block only, so the second start below runs without it.
        const ShortLimitFor limit(m_market, path, 500);
        DownLoadManager manager;
        manager.setDownloadInfo(QUrl(m_market.url(path)), target, false);
        QVERIFY(!run(manager));
        // A network failure brings no text of its own, unlike a full disk or a body of the wrong
        // length.
        QCOMPARE(manager.failureText(), QString());
    }
    // Still exactly the 1000 bytes from before: an ended request neither shortens nor removes the
    // partial file.
    QCOMPARE(QFileInfo(target + QStringLiteral(".download")).size(), 1000LL);
    QVERIFY(!QFile::exists(target));
    m_market.releaseHeld();

    // Drops the request of the first run, so the Range header checked at the end can only be that
    // of the second.
    m_market.clearRequests();
    // A new manager knows nothing of the first one, so the offset it resumes from has to come from
    // the file on disk.
    DownLoadManager again;
    again.setDownloadInfo(QUrl(m_market.url(path)), target, false);
    QVERIFY(run(again));
    QCOMPARE(readAll(target), DownloadRoutes::content(size));
    QCOMPARE(m_market.lastRequest(path).header("Range"), QByteArray("bytes=1000-"));
}

void DownLoadManagerTest::tricklingDownloadEndsAtTheLowSpeedLimit()
{
    // A byte every 400 ms with the true length in the head: a no-progress limit would wait for
    // it (26 s); far below a KiB in 1.5 s, it ends.
    RequestTimeLimit::setInterval(1500);
    // The interval is shared by the whole process; the guard restores it even when a check returns
    // early.
    const auto restore
        = qScopeGuard([] { RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval); });
    const QString target = m_folder + QStringLiteral("/trickle.bin");
    const QString path
        = DownloadRoutes::path(QStringLiteral("range"), 64, QStringLiteral("trickle.bin"));
    // 64 bytes at one per 400 ms take 25.6 s in all, and about three of them arrive within the 1.5
    // s interval.
    FakeReply trickle = FakeReply::raw(DownloadRoutes::content(64), "application/octet-stream");
    trickle.chunkBytes = 1;
    trickle.chunkDelayMs = 400;
    m_market.queueReply(path, trickle);
    DownLoadManager manager;
    manager.setDownloadInfo(QUrl(m_market.url(path)), target, false);
    QSignalSpy finished(&manager, &DownLoadManager::signalDownloadFinished);
    manager.startDownload();
    // 8 s leaves ample room for the 1.5 s limit but is far less than the whole body needs, so a
    // download that ran to its natural end could not pass.
    QVERIFY(finished.wait(8000));
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(!QFile::exists(target));
    // What came is kept for the next start to resume.
    const qint64 kept = QFileInfo(target + QStringLiteral(".download")).size();
    // Between 1 and 63 bytes: something was kept, but not the whole file.
    QVERIFY2(kept > 0 && kept < 64, qPrintable(QString::number(kept)));
}

// All rows end in failure, so the text column is what shows that the download failed for the
// expected reason.
void DownLoadManagerTest::bodyPastItsLengthIsGivenUp_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QByteArray>("partial");
    QTest::addColumn<QString>("text");

    const QByteArray file = DownloadRoutes::content(4000);
    QTest::newRow("no length, no end")
        << FakeReply::endlessBody(QByteArray(16 * 1024, 'e'), "application/octet-stream")
        << QByteArray() << QStringLiteral("文件过大，已停止下载");
    // The range says 3000 bytes are left of the file; 5000 come.
    QTest::newRow("longer than its range")
        << FakeReply::raw(DownloadRoutes::content(5000), "application/octet-stream", 206)
               .withHeader("Content-Range", "bytes 1000-3999/4000")
        << file.left(1000) << QStringLiteral("文件大小与服务器所报不符，下载失败");
    // The head announces 4000 bytes, but the connection is cut after 1500, that is after three
    // pieces of 500.
    FakeReply cut = FakeReply::raw(file, "application/octet-stream");
    cut.chunkBytes = 500;
    cut.cutAfterBytes = 1500;
    QTest::newRow("ends short of its length")
        << cut << QByteArray() << QStringLiteral("文件未下载完整，下载失败");
}

void DownLoadManagerTest::bodyPastItsLengthIsGivenUp()
{
    QFETCH(FakeReply, reply);
    QFETCH(QByteArray, partial);
    QFETCH(QString, text);

    // A body without end is cut at 256 KiB here instead of the download cap.
    const qint64 ceiling = 256 * 1024;
    // Holds for the whole process until it is set back below. 256 KiB is 262144 bytes, or sixteen
    // of the endless reply's 16 KiB pieces.
    BodyLimit::setCeiling(ceiling);
    const QString target = m_folder + QStringLiteral("/kept.bin");
    if (!partial.isEmpty())
        writeFile(target + QStringLiteral(".download"), partial);
    const QString path
        = DownloadRoutes::path(QStringLiteral("range"), 4000, QStringLiteral("kept.bin"));
    m_market.queueReply(path, reply);
    DownLoadManager manager;
    manager.setDownloadInfo(QUrl(m_market.url(path)), target, false);
    bool ok = false;
    {
        // What is written stays within one chunk past the cap: a write past it would fail
        // and end the download as a full disk.
        const FileSizeLimit written(ceiling + BodyLimit::ChunkBytes);
        QVERIFY(written.isSet());
        // The result is carried out of the block so that the checks, and the output they may
        // write, run after the file size limit is gone.
        ok = run(manager);
    }
    // Set back before the checks, since a failed one returns at once and would leave the low
    // ceiling to the next row.
    BodyLimit::setCeiling(-1);
    QVERIFY(!ok);
    // Had the body run into the file size limit instead of the ceiling, the text would be the one
    // for a full disk.
    QCOMPARE(manager.failureText(), text);
    // Nothing of it stays: a later start could only continue a wrong file.
    QVERIFY(!QFile::exists(target));
    QVERIFY(!QFile::exists(target + QStringLiteral(".download")));
    // A wrong body is not asked for a second time.
    QCOMPARE(m_market.requestCount(path), 1);
}

void DownLoadManagerTest::fullDiskEndsTheDownloadAndSaysSo()
{
    const QString target = m_folder + QStringLiteral("/full.bin");
    const QString path
        = DownloadRoutes::path(QStringLiteral("range"), 300 * 1024, QStringLiteral("full.bin"));
    DownLoadManager manager;
    manager.setDownloadInfo(QUrl(m_market.url(path)), target, false);
    bool ok = false;
    {
        // The file has 300 KiB, so writing fails once 64 KiB are on disk, well before the end.
        const FileSizeLimit full(64 * 1024);
        QVERIFY(full.isSet());
        ok = run(manager);
    }
    QVERIFY(!ok);
    QCOMPARE(manager.failureText(), QStringLiteral("磁盘空间不足，下载失败，请清理磁盘后重新下载"));
    QVERIFY(!QFile::exists(target));
    // Unlike after a network failure, the partial file goes, which gives its space back.
    QVERIFY(!QFile::exists(target + QStringLiteral(".download")));
}

// The result is either a bare file name without any folder part or an empty string, which means
// that the header offers no usable name.
void DownLoadManagerTest::dispositionNames_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("name");

    QTest::newRow("quoted") << QByteArray("attachment; filename=\"a.txt\"") << "a.txt";
    QTest::newRow("token") << QByteArray("attachment;filename=b.zip") << "b.zip";
    // Splitting the header at every semicolon would cut this name after the "a".
    QTest::newRow("semicolon inside quotes")
        << QByteArray("attachment; filename=\"a;b.txt\"; size=3") << "a;b.txt";
    // The extended form wins although it stands second, and its percent-encoded bytes are read as
    // UTF-8.
    QTest::newRow("filename* first") << QByteArray("attachment; filename=\"fallback.xlsx\"; "
                                                   "filename*=UTF-8''%E6%8A%A5%E8%A1%A8.xlsx")
                                     << QStringLiteral("报表.xlsx");
    QTest::newRow("raw UTF-8") << QByteArray("attachment; filename=\"订单.csv\"")
                               << QStringLiteral("订单.csv");
    // These bytes are not valid UTF-8, so they have to be recognised and read as GBK.
    QTest::newRow("GBK")
        << (QByteArray("attachment; filename=\"")
            + QTextCodec::codecForName("GBK")->fromUnicode(QStringLiteral("报表.txt")) + "\"")
        << QStringLiteral("报表.txt");
    // Only the part after the last slash is kept; its leading dot belongs to the name and stays.
    QTest::newRow("path climbs") << QByteArray("attachment; filename=\"../../.bashrc\"")
                                 << ".bashrc";
    // The literal puts two backslashes between the parts, which inside a quoted string stand for
    // one. Backslashes separate folders here just as slashes do.
    QTest::newRow("backslashes") << QByteArray("attachment; filename=\"..\\\\..\\\\win.txt\"")
                                 << "win.txt";
    QTest::newRow("absolute") << QByteArray("attachment; filename=\"/etc/passwd\"") << "passwd";
    QTest::newRow("dot dot") << QByteArray("attachment; filename=\"..\"") << "";
    QTest::newRow("dot") << QByteArray("attachment; filename=.") << "";
    QTest::newRow("empty") << QByteArray("attachment; filename=\"\"") << "";
    // Nothing follows the last slash, so no name is left.
    QTest::newRow("ends in a slash") << QByteArray("attachment; filename=\"dir/\"") << "";
    // The literal is split because "b" is a hex digit: written in one piece, it would be read as
    // part of the \x escape.
    QTest::newRow("control character") << QByteArray("attachment; filename=\"a\x01"
                                                     "b.txt\"")
                                       << "";
    QTest::newRow("line break") << QByteArray("attachment; filename=\"a\nb.txt\"") << "";
    // The extended value is just "..", which is no usable name, so the plain filename parameter is
    // taken.
    QTest::newRow("bad filename* falls back")
        << QByteArray("attachment; filename*=UTF-8''..; filename=c.txt") << "c.txt";
    QTest::newRow("none") << QByteArray("inline") << "";
}

void DownLoadManagerTest::dispositionNames()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, name);
    QCOMPARE(DownLoadManager::dispositionFileName(value), name);
}

void DownLoadManagerTest::nameFromReplyStaysInTheDownloadFolder()
{
    // Occupies the name that the reply will suggest, so that the new file has to step aside.
    writeFile(m_folder + QStringLiteral("/report.pdf"), "an older report");
    webDownloadRecord *record = webDownloadRecord::getInstance();
    DownloadRecordStr stored;
    stored.filePath = m_folder + QStringLiteral("/download.tmp");
    stored.time = QStringLiteral("2026-12-06 08:00:00");
    // The record has to exist before the download starts, as the manager updates it under this id.
    const QString id = webDownloadAccess::getInstance()->storeDownloadRecord(stored);
    QVERIFY(id.toLongLong() > 0);

    const QString original = m_folder + QStringLiteral("/download.tmp");
    DownLoadManager manager;
    // The object name is how the manager learns which record belongs to it.
    manager.setObjectName(id);
    // The query decodes to: attachment; filename="../../report.pdf". The last argument, true, lets
    // the reply's name replace the target's; the other tests pass false and keep the name they
    // gave.
    manager.setDownloadInfo(
        fileUrl(QStringLiteral("range"),
                3000,
                QStringLiteral("x.bin"),
                QStringLiteral("cd=attachment%3B%20filename%3D%22..%2F..%2Freport.pdf%22")),
        original,
        true);
    QSignalSpy updated(record, &webDownloadRecord::signalUpdateDownloadFileInfo);
    QVERIFY(run(manager));

    // Two steps lead here: the folder part is dropped, which leaves report.pdf, and as that name
    // is taken, "(1)" goes in before the suffix.
    const QString expected = m_folder + QStringLiteral("/report(1).pdf");
    QCOMPARE(manager.targetPath(), expected);
    QCOMPARE(readAll(expected), DownloadRoutes::content(3000));
    QCOMPARE(readAll(m_folder + QStringLiteral("/report.pdf")), QByteArray("an older report"));
    QVERIFY(!QFile::exists(original + QStringLiteral(".download")));
    QCOMPARE(updated.count(), 1);
    QCOMPARE(updated.first().at(0).toString(), id);
    QCOMPARE(updated.first().at(1).toString(), expected);
    QCOMPARE(updated.first().at(2).toLongLong(), 3000LL);

    QVector<DownloadRecordStr> loaded;
    // Reads the stored records again, to show that the new path and size were saved and not only
    // announced by the signal.
    webDownloadAccess::getInstance()->getDownloadRecord(loaded);
    auto it = std::find_if(
        loaded.begin(), loaded.end(), [&](const DownloadRecordStr &r) { return r.id == id; });
    QVERIFY(it != loaded.end());
    QCOMPARE(it->filePath, expected);
    QCOMPARE(it->fileSize, 3000LL);
    // init() clears files, requests and cookies but not records, so this one is removed here.
    webDownloadAccess::getInstance()->deleteDownloadRecord(id);
}

void DownLoadManagerTest::logCarriesNoQuery()
{
    const QString target = m_folder + QStringLiteral("/logged.bin");
    DownLoadManager manager;
    // The road redirects once, so the log covers a redirect as well as the final answer.
    manager.setDownloadInfo(fileUrl(QStringLiteral("moved1"),
                                    100,
                                    QStringLiteral("logged.bin"),
                                    QStringLiteral("token=secret-token-42")),
                            target,
                            false);
    g_log.clear();
    QtMessageHandler previous = qInstallMessageHandler(collectLog);
    const bool ok = run(manager);
    qInstallMessageHandler(previous);
    QVERIFY(ok);
    const QString log = g_log.join('\n');
    // Shows that the address was logged at all; with an empty log the next check would pass
    // without meaning anything.
    QVERIFY(log.contains(QLatin1String("/download/moved1/100/logged.bin")));
    QVERIFY2(!log.contains(QLatin1String("secret-token-42")), qPrintable(log));
}

TORAVI_TEST_CLASS(DownLoadManagerTest)
#include "DownLoadManagerTest.moc"
