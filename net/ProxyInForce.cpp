#include "ProxyInForce.h"

#include "LimitedAccessManager.h"

#include "platform/ChildEnvironment.h"

#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QUrl>

void ProxyInForce::apply(const proxypara_t &proxy)
{
    bool ok = false;
    const int port = proxy.serverport.toInt(&ok, 10);
    if (proxy.type == 1) {
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy,
                                                         proxy.serverip,
                                                         quint16(ok ? port : 0),
                                                         proxy.username,
                                                         proxy.password));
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
