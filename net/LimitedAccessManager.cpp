#include "LimitedAccessManager.h"

#include "BodyLimit.h"
#include "FollowUp.h"
#include "RequestOutcomes.h"
#include "RequestTimeLimit.h"
#include "ServerHosts.h"

#include <QAtomicInt>
#include <QAuthenticator>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QSet>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

namespace {

const char kProxyKeyProperty[] = "toraviProxyKey";
const char kCredentialsRefusedProperty[] = "toraviProxyCredentialsRefused";
const char kSchemeUnsupportedProperty[] = "toraviProxySchemeUnsupported";
const char kFarSideFailedProperty[] = "toraviProxyFarSideFailed";
const QByteArray kProxyAuthorization = QByteArrayLiteral("Proxy-Authorization");

// Proxies that asked for a password and have carried no answer since, by "host:port".
QMutex s_askedMutex;
QSet<QString> s_asked;

// How long Qt's network thread is given to carry out the end of a reply that ended without an
// answer.
constexpr int kEndGraceMs = 1000;

// How long a proxy is given to say how it asks for a password.
constexpr int kProbeLimitMs = 30000;

// Counts the changes of the program's proxy.
QAtomicInt s_proxyGeneration {0};

// How a proxy asks for a password, learned once per proxy and user for the run.
enum class Scheme { Unknown, Open, Basic, Digest, Ntlm, Unsupported };

struct Learned
{
    Scheme scheme = Scheme::Unknown;
    // It keeps HTTP/1.1's connection after its 407 without saying so, and then closes it: Qt
    // answers a 407 on the connection it came on, and resending into a closed tunnel crashes Qt.
    bool closes = false;
    bool probing = false;
    QHash<QByteArray, QByteArray> challenge;
    quint32 count = 0;
};

QMutex s_learnedMutex;
QHash<QString, Learned> s_learned;

// The authenticators Qt was given the password in, and when: one that asks again at once was
// refused it.
QHash<const QAuthenticator *, qint64> s_answered;
constexpr qint64 kAskAgainMs = 30000;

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

QString learnedKey(const QNetworkProxy &proxy)
{
    return keyOf(proxy) + QLatin1Char('\n') + proxy.user();
}

bool isHttpProxy(const QNetworkProxy &proxy)
{
    return proxy.type() == QNetworkProxy::HttpProxy
        || proxy.type() == QNetworkProxy::HttpCachingProxy;
}

bool hasCredentials(const QNetworkProxy &proxy)
{
    return !proxy.user().isEmpty() || !proxy.password().isEmpty();
}

Learned learnedFor(const QString &key)
{
    QMutexLocker locker(&s_learnedMutex);
    return s_learned.value(key);
}

// Qt's words for a proxy that answered a CONNECT with something else than a tunnel or a 407
// (a 401, a 502), and for a 407 whose scheme it cannot answer.
QString qtsWordFor(const char *text)
{
    return QCoreApplication::translate("QHttpSocketEngine", text);
}

// A proxy that answers a tunnel's user name and password with something else than a 407 (a 401,
// or closing the line) leaves Qt with a code it also gives a proxy that cannot be reached at all
// (an unknown network error); only its text tells that the proxy answered.
bool refusedCredentials(const QNetworkReply *reply)
{
    switch (reply->error()) {
    case QNetworkReply::UnknownProxyError:
    case QNetworkReply::ProxyConnectionClosedError:
        return true;
    case QNetworkReply::UnknownNetworkError:
        return reply->errorString() == qtsWordFor("Error communicating with HTTP proxy");
    default:
        return false;
    }
}

// The parameters of a challenge or an answer: key=value or key="value", comma-separated.
QHash<QByteArray, QByteArray> parametersOf(const QByteArray &value)
{
    QHash<QByteArray, QByteArray> fields;
    int i = 0;
    while (i < value.size()) {
        while (i < value.size() && (value.at(i) == ' ' || value.at(i) == ','))
            ++i;
        const int equals = value.indexOf('=', i);
        if (equals < 0)
            break;
        const QByteArray key = value.mid(i, equals - i).trimmed().toLower();
        i = equals + 1;
        QByteArray text;
        if (i < value.size() && value.at(i) == '"') {
            int end = i + 1;
            while (end < value.size() && value.at(end) != '"') {
                if (value.at(end) == '\\' && end + 1 < value.size())
                    ++end;
                text += value.at(end);
                ++end;
            }
            i = end + 1;
        } else {
            const int end = value.indexOf(',', i);
            text = value.mid(i, (end < 0 ? value.size() : end) - i).trimmed();
            i = end < 0 ? value.size() : end;
        }
        fields.insert(key, text);
    }
    return fields;
}

// The scheme Qt answers of the ones a 407 offers (it takes the strongest), and the Digest
// challenge.
Scheme schemeOf(const QList<QByteArray> &challenges, QHash<QByteArray, QByteArray> *digest)
{
    Scheme chosen = Scheme::Unsupported;
    for (const QByteArray &challenge : challenges) {
        const QByteArray lower = challenge.trimmed().toLower();
        if (lower.startsWith("digest")) {
            const QHash<QByteArray, QByteArray> fields = parametersOf(challenge.trimmed().mid(6));
            const QByteArray algorithm = fields.value("algorithm").toLower();
            if (!algorithm.isEmpty() && algorithm != "md5")
                continue;
            chosen = Scheme::Digest;
            if (digest)
                *digest = fields;
        } else if (lower.startsWith("ntlm") && chosen != Scheme::Digest) {
            chosen = Scheme::Ntlm;
        } else if (lower.startsWith("basic") && chosen == Scheme::Unsupported) {
            chosen = Scheme::Basic;
        }
    }
    return chosen;
}

QByteArray md5Hex(const QByteArray &text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex();
}

QByteArray quoted(const QByteArray &text)
{
    QByteArray escaped = text;
    escaped.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + escaped + '"';
}

// A Digest answer (MD5, qop "auth" when the proxy offers it) to the challenge the proxy gave
// before, for a request of its own: a proxy that closes the connection it asked on is answered
// on the next one, which Qt cannot do.
QByteArray digestAnswer(const QString &key,
                        const QNetworkProxy &proxy,
                        const QByteArray &method,
                        const QByteArray &uri)
{
    QHash<QByteArray, QByteArray> challenge;
    quint32 count = 0;
    {
        QMutexLocker locker(&s_learnedMutex);
        Learned &learned = s_learned[key];
        challenge = learned.challenge;
        count = ++learned.count;
    }
    const QByteArray user = proxy.user().toUtf8();
    const QByteArray realm = challenge.value("realm");
    const QByteArray nonce = challenge.value("nonce");
    const QByteArray ha1 = md5Hex(user + ':' + realm + ':' + proxy.password().toUtf8());
    const QByteArray ha2 = md5Hex(method + ':' + uri);
    const bool auth = challenge.value("qop").split(',').contains("auth");
    const QByteArray nc = QByteArray::number(count, 16).rightJustified(8, '0');
    const QByteArray cnonce
        = QByteArray::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0');
    const QByteArray response = auth
        ? md5Hex(ha1 + ':' + nonce + ':' + nc + ':' + cnonce + ":auth:" + ha2)
        : md5Hex(ha1 + ':' + nonce + ':' + ha2);
    QByteArray answer = "Digest username=" + quoted(user) + ", realm=" + quoted(realm)
        + ", nonce=" + quoted(nonce) + ", uri=" + quoted(uri) + ", response=" + quoted(response)
        + ", algorithm=MD5";
    if (challenge.contains("opaque"))
        answer += ", opaque=" + quoted(challenge.value("opaque"));
    if (auth)
        answer += ", qop=auth, nc=" + nc + ", cnonce=" + quoted(cnonce);
    return answer;
}

QByteArray verbOf(QNetworkAccessManager::Operation op, const QNetworkRequest &request)
{
    switch (op) {
    case QNetworkAccessManager::HeadOperation:
        return "HEAD";
    case QNetworkAccessManager::PutOperation:
        return "PUT";
    case QNetworkAccessManager::PostOperation:
        return "POST";
    case QNetworkAccessManager::DeleteOperation:
        return "DELETE";
    case QNetworkAccessManager::CustomOperation:
        return request.attribute(QNetworkRequest::CustomVerbAttribute).toByteArray();
    default:
        return "GET";
    }
}

// "host:port" of the far side a tunnel to url opens.
QByteArray authorityOf(const QUrl &url)
{
    const int port = url.port(url.scheme() == QLatin1String("http") ? 80 : 443);
    return url.host(QUrl::FullyEncoded).toLatin1() + ':' + QByteArray::number(port);
}

// The thread that asks proxies how they want a password: it answers while the thread that sent
// a request is busy, and blocks nobody.
QObject *probeHome()
{
    static QObject *home = [] {
        auto *thread = new QThread;
        thread->setObjectName(QStringLiteral("proxy probe"));
        auto *anchor = new QObject;
        anchor->moveToThread(thread);
        thread->start();
        qAddPostRoutine([] {
            QThread *running = probeHome()->thread();
            running->quit();
            running->wait();
        });
        return anchor;
    }();
    return home;
}

// One CONNECT without credentials to learn the proxy's scheme from its 407; when the 407 says
// nothing of closing (Qt then answers on the same connection), a second one shows whether the
// proxy keeps the connection as it let Qt believe.
void probe(const QNetworkProxy &proxy, const QString &key, const QByteArray &target)
{
    {
        QMutexLocker locker(&s_learnedMutex);
        Learned &learned = s_learned[key];
        if (learned.probing || learned.scheme != Scheme::Unknown)
            return;
        learned.probing = true;
    }
    const QString host = proxy.hostName();
    const quint16 port = proxy.port();
    QMetaObject::invokeMethod(probeHome(), [host, port, key, target] {
        auto *socket = new QTcpSocket;
        socket->setProxy(QNetworkProxy::NoProxy);
        const QByteArray head = "CONNECT " + target + " HTTP/1.1\r\nHost: " + target
            + "\r\nUser-Agent: ToraviAssist proxy check\r\nProxy-Connection: keep-alive\r\n\r\n";
        auto buffer = std::make_shared<QByteArray>();
        auto result = std::make_shared<Learned>();
        // 0: waiting for the first answer, 1: for the answer on the same connection, 2: done.
        auto step = std::make_shared<int>(0);
        const auto finish = [socket, key, result, step](bool learned) {
            if (*step == 2)
                return;
            *step = 2;
            {
                QMutexLocker locker(&s_learnedMutex);
                Learned &entry = s_learned[key];
                entry.probing = false;
                if (learned) {
                    entry.scheme = result->scheme;
                    entry.closes = result->closes;
                    entry.challenge = result->challenge;
                    entry.count = 0;
                }
            }
            // Connections made before carry no answer: each manager drops them when it can.
            if (learned)
                s_proxyGeneration.fetchAndAddOrdered(1);
            socket->disconnect();
            socket->abort();
            socket->deleteLater();
        };
        QObject::connect(
            socket, &QTcpSocket::connected, socket, [socket, head] { socket->write(head); });
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [=] {
            *buffer += socket->readAll();
            if (*step == 1) {
                if (buffer->contains("\r\n")) {
                    result->closes = false;
                    finish(true);
                }
                return;
            }
            const int end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            const QList<QByteArray> status = lines.value(0).trimmed().split(' ');
            if (status.value(1) != "407") {
                result->scheme = Scheme::Open;
                finish(true);
                return;
            }
            QList<QByteArray> challenges;
            QByteArray connection;
            QByteArray proxyConnection;
            int length = 0;
            for (const QByteArray &line : lines.mid(1)) {
                const int colon = line.indexOf(':');
                const QByteArray name = line.left(colon).trimmed().toLower();
                const QByteArray value = line.mid(colon + 1).trimmed();
                if (name == "proxy-authenticate")
                    challenges << value;
                else if (name == "connection")
                    connection = value;
                else if (name == "proxy-connection")
                    proxyConnection = value;
                else if (name == "content-length")
                    length = value.toInt();
            }
            result->scheme = schemeOf(challenges, &result->challenge);
            // Qt's own reading of whether the proxy closes after its 407.
            const QByteArray said = proxyConnection.isEmpty() ? connection : proxyConnection;
            const bool saysClose = said == "close"
                || (said.compare("keep-alive", Qt::CaseInsensitive) != 0
                    && status.value(0) <= "HTTP/1.0");
            if (saysClose || result->scheme == Scheme::Unsupported) {
                finish(true);
                return;
            }
            if (buffer->size() < end + 4 + length)
                return;
            buffer->clear();
            *step = 1;
            socket->write(head);
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [result, step, finish] {
            result->closes = *step == 1;
            finish(*step == 1);
        });
        QObject::connect(socket, &QAbstractSocket::errorOccurred, socket, [result, step, finish] {
            result->closes = *step == 1;
            finish(*step == 1);
        });
        QTimer::singleShot(kProbeLimitMs, socket, [result, step, finish] {
            result->closes = *step == 1;
            finish(*step == 1);
        });
        socket->connectToHost(host, port);
    });
}

// What a proxy's 407 asked for, when no client can answer it: Qt's word for a tunnel, the
// answer's own head for a plain request.
bool unsupportedScheme(const QNetworkReply *reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return reply->error() == QNetworkReply::UnknownNetworkError
            && reply->errorString()
            == qtsWordFor("Error parsing authentication request from proxy");
    if (status.toInt() != 407)
        return false;
    QList<QByteArray> challenges;
    for (const QNetworkReply::RawHeaderPair &pair : reply->rawHeaderPairs()) {
        if (pair.first.compare("Proxy-Authenticate", Qt::CaseInsensitive) == 0)
            challenges += pair.second.split('\n');
    }
    return !challenges.isEmpty() && schemeOf(challenges, nullptr) == Scheme::Unsupported;
}

// Whether the proxy is being asked how it wants the password.
bool beingLearned(const QString &key)
{
    QMutexLocker locker(&s_learnedMutex);
    const auto learned = s_learned.constFind(key);
    return learned != s_learned.cend() && learned->probing;
}

// Calls then() on context's thread once the proxy of key is no longer being asked how it wants
// the password (it answered, or the question ended by its own limit); dropped with context.
void whenAnswered(const QString &key, QObject *context, std::function<void()> then)
{
    auto *poll = new QTimer(context);
    poll->setInterval(10);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(poll, &QTimer::timeout, context, [poll, key, clock, then] {
        if (beingLearned(key) && !clock.hasExpired(kProbeLimitMs))
            return;
        poll->stop();
        poll->deleteLater();
        then();
    });
    poll->start();
}

} // namespace

