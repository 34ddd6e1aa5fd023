/*
 * Runs the platform layer against the real system: processes, hardware addresses, fonts,
 * environment, file mode mask and Secret Service. Several tests start small shell scripts by the
 * road their data row names, then compare the record the script left behind. The scripts written
 * here fill a temporary file and rename it, so a test that waits for the record to exist reads it
 * whole. Mask, PATH and proxy variables belong to the whole process, so the tests that change them
 * clean up in scope guards, which also run when a failed check returns early.
 */
#include "net/ProxyInForce.h"
#include "platform/ChildEnvironment.h"
#include "platform/ChildProcess.h"
#include "platform/CredentialStore.h"
#include "platform/DesktopMask.h"
#include "platform/DesktopProcess.h"
#include "platform/DetachedLauncher.h"
#include "platform/DockReopenWatcher.h"
#include "platform/FontSubstitution.h"
#include "platform/HardwareAddress.h"
#include "platform/ProcessTable.h"
#include "startup/DockClickProcess.h"
#include "startup/MacApplication.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QUrl>
#include <QWidget>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

// Qt Test calls the private slots in the order declared here, and runs a slot once for each row
// made by the slot of the same name with _data appended.
class PlatformTest : public QObject
{
    Q_OBJECT
private slots:
    void ownProcessIsListedByExecutableName();
    void hardwareAddressesAreWellFormed();
    void machineIdGivesAStableLocalAddress();
    void chineseUiFontsResolveToTheCjkFont();
    void reopenOnlyWhileNoWindowIsVisible();
    void dockClickEmitsKindZeroOnce();
    void launcherKeepsArgumentsApartAndReportsMissingPrograms();
    void startedProgramsKeepTheDesktopsMask_data();
    void startedProgramsKeepTheDesktopsMask();
    void filesMadeWhileChildrenStartStayPrivate_data();
    void filesMadeWhileChildrenStartStayPrivate();
    void startedProgramsGetTheEnvironmentTheyShould_data();
    void startedProgramsGetTheEnvironmentTheyShould();
    void browserOfARelaunchedProgramGetsTheDesktopsVariables_data();
    void browserOfARelaunchedProgramGetsTheDesktopsVariables();
    void credentialStoreRoundTrip();
    void credentialStoreThatAnswersLateFailsInsteadOfWaiting();
};

