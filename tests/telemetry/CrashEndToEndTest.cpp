/*
 * Starts crash_login_probe with the path of the real courier, crashes it and checks what reaches
 * one FakeMarket server shared by all the tests. startProbe and crashProbe drive the probe; init
 * clears the recorded requests and the crash folders, so that each test counts from zero. The
 * courier is a separate process that works on after the probe has died, so its results are awaited
 * with time limits: requests at the server, entries in the ini files, lines in the log. The proxy
 * test also reads the courier's command line and environment from /proc while its upload is held
 * open.
 */
#include "CrashRoutes.h"
#include "FakeMarket.h"
#include "app/SavedProxy.h"
#include "telemetry/CrashPaths.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TunnelProxy.h"

#include <JlCompress.h>

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>

#include <csignal>

// ToraviAssist killed by SIGSEGV, as a user would meet it: the crash handler starts the real
// CrashCourier, which reports to the fake marketplace.
class CrashEndToEndTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void killedAfterLoginSendsTheZipOfTheDaysLogs();
    void failedUploadIsSentAgainAfterTheNextLogin();
    void killedBeforeLoginSendsTheCrashFieldsOncePerDay();
    void uploadGoesThroughTheMerchantsProxyWithItsPassword_data();
    void uploadGoesThroughTheMerchantsProxyWithItsPassword();

private:
    // Starts the probe and waits for its "ready"; with login, after the demo login.
    bool startProbe(QProcess &probe, bool login, bool display = true);
    static bool crashProbe(QProcess &probe);
    static QString uploadSucc()
    {
        return CrashPaths::tmpIniDir() + QStringLiteral("/UploadSucc.ini");
    }
    static QString fileFail()
    {
        return CrashPaths::tmpIniDir() + QStringLiteral("/CrashFileFail.ini");
    }
    static QStringList zipEntries(const QByteArray &zip);
    // The running CrashCourier of this test's HOME; 0 when there is none.
    static qint64 courierOfThisTest();

    // Started once in initTestCase and kept for the whole class, which is why init has to clear
    // its requests before each test.
    FakeMarket m_fake;
};

void CrashEndToEndTest::initTestCase()
{
    QVERIFY(m_fake.start());
    // Set in this process's environment, which the probes started later inherit.
    qputenv("TORAVI_SERVER_OVERRIDE", m_fake.baseUrl().toLatin1());
}

void CrashEndToEndTest::init()
{
    m_fake.clearRequests();
    m_fake.clearScriptedReplies();
    // UploadSucc.ini and CrashFileFail.ini lie in the first of these folders. An entry left by an
    // earlier test would satisfy a wait for file0 or path/0 at once.
    for (const QString &dir : {CrashPaths::tmpIniDir(),
                               CrashPaths::crashFileDir(),
                               CrashPaths::reportDir(),
                               CrashPaths::lockDir()})
        QDir(dir).removeRecursively();
}

bool CrashEndToEndTest::startProbe(QProcess &probe, bool login, bool display)
{
    QStringList arguments {TestSupport::binDir() + QStringLiteral("/CrashCourier")};
    if (login)
        arguments << m_fake.demoAccount() << m_fake.demoPassword();
    if (!display) {
        // setProcessEnvironment replaces the inherited environment, so the change is made on a
        // full copy. An environment with this one variable would lose HOME and the server address
        // set in initTestCase.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        probe.setProcessEnvironment(env);
    }
    probe.start(TestSupport::binDir() + QStringLiteral("/crash_login_probe"), arguments);
    if (!probe.waitForStarted())
        return false;
    // The wait also ends when the probe stops running, so an early death fails at once and not
    // after 60 seconds; the state check behind it tells the two endings apart. peek leaves the
    // output in the buffer, and "ready" has to appear within its first 64 bytes.
    return TestSupport::waitUntil(
               [&probe] {
                   return probe.state() != QProcess::Running || probe.peek(64).contains("ready");
               },
               60000)
        && probe.state() == QProcess::Running;
}

