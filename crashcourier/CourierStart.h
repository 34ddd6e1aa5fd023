#ifndef COURIER_COURIERSTART_H
#define COURIER_COURIERSTART_H

#include "CrashInfoStruct.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

struct UpLoadInfoStr;

namespace courier {

class FileOperation;

// The start of CrashCourier: its eleven arguments and the cookie record on its standard
// input become one crash record, which is sent by its type.
class CourierStart
{
public:
    static const int argumentCount = 11;
    // How long a second courier waits for the first to finish with the bookkeeping files.
    static const int lockWaitMs = 30000;

    // Returns when the work is done; the program's exit code is always 0.
    static void run(const QStringList &arguments, const QByteArray &handover, bool withDialog);

    // The cookie values: arguments 4 to 7, unless the hand-over record brings them.
    static QStringList cookieValues(const QStringList &arguments, const QByteArray &handover);
    static CrashInfoStruct buildRecord(const QStringList &arguments,
                                       const QStringList &cookies,
                                       const QDateTime &startTime,
                                       const FileOperation &files);
    // Shows the contact dialog; qq and phone replace arguments 9 and 10 when it is accepted.
    static void askContact(QStringList &arguments);

    static QString lockFilePath();
};

} // namespace courier

#endif // COURIER_COURIERSTART_H
