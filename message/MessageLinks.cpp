#include "MessageLinks.h"

#include "net/ServerHosts.h"

namespace MessageLinks {

bool isOpenable(const QUrl &url)
{
    return ServerHosts::isPlatformPage(url);
}

bool isOpenable(const QString &link)
{
    return !link.isEmpty() && isOpenable(QUrl(link, QUrl::StrictMode));
}

} // namespace MessageLinks
