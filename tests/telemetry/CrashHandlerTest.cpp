/*
 * Checks the program's side of a crash report: which records make CrashInfoHandler start the
 * courier, what it passes as arguments and what it passes on standard input. The handler is a
 * singleton that remembers its last start between tests, so init points it at a recording script
 * each time and started marks each record with a new number. The cookie test writes its own
 * script, which also keeps its standard input. The last tests cover the account file and the lock
 * file, which the handler keeps under the product folder.
 */
#include "app/AppPaths.h"
#include "app/CommonData.h"
#include "telemetry/CrashHandover.h"
#include "telemetry/CrashInfoHandler.h"
#include "telemetry/CrashPaths.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <sys/stat.h>

class CrashHandlerTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void unknownKindsStartNothing_data();
    void unknownKindsStartNothing();
    void everyKindHandsItsRecordToTheCourier_data();
    void everyKindHandsItsRecordToTheCourier();
    void cookiesReachTheCourierOnStdinNeverOnItsCommandLine();
    void missingCourierIsReportedAsNotStarted();
    void accountFileHoldsOnlyTheAccount();
    void lockFileLifecycle();

private:
    static QString iniDir() { return AppPaths::productDir() + QStringLiteral("/TmpIniFile"); }
    static bool started(const crashInfoStr &record);
};

// Tells whether this very call started the courier. The remembered arguments survive a call that
// starts nothing: if the third record is marked "3" and refused, argument 1 is not "3" and the
// result is false. The counter is static, so a mark is not used twice in the whole run.
bool CrashHandlerTest::started(const crashInfoStr &record)
{
    CrashInfoHandler *handler = CrashInfoHandler::getInstance();
    crashInfoStr marked = record;
    // A unique field tells a new start from the previous one.
    static int serial = 0;
    marked.errorCode = QString::number(++serial);
    handler->upLoadCrash(marked);
    return handler->lastStartedArguments().value(1) == marked.errorCode;
}

void CrashHandlerTest::init()
{
    // A stand-in: the real courier would try to reach the production hosts.
    CrashInfoHandler::getInstance()->setCrashProgramPath(TestSupport::writeRecordingScript(
        TestSupport::home() + QStringLiteral("/stand-in/CrashCourier"),
        TestSupport::home() + QStringLiteral("/stand-in/args.txt")));
    // Removed before each test, so that its absence can show that a refused record wrote nothing.
    QDir(iniDir()).removeRecursively();
    QFile::remove(AppPaths::productDir() + QStringLiteral("/module_id.ini"));
}

void CrashHandlerTest::unknownKindsStartNothing_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("zero") << "0";
    QTest::newRow("empty") << "";
    QTest::newRow("letter") << "x";
}

void CrashHandlerTest::unknownKindsStartNothing()
{
    QFETCH(QString, type);
    crashInfoStr record;
    record.type = type;
    QVERIFY(!started(record));
    QVERIFY(!QDir(iniDir()).exists());
}

void CrashHandlerTest::everyKindHandsItsRecordToTheCourier_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("before login") << "1";
    QTest::newRow("running") << "2";
    QTest::newRow("after login") << "3";
}

void CrashHandlerTest::everyKindHandsItsRecordToTheCourier()
{
    QFETCH(QString, type);
    crashInfoStr record;
    record.type = type;
    record.kvrTGC = QStringLiteral("tgc value");
    record.nick = QStringLiteral("say \"hi\"");
    record.appVersion = QStringLiteral("1.1.1.1");
    record.account = QStringLiteral("店铺 主账号");
    // The repeat rules belong to the courier's start: the handler hands over every time, and
    // keeps no date or module of its own.
    QVERIFY(started(record));
    // The same kind twice in a row has to start the courier twice.
    QVERIFY(started(record));
    QVERIFY(!QFile::exists(iniDir() + QStringLiteral("/CrashBeforeTime.ini")));

    const QStringList arguments = CrashInfoHandler::getInstance()->lastStartedArguments();
    // The positions are fixed: 0 is the kind, 1 the error code that started sets, 3 to 6 the
    // cookie fields, 7 the version and 10 the account. Empty fields are sent as a single blank, so
    // the later ones do not move up.
    QCOMPARE(arguments.size(), 11);
    QCOMPARE(arguments.at(0), type);
    QCOMPARE(arguments.at(2), QStringLiteral(" "));
    // Every local user can read a command line: the cookie fields are blanks.
    QCOMPARE(arguments.mid(3, 4), (QStringList {" ", " ", " ", " "}));
    QCOMPARE(arguments.at(7), QStringLiteral("1.1.1.1"));
    QCOMPARE(arguments.mid(8, 2), (QStringList {" ", " "}));
    // The account contains a space and still arrives as one argument.
    QCOMPARE(arguments.at(10), QStringLiteral("店铺 主账号"));
    QCOMPARE(CrashInfoHandler::getInstance()->lastStartedProgram(),
             TestSupport::home() + QStringLiteral("/stand-in/CrashCourier"));
}

