/*
 * Runs a local HTTP and WebSocket server that plays the marketplace for tests and manual runs. The
 * constructor makes up the credentials and lets the route classes register their handlers; start()
 * then brings up an httplib backend on a loopback port and a FrontDoor, on its own thread, whose
 * port is the one given out. A request passes through handleHttp() to recordAndReply(), which
 * notes it and picks a scripted reply or, through defaultReply(), a handler. m_mutex guards the
 * recorded requests, scripts, handler tables and flags, and m_stopCondition wakes delayed and held
 * replies. Handlers are run without the mutex, so they may call back into the market.
 */
#include "FakeMarket.h"

#include "AppAuthRoutes.h"
#include "AppCenterRoutes.h"
#include "CrashRoutes.h"
#include "DeliveryRoutes.h"
#include "DiagRoutes.h"
#include "DownloadRoutes.h"
#include "EditorRoutes.h"
#include "ExchangeRoutes.h"
#include "FrameRoutes.h"
#include "FrontDoor.h"
#include "GoodsRoutes.h"
#include "HomeMenuRoutes.h"
#include "HomeRoutes.h"
#include "ImRoutes.h"
#include "LoginRoutes.h"
#include "MarketRoutes.h"
#include "MediaSpaceRoutes.h"
#include "MessageRoutes.h"
#include "OrderRoutes.h"
#include "PackageRoutes.h"
#include "PushServer.h"
#include "RsaKeyPair.h"
#include "ShopData.h"
#include "SkinRoutes.h"
#include "UpdateRoutes.h"
#include "UploadRoutes.h"

#include <httplib.h>

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>

#include <sys/socket.h>

const QString FakeMarket::slowControlPath = QStringLiteral("/fakecontrol/slow");

namespace {
const QString kRouterBase = QStringLiteral("/zorpweb/router/");
const QString kDemoAccount = QStringLiteral("demo");
const QString kLpAccount = QStringLiteral("lpdemo");
// Served even while the login has expired: the login page itself needs them.
const QStringList kLoginFreePaths = {QStringLiteral("/zorpweb/secretKey.htm")};
const QStringList kLoginFreePrefixes = {QStringLiteral("/fakeimg/")};
// Enough workers for the program's parallel connections and a few delayed replies.
const int kServerThreads = 64;

// The alphabet must not be empty: bounded() picks an index from 0 to size - 1.
QString randomText(const QString &alphabet, int length)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text += alphabet.at(QRandomGenerator::system()->bounded(alphabet.size()));
    return text;
}

bool isHttplibHeader(const std::string &name)
{
    // httplib adds these itself; they never came over the wire.
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR"
        || name == "LOCAL_PORT";
}

QNetworkCookie cookie(const char *name, const QString &value)
{
    QNetworkCookie result(name, value.toUtf8());
    // With the root path the cookie goes along with requests to every path of the host.
    result.setPath(QStringLiteral("/"));
    return result;
}
} // namespace

