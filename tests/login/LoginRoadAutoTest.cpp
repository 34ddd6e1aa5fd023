/*
 * Plays successive starts of the program: one login leaves a loginfo row and perhaps a cookie in
 * the credential store, and the next LoginRoad shows what a new start makes of them. The version
 * reply is the trigger for the automatic login. The fixture answers that query with 404, so
 * nothing starts by itself until a test calls letVersionThrough(), which has to come after
 * saveLogin() and before the next LoginRoad. Cases about a locked or absent keyring replace the
 * probe of CredentialStore, and scope guards put it back, because the probe belongs to the process
 * and would otherwise reach the next case.
 */
#include "LoginRoadFixture.h"

#include "app/AppPaths.h"
#include "app/RtSystemInfo.h"
#include "login/LoginHint.h"
#include "platform/CredentialStore.h"
#include "settings/UpdateTipWindow.h"
#include "settings/UpdateVersion.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>

namespace {

// The flag travels as the number 1 or 0, not as a JSON boolean, while the version stays a text.
QJsonObject offer(const QString &version, bool forced)
{
    return QJsonObject {
        {QStringLiteral("version"), version},
        {QStringLiteral("isForceupdate"), forced ? 1 : 0},
        {QStringLiteral("catalog_url"), QStringLiteral("https://update.toravi.example/c")},
        {QStringLiteral("updateurl"), QStringLiteral("https://update.toravi.example/x")},
        {QStringLiteral("desc"), QStringLiteral("修复若干问题")}};
}

// Leaves the file that a choice not to be reminded would leave. The settings object writes it out
// when it is destroyed at the end of this function, so a processor made afterwards finds it on
// disk.
void writeNoReminder(const QString &version)
{
    QSettings notice(AppPaths::userDataBaseDir() + QStringLiteral("/updateinfo.ini"),
                     QSettings::IniFormat);
    notice.setValue(QStringLiteral("updateinfo/version"), version);
    notice.setValue(QStringLiteral("updateinfo/no_tip"), true);
}

} // namespace

// The version reply at start and the saved logins it may replay.
class LoginRoadAutoTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void emptyVersionReplyStartsTheAutomaticLogin();
    void relogonOnlyPreselectsTheNewestAccount();
    void laterEmptyResultShowsThePasswordHint();
    void versionOfferHoldsTheAutomaticLoginWhileItsNoticeIsDue_data();
    void versionOfferHoldsTheAutomaticLoginWhileItsNoticeIsDue();
    void rememberedPasswordLogsInWithTheSavedCookie();
    void automaticLoginWithoutItsCookieIsDroppedWithAHint();
    void lockedKeyringIsAskedOnceAndKeepsTheAutomaticLogin();
    void loginTypedBehindALockedKeyringKeepsTheRememberedPassword_data();
    void loginTypedBehindALockedKeyringKeepsTheRememberedPassword();
    void noKeyringMarksNoLoginAsRemembered_data();
    void noKeyringMarksNoLoginAsRemembered();
    void markerOfAnUnsavedAccountIsAPassword();
    void savedAccountIsDeleted_data();
    void savedAccountIsDeleted();

private:
    // A login of the demo account with a saved choice, in a run of its own.
    void saveLogin(const QString &choice);
    static void letVersionThrough();
};

void LoginRoadAutoTest::init()
{
    LoginRoad::freshStart();
    QFile::remove(AppPaths::userDataBaseDir() + QStringLiteral("/updateinfo.ini"));
}

void LoginRoadAutoTest::cleanup()
{
    // QTest calls cleanup() after a failed case too, so a flag set halfway through a test does not
    // outlive it.
    CommonData::getInstance()->reloginFlag = false;
    // An offered version leaves its notice up, modal and on top of the next test's windows.
    if (UpdateTipWindow *notice = UpdateVersion::instance()->noticeWindow()) {
        // Hidden at once, because deleteLater() takes effect only when an event loop runs again.
        notice->hide();
        notice->deleteLater();
    }
}