bool CrashEndToEndTest::crashProbe(QProcess &probe)
{
    ::kill(pid_t(probe.processId()), SIGSEGV);
    // CrashExit means the process was ended by a signal. A crash handler that caught SIGSEGV and
    // then left through a normal exit would make this false.
    return probe.waitForFinished(30000) && probe.exitStatus() == QProcess::CrashExit;
}

QStringList CrashEndToEndTest::zipEntries(const QByteArray &zip)
{
    // JlCompress lists an archive by its path, so the received bytes go to a file first; closing
    // it flushes them before the list is read.
    const QString path = TestSupport::home() + QStringLiteral("/received.zip");
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(zip);
    file.close();
    return JlCompress::getFileList(path);
}

void CrashEndToEndTest::killedAfterLoginSendsTheZipOfTheDaysLogs()
{
    QProcess probe;
    QVERIFY(startProbe(probe, true));
    // Taken before the crash, since processId() is 0 once the process has finished. The name of
    // the crash file inside the zip contains this number.
    const qint64 pid = probe.processId();
    QVERIFY(crashProbe(probe));

    QVERIFY(m_fake.waitForRequests(CrashRoutes::reportFilePath, 1, 60000));
    const CrashRoutes::Upload upload = m_fake.crash().uploads(CrashRoutes::reportFilePath).at(0);
    // 11 is the number of SIGSEGV on Linux, the signal crashProbe sends.
    QCOMPARE(upload.fields.value(QStringLiteral("errorCode")), QStringLiteral("11"));
    QCOMPARE(upload.fields.value(QStringLiteral("typeCode")), QStringLiteral("upload_crash"));
    QCOMPARE(upload.fields.value(QStringLiteral("filename")), upload.fileName);
    // The login cookies came through the hand-over, not the command line.
    QCOMPARE(upload.request.cookie(QStringLiteral("kvrTGC")),
             QString::fromUtf8(m_fake.loginCookies().at(0).value()));
    const QStringList entries = zipEntries(upload.file);
    QVERIFY2(entries.contains(QStringLiteral("crash/ToraviAssist-%1.crash").arg(pid)),
             qPrintable(entries.join(',')));
    QVERIFY(entries.contains(QStringLiteral("log/")
                             + QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd"))
                             + QStringLiteral(".log")));
    // The server has the request before the courier has noted its success, so the entry is
    // awaited. Each try builds a new QSettings and so sees what the other process has written
    // since.
    QTRY_VERIFY_WITH_TIMEOUT(QSettings(uploadSucc(), QSettings::IniFormat)
                                 .contains(QStringLiteral("uploadSuccFile/file0")),
                             20000);
}

void CrashEndToEndTest::failedUploadIsSentAgainAfterTheNextLogin()
{
    m_fake.crash().setAnswer(CrashRoutes::reportFilePath, CrashRoutes::ServerError);
    QProcess probe;
    QVERIFY(startProbe(probe, true));
    QVERIFY(crashProbe(probe));
    QVERIFY(m_fake.waitForRequests(CrashRoutes::reportFilePath, 1, 60000));
    QTRY_VERIFY_WITH_TIMEOUT(
        QSettings(fileFail(), QSettings::IniFormat).contains(QStringLiteral("path/0")), 20000);
    // Read now, because CrashFileFail.ini has to be gone after the second upload and the path is
    // needed for the checks below.
    const QString zip
        = QSettings(fileFail(), QSettings::IniFormat).value(QStringLiteral("path/0")).toString();
    QVERIFY(QFile::exists(zip));

    // The next start logs in and hands over its kind-"3" record: the zip goes again.
    QProcess again;
    QVERIFY(startProbe(again, true));
    // The count includes the first probe's failed upload, as init clears the requests only between
    // tests.
    QVERIFY(m_fake.waitForRequests(CrashRoutes::reportFilePath, 2, 60000));
    const QList<CrashRoutes::Upload> uploads = m_fake.crash().uploads(CrashRoutes::reportFilePath);
    // Same name and same bytes: the zip kept on disk is sent again, not a newly built one.
    QCOMPARE(uploads.at(1).fileName, QFileInfo(zip).fileName());
    QCOMPARE(uploads.at(1).file, uploads.at(0).file);
    QTRY_COMPARE_WITH_TIMEOUT(QSettings(uploadSucc(), QSettings::IniFormat)
                                  .value(QStringLiteral("uploadSuccFile/file0"))
                                  .toString(),
                              zip,
                              20000);
    // Checked once, without a wait: the failure list has to be gone by the time the success entry
    // can be seen.
    QVERIFY(!QFile::exists(fileFail()));
    // This probe was not crashed and still runs, so it is ended and awaited before its QProcess is
    // destroyed.
    again.terminate();
    again.waitForFinished();
}

