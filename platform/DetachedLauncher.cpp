/*
 * Checks that a program exists and is executable, marks this process's descriptors close-on-exec,
 * then hands program and arguments to DesktopMask for a detached start.
 */
#include "DetachedLauncher.h"
#include "DesktopMask.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

QString DetachedLauncher::besideUs(const QString &program)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + program;
}

bool DetachedLauncher::start(const QString &program, const QStringList &arguments, QString *error)
{
    const QFileInfo info(program);
    if (!info.exists() || !info.isExecutable()) {
        if (error)
            *error = QStringLiteral("program not found: %1").arg(program);
        return false;
    }
    // Has to come before the start: the flag acts at exec, so a descriptor marked later could
    // already be inherited.
    closeDescriptorsOnExec();
    const bool started = DesktopMask::startDetached(program, arguments);
    if (!started && error)
        *error = QStringLiteral("program did not start: %1").arg(program);
    return started;
}

void DetachedLauncher::closeDescriptorsOnExec()
{
    DIR *folder = ::opendir("/proc/self/fd");
    if (!folder)
        return;
    const int own = ::dirfd(folder);
    while (const dirent *entry = ::readdir(folder)) {
        char *end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        // "." and ".." hold no digits, so strtol() leaves end at the start of the name. The
        // listing's own descriptor is skipped because closedir() ends it.
        if (end == entry->d_name || *end != '\0' || fd <= 2 || fd == own)
            continue;
        const int flags = ::fcntl(int(fd), F_GETFD);
        if (flags >= 0)
            ::fcntl(int(fd), F_SETFD, flags | FD_CLOEXEC);
    }
    ::closedir(folder);
}
