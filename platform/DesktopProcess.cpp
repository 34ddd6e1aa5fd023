#include "DesktopProcess.h"
#include "ChildEnvironment.h"
#include "DesktopMask.h"

#include <sys/stat.h>

DesktopProcess::DesktopProcess(QObject *parent)
    : QProcess(parent)
{
    // A program of the desktop's: its environment as the program found it.
    setProcessEnvironment(ChildEnvironment::desktop());
}

void DesktopProcess::setupChildProcess()
{
    // In the child: only the one call, safe after a fork.
    ::umask(mode_t(DesktopMask::usual()));
}
