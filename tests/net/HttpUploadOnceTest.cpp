/*
 * Sends a small file through HttpUploadManager to a local FakeMarket and checks how an upload that
 * ends in an error is told to the caller. The data function pairs a server behaviour with the
 * expected resultUnknown(), and the test function runs once per row. The server, the environment
 * override and the login cookies are shared by the rows, while requests, scripted replies and the
 * time limit are reset around them.
 */
#include "FakeMarket.h"
#include "LoginCookies.h"
#include "net/HttpUploadManager.h"
#include "net/RequestTimeLimit.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>

// A file upload changes the server: it goes out once, and a sent upload that got no answer is
// told apart from one that failed.
class HttpUploadOnceTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void uploadIsSentOnceAndItsResultKnownOrNot_data();
    void uploadIsSentOnceAndItsResultKnownOrNot();

private:
    FakeMarket m_market;
    QTemporaryDir m_dir;
};

void HttpUploadOnceTest::initTestCase()
{
    // The server must run first, since the override and the cookies are both taken from it.
    QVERIFY(m_market.start());
    qputenv("TORAVI_SERVER_OVERRIDE", m_market.baseUrl().toUtf8());
    setLoginCookies(m_market.loginCookies());
    QVERIFY(m_dir.isValid());
}

void HttpUploadOnceTest::cleanupTestCase()
{
    m_market.stop();
    qunsetenv("TORAVI_SERVER_OVERRIDE");
}

void HttpUploadOnceTest::uploadIsSentOnceAndItsResultKnownOrNot_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<bool>("unknown");
    QTest::newRow("taken, then the connection dropped") << FakeReply::appliedThenDropped() << true;
    // The 200 is held back past the 300 ms limit, so the uploader never sees that it succeeded.
    QTest::newRow("no answer within the time limit") << FakeReply::heldStatus(200) << true;
    QTest::newRow("refused") << FakeReply::httpStatus(503) << false;
}

void HttpUploadOnceTest::uploadIsSentOnceAndItsResultKnownOrNot()
{
    QFETCH(FakeReply, reply);
    QFETCH(bool, unknown);
    const QString path = QStringLiteral("/upload/once");
    m_market.clearRequests();
    m_market.queueReply(path, reply);
    RequestTimeLimit::setInterval(300);
    // A failed check returns from the function early, and the guard still restores the limit and
    // frees the held reply. Being declared before the uploader, it runs after the uploader is
    // destroyed.
    const auto restore = qScopeGuard([this] {
        RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
        m_market.releaseHeld();
        m_market.clearScriptedReplies();
    });
    const QString file = m_dir.filePath(QStringLiteral("once.xls"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(QByteArray(4096, 'x'));
    // Closing flushes the 4096 bytes to disk before the uploader reads the file.
    out.close();
    HttpUploadManager uploader(nullptr, QStringLiteral("file"));
    QSignalSpy errors(&uploader, &HttpUploadManager::uploadError);
    QSignalSpy finished(&uploader, &HttpUploadManager::uploadFinished);
    uploader.uploadFile(QStringLiteral("https://mer.toravi.example") + path, file);
    QVERIFY(errors.wait(10000));
    QCOMPARE(finished.count(), 0);
    QCOMPARE(uploader.resultUnknown(), unknown);
    // Nothing sent it again behind the road's back.
    QCOMPARE(m_market.requestCount(path), 1);
    QCOMPARE(m_market.lastRequest(path).part(QStringLiteral("file")).data, QByteArray(4096, 'x'));
}

TORAVI_TEST_CLASS(HttpUploadOnceTest)
#include "HttpUploadOnceTest.moc"
