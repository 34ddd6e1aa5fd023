#include "updater/InstallSwap.h"
#include "UpdaterFixture.h"
#include "tests/support/TestSupport.h"
#include "updater/SafePath.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using Updater::InstallSwap;
using namespace UpdaterFixture;

Q_DECLARE_METATYPE(Updater::InstallSwap::Result)

class InstallSwapTest : public QObject
{
    Q_OBJECT
private slots:
    void catalogueAndImagePathsAreRefused_data();
    void catalogueAndImagePathsAreRefused();
    void linkLeavingTheFolderIsRefused();
    void swapReplacesTheInstallationAndLeavesNothingBeside();
    void failedInstallKeepsTheOldInstallation_data();
    void failedInstallKeepsTheOldInstallation();
    void folderWithoutOurProgramIsNeverTouched();
    void installStepStartsTheNewProgram();

private:
    static QStringList besideEntries(const QString &folder);
};

void InstallSwapTest::catalogueAndImagePathsAreRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << "ToraviAssist" << true;
    QTest::newRow("nested") << "lib/plugins/x.so" << true;
    QTest::newRow("chinese") << "资料/说明.txt" << true;
    QTest::newRow("dot-dot") << "../evil" << false;
    QTest::newRow("inner dot-dot") << "lib/../../evil" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("backslash") << "lib\\x.dll" << false;
    QTest::newRow("empty segment") << "lib//x" << false;
    QTest::newRow("trailing slash") << "lib/" << false;
    QTest::newRow("dot") << "./x" << false;
    QTest::newRow("empty") << "" << false;
}

void InstallSwapTest::catalogueAndImagePathsAreRefused()
{
    QFETCH(QString, path);
    QFETCH(bool, safe);
    QCOMPARE(Updater::isSafeRelativePath(path), safe);
    QTemporaryDir root;
    QCOMPARE(Updater::resolveInside(root.path(), path).isEmpty(), !safe);
}

void InstallSwapTest::linkLeavingTheFolderIsRefused()
{
    QTemporaryDir root;
    QTemporaryDir outside;
    QVERIFY(QFile::link(outside.path(), root.path() + QStringLiteral("/lib")));
    QVERIFY(Updater::resolveInside(root.path(), QStringLiteral("lib/x.so")).isEmpty());
    QVERIFY(!Updater::resolveInside(root.path(), QStringLiteral("bin/x")).isEmpty());
}

QStringList InstallSwapTest::besideEntries(const QString &folder)
{
    QDir parent = QFileInfo(folder).dir();
    QStringList entries = parent.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    entries.sort(Qt::CaseInsensitive);
    return entries;
}

void InstallSwapTest::swapReplacesTheInstallationAndLeavesNothingBeside()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/Toravi");
    QVERIFY(makeInstallation(folder, QStringLiteral("old")));
    QFile::remove(folder + QStringLiteral("/admin_app_cp"));
    const QString image = dir.path() + QStringLiteral("/image.zip");
    {
        QFile file(image);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(makeImage(QStringLiteral("new")));
    }
    QCOMPARE(InstallSwap::install(image, folder, false), InstallSwap::Installed);
    QCOMPARE(installedVersion(folder), QStringLiteral("new"));
    QVERIFY(QFileInfo(folder + QStringLiteral("/ToraviAssist")).isExecutable());
    QCOMPARE(TestSupport::readFile(folder + QStringLiteral("/data/readme.txt")),
             QStringLiteral("新版本的说明\n"));
    // The old folder's files are gone with it; no side folder is left over.
    QVERIFY(!QFile::exists(folder + QStringLiteral("/ToraviAssistUpdate")));
    QCOMPARE(besideEntries(folder),
             QStringList({QStringLiteral("image.zip"), QStringLiteral("Toravi")}));
}

