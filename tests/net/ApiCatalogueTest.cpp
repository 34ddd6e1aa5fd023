#include "DistributorCatch.h"
#include "FakeMarket.h"
#include "LoginCookies.h"
#include "app/CommonData.h"
#include "net/APIDistributor.h"
#include "net/APIHepler.h"
#include "net/NetWorkProc.h"
#include "net/NetworkCookie.h"
#include "net/RequestTimeLimit.h"
#include "net/RunnableThread.h"
#include "tests/support/ShortLimitFor.h"
#include "tests/support/TestSupport.h"
#include "widgets/WaitDialog.h"

#include <QCryptographicHash>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <optional>

using ByteSignal = void (APIDistributor::*)(QByteArray);
Q_DECLARE_METATYPE(std::function<void()>)
Q_DECLARE_METATYPE(ByteSignal)
using ContextCall = std::function<void(QObject *, bool *)>;
Q_DECLARE_METATYPE(ContextCall)

namespace {

const char kRouter[] = "/zorpweb/router/";
const char kRelation[] = "/zorpweb/contract/market/queryOrderRelation/_";
const char kCategory[] = "/zorpweb/contract/market/queryCategory/4";

QString routerPath(const char *method)
{
    return QLatin1String(kRouter) + QLatin1String(method);
}

QJsonObject params(std::initializer_list<QPair<QString, QString>> values)
{
    QJsonObject object;
    for (const auto &value : values)
        object.insert(value.first, value.second);
    return object;
}

} // namespace

class ApiCatalogueTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void routerCallsSendTheirRequestAndDeliverTheBody_data();
    void routerCallsSendTheirRequestAndDeliverTheBody();
    void failedRouterCallEmitsNothing_data();
    void failedRouterCallEmitsNothing();
    void malformedBodyIsPassedOnUnparsed();
    void callsOfOneKindAreSerialised();
    void menuIsAskedOnlyForTheMainAccount();
    void shopInfoIsNotStartedAboveTenThreads();
    void curCoreInfoNeedsBothBodies();
    void categoryIsCachedOnceFetchedNonEmpty();
    void orderRelationFailureStillAnswers();
    void waitedOrderRelationAnswersItsCaller();
    void waitDialogShowsOnlyAfterItsDelay();
    void waitBoxShowsUntilTheAnswerAndOutlivesNothing();
    void waitedOrderRelationGoesWithItsCaller();
    void imageCallDeliversOnlyPictures();
    void execImageDecodesTheBody_data();
    void execImageDecodesTheBody();
    void preValidateAndConfirmOpenAnApp();
    void preValidateSignsAndEncodesItsValues();
    void authorisationRepliesWithoutSuccess_data();
    void authorisationRepliesWithoutSuccess();
    void confirmationBuildsTheEntryAddress();
    void windowThreadCallsAnswerNobodyOnceTheirCallerIsGone_data();
    void windowThreadCallsAnswerNobodyOnceTheirCallerIsGone();

private:
    void waitForThreads();
    static userinfo_t account(const QString &roleType);

    FakeMarket m_market;
    int m_threadBaseline = 0;
};

void ApiCatalogueTest::initTestCase()
{
    QVERIFY(m_market.start());
    qputenv("TORAVI_SERVER_OVERRIDE", m_market.baseUrl().toUtf8());
    setLoginCookies(m_market.loginCookies());
    APIDistributor::getInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_threadBaseline = RunnableThread::count.load();
    CommonData::getInstance()->setUserInfo(account(QStringLiteral("01")));
}

void ApiCatalogueTest::init()
{
    m_market.clearRequests();
    m_market.clearScriptedReplies();
}

void ApiCatalogueTest::cleanup()
{
    waitForThreads();
    RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
    m_market.releaseHeld();
}

void ApiCatalogueTest::cleanupTestCase()
{
    m_market.stop();
    qunsetenv("TORAVI_SERVER_OVERRIDE");
}

void ApiCatalogueTest::waitForThreads()
{
    // The order-relation wait keeps one thread for the whole run.
    QTRY_VERIFY_WITH_TIMEOUT(RunnableThread::count.load() <= m_threadBaseline + 1, 20000);
}