void PlatformTest::ownProcessIsListedByExecutableName()
{
    const auto processes = ProcessTable::list();
    const int self = int(QCoreApplication::applicationPid());
    QVERIFY(processes.contains(self));
    // The list maps a process id to the bare file name of its executable, while executableOf()
    // gives the full path with symbolic links resolved.
    QCOMPARE(processes.value(self), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    QCOMPARE(ProcessTable::executableOf(self),
             QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
    QCOMPARE(ProcessTable::ownerOf(self), int(::getuid()));
    // No process has a negative id, so this pins -1 as the answer when there is no owner to
    // report.
    QCOMPARE(ProcessTable::ownerOf(-5), -1);
}

void PlatformTest::hardwareAddressesAreWellFormed()
{
    const QStringList addresses = HardwareAddress::macAddresses();
    QVERIFY(!addresses.isEmpty());
    // Six pairs of upper-case hex digits joined by colons, as in 02:1A:3C:4D:5E:6F; lower-case
    // digits or dashes would not match.
    const QRegularExpression format(QStringLiteral("^([0-9A-F]{2}:){5}[0-9A-F]{2}$"));
    for (const QString &address : addresses) {
        QVERIFY2(format.match(address).hasMatch(), qPrintable(address));
        QVERIFY(address != QLatin1String("00:00:00:00:00:00"));
    }
}

void PlatformTest::machineIdGivesAStableLocalAddress()
{
    const QString first = HardwareAddress::addressFromMachineId("0123456789abcdef0123456789abcdef");
    QCOMPARE(HardwareAddress::addressFromMachineId("0123456789abcdef0123456789abcdef"), first);
    QVERIFY(HardwareAddress::addressFromMachineId("fedcba9876543210fedcba9876543210") != first);
    // The first two characters are the first byte in hex. Its lowest bit marks multicast and the
    // next one a locally administered address, so the two must read binary 10: 0x5A & 0x03 gives 2
    // and passes, 0x5B gives 3 and fails.
    const int firstByte = first.left(2).toInt(nullptr, 16);
    QCOMPARE(firstByte & 0x03, 0x02); // locally administered, unicast
}

void PlatformTest::chineseUiFontsResolveToTheCjkFont()
{
    FontSubstitution::install();
    for (const char *family : {"微软雅黑", "Microsoft YaHei", "MicrosoftYaHei", "PingFang SC"}) {
        // This checks only the entry in the substitution table. The QFontInfo check below asks
        // which font Qt really matched, so it also needs the CJK font to be installed.
        QCOMPARE(QFont::substitute(QString::fromUtf8(family)).toLower(),
                 QStringLiteral("noto sans cjk sc"));
        const QFontInfo info {QFont(QString::fromUtf8(family), 10)};
        QVERIFY2(info.family().contains(QStringLiteral("Noto Sans CJK")),
                 qPrintable(info.family()));
    }
}

void PlatformTest::reopenOnlyWhileNoWindowIsVisible()
{
    DockReopenWatcher watcher;
    QSignalSpy reopen(&watcher, &DockReopenWatcher::reopenRequested);

    QWidget window;
    window.show();
    // show() only asks for the window; waiting for its exposure makes sure it is on the screen
    // before the tray is activated.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    watcher.trayActivated();
    QCOMPARE(reopen.count(), 0);

    window.hide();
    watcher.trayActivated();
    QCOMPARE(reopen.count(), 1);
}

void PlatformTest::dockClickEmitsKindZeroOnce()
{
    QSignalSpy clicks(DockClickProcess::getInstance(), &DockClickProcess::dockClicked);
    // The handler returns false and has already emitted the signal by then: the count is read
    // straight afterwards, with no event loop in between.
    QVERIFY(!MacApplication::dockClickedHandler());
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.first().first().value<DockClickProcess::ClickType>(),
             DockClickProcess::DockReopen);
}

void PlatformTest::launcherKeepsArgumentsApartAndReportsMissingPrograms()
{
    QString error;
    // A program that cannot be started must be reported by the return value and the error text,
    // which has to contain the last part of the path.
    QVERIFY(!DetachedLauncher::start(TestSupport::home() + QStringLiteral("/missing"), {}, &error));
    QVERIFY(error.contains(QStringLiteral("missing")));

    const QString record = TestSupport::home() + QStringLiteral("/launched.txt");
    // The blank in "my tools" and the arguments below, one with a blank, one with quotes and one
    // that is a lone blank, would come out differently if they were joined into a command line and
    // split again.
    const QString script = TestSupport::writeRecordingScript(
        TestSupport::home() + QStringLiteral("/my tools/helper"), record);
    QVERIFY(DetachedLauncher::start(
        script, {QStringLiteral("a b"), QStringLiteral("\"q\""), QStringLiteral(" ")}));
    // A detached program cannot be waited for, so its record is polled for instead.
    QTRY_VERIFY(QFile::exists(record));
    QCOMPARE(TestSupport::readFile(record), QStringLiteral("a b\n\"q\"\n \n"));
}

namespace {
// A program that writes the file mode mask it was started with, and the one it is told of.
void writeMaskScript(const QString &path, const QString &record)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile script(path);
    QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QByteArray target = QFile::encodeName(record);
    // The braces send both outputs to one file: first the mask the shell really has, then the
    // value of the variable that DesktopMask names. The mv stays within one folder, so the record
    // appears under its final name in a single step.
    script.write("#!/bin/sh\n{ umask; echo \"$" + QByteArray(DesktopMask::environmentName())
                 + "\"; } > \"" + target + ".tmp\"\nmv \"" + target + ".tmp\" \"" + target
                 + "\"\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
} // namespace

void PlatformTest::startedProgramsKeepTheDesktopsMask_data()
{
    // The road picks the branch in the test and also ends the record's name, so each row waits for
    // a file of its own.
    QTest::addColumn<QString>("road");
    QTest::newRow("detached launcher") << QStringLiteral("detached");
    QTest::newRow("the program again (切换账号)") << QStringLiteral("relaunch");
    QTest::newRow("child process") << QStringLiteral("child");
    QTest::newRow("desktop's default application") << QStringLiteral("openUrl");
}

// The program works under the private mask; what it starts (a browser, a file manager, the
// program that 切换账号 starts) gets the desktop's, and is told it.
void PlatformTest::startedProgramsKeepTheDesktopsMask()
{
    QFETCH(QString, road);
    // Gives the test a known desktop mask, whatever the session had. It has to come before
    // restrictNewFiles(), since usual() is then expected to report 022.
    const mode_t before = ::umask(022);
    DesktopMask::restrictNewFiles();
    const auto restore = qScopeGuard([before] { ::umask(before); });
    QCOMPARE(DesktopMask::usual(), 022u);
    // A mask can be read only by setting one. Setting 077 returns the mask in force and, if that
    // was 077 already, changes nothing.
    const mode_t now = ::umask(077);
    QCOMPARE(now, mode_t(077));

    const QString record = TestSupport::home() + QStringLiteral("/mask-") + road;
    QFile::remove(record);
    // Qt starts the desktop's opener from one command line: a folder without blanks.
    const QString tools = TestSupport::home() + QStringLiteral("/mask-tools");
    // Declared ahead of the branches so that it outlives the one that starts it and can still be
    // waited for at the end.
    DesktopProcess child;
    if (road == QLatin1String("detached")) {
        const QString script = tools + QStringLiteral("/helper");
        writeMaskScript(script, record);
        QVERIFY(DetachedLauncher::start(script, {}));
    } else if (road == QLatin1String("relaunch")) {
        const QString script = tools + QStringLiteral("/again");
        writeMaskScript(script, record);
        QVERIFY(DesktopMask::relaunch(script, {}));
    } else if (road == QLatin1String("child")) {
        const QString script = tools + QStringLiteral("/child");
        writeMaskScript(script, record);
        QVERIFY(ChildProcess::start(&child, script, {}, tools));
    } else {
        // The desktop's opener is found on the path and started as our child.
        DesktopMask::handleUrlOpening();
        // The script takes the opener's name and its folder goes first on PATH, so it is found
        // before an installed xdg-open.
        writeMaskScript(tools + QStringLiteral("/xdg-open"), record);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(tools) + ':' + path);
        // PATH is put back as soon as this branch ends, before the record is awaited.
        const auto back = qScopeGuard([path] { qputenv("PATH", path); });
        QVERIFY(DesktopMask::openUrl(QUrl::fromLocalFile(TestSupport::home())));
    }
    QTRY_VERIFY(QFile::exists(record));
    // The shell prints the mask as four octal digits. The first line is the mask in force, the
    // second what the child was told; a child left with the private mask would write 0077 first.
    QCOMPARE(TestSupport::readFile(record), QStringLiteral("0022\n0022\n"));
    child.waitForFinished();
}

void PlatformTest::startedProgramsGetTheEnvironmentTheyShould_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<int>("proxy");
    QTest::addColumn<QStringList>("expected");
    // The same four values the test puts in the environment, as env prints them. A program of the
    // desktop must get exactly these, under either proxy type.
    const QStringList desktops {QStringLiteral("http_proxy=http://desktop.example:8080"),
                                QStringLiteral("https_proxy=http://desktop.example:8080"),
                                QStringLiteral("all_proxy=socks5://desktop.example:1080"),
                                QStringLiteral("NO_PROXY=intranet.example")};
    const QString merchants = QStringLiteral("http://127.0.0.1:3128");
    QTest::newRow("the desktop's browser under 不使用代理") << "openUrl" << 0 << desktops;
    QTest::newRow("the desktop's browser under an http proxy") << "openUrl" << 1 << desktops;
    QTest::newRow("a desktop program as our child under 不使用代理") << "child" << 0 << desktops;
    // An empty list means that the helper sees no proxy variable at all, not even the desktop's
    // own.
    QTest::newRow("our own helper under 不使用代理") << "detached" << 0 << QStringList();
    // The helper gets the address in both spellings, while the desktop's all_proxy and NO_PROXY
    // must be gone.
    QTest::newRow("our own helper under an http proxy")
        << "detached" << 1
        << QStringList {QStringLiteral("http_proxy=") + merchants,
                        QStringLiteral("https_proxy=") + merchants,
                        QStringLiteral("HTTP_PROXY=") + merchants,
                        QStringLiteral("HTTPS_PROXY=") + merchants};
}