// The choice is the one sent with the login: "1" remembers the password, "2" also asks for the
// automatic login. It ends with a fresh start, so replies scripted before the call are gone after
// it.
void LoginRoadAutoTest::saveLogin(const QString &choice)
{
    {
        // The inner block closes this window and its processor before the state is reset, as the
        // end of a program would.
        LoginRoad road;
        QVERIFY(road.passwordLogin(choice));
    }
    // The next start: a new process, nobody logged in, an empty cookie jar.
    LoginRoad::freshStartKeepingAccounts();
}

// Takes back the 404 that each fresh start puts on the version query. Called before saveLogin() it
// would have no effect, as the fresh start in there sets the 404 again.
void LoginRoadAutoTest::letVersionThrough()
{
    LoginRoad::market().clearScriptedReplies(LoginRoad::versionPath());
}

void LoginRoadAutoTest::emptyVersionReplyStartsTheAutomaticLogin()
{
    if (!TestSupport::keyringAvailable())
        QSKIP("the remembered-login cookie needs the credential store");
    FakeMarket &fake = LoginRoad::market();
    saveLogin(QStringLiteral("2"));
    // Read before the second login, since that login is handed a new cookie and the old one is
    // needed for both comparisons below.
    const QString saved = fake.login().rememberCookie(fake.demoAccount());
    letVersionThrough();

    LoginRoad road;
    QSignalSpy preselected(road.proc, &LogDataProc::setLogInfo);
    QVERIFY(fake.waitForRequests(LoginRoutes::cookieLoginPath));
    const FakeRequest login = fake.lastRequest(LoginRoutes::cookieLoginPath);
    QCOMPARE(login.cookie(QStringLiteral("ids_r_me")), saved);
    // The cookie alone carries this login: no account and no password go along in a body.
    QVERIFY(login.body.isEmpty());
    QVERIFY(road.waitHint(16) >= 0);
    QVERIFY(road.waitHint(17) >= 0);
    // The type tells the ways to log in apart: 1 is the automatic login, 2 a typed password and 4
    // a remembered one.
    QCOMPARE(road.proc->logType(), 1);
    QCOMPARE(preselected.count(), 0);

    const QVariantMap row = loginRow(fake.demoAccount());
    QCOMPARE(row.value(QStringLiteral("autolog")).toInt(), 1);
    QCOMPARE(row.value(QStringLiteral("passwd")).toString(), LogDataProc::passwordMarker);
    QCOMPARE(row.value(QStringLiteral("spValue")).toString(), QString());
    // The new cookie replaces the old one in the credential store.
    QString name = fake.demoAccount();
    QString cookie;
    DatabaseAccesss::instance()->get_ids_r_me(name, cookie);
    QCOMPARE(cookie, fake.login().rememberCookie(fake.demoAccount()));
    QVERIFY(cookie != saved);
}

void LoginRoadAutoTest::relogonOnlyPreselectsTheNewestAccount()
{
    FakeMarket &fake = LoginRoad::market();
    saveLogin(QStringLiteral("2"));
    letVersionThrough();
    // Set after saveLogin(), whose fresh start puts the flag back to false. The saved row asks for
    // the automatic login, so without the flag this start would send the cookie.
    CommonData::getInstance()->reloginFlag = true;

    LoginRoad road;
    QSignalSpy preselected(road.proc, &LogDataProc::setLogInfo);
    QVERIFY(preselected.wait());
    QCOMPARE(preselected.at(0).at(0).toString(), fake.demoAccount());
    QCOMPARE(fake.requestCount(LoginRoutes::cookieLoginPath), 0);
    QCOMPARE(road.codes(), QList<int>());
}