userinfo_t ApiCatalogueTest::account(const QString &roleType)
{
    userinfo_t info;
    info.userName = QStringLiteral("catalogue_shop");
    info.roleType = roleType;
    return info;
}

void ApiCatalogueTest::routerCallsSendTheirRequestAndDeliverTheBody_data()
{
    QTest::addColumn<std::function<void()>>("call");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("expected");
    QTest::addColumn<ByteSignal>("signal");
    QTest::newRow("shop info") << std::function<void()>(&APIHepler::getShopInfo)
                               << "vesmor.custom.shopinfo.get" << QJsonObject()
                               << ByteSignal(&APIDistributor::shopInfoReady);
    QTest::newRow("user menu")
        << std::function<void()>(&APIHepler::getCommonMenu) << "vesmor.custom.usermenu.get"
        << params({{"needFavorites", "1"}, {"sysCode", "SEL"}, {"version", "1"}})
        << ByteSignal(&APIDistributor::commonMenuReady);
    QTest::newRow("commissions") << std::function<void()>(&APIHepler::getCommissionAndNum)
                                 << "vesmor.custom.todo.getCommissionAndNum" << QJsonObject()
                                 << ByteSignal(&APIDistributor::commissionAndNumReady);
    QTest::newRow("update version") << std::function<void()>(&APIHepler::getUpdateVersion)
                                    << "vesmor.custom.workbench.versionupdate" << QJsonObject()
                                    << ByteSignal(&APIDistributor::updateVersionReady);
    QTest::newRow("check info") << std::function<void()>(&APIHepler::getCheckInfo)
                                << "vesmor.custom.checkinfo.get" << QJsonObject()
                                << ByteSignal(&APIDistributor::checkInfoReady);
    QTest::newRow("announcements")
        << std::function<void()>(&APIHepler::getAnnouncement) << "vesmor.custom.announcement.query"
        << params({{"pageNo", "1"}, {"pageSize", "10"}, {"terminalType", "PC"}})
        << ByteSignal(&APIDistributor::annoucementReady);
}

void ApiCatalogueTest::routerCallsSendTheirRequestAndDeliverTheBody()
{
    QFETCH(std::function<void()>, call);
    QFETCH(QString, method);
    QFETCH(QJsonObject, expected);
    QFETCH(ByteSignal, signal);
    const QByteArray body
        = "{\"vm_responseContent\":{\"vm_body\":{\"x\":\"" + method.toUtf8() + "\"}}}";
    const QString path = QLatin1String(kRouter) + method;
    m_market.queueReply(path, FakeReply::raw(body, FakeReply::jsonType));

    DistributorCatch<QByteArray> result(signal);
    call();
    QTRY_COMPARE(result.count(), 1);
    QCOMPARE(result.last(0).toByteArray(), body);

    const FakeRequest request = m_market.lastRequest(path);
    QCOMPARE(request.method, QByteArray("GET"));
    bool valid = false;
    QCOMPARE(request.routerParams(&valid), expected);
    QVERIFY(valid);
    // The parameter text arrives byte for byte as the envelope writes it.
    const QString bizParams = request.queryValue(QStringLiteral("bizParams"));
    QCOMPARE(bizParams,
             QString::fromUtf8(QJsonDocument(QJsonObject {{QStringLiteral("vm_request"), expected}})
                                   .toJson(QJsonDocument::Compact)));
    QCOMPARE(request.cookie(QStringLiteral("kvrTGC")),
             QString::fromUtf8(m_market.loginCookies().first().value()));
}

void ApiCatalogueTest::failedRouterCallEmitsNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("HTTP 500") << "500";
    QTest::newRow("dropped connection") << "drop";
    QTest::newRow("silent server") << "silent";
}

