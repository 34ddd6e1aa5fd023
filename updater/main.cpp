#include "DownloadWidget.h"
#include "LogManage.h"
#include "UpdaterResources.h"
#include "platform/DesktopMask.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // Its log and the downloaded image are private from the moment they are made. The install
    // step admin_app_cp and the new program start with the desktop's mask: the program folder
    // it unpacks must read as the installer made it.
    DesktopMask::restrictNewFiles();
    qInstallMessageHandler(Updater::myMessageOutput);
    auto *app = new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(true);
    DesktopMask::handleUrlOpening();
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 5) {
        delete app;
        return -1;
    }
    Updater::initResources();
    auto *window = new Updater::DownloadWidget(
        arguments.at(1), arguments.at(2), arguments.at(3), arguments.at(4));
    window->show();
    window->begin();
    // The quit action may already have run inside one of begin()'s waits.
    const int result = Updater::DownloadWidget::quitDelivered() ? 0 : app->exec();
    delete window;
    delete app;
    return result;
}
