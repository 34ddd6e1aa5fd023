/*
 * Finds which user owns the other end of a loopback connection by scanning the kernel's TCP table.
 */
#include "LoopbackPeer.h"

#include <QFile>
#include <QList>
#include <QString>

#include <unistd.h>

namespace {
// "0100007F:1F90" -> port 0x1F90 when the address is 127.0.0.1.
bool loopbackPort(const QByteArray &field, quint16 *port)
{
    const int colon = field.indexOf(':');
    if (colon < 0 || field.left(colon) != "0100007F")
        return false;
    bool ok = false;
    const uint value = field.mid(colon + 1).toUInt(&ok, 16);
    if (!ok || value > 0xFFFF)
        return false;
    *port = quint16(value);
    return true;
}
} // namespace

qint64 LoopbackPeer::uid(quint16 peerPort, quint16 ourPort)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    table.readLine(); // header
    while (!table.atEnd()) {
        const QList<QByteArray> fields = table.readLine().simplified().split(' ');
        if (fields.size() < 8)
            continue;
        quint16 local = 0;
        quint16 remote = 0;
        if (!loopbackPort(fields.at(1), &local) || !loopbackPort(fields.at(2), &remote))
            continue;
        // Both ends of a loopback connection have a row here; the order of the ports picks the
        // peer's row, not ours.
        if (local != peerPort || remote != ourPort)
            continue;
        bool ok = false;
        const qint64 owner = fields.at(7).toLongLong(&ok);
        return ok ? owner : -1;
    }
    return -1;
}

qint64 LoopbackPeer::ownUid()
{
    return qint64(::getuid());
}