void ApiCatalogueTest::failedRouterCallEmitsNothing()
{
    QFETCH(QString, kind);
    const QString path = routerPath("vesmor.custom.todo.getCommissionAndNum");
    if (kind == QLatin1String("500"))
        m_market.queueReply(path, FakeReply::httpStatus(500, "<html>error</html>"));
    else if (kind == QLatin1String("drop"))
        m_market.queueReply(path, FakeReply::dropped(), 3);
    else
        m_market.queueReply(path, FakeReply::held());
    std::optional<ShortLimitFor> limit;
    if (kind == QLatin1String("silent"))
        limit.emplace(m_market, path, 500);

    DistributorCatch<QString> errors(&APIDistributor::requestErrorOccurred);
    DistributorCatch<QByteArray> result(&APIDistributor::commissionAndNumReady);
    APIHepler::getCommissionAndNum();
    QTRY_COMPARE(errors.count(), 1);
    waitForThreads();
    QCOMPARE(result.count(), 0);
}

void ApiCatalogueTest::malformedBodyIsPassedOnUnparsed()
{
    const QString path = routerPath("vesmor.custom.announcement.query");
    m_market.queueReply(path, FakeReply::malformed());
    DistributorCatch<QByteArray> result(&APIDistributor::annoucementReady);
    APIHepler::getAnnouncement();
    QTRY_COMPARE(result.count(), 1);
    QCOMPARE(result.last(0).toByteArray(), FakeReply::malformed().body);
}

void ApiCatalogueTest::callsOfOneKindAreSerialised()
{
    const QString announce = routerPath("vesmor.custom.announcement.query");
    const QString check = routerPath("vesmor.custom.checkinfo.get");
    m_market.queueReply(announce, FakeReply::asUsual().withDelay(800), 2);
    m_market.queueReply(check, FakeReply::asUsual().withDelay(800));
    DistributorCatch<QByteArray> announcements(&APIDistributor::annoucementReady);
    DistributorCatch<QByteArray> checks(&APIDistributor::checkInfoReady);
    APIHepler::getAnnouncement();
    APIHepler::getAnnouncement();
    APIHepler::getCheckInfo();
    QTRY_COMPARE_WITH_TIMEOUT(announcements.count(), 2, 10000);
    QTRY_COMPARE(checks.count(), 1);

    const QList<FakeRequest> sameKind = m_market.requestsTo(announce);
    QCOMPARE(sameKind.size(), 2);
    // The second waited for the first reply; the other kind ran beside them.
    QVERIFY(sameKind.at(0).receivedAt.msecsTo(sameKind.at(1).receivedAt) >= 780);
    const FakeRequest other = m_market.lastRequest(check);
    QVERIFY(qAbs(sameKind.at(0).receivedAt.msecsTo(other.receivedAt)) < 780);
}

void ApiCatalogueTest::menuIsAskedOnlyForTheMainAccount()
{
    const int before = RunnableThread::count.load();
    CommonData::getInstance()->setUserInfo(account(QStringLiteral("02")));
    APIHepler::getCommonMenu();
    QCOMPARE(RunnableThread::count.load(), before);
    CommonData::getInstance()->setUserInfo(account(QStringLiteral("01")));
}

void ApiCatalogueTest::shopInfoIsNotStartedAboveTenThreads()
{
    std::vector<std::unique_ptr<RunnableThread>> idle;
    while (RunnableThread::count.load() <= 10)
        idle.push_back(std::make_unique<RunnableThread>());
    const int before = RunnableThread::count.load();
    APIHepler::getShopInfo();
    QCOMPARE(RunnableThread::count.load(), before);
    // Other calls still start.
    DistributorCatch<QByteArray> checks(&APIDistributor::checkInfoReady);
    APIHepler::getCheckInfo();
    QCOMPARE(RunnableThread::count.load(), before + 1);
    QTRY_COMPARE(checks.count(), 1);
}

