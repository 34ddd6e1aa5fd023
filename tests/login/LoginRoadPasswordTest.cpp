/*
 * Follows the password login from the request to the success hint, and then the places where it
 * can stop: a refusal, a captcha, a text message check, a redirect, silence, a broken connection,
 * a proxy or a cancel. A case scripts the fake's answer for a path, sends the login through
 * LoginRoad and reads the hints in the order they arrive; is_logged and the loginfo row show
 * whether the state agrees with them. The fake, NetWorkProc and the time limit outlive a case, so
 * init() resets the first two and guards restore limits and let held replies go.
 */
#include "LoginRoadFixture.h"
#include "SkinRoutes.h"
#include "app/RtSystemInfo.h"
#include "login/LoginHint.h"
#include "net/RequestTimeLimit.h"
#include "telemetry/DataCollection.h"
#include "telemetry/InsertAppLoadInfo.h"
#include "tests/support/ProxyOnManager.h"
#include "tests/support/RoadTimers.h"
#include "tests/support/ShortLimitFor.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QUrlQuery>

namespace {

// The fields of a login lie one level down in the body. A body without that member gives an empty
// object, so a check that a field is absent says something only beside one that finds a field
// present.
QJsonObject loginParams(const FakeRequest &request)
{
    return request.jsonBody().value(QStringLiteral("vm_request")).toObject();
}

// Collects every debug line while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        // The lines outlive a capture, so that text() can still be read after it; a new capture
        // starts by dropping the old ones.
        s_lines.clear();
        // Qt takes a plain function as its handler, with no room for an object, which is why the
        // handler and the lines are static. Two captures alive together would therefore mix their
        // lines.
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    static QString text() { return s_lines.join(QLatin1Char('\n')); }

private:
    // Keeps the line and does not pass it on to the previous handler, so the usual output is
    // silent while a capture lives.
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        s_lines << message;
    }
    static QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};
QStringList LogCapture::s_lines;

} // namespace

class LoginRoadPasswordTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void passwordLoginCompletesTheLogin_data();
    void passwordLoginCompletesTheLogin();
    void loginBeforeThePublicKeySendsThePlainField();
    void loginAfterACancelledAcceptedLoginStillHearsTheServer();
    void profileAnsweredAfterACancelIsDropped();
    void timedOutAnswerOfAnEndedLoginShowsNothing_data();
    void timedOutAnswerOfAnEndedLoginShowsNothing();
    void refusedLoginShowsItsHint_data();
    void refusedLoginShowsItsHint();
    void redirectIsFollowed();
    void slowRequestOfTheLoginIsWaitedFor_data();
    void slowRequestOfTheLoginIsWaitedFor();
    void silentRequestOfTheLoginEndsWithTheTimeOut_data();
    void silentRequestOfTheLoginEndsWithTheTimeOut();
    void serverErrorShowsItsTextAndNothingAfter();
    void failedLoginAtNetworkLevelShowsHint();
    void proxyAtFaultIsNamedWithTheRoadToItsSettings_data();
    void proxyAtFaultIsNamedWithTheRoadToItsSettings();
    void captchaIsShownAndItsCodeAccepted();
    void smsVerificationRepeatsTheLogin();
    void emptyRequestResendsTheLastWithoutItsCode();
    void accountHeldByAnotherCopyIsNotSent();
    void secretsNeverReachTheLog();
    void replyDuringTheProcessorsStartIsHarmless();

private:
    // The requests of a login's chain, each as the road that sends it.
    static void chainRequests_data();
};

// Several cases compare request counts with exact numbers such as 0, 1 or 2, which hold only if
// counting starts from nothing.
void LoginRoadPasswordTest::init()
{
    LoginRoad::freshStart();
}

// The choices "0" and "1" both end with autolog 2; what tells them apart is the marker in passwd.
// Only "2" sets autolog to 1.
void LoginRoadPasswordTest::passwordLoginCompletesTheLogin_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("autolog");
    QTest::addColumn<bool>("remembered");
    QTest::newRow("no saved login") << QStringLiteral("0") << 2 << false;
    QTest::newRow("remember the password") << QStringLiteral("1") << 2 << true;
    QTest::newRow("automatic login") << QStringLiteral("2") << 1 << true;
}

