/*
 * Runs the app consent windows and the sub-account grant dialog against a local fake marketplace
 * and checks what they show, send and open. A test scripts replies on the one shared FakeMarket,
 * opens a window or calls AppAuth, acts on it with clicks, and then waits for a request, an
 * authResult signal or a changed widget. Web tabs and app entries are not really opened: hooks set
 * in initTestCase write them to one Opened record. init empties that record and the request log,
 * and cleanup drops scripted replies and deletes windows left open. The fake has to be up before
 * the network layer is first used.
 */
#include "tests/support/TestSupport.h"

#include "AppAuthRoutes.h"
#include "FakeMarket.h"
#include "MarketRoutes.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "appcenter/AppAuth.h"
#include "appcenter/AuthorizationFailedWidget.h"
#include "appcenter/AuthorizationWindow.h"
#include "appcenter/ServiceAuthorityAccountDlg.h"
#include "appcenter/ServiceAuthorityAccountHeadView.h"
#include "appcenter/ServiceAuthorityAccountView.h"
#include "appcenter/ServiceAuthorityDlg.h"
#include "mainframe/FrameWindowOpeners.h"
#include "mainframe/PluginSet.h"
#include "net/NetWorkProc.h"
#include "net/NetworkCookie.h"
#include "services/PluginOpener.h"
#include "services/WindowManager.h"
#include "tests/support/ShortLimitFor.h"
#include "widgets/QCusToolTip.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QTimer>

namespace {

// Starts the fake server on the first call and hands out the same one afterwards. The order inside
// matters: the server must be started before its base address is read, and the environment
// variable must be set before setBasePath runs. The object is held by a plain pointer and never
// deleted, so it does not depend on the order in which statics are destroyed.
FakeMarket &market()
{
    static FakeMarket *const fake = [] {
        auto *created = new FakeMarket;
        created->start();
        qputenv("TORAVI_SERVER_OVERRIDE", created->baseUrl().toLatin1());
        CommonData::getInstance()->setBasePath();
        return created;
    }();
    return *fake;
}

// What a confirmed authConfirm answers, with values that must never reach the log.
QJsonObject granted(const QString &entry = QString())
{
    // Without an argument the entry is a page on the fake itself. A test passes its own address to
    // see how another kind, such as a file: URL, is treated.
    return {{QStringLiteral("result"), QStringLiteral("Y")},
            {QStringLiteral("redirectUri"),
             entry.isEmpty() ? market().url(QStringLiteral("/fakeapp/7/entry.htm")) : entry},
            {QStringLiteral("scope"), QStringLiteral("read_basic")},
            {QStringLiteral("userid"), QStringLiteral("U100")},
            {QStringLiteral("state"), QStringLiteral("STATE-SECRET-77")},
            {QStringLiteral("code"), QStringLiteral("CODE-SECRET-77")},
            {QStringLiteral("itemCode"), QStringLiteral("I9")},
            {QStringLiteral("orderId"), QStringLiteral("9001")}};
}

// Holds both a code and a message. When the message is not empty it is the one reported, as the
// "message before code" row of entryUrlFollowsTheAnswer_data shows.
QJsonObject refused(const QString &message)
{
    return {{QStringLiteral("result"), QStringLiteral("N")},
            {QStringLiteral("errorCode"), QStringLiteral("E_REFUSED")},
            {QStringLiteral("errorMsg"), message}};
}

// Returns the first visible top-level widget of type T, or null, so it can be polled until a
// window appears. An empty objectName matches any name; hidden windows are passed over.
template<typename T> T *shown(const QString &objectName = QString())
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<T *>(widget); found && found->isVisible()
            && (objectName.isEmpty() || found->objectName() == objectName))
            return found;
    }
    return nullptr;
}

// Makes rows numbered from 0, none of them granted: accounts(2) gives 子0 with C0 and 子1 with C1.
// The isAuthorize flag is the text "0", not a number.
QVector<QJsonObject> accounts(int count)
{
    QVector<QJsonObject> list;
    for (int i = 0; i < count; ++i)
        list.append({{QStringLiteral("authorizeAccount"), QStringLiteral("子%1").arg(i)},
                     {QStringLiteral("authorizeCustCode"), QStringLiteral("C%1").arg(i)},
                     {QStringLiteral("isAuthorize"), QStringLiteral("0")}});
    return list;
}

// Wraps the rows the way the sub-account list request expects them: a successful contract reply
// with the array under authList.
FakeReply accountList(const QVector<QJsonObject> &list)
{
    QJsonArray array;
    for (const QJsonObject &item : list)
        array.append(item);
    return FakeReply::contractOk({{QStringLiteral("authList"), array}});
}

// Encodes a plain red square in memory. One flat colour lets the icon test sample a single pixel,
// whatever size the label scales the picture to.
QByteArray pngBytes()
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The pages opened in tabs and the entries handed to the catalogue while the test runs.
struct Opened
{
    QStringList tabs;
    QStringList entries;
};

// The hooks installed once in initTestCase write here for the whole run, so init resets the
// contents and not the object.
Opened *opened()
{
    static Opened record;
    return &record;
}

// Digs the rows out of the latest grant request. If the request lacks one of the levels, the JSON
// conversions give an empty array, so the caller's comparison fails without a crash.
QJsonArray postedAuthList()
{
    return market()
        .lastRequest(AppAuthRoutes::childAccountAuthPath)
        .jsonBody()
        .value(QStringLiteral("parameter"))
        .toObject()
        .value(QStringLiteral("authList"))
        .toArray();
}

} // namespace

// The fake keeps grants by order id for the whole run, so tests that change grants work on order
// ids no other such test uses. A new test that reuses one of them would start from rows already
// changed.
class AppAuthTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void entryUrlFollowsTheAnswer_data();
    void entryUrlFollowsTheAnswer();
    void confirmationKeyIsEncodedAndEmptyKeySendsNothing();
    void eachAnswerCarriesTheKeyOfItsRequest();
    void keysCodesAndStatesStayOutOfTheLog();

    void appNeedingConsentOpensItsTabAfterConsent();
    void appThatOpensSaysSoAndAsksOnce();
    void appWhoseAnswerNeverCameSaysWhy_data();
    void appWhoseAnswerNeverCameSaysWhy();
    void consentDialogActsOnlyOnItsOwnAnswer_data();
    void consentDialogActsOnlyOnItsOwnAnswer();
    void consentPressWhileItWaitsSendsNothing();
    void consentDialogCutsLongNamesAndShowsThemAsText();
    void agreementPageGoesBackOnClose();

    void failedWindowRetryRoad_data();
    void failedWindowRetryRoad();
    void failedWindowWithoutKeyHasNoRetry();
    void failedWindowIsLaidOutAsDrawn_data();
    void failedWindowIsLaidOutAsDrawn();
    void authorizationWindowRoad_data();
    void authorizationWindowRoad();

    void grantDialogListsTheSubAccounts();
    void silentSubAccountListSaysSoAndLoadsAgain();
    void outerScrollBarShowsFromTenRows_data();
    void outerScrollBarShowsFromTenRows();
    void singleRowGrantAndRevoke();
    void eachGrantAnswerSetsItsOwnRow();
    void refusedGrantLeavesTheRow();
    void checkBoxesDriveTheBatchButtons();
    void batchSendsCheckedRowsInOrderAndCloses();
    void batchStaysOpenWithoutTheServersYes_data();
    void batchStaysOpenWithoutTheServersYes();
    void rowsReadAgainKeepNoSignOverThem_data();
    void rowsReadAgainKeepNoSignOverThem();
    void batchOverRowsInTheOtherStateSendsNothing();
    void rowGrantWaitsForItsAnswer();
    void unansweredRowGrantIsReadBack_data();
    void unansweredRowGrantIsReadBack();
    void operationCursorStaysWithTheTable();

private:
    ServiceAuthorityAccountDlg *openGrantDialog(const QString &orderId, int rows);
    // The default x of 26 falls on the check box of column 0; 45 is still in that cell but beside
    // the box.
    static void pressCheckBox(ServiceAuthorityAccountView *view, int row, int x = 26);
    static void pressOperation(ServiceAuthorityAccountView *view, int row);
    static QString operationText(ServiceAuthorityAccountView *view, int row);
    void barrier();
};

void AppAuthTest::initTestCase()
{
    // Goes first, so that the base path already points at the fake when NetWorkProc is created on
    // the next line.
    market();
    NetWorkProc::getInstance();
    FrameWindowOpeners::install();
    // Fills in a user only when none is known, so user data that is already there is kept.
    if (CommonData::getInstance()->getUserInfo().userName.isEmpty()) {
        userinfo_t info;
        info.userName = QStringLiteral("demo");
        CommonData::getInstance()->setUserInfo(info);
    }
    // A login cookie of the marketplace's host, which an app maker's server must never get.
    QNetworkCookie login(QByteArrayLiteral("kvrTGC"), QByteArrayLiteral("login-secret"));
    login.setDomain(QStringLiteral("127.0.0.1"));
    login.setPath(QStringLiteral("/"));
    // The test icon is served from this same host, so a request that used the shared cookie jar
    // would carry the cookie. That makes the empty cookie list checked in
    // appNeedingConsentOpensItsTabAfterConsent mean something.
    NetWorkProc::getInstance()->cookieJar()->setCookies({login});
    connect(CommonMethod::getInstance(),
            &CommonMethod::addTabPage,
            this,
            [](pageType kind, QString text) {
                if (kind == PageWeb)
                    opened()->tabs.append(text);
            });
    // The first function receives the entry address of an app and notes it down in place of
    // opening it; the other two hooks are left empty.
    PluginOpener::install(
        [](const QString &, const QString &url) { opened()->entries.append(url); }, {}, {});
    // A handler and not a queued reply: it is set once here and still has to answer after cleanup
    // has cleared the scripted replies of earlier tests.
    market().setHandler("GET", QStringLiteral("/fakeimg/appicon.png"), [](const FakeRequest &) {
        return FakeReply::raw(pngBytes(), "image/png");
    });
}