// 不使用代理 concerns the program's own requests and its own helper programs: the desktop's
// programs it hands a link or a folder to get the desktop's proxy variables as the program found
// them, and the program's own environment keeps them. A helper under the merchant's HTTP proxy
// hears its address, never its password.
void PlatformTest::startedProgramsGetTheEnvironmentTheyShould()
{
    QFETCH(QString, road);
    QFETCH(int, proxy);
    QFETCH(QStringList, expected);
    const QList<QPair<QByteArray, QByteArray>> desktop {
        {"http_proxy", "http://desktop.example:8080"},
        {"https_proxy", "http://desktop.example:8080"},
        {"all_proxy", "socks5://desktop.example:1080"},
        {"NO_PROXY", "intranet.example"}};
    // The variables must be set before the proxy is applied, because they stand for what the
    // program found when it started.
    for (const auto &variable : desktop)
        qputenv(variable.first.constData(), variable.second);
    const auto unset = qScopeGuard([&desktop] {
        for (const auto &variable : desktop)
            qunsetenv(variable.first.constData());
        ProxyInForce::apply(proxypara_t());
    });
    // Address, name and password are filled in for type 0 as well, so that row also shows that the
    // type alone decides whether they are used.
    proxypara_t chosen;
    chosen.type = proxy;
    chosen.serverip = QStringLiteral("127.0.0.1");
    chosen.serverport = QStringLiteral("3128");
    chosen.username = QStringLiteral("shopuser");
    chosen.password = QStringLiteral("proxy-secret");
    ProxyInForce::apply(chosen);
    // Applying a proxy must leave the process's own environment as it was; only what a started
    // helper receives may differ.
    for (const auto &variable : desktop)
        QCOMPARE(qgetenv(variable.first.constData()), variable.second);

    const QString record = TestSupport::home() + QStringLiteral("/environment-") + road;
    QFile::remove(record);
    const QString tools = TestSupport::home() + QStringLiteral("/environment-tools");
    QDir().mkpath(tools);
    const auto writeScript = [&record](const QString &path) {
        QFile script(path);
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray target = QFile::encodeName(record);
        // Dumps the child's whole environment, so the test can look for variables that should be
        // absent as well as those expected.
        script.write("#!/bin/sh\nenv > \"" + target + ".tmp\"\nmv \"" + target + ".tmp\" \""
                     + target + "\"\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                              | QFileDevice::ExeOwner);
    };
    DesktopProcess child;
    if (road == QLatin1String("detached")) {
        writeScript(tools + QStringLiteral("/helper"));
        QVERIFY(DetachedLauncher::start(tools + QStringLiteral("/helper"), {}));
    } else if (road == QLatin1String("child")) {
        writeScript(tools + QStringLiteral("/child"));
        QVERIFY(ChildProcess::start(&child, tools + QStringLiteral("/child"), {}, tools));
    } else {
        DesktopMask::handleUrlOpening();
        writeScript(tools + QStringLiteral("/xdg-open"));
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(tools) + ':' + path);
        const auto back = qScopeGuard([path] { qputenv("PATH", path); });
        // The script found as xdg-open only writes its record, so this address is not visited.
        QVERIFY(DesktopMask::openUrl(QUrl(QStringLiteral("https://register.toravi.example/"))));
    }
    QTRY_VERIFY(QFile::exists(record));
    child.waitForFinished();
    QStringList proxies;
    const QStringList lines = TestSupport::readFile(record).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString name = line.section(QLatin1Char('='), 0, 0);
        if (ChildEnvironment::proxyVariables().contains(name.toLatin1()))
            proxies << line;
    }
    // The order in which env prints variables is not fixed, so both lists are sorted before they
    // are compared.
    proxies.sort();
    expected.sort();
    QCOMPARE(proxies, expected);
    // Searches the entire dump, so the password is caught in any variable, including as part of a
    // proxy address.
    QVERIFY(!TestSupport::readFile(record).contains(QStringLiteral("proxy-secret")));
}

