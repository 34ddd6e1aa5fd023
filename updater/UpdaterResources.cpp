/*
 * Registers the embedded resources and maps one UI font to the first installed CJK family; the
 * font database needs the application object to exist.
 */
#include "UpdaterResources.h"

#include <QFont>
#include <QFontDatabase>

// Stays outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void initUpdaterQrc()
{
    Q_INIT_RESOURCE(updater);
}

namespace Updater {

void initResources()
{
    initUpdaterQrc();
    const QStringList families = QFontDatabase().families();
    for (const char *cjk : {"Noto Sans CJK SC", "Noto Sans SC", "WenQuanYi Micro Hei"}) {
        if (families.contains(QString::fromLatin1(cjk))) {
            QFont::insertSubstitution(QStringLiteral("Microsoft YaHei"), QString::fromLatin1(cjk));
            break;
        }
    }
}

} // namespace Updater
