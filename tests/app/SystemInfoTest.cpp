/*
 * Checks process lookup, the counting of installer names, the start check that depends on running
 * installers, and the system version name. The process tests run against real processes: a copy of
 * /bin/sleep is started under a chosen name, looked up, then killed and waited for. Counting
 * itself is tested on plain name lists, which needs no process.
 */
#include "app/MacSystemInfo.h"
#include "startup/StartUp.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

class SystemInfoTest : public QObject
{
    Q_OBJECT
private slots:
    void processesMatchByNameAndPattern();
    void installerNamesAreCounted_data();
    void installerNamesAreCounted();
    void runningSetupKeepsTheStartWaiting();
    void versionNameIsEmptyUntilTheTableIsFilled();

private:
    QProcess *startNamed(const QString &name);
};

// Returns null when the copy or the start fails, so callers check the pointer first. The object
// has the test as parent, which still owns it if a failed check returns before the explicit
// delete.
QProcess *SystemInfoTest::startNamed(const QString &name)
{
    const QString path = TestSupport::home() + QStringLiteral("/bin/") + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QFile::copy does not overwrite, so a copy left from an earlier call would make it fail.
    QFile::remove(path);
    if (!QFile::copy(QStringLiteral("/bin/sleep"), path))
        return nullptr;
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    auto *process = new QProcess(this);
    process->start(path, {QStringLiteral("60")});
    if (!process->waitForStarted()) {
        delete process;
        return nullptr;
    }
    return process;
}

void SystemInfoTest::processesMatchByNameAndPattern()
{
    QProcess *process = startNamed(QStringLiteral("toravi-probe-x1"));
    QVERIFY(process);
    MacSystemInfo info;
    const int pid = int(process->processId());

    // The result maps process id to name. A missing id yields an empty string here and fails the
    // comparison.
    QCOMPARE(info.getTargetProcessInfo(QStringLiteral("toravi-probe-x1")).value(pid),
             QStringLiteral("toravi-probe-x1"));
    // The pattern may match anywhere in the name; with "^" in front, as below, "probe" no longer
    // matches because the name starts with "toravi". An empty pattern matches this process too.
    QVERIFY(info.getTargetProcessInfo(QStringLiteral("probe")).contains(pid));
    // A regular expression: "." matches any character.
    QVERIFY(info.getTargetProcessInfo(QStringLiteral("toravi.probe.x1")).contains(pid));
    QVERIFY(!info.getTargetProcessInfo(QStringLiteral("^probe")).contains(pid));
    QVERIFY(info.getTargetProcessInfo(QString()).contains(pid));
    // Our own name is read from the executable, not cut at 15 characters.
    QVERIFY(info.getTargetProcessInfo(QFileInfo(QCoreApplication::applicationFilePath()).fileName())
                .contains(int(QCoreApplication::applicationPid())));

    process->kill();
    process->waitForFinished();
    delete process;
}

void SystemInfoTest::installerNamesAreCounted_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("count");
    QTest::newRow("none") << QStringList {QStringLiteral("ToraviAssist")} << 0;
    // The updater name counts with its ".exe" ending and not without it, while a setup name needs
    // no ending and may have "setup" before or after the product name.
    QTest::newRow("updater without .exe")
        << QStringList {QStringLiteral("ToraviAssistUpdate")} << 0;
    QTest::newRow("updater .exe") << QStringList {QStringLiteral("ToraviAssistUpdate.exe")} << 1;
    QTest::newRow("setup") << QStringList {QStringLiteral("ToraviAssist_setup_2.1")} << 1;
    QTest::newRow("other setup") << QStringList {QStringLiteral("setupToraviAssist"),
                                                 QStringLiteral("ToraviAssist_setup")}
                                 << 2;
    QTest::newRow("case matters") << QStringList {QStringLiteral("toraviassist_setup")} << 0;
}

void SystemInfoTest::installerNamesAreCounted()
{
    QFETCH(QStringList, names);
    QFETCH(int, count);
    QCOMPARE(StartUp::countInstallers(names), count);
}

void SystemInfoTest::runningSetupKeepsTheStartWaiting()
{
    // Sets the baseline: a matching process already running on the machine would fail here and not
    // be mistaken for the one started below.
    QCOMPARE(checkInstall(), 0);
    QProcess *process = startNamed(QStringLiteral("ToraviAssist_setup"));
    QVERIFY(process);
    QCOMPARE(checkInstall(), 1);
    process->kill();
    // The process must be gone before checkInstall runs again, since kill() returns without
    // waiting and the name could still be listed.
    process->waitForFinished();
    delete process;
    QCOMPARE(checkInstall(), 0);
}

void SystemInfoTest::versionNameIsEmptyUntilTheTableIsFilled()
{
    MacSystemInfo info;
    // An empty string means the table was not filled; after initNumToVer a system without an entry
    // gets the unknown name instead.
    QCOMPARE(info.getSystemVersionInfo(), QString());
    info.initNumToVer();
    // This system is none of the table's macOS versions.
    QCOMPARE(info.getSystemVersionInfo(), QStringLiteral("QSysInfo::MV_Unknown"));
}

TORAVI_TEST_CLASS(SystemInfoTest)
#include "SystemInfoTest.moc"
