#include "CourierLog.h"

#include "app/HelperLogLine.h"
#include "telemetry/CrashPaths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace courier {

void myMessageOutput(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    const QString path = CourierLog::logFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        return;
    file.write(CourierLog::line(type, context, msg).toUtf8() + "\r\n");
    file.flush();
    file.close();
}

QString CourierLog::logFilePath()
{
    const QDate today = QDate::currentDate();
    return CrashPaths::logRoot() + QLatin1Char('/') + today.toString(QStringLiteral("yyyy"))
        + QLatin1Char('/') + today.toString(QStringLiteral("MM"))
        + QStringLiteral("/CrashCourier.log");
}

QString CourierLog::line(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    return HelperLogLine::typePrefix(type) + HelperLogLine::body(context, msg);
}

QString CourierLog::maskId(const QString &value)
{
    if (value.trimmed().isEmpty())
        return value;
    return value.left(2) + QStringLiteral("***");
}

} // namespace courier
