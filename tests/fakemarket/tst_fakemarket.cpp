/*
 * Checks the fake marketplace mostly from the outside: a test sends a real HTTP or WebSocket
 * request, then compares both the answer and the request as the server recorded it. One server and
 * one network manager are shared by the test functions. The server starts once, and requests,
 * scripted replies and the expired login are cleared before each run, while tests that change
 * orders or the version offer put those back themselves. Near the end one test runs the separate
 * executable, one restarts the shared server on its port, and the last tries a second server on
 * that same port.
 */
#include "FakeMarket.h"
#include "LoginRoutes.h"
#include "MarketRoutes.h"
#include "OrderRoutes.h"
#include "ShopData.h"
#include "UpdateRoutes.h"

#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <QWebSocket>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

namespace {
// Encrypts the way the program does: PEM around the key body, PKCS#1 v1.5 blocks of K - 11.
QString encryptLikeTheProgram(const QString &keyBody, const QByteArray &plain)
{
    // The server publishes only the base64 body of the key, but OpenSSL's PEM reader wants the
    // framing lines and short rows. A 2048-bit key has a body of 392 characters, which gives six
    // rows of 64 and one of 8.
    QByteArray pem = "-----BEGIN PUBLIC KEY-----\n";
    for (int i = 0; i < keyBody.size(); i += 64)
        pem += keyBody.mid(i, 64).toLatin1() + '\n';
    pem += "-----END PUBLIC KEY-----\n";
    // The BIO reads straight from pem without copying it, so pem has to stay unchanged until the
    // key is parsed. The key is an object of its own, which is why the BIO can be freed at once.
    BIO *bio = BIO_new_mem_buf(pem.constData(), pem.size());
    EVP_PKEY *key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    // An unreadable key gives an empty string, which the calling test checks for before it tries
    // to decrypt.
    if (!key)
        return QString();
    EVP_PKEY_CTX *context = EVP_PKEY_CTX_new(key, nullptr);
    EVP_PKEY_encrypt_init(context);
    EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PADDING);
    const int size = EVP_PKEY_get_size(key);
    QByteArray cipher;
    // The padding needs at least 11 bytes of each block, so a 256-byte key carries 245 bytes at a
    // time. A text of 246 bytes becomes two blocks, 245 and 1, and 512 bytes of ciphertext.
    for (int offset = 0; offset < plain.size(); offset += size - 11) {
        const QByteArray block = plain.mid(offset, size - 11);
        QByteArray out(size, '\0');
        // Goes in as the size of the buffer and comes out as the number of bytes written, so it
        // has to be set again for every block.
        size_t length = static_cast<size_t>(size);
        EVP_PKEY_encrypt(context,
                         reinterpret_cast<unsigned char *>(out.data()),
                         &length,
                         reinterpret_cast<const unsigned char *>(block.constData()),
                         static_cast<size_t>(block.size()));
        cipher += out.left(static_cast<int>(length));
    }
    EVP_PKEY_CTX_free(context);
    EVP_PKEY_free(key);
    // The blocks are joined first and encoded once; encoding them one by one could put base64
    // padding in the middle of the text.
    return QString::fromLatin1(cipher.toBase64());
}

// A body that is no JSON object gives an empty object. A wrong answer therefore shows up in the
// caller's comparison of a member, not here.
QJsonObject jsonOf(const QByteArray &body)
{
    return QJsonDocument::fromJson(body).object();
}

// Unwraps the reply of a router method, whose vm_error, vm_head and vm_body all sit inside this
// one member. Like jsonOf(), it gives an empty object when the member is missing.
QJsonObject envelope(const QByteArray &body)
{
    return jsonOf(body).value(QStringLiteral("vm_responseContent")).toObject();
}
} // namespace

// Qt Test calls the private slots in the order they are declared and takes a slot ending in _data
// as the table for the slot of the same name. State that init() does not clear is carried from one
// test to the next, so a new test must restore what it changes.
class FakeMarketTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void queryKeepsPlusAndDecodesEscapes_data();
    void queryKeepsPlusAndDecodesEscapes();
    void routerRepliesInEnvelope_data();
    void routerRepliesInEnvelope();
    void routerHandlerReceivesParams();
    void multipartPartsKeepOrderAndBytes();
    void multipartWithoutBoundaryIsStillRecorded();
    void scriptedRepliesComeInOrderThenDefault();
    void scriptedFaults_data();
    void scriptedFaults();
    void delayedReplyIsRecordedBeforeItIsAnswered();
    void slowControlLetsALaterRequestOvertake();
    void slowControlRefusesWhatItCannotUse_data();
    void slowControlRefusesWhatItCannotUse();
    void versionControlServesAWholeOfferAsItIs();
    void cookiesAreHostOnlyAndFlowBack();
    void loginExpiredAnswersWithTheLoginPage();
    void appAuthorisationChecksTheSignature();
    void rsaDecryptsWhatThePublishedKeyEncrypted_data();
    void rsaDecryptsWhatThePublishedKeyEncrypted();
    void rsaRejectsWhatIsNoCiphertext_data();
    void rsaRejectsWhatIsNoCiphertext();
    void pushUpgradesOnTheHttpOrigin();
    void pushUpgradeCanBeRefused();
    void shopDataDependsOnlyOnSeedAndSizes();
    void homeCountsAreThoseOfTheServedOrders();
    void executablePrintsAccountAndStopsOnSigterm();
    void restartsOnTheSamePort();
    void startFailsWhenThePortIsTaken();

private:
    QNetworkReply *get(const QUrl &url, const QList<QPair<QByteArray, QByteArray>> &headers = {});
    QByteArray fetch(const QUrl &url, int *status = nullptr);
    static bool finished(QNetworkReply *reply, int timeoutMs = 10000);

    FakeMarket m_market;
    QNetworkAccessManager m_net;
};

void FakeMarketTest::initTestCase()
{
    QVERIFY(m_market.start());
    QVERIFY(m_market.baseUrl().startsWith(QLatin1String("http://127.0.0.1:")));
    // Push has no port of its own: it shares host and port with HTTP, and only the scheme differs.
    QCOMPARE(m_market.pushUrl(), QStringLiteral("ws://127.0.0.1:%1").arg(m_market.port()));
}