void ApiCatalogueTest::curCoreInfoNeedsBothBodies()
{
    const QString method = QStringLiteral("vesmor.custom.curcoreinfo.get");
    const QString path = QLatin1String(kRouter) + method;
    DistributorCatch<QByteArray, QByteArray> result(&APIDistributor::curCoreInfoReady);
    APIHepler::getCurCoreInfo();
    QTRY_COMPARE(result.count(), 1);
    const QList<FakeRequest> sent = m_market.requestsTo(path);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).routerParams(), params({{"terType", "MOBILE"}}));
    QCOMPARE(sent.at(1).routerParams(), params({{"terType", "ALL"}}));
    QVERIFY(result.last(0).toByteArray().contains("MOBILE"));
    QVERIFY(result.last(1).toByteArray().contains("ALL"));

    // "MOBILE" arrives, "ALL" fails: nothing is delivered.
    result.calls.clear();
    m_market.queueReply(path, FakeReply::asUsual());
    m_market.queueReply(path, FakeReply::httpStatus(500));
    DistributorCatch<QString> errors(&APIDistributor::requestErrorOccurred);
    APIHepler::getCurCoreInfo();
    QTRY_COMPARE(errors.count(), 1);
    waitForThreads();
    QCOMPARE(result.count(), 0);
    QCOMPARE(m_market.requestsTo(path).size(), 4);
}

void ApiCatalogueTest::categoryIsCachedOnceFetchedNonEmpty()
{
    DistributorCatch<QByteArray, QByteArray> result(&APIDistributor::orderRelationAndCategoryReady);
    // A fetched but empty category is asked again next time.
    m_market.queueReply(QLatin1String(kCategory), FakeReply::raw("", "text/plain"));
    APIHepler::queryOrderRelationAndCategory();
    QTRY_COMPARE(result.count(), 1);
    QVERIFY(!result.last(0).toByteArray().isEmpty());
    QVERIFY(result.last(1).toByteArray().isEmpty());

    APIHepler::queryOrderRelationAndCategory();
    QTRY_COMPARE(result.count(), 2);
    const QByteArray category = result.last(1).toByteArray();
    QVERIFY(category.contains("resultList"));
    QCOMPARE(m_market.requestCount(QLatin1String(kCategory)), 2);

    // Now cached: only the order relation goes out.
    APIHepler::queryOrderRelationAndCategory();
    QTRY_COMPARE(result.count(), 3);
    QCOMPARE(result.last(1).toByteArray(), category);
    QCOMPARE(m_market.requestCount(QLatin1String(kCategory)), 2);
    QCOMPARE(m_market.requestCount(QLatin1String(kRelation)), 3);
}

void ApiCatalogueTest::orderRelationFailureStillAnswers()
{
    m_market.queueReply(QLatin1String(kRelation), FakeReply::httpStatus(500));
    DistributorCatch<QByteArray, QByteArray> result(&APIDistributor::orderRelationAndCategoryReady);
    APIHepler::queryOrderRelationAndCategory();
    QTRY_COMPARE(result.count(), 1);
    QCOMPARE(result.last(0).toByteArray(), QByteArray());
    QVERIFY(result.last(1).toByteArray().contains("resultList"));

    // Dropped for too many threads: the catalogue still gets its (empty) answer and the
    // failure is reported.
    waitForThreads();
    std::vector<std::unique_ptr<RunnableThread>> idle;
    while (RunnableThread::count.load() < RunnableThread::maxThreads)
        idle.push_back(std::make_unique<RunnableThread>());
    DistributorCatch<QString> errors(&APIDistributor::requestErrorOccurred);
    m_market.clearRequests();
    APIHepler::queryOrderRelationAndCategory();
    QTRY_COMPARE(result.count(), 2);
    QCOMPARE(result.last(0).toByteArray(), QByteArray());
    QCOMPARE(result.last(1).toByteArray(), QByteArray());
    QTRY_COMPARE(errors.count(), 1);
    QVERIFY(errors.last(0).toString().contains(QStringLiteral("Too Many Threads")));
    QVERIFY(m_market.requests().isEmpty());
    idle.clear();
}

