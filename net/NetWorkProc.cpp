/*
 * Sends the client's HTTP requests through one LimitedAccessManager and sorts every finished reply
 * in requestFinished. A request is prepared with the common headers, its host is resolved, and the
 * send methods hand it to SendOnce. Failures go out as signals and to DataDistribute; successes
 * refresh the cookies first, then go to finished() before login or to httpProc for a keyed or
 * logged-in request, which follows redirects and dispatches bodies. The cookie jar and the copy in
 * m_loginCookies are kept in step, with modify_mutex guarding the copy.
 */
#include "NetWorkProc.h"

#include "APIHepler.h"
#include "BodyLimit.h"
#include "DataDistribute.h"
#include "LimitedAccessManager.h"
#include "NetworkCookie.h"
#include "ProxyFailure.h"
#include "RequestOutcomes.h"
#include "SendOnce.h"
#include "ServerHosts.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/LogMask.h"
#include "app/MacSystemInfo.h"

#include <QDebug>
#include <QMetaType>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <algorithm>

namespace {

// Called with the account name and the token to use; its result decides whether add_ids_r_me sets
// a cookie. May be empty, in which case the passed token is used.
NetWorkProc::RememberedLoginReader g_rememberedLogin;

// Set by every failed reply, cleared by the next logged-in success.
bool net_err_flag = false;

NetWorkProc *s_instance = nullptr;

static_assert(NetWorkProc::MaxAnswerBytes == BodyLimit::DefaultCap,
              "an answer of the client is held to the manager's default cap");

// Dynamic property holding how many redirects led to a reply. A reply without it reads as 0, so a
// first request needs no setup.
const char kHopsProperty[] = "toraviRedirectHops";

// Picks the errors that requestFinished reports with the server's own reason phrase. A 404 arrives
// as ContentNotFoundError and gives true; a 502 arrives as UnknownServerError and gives false, so
// it takes the general failure branch.
bool isServerSideError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ContentGoneError:
    case QNetworkReply::InternalServerError:
    case QNetworkReply::ServiceUnavailableError:
        return true;
    default:
        return false;
    }
}

// Qt's error text quotes the whole address, query included.
QString maskedError(QNetworkReply *reply)
{
    QString text = reply->errorString();
    const QString masked = LogMask::maskUrl(reply->url());
    // Both spellings are replaced because an address with escaped characters reads differently
    // encoded and decoded; replacing one alone could leave the query in the log.
    text.replace(reply->url().toString(QUrl::FullyEncoded), masked);
    text.replace(reply->url().toString(), masked);
    return text;
}

// The last match wins, so of two cookies with one name and the values "a" and "b" in that order
// the result is "b". Without a match the result is a null string.
QString lastValue(const QList<QNetworkCookie> &cookies, const QByteArray &name)
{
    QString value;
    for (const QNetworkCookie &cookie : cookies) {
        if (cookie.name() == name)
            value = QString::fromUtf8(cookie.value());
    }
    return value;
}

} // namespace

QMutex NetWorkProc::mutex;
// Guards m_loginCookies and m_loginAccount. It is not recursive: a method that takes it must not
// be called while it is held, and no signal may be emitted under it whose slot could ask for a
// cookie.
QMutex NetWorkProc::modify_mutex;
QMutex NetWorkProc::logon_mutex;
// Atomic because it is read without a lock throughout, also from worker threads by way of
// getFormatCookie.
std::atomic<bool> NetWorkProc::is_logged {false};

NetWorkProc *NetWorkProc::getInstance()
{
    // Keeps two threads from each creating an instance. The thread of the first caller becomes the
    // one this object and its manager belong to, so that call should come from the thread meant to
    // run the requests.
    QMutexLocker locker(&mutex);
    if (!s_instance)
        s_instance = new NetWorkProc;
    return s_instance;
}

