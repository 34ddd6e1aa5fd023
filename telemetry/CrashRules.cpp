#include "CrashRules.h"

#include "CrashPaths.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSettings>

bool CrashRules::isSameDayCrash()
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString file = CrashPaths::tmpIniDir() + QStringLiteral("/CrashBeforeTime.ini");
    QDir().mkpath(CrashPaths::tmpIniDir());
    QSettings settings(file, QSettings::IniFormat);
    if (QFile::exists(file) && settings.value(QStringLiteral("CrashTime")).toString() == today)
        return true;
    settings.setValue(QStringLiteral("CrashTime"), today);
    settings.sync();
    return false;
}

bool CrashRules::isSameCrashModule()
{
    const QString moduleFile = CrashPaths::productDir() + QStringLiteral("/module_id.ini");
    if (!QFile::exists(moduleFile))
        return false;
    const QString current = QSettings(moduleFile, QSettings::IniFormat)
                                .value(QStringLiteral("dpRecord/curMuduleId"))
                                .toString();

    const QString crashFile = CrashPaths::tmpIniDir() + QStringLiteral("/CrashModuleId.ini");
    const bool hadPrevious = QFile::exists(crashFile);
    QDir().mkpath(CrashPaths::tmpIniDir());
    QSettings crash(crashFile, QSettings::IniFormat);
    const QString previous
        = hadPrevious ? crash.value(QStringLiteral("curMuduleId")).toString() : QString();
    crash.setValue(QStringLiteral("curMuduleId"), current);
    crash.sync();
    if (!hadPrevious)
        return false;
    for (const char *module : {"service_market_pb", "HomeFrame"}) {
        if (current == QLatin1String(module) && previous == QLatin1String(module))
            return true;
    }
    return false;
}
