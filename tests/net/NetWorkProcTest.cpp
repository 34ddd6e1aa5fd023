/*
 * Drives NetWorkProc against a scripted fake server and checks what goes out (headers, cookies,
 * redirects) and which signals and log lines come back for answers, failures and recovery. A case
 * scripts replies by path, sets its spies, sends, and then reads the recorded requests and the
 * spies. The login state decides the road of a reply: reset() leaves the client logged in,
 * reset(false) logged out, and setLogFlag(true) switches over within a case. The client, the
 * application proxy and the message handler outlive a case, so each case starts from a reset and
 * puts back what else it changed.
 */
#include "LoginRoutes.h"
#include "ReplyRoadFixture.h"
#include "net/APIHepler.h"
#include "net/KeyedAnswer.h"
#include "net/LimitedAccessManager.h"
#include "net/NetworkCookie.h"
#include "net/ProxyFailure.h"
#include "net/ProxyInForce.h"
#include "tests/support/ProxyOnManager.h"
#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QThread>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

// Lines caught while captureLog is installed. The list outlives a case, so a case clears it before
// it installs the handler.
QStringList s_log;
// What qInstallMessageHandler returned. It has to be installed again after the capture, or later
// output would go on filling s_log.
QtMessageHandler s_previousHandler = nullptr;

void captureLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The message is stored and then passed on, so that the replaced handler still sees it. The
    // pointer is set only after qInstallMessageHandler has returned, hence the check for null.
    s_log << message;
    if (s_previousHandler)
        s_previousHandler(type, context, message);
}

QNetworkCookie cookie(const char *name, const char *value)
{
    // No domain is set, so a cookie sent by the fake is host-only. The path "/" lets it go out
    // with requests outside the directory of the address that set it; /t/login could otherwise not
    // supply a request to /zorpweb.
    QNetworkCookie made(name, value);
    made.setPath(QStringLiteral("/"));
    return made;
}

// The headers Qt's network layer adds of its own.
const QList<QByteArray> kTransportHeaders
    = {"host", "connection", "accept-encoding", "accept-language", "content-length", "cookie"};

} // namespace

class NetWorkProcTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void requestsCarryExactlyTheCommonHeaders_data();
    void requestsCarryExactlyTheCommonHeaders();
    void loginCookiesAreHostOnlyAndFlowBack();
    void kvrInfoReadsTheFourLoginCookies();
    void rememberedLoginCookieReplacesTheJar();
    void requestsAfterARememberedLoginCarryOnlyTheNewestToken();
    void tokenSetByThePlatformsHostReplacesTheStoredOne();
    void webPagesGetTheLoginCookiesButNotRememberedLogin();
    void cookieValuesNeverReachTheLog();
    void secretsInRepliesAndAddressesAreMasked();

    void aSlowAnswerLeavesTheStateOnline_data();
    void aSlowAnswerLeavesTheStateOnline();
    void failuresWhileLoggedIn_data();
    void failuresWhileLoggedIn();
    void refusedConnectionAsksToCheckTheNetwork();
    void proxyAtFaultIsNamed_data();
    void proxyAtFaultIsNamed();
    void recoveryIsSignalledOnce();
    void onlineStateFollowsEveryRequestWhicheverRoadSentIt_data();
    void onlineStateFollowsEveryRequestWhicheverRoadSentIt();
    void beforeLoginRepliesGoToTheLoginProcessor();
    void beforeLoginUpdateFailureEmitsNoNetErr_data();
    void beforeLoginUpdateFailureEmitsNoNetErr();

    void redirectIsFollowedWithCommonHeaders();
    void redirectsStopAtTwenty_data();
    void redirectsStopAtTwenty();

    void proxySettings_data();
    void proxySettings();

private:
    ReplyRoadFixture road;
};

void NetWorkProcTest::initTestCase()
{
    QVERIFY(road.start());
}

void NetWorkProcTest::init()
{
    road.reset();
}

void NetWorkProcTest::cleanupTestCase()
{
    // NetWorkProc is a single instance that lives on after this class, so the last case is
    // followed by a reset as well.
    road.reset();
}

void NetWorkProcTest::requestsCarryExactlyTheCommonHeaders_data()
{
    // kind picks the request builder in the test: 0 the form GET, 1 the JSON POST, 2 the binary
    // POST.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("contentType");
    QTest::newRow("form GET") << 0 << QByteArray("application/x-www-form-urlencoded");
    QTest::newRow("JSON POST") << 1 << QByteArray("application/json");
    QTest::newRow("binary POST") << 2 << QByteArray("multipart/form-data");
}

