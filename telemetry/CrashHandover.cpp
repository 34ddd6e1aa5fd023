/*
 * Packs the cookie values and an optional proxy login into a text record, and carries it from one
 * process to another. The sender calls encode and may put the result into a private file with
 * writeFile; the receiver calls readFrom on its descriptor and passes the bytes to decode. Values
 * are known by their line position alone, so encode and decode must keep the same order.
 */
#include "CrashHandover.h"

#include "CrashPaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryFile>

#include <cerrno>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// decode compares this whole line, so a changed header makes it refuse records written with the
// old one.
const QByteArray kHeader = QByteArrayLiteral("ToraviAssist crash handover 1");
const QByteArray kProxy = QByteArrayLiteral("proxy");
// Tested before each read, so the result can pass the limit by up to 4095 bytes.
const int kMaxRecord = 64 * 1024;

} // namespace

QByteArray CrashHandover::encode(const QStringList &cookieValues)
{
    return encode(cookieValues, ProxyLogin());
}

QByteArray CrashHandover::encode(const QStringList &cookieValues, const ProxyLogin &proxy)
{
    QByteArray record = kHeader + '\n';
    // A missing value becomes an empty line, which keeps the later positions fixed.
    // Percent-encoding keeps a line break inside a value from splitting it: "a", newline, "b"
    // becomes a%0Ab.
    for (int i = 0; i < cookieCount; ++i)
        record += cookieValues.value(i).toUtf8().toPercentEncoding() + '\n';
    if (proxy.given) {
        record += kProxy + '\n';
        record += proxy.user.toUtf8().toPercentEncoding() + '\n';
        record += proxy.password.toUtf8().toPercentEncoding() + '\n';
    }
    return record;
}

bool CrashHandover::decode(const QByteArray &data, QStringList *cookieValues, ProxyLogin *proxy)
{
    const QList<QByteArray> lines = data.split('\n');
    // At least five lines are needed, the header and four cookies. What encode writes without a
    // proxy splits into six, because the final newline leaves an empty last piece.
    if (lines.size() < cookieCount + 1 || lines.first() != kHeader)
        return false;
    QStringList values;
    for (int i = 1; i <= cookieCount; ++i)
        values.append(QString::fromUtf8(QByteArray::fromPercentEncoding(lines.at(i))));
    *cookieValues = values;
    if (!proxy)
        return true;
    const int at = cookieCount + 1;
    *proxy = ProxyLogin();
    if (lines.size() > at + 2 && lines.at(at) == kProxy) {
        proxy->given = true;
        proxy->user = QString::fromUtf8(QByteArray::fromPercentEncoding(lines.at(at + 1)));
        proxy->password = QString::fromUtf8(QByteArray::fromPercentEncoding(lines.at(at + 2)));
    }
    return true;
}

QByteArray CrashHandover::readFrom(int fd, int timeoutMs)
{
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return QByteArray();
    const bool regular = S_ISREG(info.st_mode);
    if (!regular && !S_ISFIFO(info.st_mode) && !S_ISSOCK(info.st_mode))
        return QByteArray();

    QByteArray data;
    QElapsedTimer clock;
    clock.start();
    char buffer[4096];
    while (data.size() < kMaxRecord) {
        // A regular file does not make read wait for a writer, so only pipes and sockets are
        // polled.
        if (!regular) {
            // Worked out anew on each pass, so the timeout bounds the whole wait and not each
            // poll. An interrupted poll does not extend it.
            const int left = timeoutMs - int(clock.elapsed());
            if (left <= 0)
                break;
            struct pollfd wait = {fd, POLLIN, 0};
            const int ready = ::poll(&wait, 1, left);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                break;
        }
        const ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means the writer has closed its end. An error or a timeout also ends the loop, and
        // the bytes read so far are returned for decode to judge.
        if (got <= 0)
            break;
        data.append(buffer, int(got));
    }
    return data;
}

QString CrashHandover::handoverDir()
{
    return CrashPaths::tmpIniDir() + QStringLiteral("/handover");
}

QString CrashHandover::writeFile(const QByteArray &record, QString *error)
{
    const QString dir = handoverDir();
    QDir().mkpath(CrashPaths::tmpIniDir());
    const QByteArray native = QFile::encodeName(dir);
    ::mkdir(native.constData(), 0700);
    // mkdir fails when the folder already exists, so its result is not checked and this look
    // decides. lstat does not follow links, so a symbolic link under that name is refused.
    struct stat info;
    // Only a real folder of our own, closed to everyone else, may hold the cookies.
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || info.st_uid != ::getuid() || ::chmod(native.constData(), 0700) != 0) {
        if (error)
            *error = QStringLiteral("handover folder unusable");
        return QString();
    }
    QTemporaryFile file(dir + QStringLiteral("/cookies-XXXXXX"));
    // The file must outlive this object, since the caller still has to open it by name.
    file.setAutoRemove(false);
    // QTemporaryFile creates the file with mode 0600.
    if (!file.open() || file.write(record) != record.size() || !file.flush()) {
        if (error)
            *error = file.errorString();
        // With automatic removal off, a partly written file has to be deleted here.
        file.remove();
        return QString();
    }
    return file.fileName();
}
