/*
 * Checks that a program file can be run, starts it through DesktopMask and waits until it is up or
 * has failed.
 */
#include "ChildProcess.h"

#include "DesktopMask.h"
#include "DesktopProcess.h"
#include "DetachedLauncher.h"

#include <QFileInfo>

bool ChildProcess::start(DesktopProcess *process,
                         const QString &program,
                         const QStringList &arguments,
                         const QString &workingDirectory,
                         QString *error)
{
    const QFileInfo info(program);
    // QFileInfo does not search PATH, so a bare name is looked for in the current directory.
    if (!info.exists() || !info.isExecutable()) {
        if (error)
            *error = QStringLiteral("program not found: %1").arg(program);
        return false;
    }
    DetachedLauncher::closeDescriptorsOnExec();
    process->setWorkingDirectory(workingDirectory);
    process->setProgram(program);
    process->setArguments(arguments);
    DesktopMask::start(*process);
    // Blocks the calling thread for up to five seconds.
    if (!process->waitForStarted(5000)) {
        if (error)
            *error = QStringLiteral("program did not start: %1").arg(program);
        return false;
    }
    return true;
}
