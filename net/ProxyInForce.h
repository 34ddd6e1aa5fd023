#ifndef PROXYINFORCE_H
#define PROXYINFORCE_H

#include "app/SavedProxy.h"

#include <QNetworkProxy>

class QUrl;

// The one place that puts a proxy in force: every request from the next one on (each manager
// drops the connections made before, and sends the new user name and password with its next
// request), the web engine (it follows the application proxy), the push socket at its next
// connection, and the environment of the helper programs started from then on.
class ProxyInForce
{
public:
    // 1 an HTTP proxy with its user name and password, 2 the desktop's proxy, any other type
    // no proxy at all (the desktop's proxy variables are not used).
    static void apply(const proxypara_t &proxy);
    // At start, before the web engine's profile and the first request: the saved proxy. A start
    // takes no desktop proxy for type 2 (the choice that only one page offers) and sends directly.
    static proxypara_t applySaved(bool *passwordUnread = nullptr);

    // The proxy in force for a socket of its own to url (the push connection), its user name and
    // password sent with the CONNECT as every request sends them.
    static QNetworkProxy forSocket(const QUrl &url);

private:
    ProxyInForce() = delete;
};

#endif // PROXYINFORCE_H