void PlatformTest::browserOfARelaunchedProgramGetsTheDesktopsVariables_data()
{
    QTest::addColumn<int>("proxy");
    QTest::newRow("不使用代理") << 0;
    QTest::newRow("使用http代理") << 1;
}

// 切换账号 starts the program again; the browser that the new start opens still gets the
// desktop's proxy variables, whatever proxy either start had in force.
void PlatformTest::browserOfARelaunchedProgramGetsTheDesktopsVariables()
{
    QFETCH(int, proxy);
    // Both spellings are set, with different ports (8080 and 8081, 8443 and 8444), so a value
    // copied from one spelling to the other would show.
    const QList<QPair<QByteArray, QByteArray>> desktop {
        {"http_proxy", "http://desktop.example:8080"},
        {"https_proxy", "http://desktop.example:8443"},
        {"all_proxy", "socks5://desktop.example:1080"},
        {"HTTP_PROXY", "http://desktop.example:8081"},
        {"HTTPS_PROXY", "http://desktop.example:8444"},
        {"ALL_PROXY", "socks5://desktop.example:1081"},
        {"no_proxy", "intranet.example"}};
    for (const auto &variable : desktop)
        qputenv(variable.first.constData(), variable.second);
    const QString tools = TestSupport::home() + QStringLiteral("/relaunch-tools");
    QDir().mkpath(tools);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(tools) + ':' + path);
    const auto unset = qScopeGuard([&desktop, path] {
        for (const auto &variable : desktop)
            qunsetenv(variable.first.constData());
        qputenv("PATH", path);
        ProxyInForce::apply(proxypara_t());
    });
    // The proxy in force when the merchant chose 切换账号.
    proxypara_t before;
    // This proxy uses port 22904 and the relaunched program is given 3128. Neither appears among
    // the desktop's values, so a leak from either start would fail the comparison.
    before.type = proxy;
    before.serverip = QStringLiteral("127.0.0.1");
    before.serverport = QStringLiteral("22904");
    before.username = QStringLiteral("shopuser");
    before.password = QStringLiteral("proxy-secret");
    ProxyInForce::apply(before);

    const QString record = TestSupport::home() + QStringLiteral("/relaunch-browser");
    // Both rows use the same record, so the one from the row before has to go, or the wait below
    // would end at once on old contents.
    QFile::remove(record);
    QFile script(tools + QStringLiteral("/xdg-open"));
    QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QByteArray target = QFile::encodeName(record);
    script.write("#!/bin/sh\nenv > \"" + target + ".tmp\"\nmv \"" + target + ".tmp\" \"" + target
                 + "\"\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // The new start puts the proxy of its settings in force (here another one).
    QVERIFY(DesktopMask::relaunch(TestSupport::binDir() + QStringLiteral("/relaunch_probe"),
                                  {QString::number(proxy), QStringLiteral("127.0.0.1:3128")}));
    // A new program has to start and then open its browser before the record appears, so this
    // waits up to 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 20000);
    QStringList proxies;
    const QStringList lines = TestSupport::readFile(record).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (ChildEnvironment::proxyVariables().contains(
                line.section(QLatin1Char('='), 0, 0).toLatin1()))
            proxies << line;
    }
    QStringList expected;
    for (const auto &variable : desktop)
        expected << QString::fromLatin1(variable.first + '=' + variable.second);
    proxies.sort();
    expected.sort();
    QCOMPARE(proxies, expected);
    QVERIFY(!TestSupport::readFile(record).contains(QStringLiteral("proxy-secret")));
}