void NetWorkProcTest::requestsCarryExactlyTheCommonHeaders()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, contentType);
    const QString path = QStringLiteral("/t/headers");
    road.market.setAlwaysReply(path, FakeReply::contractOk());
    NetWorkProc *net = road.net();
    QNetworkRequest request;
    QNetworkReply *reply = nullptr;
    if (kind == 0) {
        net->InitHttpRequest(request, road.production(path));
        reply = net->HttpGetR(request);
    } else if (kind == 1) {
        net->InitHttpRequestPost(request, road.production(path));
        reply = net->HttpPostR(request, "{}");
    } else {
        net->InitHttpRequestBinary(request, road.production(path));
        reply = net->HttpPostR(request, "--x--");
    }
    // The spy may be set after the sending: the reply ends by way of the event loop, which first
    // runs again inside waitFor().
    QSignalSpy done(reply, &QNetworkReply::finished);
    QVERIFY(road.waitFor(done));
    const FakeRequest received = road.market.lastRequest(path);
    // The full set is compared, so a header that was added or lost fails the case just as a
    // changed value does. isp carries the same value as imei.
    const QList<QPair<QByteArray, QByteArray>> expected = {
        {"user-agent", "ZiVeruzivoZaZizovu"},
        {"appver", CommonData::getInstance()->getSystermInfo().toUtf8()},
        {"clientbrand", "Vesmor"},
        {"clientos", "pc"},
        {"appname", "zorp"},
        {"imei", net->getImei().toLatin1()},
        {"isp", net->getImei().toLatin1()},
        {"nettype", "wifi"},
        {"username", "UnKnown"},
        {"userno", "UnKnown"},
        {"opersys", "mac"},
        {"content-type", contentType},
    };
    // Names are lowered because HTTP ignores their case, and the maps make the comparison
    // independent of the order of sending.
    QMap<QByteArray, QByteArray> sent;
    for (const auto &header : received.headers) {
        const QByteArray name = header.first.toLower();
        // Qt's own headers are left out, since their presence and values are not decided by the
        // program's request builders.
        if (!kTransportHeaders.contains(name))
            sent.insert(name, header.second);
    }
    QMap<QByteArray, QByteArray> wanted;
    for (const auto &header : expected)
        wanted.insert(header.first, header.second);
    QCOMPARE(sent, wanted);
    // The system version is empty and still sent; the fake's HTTP library drops empty headers,
    // so it is read from the request the program built.
    QVERIFY(request.hasRawHeader("clientOsVer"));
    QCOMPARE(request.rawHeader("clientOsVer"), QByteArray(""));
    // appver was compared with the result of this same call, which would say little if the result
    // were empty.
    QVERIFY(!CommonData::getInstance()->getSystermInfo().isEmpty());
}

void NetWorkProcTest::loginCookiesAreHostOnlyAndFlowBack()
{
    // Logged out, because the cookies are normalised during the login and the reply has to come
    // out at NetWorkProc::finished, the way to the login processor.
    road.reset(false);
    const QString login = QStringLiteral("/t/login");
    const QString next = QStringLiteral("/t/after-login");
    road.market.setAlwaysReply(login,
                               FakeReply::contractOk().withCookies(
                                   {cookie("kvrTGC", "tgc-secret"), cookie("nick", "shop01")}));
    road.market.setAlwaysReply(next, FakeReply::contractOk());
    QSignalSpy toLogin(road.net(), &NetWorkProc::finished);
    road.net()->HttpGet(road.request(login));
    QVERIFY(road.waitFor(toLogin));

    // Normalised during the login: host-only cookies of the override's host.
    const QList<QNetworkCookie> jar = road.net()->cookieJar()->getCookies();
    QCOMPARE(jar.size(), 2);
    for (const QNetworkCookie &held : jar)
        QCOMPARE(held.domain(), ServerHosts::cookieDomain());
    QCOMPARE(ServerHosts::cookieDomain(), QStringLiteral("127.0.0.1"));
    QCOMPARE(road.net()->getCookieIterm(QStringLiteral("kvrTGC")), QStringLiteral("tgc-secret"));
    QCOMPARE(road.net()->getCookieIterm(QStringLiteral("nick")), QStringLiteral("shop01"));
    // getCookie() reads the login list and not the jar; after the login both hold the same two
    // cookies.
    QCOMPARE(road.net()->getCookie().size(), 2);

    // From here the client counts as logged in. The next request shows that cookies taken during
    // the login go back to the server.
    road.net()->setLogFlag(true);
    QVERIFY(road.get(next));
    const FakeRequest sent = road.market.lastRequest(next);
    QCOMPARE(sent.cookie(QStringLiteral("kvrTGC")), QStringLiteral("tgc-secret"));
    QVERIFY(sent.cookies.contains(QStringLiteral("nick")));
}

void NetWorkProcTest::kvrInfoReadsTheFourLoginCookies()
{
    road.net()->cookieJar()->setCookies({cookie("kvrAuthId", "auth"),
                                         cookie("nick", "n1"),
                                         cookie("other", "x"),
                                         cookie("nick", "n2")});
    // The list has four fixed places, and a cookie the jar lacks leaves its place empty. Here the
    // second place gets kvrAuthId and the fourth gets nick. Of the two cookies named nick the
    // later one counts, so n2 is read and not n1, and the cookie named other is passed over.
    QCOMPARE(road.net()->getKvrInfo(), (QStringList {QString(), "auth", QString(), "n2"}));
}

void NetWorkProcTest::rememberedLoginCookieReplacesTheJar()
{
    // A cookie of an earlier login, put there to show that add_ids_r_me() clears the jar and does
    // not add to it.
    road.net()->cookieJar()->setCookies({cookie("kvrTGC", "old")});
    road.net()->setLoginInfo(QStringLiteral("nobody-saved"), QStringLiteral("pw"));
    road.net()->add_ids_r_me(QStringLiteral("passed-value"));
    const QList<QNetworkCookie> jar = road.net()->cookieJar()->getCookies();
    // The account has no saved row, so the value passed in stays.
    QCOMPARE(jar.size(), 1);
    QCOMPARE(jar.first().name(), QByteArray("ids_r_me"));
    QCOMPARE(jar.first().value(), QByteArray("passed-value"));
    QCOMPARE(jar.first().domain(), ServerHosts::cookieDomain());
    // The login list has to follow the jar in the same call, since it is the list that worker
    // threads read.
    QCOMPARE(road.net()->getCookie(), jar);
}

