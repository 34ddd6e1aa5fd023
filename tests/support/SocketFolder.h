#ifndef SOCKETFOLDER_H
#define SOCKETFOLDER_H

#include <QTemporaryDir>

// A folder of its own for a test's Unix sockets, directly under /tmp: a socket's path holds at
// most 107 bytes (the D-Bus daemon takes fewer), which a folder under a deep TMPDIR can pass.
class SocketFolder : public QTemporaryDir
{
public:
    SocketFolder()
        : QTemporaryDir(QStringLiteral("/tmp/tv-XXXXXX"))
    { }
};

#endif // SOCKETFOLDER_H
