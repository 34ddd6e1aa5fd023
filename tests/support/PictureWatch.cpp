#include "PictureWatch.h"

#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>
#include <private/qabstractfileengine_p.h>

namespace TestSupport {

class PictureWatch::Handler : public QAbstractFileEngineHandler
{
public:
    QAbstractFileEngine *create(const QString &fileName) const override
    {
        if (fileName.startsWith(QLatin1Char(':')) || fileName.startsWith(QLatin1String("qrc:"))) {
            QMutexLocker locker(&m_mutex);
            m_asked.insert(fileName.startsWith(QLatin1Char(':')) ? fileName : fileName.mid(3));
        }
        return nullptr;
    }

    QSet<QString> asked() const
    {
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

PictureWatch::~PictureWatch() = default;

QStringList PictureWatch::missing() const
{
    QStringList missing;
    for (const QString &path : m_handler->asked()) {
        if (!QFile::exists(path))
            missing << path;
    }
    missing.sort();
    return missing;
}

QStringList missingSheetPictures(const QWidget *root)
{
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