void ApiCatalogueTest::waitedOrderRelationAnswersItsCaller()
{
    DistributorCatch<QByteArray, QByteArray> result(
        &APIDistributor::orderRelationAndCategoryExecReady);
    QObject context;
    QList<QPair<QByteArray, QByteArray>> answers;
    const auto ask = [&] {
        APIHepler::queryOrderRelationAndCategoryExec(
            nullptr, &context, [&](const QByteArray &relation, const QByteArray &category) {
                answers.append({relation, category});
            });
    };
    for (int round = 1; round <= 2; ++round) {
        ask();
        // The caller goes on at once; the answer comes to it afterwards.
        QCOMPARE(answers.size(), round - 1);
        QTRY_COMPARE(answers.size(), round);
        QCOMPARE(result.count(), round);
        // Both requests every time: this form keeps no cache.
        QCOMPARE(m_market.requestCount(QLatin1String(kRelation)), round);
        QCOMPARE(m_market.requestCount(QLatin1String(kCategory)), round);
    }
    QVERIFY(answers.last().first.contains("resultList"));
    QVERIFY(answers.last().second.contains("resultList"));
    QCOMPARE(result.last(1).toByteArray(), answers.last().second);

    // A failing request still answers, with an empty body.
    m_market.queueReply(QLatin1String(kRelation), FakeReply::dropped(), 3);
    ask();
    QTRY_COMPARE(answers.size(), 3);
    QCOMPARE(answers.last().first, QByteArray());
    QVERIFY(answers.last().second.contains("resultList"));
    QCOMPARE(result.count(), 3);
}

void ApiCatalogueTest::waitDialogShowsOnlyAfterItsDelay()
{
    {
        WaitDialog dialog;
        QCOMPARE(dialog.showTimer()->interval(), 2000);
        bool timerRan = false;
        bool hiddenAtFirst = false;
        bool shownAfterDelay = false;
        QTimer::singleShot(0, &dialog, [&] {
            timerRan = dialog.showTimer()->isActive();
            hiddenAtFirst = !dialog.isVisible();
            // The delay's end, fired at once.
            dialog.canShow();
            QTimer::singleShot(0, &dialog, [&] {
                shownAfterDelay = dialog.isVisible();
                dialog.close();
            });
        });
        dialog.exec();
        QVERIFY(timerRan);
        QVERIFY(hiddenAtFirst);
        QVERIFY(shownAfterDelay);
        QVERIFY(!dialog.isVisible());
    }
    {
        // Closed before it waits: exec returns at once, and it never shows.
        WaitDialog dialog;
        dialog.close();
        dialog.exec();
        dialog.canShow();
        QVERIFY(!dialog.isVisible());
    }
}

void ApiCatalogueTest::waitBoxShowsUntilTheAnswerAndOutlivesNothing()
{
    QList<QPointer<QWidget>> boxes;
    APIHepler::setWaitBox([&boxes](QWidget *parent) -> QWidget * {
        auto *box = new WaitDialog(parent);
        boxes.append(box);
        return box;
    });
    const auto reset = qScopeGuard([] { APIHepler::setWaitBox({}); });
    m_market.queueReply(QLatin1String(kRelation), FakeReply::held());
    QObject context;
    int answers = 0;
    QPointer<QWidget> parent = new QWidget;
    APIHepler::queryOrderRelationAndCategoryExec(
        parent, &context, [&](const QByteArray &, const QByteArray &) { ++answers; });
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first()->parentWidget(), parent.data());
    QTRY_COMPARE(m_market.heldCount(), 1);
    // The window that opened the box goes away while it waits (the box with it): the call
    // still answers its caller.
    delete parent.data();
    QVERIFY(boxes.first().isNull());
    m_market.releaseHeld();
    QTRY_COMPARE(answers, 1);

    // With its answer the box goes.
    m_market.queueReply(QLatin1String(kRelation), FakeReply::held());
    QWidget window;
    APIHepler::queryOrderRelationAndCategoryExec(
        &window, &context, [&](const QByteArray &, const QByteArray &) { ++answers; });
    QCOMPARE(boxes.size(), 2);
    QTRY_COMPARE(m_market.heldCount(), 1);
    QVERIFY(boxes.last());
    m_market.releaseHeld();
    QTRY_COMPARE(answers, 2);
    QTRY_VERIFY(boxes.last().isNull());
}

