#include "SavedFile.h"

#include "platform/DesktopMask.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QStorageInfo>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool sameValue(const QVariant &read, const QVariant &set)
{
    if (read == set)
        return true;
    // INI files hold texts: a number or a flag set comes back as its text.
    if (set.type() == QVariant::StringList || read.type() == QVariant::StringList)
        return read.toStringList() == set.toStringList();
    return read.toString() == set.toString();
}

// Where a write of the file lands: through a link, also one whose target is not made yet.
QString writtenPath(const QFileInfo &info)
{
    if (!info.isSymLink())
        return info.absoluteFilePath();
    return info.exists() ? info.canonicalFilePath() : info.symLinkTarget();
}

void syncFolder(const QString &folder)
{
    const int fd
        = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

SavedFile::SavedFile(const QString &path, Place place)
    : m_path(path)
    , m_place(place)
{ }

SavedFile::~SavedFile()
{
    cancel();
}

QString SavedFile::failureText(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Saved:
        return QString();
    case Outcome::DiskFull:
        return QStringLiteral("磁盘空间不足，文件保存失败，请清理磁盘后重试");
    case Outcome::TooLarge:
        return QStringLiteral(
            "文件超过保存位置所在磁盘的单个文件大小上限，保存失败，请换一个位置保存");
    case Outcome::NotWritten:
        break;
    }
    return QStringLiteral("文件保存失败，请检查保存位置后重试");
}

bool SavedFile::makeFolder(const QString &folder, Place place)
{
    SavedFile maker(folder, place);
    return maker.makeFolders(folder);
}

SavedFile::Outcome SavedFile::outcomeOf(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return Outcome::DiskFull;
    case EFBIG:
        return Outcome::TooLarge;
    default:
        return Outcome::NotWritten;
    }
}

bool SavedFile::fail(Outcome outcome, int error)
{
    m_outcome = outcome;
    m_error = error ? qt_error_string(error) : QStringLiteral("the file was not written whole");
    cancel();
    return false;
}

void SavedFile::cancel()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(m_temporary.constData());
        m_temporary.clear();
    }
}

bool SavedFile::makeFolders(const QString &folder)
{
    QString path = QDir::cleanPath(folder);
    QStringList missing;
    while (!QFileInfo::exists(path)) {
        missing.prepend(path);
        const QString parent = QFileInfo(path).absolutePath();
        if (parent == path)
            break;
        path = parent;
    }
    const mode_t usual = mode_t(DesktopMask::usual());
    for (const QString &made : qAsConst(missing)) {
        const QByteArray name = QFile::encodeName(made);
        if (::mkdir(name.constData(), 0777) != 0 && errno != EEXIST)
            return fail(outcomeOf(errno), errno);
        if (m_place == Place::MerchantChoice)
            ::chmod(name.constData(), 0777 & ~usual);
    }
    return true;
}

bool SavedFile::open()
{
    cancel();
    m_written = 0;
    m_error.clear();
    m_outcome = Outcome::NotWritten;
    const QFileInfo info(m_path);
    // A link is written through, as an editor would: the link stays and its target changes.
    m_target = writtenPath(info);
    if (!makeFolders(QFileInfo(m_target).absolutePath()))
        return false;
    QByteArray name = QFile::encodeName(m_target) + ".XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(outcomeOf(errno), errno);
    m_fd = fd;
    m_temporary = name;
    // mkostemp makes it 0600, which is what the program's data wants; a file replaced keeps its
    // mode, and a new file where the merchant chose gets the desktop's.
    struct stat old
    {
    };
    if (::stat(QFile::encodeName(m_target).constData(), &old) == 0)
        ::fchmod(m_fd, old.st_mode & 07777);
    else if (m_place == Place::MerchantChoice)
        ::fchmod(m_fd, 0666 & ~mode_t(DesktopMask::usual()));
    return true;
}

bool SavedFile::write(const char *data, qint64 size)
{
    if (m_fd < 0)
        return false;
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(outcomeOf(errno), errno);
        }
        data += n;
        size -= n;
        m_written += n;
    }
    return true;
}

