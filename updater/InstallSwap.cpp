#include "InstallSwap.h"

#include "SafePath.h"
#include "platform/DesktopMask.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

namespace Updater {

namespace {

bool writeEntry(QuaZip &zip, const QString &path, QFile::Permissions permissions)
{
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly))
        return false;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    char buffer[64 * 1024];
    qint64 read = 0;
    while ((read = entry.read(buffer, sizeof(buffer))) > 0) {
        if (out.write(buffer, read) != read)
            return false;
    }
    entry.close();
    if (read < 0 || entry.getZipError() != UNZ_OK)
        return false;
    out.close();
    // Keep the execute bits of the packed files; the owner may always read and write.
    QFile::Permissions mode
        = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    if (permissions & (QFile::ExeOwner | QFile::ExeUser))
        mode |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    return out.setPermissions(mode);
}

QString sideName(const QString &installFolder, const QString &kind)
{
    const QFileInfo info(installFolder);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') + kind
        + QLatin1Char('-')
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
}

} // namespace

QString InstallSwap::programName()
{
    return QStringLiteral("ToraviAssist");
}

bool InstallSwap::isInstallation(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QFileInfo program(folder + QLatin1Char('/') + programName());
    return program.isFile() && program.isExecutable();
}

InstallSwap::Result InstallSwap::unpack(const QString &image, const QString &target)
{
    QuaZip zip(image);
    if (!zip.open(QuaZip::mdUnzip)) {
        qDebug() << "InstallSwap::unpack, image cannot be opened, error" << zip.getZipError();
        return ImageUnreadable;
    }
    // First pass: every name is checked before one byte is written.
    struct Entry
    {
        QString name;
        bool folder;
        QFile::Permissions permissions;
    };
    QList<Entry> entries;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            return ImageUnreadable;
        QString name = info.name;
        const bool folder = name.endsWith(QLatin1Char('/'));
        if (folder)
            name.chop(1);
        if (!isSafeRelativePath(name) || info.isSymbolicLink()) {
            qDebug() << "InstallSwap::unpack, refused entry" << info.name;
            return UnsafeEntry;
        }
        entries.append({name, folder, info.getPermissions()});
    }
    if (zip.getZipError() != UNZ_OK)
        return ImageUnreadable;
    int index = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile(), ++index) {
        const Entry &entry = entries.at(index);
        const QString path = resolveInside(target, entry.name);
        if (path.isEmpty())
            return UnsafeEntry;
        if (entry.folder) {
            if (!QDir().mkpath(path))
                return SwapFailed;
            continue;
        }
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return SwapFailed;
        if (!writeEntry(zip, path, entry.permissions)) {
            qDebug() << "InstallSwap::unpack, entry cannot be unpacked" << entry.name;
            return ImageUnreadable;
        }
    }
    return Installed;
}

InstallSwap::Result
InstallSwap::install(const QString &image, const QString &installFolder, bool startProgram)
{
    const QString folder = QFileInfo(installFolder).canonicalFilePath();
    if (!isInstallation(folder)) {
        qDebug() << "InstallSwap::install, not an installation:" << installFolder;
        return NotAnInstallation;
    }
    // Beside the installation, so the swap is a rename on one volume.
    const QString fresh = sideName(folder, QStringLiteral("new"));
    if (!QDir().mkdir(fresh))
        return SwapFailed;
    QFile::setPermissions(fresh, QFileInfo(folder).permissions());
    const Result unpacked = unpack(image, fresh);
    if (unpacked != Installed) {
        QDir(fresh).removeRecursively();
        return unpacked;
    }
    if (!isInstallation(fresh)) {
        qDebug() << "InstallSwap::install, the image holds no" << programName();
        QDir(fresh).removeRecursively();
        return NoProgram;
    }
    const QString old = sideName(folder, QStringLiteral("old"));
    if (!QDir().rename(folder, old)) {
        qDebug() << "InstallSwap::install, the installation cannot be moved aside";
        QDir(fresh).removeRecursively();
        return SwapFailed;
    }
    if (!QDir().rename(fresh, folder)) {
        qDebug() << "InstallSwap::install, the new folder cannot take its place";
        QDir().rename(old, folder);
        QDir(fresh).removeRecursively();
        return SwapFailed;
    }
    if (startProgram
        && !DesktopMask::startDetached(folder + QLatin1Char('/') + programName(), {}, folder)) {
        qDebug() << "InstallSwap::install, the new program does not start; the old one returns";
        const QString failed = sideName(folder, QStringLiteral("failed"));
        if (QDir().rename(folder, failed) && QDir().rename(old, folder))
            QDir(failed).removeRecursively();
        return StartFailed;
    }
    QDir(old).removeRecursively();
    return Installed;
}

} // namespace Updater