void ApiCatalogueTest::waitedOrderRelationGoesWithItsCaller()
{
    QList<QPointer<QWidget>> boxes;
    APIHepler::setWaitBox([&boxes](QWidget *parent) -> QWidget * {
        auto *box = new WaitDialog(parent);
        boxes.append(box);
        return box;
    });
    const auto reset = qScopeGuard([] { APIHepler::setWaitBox({}); });
    DistributorCatch<QByteArray, QByteArray> result(
        &APIDistributor::orderRelationAndCategoryExecReady);
    m_market.queueReply(QLatin1String(kRelation), FakeReply::held());
    QWidget window;
    auto *caller = new QObject;
    bool answered = false;
    APIHepler::queryOrderRelationAndCategoryExec(
        &window, caller, [&](const QByteArray &, const QByteArray &) { answered = true; });
    QTRY_COMPARE(m_market.heldCount(), 1);
    // The page that asked goes while the server holds the answer: its box goes with it ...
    delete caller;
    QTRY_VERIFY(boxes.value(0).isNull());
    // ... and the late answer finds nobody, nor asks for the second half: by the time a call
    // sent after it has both its answers, nothing else came.
    m_market.releaseHeld();
    QObject later;
    bool laterAnswered = false;
    APIHepler::queryOrderRelationAndCategoryExec(
        nullptr, &later, [&](const QByteArray &, const QByteArray &) { laterAnswered = true; });
    QTRY_VERIFY(laterAnswered);
    QVERIFY(!answered);
    QCOMPARE(result.count(), 1);
    QCOMPARE(m_market.requestCount(QLatin1String(kRelation)), 2);
    QCOMPARE(m_market.requestCount(QLatin1String(kCategory)), 1);
}

void ApiCatalogueTest::imageCallDeliversOnlyPictures()
{
    DistributorCatch<QString, QImage> images(&APIDistributor::imageComming);
    const QString picture = QStringLiteral("https://mer.toravi.example/fakeimg/goods/3.png");
    APIHepler::getImage(picture);
    QTRY_COMPARE(images.count(), 1);
    QCOMPARE(images.last(0).toString(), picture);
    QVERIFY(!images.last(1).value<QImage>().isNull());

    m_market.queueReply(QStringLiteral("/notapicture"), FakeReply::raw("hello", "text/plain"));
    APIHepler::getImage(QStringLiteral("https://mer.toravi.example/notapicture"));
    QVERIFY(m_market.waitForRequests(QStringLiteral("/notapicture")));
    waitForThreads();
    QCOMPARE(images.count(), 1);
}

void ApiCatalogueTest::execImageDecodesTheBody_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("nullImage");
    QTest::newRow("picture") << "/fakeimg/goods/4.png" << true << false;
    QTest::newRow("text") << "/text" << true << true;
    QTest::newRow("missing") << "/fakeimg/upload/none.png" << false << false;
}

void ApiCatalogueTest::execImageDecodesTheBody()
{
    QFETCH(QString, path);
    QFETCH(bool, result);
    QFETCH(bool, nullImage);
    m_market.queueReply(QStringLiteral("/text"), FakeReply::raw("hello", "text/plain"));
    QObject context;
    std::optional<QPair<bool, QImage>> answer;
    APIHepler::execImage(QStringLiteral("https://mer.toravi.example") + path,
                         &context,
                         [&](bool ok, const QImage &image) { answer = qMakePair(ok, image); });
    QTRY_VERIFY(answer);
    QCOMPARE(answer->first, result);
    QCOMPARE(answer->second.isNull(), !result || nullImage);
}

namespace {

// The window thread's authorisation calls, waited for as their callers' answers.
std::optional<APIHepler::PreValidation>
preValidated(const QString &appId, const QString &seller, const QString &item)
{
    QObject context;
    std::optional<APIHepler::PreValidation> answer;
    APIHepler::execPreValidate(
        appId, seller, item, &context, [&](const APIHepler::PreValidation &a) { answer = a; });
    if (!QTest::qWaitFor([&] { return answer.has_value(); }, 20000))
        return std::nullopt;
    return answer;
}

std::optional<APIHepler::AuthConfirmation> confirmed(const QString &key)
{
    QObject context;
    std::optional<APIHepler::AuthConfirmation> answer;
    APIHepler::execAuthConfirm(
        key, &context, [&](const APIHepler::AuthConfirmation &a) { answer = a; });
    if (!QTest::qWaitFor([&] { return answer.has_value(); }, 20000))
        return std::nullopt;
    return answer;
}

} // namespace