FakeMarket::FakeMarket(QObject *parent)
    : QObject(parent)
    , m_shop(std::make_unique<ShopData>())
{
    // Needed so that requestReceived can carry a FakeRequest through a queued connection.
    qRegisterMetaType<FakeRequest>();
    const QString letters = QStringLiteral("abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ");
    const QString digits = QStringLiteral("0123456789");
    const QString hex = QStringLiteral("0123456789abcdef");
    m_demoPassword = randomText(letters, 6) + randomText(digits, 4);
    // Drawn again until the two differ, so one account's password never fits the other.
    do {
        m_lpPassword = randomText(letters, 6) + randomText(digits, 4);
    } while (m_lpPassword == m_demoPassword);
    m_smsCode = randomText(digits, 6);
    // Made once here, so the cookies stay the same over a stop() and a new start().
    m_loginCookies = {cookie("kvrTGC", QStringLiteral("TGT-") + randomText(hex, 32)),
                      cookie("kvrAuthId", randomText(hex, 24)),
                      cookie("idsLoginUserIdLastTime", kDemoAccount),
                      cookie("nick", kDemoAccount)};
    // The route classes get a market that is still being built, so during install() they can rely
    // only on what has been set up above them.
    m_routes = std::make_unique<MarketRoutes>(*this);
    m_routes->install();
    m_login = std::make_unique<LoginRoutes>(*this);
    m_login->install();
    m_goods = std::make_unique<GoodsRoutes>(*this);
    m_goods->install();
    m_uploads = std::make_unique<UploadRoutes>(*this);
    m_uploads->install();
    m_exchange = std::make_unique<ExchangeRoutes>(*this);
    m_exchange->install();
    m_messages = std::make_unique<MessageRoutes>(*this);
    m_messages->install();
    m_orders = std::make_unique<OrderRoutes>(*this);
    m_orders->install();
    m_orders->reset();
    // Temporary like this one are gone after the statement, so the handlers they install must not
    // refer to the route object itself. Classes whose state is needed later are kept in members
    // instead.
    DeliveryRoutes(*this).install();
    m_crash = std::make_unique<CrashRoutes>(*this);
    m_crash->install();
    m_diag = std::make_unique<DiagRoutes>(*this);
    m_diag->install();
    m_update = std::make_unique<UpdateRoutes>(*this);
    m_update->install();
    m_home = std::make_unique<HomeRoutes>(*this);
    m_home->install();
    FrameRoutes(*this).install();
    m_editor = std::make_unique<EditorRoutes>(*this);
    m_editor->install();
    MediaSpaceRoutes(*this).install();
    PackageRoutes(*this).install();
    DownloadRoutes(*this).install();
    HomeMenuRoutes(*this).install();
    SkinRoutes(*this).install();
    AppAuthRoutes(*this).install();
    ImRoutes(*this).install();
    AppCenterRoutes(*this).install();
    // Lets a manual run slow a path down from outside: path=/a with delayMs=500 and times=2 queues
    // two delayed replies for /a. Without times it is one; a missing or negative delay, or a path
    // without a leading slash, gets a 400 and queues nothing.
    setHandler("GET", slowControlPath, [this](const FakeRequest &request) {
        const QString path = request.queryValue(QStringLiteral("path"));
        bool delayOk = false;
        const int delay = request.queryValue(QStringLiteral("delayMs")).toInt(&delayOk);
        bool timesOk = true;
        const int times = request.hasQuery(QStringLiteral("times"))
            ? request.queryValue(QStringLiteral("times")).toInt(&timesOk)
            : 1;
        if (!path.startsWith(QLatin1Char('/')) || !delayOk || delay < 0 || !timesOk || times < 1)
            return FakeReply::json(
                QJsonObject {{QStringLiteral("error"), QStringLiteral("path, delayMs, times")}},
                400);
        queueReply(path, FakeReply::appliedAfter(delay), times);
        return FakeReply::json(QJsonObject {{QStringLiteral("path"), path},
                                            {QStringLiteral("delayMs"), delay},
                                            {QStringLiteral("times"), times}});
    });
}

// The threads use the members, so they have to end before the members are destroyed; a std::thread
// still joinable at destruction would also end the program.
FakeMarket::~FakeMarket()
{
    stop();
}

// Like the seed, shop size and key bits, the port is only read by start(); setting it while the
// market runs has no effect until the next start.
void FakeMarket::setPort(quint16 port)
{
    m_requestedPort = port;
}

void FakeMarket::setSeed(quint32 seed)
{
    m_seed = seed;
}

void FakeMarket::setShopSize(int goods, int orders)
{
    m_goodsCount = goods;
    m_orderCount = orders;
}

void FakeMarket::setKeyBits(int bits)
{
    m_keyBits = bits;
}