NetWorkProc::NetWorkProc()
{
    // Queued signals can carry only registered types, so this comes before any connection that
    // passes requests or replies across threads.
    qRegisterMetaType<QNetworkRequest>("QNetworkRequest");
    qRegisterMetaType<QNetworkReply *>("QNetworkReply*");

    // Nothing fills its version table: "clientOsVer" goes out empty.
    m_systemInfo = std::make_unique<MacSystemInfo>();
    m_manager = new LimitedAccessManager(this);
    m_jar = new NetworkCookie(this);
    connect(m_manager, &QNetworkAccessManager::finished, this, &NetWorkProc::requestFinished);
    // The manager takes ownership of the jar here; m_jar remains a plain pointer to it.
    m_manager->setCookieJar(m_jar);
    m_distribute = DataDistribute::getInstance();
    connect(m_distribute, &DataDistribute::netErrWithUrl, this, &NetWorkProc::netErrWithUrl);
    connect(this, &NetWorkProc::connectErr, m_distribute, &DataDistribute::connectErr);
    setImei();
    // The online state follows every request's end, whichever road and manager sent it.
    RequestOutcomes *outcomes = RequestOutcomes::instance();
    // The flag is raised whether or not somebody is logged in, but connectErr(1) goes out only
    // when logged in. A failure before login thus shows up later as connectErr(0) at the first
    // answer after login.
    connect(outcomes, &RequestOutcomes::networkFailed, this, [this] {
        net_err_flag = true;
        if (is_logged)
            emit connectErr(1);
    });
    connect(outcomes, &RequestOutcomes::serverAnswered, this, [this] {
        if (!is_logged)
            return;
        // Only the first answer after a failure emits connectErr(0); later ones find the flag down
        // and stay silent.
        if (net_err_flag)
            emit connectErr(0);
        net_err_flag = false;
    });
    // The routed road of the shared helpers; the status flag stays with them.
    CommonMethod *method = CommonMethod::getInstance();
    connect(method, &CommonMethod::HttpGet, this, [this](const QNetworkRequest &request, bool) {
        HttpGet(request);
    });
    connect(method,
            &CommonMethod::HttpPost,
            this,
            [this](const QNetworkRequest &request, const QByteArray &data, bool) {
                HttpPost(request, data);
            });
}

// The body kind decides only the content type; address and common headers are the same for all
// three. A value outside the enum would leave the request untouched.
void NetWorkProc::prepare(QNetworkRequest &request, const QUrl &url, BodyKind kind)
{
    switch (kind) {
    case FormBody:
        InitHttpRequest(request, url);
        break;
    case JsonBody:
        InitHttpRequestPost(request, url);
        break;
    case BinaryBody:
        InitHttpRequestBinary(request, url);
        break;
    }
}

QNetworkReply *NetWorkProc::sendGet(const QNetworkRequest &request)
{
    return HttpGetR(request);
}

QNetworkReply *NetWorkProc::sendPost(const QNetworkRequest &request, const QByteArray &body)
{
    return HttpPostR(request, body, false);
}

// The same key requestFinished looks up with hasMatch, so a caller that registers under it gets
// the answer of exactly this reply.
QString NetWorkProc::replyKey(QNetworkReply *reply) const
{
    return DataDistribute::replyKey(reply);
}

QByteArray NetWorkProc::fetch(const QString &url, QByteArray &errorBody)
{
    return APIHepler::get(url, errorBody, 1);
}

NetWorkProc::~NetWorkProc() = default;

void NetWorkProc::initRequest(QNetworkRequest &request,
                              const QUrl &url,
                              const QByteArray &contentType)
{
    // A request built by prepare() and sent by sendGet() or sendPost() is resolved here and once
    // more on sending, so ServerHosts::resolve has to accept an address it has already resolved.
    request.setUrl(ServerHosts::resolve(url));
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    initCommonHeader(request);
}

void NetWorkProc::InitHttpRequest(QNetworkRequest &request, const QUrl &url)
{
    initRequest(request, url, QByteArrayLiteral("application/x-www-form-urlencoded"));
}

void NetWorkProc::InitHttpRequestPost(QNetworkRequest &request, const QUrl &url)
{
    initRequest(request, url, QByteArrayLiteral("application/json"));
}

