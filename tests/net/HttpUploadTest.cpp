/*
 * Drives HttpUploadManager against a local FakeMarket and checks both ends of an upload: the
 * signals the caller gets and the requests the server recorded. It covers the multipart body, the
 * cap on redirects, server and connection failures, a missing file and a server that stays silent.
 * Uploads name the production host and arrive at the fake one through an environment variable set
 * in initTestCase(). init() empties the server's records and scripts, so request counts start from
 * zero. The silent-server case uses a listening socket of its own instead of FakeMarket.
 */
#include "FakeMarket.h"
#include "LoginCookies.h"
#include "net/HttpUploadManager.h"
#include "net/NetWorkProc.h"
#include "net/NetworkCookie.h"
#include "net/RequestTimeLimit.h"
#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>

namespace {

// Gets no scripted reply in these tests, so an upload here is answered by FakeMarket's own
// handling, with returnFlag "Y".
const char kExcel[] = "/zorpweb/contract/pcupload/uploadExcel";

QString uploadUrl(const QString &path)
{
    return QStringLiteral("https://mer.toravi.example") + path;
}
} // namespace

class HttpUploadTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void bodyHoldsTheFieldsInNameOrderThenTheFile();
    void redirectRepeatsTheWholePostAtMostThreeTimes();
    void failuresEndInUploadError_data();
    void failuresEndInUploadError();
    void missingFileIsAnErrorNotAnEmptyPart();
    void slowStartWaitsForTheRequestLayersLimit();

private:
    QString writeFile(const QString &name, const QByteArray &content);

    FakeMarket m_market;
    QTemporaryDir m_dir;
};

// Order matters: the base URL and the cookies come from the started server, and the override has
// to be in place before the first upload.
void HttpUploadTest::initTestCase()
{
    QVERIFY(m_market.start());
    qputenv("TORAVI_SERVER_OVERRIDE", m_market.baseUrl().toUtf8());
    setLoginCookies(m_market.loginCookies());
    QVERIFY(m_dir.isValid());
}

// Qt Test calls this before every test function and every data row, so a reply set with
// setAlwaysReply() does not leak into the next one.
void HttpUploadTest::init()
{
    m_market.clearRequests();
    m_market.clearScriptedReplies();
}

void HttpUploadTest::cleanupTestCase()
{
    m_market.stop();
    // The variable belongs to the whole process and would outlive this class.
    qunsetenv("TORAVI_SERVER_OVERRIDE");
}

// Returns the full path, or an empty string if the file can't be opened. The QFile closes on
// return, so the content is on disk before the caller uploads it. Writing the same name again
// replaces the old content, as the rows of failuresEndInUploadError() do with f.xls.
QString HttpUploadTest::writeFile(const QString &name, const QByteArray &content)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(content);
    return path;
}