// Returns true at once when already running, and false with everything taken down again when the
// key, the backend or the front port fails.
bool FakeMarket::start()
{
    if (isRunning())
        return true;
    // The key is kept between runs as long as its size is the same, so a public key handed out
    // earlier stays good after a restart.
    if (!m_rsa || m_rsa->bits() != m_keyBits)
        m_rsa = std::make_unique<RsaKeyPair>(m_keyBits);
    if (!m_rsa->isValid())
        return false;
    // The data is rebuilt only when seed or size changed. The orders are reset along with it so
    // that they match the new shop.
    if (m_shop->seed() != m_seed || m_shop->goods().size() != m_goodsCount
        || m_shop->orders().size() != m_orderCount) {
        m_shop = std::make_unique<ShopData>(m_seed, m_goodsCount, m_orderCount);
        m_orders->reset();
    }

    m_server = std::make_unique<httplib::Server>();
    m_server->new_task_queue = [] {
        // httplib takes ownership of the pool. A delayed or held reply blocks its worker for the
        // whole wait, so these count against the thread number.
        return new httplib::ThreadPool(kServerThreads);
    };
    // -1 stands for no socket yet. The exchange below succeeds only while it is -1, so the first
    // socket httplib opens, the listening one, is remembered and later ones are ignored.
    m_listenSocket = -1;
    m_server->set_socket_options([this](socket_t socket) {
        int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        int none = -1;
        m_listenSocket.compare_exchange_strong(none, socket);
    });
    const auto plain = [this](const httplib::Request &request, httplib::Response &response) {
        handleHttp(request, response, QByteArray::fromStdString(request.body));
    };
    const auto withBody = [this](const httplib::Request &request,
                                 httplib::Response &response,
                                 const httplib::ContentReader &reader) {
        // httplib parses multipart bodies itself and loses their bytes and part order; with the
        // type hidden while reading, the body arrives raw and is parsed here.
        auto &editable = const_cast<httplib::Request &>(request);
        const auto range = editable.headers.equal_range("Content-Type");
        // Copied before the erase, which would leave the range's iterators invalid.
        const std::vector<std::pair<std::string, std::string>> types(range.first, range.second);
        editable.headers.erase(range.first, range.second);
        std::string body;
        reader([&body](const char *data, size_t length) {
            body.append(data, length);
            return true;
        });
        // Put back so that the request built from these headers shows the type the client sent.
        for (const auto &type : types)
            editable.headers.insert(type);
        handleHttp(request, response, QByteArray::fromStdString(body));
    };
    m_server->Get(".*", plain);
    m_server->Options(".*", plain);
    m_server->Post(".*", withBody);
    m_server->Put(".*", withBody);
    m_server->Patch(".*", withBody);
    m_server->Delete(".*", withBody);

    // The system picks a free port. Only the front door needs to know it; clients are given the
    // door's port.
    const int backendPort = m_server->bind_to_any_port("127.0.0.1");
    if (backendPort <= 0) {
        // Without a server isRunning() is false and stop() has nothing to do, so a new start() can
        // be tried.
        m_server.reset();
        return false;
    }
    // httplib listens with a backlog of 5; bursts of connections would wait for SYN retries.
    if (m_listenSocket >= 0)
        ::listen(m_listenSocket, SOMAXCONN);

    m_door = new FrontDoor(static_cast<quint16>(backendPort),
                           [this](const FakeRequest &request) { return upgradeReply(request); });
    m_door->moveToThread(&m_doorThread);
    // The door is deleted through its own thread's finish, so stop() only has to end the thread
    // and forget the pointer.
    connect(&m_doorThread, &QThread::finished, m_door, &QObject::deleteLater);
    m_doorThread.start();
    bool listening = false;
    // Blocks until the door's thread has run the call, which is what makes the reference to the
    // local variable valid. It must not be called from that thread, or it would wait for itself.
    QMetaObject::invokeMethod(
        m_door,
        [this, &listening] { listening = m_door->listen(m_requestedPort); },
        Qt::BlockingQueuedConnection);
    m_port = listening ? m_door->port() : 0;

    {
        QMutexLocker lock(&m_mutex);
        // An earlier stop() leaves this true, and with it each delayed or held reply would give up
        // at once and drop its connection.
        m_stopping = false;
    }
    // Started last: its handlers read everything set above.
    m_listenThread = std::thread([server = m_server.get()] { server->listen_after_bind(); });
    // httplib's stop() does nothing until the server runs, so a quick stop() would hang.
    while (!m_server->is_running())
        std::this_thread::yield();
    // A door that could not listen is dealt with only here, since stop() needs a backend that is
    // already running to take everything down.
    if (!listening) {
        stop();
        return false;
    }
    PushServer *push = m_door->push();
    connect(push, &PushServer::clientConnected, this, &FakeMarket::pushClientConnected);
    connect(push, &PushServer::clientDisconnected, this, &FakeMarket::pushClientDisconnected);
    connect(push, &PushServer::textReceived, this, &FakeMarket::pushMessageReceived);
    // An encrypted remembered-login cookie in the head must decrypt with our key.
    push->setAuthCheck([this](const QJsonObject &head) {
        const QString ids = head.value(QLatin1String("idsRMe")).toString();
        return head.value(QLatin1String("appName")).toString() == QLatin1String("zorp")
            && (ids.isEmpty() || !decrypt(ids).isEmpty());
    });
    return true;
}