// Qt Test calls this before each test function, and before each data row of one. Request counts
// therefore start at zero in every row, and the tests can compare them with exact numbers.
void AppAuthTest::init()
{
    *opened() = Opened();
    market().clearRequests();
}

// Runs after a failed test too, so neither a reply left in the queue nor a window left open
// reaches the next one.
void AppAuthTest::cleanup()
{
    market().clearScriptedReplies();
    // Deleting one window may take others with it: hold them all weakly first.
    QList<QPointer<QWidget>> windows;
    // Picks out just the four window types the tests open. Other top-level widgets, such as the
    // shared tooltip, have to live on.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<AuthorizationFailedWidget *>(widget)
            || qobject_cast<AuthorizationWindow *>(widget)
            || qobject_cast<ServiceAuthorityDlg *>(widget)
            || qobject_cast<ServiceAuthorityAccountDlg *>(widget))
            windows.append(widget);
    }
    // A window that went with an earlier one has a null pointer here, and deleting null does
    // nothing.
    for (const QPointer<QWidget> &window : qAsConst(windows))
        delete window.data();
}

void AppAuthTest::entryUrlFollowsTheAnswer_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("entry");

    // Shows the fixed order of the parameters and one change of spelling: itemCode in the answer
    // becomes itemcode in the address.
    QTest::newRow("all seven values")
        << QByteArray(R"({"result":"Y","redirectUri":"https://a.example/e","scope":"s",
            "userid":"u","state":"st","code":"c","itemCode":"i","orderId":"7"})")
        << "Y"
        << ""
        << "https://a.example/e?scope=s&userid=u&state=st&code=c&itemcode=i&orderId=7";
    // The orderId 7 is a JSON number, not text, so it is treated like the absent values, and each
    // of those is written as the word null.
    QTest::newRow("a number counts as missing")
        << QByteArray(R"({"result":"Y","redirectUri":"https://a.example/e","orderId":7})") << "Y"
        << ""
        << "https://a.example/e?scope=null&userid=null&state=null&code=null&itemcode=null"
           "&orderId=null";
    // With an empty errorMsg the hint falls back to errorCode. The missing redirect address
    // becomes the word null as well.
    QTest::newRow("refusal with its code")
        << QByteArray(R"({"result":"N","errorMsg":"","errorCode":"E_NO_AUTH"})") << "N"
        << "E_NO_AUTH"
        << "null?scope=null&userid=null&state=null&code=null&itemcode=null&orderId=null";
    QTest::newRow("message before code")
        << QByteArray(R"({"result":"N","errorMsg":"未授权","errorCode":"E1"})") << "N"
        << "未授权"
        << "null?scope=null&userid=null&state=null&code=null&itemcode=null&orderId=null";
    // The redirect address is the server's own: its escapes stay; the values are escaped.
    QTest::newRow("escapes and markers stay text")
        << QByteArray(R"({"result":"Y","redirectUri":"https://a.example/p%2Fq","scope":"%1",
            "userid":"a&b=c","state":"x y","code":"%2","itemCode":"#","orderId":"1"})")
        << "Y"
        << ""
        << "https://a.example/p%2Fq?scope=%251&userid=a%26b%3Dc&state=x%20y&code=%252"
           "&itemcode=%23&orderId=1";
    // Valid JSON of the wrong shape still produces an answer: result and hint are empty and every
    // part of the address is null.
    QTest::newRow("not an object") << QByteArray("[1,2]") << ""
                                   << ""
                                   << "null?scope=null&userid=null&state=null&code=null"
                                      "&itemcode=null&orderId=null";
}

void AppAuthTest::entryUrlFollowsTheAnswer()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, result);
    QFETCH(QString, hint);
    QFETCH(QString, entry);
    market().queueReply(MarketRoutes::authConfirmPath, FakeReply::raw(body, FakeReply::jsonType));
    // Set up before the request goes out, so the signal cannot be missed.
    QSignalSpy answers(AppAuth::getInstance(), &AppAuth::authResult);
    const QString key = AppAuth::getInstance()->queryAuthConform(QStringLiteral("CIVK-1"));
    QVERIFY(!key.isEmpty());
    QVERIFY(answers.wait());
    QCOMPARE(answers.count(), 1);
    // authResult carries four values in this order: the result flag, the hint, the entry address
    // and the key that queryAuthConform returned for the request.
    QCOMPARE(answers.at(0).at(0).toString(), result);
    QCOMPARE(answers.at(0).at(1).toString(), hint);
    QCOMPARE(answers.at(0).at(2).toString(), entry);
    QCOMPARE(answers.at(0).at(3).toString(), key);
}

// An empty key is turned down on the spot: the call returns an empty string and has already
// emitted parameterErr by then. The second call uses a key full of characters that have a meaning
// in a URL.
void AppAuthTest::confirmationKeyIsEncodedAndEmptyKeySendsNothing()
{
    AppAuth *auth = AppAuth::getInstance();
    QSignalSpy errors(auth, &AppAuth::parameterErr);
    QVERIFY(auth->queryAuthConform(QString()).isEmpty());
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toInt(), 0);
    QCOMPARE(errors.at(0).at(1).toString(), QStringLiteral("the memeber var is empty"));

    market().queueReply(MarketRoutes::authConfirmPath, FakeReply::json(granted()));
    QSignalSpy answers(auth, &AppAuth::authResult);
    QVERIFY(!auth->queryAuthConform(QStringLiteral("k+1&scope=x#y")).isEmpty());
    QVERIFY(answers.wait());
    // Only the second request reached the server, and its key arrived whole.
    const QList<FakeRequest> requests = market().requestsTo(MarketRoutes::authConfirmPath);
    QCOMPARE(requests.size(), 1);
    // Unescaped, the key would be cut at & and #, leaving k+1 at most and adding a parameter
    // scope=x. The whole key arriving here and the empty scope below rule that out.
    QCOMPARE(requests.first().queryValue(QStringLiteral("clientIdValKey")),
             QStringLiteral("k+1&scope=x#y"));
    QCOMPARE(requests.first().queryValue(QStringLiteral("scope")), QString());
}

// Two confirmations overlap and are answered in reverse order. A caller can tell them apart by the
// key in the fourth signal value alone, which is what the consent windows need when several are
// open.
void AppAuthTest::eachAnswerCarriesTheKeyOfItsRequest()
{
    // The first request's answer comes last.
    market().queueReply(MarketRoutes::authConfirmPath,
                        FakeReply::json(refused(QStringLiteral("慢的拒绝"))).withDelay(300));
    market().queueReply(MarketRoutes::authConfirmPath, FakeReply::json(granted()));
    AppAuth *auth = AppAuth::getInstance();
    QSignalSpy answers(auth, &AppAuth::authResult);
    const QString slow = auth->queryAuthConform(QStringLiteral("CIVK-slow"));
    // Queued replies are taken in the order of arrival. Without this wait the second request could
    // reach the server first and take the delayed refusal meant for the slow one.
    QVERIFY(market().waitForRequests(MarketRoutes::authConfirmPath, 1));
    const QString fast = auth->queryAuthConform(QStringLiteral("CIVK-fast"));
    QTRY_COMPARE(answers.count(), 2);
    QVERIFY(slow != fast);
    // The fast grant is reported first, under its own key, although it was asked second; the
    // refusal follows after its 300 ms delay.
    QCOMPARE(answers.at(0).at(3).toString(), fast);
    QCOMPARE(answers.at(0).at(0).toString(), QStringLiteral("Y"));
    QCOMPARE(answers.at(1).at(3).toString(), slow);
    QCOMPARE(answers.at(1).at(0).toString(), QStringLiteral("N"));

    // A request without an answer is reported under its key, with an empty result.
    AppAuthRoutes::confirmSilent(market());
    const QString lost = auth->queryAuthConform(QStringLiteral("CIVK-lost"));
    QVERIFY(answers.wait());
    QCOMPARE(answers.count(), 3);
    QCOMPARE(answers.at(2).at(0).toString(), QString());
    // The hint is not empty, so a window can tell a lost request from an answer that merely lacks
    // its result flag.
    QVERIFY(!answers.at(2).at(1).toString().isEmpty());
    QCOMPARE(answers.at(2).at(3).toString(), lost);
}

namespace {
// A Qt message handler is a plain function and cannot capture anything, so it finds its target
// list here. While the pointer is null, captureLog drops the message.
QStringList *capturedLog = nullptr;
void captureLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (capturedLog)
        capturedLog->append(message);
}
} // namespace

void AppAuthTest::keysCodesAndStatesStayOutOfTheLog()
{
    QStringList log;
    capturedLog = &log;
    const QtMessageHandler previous = qInstallMessageHandler(captureLog);
    market().queueReply(MarketRoutes::authConfirmPath, FakeReply::json(granted()));
    QSignalSpy answers(AppAuth::getInstance(), &AppAuth::authResult);
    AppAuth::getInstance()->queryAuthConform(QStringLiteral("CIVK-SECRET-77"));
    // The outcome is kept and verified later. A failing QVERIFY returns from the test at once,
    // which here would leave the handler installed and capturedLog pointing at a list that no
    // longer exists.
    bool answered = answers.wait();
    // The failure of a request is logged too.
    AppAuthRoutes::confirmSilent(market());
    AppAuth::getInstance()->queryAuthConform(QStringLiteral("CIVK-SECRET-79"));
    answered = answers.wait() && answered;
    // Built while the log is still captured, because the dialog is handed a confirmation key too
    // and might write it out.
    auto *dialog = new ServiceAuthorityDlg;
    dialog->setAppData(QString(),
                       QStringLiteral("应用"),
                       QStringLiteral("公司"),
                       QStringLiteral("CIVK-SECRET-78"),
                       QStringLiteral("https://app.toravi.example/use/1"));
    qInstallMessageHandler(previous);
    capturedLog = nullptr;
    delete dialog;
    QVERIFY(answered);
    // Proves that messages were captured; over an empty log the search for secrets below would
    // pass without testing anything.
    QVERIFY(!log.isEmpty());
    const QString all = log.join(QLatin1Char('\n'));
    for (const char *secret :
         {"CIVK-SECRET-77", "CIVK-SECRET-78", "CODE-SECRET-77", "STATE-SECRET-77"})
        QVERIFY2(!all.contains(QLatin1String(secret)), secret);
}

