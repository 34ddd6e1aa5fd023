/*
 * Feeds crash records to CrashInfoHandler and checks which of them start the reporting program,
 * and what the handler leaves in its ini and lock files under the product folder. The upload cases
 * go through started(), which plants a serial number in the record and looks for it in the
 * arguments of the last start. The handler and CommonData are shared instances, so what they hold
 * in memory passes from one case to the next. On disk, init() clears the ini state first, and a
 * case then writes whatever earlier day, module or account it needs.
 */
#include "app/AppPaths.h"
#include "app/CommonData.h"
#include "telemetry/CrashInfoHandler.h"
#include "tests/support/TestSupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSettings>

class CrashHandlerTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void unknownKindsStartNothing_data();
    void unknownKindsStartNothing();
    void kindOneStartsOncePerDay();
    void kindTwoSkipsOnlyRepeatedLegacyModules_data();
    void kindTwoSkipsOnlyRepeatedLegacyModules();
    void kindTwoWithoutModuleFileStarts();
    void kindThreeAlwaysStartsWithElevenArguments();
    void accountFileHoldsOnlyTheAccount();
    void lockFileLifecycle();

private:
    // Folder of the handler's ini files. The handler must use this same path, or init() would
    // clear the wrong place and throttling state would leak between cases.
    static QString iniDir() { return AppPaths::productDir() + QStringLiteral("/TmpIniFile"); }
    static bool started(const crashInfoStr &record);
};

// Uploads the record and tells whether that call started the program. The answer comes from
// argument 1, which carries errorCode: if the upload was skipped, the list still holds an older
// serial, or nothing, and the comparison is false.
bool CrashHandlerTest::started(const crashInfoStr &record)
{
    CrashInfoHandler *handler = CrashInfoHandler::getInstance();
    const QStringList before = handler->lastStartedArguments();
    // The caller's record stays untouched, so a case can send the same one twice and still get a
    // different serial each time.
    crashInfoStr marked = record;
    // A unique field tells a new start from the previous one.
    static int serial = 0;
    marked.errorCode = QString::number(++serial);
    handler->upLoadCrash(marked);
    // value(1) gives an empty string when nothing was started yet, where at(1) would assert on the
    // empty list.
    return handler->lastStartedArguments().value(1) == marked.errorCode;
}

// Qt Test runs this before each test function and again before each data row, so no row sees the
// date or module stored by the row before it.
void CrashHandlerTest::init()
{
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
    // init() removed the folder, so finding it here would mean that an unknown kind had stored
    // something before being turned away.
    QVERIFY(!QDir(iniDir()).exists());
}

// Three uploads on one day: the first starts and stores today, the second is skipped because the
// stored date equals today, and the third starts again once the stored date has been set back.
void CrashHandlerTest::kindOneStartsOncePerDay()
{
    crashInfoStr record;
    record.type = QStringLiteral("1");
    QVERIFY(started(record));
    const QString file = iniDir() + QStringLiteral("/CrashBeforeTime.ini");
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QCOMPARE(QSettings(file, QSettings::IniFormat).value(QStringLiteral("CrashTime")).toString(),
             today);
    QVERIFY(!started(record));

    // The temporary QSettings writes its change to disk when it is destroyed at the end of this
    // statement, before the handler reads the date again.
    QSettings(file, QSettings::IniFormat)
        .setValue(QStringLiteral("CrashTime"), QStringLiteral("2001-01-01"));
    QVERIFY(started(record));
    QCOMPARE(QSettings(file, QSettings::IniFormat).value(QStringLiteral("CrashTime")).toString(),
             today);
}

void CrashHandlerTest::kindTwoSkipsOnlyRepeatedLegacyModules_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("secondStarts");
    QTest::newRow("HomeFrame twice") << "HomeFrame"
                                     << "HomeFrame" << false;
    QTest::newRow("service market twice") << "service_market_pb"
                                          << "service_market_pb" << false;
    // A repeat of a module outside the two skipped names starts again, so the skip depends on the
    // name as well as on the repetition.
    QTest::newRow("MacFrame twice") << "MacFrame"
                                    << "MacFrame" << true;
    QTest::newRow("module change") << "HomeFrame"
                                   << "service_market_pb" << true;
    // The names are compared with their case: "homeframe" twice is not taken for "HomeFrame".
    QTest::newRow("lower case") << "homeframe"
                                << "homeframe" << true;
}

