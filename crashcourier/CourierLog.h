#ifndef COURIER_COURIERLOG_H
#define COURIER_COURIERLOG_H

#include <QString>
#include <QtGlobal>

namespace courier {

// Appends every message of the program to "CrashCourier.log" in the month folder of the main
// program's log tree; the file is opened and closed for every line.
void myMessageOutput(QtMsgType type, const QMessageLogContext &context, const QString &msg);

class CourierLog
{
public:
    static QString logFilePath(); // of this moment's month
    static QString line(QtMsgType type, const QMessageLogContext &context, const QString &msg);
    // Device identifiers go to the log only as their first two characters.
    static QString maskId(const QString &value);
};

} // namespace courier

#endif // COURIER_COURIERLOG_H
