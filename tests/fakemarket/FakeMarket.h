#ifndef FAKEMARKET_H
#define FAKEMARKET_H

#include "FakeReply.h"
#include "FakeRequest.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QNetworkCookie>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

class CrashRoutes;
class DiagRoutes;
class EditorRoutes;
class ExchangeRoutes;
class FrontDoor;
class GoodsRoutes;
class HomeRoutes;
class LoginRoutes;
class MarketRoutes;
class MessageRoutes;
class OrderRoutes;
class RsaKeyPair;
class ShopData;
class UpdateRoutes;
class UploadRoutes;

// The marketplace's servers on 127.0.0.1, for tests and manual runs.
//
// One port serves both HTTP and push: WebSocket upgrades on the HTTP origin are accepted, so
// pushUrl() is baseUrl() with the ws scheme. Every request is recorded; the next replies of a
// path can be scripted. Handlers and scripts run on the server's own threads: they must not wait
// for the thread that owns this object.
//
// Note for scripted drops: Qt's network access manager sends a request again, up to twice, when
// the connection closes before any byte of the reply; queue a drop three times (or set it as
// the always reply) to make such a client see the failure. The program's requests that change
// something go out once (net/SendOnce): one drop ends them. A script for the path of a WebSocket
// upgrade drops or refuses it (any status but 101); its delay is not applied.
class FakeMarket : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<FakeReply(const FakeRequest &request)>;
    // params is the "vm_request" object of the call's bizParams.
    using RouterHandler
        = std::function<FakeReply(const FakeRequest &request, const QJsonObject &params)>;

    explicit FakeMarket(QObject *parent = nullptr);
    ~FakeMarket() override;

    // Read by start().
    void setPort(quint16 port); // 0: the system picks
    void setSeed(quint32 seed);
    void setShopSize(int goods, int orders);
    void setKeyBits(int bits);

    bool start();
    void stop();
    bool isRunning() const;

    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:PORT"
    QString pushUrl() const; // "ws://127.0.0.1:PORT", the same port
    QString url(const QString &pathAndQuery) const;
    static QString routerPath(const QString &methodName); // "/zorpweb/router/" + name

    // The demo account; its password and SMS code are new for every instance.
    QString demoAccount() const;
    QString demoPassword() const;
    // A merchant of type "LP" of the same shop, with a password of its own.
    QString lpAccount() const;
    QString lpPassword() const;
    QString smsCode() const;
    QList<QNetworkCookie> loginCookies() const;
    // While set, every request is answered with the login page, as once a login has expired.
    void setLoginExpired(bool expired);
    bool loginExpired() const;

    const ShopData &shopData() const;
    // The login road's state: version offer, captcha, remembered logins, QR codes, SMS.
    LoginRoutes &login() const;
    // The goods endpoints: scripts per page and product, changes on the server.
    GoodsRoutes &goods() const;
    // The home page's endpoints: module layout, renewal, pictures, apps and the data page.
    HomeRoutes &home() const;
    // Push key, message pages, announcement counts and subscriptions.
    MessageRoutes &messages() const;
    // The order server's state: the shop's orders and their changes.
    OrderRoutes &orders() const;
    // The crash-report endpoints: scripted answers and every upload received.
    CrashRoutes &crash() const;
    // Installer downloads of the updater.
    UpdateRoutes &update() const;
    // Per-product answers of the goods upload.
    UploadRoutes &uploads() const;
    // The goods detail editor's details, sensitive words and freight rules.
    EditorRoutes &editor() const;
    // Commodity import and export jobs.
    ExchangeRoutes &exchange() const;
    QString publicKeyBody() const;
    QString decrypt(const QString &base64) const;

    // Recorded requests, oldest first; paths are compared percent-decoded, without the query.
    QList<FakeRequest> requests() const;
    QList<FakeRequest> requestsTo(const QString &path) const;
    FakeRequest lastRequest(const QString &path) const; // invalid when there is none
    int requestCount(const QString &path) const;
    void clearRequests();
    // Runs an event loop until count requests to path have been recorded.
    bool waitForRequests(const QString &path, int count = 1, int timeoutMs = 5000);

    // GET with "path", "delayMs" and optionally "times" (1 by default): the next answers of
    // that path come after the delay and take effect only then, as from a slow server. For
    // manual runs, which cannot call queueReply.
    static const QString slowControlPath;

    // One-shot replies are used first, in order; the always reply after them.
    void queueReply(const QString &path, const FakeReply &reply, int times = 1);
    void setAlwaysReply(const QString &path, const FakeReply &reply);
    void clearScriptedReplies(const QString &path = QString());
    // Answers every request held so far (FakeReply::held and hold); later ones wait again.
    void releaseHeld();
    int heldCount() const; // requests waiting for a release now

    // method "*" matches every method; a later registration replaces an earlier one. Lookup:
    // exact path, then router methods, then the longest matching prefix.
    void setHandler(const QByteArray &method, const QString &path, Handler handler);
    void setPrefixHandler(const QByteArray &method, const QString &prefix, Handler handler);
    void setRouterHandler(const QString &methodName, RouterHandler handler);
    // The answer to a request without a script.
    FakeReply defaultReply(const FakeRequest &request) const;

    int pushClientCount() const;
    QStringList pushMessages() const; // texts the clients sent
    void sendPush(const QString &text);
    void sendAuthenticatedPush(const QString &text);
    void closePushClients();
    // See PushServer::setSilent.
    void setPushSilent(bool silent);
    int pushAuthenticatedCount() const;
    QList<QJsonObject> pushAuthFrames() const;

