#include "FakeMarket.h"
#include "UpdateRoutes.h"
#include "UpdaterFixture.h"
#include "tests/support/TestSupport.h"
#include "updater/LogManage.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace UpdaterFixture;

// The updater as a program, its log and its spare wait loop.
class ProgramTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void fewerThanFourArgumentsEndAt255WithoutTrace();
    void fourArgumentsUpdateTheInstallationItLivesIn();

    void logLinesGoToTheDayFileAndOverflowPastFiveMiB();

private:
    QProcessEnvironment environmentFor(const QString &home) const;

    FakeMarket m_market;
};

void ProgramTest::initTestCase()
{
    QVERIFY(m_market.start());
    m_market.update().setImage(makeImage(QStringLiteral("new")));
}

void ProgramTest::cleanupTestCase()
{
    m_market.stop();
}

QProcessEnvironment ProgramTest::environmentFor(const QString &home) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
    environment.insert(QStringLiteral("TORAVI_SERVER_OVERRIDE"), m_market.baseUrl());
    // Else Qt warns about it at start, and the warning would be the log's first line.
    const QString runtime = home + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return environment;
}

void ProgramTest::fewerThanFourArgumentsEndAt255WithoutTrace()
{
    QTemporaryDir home;
    QProcess updater;
    updater.setProcessEnvironment(environmentFor(home.path()));
    updater.start(programPath(QStringLiteral("ToraviAssistUpdate")),
                  {QStringLiteral("1.1.1.1"), QStringLiteral("catalog"), QStringLiteral("url")});
    QVERIFY(updater.waitForFinished(30000));
    QCOMPARE(updater.exitStatus(), QProcess::NormalExit);
    QCOMPARE(updater.exitCode(), 255);
    QVERIFY(!QFileInfo::exists(home.path() + QStringLiteral("/Documents/ToraviAssistUpdate")));
}

void ProgramTest::fourArgumentsUpdateTheInstallationItLivesIn()
{
    QTemporaryDir home;
    QDir().mkpath(home.path() + QStringLiteral("/Documents/ToraviAssistData"));
    QTemporaryDir dir;
    const QString install = dir.path() + QStringLiteral("/Toravi");
    QVERIFY(makeInstallation(install, QStringLiteral("old")));
    const QString record = home.path() + QStringLiteral("/record.txt");
    QProcessEnvironment environment = environmentFor(home.path());
    environment.insert(QStringLiteral("TORAVI_FAKEAPP_RECORD"), record);

    QProcess updater;
    updater.setProcessEnvironment(environment);
    // Arguments past the fourth are ignored.
    updater.start(install + QStringLiteral("/ToraviAssistUpdate"),
                  {QStringLiteral("1.1.1.1"),
                   m_market.url(QStringLiteral("/catalog")),
                   m_market.url(UpdateRoutes::imagePath(UpdateRoutes::WithLength)),
                   m_market.url(QStringLiteral("/files")),
                   QStringLiteral("extra")});
    QVERIFY(updater.waitForFinished(60000));
    QCOMPARE(updater.exitCode(), 0);
    QCOMPARE(m_market.requestCount(UpdateRoutes::imagePath(UpdateRoutes::WithLength)), 1);
    QCOMPARE(m_market.requestCount(UpdateRoutes::signaturePath(UpdateRoutes::WithLength)), 1);
    QVERIFY(TestSupport::waitUntil([&] { return !readRecord(record).isEmpty(); }, 20000));
    QCOMPARE(readRecord(record),
             QStringList({QStringLiteral("new ") + QFileInfo(install).canonicalFilePath()
                          + QStringLiteral("/ToraviAssist")}));
    QCOMPARE(installedVersion(install), QStringLiteral("new"));
    QVERIFY(QFileInfo::exists(home.path()
                              + QStringLiteral("/Documents/ToraviAssistData/download/"
                                               "setupToraviAssist.zip")));
    // Both programs wrote to the updater's day log.
    const QString log = home.path() + QStringLiteral("/Documents/ToraviAssistUpdate/qxlog/")
        + QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(".log");
    QVERIFY(TestSupport::waitUntil(
        [&] {
            return TestSupport::readFile(log).contains(
                QStringLiteral("admin_app_cp: install result 0"));
        },
        10000));
    QVERIFY2(TestSupport::readFile(log).startsWith(QStringLiteral("Debug:DateTime:")),
             qPrintable(TestSupport::readFile(log).left(300)));
}

void ProgramTest::logLinesGoToTheDayFileAndOverflowPastFiveMiB()
{
    // A new user: not even the Documents folder exists yet.
    QDir(TestSupport::documents()).removeRecursively();
    const QString day = Updater::LogManage::getCurFilename();
    const QDate today = QDate::currentDate();
    QCOMPARE(day,
             TestSupport::documents() + QStringLiteral("/ToraviAssistUpdate/qxlog/")
                 + today.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(".log"));
    QFile::remove(day);
    QFile::remove(day + QStringLiteral("_1"));
    QMessageLogContext context("UpdaterFile.cpp", 42, "f", "default");
    Updater::myMessageOutput(QtWarningMsg, context, QStringLiteral("磁盘不足"));
    Updater::myMessageOutput(QtInfoMsg, QMessageLogContext(), QStringLiteral("info"));
    const QStringList lines
        = TestSupport::readFile(day).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).startsWith(QStringLiteral("Warning:DateTime:")));
    QVERIFY(lines.at(0).endsWith(QStringLiteral(" 磁盘不足 File:UpdaterFile.cpp  Line:42")));
    QVERIFY(lines.at(1).startsWith(QStringLiteral("DateTime:")));
    QVERIFY(lines.at(1).endsWith(QStringLiteral(" info File:  Line:0")));

    // Exactly 5 MiB still takes lines; one byte more sends them to the overflow file.
    QFile file(day);
    QVERIFY(file.resize(5 * 1048576));
    Updater::LogManage::write_file(QStringLiteral("Debug:"), QStringLiteral("at the limit"));
    QVERIFY(!QFileInfo::exists(day + QStringLiteral("_1")));
    QVERIFY(QFileInfo(day).size() > 5 * 1048576);
    Updater::LogManage::write_file(QStringLiteral("Debug:"), QStringLiteral("past the limit"));
    QCOMPARE(TestSupport::readFile(day + QStringLiteral("_1")),
             QStringLiteral("Debug:past the limit\r\n"));
    QFile::remove(day);
    QFile::remove(day + QStringLiteral("_1"));
}

TORAVI_TEST_CLASS(ProgramTest)
#include "ProgramTest.moc"
