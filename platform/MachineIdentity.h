#ifndef MACHINEIDENTITY_H
#define MACHINEIDENTITY_H

#include <QByteArray>
#include <QString>

// The machine's serial number and platform id, as crash records carry them: the firmware's
// DMI values where they are readable and real, else values derived from /etc/machine-id.
class MachineIdentity
{
public:
    static QString serialNumber();
    static QString platformId();

    // The rules behind the two, on given file contents (empty: unreadable).
    static QString serialFrom(const QByteArray &dmiSerial, const QByteArray &machineId);
    static QString platformIdFrom(const QByteArray &dmiUuid, const QByteArray &machineId);
    // Vendors leave texts like "To be filled by O.E.M." where no value was set.
    static bool isPlaceholder(const QByteArray &value);
};

#endif // MACHINEIDENTITY_H
