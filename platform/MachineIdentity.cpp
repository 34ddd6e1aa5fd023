/*
 * Derives a serial number and a platform id for the machine. serialNumber() and platformId() read
 * the files and pass the contents to serialFrom() and platformIdFrom(), which touch no files. An
 * unreadable file becomes empty bytes, which isPlaceholder() treats like filler text, so both
 * cases lead to the machine id.
 */
#include "MachineIdentity.h"

#include <QFile>

namespace {

QByteArray readTrimmed(const char *path)
{
    QFile file(QString::fromLatin1(path));
    // An ordinary case for the DMI serial and UUID, which are normally readable by root only.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(4096).trimmed();
}

QByteArray machineId()
{
    for (const char *path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        const QByteArray id = readTrimmed(path);
        if (!id.isEmpty())
            return id;
    }
    return QByteArray();
}

} // namespace

bool MachineIdentity::isPlaceholder(const QByteArray &value)
{
    // The whole value is compared, so "Default String" is filler but "Default String 7" counts as
    // real.
    const QByteArray lower = value.trimmed().toLower();
    if (lower.isEmpty())
        return true;
    static const char *const placeholders[] = {"to be filled by o.e.m.",
                                               "default string",
                                               "system serial number",
                                               "not specified",
                                               "not applicable",
                                               "none",
                                               "n/a",
                                               "0",
                                               "00000000-0000-0000-0000-000000000000",
                                               "03000200-0400-0500-0006-000700080009",
                                               "ffffffff-ffff-ffff-ffff-ffffffffffff"};
    for (const char *placeholder : placeholders) {
        if (lower == placeholder)
            return true;
    }
    return false;
}

// A real serial keeps its case, while the fallback is uppercased: an id starting 0a1b2c3d4e5f6071
// gives 0A1B2C3D4E5F.
QString MachineIdentity::serialFrom(const QByteArray &dmiSerial, const QByteArray &id)
{
    if (!isPlaceholder(dmiSerial))
        return QString::fromUtf8(dmiSerial.trimmed());
    // Twelve characters, the length of the serial numbers the other system reports.
    return QString::fromLatin1(id.trimmed().left(12)).toUpper();
}

QString MachineIdentity::platformIdFrom(const QByteArray &dmiUuid, const QByteArray &id)
{
    if (!isPlaceholder(dmiUuid))
        return QString::fromLatin1(dmiUuid.trimmed()).toUpper();
    const QByteArray hex = id.trimmed().toLower();
    // Only 32 characters can be cut into the 8-4-4-4-12 form; any other length, zero included, is
    // returned without dashes.
    if (hex.size() != 32)
        return QString::fromLatin1(hex).toUpper();
    const QString text = QString::fromLatin1(hex).toUpper();
    // 0123456789abcdef0123456789abcdef becomes 01234567-89AB-CDEF-0123-456789ABCDEF.
    return text.mid(0, 8) + QLatin1Char('-') + text.mid(8, 4) + QLatin1Char('-') + text.mid(12, 4)
        + QLatin1Char('-') + text.mid(16, 4) + QLatin1Char('-') + text.mid(20);
}

QString MachineIdentity::serialNumber()
{
    return serialFrom(readTrimmed("/sys/class/dmi/id/product_serial"), machineId());
}

QString MachineIdentity::platformId()
{
    return platformIdFrom(readTrimmed("/sys/class/dmi/id/product_uuid"), machineId());
}
