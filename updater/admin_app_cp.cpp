// The install step, started by ToraviAssistUpdate as: admin_app_cp <image> <install folder>.
// Runs as the user who started it; the exit status is InstallSwap's result.

#include "InstallSwap.h"
#include "LogManage.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

int main(int argc, char **argv)
{
    qInstallMessageHandler(Updater::myMessageOutput);
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 3) {
        qDebug() << "admin_app_cp: usage: admin_app_cp <image> <install folder>";
        return 64;
    }
    // The updater quits right after starting us; give it a moment to go.
    QThread::sleep(1);
    const auto result = Updater::InstallSwap::install(arguments.at(1), arguments.at(2), true);
    qDebug() << "admin_app_cp: install result" << int(result);
    return int(result);
}