void LoginRoadAutoTest::laterEmptyResultShowsThePasswordHint()
{
    FakeMarket &fake = LoginRoad::market();
    letVersionThrough();
    LoginRoad road;
    QVERIFY(fake.waitForRequests(LoginRoad::versionPath()));
    // The first empty result answered the version query: an automatic login without a saved
    // one, which shows nothing. Any later empty result is taken for a failed login.
    road.proc->uiRequest(7, {});
    const int index = road.waitHint(0);
    QVERIFY(index >= 0);
    QCOMPARE(road.hintText(index), QStringLiteral("用户名或者密码错误！"));
    QCOMPARE(road.codes(), QList<int> {0});
    QCOMPARE(fake.requestCount(LoginRoutes::cookieLoginPath), 0);
}

void LoginRoadAutoTest::versionOfferHoldsTheAutomaticLoginWhileItsNoticeIsDue_data()
{
    QTest::addColumn<bool>("forced");
    QTest::addColumn<QString>("notRemindedOf");
    QTest::addColumn<bool>("automatic");
    // Forced first: a later offer without the flag would keep it.
    QTest::newRow("forced offer") << true << QStringLiteral("9.0.0.0") << false;
    QTest::newRow("offer") << false << QString() << false;
    QTest::newRow("offer of a version not to remind of")
        << false << QStringLiteral("9.0.0.0") << true;
    QTest::newRow("another version not to remind of")
        << false << QStringLiteral("8.0.0.0") << false;
}

void LoginRoadAutoTest::versionOfferHoldsTheAutomaticLoginWhileItsNoticeIsDue()
{
    QFETCH(bool, forced);
    QFETCH(QString, notRemindedOf);
    QFETCH(bool, automatic);
    FakeMarket &fake = LoginRoad::market();
    saveLogin(QStringLiteral("2"));
    if (!notRemindedOf.isEmpty())
        writeNoReminder(notRemindedOf);
    letVersionThrough();
    // Has to follow saveLogin() as well, because the fresh start in there resets the login part of
    // the fake.
    fake.login().setVersionOffer(offer(QStringLiteral("9.0.0.0"), forced));

    LoginRoad road;
    QSignalSpy preselected(road.proc, &LogDataProc::setLogInfo);
    QSignalSpy offered(road.proc, &LogDataProc::updateVersionInfo);
    // The login window hands the offer to the version check.
    connect(road.proc,
            &LogDataProc::updateVersionInfo,
            UpdateVersion::instance(),
            &UpdateVersion::updateVersionInfo);
    // The account is preselected in both outcomes, so this signal is the common point from which
    // the rows part.
    QVERIFY(preselected.wait());
    QCOMPARE(preselected.at(0).at(0).toString(), fake.demoAccount());
    QCOMPARE(offered.count(), 1);
    // The signal carries the offer as a QJsonValue inside the QVariant, which takes two steps to
    // unwrap.
    QCOMPARE(offered.at(0).at(0).value<QJsonValue>().toObject().value(QStringLiteral("version")),
             QJsonValue(QStringLiteral("9.0.0.0")));
    if (automatic) {
        QVERIFY(fake.waitForRequests(LoginRoutes::cookieLoginPath));
        QVERIFY(road.waitHint(17) >= 0);
    } else {
        QCOMPARE(fake.requestCount(LoginRoutes::cookieLoginPath), 0);
    }
}

