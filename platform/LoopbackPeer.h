#ifndef LOOPBACKPEER_H
#define LOOPBACKPEER_H

#include <QtGlobal>

// Who is at the other end of a TCP connection on 127.0.0.1.
class LoopbackPeer
{
public:
    // The uid owning the peer's socket (local port peerPort, remote port ourPort), read from
    // /proc/net/tcp; -1 when it cannot be found.
    static qint64 uid(quint16 peerPort, quint16 ourPort);
    static qint64 ownUid();
};

#endif // LOOPBACKPEER_H
