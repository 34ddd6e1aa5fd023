#ifndef PROCESSTABLE_H
#define PROCESSTABLE_H

#include <QMap>
#include <QString>

// The running processes, read from /proc.
class ProcessTable
{
public:
    // Process id to name; the name is the base name of /proc/<pid>/exe, because "comm" cuts
    // at 15 characters. Processes whose exe cannot be read fall back to argv[0], then "comm".
    static QMap<int, QString> list();
    static QString nameOf(int pid);
    // The absolute path of the process's executable; empty when it cannot be read (another
    // user's process, or one that has ended).
    static QString executableOf(int pid);
    // The real user id owning the process; -1 when it cannot be read.
    static int ownerOf(int pid);
    // Sends SIGTERM to every process bearing exactly this name; returns how many were asked.
    static int terminateByName(const QString &name);
};

#endif // PROCESSTABLE_H
