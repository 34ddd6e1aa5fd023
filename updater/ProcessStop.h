#ifndef UPDATER_PROCESSSTOP_H
#define UPDATER_PROCESSSTOP_H

#include <QList>
#include <QString>
#include <QStringList>

namespace Updater {

// Appends the id of every process of this user whose executable lies inside installFolder and
// whose name equals one of names exactly. An empty installFolder matches nothing, so a program
// installed elsewhere (or a test's program) is never touched.
void getPidByName(QList<int> &pids, const QStringList &names, const QString &installFolder);

// Sends the default termination signal to the process with this decimal id; a process that has
// ended meanwhile or is not ours is passed over.
void KillAppProcess(const QString &pid);

} // namespace Updater

#endif // UPDATER_PROCESSSTOP_H