// Runs before every data row too, not just before every function. A scripted reply that one row
// left unused cannot answer the next row, and the exact request counts in the tests start from
// zero.
void FakeMarketTest::init()
{
    m_market.clearRequests();
    m_market.clearScriptedReplies();
    m_market.setLoginExpired(false);
    // A kept connection would let the client resend a request after a scripted drop.
    m_net.clearConnectionCache();
}

void FakeMarketTest::cleanupTestCase()
{
    m_market.stop();
}

// Starts the request and returns at once. The caller owns the reply and has to release it with
// deleteLater(), after waiting for it with finished().
QNetworkReply *FakeMarketTest::get(const QUrl &url,
                                   const QList<QPair<QByteArray, QByteArray>> &headers)
{
    QNetworkRequest request(url);
    // Hands a redirect back as it came, whatever the default of the Qt version. The redirect row
    // needs to see the 302 and its Location rather than the result of following it.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    for (const auto &header : headers)
        request.setRawHeader(header.first, header.second);
    return m_net.get(request);
}

// Waits for the whole answer and returns its body. On a timeout the body is empty and *status
// keeps its old value; when the connection fails without an HTTP answer, *status becomes 0.
QByteArray FakeMarketTest::fetch(const QUrl &url, int *status)
{
    QNetworkReply *reply = get(url);
    if (!finished(reply))
        return QByteArray();
    if (status)
        *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The deletion only happens once control is back in the event loop, so the body can still be
    // read on the next line.
    reply->deleteLater();
    return reply->readAll();
}

bool FakeMarketTest::finished(QNetworkReply *reply, int timeoutMs)
{
    // The signal comes only once. A spy set up after it would sit out the full timeout and report
    // a failure for a reply that is already there.
    if (reply->isFinished())
        return true;
    QSignalSpy spy(reply, &QNetworkReply::finished);
    // Runs an event loop while it waits, so other open requests move on too. Returns false on a
    // timeout.
    return spy.wait(timeoutMs);
}

void FakeMarketTest::queryKeepsPlusAndDecodesEscapes_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("decoded");
    // A plus in the query stands for itself and not for a blank, as it would in form encoding. So
    // the raw plus and the escaped one in the next row decode to the same text.
    QTest::newRow("plus stays") << QByteArray("a+b") << QStringLiteral("a+b");
    QTest::newRow("escaped plus") << QByteArray("a%2Bb") << QStringLiteral("a+b");
    QTest::newRow("escaped blank") << QByteArray("a%20b") << QStringLiteral("a b");
    // The query has to be split at & and = before the escapes are decoded. The other way round,
    // this value would break into two items and the count of 2 in the test would fail.
    QTest::newRow("escaped ampersand") << QByteArray("x%26y%3Dz") << QStringLiteral("x&y=z");
    QTest::newRow("utf-8") << QByteArray("%E5%95%86%E5%93%81") << QStringLiteral("商品");
    QTest::newRow("json") << QByteArray("%7B%22k%22:%22v+1%22%7D")
                          << QStringLiteral("{\"k\":\"v+1\"}");
    QTest::newRow("empty") << QByteArray() << QString();
}

void FakeMarketTest::queryKeepsPlusAndDecodesEscapes()
{
    QFETCH(QByteArray, raw);
    QFETCH(QString, decoded);
    // The second item shows that the value before it ended in the right place. In the empty row
    // the query is "v=&w=2", which must still give two items, the first with an empty value.
    const QByteArray query = "v=" + raw + "&w=2";
    QNetworkReply *reply
        = get(QUrl::fromEncoded(m_market.baseUrl().toLatin1() + "/probe/q?" + query));
    QVERIFY(finished(reply));
    reply->deleteLater();

    const FakeRequest request = m_market.lastRequest(QStringLiteral("/probe/q"));
    QVERIFY(request.isValid());
    // Shows that the client sent the escapes exactly as written, so the decoded value below is the
    // server's work alone.
    QCOMPARE(request.rawQuery, query);
    QCOMPARE(request.queryValue(QStringLiteral("v")), decoded);
    QCOMPARE(request.queryValue(QStringLiteral("w")), QStringLiteral("2"));
    QCOMPARE(request.queryItems.size(), 2);
}

void FakeMarketTest::routerRepliesInEnvelope_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("errorCode");
    // Page 2 is the last page at ten per page and holds 2 entries, so 12 announcements are served
    // in all. Page 3 is the first one past the end.
    const QString page2 = QStringLiteral("?bizParams={\"vm_request\":{\"pageNo\":\"2\","
                                         "\"pageSize\":\"10\",\"terminalType\":\"PC\"}}");
    const QString page3 = QStringLiteral("?bizParams={\"vm_request\":{\"pageNo\":\"3\","
                                         "\"pageSize\":\"10\",\"terminalType\":\"PC\"}}");
    const QString none = QStringLiteral("?bizParams={\"vm_request\":{}}");
    QTest::newRow("paged query") << QStringLiteral("vesmor.custom.announcement.query") << page2
                                 << QStringLiteral("queryAnnouncement") << QString();
    QTest::newRow("past the last page") << QStringLiteral("vesmor.custom.announcement.query")
                                        << page3 << QString() << FakeReply::noResultCode;
    // An empty vm_request is a valid call. The last row differs in having no bizParams at all, and
    // that is an error.
    QTest::newRow("no parameters") << QStringLiteral("vesmor.custom.shopinfo.get") << none
                                   << QStringLiteral("getShopInfo") << QString();
    QTest::newRow("unknown method") << QStringLiteral("vesmor.custom.nothing.get") << none
                                    << QString() << QStringLiteral("biz.router:method-not-found");
    QTest::newRow("no bizParams") << QStringLiteral("vesmor.custom.shopinfo.get") << QString()
                                  << QString()
                                  << QStringLiteral("biz.check.invalid-parameter:bizParams");
}

