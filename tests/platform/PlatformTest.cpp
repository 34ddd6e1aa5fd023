#include "platform/CredentialStore.h"
#include "platform/DetachedLauncher.h"
#include "platform/DockReopenWatcher.h"
#include "platform/FontSubstitution.h"
#include "platform/HardwareAddress.h"
#include "platform/ProcessTable.h"
#include "startup/DockClickProcess.h"
#include "startup/MacApplication.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QWidget>

#include <unistd.h>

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
    void credentialStoreRoundTrip();
    void credentialStoreThatAnswersLateFailsInsteadOfWaiting();
};

void PlatformTest::ownProcessIsListedByExecutableName()
{
    const auto processes = ProcessTable::list();
    const int self = int(QCoreApplication::applicationPid());
    QVERIFY(processes.contains(self));
    QCOMPARE(processes.value(self), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    QCOMPARE(ProcessTable::executableOf(self),
             QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
    QCOMPARE(ProcessTable::ownerOf(self), int(::getuid()));
    QCOMPARE(ProcessTable::ownerOf(-5), -1);
}

void PlatformTest::hardwareAddressesAreWellFormed()
{
    const QStringList addresses = HardwareAddress::macAddresses();
    QVERIFY(!addresses.isEmpty());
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
    const int firstByte = first.left(2).toInt(nullptr, 16);
    QCOMPARE(firstByte & 0x03, 0x02); // locally administered, unicast
}

void PlatformTest::chineseUiFontsResolveToTheCjkFont()
{
    FontSubstitution::install();
    for (const char *family : {"微软雅黑", "Microsoft YaHei", "MicrosoftYaHei", "PingFang SC"}) {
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
    QVERIFY(!MacApplication::dockClickedHandler());
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.first().first().value<DockClickProcess::ClickType>(),
             DockClickProcess::DockReopen);
}

void PlatformTest::launcherKeepsArgumentsApartAndReportsMissingPrograms()
{
    QString error;
    QVERIFY(!DetachedLauncher::start(TestSupport::home() + QStringLiteral("/missing"), {}, &error));
    QVERIFY(error.contains(QStringLiteral("missing")));

    const QString record = TestSupport::home() + QStringLiteral("/launched.txt");
    const QString script = TestSupport::writeRecordingScript(
        TestSupport::home() + QStringLiteral("/my tools/helper"), record);
    QVERIFY(DetachedLauncher::start(
        script, {QStringLiteral("a b"), QStringLiteral("\"q\""), QStringLiteral(" ")}));
    QTRY_VERIFY(QFile::exists(record));
    QCOMPARE(TestSupport::readFile(record), QStringLiteral("a b\n\"q\"\n \n"));
}

void PlatformTest::credentialStoreRoundTrip()
{
    if (!TestSupport::keyringAvailable())
        QSKIP("no Secret Service on this session bus; scripts/test provides one");
    const QString key = QStringLiteral("test/platform/roundtrip");
    QVERIFY(CredentialStore::write(key, QStringLiteral("密码 with blanks")));
    QString secret;
    bool found = false;
    QVERIFY(CredentialStore::read(key, &secret, &found));
    QVERIFY(found);
    QCOMPARE(secret, QStringLiteral("密码 with blanks"));
    QVERIFY(CredentialStore::remove(key));
    QVERIFY(!CredentialStore::read(key, &secret, &found));
    QVERIFY(!found);
    QVERIFY(secret.isEmpty());
}

void PlatformTest::credentialStoreThatAnswersLateFailsInsteadOfWaiting()
{
    if (!TestSupport::keyringAvailable())
        QSKIP("no Secret Service on this session bus; scripts/test provides one");
    QCOMPARE(CredentialStore::timeout(), int(CredentialStore::DefaultTimeout));
    const QString key = QStringLiteral("test/platform/late");
    QVERIFY(CredentialStore::write(key, QStringLiteral("late secret")));

    // No store answers within 0 ms: every call gives up at once and says why.
    CredentialStore::setTimeout(0);
    QString secret = QStringLiteral("stale");
    bool found = true;
    QString readError;
    const bool read = CredentialStore::read(key, &secret, &found, &readError);
    QString writeError;
    const bool written = CredentialStore::write(key, QStringLiteral("other"), &writeError);
    CredentialStore::setTimeout(CredentialStore::DefaultTimeout);
    QVERIFY(!read);
    QVERIFY(!found);
    QVERIFY(secret.isEmpty());
    QVERIFY(readError.contains(QStringLiteral("did not answer")));
    QVERIFY(!written);
    QVERIFY(writeError.contains(QStringLiteral("did not answer")));

    // The abandoned calls end later on their own; the store keeps working.
    QVERIFY(CredentialStore::read(key, &secret, &found));
    QVERIFY(secret == QStringLiteral("late secret") || secret == QStringLiteral("other"));
    QVERIFY(CredentialStore::remove(key));
}

TORAVI_TEST_CLASS(PlatformTest)
#include "PlatformTest.moc"
