// CrashCourier: sends a crash record of ToraviAssist and what failed to send before.
#include "CourierLog.h"
#include "CourierStart.h"
#include "telemetry/CrashHandover.h"

#include <QApplication>
#include <QCoreApplication>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A screen the user can see and answer the dialog on.
bool hasDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("offscreen") || platform.startsWith("minimal"))
        return false;
    return !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || !platform.isEmpty();
}

} // namespace

int main(int argc, char **argv)
{
    // What it keeps for the next start (records, zipped logs) is private from the moment it
    // is made.
    ::umask(S_IRWXG | S_IRWXO);
    // Only the contact dialog of a crash before login needs a display.
    const bool withDialog = argc > 1 && QByteArray(argv[1]).toInt() == 1 && hasDisplay();
    std::unique_ptr<QCoreApplication> app(withDialog ? new QApplication(argc, argv)
                                                     : new QCoreApplication(argc, argv));
    qInstallMessageHandler(courier::myMessageOutput);

    const QByteArray handover = CrashHandover::readFrom(STDIN_FILENO, 2000);
    courier::CourierStart::run(QCoreApplication::arguments().mid(1), handover, withDialog);
    return 0;
}