void NetWorkProc::InitHttpRequestBinary(QNetworkRequest &request, const QUrl &url)
{
    initRequest(request, url, QByteArrayLiteral("multipart/form-data"));
}

void NetWorkProc::initCommonHeader(QNetworkRequest &request)
{
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("ZiVeruzivoZaZizovu"));
    request.setRawHeader("appVer", CommonData::getInstance()->getSystermInfo().toUtf8());
    request.setRawHeader("clientBrand", "Vesmor");
    request.setRawHeader("clientOs", "pc");
    request.setRawHeader("appName", "zorp");
    // Empty on every system, and still sent: a null value would drop the header.
    const QByteArray osVersion = m_systemInfo->getSystemVersionInfo().toUtf8();
    request.setRawHeader("clientOsVer", osVersion.isNull() ? QByteArray("") : osVersion);
    request.setRawHeader("imei", m_imei.toLatin1());
    request.setRawHeader("isp", m_imei.toLatin1());
    request.setRawHeader("netType", "wifi");
    request.setRawHeader("userName", "UnKnown");
    request.setRawHeader("userNo", "UnKnown");
    request.setRawHeader("operSys", "mac");
}

// The caller gets the reply only through netDownloadReply, and only when is_ret_status is set. In
// either case the reply ends in requestFinished, which decides about its release.
void NetWorkProc::HttpGet(QNetworkRequest request, bool is_ret_status)
{
    request.setUrl(ServerHosts::resolve(request.url()));
    QNetworkReply *reply = SendOnce::get(m_manager, request);
    if (is_ret_status)
        emit netDownloadReply(reply);
}

void NetWorkProc::HttpPost(QNetworkRequest request, QByteArray byte_array, bool is_ret_status)
{
    request.setUrl(ServerHosts::resolve(request.url()));
    QNetworkReply *reply = SendOnce::post(m_manager, request, byte_array);
    if (is_ret_status)
        emit netUploadReply(reply);
}

// Hands the reply back at once, so the caller can register its key before the event loop delivers
// the end of the request.
QNetworkReply *NetWorkProc::HttpGetR(QNetworkRequest request)
{
    request.setUrl(ServerHosts::resolve(request.url()));
    QNetworkReply *reply = SendOnce::get(m_manager, request);
    return reply;
}

QNetworkReply *
NetWorkProc::HttpPostR(QNetworkRequest request, QByteArray byte_array, bool is_ret_status)
{
    Q_UNUSED(is_ret_status)
    request.setUrl(ServerHosts::resolve(request.url()));
    QNetworkReply *reply = SendOnce::post(m_manager, request, byte_array);
    return reply;
}

// Qt drops its cached connections and authentication data here, so later requests connect anew.
// The cookies are not touched.
void NetWorkProc::clearAccessCache()
{
    m_manager->clearAccessCache();
}

// Names only, for the log: the values include login tokens and must not be written out.
QString NetWorkProc::cookieNames(const QList<QNetworkCookie> &cookies) const
{
    QStringList names;
    for (const QNetworkCookie &cookie : cookies)
        names << QString::fromUtf8(cookie.name());
    return names.join(QLatin1Char(' '));
}