void AppAuthTest::appNeedingConsentOpensItsTabAfterConsent()
{
    // Follows the whole road: opening the order brings up the consent dialog, the click on its
    // confirm label sends one confirmation, and the yes opens the tab and ends the dialog.
    PluginSet set;
    const QString useUrl = QStringLiteral("https://app.toravi.example/use/9001");
    // The fake knows no such app in use: the shop has not authorised it yet.
    set.openOrder(QStringLiteral("电子面单助手"),
                  useUrl,
                  QStringLiteral("70001"),
                  QStringLiteral("S100"),
                  QStringLiteral("9001"),
                  market().url(QStringLiteral("/fakeimg/appicon.png")),
                  QStringLiteral("云途科技"));
    QTRY_VERIFY(shown<ServiceAuthorityDlg>());
    auto *dialog = shown<ServiceAuthorityDlg>();
    QVERIFY(opened()->tabs.isEmpty());
    // The icon comes from the app's own server without the login cookies.
    auto *iconLabel = dialog->findChild<QLabel *>(QStringLiteral("label"));
    // Samples the middle of whatever picture the label holds now. It is called again on each try
    // below, since the icon arrives over the network after the dialog is shown.
    const auto centre = [iconLabel] {
        const QImage picture = iconLabel->pixmap(Qt::ReturnByValue).toImage();
        return QColor(picture.pixel(picture.width() / 2, picture.height() / 2));
    };
    QTRY_COMPARE(centre(), QColor(Qt::red));
    const FakeRequest icon = market().lastRequest(QStringLiteral("/fakeimg/appicon.png"));
    QVERIFY(icon.cookies.isEmpty());

    // The dialog deletes itself after the yes, so its end is watched through a guarded pointer.
    QPointer<ServiceAuthorityDlg> guard(dialog);
    QTest::mouseClick(dialog->findChild<QLabel *>(QStringLiteral("label_12")), Qt::LeftButton);
    QTRY_VERIFY(!guard);
    // The tab gets the use address handed to openOrder, not the redirect address from the
    // confirmation.
    QCOMPARE(opened()->tabs, QStringList {useUrl});
    QCOMPARE(market().requestCount(MarketRoutes::authConfirmPath), 1);
}

// The platform is slow to confirm: the click says at once that the app opens, and the clicks
// that follow while it waits send nothing; one tab opens once the platform answers.
void AppAuthTest::appThatOpensSaysSoAndAsksOnce()
{
    market().queueReply(MarketRoutes::authConfirmPath, FakeReply::held());
    // Releases the held reply on early returns too, so a failed check does not leave the request
    // hanging for the tests that follow.
    const auto release = qScopeGuard([] { market().releaseHeld(); });
    PluginSet set;
    const QString name = QStringLiteral("快递助手");
    const auto click = [&set, &name] {
        set.openOrder(name,
                      QStringLiteral("https://app.toravi.example/use/10001"),
                      QStringLiteral("10001"),
                      QStringLiteral("S01"),
                      QStringLiteral("ITEM-1"),
                      QString(),
                      QStringLiteral("云途科技"));
    };
    bool checked = false;
    // Runs while the confirmation waits.
    QObject context;
    bool asked = false;
    // The checks must run while the confirmation is still unanswered, so they hang on the moment
    // the fake receives it. The connection is tied to context and ends with it.
    connect(&market(), &FakeMarket::requestReceived, &context, [&](const FakeRequest &request) {
        // Requests to other paths are ignored, and the asked flag keeps the block below from
        // running a second time.
        if (request.path != MarketRoutes::authConfirmPath || asked)
            return;
        asked = true;
        QCusToolTip *tip = QCusToolTip::getInstance();
        const QString text = tip->findChild<QLabel *>(QStringLiteral("msgLabel"))->text();
        const bool waiting = set.isOpening(QStringLiteral("10001")) && tip->isVisible()
            && text == QStringLiteral("正在打开“快递助手”，请稍候…")
            && QApplication::overrideCursor()
            && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
        click();
        click();
        // The result is stored and verified outside, since a failing QVERIFY in here would leave
        // just the lambda. The counts show that the app's own requests were one pre-check and one
        // confirmation.
        checked = waiting && market().requestCount(MarketRoutes::preValidatePath) == 1
            && market().requestCount(MarketRoutes::authConfirmPath) == 1;
        // Let go after the two extra clicks, so both of them fell into the waiting time.
        market().releaseHeld();
    });
    click();
    QTRY_VERIFY(asked);
    QVERIFY(checked);
    QTRY_COMPARE(opened()->tabs.size(), 1);
    // Counted again after the tab has opened, which also catches a request that the extra clicks
    // might have sent late.
    QCOMPARE(market().requestCount(MarketRoutes::preValidatePath), 1);
    QCOMPARE(market().requestCount(MarketRoutes::authConfirmPath), 1);
    QTRY_VERIFY(!set.isOpening(QStringLiteral("10001")));
    // The busy cursor is set for the whole application, so it has to be taken back when the
    // opening ends.
    QVERIFY(!QApplication::overrideCursor());
}

void AppAuthTest::appWhoseAnswerNeverCameSaysWhy_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("pre-check") << MarketRoutes::preValidatePath;
    QTest::newRow("confirmation") << MarketRoutes::authConfirmPath;
}

void AppAuthTest::appWhoseAnswerNeverCameSaysWhy()
{
    QFETCH(QString, path);
    // The connection closes before any answer, every time it is asked again.
    market().setAlwaysReply(path, FakeReply::dropped());
    // The data tag makes the name differ from row to row, and failed windows are looked up by app
    // name, so a row cannot find the window of the one before it.
    const QString name = QStringLiteral("断线应用") + QString::fromLatin1(QTest::currentDataTag());
    PluginSet set;
    // 快递助手 is in use: past the pre-check, the confirmation is asked at once.
    set.openOrder(name,
                  QStringLiteral("https://app.toravi.example/use/10001"),
                  QStringLiteral("10001"),
                  QStringLiteral("S01"),
                  QStringLiteral("ITEM-1"),
                  QString(),
                  QStringLiteral("云途科技"));
    // Looks the window up afresh on each call and gives null until it exists, which lets the wait
    // below poll it.
    const auto window = [&name] {
        return qobject_cast<AuthorizationFailedWidget *>(
            WindowManager::getInstance()->findWindowName(QStringLiteral("AuthorizationFailedWindow")
                                                         + name));
    };
    QTRY_VERIFY(window());
    // A confirmation grants the app: sent once, never again by the HTTP layer.
    QCOMPARE(market().requestCount(MarketRoutes::authConfirmPath),
             path == MarketRoutes::authConfirmPath ? 1 : 0);
    // From here both rows agree: whichever step lost its connection, the failed window stands
    // there with the network reason and no tab was opened.
    QVERIFY(window()->isVisible());
    QVERIFY(opened()->tabs.isEmpty());
    auto *reason = window()->findChild<QLabel *>(QStringLiteral("errorLabel"));
    QVERIFY(reason->isVisible());
    QCOMPARE(reason->text(), QStringLiteral("网络异常，授权未完成，请稍后重试"));
}

void AppAuthTest::consentDialogActsOnlyOnItsOwnAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("failureLine");
    QTest::newRow("granted") << "granted" << true << "";
    // The dialog shows its own fixed line for a refusal; the server's text 商家拒绝 is not what is
    // expected here.
    QTest::newRow("refused") << "refused" << false << "授权失败报错!";
    // A lost request and an answer without a result flag read the same to the user: not completed,
    // try again later.
    QTest::newRow("no answer") << "silent" << false << "授权未完成，请稍后重试";
    QTest::newRow("no result") << "empty" << false << "授权未完成，请稍后重试";
}

