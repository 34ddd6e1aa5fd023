#ifndef MACAPPLICATION_H
#define MACAPPLICATION_H

#include <QApplication>

class DockReopenWatcher;

// The application object; it turns the reopen click into DockClickProcess::dockClicked.
class MacApplication : public QApplication
{
    Q_OBJECT
public:
    MacApplication(int &argc, char **argv);

    static void setupDockClickHandler();
    // Emits the reopen click and declines the system's own reopen.
    static bool dockClickedHandler();
    static DockReopenWatcher *reopenWatcher();
};

#endif // MACAPPLICATION_H