// The order of the tests matters: the body limit first, then server errors, then other errors,
// then success. Each branch either schedules the reply's deletion or passes the reply on, so a new
// early return must do one of the two.
void NetWorkProc::requestFinished(QNetworkReply *reply)
{
    // Comes before any return, so that no finished reply escapes the proxy bookkeeping.
    ProxyFailure::note(reply);
    // Told here first, so that the online state has turned before the answer is dispatched.
    RequestOutcomes::tell(reply);
    // With no HTTP answer at all, as for a refused connection, the attribute is missing and status
    // becomes 0.
    const QNetworkReply::NetworkError error = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString key = DataDistribute::replyKey(reply);

    // A body past its limit is an answer refused here, not a fault of the network: the online
    // state stays as it is.
    if (BodyLimit::ended(reply)) {
        qDebug().noquote() << QStringLiteral("NetWorkProc::requestFinished, body over its limit")
                           << BodyLimit::received(reply) << LogMask::maskUrl(reply->url());
        m_distribute->sendNetError(reply, BodyLimit::failureText());
        reply->deleteLater();
        return;
    }

    if (isServerSideError(error)) {
        // Raised after RequestOutcomes::tell, whose signal may just have lowered it. The next
        // answer told while logged in therefore emits connectErr(0).
        net_err_flag = true;
        const QString reason
            = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        {
            // Held only for the log line, which reads m_loginCookies. The block ends before the
            // signals, since a slot calling getCookie would otherwise block on the same mutex.
            QMutexLocker locker(&modify_mutex);
            qDebug().noquote() << QStringLiteral("err_tmp: ")
                    + QStringLiteral("url %1 %2 %3")
                          .arg(LogMask::maskUrl(reply->request().url()))
                          .arg(status)
                          .arg(reason)
                    + QStringLiteral(", ") + cookieNames(m_jar->getCookies())
                    + QStringLiteral(", cookies: ") + cookieNames(m_loginCookies);
        }
        // Before login a failed update request is told with its address only, without the general
        // netErr. The test looks at the path alone: "/a/update.json" matches, "/a?x=update" does
        // not.
        if (!is_logged && reply->url().path().contains(QLatin1String("update"))) {
            emit netErrWithUrl(reply->url(), reason);
        } else {
            emit netErr(reason);
            emit netErrWithUrl(reply->url(), reason);
        }
        m_distribute->sendNetError(reply, reply->errorString());
        // Nobody else keeps a failed reply that went to the dispatcher.
        reply->deleteLater();
        return;
    }

    if (error != QNetworkReply::NoError) {
        {
            // Released before the signals below for the same reason as in the branch above.
            QMutexLocker locker(&modify_mutex);
            qDebug().noquote() << QStringLiteral("NetWorkProc::requestFinished")
                               << QStringLiteral("Have error %1 %2 %3 status = %4")
                                      .arg(maskedError(reply), QStringLiteral(" error "))
                                      .arg(int(error))
                                      .arg(status)
                    + QStringLiteral(", ") + cookieNames(m_jar->getCookies())
                    + QStringLiteral(", cookies: ") + cookieNames(m_loginCookies)
                    + QStringLiteral(", ") + LogMask::maskUrl(reply->url());
        }
        // A proxy at fault is named, with where to mend it; Qt's text only says it failed.
        const QString proxyText = ProxyFailure::text(reply);
        const QString hint = proxyText.isEmpty() ? reply->errorString() : proxyText;
        // A change that may have reached the server is told as such, whatever broke the line.
        // A proxy that refused the password sent nothing on, whatever Qt's code suggests.
        const QString failure = SendOnce::mayHaveArrived(reply) && !ProxyFailure::refused(reply)
            ? SendOnce::failureText()
            : hint;
        // Logged in, listeners of netErr get a general text unless the proxy is at fault, while
        // the dispatcher gets the precise failure, including that a change may have arrived.
        if (is_logged) {
            emit netErr(proxyText.isEmpty() ? QStringLiteral("检查本地网络连接") : proxyText);
            emit netErrWithUrl(reply->url(), hint);
            m_distribute->sendNetError(reply, failure);
            reply->deleteLater();
            return;
        }
        // A keyed requester hears its own failure; the login processor gets the rest.
        if (m_distribute->hasMatch(key)) {
            m_distribute->sendNetError(reply, failure);
            reply->deleteLater();
            return;
        }
        // The reply is not scheduled for deletion here, so it stays valid for a receiver that
        // reads it later; releasing it falls to that side.
        emit finished(reply);
        return;
    }

    // Before the answer is handed on, so that a receiver calling getCookie already sees the
    // cookies this reply brought.
    cookieProc();
    // Before login an answer nobody registered for goes out whole through finished(), redirects
    // included: httpProc would follow or dispatch it instead.
    if (!is_logged && !m_distribute->hasMatch(key)) {
        emit finished(reply);
        return;
    }
    httpProc(reply);
}

