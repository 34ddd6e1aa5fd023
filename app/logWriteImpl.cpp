#include "logWriteImpl.h"

#include "AppPaths.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>

namespace {

QMutex &writeLock()
{
    static QMutex lock;
    return lock;
}

QString computeFilename()
{
    const QDate today = QDate::currentDate();
    const QString folder = logWriteImpl::getUserDataDir() + QStringLiteral("/qxlog/")
        + today.toString(QStringLiteral("yyyy")) + QLatin1Char('/')
        + today.toString(QStringLiteral("MM"));
    // Every missing level, so the very first run of a new user logs too.
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + today.toString(QStringLiteral("yyyy_MM_dd"))
        + QStringLiteral(".log");
}

} // namespace

QString logWriteImpl::getUserDataDir()
{
    return AppPaths::productDir();
}

QString logWriteImpl::getCurFilename()
{
    static const QString name = computeFilename();
    return name;
}

QString logWriteImpl::getLogFilename()
{
    return getCurFilename();
}

void logWriteImpl::write_file(QString strMsg, QString strMessage)
{
    QMutexLocker locker(&writeLock());
    const QString path = getCurFilename();
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append)) {
        // Perhaps the folder vanished while we run; make it again for the next line.
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
            return;
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream << strMsg << strMessage << "\r\n";
    stream.flush();
    file.close();
}
