#ifndef SERVERHOSTS_H
#define SERVERHOSTS_H

#include <QString>
#include <QUrl>

// The marketplace's logical hosts and their production addresses. TORAVI_SERVER_OVERRIDE
// (a loopback http origin, or any https origin) sends every host to that one origin, paths
// unchanged.
class ServerHosts
{
public:
    enum Host {
        MerchantPlatform, // router API, contract endpoints and web back office
        Passport,
        Captcha,
        OpenPlatform,
        Push,
        CrashReport,
        UpdateCatalogue,
        Statistics,
        ImageUpload,
        AddressEcho, // the page that shows the caller's outside address
        HostCount
    };

    // The production origin of a host, e.g. "https://mer.toravi.example".
    static QString productionOrigin(Host host);
    // The origin in use: the override when one is set, the production origin otherwise.
    static QString origin(Host host);
    static QString url(Host host, const QString &path);
    // Points a production address of ours at the override; other addresses stay as they are.
    static QUrl resolve(const QUrl &url);

    static bool overrideActive();
    static QString overrideOrigin();
    // The domain the login cookies are set for: the parent domain, or the override's host.
    static QString cookieDomain();
    static bool isOwnHost(const QString &host);
    // A page of the platform itself: an https address on one of our hosts, or an address on the
    // override's origin. Only such pages get the login cookies, the web channel or a notice link.
    static bool isPlatformPage(const QUrl &url);

    // Validates an override text; an empty result means it is refused.
    static QString parseOverride(const QString &text);
};

#endif // SERVERHOSTS_H
