/*
 * Checks relative paths by their text and then against the links on disk, so that a joined path
 * stays below its root.
 */
#include "SafePath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace Updater {

bool isSafeRelativePath(const QString &path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\'))
        || path.contains(QChar(u'\0')))
        return false;
    const QStringList segments = path.split(QLatin1Char('/'));
    for (const QString &segment : segments) {
        // Doubled and trailing slashes give empty segments: "a//b" and "a/" are both refused.
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
            return false;
    }
    return true;
}

QString resolveInside(const QString &root, const QString &relative)
{
    if (!isSafeRelativePath(relative))
        return QString();
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    if (canonicalRoot.isEmpty())
        return QString();
    // Every part that already exists must stay below root once links are followed.
    QString walked = canonicalRoot;
    const QStringList segments = relative.split(QLatin1Char('/'));
    for (const QString &segment : segments) {
        walked += QLatin1Char('/') + segment;
        const QFileInfo info(walked);
        // exists() follows links and is false for a dangling one, hence the extra isSymLink();
        // such a link then has an empty canonical path and is refused. The first part that is
        // really absent ends the walk, as nothing can exist below it.
        if (!info.exists() && !info.isSymLink())
            break;
        const QString real = info.canonicalFilePath();
        if (real.isEmpty() || !real.startsWith(canonicalRoot + QLatin1Char('/')))
            return QString();
    }
    return canonicalRoot + QLatin1Char('/') + relative;
}

} // namespace Updater
