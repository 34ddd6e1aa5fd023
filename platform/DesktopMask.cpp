#include "DesktopMask.h"

#include <QDesktopServices>
#include <QMutex>
#include <QProcess>
#include <QRecursiveMutex>
#include <QUrl>

#include <sys/stat.h>

#include <atomic>

namespace {
// Until restrictNewFiles() runs, the mask in force is the desktop's.
std::atomic<int> s_usual {-1};
// Recursive: a URL handler of our own may start a program while openUrl() runs.
QRecursiveMutex s_swap;

mode_t currentMask()
{
    // Reading the mask means setting it; put it straight back.
    const mode_t current = ::umask(0);
    ::umask(current);
    return current;
}

// The desktop's mask while it lives: a child made meanwhile inherits it. The mask is the
// process's; the swap is as short as the start it wraps, one at a time.
class UsualMaskScope
{
public:
    UsualMaskScope()
        : m_locker(&s_swap)
        , m_before(::umask(mode_t(DesktopMask::usual())))
    { }
    ~UsualMaskScope() { ::umask(m_before); }
    UsualMaskScope(const UsualMaskScope &) = delete;
    UsualMaskScope &operator=(const UsualMaskScope &) = delete;

private:
    QMutexLocker m_locker;
    mode_t m_before;
};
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
                                qint64 *pid)
{
    UsualMaskScope scope;
    return QProcess::startDetached(program, arguments, workingDirectory, pid);
}

bool DesktopMask::startDetached(QProcess &process, qint64 *pid)
{
    UsualMaskScope scope;
    return process.startDetached(pid);
}

void DesktopMask::start(QProcess &process)
{
    UsualMaskScope scope;
    process.start(QIODevice::ReadWrite);
}

bool DesktopMask::openUrl(const QUrl &url)
{
    UsualMaskScope scope;
    return QDesktopServices::openUrl(url);
}
