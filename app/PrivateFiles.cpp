#include "PrivateFiles.h"

#include "AppPaths.h"
#include "platform/DesktopMask.h"

#include <QDebug>
#include <QDirIterator>
#include <QFile>

#include <sys/stat.h>

namespace {
// 1 when the mode was changed, 0 when it was right, -1 when it could not be read or set.
int closeEntry(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info
    {
    };
    if (::lstat(name.constData(), &info) != 0 || S_ISLNK(info.st_mode))
        return -1;
    const mode_t wanted = S_ISDIR(info.st_mode) ? S_IRWXU : (S_IRUSR | S_IWUSR);
    if ((info.st_mode & 07777) == wanted)
        return 0;
    if (::chmod(name.constData(), wanted) != 0)
        return -1;
    return 1;
}
} // namespace

QStringList PrivateFiles::dataFolders()
{
    return {AppPaths::productDir(),
            AppPaths::userDataBaseDir(),
            AppPaths::documents() + QStringLiteral("/.ToraviAssist")};
}

int PrivateFiles::tighten(const QString &folder)
{
    const int own = closeEntry(folder);
    if (own < 0)
        return -1;
    int changed = own;
    QDirIterator it(folder,
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        changed += closeEntry(it.next()) > 0 ? 1 : 0;
    return changed;
}

void PrivateFiles::tightenAll()
{
    const QStringList folders = dataFolders();
    for (const QString &folder : folders) {
        const int changed = tighten(folder);
        if (changed > 0)
            qDebug().noquote() << "data folder closed to other users:" << changed << "entries";
    }
}

void PrivateFiles::restrictNewFiles()
{
    DesktopMask::restrictNewFiles();
}

unsigned PrivateFiles::usualMask()
{
    return DesktopMask::usual();
}

bool PrivateFiles::giveUsualMode(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info
    {
    };
    if (::lstat(name.constData(), &info) != 0 || S_ISLNK(info.st_mode))
        return false;
    const mode_t full = S_ISDIR(info.st_mode) ? 0777 : 0666;
    return ::chmod(name.constData(), full & ~mode_t(usualMask())) == 0;
}