void LoginRoadPasswordTest::passwordLoginCompletesTheLogin()
{
    QFETCH(QString, choice);
    QFETCH(int, autolog);
    QFETCH(bool, remembered);
    FakeMarket &fake = LoginRoad::market();
    const QString account = fake.demoAccount();
    // Removed first, so that the databases found later were made by this login.
    QDir(accountFolder(account)).removeRecursively();

    LoginRoad road;
    QVERIFY(road.passwordLogin(choice));
    QCOMPARE(road.codes(), (QList<int> {16, 17}));

    // The password went out encrypted with the published key, never in the clear.
    const QJsonObject params = loginParams(fake.lastRequest(LoginRoutes::passwordLoginPath));
    QVERIFY(!params.contains(QStringLiteral("passWord")));
    QCOMPARE(fake.decrypt(params.value(QStringLiteral("passWord2")).toString()),
             fake.demoPassword());
    QCOMPARE(params.value(QStringLiteral("uuid")).toString(), road.proc->deviceUuid());
    QVERIFY(!params.contains(QStringLiteral("verifyCode")));
    // Without a network card the list is empty, and the login then sends the word "null" in place
    // of an address.
    const QString mac = RtSystemInfo::get_local_mac().value(0, QStringLiteral("null"));
    QCOMPARE(params.value(QStringLiteral("mac")).toString(), mac);
    QCOMPARE(params.value(QStringLiteral("orderChannel")).toString(),
             QStringLiteral("656529068179"));

    // Account record: the number custNum becomes its decimal text; the client is logged in.
    const userinfo_t info = CommonData::getInstance()->getUserInfo();
    QCOMPARE(info.userName, account);
    QCOMPARE(info.accountName, account + QStringLiteral("（主账号）"));
    QCOMPARE(info.custNum, fake.shopData().custNum());
    QCOMPARE(info.userType, QStringLiteral("1"));
    QCOMPARE(info.roleType, QStringLiteral("01"));
    // 2 is the type of a typed password, whichever choice was sent with it.
    QCOMPARE(info.logType, 2);
    QVERIFY(!info.tgcValue.isEmpty());
    QVERIFY(NetWorkProc::is_logged);

    // The account folder holds its databases.
    for (const char *db : {"commidity.db", "trans.db", "usehis.db", "webDownload.db"})
        QVERIFY2(QFileInfo::exists(accountFolder(account) + QLatin1Char('/') + QLatin1String(db)),
                 db);

    // The login record; the remembered-login cookie is kept outside the table.
    const QVariantMap row = loginRow(account);
    QCOMPARE(row.value(QStringLiteral("autolog")).toInt(), autolog);
    QCOMPARE(row.value(QStringLiteral("passwd")).toString(),
             remembered ? LogDataProc::passwordMarker : QString());
    // Together with the pid this marks the account as held by this process.
    // accountHeldByAnotherCopyIsNotSent() plays the other side of the same mark.
    QCOMPARE(row.value(QStringLiteral("islogged")).toInt(), 1);
    QCOMPARE(row.value(QStringLiteral("pid")).toLongLong(), QCoreApplication::applicationPid());
    QCOMPARE(row.value(QStringLiteral("spValue")).toString(), QString());
    if (TestSupport::keyringAvailable()) {
        QString name = account;
        QString cookie;
        DatabaseAccesss::instance()->get_ids_r_me(name, cookie);
        // A login that is not to be remembered must leave the store without a cookie for the
        // account, not just the row without a marker.
        QCOMPARE(cookie, remembered ? fake.login().rememberCookie(account) : QString());
    }

    // The login asked for the plug-ins, the skin and the home-page modules.
    QTRY_COMPARE(fake.requestCount(LoginRoutes::pluginListPath), 1);
    QTRY_COMPARE(fake.requestCount(SkinRoutes::skinPath), 1);
    QTRY_COMPARE(fake.requestCount(LoginRoutes::jurisdictionPath), 1);
    const QMap<QString, QString> usage = DataCollection::getInstance()->appLoadInfo()->loginInfo();
    QCOMPARE(usage.value(QStringLiteral("loginName")), account);
    QCOMPARE(usage.value(QStringLiteral("memberID")), fake.shopData().custNum());
    QCOMPARE(usage.value(QStringLiteral("loginType")), QStringLiteral("1"));
    QCOMPARE(usage.value(QStringLiteral("pageName")),
             QStringLiteral("pgid=DLZMDL;pgtitle=登录-帐密登录"));
}

void LoginRoadPasswordTest::loginAfterACancelledAcceptedLoginStillHearsTheServer()
{
    FakeMarket &fake = LoginRoad::market();
    LoginRoad road;
    QVERIFY(road.waitForKey());
    road.login(fake.demoAccount(), fake.demoPassword());
    // Cancelled in the moment between the accepted profile and the success hint.
    QVERIFY(TestSupport::waitUntil([] { return bool(NetWorkProc::is_logged); }));
    QVERIFY(road.waitHint(16) >= 0);
    // The cancel has to take the flag back, since the profile had already set it.
    road.proc->stopLog();
    QVERIFY(!NetWorkProc::is_logged);

    road.login(fake.demoAccount(), fake.demoPassword());
    // waitHint() goes on after the hint it returned last, so this finds the 16 of the second login
    // and not the one seen above.
    QVERIFY(road.waitHint(16) >= 0);
    QVERIFY(TestSupport::waitUntil([] { return bool(NetWorkProc::is_logged); }));
    QVERIFY(road.waitHint(17) >= 0);
}