void CrashHandlerTest::kindTwoSkipsOnlyRepeatedLegacyModules()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, secondStarts);
    crashInfoStr record;
    record.type = QStringLiteral("2");

    CommonData::getInstance()->setCurrentModuleId(first);
    // The first upload starts whatever the module is, because init() left no stored id to compare
    // with.
    QVERIFY(started(record));
    CommonData::getInstance()->setCurrentModuleId(second);
    QCOMPARE(started(record), secondStarts);
    // Skipped or not, the file follows the current module.
    QCOMPARE(QSettings(iniDir() + QStringLiteral("/CrashModuleId.ini"), QSettings::IniFormat)
                 .value(QStringLiteral("curMuduleId"))
                 .toString(),
             second);
}

// With module_id.ini removed by init(), a record of kind 2 still starts, and no id is stored for a
// later comparison.
void CrashHandlerTest::kindTwoWithoutModuleFileStarts()
{
    crashInfoStr record;
    record.type = QStringLiteral("2");
    QVERIFY(started(record));
    QVERIFY(!QFile::exists(iniDir() + QStringLiteral("/CrashModuleId.ini")));
}

void CrashHandlerTest::kindThreeAlwaysStartsWithElevenArguments()
{
    crashInfoStr record;
    record.type = QStringLiteral("3");
    record.kvrTGC = QStringLiteral("tgc value");
    record.nick = QStringLiteral("say \"hi\"");
    record.appVersion = QStringLiteral("1.1.1.1");
    QVERIFY(started(record));
    // The same kind again at once: neither a date nor a module holds it back.
    QVERIFY(started(record));

    const QStringList arguments = CrashInfoHandler::getInstance()->lastStartedArguments();
    QCOMPARE(arguments.size(), 11);
    QCOMPARE(arguments.at(0), QStringLiteral("3"));
    // A field left empty travels as a single blank, which keeps the later arguments at their fixed
    // positions.
    QCOMPARE(arguments.at(2), QStringLiteral(" "));
    QCOMPARE(arguments.at(3), QStringLiteral("tgc value"));
    QCOMPARE(arguments.at(4), QStringLiteral(" "));
    // The quotes arrive as they were typed, without added escapes.
    QCOMPARE(arguments.at(6), QStringLiteral("say \"hi\""));
    QCOMPARE(arguments.at(7), QStringLiteral("1.1.1.1"));
    // Positions 8 to 10, the last three of the eleven, belong to fields this record leaves unset.
    QCOMPARE(arguments.mid(8),
             (QStringList {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")}));
    QVERIFY(CrashInfoHandler::getInstance()->lastStartedProgram().endsWith(
        QStringLiteral("/CrashCourier")));
}

void CrashHandlerTest::accountFileHoldsOnlyTheAccount()
{
    CrashInfoHandler *handler = CrashInfoHandler::getInstance();
    QCOMPARE(handler->getAccountName(), QString());
    QDir().mkpath(iniDir());
    // A foreign key is planted first, so the check of allKeys() below shows that recording the
    // name clears what was there and doesn't just add to it.
    QSettings(iniDir() + QStringLiteral("/Account.ini"), QSettings::IniFormat)
        .setValue(QStringLiteral("other"), 1);

    // Changing a copy of the current user info and setting it back leaves its other fields as they
    // were.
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
    // init() doesn't touch the lock folder, so a lock left by an earlier run has to go here.
    QDir(AppPaths::productDir() + QStringLiteral("/TmpLockFile")).removeRecursively();
    QVERIFY(!handler->LockFileExist());
    // Deleting a lock that doesn't exist must do no harm.
    handler->deleteLockFile();
    handler->createLockFile();
    QVERIFY(handler->LockFileExist());
    // Creating twice is allowed and isn't counted: the single delete below is enough to remove the
    // lock.
    handler->createLockFile();
    QVERIFY(handler->LockFileExist());
    handler->deleteLockFile();
    QVERIFY(!handler->LockFileExist());
}

TORAVI_TEST_CLASS(CrashHandlerTest)
#include "CrashHandlerTest.moc"
