#include "UndecoratedPlacement.h"
#include "CentredPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

UndecoratedPlacement::UndecoratedPlacement(QObject *parent)
    : QObject(parent)
{ }

UndecoratedPlacement *UndecoratedPlacement::install()
{
    if (!qApp)
        return nullptr;
    if (auto *installed
        = qApp->findChild<UndecoratedPlacement *>(QString(), Qt::FindDirectChildrenOnly))
        return installed;
    auto *filter = new UndecoratedPlacement(qApp);
    qApp->installEventFilter(filter);
    return filter;
}

bool UndecoratedPlacement::isUndecorated(const QWidget *window)
{
    if (!window || !window->isWindow())
        return false;
    // Pop-ups, tool windows and tips are put by their buttons.
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Dialog)
        return false;
    const Qt::WindowFlags flags = window->windowFlags();
    return flags.testFlag(Qt::FramelessWindowHint)
        || (flags.testFlag(Qt::CustomizeWindowHint) && !flags.testFlag(Qt::WindowTitleHint));
}

bool UndecoratedPlacement::placeIfUnplaced(QWidget *window)
{
    if (!isUndecorated(window))
        return false;
    if (window->findChild<CentredPlacement *>(QString(), Qt::FindDirectChildrenOnly))
        return true;
    // A maximised or full-screen window is the window manager's to size.
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return false;
    // Put elsewhere before it shows (by its button, over its owner), it stays where the program
    // put it. One that centred itself is kept centred: a manager may still tell of another
    // place after the map.
    if (window->testAttribute(Qt::WA_Moved)) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (!screen)
            return false;
        const QRect area = screen->availableGeometry();
        const QPoint centre(area.x() + (area.width() - window->width()) / 2,
                            area.y() + (area.height() - window->height()) / 2);
        if ((window->pos() - centre).manhattanLength() > 2)
            return false;
    }
    (new CentredPlacement(window))->place();
    return true;
}

bool UndecoratedPlacement::eventFilter(QObject *watched, QEvent *event)
{
    // Show comes before the window is mapped: the position goes with the map request.
    if (event->type() == QEvent::Show && watched->isWidgetType())
        placeIfUnplaced(static_cast<QWidget *>(watched));
    return QObject::eventFilter(watched, event);
}
