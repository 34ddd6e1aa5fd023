#ifndef PICTUREWATCH_H
#define PICTUREWATCH_H

#include <QStringList>

#include <memory>

class QWidget;

namespace TestSupport {

// Records every resource path looked up while it lives: pictures loaded in code, style sheets
// read from resources, and the pictures of the style sheets as they are painted.
class PictureWatch
{
public:
    PictureWatch();
    ~PictureWatch();
    // The paths asked for that name no resource, sorted; Qt's own icon-theme look-ups aside.
    QStringList missing() const;

private:
    class Handler;
    std::unique_ptr<Handler> m_handler;
};

// The pictures a widget tree's style sheets name for every state, painted or not yet, that name
// no resource ("ClassName path").
QStringList missingSheetPictures(const QWidget *root);

} // namespace TestSupport

#define expectNoPictureMissing(list) \
    do { \
        const QStringList found = (list); \
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1String(", ")))); \
    } while (false)

#endif // PICTUREWATCH_H
