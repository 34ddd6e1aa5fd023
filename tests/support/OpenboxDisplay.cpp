/*
 * Runs an openbox process on the tests' display, and asks the X server itself where a window sits.
 * start() goes through stages with a time limit on each wait; the stage that fails leaves its text
 * for failure(). The destructor ends the process whether or not start() succeeded, while
 * onScreen() needs no object and opens an X connection of its own.
 */
#include "OpenboxDisplay.h"

#include "mainframe/OwnWindowSizing.h"

#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

OpenboxDisplay::OpenboxDisplay() = default;

OpenboxDisplay::~OpenboxDisplay()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // Killed only if it ignores the request to end for 5 s. The wait after that lets a killed
    // process go before m_process is destroyed.
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished(5000);
}

bool OpenboxDisplay::start()
{
    // Asked before launching: the same question later tells that openbox has taken the display,
    // and another manager would answer it at once.
    if (OwnWindowSizing::windowManagerRuns()) {
        m_failure = QStringLiteral("the display has a window manager already");
        return false;
    }
    const QString program = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (program.isEmpty()) {
        m_failure = QStringLiteral("openbox is not installed (scripts/setup installs it)");
        return false;
    }
    m_process.setProgram(program);
    // No session manager, no autostart: the window manager alone.
    m_process.setArguments({QStringLiteral("--sm-disable")});
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start();
    if (!m_process.waitForStarted(5000)) {
        m_failure = QStringLiteral("openbox did not start");
        return false;
    }
    if (!QTest::qWaitFor([] { return OwnWindowSizing::windowManagerRuns(); }, 10000)) {
        m_failure = QStringLiteral("openbox did not take the display");
        return false;
    }
    // Managing windows: a window is mapped and shown (one mapped while it still starts up may
    // never be).
    for (int attempt = 0; attempt < 5; ++attempt) {
        // A new window for each attempt, so one that was never mapped is not waited for again;
        // five tries of 2 s give 10 s at most.
        QWidget probe;
        probe.setGeometry(0, 0, 20, 20);
        probe.show();
        if (QTest::qWaitForWindowExposed(&probe, 2000))
            return true;
    }
    m_failure = QStringLiteral("openbox maps no window");
    return false;
}

QPoint OpenboxDisplay::onScreen(const QWidget *window)
{
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    // Returned when the connection, the screen or the reply fails. The reply's coordinates are
    // 16-bit, so no real position equals it.
    QPoint at(-100000, -100000);
    if (!xcb_connection_has_error(connection)) {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber && screens.rem; ++i)
            xcb_screen_next(&screens);
        if (screens.rem) {
            xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(
                connection,
                xcb_translate_coordinates(
                    connection, xcb_window_t(window->winId()), screens.data->root, 0, 0),
                nullptr);
            if (reply)
                at = QPoint(reply->dst_x, reply->dst_y);
            std::free(reply);
        }
    }
    xcb_disconnect(connection);
    return at;
}