void FakeMarketTest::routerRepliesInEnvelope()
{
    QFETCH(QString, method);
    QFETCH(QString, query);
    QFETCH(QString, member);
    QFETCH(QString, errorCode);
    // Built like the program builds it: JSON appended raw, the URL parsed tolerantly.
    const QUrl url(m_market.url(FakeMarket::routerPath(method) + query), QUrl::TolerantMode);
    const QJsonObject content = envelope(fetch(url));

    QCOMPARE(m_market.lastRequest(FakeMarket::routerPath(method)).routerMethod(), method);
    // A filled errorCode column marks a row that must fail. Such a reply carries vm_error and no
    // vm_body, so there is no member to look for and the test ends here.
    if (!errorCode.isEmpty()) {
        QCOMPARE(content.value("vm_error").toObject().value("error_code").toString(), errorCode);
        QVERIFY(!content.contains("vm_body"));
        return;
    }
    QVERIFY(!content.contains("vm_error"));
    QVERIFY(content.value("vm_body").toObject().contains(member));
    if (member == QLatin1String("queryAnnouncement")) {
        // The request sends pageNo as a string, but the head must hold real JSON numbers: toInt()
        // on a string value would give 0 and fail here.
        QCOMPARE(content.value("vm_head").toObject().value("pageNo").toInt(), 2);
        QCOMPARE(content.value("vm_head").toObject().value("pageTotal").toInt(), 2);
        QCOMPARE(content.value("vm_body").toObject().value(member).toArray().size(), 2);
    }
}

void FakeMarketTest::routerHandlerReceivesParams()
{
    // Sends its parameters straight back, so the answer shows what the router took out of
    // bizParams. The same object is then expected from the recorded request.
    m_market.setRouterHandler(QStringLiteral("vesmor.custom.echo.get"),
                              [](const FakeRequest &, const QJsonObject &params) {
                                  return FakeReply::routerResult(QStringLiteral("echo"), params);
                              });
    // The name holds Chinese characters and a blank. Tolerant parsing escapes them for the wire,
    // and the server has to turn them back into the same text.
    const QString text = QStringLiteral("?bizParams={\"vm_request\":{\"needFavorites\":\"1\","
                                        "\"sysCode\":\"SEL\",\"name\":\"商品 A\"}}");
    const QUrl url(
        m_market.url(FakeMarket::routerPath(QStringLiteral("vesmor.custom.echo.get")) + text),
        QUrl::TolerantMode);
    const QJsonObject echoed
        = envelope(fetch(url)).value("vm_body").toObject().value("echo").toObject();

    const QJsonObject expected {
        {"needFavorites", "1"}, {"sysCode", "SEL"}, {"name", QStringLiteral("商品 A")}};
    QCOMPARE(echoed, expected);
    QCOMPARE(m_market.lastRequest(FakeMarket::routerPath(QStringLiteral("vesmor.custom.echo.get")))
                 .routerParams(),
             expected);
}

void FakeMarketTest::multipartPartsKeepOrderAndBytes()
{
    // Bytes that a careless parser takes for a boundary or a string end.
    const char tricky[] = "\x89PNG\r\n\x1a\n\0\r\n--boundary\r\n\r\n--";
    // The explicit length keeps the zero byte inside the array; without it the copy would stop
    // after the 8 bytes before that zero. The 70000 filler bytes exceed 64 KiB, and the final line
    // break checks that only the one belonging to the next boundary is cut off.
    const QByteArray picture
        = QByteArray(tricky, sizeof(tricky) - 1) + QByteArray(70000, '\x7f') + "\r\n";

    auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    const auto field = [](const QByteArray &name, const QByteArray &value) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       "form-data;name=\"" + name + "\"");
        part.setBody(value);
        return part;
    };
    multipart->append(field("parentFilecode", "0000"));
    multipart->append(field("typeCode", "commodity_uimg_sps"));
    QHttpPart file;
    // An unusual type for a file part, sent on purpose: the server must record it as it came,
    // semicolon included, and not mistake the part for a nested multipart body.
    file.setHeader(QNetworkRequest::ContentTypeHeader, "multipart/form-data;");
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   "form-data;name=\"img\";filename=\"商品.png\"");
    file.setBody(picture);
    multipart->append(file);

    QNetworkReply *reply
        = m_net.post(QNetworkRequest(QUrl(m_market.url(MarketRoutes::uploadImagePath))), multipart);
    // Ties the multipart body to the reply. It has to live until the upload is done and is then
    // deleted together with the reply.
    multipart->setParent(reply);
    QVERIFY(finished(reply));
    reply->deleteLater();
    const QJsonObject answer = jsonOf(reply->readAll());

    const FakeRequest request = m_market.lastRequest(MarketRoutes::uploadImagePath);
    QCOMPARE(request.parts.size(), 3);
    QCOMPARE(request.parts.at(0).name, QStringLiteral("parentFilecode"));
    QCOMPARE(request.parts.at(0).data, QByteArray("0000"));
    // Tells a plain form field from a file part, which an empty file name alone could not do.
    QVERIFY(!request.parts.at(0).hasFileName);
    QCOMPARE(request.parts.at(1).name, QStringLiteral("typeCode"));
    QCOMPARE(request.parts.at(2).name, QStringLiteral("img"));
    QCOMPARE(request.parts.at(2).fileName, QStringLiteral("商品.png"));
    QCOMPARE(request.parts.at(2).contentType, QByteArray("multipart/form-data;"));
    QCOMPARE(request.parts.at(2).data, picture);
    // The raw body is kept next to the parsed parts, so a test can check the bytes even where the
    // parser is in question.
    QVERIFY(request.body.contains(picture));

    // The stored picture comes back from the address in the reply.
    QCOMPARE(answer.value("returnFlag").toString(), QStringLiteral("Y"));
    const QString imageUrl = answer.value("imgUrl").toString();
    QVERIFY2(imageUrl.startsWith(m_market.baseUrl()), qPrintable(imageUrl));
    QCOMPARE(fetch(QUrl(imageUrl)), picture);
}