// The order matters: waiting handlers are woken first, then the backend and the door's connections
// are closed, then the listening thread is joined. Joining before the wake-up could wait forever
// for a held reply.
void FakeMarket::stop()
{
    if (!m_server)
        return;
    {
        QMutexLocker lock(&m_mutex);
        m_stopping = true;
        m_stopCondition.wakeAll();
    }
    m_server->stop();
    // Closing the connections ends httplib's keep-alive waits; the door itself stays until the
    // last handler, which may still drop a connection, has returned.
    if (m_door)
        QMetaObject::invokeMethod(
            m_door, [door = m_door] { door->close(); }, Qt::BlockingQueuedConnection);
    if (m_listenThread.joinable())
        m_listenThread.join();
    if (m_door) {
        // quit() ends the thread's event loop and wait() returns once it has finished, so no call
        // of the door is running when the pointer is cleared.
        m_doorThread.quit();
        m_doorThread.wait();
        m_door = nullptr;
    }
    // Only now: the listening thread worked on a plain pointer to this server.
    m_server.reset();
    m_port = 0;
}

bool FakeMarket::isRunning() const
{
    return m_server && m_door;
}

quint16 FakeMarket::port() const
{
    return m_port;
}

QString FakeMarket::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QString FakeMarket::pushUrl() const
{
    return QStringLiteral("ws://127.0.0.1:%1").arg(m_port);
}

// Joins the two as they are, so the path must begin with a slash. The port is 0 while stopped, so
// addresses should be asked for after start(), and again after a restart that may have changed the
// port.
QString FakeMarket::url(const QString &pathAndQuery) const
{
    return baseUrl() + pathAndQuery;
}

QString FakeMarket::routerPath(const QString &methodName)
{
    return kRouterBase + methodName;
}

QString FakeMarket::demoAccount() const
{
    return kDemoAccount;
}

QString FakeMarket::demoPassword() const
{
    return m_demoPassword;
}

QString FakeMarket::lpAccount() const
{
    return kLpAccount;
}

QString FakeMarket::lpPassword() const
{
    return m_lpPassword;
}

QString FakeMarket::smsCode() const
{
    return m_smsCode;
}

QList<QNetworkCookie> FakeMarket::loginCookies() const
{
    return m_loginCookies;
}

// Affects only what defaultReply() answers. Scripted replies that are not "as usual" still go out
// unchanged.
void FakeMarket::setLoginExpired(bool expired)
{
    QMutexLocker lock(&m_mutex);
    m_loginExpired = expired;
}

bool FakeMarket::loginExpired() const
{
    QMutexLocker lock(&m_mutex);
    return m_loginExpired;
}

// The reference holds until a start() with another seed or size replaces the shop.
const ShopData &FakeMarket::shopData() const
{
    return *m_shop;
}

OrderRoutes &FakeMarket::orders() const
{
    return *m_orders;
}

CrashRoutes &FakeMarket::crash() const
{
    return *m_crash;
}

EditorRoutes &FakeMarket::editor() const
{
    return *m_editor;
}

UpdateRoutes &FakeMarket::update() const
{
    return *m_update;
}

LoginRoutes &FakeMarket::login() const
{
    return *m_login;
}

HomeRoutes &FakeMarket::home() const
{
    return *m_home;
}