// The server answers the remembered login with a new token (host-only, path "/"), and spends the
// one it took: every later request carries the new one alone.
void NetWorkProcTest::requestsAfterARememberedLoginCarryOnlyTheNewestToken()
{
    road.reset(false);
    const QString account = road.market.demoAccount();
    QNetworkRequest passwordLogin;
    road.net()->InitHttpRequestPost(passwordLogin, road.production(LoginRoutes::passwordLoginPath));
    const QJsonObject params {{QStringLiteral("userName"), account},
                              {QStringLiteral("passWord"), road.market.demoPassword()}};
    // The password login makes the fake issue the first remembered token, which the second half of
    // the case starts from.
    QNetworkReply *first = road.net()->HttpPostR(
        passwordLogin,
        QJsonDocument(QJsonObject {{QStringLiteral("vm_request"), params}}).toJson());
    QSignalSpy firstDone(first, &QNetworkReply::finished);
    QVERIFY(road.waitFor(firstDone));
    // Read from the fake's own books, so the token does not depend on what the client made of the
    // reply.
    const QString saved = road.market.login().rememberCookie(account);
    QVERIFY(!saved.isEmpty());

    // The next start: an empty jar, the saved token from the user database.
    road.reset(false);
    // The account goes in first, because add_ids_r_me() looks for the saved row of the account
    // that is set.
    road.net()->setLoginInfo(account, QString());
    road.net()->add_ids_r_me(saved);
    QNetworkRequest cookieLogin;
    road.net()->InitHttpRequestPost(cookieLogin, road.production(LoginRoutes::cookieLoginPath));
    // The body is empty: the cookie alone carries this login.
    QNetworkReply *login = road.net()->HttpPostR(cookieLogin, QByteArray());
    QSignalSpy loginDone(login, &QNetworkReply::finished);
    QVERIFY(road.waitFor(loginDone));
    QCOMPARE(
        road.market.lastRequest(LoginRoutes::cookieLoginPath).cookie(QStringLiteral("ids_r_me")),
        saved);
    const QString newest = road.market.login().rememberCookie(account);
    // The fake has to have changed the token during the login, or the checks below could not tell
    // the old one from the new.
    QVERIFY(newest != saved);

    road.net()->setLogFlag(true);
    const QString next = QStringLiteral("/t/after-remembered-login");
    road.market.setAlwaysReply(next, FakeReply::contractOk());
    QVERIFY(road.get(next));
    // The raw header is searched because a lookup by name gives a single value even when the name
    // was sent twice. An old token left beside the new one would raise the count to 2.
    const QByteArray head = road.market.lastRequest(next).header("cookie");
    QCOMPARE(head.count("ids_r_me="), 1);
    QVERIFY2(head.contains("ids_r_me=" + newest.toUtf8()), head.constData());
    QCOMPARE(road.net()->getCookieIterm(QStringLiteral("ids_r_me")), newest);
}

// A server on a host of the platform sets its token host-only; made a cookie of the parent
// domain during the login, it takes the place of the stored one.
void NetWorkProcTest::tokenSetByThePlatformsHostReplacesTheStoredOne()
{
    road.reset(false);
    road.net()->setLoginInfo(QStringLiteral("nobody-saved"), QString());
    road.net()->add_ids_r_me(QStringLiteral("RME-stored"));
    QList<QNetworkCookie> jar = road.net()->cookieJar()->getCookies();
    QNetworkCookie fromHost = cookie("ids_r_me", "RME-newest");
    fromHost.setDomain(QStringLiteral("zorp.toravi.example"));
    // The jar now holds two cookies named ids_r_me. They differ in domain, so by cookie rules they
    // are separate cookies and both would stay.
    jar << fromHost << cookie("nick", "shop");
    road.net()->cookieJar()->setCookies(jar);
    // Bringing the cookies to one domain makes the two tokens the same cookie, and the later one
    // in the list, RME-newest, is kept.
    road.net()->cookieProc();
    QStringList held;
    for (const QNetworkCookie &kept : road.net()->cookieJar()->getCookies())
        held << QString::fromUtf8(kept.name() + '=' + kept.value());
    // Comparing the whole list also shows that no second ids_r_me is left and that nick came
    // through untouched.
    QCOMPARE(held, (QStringList {"ids_r_me=RME-newest", "nick=shop"}));
    QCOMPARE(road.net()->getCookieIterm(QStringLiteral("ids_r_me")), QStringLiteral("RME-newest"));
}

