#include "CrashSignalRecord.h"

#include "CrashPaths.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct Prepared
{
    static constexpr int kArgs = 11;
    char storage[16384];
    char *argv[kArgs + 2];
    char handover[4096];
    size_t handoverSize;
    char productDir[4096];
    char lockDir[4096];
    char lockFile[4096];
    char reportDir[4096];
    // Made before any crash, where allocating is allowed; the handler only reads them.
    std::vector<char> environmentStorage;
    std::vector<char *> envp;
    bool ready;
};
Prepared s_prepared[2];
std::atomic<int> s_active {-1};

bool copyPath(char *target, size_t size, const QString &path)
{
    const QByteArray bytes = QFile::encodeName(path);
    std::memset(target, 0, size);
    if (size_t(bytes.size()) >= size)
        return false;
    std::memcpy(target, bytes.constData(), size_t(bytes.size()));
    return true;
}

bool copyInto(char *&cursor, const char *end, const QByteArray &bytes)
{
    if (cursor + bytes.size() + 1 > end)
        return false;
    std::memcpy(cursor, bytes.constData(), size_t(bytes.size()));
    cursor[bytes.size()] = '\0';
    cursor += bytes.size() + 1;
    return true;
}

// Async-signal-safe helpers.
void writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        size -= size_t(written);
    }
}

void appendText(char *&cursor, const char *end, const char *text)
{
    while (*text && cursor < end - 1)
        *cursor++ = *text++;
    *cursor = '\0';
}

void appendNumber(char *&cursor, const char *end, long value)
{
    char digits[24];
    int count = 0;
    unsigned long magnitude = value < 0 ? 0UL - (unsigned long)value : (unsigned long)value;
    do {
        digits[count++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude && count < int(sizeof(digits)));
    if (value < 0 && cursor < end - 1)
        *cursor++ = '-';
    while (count > 0 && cursor < end - 1)
        *cursor++ = digits[--count];
    *cursor = '\0';
}

void writeReport(const Prepared &prepared, int signalNumber)
{
    ::mkdir(prepared.productDir, 0755);
    ::mkdir(prepared.reportDir, 0755);
    char path[4200];
    char *cursor = path;
    const char *end = path + sizeof(path);
    appendText(cursor, end, prepared.reportDir);
    appendText(cursor, end, "/ToraviAssist-");
    appendNumber(cursor, end, long(::getpid()));
    appendText(cursor, end, ".crash");
    const int fd = ::open(path, O_CREAT | O_TRUNC | O_WRONLY | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    char text[128];
    cursor = text;
    appendText(cursor, text + sizeof(text), "Termination Reason: Namespace SIGNAL, Code ");
    appendNumber(cursor, text + sizeof(text), signalNumber);
    appendText(cursor, text + sizeof(text), "\n");
    writeAll(fd, text, size_t(cursor - text));
    ::close(fd);
}

void startProgram(const Prepared &prepared)
{
    if (!prepared.ready || ::access(prepared.argv[0], X_OK) != 0)
        return;
    int fds[2] = {-1, -1};
    const bool piped = ::pipe(fds) == 0;
    const pid_t child = ::fork();
    if (child == 0) {
        if (piped) {
            ::close(fds[1]);
            ::dup2(fds[0], STDIN_FILENO);
            ::close(fds[0]);
        } else {
            const int null = ::open("/dev/null", O_RDONLY);
            if (null >= 0)
                ::dup2(null, STDIN_FILENO);
        }
        ::setsid();
        ::execve(prepared.argv[0], prepared.argv, prepared.envp.data());
        ::_exit(127);
    }
    if (!piped)
        return;
    ::close(fds[0]);
    if (child > 0) {
        // A courier that ends before reading must not turn this crash into a SIGPIPE.
        struct sigaction ignore;
        std::memset(&ignore, 0, sizeof(ignore));
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, nullptr);
        // The record is far below the pipe's capacity: this write never blocks.
        writeAll(fds[1], prepared.handover, prepared.handoverSize);
    }
    ::close(fds[1]);
}

} // namespace

bool CrashSignalRecord::prepare(const QString &program,
                                const QStringList &arguments,
                                const QByteArray &handover,
                                const QStringList &environment)
{
    const int slot = s_active.load() == 0 ? 1 : 0;
    Prepared &prepared = s_prepared[slot];
    prepared.ready = false;
    if (!copyPath(prepared.productDir, sizeof(prepared.productDir), CrashPaths::productDir())
        || !copyPath(prepared.lockDir, sizeof(prepared.lockDir), CrashPaths::lockDir())
        || !copyPath(prepared.lockFile, sizeof(prepared.lockFile), CrashPaths::lockFile())
        || !copyPath(prepared.reportDir, sizeof(prepared.reportDir), CrashPaths::reportDir())
        || size_t(handover.size()) > sizeof(prepared.handover)
        || arguments.size() != Prepared::kArgs)
        return false;
    std::memcpy(prepared.handover, handover.constData(), size_t(handover.size()));
    prepared.handoverSize = size_t(handover.size());

    char *cursor = prepared.storage;
    const char *end = prepared.storage + sizeof(prepared.storage);
    prepared.argv[0] = cursor;
    if (!copyInto(cursor, end, QFile::encodeName(program)))
        return false;
    for (int i = 0; i < Prepared::kArgs; ++i) {
        prepared.argv[i + 1] = cursor;
        if (!copyInto(cursor, end, arguments.at(i).toUtf8()))
            return false;
    }
    prepared.argv[Prepared::kArgs + 1] = nullptr;

    QList<QByteArray> variables;
    size_t size = 0;
    for (const QString &variable : environment) {
        variables.append(variable.toLocal8Bit());
        size += size_t(variables.last().size()) + 1;
    }
    prepared.environmentStorage.assign(size, '\0');
    prepared.envp.clear();
    char *at = prepared.environmentStorage.data();
    for (const QByteArray &variable : qAsConst(variables)) {
        prepared.envp.push_back(at);
        std::memcpy(at, variable.constData(), size_t(variable.size()));
        at += variable.size() + 1;
    }
    prepared.envp.push_back(nullptr);
    prepared.ready = true;
    s_active.store(slot);
    return true;
}

bool CrashSignalRecord::handOver(int signalNumber)
{
    const int slot = s_active.load();
    if (slot < 0)
        return true;
    const Prepared &prepared = s_prepared[slot];
    ::mkdir(prepared.productDir, 0755);
    ::mkdir(prepared.lockDir, 0755);
    const int fd = ::open(prepared.lockFile, O_CREAT | O_EXCL | O_WRONLY, 0644);
    if (fd < 0 && errno == EEXIST)
        return false;
    if (fd >= 0)
        ::close(fd);
    const char line[] = "catch mac_CrashHandler\n";
    writeAll(STDERR_FILENO, line, sizeof(line) - 1);
    // The report first: the courier takes a report written just before it started.
    writeReport(prepared, signalNumber);
    startProgram(prepared);
    return true;
}
