#include "LimitedAccessManager.h"

#include "BodyLimit.h"
#include "FollowUp.h"
#include "RequestOutcomes.h"
#include "RequestTimeLimit.h"

#include <QAuthenticator>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QSet>

namespace {

const char kProxyKeyProperty[] = "toraviProxyKey";

// Proxies that asked for a password and have carried no answer since, by "host:port".
QMutex s_askedMutex;
QSet<QString> s_asked;

QString keyOf(const QNetworkProxy &proxy)
{
    switch (proxy.type()) {
    case QNetworkProxy::HttpProxy:
    case QNetworkProxy::HttpCachingProxy:
    case QNetworkProxy::Socks5Proxy:
        return proxy.hostName().toLower() + QLatin1Char(':') + QString::number(proxy.port());
    default:
        return QString();
    }
}

} // namespace

// The proxy Qt would choose (the manager's own, else the program's), without its user name and
// password: Qt then asks for them at the proxy's first 407, and the manager answers.
class AskingProxyFactory : public QNetworkProxyFactory
{
public:
    explicit AskingProxyFactory(LimitedAccessManager *manager)
        : m_manager(manager)
    { }

    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        QList<QNetworkProxy> proxies;
        if (m_manager->m_fixed.type() != QNetworkProxy::DefaultProxy)
            proxies << m_manager->m_fixed;
        else
            proxies = QNetworkProxyFactory::proxyForQuery(query);
        for (QNetworkProxy &proxy : proxies) {
            const QString key = keyOf(proxy);
            if (key.isEmpty())
                continue;
            m_manager->m_credentials.insert(key, {proxy.user(), proxy.password()});
            proxy.setUser(QString());
            proxy.setPassword(QString());
        }
        return proxies;
    }

private:
    LimitedAccessManager *m_manager;
};

LimitedAccessManager::LimitedAccessManager(QObject *parent)
    : QNetworkAccessManager(parent)
{
    setProxyFactory(new AskingProxyFactory(this));
    connect(this,
            &QNetworkAccessManager::proxyAuthenticationRequired,
            this,
            &LimitedAccessManager::answerProxy);
}

void LimitedAccessManager::answerProxy(const QNetworkProxy &proxy, QAuthenticator *authenticator)
{
    const QString key = keyOf(proxy);
    {
        QMutexLocker locker(&s_askedMutex);
        s_asked.insert(key);
    }
    // The proxy's own user name and password, once; asked again, they were refused, and the
    // empty answer ends the request at once instead of sending them again.
    const auto own = m_credentials.constFind(key);
    if (own == m_credentials.constEnd() || (own->first.isEmpty() && own->second.isEmpty()))
        return;
    const auto given = m_given.constFind(key);
    if (given != m_given.constEnd() && *given == *own)
        return;
    authenticator->setUser(own->first);
    authenticator->setPassword(own->second);
    m_given.insert(key, *own);
}

bool LimitedAccessManager::proxyRefused(const QNetworkReply *reply)
{
    const QString key = reply ? reply->property(kProxyKeyProperty).toString() : QString();
    if (key.isEmpty())
        return false;
    QMutexLocker locker(&s_askedMutex);
    return s_asked.contains(key);
}

QNetworkReply *LimitedAccessManager::createRequest(Operation op,
                                                   const QNetworkRequest &request,
                                                   QIODevice *outgoingData)
{
    // setProxy() drops the factory: its proxy is taken over, so that it is asked all the same.
    if (!proxyFactory()) {
        m_fixed = proxy();
        setProxyFactory(new AskingProxyFactory(this));
    }
    // A follow-up gets only what is left of its road's wait: nothing while the host is silent.
    if (FollowUp::isMarked(request) && FollowUp::heldBack(request.url()))
        return FollowUp::unsent(op, request, this);
    const QString proxyKey
        = keyOf(proxyFactory()->queryProxy(QNetworkProxyQuery(request.url())).value(0));
    QNetworkReply *reply = QNetworkAccessManager::createRequest(op, request, outgoingData);
    if (!reply)
        return reply;
    RequestTimeLimit::watch(reply);
    FollowUp::watch(reply);
    BodyLimit::watch(reply, BodyLimit::capOf(request));
    connect(reply, &QNetworkReply::finished, reply, [reply] { RequestOutcomes::tell(reply); });
    if (!proxyKey.isEmpty()) {
        reply->setProperty(kProxyKeyProperty, proxyKey);
        // An answer from the far side: the proxy took what it was given.
        connect(reply, &QNetworkReply::finished, this, [reply, proxyKey] {
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            if (!status.isValid() || status.toInt() == 407)
                return;
            QMutexLocker locker(&s_askedMutex);
            s_asked.remove(proxyKey);
        });
    }
    emit sent(reply);
    return reply;
}