signals:
    // Emitted on this object's thread, queued, after the request was recorded.
    void requestReceived(const FakeRequest &request);
    void pushClientConnected();
    void pushClientDisconnected();
    void pushMessageReceived(const QString &text);

private:
    struct PrefixHandler
    {
        QByteArray method;
        QString prefix;
        Handler handler;
    };

    void handleHttp(const httplib::Request &httpRequest,
                    httplib::Response &httpResponse,
                    const QByteArray &body);
    FakeReply upgradeReply(const FakeRequest &request);
    void streamBody(const FakeReply &reply, httplib::Response &httpResponse);
    // Records the request and takes its scripted reply (or the usual one).
    FakeReply recordAndReply(const FakeRequest &request);
    FakeReply routerReply(const FakeRequest &request) const;
    Handler findHandler(const QByteArray &method, const QString &path, bool byPrefix) const;
    bool waitUnlessStopping(int ms);
    bool waitForRelease();

    quint16 m_requestedPort = 0;
    quint32 m_seed = 1;
    int m_goodsCount = 20;
    int m_orderCount = 20;
    int m_keyBits = 2048;

    QString m_demoPassword;
    QString m_lpPassword;
    QString m_smsCode;
    QList<QNetworkCookie> m_loginCookies;

    mutable QMutex m_mutex;
    QWaitCondition m_stopCondition;
    bool m_stopping = false;
    bool m_loginExpired = false;
    quint64 m_releaseGeneration = 0;
    int m_heldCount = 0;
    QList<FakeRequest> m_requests;
    QHash<QString, QList<FakeReply>> m_queued;
    QHash<QString, FakeReply> m_always;
    QHash<QString, QHash<QByteArray, Handler>> m_handlers;
    QList<PrefixHandler> m_prefixHandlers;
    QHash<QString, RouterHandler> m_routerHandlers;

    std::unique_ptr<ShopData> m_shop;
    std::unique_ptr<RsaKeyPair> m_rsa;
    std::unique_ptr<MarketRoutes> m_routes;
    std::unique_ptr<LoginRoutes> m_login;
    std::unique_ptr<GoodsRoutes> m_goods;
    std::unique_ptr<HomeRoutes> m_home;
    std::unique_ptr<MessageRoutes> m_messages;
    std::unique_ptr<OrderRoutes> m_orders;
    std::unique_ptr<CrashRoutes> m_crash;
    std::unique_ptr<DiagRoutes> m_diag;
    std::unique_ptr<UpdateRoutes> m_update;
    std::unique_ptr<UploadRoutes> m_uploads;
    std::unique_ptr<EditorRoutes> m_editor;
    std::unique_ptr<ExchangeRoutes> m_exchange;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_listenThread;
    std::atomic<int> m_listenSocket {-1};
    QThread m_doorThread;
    FrontDoor *m_door = nullptr;
    quint16 m_port = 0;
};

#endif // FAKEMARKET_H
