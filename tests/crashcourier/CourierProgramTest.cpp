/*
 * Runs the built CrashCourier program as a process of its own and judges it from outside: by exit
 * code, log, the uploads the fake server received and the ini files left on disk. start() launches
 * it and feeds its standard input, and run() also waits for its end. Within one test the files and
 * the recorded uploads carry over from run to run, which is how the once-a-day rule and the
 * sending again are checked.
 */
#include "CourierFixture.h"
#include "crashcourier/CourierLog.h"
#include "crashcourier/CourierStart.h"
#include "telemetry/CrashHandover.h"

#include <QLockFile>
#include <QProcess>

// CrashCourier as the crash handler starts it: arguments, standard input, the fake's record
// of every part and the files it leaves.
class CourierProgramTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { Courier::freshStart(); }
    void wrongArgumentCountSendsNothing_data();
    void wrongArgumentCountSendsNothing();
    void crashBeforeLoginSendsOncePerDayWithCookiesFromStdin();
    void failedFileReportIsSentAgainAtTheNextStart();
    void secondCourierWaitsForTheFirst();

private:
    static QStringList arguments(const QString &type);
    // Starts the program without a display, so no contact dialog waits for an answer.
    static void start(QProcess &process, const QStringList &args, const QByteArray &stdinData);
    static int run(const QStringList &args, const QByteArray &stdinData = QByteArray());
    static QString log() { return TestSupport::readFile(courier::CourierLog::logFilePath()); }
};

// The program wants exactly eleven values, so a blank holds the place of each one that is not
// known. Index 0 is the type, 7 the version, 8 and 9 the contact numbers and 10 the account.
QStringList CourierProgramTest::arguments(const QString &type)
{
    return {type, " ", " ", " ", " ", " ", " ", "1.2.3.4", " ", " ", "shop account"};
}

void CourierProgramTest::start(QProcess &process, const QStringList &args, const QByteArray &data)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Removed as well because it can name a platform, such as offscreen, that gives a program its
    // windows without a display.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.start(TestSupport::binDir() + QStringLiteral("/CrashCourier"), args);
    // A failed check here leaves only this helper, not the test. run() then returns -1, since
    // there is no process to finish.
    QVERIFY(process.waitForStarted());
    process.write(data);
    // Ends the program's standard input after the data. A program that reads to the end would
    // otherwise go on waiting for more.
    process.closeWriteChannel();
}

