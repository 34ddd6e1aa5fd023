#include "LimitedAccessManager.h"

#include "BodyLimit.h"
#include "FollowUp.h"
#include "RequestOutcomes.h"
#include "RequestTimeLimit.h"

#include <QAtomicInt>
#include <QAuthenticator>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QSet>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace {

const char kProxyKeyProperty[] = "toraviProxyKey";
const char kCredentialsRefusedProperty[] = "toraviProxyCredentialsRefused";
const QByteArray kProxyAuthorization = QByteArrayLiteral("Proxy-Authorization");

// Proxies that asked for a password and have carried no answer since, by "host:port".
QMutex s_askedMutex;
QSet<QString> s_asked;

// How long Qt's network thread is given to carry out the end of a reply that ended without an
// answer.
constexpr int kEndGraceMs = 1000;

// Counts the changes of the program's proxy.
QAtomicInt s_proxyGeneration {0};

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

// A proxy that answers a tunnel's user name and password with something else than a 407 (a 401,
// or closing the line) leaves Qt with a code it also gives a proxy that cannot be reached at all
// (an unknown network error): a proxy that takes a connection now is one that was reached.
bool refusedCredentials(const QNetworkReply *reply, const QNetworkProxy &proxy)
{
    switch (reply->error()) {
    case QNetworkReply::UnknownProxyError:
    case QNetworkReply::ProxyConnectionClosedError:
        return true;
    case QNetworkReply::UnknownNetworkError: {
        QTcpSocket probe;
        probe.setProxy(QNetworkProxy::NoProxy);
        probe.connectToHost(proxy.hostName(), proxy.port());
        return probe.waitForConnected(1000);
    }
    default:
        return false;
    }
}

bool isHttpProxy(const QNetworkProxy &proxy)
{
    return proxy.type() == QNetworkProxy::HttpProxy
        || proxy.type() == QNetworkProxy::HttpCachingProxy;
}

} // namespace

// The proxy Qt would choose (the manager's own, else the program's), its user name and password
// moved into the head of the request that opens the way through it: Qt sends a proxy's raw
// headers with its CONNECT. A SOCKS proxy keeps them: its handshake asks for them up front.
class SendingProxyFactory : public QNetworkProxyFactory
{
public:
    explicit SendingProxyFactory(LimitedAccessManager *manager)
        : m_manager(manager)
    { }

    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        QList<QNetworkProxy> proxies;
        if (m_manager->m_fixed.type() != QNetworkProxy::DefaultProxy)
            proxies << m_manager->m_fixed;
        else
            proxies = QNetworkProxyFactory::proxyForQuery(query);
        for (QNetworkProxy &proxy : proxies)
            proxy = LimitedAccessManager::sendingCredentials(proxy);
        return proxies;
    }

private:
    LimitedAccessManager *m_manager;
};

LimitedAccessManager::LimitedAccessManager(QObject *parent)
    : QNetworkAccessManager(parent)
    , m_proxyGeneration(s_proxyGeneration.loadAcquire())
{
    setProxyFactory(new SendingProxyFactory(this));
    connect(this,
            &QNetworkAccessManager::proxyAuthenticationRequired,
            this,
            &LimitedAccessManager::answerProxy);
}

QNetworkProxy LimitedAccessManager::sendingCredentials(QNetworkProxy proxy)
{
    if (!isHttpProxy(proxy))
        return proxy;
    if (!proxy.user().isEmpty() || !proxy.password().isEmpty()) {
        const QByteArray pair = (proxy.user() + QLatin1Char(':') + proxy.password()).toUtf8();
        proxy.setRawHeader(kProxyAuthorization, "Basic " + pair.toBase64());
    }
    proxy.setUser(QString());
    proxy.setPassword(QString());
    return proxy;
}

void LimitedAccessManager::proxyChanged()
{
    s_proxyGeneration.fetchAndAddOrdered(1);
}

void LimitedAccessManager::answerProxy(const QNetworkProxy &proxy, QAuthenticator *authenticator)
{
    Q_UNUSED(authenticator)
    // The user name and password in force went with the request: a 407 refuses them (or asks
    // for some when none are saved). The empty answer ends the request at once.
    QMutexLocker locker(&s_askedMutex);
    s_asked.insert(keyOf(proxy));
}

