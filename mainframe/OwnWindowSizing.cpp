/*
 * Gives a window its large or normal size when no window manager is there to do so. The
 * constructor hooks an event filter onto the window. When the window enters or leaves a large
 * state, the filter asks the X server whether a manager runs and, if none does, sets the native
 * window's geometry. The geometry from before the window grew is kept for the way back.
 */
#include "OwnWindowSizing.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {
const Qt::WindowStates kLarge = Qt::WindowMaximized | Qt::WindowFullScreen;

// The window named by a window's _NET_SUPPORTING_WM_CHECK, or none.
xcb_window_t checkWindow(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t atom)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t found = XCB_WINDOW_NONE;
    if (reply && reply->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(reply) >= 4)
        found = *static_cast<xcb_window_t *>(xcb_get_property_value(reply));
    std::free(reply);
    return found;
}
} // namespace

OwnWindowSizing::OwnWindowSizing(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

bool OwnWindowSizing::windowManagerRuns()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns an object even when it fails, and that too must be disconnected, so the
    // guard stands before the error check.
    const auto done = qScopeGuard([connection] { xcb_disconnect(connection); });
    // Unsure: leave the sizes to whoever might be there.
    if (xcb_connection_has_error(connection))
        return true;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return true;
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    // The 1 asks only for an existing atom: if nobody has named it on this server, no manager has
    // announced itself.
    xcb_intern_atom_reply_t *atomReply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, sizeof(name) - 1, name), nullptr);
    if (!atomReply)
        return true;
    const xcb_atom_t atom = atomReply->atom;
    std::free(atomReply);
    if (atom == XCB_ATOM_NONE)
        return false;
    // A running manager keeps a window that names itself; a stale root property names none.
    const xcb_window_t child = checkWindow(connection, screens.data->root, atom);
    return child != XCB_WINDOW_NONE && checkWindow(connection, child, atom) == child;
}

bool OwnWindowSizing::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || event->type() != QEvent::WindowStateChange)
        return QObject::eventFilter(watched, event);
    const Qt::WindowStates before = static_cast<QWindowStateChangeEvent *>(event)->oldState();
    const Qt::WindowStates now = m_window->windowState();
    const bool wasLarge = before & kLarge;
    const bool isLarge = now & kLarge;
    // windowManagerRuns comes last because it opens a new connection to the X server; the cheap
    // tests spare that for minimising and for changes between small states.
    if ((now & Qt::WindowMinimized) || (!wasLarge && !isLarge) || windowManagerRuns())
        return QObject::eventFilter(watched, event);
    // Through the native window: the widget's own geometry call drops the state just asked for.
    QWindow *native = m_window->windowHandle();
    if (!native)
        return QObject::eventFilter(watched, event);
    if (isLarge) {
        // Saved only on the way up from normal: a window maximised and then made full screen keeps
        // its first size rather than the screen's.
        if (!wasLarge)
            m_normalGeometry = m_window->geometry();
        QScreen *screen
            = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
        if (screen)
            native->setGeometry(screen->availableGeometry());
    } else if (m_normalGeometry.isValid()) {
        native->setGeometry(m_normalGeometry);
    }
    return QObject::eventFilter(watched, event);
}
