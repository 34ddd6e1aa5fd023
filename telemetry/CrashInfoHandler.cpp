#include "CrashInfoHandler.h"

#include "app/AppPaths.h"
#include "app/CommonData.h"
#include "platform/DetachedLauncher.h"

#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

CrashInfoHandler *CrashInfoHandler::instance = nullptr;
QMutex CrashInfoHandler::instance_mutex;

namespace {

QString tmpIniDir()
{
    return AppPaths::productDir() + QStringLiteral("/TmpIniFile");
}

QString accountFile()
{
    return tmpIniDir() + QStringLiteral("/Account.ini");
}

// The cookie values stay out of the log.
QStringList maskedForLog(QStringList arguments, int firstCookie)
{
    for (int i = firstCookie; i < firstCookie + 4 && i < arguments.size(); ++i)
        arguments[i] = QStringLiteral("***");
    return arguments;
}

} // namespace

CrashInfoHandler *CrashInfoHandler::getInstance()
{
    if (!instance) {
        QMutexLocker locker(&instance_mutex);
        if (!instance)
            instance = new CrashInfoHandler;
    }
    return instance;
}

void CrashInfoHandler::upLoadCrash(const crashInfoStr &record)
{
    switch (record.type.toInt()) {
    case 1:
        upLoadCrashInfo(record);
        break;
    case 2:
        CrashCourier(record);
        break;
    case 3:
        reUpLoadCrash(record);
        break;
    default:
        break;
    }
}

void CrashInfoHandler::upLoadCrashInfo(const crashInfoStr &record)
{
    if (!isSameDayCrash())
        startUpLoadExe(record);
}

void CrashInfoHandler::CrashCourier(const crashInfoStr &record)
{
    if (!isSameCrashModule())
        startUpLoadExe(record);
}

void CrashInfoHandler::reUpLoadCrash(const crashInfoStr &record)
{
    startUpLoadExe(record);
}

QString CrashInfoHandler::crashProgramPath()
{
    return DetachedLauncher::besideUs(QStringLiteral("CrashCourier"));
}

QStringList CrashInfoHandler::programArguments(const crashInfoStr &record)
{
    QStringList arguments = record.fields();
    for (QString &argument : arguments) {
        if (argument.isEmpty())
            argument = QStringLiteral(" ");
    }
    return arguments;
}

void CrashInfoHandler::startUpLoadExe(const crashInfoStr &record)
{
    const QStringList arguments = programArguments(record);
    qDebug() << "startUpLoadExe arguList=" << maskedForLog(arguments, 3);
    const QString program = crashProgramPath();
    qDebug() << "dir.path=" << QFileInfo(program).absolutePath();
    qDebug() << "strPath=" << program << maskedForLog(arguments, 3);
    m_lastProgram = program;
    m_lastArguments = arguments;
    QString error;
    const bool started = DetachedLauncher::start(program, arguments, &error);
    qDebug() << "start process succ=" << (started ? "true" : "false") << error;
}

bool CrashInfoHandler::isSameDayCrash()
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString file = tmpIniDir() + QStringLiteral("/CrashBeforeTime.ini");
    QDir().mkpath(tmpIniDir());
    QSettings settings(file, QSettings::IniFormat);
    if (QFile::exists(file) && settings.value(QStringLiteral("CrashTime")).toString() == today)
        return true;
    settings.setValue(QStringLiteral("CrashTime"), today);
    return false;
}

bool CrashInfoHandler::isSameCrashModule()
{
    const QString moduleFile = AppPaths::productDir() + QStringLiteral("/module_id.ini");
    if (!QFile::exists(moduleFile))
        return false;
    const QString current = QSettings(moduleFile, QSettings::IniFormat)
                                .value(QStringLiteral("dpRecord/curMuduleId"))
                                .toString();

    const QString crashFile = tmpIniDir() + QStringLiteral("/CrashModuleId.ini");
    const bool hadPrevious = QFile::exists(crashFile);
    QDir().mkpath(tmpIniDir());
    QSettings crash(crashFile, QSettings::IniFormat);
    const QString previous
        = hadPrevious ? crash.value(QStringLiteral("curMuduleId")).toString() : QString();
    crash.setValue(QStringLiteral("curMuduleId"), current);
    if (!hadPrevious)
        return false;
    for (const char *module : {"service_market_pb", "HomeFrame"}) {
        if (current == QLatin1String(module) && previous == QLatin1String(module))
            return true;
    }
    return false;
}

void CrashInfoHandler::recordAccountName()
{
    QFile::remove(accountFile());
    QDir().mkpath(tmpIniDir());
    QSettings settings(accountFile(), QSettings::IniFormat);
    settings.setIniCodec("utf-8");
    settings.setValue(QStringLiteral("account"), CommonData::getInstance()->getUserInfo().userName);
}

QString CrashInfoHandler::getAccountName()
{
    QSettings settings(accountFile(), QSettings::IniFormat);
    settings.setIniCodec("utf-8");
    const QString name = settings.value(QStringLiteral("account")).toString();
    qDebug() << "CrashInfoHandler::getAccountName accountName:" << name;
    return name;
}

QString CrashInfoHandler::lockFilePath()
{
    return AppPaths::productDir() + QStringLiteral("/TmpLockFile/File.lock");
}

void CrashInfoHandler::createLockFile()
{
    QDir().mkpath(AppPaths::productDir() + QStringLiteral("/TmpLockFile"));
    QFile file(lockFilePath());
    if (file.exists())
        return;
    file.open(QIODevice::ReadWrite);
    file.close();
}

void CrashInfoHandler::deleteLockFile()
{
    QFile::remove(lockFilePath());
}

bool CrashInfoHandler::LockFileExist()
{
    return QFile::exists(lockFilePath());
}

void CrashInfoHandler::createDmpFile(crashInfoStr &record)
{
    Q_UNUSED(record)
}
