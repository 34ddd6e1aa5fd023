#include "ProxyInForce.h"

#include "LimitedAccessManager.h"

#include "platform/ChildEnvironment.h"

#include <QCoreApplication>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QUrl>

#include <optional>
#include <tuple>

namespace {

// What a connection sees of the proxy in force: the kind, and for an HTTP proxy its address,
// user name and password.
using InForce = std::tuple<int, QString, int, QString, QString>;

InForce inForce(const proxypara_t &proxy, int port)
{
    if (proxy.type == 1)
        return {1, proxy.serverip, port, proxy.username, proxy.password};
    return {proxy.type == 2 ? 2 : 0, QString(), 0, QString(), QString()};
}

std::optional<InForce> s_inForce;

} // namespace

ProxyInForce *ProxyInForce::instance()
{
    static ProxyInForce *s_instance = [] {
        auto *notifier = new ProxyInForce;
        if (QCoreApplication *app = QCoreApplication::instance())
            notifier->moveToThread(app->thread());
        return notifier;
    }();
    return s_instance;
}

void ProxyInForce::apply(const proxypara_t &proxy)
{
    bool ok = false;
    const int port = proxy.serverport.toInt(&ok, 10);
    if (proxy.type == 1) {
        const QNetworkProxy http(QNetworkProxy::HttpProxy,
                                 proxy.serverip,
                                 quint16(ok ? port : 0),
                                 proxy.username,
                                 proxy.password);
        QNetworkProxy::setApplicationProxy(http);
        // Asked now how it wants the password, so that the merchant's first request through it
        // goes with the answer.
        LimitedAccessManager::sendingCredentials(http);
        ChildEnvironment::followProxy(ChildEnvironment::Proxy::Http,
                                      proxy.serverip + QLatin1Char(':')
                                          + QString::number(ok ? port : 0));
    } else if (proxy.type == 2) {
        QNetworkProxyFactory::setUseSystemConfiguration(true);
        ChildEnvironment::followProxy(ChildEnvironment::Proxy::Desktops);
    } else {
        // Set, not left to Qt's default: on Linux that takes the desktop's proxy variables,
        // and so would the web engine.
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        ChildEnvironment::followProxy(ChildEnvironment::Proxy::None);
    }
    LimitedAccessManager::proxyChanged();
    const InForce now = inForce(proxy, ok ? port : 0);
    const bool changed = s_inForce && *s_inForce != now;
    s_inForce = now;
    if (changed)
        emit instance()->changed();
}

proxypara_t ProxyInForce::applySaved(bool *passwordUnread)
{
    proxypara_t saved = SavedProxy::read(passwordUnread);
    proxypara_t applied = saved;
    if (applied.type != 1)
        applied.type = 0;
    apply(applied);
    return saved;
}

QNetworkProxy ProxyInForce::forSocket(const QUrl &url)
{
    const QNetworkProxy chosen
        = QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url)).value(0);
    return LimitedAccessManager::sendingCredentials(chosen);
}