void ApiCatalogueTest::preValidateAndConfirmOpenAnApp()
{
    const auto pre
        = preValidated(QStringLiteral("1001"), QStringLiteral("S01"), QStringLiteral("ITEM-1"));
    QVERIFY(pre && pre->ok);
    QVERIFY(pre->clientIdValKey.startsWith(QStringLiteral("CIVK-")));
    QVERIFY(pre->errorMsg.isEmpty());

    const auto confirmation = confirmed(pre->clientIdValKey);
    QVERIFY(confirmation && confirmation->ok);
    const FakeRequest confirm
        = m_market.lastRequest(QStringLiteral("/zorpweb/contract/market/authConfirm"));
    QCOMPARE(confirm.queryValue(QStringLiteral("clientIdValKey")), pre->clientIdValKey);
    // The platform's calls carry the login cookies.
    QVERIFY(!confirm.cookies.isEmpty());
    const QUrl entry(confirmation->redirectUrl);
    QCOMPARE(entry.path(), QStringLiteral("/fakeapp/1001/entry.htm"));
    const QUrlQuery query(entry);
    QCOMPARE(query.queryItemValue(QStringLiteral("scope")), QStringLiteral("read_basic"));
    QCOMPARE(query.queryItemValue(QStringLiteral("state")), QStringLiteral("st1001"));
    QCOMPARE(query.queryItemValue(QStringLiteral("itemcode")), QStringLiteral("ITEM-1"));
    QStringList names;
    for (const auto &item : query.queryItems())
        names << item.first;
    QCOMPARE(names, QStringList({"scope", "userid", "state", "code", "itemcode", "orderId"}));
}

void ApiCatalogueTest::preValidateSignsAndEncodesItsValues()
{
    const QString path = QStringLiteral("/zorpweb/contract/market/authPreValidate");
    // The fake checks the signature over the decoded values: a&b, c#d and e+f survive.
    const auto pre
        = preValidated(QStringLiteral("a&b"), QStringLiteral("c#d"), QStringLiteral("e+f"));
    QVERIFY(pre && pre->ok);
    const FakeRequest request = m_market.lastRequest(path);
    QCOMPARE(request.queryValue(QStringLiteral("appId")), QStringLiteral("a&b"));
    QCOMPARE(request.queryValue(QStringLiteral("custCodeSeller")), QStringLiteral("c#d"));
    QCOMPARE(request.queryValue(QStringLiteral("itemCode")), QStringLiteral("e+f"));
    QVERIFY(!pre->authStatus);

    QVERIFY(preValidated(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")));
    // The MD5 digest of the Base64 text of "abc", that is of "YWJj".
    QCOMPARE(
        m_market.lastRequest(path).queryValue(QStringLiteral("signature")),
        QString::fromLatin1(QCryptographicHash::hash("YWJj", QCryptographicHash::Md5).toHex()));
}

void ApiCatalogueTest::authorisationRepliesWithoutSuccess_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("error");
    const auto json = [](const char *text) {
        return FakeReply::raw(text, FakeReply::jsonType);
    };
    QTest::newRow("error code only")
        << json("{\"result\":\"N\",\"errorMsg\":\"\",\"errorCode\":\"E9\"}") << "E9";
    QTest::newRow("message first")
        << json("{\"result\":\"N\",\"errorMsg\":\"无权限\",\"errorCode\":\"E9\"}") << "无权限";
    QTest::newRow("not json") << json("<html>oops</html>") << "";
    QTest::newRow("malformed") << FakeReply::malformed() << "";
    QTest::newRow("HTTP 500") << FakeReply::httpStatus(500, "{\"result\":\"Y\"}") << "";
    QTest::newRow("dropped") << FakeReply::dropped() << "";
    QTest::newRow("silent server") << FakeReply::held() << "";
}

void ApiCatalogueTest::authorisationRepliesWithoutSuccess()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, error);
    const QString preValidate = QStringLiteral("/zorpweb/contract/market/authPreValidate");
    const QString confirm = QStringLiteral("/zorpweb/contract/market/authConfirm");
    const int times = reply.drop ? 3 : 1;
    m_market.queueReply(preValidate, reply, times);
    m_market.queueReply(confirm, reply, times);
    // Both requests go to the silent server alone: a short limit for the whole case.
    if (reply.hold)
        RequestTimeLimit::setInterval(500);

    const auto pre = preValidated(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"));
    QVERIFY(pre);
    QVERIFY(!pre->ok);
    QCOMPARE(pre->errorMsg, error);
    QVERIFY(pre->clientIdValKey.isEmpty());

    const auto confirmation = confirmed(QStringLiteral("K"));
    QVERIFY(confirmation);
    QVERIFY(!confirmation->ok);
    QCOMPARE(confirmation->errorMsg, error);
    QVERIFY(confirmation->redirectUrl.isEmpty());
    // A confirmation grants the app: a dropped one is not sent again.
    QCOMPARE(m_market.requestCount(confirm), 1);
}

