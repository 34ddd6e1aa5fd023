#ifndef HARDWAREADDRESS_H
#define HARDWAREADDRESS_H

#include <QStringList>

// This machine's hardware addresses, as "AA:BB:CC:DD:EE:FF".
class HardwareAddress
{
public:
    // Non-loopback interfaces that are up, physical ones (with /sys/class/net/<if>/device)
    // first; with none, one stable locally administered address from /etc/machine-id.
    static QStringList macAddresses();
    static QString addressFromMachineId(const QByteArray &machineId);
};

#endif // HARDWAREADDRESS_H