GoodsRoutes &FakeMarket::goods() const
{
    return *m_goods;
}

UploadRoutes &FakeMarket::uploads() const
{
    return *m_uploads;
}

ExchangeRoutes &FakeMarket::exchange() const
{
    return *m_exchange;
}

// Empty before the first start(), which makes the key; stop() leaves the key in place.
QString FakeMarket::publicKeyBody() const
{
    return m_rsa ? m_rsa->publicKeyBody() : QString();
}

QString FakeMarket::decrypt(const QString &base64) const
{
    return m_rsa ? m_rsa->decrypt(base64) : QString();
}

// Returns a copy, so requests that arrive later do not show up in it.
QList<FakeRequest> FakeMarket::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

QList<FakeRequest> FakeMarket::requestsTo(const QString &path) const
{
    QMutexLocker lock(&m_mutex);
    QList<FakeRequest> matching;
    for (const FakeRequest &request : m_requests) {
        if (request.path == path)
            matching.append(request);
    }
    return matching;
}

// Searches from the newest backwards; a path never requested gives a default FakeRequest.
FakeRequest FakeMarket::lastRequest(const QString &path) const
{
    QMutexLocker lock(&m_mutex);
    for (auto it = m_requests.crbegin(); it != m_requests.crend(); ++it) {
        if (it->path == path)
            return *it;
    }
    return FakeRequest();
}

int FakeMarket::requestCount(const QString &path) const
{
    QMutexLocker lock(&m_mutex);
    int count = 0;
    for (const FakeRequest &request : m_requests)
        count += request.path == path ? 1 : 0;
    return count;
}

void FakeMarket::clearRequests()
{
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
}

// Counts all requests recorded for the path since the last clearRequests(), not just new ones:
// with two already there, waiting for 2 returns at once. Other events of the calling thread are
// handled while it waits.
bool FakeMarket::waitForRequests(const QString &path, int count, int timeoutMs)
{
    if (requestCount(path) >= count)
        return true;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    // With the loop as context the connection ends with it, so the captured references cannot be
    // used after the return.
    connect(this, &FakeMarket::requestReceived, &loop, [this, &loop, &path, count] {
        if (requestCount(path) >= count)
            loop.quit();
    });
    timeout.start(timeoutMs);
    // A request recorded between the check above and here has its signal still queued.
    loop.exec();
    // Counted afresh, since the loop may have ended by the timeout as well as by a request.
    return requestCount(path) >= count;
}

// Replies for a path are used in the order they were queued, one per request; times below 1 queues
// nothing.
void FakeMarket::queueReply(const QString &path, const FakeReply &reply, int times)
{
    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < times; ++i)
        m_queued[path].append(reply);
}

// Used only while the path's queue is empty, and until it is replaced or cleared.
void FakeMarket::setAlwaysReply(const QString &path, const FakeReply &reply)
{
    QMutexLocker lock(&m_mutex);
    m_always.insert(path, reply);
}

// An empty path clears the scripts of all paths. Handlers are not touched.
void FakeMarket::clearScriptedReplies(const QString &path)
{
    QMutexLocker lock(&m_mutex);
    if (path.isEmpty()) {
        m_queued.clear();
        m_always.clear();
        return;
    }
    m_queued.remove(path);
    m_always.remove(path);
}

// "*" is stored under an empty method and serves the methods that have no handler of their own.
// Registering the same method and path again replaces the handler, which is how a test can
// override a built-in route.
void FakeMarket::setHandler(const QByteArray &method, const QString &path, Handler handler)
{
    QMutexLocker lock(&m_mutex);
    m_handlers[path].insert(method == "*" ? QByteArray() : method.toUpper(), std::move(handler));
}

void FakeMarket::setPrefixHandler(const QByteArray &method, const QString &prefix, Handler handler)
{
    QMutexLocker lock(&m_mutex);
    const QByteArray key = method == "*" ? QByteArray() : method.toUpper();
    // Replaces an equal entry rather than adding a second one: findHandler() keeps the first of
    // equally long prefixes, so the newer handler would never be chosen.
    for (PrefixHandler &entry : m_prefixHandlers) {
        if (entry.method == key && entry.prefix == prefix) {
            entry.handler = std::move(handler);
            return;
        }
    }
    m_prefixHandlers.append({key, prefix, std::move(handler)});
}

