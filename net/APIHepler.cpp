#include "APIHepler.h"

#include "APIDistributor.h"
#include "BodyLimit.h"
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
#include "app/SavedFile.h"
#include "app/ThradFunctionTask.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QNetworkReply>
#include <QPointer>
#include <QUrl>

#include <array>

namespace {

const int kMaxDepth = 20;

// One jar per kind of call, created on first use and kept until exit.
enum JarKind {
    ShopInfoJar,
    CommonMenuJar,
    CurCoreInfoJar,
    CommissionJar,
    UpdateVersionJar,
    OrderRelationJar,
    OrderRelationExecJar,
    ImageTaskJar,
    CheckInfoJar,
    AnnouncementJar,
    ExecImageJar,
    PreValidateJar,
    AuthConfirmJar,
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

void APIHepler::queryOrderRelationAndCategoryExec(QWidget *parent)
{
    // GUI thread only. Called again while a call waits (from the box's own loop): the running
    // call answers both; the GUI thread never blocks on a running worker.
    static QPointer<RunnableThread> running;
    if (running && !running->isFinished()) {
        qWarning() << "APIHepler::queryOrderRelationAndCategoryExec, already running";
        return;
    }
    auto *thread = new RunnableThread;
    running = thread;
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->index = 3;
    thread->task = QRunnable::create([] {
        const QByteArray relation = get(orderRelationUrl(), jar(OrderRelationExecJar), 1);
        const QByteArray category = get(categoryUrl(), jar(OrderRelationExecJar), 1);
        APIDistributor::getInstance()->sendOrderRelationAndCategoryExec(relation, category);
    });
    thread->discarded = [] {
        APIDistributor::getInstance()->requestError(
            QStringLiteral("index = 3, error = Too Many Threads"));
        APIDistributor::getInstance()->sendOrderRelationAndCategoryExec(QByteArray(), QByteArray());
    };
    thread->start();
    const QPointer<RunnableThread> worker(thread);
    if (waitBox())
        waitBox()(parent, thread);
    // The box may end early (its parent closed): the answer is still there when we return.
    if (worker && !worker->isFinished()) {
        QEventLoop loop;
        QObject::connect(worker.data(), &QThread::finished, &loop, &QEventLoop::quit);
        if (!worker->isFinished())
            loop.exec();
    }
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

bool APIHepler::execImage(const QString &url, QImage &image)
{
    const QByteArray body = get(url, jar(ExecImageJar), 1);
    if (body.isEmpty())
        return false;
    image = QImage::fromData(body);
    return true;
}

bool APIHepler::execPreValidate(QString appId,
                                QString custCodeSeller,
                                QString itemCode,
                                bool &authStatus,
                                QString &clientIdValKey,
                                QString &errorMsg)
{
    const QByteArray joined = (appId + custCodeSeller + itemCode).toUtf8().toBase64();
    const QString signature
        = QString::fromLatin1(QCryptographicHash::hash(joined, QCryptographicHash::Md5).toHex());
    const QString url = doMain() + QStringLiteral("zorpweb/contract/market/authPreValidate?appId=")
        + encoded(appId) + QStringLiteral("&custCodeSeller=") + encoded(custCodeSeller)
        + QStringLiteral("&itemCode=") + encoded(itemCode) + QStringLiteral("&signature=")
        + signature;
    const QByteArray body = get(url, jar(PreValidateJar), 1);
    if (body.isEmpty())
        return false;
    const QJsonObject reply = parseObject(body);
    if (reply.value(QLatin1String("result")).toString() == QLatin1String("Y")) {
        clientIdValKey = textOf(reply, "clientIdValKey");
        authStatus = textOf(reply, "authStatus").toInt() != 0;
        return true;
    }
    errorMsg = textOf(reply, "errorMsg");
    if (errorMsg.isEmpty())
        errorMsg = textOf(reply, "errorCode");
    return false;
}

bool APIHepler::execAuthConfirm(QString clientIdValKey, QString &redirectUrl, QString &errorMsg)
{
    const QString url = doMain()
        + QStringLiteral("zorpweb/contract/market/authConfirm?clientIdValKey=")
        + encoded(clientIdValKey);
    const QByteArray body = getWithJar(url, jar(AuthConfirmJar), 1, true);
    if (body.isEmpty())
        return false;
    const QJsonObject reply = parseObject(body);
    if (reply.value(QLatin1String("result")).toString() == QLatin1String("Y")) {
        // The server's values go into the entry address encoded, so each arrives as sent.
        redirectUrl = textOf(reply, "redirectUri") + QStringLiteral("?scope=")
            + encoded(textOf(reply, "scope")) + QStringLiteral("&userid=")
            + encoded(textOf(reply, "userid")) + QStringLiteral("&state=")
            + encoded(textOf(reply, "state")) + QStringLiteral("&code=")
            + encoded(textOf(reply, "code")) + QStringLiteral("&itemcode=")
            + encoded(textOf(reply, "itemcode")) + QStringLiteral("&orderId=")
            + encoded(textOf(reply, "orderId"));
        return true;
    }
    errorMsg = textOf(reply, "errorMsg");
    if (errorMsg.isEmpty())
        errorMsg = textOf(reply, "errorCode");
    return false;
}
