#include "CourierLog.h"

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
    QString prefix;
    switch (type) {
    case QtDebugMsg:
        prefix = QStringLiteral("Debug:");
        break;
    case QtWarningMsg:
        prefix = QStringLiteral("Warning:");
        break;
    case QtCriticalMsg:
        prefix = QStringLiteral("Critical:");
        break;
    case QtFatalMsg:
        prefix = QStringLiteral("Fatal:");
        break;
    default:
        break;
    }
    const QString stamp
        = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss ddd"));
    const QString file = context.file ? QString::fromUtf8(context.file) : QString();
    // One multi-argument arg(): percent signs in the message are never taken for placeholders.
    return prefix
        + QStringLiteral("DateTime:%1 %2 File:%3  Line:%4")
              .arg(stamp, msg, file, QString::number(context.line));
}

QString CourierLog::maskId(const QString &value)
{
    if (value.trimmed().isEmpty())
        return value;
    return value.left(2) + QStringLiteral("***");
}

} // namespace courier
