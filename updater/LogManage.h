#ifndef UPDATER_LOGMANAGE_H
#define UPDATER_LOGMANAGE_H

#include <QObject>
#include <QString>

namespace Updater {

// The updater's own daily log under Documents/ToraviAssistUpdate/qxlog/<year>/<month>/<day>.log.
class LogManage : public QObject
{
    Q_OBJECT
public:
    static LogManage *instance();

    // Appends prefix + text + "\r\n" to the day's file (its "_1" overflow past 5 MiB).
    static void write_file(const QString &prefix, const QString &text);
    static QString getUserDataDir();
    static QString getCurFilename();
    static QString getLogFilename();

private:
    LogManage() = default;
};

void myMessageOutput(QtMsgType type, const QMessageLogContext &context, const QString &message);

} // namespace Updater

#endif // UPDATER_LOGMANAGE_H