bool LimitedAccessManager::proxyRefused(const QNetworkReply *reply)
{
    const QString key = reply ? reply->property(kProxyKeyProperty).toString() : QString();
    if (key.isEmpty())
        return false;
    if (reply->property(kCredentialsRefusedProperty).toBool())
        return true;
    QMutexLocker locker(&s_askedMutex);
    return s_asked.contains(key);
}

void LimitedAccessManager::dropOldConnections()
{
    // Qt keeps each connection with the proxy head it was made with, and a tunnel goes on past
    // a password the proxy would refuse now. Dropping them ends Qt's network thread, which
    // would strand (or crash) the replies still in it: a manager drops them at its first
    // request after the change that finds none of its requests busy, never from a reply's
    // signal.
    const int generation = s_proxyGeneration.loadAcquire();
    if (generation != m_proxyGeneration) {
        m_proxyGeneration = generation;
        m_dropWhenIdle = true;
    }
    if (m_dropWhenIdle && m_busy == 0) {
        m_dropWhenIdle = false;
        clearConnectionCache();
    }
}

QNetworkReply *LimitedAccessManager::createRequest(Operation op,
                                                   const QNetworkRequest &request,
                                                   QIODevice *outgoingData)
{
    // setProxy() drops the factory: its proxy is taken over, so that it is sent all the same.
    if (!proxyFactory()) {
        m_fixed = proxy();
        setProxyFactory(new SendingProxyFactory(this));
    }
    // A follow-up gets only what is left of its road's wait: nothing while the host is silent.
    if (FollowUp::isMarked(request) && FollowUp::heldBack(request.url()))
        return FollowUp::unsent(op, request, this);
    dropOldConnections();
    const QNetworkProxy proxy
        = proxyFactory()->queryProxy(QNetworkProxyQuery(request.url())).value(0);
    const QString proxyKey = keyOf(proxy);
    QNetworkRequest outgoing = request;
    // A plain request goes to the proxy as it is, and carries the proxy's head itself.
    if (isHttpProxy(proxy) && request.url().scheme() == QLatin1String("http")
        && proxy.hasRawHeader(kProxyAuthorization))
        outgoing.setRawHeader(kProxyAuthorization, proxy.rawHeader(kProxyAuthorization));
    QNetworkReply *reply = QNetworkAccessManager::createRequest(op, outgoing, outgoingData);
    if (!reply)
        return reply;
    // Busy until it finished, and one that ended without an answer (an abort, a time-out, a
    // failed connection) a moment longer: Qt's network thread carries out its end after it
    // finished, and ending that thread under it crashes.
    ++m_busy;
    auto counted = std::make_shared<bool>(true);
    const auto done = [this, counted] {
        if (!*counted)
            return;
        *counted = false;
        --m_busy;
    };
    connect(reply, &QNetworkReply::finished, this, [this, reply, done] {
        const bool answered = reply->error() == QNetworkReply::NoError
            || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        if (answered)
            done();
        else
            QTimer::singleShot(kEndGraceMs, this, done);
    });
    connect(reply, &QObject::destroyed, this, done);
    RequestTimeLimit::watch(reply);
    FollowUp::watch(reply);
    BodyLimit::watch(reply, BodyLimit::capOf(request));
    connect(reply, &QNetworkReply::finished, reply, [reply] { RequestOutcomes::tell(reply); });
    if (!proxyKey.isEmpty()) {
        reply->setProperty(kProxyKeyProperty, proxyKey);
        const bool credentials = proxy.hasRawHeader(kProxyAuthorization);
        // An answer from the far side: the proxy took what it was given.
        connect(reply, &QNetworkReply::finished, this, [reply, proxyKey, proxy, credentials] {
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            if (!status.isValid() && credentials && refusedCredentials(reply, proxy))
                reply->setProperty(kCredentialsRefusedProperty, true);
            if (!status.isValid() || status.toInt() == 407)
                return;
            QMutexLocker locker(&s_askedMutex);
            s_asked.remove(proxyKey);
        });
    }
    emit sent(reply);
    return reply;
}