void FakeMarket::setRouterHandler(const QString &methodName, RouterHandler handler)
{
    QMutexLocker lock(&m_mutex);
    m_routerHandlers.insert(methodName, std::move(handler));
}

// Tries the expired login, an exact path, the router, then a prefix, and ends with 404. An exact
// handler can thus take over a single router method, while a prefix handler never sees router
// calls, because routerReply() answers even for unknown methods.
FakeReply FakeMarket::defaultReply(const FakeRequest &request) const
{
    if (loginExpired() && !kLoginFreePaths.contains(request.path)
        && std::none_of(
            kLoginFreePrefixes.cbegin(),
            kLoginFreePrefixes.cend(),
            [&request](const QString &prefix) { return request.path.startsWith(prefix); }))
        return FakeReply::loginPage();
    if (const Handler handler = findHandler(request.method, request.path, false))
        return handler(request);
    if (!request.routerMethod().isEmpty())
        return routerReply(request);
    if (const Handler handler = findHandler(request.method, request.path, true))
        return handler(request);
    return FakeReply::httpStatus(404, "Not found on the fake marketplace\n");
}

int FakeMarket::pushClientCount() const
{
    return m_door ? m_door->push()->clientCount() : 0;
}

MessageRoutes &FakeMarket::messages() const
{
    return *m_messages;
}

int FakeMarket::pushAuthenticatedCount() const
{
    return m_door ? m_door->push()->authenticatedCount() : 0;
}

QList<QJsonObject> FakeMarket::pushAuthFrames() const
{
    return m_door ? m_door->push()->authFrames() : QList<QJsonObject>();
}

QStringList FakeMarket::pushMessages() const
{
    return m_door ? m_door->push()->receivedMessages() : QStringList();
}

void FakeMarket::sendPush(const QString &text)
{
    if (m_door)
        m_door->push()->sendText(text);
}

// Without a door the text is dropped, not kept for clients of a later start.
void FakeMarket::sendAuthenticatedPush(const QString &text)
{
    if (m_door)
        m_door->push()->sendAuthenticated(text);
}

void FakeMarket::closePushClients()
{
    if (m_door)
        m_door->push()->closeClients();
}

void FakeMarket::setPushSilent(bool silent)
{
    if (m_door)
        m_door->push()->setSilent(silent);
}

// Runs on a server worker, which it blocks during a delay or hold. The delay comes first, then the
// hold; both end early when the market stops.
void FakeMarket::handleHttp(const httplib::Request &httpRequest,
                            httplib::Response &httpResponse,
                            const QByteArray &body)
{
    QList<QPair<QByteArray, QByteArray>> headers;
    for (const auto &header : httpRequest.headers) {
        if (!isHttplibHeader(header.first))
            headers.append({QByteArray::fromStdString(header.first),
                            QByteArray::fromStdString(header.second)});
    }
    const FakeRequest request = FakeRequest::fromHead(QByteArray::fromStdString(httpRequest.method),
                                                      QByteArray::fromStdString(httpRequest.target),
                                                      headers,
                                                      body);
    FakeReply reply = recordAndReply(request);
    bool stopping = reply.delayMs > 0 && !waitUnlessStopping(reply.delayMs);
    if (reply.hold && !stopping)
        stopping = !waitForRelease();
    // For late and held replies the handler runs only now, so its effects and its answer belong to
    // the moment after the wait. With a plain delay it has already run and just its answer waits.
    if (reply.usual && (reply.appliedLate || reply.hold) && !stopping) {
        // The handler's reply replaces the script, so the script's headers and drop flag are saved
        // and added again.
        const QList<QPair<QByteArray, QByteArray>> extra = reply.headers;
        const bool drop = reply.drop;
        reply = defaultReply(request);
        reply.headers += extra;
        reply.drop = reply.drop || drop;
    }
    if (reply.drop || stopping) {
        // The backend's peer is the front door, so the remote port tells the door which of its
        // connections is meant. The door still exists here because stop() keeps it until the
        // handlers have returned.
        m_door->dropConnection(static_cast<quint16>(httpRequest.remote_port));
        httpResponse.status = 500;
        return;
    }
    httpResponse.status = reply.status;
    // The download files answer Range themselves (206, 200 or 416): httplib must not cut them
    // again (the request object is httplib's own, non-const).
    if (DownloadRoutes::answersRanges(request.path))
        const_cast<httplib::Request &>(httpRequest).ranges.clear();
    for (const auto &header : reply.headers)
        httpResponse.headers.emplace(header.first.toStdString(), header.second.toStdString());
    // Cutting and endless sending happen only in streamBody(), so those settings count only for
    // replies that take this way.
    if (reply.chunkBytes > 0 || reply.chunked) {
        streamBody(reply, httpResponse);
        return;
    }
    if (reply.contentType.isEmpty())
        httpResponse.body = reply.body.toStdString();
    else
        httpResponse.set_content(reply.body.toStdString(), reply.contentType.toStdString());
}