// Opens two consent dialogs with different keys and confirms in one of them. AppAuth is shared and
// its signal reaches both, so a dialog has to compare the key before it closes, opens a tab or
// shows a failure.
void AppAuthTest::consentDialogActsOnlyOnItsOwnAnswer()
{
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    QFETCH(QString, failureLine);
    if (answer == QLatin1String("granted"))
        market().queueReply(MarketRoutes::authConfirmPath, FakeReply::json(granted()));
    else if (answer == QLatin1String("refused"))
        AppAuthRoutes::confirmRefused(market(), QStringLiteral("商家拒绝"));
    else if (answer == QLatin1String("silent"))
        AppAuthRoutes::confirmSilent(market());
    else
        market().queueReply(MarketRoutes::authConfirmPath, FakeReply::json({}));

    // Builds a dialog whose name, key and address all end in the given id, so a tab opened by the
    // wrong one would be recognised. A dialog that stays open is removed by cleanup.
    const auto make = [](const QString &id) {
        auto *dialog = new ServiceAuthorityDlg;
        dialog->setAppData(QString(),
                           QStringLiteral("应用") + id,
                           QStringLiteral("公司"),
                           QStringLiteral("CIVK-") + id,
                           QStringLiteral("https://app.toravi.example/use/") + id);
        dialog->show();
        return QPointer<ServiceAuthorityDlg>(dialog);
    };
    const QPointer<ServiceAuthorityDlg> asking = make(QStringLiteral("1"));
    const QPointer<ServiceAuthorityDlg> bystander = make(QStringLiteral("2"));
    QSignalSpy answers(AppAuth::getInstance(), &AppAuth::authResult);
    QTest::mouseClick(asking->findChild<QLabel *>(QStringLiteral("label_12")), Qt::LeftButton);
    QVERIFY(answers.wait());
    // Carries out a pending deleteLater now, so that asking is settled as null or alive before the
    // next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(asking.isNull(), closes);
    QCOMPARE(opened()->tabs,
             closes ? QStringList {QStringLiteral("https://app.toravi.example/use/1")}
                    : QStringList());
    // A dialog that stays must say why: its failure line, hidden in the bystander, is shown with
    // the text of the row.
    if (!closes) {
        auto *line = asking->findChild<QLabel *>(QStringLiteral("label_7"));
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(), failureLine);
    }
    // The other dialog heard the answer too and left it alone.
    QVERIFY(bystander);
    QVERIFY(bystander->isVisible());
    QVERIFY(bystander->findChild<QLabel *>(QStringLiteral("label_7"))->isHidden());
}

void AppAuthTest::consentPressWhileItWaitsSendsNothing()
{
    // Held until released, then answered with status 200 and a full grant, so the dialog ends on a
    // yes after its wait.
    market().queueReply(
        MarketRoutes::authConfirmPath,
        FakeReply::heldStatus(200, QJsonDocument(granted()).toJson(QJsonDocument::Compact)));
    const auto release = qScopeGuard([] { market().releaseHeld(); });
    auto *dialog = new ServiceAuthorityDlg;
    const QString useUrl = QStringLiteral("https://app.toravi.example/use/3");
    dialog->setAppData(QString(),
                       QStringLiteral("应用3"),
                       QStringLiteral("公司"),
                       QStringLiteral("CIVK-3"),
                       useUrl);
    dialog->show();
    QPointer<ServiceAuthorityDlg> guard(dialog);
    auto *confirm = dialog->findChild<QLabel *>(QStringLiteral("label_12"));
    QTest::mouseClick(confirm, Qt::LeftButton);
    // The later clicks must fall into the waiting time, so the test goes on once the first request
    // has reached the server.
    QVERIFY(market().waitForRequests(MarketRoutes::authConfirmPath, 1));
    QCOMPARE(confirm->text(), QStringLiteral("授权中…"));
    QTest::mouseClick(confirm, Qt::LeftButton);
    QTest::mouseClick(confirm, Qt::LeftButton);
    market().releaseHeld();
    QTRY_VERIFY(!guard);
    // Counted after the dialog is gone: the three clicks together sent one confirmation.
    QCOMPARE(market().requestCount(MarketRoutes::authConfirmPath), 1);
    QCOMPARE(opened()->tabs, QStringList {useUrl});
}

// Names are marked as long from 20 characters on: all 20 stay and "..." is added, while 19 are
// shown unchanged. The company name starts with <b>, which must appear as typed and not switch on
// bold text.
void AppAuthTest::consentDialogCutsLongNamesAndShowsThemAsText()
{
    ServiceAuthorityDlg dialog;
    const QString twenty = QStringLiteral("一二三四五六七八九十一二三四五六七八九十");
    const QString nineteen = QStringLiteral("<b>三四五六七八九十一二三四五六七八");
    // Checks the test's own literals, because one character more or less would miss the boundary.
    QCOMPARE(twenty.size(), 20);
    QCOMPARE(nineteen.size(), 19);
    dialog.setAppData(QString(), twenty, nineteen, QStringLiteral("K"), QString());
    auto *name = dialog.findChild<QLabel *>(QStringLiteral("label_2"));
    auto *company = dialog.findChild<QLabel *>(QStringLiteral("label_3"));
    QCOMPARE(name->text(), twenty + QStringLiteral("..."));
    QCOMPARE(company->text(), nineteen);
    QCOMPARE(company->textFormat(), Qt::PlainText);
    // No icon address: the default icon stays and nothing is fetched.
    QVERIFY(
        !dialog.findChild<QLabel *>(QStringLiteral("label"))->pixmap(Qt::ReturnByValue).isNull());
}

// One close button has two meanings. On the agreement page it leads back to the consent page and
// the dialog lives on; on the consent page it ends the dialog.
void AppAuthTest::agreementPageGoesBackOnClose()
{
    auto *dialog = new ServiceAuthorityDlg;
    QPointer<ServiceAuthorityDlg> guard(dialog);
    dialog->show();
    auto *pages = dialog->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    auto *title = dialog->findChild<QLabel *>(QStringLiteral("label_10"));
    auto *close = dialog->findChild<QPushButton *>(QStringLiteral("pushButton_3"));
    QTest::mouseClick(dialog->findChild<QLabel *>(QStringLiteral("label_9")), Qt::LeftButton);
    QCOMPARE(pages->currentIndex(), 1);
    QCOMPARE(title->text(), QStringLiteral("Vesmor开放服务平台技术服务协议"));
    // The agreement is a GB2312 page: it must read as Chinese.
    QVERIFY(dialog->findChild<QTextBrowser *>(QStringLiteral("textBrowser"))
                ->toPlainText()
                .contains(QStringLiteral("授权范围")));
    close->click();
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(title->text(), QStringLiteral("服务授权"));
    // The first click must not have closed the dialog as well.
    QVERIFY(guard);
    close->click();
    QTRY_VERIFY(!guard);
}

void AppAuthTest::failedWindowRetryRoad_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("errorText");
    QTest::newRow("granted") << "granted" << true << "";
    QTest::newRow("refused") << "refused" << false << "应用未订购";
    QTest::newRow("no answer") << "silent" << false << "网络异常，授权未完成，请稍后重试";
    // This answer is not JSON at all. It brings no new reason, so the window comes back with the
    // one it was opened with.
    QTest::newRow("no result") << "empty" << false << "第一次的原因";
    // The server says yes here, but with a file: address. The entry is not opened, and the window
    // returns with a reason of its own.
    QTest::newRow("entry not web") << "file" << false << "应用入口地址不安全，已拒绝打开";
}

// A retry hides the failed window, asks again with the window's own key, and then either ends the
// window and opens the entry or brings it back with the new reason. A second failed window stays
// open meanwhile and must not react.
void AppAuthTest::failedWindowRetryRoad()
{
    QFETCH(QString, answer);
    QFETCH(bool, opens);
    QFETCH(QString, errorText);
    if (answer == QLatin1String("granted"))
        market().queueReply(MarketRoutes::authConfirmPath, FakeReply::json(granted()));
    else if (answer == QLatin1String("refused"))
        AppAuthRoutes::confirmRefused(market(), QStringLiteral("应用未订购"));
    else if (answer == QLatin1String("silent"))
        AppAuthRoutes::confirmSilent(market());
    else if (answer == QLatin1String("file"))
        market().queueReply(MarketRoutes::authConfirmPath,
                            FakeReply::json(granted(QStringLiteral("file:///etc/passwd"))));
    else
        market().queueReply(MarketRoutes::authConfirmPath,
                            FakeReply::raw("not json", "text/plain"));

    WindowManager *windows = WindowManager::getInstance();
    windows->openAuthorizationFailedWindow(
        QStringLiteral("快递助手"), QStringLiteral("CIVK-retry"), QStringLiteral("第一次的原因"));
    windows->openAuthorizationFailedWindow(
        QStringLiteral("旁观应用"), QStringLiteral("CIVK-other"), QStringLiteral("旁观的原因"));
    // Windows are found under a fixed prefix followed by the app name. The guarded pointers then
    // tell a deleted window from a hidden one.
    QPointer<AuthorizationFailedWidget> window = qobject_cast<AuthorizationFailedWidget *>(
        windows->findWindowName(QStringLiteral("AuthorizationFailedWindow快递助手")));
    QPointer<AuthorizationFailedWidget> bystander = qobject_cast<AuthorizationFailedWidget *>(
        windows->findWindowName(QStringLiteral("AuthorizationFailedWindow旁观应用")));
    QVERIFY(window && bystander);
    QCOMPARE(window->windowTitle(), QStringLiteral("快递助手授权"));
    auto *retry = window->findChild<QPushButton *>(QStringLiteral("auImButton"));
    QVERIFY(retry->isVisible());

    QSignalSpy answers(AppAuth::getInstance(), &AppAuth::authResult);
    retry->click();
    // Hidden at the click itself, before any answer, so the retry cannot be pressed twice.
    QVERIFY(window->isHidden());
    QVERIFY(answers.wait());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The key given at opening must come back in the request, not the key of the other window.
    QCOMPARE(market()
                 .lastRequest(MarketRoutes::authConfirmPath)
                 .queryValue(QStringLiteral("clientIdValKey")),
             QStringLiteral("CIVK-retry"));
    if (opens) {
        QVERIFY(!window);
        QCOMPARE(opened()->entries.size(), 1);
        // Compared by its beginning, because the entry address also carries the parameters of the
        // answer.
        QVERIFY(opened()->entries.first().startsWith(market().url(QStringLiteral("/fakeapp/7/"))));
    } else {
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(opened()->entries.isEmpty());
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("errorLabel"))->text(), errorText);
    }
    QVERIFY(bystander);
    QVERIFY(bystander->isVisible());
    QCOMPARE(bystander->findChild<QLabel *>(QStringLiteral("errorLabel"))->text(),
             QStringLiteral("旁观的原因"));
}

