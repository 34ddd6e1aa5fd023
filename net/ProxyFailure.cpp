#include "ProxyFailure.h"

#include "LimitedAccessManager.h"

#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>

namespace {

QMutex s_mutex;
QString s_lastReason;

// The proxy the reply's manager chose for it, as QNetworkAccessManager chooses one.
QNetworkProxy proxyOf(const QNetworkReply *reply)
{
    QNetworkAccessManager *manager = reply->manager();
    const QNetworkProxyQuery query(reply->url());
    if (manager && manager->proxyFactory())
        return manager->proxyFactory()->queryProxy(query).value(0);
    if (manager && manager->proxy().type() != QNetworkProxy::DefaultProxy)
        return manager->proxy();
    return QNetworkProxyFactory::proxyForQuery(query).value(0);
}

} // namespace

bool ProxyFailure::refused(const QNetworkReply *reply)
{
    if (!reply || LimitedAccessManager::proxySchemeUnsupported(reply))
        return false;
    switch (reply->error()) {
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return true;
    // What Qt makes of a proxy's answer to a password that is no 407 (a 401, a closed line):
    // a refusal when the proxy asked for one. A proxy that cannot be reached is no refusal.
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::UnknownProxyError:
    case QNetworkReply::ProxyConnectionClosedError: {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        return !status.isValid() && LimitedAccessManager::proxyRefused(reply);
    }
    default:
        return false;
    }
}

QString ProxyFailure::reason(const QNetworkReply *reply)
{
    if (!reply)
        return QString();
    // Not the password's fault: no answer to that way of asking would do.
    if (reply->error() != QNetworkReply::NoError
        && LimitedAccessManager::proxySchemeUnsupported(reply))
        return QStringLiteral("代理服务器要求的认证方式不受支持");
    if (refused(reply))
        return QStringLiteral("代理服务器拒绝了用户名或密码");
    const QString unreachable = QStringLiteral("代理服务器连接失败");
    switch (reply->error()) {
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownProxyError:
        return unreachable;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::UnknownNetworkError: {
        // Through a proxy the only host the program itself reaches is the proxy.
        const QNetworkProxy::ProxyType type = proxyOf(reply).type();
        return type == QNetworkProxy::NoProxy || type == QNetworkProxy::DefaultProxy ? QString()
                                                                                     : unreachable;
    }
    default:
        return QString();
    }
}

QString ProxyFailure::advice()
{
    return QStringLiteral("请在“代理设置”中检查");
}

QString ProxyFailure::text(const QNetworkReply *reply)
{
    const QString why = reason(reply);
    return why.isEmpty() ? QString() : why + QStringLiteral("，") + advice();
}

QString ProxyFailure::lastReason()
{
    QMutexLocker locker(&s_mutex);
    return s_lastReason;
}

void ProxyFailure::note(const QNetworkReply *reply)
{
    if (!reply)
        return;
    const QString why = reply->error() == QNetworkReply::NoError ? QString() : reason(reply);
    QMutexLocker locker(&s_mutex);
    // A failure of the server's own leaves the proxy's word standing until a request succeeds.
    if (!why.isEmpty() || reply->error() == QNetworkReply::NoError)
        s_lastReason = why;
}