void CrashHandlerTest::cookiesReachTheCourierOnStdinNeverOnItsCommandLine()
{
    // A stand-in courier that keeps its arguments and what it read on its standard input.
    const QString dir = TestSupport::home() + QStringLiteral("/courier bin");
    QDir().mkpath(dir);
    const QString program = dir + QStringLiteral("/CrashCourier");
    const QString argsFile = dir + QStringLiteral("/args.txt");
    const QString stdinFile = dir + QStringLiteral("/stdin.txt");
    QFile script(program);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script first reads standard input to its end into a .tmp file, then writes the
    // arguments, and renames the .tmp file last. Once stdin.txt exists, both files are complete
    // and can be read without catching half a record.
    script.write("#!/bin/sh\ncat > \"" + QFile::encodeName(stdinFile)
                 + ".tmp\"\nprintf '%s\\n' \"$@\" > \"" + QFile::encodeName(argsFile) + "\"\nmv \""
                 + QFile::encodeName(stdinFile) + ".tmp\" \"" + QFile::encodeName(stdinFile)
                 + "\"\n");
    // Closed before the start: this flushes the text, and Linux refuses to execute a file that is
    // still open for writing.
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    crashInfoStr record;
    record.type = QStringLiteral("3");
    record.kvrTGC = QStringLiteral("TGT-secret");
    record.kvrAuthId = QStringLiteral("auth;secret");
    record.nick = QStringLiteral("昵 称");
    record.appVersion = QStringLiteral("1.1.1.1");
    CrashInfoHandler *handler = CrashInfoHandler::getInstance();
    handler->startUpLoadExeWith(program, record);

    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(stdinFile), 10000);
    QStringList cookies;
    QVERIFY(CrashHandover::decode(TestSupport::readFile(stdinFile).toUtf8(), &cookies));
    // The third value was not set in the record and comes back as an empty string in its place, so
    // the nick stays fourth.
    QCOMPARE(cookies, (QStringList {"TGT-secret", "auth;secret", "", "昵 称"}));
    QTRY_VERIFY(QFile::exists(argsFile));
    QVERIFY(!TestSupport::readFile(argsFile).contains(QStringLiteral("secret")));

    // The hand-over file is gone; its folder is closed to everyone else.
    QCOMPARE(QDir(CrashHandover::handoverDir()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(CrashHandover::handoverDir()).constData(), &info), 0);
    // st_mode also holds the file type; the mask leaves the permission bits.
    QCOMPARE(int(info.st_mode & 0777), 0700);
}

void CrashHandlerTest::missingCourierIsReportedAsNotStarted()
{
    crashInfoStr record;
    record.type = QStringLiteral("3");
    // The failure has to come back as the return value, since the path leads to no program.
    QVERIFY(!CrashInfoHandler::getInstance()->startUpLoadExeWith(
        TestSupport::home() + QStringLiteral("/nowhere/CrashCourier"), record));
}

void CrashHandlerTest::accountFileHoldsOnlyTheAccount()
{
    CrashInfoHandler *handler = CrashInfoHandler::getInstance();
    // init has removed the folder, so this is the answer when no account file exists.
    QCOMPARE(handler->getAccountName(), QString());
    QDir().mkpath(iniDir());
    // A foreign key is put in first. It has to be gone afterwards, which shows that
    // recordAccountName replaces the contents and does not just add its key.
    QSettings(iniDir() + QStringLiteral("/Account.ini"), QSettings::IniFormat)
        .setValue(QStringLiteral("other"), 1);

    // The whole record is read, changed in one field and set back, so the other user fields keep
    // their values.
    userinfo_t info = CommonData::getInstance()->getUserInfo();
    info.userName = QStringLiteral("店铺 主账号");
    CommonData::getInstance()->setUserInfo(info);
    handler->recordAccountName();

    QSettings account(iniDir() + QStringLiteral("/Account.ini"), QSettings::IniFormat);
    QCOMPARE(account.allKeys(), QStringList {QStringLiteral("account")});
    QCOMPARE(handler->getAccountName(), QStringLiteral("店铺 主账号"));
}

void CrashHandlerTest::lockFileLifecycle()
{
    CrashInfoHandler *handler = CrashInfoHandler::getInstance();
    // init does not clear this folder. Removing it here also means that createLockFile has to work
    // when the folder is missing.
    QDir(AppPaths::productDir() + QStringLiteral("/TmpLockFile")).removeRecursively();
    QVERIFY(!handler->LockFileExist());
    // Deleting a lock that does not exist must do no harm.
    handler->deleteLockFile();
    handler->createLockFile();
    QVERIFY(handler->LockFileExist());
    handler->createLockFile();
    QVERIFY(handler->LockFileExist());
    // One delete undoes two creates: the lock is a file that exists or not, not a counter.
    handler->deleteLockFile();
    QVERIFY(!handler->LockFileExist());
}

TORAVI_TEST_CLASS(CrashHandlerTest)
#include "CrashHandlerTest.moc"
