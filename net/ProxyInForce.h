#ifndef PROXYINFORCE_H
#define PROXYINFORCE_H

#include "app/SavedProxy.h"

#include <QNetworkProxy>
#include <QObject>

class QUrl;

// The one place that puts a proxy in force: every request from the next one on (each manager
// drops the connections made before, and sends the new user name and password with its next
// request), the web engine (it follows the application proxy), the push socket, and the
// environment of the helper programs started from then on. A connection kept open (the push
// socket, the web engine's) is made again on changed().
class ProxyInForce : public QObject
{
    Q_OBJECT
public:
    // The one notifier, on the GUI thread.
    static ProxyInForce *instance();

    // 1 an HTTP proxy with its user name and password, 2 the desktop's proxy, any other type
    // no proxy at all (the desktop's proxy variables are not used).
    static void apply(const proxypara_t &proxy);
    // At start, before the web engine's profile and the first request: the saved proxy. A start
    // takes no desktop proxy for type 2 (the choice that only one page offers) and sends directly.
    static proxypara_t applySaved(bool *passwordUnread = nullptr);

    // The proxy in force for a socket of its own to url (the push connection), its user name and
    // password sent with the CONNECT as every request sends them.
    static QNetworkProxy forSocket(const QUrl &url);

signals:
    // apply() put another proxy in force than the one before it (another kind, address, user
    // name or password); the first apply of a run sets what there is and tells nothing.
    void changed();

private:
    ProxyInForce() = default;
};

#endif // PROXYINFORCE_H
