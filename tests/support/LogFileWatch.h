#ifndef LOGFILEWATCH_H
#define LOGFILEWATCH_H

#include <QString>
#include <QtGlobal>

// The program's own log handler for as long as it lives: every message of every thread goes to
// the day's log file, as in the program. written() is what the file gained since.
class LogFileWatch
{
public:
    LogFileWatch();
    ~LogFileWatch();
    LogFileWatch(const LogFileWatch &) = delete;
    LogFileWatch &operator=(const LogFileWatch &) = delete;

    // Waits until every line logged before the call is in the file.
    QString written() const;

private:
    QtMessageHandler m_previous = nullptr;
    qint64 m_start = 0;
};

#endif // LOGFILEWATCH_H
