/*
 * Runs the wait for a crash report and the packing of a crash's files against real files in the
 * folders that CrashPaths names. A test writes its reports or logs, then hands over a record that
 * is changed in place: the wait fills in filePath, errorCode and crashTime, while the packing
 * replaces filePath with the path of the zip. Changes during a wait come from zero-delay timers,
 * which cannot fire before wait() runs an event loop.
 */
#include "CourierFixture.h"
#include "crashcourier/CrashReportWait.h"

#include <QTimer>

using courier::CrashReportWait;

class CourierPackingTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { Courier::freshStart(); }
    void errorCodeIsTheTokenAfterTheLastCode_data();
    void errorCodeIsTheTokenAfterTheLastCode();
    void reportWrittenJustBeforeTheStartIsTakenAtOnce();
    void reportArrivingDuringTheWaitIsTaken();
    void changeByAnotherProgramTakesTheNewestOwnReport();
    void noReportLeavesTheRecordAfterTheTimeout();
    void packingHoldsTodaysLogsAndTheReportUnderOneStamp();
    void packingTakesNoFileFromOutsideTheReportFolder();

private:
    static QString writeReport(const QString &name, const QByteArray &text);
    static QString monthDir();
};

// Closes the file before returning, so its text and modification time are settled when the wait
// looks at them. That time decides whether a report counts as new; tests that need an old one set
// it back afterwards.
QString CourierPackingTest::writeReport(const QString &name, const QByteArray &text)
{
    QDir().mkpath(CrashPaths::reportDir());
    const QString path = CrashPaths::reportDir() + QLatin1Char('/') + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    file.close();
    return path;
}

// The pattern brings its own leading slash, so in December 2026 the result is the log root
// followed by /2026/12.
QString CourierPackingTest::monthDir()
{
    return CrashPaths::logRoot() + QDate::currentDate().toString(QStringLiteral("/yyyy/MM"));
}

// The rows fix the parsing rules: a code counts on a Termination Reason line alone, the word may
// be in either case, and the last one wins. Without such a code the answer is 0x4, also for empty
// input.
void CourierPackingTest::errorCodeIsTheTokenAfterTheLastCode_data()
{
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<QString>("code");
    QTest::newRow("ours") << QByteArray("Termination Reason: Namespace SIGNAL, Code 11\n") << "11";
    // The token ends at the blank, so the 11 at the end of the line is not taken for the code.
    QTest::newRow("with its text")
        << QByteArray("Termination Reason:   Namespace SIGNAL, Code 0xb Segmentation fault: 11\n")
        << "0xb";
    // Two reason lines with codes 4 and 7 give 7, and the carriage return before the line end is
    // not part of it.
    QTest::newRow("lower case, last wins")
        << QByteArray("Termination Reason: code 4\nother\nTermination Reason: x code 7\r\n") << "7";
    QTest::newRow("line without a code")
        << QByteArray("Termination Reason: Namespace SIGNAL\n") << "0x4";
    QTest::newRow("code outside the reason") << QByteArray("Exception Code: 9\n") << "0x4";
    QTest::newRow("empty") << QByteArray() << "0x4";
    QTest::newRow("zero byte ends the line")
        << QByteArray("Termination Reason: Code 5\0 Code 6\n", 37) << "5";
}

void CourierPackingTest::errorCodeIsTheTokenAfterTheLastCode()
{
    QFETCH(QByteArray, report);
    QFETCH(QString, code);
    QCOMPARE(CrashReportWait::errorCodeFrom(report), code);
}

void CourierPackingTest::reportWrittenJustBeforeTheStartIsTakenAtOnce()
{
    const QString path = writeReport(QStringLiteral("ToraviAssist-4242.crash"),
                                     "Termination Reason: Namespace SIGNAL, Code 11\n");
    courier::CrashInfoStruct record = Courier::record(QStringLiteral("2"));
    CrashReportWait wait(CrashPaths::reportDir());
    QVERIFY(wait.wait(record, QDateTime::currentDateTime()));
    // An idle timer shows that the wait is over and leaves no timeout behind that could fire
    // later.
    QVERIFY(!wait.timeoutTimer()->isActive());
    QCOMPARE(record.filePath, path);
    QCOMPARE(record.errorCode, QStringLiteral("11"));
    // The fixture's record starts with exactly this time, so a different value proves that the
    // wait wrote one of its own.
    QVERIFY(record.crashTime != QStringLiteral("2026-12-21 10:11:12"));
}

void CourierPackingTest::reportArrivingDuringTheWaitIsTaken()
{
    // An old report of ours is not this crash's; the one written during the wait is.
    const QString old
        = writeReport(QStringLiteral("ToraviAssist-1.crash"), "Termination Reason: Code 1\n");
    QFile file(old);
    // ReadWrite opens the file for setFileTime() and keeps its text; WriteOnly would empty it.
    file.open(QIODevice::ReadWrite);
    file.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
    file.close();

    courier::CrashInfoStruct record = Courier::record(QStringLiteral("2"));
    CrashReportWait wait(CrashPaths::reportDir());
    QString path;
    // Fires inside wait(), so the report is written after the first look at the folder. The
    // captured references stay valid because wait() returns before this function does.
    QTimer::singleShot(0, [&] {
        QCOMPARE(wait.timeoutTimer()->interval(), 6000);
        path = writeReport(QStringLiteral("ToraviAssist-77.crash"), "Termination Reason: Code 4\n");
    });
    QVERIFY(wait.wait(record, QDateTime::currentDateTime()));
    QCOMPARE(record.filePath, path);
    QCOMPARE(record.errorCode, QStringLiteral("4"));
}