void FakeMarket::streamBody(const FakeReply &reply, httplib::Response &httpResponse)
{
    // httplib asks for the data after handleHttp() has returned, so the provider shares ownership
    // of a copy.
    const auto body = std::make_shared<std::string>(reply.body.toStdString());
    const size_t piece = reply.chunkBytes > 0 ? size_t(reply.chunkBytes) : body->size();
    const int pause = reply.chunkDelayMs;
    const bool chunked = reply.chunked;
    const qint64 cut = reply.cutAfterBytes;
    const bool endless = reply.endless;
    // Called again and again with the number of bytes sent so far; returning false breaks the
    // reply off. Ten bytes in pieces of 4 go out as 4, 4 and 2.
    const auto send = [this, body, piece, pause, chunked, cut, endless](size_t offset,
                                                                        httplib::DataSink &sink) {
        if (pause > 0 && !waitUnlessStopping(pause))
            return false;
        if (endless) {
            // With no pause nothing above has looked at m_stopping, so an endless body would keep
            // stop() waiting. The lock is released before the write, which can block on a slow
            // client.
            QMutexLocker lock(&m_mutex);
            if (m_stopping)
                return false;
            lock.unlock();
            return sink.write(body->data(), body->size()) && sink.is_writable();
        }
        // Checked only between pieces: with pieces of 4 and a cut at 6, the offsets 0 and 4 pass
        // and 8 does not, so 8 bytes go out.
        if (cut >= 0 && qint64(offset) >= cut)
            return false;
        const size_t length = std::min(piece, body->size() - offset);
        sink.write(body->data() + offset, length);
        // Only a chunked body has an end to announce; a fixed length ends by itself.
        if (chunked && offset + length >= body->size())
            sink.done();
        return true;
    };
    const std::string type = reply.contentType.isEmpty() ? std::string("application/octet-stream")
                                                         : reply.contentType.toStdString();
    // A fixed length announces the whole body size, so a cut leaves the client with fewer bytes
    // than promised; a chunked reply that is cut just lacks its end mark.
    if (reply.chunked)
        httpResponse.set_chunked_content_provider(type, send);
    else
        httpResponse.set_content_provider(
            body->size(), type, [send](size_t offset, size_t, httplib::DataSink &sink) {
                return send(offset, sink);
            });
}

FakeReply FakeMarket::upgradeReply(const FakeRequest &request)
{
    return recordAndReply(request);
}

