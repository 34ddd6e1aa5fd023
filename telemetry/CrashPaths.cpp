#include "CrashPaths.h"

#include <QStandardPaths>

QString CrashPaths::productDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
        + QStringLiteral("/ToraviAssist");
}

QString CrashPaths::tmpIniDir()
{
    return productDir() + QStringLiteral("/TmpIniFile");
}

QString CrashPaths::lockDir()
{
    return productDir() + QStringLiteral("/TmpLockFile");
}

QString CrashPaths::lockFile()
{
    return lockDir() + QStringLiteral("/File.lock");
}

QString CrashPaths::reportDir()
{
    return productDir() + QStringLiteral("/CrashReports");
}

QString CrashPaths::crashFileDir()
{
    return productDir() + QStringLiteral("/CrashFile");
}

QString CrashPaths::logRoot()
{
    return productDir() + QStringLiteral("/qxlog");
}
