/*
 * Saves a file in checked steps: make the folder, write to a temporary file, flush, commit, then
 * compare the size on disk. A step that fails ends the save, and its cause becomes an Outcome that
 * failureText words for the user. The class keeps no state, so the steps can also be called singly
 * on any QFileDevice.
 */
#include "ExchangeSave.h"

#include "app/PrivateFiles.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <QStringList>

#include <cerrno>

ExchangeSave::Outcome ExchangeSave::save(const QString &path, const QByteArray &data)
{
    if (!makeFolder(QFileInfo(path).path()))
        return Outcome::Failed;
    // QSaveFile writes to a temporary file and puts it in place on commit, so an existing file at
    // path survives a failure before that.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qDebug().noquote() << QStringLiteral("ExchangeSave: ") + file.errorString();
        return failureOf(file);
    }
    // Flushed before the commit: a failure of the last buffered bytes inside commit() goes
    // unreported, and the file is put in place short or empty.
    if (!writeAll(file, data) || !flushAll(file) || !file.commit()) {
        qDebug().noquote() << QStringLiteral("ExchangeSave: ") + file.errorString();
        // Read before cancelWriting, which sets an error of its own on the file.
        const Outcome cause = failureOf(file);
        file.cancelWriting();
        return cause;
    }
    if (!holds(path, data.size()))
        return shortFileCause(path, data.size());
    return Outcome::Saved;
}

bool ExchangeSave::writeAll(QFileDevice &file, const char *data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        // If 6 of 10 bytes are taken, the next round offers the remaining 4 from data + 6. Empty
        // data never enters the loop and counts as written.
        const qint64 n = file.write(data + done, size - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

bool ExchangeSave::writeAll(QFileDevice &file, const QByteArray &data)
{
    return writeAll(file, data.constData(), data.size());
}

bool ExchangeSave::flushAll(QFileDevice &file)
{
    return file.flush() || file.flush();
}

bool ExchangeSave::makeFolder(const QString &folder)
{
    QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // Gathered before mkpath, since afterwards nothing is missing. With only /data present,
    // /data/x/y gives /data/x and then /data/x/y.
    QStringList missing;
    while (!QFileInfo::exists(path)) {
        missing.prepend(path);
        const QString up = QFileInfo(path).path();
        // A root is its own parent; without this stop, a root that does not exist would loop
        // forever.
        if (up == path)
            break;
        path = up;
    }
    // The path exists but may be a plain file, which cannot hold the save.
    if (missing.isEmpty())
        return QFileInfo(folder).isDir();
    if (!QDir().mkpath(folder))
        return false;
    // Only folders made here get the mode; those that were already there keep theirs.
    for (const QString &made : qAsConst(missing))
        PrivateFiles::giveUsualMode(made);
    qDebug() << "ExchangeSave: folders made for the file:" << missing.size();
    return true;
}

ExchangeSave::Outcome ExchangeSave::failureOf(const QFileDevice &file)
{
    // Qt gives ENOSPC a kind of its own; every other cause only by the system's text.
    if (file.error() == QFileDevice::ResourceError)
        return Outcome::DiskFull;
    const QString text = file.errorString();
    if (text == qt_error_string(EFBIG))
        return Outcome::TooLarge;
    if (text == qt_error_string(ENOSPC) || text == qt_error_string(EDQUOT))
        return Outcome::DiskFull;
    return Outcome::Failed;
}

bool ExchangeSave::holds(const QString &path, qint64 bytes)
{
    const QFileInfo info(path);
    if (info.isFile() && info.size() == bytes)
        return true;
    qDebug() << "ExchangeSave: the file holds" << info.size() << "bytes of" << bytes;
    QFile::remove(path);
    return false;
}

ExchangeSave::Outcome ExchangeSave::shortFileCause(const QString &path, qint64 bytes)
{
    QStorageInfo disk(QFileInfo(path).absolutePath());
    disk.refresh();
    // In save, holds has already removed the short file, so its space counts as free again. With
    // 50 MB to write, 30 MB free means DiskFull and 80 MB free means Failed.
    return disk.isValid() && disk.bytesAvailable() < bytes ? Outcome::DiskFull : Outcome::Failed;
}

QString ExchangeSave::failureText(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Saved:
        return QString();
    case Outcome::DiskFull:
        return QStringLiteral("磁盘空间不足，文件保存失败，请清理磁盘后重试");
    case Outcome::TooLarge:
        return QStringLiteral(
            "文件超过保存位置所在磁盘的单个文件大小上限，保存失败，请换一个位置保存");
    case Outcome::Failed:
        break;
    }
    return QStringLiteral("文件保存失败，请检查保存位置后重试");
}
