#include "APIHepler.h"

#include "APIDistributor.h"
#include "BodyLimit.h"
#include "KeyedAnswer.h"
#include "LimitedAccessManager.h"
#include "NetWorkProc.h"
#include "NetworkCookie.h"
#include "RouterEnvelope.h"
#include "RunnableThread.h"
#include "SendOnce.h"
#include "ServerHosts.h"
#include "TimeoutEventLoop.h"
#include "app/CommonData.h"
#include "app/LogMask.h"
#include "app/QThreadPoolManager.h"
#include "app/RequestRoad.h"
#include "app/SavedFile.h"
#include "app/ThradFunctionTask.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <array>

namespace {

const int kMaxDepth = 20;

// One jar per kind of threaded call, created on first use and kept until exit. The window
// thread's calls go with the client's own jar, the login's cookies of the moment.
enum JarKind {
    ShopInfoJar,
    CommonMenuJar,
    CurCoreInfoJar,
    CommissionJar,
    UpdateVersionJar,
    OrderRelationJar,
    ImageTaskJar,
    CheckInfoJar,
    AnnouncementJar,
    JarCount
};

NetworkCookie &jar(JarKind kind)
{
    static QMutex mutex;
    static std::array<NetworkCookie *, JarCount> jars {};
    QMutexLocker locker(&mutex);
    if (!jars[kind])
        jars[kind] = new NetworkCookie;
    return *jars[kind];
}

QMutex s_baseMutex;
QString s_basePath;
QString s_doMain;

struct Outcome
{
    QByteArray body;
    int errorCode = 0;
    int statusCode = 0;
    QString redirectUrl;
    QString errorString;
};

// once: a request that changes something, never sent again by the HTTP layer (SendOnce).
Outcome send(const QString &url, NetworkCookie *cookieJar, bool once = false)
{
    const QUrl target = ServerHosts::resolve(QUrl(url, QUrl::TolerantMode));
    QNetworkRequest request;
    NetWorkProc::getInstance()->InitHttpRequest(request, target);
    if (once)
        SendOnce::mark(request);

    LimitedAccessManager manager;
    if (cookieJar) {
        manager.setCookieJar(cookieJar);
        // The jar outlives this request's manager.
        if (cookieJar->parent() == &manager)
            cookieJar->setParent(nullptr);
    }
    Outcome outcome;
    {
        QNetworkReply *reply = SendOnce::get(&manager, request);
        // A worker thread's own wait: nothing of the window thread stands on its stack.
        TimeoutEventLoop loop(reply);
        loop.exec();
        outcome.body = loop.replyData;
        outcome.errorCode = loop.errorCode;
        outcome.statusCode = loop.statusCode;
        outcome.redirectUrl = loop.redirectUrl;
        // The address may carry keys; the log gets it masked.
        outcome.errorString = loop.errorString;
        outcome.errorString.replace(target.toString(), LogMask::maskUrl(target));
        // Also one whose last piece carried it past the limit.
        if (BodyLimit::ended(reply)) {
            outcome.body.clear();
            outcome.errorCode = QNetworkReply::UnknownContentError;
            outcome.errorString = BodyLimit::failureText();
        }
    }
    if (cookieJar)
        manager.setCookieJar(nullptr);
    return outcome;
}

QByteArray routerGet(const QString &method, const QJsonObject &params, JarKind kind)
{
    const QString url = APIHepler::basePath() + method + QStringLiteral("?bizParams=")
        + QString::fromLatin1(RouterEnvelope::encodedParams(params));
    return APIHepler::get(url, jar(kind), 1);
}

// Starts one task on a thread of its own; a dropped task runs onDiscard instead.
void startThreaded(int index, std::function<void()> work, std::function<void()> onDiscard = {})
{
    auto *thread = new RunnableThread;
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->index = index;
    thread->task = QRunnable::create(std::move(work));
    thread->discarded = [index, onDiscard]() {
        APIDistributor::getInstance()->requestError(
            QStringLiteral("index = %1, error = Too Many Threads").arg(index));
        if (onDiscard)
            onDiscard();
    };
    thread->start();
}

// Both GETs of the order-relation calls.
QString orderRelationUrl()
{
    return APIHepler::doMain() + QStringLiteral("zorpweb/contract/market/queryOrderRelation/_");
}

QString categoryUrl()
{
    return APIHepler::doMain() + QStringLiteral("zorpweb/contract/market/queryCategory/4");
}

APIHepler::WaitBox &waitBox()
{
    static APIHepler::WaitBox box;
    return box;
}

// The order-relation call's category cache, used under index 3's mutex.
QByteArray s_cachedCategory;
bool s_categoryFetched = false;

QJsonObject parseObject(const QByteArray &body)
{
    return QJsonDocument::fromJson(QByteArray(body.constData())).object();
}

QString textOf(const QJsonObject &object, const char *name)
{
    return object.value(QLatin1String(name)).toString();
}

QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

enum class Cookies { Login, None };
enum class Send { Again, Once };

// A GET of the window thread on the client's keyed road: the answer, or its failure, reaches
// onAnswer while context lives. One that could not be sent is answered as a failure too, once
// the caller has returned.
void keyedGet(const QString &url,
              Cookies cookies,
              Send send,
              QObject *context,
              const KeyedAnswer::Continuation &onAnswer)
{
    NetWorkProc::getInstance(); // the keyed road is the client's
    QString key;
    if (RequestRoad *client = RequestRoad::current()) {
        QNetworkRequest request;
        client->prepare(request, QUrl(url, QUrl::TolerantMode), RequestRoad::FormBody);
        if (cookies == Cookies::None) {
            request.setAttribute(QNetworkRequest::CookieLoadControlAttribute,
                                 QNetworkRequest::Manual);
            request.setAttribute(QNetworkRequest::CookieSaveControlAttribute,
                                 QNetworkRequest::Manual);
        }
        if (send == Send::Once)
            SendOnce::mark(request);
        if (QNetworkReply *reply = client->sendGet(request))
            key = client->replyKey(reply);
    }
    if (KeyedAnswer::await(key, context, onAnswer))
        return;
    qWarning() << "APIHepler: a request of the window thread could not be sent";
    QTimer::singleShot(0, context, [onAnswer] {
        KeyedAnswer::Reply reply;
        reply.error = QStringLiteral("request not sent");
        onAnswer(reply);
    });
}

// The body of a good answer; a failure is reported as the worker threads' calls report it.
QByteArray bodyOf(const KeyedAnswer::Reply &reply)
{
    if (reply.ok)
        return reply.data;
    // The address may carry keys; the log gets it masked.
    QString error = reply.error;
    if (!reply.url.isEmpty())
        error.replace(reply.url.toString(), LogMask::maskUrl(reply.url));
    APIDistributor::getInstance()->requestError(error);
    return QByteArray();
}

// The platform's reason of an authorisation reply that is not "Y".
QString refusalOf(const QJsonObject &reply)
{
    const QString message = textOf(reply, "errorMsg");
    return message.isEmpty() ? textOf(reply, "errorCode") : message;
}

// The object of an authorisation answer that says "Y"; false for a failed request (reported as
// above) and for a refusal, whose reason goes to refusal.
bool acceptedAnswer(const KeyedAnswer::Reply &reply, QJsonObject *object, QString *refusal)
{
    const QByteArray body = bodyOf(reply);
    if (body.isEmpty())
        return false;
    *object = parseObject(body);
    if (object->value(QLatin1String("result")).toString() == QLatin1String("Y"))
        return true;
    *refusal = refusalOf(*object);
    return false;
}

} // namespace

