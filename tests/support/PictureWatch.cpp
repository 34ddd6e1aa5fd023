/*
 * Collects the resource paths Qt is asked to open and reports those that do not exist, and
 * separately checks the paths written in style sheets. A file engine handler sees the look-ups of
 * the whole program from the moment it is constructed until it is destroyed, and takes none of
 * them over. missingSheetPictures() needs no handler: it reads the sheets' text, so it also finds
 * pictures that were never painted.
 */
#include "PictureWatch.h"

#include <QFile>
#include <QIcon>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>
#include <private/qabstractfileengine_p.h>

namespace TestSupport {

namespace {
// Qt's icon loader looks for themes in its search paths, ":/icons" among them, the first time
// an icon is asked of a theme; those are Qt's look-ups, not pictures the program names.
bool isIconThemeLookup(const QString &path)
{
    for (const QString &folder : QIcon::themeSearchPaths()) {
        if (folder.startsWith(QLatin1Char(':'))
            && (path == folder || path.startsWith(folder + QLatin1Char('/'))))
            return true;
    }
    return false;
}
} // namespace

class PictureWatch::Handler : public QAbstractFileEngineHandler
{
public:
    QAbstractFileEngine *create(const QString &fileName) const override
    {
        if (fileName.startsWith(QLatin1Char(':')) || fileName.startsWith(QLatin1String("qrc:"))) {
            QMutexLocker locker(&m_mutex);
            // Both spellings become one entry: "qrc:/a.png" without its first three characters is
            // ":/a.png".
            m_asked.insert(fileName.startsWith(QLatin1Char(':')) ? fileName : fileName.mid(3));
        }
        // Null tells Qt that this handler does not take the file, so the look-up goes on as usual.
        return nullptr;
    }

    QSet<QString> asked() const
    {
        // A copy, because missing() calls QFile::exists() while it goes through the paths, and
        // that comes back into create(), which locks the mutex and inserts.
        QMutexLocker locker(&m_mutex);
        return m_asked;
    }

private:
    mutable QMutex m_mutex;
    mutable QSet<QString> m_asked;
};

PictureWatch::PictureWatch()
    : m_handler(new Handler)
{ }

// Defined here, where Handler is a complete type, as unique_ptr needs to delete it.
PictureWatch::~PictureWatch() = default;

QStringList PictureWatch::missing() const
{
    QStringList missing;
    for (const QString &path : m_handler->asked()) {
        if (!QFile::exists(path) && !isIconThemeLookup(path))
            missing << path;
    }
    missing.sort();
    return missing;
}

QStringList missingSheetPictures(const QWidget *root)
{
    // The quotes and the spaces around the path are optional: url( ":/a.png" ) and url(:/a.png)
    // both capture ":/a.png".
    static const QRegularExpression url(QStringLiteral("url\\(\\s*[\"']?([^\"')]+?)[\"']?\\s*\\)"));
    QStringList missing;
    QList<const QWidget *> widgets {root};
    for (const QWidget *w : root->findChildren<QWidget *>())
        widgets << w;
    for (const QWidget *w : widgets) {
        auto it = url.globalMatch(w->styleSheet());
        while (it.hasNext()) {
            QString path = it.next().captured(1).trimmed();
            if (path.startsWith(QLatin1String("qrc:")))
                path = path.mid(3);
            if (!QFile::exists(path))
                missing << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ')
                        + path;
        }
    }
    missing.removeDuplicates();
    return missing;
}

} // namespace TestSupport
