#include "CourierProxy.h"

#include <QNetworkAccessManager>
#include <QStringList>
#include <QUrl>

namespace courier {

namespace {

CrashHandover::ProxyLogin s_handed;

} // namespace

void CourierProxy::setHanded(const CrashHandover::ProxyLogin &login)
{
    s_handed = login;
}

QNetworkProxy CourierProxy::forUrl(const QUrl &url,
                                   const CrashHandover::ProxyLogin &login,
                                   const QProcessEnvironment &environment)
{
    if (!login.given)
        return QNetworkProxy(QNetworkProxy::DefaultProxy);
    const bool secure = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    QStringList names {QStringLiteral("http_proxy"), QStringLiteral("HTTP_PROXY")};
    if (secure)
        names = QStringList {QStringLiteral("https_proxy"), QStringLiteral("HTTPS_PROXY")} + names;
    QString named;
    for (const QString &name : qAsConst(names)) {
        named = environment.value(name);
        if (!named.isEmpty())
            break;
    }
    if (named.isEmpty())
        return QNetworkProxy(QNetworkProxy::DefaultProxy);
    // The program writes "http://host:port"; a bare "host:port" is read the same way.
    const QUrl address(named.contains(QLatin1String("://")) ? named
                                                            : QStringLiteral("http://") + named);
    if (!address.isValid() || address.host().isEmpty()
        || address.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0)
        return QNetworkProxy(QNetworkProxy::DefaultProxy);
    return QNetworkProxy(QNetworkProxy::HttpProxy,
                         address.host(),
                         quint16(address.port(8080)),
                         login.user,
                         login.password);
}

QNetworkProxy CourierProxy::applyTo(QNetworkAccessManager *manager, const QUrl &url)
{
    const QNetworkProxy proxy = forUrl(url, s_handed, QProcessEnvironment::systemEnvironment());
    if (proxy.type() != QNetworkProxy::DefaultProxy)
        manager->setProxy(proxy);
    return proxy;
}

} // namespace courier