void NetWorkProcTest::webPagesGetTheLoginCookiesButNotRememberedLogin()
{
    const QString path = QStringLiteral("/t/cookies");
    road.market.setAlwaysReply(
        path,
        FakeReply::contractOk().withCookies(
            {cookie("kvrTGC", "t"), cookie("ids_r_me", "r"), cookie("nick", "shop")}));
    QVERIFY(road.get(path));
    // All three are in the login list, so the absence of ids_r_me from the page's request further
    // down comes from the copying into the page and not from a cookie that was never there.
    QCOMPARE(road.net()->getCookie().size(), 3);

    QWebEngineView view;
    const QString page = QStringLiteral("/t/web-page");
    road.market.setAlwaysReply(page, FakeReply::raw("<html></html>", "text/html"));
    s_log.clear();
    // The capture spans this one call, since the lines about missing cookies are written while the
    // cookies are copied.
    s_previousHandler = qInstallMessageHandler(captureLog);
    // The cookies go in before the load, because the page's first request is the one that gets
    // checked.
    road.net()->addCookieForWebengine(&view, road.market.url(page));
    qInstallMessageHandler(s_previousHandler);
    view.load(QUrl(road.market.url(page)));
    // Up to 20 s are allowed, since a web engine page needs its own process started before it can
    // send anything.
    QVERIFY(road.market.waitForRequests(page, 1, 20000));
    const FakeRequest loaded = road.market.lastRequest(page);
    QCOMPARE(loaded.cookie(QStringLiteral("kvrTGC")), QStringLiteral("t"));
    QCOMPARE(loaded.cookie(QStringLiteral("nick")), QStringLiteral("shop"));
    // The server sent no cookie of this name; the page gets it with the value of nick.
    QCOMPARE(loaded.cookie(QStringLiteral("FW_Login_UserName")), QStringLiteral("shop"));
    QVERIFY(!loaded.cookies.contains(QStringLiteral("ids_r_me")));
    const QString log = s_log.join(QLatin1Char('\n'));
    QVERIFY(!log.contains(QLatin1String("kvrTGC miss")));
    // The reply held neither this cookie nor idsLoginUserIdLastTime, and each gap is logged by
    // name. kvrTGC was there, so it must not be reported as missing.
    QVERIFY(log.contains(QLatin1String("new page cookie: kvrAuthId miss")));
    QVERIFY(log.contains(QLatin1String("new page cookie: idsLoginUserIdLastTime miss")));
}

void NetWorkProcTest::cookieValuesNeverReachTheLog()
{
    const QString path = QStringLiteral("/t/cookie-log");
    // The queued reply goes to the first request and puts the cookies into the jar; after it the
    // standing reply, a 500, takes over.
    road.market.queueReply(
        path,
        FakeReply::contractOk().withCookies(
            {cookie("kvrTGC", "VALUE-TGC-1"), cookie("kvrAuthId", "VALUE-AUTH")}));
    road.market.setAlwaysReply(path, FakeReply::httpStatus(500));
    // Sent before the capture begins, as it serves only to fill the jar.
    QVERIFY(road.get(path));
    s_log.clear();
    s_previousHandler = qInstallMessageHandler(captureLog);
    QVERIFY(road.get(path)); // the failure writes the cookie names
    road.market.setAlwaysReply(path, FakeReply::loginPage());
    QVERIFY(road.get(path)); // so does the expired-login check
    qInstallMessageHandler(s_previousHandler);
    const QString log = s_log.join(QLatin1Char('\n'));
    // The name has to be in the log: it proves that the cookies were written about at all, without
    // which the absence of their values would mean nothing.
    QVERIFY2(log.contains(QLatin1String("kvrAuthId")), qPrintable(log));
    QVERIFY(log.contains(QLatin1String("logStateCheck: ")));
    // Both values start with VALUE-, so one search covers the two.
    QVERIFY(!log.contains(QLatin1String("VALUE-")));
    // This state is shared by the whole process. It goes back to 0 so that whatever the login
    // page's reply left there does not reach the next case.
    CommonData::getInstance()->sessionState = 0;
}

void NetWorkProcTest::secretsInRepliesAndAddressesAreMasked()
{
    // An unrouted reply is logged whole, a failed one with its address.
    const QString unrouted = QStringLiteral("/zorpweb/router/vesmor.custom.kvrTGC.get");
    road.market.setAlwaysReply(unrouted,
                               FakeReply::routerResult(QStringLiteral("getKvrTGC"),
                                                       QJsonObject {{"kvrTGC", "TGC-SECRET-1"}}));
    const QString failing = QStringLiteral("/zorpweb/router/vesmor.custom.verifyCode.get");
    road.market.setAlwaysReply(failing, FakeReply::httpStatus(500));
    const QString badGateway = QStringLiteral("/zorpweb/router/vesmor.custom.verifyCode.newCheck");
    road.market.setAlwaysReply(badGateway, FakeReply::httpStatus(502));
    s_log.clear();
    s_previousHandler = qInstallMessageHandler(captureLog);
    QVERIFY(road.get(unrouted));
    // The phone number sits inside percent-encoded JSON. Decoded, the value of bizParams is an
    // object vm_request that holds phonenum, so masking that looks at the names of query
    // parameters alone would let it through.
    QVERIFY(road.get(
        failing + "?bizParams=%7B%22vm_request%22%3A%7B%22phonenum%22%3A%2213800001111%22%7D%7D"));
    // token has to be masked while page=1 stays readable, so the query cannot simply be cut off.
    QVERIFY(road.get(failing + "?token=TOKEN-SECRET-2&page=1"));
    QVERIFY(road.get(badGateway + "?verifycode=CODE-SECRET-3"));
    qInstallMessageHandler(s_previousHandler);
    const QString log = s_log.join(QLatin1Char('\n'));
    // The lines that have to appear are checked as well as the secrets that must not: with an
    // empty log, the four absences below would hold for no reason.
    QVERIFY2(log.contains(QLatin1String("main page: ")), qPrintable(log));
    QVERIFY(log.contains(QLatin1String("page=1")));
    QVERIFY2(!log.contains(QLatin1String("TGC-SECRET-1")), qPrintable(log));
    QVERIFY2(!log.contains(QLatin1String("13800001111")), qPrintable(log));
    QVERIFY2(!log.contains(QLatin1String("TOKEN-SECRET-2")), qPrintable(log));
    QVERIFY2(!log.contains(QLatin1String("CODE-SECRET-3")), qPrintable(log));
    QVERIFY(log.contains(QLatin1String("Have error")));
}