void NetWorkProc::httpProc(QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString key = DataDistribute::replyKey(reply);

    // Only 301 and 302 are followed. A 307, for example, falls through to the end, where a keyed
    // requester is told of status 307 as an error and an unkeyed one is just logged.
    if (status == 301 || status == 302) {
        const QByteArray raw = reply->rawHeader("Location");
        const QString location = QString::fromUtf8(raw.constData());
        if (!location.isEmpty()) {
            followRedirect(reply, location);
            return;
        }
        reply->deleteLater();
        if (m_distribute->hasMatch(key))
            m_distribute->sendNetError(reply, QStringLiteral("服务器跳转地址为空"));
        return;
    }

    // Deletion waits for the event loop, so the reply can still be read by the calls below. The
    // redirect branch returned earlier because followRedirect may need to keep the reply longer.
    reply->deleteLater();
    // A 200 is dispatched without looking for a key; other statuses reach the dispatcher only when
    // one is registered.
    if (status == 200) {
        m_distribute->dataProc(reply);
        return;
    }
    qDebug().noquote() << QStringLiteral("other, httpStatus; ") + QString::number(status);
    qDebug().noquote() << QStringLiteral("NetWorkProc::httpProc, reply: ")
            + LogMask::maskUrl(reply->url());
    if (!m_distribute->hasMatch(key))
        return;
    // A keyed requester must not wait for an answer that will not come.
    if (status >= 200 && status < 300)
        m_distribute->dataProc(reply);
    else
        m_distribute->sendNetError(reply, QStringLiteral("服务器返回异常状态 %1").arg(status));
}

// Continues as a GET with freshly built headers, whatever method the first request used; its body
// and any special headers are not repeated.
void NetWorkProc::followRedirect(QNetworkReply *reply, const QString &location)
{
    // With a limit of 3, the third redirect gives hops 3 and is still followed; the fourth gives 4
    // and fails. This is what ends a redirect loop.
    const int hops = reply->property(kHopsProperty).toInt() + 1;
    if (hops > MaxRedirects) {
        failRedirect(reply, QStringLiteral("服务器跳转次数过多"));
        return;
    }
    QNetworkRequest request;
    // A relative Location is taken against the address just answered: "c" after "/a/b" leads to
    // "/a/c", and "/c" leads to "/c" on the same host.
    InitHttpRequest(request, reply->url().resolved(QUrl(location)));
    QNetworkReply *next = m_manager->get(request);
    // Limit, hop count and key are all attached to the new reply before control returns to the
    // event loop, so they are in place when requestFinished sees it.
    BodyLimit::carry(reply, next);
    next->setProperty(kHopsProperty, hops);
    // Over several hops each reply becomes a child of the next, so deleting the last one frees the
    // whole chain.
    const QString key = DataDistribute::replyKey(reply);
    if (m_distribute->hasMatch(key)) {
        // The answer comes under the first key; keeping the first reply alive until then
        // keeps its address, and so the key, from being handed to another request.
        DataDistribute::carryKey(reply, next);
        reply->setParent(next);
        return;
    }
    reply->deleteLater();
}

// Does by hand what requestFinished does for a failed reply, because a redirect is no error to Qt
// and would otherwise leave the requester waiting.
void NetWorkProc::failRedirect(QNetworkReply *reply, const QString &hint)
{
    net_err_flag = true;
    qDebug().noquote() << QStringLiteral("NetWorkProc::httpProc, too many redirects: ")
            + LogMask::maskUrl(reply->url());
    emit netErr(hint);
    emit netErrWithUrl(reply->url(), hint);
    m_distribute->sendNetError(reply, hint);
    reply->deleteLater();
}

// Starts with no hop count, so a request sent here has the full number of redirects before it. Its
// answer comes through requestFinished like any other.
void NetWorkProc::Http302Proc(QString url)
{
    QNetworkRequest request;
    InitHttpRequest(request, QUrl(url));
    m_manager->get(request);
}

// Only the account is kept; the password is not stored. It has to be set before add_ids_r_me,
// which looks up the stored token by it.
void NetWorkProc::setLoginInfo(const QString &account, const QString &password)
{
    Q_UNUSED(password)
    QMutexLocker locker(&modify_mutex);
    m_loginAccount = account;
}