void LoginRoadPasswordTest::profileAnsweredAfterACancelIsDropped()
{
    FakeMarket &fake = LoginRoad::market();
    // Made before the listener is connected: Qt calls slots in the order of their connection, and
    // the processor has to come first for the checks further down.
    LoginRoad road;
    QVERIFY(road.waitForKey());
    // The profile of the first login is answered only after the merchant cancelled it.
    fake.queueReply(LoginRoutes::accountInfoPath, FakeReply::asUsual().withDelay(800));
    // The replies are gone once handled: only their paths are kept.
    QObject listener;
    QStringList answered;
    QObject::connect(NetWorkProc::getInstance(),
                     &NetWorkProc::finished,
                     &listener,
                     [&answered](QNetworkReply *reply) { answered << reply->url().path(); });
    road.login(fake.demoAccount(), fake.demoPassword());
    QVERIFY(road.waitHint(16) >= 0);
    // The cancel must come after the request has arrived, or no answer would be on its way to be
    // dropped. The delay of 800 ms leaves room for it.
    QVERIFY(fake.waitForRequests(LoginRoutes::accountInfoPath));
    road.proc->stopLog();
    // The processor hears each answer before this listener does.
    QVERIFY(TestSupport::waitUntil(
        [&answered] { return answered.contains(LoginRoutes::accountInfoPath); }));
    QVERIFY(!NetWorkProc::is_logged);
    // A dropped profile leaves no trace in the table, although the server answered it as usual.
    QVERIFY(loginRow(fake.demoAccount()).isEmpty());

    // The next login hears the end of its request, a time-out of the request layer...
    fake.queueReply(LoginRoutes::passwordLoginPath, FakeReply::held());
    const auto release = qScopeGuard([&fake] { fake.releaseHeld(); });
    {
        // The block bounds the short limit, so that the last login below runs under the usual one
        // again.
        const ShortLimitFor limit(fake, LoginRoutes::passwordLoginPath, 500);
        road.login(fake.demoAccount(), fake.demoPassword());
        const int index = road.waitHint(HintNetworkBusy);
        QVERIFY(index >= 0);
        QCOMPARE(road.hintText(index), QStringLiteral("网络连接超时"));
    }
    fake.releaseHeld();

    // ...and the one after it hears the server to the end.
    road.login(fake.demoAccount(), fake.demoPassword());
    QVERIFY(road.waitHint(16) >= 0);
    QVERIFY(road.waitHint(17) >= 0);
    QVERIFY(NetWorkProc::is_logged);
    // The earlier cancel and the time-out must not keep this login from being recorded: the row
    // that was missing above is there now.
    QCOMPARE(loginRow(fake.demoAccount()).value(QStringLiteral("islogged")).toInt(), 1);
}

void LoginRoadPasswordTest::timedOutAnswerOfAnEndedLoginShowsNothing_data()
{
    QTest::addColumn<bool>("newWindow");
    QTest::newRow("same window, after a cancel") << false;
    QTest::newRow("a later login window") << true;
}

void LoginRoadPasswordTest::timedOutAnswerOfAnEndedLoginShowsNothing()
{
    QFETCH(bool, newWindow);
    FakeMarket &fake = LoginRoad::market();
    // The guard below puts back the default and not a value it found, so the test insists on
    // starting from the default.
    QCOMPARE(RequestTimeLimit::interval(), RequestTimeLimit::DefaultInterval);
    RequestTimeLimit::setInterval(1000);
    const auto restore = qScopeGuard([&fake] {
        RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
        fake.releaseHeld();
    });

    // The first login's profile goes unanswered, and that login ends before the limit does.
    fake.queueReply(LoginRoutes::accountInfoPath, FakeReply::held());
    // Held by pointer, because one of the rows closes this window in the middle of the test.
    auto first = std::make_unique<LoginRoad>();
    QVERIFY(first->waitForKey());
    first->login(fake.demoAccount(), fake.demoPassword());
    QVERIFY(first->waitHint(HintCredentialsAccepted) >= 0);
    QVERIFY(fake.waitForRequests(LoginRoutes::accountInfoPath));
    if (newWindow)
        first.reset(); // the window closed as it is between two starts of a case
    else
        first->proc->stopLog();
    LoginRoad *road = newWindow ? new LoginRoad : first.get();
    // Owns the second window only if one was made. With the same window this stays null and the
    // first pointer remains the owner, so nothing is deleted twice.
    const std::unique_ptr<LoginRoad> later(newWindow ? road : nullptr);

    QObject listener;
    bool staleTimedOut = false;
    QObject::connect(NetWorkProc::getInstance(),
                     &NetWorkProc::finished,
                     &listener,
                     [&staleTimedOut](QNetworkReply *reply) {
                         // Asked inside the signal, while the reply still exists; afterwards only
                         // the flag is kept.
                         if (reply->url().path() == LoginRoutes::accountInfoPath)
                             staleTimedOut = RequestTimeLimit::timedOut(reply);
                     });
    // In the same window the list already holds the hint of the first login. Starting from this
    // count leaves the hints of the second one, while in a new window the list is read from where
    // it stands.
    const int before = road->hints.size();
    // Gives the second login an end of its own that is no time-out. It also stops before the
    // profile, so the one profile answer that can still come belongs to the first login.
    fake.queueReply(LoginRoutes::passwordLoginPath,
                    FakeReply::routerError(
                        QStringLiteral("biz.check.invalid-parameter:sms_validatevalue_notsame"),
                        QStringLiteral("x")));
    QVERIFY(road->waitForKey());
    road->login(fake.demoAccount(), fake.demoPassword());
    QVERIFY(road->waitHint(HintSmsCodeWrong) >= 0);

    // The old profile request ends at the limit under the login now shown: it shows nothing.
    QVERIFY(TestSupport::waitUntil([&staleTimedOut] { return staleTimedOut; }));
    // Lets events queued by the ended request run before the hints are counted; a late hint would
    // otherwise be missed.
    QCoreApplication::processEvents();
    QCOMPARE(road->codes().mid(before), QList<int> {HintSmsCodeWrong});
    QVERIFY(!NetWorkProc::is_logged);
}

