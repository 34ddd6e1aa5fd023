#include "Mac_NSMiniature.h"

#include <QSystemTrayIcon>
#include <QVariant>
#include <QWidget>

namespace {
const char kPreparedProperty[] = "NSWindowMiniaturizeButton";
}

Mac_NSMiniature *Mac_NSMiniature::getInstance()
{
    static Mac_NSMiniature instance;
    return &instance;
}

void Mac_NSMiniature::initFramelessWindow(QWidget *window)
{
    if (!window)
        return;
    window->setProperty(kPreparedProperty, true);
    // The frameless Qt window with a minimise hint is all the window manager needs.
    window->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
}

void Mac_NSMiniature::onShowmin(QWidget *window)
{
    if (!window)
        return;
    if (window->property(kPreparedProperty).toBool()) {
        window->showMinimized();
        return;
    }
    // A hidden window comes back through the tray's window list; without a tray it could not.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        window->hide();
    else
        window->showMinimized();
}