// Returns -1 when the program is still running after 60 seconds or ended by a crash, which keeps
// both apart from the exit code 0 the tests expect. A process still running is killed when the
// QProcess goes out of scope.
int CourierProgramTest::run(const QStringList &args, const QByteArray &data)
{
    QProcess process;
    start(process, args, data);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

void CourierProgramTest::wrongArgumentCountSendsNothing_data()
{
    QTest::addColumn<QStringList>("args");
    QStringList eleven = arguments(QStringLiteral("1"));
    // Dropping the first value leaves ten, and the list then begins with a blank instead of the
    // type.
    QTest::newRow("ten") << QStringList(eleven.mid(1));
    QTest::newRow("twelve") << QStringList(eleven + QStringList {QStringLiteral("x")});
    QStringList seven = eleven;
    // The count is right here and only the type is unknown, so this row gets past the check of the
    // argument count.
    seven[0] = QStringLiteral("7");
    QTest::newRow("type 7") << seven;
}

void CourierProgramTest::wrongArgumentCountSendsNothing()
{
    QFETCH(QStringList, args);
    QCOMPARE(run(args), 0);
    // The type 7 row has eleven values, so the message about the argument count is not expected
    // for it.
    if (args.size() != 11)
        QVERIFY(log().contains(QStringLiteral("CrashCourier exe para error")));
    QCOMPARE(Courier::market().requests().size(), 0);
    // Nothing may be left on disk either, or a later start could find something to send.
    QVERIFY(!QFileInfo::exists(CrashPaths::tmpIniDir() + QStringLiteral("/CrashInfo.ini")));
    QVERIFY(!QFileInfo::exists(CrashPaths::crashFileDir()));
}

void CourierProgramTest::crashBeforeLoginSendsOncePerDayWithCookiesFromStdin()
{
    // The order of the values matters: the first comes back as the cookie kvrTGC and the second as
    // kvrAuthId.
    const QByteArray handover = CrashHandover::encode({QStringLiteral("TGT-secret-1"),
                                                       QStringLiteral("auth-secret-2"),
                                                       QStringLiteral("demo"),
                                                       QStringLiteral("nick-3")});
    QCOMPARE(run(arguments(QStringLiteral("1")), handover), 0);

    const QList<CrashRoutes::Upload> uploads = Courier::crash().uploads();
    QCOMPARE(uploads.size(), 1);
    const CrashRoutes::Upload upload = uploads.at(0);
    QCOMPARE(upload.path, CrashRoutes::reportPath);
    QCOMPARE(upload.request.cookie(QStringLiteral("kvrTGC")), QStringLiteral("TGT-secret-1"));
    QCOMPARE(upload.request.cookie(QStringLiteral("kvrAuthId")), QStringLiteral("auth-secret-2"));
    QCOMPARE(upload.request.header("appVer"), QByteArray("1.2.3.4"));
    // The blanks of the command line go through as they are, giving "QQ: __Phone: ". Only the
    // start is compared because the serial number follows and depends on the machine.
    QVERIFY(upload.fields.value(QStringLiteral("serialName"))
                .startsWith(QStringLiteral("Account:shop account__QQ: __Phone: __Sn:")));
    QCOMPARE(upload.fields.value(QStringLiteral("errorCode")), QStringLiteral("0x4"));
    QCOMPARE(upload.fields.value(QStringLiteral("filename")), QStringLiteral(" "));
    // The last part holds this fixed text, as a crash before login has no file to send.
    QCOMPARE(upload.parts.last().data, QByteArray("crash info"));

    // Its log names the steps but carries no cookie value and no whole identifier.
    const QString text = log();
    // Shows that the log was written at all; without it the searches below would also pass on an
    // empty log.
    QVERIFY(text.contains(QStringLiteral("onUploadFinished fileName:")));
    for (const QString &secret : {QStringLiteral("TGT-secret-1"),
                                  QStringLiteral("auth-secret-2"),
                                  upload.fields.value(QStringLiteral("macAddress")),
                                  upload.fields.value(QStringLiteral("systemId"))})
        QVERIFY2(!text.contains(secret), qPrintable(secret));

    // The same day: nothing more.
    QCOMPARE(run(arguments(QStringLiteral("1")), handover), 0);
    // The second run is a new process, so it can know of the first only from what that one left on
    // disk.
    QCOMPARE(Courier::crash().uploads().size(), 1);
}

void CourierProgramTest::failedFileReportIsSentAgainAtTheNextStart()
{
    // The handler's report of the crash and the main program's log of today.
    QDir().mkpath(CrashPaths::reportDir());
    QFile report(CrashPaths::reportDir() + QStringLiteral("/ToraviAssist-321.crash"));
    QVERIFY(report.open(QIODevice::WriteOnly));
    report.write("Termination Reason: Namespace SIGNAL, Code 11\n");
    report.close();
    const QString month
        = CrashPaths::logRoot() + QDate::currentDate().toString(QStringLiteral("/yyyy/MM"));
    QDir().mkpath(month);
    QFile log(month + QDate::currentDate().toString(QStringLiteral("/yyyy_MM_dd")) + ".log");
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write("DateTime:today main program line\r\n");
    log.close();

    Courier::crash().setAnswer(CrashRoutes::reportFilePath, CrashRoutes::ServerError);
    QCOMPARE(run(arguments(QStringLiteral("2"))), 0);
    // The fake counts an upload that it answers with an error, so the failed attempt is the one
    // seen here.
    QCOMPARE(Courier::crash().uploads().size(), 1);
    const QString failFile = courier::appCrashMsgUpload::crashFileFailFile();
    // Kept reports are numbered, and the entries with the same number belong together: path/0,
    // code/0 and appVersion/0 describe one zip.
    const QString zip = Courier::iniValue(failFile, QStringLiteral("path/0"));
    QVERIFY(QFile::exists(zip));
    QCOMPARE(Courier::iniValue(failFile, QStringLiteral("code/0")), QStringLiteral("11"));
    QCOMPARE(Courier::iniValue(failFile, QStringLiteral("appVersion/0")),
             QStringLiteral("1.2.3.4"));

    // This command line says nothing of the earlier crash, so the zip's path and its code 11 have
    // to come from the file of failures.
    QCOMPARE(run(arguments(QStringLiteral("3"))), 0);
    const QList<CrashRoutes::Upload> uploads = Courier::crash().uploads();
    QCOMPARE(uploads.size(), 2);
    const CrashRoutes::Upload again = uploads.at(1);
    QCOMPARE(again.path, CrashRoutes::reportFilePath);
    QCOMPARE(again.fileName, QFileInfo(zip).fileName());
    QCOMPARE(again.fields.value(QStringLiteral("errorCode")), QStringLiteral("11"));
    // Equal bytes show that the kept zip is sent again and not packed anew.
    QCOMPARE(again.file, uploads.at(0).file);

    // What the zip holds: today's log and the report.
    const QString received = TestSupport::home() + QStringLiteral("/received.zip");
    QFile copy(received);
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write(again.file);
    copy.close();
    const QStringList entries = JlCompress::getFileList(received);
    QVERIFY(entries.contains(QStringLiteral("crash/ToraviAssist-321.crash")));
    QVERIFY(entries.contains(QStringLiteral("log/")
                             + QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd"))
                             + ".log"));

    // After a success the report changes lists: the file of failures is gone, and the zip's path
    // stands in the list of sent files.
    QVERIFY(!QFile::exists(failFile));
    QCOMPARE(Courier::iniValue(courier::appCrashMsgUpload::uploadSuccFile(),
                               QStringLiteral("uploadSuccFile/file0")),
             zip);
}

void CourierProgramTest::secondCourierWaitsForTheFirst()
{
    // Gives the start of type 3 something to send; with nothing kept, the missing upload below
    // would prove nothing.
    Courier::writeFailedInfo(0, QStringLiteral("sn"));
    // The test holds the lock itself and so plays the part of the first courier. tryLock(0) gives
    // up at once if the lock is already taken.
    QLockFile busy(courier::CourierStart::lockFilePath());
    QVERIFY(busy.tryLock(0));

    QProcess process;
    start(process, arguments(QStringLiteral("3")), QByteArray());
    // It has built its record and now waits at the lock: nothing is sent meanwhile.
    QVERIFY(TestSupport::waitUntil([] { return log().contains(QStringLiteral("getFormatCookie")); },
                                   20000));
    // Both checks are needed, since a program that had already ended would not be sending anything
    // either.
    QVERIFY(process.state() == QProcess::Running);
    QCOMPARE(Courier::crash().uploads().size(), 0);

    busy.unlock();
    QVERIFY(process.waitForFinished(40000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(Courier::crash().uploads(CrashRoutes::reportPath).size(), 1);
    // The kept information has been sent, so its file must not remain for another start to send
    // again.
    QVERIFY(!QFile::exists(courier::appCrashMsgUpload::crashInfoFile()));
}

TORAVI_TEST_CLASS(CourierProgramTest)
#include "CourierProgramTest.moc"