// The flag changes the routing in requestFinished and stops getFormatCookie from rewriting cookie
// domains. The lock only orders writers; readers rely on the atomic.
void NetWorkProc::setLogFlag(bool logged)
{
    QMutexLocker locker(&logon_mutex);
    is_logged = logged;
}

// Writes the normalised list back to the jar, so that the next requests send the rewritten
// cookies. Must not be called with modify_mutex held, since getFormatCookie takes it.
void NetWorkProc::cookieProc()
{
    m_jar->setCookies(getFormatCookie());
}

// Has an effect on domains only before login; afterwards the cookies pass through unchanged.
void NetWorkProc::modifyDomain()
{
    cookieProc();
}

// Returns the jar's cookies and refreshes m_loginCookies with the same list. Before login it also
// moves cookies without a domain, and the two login tokens named below, to the parent domain and
// removes duplicates that arise.
QList<QNetworkCookie> NetWorkProc::getFormatCookie()
{
    // Also called by the worker threads of the synchronous calls: the jar locks itself.
    QList<QNetworkCookie> cookies = m_jar->getCookies();
    if (!is_logged) {
        const QString domain = ServerHosts::cookieDomain();
        for (QNetworkCookie &cookie : cookies) {
            if (cookie.domain().isEmpty()) {
                qDebug().noquote()
                    << QStringLiteral("domain is empty:  ") + QString::fromUtf8(cookie.name());
                cookie.setDomain(domain);
            } else if (cookie.name() == "kvrTGC" || cookie.name() == "ids_r_me") {
                cookie.setDomain(domain);
            }
        }
        // A host's cookie made one of the parent domain may now be the same cookie as one held
        // before (the server's new remembered-login token and the stored one): the later one,
        // the newest, stays.
        QList<QNetworkCookie> newestFirst;
        // Walks from the newest cookie back and keeps the first of each identity. From old A, B,
        // new A it collects new A, B, and the reversal below returns B, new A.
        for (auto it = cookies.crbegin(); it != cookies.crend(); ++it) {
            const bool later = std::any_of(
                newestFirst.cbegin(), newestFirst.cend(), [&it](const QNetworkCookie &kept) {
                    // Name, domain and path together make the identity, so cookies of one name on
                    // different paths both stay.
                    return kept.hasSameIdentifier(*it);
                });
            if (!later)
                newestFirst.append(*it);
        }
        cookies = QList<QNetworkCookie>(newestFirst.crbegin(), newestFirst.crend());
    }
    // Taken only after the jar has been read, which keeps the jar's work outside this lock.
    QMutexLocker locker(&modify_mutex);
    if (m_loginCookies != cookies)
        m_loginCookies = cookies;
    return cookies;
}

// Returns the copy from the last refresh, not the live jar, and ignores both arguments. The list
// is a copy, so the caller may use it without a lock.
QList<QNetworkCookie> NetWorkProc::getCookie(const QString &url, const QString &hint)
{
    Q_UNUSED(url)
    Q_UNUSED(hint)
    QMutexLocker locker(&modify_mutex);
    return m_loginCookies;
}

// Gives a null string when no such cookie is held; with several of one name the newest counts.
QString NetWorkProc::getCookieIterm(const QString &name, const QString &hint)
{
    Q_UNUSED(hint)
    QMutexLocker locker(&modify_mutex);
    return lastValue(m_loginCookies, name.toUtf8());
}

// The result has four places in fixed order: a missing cookie leaves its place empty rather than
// shifting the rest. It reads the jar directly, so it can be ahead of getCookie.
QStringList NetWorkProc::getKvrInfo()
{
    const QList<QNetworkCookie> cookies = m_jar->getCookies();
    qDebug().noquote() << QStringLiteral("listcookies.size: ") + QString::number(cookies.size());
    return QStringList {lastValue(cookies, "kvrTGC"),
                        lastValue(cookies, "kvrAuthId"),
                        lastValue(cookies, "idsLoginUserIdLastTime"),
                        lastValue(cookies, "nick")};
}