void HttpUploadTest::bodyHoldsTheFieldsInNameOrderThenTheFile()
{
    const QByteArray content("\x00\x01商品,价格\r\n--not-a-boundary\r\n", 40);
    const QString path = writeFile(QStringLiteral("商品表.xls"), content);
    HttpUploadManager uploader(nullptr, QStringLiteral("file"));
    // Given as b then a, yet expected on the wire as a then b, so the order checked below is by
    // name and not by insertion.
    uploader.setRawBody(
        {{QStringLiteral("b"), QStringLiteral("2")}, {QStringLiteral("a"), QStringLiteral("一")}});
    // Headers set this way are expected not to reach the server; the check on X-Never below pins
    // that.
    uploader.setRawHeader({{QStringLiteral("X-Never"), QStringLiteral("sent")}});
    QSignalSpy finished(&uploader, &HttpUploadManager::uploadFinished);
    QSignalSpy errors(&uploader, &HttpUploadManager::uploadError);
    QSignalSpy progress(&uploader, &HttpUploadManager::uploadProgress);
    uploader.uploadFile(uploadUrl(QLatin1String(kExcel)), path);
    QVERIFY(finished.wait());
    QCOMPARE(errors.count(), 0);
    QVERIFY(progress.count() > 0);

    // The whole path comes back, with the server's reply.
    QCOMPARE(finished.first().at(0).toString(), path);
    const QJsonObject reply
        = QJsonDocument::fromJson(finished.first().at(1).toByteArray()).object();
    QCOMPARE(reply.value(QStringLiteral("returnFlag")).toString(), QStringLiteral("Y"));

    const FakeRequest request = m_market.lastRequest(QLatin1String(kExcel));
    QCOMPARE(request.method, QByteArray("POST"));
    QVERIFY(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
    QVERIFY(!request.hasHeader("X-Never"));
    QVERIFY(!request.hasHeader("clientBrand"));
    QCOMPARE(request.cookie(QStringLiteral("kvrTGC")),
             QString::fromUtf8(m_market.loginCookies().first().value()));
    // Two fields and the file, with the file last.
    QCOMPARE(request.parts.size(), 3);
    QCOMPARE(request.parts.at(0).name, QStringLiteral("a"));
    QCOMPARE(request.parts.at(0).data, QStringLiteral("一").toUtf8());
    QCOMPARE(request.parts.at(1).name, QStringLiteral("b"));
    QCOMPARE(request.parts.at(1).data, QByteArray("2"));
    const FakePart file = request.parts.at(2);
    QCOMPARE(file.name, QStringLiteral("file"));
    QCOMPARE(file.fileName, QStringLiteral("商品表.xls"));
    QCOMPARE(file.contentType, QByteArray("multipart/form-data;"));
    QCOMPARE(file.data, content);

    // The part headers as they went over the wire.
    const QByteArray body = request.body;
    QVERIFY(body.contains("Content-Disposition: form-data;name=\"a\"\r\n"));
    QVERIFY(body.contains("Content-Disposition: form-data;name=\"b\"\r\n"));
    QVERIFY(body.contains("Content-Disposition: form-data;name=\"file\";filename=\""
                          + QStringLiteral("商品表.xls").toUtf8() + "\"\r\n"));
    // indexOf() gives -1 for a missing name, which would pass as "earlier"; the contains() checks
    // above rule that out.
    QVERIFY(body.indexOf("name=\"a\"") < body.indexOf("name=\"b\""));
    QVERIFY(body.indexOf("name=\"b\"") < body.indexOf("name=\"file\""));
}

void HttpUploadTest::redirectRepeatsTheWholePostAtMostThreeTimes()
{
    const QString path = QStringLiteral("/upload/moved");
    // The target is the same path, so every repeat is redirected again and only the uploader's own
    // cap ends the chain.
    FakeReply redirect = FakeReply::redirect(m_market.url(path));
    redirect.body = "still moved";
    m_market.setAlwaysReply(path, redirect);
    const QString file = writeFile(QStringLiteral("pic.png"), "PNGDATA");
    HttpUploadManager uploader(nullptr, QStringLiteral("img"));
    QSignalSpy finished(&uploader, &HttpUploadManager::uploadFinished);

    // The second round reuses the uploader to show that the redirect count starts anew with each
    // upload. Requests are not cleared in between, so the totals are 4 and then 8.
    for (int round = 1; round <= 2; ++round) {
        uploader.uploadFile(uploadUrl(path), file);
        QVERIFY(finished.wait());
        // One POST and three repeats; the fourth redirect ends the upload with its body.
        QCOMPARE(m_market.requestCount(path), 4 * round);
        QCOMPARE(finished.last().at(1).toByteArray(), QByteArray("still moved"));
    }
    // Covers all eight posts, so a repeat that lost its method or its file content would show up
    // here.
    const QList<FakeRequest> posts = m_market.requestsTo(path);
    for (const FakeRequest &post : posts) {
        QCOMPARE(post.method, QByteArray("POST"));
        QCOMPARE(post.part(QStringLiteral("img")).data, QByteArray("PNGDATA"));
    }
    QCOMPARE(finished.count(), 2);
}

void HttpUploadTest::failuresEndInUploadError_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::newRow("HTTP 500") << FakeReply::httpStatus(500, "broken");
    QTest::newRow("HTTP 404") << FakeReply::httpStatus(404);
    QTest::newRow("dropped connection") << FakeReply::dropped();
}

