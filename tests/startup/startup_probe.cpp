// Runs one piece of the start-up in a process of its own, where the test can watch it end.
//   startup_probe relaunch PROGRAM      -> exits 2; the restart starts PROGRAM "relogon"
//   startup_probe crash PROGRAM PHASE [locked] -> dies of SIGSEGV inside the crash handler
#include "startup/StartUp.h"
#include "telemetry/CrashInfoHandler.h"

#include <QCoreApplication>

#include <csignal>
#include <cstring>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "relaunch") == 0) {
        StartUp::setRelaunchProgram(QString::fromLocal8Bit(argv[2]));
        return StartUp::handleEventLoopExit(2);
    }
    if (argc >= 4 && std::strcmp(argv[1], "crash") == 0) {
        CrashInfoHandler::getInstance()->deleteLockFile();
        if (argc >= 5 && std::strcmp(argv[4], "locked") == 0)
            CrashInfoHandler::getInstance()->createLockFile();
        StartUp::setCrashProgram(QString::fromLocal8Bit(argv[2]));
        StartUp::setCrashPhase(QByteArray(argv[3]).toInt());
        StartUp::installCrashHandlers();
        std::raise(SIGSEGV);
        return 0;
    }
    return 64;
}