namespace {

QByteArray getWithJar(const QString &url, NetworkCookie &jar, int depth, bool once)
{
    if (depth > kMaxDepth)
        return QByteArray();
    if (jar.getCookies().isEmpty())
        jar.setCookies(NetWorkProc::getInstance()->getFormatCookie());
    const Outcome outcome = send(url, &jar, once);
    if (outcome.errorCode != 0) {
        APIDistributor::getInstance()->requestError(outcome.errorString);
        return QByteArray();
    }
    // The redirect's target is only read.
    if (outcome.statusCode == 302)
        return getWithJar(outcome.redirectUrl, jar, depth + 1, false);
    return outcome.body;
}

} // namespace

QByteArray APIHepler::get(QString url, NetworkCookie &jar, int depth)
{
    return getWithJar(url, jar, depth, false);
}

QByteArray APIHepler::get(QString url, QByteArray &errorBody, int depth)
{
    if (depth > kMaxDepth)
        return QByteArray();
    const Outcome outcome = send(url, nullptr);
    if (outcome.errorCode != 0) {
        APIDistributor::getInstance()->requestError(outcome.errorString);
        errorBody = outcome.body;
        return QByteArray();
    }
    if (outcome.statusCode == 302) {
        QByteArray redirectErrorBody;
        return get(outcome.redirectUrl, redirectErrorBody, depth + 1);
    }
    return outcome.body;
}