void FakeMarketTest::multipartWithoutBoundaryIsStillRecorded()
{
    QNetworkRequest request(QUrl(m_market.url(MarketRoutes::uploadExcelPath)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "multipart/form-data");
    QNetworkReply *reply = m_net.post(request, QByteArray("name=value"));
    QVERIFY(finished(reply));
    reply->deleteLater();

    const FakeRequest recorded = m_market.lastRequest(MarketRoutes::uploadExcelPath);
    QCOMPARE(recorded.body, QByteArray("name=value"));
    // Without a boundary the body cannot be split, so no parts are listed. The request is still
    // recorded with its body and header, and the client gets a refusal in the reply, not a broken
    // connection.
    QVERIFY(recorded.parts.isEmpty());
    QCOMPARE(recorded.header("content-type"), QByteArray("multipart/form-data"));
    QCOMPARE(jsonOf(reply->readAll()).value("returnFlag").toString(), QStringLiteral("N"));
}

void FakeMarketTest::scriptedRepliesComeInOrderThenDefault()
{
    const QUrl url(m_market.url(MarketRoutes::secretKeyPath));
    // Queued replies are used up one by one, first in, first out. The lasting reply set below
    // answers only once the queue is empty.
    m_market.queueReply(MarketRoutes::secretKeyPath, FakeReply::httpStatus(404));
    m_market.queueReply(MarketRoutes::secretKeyPath, FakeReply::raw("second", "text/plain"));
    m_market.setAlwaysReply(MarketRoutes::secretKeyPath, FakeReply::raw("always", "text/plain"));

    int status = 0;
    fetch(url, &status);
    QCOMPARE(status, 404);
    QCOMPARE(fetch(url), QByteArray("second"));
    QCOMPARE(fetch(url), QByteArray("always"));
    QCOMPARE(fetch(url), QByteArray("always"));

    // Takes away the lasting reply, so the path answers with its built-in result again. The record
    // of requests is not touched: 404, "second", "always" twice and this last one make the 5
    // counted below.
    m_market.clearScriptedReplies(MarketRoutes::secretKeyPath);
    QCOMPARE(jsonOf(fetch(url)).value("resultFlg").toString(), QStringLiteral("Y"));
    QCOMPARE(m_market.requestCount(MarketRoutes::secretKeyPath), 5);
}

void FakeMarketTest::scriptedFaults_data()
{
    QTest::addColumn<FakeReply>("reply");
    // How many requests get the scripted reply. The dropped connection needs 3, the first send and
    // two resends; with fewer, a resend would reach the usual answer and no error would be seen.
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("status");
    // Held as int so that the table needs no registered type for the error enum.
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("json");

    QTest::newRow("server error") << FakeReply::httpStatus(503, "busy") << 1 << 503
                                  << int(QNetworkReply::ServiceUnavailableError) << false;
    // Neither the status nor the network error gives this fault away, only the body that does not
    // parse.
    QTest::newRow("malformed body")
        << FakeReply::malformed() << 1 << 200 << int(QNetworkReply::NoError) << false;
    QTest::newRow("redirect") << FakeReply::redirect(QStringLiteral("http://127.0.0.1:1/elsewhere"))
                              << 1 << 302 << int(QNetworkReply::NoError) << false;
    // The client resends twice after a connection that closed without a byte.
    QTest::newRow("dropped connection")
        << FakeReply::dropped() << 3 << 0 << int(QNetworkReply::RemoteHostClosedError) << false;
    QTest::newRow("usual answer") << FakeReply::asUsual() << 1 << 200 << int(QNetworkReply::NoError)
                                  << true;
}

void FakeMarketTest::scriptedFaults()
{
    QFETCH(FakeReply, reply);
    QFETCH(int, times);
    QFETCH(int, status);
    QFETCH(int, error);
    QFETCH(bool, json);
    m_market.queueReply(MarketRoutes::secretKeyPath, reply, times);

    QNetworkReply *answer = get(QUrl(m_market.url(MarketRoutes::secretKeyPath)));
    QVERIFY(finished(answer));
    answer->deleteLater();
    QCOMPARE(int(answer->error()), error);
    // A dropped connection has no status attribute at all. Reading it then gives 0, the value that
    // row expects.
    QCOMPARE(answer->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
    const QByteArray body = answer->readAll();
    QJsonParseError parse;
    QJsonDocument::fromJson(body, &parse);
    // An empty body is a parse error too, so the dropped connection also counts as "no JSON".
    QCOMPARE(parse.error == QJsonParseError::NoError, json);
    if (status == 302)
        QCOMPARE(answer->rawHeader("Location"), QByteArray("http://127.0.0.1:1/elsewhere"));
}

void FakeMarketTest::delayedReplyIsRecordedBeforeItIsAnswered()
{
    m_market.queueReply(MarketRoutes::secretKeyPath, FakeReply::asUsual().withDelay(400));
    QElapsedTimer clock;
    clock.start();
    QNetworkReply *reply = get(QUrl(m_market.url(MarketRoutes::secretKeyPath)));

    // Returns as soon as the request is recorded, which happens before the delay has run out. That
    // is why the reply can still be open on the next line.
    QVERIFY(m_market.waitForRequests(MarketRoutes::secretKeyPath));
    QVERIFY(!reply->isFinished());
    QVERIFY(finished(reply));
    reply->deleteLater();
    // The clock was started before the request was sent, so the measured time includes the full
    // delay of 400 ms and can only be longer.
    QVERIFY(clock.elapsed() >= 400);
    QCOMPARE(jsonOf(reply->readAll()).value("secretKey").toString(), m_market.publicKeyBody());
}

void FakeMarketTest::slowControlLetsALaterRequestOvertake()
{
    const QString code = m_market.orders().book().orders().first().value("orderCode").toString();
    QVERIFY(!code.isEmpty());
    const auto remark = [this, &code](const QString &text) {
        QUrl url(m_market.url(OrderRoutes::remarkPath));
        url.setQuery(QUrlQuery {{QStringLiteral("orderCode"), code},
                                {QStringLiteral("content"), text},
                                {QStringLiteral("flag"), QStringLiteral("1")}});
        return get(url);
    };
    // The delay is ordered over HTTP, the way a separate program would do it. No times value is
    // given, so it covers just the next request for that path.
    QUrl control(m_market.url(FakeMarket::slowControlPath));
    control.setQuery(QUrlQuery {{QStringLiteral("path"), OrderRoutes::remarkPath},
                                {QStringLiteral("delayMs"), QStringLiteral("800")}});
    int status = 0;
    fetch(control, &status);
    QCOMPARE(status, 200);

    QNetworkReply *first = remark(QStringLiteral("held"));
    // The first request must have taken the delay before the second is sent. Without this wait the
    // two could arrive in either order and the wrong one would be held.
    QVERIFY(m_market.waitForRequests(OrderRoutes::remarkPath));
    QNetworkReply *second = remark(QStringLiteral("quick"));
    QVERIFY(finished(second));
    // Only the next request was slowed; the held one has not taken effect yet.
    QVERIFY(!first->isFinished());
    // The book changes when a request is answered and not when it arrives, so the second remark is
    // already in place while the first is still waiting.
    QCOMPARE(m_market.orders().book().order(code).value("orderremark").toString(),
             QStringLiteral("quick"));
    QVERIFY(finished(first));
    QCOMPARE(jsonOf(first->readAll()).value("returnFlag").toString(),
             jsonOf(second->readAll()).value("returnFlag").toString());
    first->deleteLater();
    second->deleteLater();
    // The held request was sent first but takes effect last, so it overwrites "quick". This is the
    // overtaking that the slow control exists to produce.
    QCOMPARE(m_market.orders().book().order(code).value("orderremark").toString(),
             QStringLiteral("held"));
    // init() does not restore the orders, so the changed remark would otherwise stay for the tests
    // that follow.
    m_market.orders().reset();
}

void FakeMarketTest::slowControlRefusesWhatItCannotUse_data()
{
    QTest::addColumn<QString>("query");
    QTest::newRow("no path") << QStringLiteral("delayMs=100");
    QTest::newRow("relative path") << QStringLiteral("path=zorpweb/x&delayMs=100");
    QTest::newRow("no delay") << QStringLiteral("path=/x");
    QTest::newRow("delay not a number") << QStringLiteral("path=/x&delayMs=soon");
    // Path and delay are both usable here, so only the zero count can be the reason for the
    // refusal.
    QTest::newRow("no times") << QStringLiteral("path=/x&delayMs=100&times=0");
}

void FakeMarketTest::slowControlRefusesWhatItCannotUse()
{
    QFETCH(QString, query);
    int status = 0;
    fetch(QUrl(m_market.url(FakeMarket::slowControlPath + QLatin1Char('?') + query)), &status);
    QCOMPARE(status, 400);
    // Nothing was queued: the path answers at once.
    QElapsedTimer clock;
    clock.start();
    fetch(QUrl(m_market.url(QStringLiteral("/x"))));
    // The limit matches the 100 ms asked for in several rows. An answer in less time shows that
    // the refused delay was not applied after all.
    QVERIFY2(clock.elapsed() < 100, qPrintable(QString::number(clock.elapsed())));
}

void FakeMarketTest::versionControlServesAWholeOfferAsItIs()
{
    const QUrl query(m_market.url(FakeMarket::routerPath(LoginRoutes::versionMethod)
                                  + QStringLiteral("?bizParams={\"vm_request\":{}}")),
                     QUrl::TolerantMode);
    // The six members carry the six kinds of JSON value: number, string, array, object, null and
    // boolean. The offer must come back equal as a whole, so the server may not convert or drop a
    // member of an unexpected type.
    const QJsonObject offer {{QStringLiteral("version"), 3},
                             {QStringLiteral("isForceupdate"), QStringLiteral("2")},
                             {QStringLiteral("catalog_url"), QJsonArray {QStringLiteral("x")}},
                             {QStringLiteral("updateurl"), QJsonObject {{"a", 1}}},
                             {QStringLiteral("ftp_url"), QJsonValue::Null},
                             {QStringLiteral("desc"), false}};
    const auto control = [this](const QByteArray &text) {
        QUrl url(m_market.url(UpdateRoutes::versionControlPath));
        url.setQuery(QUrlQuery {{QStringLiteral("offer"), QString::fromUtf8(text)}});
        int status = 0;
        fetch(url, &status);
        return status;
    };
    QCOMPARE(control(QJsonDocument(offer).toJson(QJsonDocument::Compact)), 200);
    QCOMPARE(envelope(fetch(query)).value("vm_body").toObject().value("updateVersion").toObject(),
             offer);

    // What is no JSON object is refused and leaves the offer as it was.
    QCOMPARE(control("[1,2]"), 400);
    // The line above sends valid JSON of the wrong kind, this one JSON that breaks off. Both take
    // the same way out with status 400.
    QCOMPARE(control("{\"version\":"), 400);
    QCOMPARE(envelope(fetch(query)).value("vm_body").toObject().value("updateVersion").toObject(),
             offer);
    // init() leaves the version offer alone, so the test replaces its own with an empty one.
    m_market.login().setVersionOffer(QJsonObject());
}

void FakeMarketTest::cookiesAreHostOnlyAndFlowBack()
{
    m_market.queueReply(QStringLiteral("/probe/login"),
                        FakeReply::contractOk().withCookies(m_market.loginCookies()));
    fetch(QUrl(m_market.url(QStringLiteral("/probe/login"))));

    // Asks the jar the way the client does before a request. Equal counts mean that no cookie was
    // refused when it was stored.
    const QList<QNetworkCookie> stored = m_net.cookieJar()->cookiesForUrl(QUrl(m_market.baseUrl()));
    QCOMPARE(stored.size(), m_market.loginCookies().size());
    for (const QNetworkCookie &cookie : stored)
        QCOMPARE(cookie.domain(), QStringLiteral("127.0.0.1")); // host-only: no leading dot

    QNetworkReply *reply
        = get(QUrl(m_market.url(QStringLiteral("/probe/next"))), {{"appName", "zorp"}});
    QVERIFY(finished(reply));
    reply->deleteLater();
    const FakeRequest next = m_market.lastRequest(QStringLiteral("/probe/next"));
    // The test sets no Cookie header itself, so what arrives here came from the jar. init() clears
    // connections but not the jar, so the cookies stay there for later tests.
    for (const QNetworkCookie &cookie : m_market.loginCookies())
        QCOMPARE(next.cookie(QString::fromUtf8(cookie.name())), QString::fromUtf8(cookie.value()));
    // The header was sent as "appName" and is looked up as "APPNAME": names match whatever their
    // case.
    QCOMPARE(next.header("APPNAME"), QByteArray("zorp"));
    QVERIFY(!next.hasHeader("REMOTE_ADDR"));
}

void FakeMarketTest::loginExpiredAnswersWithTheLoginPage()
{
    m_market.setLoginExpired(true);
    const QByteArray page = fetch(
        QUrl(m_market.url(FakeMarket::routerPath(QStringLiteral("vesmor.custom.shopinfo.get"))
                          + QStringLiteral("?bizParams={\"vm_request\":{}}")),
             QUrl::TolerantMode));
    // An expired login is not reported as a router error. The client gets an HTML page where it
    // expects the JSON envelope and has to notice that from the body.
    QVERIFY(page.startsWith("<!doctype html>"));
    QVERIFY(page.size() > 2048);
    // The login page itself still gets its key.
    QCOMPARE(jsonOf(fetch(QUrl(m_market.url(MarketRoutes::secretKeyPath))))
                 .value("resultFlg")
                 .toString(),
             QStringLiteral("Y"));
}

void FakeMarketTest::appAuthorisationChecksTheSignature()
{
    const QString seller = m_market.shopData().shopCode();
    const QString good = MarketRoutes::preValidateSignature("10001", seller, "5001");
    // Pins down the formula with a worked value: "a", "b" and "c" are joined to "abc", whose
    // base64 form is "YWJj", and the signature is the MD5 of that text in hex.
    QCOMPARE(
        MarketRoutes::preValidateSignature("a", "b", "c"),
        QString::fromLatin1(QCryptographicHash::hash("YWJj", QCryptographicHash::Md5).toHex()));
    // Only the signature varies between the calls, so the different results below can come from
    // nothing else.
    const auto preValidate = [&](const QString &signature) {
        return jsonOf(
            fetch(QUrl(m_market.url(MarketRoutes::preValidatePath + "?appId=10001&custCodeSeller="
                                    + seller + "&itemCode=5001&signature=" + signature))));
    };

    const QJsonObject refused = preValidate(QStringLiteral("0123"));
    QCOMPARE(refused.value("result").toString(), QStringLiteral("N"));
    QCOMPARE(refused.value("errorCode").toString(), QStringLiteral("E_SIGNATURE"));

    const QJsonObject accepted = preValidate(good);
    QCOMPARE(accepted.value("result").toString(), QStringLiteral("Y"));
    QCOMPARE(accepted.value("authStatus").toString(), QStringLiteral("1"));
    // Links the two steps. The second call sends only this key, yet its answer names item 5001, so
    // the server must have kept the data of the first call under it.
    const QString key = accepted.value("clientIdValKey").toString();
    QVERIFY(!key.isEmpty());

    const QJsonObject confirmed = jsonOf(
        fetch(QUrl(m_market.url(MarketRoutes::authConfirmPath + "?clientIdValKey=" + key))));
    QCOMPARE(confirmed.value("result").toString(), QStringLiteral("Y"));
    QVERIFY(confirmed.value("redirectUri").toString().startsWith(m_market.baseUrl()));
    QCOMPARE(confirmed.value("itemcode").toString(), QStringLiteral("5001"));
    QCOMPARE(confirmed.value("orderId").toString(), QStringLiteral("880001"));

    // A key that was never handed out is refused in the reply body, in the same form as a wrong
    // signature.
    const QJsonObject unknown = jsonOf(
        fetch(QUrl(m_market.url(MarketRoutes::authConfirmPath + "?clientIdValKey=nothing"))));
    QCOMPARE(unknown.value("result").toString(), QStringLiteral("N"));
}

void FakeMarketTest::rsaDecryptsWhatThePublishedKeyEncrypted_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("password") << QStringLiteral("Abc12345");
    // 256 bytes of key less 11 of padding leave 245, so this text fills one block exactly. The
    // next row adds a single byte, which needs a second block.
    QTest::newRow("one full block") << QString(245, QLatin1Char('x'));
    QTest::newRow("one byte more") << QString(246, QLatin1Char('y'));
    // Four characters of three bytes each, thirty times, make 360 bytes in blocks of 245 and 115.
    // The cut falls inside the 82nd character, two bytes before it and one after, so decryption
    // has to join the bytes before it decodes UTF-8.
    QTest::newRow("chinese, several blocks") << QStringLiteral("密码明文").repeated(30);
}

void FakeMarketTest::rsaDecryptsWhatThePublishedKeyEncrypted()
{
    QFETCH(QString, text);
    // The key as the program gets it, over HTTP.
    const QString key = jsonOf(fetch(QUrl(m_market.url(MarketRoutes::secretKeyPath))))
                            .value("secretKey")
                            .toString();
    QCOMPARE(key, m_market.publicKeyBody());
    // The key travels as one unbroken line without PEM framing. That is the form
    // encryptLikeTheProgram() expects, since it adds rows and framing itself.
    QVERIFY(!key.contains(QLatin1Char('\n')) && !key.contains(QLatin1String("BEGIN")));

    const QString cipher = encryptLikeTheProgram(key, text.toUtf8());
    QVERIFY(!cipher.isEmpty());
    QCOMPARE(m_market.decrypt(cipher), text);
}

void FakeMarketTest::rsaRejectsWhatIsNoCiphertext_data()
{
    QTest::addColumn<QString>("cipher");
    QTest::newRow("empty") << QString();
    QTest::newRow("no base64") << QStringLiteral("%%%%");
    // Decodes to 100 bytes, which is no multiple of the 256-byte block.
    QTest::newRow("not a whole block") << QString::fromLatin1(QByteArray(100, 'a').toBase64());
    // Exactly one block long, so unlike the row before, its length gives no reason to refuse it.
    QTest::newRow("random block") << QString::fromLatin1(QByteArray(256, '\x05').toBase64());
}

void FakeMarketTest::rsaRejectsWhatIsNoCiphertext()
{
    QFETCH(QString, cipher);
    // Failure is reported as an empty string, whatever the cause, so a caller cannot tell bad
    // base64 from a bad block.
    QVERIFY(m_market.decrypt(cipher).isEmpty());
}

void FakeMarketTest::pushUpgradesOnTheHttpOrigin()
{
    // Each spy is set up before the action that triggers its signal; one made later could miss it
    // and wait in vain.
    QSignalSpy connectedOnServer(&m_market, &FakeMarket::pushClientConnected);
    QWebSocket socket;
    QSignalSpy connected(&socket, &QWebSocket::connected);
    QSignalSpy received(&socket, &QWebSocket::textMessageReceived);
    QNetworkRequest request(QUrl(m_market.pushUrl() + QStringLiteral("/push/connect?key=a+b")));
    request.setRawHeader("Cookie", "kvrTGC=t1; nick=demo");
    socket.open(request);
    QVERIFY(connected.wait());
    // The two ends learn of the connection separately. The client may be ready before the server
    // has counted it, so this polls instead of comparing once.
    QTRY_COMPARE(connectedOnServer.count(), 1);
    QCOMPARE(m_market.pushClientCount(), 1);

    // The upgrade is recorded like any other HTTP request, marked by a flag, so path, query and
    // cookies can be checked in the usual way.
    const FakeRequest upgrade = m_market.lastRequest(QStringLiteral("/push/connect"));
    QVERIFY(upgrade.webSocketUpgrade);
    QCOMPARE(upgrade.queryValue(QStringLiteral("key")), QStringLiteral("a+b"));
    QCOMPARE(upgrade.cookie(QStringLiteral("kvrTGC")), QStringLiteral("t1"));

    m_market.sendPush(QStringLiteral("{\"type\":\"hello\"}"));
    QVERIFY(received.wait());
    QCOMPARE(received.first().first().toString(), QStringLiteral("{\"type\":\"hello\"}"));

    QSignalSpy fromClient(&m_market, &FakeMarket::pushMessageReceived);
    socket.sendTextMessage(QStringLiteral("ack"));
    QVERIFY(fromClient.wait());
    QCOMPARE(m_market.pushMessages(), QStringList {QStringLiteral("ack")});

    QSignalSpy disconnected(&socket, &QWebSocket::disconnected);
    m_market.closePushClients();
    QVERIFY(disconnected.wait());
    // Polls because the server may notice the closed connection later than the client does. The
    // next test expects a count of 0, so the client must be gone before this one ends.
    QTRY_COMPARE(m_market.pushClientCount(), 0);
}

void FakeMarketTest::pushUpgradeCanBeRefused()
{
    // Scripted replies also apply to upgrade requests: the client gets a plain 403 where it
    // expects the handshake.
    m_market.queueReply(QStringLiteral("/push/connect"), FakeReply::httpStatus(403, "no key"));
    QWebSocket socket;
    // QWebSocket has both a signal and a getter called error, so the overload has to be picked by
    // its argument type.
    QSignalSpy failed(&socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error));
    QSignalSpy connected(&socket, &QWebSocket::connected);
    socket.open(QUrl(m_market.pushUrl() + QStringLiteral("/push/connect")));
    QVERIFY(failed.wait());
    QCOMPARE(connected.count(), 0);
    QCOMPARE(m_market.pushClientCount(), 0);
    // The refused upgrade is still recorded, and the single entry shows that the socket did not
    // try again by itself.
    QCOMPARE(m_market.requestCount(QStringLiteral("/push/connect")), 1);
}

