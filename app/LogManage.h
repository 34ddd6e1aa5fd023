#ifndef LOGMANAGE_H
#define LOGMANAGE_H

#include <QObject>
#include <QString>
#include <QtGlobal>

class QThread;
class logWriteImpl;

// The message handler: every debug message of every thread becomes one line of the day's log.
void myMessageOutput(QtMsgType type, const QMessageLogContext &context, const QString &msg);

// Owns the log thread; callers only format and hand their line over.
class LogManage : public QObject
{
    Q_OBJECT
public:
    static LogManage *instance();

    void write_file(QString strMsg, QString strMessage);

    // The line as the handler builds it (without the prefix).
    static QString buildLine(const QString &msg, const QMessageLogContext &context);
    static QString typePrefix(QtMsgType type);

signals:
    void writeInfo(QString strMsg, QString strMessage);

private:
    LogManage();

    QThread *m_thread = nullptr;
    logWriteImpl *m_writer = nullptr;
};

#endif // LOGMANAGE_H
