/*
 * Emits reopenRequested() when the application turns active, or the tray is activated, while no
 * real window is visible. Both triggers use the same anyWindowVisible() test.
 */
#include "DockReopenWatcher.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {
// Turns null by itself when the watcher it points to is destroyed, so current() can return null.
QPointer<DockReopenWatcher> s_current;
}

DockReopenWatcher::DockReopenWatcher(QObject *parent)
    : QObject(parent)
{
    s_current = this;
    connect(qApp,
            &QGuiApplication::applicationStateChanged,
            this,
            &DockReopenWatcher::onApplicationStateChanged);
}

DockReopenWatcher *DockReopenWatcher::current()
{
    return s_current.data();
}

// Minimized windows do not count, so an application with nothing but minimized windows still gets
// the reopen request.
bool DockReopenWatcher::anyWindowVisible()
{
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows) {
        // On an XEmbed tray the icon itself is a small window of Qt's, always shown.
        if (window->isVisible() && !window->isMinimized() && window->isWindow()
            && !window->windowFlags().testFlag(Qt::ToolTip) && !window->inherits("QMenu")
            && !window->inherits("QSystemTrayIconSys")
            && window->objectName() != QLatin1String("QSystemTrayIconSys"))
            return true;
    }
    return false;
}

void DockReopenWatcher::trayActivated()
{
    if (!anyWindowVisible())
        emit reopenRequested();
}

void DockReopenWatcher::onApplicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive && !anyWindowVisible())
        emit reopenRequested();
}