void FakeMarketTest::shopDataDependsOnlyOnSeedAndSizes()
{
    // The time is passed in, so the data does not depend on the clock and two objects made at
    // different moments can be equal.
    const QDateTime now(QDate(2024, 5, 1), QTime(12, 0));
    const ShopData first(7, 5, 1000, now);
    const ShopData again(7, 5, 1000, now);
    // Differs from the first in nothing but the seed, so unequal orders below prove that the seed
    // is used.
    const ShopData other(8, 5, 1000, now);
    QCOMPARE(first.goods().size(), 5);
    QCOMPARE(first.orders().size(), 1000);
    QCOMPARE(first.goods(), again.goods());
    QCOMPARE(first.orders(), again.orders());
    QVERIFY(first.orders() != other.orders());

    // Newest first, all within the last three months, whatever their number.
    QDateTime previous = now;
    for (const QJsonObject &order : first.orders()) {
        const QDateTime time
            = QDateTime::fromString(order.value("orderTime").toString(), "yyyy-MM-dd hh:mm:ss");
        QVERIFY(time <= previous);
        // All 1000 orders have to fit into 86 days, one about every two hours on average, so the
        // spacing cannot be a fixed number of days. Equal times are allowed by the check above.
        QVERIFY(time > now.addDays(-86));
        previous = time;
    }
}