void NetWorkProcTest::aSlowAnswerLeavesTheStateOnline_data()
{
    // Each keeps the client waiting more than two seconds, well within the request layer's
    // limit: only the end of a request may say the network is broken.
    QTest::addColumn<FakeReply>("answer");
    QTest::addColumn<bool>("redirected");
    // 2500 ms pass before the first byte, which is beyond the two seconds in question.
    const FakeReply late = FakeReply::contractOk().withDelay(2500);
    FakeReply pausing = FakeReply::contractOk();
    // Spaces after a JSON value do not change it, so the answer stays valid while it grows long
    // enough to be split.
    pausing.body += QByteArray(200, ' ');
    // Half the size plus one gives exactly two chunks and so a single gap between them: 300 bytes
    // would go out as 151 and 149.
    pausing.chunkBytes = pausing.body.size() / 2 + 1;
    pausing.chunkDelayMs = 2200;
    QTest::newRow("first byte late") << late << false;
    QTest::newRow("first byte late after a redirect") << late << true;
    QTest::newRow("the body pauses") << pausing << false;
}

void NetWorkProcTest::aSlowAnswerLeavesTheStateOnline()
{
    QFETCH(FakeReply, answer);
    QFETCH(bool, redirected);
    const QString path = QStringLiteral("/zorpweb/contract/commodity/slow");
    const QString moved = QStringLiteral("/t/moved-to-slow");
    road.market.setAlwaysReply(path, answer);
    road.market.setAlwaysReply(moved, FakeReply::redirect(road.market.url(path)));
    QSignalSpy connectErrs(road.net(), &NetWorkProc::connectErr);
    QSignalSpy routed(road.dispatcher(), &DataDistribute::commodityProc);
    QElapsedTimer clock;
    clock.start();
    // The second argument is the number of replies to wait for. A redirect brings two, its own and
    // that of the target.
    QVERIFY(road.get(redirected ? moved : path, redirected ? 2 : 1));
    // Proves that the wait took place. The bound is the shorter of the two delays, so it fits the
    // late answers and the pausing one alike.
    QVERIFY(clock.elapsed() > 2200);
    QCOMPARE(routed.count(), 1);
    // The routing goes by the address that answered, so the redirected row reports the target's
    // path too.
    QCOMPARE(routed.first().first().toUrl().path(), path);
    QCOMPARE(connectErrs.count(), 0);
}

void NetWorkProcTest::failuresWhileLoggedIn_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("netErr");
    QTest::addColumn<bool>("connectErr");
    // For an HTTP error the text is the server's reason phrase. A server that answers 500 is still
    // a server within reach, so connectErr stays silent.
    QTest::newRow("500") << "500"
                         << "Internal Server Error" << false;
    QTest::newRow("404") << "404"
                         << "Not Found" << false;
    QTest::newRow("503") << "503"
                         << "Service Unavailable" << false;
    // Here no HTTP answer exists to quote, so the text asks the user to check the local network,
    // and connectErr reports the client offline.
    QTest::newRow("dropped") << "dropped"
                             << "检查本地网络连接" << true;
}

void NetWorkProcTest::failuresWhileLoggedIn()
{
    QFETCH(QString, reply);
    QFETCH(QString, netErr);
    QFETCH(bool, connectErr);
    const QString path = QStringLiteral("/zorpweb/contract/commodity/fail");
    road.market.setAlwaysReply(path, road.scripted(reply));
    QSignalSpy netErrs(road.net(), &NetWorkProc::netErr);
    QSignalSpy withUrl(road.net(), &NetWorkProc::netErrWithUrl);
    QSignalSpy connectErrs(road.net(), &NetWorkProc::connectErr);
    QSignalSpy dispatcherErr(road.dispatcher(), &DataDistribute::netErrWithUrl);
    QSignalSpy routed(road.dispatcher(), &DataDistribute::commodityProc);
    QSignalSpy toLogin(road.net(), &NetWorkProc::finished);
    QVERIFY(road.get(path));

    QCOMPARE(netErrs.count(), 1);
    QCOMPARE(netErrs.first().first().toString(), netErr);
    // Once from the client, once forwarded from the dispatcher.
    QCOMPARE(withUrl.count(), 2);
    QCOMPARE(withUrl.last().first().toUrl().path(), path);
    QCOMPARE(dispatcherErr.count(), 1);
    // connectErr carries 1 for offline and 0 for online again.
    QCOMPARE(connectErrs.count(), connectErr ? 1 : 0);
    if (connectErr)
        QCOMPARE(connectErrs.first().first().toInt(), 1);
    // A failure while logged in ends at the error signals: it is neither routed as data nor handed
    // to the login processor.
    QCOMPARE(routed.count(), 0);
    QCOMPARE(toLogin.count(), 0);
}

void NetWorkProcTest::refusedConnectionAsksToCheckTheNetwork()
{
    // Listening without a port number lets the system pick a free one. Closing the server again
    // leaves a port that was free a moment ago, where a connection is refused at once.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    QNetworkRequest request;
    road.net()->InitHttpRequest(request,
                                QUrl(QStringLiteral("http://127.0.0.1:%1/refused").arg(port)));
    QSignalSpy netErrs(road.net(), &NetWorkProc::netErr);
    QSignalSpy connectErrs(road.net(), &NetWorkProc::connectErr);
    // The address is not one of the fake's, so the case sends for itself and waits on the manager,
    // not through road.get().
    QSignalSpy finished(road.net()->manager(), &QNetworkAccessManager::finished);
    road.net()->HttpGet(request);
    QVERIFY(road.waitFor(finished));
    QCOMPARE(netErrs.count(), 1);
    QCOMPARE(netErrs.first().first().toString(), QStringLiteral("检查本地网络连接"));
    QCOMPARE(connectErrs.count(), 1);
}

