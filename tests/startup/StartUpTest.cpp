#include "startup/StartUp.h"
#include "app/AppPaths.h"
#include "app/CommonData.h"
#include "app/QuilloDefaultConfig.h"
#include "app/RequestRoad.h"
#include "commodity/editor/CommodityChoosePhoto.h"
#include "login/DatabaseAccesss.h"
#include "login/UserinfoStr.h"
#include "net/DataDistribute.h"
#include "net/NetWorkProc.h"
#include "startup/initSingle.h"
#include "telemetry/CrashInfoHandler.h"
#include "telemetry/CrashPaths.h"
#include "tests/support/TestSupport.h"
#include "widgets/controls/QNetWorkLabel.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QUuid>

#include <algorithm>

#include <csignal>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>

class StartUpTest : public QObject
{
    Q_OBJECT
private slots:
    void onlyExactRelogonSetsTheFlag_data();
    void onlyExactRelogonSetsTheFlag();
    void userAgentCarriesOurToken();
    void accountChangeRestartsWithRelogon();
    void accountChangeKeepsTheDesktopsMask_data();
    void accountChangeKeepsTheDesktopsMask();
    void accountChangeLeavesNoWebHelperBehind();
    void loginCookiesStayOffTheDisk();
    void crashHandsTheRecordToTheUploader_data();
    void crashHandsTheRecordToTheUploader();
    void secondFaultEndsAsACrash();
    void endsWithWorkInFlight_data();
    void endsWithWorkInFlight();
    void firstRunCreatesSettingsDeviceFileAndLog();
    void initialisationWiresTheLowerFloors();
    void qtsOwnDialogsSpeakChinese();
    void theProgramPastesOneLineFromItsStart();
    void theLoginWindowStandsFirstAndTheProxyComesBeforeAnyRequest();
    void theLoginWindowEndsTheProgramWhileItWaits_data();
    void theLoginWindowEndsTheProgramWhileItWaits();

private:
    QString probe() const { return TestSupport::binDir() + QStringLiteral("/startup_probe"); }
};

void StartUpTest::onlyExactRelogonSetsTheFlag_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("relogin");
    QTest::newRow("relogon") << QStringList {QStringLiteral("app"), QStringLiteral("relogon")}
                             << true;
    QTest::newRow("other case") << QStringList {QStringLiteral("app"), QStringLiteral("Relogon")}
                                << false;
    QTest::newRow("no argument") << QStringList {QStringLiteral("app")} << false;
    QTest::newRow("launch url") << QStringList {QStringLiteral("app"),
                                                QStringLiteral("qxassitant://detectionToken=x")}
                                << false;
}

void StartUpTest::onlyExactRelogonSetsTheFlag()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, relogin);
    QCOMPARE(StartUp::wantsRelogin(arguments), relogin);
}

void StartUpTest::userAgentCarriesOurToken()
{
    const QString agent = StartUp::brandUserAgent(
        QStringLiteral("Mozilla/5.0 (X11; Linux x86_64) QtWebEngine/5.15.8 Chrome/87 QtWebEngine"));
    QCOMPARE(agent,
             QStringLiteral("Mozilla/5.0 (X11; Linux x86_64) VeVevuradeDeVezirEva/5.15.8 Chrome/87 "
                            "VeVevuradeDeVezirEva"));
    QCOMPARE(StartUp::brandUserAgent(QStringLiteral("qtwebengine")), QStringLiteral("qtwebengine"));
}

void StartUpTest::accountChangeRestartsWithRelogon()
{
    // A folder with a blank: the path must reach the system unchanged, as one program.
    const QString record = TestSupport::home() + QStringLiteral("/relaunch.txt");
    const QString script = TestSupport::writeRecordingScript(
        TestSupport::home() + QStringLiteral("/Program Files/Toravi Assist"), record);

    QProcess process;
    process.start(probe(), {QStringLiteral("relaunch"), script});
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 2);
    QTRY_VERIFY(QFile::exists(record));
    QCOMPARE(TestSupport::readFile(record), QStringLiteral("relogon\n"));
}

