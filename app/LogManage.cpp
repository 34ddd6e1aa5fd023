#include "LogManage.h"

#include "logWriteImpl.h"

#include <QDateTime>
#include <QThread>

void myMessageOutput(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    LogManage::instance()->write_file(LogManage::typePrefix(type),
                                      LogManage::buildLine(msg, context));
}

QString LogManage::typePrefix(QtMsgType type)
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

QString LogManage::buildLine(const QString &msg, const QMessageLogContext &context)
{
    const QString stamp
        = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss ddd"));
    const QByteArray utf8 = msg.toUtf8();
    const QString text = QString::fromUtf8(utf8.constData()); // ends at the first NUL
    const QString file = context.file ? QString::fromUtf8(context.file) : QString();
    // One multi-argument arg(): percent sequences in the text are never taken for placeholders.
    return QStringLiteral("DateTime:%1 %2 File:%3  Line:%4")
        .arg(stamp, text, file, QString::number(context.line));
}

LogManage *LogManage::instance()
{
    // Thread-safe one-time creation; the log outlives everything else and is never destroyed.
    static LogManage *const manager = new LogManage;
    return manager;
}

LogManage::LogManage()
{
    m_thread = new QThread(this);
    m_writer = new logWriteImpl;
    m_writer->moveToThread(m_thread);
    m_thread->start(QThread::InheritPriority);
    // Queued even on the log thread itself, so a message raised while a line is written
    // follows that line instead of re-entering the writer.
    connect(this, &LogManage::writeInfo, m_writer, &logWriteImpl::write_file, Qt::QueuedConnection);
}

void LogManage::write_file(QString strMsg, QString strMessage)
{
    emit writeInfo(strMsg, strMessage);
}
