#include "app/AppPaths.h"
#include "app/DeviceInfoConfig.h"
#include "app/QuilloDefaultConfig.h"
#include "tests/support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>

class ConfigTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void firstStartWritesAllDefaults();
    void laterStartKeepsUserValues();
    void laterStartOfTheSameVersionWritesNothing();
    void olderSettingsFileIsMovedAsideOnce();
    void deviceFileHoldsThreeStableIds();

private:
    static QString oldFile() { return AppPaths::productDir() + QStringLiteral("/.toravi_old.lib"); }
};

void ConfigTest::init()
{
    QDir(AppPaths::productDir()).removeRecursively();
    QDir(AppPaths::documents() + QStringLiteral("/.ToraviAssist")).removeRecursively();
}

void ConfigTest::firstStartWritesAllDefaults()
{
    QuilloDefaultConfig config;
    QSettings settings(QuilloDefaultConfig::settingsFile(), QSettings::IniFormat);
    const QStringList keys = settings.allKeys();
    QCOMPARE(keys.size(), 18);
    QCOMPARE(
        settings.childGroups(),
        (QStringList {QStringLiteral("Login"), QStringLiteral("Net"), QStringLiteral("System")}));
    QCOMPARE(settings.value(QStringLiteral("Net/proxy")).toString(), QStringLiteral("0"));
    QCOMPARE(settings.value(QStringLiteral("Net/password")).toString(), QString());
    QCOMPARE(settings.value(QStringLiteral("System/download_free_diskspace")).toString(),
             QStringLiteral("200"));
    QVERIFY(settings.value(QStringLiteral("Login/loginurl_work"))
                .toString()
                .startsWith(QStringLiteral("https://")));
    QVERIFY(settings.value(QStringLiteral("Net/basepath_work"))
                .toString()
                .endsWith(QStringLiteral("/zorpweb/router/")));
    QVERIFY(!QFile::exists(oldFile()));
}

void ConfigTest::laterStartKeepsUserValues()
{
    {
        QuilloDefaultConfig first;
    }
    {
        QSettings settings(QuilloDefaultConfig::settingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Net/proxy"), QStringLiteral("1"));
        settings.setValue(QStringLiteral("Net/serverip"), QStringLiteral("10.1.1.1"));
        settings.setValue(QStringLiteral("Net/connecturl_prd"), QStringLiteral("changed"));
    }
    // Second and third start of the same version.
    {
        QuilloDefaultConfig second;
    }
    {
        QuilloDefaultConfig third;
    }

    QSettings settings(QuilloDefaultConfig::settingsFile(), QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("Net/proxy")).toString(), QStringLiteral("1"));
    QCOMPARE(settings.value(QStringLiteral("Net/serverip")).toString(), QStringLiteral("10.1.1.1"));
    QVERIFY(settings.value(QStringLiteral("Net/connecturl_prd"))
                .toString()
                .startsWith(QStringLiteral("https://")));
    QVERIFY(!QFile::exists(oldFile()));
}

// Every write syncs the file to the disk, which on a busy disk holds the start for long.
void ConfigTest::laterStartOfTheSameVersionWritesNothing()
{
    {
        QuilloDefaultConfig first;
    }
    const QString file = QuilloDefaultConfig::settingsFile();
    const QDateTime before = QDateTime::currentDateTime().addDays(-3);
    {
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadWrite));
        QVERIFY(written.setFileTime(before, QFileDevice::FileModificationTime));
    }
    {
        QuilloDefaultConfig second;
    }
    QCOMPARE(QFileInfo(file).lastModified(), before);
}

void ConfigTest::olderSettingsFileIsMovedAsideOnce()
{
    QDir().mkpath(AppPaths::productDir());
    {
        QSettings older(QuilloDefaultConfig::settingsFile(), QSettings::IniFormat);
        older.setValue(QStringLiteral("Net/proxy"), QStringLiteral("2"));
        older.setValue(QStringLiteral("System/version_num"), QStringLiteral("0.9.0.0"));
    }
    {
        QuilloDefaultConfig config;
    }

    QVERIFY(QFile::exists(oldFile()));
    QCOMPARE(
        QSettings(oldFile(), QSettings::IniFormat).value(QStringLiteral("Net/proxy")).toString(),
        QStringLiteral("2"));
    QSettings fresh(QuilloDefaultConfig::settingsFile(), QSettings::IniFormat);
    QCOMPARE(fresh.value(QStringLiteral("Net/proxy")).toString(), QStringLiteral("0"));
    QCOMPARE(fresh.allKeys().size(), 18);

    // An older file found when the old copy exists already stays in use.
    {
        QSettings again(QuilloDefaultConfig::settingsFile(), QSettings::IniFormat);
        again.setValue(QStringLiteral("System/version_num"), QStringLiteral("0.8"));
        again.setValue(QStringLiteral("Net/proxy"), QStringLiteral("1"));
    }
    {
        QuilloDefaultConfig config;
    }
    QCOMPARE(QSettings(QuilloDefaultConfig::settingsFile(), QSettings::IniFormat)
                 .value(QStringLiteral("Net/proxy"))
                 .toString(),
             QStringLiteral("1"));
}

void ConfigTest::deviceFileHoldsThreeStableIds()
{
    {
        DeviceInfoConfig device;
    }
    const QString file = DeviceInfoConfig::deviceFile();
    QVERIFY(QFile::exists(file));
    const QRegularExpression uuid(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    QStringList ids;
    {
        QSettings settings(file, QSettings::IniFormat);
        for (const char *key : {"Device/device1", "Device/device2", "Device/device3"}) {
            const QString id = settings.value(QLatin1String(key)).toString();
            QVERIFY2(uuid.match(id).hasMatch(), qPrintable(id));
            ids.append(id);
        }
        QCOMPARE(settings.allKeys().size(), 3);
    }
    QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), 3);

    {
        DeviceInfoConfig again;
    }
    QCOMPARE(
        QSettings(file, QSettings::IniFormat).value(QStringLiteral("Device/device1")).toString(),
        ids.first());

    QFile::remove(file);
    {
        DeviceInfoConfig renewed;
    }
    QVERIFY(QSettings(file, QSettings::IniFormat).value(QStringLiteral("Device/device1")).toString()
            != ids.first());
}

TORAVI_TEST_CLASS(ConfigTest)
#include "ConfigTest.moc"
