#ifndef CRASHSIGNALRECORD_H
#define CRASHSIGNALRECORD_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// What a crash signal hands to CrashCourier, prepared beforehand as plain bytes: inside the
// signal handler only async-signal-safe calls are made.
class CrashSignalRecord
{
public:
    // The program, its eleven arguments, the cookie record for its standard input and the
    // environment it starts with ("NAME=value" each). A record can be prepared again while a
    // signal may arrive: the previous one stays in use until the new one is complete.
    static bool prepare(const QString &program,
                        const QStringList &arguments,
                        const QByteArray &handover,
                        const QStringList &environment);

    // Inside the signal handler. Creates the lock file, writes the report
    // "ToraviAssist-<pid>.crash" into the report folder and starts the program with the
    // cookie record on its standard input. False when the lock file existed already: a fault
    // during crash handling, or after an earlier one, starts nothing.
    static bool handOver(int signalNumber);
};

#endif // CRASHSIGNALRECORD_H