QString APIHepler::basePath()
{
    QMutexLocker locker(&s_baseMutex);
    if (s_basePath.isEmpty())
        s_basePath = CommonData::getInstance()->getBasepath(false);
    return s_basePath;
}

QString APIHepler::doMain()
{
    QMutexLocker locker(&s_baseMutex);
    if (s_doMain.isEmpty())
        s_doMain = CommonData::getInstance()->getBasepath(true);
    return s_doMain;
}

bool APIHepler::hasError(QByteArray &body)
{
    return RouterEnvelope::hasError(body);
}

QString APIHepler::getError(QByteArray &body)
{
    return RouterEnvelope::getError(body);
}

void APIHepler::downloadImage(const QString &filePath, const QString &url, DownloadDone done)
{
    auto *task = new ThradFunctionTask;
    task->function = [filePath, url, done]() -> QVariant {
        return downloadImageFunction(filePath, url, done);
    };
    QThreadPoolManager::getInstance()->AddTask(task);
}

bool downloadImageFunction(const QString &filePath,
                           const QString &url,
                           const APIHepler::DownloadDone &done)
{
    if (url.isEmpty())
        return false;
    if (QFileInfo::exists(filePath)) {
        if (done)
            done(filePath);
        return false;
    }
    QByteArray errorBody;
    const QByteArray body = APIHepler::get(url, errorBody, 1);
    // An error page is no picture: nothing is written, and the caller hears of the failure.
    if (body.isEmpty()) {
        if (done)
            done(QString());
        return false;
    }
    QString error;
    if (SavedFile::save(filePath, body, SavedFile::Place::ProgramData, &error)
        != SavedFile::Outcome::Saved) {
        qWarning() << "download image write filePath error = " << error;
        if (done)
            done(QString());
        return false;
    }
    if (done)
        done(filePath);
    return true;
}

void APIHepler::getShopInfo()
{
    if (RunnableThread::count.load() > 10)
        return;
    startThreaded(1, [] {
        const QByteArray body
            = routerGet(QStringLiteral("vesmor.custom.shopinfo.get"), QJsonObject(), ShopInfoJar);
        if (!body.isEmpty())
            APIDistributor::getInstance()->sendShopInfo(body);
    });
}

void APIHepler::getCommonMenu()
{
    if (!CommonData::getInstance()->isShopLocated())
        return;
    startThreaded(3, [] {
        const QJsonObject params {{QStringLiteral("sysCode"), QStringLiteral("SEL")},
                                  {QStringLiteral("version"), QStringLiteral("1")},
                                  {QStringLiteral("needFavorites"), QStringLiteral("1")}};
        const QByteArray body
            = routerGet(QStringLiteral("vesmor.custom.usermenu.get"), params, CommonMenuJar);
        if (!body.isEmpty())
            APIDistributor::getInstance()->sendCommonMenu(body);
    });
}