// The proxy Qt would choose (the manager's own, else the program's), with the user name and
// password as the proxy asks for them: Basic in the head of the request that opens the way
// through it (Qt sends a proxy's raw headers with its CONNECT), Digest or NTLM answered by Qt on
// the proxy's 407, nothing before the proxy's way of asking is known. A SOCKS proxy keeps them:
// its handshake asks for them up front.
class SendingProxyFactory : public QNetworkProxyFactory
{
public:
    explicit SendingProxyFactory(LimitedAccessManager *manager)
        : m_manager(manager)
    { }

    QList<QNetworkProxy> chosen(const QNetworkProxyQuery &query) const
    {
        if (m_manager->m_fixed.type() != QNetworkProxy::DefaultProxy)
            return {m_manager->m_fixed};
        return QNetworkProxyFactory::proxyForQuery(query);
    }

    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        QList<QNetworkProxy> proxies = chosen(query);
        for (QNetworkProxy &proxy : proxies)
            proxy = LimitedAccessManager::sendingCredentials(proxy, query.url());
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

QNetworkProxy LimitedAccessManager::sendingCredentials(QNetworkProxy proxy, const QUrl &to)
{
    if (!isHttpProxy(proxy))
        return proxy;
    const QNetworkProxy saved = proxy;
    proxy.setUser(QString());
    proxy.setPassword(QString());
    if (!hasCredentials(saved))
        return proxy;
    const QString key = learnedKey(saved);
    const Learned learned = learnedFor(key);
    switch (learned.scheme) {
    case Scheme::Basic: {
        const QByteArray pair = (saved.user() + QLatin1Char(':') + saved.password()).toUtf8();
        proxy.setRawHeader(kProxyAuthorization, "Basic " + pair.toBase64());
        break;
    }
    case Scheme::Digest:
    case Scheme::Ntlm:
        if (!learned.closes)
            return saved;
        if (learned.scheme == Scheme::Digest && to.isValid())
            proxy.setRawHeader(kProxyAuthorization,
                               digestAnswer(key, saved, "CONNECT", authorityOf(to)));
        break;
    case Scheme::Unknown: {
        // A tunnel to 443, which proxies let through where they let any.
        QUrl target = to.isValid()
            ? to
            : QUrl(ServerHosts::productionOrigin(ServerHosts::MerchantPlatform));
        target.setPort(443);
        probe(saved, key, authorityOf(target));
        break;
    }
    case Scheme::Open:
    case Scheme::Unsupported:
        break;
    }
    return proxy;
}

void LimitedAccessManager::proxyChanged()
{
    s_proxyGeneration.fetchAndAddOrdered(1);
}

QNetworkProxy LimitedAccessManager::savedProxy(const QNetworkProxy &sent) const
{
    const QString key = keyOf(sent);
    if (isHttpProxy(m_fixed) && keyOf(m_fixed) == key)
        return m_fixed;
    const QNetworkProxy inForce = QNetworkProxy::applicationProxy();
    if (isHttpProxy(inForce) && keyOf(inForce) == key)
        return inForce;
    return sent;
}

void LimitedAccessManager::answerProxy(const QNetworkProxy &proxy, QAuthenticator *authenticator)
{
    {
        QMutexLocker locker(&s_askedMutex);
        s_asked.insert(keyOf(proxy));
    }
    // The user name and password in force went with the request, or Qt answered with them: a
    // 407 refuses them (or asks for some when none are saved). The empty answer ends the
    // request at once.
    const QNetworkProxy saved = savedProxy(proxy);
    if (!hasCredentials(saved) || !proxy.user().isEmpty())
        return;
    const QString key = learnedKey(saved);
    QMutexLocker locker(&s_learnedMutex);
    Learned &learned = s_learned[key];
    if (proxy.hasRawHeader(kProxyAuthorization)) {
        // A Digest nonce the proxy no longer takes is asked for anew before the next request.
        if (learned.scheme == Scheme::Digest)
            learned = Learned();
        return;
    }
    // Sent without an answer, before the proxy's way of asking was known or on a connection
    // made then: once it is known, and Qt may answer on the connection the 407 came on, the
    // request goes on with the answer (a 407 reached no server). Asked again at once, Qt's
    // answer was refused.
    const bool answerable = learned.scheme == Scheme::Basic || learned.scheme == Scheme::Digest
        || learned.scheme == Scheme::Ntlm;
    if (learned.scheme == Scheme::Open)
        learned = Learned();
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    const qint64 now = clock.elapsed();
    const auto answeredAt = s_answered.constFind(authenticator);
    const bool askedAgain = answeredAt != s_answered.cend() && now - *answeredAt < kAskAgainMs;
    for (auto entry = s_answered.begin(); entry != s_answered.end();) {
        if (entry.key() == authenticator || now - *entry >= kAskAgainMs)
            entry = s_answered.erase(entry);
        else
            ++entry;
    }
    if (!answerable || learned.closes || askedAgain)
        return;
    s_answered.insert(authenticator, now);
    authenticator->setUser(saved.user());
    authenticator->setPassword(saved.password());
}

bool LimitedAccessManager::proxyRefused(const QNetworkReply *reply)
{
    const QString key = reply ? reply->property(kProxyKeyProperty).toString() : QString();
    if (key.isEmpty() || reply->property(kSchemeUnsupportedProperty).toBool()
        || reply->property(kFarSideFailedProperty).toBool())
        return false;
    if (reply->property(kCredentialsRefusedProperty).toBool())
        return true;
    QMutexLocker locker(&s_askedMutex);
    return s_asked.contains(key);
}

void LimitedAccessManager::afterSchemeLearned(const QNetworkProxy &proxy,
                                              const QUrl &to,
                                              QObject *context,
                                              std::function<void()> then)
{
    // Asks the proxy, if nobody did yet.
    sendingCredentials(proxy, to);
    if (!isHttpProxy(proxy) || !hasCredentials(proxy) || !beingLearned(learnedKey(proxy))) {
        then();
        return;
    }
    whenAnswered(learnedKey(proxy), context, std::move(then));
}

bool LimitedAccessManager::schemeKnown(const QNetworkProxy &proxy)
{
    return !isHttpProxy(proxy) || !hasCredentials(proxy)
        || learnedFor(learnedKey(proxy)).scheme != Scheme::Unknown;
}

bool LimitedAccessManager::proxySchemeUnsupported(const QNetworkReply *reply)
{
    return reply && reply->property(kSchemeUnsupportedProperty).toBool();
}

void LimitedAccessManager::dropOldConnections()
{
    // Qt keeps each connection with the proxy head it was made with, and a tunnel goes on past
    // a password the proxy would refuse now; it also keeps the answers it gave to a 407. Dropping
    // them ends Qt's network thread, which would strand (or crash) the replies still in it: a
    // manager drops them at its first request after the change that finds none of its requests
    // busy, never from a reply's signal.
    const int generation = s_proxyGeneration.loadAcquire();
    if (generation != m_proxyGeneration) {
        m_proxyGeneration = generation;
        m_dropWhenIdle = true;
    }
    if (m_dropWhenIdle && m_busy == 0) {
        m_dropWhenIdle = false;
        clearAccessCache();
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
    const QNetworkProxyQuery query(request.url());
    const QNetworkProxy chosen
        = static_cast<SendingProxyFactory *>(proxyFactory())->chosen(query).value(0);
    const QNetworkProxy proxy = sendingCredentials(chosen, request.url());
    const QString proxyKey = keyOf(proxy);
    QNetworkRequest outgoing = request;
    // A plain request goes to the proxy as it is, and carries the proxy's head itself.
    if (isHttpProxy(proxy) && request.url().scheme() == QLatin1String("http")
        && proxy.hasRawHeader(kProxyAuthorization)) {
        QByteArray answer = proxy.rawHeader(kProxyAuthorization);
        if (answer.startsWith("Digest ")) {
            QUrl target = request.url();
            if (target.path().isEmpty())
                target.setPath(QStringLiteral("/"));
            const QByteArray method = verbOf(op, request);
            answer = digestAnswer(learnedKey(chosen),
                                  chosen,
                                  method,
                                  target.toEncoded(QUrl::RemoveUserInfo | QUrl::RemoveFragment));
        }
        outgoing.setRawHeader(kProxyAuthorization, answer);
    }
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
        // Saved, they went with the request or answered its 407.
        const bool credentials = hasCredentials(chosen);
        const QString learned = learnedKey(chosen);
        // An answer from the far side: the proxy took what it was given.
        connect(reply, &QNetworkReply::finished, this, [reply, proxyKey, learned, credentials] {
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            const Learned known = learnedFor(learned);
            const bool atTheProxy = !status.isValid() || status.toInt() == 407;
            if (reply->error() != QNetworkReply::NoError && atTheProxy
                && (unsupportedScheme(reply) || known.scheme == Scheme::Unsupported
                    || (known.scheme == Scheme::Ntlm && known.closes)))
                reply->setProperty(kSchemeUnsupportedProperty, true);
            else if (!status.isValid() && credentials && refusedCredentials(reply)) {
                // A Digest or NTLM answer the proxy refuses comes back as a 407: any other
                // answer to it (a 502) is the proxy failing to reach the far side.
                const bool answered
                    = known.scheme == Scheme::Digest || known.scheme == Scheme::Ntlm;
                reply->setProperty(answered ? kFarSideFailedProperty : kCredentialsRefusedProperty,
                                   true);
            }
            if (atTheProxy)
                return;
            QMutexLocker locker(&s_askedMutex);
            s_asked.remove(proxyKey);
        });
    }
    emit sent(reply);
    return reply;
}
