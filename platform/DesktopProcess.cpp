#include "DesktopProcess.h"
#include "DesktopMask.h"

#include <sys/stat.h>

DesktopProcess::DesktopProcess(QObject *parent)
    : QProcess(parent)
{ }

void DesktopProcess::setupChildProcess()
{
    // In the child: only the one call, safe after a fork.
    ::umask(mode_t(DesktopMask::usual()));
}