void CrashEndToEndTest::killedBeforeLoginSendsTheCrashFieldsOncePerDay()
{
    // init has removed this folder, so it is made again before the account file is written.
    QDir().mkpath(CrashPaths::tmpIniDir());
    {
        // The inner block ends the life of this QSettings, and its destructor writes the file
        // before the first probe starts.
        QSettings account(CrashPaths::tmpIniDir() + QStringLiteral("/Account.ini"),
                          QSettings::IniFormat);
        // Without a codec Qt 5 writes the Chinese name as \x escapes instead of readable UTF-8.
        account.setIniCodec("utf-8");
        account.setValue(QStringLiteral("account"), QStringLiteral("上次的账号"));
    }
    for (int run = 0; run < 2; ++run) {
        QProcess probe;
        // Without a screen the courier shows no contact dialog and sends at once.
        QVERIFY(startProbe(probe, false, false));
        QVERIFY(crashProbe(probe));
        // Whatever the first run left in the lock folder must not reach the second start.
        QDir(CrashPaths::lockDir()).removeRecursively();
    }
    QVERIFY(m_fake.waitForRequests(CrashRoutes::reportPath, 1, 60000));
    const QString courierLog = CrashPaths::logRoot()
        + QDate::currentDate().toString(QStringLiteral("/yyyy/MM"))
        + QStringLiteral("/CrashCourier.log");
    // The log line shows that a courier has reached its once-a-day decision. Only after that does
    // a count of one mean something; earlier, the second report might just not have arrived yet.
    QTRY_VERIFY_WITH_TIMEOUT(
        TestSupport::readFile(courierLog).contains(QStringLiteral("reported today already")),
        30000);
    const QList<CrashRoutes::Upload> uploads = m_fake.crash().uploads(CrashRoutes::reportPath);
    QCOMPARE(uploads.size(), 1);
    // QQ and Phone are empty because no contact dialog was shown. startsWith leaves open what
    // follows "Sn:".
    QVERIFY(uploads.at(0)
                .fields.value(QStringLiteral("serialName"))
                .startsWith(QStringLiteral("Account:上次的账号__QQ: __Phone: __Sn:")));
    QCOMPARE(uploads.at(0).fields.value(QStringLiteral("errorCode")), QStringLiteral("0x4"));
}

// Walks the numbered folders of /proc and takes the first process whose executable is named
// CrashCourier and whose environment has this test's HOME. The HOME check keeps out couriers of
// other test runs on the same machine.
qint64 CrashEndToEndTest::courierOfThisTest()
{
    const QByteArray home = "HOME=" + QFile::encodeName(TestSupport::home());
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        // Entries such as "self" or "sys" are not processes and do not parse as a number.
        if (!number)
            continue;
        const QString proc = QStringLiteral("/proc/") + entry;
        if (QFileInfo(QFileInfo(proc + QStringLiteral("/exe")).symLinkTarget()).fileName()
            != QLatin1String("CrashCourier"))
            continue;
        QFile environ(proc + QStringLiteral("/environ"));
        // The entries in environ are separated by NUL bytes. Splitting compares whole entries, so
        // HOME=/tmp/a does not match HOME=/tmp/ab.
        if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(home))
            return pid;
    }
    return 0;
}

void CrashEndToEndTest::uploadGoesThroughTheMerchantsProxyWithItsPassword_data()
{
    QTest::addColumn<bool>("changedAfterLogin");
    QTest::newRow("saved before the start") << false;
    QTest::newRow("put in force after the login, from 不使用代理") << true;
}

