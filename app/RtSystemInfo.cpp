#include "RtSystemInfo.h"

#include "platform/HardwareAddress.h"

QStringList RtSystemInfo::get_local_mac()
{
    static const QStringList addresses = HardwareAddress::macAddresses();
    return addresses;
}