// A failure without a key cannot be asked again, so the same button that elsewhere retries reads
// 关闭 and closes the window.
void AppAuthTest::failedWindowWithoutKeyHasNoRetry()
{
    WindowManager *windows = WindowManager::getInstance();
    windows->openAuthorizationFailedWindow(QStringLiteral("无键应用"), QString(), QString());
    QPointer<AuthorizationFailedWidget> window = qobject_cast<AuthorizationFailedWidget *>(
        windows->findWindowName(QStringLiteral("AuthorizationFailedWindow无键应用")));
    QVERIFY(window);
    QVERIFY(window->isVisible());
    auto *button = window->findChild<QPushButton *>(QStringLiteral("auImButton"));
    // Nothing to retry: the way on is closing the notice.
    QVERIFY(button->isVisible());
    QCOMPARE(button->text(), QStringLiteral("关闭"));
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("errorLabel"))->text(), QString());
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("label_2"))->text(),
             QStringLiteral("授权失败！"));
    // A second opening shows the first window with its first text.
    windows->openAuthorizationFailedWindow(
        QStringLiteral("无键应用"), QStringLiteral("K"), QStringLiteral("第二次"));
    // The second call brings a key and a reason, but the window already open under that name is
    // kept with its old text and its closing button.
    QCOMPARE(windows->findWindowName(QStringLiteral("AuthorizationFailedWindow无键应用")), window);
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("errorLabel"))->text(), QString());
    QCOMPARE(button->text(), QStringLiteral("关闭"));
    QSignalSpy asked(AppAuth::getInstance(), &AppAuth::authResult);
    button->click();
    QTRY_VERIFY(!window);
    // The click closed the window without a confirmation being reported.
    QCOMPARE(asked.count(), 0);
}

void AppAuthTest::failedWindowIsLaidOutAsDrawn_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("button");
    // Without a key the button at the foot closes the window; with one it offers to authorise
    // again. The layout has to hold for both.
    QTest::newRow("refused pre-check") << QString() << QStringLiteral("关闭");
    QTest::newRow("refused request") << QStringLiteral("K1") << QStringLiteral("重新授权");
}

// Measures the visible parts in window coordinates and compares them with the distances of the
// drawing. The first 8 px on each side belong to the shadow frame, so a 40 px margin starts at x
// 48.
void AppAuthTest::failedWindowIsLaidOutAsDrawn()
{
    QFETCH(QString, key);
    QFETCH(QString, button);
    const QString name = QStringLiteral("排版应用") + QString::fromLatin1(QTest::currentDataTag());
    WindowManager::getInstance()->openAuthorizationFailedWindow(
        name, key, QStringLiteral("商家未开通此应用的授权"));
    QPointer<AuthorizationFailedWidget> window
        = qobject_cast<AuthorizationFailedWidget *>(WindowManager::getInstance()->findWindowName(
            QStringLiteral("AuthorizationFailedWindow") + name));
    QVERIFY(window);
    // The layout has given the widgets their final places once the window is exposed; measured
    // earlier, the numbers could be wrong.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Gives the part's rectangle relative to the window, however deep it is nested. A missing or
    // hidden part gives an empty rectangle, which fails the comparisons below.
    const auto at = [&window](const char *objectName) {
        auto *child = window->findChild<QWidget *>(QLatin1String(objectName));
        return child && child->isVisible()
            ? QRect(child->mapTo(window, QPoint(0, 0)), child->size())
            : QRect();
    };
    const QRect title = at("titleLabel");
    const QRect icon = at("Iconlabel");
    const QRect failed = at("label_2");
    const QRect reason = at("errorLabel");
    const QRect main = at("auImButton");
    // The icon 40 px in, under the title; beside it the failure over its reason.
    QCOMPARE(icon.left(), 8 + 40);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. A title whose last row
    // is 47 puts the icon's top at 47 + 1 + 40 = 88.
    QCOMPARE(icon.top(), title.bottom() + 1 + 40);
    QCOMPARE(failed.left(), icon.right() + 1 + 10);
    QCOMPARE(failed.top(), icon.top());
    QCOMPARE(reason.left(), failed.left());
    QVERIFY(reason.top() > failed.bottom());
    // The way on at the foot of the window, 20 px above its shadow frame.
    QCOMPARE(window->findChild<QPushButton *>(QStringLiteral("auImButton"))->text(), button);
    // In a window 300 px high the button would end at 300 - 8 - 20 = 272.
    QCOMPARE(main.bottom() + 1, window->height() - 8 - 20);
    QCOMPARE(main.center().x(), window->rect().center().x());
    // The reason is drawn where it stands.
    const QImage picture = window->grab().toImage();
    // Counts pixels darker than grey 200 in the reason's rectangle. Geometry alone would not show
    // that text was painted there; more than 20 such pixels do.
    int dark = 0;
    for (int x = reason.left(); x < reason.right(); ++x) {
        for (int y = reason.top(); y < reason.bottom(); ++y)
            dark += qGray(picture.pixel(x, y)) < 200;
    }
    QVERIFY2(dark > 20, qPrintable(QString::number(dark)));
    window->close();
    QTRY_VERIFY(!window);
}

void AppAuthTest::authorizationWindowRoad_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("errorText");
    QTest::newRow("granted") << "granted" << true << "";
    QTest::newRow("refused") << "refused" << false << "店铺未开通";
    // The answer has an address but no result flag. That is not a yes, so nothing opens, and the
    // failed window has no reason to give.
    QTest::newRow("no result") << "empty" << false << "";
    QTest::newRow("no answer") << "silent" << false << "网络异常，授权未完成，请稍后重试";
}

// The consent window itself never comes back after the press. It hides at once, is deleted when
// the answer arrives, and hands over either to the app's entry or to a failed window of the same
// app name.
void AppAuthTest::authorizationWindowRoad()
{
    QFETCH(QString, answer);
    QFETCH(bool, opens);
    QFETCH(QString, errorText);
    if (answer == QLatin1String("granted"))
        market().queueReply(MarketRoutes::authConfirmPath, FakeReply::json(granted()));
    else if (answer == QLatin1String("refused"))
        AppAuthRoutes::confirmRefused(market(), QStringLiteral("店铺未开通"));
    else if (answer == QLatin1String("silent"))
        AppAuthRoutes::confirmSilent(market());
    else // an answer without its result flag, though with an address
        market().queueReply(MarketRoutes::authConfirmPath,
                            FakeReply::json({{QStringLiteral("redirectUri"),
                                              market().url(QStringLiteral("/fakeapp/7/"))}}));

    WindowManager *windows = WindowManager::getInstance();
    windows->openAuthorizationWindow(QStringLiteral("订单助手"), QStringLiteral("CIVK-aw"));
    QPointer<AuthorizationWindow> window = qobject_cast<AuthorizationWindow *>(
        windows->findWindowName(QStringLiteral("AuthorizationWindow订单助手")));
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("订单助手授权"));
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("headLabel"))->text(),
             QStringLiteral("您正在使用VesmorToravi账号授权：订单助手"));

    // The agreement link and back; other anchors do nothing.
    auto *pages = window->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    auto *consent = window->findChild<QTextBrowser *>(QStringLiteral("authoriseBrowser"));
    // The signals are emitted directly, so the test does not depend on where the links are laid
    // out. An address other than protocolBrowser must leave the page as it is.
    emit consent->anchorClicked(QUrl(QStringLiteral("https://elsewhere.example/")));
    QCOMPARE(pages->currentIndex(), 0);
    emit consent->anchorClicked(QUrl(QStringLiteral("protocolBrowser")));
    QCOMPARE(pages->currentIndex(), 1);
    emit window->findChild<QLabel *>(QStringLiteral("closelabel"))
        ->linkActivated(QStringLiteral("#"));
    QCOMPARE(pages->currentIndex(), 0);

    QSignalSpy answers(AppAuth::getInstance(), &AppAuth::authResult);
    window->findChild<QPushButton *>(QStringLiteral("auImButton"))->click();
    QVERIFY(window->isHidden());
    QVERIFY(answers.wait());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Gone in all four rows, not just after a grant.
    QVERIFY(!window);

    auto *failed = qobject_cast<AuthorizationFailedWidget *>(
        windows->findWindowName(QStringLiteral("AuthorizationFailedWindow订单助手")));
    if (opens) {
        QCOMPARE(opened()->entries.size(), 1);
        // A granted app must not leave a failure notice behind; the checks after this block are
        // for the other rows.
        QVERIFY(!failed);
        return;
    }
    QVERIFY(opened()->entries.isEmpty());
    QVERIFY(failed);
    QVERIFY(failed->isVisible());
    QCOMPARE(failed->findChild<QLabel *>(QStringLiteral("errorLabel"))->text(), errorText);
    // It knows the key, so it offers the retry.
    QVERIFY(failed->findChild<QPushButton *>(QStringLiteral("auImButton"))->isVisible());
}

// Shows a dialog for the order and waits until its table has the given number of rows. Returns
// null if the window or the rows do not come in time, so callers check the result first. A dialog
// that the test does not close is deleted by cleanup.
ServiceAuthorityAccountDlg *AppAuthTest::openGrantDialog(const QString &orderId, int rows)
{
    auto *dialog = new ServiceAuthorityAccountDlg(orderId);
    dialog->show();
    // The press helpers work with cell rectangles, which are meaningful once the table is shown
    // and laid out.
    if (!QTest::qWaitForWindowExposed(dialog))
        return nullptr;
    if (!TestSupport::waitUntil([&] { return dialog->accountView()->model()->rowCount() == rows; }))
        return nullptr;
    return dialog;
}

// Clicks in column 0 of the row, 20 px below the top of the cell. x counts from the left edge of
// the viewport, which lets a test aim beside the box on purpose.
void AppAuthTest::pressCheckBox(ServiceAuthorityAccountView *view, int row, int x)
{
    const QRect cell = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(x, cell.top() + 20));
}