// The merchant's proxy asks for a password: the crash upload goes through it with the saved
// password, which the courier hears on its standard input alone, also after a change of proxy.
void CrashEndToEndTest::uploadGoesThroughTheMerchantsProxyWithItsPassword()
{
    QFETCH(bool, changedAfterLogin);
    if (!TestSupport::keyringAvailable())
        QSKIP("the proxy's password is kept in the credential store");
    TunnelProxy proxy(TunnelProxy::ChecksPassword);
    proxy.setCredentials("shopuser:proxy-secret");
    // The upload held open unanswered: the courier waits while its command line and environment
    // are read.
    proxy.setSilentToPasswords(true);
    proxypara_t saved;
    saved.type = 1;
    saved.serverip = QStringLiteral("127.0.0.1");
    saved.serverport = QString::number(proxy.port());
    saved.username = QStringLiteral("shopuser");
    saved.password = QStringLiteral("proxy-secret");
    // The second row starts with an empty proxypara_t in force; the real proxy is saved only after
    // the login.
    QVERIFY(SavedProxy::save(changedAfterLogin ? proxypara_t() : saved).failure.isEmpty());
    qint64 courier = 0;
    // A failing check returns from the test early, so the cleanup sits in a guard: the saved proxy
    // must not reach later tests, and the courier still waiting for its answer has to be killed.
    // The pid is captured by reference because it is found much later. While it is 0 no signal is
    // sent, as kill(0) would hit the test's own process group.
    const auto restore = qScopeGuard([&courier] {
        SavedProxy::save(proxypara_t());
        if (courier > 0)
            ::kill(pid_t(courier), SIGKILL);
    });

    QProcess probe;
    QVERIFY(startProbe(probe, true));
    if (changedAfterLogin) {
        QVERIFY(SavedProxy::save(saved).failure.isEmpty());
        probe.write("proxy\n");
        QVERIFY(TestSupport::waitUntil(
            [&probe] {
                probe.waitForReadyRead(100);
                // "ready" was only peeked at and still stands in the buffer before "applied",
                // hence the larger limit.
                return probe.peek(4096).contains("applied");
            },
            20000));
    }
    QVERIFY(crashProbe(probe));
    // Gives the index of the first upload among the proxy's requests, or -1 while there is none.
    // The same index picks its login from authorizations().
    const auto upload = [&proxy] {
        const QStringList heads = proxy.requests();
        for (int i = 0; i < heads.size(); ++i) {
            if (heads.at(i).startsWith(QLatin1String("POST "))
                && heads.at(i).contains(CrashRoutes::reportFilePath))
                return i;
        }
        return -1;
    };
    QVERIFY(TestSupport::waitUntil([&upload] { return upload() >= 0; }, 60000));
    QCOMPARE(proxy.authorizations().at(upload()), QStringLiteral("shopuser:proxy-secret"));
    // The proxy holds the request back, so the market has seen nothing; a courier that went around
    // the proxy would show up here as a count of 1.
    QCOMPARE(m_fake.requestCount(CrashRoutes::reportFilePath), 0);

    courier = courierOfThisTest();
    QVERIFY(courier > 0);
    // A file that cannot be opened reads as empty, and an empty text contains no password. The two
    // checks below therefore make sure that both texts hold something before the password is
    // looked for.
    const auto read = [courier](const char *name) {
        QFile file(QStringLiteral("/proc/%1/").arg(courier) + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray commandLine = read("cmdline");
    const QByteArray environment = read("environ");
    QVERIFY(!commandLine.isEmpty());
    QVERIFY(
        environment.contains("http_proxy=http://127.0.0.1:" + QByteArray::number(proxy.port())));
    for (const QByteArray &seen : {commandLine, environment})
        QVERIFY2(!seen.contains("proxy-secret"), seen.constData());
}

TORAVI_TEST_CLASS(CrashEndToEndTest)
#include "CrashEndToEndTest.moc"