void StartUpTest::accountChangeKeepsTheDesktopsMask_data()
{
    QTest::addColumn<int>("startMask");
    QTest::addColumn<QString>("told"); // empty: not set
    QTest::addColumn<QString>("recorded");
    QTest::newRow("started by the desktop") << 022 << QString() << "0022\n0022\n";
    // Started by an earlier run's 切换账号, under its private mask.
    QTest::newRow("restarted, told the desktop's mask") << 077 << "0002"
                                                        << "0002\n0002\n";
    QTest::newRow("told nonsense") << 077 << "99"
                                   << "0077\n0077\n";
}

// The program that 切换账号 starts saves the merchant's files with the desktop's mask too, and
// so does the one after it.
void StartUpTest::accountChangeKeepsTheDesktopsMask()
{
    QFETCH(int, startMask);
    QFETCH(QString, told);
    QFETCH(QString, recorded);
    const QString record = TestSupport::home() + QStringLiteral("/relaunch-mask.txt");
    QFile::remove(record);
    const QString script = TestSupport::home() + QStringLiteral("/mask/ToraviAssist");
    QDir().mkpath(QFileInfo(script).absolutePath());
    {
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("#!/bin/sh\n{ umask; echo \"$TORAVI_DESKTOP_UMASK\"; } > \""
                   + QFile::encodeName(record) + "\"\n");
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                            | QFileDevice::ExeOwner);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("TORAVI_DESKTOP_UMASK"));
    if (!told.isEmpty())
        env.insert(QStringLiteral("TORAVI_DESKTOP_UMASK"), told);
    QProcess process;
    process.setProcessEnvironment(env);
    const mode_t mask = ::umask(mode_t(startMask));
    process.start(probe(), {QStringLiteral("relaunch"), script});
    ::umask(mask);
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitCode(), 2);
    QTRY_VERIFY(QFile::exists(record) && TestSupport::readFile(record).count('\n') == 2);
    QCOMPARE(TestSupport::readFile(record), recorded);
}

namespace {

// Processes whose parent is pid, by the name the kernel keeps (cut at 15 characters), and not
// yet ended.
QList<qint64> liveChildren(qint64 parent, const QString &name)
{
    QList<qint64> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString stat = QString::fromLocal8Bit(file.readAll());
        // "pid (comm) state ppid ...": the name may hold blanks, the last ")" ends it.
        const int open = stat.indexOf(QLatin1Char('('));
        const int close = stat.lastIndexOf(QLatin1Char(')'));
        const QStringList rest = stat.mid(close + 2).split(QLatin1Char(' '));
        if (open < 0 || close < 0 || rest.size() < 2)
            continue;
        if (stat.mid(open + 1, close - open - 1) == name && rest.at(0) != QLatin1String("Z")
            && rest.at(1).toLongLong() == parent)
            found << pid;
    }
    return found;
}

} // namespace

void StartUpTest::accountChangeLeavesNoWebHelperBehind()
{
    // Orphans come to us instead of to init, so that our own are told from everyone else's.
    QVERIFY(::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0);
    const QString record = TestSupport::home() + QStringLiteral("/web-relaunch.pid");
    const QString script = TestSupport::home() + QStringLiteral("/relaunched.sh");
    {
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The restarted program stays up: the old one's helpers must not wait for it.
        file.write("#!/bin/sh\necho $$ > \"" + QFile::encodeName(record) + ".tmp\"\nmv \""
                   + QFile::encodeName(record) + ".tmp\" \"" + QFile::encodeName(record)
                   + "\"\nexec sleep 120\n");
        file.close();
        QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
    }
    const QString helper = QStringLiteral("QtWebEngineProc");
    qint64 relaunched = 0;
    QList<qint64> helpers;
    const auto cleanUp = qScopeGuard([&relaunched, &helpers] {
        if (relaunched > 0) {
            ::kill(pid_t(relaunched), SIGKILL);
            ::waitpid(pid_t(relaunched), nullptr, 0);
        }
        // They came to us when their parent ended; nothing else here waits for them.
        for (const qint64 pid : helpers)
            ::waitpid(pid_t(pid), nullptr, WNOHANG);
        ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    });

    QProcess program;
    program.start(probe(), {QStringLiteral("web-relaunch"), script});
    QVERIFY(program.waitForStarted());
    QVERIFY(TestSupport::waitUntil(
        [&program] {
            program.waitForReadyRead(100);
            return program.canReadLine() && program.readLine().startsWith("loaded");
        },
        60000));
    helpers = liveChildren(program.processId(), helper);
    QVERIFY(!helpers.isEmpty());
    program.write("\n");
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
    relaunched = TestSupport::readFile(record).trimmed().toLongLong();
    QVERIFY(relaunched > 0);
    QVERIFY(QFile::exists(QStringLiteral("/proc/%1").arg(relaunched)));
    // The helpers end with the program that started them, while the new one runs on.
    QTRY_VERIFY_WITH_TIMEOUT(liveChildren(QCoreApplication::applicationPid(), helper).isEmpty(),
                             15000);
}