void APIHepler::getCurCoreInfo()
{
    startThreaded(103, [] {
        const QString method = QStringLiteral("vesmor.custom.curcoreinfo.get");
        QJsonObject params {{QStringLiteral("terType"), QStringLiteral("MOBILE")}};
        const QByteArray mobile = routerGet(method, params, CurCoreInfoJar);
        params.insert(QStringLiteral("terType"), QStringLiteral("ALL"));
        const QByteArray all = routerGet(method, params, CurCoreInfoJar);
        if (!mobile.isEmpty() && !all.isEmpty())
            APIDistributor::getInstance()->sendCurCoreInfo(mobile, all);
    });
}

void APIHepler::getCommissionAndNum()
{
    startThreaded(104, [] {
        const QByteArray body = routerGet(
            QStringLiteral("vesmor.custom.todo.getCommissionAndNum"), QJsonObject(), CommissionJar);
        if (!body.isEmpty())
            APIDistributor::getInstance()->sendCommissionAndNum(body);
    });
}

void APIHepler::getUpdateVersion()
{
    startThreaded(105, [] {
        const QByteArray body = routerGet(QStringLiteral("vesmor.custom.workbench.versionupdate"),
                                          QJsonObject(),
                                          UpdateVersionJar);
        if (!body.isEmpty())
            APIDistributor::getInstance()->sendUpdateVersion(body);
    });
}

void APIHepler::queryOrderRelationAndCategory()
{
    startThreaded(
        3,
        [] {
            const QByteArray relation = get(orderRelationUrl(), jar(OrderRelationJar), 1);
            if (!s_categoryFetched || s_cachedCategory.isEmpty()) {
                s_cachedCategory = get(categoryUrl(), jar(OrderRelationJar), 1);
                s_categoryFetched = true;
            }
            APIDistributor::getInstance()->sendOrderRelationAndCategory(relation, s_cachedCategory);
        },
        [] {
            // The catalogue waits for this answer; a dropped call answers empty.
            APIDistributor::getInstance()->sendOrderRelationAndCategory(QByteArray(), QByteArray());
        });
}

void APIHepler::setWaitBox(WaitBox box)
{
    waitBox() = std::move(box);
}

void APIHepler::queryOrderRelationAndCategoryExec(QWidget *parent,
                                                  QObject *context,
                                                  OrderRelationDone done)
{
    if (!context)
        return;
    // The call's own object: both answers go to it, and it goes with the context.
    auto *road = new QObject(context);
    if (waitBox()) {
        if (QWidget *box = waitBox()(parent))
            QObject::connect(road, &QObject::destroyed, box, &QObject::deleteLater);
    }
    const auto finish = [road, done](const QByteArray &relation, const QByteArray &category) {
        road->deleteLater();
        APIDistributor::getInstance()->sendOrderRelationAndCategoryExec(relation, category);
        if (done)
            done(relation, category);
    };
    keyedGet(orderRelationUrl(),
             Cookies::Login,
             Send::Again,
             road,
             [road, finish](const KeyedAnswer::Reply &reply) {
                 const QByteArray relation = bodyOf(reply);
                 keyedGet(categoryUrl(),
                          Cookies::Login,
                          Send::Again,
                          road,
                          [relation, finish](const KeyedAnswer::Reply &categoryReply) {
                              finish(relation, bodyOf(categoryReply));
                          });
             });
}

void APIHepler::getImage(const QString &url)
{
    startThreaded(105, [url] {
        const QByteArray body = get(url, jar(ImageTaskJar), 1);
        if (body.isEmpty())
            return;
        const QImage image = QImage::fromData(body);
        if (!image.isNull())
            APIDistributor::getInstance()->sendImage(url, image);
    });
}

void APIHepler::getCheckInfo()
{
    startThreaded(106, [] {
        const QByteArray body
            = routerGet(QStringLiteral("vesmor.custom.checkinfo.get"), QJsonObject(), CheckInfoJar);
        if (!body.isEmpty())
            APIDistributor::getInstance()->sendCheckInfo(body);
    });
}

