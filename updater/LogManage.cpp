#include "LogManage.h"

#include "app/HelperLogLine.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <QTextStream>

namespace Updater {

namespace {

QMutex &logMutex()
{
    static QMutex mutex;
    return mutex;
}

QString ensureFolder(const QString &path)
{
    // The whole path: a new user may not have a Documents folder yet.
    QDir().mkpath(path);
    return path;
}

} // namespace

LogManage *LogManage::instance()
{
    static LogManage *manager = new LogManage;
    return manager;
}

QString LogManage::getUserDataDir()
{
    return ensureFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                        + QStringLiteral("/ToraviAssistUpdate"));
}

QString LogManage::getCurFilename()
{
    const QDate today = QDate::currentDate();
    QString folder = ensureFolder(getUserDataDir() + QStringLiteral("/qxlog"));
    folder = ensureFolder(folder + QLatin1Char('/') + today.toString(QStringLiteral("yyyy")));
    folder = ensureFolder(folder + QLatin1Char('/') + today.toString(QStringLiteral("MM")));
    return folder + QLatin1Char('/') + today.toString(QStringLiteral("dd"))
        + QStringLiteral(".log");
}

QString LogManage::getLogFilename()
{
    return getCurFilename();
}

void LogManage::write_file(const QString &prefix, const QString &text)
{
    QMutexLocker locker(&logMutex());
    QString path = getCurFilename();
    if (QFileInfo(path).size() / 1048576.0 > 5.0)
        path += QStringLiteral("_1");
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        return;
    QTextStream stream(&file);
    stream << prefix << text << "\r\n";
    stream.flush();
    file.close();
}

void myMessageOutput(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    LogManage::write_file(HelperLogLine::typePrefix(type), HelperLogLine::body(context, message));
}

} // namespace Updater