void AppAuthTest::pressOperation(ServiceAuthorityAccountView *view, int row)
{
    const QRect cell = view->visualRect(view->model()->index(row, 2));
    // Anywhere in the cell counts, not only on the text.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.bottomRight() - QPoint(2, 2));
}

// Derives the link's words from the row's state in UserRole. The words name what a press would do,
// not what is: "1" means granted and gives 取消授权, so a test that waits for 取消授权 waits for a grant
// to take effect.
QString AppAuthTest::operationText(ServiceAuthorityAccountView *view, int row)
{
    return view->model()->index(row, 2).data(Qt::UserRole).toString() == QLatin1String("1")
        ? QStringLiteral("取消授权")
        : QStringLiteral("授权");
}

// Waits for one answered request that was sent after everything before it.
void AppAuthTest::barrier()
{
    // Counted first, so the barrier works even if the same path was asked before in this test.
    const int before = market().requestCount(AppAuthRoutes::childAccountPrefix + "1");
    // Creating the dialog is enough to request its list; it need not be shown, and it is deleted
    // at the end of the function.
    std::unique_ptr<ServiceAuthorityAccountDlg> probe(new ServiceAuthorityAccountDlg("1"));
    QVERIFY(market().waitForRequests(AppAuthRoutes::childAccountPrefix + "1", before + 1));
}

void AppAuthTest::grantDialogListsTheSubAccounts()
{
    auto *dialog = openGrantDialog(QStringLiteral("810001"), 4);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("服务授权"));
    QCOMPARE(market().requestCount(AppAuthRoutes::childAccountPrefix + "810001"), 1);
    ServiceAuthorityAccountView *view = dialog->accountView();
    QCOMPARE(view->model()->index(0, 1).data().toString(), QStringLiteral("店员01"));
    // In the fake's own list of four the first account is granted and the second is not; other
    // tests build on these starting states.
    QCOMPARE(operationText(view, 0), QStringLiteral("取消授权"));
    QCOMPARE(operationText(view, 1), QStringLiteral("授权"));
    QCOMPARE(view->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("子账号"));
    QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("pushButton"))->isEnabled());
    QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("pushButton_2"))->isEnabled());
    // The drawn link says the same as the row's state.
    QVERIFY(dialog->findChild<QWidget *>(QStringLiteral("verticalScrollBar"))->isHidden());

    // An order id that would leave its path segment is not sent.
    market().clearRequests();
    // That a request was not sent cannot be waited for. So the barrier sends a known one
    // afterwards, and the log must then hold that one alone.
    std::unique_ptr<ServiceAuthorityAccountDlg> odd(
        new ServiceAuthorityAccountDlg(QStringLiteral("../../contract/x")));
    barrier();
    QCOMPARE(market().requests().size(), 1);
}

// A server that stays silent: the list says it loads, then that it could not, and its retry
// fills the table once the server answers again.
void AppAuthTest::silentSubAccountListSaysSoAndLoadsAgain()
{
    const QString path = AppAuthRoutes::childAccountPrefix + QStringLiteral("830001");
    // Queued before the dialog is created, since the dialog asks for its list right away.
    market().queueReply(path, FakeReply::held());
    const auto release = qScopeGuard([] { market().releaseHeld(); });
    // Shortens the time limit for this path, so the timeout message comes well within the 10
    // seconds allowed below.
    ShortLimitFor limit(market(), path, 1500);
    auto *dialog = new ServiceAuthorityAccountDlg(QStringLiteral("830001"));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY(market().waitForRequests(path, 1));
    QLabel *status = dialog->listStatus();
    QVERIFY(status->isVisible());
    QCOMPARE(status->text(), QStringLiteral("正在加载子账号…"));
    QVERIFY(!dialog->reloadButton()->isVisible());

    QTRY_COMPARE_WITH_TIMEOUT(
        status->text(), QStringLiteral("网络连接超时，子账号列表未能加载"), 10000);
    QVERIFY(status->isVisible());
    QPushButton *reload = dialog->reloadButton();
    QVERIFY(reload->isVisible());
    QCOMPARE(reload->text(), QStringLiteral("重新加载"));
    // A timeout must leave the table empty, with the message and the retry button in its place.
    QCOMPARE(dialog->accountView()->model()->rowCount(), 0);

    // The held request is answered late: it belongs to no list any more.
    market().releaseHeld();
    QTest::mouseClick(reload, Qt::LeftButton);
    QVERIFY(market().waitForRequests(path, 2));
    // The second request has no scripted reply, so the fake answers with its normal four accounts.
    // Message and button must go once the rows are there.
    QTRY_COMPARE(dialog->accountView()->model()->rowCount(), 4);
    QVERIFY(!status->isVisible());
    QVERIFY(!reload->isVisible());
    QCOMPARE(dialog->accountView()->model()->index(0, 1).data().toString(),
             QStringLiteral("店员01"));
}

void AppAuthTest::outerScrollBarShowsFromTenRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("visible");
    // The two sides of the boundary: 9 rows leave the outer scroll bar hidden, the tenth brings it
    // up.
    QTest::newRow("9") << 9 << false;
    QTest::newRow("10") << 10 << true;
}

void AppAuthTest::outerScrollBarShowsFromTenRows()
{
    QFETCH(int, rows);
    QFETCH(bool, visible);
    // Replaces the fake's usual four accounts for the one request that the dialog makes when it
    // opens.
    market().queueReply(AppAuthRoutes::childAccountPrefix + "820001", accountList(accounts(rows)));
    auto *dialog = openGrantDialog(QStringLiteral("820001"), rows);
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QWidget *>(QStringLiteral("verticalScrollBar"))->isVisible(),
             visible);
}

// The same press grants or withdraws, depending on the row's state at that moment. Row 1 starts
// without a grant and sends "1"; row 0 starts with one and sends "0".
void AppAuthTest::singleRowGrantAndRevoke()
{
    auto *dialog = openGrantDialog(QStringLiteral("830001"), 4);
    QVERIFY(dialog);
    ServiceAuthorityAccountView *view = dialog->accountView();
    pressOperation(view, 1);
    QTRY_COMPARE(operationText(view, 1), QStringLiteral("取消授权"));
    // Taken before the next press, which would become the latest request.
    const FakeRequest grant = market().lastRequest(AppAuthRoutes::childAccountAuthPath);
    QCOMPARE(grant.method, QByteArray("POST"));
    const QJsonObject parameter = grant.jsonBody().value(QStringLiteral("parameter")).toObject();
    QCOMPARE(parameter.value(QStringLiteral("orderId")).toString(), QStringLiteral("830001"));
    // Compares the whole list, so a second row or an extra field in the request would fail.
    // isAuthorize is the state wanted, not the one the row had.
    QCOMPARE(
        parameter.value(QStringLiteral("authList")).toArray(),
        QJsonArray({QJsonObject {{QStringLiteral("authorizeCustCode"), QStringLiteral("SUB0002")},
                                 {QStringLiteral("authorizeAccount"), QStringLiteral("店员02")},
                                 {QStringLiteral("isAuthorize"), QStringLiteral("1")}}}));

    pressOperation(view, 0);
    QTRY_COMPARE(operationText(view, 0), QStringLiteral("授权"));
    QCOMPARE(postedAuthList().at(0).toObject().value(QStringLiteral("isAuthorize")).toString(),
             QStringLiteral("0"));
    // The check marks are untouched by the operations, and the server kept both changes.
    QCOMPARE(view->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    dialog->close();
    // A new dialog reads the list again, so these states come from the server and not from the
    // first dialog's table.
    auto *again = openGrantDialog(QStringLiteral("830001"), 4);
    QVERIFY(again);
    QCOMPARE(operationText(again->accountView(), 0), QStringLiteral("授权"));
    QCOMPARE(operationText(again->accountView(), 1), QStringLiteral("取消授权"));
}

// Two changes overlap and are answered in reverse order. Each answer has to find the row it was
// sent for, not the row pressed last.
void AppAuthTest::eachGrantAnswerSetsItsOwnRow()
{
    auto *dialog = openGrantDialog(QStringLiteral("840001"), 4);
    QVERIFY(dialog);
    ServiceAuthorityAccountView *view = dialog->accountView();
    // The first change is answered after the second.
    market().queueReply(AppAuthRoutes::childAccountAuthPath,
                        FakeReply::contractOk().withDelay(300));
    pressOperation(view, 2);
    // Makes sure that the delayed reply is taken by row 2 before row 3 sends its change.
    QVERIFY(market().waitForRequests(AppAuthRoutes::childAccountAuthPath, 1));
    pressOperation(view, 3);
    QVERIFY(market().waitForRequests(AppAuthRoutes::childAccountAuthPath, 2));
    QTRY_COMPARE(operationText(view, 3), QStringLiteral("取消授权"));
    QTRY_COMPARE(operationText(view, 2), QStringLiteral("取消授权"));
    // Row 3 is read once more after the late answer, which must not have switched it back; row 1
    // was never pressed and keeps its state.
    QCOMPARE(operationText(view, 3), QStringLiteral("取消授权"));
    QCOMPARE(operationText(view, 1), QStringLiteral("授权"));
}

// Two kinds of failure, a refusal in the contract's own form for row 1 and a plain status 500 for
// row 2. The row changes on a yes from the server, so both keep their old state.
void AppAuthTest::refusedGrantLeavesTheRow()
{
    auto *dialog = openGrantDialog(QStringLiteral("850001"), 4);
    QVERIFY(dialog);
    market().queueReply(AppAuthRoutes::childAccountAuthPath,
                        FakeReply::contractError(QStringLiteral("E1"), QStringLiteral("拒绝")));
    market().queueReply(AppAuthRoutes::childAccountAuthPath, FakeReply::httpStatus(500));
    ServiceAuthorityAccountView *view = dialog->accountView();
    pressOperation(view, 1);
    QVERIFY(market().waitForRequests(AppAuthRoutes::childAccountAuthPath, 1));
    pressOperation(view, 2);
    QVERIFY(market().waitForRequests(AppAuthRoutes::childAccountAuthPath, 2));
    // A last change that goes through shows both earlier answers have come and gone.
    pressOperation(view, 3);
    QTRY_COMPARE(operationText(view, 3), QStringLiteral("取消授权"));
    QCOMPARE(operationText(view, 1), QStringLiteral("授权"));
    QCOMPARE(operationText(view, 2), QStringLiteral("授权"));
}

// The batch buttons are enabled while at least one row is checked. The header's box follows the
// rows, being checked when all of them are, and sets them all when it is clicked itself.
void AppAuthTest::checkBoxesDriveTheBatchButtons()
{
    auto *dialog = openGrantDialog(QStringLiteral("860001"), 4);
    QVERIFY(dialog);
    ServiceAuthorityAccountView *view = dialog->accountView();
    auto *grant = dialog->findChild<QPushButton *>(QStringLiteral("pushButton"));
    auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("pushButton_2"));
    const auto checked = [view](int row) {
        return view->model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    };

    // Beside the box, in the same cell, is not on it.
    pressCheckBox(view, 0, 45);
    QVERIFY(!checked(0));
    QVERIFY(!grant->isEnabled());

    for (int row = 0; row < 4; ++row) {
        // Read before each press, so the header's box is still empty with three of the four rows
        // checked and fills with the fourth.
        QVERIFY(!view->headView()->isChecked());
        pressCheckBox(view, row);
        QVERIFY(checked(row));
        QVERIFY(grant->isEnabled());
        QVERIFY(cancel->isEnabled());
    }
    QVERIFY(view->headView()->isChecked());
    // One row taken out clears the header's box but must leave the other three rows checked.
    pressCheckBox(view, 2);
    QVERIFY(!checked(2));
    QVERIFY(!view->headView()->isChecked());
    for (int row : {0, 1, 3})
        pressCheckBox(view, row);
    // The loop unchecked the three rows still marked, so none is left and both buttons go off.
    QVERIFY(!grant->isEnabled());
    QVERIFY(!cancel->isEnabled());
    QCOMPARE(grant->cursor().shape(), Qt::ArrowCursor);

    // The header's box checks every row at once.
    QHeaderView *header = view->horizontalHeader();
    // The header draws its box at the same x of 26 as the rows do.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(26, header->height() / 2));
    QVERIFY(view->headView()->isChecked());
    for (int row = 0; row < 4; ++row)
        QVERIFY(checked(row));
    QVERIFY(grant->isEnabled());
    QCOMPARE(grant->cursor().shape(), Qt::PointingHandCursor);
}