void APIHepler::getAnnouncement()
{
    startThreaded(107, [] {
        const QJsonObject params {{QStringLiteral("pageNo"), QStringLiteral("1")},
                                  {QStringLiteral("pageSize"), QStringLiteral("10")},
                                  {QStringLiteral("terminalType"), QStringLiteral("PC")}};
        const QByteArray body = routerGet(
            QStringLiteral("vesmor.custom.announcement.query"), params, AnnouncementJar);
        if (!body.isEmpty())
            APIDistributor::getInstance()->sendAnnoucement(body);
    });
}

void APIHepler::get(const QString &url, QObject *context, BodyDone done)
{
    if (!context || !done)
        return;
    keyedGet(url, Cookies::None, Send::Again, context, [done](const KeyedAnswer::Reply &reply) {
        done(bodyOf(reply));
    });
}

void APIHepler::execImage(const QString &url, QObject *context, ImageDone done)
{
    if (!context || !done)
        return;
    keyedGet(url, Cookies::Login, Send::Again, context, [done](const KeyedAnswer::Reply &reply) {
        const QByteArray body = bodyOf(reply);
        if (body.isEmpty()) {
            done(false, QImage());
            return;
        }
        done(true, QImage::fromData(body));
    });
}

void APIHepler::execPreValidate(const QString &appId,
                                const QString &custCodeSeller,
                                const QString &itemCode,
                                QObject *context,
                                PreValidated done)
{
    if (!context || !done)
        return;
    const QByteArray joined = (appId + custCodeSeller + itemCode).toUtf8().toBase64();
    const QString signature
        = QString::fromLatin1(QCryptographicHash::hash(joined, QCryptographicHash::Md5).toHex());
    const QString url = doMain() + QStringLiteral("zorpweb/contract/market/authPreValidate?appId=")
        + encoded(appId) + QStringLiteral("&custCodeSeller=") + encoded(custCodeSeller)
        + QStringLiteral("&itemCode=") + encoded(itemCode) + QStringLiteral("&signature=")
        + signature;
    keyedGet(url, Cookies::Login, Send::Again, context, [done](const KeyedAnswer::Reply &reply) {
        PreValidation answer;
        QJsonObject object;
        if (!acceptedAnswer(reply, &object, &answer.errorMsg)) {
            done(answer);
            return;
        }
        answer.ok = true;
        answer.clientIdValKey = textOf(object, "clientIdValKey");
        answer.authStatus = textOf(object, "authStatus").toInt() != 0;
        done(answer);
    });
}

void APIHepler::execAuthConfirm(const QString &clientIdValKey, QObject *context, AuthConfirmed done)
{
    if (!context || !done)
        return;
    const QString url = doMain()
        + QStringLiteral("zorpweb/contract/market/authConfirm?clientIdValKey=")
        + encoded(clientIdValKey);
    keyedGet(url, Cookies::Login, Send::Once, context, [done](const KeyedAnswer::Reply &reply) {
        AuthConfirmation answer;
        QJsonObject object;
        if (!acceptedAnswer(reply, &object, &answer.errorMsg)) {
            done(answer);
            return;
        }
        // The server's values go into the entry address encoded, so each arrives as sent.
        answer.ok = true;
        answer.redirectUrl = textOf(object, "redirectUri") + QStringLiteral("?scope=")
            + encoded(textOf(object, "scope")) + QStringLiteral("&userid=")
            + encoded(textOf(object, "userid")) + QStringLiteral("&state=")
            + encoded(textOf(object, "state")) + QStringLiteral("&code=")
            + encoded(textOf(object, "code")) + QStringLiteral("&itemcode=")
            + encoded(textOf(object, "itemcode")) + QStringLiteral("&orderId=")
            + encoded(textOf(object, "orderId"));
        done(answer);
    });
}