void PlatformTest::filesMadeWhileChildrenStartStayPrivate_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("detached launcher") << QStringLiteral("detached");
    QTest::newRow("detached with its channels") << QStringLiteral("channels");
    QTest::newRow("child process") << QStringLiteral("child");
    QTest::newRow("desktop's default application") << QStringLiteral("openUrl");
}

// The desktop's mask is the started child's alone: what another thread of the program makes
// while children start stays private (the mask of the process is never lifted meanwhile).
void PlatformTest::filesMadeWhileChildrenStartStayPrivate()
{
    QFETCH(QString, road);
    const mode_t before = ::umask(022);
    DesktopMask::restrictNewFiles();
    const auto restore = qScopeGuard([before] { ::umask(before); });
    QCOMPARE(DesktopMask::usual(), 022u);
    ::umask(077);

    const QString tools = TestSupport::home() + QStringLiteral("/quiet-tools");
    QDir().mkpath(tools);
    // Both scripts exit at once and leave no record; this test looks only at the files made
    // meanwhile by the writer thread.
    for (const char *name : {"/quiet", "/xdg-open"}) {
        QFile script(tools + QLatin1String(name));
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write("#!/bin/sh\nexit 0\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(tools) + ':' + path);
    const auto back = qScopeGuard([path] { qputenv("PATH", path); });
    DesktopMask::handleUrlOpening();

    const QString made = TestSupport::home() + QStringLiteral("/made-") + road;
    // Starts from an empty folder, so that only files of this run are counted and the exclusive
    // creation below meets no old names.
    QDir(made).removeRecursively();
    QVERIFY(QDir().mkpath(made));
    const QByteArray folder = QFile::encodeName(made);
    std::atomic<bool> stop {false};
    std::atomic<int> count {0};
    // The thread asks for mode 0666, so the process mask alone decides the result: 0600 under 077,
    // but 0644 if the mask were 022 even for a moment. O_EXCL ensures that each success is a newly
    // created file. The counter also advances after a failure, so no name is tried twice.
    std::thread writer([&] {
        while (!stop.load()) {
            const QByteArray name = folder + "/f" + QByteArray::number(count.load());
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0666);
            if (fd >= 0)
                ::close(fd);
            ++count;
        }
    });
    // A failed check returns from the test, and destroying a std::thread that is still joinable
    // ends the whole process. The guard stops and joins the writer on such a path.
    auto join = qScopeGuard([&] {
        stop = true;
        writer.join();
    });
    // The starts are worth testing only while the writer is at work, so its first file is awaited.
    QTRY_VERIFY(count.load() > 0);

    const QString program = tools + QStringLiteral("/quiet");
    // Each round is another chance for a file to be created just as a child starts; a mask lifted
    // only briefly could slip past a single start.
    for (int i = 0; i < 40; ++i) {
        if (road == QLatin1String("detached")) {
            QVERIFY(DesktopMask::startDetached(program, {}));
        } else if (road == QLatin1String("channels")) {
            DesktopMask::Channels channels;
            channels.input = QProcess::nullDevice();
            channels.output = QProcess::nullDevice();
            channels.error = QProcess::nullDevice();
            QVERIFY(DesktopMask::startDetached(program, {}, tools, nullptr, channels));
        } else if (road == QLatin1String("child")) {
            DesktopProcess child;
            QVERIFY(ChildProcess::start(&child, program, {}, tools));
            QVERIFY(child.waitForFinished());
        } else {
            QVERIFY(DesktopMask::openUrl(QUrl::fromLocalFile(TestSupport::home())));
        }
    }
    stop = true;
    // The guard must be dismissed before the explicit join, since joining the same thread twice
    // throws. The join comes before the listing, so the folder no longer changes while it is read.
    join.dismiss();
    writer.join();

    const QFileInfoList files = QDir(made).entryInfoList(QDir::Files);
    QVERIFY(!files.isEmpty());
    int open = 0;
    for (const QFileInfo &file : files) {
        struct stat info;
        QCOMPARE(::stat(QFile::encodeName(file.filePath()).constData(), &info), 0);
        // Any permission bit for the group or for others counts: 0644 leaves 044 and is counted,
        // 0600 leaves nothing.
        if (info.st_mode & (S_IRWXG | S_IRWXO))
            ++open;
    }
    QVERIFY2(open == 0,
             qPrintable(
                 QStringLiteral("%1 of %2 files readable by others").arg(open).arg(files.size())));
    // The program's own mask is still the private one.
    QCOMPARE(::umask(077), mode_t(077));
}

void PlatformTest::credentialStoreRoundTrip()
{
    if (!TestSupport::keyringAvailable())
        QSKIP("no Secret Service on this session bus; scripts/test provides one");
    const QString key = QStringLiteral("test/platform/roundtrip");
    // The secret mixes Chinese characters and blanks, so a store that loses the encoding or trims
    // the text fails the comparison.
    QVERIFY(CredentialStore::write(key, QStringLiteral("密码 with blanks")));
    QString secret;
    bool found = false;
    QVERIFY(CredentialStore::read(key, &secret, &found));
    QVERIFY(found);
    QCOMPARE(secret, QStringLiteral("密码 with blanks"));
    QVERIFY(CredentialStore::remove(key));
    // After the removal read() fails and must also reset both results, which still hold the values
    // of the successful read above.
    QVERIFY(!CredentialStore::read(key, &secret, &found));
    QVERIFY(!found);
    QVERIFY(secret.isEmpty());
}

void PlatformTest::credentialStoreThatAnswersLateFailsInsteadOfWaiting()
{
    if (!TestSupport::keyringAvailable())
        QSKIP("no Secret Service on this session bus; scripts/test provides one");
    // Makes sure the default is in force at the start, so that setting it again further down
    // really restores the earlier state.
    QCOMPARE(CredentialStore::timeout(), int(CredentialStore::DefaultTimeout));
    const QString key = QStringLiteral("test/platform/late");
    QVERIFY(CredentialStore::write(key, QStringLiteral("late secret")));

    // No store answers within 0 ms: every call gives up at once and says why.
    CredentialStore::setTimeout(0);
    // Preset to the opposite of what is expected, so the checks below prove that a failed read
    // overwrites both.
    QString secret = QStringLiteral("stale");
    bool found = true;
    QString readError;
    const bool read = CredentialStore::read(key, &secret, &found, &readError);
    QString writeError;
    const bool written = CredentialStore::write(key, QStringLiteral("other"), &writeError);
    // Restored before the first check of the results: a failed check returns at once and would
    // leave the 0 ms limit to whatever runs next.
    CredentialStore::setTimeout(CredentialStore::DefaultTimeout);
    QVERIFY(!read);
    QVERIFY(!found);
    QVERIFY(secret.isEmpty());
    QVERIFY(readError.contains(QStringLiteral("did not answer")));
    QVERIFY(!written);
    QVERIFY(writeError.contains(QStringLiteral("did not answer")));

    // The abandoned calls end later on their own; the store keeps working.
    QVERIFY(CredentialStore::read(key, &secret, &found));
    // Giving up on a write does not recall the request. It may or may not have reached the store
    // by now, so the old and the new secret are both right.
    QVERIFY(secret == QStringLiteral("late secret") || secret == QStringLiteral("other"));
    QVERIFY(CredentialStore::remove(key));
}

TORAVI_TEST_CLASS(PlatformTest)
#include "PlatformTest.moc"