// Rows are ticked in the order 3, 0, 1. Row 0 has its grant already and is left out, so the
// request lists SUB0004 and then SUB0002: the order of the ticks, not of the table.
void AppAuthTest::batchSendsCheckedRowsInOrderAndCloses()
{
    QPointer<ServiceAuthorityAccountDlg> dialog = openGrantDialog(QStringLiteral("870001"), 4);
    QVERIFY(dialog);
    ServiceAuthorityAccountView *view = dialog->accountView();
    pressCheckBox(view, 3);
    pressCheckBox(view, 0); // granted already: not part of a grant
    pressCheckBox(view, 1);
    // The answer is slow: the dialog waits for it, its buttons off, and closes on the yes.
    market().queueReply(AppAuthRoutes::childAccountAuthPath,
                        FakeReply::contractOk().withDelay(300));
    auto *grant = dialog->findChild<QPushButton *>(QStringLiteral("pushButton"));
    grant->click();
    QVERIFY(market().waitForRequests(AppAuthRoutes::childAccountAuthPath, 1));
    QVERIFY(dialog);
    // While the answer is out the button is off and its text says so, which keeps a second click
    // from sending the batch again.
    QVERIFY(!grant->isEnabled());
    QCOMPARE(grant->text(), QStringLiteral("授权中…"));
    QTRY_VERIFY(!dialog);
    // Read from the fake's log, since the dialog has closed by now.
    const QJsonArray list = postedAuthList();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).toObject().value(QStringLiteral("authorizeCustCode")).toString(),
             QStringLiteral("SUB0004"));
    QCOMPARE(list.at(1).toObject().value(QStringLiteral("authorizeCustCode")).toString(),
             QStringLiteral("SUB0002"));
    QCOMPARE(list.at(1).toObject().value(QStringLiteral("isAuthorize")).toString(),
             QStringLiteral("1"));
}

void AppAuthTest::batchStaysOpenWithoutTheServersYes_data()
{
    QTest::addColumn<FakeReply>("answer");
    QTest::addColumn<bool>("unknown");
    QTest::addColumn<QString>("shown");
    // A refusal with a message shows the server's own words; the status 500 in the next row has
    // none, so a general text appears.
    QTest::newRow("refused") << FakeReply::contractError(QStringLiteral("E1"),
                                                         QStringLiteral("子账号已停用"))
                             << false << QStringLiteral("子账号已停用");
    QTest::newRow("server error") << FakeReply::httpStatus(500) << false
                                  << QStringLiteral("网络异常，授权未完成，请重试");
    // The request layer's time limit ends it: the server may hold it, so its rows are read back.
    QTest::newRow("no answer in time")
        << FakeReply::held() << true << QStringLiteral("授权结果未知，正在重新读取授权状态");
}

// Without a yes the dialog stays and the rows keep their state. After a clear failure the ticks
// remain and the same batch can be sent again. After a timeout the outcome is unknown, so the rows
// are read back from the server.
void AppAuthTest::batchStaysOpenWithoutTheServersYes()
{
    QFETCH(FakeReply, answer);
    QFETCH(bool, unknown);
    QFETCH(QString, shown);
    // Counts on from row to row, 871001, then 871002, then 871003, so that grants made in one row
    // are not found by the next.
    static int order = 871000;
    const QString orderId = QString::number(++order);
    QPointer<ServiceAuthorityAccountDlg> dialog = openGrantDialog(orderId, 4);
    QVERIFY(dialog);
    ServiceAuthorityAccountView *view = dialog->accountView();
    pressCheckBox(view, 1);
    pressCheckBox(view, 2);
    market().queueReply(AppAuthRoutes::childAccountAuthPath, answer);
    const auto release = qScopeGuard([] { market().releaseHeld(); });
    std::unique_ptr<ShortLimitFor> limit;
    // Just the silent row needs the short limit; the other two are answered at once.
    if (unknown)
        limit
            = std::make_unique<ShortLimitFor>(market(), AppAuthRoutes::childAccountAuthPath, 1500);
    const QString listPath = AppAuthRoutes::childAccountPrefix + orderId;
    // Opening the dialog has read the list already, so the read after a timeout is recognised as
    // one more than this.
    const int listReads = market().requestCount(listPath);
    // Removes a toast of an earlier test, whose text could otherwise be taken for this one's.
    TestSupport::clearToast();
    auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("pushButton_2"));
    auto *grant = dialog->findChild<QPushButton *>(QStringLiteral("pushButton"));
    grant->click();
    QVERIFY(market().waitForRequests(AppAuthRoutes::childAccountAuthPath, 1));
    QVERIFY(dialog);
    QTRY_COMPARE_WITH_TIMEOUT(TestSupport::shownToastText(), shown, 10000);
    QVERIFY(dialog);
    QCOMPARE(grant->text(), QStringLiteral("批量授权"));
    QCOMPARE(operationText(view, 1), QStringLiteral("授权"));
    QCOMPARE(operationText(view, 2), QStringLiteral("授权"));
    // The batch went out once: a failure or timeout must not make any layer send the grant again
    // by itself.
    QCOMPARE(market().requestCount(AppAuthRoutes::childAccountAuthPath), 1);

    if (unknown) {
        // Read back: the rows come again, unchecked, and the batch buttons wait for new ticks.
        QVERIFY(market().waitForRequests(listPath, listReads + 1));
        QTRY_VERIFY(!grant->isEnabled());
        QCOMPARE(view->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        dialog->close();
        QTRY_VERIFY(!dialog);
        return;
    }
    QVERIFY(grant->isEnabled());
    QVERIFY(cancel->isEnabled());
    // Tried again, the batch goes through and the dialog closes.
    grant->click();
    QTRY_VERIFY(!dialog);
    // Opened anew to see that the second try reached the server and both rows are granted there.
    auto *again = openGrantDialog(orderId, 4);
    QVERIFY(again);
    QCOMPARE(operationText(again->accountView(), 1), QStringLiteral("取消授权"));
    QCOMPARE(operationText(again->accountView(), 2), QStringLiteral("取消授权"));
    again->close();
}