void StartUpTest::loginCookiesStayOffTheDisk()
{
    // A HOME of its own: every file the session leaves is the session's.
    const QString home = TestSupport::home() + QStringLiteral("/cookie-session");
    QDir().mkpath(home);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    const QByteArray tgc = "TGT-" + QUuid::createUuid().toByteArray(QUuid::Id128);
    const QByteArray authId = "AUTH" + QUuid::createUuid().toByteArray(QUuid::Id128);

    // An earlier version left its cookie file behind.
    const QString engine
        = home + QStringLiteral("/.local/share/Vesmor/ToraviAssist/QtWebEngine/Default");
    QVERIFY(QDir().mkpath(engine));
    {
        QFile old(engine + QStringLiteral("/Cookies"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("SQLite format 3 kvrTGC " + tgc);
    }

    QProcess program;
    program.setProcessEnvironment(env);
    program.start(
        probe(),
        {QStringLiteral("web-cookies"), QString::fromLatin1(tgc), QString::fromLatin1(authId)});
    QVERIFY(program.waitForStarted());
    QVERIFY(TestSupport::waitUntil(
        [&program] {
            program.waitForReadyRead(100);
            return program.canReadLine() && program.readLine().startsWith("loaded");
        },
        60000));
    program.write("\n");
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    // The web engine kept its profile under the session's HOME, and nothing of the cookies.
    QStringList files;
    QStringList holding;
    QDirIterator it(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files << path;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        if (bytes.contains(tgc) || bytes.contains(authId))
            holding << path;
    }
    QVERIFY2(std::any_of(
                 files.cbegin(),
                 files.cend(),
                 [](const QString &path) { return path.contains(QLatin1String("/QtWebEngine/")); }),
             qPrintable(files.join(QLatin1Char('\n'))));
    QVERIFY2(holding.isEmpty(), qPrintable(holding.join(QLatin1Char('\n'))));
}

void StartUpTest::crashHandsTheRecordToTheUploader_data()
{
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QString>("fault");
    QTest::newRow("during login") << QStringLiteral("1") << QString();
    QTest::newRow("while running") << QStringLiteral("2") << QString();
    // No stack is left for the handler of its own: it runs on the one set aside for it.
    QTest::newRow("stack overflow") << QStringLiteral("2") << QStringLiteral("overflow");
}

void StartUpTest::crashHandsTheRecordToTheUploader()
{
    QFETCH(QString, phase);
    QFETCH(QString, fault);
    const QString record
        = TestSupport::home() + QStringLiteral("/crash-%1%2.txt").arg(phase, fault);
    const QString script = TestSupport::writeRecordingScript(
        TestSupport::home() + QStringLiteral("/crash bin/CrashCourier"), record);
    const QString report = CrashPaths::reportDir() + QStringLiteral("/ToraviAssist-%1.crash");

    QProcess process;
    QStringList probeArguments {QStringLiteral("crash"), script, phase};
    if (!fault.isEmpty())
        probeArguments << fault;
    process.start(probe(), probeArguments);
    QVERIFY(process.waitForStarted());
    const qint64 pid = process.processId();
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QVERIFY(process.readAllStandardError().contains("catch mac_CrashHandler"));
    QVERIFY(CrashInfoHandler::getInstance()->LockFileExist());
    QVERIFY(QFile::exists(report.arg(pid)));

    QTRY_VERIFY(QFile::exists(record));
    const QStringList arguments
        = TestSupport::readFile(record).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(arguments.size(), 11);
    QCOMPARE(arguments.at(0), phase);
    QCOMPARE(arguments.at(7), QStringLiteral("1.1.1.1"));
}

void StartUpTest::secondFaultEndsAsACrash()
{
    const QString record = TestSupport::home() + QStringLiteral("/crash-locked.txt");
    const QString script = TestSupport::writeRecordingScript(
        TestSupport::home() + QStringLiteral("/locked/CrashCourier"), record);

    QProcess process;
    process.start(probe(),
                  {QStringLiteral("crash"), script, QStringLiteral("2"), QStringLiteral("locked")});
    QVERIFY(process.waitForFinished());
    // Not a clean exit 0: the crash is reported as the crash it is, and nothing is uploaded.
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    // The handler stopped at the lock file, before it reached the upload program.
    QVERIFY(!process.readAllStandardError().contains("catch mac_CrashHandler"));
    QVERIFY(!QFile::exists(record));
}

void StartUpTest::endsWithWorkInFlight_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("after the event loop") << "return";
    QTest::newRow("after a closed login window") << "exit";
}

// The program ends while the order writer has a download to store, a picture download waits in
// the pool and the exception log's timer runs on the logic thread: it ends at once, cleanly,
// with every order it was handed stored.
void StartUpTest::endsWithWorkInFlight()
{
    QFETCH(QString, mode);
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(probe(), {QStringLiteral("end"), mode, QStringLiteral("end_") + mode});
    QVERIFY(process.waitForStarted());
    // About a second of work; a held download must not keep the end waiting for its time-out.
    const bool ended = process.waitForFinished(10000);
    if (!ended) {
        process.kill();
        process.waitForFinished();
    }
    QVERIFY2(ended, "the program did not end within 10 s");
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);

    const QString store = QString::fromLocal8Bit(process.readAllStandardOutput());
    QVERIFY(store.startsWith(TestSupport::home() + QLatin1Char('/')));
    int stored = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mode);
        db.setDatabaseName(store);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM basicOrderInfo")));
        QVERIFY(query.next());
        stored = query.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(mode);
    QCOMPARE(stored, 10000);
}