void LoginRoadAutoTest::automaticLoginWithoutItsCookieIsDroppedWithAHint()
{
    FakeMarket &fake = LoginRoad::market();
    const QString account = fake.demoAccount();
    saveLogin(QStringLiteral("2"));
    // What the next start finds on a machine without a keyring: the row, and no cookie.
    CredentialStore::remove(QStringLiteral("ids_r_me/") + account);
    // The next start then works with a new instance, as a new process would, and not with one that
    // was there when the cookie was saved.
    DatabaseAccesss::destroy();
    letVersionThrough();

    {
        LoginRoad road;
        QSignalSpy preselected(road.proc, &LogDataProc::setLogInfo);
        const int index = road.waitHint(HintKeyring);
        QVERIFY(index >= 0);
        QCOMPARE(
            road.hintText(index),
            QStringLiteral("无法读取系统钥匙串中保存的登录信息，已取消自动登录，请输入密码登录"));
        QCOMPARE(fake.requestCount(LoginRoutes::cookieLoginPath), 0);
        QVERIFY(!preselected.isEmpty());
        QCOMPARE(preselected.first().first().toString(), account);
        // The row itself stays, so the name can still be preselected. What goes is the automatic
        // mark and the password marker, because both promise a cookie that is not there.
        const QVariantMap row = loginRow(account);
        QCOMPARE(row.value(QStringLiteral("username")).toString(), account);
        QVERIFY(row.value(QStringLiteral("autolog")).toInt() != 1);
        QCOMPARE(row.value(QStringLiteral("passwd")).toString(), QString());
    }

    // The start after it tries nothing and says nothing.
    LoginRoad::freshStartKeepingAccounts();
    LoginRoad again;
    QCOMPARE(again.proc->autoLog(), 0);
    QCOMPARE(again.codes(), QList<int>());
    QCOMPARE(fake.requestCount(LoginRoutes::cookieLoginPath), 0);
}

void LoginRoadAutoTest::lockedKeyringIsAskedOnceAndKeepsTheAutomaticLogin()
{
    FakeMarket &fake = LoginRoad::market();
    const QString account = fake.demoAccount();
    saveLogin(QStringLiteral("2"));
    DatabaseAccesss::destroy();
    letVersionThrough();
    // A locked keyring would hold every read until its unlock prompt is answered.
    int asked = 0;
    CredentialStore::setProbe([&asked] {
        ++asked;
        return CredentialStore::State::Locked;
    });
    // Declared after the counter and so destroyed before it: the probe holds a reference to the
    // counter and must be gone first.
    const auto restore = qScopeGuard([] { CredentialStore::setProbe({}); });
    // A single read that waited for the store would take 60 seconds and break the bound of 20
    // seconds checked below.
    CredentialStore::setTimeout(60000);
    const auto timeout
        = qScopeGuard([] { CredentialStore::setTimeout(CredentialStore::DefaultTimeout); });
    QElapsedTimer started;
    started.start();
    {
        LoginRoad road;
        // Two more readings of the saved accounts in the same start. If each reading asked the
        // keyring anew, the counter would pass 1.
        road.proc->getLocalUsersL();
        road.proc->getLocalUsers();
        const int index = road.waitHint(HintKeyring);
        QVERIFY(index >= 0);
        QCOMPARE(road.hintText(index), QStringLiteral("钥匙环已锁定，记住的登录未能读取"));
        QCOMPARE(fake.requestCount(LoginRoutes::cookieLoginPath), 0);
    }
    // Asked once, and no read waited for the store.
    QCOMPARE(asked, 1);
    QVERIFY2(started.elapsed() < 20000, qPrintable(QString::number(started.elapsed())));
    // The automatic login stays for a start with the keyring open.
    const QVariantMap row = loginRow(account);
    // A locked store differs from a missing cookie here: the login may still be in there, so the
    // row keeps both its marks.
    QCOMPARE(row.value(QStringLiteral("autolog")).toInt(), 1);
    QCOMPARE(row.value(QStringLiteral("passwd")).toString(), LogDataProc::passwordMarker);
}

void LoginRoadAutoTest::loginTypedBehindALockedKeyringKeepsTheRememberedPassword_data()
{
    QTest::addColumn<QString>("choice");
    // The login window unticks 记住密码 when the keyring is locked; ticked again, the new login
    // cannot be kept either.
    QTest::newRow("typed without remembering") << QStringLiteral("0");
    QTest::newRow("typed and remembered") << QStringLiteral("1");
}