// The other program's file only causes a fresh look at the folder and is not taken itself. Both
// own reports are too old to be taken at once, so the change is what makes the wait choose: report
// 3, one day old, beats report 2, two days old.
void CourierPackingTest::changeByAnotherProgramTakesTheNewestOwnReport()
{
    const QString older
        = writeReport(QStringLiteral("ToraviAssist-2.crash"), "Termination Reason: Code 2\n");
    const QString newer
        = writeReport(QStringLiteral("ToraviAssist-3.crash"), "Termination Reason: Code 3\n");
    QFile a(older), b(newer);
    a.open(QIODevice::ReadWrite);
    a.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime);
    b.open(QIODevice::ReadWrite);
    b.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
    a.close();
    b.close();

    courier::CrashInfoStruct record = Courier::record(QStringLiteral("2"));
    CrashReportWait wait(CrashPaths::reportDir());
    QTimer::singleShot(
        0, [] { writeReport(QStringLiteral("Other-9.crash"), "Termination Reason: Code 9\n"); });
    QVERIFY(wait.wait(record, QDateTime::currentDateTime()));
    QCOMPARE(record.filePath, newer);
    QCOMPARE(record.errorCode, QStringLiteral("3"));
}

void CourierPackingTest::noReportLeavesTheRecordAfterTheTimeout()
{
    courier::CrashInfoStruct record = Courier::record(QStringLiteral("2"));
    // A single blank stands for no file in a record. It must still be there after the timeout,
    // which shows that the wait left the field alone.
    record.filePath = QStringLiteral(" ");
    CrashReportWait wait(CrashPaths::reportDir());
    QTimer::singleShot(0, [&] {
        QVERIFY(QDir(CrashPaths::reportDir()).exists());
        QVERIFY(wait.timeoutTimer()->isActive());
        QCOMPARE(wait.timeoutTimer()->interval(), 6000);
        // Fire it rather than wait it out.
        wait.timeoutTimer()->stop();
        // Only QTimer can emit its timeout signal directly, so it is invoked by name through the
        // meta object. The timer is stopped first so that a real timeout cannot follow.
        QMetaObject::invokeMethod(wait.timeoutTimer(), "timeout");
    });
    QVERIFY(!wait.wait(record, QDateTime::currentDateTime()));
    QCOMPARE(record.filePath, QStringLiteral(" "));
    QCOMPARE(record.errorCode, QStringLiteral("0x4"));
    QCOMPARE(record.crashTime, QStringLiteral("2026-12-21 10:11:12"));
}

void CourierPackingTest::packingHoldsTodaysLogsAndTheReportUnderOneStamp()
{
    QDir().mkpath(monthDir());
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd"));
    const QString yesterday
        = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy_MM_dd"));
    // Three logs lie side by side, but only today's belongs in the zip. Yesterday's and the
    // courier's own are there to be left out.
    for (const QString &name : {today + QStringLiteral(".log"),
                                yesterday + QStringLiteral(".log"),
                                QStringLiteral("CrashCourier.log")}) {
        QFile file(monthDir() + QLatin1Char('/') + name);
        file.open(QIODevice::WriteOnly);
        file.write(name.toUtf8());
    }
    const QString report
        = writeReport(QStringLiteral("ToraviAssist-5.crash"), "Termination Reason: Code 11\n");

    courier::CrashInfoStruct record = Courier::record(QStringLiteral("2"));
    record.filePath = report;
    courier::appCrashMsgUpload worker;
    worker.upLoadCrashAfterInfoPrivate(record);

    // The record named the report going in and names the zip coming out, so the path has to be
    // read again after the call.
    const QFileInfo zip(record.filePath);
    QCOMPARE(zip.absolutePath(), CrashPaths::crashFileDir());
    QVERIFY(zip.isFile());
    const QString stamp = zip.completeBaseName();
    QVERIFY(QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd-HH-mm-ss")).isValid());
    // No folder named like the stamp may remain beside the zip once the packing is done.
    QVERIFY(!QFileInfo::exists(CrashPaths::crashFileDir() + QLatin1Char('/') + stamp));
    QStringList entries = JlCompress::getFileList(record.filePath);
    // Sorting makes the comparison independent of the order in which the zip was filled. The names
    // ending in a slash are the folders, which have entries of their own.
    entries.sort();
    QCOMPARE(entries,
             (QStringList {QStringLiteral("crash/"),
                           QStringLiteral("crash/ToraviAssist-5.crash"),
                           QStringLiteral("log/"),
                           QStringLiteral("log/") + today + QStringLiteral(".log")}));
}

// The path in a record could name any file, so one in the home folder must not get into the zip.
// The loop looks for the word in the whole entry, which finds the file under whichever folder it
// might be packed.
void CourierPackingTest::packingTakesNoFileFromOutsideTheReportFolder()
{
    const QString secret = TestSupport::home() + QStringLiteral("/private.txt");
    QFile file(secret);
    file.open(QIODevice::WriteOnly);
    file.write("private");
    file.close();
    courier::CrashInfoStruct record = Courier::record(QStringLiteral("2"));
    record.filePath = secret;
    courier::appCrashMsgUpload worker;
    worker.upLoadCrashAfterInfoPrivate(record);
    const QStringList entries = JlCompress::getFileList(record.filePath);
    for (const QString &entry : entries)
        QVERIFY2(!entry.contains(QLatin1String("private")), qPrintable(entry));
}

TORAVI_TEST_CLASS(CourierPackingTest)
#include "CourierPackingTest.moc"
