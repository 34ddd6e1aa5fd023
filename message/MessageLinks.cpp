#include "MessageLinks.h"

#include "net/ServerHosts.h"

namespace MessageLinks {

bool isOpenable(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https") && ServerHosts::isOwnHost(url.host()))
        return true;
    const QString override = ServerHosts::overrideOrigin();
    if (override.isEmpty())
        return false;
    const QUrl origin(override);
    return url.scheme() == origin.scheme() && url.host() == origin.host()
        && url.port() == origin.port();
}

bool isOpenable(const QString &link)
{
    return !link.isEmpty() && isOpenable(QUrl(link, QUrl::StrictMode));
}

} // namespace MessageLinks