void HttpUploadTest::failuresEndInUploadError()
{
    QFETCH(FakeReply, reply);
    const QString path = QStringLiteral("/upload/fails");
    // Set as the standing reply, not a queued one, so a resend would meet the same failure and
    // could not turn the upload into a success.
    m_market.setAlwaysReply(path, reply);
    HttpUploadManager uploader(nullptr, QStringLiteral("file"));
    QSignalSpy finished(&uploader, &HttpUploadManager::uploadFinished);
    QSignalSpy errors(&uploader, &HttpUploadManager::uploadError);
    uploader.uploadFile(uploadUrl(path), writeFile(QStringLiteral("f.xls"), "data"));
    QVERIFY(errors.wait());
    QCOMPARE(finished.count(), 0);
}

void HttpUploadTest::missingFileIsAnErrorNotAnEmptyPart()
{
    HttpUploadManager uploader(nullptr, QStringLiteral("file"));
    QSignalSpy finished(&uploader, &HttpUploadManager::uploadFinished);
    QSignalSpy errors(&uploader, &HttpUploadManager::uploadError);
    uploader.uploadFile(uploadUrl(QLatin1String(kExcel)),
                        m_dir.filePath(QStringLiteral("gone.xls")));
    // QSignalSpy::wait() only counts a signal that arrives while it waits, so the error has to
    // come from the event loop and not from inside uploadFile().
    QVERIFY(errors.wait());
    QCOMPARE(finished.count(), 0);
    // The upload has to stop before anything is sent; a request with an empty file part would be
    // counted here.
    QCOMPARE(m_market.requestCount(QLatin1String(kExcel)), 0);
}

void HttpUploadTest::slowStartWaitsForTheRequestLayersLimit()
{
    // A server that takes the connection and never answers the TLS handshake: for seconds not a
    // byte of the upload leaves, as behind a slow handshake, proxy or server.
    QVERIFY(QSslSocket::supportsSsl());
    // Listening is enough for the TCP connection to be made, and since nothing reads or writes on
    // it the handshake never moves on.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    // In milliseconds, and longer than the 5000 that QSignalSpy::wait() allows by default. The
    // wait below therefore gets its own bound of 6000 + 4000 = 10000, which leaves room for the
    // error to arrive after the limit.
    const int limit = 6000;
    RequestTimeLimit::setInterval(limit);
    const auto restore
        = qScopeGuard([] { RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval); });
    HttpUploadManager uploader(nullptr, QStringLiteral("file"));
    QSignalSpy errors(&uploader, &HttpUploadManager::uploadError);
    QSignalSpy progress(&uploader, &HttpUploadManager::uploadProgress);
    QElapsedTimer clock;
    clock.start();
    uploader.uploadFile(QStringLiteral("https://127.0.0.1:%1/upload/slow").arg(silent.serverPort()),
                        writeFile(QStringLiteral("slow.xls"), "data"));
    QVERIFY(errors.wait(limit + 4000));
    // Qt reports a last (0, 0) as the reply ends; no byte went out before.
    for (const QList<QVariant> &step : qAsConst(progress))
        QCOMPARE(step.at(0).toLongLong(), 0);
    // Ended by the layer's limit, not before, and told as a time-out of unknown result.
    QVERIFY2(clock.elapsed() >= limit, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(uploader.resultUnknown());
}

TORAVI_TEST_CLASS(HttpUploadTest)
#include "HttpUploadTest.moc"
