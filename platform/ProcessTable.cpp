/*
 * Reads /proc to name processes, find their executables and owners, list them and ask them to
 * quit. list() names each numeric entry with nameOf(), and terminateByName() searches that list. A
 * process may end at any moment, so a failed lookup gives an empty string or -1.
 */
#include "ProcessTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Returns the whole content; the NUL separators of cmdline stay in it for nameOf() to split on.
QString readFirstLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString ProcessTable::nameOf(int pid)
{
    const QString base = QStringLiteral("/proc/%1/").arg(pid);
    // The link cannot be read for many processes of other users, and kernel threads have neither a
    // link target nor a command line. The last resort, comm, is cut to 15 characters by the
    // kernel.
    const QString exe = QFileInfo(base + QStringLiteral("exe")).symLinkTarget();
    if (!exe.isEmpty()) {
        QString name = QFileInfo(exe).fileName();
        // A replaced binary reads as "name (deleted)".
        name.remove(QStringLiteral(" (deleted)"));
        return name;
    }
    const QString cmdline = readFirstLine(base + QStringLiteral("cmdline"));
    const QString argv0 = cmdline.section(QChar(u'\0'), 0, 0);
    if (!argv0.isEmpty())
        return QFileInfo(argv0).fileName();
    return readFirstLine(base + QStringLiteral("comm")).trimmed();
}

QString ProcessTable::executableOf(int pid)
{
    QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    exe.remove(QStringLiteral(" (deleted)"));
    return exe;
}

int ProcessTable::ownerOf(int pid)
{
    struct stat info;
    const QByteArray path = QFile::encodeName(QStringLiteral("/proc/%1").arg(pid));
    if (::stat(path.constData(), &info) != 0)
        return -1;
    return int(info.st_uid);
}

QMap<int, QString> ProcessTable::list()
{
    QMap<int, QString> processes;
    const QStringList entries
        = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        // Skips entries such as "self" and "sys", which are not numbers.
        const int pid = entry.toInt(&isPid);
        if (!isPid)
            continue;
        processes.insert(pid, nameOf(pid));
    }
    return processes;
}

int ProcessTable::terminateByName(const QString &name)
{
    int asked = 0;
    const auto processes = list();
    for (auto it = processes.cbegin(); it != processes.cend(); ++it) {
        // The match is exact and case-sensitive. Our own pid is left out, so a process can end
        // others of its own name.
        if (it.value() != name || it.key() == int(::getpid()))
            continue;
        // Counts signals sent, not processes ended: SIGTERM can be handled or ignored, and kill()
        // fails where we lack permission.
        if (::kill(pid_t(it.key()), SIGTERM) == 0)
            ++asked;
    }
    return asked;
}