void LoginRoadPasswordTest::loginBeforeThePublicKeySendsThePlainField()
{
    FakeMarket &fake = LoginRoad::market();
    LoginRoad road;
    // The key is fetched a second after construction; this login goes out before.
    road.login(fake.demoAccount(), fake.demoPassword());
    // The request is awaited on the fake's side, without asking for the key. waitForKey() would
    // fetch it and turn this into the encrypted case.
    QVERIFY(fake.waitForRequests(LoginRoutes::passwordLoginPath));
    const QJsonObject params = loginParams(fake.lastRequest(LoginRoutes::passwordLoginPath));
    QCOMPARE(params.value(QStringLiteral("passWord")).toString(), fake.demoPassword());
    // The two fields exclude each other: passWord without a key, passWord2 with one. The login
    // must complete either way.
    QVERIFY(!params.contains(QStringLiteral("passWord2")));
    QVERIFY(road.waitHint(17) >= 0);
}

void LoginRoadPasswordTest::refusedLoginShowsItsHint_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("rightPassword");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<int>("code"); // -1: nothing is shown
    QTest::addColumn<QString>("text");

    // Rows with this reply leave the decision to the fake, which refuses by account or password.
    // The other rows use a valid account and password, so that the scripted answer alone decides.
    const FakeReply usual = FakeReply::asUsual();
    const auto error = [](const char *code, const QString &message) {
        return FakeReply::routerError(QLatin1String(code), message);
    };
    QTest::newRow("wrong password") << QStringLiteral("demo") << false << usual << int(HintRefused)
                                    << QStringLiteral("用户名或密码错误");
    QTest::newRow("unknown account") << QStringLiteral("nobody") << true << usual
                                     << int(HintRefused) << QStringLiteral("用户名或密码错误");
    QTest::newRow("not settled") << LoginRoutes::unsettledAccount << true << usual
                                 << int(HintNotSettled) << QStringLiteral("您的店铺尚未入驻平台");
    QTest::newRow("not a seller") << LoginRoutes::buyerAccount << true << usual
                                  << int(HintUnsupportedUser)
                                  << QStringLiteral("暂不支持该用户类型登录");
    QTest::newRow("bad captcha") << QStringLiteral("demo") << true
                                 << error("badVerifyCode", QStringLiteral("验证码错误，请重新输入"))
                                 << int(HintCaptchaWrong)
                                 << QStringLiteral("验证码错误，请重新输入");
    // For these two codes the client shows a text of its own: the "x" sent by the server must not
    // appear. Other codes show the server's text, and a fixed one if that is empty.
    QTest::newRow("sms code differs")
        << QStringLiteral("demo") << true
        << error("biz.check.invalid-parameter:sms_validatevalue_notsame", QStringLiteral("x"))
        << int(HintSmsCodeWrong) << QStringLiteral("验证码码错误");
    QTest::newRow("sms codes used up")
        << QStringLiteral("demo") << true
        << error("biz.check.invalid-parameter:sms_vali_numover", QStringLiteral("x"))
        << int(HintSmsCodeWrong) << QStringLiteral("验证码码错误");
    QTest::newRow("other error") << QStringLiteral("demo") << true
                                 << error("sys.check.user:locked", QStringLiteral("账号已锁定"))
                                 << int(HintRefused) << QStringLiteral("账号已锁定");
    QTest::newRow("other error without text")
        << QStringLiteral("demo") << true << error("sys.check.user:locked", QString())
        << int(HintRefused) << QStringLiteral("请确认输入信息是否合法");
    // The version query fails with 404 here, so the login's empty result is the first one. It is
    // taken for the answer to that query, which shows nothing.
    QTest::newRow("first empty result of another query")
        << QStringLiteral("demo") << true << FakeReply::routerNoResult() << -1 << QString();
    QTest::newRow("neither Y nor PASS")
        << QStringLiteral("demo") << true
        << FakeReply::routerResult(QStringLiteral("checkLogin"),
                                   QJsonObject {{QStringLiteral("result"), QStringLiteral("N")}})
        << int(HintNetworkBusy) << QStringLiteral("网络繁忙");
    QTest::newRow("success text for a typed password")
        << QStringLiteral("demo") << true << FakeReply::raw("success", "text/plain") << -1
        << QString();
    QTest::newRow("login page") << QStringLiteral("demo") << true << FakeReply::loginPage()
                                << int(HintRefused)
                                << QStringLiteral("登录信息过期，请重新输入密码！");
    QTest::newRow("unreadable reply") << QStringLiteral("demo") << true << FakeReply::malformed()
                                      << int(HintNetworkBusy) << QStringLiteral("网络连接超时");
}

void LoginRoadPasswordTest::refusedLoginShowsItsHint()
{
    QFETCH(QString, account);
    QFETCH(bool, rightPassword);
    QFETCH(FakeReply, reply);
    QFETCH(int, code);
    QFETCH(QString, text);
    FakeMarket &fake = LoginRoad::market();
    fake.queueReply(LoginRoutes::passwordLoginPath, reply);

    LoginRoad road;
    QVERIFY(road.waitForKey());
    // Made after the key has arrived, so that the reply which brought the key is not taken for the
    // answer to the login.
    QSignalSpy answered(NetWorkProc::getInstance(), &NetWorkProc::finished);
    road.login(account, rightPassword ? fake.demoPassword() : QStringLiteral("wrong-1"));
    QVERIFY(fake.waitForRequests(LoginRoutes::passwordLoginPath));
    if (code < 0) {
        // The answer was read, and showed nothing.
        QTRY_VERIFY(!answered.isEmpty());
        // A hint could still be waiting in the event queue when the signal is seen, so the queue
        // is emptied before the list is compared with an empty one.
        QCoreApplication::processEvents();
        QCOMPARE(road.codes(), QList<int>());
    } else {
        const int index = road.waitHint(code);
        QVERIFY(index >= 0);
        QCOMPARE(road.hintText(index), text);
        QCOMPARE(road.codes(), QList<int> {code});
    }
    QVERIFY(!NetWorkProc::is_logged);
    // The chain has to stop at the refusal: asking for the profile would already treat the account
    // as accepted.
    QCOMPARE(fake.requestCount(LoginRoutes::accountInfoPath), 0);
}

