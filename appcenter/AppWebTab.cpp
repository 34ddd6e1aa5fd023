/*
 * Checks that an address is http or https with a host before handing it to the main window's tabs.
 */
#include "AppWebTab.h"

#include "app/CommonMethod.h"

#include <QDebug>
#include <QUrl>

namespace AppWebTab {

bool isWebAddress(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && !parsed.host().isEmpty()
        && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

bool open(const QString &url, const QString &name)
{
    if (!isWebAddress(url)) {
        qWarning() << "AppWebTab: refused to open a non-web address";
        return false;
    }
    CommonMethod::getInstance()->addNewTabPage(name, url);
    return true;
}

} // namespace AppWebTab
