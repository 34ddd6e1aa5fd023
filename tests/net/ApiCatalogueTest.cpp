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
#include <QTimer>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <optional>

using ByteSignal = void (APIDistributor::*)(QByteArray);
Q_DECLARE_METATYPE(std::function<void()>)
Q_DECLARE_METATYPE(ByteSignal)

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
    void waitedOrderRelationReturnsWithoutShowingTheDialog();
    void waitDialogShowsOnlyAfterItsDelay();
    void waitBoxOutlivesItsParent();
    void secondWaitedCallLetsTheRunningOneAnswer();
    void imageCallDeliversOnlyPictures();
    void execImageDecodesTheBody_data();
    void execImageDecodesTheBody();
    void preValidateAndConfirmOpenAnApp();
    void preValidateSignsAndEncodesItsValues();
    void authorisationRepliesWithoutSuccess_data();
    void authorisationRepliesWithoutSuccess();
    void confirmationBuildsTheEntryAddress();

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

void ApiCatalogueTest::waitedOrderRelationReturnsWithoutShowingTheDialog()
{
    DistributorCatch<QByteArray, QByteArray> result(
        &APIDistributor::orderRelationAndCategoryExecReady);
    for (int round = 1; round <= 2; ++round) {
        // The answer is there when the call returns.
        APIHepler::queryOrderRelationAndCategoryExec(nullptr);
        QCOMPARE(result.count(), round);
        // Both requests every time: this form keeps no cache.
        QCOMPARE(m_market.requestCount(QLatin1String(kRelation)), round);
        QCOMPARE(m_market.requestCount(QLatin1String(kCategory)), round);
    }
    QVERIFY(result.last(1).toByteArray().contains("resultList"));

    // A failing request does not leave the caller waiting.
    m_market.queueReply(QLatin1String(kRelation), FakeReply::dropped(), 3);
    APIHepler::queryOrderRelationAndCategoryExec(nullptr);
    QCOMPARE(result.count(), 3);
    QCOMPARE(result.last(0).toByteArray(), QByteArray());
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

void ApiCatalogueTest::waitBoxOutlivesItsParent()
{
    // The GUI's box, as start-up installs it; the reply comes late, so the box waits.
    APIHepler::setWaitBox(&WaitDialog::waitFor);
    m_market.queueReply(QLatin1String(kRelation), FakeReply::asUsual().withDelay(1000));
    DistributorCatch<QByteArray, QByteArray> result(
        &APIDistributor::orderRelationAndCategoryExecReady);
    QPointer<QWidget> parent = new QWidget;
    bool boxWasWaiting = false;
    // The window that opened the box goes away while the box waits (its child box with it).
    QTimer::singleShot(0, [&] {
        boxWasWaiting = parent && parent->findChild<WaitDialog *>() != nullptr;
        delete parent.data();
    });
    APIHepler::queryOrderRelationAndCategoryExec(parent);
    APIHepler::setWaitBox({});
    QVERIFY(boxWasWaiting);
    QVERIFY(parent.isNull());
    // The call still returned with its answer.
    QCOMPARE(result.count(), 1);
    QVERIFY(result.last(1).toByteArray().contains("resultList"));
}

void ApiCatalogueTest::secondWaitedCallLetsTheRunningOneAnswer()
{
    APIHepler::setWaitBox(&WaitDialog::waitFor);
    m_market.queueReply(QLatin1String(kRelation), FakeReply::asUsual().withDelay(1000));
    DistributorCatch<QByteArray, QByteArray> result(
        &APIDistributor::orderRelationAndCategoryExecReady);
    int answersWhenNestedReturned = -1;
    // A second call from the box's own loop (a click that got through) while the first runs.
    QTimer::singleShot(0, [&] {
        APIHepler::queryOrderRelationAndCategoryExec(nullptr);
        answersWhenNestedReturned = result.count();
    });
    APIHepler::queryOrderRelationAndCategoryExec(nullptr);
    APIHepler::setWaitBox({});
    // It came back before the running worker had its (late) answer: it never waited on it ...
    QCOMPARE(answersWhenNestedReturned, 0);
    // ... and the running call gave the one answer, from one pair of requests.
    QCOMPARE(result.count(), 1);
    QCOMPARE(m_market.requestCount(QLatin1String(kRelation)), 1);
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
    QImage untouched(2, 2, QImage::Format_ARGB32);
    untouched.fill(Qt::red);
    QImage image = untouched;
    QCOMPARE(APIHepler::execImage(QStringLiteral("https://mer.toravi.example") + path, image),
             result);
    if (!result)
        QCOMPARE(image, untouched);
    else
        QCOMPARE(image.isNull(), nullImage);
}

void ApiCatalogueTest::preValidateAndConfirmOpenAnApp()
{
    bool authStatus = false;
    QString key;
    QString error;
    QVERIFY(APIHepler::execPreValidate(QStringLiteral("1001"),
                                       QStringLiteral("S01"),
                                       QStringLiteral("ITEM-1"),
                                       authStatus,
                                       key,
                                       error));
    QVERIFY(key.startsWith(QStringLiteral("CIVK-")));
    QVERIFY(error.isEmpty());

    QString redirect;
    QVERIFY(APIHepler::execAuthConfirm(key, redirect, error));
    const FakeRequest confirm
        = m_market.lastRequest(QStringLiteral("/zorpweb/contract/market/authConfirm"));
    QCOMPARE(confirm.queryValue(QStringLiteral("clientIdValKey")), key);
    const QUrl entry(redirect);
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
    bool authStatus = true;
    QString key;
    QString error;
    // The fake checks the signature over the decoded values: a&b, c#d and e+f survive.
    QVERIFY(APIHepler::execPreValidate(QStringLiteral("a&b"),
                                       QStringLiteral("c#d"),
                                       QStringLiteral("e+f"),
                                       authStatus,
                                       key,
                                       error));
    const FakeRequest request = m_market.lastRequest(path);
    QCOMPARE(request.queryValue(QStringLiteral("appId")), QStringLiteral("a&b"));
    QCOMPARE(request.queryValue(QStringLiteral("custCodeSeller")), QStringLiteral("c#d"));
    QCOMPARE(request.queryValue(QStringLiteral("itemCode")), QStringLiteral("e+f"));
    QVERIFY(!authStatus);

    APIHepler::execPreValidate(
        QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), authStatus, key, error);
    // The MD5 digest of the Base64 text of "abc", that is of "YWJj".
    QCOMPARE(
        m_market.lastRequest(path).queryValue(QStringLiteral("signature")),
        QString::fromLatin1(QCryptographicHash::hash("YWJj", QCryptographicHash::Md5).toHex()));
}

