// From the launch of ToraviAssist to the first map of its login window, against the launch of a
// bare QWebEngineView window (bench/startup/bare_web_window.cpp) to its first map: each start
// gets a throw-away HOME, ours a fake marketplace to talk to; both run on this display, their
// repetitions interleaved. The map is seen on the X server itself, from a connection of ours.
// Both talk to the session bus that scripts/bench gives the run, as on a desktop.
#include "bench/support/RatioReporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// How long a start may take before the case gives up.
const int kMapLimitMs = 30000;

QString binDir()
{
    return QCoreApplication::applicationDirPath();
}

// The fake marketplace as the program's counterpart, one for the whole run.
class Market
{
public:
    Market()
    {
        m_process.setProgram(binDir() + QStringLiteral("/fakemarket"));
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start();
        QByteArray said;
        while (m_process.waitForReadyRead(10000)) {
            said += m_process.readAll();
            const int at = said.indexOf("base url: ");
            const int end = at < 0 ? -1 : said.indexOf('\n', at);
            if (end > 0) {
                m_base = QString::fromUtf8(said.mid(at + 10, end - at - 10)).trimmed();
                break;
            }
        }
    }
    ~Market()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    QString base() const { return m_base; }

private:
    QProcess m_process;
    QString m_base;
};

Market &market()
{
    static Market running;
    return running;
}

// Watches the root window for windows being mapped.
class MapWatch
{
public:
    MapWatch()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
        m_root = xcb_setup_roots_iterator(setup).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, 11, "_NET_WM_PID"), nullptr);
        if (atom) {
            m_pidAtom = atom->atom;
            free(atom);
        }
        xcb_flush(m_connection);
        m_ready = true;
    }
    ~MapWatch() { xcb_disconnect(m_connection); }
    bool ready() const { return m_ready; }

    // Drops what was seen so far.
    void drain()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            free(event);
    }

    // Waits for the first map of a managed top-level window of process pid at least minWidth
    // wide; false when none came within the limit or the process ended.
    bool waitForMap(pid_t pid, int minWidth)
    {
        const auto limit = Clock::now() + std::chrono::milliseconds(kMapLimitMs);
        pollfd watched {xcb_get_file_descriptor(m_connection), POLLIN, 0};
        while (Clock::now() < limit) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                const bool ours = mapped && !map->override_redirect && ownerOf(map->window) == pid
                    && widthOf(map->window) >= minWidth;
                free(event);
                if (ours)
                    return true;
            }
            if (xcb_connection_has_error(m_connection))
                return false;
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid)
                return false;
            ::poll(&watched, 1, 50);
        }
        return false;
    }

private:
    pid_t ownerOf(xcb_window_t window)
    {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1),
            nullptr);
        pid_t pid = 0;
        if (reply && xcb_get_property_value_length(reply) == 4)
            pid = pid_t(*static_cast<uint32_t *>(xcb_get_property_value(reply)));
        free(reply);
        return pid;
    }
    int widthOf(xcb_window_t window)
    {
        xcb_get_geometry_reply_t *reply
            = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        const int width = reply ? reply->width : 0;
        free(reply);
        return width;
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = XCB_ATOM_NONE;
    bool m_ready = false;
};

MapWatch &watch()
{
    static MapWatch watching;
    return watching;
}

// Starts program in a process group of its own with HOME in home.
pid_t launch(const std::string &program, const std::vector<std::string> &environment)
{
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    ::setpgid(0, 0);
    for (const std::string &entry : environment)
        ::putenv(const_cast<char *>(entry.c_str()));
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
    }
    ::execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
    ::_exit(127);
}

// Ends the started program and the web engine's helpers it started, and waits for it.
void end(pid_t pid)
{
    ::kill(-pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
}

void timeStart(benchmark::State &state, const QString &program, bool ours)
{
    if (!watch().ready()) {
        state.SkipWithError("no X display to watch");
        return;
    }
    // Without a bus each start would launch one of its own, and leave it running.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        state.SkipWithError("no session bus: scripts/bench gives one");
        return;
    }
    if (ours && market().base().isEmpty()) {
        state.SkipWithError("the fake marketplace did not start");
        return;
    }
    for (auto _ : state) {
        QTemporaryDir home;
        std::vector<std::string> environment {
            "HOME=" + home.path().toStdString(),
            "XDG_CONFIG_HOME=" + home.path().toStdString() + "/.config",
            "XDG_DATA_HOME=" + home.path().toStdString() + "/.local/share",
            "XDG_CACHE_HOME=" + home.path().toStdString() + "/.cache"};
        if (ours)
            environment.push_back("TORAVI_SERVER_OVERRIDE=" + market().base().toStdString());
        watch().drain();
        const auto started = Clock::now();
        const pid_t pid = launch(program.toStdString(), environment);
        const bool mapped = pid > 0 && watch().waitForMap(pid, 200);
        const auto took = Clock::now() - started;
        if (pid > 0)
            end(pid);
        if (!mapped) {
            state.SkipWithError("no window was mapped");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(took).count());
    }
}

void BM_Startup_Ours(benchmark::State &state)
{
    timeStart(state, binDir() + QStringLiteral("/ToraviAssist"), true);
}

void BM_Startup_Raw(benchmark::State &state)
{
    timeStart(state, binDir() + QStringLiteral("/startup_bare_web_window"), false);
}

} // namespace

BENCHMARK(BM_Startup_Ours)
    ->Name("startup to the login window/ours")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_Startup_Raw)
    ->Name("startup to the login window/raw")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

TORAVI_BENCH_MAIN()