// Not guarded by a lock, so it belongs in the start-up, before add_ids_r_me can run.
void NetWorkProc::setRememberedLoginReader(RememberedLoginReader reader)
{
    g_rememberedLogin = std::move(reader);
}

// Replaces the whole cookie set with the remembered-login token alone, so cookies of an earlier
// session do not go out with the next login.
void NetWorkProc::add_ids_r_me(QString value)
{
    QString userName;
    {
        QMutexLocker locker(&modify_mutex);
        userName = m_loginAccount;
    }
    // Read outside the lock: the credential store answers through an event loop, in which a
    // reply handler may want the same lock.
    // The stored value replaces the one passed in; without a stored row the passed one stays.
    const bool stored = !g_rememberedLogin || g_rememberedLogin(userName, value);
    QMutexLocker locker(&modify_mutex);
    // Cleared in either case: when the reader returns false, nothing is appended and the jar ends
    // up empty.
    m_loginCookies.clear();
    if (stored) {
        QNetworkCookie cookie("ids_r_me", value.toUtf8());
        cookie.setDomain(ServerHosts::cookieDomain());
        // The path the server sets its own with: its new token then takes this one's place
        // in the jar, so no request carries a spent token beside it.
        cookie.setPath(QStringLiteral("/"));
        m_loginCookies.append(cookie);
    }
    // Done under the lock, so that the copy and the jar change together for other holders of it.
    m_jar->setCookies(m_loginCookies);
}

// Copies the login cookies into the profile behind the view, so that its pages open already logged
// in. Does nothing without a view or page.
void NetWorkProc::addCookieForWebengine(QWebEngineView *view, const QString &url)
{
    if (!view || !view->page())
        return;
    QWebEngineCookieStore *store = view->page()->profile()->cookieStore();
    const QUrl origin = ServerHosts::resolve(QUrl(url));
    // These three only feed the log at the end; a missing cookie does not keep the others from
    // being set.
    bool tgc = false;
    bool authId = false;
    bool lastUser = false;
    QMutexLocker locker(&modify_mutex);
    for (const QNetworkCookie &cookie : qAsConst(m_loginCookies)) {
        // The remembered-login token stays with this client and is not given to web pages.
        if (cookie.name() == "ids_r_me")
            continue;
        store->setCookie(cookie, origin);
        tgc = tgc || cookie.name() == "kvrTGC";
        authId = authId || cookie.name() == "kvrAuthId";
        lastUser = lastUser || cookie.name() == "idsLoginUserIdLastTime";
        // The user name is set a second time under the name FW_Login_UserName. This new cookie has
        // no domain of its own, so origin decides where it applies.
        if (cookie.name() == "nick")
            store->setCookie(QNetworkCookie("FW_Login_UserName", cookie.value()), origin);
    }
    if (!tgc)
        qDebug().noquote() << QStringLiteral("new page cookie: kvrTGC miss");
    if (!authId)
        qDebug().noquote() << QStringLiteral("new page cookie: kvrAuthId miss");
    if (!lastUser)
        qDebug().noquote() << QStringLiteral("new page cookie: idsLoginUserIdLastTime miss");
}

// Both stores must go: with only the copy emptied, the next cookieProc would fill it again from
// the jar. The login flag and the account name stay as they are.
void NetWorkProc::reset()
{
    QMutexLocker locker(&modify_mutex);
    m_loginCookies.clear();
    m_jar->setCookies(QList<QNetworkCookie>());
}

void NetWorkProc::resetCookie()
{
    reset();
}

// Clears the cookies only; requests under way still end in requestFinished.
void NetWorkProc::stop()
{
    reset();
}

// Takes the first hardware address as the identifier sent in the "imei" and "isp" headers. An
// address of 16 characters becomes 18 with the suffix; any other length is kept, and without an
// address the identifier is empty.
void NetWorkProc::setImei()
{
    const QStringList addresses = RtSystemInfo::get_local_mac();
    QString imei = addresses.isEmpty() ? QString() : addresses.first();
    if (imei.size() == 16)
        imei += QLatin1String("AB");
    m_imei = imei;
}