// One step under the lock: a test that has seen a request arrive and then scripts the path's
// next reply scripts it for the next request, never for the one it saw.
FakeReply FakeMarket::recordAndReply(const FakeRequest &request)
{
    FakeReply script = FakeReply::asUsual();
    {
        QMutexLocker lock(&m_mutex);
        m_requests.append(request);
        auto queued = m_queued.find(request.path);
        // A queued reply is used up by this request; the standing one is copied and stays.
        if (queued != m_queued.end() && !queued->isEmpty())
            script = queued->takeFirst();
        else if (m_always.contains(request.path))
            script = m_always.value(request.path);
    }
    // Sent to the market's thread with its own copy of the request. It is posted after the
    // recording, so a receiver that counts requests finds this one included.
    QMetaObject::invokeMethod(
        this, [this, request] { emit requestReceived(request); }, Qt::QueuedConnection);
    // These go back without running a handler: fixed replies are complete, late and held ones are
    // settled in handleHttp() after the wait, and an upgrade is not answered by the HTTP handlers.
    if (!script.usual || request.webSocketUpgrade || script.appliedLate || script.hold)
        return script;
    FakeReply reply = defaultReply(request);
    // A handler may hold its own answer back (a slow page of the goods list).
    reply.delayMs = qMax(reply.delayMs, script.delayMs);
    reply.headers += script.headers;
    reply.drop = reply.drop || script.drop;
    return reply;
}

// Parameters are checked before the method is looked up, so a call wrong in both gets the
// parameter error.
FakeReply FakeMarket::routerReply(const FakeRequest &request) const
{
    bool valid = false;
    const QJsonObject params = request.routerParams(&valid);
    if (!valid)
        return FakeReply::routerError(QStringLiteral("biz.check.invalid-parameter:bizParams"),
                                      QStringLiteral("bizParams 格式错误"));
    const QString method = request.routerMethod();
    RouterHandler handler;
    {
        QMutexLocker lock(&m_mutex);
        // Copied under the lock and called outside it, so the handler may use the market and a
        // test may replace it meanwhile.
        handler = m_routerHandlers.value(method);
    }
    if (!handler)
        return FakeReply::routerError(QStringLiteral("biz.router:method-not-found"),
                                      QStringLiteral("方法不存在：") + method);
    return handler(request, params);
}

FakeMarket::Handler
FakeMarket::findHandler(const QByteArray &method, const QString &path, bool byPrefix) const
{
    QMutexLocker lock(&m_mutex);
    if (!byPrefix) {
        const auto exact = m_handlers.constFind(path);
        if (exact == m_handlers.constEnd())
            return Handler();
        // Falls back to the entry for any method. With neither, the result is an empty Handler and
        // defaultReply() goes on to its next step.
        return exact->contains(method) ? exact->value(method) : exact->value(QByteArray());
    }
    const PrefixHandler *best = nullptr;
    for (const PrefixHandler &entry : m_prefixHandlers) {
        if (!path.startsWith(entry.prefix) || (!entry.method.isEmpty() && entry.method != method))
            continue;
        // The longest prefix wins: for /a/b/c an entry /a/b/ beats /a/, in whatever order they
        // were added.
        if (!best || entry.prefix.size() > best->prefix.size())
            best = &entry;
    }
    // The copy is made while the lock is still held; best points into the list and is not valid
    // beyond it.
    return best ? best->handler : Handler();
}

// Frees the replies held at this moment. As it raises a number rather than setting a flag, a
// request held afterwards waits for the next release.
void FakeMarket::releaseHeld()
{
    QMutexLocker lock(&m_mutex);
    ++m_releaseGeneration;
    m_stopCondition.wakeAll();
}

// Lets a test make sure a request is really being held before it calls releaseHeld().
int FakeMarket::heldCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_heldCount;
}

bool FakeMarket::waitForRelease()
{
    QMutexLocker lock(&m_mutex);
    const quint64 generation = m_releaseGeneration;
    ++m_heldCount;
    // The condition is shared with delayed replies and can also wake without cause, so each
    // wake-up checks the reason again.
    while (!m_stopping && generation == m_releaseGeneration)
        m_stopCondition.wait(&m_mutex);
    --m_heldCount;
    return !m_stopping;
}

bool FakeMarket::waitUnlessStopping(int ms)
{
    QMutexLocker lock(&m_mutex);
    // A fixed end time, so being woken by releaseHeld() does not start the wait over: woken after
    // 200 of 500 ms, it waits only the remaining 300.
    QDeadlineTimer deadline(ms);
    while (!m_stopping) {
        // False means the time is up, the normal end; the result is false only when the market is
        // stopping.
        if (!m_stopCondition.wait(&m_mutex, deadline))
            break;
    }
    return !m_stopping;
}