void StartUpTest::firstRunCreatesSettingsDeviceFileAndLog()
{
    const QString home = TestSupport::home() + QStringLiteral("/fresh-user");
    QDir().mkpath(home);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));

    QProcess program;
    program.setProcessEnvironment(env);
    // Started under a desktop's usual mask, which would make its files readable to all.
    const mode_t mask = ::umask(022);
    program.start(TestSupport::binDir() + QStringLiteral("/ToraviAssist"), QStringList());
    ::umask(mask);
    QVERIFY(program.waitForStarted());

    const QString documents = home + QStringLiteral("/Documents");
    const QDate today = QDate::currentDate();
    const QString log = documents + QStringLiteral("/ToraviAssist/qxlog/")
        + today.toString(QStringLiteral("yyyy/MM/yyyy_MM_dd")) + QStringLiteral(".log");
    QTRY_VERIFY_WITH_TIMEOUT(
        QFile::exists(log) && TestSupport::readFile(log).contains(QStringLiteral("ret: ")), 20000);
    // What this run made is private at once, not only from the next start on.
    const auto modeOf = [](const QString &path) {
        struct stat info
        {
        };
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777)
                                                                       : -1;
    };
    QCOMPARE(modeOf(log), 0600);
    QCOMPARE(modeOf(QFileInfo(log).absolutePath()), 0700);
    QCOMPARE(modeOf(documents + QStringLiteral("/ToraviAssist/.toravi.lib")), 0600);
    // Also what it makes from now on, long after the start-up closed its folders.
    const QString status
        = TestSupport::readFile(QStringLiteral("/proc/%1/status").arg(program.processId()));
    QVERIFY2(status.contains(QStringLiteral("Umask:\t0077")), qPrintable(status.left(400)));
    program.terminate();
    program.waitForFinished();

    QSettings settings(documents + QStringLiteral("/ToraviAssist/.toravi.lib"),
                       QSettings::IniFormat);
    QCOMPARE(settings.allKeys().size(), 18);
    QSettings device(documents + QStringLiteral("/.ToraviAssist/.deviceinfo"),
                     QSettings::IniFormat);
    QCOMPARE(device.allKeys().size(), 3);

    const QRegularExpression line(QStringLiteral(
        R"(^(Debug:|Warning:|Critical:|Fatal:)?DateTime:\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} \S+ .* File:\S*  Line:\d+$)"));
    const QStringList lines
        = TestSupport::readFile(log).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    for (const QString &text : lines)
        QVERIFY2(line.match(text).hasMatch(), qPrintable(text));
}