void LoginRoadPasswordTest::redirectIsFollowed()
{
    FakeMarket &fake = LoginRoad::market();
    const QString landing = QStringLiteral("/t/landing");
    // The landing page answers in place of the login, so it has to hand out the login cookies
    // itself.
    fake.setAlwaysReply(
        landing,
        FakeReply::routerResult(QStringLiteral("checkLogin"),
                                QJsonObject {{QStringLiteral("result"), QStringLiteral("Y")}})
            .withCookies(fake.loginCookies()));
    fake.queueReply(LoginRoutes::passwordLoginPath, FakeReply::redirect(fake.url(landing)));

    LoginRoad road;
    road.login(fake.demoAccount(), fake.demoPassword());
    QVERIFY(road.waitHint(17) >= 0);
    QCOMPARE(fake.requestCount(landing), 1);

    // Without a location the reply is dropped without a hint.
    LoginRoad::freshStart();
    fake.queueReply(LoginRoutes::passwordLoginPath, FakeReply::httpStatus(302));
    LoginRoad again;
    QSignalSpy answered(NetWorkProc::getInstance(), &NetWorkProc::finished);
    again.login(fake.demoAccount(), fake.demoPassword());
    // No hint is expected, so the end of a request is the only thing to wait for here.
    QVERIFY(answered.wait());
    QCoreApplication::processEvents();
    QCOMPARE(again.codes(), QList<int>());
}

// Not a slot, so QTest does not take it for a test. The two cases that share these rows call it
// from _data slots of their own, because QTest finds the rows by the name of the test.
void LoginRoadPasswordTest::chainRequests_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("qr"); // the QR road, else the password login
    QTest::newRow("password login") << LoginRoutes::passwordLoginPath << false;
    QTest::newRow("account information") << LoginRoutes::accountInfoPath << false;
    QTest::newRow("QR picture") << LoginRoutes::qrPicturePath << true;
}

void LoginRoadPasswordTest::slowRequestOfTheLoginIsWaitedFor_data()
{
    chainRequests_data();
}

// Each request of the login's chain is waited for until it ends: no timer of the login's own
// says 网络连接超时 first, and the late answer carries the login on.
void LoginRoadPasswordTest::slowRequestOfTheLoginIsWaitedFor()
{
    QFETCH(QString, path);
    QFETCH(bool, qr);
    FakeMarket &fake = LoginRoad::market();
    fake.queueReply(path, FakeReply::held());
    // A failed check leaves the test early; the guard then still lets the reply go, so it is not
    // held into the next case.
    const auto release = qScopeGuard([&fake] { fake.releaseHeld(); });
    LoginRoad road;
    if (qr) {
        // Starts the QR road, which needs neither an account nor the public key.
        road.proc->uiRequest(5, {});
    } else {
        QVERIFY(road.waitForKey());
        road.login(fake.demoAccount(), fake.demoPassword());
    }
    // The fake records a request before it holds it: the timers fire once it is held.
    QTRY_VERIFY(fake.heldCount() > 0);
    // The QR probes tick every 2 s; every longer timer of the login runs out now.
    RoadTimers::fireLong(road.proc, 5000);
    QCoreApplication::processEvents();
    QVERIFY(!road.codes().contains(HintNetworkBusy));
    fake.releaseHeld();
    if (qr) {
        const int shown = road.waitHint(HintQrPicture);
        QVERIFY(shown >= 0);
        QCOMPARE(road.hintText(shown), QStringLiteral("qr"));
        return;
    }
    QVERIFY(road.waitHint(HintLoginComplete, 10000) >= 0);
    QVERIFY(NetWorkProc::is_logged);
    // Checked again at the end, since a hint could also come with the late answer.
    QVERIFY(!road.codes().contains(HintNetworkBusy));
}

void LoginRoadPasswordTest::silentRequestOfTheLoginEndsWithTheTimeOut_data()
{
    chainRequests_data();
}

// A request of the chain that the request layer ends for silence ends the login with its word.
void LoginRoadPasswordTest::silentRequestOfTheLoginEndsWithTheTimeOut()
{
    QFETCH(QString, path);
    QFETCH(bool, qr);
    FakeMarket &fake = LoginRoad::market();
    fake.queueReply(path, FakeReply::held());
    const auto release = qScopeGuard([&fake] { fake.releaseHeld(); });
    LoginRoad road;
    if (!qr)
        QVERIFY(road.waitForKey());
    // In force before the request is sent and alive to the end of the test. The limit names the
    // path under test, here set to half a second.
    const ShortLimitFor limit(fake, path, 500);
    if (qr)
        road.proc->uiRequest(5, {});
    else
        road.login(fake.demoAccount(), fake.demoPassword());
    const int index = road.waitHint(HintNetworkBusy, 10000);
    QVERIFY(index >= 0);
    QCOMPARE(road.hintText(index), QStringLiteral("网络连接超时"));
    // Counted and not compared as a whole list, because the profile row has already shown that the
    // credentials were accepted. One silent request may be told once.
    QCOMPARE(road.codes().count(HintNetworkBusy), 1);
    QVERIFY(!road.codes().contains(HintLoginComplete));
    QVERIFY(!NetWorkProc::is_logged);
}

