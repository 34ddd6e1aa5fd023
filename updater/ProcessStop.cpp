/*
 * Finds and ends this user's running programs from one install folder: getPidByName collects the
 * ids, and KillAppProcess takes one id as text and signals it.
 */
#include "ProcessStop.h"

#include "platform/ProcessTable.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace Updater {

void getPidByName(QList<int> &pids, const QStringList &names, const QString &installFolder)
{
    const QString folder = QFileInfo(installFolder).canonicalFilePath();
    if (installFolder.isEmpty() || folder.isEmpty())
        return;
    const int self = int(QCoreApplication::applicationPid());
    const int user = int(::getuid());
    const auto processes = ProcessTable::list();
    for (auto it = processes.cbegin(); it != processes.cend(); ++it) {
        const int pid = it.key();
        if (pid == self || it.value().isEmpty() || !names.contains(it.value()))
            continue;
        if (ProcessTable::ownerOf(pid) != user)
            continue;
        const QString exe = ProcessTable::executableOf(pid);
        // The added slash keeps sibling folders out: with folder /opt/app, /opt/app/bin/x matches
        // and /opt/app2/x does not.
        if (!exe.startsWith(folder + QLatin1Char('/')))
            continue;
        pids.append(pid);
    }
}

void KillAppProcess(const QString &pid)
{
    bool valid = false;
    const int id = pid.toInt(&valid, 10);
    // kill() reads 0 and negative ids as process groups, and 1 is the init process, so these must
    // not reach it.
    if (!valid || id <= 1 || id == int(QCoreApplication::applicationPid()))
        return;
    if (::kill(pid_t(id), SIGTERM) != 0)
        qDebug() << "KillAppProcess: process" << id << "was not stopped, errno" << errno;
}

} // namespace Updater
