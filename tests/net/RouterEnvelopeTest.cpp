/*
 * Checks both directions of the router's message format: how parameters become the bizParams text
 * of a call's address, and how errors are read out of a reply body. The text and error tests work
 * on plain values, while the last one sends a real request and compares what the fake marketplace
 * received with what was put in. The fake has to be started first, because the addresses are built
 * on its origin.
 */
#include "net/RouterEnvelope.h"
#include "ReplyRoadFixture.h"
#include "tests/support/TestSupport.h"

class RouterEnvelopeTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void paramTextIsCompactAndSorted_data();
    void paramTextIsCompactAndSorted();
    void errorsAreReadFromTheEnvelope_data();
    void errorsAreReadFromTheEnvelope();
    void callsGoUnderTheRouterBaseOrTheSiteRoot();
    void parameterTextReachesTheServerUnchanged_data();
    void parameterTextReachesTheServerUnchanged();

private:
    ReplyRoadFixture road;
};

void RouterEnvelopeTest::initTestCase()
{
    // start() also rebuilds the client's base URLs, which the expected addresses below depend on.
    QVERIFY(road.start());
}

void RouterEnvelopeTest::paramTextIsCompactAndSorted_data()
{
    QTest::addColumn<QJsonObject>("params");
    QTest::addColumn<QByteArray>("text");
    // An empty set still yields the wrapper object, so a call without parameters sends valid JSON.
    QTest::newRow("no parameters") << QJsonObject() << QByteArray("{\"vm_request\":{}}");
    QJsonObject menu;
    // Inserted out of order on purpose. QJsonObject keeps its keys sorted, so the text does not
    // depend on the order in which a caller adds them.
    menu.insert(QStringLiteral("sysCode"), QStringLiteral("SEL"));
    menu.insert(QStringLiteral("version"), QStringLiteral("1"));
    menu.insert(QStringLiteral("needFavorites"), QStringLiteral("1"));
    QTest::newRow("keys in name order")
        << menu
        << QByteArray(
               "{\"vm_request\":{\"needFavorites\":\"1\",\"sysCode\":\"SEL\",\"version\":\"1\"}}");
}

void RouterEnvelopeTest::paramTextIsCompactAndSorted()
{
    QFETCH(QJsonObject, params);
    QFETCH(QByteArray, text);
    QCOMPARE(RouterEnvelope::paramText(params), text);
}

void RouterEnvelopeTest::errorsAreReadFromTheEnvelope_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("hasError");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("noResult");
    // Code and message are joined with nothing between them: E1 and bad give E1bad.
    QTest::newRow("code and message") << QByteArray(
        "{\"vm_responseContent\":{\"vm_error\":{\"error_code\":\"E1\",\"error_msg\":\"bad\"}}}")
                                      << true << "E1bad" << false;
    // The presence of vm_error decides, not its content. A null or an empty object counts as an
    // error with an empty text, so callers cannot rely on getError() to tell whether there was
    // one.
    QTest::newRow("null error") << QByteArray("{\"vm_responseContent\":{\"vm_error\":null}}")
                                << true << "" << false;
    QTest::newRow("empty result") << FakeReply::routerNoResult().body << true
                                  << QString(RouterEnvelope::NoResultCode) + "查询结果为空" << true;
    QTest::newRow("result") << FakeReply::routerResult("getShopInfo", QJsonObject()).body << false
                            << "" << false;
    // A body that cannot be read reports no error, so a false from hasError() does not prove that
    // a result came.
    QTest::newRow("empty body") << QByteArray() << false << "" << false;
    QTest::newRow("not JSON") << QByteArray("<html>") << false << "" << false;
    // The explicit length keeps the zero byte and what follows it in the body; without it
    // QByteArray would stop at the zero by itself. The JSON before the zero must still be read.
    QTest::newRow("text ends at a zero byte")
        << QByteArray("{\"vm_responseContent\":{\"vm_error\":{}}}\0trailing", 46) << true << ""
        << false;
}

void RouterEnvelopeTest::errorsAreReadFromTheEnvelope()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, hasError);
    QFETCH(QString, error);
    QFETCH(bool, noResult);
    QCOMPARE(RouterEnvelope::hasError(body), hasError);
    // For an empty result only the leading code is compared, not the message after it.
    if (QTest::currentDataTag() != QLatin1String("empty result"))
        QCOMPARE(RouterEnvelope::getError(body), error);
    else
        QVERIFY(
            RouterEnvelope::getError(body).startsWith(QLatin1String(RouterEnvelope::NoResultCode)));
    // Narrower than hasError(): the E1 row is an error without being an empty result.
    QCOMPARE(RouterEnvelope::isNoResult(body), noResult);
}

void RouterEnvelopeTest::callsGoUnderTheRouterBaseOrTheSiteRoot()
{
    const QString origin = road.market.baseUrl();
    QCOMPARE(RouterEnvelope::methodUrl(QStringLiteral("vesmor.custom.shopinfo.get")),
             origin + "/zorpweb/router/vesmor.custom.shopinfo.get?bizParams="
                 + QString::fromLatin1(RouterEnvelope::encodedParams()));
    // The third argument drops the /zorpweb part. The expected text is {"vm_request":{}}
    // percent-encoded, written out so that the encoding is not checked against itself.
    QCOMPARE(RouterEnvelope::methodUrl(QStringLiteral("vesmor.custom.kvrTGC.get"), {}, true),
             origin + "/router/vesmor.custom.kvrTGC.get?bizParams=%7B%22vm_request%22%3A%7B%7D%7D");
}

void RouterEnvelopeTest::parameterTextReachesTheServerUnchanged_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("plain code") << "C0012";
    // Left raw, the ampersand would start a second query item, the hash would cut off the rest as
    // a fragment, and the plus could be read as a blank.
    QTest::newRow("ampersand, hash and plus") << "a&b=c#d+e";
    QTest::newRow("blanks and percent") << "50% off now";
    QTest::newRow("chinese") << "店铺 公告";
    QTest::newRow("quotes and braces") << "{\"x\":1}";
}

void RouterEnvelopeTest::parameterTextReachesTheServerUnchanged()
{
    QFETCH(QString, value);
    const QString method = QStringLiteral("vesmor.custom.messagepc.query");
    const QString path = FakeMarket::routerPath(method);
    // The fake is shared by all rows and the path is the same, so older requests would spoil the
    // count below.
    road.market.clearRequests();
    road.market.setAlwaysReply(path, FakeReply::routerNoResult());
    const QJsonObject params {{"messageCode", value}, {"pageNo", "1"}};
    const QString url = RouterEnvelope::methodUrl(method, params);
    QNetworkRequest request;
    road.net()->InitHttpRequest(request, QUrl(url));
    QSignalSpy done(road.net()->HttpGetR(request), &QNetworkReply::finished);
    QVERIFY(road.waitFor(done));
    QVERIFY2(road.market.requestCount(path) == 1, qPrintable(url));
    const FakeRequest received = road.market.lastRequest(path);
    // A value that broke out of its parameter would show up as a further item.
    QCOMPARE(received.queryItems.size(), 1);
    // Compared twice: first as text, byte for byte, then as the parsed object, which must equal
    // what the caller passed in.
    QCOMPARE(received.queryValue(QStringLiteral("bizParams")).toUtf8(),
             RouterEnvelope::paramText(params));
    bool valid = false;
    QCOMPARE(received.routerParams(&valid), params);
    QVERIFY(valid);
}

TORAVI_TEST_CLASS(RouterEnvelopeTest)
#include "RouterEnvelopeTest.moc"