SavedFile::Outcome SavedFile::commit()
{
    if (m_fd < 0)
        return m_outcome;
    // A file system that cannot sync (EINVAL) still has had every write checked.
    if (::fsync(m_fd) != 0 && errno != EINVAL) {
        fail(outcomeOf(errno), errno);
        return m_outcome;
    }
    struct stat written
    {
    };
    if (::fstat(m_fd, &written) != 0) {
        fail(Outcome::NotWritten, errno);
        return m_outcome;
    }
    if (written.st_size != m_written) {
        fail(Outcome::NotWritten, 0);
        return m_outcome;
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        fail(outcomeOf(errno), errno);
        return m_outcome;
    }
    if (::rename(m_temporary.constData(), QFile::encodeName(m_target).constData()) != 0) {
        fail(outcomeOf(errno), errno);
        return m_outcome;
    }
    m_temporary.clear();
    syncFolder(QFileInfo(m_target).absolutePath());
    m_outcome = Outcome::Saved;
    return m_outcome;
}

SavedFile::Outcome
SavedFile::save(const QString &path, const QByteArray &bytes, Place place, QString *error)
{
    SavedFile file(path, place);
    if (file.open() && file.write(bytes))
        file.commit();
    if (error)
        *error = file.errorString();
    return file.outcome();
}

SavedFile::Outcome SavedFile::changeSettings(const QString &path,
                                             QSettings::Format format,
                                             const std::function<void(QSettings &)> &change,
                                             QString *error)
{
    const QString target = writtenPath(QFileInfo(path));
    QByteArray before;
    QFile old(target);
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly)) {
            if (error)
                *error = old.errorString();
            return Outcome::NotWritten;
        }
        before = old.readAll();
        old.close();
    }
    QByteArray name = QFile::encodeName(target) + ".settings-XXXXXX";
    if (!makeFolder(QFileInfo(target).absolutePath(), Place::ProgramData))
        return Outcome::NotWritten;
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        const int failure = errno;
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(failure));
        return outcomeOf(failure);
    }
    ::close(fd);
    const QString copy = QFile::decodeName(name);
    const auto dropCopy = qScopeGuard([copy] {
        QFile::remove(copy);
        QFile::remove(copy + QStringLiteral(".lock"));
    });
    Outcome outcome = save(copy, before, Place::ProgramData, error);
    if (outcome != Outcome::Saved)
        return outcome;
    {
        QSettings settings(copy, format);
        change(settings);
        if (!settingsReached(settings)) {
            if (error)
                *error = QStringLiteral("the settings did not reach their copy");
            return Outcome::NotWritten;
        }
    }
    QFile changed(copy);
    if (!changed.open(QIODevice::ReadOnly)) {
        if (error)
            *error = changed.errorString();
        return Outcome::NotWritten;
    }
    return save(target, changed.readAll(), Place::ProgramData, error);
}

bool SavedFile::settingsReached(QSettings &settings)
{
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return false;
    const QStringList keys = settings.allKeys();
    QFile file(settings.fileName());
    if (!file.open(QIODevice::ReadOnly))
        return keys.isEmpty();
    // A name of its own for the same file: the process's settings cache knows the file under
    // its own name and would answer from memory.
    QSettings again(QStringLiteral("/proc/self/fd/%1").arg(file.handle()), settings.format());
    if (again.status() != QSettings::NoError)
        return false;
    for (const QString &key : keys) {
        if (!again.contains(key) || !sameValue(again.value(key), settings.value(key)))
            return false;
    }
    return true;
}

QString SavedFile::settingsFailureText(const QString &file)
{
    // Less than this left, and a settings file (its lock and its new copy) finds no room.
    constexpr qint64 roomForSettings = 64 * 1024;
    // No file has no folder to ask; QFileInfo("").absolutePath() is "" again.
    if (file.isEmpty())
        return QStringLiteral("没有可保存设置的文件，设置未能保存");
    // Written where a link points; the file or its folders may not exist yet: ask the nearest
    // folder that does. Each step goes one folder up, until the root, which is its own parent.
    const QFileInfo info(file);
    QString folder = QFileInfo(info.isSymLink() ? info.symLinkTarget() : file).absolutePath();
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent.isEmpty() || parent == folder)
            break;
        folder = parent;
    }
    const QStorageInfo storage(folder);
    if (storage.isValid() && storage.bytesAvailable() < roomForSettings)
        return QStringLiteral("磁盘空间不足，设置未能保存");
    return QStringLiteral("设置未能保存，请检查磁盘后重试");
}
