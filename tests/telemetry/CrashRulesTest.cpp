#include "telemetry/CrashRules.h"
#include "app/CommonData.h"
#include "telemetry/CrashPaths.h"
#include "tests/support/TestSupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSettings>

// The repeat rules CrashCourier applies at its start.
class CrashRulesTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void crashBeforeLoginPassesOncePerDay();
    void repeatedCrashIsSkippedOnlyInTheTwoLegacyModules_data();
    void repeatedCrashIsSkippedOnlyInTheTwoLegacyModules();
    void withoutModuleFileEveryCrashPasses();

private:
    static QString dayFile()
    {
        return CrashPaths::tmpIniDir() + QStringLiteral("/CrashBeforeTime.ini");
    }
    static QString moduleFile()
    {
        return CrashPaths::tmpIniDir() + QStringLiteral("/CrashModuleId.ini");
    }
};

void CrashRulesTest::init()
{
    QDir(CrashPaths::tmpIniDir()).removeRecursively();
    QFile::remove(CrashPaths::productDir() + QStringLiteral("/module_id.ini"));
}

void CrashRulesTest::crashBeforeLoginPassesOncePerDay()
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // No "TmpIniFile" folder yet: it is made, and the date noted before the start.
    QVERIFY(!CrashRules::isSameDayCrash());
    QCOMPARE(
        QSettings(dayFile(), QSettings::IniFormat).value(QStringLiteral("CrashTime")).toString(),
        today);
    QVERIFY(CrashRules::isSameDayCrash());

    for (const char *other : {"2001-01-01", "garbage"}) {
        QSettings(dayFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("CrashTime"), QString::fromLatin1(other));
        QVERIFY(!CrashRules::isSameDayCrash());
        QCOMPARE(QSettings(dayFile(), QSettings::IniFormat)
                     .value(QStringLiteral("CrashTime"))
                     .toString(),
                 today);
    }
}

void CrashRulesTest::repeatedCrashIsSkippedOnlyInTheTwoLegacyModules_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("secondSkipped");
    QTest::newRow("HomeFrame twice") << "HomeFrame"
                                     << "HomeFrame" << true;
    QTest::newRow("service market twice") << "service_market_pb"
                                          << "service_market_pb" << true;
    QTest::newRow("MacFrame twice") << "MacFrame"
                                    << "MacFrame" << false;
    QTest::newRow("module change") << "HomeFrame"
                                   << "service_market_pb" << false;
    QTest::newRow("lower case") << "homeframe"
                                << "homeframe" << false;
}

void CrashRulesTest::repeatedCrashIsSkippedOnlyInTheTwoLegacyModules()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, secondSkipped);
    CommonData::getInstance()->setCurrentModuleId(first);
    QVERIFY(!CrashRules::isSameCrashModule());
    CommonData::getInstance()->setCurrentModuleId(second);
    QCOMPARE(CrashRules::isSameCrashModule(), secondSkipped);
    // Skipped or not, the file follows the current module.
    QCOMPARE(QSettings(moduleFile(), QSettings::IniFormat)
                 .value(QStringLiteral("curMuduleId"))
                 .toString(),
             second);
}

void CrashRulesTest::withoutModuleFileEveryCrashPasses()
{
    QVERIFY(!CrashRules::isSameCrashModule());
    QVERIFY(!CrashRules::isSameCrashModule());
    QVERIFY(!QFile::exists(moduleFile()));
}

TORAVI_TEST_CLASS(CrashRulesTest)
#include "CrashRulesTest.moc"
