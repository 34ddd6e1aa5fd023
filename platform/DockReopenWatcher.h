#ifndef DOCKREOPENWATCHER_H
#define DOCKREOPENWATCHER_H

#include <QObject>

// Stands in for the Dock's reopen click: the application becomes active, or the tray icon
// is clicked, while none of its windows is visible.
class DockReopenWatcher : public QObject
{
    Q_OBJECT
public:
    explicit DockReopenWatcher(QObject *parent = nullptr);

    static bool anyWindowVisible();
    // The application's watcher (the latest one alive), so the tray can reach it without
    // knowing the application object.
    static DockReopenWatcher *current();

public slots:
    void trayActivated();

signals:
    void reopenRequested();

private:
    void onApplicationStateChanged(Qt::ApplicationState state);
};

#endif // DOCKREOPENWATCHER_H