void InstallSwapTest::failedInstallKeepsTheOldInstallation_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<InstallSwap::Result>("result");
    QTest::newRow("not a zip") << QByteArray("<html>moved</html>") << InstallSwap::ImageUnreadable;
    QTest::newRow("cut off") << makeImage(QStringLiteral("new")).left(300)
                             << InstallSwap::ImageUnreadable;
    QTest::newRow("no program") << makeImage(QStringLiteral("new"), false)
                                << InstallSwap::NoProgram;
    QTest::newRow("leaves the folder")
        << makeRawZip({{QStringLiteral("ToraviAssist"), "x"}, {QStringLiteral("../evil.txt"), "x"}})
        << InstallSwap::UnsafeEntry;
    QTest::newRow("absolute entry") << makeRawZip(
        {{QStringLiteral("ToraviAssist"), "x"}, {QStringLiteral("/tmp/evil.txt"), "x"}})
                                    << InstallSwap::UnsafeEntry;
    QTest::newRow("backslash entry")
        << makeRawZip({{QStringLiteral("..\\evil.txt"), "x"}}) << InstallSwap::UnsafeEntry;
}

void InstallSwapTest::failedInstallKeepsTheOldInstallation()
{
    QFETCH(QByteArray, image);
    QFETCH(InstallSwap::Result, result);
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/Toravi");
    QVERIFY(makeInstallation(folder, QStringLiteral("old")));
    const QString imagePath = dir.path() + QStringLiteral("/image.zip");
    {
        QFile file(imagePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(image);
    }
    QCOMPARE(InstallSwap::install(imagePath, folder, false), result);
    QCOMPARE(installedVersion(folder), QStringLiteral("old"));
    QVERIFY(QFileInfo(folder + QStringLiteral("/ToraviAssist")).isExecutable());
    QVERIFY(QFile::exists(folder + QStringLiteral("/admin_app_cp")));
    QCOMPARE(besideEntries(folder),
             QStringList({QStringLiteral("image.zip"), QStringLiteral("Toravi")}));
    QVERIFY(!QFile::exists(dir.path() + QStringLiteral("/evil.txt")));
}

void InstallSwapTest::folderWithoutOurProgramIsNeverTouched()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/Documents");
    QDir().mkpath(folder);
    QFile keep(folder + QStringLiteral("/letter.txt"));
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.write("keep me");
    keep.close();
    const QString imagePath = dir.path() + QStringLiteral("/image.zip");
    QFile file(imagePath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(makeImage(QStringLiteral("new")));
    file.close();
    QCOMPARE(InstallSwap::install(imagePath, folder, false), InstallSwap::NotAnInstallation);
    QCOMPARE(TestSupport::readFile(folder + QStringLiteral("/letter.txt")),
             QStringLiteral("keep me"));
    QVERIFY(!QFile::exists(folder + QStringLiteral("/version.txt")));
}

void InstallSwapTest::installStepStartsTheNewProgram()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/Toravi 助手");
    QVERIFY(makeInstallation(folder, QStringLiteral("old")));
    const QString imagePath = dir.path() + QStringLiteral("/image.zip");
    {
        QFile file(imagePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(makeImage(QStringLiteral("new")));
    }
    const QString record = dir.path() + QStringLiteral("/record.txt");
    QProcess step;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TORAVI_FAKEAPP_RECORD"), record);
    step.setProcessEnvironment(environment);
    step.start(folder + QStringLiteral("/admin_app_cp"), {imagePath, folder});
    QVERIFY(step.waitForFinished(30000));
    QCOMPARE(step.exitCode(), 0);
    QCOMPARE(installedVersion(folder), QStringLiteral("new"));
    QVERIFY(TestSupport::waitUntil([&] { return !readRecord(record).isEmpty(); }, 10000));
    QCOMPARE(readRecord(record),
             QStringList({QStringLiteral("new ") + QFileInfo(folder).canonicalFilePath()
                          + QStringLiteral("/ToraviAssist")}));
}

TORAVI_TEST_CLASS(InstallSwapTest)
#include "InstallSwapTest.moc"