void LoginRoadAutoTest::loginTypedBehindALockedKeyringKeepsTheRememberedPassword()
{
    QFETCH(QString, choice);
    if (!TestSupport::keyringAvailable())
        QSKIP("the remembered-login cookie needs the credential store");
    FakeMarket &fake = LoginRoad::market();
    const QString account = fake.demoAccount();
    saveLogin(QStringLiteral("1"));
    const QString key = QStringLiteral("ids_r_me/") + account;
    QString remembered;
    // Read straight from the store while it is still open, to have the value that must survive the
    // typed login.
    QVERIFY(CredentialStore::read(key, &remembered));
    QVERIFY(!remembered.isEmpty());
    DatabaseAccesss::destroy();
    CredentialStore::setProbe([] { return CredentialStore::State::Locked; });
    // Not const like the guards elsewhere, because dismiss() is called on it further down.
    auto restore = qScopeGuard([] { CredentialStore::setProbe({}); });
    {
        LoginRoad road;
        QVERIFY(road.passwordLogin(choice));
    }
    const QVariantMap row = loginRow(account);
    QCOMPARE(row.value(QStringLiteral("passwd")).toString(), LogDataProc::passwordMarker);
    QCOMPARE(row.value(QStringLiteral("autolog")).toInt(), 2);
    QCOMPARE(row.value(QStringLiteral("spValue")).toString(), QString());
    // With the keyring open again, the remembered login is where it was.
    restore.dismiss();
    // Opened by hand, since the reads below need the store now and not at the end of the test. Up
    // to here the guard covered an early return by a failed check.
    CredentialStore::setProbe({});
    DatabaseAccesss::destroy();
    QString after;
    QVERIFY(CredentialStore::read(key, &after));
    QCOMPARE(after, remembered);
    QVector<QStringList> rows;
    DatabaseAccesss::instance()->get_userinfo(RtSystemInfo::get_local_mac(), rows);
    QVERIFY(!rows.isEmpty());
    QCOMPARE(rows.first().value(0), account);
    QCOMPARE(rows.first().value(1), LogDataProc::passwordMarker);
    // Field 5 is the cookie. The table's own spValue is empty, so get_userinfo() has to take it
    // from the store.
    QCOMPARE(rows.first().value(5), remembered);
}

void LoginRoadAutoTest::noKeyringMarksNoLoginAsRemembered_data()
{
    QTest::addColumn<QString>("choice");
    QTest::newRow("remember the password") << QStringLiteral("1");
    QTest::newRow("automatic login") << QStringLiteral("2");
}

// An absent keyring differs from a locked one: nothing can have been kept before, so the marker is
// not written and the user is asked for the password next time.
void LoginRoadAutoTest::noKeyringMarksNoLoginAsRemembered()
{
    QFETCH(QString, choice);
    CredentialStore::setProbe([] { return CredentialStore::State::Absent; });
    const auto restore = qScopeGuard([] { CredentialStore::setProbe({}); });
    FakeMarket &fake = LoginRoad::market();
    {
        LoginRoad road;
        QVERIFY(road.passwordLogin(choice));
    }
    // The login went through, but nothing marks it as kept for the next start.
    const QVariantMap row = loginRow(fake.demoAccount());
    QCOMPARE(row.value(QStringLiteral("username")).toString(), fake.demoAccount());
    QCOMPARE(row.value(QStringLiteral("passwd")).toString(), QString());
    QVERIFY(row.value(QStringLiteral("autolog")).toInt() != 1);
    QCOMPARE(row.value(QStringLiteral("spValue")).toString(), QString());
}