void NetWorkProcTest::proxyAtFaultIsNamed_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reason");
    // The two rows differ in where the fault lies: no proxy can be reached, or one answers and
    // rejects the credentials.
    QTest::newRow("nothing listens") << int(ProxyOnManager::Refusing) << "代理服务器连接失败";
    QTest::newRow("407") << int(ProxyOnManager::RefusingPassword) << "代理服务器拒绝了用户名或密码";
}

void NetWorkProcTest::proxyAtFaultIsNamed()
{
    QFETCH(int, kind);
    QFETCH(QString, reason);
    const QString path = QStringLiteral("/zorpweb/contract/commodity/through-proxy");
    road.market.setAlwaysReply(path, FakeReply::contractOk());
    // The signals carry the reason plus a hint at the settings page, while ProxyFailure keeps the
    // reason alone.
    const QString text = reason + QStringLiteral("，请在“代理设置”中检查");
    QSignalSpy netErrs(road.net(), &NetWorkProc::netErr);
    QSignalSpy dispatcherErr(road.dispatcher(), &DataDistribute::netErrWithUrl);
    {
        // The proxy lives as long as this block. It has to be gone before the requests further
        // down, which are meant to reach the fake directly.
        ProxyOnManager proxy(road.net()->manager(), ProxyOnManager::Kind(kind));
        QVERIFY(road.get(path));
        // The proxy that answers 407 has seen at least one request; where nothing listens, the
        // count has to stay at zero.
        QCOMPARE(proxy.requests() > 0, kind == ProxyOnManager::RefusingPassword);
    }
    // Logged in, the road and the online state hear the proxy named.
    QCOMPARE(netErrs.count(), 1);
    QCOMPARE(netErrs.first().first().toString(), text);
    QCOMPARE(dispatcherErr.count(), 1);
    // The signal's first argument is the address and its second the text.
    QCOMPARE(dispatcherErr.first().at(1).toString(), text);
    QCOMPARE(ProxyFailure::lastReason(), reason);
    // Nothing got past the proxy, so the error did not come from the server.
    QCOMPARE(road.market.requestCount(path), 0);

    // A failure of the server's own leaves the word standing; the next success clears it.
    road.market.queueReply(path, FakeReply::httpStatus(500));
    QVERIFY(road.get(path));
    QCOMPARE(ProxyFailure::lastReason(), reason);
    QVERIFY(road.get(path));
    QCOMPARE(ProxyFailure::lastReason(), QString());
}

void NetWorkProcTest::recoveryIsSignalledOnce()
{
    const QString path = QStringLiteral("/t/flaky");
    road.market.queueReply(path, FakeReply::httpStatus(500));
    road.market.setAlwaysReply(path, FakeReply::contractOk());
    QVERIFY(road.get(path));
    // The spy starts after the failure and counts the recovery alone. A 500 emits no connectErr of
    // its own, yet the next success still emits one, with 0.
    QSignalSpy connectErrs(road.net(), &NetWorkProc::connectErr);
    QVERIFY(road.get(path));
    QCOMPARE(connectErrs.count(), 1);
    QCOMPARE(connectErrs.first().first().toInt(), 0);
    // A success that follows a success is no change, so the count stays at 1.
    QVERIFY(road.get(path));
    QCOMPARE(connectErrs.count(), 1);
}

void NetWorkProcTest::onlineStateFollowsEveryRequestWhicheverRoadSentIt_data()
{
    // The roads of the request that meets no server and of the one the server answers next.
    QTest::addColumn<QString>("failing");
    // Both columns hold names that the send lambda understands: client for NetWorkProc, keyed for
    // KeyedAnswer, own for a manager made for that one call, and worker for a synchronous call on
    // another thread.
    QTest::addColumn<QString>("answered");
    QTest::newRow("client, then a keyed answer") << "client"
                                                 << "keyed";
    QTest::newRow("a keyed answer, then a keyed answer") << "keyed"
                                                         << "keyed";
    QTest::newRow("client, then a manager of its own") << "client"
                                                       << "own";
    QTest::newRow("a manager of its own, then client") << "own"
                                                       << "client";
    QTest::newRow("a call on a worker thread, then a keyed answer") << "worker"
                                                                    << "keyed";
    QTest::newRow("client, then a call on a worker thread") << "client"
                                                            << "worker";
}

