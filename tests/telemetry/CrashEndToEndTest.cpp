#include "CrashRoutes.h"
#include "FakeMarket.h"
#include "telemetry/CrashPaths.h"
#include "tests/support/TestSupport.h"

#include <JlCompress.h>

#include <QDate>
#include <QDir>
#include <QProcess>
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

    FakeMarket m_fake;
};

void CrashEndToEndTest::initTestCase()
{
    QVERIFY(m_fake.start());
    qputenv("TORAVI_SERVER_OVERRIDE", m_fake.baseUrl().toLatin1());
}

void CrashEndToEndTest::init()
{
    m_fake.clearRequests();
    m_fake.clearScriptedReplies();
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
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        probe.setProcessEnvironment(env);
    }
    probe.start(TestSupport::binDir() + QStringLiteral("/crash_login_probe"), arguments);
    if (!probe.waitForStarted())
        return false;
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
    return probe.waitForFinished(30000) && probe.exitStatus() == QProcess::CrashExit;
}

QStringList CrashEndToEndTest::zipEntries(const QByteArray &zip)
{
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
    const qint64 pid = probe.processId();
    QVERIFY(crashProbe(probe));

    QVERIFY(m_fake.waitForRequests(CrashRoutes::reportFilePath, 1, 60000));
    const CrashRoutes::Upload upload = m_fake.crash().uploads(CrashRoutes::reportFilePath).at(0);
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
    const QString zip
        = QSettings(fileFail(), QSettings::IniFormat).value(QStringLiteral("path/0")).toString();
    QVERIFY(QFile::exists(zip));

    // The next start logs in and hands over its kind-"3" record: the zip goes again.
    QProcess again;
    QVERIFY(startProbe(again, true));
    QVERIFY(m_fake.waitForRequests(CrashRoutes::reportFilePath, 2, 60000));
    const QList<CrashRoutes::Upload> uploads = m_fake.crash().uploads(CrashRoutes::reportFilePath);
    QCOMPARE(uploads.at(1).fileName, QFileInfo(zip).fileName());
    QCOMPARE(uploads.at(1).file, uploads.at(0).file);
    QTRY_COMPARE_WITH_TIMEOUT(QSettings(uploadSucc(), QSettings::IniFormat)
                                  .value(QStringLiteral("uploadSuccFile/file0"))
                                  .toString(),
                              zip,
                              20000);
    QVERIFY(!QFile::exists(fileFail()));
    again.terminate();
    again.waitForFinished();
}

void CrashEndToEndTest::killedBeforeLoginSendsTheCrashFieldsOncePerDay()
{
    QDir().mkpath(CrashPaths::tmpIniDir());
    {
        QSettings account(CrashPaths::tmpIniDir() + QStringLiteral("/Account.ini"),
                          QSettings::IniFormat);
        account.setIniCodec("utf-8");
        account.setValue(QStringLiteral("account"), QStringLiteral("上次的账号"));
    }
    for (int run = 0; run < 2; ++run) {
        QProcess probe;
        // Without a screen the courier shows no contact dialog and sends at once.
        QVERIFY(startProbe(probe, false, false));
        QVERIFY(crashProbe(probe));
        QDir(CrashPaths::lockDir()).removeRecursively();
    }
    QVERIFY(m_fake.waitForRequests(CrashRoutes::reportPath, 1, 60000));
    const QString courierLog = CrashPaths::logRoot()
        + QDate::currentDate().toString(QStringLiteral("/yyyy/MM"))
        + QStringLiteral("/CrashCourier.log");
    QTRY_VERIFY_WITH_TIMEOUT(
        TestSupport::readFile(courierLog).contains(QStringLiteral("reported today already")),
        30000);
    const QList<CrashRoutes::Upload> uploads = m_fake.crash().uploads(CrashRoutes::reportPath);
    QCOMPARE(uploads.size(), 1);
    QVERIFY(uploads.at(0)
                .fields.value(QStringLiteral("serialName"))
                .startsWith(QStringLiteral("Account:上次的账号__QQ: __Phone: __Sn:")));
    QCOMPARE(uploads.at(0).fields.value(QStringLiteral("errorCode")), QStringLiteral("0x4"));
}

TORAVI_TEST_CLASS(CrashEndToEndTest)
#include "CrashEndToEndTest.moc"
