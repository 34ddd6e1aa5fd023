/*
 * Gives the origin of each server the program talks to, and decides which addresses count as its
 * own. An override from the environment, once accepted by parseOverride(), replaces every origin
 * at once and also changes the page check, the rewriting of addresses and the cookie domain. It is
 * read anew on each call, so a change takes effect with the next one, and a refused value acts
 * like none.
 */
#include "ServerHosts.h"

#include <QByteArray>
#include <QDebug>
#include <QHostAddress>

namespace {

const char kParentDomain[] = "toravi.example";

struct HostEntry
{
    ServerHosts::Host host;
    const char *origin;
};

// Origins carry no slash at the end, and url() adds none, so the path given there has to start
// with one.
const HostEntry kHosts[] = {
    {ServerHosts::MerchantPlatform, "https://mer.toravi.example"},
    {ServerHosts::Passport, "https://passport.toravi.example"},
    {ServerHosts::Captcha, "https://captcha.toravi.example"},
    {ServerHosts::OpenPlatform, "https://open.toravi.example"},
    {ServerHosts::Push, "wss://push.toravi.example"},
    {ServerHosts::CrashReport, "https://crash.toravi.example"},
    {ServerHosts::UpdateCatalogue, "https://update.toravi.example"},
    {ServerHosts::Statistics, "https://stat.toravi.example"},
    {ServerHosts::ImageUpload, "https://img.toravi.example"},
    {ServerHosts::AddressEcho, "https://ip.toravi.example"},
};

} // namespace

QString ServerHosts::parseOverride(const QString &text)
{
    if (text.isEmpty())
        return QString();
    const QUrl url(text);
    if (!url.isValid() || url.host().isEmpty())
        return QString();
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http")) {
        // Plain http only towards this machine.
        const QHostAddress address(url.host());
        if (url.host() != QLatin1String("localhost") && !address.isLoopback())
            return QString();
    } else if (scheme != QLatin1String("https")) {
        return QString();
    }
    QUrl origin;
    origin.setScheme(scheme);
    origin.setHost(url.host());
    origin.setPort(url.port());
    return origin.toString();
}

QString ServerHosts::overrideOrigin()
{
    // Read on every call: tests start their fake server after the program's singletons exist.
    const QString text = QString::fromLocal8Bit(qgetenv("TORAVI_SERVER_OVERRIDE"));
    const QString origin = parseOverride(text);
    if (!text.isEmpty() && origin.isEmpty()) {
        // The variable is read again on every call, so without this flag a refused value would
        // fill the log.
        static bool warned = false;
        if (!warned) {
            warned = true;
            qWarning() << "ServerHosts: TORAVI_SERVER_OVERRIDE refused, only a loopback http or an "
                          "https origin is used";
        }
    }
    return origin;
}

bool ServerHosts::overrideActive()
{
    return !overrideOrigin().isEmpty();
}

QString ServerHosts::productionOrigin(Host host)
{
    for (const HostEntry &entry : kHosts) {
        if (entry.host == host)
            return QString::fromLatin1(entry.origin);
    }
    // A host without an entry gives an empty string, and url() then returns the bare path.
    return QString();
}

QString ServerHosts::origin(Host host)
{
    const QString override = overrideOrigin();
    if (override.isEmpty())
        return productionOrigin(host);
    if (host == Push) {
        QUrl ws(override);
        ws.setScheme(ws.scheme() == QLatin1String("https") ? QStringLiteral("wss")
                                                           : QStringLiteral("ws"));
        return ws.toString();
    }
    return override;
}

QString ServerHosts::url(Host host, const QString &path)
{
    return origin(host) + path;
}

bool ServerHosts::isOwnHost(const QString &host)
{
    const QString parent = QString::fromLatin1(kParentDomain);
    // The dot belongs to the comparison: "mer.toravi.example" matches, "nottoravi.example" does
    // not. Case counts, so the host is expected in lower case, as QUrl::host() gives it.
    return host == parent || host.endsWith(QLatin1Char('.') + parent);
}

bool ServerHosts::isPlatformPage(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https") && isOwnHost(url.host()))
        return true;
    const QString override = overrideOrigin();
    if (override.isEmpty())
        return false;
    const QUrl origin(override);
    // All three parts must match, since another port on the same machine is another server.
    return url.scheme() == origin.scheme() && url.host() == origin.host()
        && url.port() == origin.port();
}

QUrl ServerHosts::resolve(const QUrl &url)
{
    const QString override = overrideOrigin();
    // Foreign addresses stay as they are even under an override.
    if (override.isEmpty() || !isOwnHost(url.host()))
        return url;
    const QUrl target(override);
    QUrl resolved(url);
    const bool secure = target.scheme() == QLatin1String("https");
    if (url.scheme() == QLatin1String("ws") || url.scheme() == QLatin1String("wss"))
        resolved.setScheme(secure ? QStringLiteral("wss") : QStringLiteral("ws"));
    else
        resolved.setScheme(target.scheme());
    resolved.setHost(target.host());
    resolved.setPort(target.port());
    return resolved;
}

QString ServerHosts::cookieDomain()
{
    const QString override = overrideOrigin();
    // The override is a single host, so it stands without the leading dot that covers subdomains,
    // and without its port, which a cookie domain cannot hold.
    if (!override.isEmpty())
        return QUrl(override).host();
    return QLatin1Char('.') + QString::fromLatin1(kParentDomain);
}
