#ifndef COURIER_COURIERPROXY_H
#define COURIER_COURIERPROXY_H

#include "telemetry/CrashHandover.h"

#include <QNetworkProxy>
#include <QProcessEnvironment>

class QNetworkAccessManager;
class QUrl;

namespace courier {

// The proxy the courier sends through. While the merchant's HTTP proxy is in force, the program
// that started the courier named its address in the environment (http_proxy, https_proxy) and
// handed its user name and password over on standard input: both together make the proxy, set
// on the manager itself (Qt takes no application proxy for a loopback server). Otherwise Qt
// follows the environment as it found it.
class CourierProxy
{
public:
    static void setHanded(const CrashHandover::ProxyLogin &login);
    // The proxy for url; DefaultProxy when none was handed over or the environment names none.
    static QNetworkProxy forUrl(const QUrl &url,
                                const CrashHandover::ProxyLogin &login,
                                const QProcessEnvironment &environment);
    // Puts the handed-over proxy for url on the manager, if there is one, and returns it.
    static QNetworkProxy applyTo(QNetworkAccessManager *manager, const QUrl &url);

private:
    CourierProxy() = delete;
};

} // namespace courier

#endif // COURIER_COURIERPROXY_H