void LoginRoadPasswordTest::serverErrorShowsItsTextAndNothingAfter()
{
    FakeMarket &fake = LoginRoad::market();
    fake.queueReply(LoginRoutes::passwordLoginPath, FakeReply::httpStatus(500, "broken"));
    LoginRoad road;
    road.login(fake.demoAccount(), fake.demoPassword());
    const int index = road.waitHint(HintNotice);
    QVERIFY(index >= 0);
    // The wording is left open; the point is that the notice says something and that no second
    // hint follows it.
    QVERIFY(!road.hintText(index).isEmpty());
    // The request has ended: no time-out of the login's own is told after its notice.
    RoadTimers::fireLong(road.proc, 5000);
    QCoreApplication::processEvents();
    QCOMPARE(road.codes(), QList<int> {HintNotice});
}

void LoginRoadPasswordTest::failedLoginAtNetworkLevelShowsHint()
{
    FakeMarket &fake = LoginRoad::market();
    // The client resends twice when a connection closes before any byte.
    fake.queueReply(LoginRoutes::passwordLoginPath, FakeReply::dropped(), 3);
    LoginRoad road;
    road.login(fake.demoAccount(), fake.demoPassword());
    // Ten seconds and not the usual five, because the hint comes only after the third attempt has
    // failed.
    const int index = road.waitHint(23, 10000);
    QVERIFY(index >= 0);
    QCOMPARE(road.hintText(index), QStringLiteral("网络开小差了，请重试。"));
}

void LoginRoadPasswordTest::proxyAtFaultIsNamedWithTheRoadToItsSettings_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reason");
    // QTest reads these plain literals as UTF-8 for the QString column, so the Chinese text
    // arrives whole.
    QTest::newRow("nothing listens") << int(ProxyOnManager::Refusing) << "代理服务器连接失败";
    QTest::newRow("407") << int(ProxyOnManager::RefusingPassword) << "代理服务器拒绝了用户名或密码";
}

void LoginRoadPasswordTest::proxyAtFaultIsNamedWithTheRoadToItsSettings()
{
    QFETCH(int, kind);
    QFETCH(QString, reason);
    FakeMarket &fake = LoginRoad::market();
    LoginRoad road;
    // The key is fetched before the proxy is set, or its request would meet the same proxy and
    // fail first.
    QVERIFY(road.waitForKey());
    ProxyOnManager proxy(NetWorkProc::getInstance()->manager(), ProxyOnManager::Kind(kind));
    road.login(fake.demoAccount(), fake.demoPassword());
    const int index = road.waitHint(23, 10000);
    QVERIFY(index >= 0);
    // The cause comes first and the way to the settings after it. The second half is the same for
    // both rows, so the data holds only the first.
    QCOMPARE(road.hintText(index),
             reason + QStringLiteral("，请点击上方的设置按钮，在“代理设置...”中检查"));
    // The login must not go round the proxy: a direct attempt would reach the fake and be counted
    // here.
    QCOMPARE(fake.requestCount(LoginRoutes::passwordLoginPath), 0);
}

void LoginRoadPasswordTest::captchaIsShownAndItsCodeAccepted()
{
    FakeMarket &fake = LoginRoad::market();
    fake.login().setCaptchaRequired(true);
    LoginRoad road;
    QVERIFY(road.waitForKey());
    road.login(fake.demoAccount(), fake.demoPassword());

    // First the server's message without a picture, then the picture.
    int index = road.waitHint(4);
    QVERIFY(index >= 0);
    QCOMPARE(road.hintText(index), QStringLiteral("请输入验证码"));
    QVERIFY(road.hintData(index).isEmpty());
    index = road.waitHint(4);
    QVERIFY(index >= 0);
    QVERIFY(!QImage::fromData(road.hintData(index)).isNull());
    const FakeRequest picture = fake.lastRequest(LoginRoutes::captchaPath);
    // The doubled ampersand is part of the request as the client sends it, so the raw target is
    // searched and not a single value.
    QVERIFY(picture.target.contains("&&yys="));
    // The same id goes out with the login, and the fake looks up the code by it. With another id
    // the right code would be refused.
    QCOMPARE(picture.queryValue(QStringLiteral("uuid")), road.proc->deviceUuid());

    // A wrong code, then the code of a new picture.
    road.login(fake.demoAccount(), fake.demoPassword(), QStringLiteral("0"), QStringLiteral("x"));
    index = road.waitHint(5);
    QVERIFY(index >= 0);
    QCOMPARE(road.hintText(index), QStringLiteral("验证码错误，请重新输入"));
    road.proc->uiRequest(2, {});
    QVERIFY(road.waitHint(4) >= 0);
    // Read after the new picture has been shown, since a code taken earlier could belong to the
    // picture before it.
    const QString code = fake.login().captchaCode(road.proc->deviceUuid());
    QVERIFY(!code.isEmpty());
    road.login(fake.demoAccount(), fake.demoPassword(), QStringLiteral("0"), code);
    QVERIFY(road.waitHint(17) >= 0);
    QCOMPARE(loginParams(fake.lastRequest(LoginRoutes::passwordLoginPath))
                 .value(QStringLiteral("verifyCode"))
                 .toString(),
             code);
}