void ApiCatalogueTest::confirmationBuildsTheEntryAddress()
{
    const QString confirm = QStringLiteral("/zorpweb/contract/market/authConfirm");
    // No "scope", and a code that holds "&": the entry address still carries every value.
    m_market.queueReply(
        confirm,
        FakeReply::raw("{\"result\":\"Y\",\"redirectUri\":\"https://app.example/in\","
                       "\"userid\":\"U1\",\"state\":\"s\",\"code\":\"c&d\","
                       "\"itemcode\":\"I\",\"orderId\":\"9\"}",
                       FakeReply::jsonType));
    const auto confirmation = confirmed(QStringLiteral("key&x=1"));
    QVERIFY(confirmation && confirmation->ok);
    QCOMPARE(confirmation->redirectUrl,
             QStringLiteral("https://app.example/in?scope=&userid=U1&state=s&code=c%26d&itemcode=I"
                            "&orderId=9"));
    QCOMPARE(m_market.lastRequest(confirm).queryValue(QStringLiteral("clientIdValKey")),
             QStringLiteral("key&x=1"));
}

void ApiCatalogueTest::windowThreadCallsAnswerNobodyOnceTheirCallerIsGone_data()
{
    using Call = ContextCall;
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("path");
    QTest::newRow("picture") << Call([](QObject *context, bool *ran) {
        APIHepler::get(QStringLiteral("https://mer.toravi.example/fakeimg/goods/5.png"),
                       context,
                       [ran](const QByteArray &) { *ran = true; });
    }) << "/fakeimg/goods/5.png";
    QTest::newRow("image") << Call([](QObject *context, bool *ran) {
        APIHepler::execImage(QStringLiteral("https://mer.toravi.example/fakeimg/goods/5.png"),
                             context,
                             [ran](bool, const QImage &) { *ran = true; });
    }) << "/fakeimg/goods/5.png";
    QTest::newRow("pre-validation") << Call([](QObject *context, bool *ran) {
        APIHepler::execPreValidate(
            "1001", "S01", "ITEM-1", context, [ran](const APIHepler::PreValidation &) {
                *ran = true;
            });
    }) << "/zorpweb/contract/market/authPreValidate";
    QTest::newRow("confirmation") << Call([](QObject *context, bool *ran) {
        APIHepler::execAuthConfirm(
            "CIVK-1", context, [ran](const APIHepler::AuthConfirmation &) { *ran = true; });
    }) << "/zorpweb/contract/market/authConfirm";
}

void ApiCatalogueTest::windowThreadCallsAnswerNobodyOnceTheirCallerIsGone()
{
    using Call = ContextCall;
    QFETCH(Call, call);
    QFETCH(QString, path);
    m_market.queueReply(path, FakeReply::held());
    auto *caller = new QObject;
    bool ran = false;
    call(caller, &ran);
    QTRY_COMPARE(m_market.heldCount(), 1);
    delete caller;
    m_market.releaseHeld();
    // The caller that stays hears its answer; the one that went heard nothing before it.
    QObject stays;
    bool staysHeard = false;
    call(&stays, &staysHeard);
    QTRY_VERIFY(staysHeard);
    QVERIFY(!ran);
}

TORAVI_TEST_CLASS(ApiCatalogueTest)
#include "ApiCatalogueTest.moc"