// The login window sends the marker in place of a password. For an account with a saved cookie the
// processor turns this into a cookie login, and no password request leaves the client.
void LoginRoadAutoTest::rememberedPasswordLogsInWithTheSavedCookie()
{
    if (!TestSupport::keyringAvailable())
        QSKIP("the remembered-login cookie needs the credential store");
    FakeMarket &fake = LoginRoad::market();
    saveLogin(QStringLiteral("1"));
    const QString saved = fake.login().rememberCookie(fake.demoAccount());

    LoginRoad road;
    road.login(fake.demoAccount(), LogDataProc::passwordMarker, QStringLiteral("1"));
    QVERIFY(road.waitHint(17) >= 0);
    QCOMPARE(road.proc->logType(), 4);
    QCOMPARE(fake.requestCount(LoginRoutes::passwordLoginPath), 0);
    QCOMPARE(fake.lastRequest(LoginRoutes::cookieLoginPath).cookie(QStringLiteral("ids_r_me")),
             saved);
    const QVariantMap row = loginRow(fake.demoAccount());
    // A typed login with the same choice leaves 2 here; the login by the remembered password
    // records 4.
    QCOMPARE(row.value(QStringLiteral("autolog")).toInt(), 4);
    QCOMPARE(row.value(QStringLiteral("passwd")).toString(), LogDataProc::passwordMarker);
}

void LoginRoadAutoTest::markerOfAnUnsavedAccountIsAPassword()
{
    FakeMarket &fake = LoginRoad::market();
    LoginRoad road;
    // The key has to be there first: without it the password would go out in the plain field and
    // passWord2 would be missing.
    QVERIFY(road.waitForKey());
    road.login(LoginRoutes::buyerAccount, LogDataProc::passwordMarker);
    QVERIFY(road.waitHint(0) >= 0);
    QCOMPARE(road.proc->logType(), 2);
    QCOMPARE(fake.requestCount(LoginRoutes::cookieLoginPath), 0);
    const QJsonObject params = fake.lastRequest(LoginRoutes::passwordLoginPath)
                                   .jsonBody()
                                   .value(QStringLiteral("vm_request"))
                                   .toObject();
    QCOMPARE(fake.decrypt(params.value(QStringLiteral("passWord2")).toString()),
             LogDataProc::passwordMarker);
}

void LoginRoadAutoTest::savedAccountIsDeleted_data()
{
    // The request holds the account and a flag. Only "true" removes the folder with the row; a
    // missing flag counts as "false". The name is written out, so it has to match demoAccount().
    QTest::addColumn<QStringList>("request");
    QTest::addColumn<bool>("folderKept");
    QTest::newRow("row only") << QStringList {QStringLiteral("demo"), QStringLiteral("false")}
                              << true;
    QTest::newRow("account alone") << QStringList {QStringLiteral("demo")} << true;
    QTest::newRow("row and folder")
        << QStringList {QStringLiteral("demo"), QStringLiteral("true")} << false;
}

void LoginRoadAutoTest::savedAccountIsDeleted()
{
    QFETCH(QStringList, request);
    QFETCH(bool, folderKept);
    FakeMarket &fake = LoginRoad::market();
    saveLogin(QStringLiteral("1"));
    QVERIFY(QFileInfo::exists(accountFolder(fake.demoAccount())));
    const QString other = accountFolder(QStringLiteral("other"));
    QDir().mkpath(other);

    LoginRoad road;
    road.proc->uiRequest(8, request);
    // Checked without waiting: the row is gone by the time uiRequest() returns.
    QVERIFY(loginRow(fake.demoAccount()).isEmpty());
    QCOMPARE(QFileInfo::exists(accountFolder(fake.demoAccount())), folderKept);
    // A name that points outside its own folder removes nothing.
    road.proc->uiRequest(8, {QStringLiteral(".."), QStringLiteral("true")});
    road.proc->uiRequest(8, {QString(), QStringLiteral("true")});
    QVERIFY(QFileInfo::exists(other));
    QVERIFY(QFileInfo::exists(AppPaths::userDataBaseDir()));
}

TORAVI_TEST_CLASS(LoginRoadAutoTest)
#include "LoginRoadAutoTest.moc"
