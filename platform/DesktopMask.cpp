#include "DesktopMask.h"

#include "ChildEnvironment.h"
#include "DesktopProcess.h"
#include "DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <vector>

namespace {
// Until restrictNewFiles() runs, the mask in force is the desktop's.
std::atomic<int> s_usual {-1};
// What our own URL handler made of the URL the current openUrl() call passed on: -1 when it did
// not run (someone else's handler, or Qt's own opener, took the URL).
thread_local int t_opened = -1;

mode_t currentMask()
{
    // Reading the mask means setting it; put it straight back.
    const mode_t current = ::umask(0);
    ::umask(current);
    return current;
}

// One report of a starting child: the started program's process id, or why it did not start.
struct Report
{
    char kind; // 'p' process id, 'e' errno
    int value;
};

void sendReport(int fd, char kind, int value)
{
    const Report report {kind, value};
    // Smaller than PIPE_BUF: written whole or not at all.
    while (::write(fd, &report, sizeof report) < 0 && errno == EINTR) { }
}

// Puts a file on a standard channel in the child; false (errno set) when it cannot be opened.
bool redirect(int channel, const char *file, int flags)
{
    if (!file)
        return true;
    const int fd = ::open(file, flags | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool done = ::dup2(fd, channel) >= 0;
    ::close(fd);
    return done;
}

QByteArray resolved(const QString &program)
{
    if (program.contains(QLatin1Char('/')))
        return QFile::encodeName(program);
    return QFile::encodeName(QStandardPaths::findExecutable(program));
}

const char *orNull(const QByteArray &bytes)
{
    return bytes.isEmpty() ? nullptr : bytes.constData();
}

// A detached start of our own: a child makes a new session and a grandchild that sets the
// desktop's mask and runs the program; we wait only for the exec. Everything the children need
// is made before the fork, where it may allocate.
bool spawnDetached(const QString &program,
                   const QStringList &arguments,
                   const QString &workingDirectory,
                   qint64 *pid,
                   const DesktopMask::Channels &channels,
                   const QProcessEnvironment &environment)
{
    const QByteArray path = resolved(program);
    if (path.isEmpty())
        return false;
    std::vector<QByteArray> texts {path};
    for (const QString &argument : arguments)
        texts.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> variables;
    for (const QString &variable : environment.toStringList())
        variables.push_back(variable.toLocal8Bit());
    std::vector<char *> envp;
    for (QByteArray &variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    const QByteArray directory = QFile::encodeName(workingDirectory);
    const QByteArray input = QFile::encodeName(channels.input);
    const QByteArray output = QFile::encodeName(channels.output);
    const QByteArray error = QFile::encodeName(channels.error);
    const mode_t mask = mode_t(DesktopMask::usual());

    int reports[2];
    if (::pipe2(reports, O_CLOEXEC) != 0)
        return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(reports[0]);
        ::close(reports[1]);
        return false;
    }
    if (child == 0) {
        ::close(reports[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild != 0) {
            if (grandchild > 0)
                sendReport(reports[1], 'p', int(grandchild));
            else
                sendReport(reports[1], 'e', errno);
            ::_exit(0);
        }
        ::umask(mask);
        ::signal(SIGPIPE, SIG_DFL);
        sigset_t none;
        ::sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        if ((directory.isEmpty() || ::chdir(directory.constData()) == 0)
            && redirect(STDIN_FILENO, orNull(input), O_RDONLY)
            && redirect(STDOUT_FILENO, orNull(output), O_WRONLY | O_CREAT | O_TRUNC)
            && redirect(STDERR_FILENO, orNull(error), O_WRONLY | O_CREAT | O_TRUNC))
            ::execve(argv[0], argv.data(), envp.data());
        sendReport(reports[1], 'e', errno);
        ::_exit(127);
    }
    ::close(reports[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    // Until both write ends are gone: the grandchild's closes at its exec.
    qint64 started = -1;
    bool failed = false;
    Report report {};
    ssize_t got = 0;
    while ((got = ::read(reports[0], &report, sizeof report)) != 0) {
        if (got < 0) {
            if (errno == EINTR)
                continue;
            failed = true;
            break;
        }
        if (got != ssize_t(sizeof report)) {
            failed = true;
            break;
        }
        if (report.kind == 'p')
            started = report.value;
        else
            failed = true;
    }
    ::close(reports[0]);
    if (failed || started <= 0)
        return false;
    if (pid)
        *pid = started;
    return true;
}
} // namespace

const char *DesktopMask::environmentName()
{
    return "TORAVI_DESKTOP_UMASK";
}

int DesktopMask::parse(const QByteArray &value)
{
    if (value.size() < 3 || value.size() > 4)
        return -1;
    for (const char c : value) {
        if (c < '0' || c > '7')
            return -1;
    }
    const int mask = value.toInt(nullptr, 8);
    return mask <= 0777 ? mask : -1;
}

void DesktopMask::restrictNewFiles()
{
    const mode_t found = ::umask(S_IRWXG | S_IRWXO);
    // A program of ours that started this one ran under the private mask: its word counts.
    const int told = parse(qgetenv(environmentName()));
    const int usual = told >= 0 ? told : int(found);
    int expected = -1;
    if (!s_usual.compare_exchange_strong(expected, usual))
        return;
    qputenv(environmentName(), QByteArray::number(usual, 8).rightJustified(4, '0'));
}

unsigned DesktopMask::usual()
{
    const int kept = s_usual.load();
    return kept >= 0 ? unsigned(kept) : unsigned(currentMask());
}

bool DesktopMask::startDetached(const QString &program,
                                const QStringList &arguments,
                                const QString &workingDirectory,
                                qint64 *pid,
                                const Channels &channels)
{
    return spawnDetached(
        program, arguments, workingDirectory, pid, channels, ChildEnvironment::ownPrograms());
}

bool DesktopMask::relaunch(const QString &program, const QStringList &arguments)
{
    QProcessEnvironment environment = ChildEnvironment::desktop();
    environment.insert(QString::fromLatin1(environmentName()),
                       QString::number(usual(), 8).rightJustified(4, QLatin1Char('0')));
    return spawnDetached(program, arguments, QString(), nullptr, {}, environment);
}

void DesktopMask::start(DesktopProcess &process)
{
    process.start(QIODevice::ReadWrite);
}

bool DesktopMask::openUrl(const QUrl &url)
{
    const int outer = t_opened;
    t_opened = -1;
    const bool handled = QDesktopServices::openUrl(url);
    const int ours = t_opened;
    t_opened = outer;
    return ours >= 0 ? ours == 1 : handled;
}

void DesktopMask::handleUrlOpening()
{
    DesktopUrlOpener::install([](const QUrl &url) {
        // Qt's own opener does the same: the desktop's opener with the encoded URL.
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        const bool started = !opener.isEmpty()
            && spawnDetached(opener,
                             {QString::fromLatin1(url.toEncoded())},
                             QString(),
                             nullptr,
                             {},
                             ChildEnvironment::desktop());
        t_opened = started ? 1 : 0;
    });
}