// A guarded account is stopped with a prompt, the code is requested and checked, and the login
// then has to be sent again. The order counts: before the prompt the two requests for the text
// message do nothing.
void LoginRoadPasswordTest::smsVerificationRepeatsTheLogin()
{
    FakeMarket &fake = LoginRoad::market();
    const QString smsCheck
        = FakeMarket::routerPath(QStringLiteral("vesmor.custom.verifyCode.newCheck"));
    const QString smsGet = FakeMarket::routerPath(QStringLiteral("vesmor.custom.verifyCode.get"));
    LoginRoad road;
    // Without a "PASS" answer the SMS requests send nothing.
    road.proc->uiRequest(3, {});
    road.proc->uiRequest(4, {QStringLiteral("123456")});
    QVERIFY(road.waitForKey());
    road.login(LoginRoutes::guardedAccount, fake.demoPassword());
    const int prompt = road.waitHint(7);
    QVERIFY(prompt >= 0);
    QCOMPARE(road.hintText(prompt), QStringLiteral("请用密保手机138****5678获取短信验证码"));
    // Read after the login has come and gone, so that a request sent too early would have arrived
    // and been counted.
    QCOMPARE(fake.requestCount(smsGet) + fake.requestCount(smsCheck), 0);

    road.proc->uiRequest(3, {});
    QVERIFY(fake.waitForRequests(smsGet));
    const QJsonObject sent = fake.lastRequest(smsGet).routerParams();
    // The prompt shows the number with its middle hidden, but the request has to carry it in full.
    QCOMPARE(sent.value(QStringLiteral("phonenum")).toString(), LoginRoutes::guardedPhone);
    QCOMPARE(sent.value(QStringLiteral("custnum")).toString(), fake.shopData().custNum());

    // The wrong code must not be the right one by chance: if the fake's code is 000000, then
    // 111111 is sent, and 000000 in all other cases.
    const QString wrong = fake.smsCode() == QLatin1String("000000") ? QStringLiteral("111111")
                                                                    : QStringLiteral("000000");
    road.proc->uiRequest(4, {wrong});
    const int refused = road.waitHint(6);
    QVERIFY(refused >= 0);
    QCOMPARE(road.hintText(refused), QStringLiteral("验证码码错误"));
    // The token carries "+", "/" and "="; the fake knows it only when it arrives unchanged.
    road.proc->uiRequest(4, {fake.smsCode()});
    const int confirmed = road.waitHint(19);
    QVERIFY(confirmed >= 0);
    QCOMPARE(road.hintText(confirmed), QStringLiteral("请重新输入用户名和密码"));
    // A bare plus sign in a query can be read as a space, which would change the token, so it has
    // to travel as %2B.
    QVERIFY(fake.lastRequest(smsCheck).rawQuery.contains("%2B"));

    // The confirmed code does not log in by itself. This second request of the same account now
    // passes without a prompt.
    road.login(LoginRoutes::guardedAccount, fake.demoPassword());
    QVERIFY(road.waitHint(17) >= 0);
    QCOMPARE(CommonData::getInstance()->getUserInfo().userName, LoginRoutes::guardedAccount);
}

void LoginRoadPasswordTest::emptyRequestResendsTheLastWithoutItsCode()
{
    FakeMarket &fake = LoginRoad::market();
    // Two refusals are scripted, one for the login and one for its repetition; both show hint 0.
    fake.queueReply(LoginRoutes::passwordLoginPath,
                    FakeReply::routerError(QStringLiteral("badPassword.msg1"), QStringLiteral("x")),
                    2);
    LoginRoad road;
    // Nothing to resend yet; a request of fewer than five texts is refused.
    road.proc->uiRequest(1, {});
    road.proc->uiRequest(1, {fake.demoAccount(), QStringLiteral("pw")});
    // Both requests above must have been turned down before sending. The first proper login below
    // is then the first one the fake sees.
    QCOMPARE(fake.requestCount(LoginRoutes::passwordLoginPath), 0);

    road.login(
        fake.demoAccount(), QStringLiteral("pw"), QStringLiteral("0"), QStringLiteral("7788"));
    QVERIFY(road.waitHint(0) >= 0);
    road.proc->uiRequest(1, {});
    // The second hint 0 and not the first again, because the search goes on behind the last one
    // found.
    QVERIFY(road.waitHint(0) >= 0);
    const QList<FakeRequest> sent = fake.requestsTo(LoginRoutes::passwordLoginPath);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(loginParams(sent.at(0)).value(QStringLiteral("verifyCode")).toString(),
             QStringLiteral("7788"));
    // A code belongs to one attempt, so the repetition drops it and keeps the account.
    QVERIFY(!loginParams(sent.at(1)).contains(QStringLiteral("verifyCode")));
    QCOMPARE(loginParams(sent.at(1)).value(QStringLiteral("userName")).toString(),
             fake.demoAccount());
}

