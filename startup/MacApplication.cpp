/*
 * Adds a Dock click relay to the application: the constructor installs a reopen watcher, whose
 * signal goes through dockClickedHandler and leaves DockClickProcess as a DockReopen click.
 */
#include "MacApplication.h"

#include "DockClickProcess.h"
#include "platform/DockReopenWatcher.h"
#include "widgets/tables/SingleLinePaste.h"

#include <QDebug>

namespace {
DockReopenWatcher *s_watcher = nullptr;
}

MacApplication::MacApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setupDockClickHandler();
    SingleLinePaste::install();
}

void MacApplication::setupDockClickHandler()
{
    if (!qApp) {
        qWarning() << "Failed to rregist custom's dock click handler";
        return;
    }
    // A second watcher would be connected as well and report each click twice.
    if (s_watcher)
        return;
    s_watcher = new DockReopenWatcher(qApp);
    QObject::connect(
        s_watcher, &DockReopenWatcher::reopenRequested, qApp, [] { dockClickedHandler(); });
    qDebug() << "Successfully registered custom's dock click handler";
}

bool MacApplication::dockClickedHandler()
{
    emit DockClickProcess::getInstance()->dockClicked(DockClickProcess::DockReopen);
    // The lambda connected in setupDockClickHandler drops this value.
    return false;
}

DockReopenWatcher *MacApplication::reopenWatcher()
{
    return s_watcher;
}