// A row's change shows that it waits and sends nothing more while it is unanswered.
void AppAuthTest::rowGrantWaitsForItsAnswer()
{
    auto *dialog = openGrantDialog(QStringLiteral("891001"), 4);
    QVERIFY(dialog);
    ServiceAuthorityAccountView *view = dialog->accountView();
    market().queueReply(AppAuthRoutes::childAccountAuthPath, FakeReply::held());
    const auto release = qScopeGuard([] { market().releaseHeld(); });
    pressOperation(view, 1);
    QVERIFY(market().waitForRequests(AppAuthRoutes::childAccountAuthPath, 1));
    // Column 2 holds the operation link; its WaitingRole is true as long as the row's change is
    // unanswered.
    const QModelIndex link = view->model()->index(1, 2);
    QVERIFY(link.data(ServiceAuthorityAccountTableModel::WaitingRole).toBool());
    // Both presses hit a waiting row and are dropped, which the request counts below confirm.
    pressOperation(view, 1);
    pressOperation(view, 1);
    // Another row is a change of its own.
    pressOperation(view, 2);
    // Two in all: the held change of row 1 and the new one of row 2. The fake answers the second
    // normally, so row 2 finishes while row 1 still waits.
    QVERIFY(market().waitForRequests(AppAuthRoutes::childAccountAuthPath, 2));
    QTRY_COMPARE(operationText(view, 2), QStringLiteral("取消授权"));
    QCOMPARE(market().requestCount(AppAuthRoutes::childAccountAuthPath), 2);
    market().releaseHeld();
    QTRY_COMPARE(operationText(view, 1), QStringLiteral("取消授权"));
    QVERIFY(!link.data(ServiceAuthorityAccountTableModel::WaitingRole).toBool());
    // Counted again after the answer, in case the dropped presses had been stored up and sent
    // later.
    QCOMPARE(market().requestCount(AppAuthRoutes::childAccountAuthPath), 2);
}

void AppAuthTest::unansweredRowGrantIsReadBack_data()
{
    QTest::addColumn<FakeReply>("answer");
    QTest::addColumn<QString>("after");
    // The server made the change before the connection broke, so reading back shows the row as
    // granted. In the silent case nothing was applied and the row stays as it was.
    QTest::newRow("applied, then the connection dropped")
        << FakeReply::appliedThenDropped() << QStringLiteral("取消授权");
    QTest::newRow("silent until the time limit") << FakeReply::held() << QStringLiteral("授权");
}

// A change that got no answer says its result is unknown and shows what the server holds.
void AppAuthTest::unansweredRowGrantIsReadBack()
{
    QFETCH(FakeReply, answer);
    QFETCH(QString, after);
    static int order = 892000;
    const QString orderId = QString::number(++order);
    auto *dialog = openGrantDialog(orderId, 4);
    QVERIFY(dialog);
    ServiceAuthorityAccountView *view = dialog->accountView();
    const QString listPath = AppAuthRoutes::childAccountPrefix + orderId;
    // The reading done at opening is in this number, so listReads + 1 stands for the read that
    // follows the lost answer.
    const int listReads = market().requestCount(listPath);
    market().queueReply(AppAuthRoutes::childAccountAuthPath, answer);
    const auto release = qScopeGuard([] { market().releaseHeld(); });
    // Limits the grant path alone; the list request that follows keeps its normal time.
    ShortLimitFor limit(market(), AppAuthRoutes::childAccountAuthPath, 1500);
    TestSupport::clearToast();
    pressOperation(view, 1);
    QTRY_COMPARE_WITH_TIMEOUT(
        TestSupport::shownToastText(), QStringLiteral("授权结果未知，正在重新读取授权状态"), 10000);
    QVERIFY(market().waitForRequests(listPath, listReads + 1));
    // The row takes its state from the list read again. The waiting mark must go too, or the row
    // could not be pressed any more.
    QTRY_COMPARE(operationText(view, 1), after);
    QVERIFY(
        !view->model()->index(1, 2).data(ServiceAuthorityAccountTableModel::WaitingRole).toBool());
    // The unknown result is settled by reading, not by sending the change a second time.
    QCOMPARE(market().requestCount(AppAuthRoutes::childAccountAuthPath), 1);
}

void AppAuthTest::rowsReadAgainKeepNoSignOverThem_data()
{
    QTest::addColumn<FakeReply>("reread");
    QTest::addColumn<bool>("fails");
    QTest::newRow("answered late") << FakeReply::held() << false;
    QTest::newRow("server error") << FakeReply::httpStatus(500) << true;
}

// After a grant that got no answer the rows are read again: they stay readable meanwhile,
// with no loading sign or failure drawn over them.
void AppAuthTest::rowsReadAgainKeepNoSignOverThem()
{
    QFETCH(FakeReply, reread);
    QFETCH(bool, fails);
    static int order = 894000;
    const QString orderId = QString::number(++order);
    auto *dialog = openGrantDialog(orderId, 4);
    QVERIFY(dialog);
    ServiceAuthorityAccountView *view = dialog->accountView();
    const QString listPath = AppAuthRoutes::childAccountPrefix + orderId;
    const int listReads = market().requestCount(listPath);
    // Silent until the time limit, and not applied.
    market().queueReply(AppAuthRoutes::childAccountAuthPath, FakeReply::heldStatus(500));
    // Queued after the dialog has loaded; earlier, its first list request would have taken this
    // reply.
    market().queueReply(listPath, reread);
    const auto release = qScopeGuard([] { market().releaseHeld(); });
    ShortLimitFor limit(market(), AppAuthRoutes::childAccountAuthPath, 1500);
    TestSupport::clearToast();
    pressOperation(view, 3);
    // The unknown grant is told, and then, at once on a failing server, the failed read.
    QTRY_COMPARE_WITH_TIMEOUT(TestSupport::shownToastText(),
                              fails ? QStringLiteral("子账号列表加载失败，请稍后重试")
                                    : QStringLiteral("授权结果未知，正在重新读取授权状态"),
                              10000);
    QVERIFY(market().waitForRequests(listPath, listReads + 1));
    // Lets events already waiting run, so that a loading sign or failure they might bring up is
    // there to be seen.
    QCoreApplication::processEvents();
    // The old four rows stay in place while the new read is pending, and also when it has failed.
    QCOMPARE(view->model()->rowCount(), 4);
    QCOMPARE(view->model()->index(3, 1).data().toString(), QStringLiteral("店员04"));
    QVERIFY(!dialog->listStatus()->isVisible());
    QVERIFY(!dialog->reloadButton()->isVisible());
    if (!fails) {
        // Listens before the release, because the reset comes as soon as the held list is
        // answered.
        QSignalSpy reset(view->model(), &QAbstractItemModel::modelReset);
        // The fake records a request before it holds it: released once the read is held
        // beside the grant.
        QTRY_VERIFY(market().heldCount() > 1);
        // Releases both held requests. The late grant answers with status 500 and has already
        // timed out; the list refills the table.
        market().releaseHeld();
        QVERIFY(reset.wait());
    }
    QCOMPARE(view->model()->rowCount(), 4);
    QVERIFY(!dialog->listStatus()->isVisible());
    QVERIFY(!dialog->reloadButton()->isVisible());
    // The grant was never applied, so the row still offers it, whether its state was read again or
    // simply kept.
    QCOMPARE(operationText(view, 3), QStringLiteral("授权"));
}

void AppAuthTest::batchOverRowsInTheOtherStateSendsNothing()
{
    // Withdrawing from rows that have nothing to withdraw.
    QPointer<ServiceAuthorityAccountDlg> dialog = openGrantDialog(QStringLiteral("880001"), 4);
    QVERIFY(dialog);
    pressCheckBox(dialog->accountView(), 1);
    pressCheckBox(dialog->accountView(), 2);
    // Neither row 1 nor row 2 is granted, so there is nothing to withdraw: the dialog closes as
    // after a finished batch, without a request.
    dialog->findChild<QPushButton *>(QStringLiteral("pushButton_2"))->click();
    QTRY_VERIFY(!dialog);

    // Check-all over an empty table still enables the buttons; the batch finds nothing.
    market().queueReply(AppAuthRoutes::childAccountPrefix + "880002",
                        FakeReply::contractError(QStringLiteral("E"), QStringLiteral("无子账号")));
    // Opened by hand, since openGrantDialog with 0 rows would be satisfied by the empty table
    // before the list was even asked for.
    dialog = new ServiceAuthorityAccountDlg(QStringLiteral("880002"));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY(market().waitForRequests(AppAuthRoutes::childAccountPrefix + "880002"));
    QHeaderView *header = dialog->accountView()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(26, header->height() / 2));
    auto *grant = dialog->findChild<QPushButton *>(QStringLiteral("pushButton"));
    QVERIFY(grant->isEnabled());
    grant->click();
    QTRY_VERIFY(!dialog);
    barrier();
    // The barrier's request came after both batches, so a grant request from either would have
    // been logged by now.
    QCOMPARE(market().requestCount(AppAuthRoutes::childAccountAuthPath), 0);
}

void AppAuthTest::operationCursorStaysWithTheTable()
{
    auto *dialog = openGrantDialog(QStringLiteral("890001"), 4);
    QVERIFY(dialog);
    ServiceAuthorityAccountView *view = dialog->accountView();
    // Sends the move straight to the viewport, so the real pointer stays where it is and the
    // result does not depend on it.
    const auto moveTo = [view](const QPoint &pos) {
        QMouseEvent move(QEvent::MouseMove,
                         pos,
                         view->viewport()->mapToGlobal(pos),
                         Qt::NoButton,
                         Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
    };
    const QRect link = view->visualRect(view->model()->index(1, 2));
    moveTo(link.topLeft() + QPoint(15, 15));
    QCOMPARE(view->viewport()->cursor().shape(), Qt::PointingHandCursor);
    // The hand must be set on the viewport. An override cursor would hold for the whole
    // application and stay on after the pointer left the table.
    QVERIFY(!QApplication::overrideCursor());
    pressOperation(view, 1);
    QVERIFY(!QApplication::overrideCursor());
    // Over the name column the table's own arrow is back.
    const QRect name = view->visualRect(view->model()->index(1, 1));
    moveTo(name.center());
    QCOMPARE(view->viewport()->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!QApplication::overrideCursor());
    // Waits for the answer to the press above, so the change does not finish in the middle of a
    // later test.
    QTRY_COMPARE(operationText(view, 1), QStringLiteral("取消授权"));
}

TORAVI_TEST_CLASS(AppAuthTest)
TORAVI_TEST_MAIN_REGISTERED()

#include "tst_appauth.moc"
