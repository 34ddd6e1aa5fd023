/*
 * Lists the addresses of usable network interfaces, those backed by a device first. When none
 * qualifies, macAddresses() derives one from the machine id, so the list is empty only if no id
 * can be read either.
 */
#include "HardwareAddress.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QNetworkInterface>

namespace {

bool isUsable(const QNetworkInterface &iface)
{
    const auto flags = iface.flags();
    if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack))
        return false;
    const QString address = iface.hardwareAddress();
    return !address.isEmpty() && address != QLatin1String("00:00:00:00:00:00");
}

QByteArray readMachineId()
{
    // The second path is also tried when the first file opens but holds only whitespace.
    for (const char *path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray id = file.readAll().trimmed();
            if (!id.isEmpty())
                return id;
        }
    }
    return QByteArray();
}

} // namespace

QString HardwareAddress::addressFromMachineId(const QByteArray &machineId)
{
    // The first six hash bytes form the address. In the first byte, the mask clears the two low
    // bits and 0x02 is set: 0xAB becomes 0xA8, then 0xAA.
    QByteArray bytes = QCryptographicHash::hash(machineId, QCryptographicHash::Sha256).left(6);
    // Locally administered, unicast.
    bytes[0] = char((quint8(bytes.at(0)) & 0xFC) | 0x02);
    return QString::fromLatin1(bytes.toHex(':').toUpper());
}

QStringList HardwareAddress::macAddresses()
{
    QStringList physical;
    QStringList virtualOnes;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        if (!isUsable(iface))
            continue;
        // Bridges, tunnels and the like have no device entry in sysfs, so they go to the second
        // list.
        const bool hasDevice
            = QFileInfo::exists(QStringLiteral("/sys/class/net/%1/device").arg(iface.name()));
        (hasDevice ? physical : virtualOnes).append(iface.hardwareAddress().toUpper());
    }
    QStringList all = physical + virtualOnes;
    if (all.isEmpty()) {
        const QByteArray id = readMachineId();
        if (!id.isEmpty())
            all.append(addressFromMachineId(id));
    }
    return all;
}