void LoginRoadPasswordTest::accountHeldByAnotherCopyIsNotSent()
{
    FakeMarket &fake = LoginRoad::market();
    QProcess probe;
    probe.start(TestSupport::binDir() + QStringLiteral("/ToraviAssistGuardProbe"),
                {QStringLiteral("wait")});
    // Output from the probe shows that the other process is up before its pid is written into the
    // table.
    QVERIFY(probe.waitForReadyRead(10000));
    UserinfoStr held;
    held.username = fake.demoAccount();
    held.autolog = 2;
    // The pid of the probe and not of this process, since a row with our own pid would not stand
    // for another copy.
    held.pid = static_cast<int>(probe.processId());
    held.macaddr = QStringList {QStringLiteral("00:11:22:33:44:55")};
    QCOMPARE(DatabaseAccesss::instance()->update_userinfo(held, 1), 0);

    LoginRoad road;
    road.login(fake.demoAccount(), fake.demoPassword());
    const int index = road.waitHint(2);
    // The probe is ended before the hint is checked: a failed check returns at once and would
    // leave it running until the test object is torn down.
    probe.closeWriteChannel();
    probe.waitForFinished(10000);
    QVERIFY(index >= 0);
    QCOMPARE(road.hintText(index), QStringLiteral("用户已经登录"));
    // The hint carries the account along as data, beside the text that is shown.
    QCOMPARE(road.hintData(index), fake.demoAccount().toUtf8());
    QCOMPARE(fake.requestCount(LoginRoutes::passwordLoginPath), 0);
}

void LoginRoadPasswordTest::secretsNeverReachTheLog()
{
    FakeMarket &fake = LoginRoad::market();
    // Declared outside the block below, so that lines written while the processor is being
    // destroyed are caught too.
    LogCapture capture;
    {
        LoginRoad road;
        QVERIFY(road.waitForKey());
        // The guarded account takes the longest way: the password, the phone number, the text
        // message code and the remembered cookie all pass through the client in one case.
        road.login(LoginRoutes::guardedAccount, fake.demoPassword(), QStringLiteral("1"));
        QVERIFY(road.waitHint(7) >= 0);
        road.proc->uiRequest(3, {});
        road.proc->uiRequest(4, {fake.smsCode()});
        QVERIFY(road.waitHint(19) >= 0);
        road.login(LoginRoutes::guardedAccount, fake.demoPassword(), QStringLiteral("1"));
        QVERIFY(road.waitHint(17) >= 0);
    }
    const QString log = LogCapture::text();
    // Shows that the capture works and that the replies were logged. With an empty log the search
    // for secrets would pass without proving anything.
    QVERIFY(log.contains(QStringLiteral("res log data Proc: ")));
    QStringList secrets {fake.demoPassword(),
                         LoginRoutes::guardedPhone,
                         fake.smsCode(),
                         fake.login().rememberCookie(LoginRoutes::guardedAccount),
                         QStringLiteral("13900001234")};
    for (const QNetworkCookie &cookie : fake.loginCookies()) {
        if (cookie.name() == "kvrTGC")
            secrets << QString::fromUtf8(cookie.value());
    }
    // The value held by the client is searched for as well as the one the fake hands out, in case
    // the two differ.
    secrets << NetWorkProc::getInstance()->getCookieIterm(QStringLiteral("kvrTGC"));
    for (const QString &secret : qAsConst(secrets)) {
        // Every text contains the empty one, so a secret that was not set would look like a leak.
        // This check names the real cause first.
        QVERIFY(!secret.isEmpty());
        QVERIFY2(!log.contains(secret), qPrintable(secret));
    }
}

TORAVI_TEST_CLASS(LoginRoadPasswordTest)
#include "LoginRoadPasswordTest.moc"

// A processor's start reads the proxy password, which waits on the credential store in a loop
// of its own; a reply to an earlier login that lands in that loop must find nothing half-built.
void LoginRoadPasswordTest::replyDuringTheProcessorsStartIsHarmless()
{
    FakeMarket &fake = LoginRoad::market();
    const QString file = AppPaths::productDir() + QStringLiteral("/.toravi.lib");
    // QFile::rename() does not overwrite, so a kept copy from an earlier run would make the next
    // step fail.
    QFile::remove(file + QStringLiteral(".kept"));
    QFile::rename(file, file + QStringLiteral(".kept"));
    {
        // The block ends the settings object, which writes the file to disk before the processor
        // reads it.
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Net/proxy"), 0);
    }
    // A manager of its own, so that the end of this request is not announced by NetWorkProc. The
    // test does that itself at the moment it chooses.
    QNetworkAccessManager manager;
    QNetworkReply *reply
        = manager.get(QNetworkRequest(QUrl(fake.baseUrl() + LoginRoutes::passwordLoginPath)));
    // The answer is complete before the processor is built; what is still open is when the
    // processor hears of it.
    QVERIFY(TestSupport::waitUntil([reply] { return reply->isFinished(); }));
    bool delivered = false;
    // A timer of 0 ms waits for the next event loop to run. Nothing here starts one before the
    // constructor below, so it fires in the loop inside that constructor.
    QTimer::singleShot(0, [reply, &delivered] {
        emit NetWorkProc::getInstance()->finished(reply);
        delivered = true;
    });
    {
        LoginRoad road;
        // Checked straight after construction, with no event loop run by the test in between. A
        // true value proves that the reply landed during the start.
        QVERIFY(delivered);
        // Being undisturbed is not enough: the processor has to complete a login afterwards.
        QVERIFY(road.passwordLogin(QStringLiteral("0")));
    }
    reply->deleteLater();
    QFile::remove(file);
    QFile::rename(file + QStringLiteral(".kept"), file);
}