// Offline once a request meets no server, online again with the next answer of the server,
// whichever road and manager sent either of them.
void NetWorkProcTest::onlineStateFollowsEveryRequestWhicheverRoadSentIt()
{
    QFETCH(QString, failing);
    QFETCH(QString, answered);
    // Takes a port from the system and gives it up again, so that the failing request is refused
    // there and meets no server.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QString nowhere = QStringLiteral("http://127.0.0.1:%1/nowhere").arg(closed.serverPort());
    closed.close();
    const QString path = QStringLiteral("/zorpweb/contract/commodity/online");
    road.market.setAlwaysReply(path, FakeReply::contractOk());
    const QString served = ReplyRoadFixture::production(path).toString();
    // Sends one GET by the road and waits for its end.
    const auto send = [this](const QString &road, const QString &url) {
        // The parameter road, the name of the way to send, hides the fixture of the same name,
        // hence this->road in this branch.
        if (road == QLatin1String("client")) {
            QNetworkRequest request;
            this->road.net()->InitHttpRequest(request, QUrl(url));
            QSignalSpy finished(this->road.net()->manager(), &QNetworkAccessManager::finished);
            this->road.net()->HttpGet(request);
            return this->road.waitFor(finished);
        }
        if (road == QLatin1String("keyed")) {
            // context and heard are locals that last until the wait is over. When the function
            // returns, the context goes too, so no later call can write to a heard that no longer
            // exists.
            QObject context;
            bool heard = false;
            if (KeyedAnswer::get(url, &context, [&heard](const KeyedAnswer::Reply &) {
                    heard = true;
                }).isEmpty())
                return false;
            // The limit makes a lost answer fail the case instead of hanging it.
            return TestSupport::waitUntil([&heard] { return heard; }, 8000);
        }
        if (road == QLatin1String("own")) {
            LimitedAccessManager own;
            // This road does not pass through the client, so the production address has to be
            // resolved here to the server in use.
            QNetworkReply *reply = own.get(QNetworkRequest(ServerHosts::resolve(QUrl(url))));
            QSignalSpy finished(reply, &QNetworkReply::finished);
            const bool ended = finished.wait(8000);
            delete reply;
            return ended;
        }
        // The synchronous calls of the worker threads.
        QByteArray errorBody;
        // errorBody is captured by reference and filled on the worker thread, so it is declared
        // outside the lambda that runs there.
        QThread *worker = QThread::create([url, &errorBody] { APIHepler::get(url, errorBody); });
        worker->start();
        // Polling keeps this thread's event loop turning while the worker is busy, so signals
        // queued for objects of this thread are delivered. QThread::wait() would hold them up.
        const bool ended = TestSupport::waitUntil([worker] { return worker->isFinished(); }, 8000);
        delete worker;
        return ended;
    };
    // A served request comes first and the spy only after it, so the case starts online and the
    // failure below is a true change of state.
    QVERIFY(send(QStringLiteral("client"), served));
    QSignalSpy states(road.net(), &NetWorkProc::connectErr);
    QVERIFY(send(failing, nowhere));
    // Polled, because the report of a failure on another road may arrive after the call itself has
    // ended.
    QTRY_VERIFY(!states.isEmpty());
    QCOMPARE(states.last().first().toInt(), 1);
    // Cleared so that the size of 1 below counts what the answered request brought about and
    // nothing from the failure.
    states.clear();
    QVERIFY(send(answered, served));
    QTRY_COMPARE(states.size(), 1);
    QCOMPARE(states.first().first().toInt(), 0);
}

void NetWorkProcTest::beforeLoginRepliesGoToTheLoginProcessor()
{
    road.reset(false);
    // Once logged in, a reply from this path would be routed to commodityProc, which gives the
    // zero count of routed its meaning.
    const QString ok = QStringLiteral("/zorpweb/contract/commodity/login-ok");
    const QString dropped = QStringLiteral("/t/login-dropped");
    road.market.setAlwaysReply(ok, FakeReply::contractOk());
    road.market.setAlwaysReply(dropped, FakeReply::dropped());
    QSignalSpy toLogin(road.net(), &NetWorkProc::finished);
    QSignalSpy routed(road.dispatcher(), &DataDistribute::commodityProc);
    QSignalSpy netErrs(road.net(), &NetWorkProc::netErr);
    QVERIFY(road.get(ok));
    QVERIFY(road.get(dropped));
    // Success and failure both come out at finished before the login. Neither is routed or
    // announced through netErr, so judging them is left to whoever listens there.
    QCOMPARE(toLogin.count(), 2);
    QCOMPARE(routed.count(), 0);
    QCOMPARE(netErrs.count(), 0);
    // The spy kept the reply pointers it was handed, and the case releases them through the event
    // loop.
    for (const QList<QVariant> &args : qAsConst(toLogin))
        args.first().value<QNetworkReply *>()->deleteLater();
}

void NetWorkProcTest::beforeLoginUpdateFailureEmitsNoNetErr_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("netErrs");
    QTest::newRow("update in the path")
        << "/zorpweb/router/vesmor.custom.workbench.versionupdate" << 0;
    // A query value is no part of the service name.
    QTest::newRow("update only in a query value") << "/zorpweb/contract/shop/info?kw=update" << 1;
}

void NetWorkProcTest::beforeLoginUpdateFailureEmitsNoNetErr()
{
    QFETCH(QString, address);
    QFETCH(int, netErrs);
    road.reset(false);
    // Replies are scripted by path, so the query is taken off here, while the request below still
    // carries it.
    road.market.setAlwaysReply(QUrl(address).path(), FakeReply::httpStatus(503));
    QSignalSpy netErr(road.net(), &NetWorkProc::netErr);
    QSignalSpy withUrl(road.net(), &NetWorkProc::netErrWithUrl);
    QVERIFY(road.get(address));
    QCOMPARE(netErr.count(), netErrs);
    // Two in both rows, from the client and from the dispatcher: an update address silences netErr
    // but not netErrWithUrl.
    QCOMPARE(withUrl.count(), 2);
    QCOMPARE(withUrl.first().at(1).toString(), QStringLiteral("Service Unavailable"));
}