// The paste rule as the program's own start-up installs it (the probe links no test support,
// whose start installs it in every test): lines pasted into the login window's account field.
void StartUpTest::theProgramPastesOneLineFromItsStart()
{
    const QString home = TestSupport::home() + QStringLiteral("/paste-user");
    QDir().mkpath(home);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    // Whatever the login window asks for fails at once, on this machine.
    env.insert(QStringLiteral("TORAVI_SERVER_OVERRIDE"), QStringLiteral("http://127.0.0.1:9"));

    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(probe(),
                  {QStringLiteral("paste-at-start"), QStringLiteral("\n 商户\t甲\r\n二店\n")});
    QVERIFY(program.waitForStarted());
    const bool ended = program.waitForFinished(60000);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    QVERIFY2(ended, "the program did not reach its login window within 60 s");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QStringList lines
        = QString::fromUtf8(program.readAllStandardOutput()).split(QLatin1Char('\n'));
    const int at = lines.indexOf(QStringLiteral("pasted:"));
    QVERIFY2(at >= 0, qPrintable(lines.join(QLatin1Char('|'))));
    // An account is one value: the first cell that holds more than blanks.
    QCOMPARE(lines.value(at + 1), QStringLiteral("商户"));
}

// The login window stands before the keyring is asked (the saved proxy's password, the
// remembered accounts), and the saved proxy is in force before the program's first request:
// the version query and the key, sent one after the other at the start, both reach it.
void StartUpTest::theLoginWindowStandsFirstAndTheProxyComesBeforeAnyRequest()
{
    // Holds every tunnel it is asked for.
    QTcpServer proxy;
    QVERIFY(proxy.listen(QHostAddress::LocalHost));
    int tunnels = 0;
    connect(&proxy, &QTcpServer::newConnection, &proxy, [&proxy, &tunnels] {
        while (proxy.nextPendingConnection())
            ++tunnels;
    });
    const QString home = TestSupport::home() + QStringLiteral("/start-order");
    {
        QSettings settings(home + QStringLiteral("/Documents/ToraviAssist/.toravi.lib"),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("System/version_num"),
                          QuilloDefaultConfig::settingsVersion());
        settings.setValue(QStringLiteral("Net/proxy"), QStringLiteral("1"));
        settings.setValue(QStringLiteral("Net/serverip"), QStringLiteral("127.0.0.1"));
        settings.setValue(QStringLiteral("Net/serverport"), QString::number(proxy.serverPort()));
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    // The production hosts: Qt sends loopback addresses past any proxy.
    env.remove(QStringLiteral("TORAVI_SERVER_OVERRIDE"));

    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QByteArray said;
    connect(&program, &QProcess::readyReadStandardOutput, &program, [&program, &said] {
        said += program.readAllStandardOutput();
    });
    const auto stop = qScopeGuard([&program] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    });
    program.start(probe(), {QStringLiteral("start-order")});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(said.count('\n') >= 2 || program.state() == QProcess::NotRunning,
                             60000);
    QCOMPARE(QString::fromLatin1(said), QStringLiteral("painted\nkeyring\n"));
    QTRY_VERIFY_WITH_TIMEOUT(tunnels >= 2, 15000);
    program.write("\n");
    QTRY_VERIFY_WITH_TIMEOUT(program.state() == QProcess::NotRunning, 30000);
    QCOMPARE(program.exitCode(), 0);
    // A request past the proxy would have looked the reserved host up, and not found it.
    QString log;
    QDirIterator logs(home + QStringLiteral("/Documents/ToraviAssist/qxlog"),
                      {QStringLiteral("*.log")},
                      QDir::Files,
                      QDirIterator::Subdirectories);
    while (logs.hasNext())
        log += TestSupport::readFile(logs.next());
    QVERIFY(!log.isEmpty());
    QVERIFY2(!log.contains(QStringLiteral("没有找到")), qPrintable(log.right(2000)));
}

