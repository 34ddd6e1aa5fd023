#include "HelperLogLine.h"

#include <QDateTime>

namespace HelperLogLine {

QString typePrefix(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("Debug:");
    case QtWarningMsg:
        return QStringLiteral("Warning:");
    case QtCriticalMsg:
        return QStringLiteral("Critical:");
    case QtFatalMsg:
        return QStringLiteral("Fatal:");
    default:
        return QString();
    }
}

QString body(const QMessageLogContext &context, const QString &msg)
{
    const QString stamp
        = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss ddd"));
    const QString file = context.file ? QString::fromUtf8(context.file) : QString();
    // One multi-argument arg(): percent signs in the message are never taken for placeholders.
    return QStringLiteral("DateTime:%1 %2 File:%3  Line:%4")
        .arg(stamp, msg, file, QString::number(context.line));
}

} // namespace HelperLogLine