void FakeMarketTest::homeCountsAreThoseOfTheServedOrders()
{
    // An order in each counted category, one of them in refund, as the server's changes make.
    OrderBook &book = m_market.orders().book();
    const QVector<QJsonObject> orders = book.orders();
    QVERIFY(orders.size() >= 3);
    const QString unpaid = orders.at(0).value("orderCode").toString();
    int status = 0;
    // The first order is changed over HTTP and the second directly in the book. The counts on the
    // home page have to follow both ways.
    fetch(QUrl(m_market.url(OrderRoutes::controlPath
                            + QStringLiteral("?action=status&status=5&code=") + unpaid)),
          &status);
    QCOMPARE(status, 200);
    // This order gets status 21 and a line in refund, so it belongs to two of the counts below,
    // waiting for shipment and in refund.
    QVERIFY(book.change(orders.at(1).value("orderCode").toString(),
                        QJsonObject {{"orderTotalStatus", "21"}},
                        QJsonObject {{"orderLineStatus", "21"}, {"returnFlag", "1"}}));

    // The orders as the order download receives them, page by page.
    QMap<QString, int> perStatus;
    int inRefund = 0;
    int served = 0;
    // Reads pages of 7 until an empty one. The upper bound only keeps a server that never sends an
    // empty page from looping forever; the comparison with orders.size() afterwards shows that
    // nothing was left out or served twice.
    for (int page = 1; page < 100; ++page) {
        const QJsonArray list
            = jsonOf(fetch(QUrl(m_market.url(OrderRoutes::listPath
                                             + QStringLiteral("?pageNo=%1&pageSize=7").arg(page)))))
                  .value("list")
                  .toArray();
        if (list.isEmpty())
            break;
        for (const QJsonValue &value : list) {
            const QJsonObject order = value.toObject();
            ++served;
            ++perStatus[order.value("orderTotalStatus").toString()];
            // Counts the order once, however many of its lines are in refund.
            bool refund = false;
            for (const QJsonValue &line : order.value("orderDetail").toArray())
                refund = refund || line.toObject().value("returnFlag") == QLatin1String("1");
            inRefund += refund ? 1 : 0;
        }
    }
    QCOMPARE(served, orders.size());

    const QJsonArray commissions
        = envelope(fetch(QUrl(m_market.url(FakeMarket::routerPath(QStringLiteral(
                                               "vesmor.custom.todo.getCommissionAndNum"))
                                           + QStringLiteral("?bizParams={\"vm_request\":{}}")),
                              QUrl::TolerantMode)))
              .value("vm_body")
              .toObject()
              .value("getCommission")
              .toObject()
              .value("commissions")
              .toArray();
    // Maps the label of each count to its number. The numbers arrive as strings, hence the
    // QString::number() in the comparisons, and "commssionNum" is spelled the way the reply spells
    // it.
    QMap<QString, QString> shown;
    for (const QJsonValue &value : commissions)
        shown.insert(value.toObject().value("commissionName").toString(),
                     value.toObject().value("commssionNum").toString());
    // Placed before the checks because a failing QCOMPARE leaves the function at once and would
    // keep the changed orders for later tests.
    m_market.orders().reset();

    // Makes sure there is something to count; otherwise two zeros would agree and prove nothing.
    QVERIFY(perStatus.value("5") >= 1);
    QCOMPARE(shown.value(QStringLiteral("待付款")), QString::number(perStatus.value("5")));
    // Statuses 10 and 21 share one label on the home page, so their numbers are added.
    QCOMPARE(shown.value(QStringLiteral("待发货")),
             QString::number(perStatus.value("10") + perStatus.value("21")));
    QVERIFY(inRefund >= 1);
    QCOMPARE(shown.value(QStringLiteral("退款中")), QString::number(inRefund));
}