void StartUpTest::theLoginWindowEndsTheProgramWhileItWaits_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("closed") << QStringLiteral("close");
    QTest::newRow("退出") << QStringLiteral("quit");
}

// The start goes on from the login window's answer: closed, or quit, while its requests are
// held, the program ends at once and in order, and what the server still owes acts on nothing.
void StartUpTest::theLoginWindowEndsTheProgramWhileItWaits()
{
    QFETCH(QString, action);
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    int held = 0;
    connect(&server, &QTcpServer::newConnection, &server, [&server, &held] {
        while (server.nextPendingConnection())
            ++held;
    });
    const QString home = TestSupport::home() + QStringLiteral("/login-wait-") + action;
    QDir().mkpath(home);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("TORAVI_SERVER_OVERRIDE"),
               QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()));

    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QByteArray said;
    connect(&program, &QProcess::readyReadStandardOutput, &program, [&program, &said] {
        said += program.readAllStandardOutput();
    });
    const auto stop = qScopeGuard([&program] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    });
    program.start(probe(), {QStringLiteral("login-wait"), action});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(said.contains("waiting") || program.state() == QProcess::NotRunning,
                             60000);
    QVERIFY2(said.contains("waiting"), said.constData());
    QTRY_VERIFY_WITH_TIMEOUT(held > 0, 15000);
    program.write("\n");
    QTRY_VERIFY_WITH_TIMEOUT(program.state() == QProcess::NotRunning, 30000);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void StartUpTest::qtsOwnDialogsSpeakChinese()
{
    const auto text = [] {
        return QCoreApplication::translate("QFileDialog", "File &name:");
    };
    QCOMPARE(text(), QStringLiteral("File &name:"));
    StartUp::installTranslations(*QCoreApplication::instance());
    const auto installed = QCoreApplication::instance()->findChildren<QTranslator *>();
    const auto removeThem = qScopeGuard([installed] {
        for (QTranslator *translator : installed) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    });
    QVERIFY(text() != QStringLiteral("File &name:"));
    QVERIFY2(text().contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]"))),
             qPrintable(text()));
}

void StartUpTest::initialisationWiresTheLowerFloors()
{
    if (!TestSupport::keyringAvailable())
        QSKIP("the login store needs the credential store; scripts/test provides one");
    initSingle::getInstance()->init();
    // The dispatcher is called directly by the HTTP client: both stay on the GUI thread.
    QCOMPARE(DataDistribute::getInstance()->thread(), QCoreApplication::instance()->thread());
    QCOMPARE(NetWorkProc::getInstance()->thread(), QCoreApplication::instance()->thread());
    // The shared helpers send through the client.
    QCOMPARE(RequestRoad::current(), static_cast<RequestRoad *>(NetWorkProc::getInstance()));
    // The remembered-login cookie comes from the login store, not from the caller.
    UserinfoStr record;
    record.username = QStringLiteral("wired-user");
    record.spValue = QStringLiteral("stored-cookie");
    record.macaddr = QStringList {QStringLiteral("02:00:00:00:00:01")};
    QCOMPARE(DatabaseAccesss::instance()->update_userinfo(record, 1), 0);
    NetWorkProc::getInstance()->setLoginInfo(record.username, QStringLiteral("pw"));
    NetWorkProc::getInstance()->add_ids_r_me(QStringLiteral("passed-value"));
    const QList<QNetworkCookie> jar = NetWorkProc::getInstance()->getCookie();
    QCOMPARE(jar.size(), 1);
    QCOMPARE(jar.first().value(), QByteArray("stored-cookie"));
    // A changeable picture of the detail pages opens the picture picker (asking nobody real).
    qputenv("TORAVI_SERVER_OVERRIDE", "http://127.0.0.1:9");
    CommonData::getInstance()->setBasePath();
    QNetWorkLabel label;
    label.setSupportChangeImage(true, false);
    label.show();
    bool opened = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &poll, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *picker = qobject_cast<CommodityChoosePhoto *>(w);
                picker && picker->isVisible()) {
                opened = true;
                picker->onCancelBtnClicked();
            }
        }
    });
    poll.start(20);
    QTest::mouseClick(&label, Qt::LeftButton);
    QVERIFY(opened);
}

TORAVI_TEST_CLASS(StartUpTest)
#include "StartUpTest.moc"