void NetWorkProcTest::redirectIsFollowedWithCommonHeaders()
{
    const QString from = QStringLiteral("/t/moved");
    const QString to = QStringLiteral("/zorpweb/contract/commodity/target");
    road.market.setAlwaysReply(from, FakeReply::redirect(road.market.url(to)));
    road.market.setAlwaysReply(to, FakeReply::contractOk());
    QSignalSpy routed(road.dispatcher(), &DataDistribute::commodityProc);
    QNetworkRequest post;
    road.net()->InitHttpRequestPost(post, road.production(from));
    // The spy sits on the manager, where the redirect and the request that follows it each end
    // with a signal of their own.
    QSignalSpy finished(road.net()->manager(), &QNetworkAccessManager::finished);
    road.net()->HttpPost(post, "{\"a\":1}");
    QVERIFY(road.waitFor(finished, 2));
    QCOMPARE(routed.count(), 1);
    QCOMPARE(routed.first().first().toUrl().path(), to);
    const FakeRequest followed = road.market.lastRequest(to);
    // A GET of the new address, with the common headers and without the first body.
    QCOMPARE(followed.method, QByteArray("GET"));
    QVERIFY(followed.body.isEmpty());
    QCOMPARE(followed.header("appName"), QByteArray("zorp"));
    // The form type replaces the JSON type of the first request, which shows that the headers were
    // built anew for a GET and not carried over.
    QCOMPARE(followed.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
}

void NetWorkProcTest::redirectsStopAtTwenty_data()
{
    // hops is the number of redirects the server gives before it answers.
    QTest::addColumn<int>("hops");
    QTest::addColumn<bool>("delivered");
    // Twenty hops take 21 requests, from n=0 to n=20, and the last of them gets the answer.
    QTest::newRow("twenty are followed") << 20 << true;
    QTest::newRow("the twenty-first fails") << 21 << false;
    // 1000 stands in for a loop: the client gives up long before the server would answer.
    QTest::newRow("a loop fails") << 1000 << false;
}

void NetWorkProcTest::redirectsStopAtTwenty()
{
    QFETCH(int, hops);
    QFETCH(bool, delivered);
    const QString path = QStringLiteral("/zorpweb/contract/commodity/hop");
    FakeMarket *market = &road.market;
    road.market.setHandler("GET", path, [market, hops](const FakeRequest &request) {
        // The first request has no n, and toInt() makes 0 of the missing value, so counting starts
        // at hop 0.
        const int hop = request.queryValue(QStringLiteral("n")).toInt();
        if (hop >= hops)
            return FakeReply::contractOk();
        return FakeReply::redirect(
            market->url(QStringLiteral("/zorpweb/contract/commodity/hop?n=%1").arg(hop + 1)));
    });
    QSignalSpy routed(road.dispatcher(), &DataDistribute::commodityProc);
    QSignalSpy netErrs(road.net(), &NetWorkProc::netErr);
    QVERIFY(road.get(path, delivered ? hops + 1 : 21));
    // 21 in every row. With 21 hops the request with n=20 is the twenty-first and is still
    // redirected, and that redirect is not followed.
    QCOMPARE(road.market.requestCount(path), 21);
    QCOMPARE(routed.count(), delivered ? 1 : 0);
    QCOMPARE(netErrs.count(), delivered ? 0 : 1);
    if (!delivered)
        QCOMPARE(netErrs.first().first().toString(), QStringLiteral("服务器跳转次数过多"));
}

void NetWorkProcTest::proxySettings_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("proxyType");
    QTest::addColumn<int>("proxyPort");
    // 不使用代理 sends directly, whatever was in force; so does a type the page does not offer.
    QTest::newRow("type 0 sends directly") << 0 << "8080" << int(QNetworkProxy::NoProxy) << 0;
    QTest::newRow("type 7 sends directly") << 7 << "8080" << int(QNetworkProxy::NoProxy) << 0;
    // Text that is no number yields port 0, while the type still becomes HTTP.
    QTest::newRow("http, port not a number") << 1 << "abc" << int(QNetworkProxy::HttpProxy) << 0;
    QTest::newRow("http") << 1 << "3128" << int(QNetworkProxy::HttpProxy) << 3128;
    // A proxy port has 16 bits, so 70000 comes out as 70000 - 65536 = 4464.
    QTest::newRow("port narrowed to 16 bits")
        << 1 << "70000" << int(QNetworkProxy::HttpProxy) << 70000 % 65536;
}

void NetWorkProcTest::proxySettings()
{
    QFETCH(int, type);
    QFETCH(QString, port);
    QFETCH(int, proxyType);
    QFETCH(int, proxyPort);
    // The application proxy holds for the whole process, so it is kept here and put back once the
    // result has been read.
    const QNetworkProxy before = QNetworkProxy::applicationProxy();
    // A proxy of a third kind is in force first. If apply() left things as they were, Socks5 would
    // show up where NoProxy or HttpProxy is expected.
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("keep.example"), 1080));
    proxypara_t para;
    para.type = type;
    para.serverip = QStringLiteral("proxy.example");
    para.serverport = port;
    para.username = QStringLiteral("u");
    para.password = QStringLiteral("p");
    ProxyInForce::apply(para);
    const QNetworkProxy now = QNetworkProxy::applicationProxy();
    // Put back before the first comparison, because a failing QCOMPARE returns at once and would
    // leave the test's proxy in force.
    QNetworkProxy::setApplicationProxy(before);
    QCOMPARE(int(now.type()), proxyType);
    QCOMPARE(int(now.port()), proxyPort);
    // The rows of other types end without a proxy, so host and user are checked for HTTP alone.
    if (type == 1) {
        QCOMPARE(now.hostName(), QStringLiteral("proxy.example"));
        QCOMPARE(now.user(), QStringLiteral("u"));
    }
}

TORAVI_TEST_CLASS(NetWorkProcTest)
#include "NetWorkProcTest.moc"