void ApiCatalogueTest::authorisationRepliesWithoutSuccess_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<bool>("touched");
    QTest::addColumn<QString>("error");
    const auto json = [](const char *text) {
        return FakeReply::raw(text, FakeReply::jsonType);
    };
    QTest::newRow("error code only")
        << json("{\"result\":\"N\",\"errorMsg\":\"\",\"errorCode\":\"E9\"}") << true << "E9";
    QTest::newRow("message first")
        << json("{\"result\":\"N\",\"errorMsg\":\"无权限\",\"errorCode\":\"E9\"}") << true
        << "无权限";
    QTest::newRow("not json") << json("<html>oops</html>") << true << "";
    QTest::newRow("malformed") << FakeReply::malformed() << true << "";
    QTest::newRow("HTTP 500") << FakeReply::httpStatus(500, "{\"result\":\"Y\"}") << false << "";
    QTest::newRow("dropped") << FakeReply::dropped() << false << "";
    QTest::newRow("silent server") << FakeReply::held() << false << "";
}

void ApiCatalogueTest::authorisationRepliesWithoutSuccess()
{
    QFETCH(FakeReply, reply);
    QFETCH(bool, touched);
    QFETCH(QString, error);
    const QString preValidate = QStringLiteral("/zorpweb/contract/market/authPreValidate");
    const QString confirm = QStringLiteral("/zorpweb/contract/market/authConfirm");
    const int times = reply.drop ? 3 : 1;
    m_market.queueReply(preValidate, reply, times);
    m_market.queueReply(confirm, reply, times);
    // Both requests go to the silent server alone: a short limit for the whole case.
    if (reply.hold)
        RequestTimeLimit::setInterval(500);

    bool authStatus = true;
    QString key = QStringLiteral("kept");
    QString errorMsg = QStringLiteral("kept");
    QVERIFY(!APIHepler::execPreValidate(
        QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), authStatus, key, errorMsg));
    QCOMPARE(errorMsg, touched ? error : QStringLiteral("kept"));
    QCOMPARE(key, QStringLiteral("kept"));
    QVERIFY(authStatus);

    QString redirect = QStringLiteral("kept");
    errorMsg = QStringLiteral("kept");
    QVERIFY(!APIHepler::execAuthConfirm(QStringLiteral("K"), redirect, errorMsg));
    QCOMPARE(errorMsg, touched ? error : QStringLiteral("kept"));
    QCOMPARE(redirect, QStringLiteral("kept"));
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
    QString redirect;
    QString error;
    QVERIFY(APIHepler::execAuthConfirm(QStringLiteral("key&x=1"), redirect, error));
    QCOMPARE(redirect,
             QStringLiteral("https://app.example/in?scope=&userid=U1&state=s&code=c%26d&itemcode=I"
                            "&orderId=9"));
    QCOMPARE(m_market.lastRequest(confirm).queryValue(QStringLiteral("clientIdValKey")),
             QStringLiteral("key&x=1"));
}

TORAVI_TEST_CLASS(ApiCatalogueTest)
#include "ApiCatalogueTest.moc"