void FakeMarketTest::executablePrintsAccountAndStopsOnSigterm()
{
    QProcess process;
    QByteArray output;
    // The output may arrive in several pieces, so it is collected and searched as a whole.
    connect(&process, &QProcess::readyReadStandardOutput, this, [&] {
        output += process.readAllStandardOutput();
    });
    process.start(TestSupport::binDir() + QStringLiteral("/fakemarket"),
                  {"--seed", "3", "--quiet"});
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
    // The goods line is the last one printed, so the lines split off below are complete by then.
    QTRY_VERIFY_WITH_TIMEOUT(output.contains("goods: "), 20000);

    const QList<QByteArray> lines = output.split('\n');
    QVERIFY(lines.at(0).startsWith("base url: http://127.0.0.1:"));
    QCOMPARE(lines.at(1), QByteArray("demo account: demo"));
    // The label takes 15 characters, so a line longer than 20 holds a password of at least 6.
    QVERIFY(lines.at(2).startsWith("demo password: ") && lines.at(2).size() > 20);
    QVERIFY(lines.contains("lp account: lpdemo"));
    // Skips the 10 characters of "base url: ". The request that follows shows that the printed
    // address really answers.
    const QString base = QString::fromLatin1(lines.at(0).mid(10));
    QCOMPARE(jsonOf(fetch(QUrl(base + MarketRoutes::secretKeyPath))).value("resultFlg").toString(),
             QStringLiteral("Y"));

    // The spy has to store the exit status as a signal argument, which needs the type to be
    // registered.
    qRegisterMetaType<QProcess::ExitStatus>();
    QSignalSpy done(&process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished));
    // Sends SIGTERM on Unix. Unhandled, it would kill the process and be reported as a crash; a
    // normal exit with code 0 shows that the signal went through the event loop.
    process.terminate();
    QVERIFY(done.wait(10000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

void FakeMarketTest::restartsOnTheSamePort()
{
    const quint16 port = m_market.port();
    m_market.stop();
    int status = 0;
    fetch(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port) + MarketRoutes::secretKeyPath),
          &status);
    // Nothing listens any more, so the connection fails and there is no HTTP status to report.
    QCOMPARE(status, 0);

    // Asks for the old port by number, so clients that still hold the old address reach the
    // restarted server.
    m_market.setPort(port);
    QVERIFY(m_market.start());
    QCOMPARE(m_market.port(), port);
    QCOMPARE(jsonOf(fetch(QUrl(m_market.url(MarketRoutes::secretKeyPath))))
                 .value("resultFlg")
                 .toString(),
             QStringLiteral("Y"));
    QWebSocket socket;
    QSignalSpy connected(&socket, &QWebSocket::connected);
    // Push has to come back along with HTTP, since both use the one port.
    socket.open(QUrl(m_market.pushUrl() + QStringLiteral("/push")));
    QVERIFY(connected.wait());
}

void FakeMarketTest::startFailsWhenThePortIsTaken()
{
    FakeMarket second;
    // Nothing is encrypted with the key of this second server, so a short one is enough.
    second.setKeyBits(1024);
    second.setPort(m_market.port());
    QVERIFY(!second.start());
    QVERIFY(!second.isRunning());
    // Stopping a server that never started must be harmless. The request below goes to the first
    // server and shows that it still serves after the failed attempt.
    second.stop();
    QCOMPARE(jsonOf(fetch(QUrl(m_market.url(MarketRoutes::secretKeyPath))))
                 .value("resultFlg")
                 .toString(),
             QStringLiteral("Y"));
}

TORAVI_TEST_CLASS(FakeMarketTest)

int main(int argc, char **argv)
{
    return TestSupport::run(argc, argv, {run_FakeMarketTest});
}

#include "tst_fakemarket.moc"
