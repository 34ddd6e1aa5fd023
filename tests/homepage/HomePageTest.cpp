/*
 * Builds home pages, through the factory or directly, and checks them by their widgets, scroll
 * positions, painted pixels and the requests they send. Layouts travel from the fake marketplace
 * through CommonQueryData's update signal to the page, while web messages enter through the
 * connectWebJs bridge and answers leave by its sendMsg signal. These services and the guide's
 * settings outlive a case, so init empties the fake and cleanup destroys the page before it
 * restores the account and the guide mark. The last loaded layout is not restored: a case that
 * depends on one loads it itself. Accounts, scripted replies and guide settings are put in place
 * before the page that reads them is built.
 */
#include "tests/support/SmallDisk.h"
#include "tests/support/TestSupport.h"

#include "HomeMarket.h"
#include "app/CommonMethod.h"
#include "app/SavedFile.h"
#include "homepage/AdvertisementWidget.h"
#include "homepage/AnnoucementWidget.h"
#include "homepage/CommonAppWidget.h"
#include "homepage/CommonQueryData.h"
#include "homepage/CustomTypeHomepage.h"
#include "homepage/HomeGuidePage.h"
#include "homepage/HomePageSecondMenu.h"
#include "homepage/ImageViewLabel.h"
#include "homepage/ModuleAddItem.h"
#include "homepage/ModuleAddedItem.h"
#include "homepage/ModuleManagerWindow.h"
#include "homepage/RemindWidget.h"
#include "homepage/RenewalWidget.h"
#include "homepage/WebJsPort.h"
#include "homepage/WebPage.h"
#include "homepage/basicHomepageWidget.h"
#include "homepage/connectWebJs.h"
#include "homepage/homePageMenuWidget.h"
#include "homepage/homepageFactory.h"
#include "homepage/homepageLink.h"
#include "homepage/homepageMaskWidget.h"
#include "homepage/navigationWidget.h"
#include "homepage/webView.h"
#include "im/ContactUsWidget.h"
#include "im/MireloManagement.h"
#include "services/CommonMenuData.h"
#include "services/WindowManager.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWheelEvent>

#include <memory>

namespace {

// The guide would cover the page; these tests look at what is under it.
void guideAlreadySeen()
{
    // Here true under "visible" marks the guide as already shown. Cases that want the guide delete
    // this file instead. The values reach the file when the settings object goes out of scope.
    QSettings settings(HomeGuidePage::settingsFile(), QSettings::IniFormat);
    settings.setValue("GuidePage/HomeGuidePage/visible", true);
    settings.setValue("GuidePage/HomeGuidePage/version", "1.0.0.0");
}

// No banner or advertisement: a late advertisement pop-up dims the page by its own right.
void noAdvertisements()
{
    // The cases call this before they build their page, so that the page's own picture requests
    // find the empty list.
    homeMarket().queueReply(
        HomeRoutes::picturePath,
        FakeReply::json(QJsonObject {{"returnFlag", "Y"}, {"positionList", QJsonArray()}}),
        2);
}

// The page's own background at its bottom-left corner, outside every card.
int cornerGrey(QWidget *home)
{
    // The point lies 3 pixels in from the left and bottom edges. On the scale of 0 to 255 the
    // cases take less than 150 as dimmed and more than 230 as bright.
    return qGray(home->grab().toImage().pixel(QPoint(3, home->height() - 3)));
}

// Wraps a message in the envelope the data page uses. The bridge picks the receiver by the origin,
// so its spelling matters, upper and lower case included.
QJsonObject h5(const QString &type, const QJsonObject &content = {})
{
    return QJsonObject {{"origin", "pcHomepageH5"}, {"msgType", type}, {"msgContent", content}};
}

// The numeric id is derived from the place in the layout, so the first module gets 101, while
// module_id carries the code the page goes by.
QJsonObject layoutModule(const QString &id, int order)
{
    return QJsonObject {{"show_id", order},
                        {"width", 1},
                        {"heigh", 1},
                        {"id", 100 + order},
                        {"module_id", id},
                        {"module_state", "1"},
                        {"module_name", id},
                        {"judge_delete", "1"},
                        {"default_module", "1"}};
}

// Loads a layout whose added modules are the given ids, and waits until it is taken.
void loadLayout(const QStringList &ids)
{
    QJsonArray added;
    int order = 1;
    for (const QString &id : ids)
        added.append(layoutModule(id, order++));
    // The reply is queued and the spy attached before the query starts. A page that is already
    // alive gets the new layout by the same signal this waits for.
    homeMarket().queueReply(
        HomeRoutes::layoutPath,
        FakeReply::contractOk(QJsonObject {{"added", added}, {"notadded", QJsonArray()}}));
    QSignalSpy updated(CommonQueryData::getInstance(),
                       &CommonQueryData::signalModuleManagerDataUpdate);
    CommonQueryData::getInstance()->queryModuleManagerData();
    QVERIFY(updated.wait());
}

// True only if the page finished within the time and reported success: the signal's one argument
// is the engine's own verdict, and a failed load also finishes.
bool load(QWebEnginePage *page, const QUrl &url)
{
    QSignalSpy done(page, &QWebEnginePage::loadFinished);
    page->setUrl(url);
    return done.wait(20000) && done.first().first().toBool();
}

// Where the colour found at x on row y begins to the left of x and ends to its right.
QPair<int, int> colourRun(const QImage &picture, int x, int y)
{
    // Both ends belong to the run, and colours must match exactly, so a blended edge pixel already
    // ends it. On a row A A B B B A, x = 3 gives 2 and 4. The starting point must lie inside the
    // picture.
    const QRgb colour = picture.pixel(x, y);
    int left = x;
    while (left > 0 && picture.pixel(left - 1, y) == colour)
        --left;
    int right = x;
    while (right + 1 < picture.width() && picture.pixel(right + 1, y) == colour)
        ++right;
    return {left, right};
}

// Lists the message types in the order they were sent, so a case can check order and number in one
// comparison. A message without a type shows as an empty string.
QStringList sentTypes(const QSignalSpy &spy)
{
    QStringList types;
    for (const QList<QVariant> &call : spy)
        types << call.first().toJsonObject().value("msgType").toString();
    return types;
}

} // namespace

class HomePageTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void factoryChoosesByRoleAndType_data();
    void factoryChoosesByRoleAndType();
    void factoryBuildsOnce();
    void refreshesAreThrottledToOnePerSecond();
    void bannerSaysAFullDiskWhereItsPicturesWouldStand();
    void dataPageMessages();
    void clickEventsWithoutAddressOpenNothing_data();
    void clickEventsWithoutAddressOpenNothing();
    void selfScrollingPageKeepsTheOuterScroll();
    void moveToModuleScrollsOrAsksTheDataPage();
    void zeroHeightWithoutCardsShowsTheTradeCentre();
    void wideLayoutIsKeptBelow1280();
    void reminderPageFramesTheReminderCard_data();
    void reminderPageFramesTheReminderCard();
    void leavingTheGuideLeavesThePageBright_data();
    void leavingTheGuideLeavesThePageBright();
    void guideAndNavigationPointOnlyAtThePagesCards_data();
    void guideAndNavigationPointOnlyAtThePagesCards();
    void moduleManagerOffersOnlyCardsThePageCanShow();
    void menuEntryWithoutPageLeavesThePageBright();
    void customPageFollowsTheLayout_data();
    void customPageFollowsTheLayout();
    void emptyAcceptedLayoutShowsTheTradeCentre();
    void cardsStayClearOfTheFloorNavigation_data();
    void cardsStayClearOfTheFloorNavigation();
    void bridgeDispatchesByOrigin();
    void bridgeAnswersOnlyTheAskingPlatformPage();
    void wheelNotchesAreReported();
    void newWindowsBecomeTabs();
    void fullScreenMovesThePageAndEscBringsItBack();
    void dataPageCardsAreAsWideAsTheCardsAbove();
    void guideCoversTheDataPageCardOnTheScreen();
    void menuRowNamesThePlatformsWorkbench();

private:
    // Owns the page of the running case, so cleanup destroys it even when a check left the case
    // early. A page left alive would go on reacting to the shared bridge's messages.
    std::unique_ptr<QWidget> m_page;
};

void HomePageTest::initTestCase()
{
    homeMarket();
    setAccount(QStringLiteral("C"));
    guideAlreadySeen();
}

void HomePageTest::init()
{
    // A reply left in the queue would answer this case's first request instead of the last one's,
    // and old requests would count towards the checks that ask whether something was sent.
    homeMarket().clearScriptedReplies();
    homeMarket().clearRequests();
    homeMarket().home().reset();
}

void HomePageTest::cleanup()
{
    // The page goes first, while the account it was built for is still set. Only then are the
    // account and the guide mark put back for the next case.
    m_page.reset();
    setAccount(QStringLiteral("C"));
    guideAlreadySeen();
}

void HomePageTest::factoryChoosesByRoleAndType_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("dataPage");
    QTest::addColumn<QString>("webPath");
    // Roles are compared as text: "1" is not "01", so this account gets the account centre,
    // although its merchant type alone would lead to the custom page.
    QTest::newRow("role 1 is not 01") << "1"
                                      << "C"
                                      << "web" << false << HomeRoutes::accountCentrePath;
    QTest::newRow("no merchant type") << "01"
                                      << ""
                                      << "web" << false << HomeRoutes::tradeCentrePath;
    QTest::newRow("C") << "01"
                       << "C"
                       << "custom" << true << QString();
    QTest::newRow("LP") << "01"
                        << "LP"
                        << "custom" << true << QString();
    QTest::newRow("HB") << "01"
                        << "HB"
                        << "basic" << true << QString();
    // Merchant types are case-sensitive: "lp" gets neither the custom page nor the data page that
    // "LP" has.
    QTest::newRow("lower-case lp") << "01"
                                   << "lp"
                                   << "basic" << false << QString();
    QTest::newRow("K") << "01"
                       << "K"
                       << "basic" << false << QString();
}

void HomePageTest::factoryChoosesByRoleAndType()
{
    QFETCH(QString, role);
    QFETCH(QString, type);
    QFETCH(QString, kind);
    QFETCH(bool, dataPage);
    QFETCH(QString, webPath);
    setAccount(type, role);
    guideAlreadySeen();
    homepageFactory factory;
    QWidget *page = nullptr;
    homepageLink *link = nullptr;
    factory.getHomepage(page, link);
    // Taken over before the first check, so a failing one does not leave the page behind.
    m_page.reset(page);
    QVERIFY(link);
    if (kind == QLatin1String("web")) {
        QCOMPARE(page->objectName(), QStringLiteral("webHomepage"));
        auto *view = page->findChild<webView *>(QStringLiteral("webview"));
        QVERIFY(view);
        QCOMPARE(view->page()->requestedUrl().path(), webPath);
        // The plain web home page has no channel, so the pages shown in it cannot reach the
        // bridge.
        QVERIFY(!view->page()->webChannel());
        return;
    }
    auto *home = qobject_cast<basicHomepageWidget *>(page);
    QVERIFY(home);
    // The custom page is also a basic one, so the cast above succeeds for both kinds and only this
    // one tells them apart.
    QCOMPARE(qobject_cast<CustomTypeHomepage *>(page) != nullptr, kind == QLatin1String("custom"));
    QCOMPARE(home->dataPageView() != nullptr, dataPage);
    if (kind == QLatin1String("basic")) {
        QVERIFY(home->remindWidget());
        QVERIFY(home->commonAppWidget());
        QVERIFY(home->annoucementWidget());
        QVERIFY(!home->contactUsWidget());
        // The app card's code is put together from the account's type as it is written: "HB" gives
        // ZORPHB02 and "lp" gives ZORPlp02.
        QCOMPARE(home->moduleCodes().value("commonappModule"),
                 QStringLiteral("ZORP") + type + QStringLiteral("02"));
    }
    // The renewal box is asked for by the renewal merchants only.
    const bool renewal = QStringList {"C", "LS", "K", "LP", "LT", "ZL", "H"}.contains(type);
    QTRY_COMPARE(homeMarket().requestCount(HomeRoutes::renewalPath) > 0, renewal);
}

void HomePageTest::factoryBuildsOnce()
{
    homepageFactory factory;
    QWidget *first = nullptr;
    homepageLink *firstLink = nullptr;
    factory.getHomepage(first, firstLink);
    m_page.reset(first);
    QWidget *second = nullptr;
    homepageLink *secondLink = nullptr;
    factory.getHomepage(second, secondLink);
    // The second call hands out the same page and link again, so the page has one owner only and
    // m_page must not take it twice.
    QCOMPARE(second, first);
    QCOMPARE(secondLink, firstLink);
}

void HomePageTest::refreshesAreThrottledToOnePerSecond()
{
    setAccount(QStringLiteral("K"));
    auto *home = new basicHomepageWidget(false);
    m_page.reset(home);
    home->initNativeModule(true, true, false, true);
    QVERIFY(homeMarket().waitForRequests(HomeRoutes::picturePath, 1));
    // The app card takes no refresh while its first one runs.
    QTRY_VERIFY_WITH_TIMEOUT(home->commonAppWidget()->isReady(), 10000);
    // The construction has sent requests of its own. Dropping them lets the counts below start
    // from zero.
    homeMarket().clearRequests();
    // Within a second of the construction: nothing is sent.
    home->onRefreshPage();
    QTest::qWait(100);
    QCOMPARE(homeMarket().requestCount(HomeRoutes::picturePath), 0);
    // The last refresh is moved 1500 ms into the past instead of sleeping. The next call is then
    // over the one-second limit and asks again for pictures, renewal, bought apps and the to-do
    // numbers.
    home->setLastRefresh(QDateTime::currentDateTime().addMSecs(-1500));
    home->onRefreshPage();
    QVERIFY(homeMarket().waitForRequests(HomeRoutes::picturePath, 1));
    QVERIFY(homeMarket().waitForRequests(HomeRoutes::renewalPath, 1));
    QVERIFY(homeMarket().waitForRequests(HomeRoutes::boughtAppsPath, 1));
    QVERIFY(homeMarket().waitForRequests(
        FakeMarket::routerPath(QStringLiteral("vesmor.custom.todo.getCommissionAndNum")), 1));
    // 500 ms later: the second does nothing.
    home->setLastRefresh(QDateTime::currentDateTime().addMSecs(-500));
    home->onRefreshPage();
    QTest::qWait(200);
    // Still the one request from the refresh that was let through, since the log was not cleared
    // in between.
    QCOMPARE(homeMarket().requestCount(HomeRoutes::picturePath), 1);
}

void HomePageTest::bannerSaysAFullDiskWhereItsPicturesWouldStand()
{
    TORAVI_SMALL_DISK(disk, 256);
    setAccount(QStringLiteral("K"));
    // The account's picture folder on a disk with no room left.
    const QString folder
        = CommonData::getInstance()->getCurUserDir() + QStringLiteral("/Commodity");
    // The folder must be gone before the link is made, because a link does not replace an existing
    // entry, while the folder above it has to exist.
    QDir(folder).removeRecursively();
    QDir().mkpath(QFileInfo(folder).absolutePath());
    QVERIFY(QFile::link(disk.path(), folder));
    // Runs on every way out, failed checks included. It removes the link and not what the link
    // points to, and then puts a real folder back for the later cases. Being declared after the
    // disk, it runs while the disk still exists.
    const auto back = qScopeGuard([folder] {
        QFile::remove(folder);
        QDir().mkpath(folder);
    });
    // Filled before the page is built, so that the first picture the banner wants to save already
    // meets the full disk.
    QVERIFY(disk.fillUp());
    auto *home = new basicHomepageWidget(false);
    m_page.reset(home);
    home->resize(1200, 800);
    home->show();
    auto *banner = home->findChild<ImageViewLabel *>(QStringLiteral("bannerAdWidget"));
    QVERIFY(banner);
    // The banner shows itself although it holds no picture, because the message has to be seen.
    QTRY_VERIFY_WITH_TIMEOUT(!banner->isHidden(), 10000);
    QCOMPARE(banner->saveFailure(),
             QStringLiteral("图片未能保存到本地：")
                 + SavedFile::failureText(SavedFile::Outcome::DiskFull));
    QCOMPARE(banner->getImageCount(), 0);
    // The words are drawn where the pictures would be: dark ink on the banner's light ground.
    const QImage shot = banner->grab().toImage();
    // Counts the dark points along the middle row, taking a grey below 180 as ink. More than 20
    // are needed, so a stray dark pixel does not pass for text.
    int ink = 0;
    for (int x = 0; x < shot.width(); ++x)
        ink += qGray(shot.pixel(x, shot.height() / 2)) < 180 ? 1 : 0;
    QVERIFY2(ink > 20, qPrintable(QString::number(ink)));
}

void HomePageTest::dataPageMessages()
{
    auto *home = new basicHomepageWidget(true);
    m_page.reset(home);
    QSignalSpy sent(connectWebJs::getInstance(), &connectWebJs::sendMsg);
    // One request for the version brings two answers, sent before this call returns, and the
    // version is the first of them.
    connectWebJs::getInstance()->onWebMessage(h5("requestVersion"));
    QCOMPARE(sentTypes(sent), (QStringList {"setVersion", "iconColour"}));
    QCOMPARE(sent.first().first().toJsonObject().value("version").toString(),
             QStringLiteral("1.0.0"));
    // The height may come as a number or as text. Fractions are rounded, not cut: 812.6 gives 813.
    connectWebJs::getInstance()->onWebMessage(h5("setPageHeight", {{"pageHeight", 812.6}}));
    QCOMPARE(home->dataPageView()->height(), 813);
    connectWebJs::getInstance()->onWebMessage(h5("setPageHeight", {{"pageHeight", "640"}}));
    QCOMPARE(home->dataPageView()->height(), 640);
    // Another origin's or an unknown type's message changes nothing.
    connectWebJs::getInstance()->onWebMessage(
        QJsonObject {{"origin", "imageCompress"}, {"msgType", "upload"}});
    connectWebJs::getInstance()->onWebMessage(h5("noSuchType"));
    // Still the two answers to the version request: neither the heights nor the two ignored
    // messages made the page say anything.
    QCOMPARE(sent.count(), 2);
}

void HomePageTest::clickEventsWithoutAddressOpenNothing_data()
{
    QTest::addColumn<QJsonObject>("content");
    QTest::addColumn<bool>("opens");
    // The text "null" counts as no address, the same as a missing one. A script address is refused
    // too, and only the web page opens a tab.
    QTest::newRow("null") << QJsonObject {{"url", "null"}} << false;
    QTest::newRow("missing") << QJsonObject() << false;
    QTest::newRow("script") << QJsonObject {{"url", "javascript:alert(1)"}} << false;
    QTest::newRow("web page") << QJsonObject {{"url", "https://m.toravi.example/a"}} << true;
}

void HomePageTest::clickEventsWithoutAddressOpenNothing()
{
    QFETCH(QJsonObject, content);
    QFETCH(bool, opens);
    m_page.reset(new basicHomepageWidget(true));
    QSignalSpy tabs(CommonMethod::getInstance(), &CommonMethod::addTabPage);
    connectWebJs::getInstance()->onWebMessage(h5("clickEvent", content));
    // The bridge hands the message on directly, so the number of tabs is already final here.
    QCOMPARE(tabs.count(), opens ? 1 : 0);
}

void HomePageTest::selfScrollingPageKeepsTheOuterScroll()
{
    auto *home = new basicHomepageWidget(true);
    m_page.reset(home);
    home->initNativeModule(true, true, false, true);
    home->resize(1300, 600);
    home->show();
    // A page 3000 high in a window of 600 gives the outer area room to scroll. The bar then starts
    // at 400, away from both ends, so neither end can cut a step short.
    connectWebJs::getInstance()->onWebMessage(h5("setPageHeight", {{"pageHeight", 3000}}));
    QScrollBar *bar = home->scrollArea()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 500);
    bar->setValue(400);
    home->dataPageView()->scrollSteps(-1);
    // One notch down moves the outer bar by two and a half single steps, cut to whole pixels: a
    // single step of 20 would lead from 400 to 450.
    QCOMPARE(bar->value(), 400 + int(bar->singleStep() * 2.5));
    // From here on the web page scrolls a part of its own, and even three notches must leave the
    // outer bar where it is.
    connectWebJs::getInstance()->onWebMessage(h5("judgeScroll", {{"inScrollArea", true}}));
    QVERIFY(home->dataPageView()->childPageScrollState());
    const int before = bar->value();
    home->dataPageView()->scrollSteps(-3);
    QCOMPARE(bar->value(), before);
}

void HomePageTest::moveToModuleScrollsOrAsksTheDataPage()
{
    auto *home = new basicHomepageWidget(true);
    m_page.reset(home);
    home->initNativeModule(true, true, false, true);
    home->resize(1300, 500);
    home->show();
    connectWebJs::getInstance()->onWebMessage(h5("setPageHeight", {{"pageHeight", 3000}}));
    QTRY_VERIFY(home->scrollArea()->verticalScrollBar()->maximum() > 500);
    // ZORPC02 is a native card in the left column, so the page scrolls to that column by itself
    // without asking anybody.
    home->moveToModule(QStringLiteral("ZORPC02"));
    QCOMPARE(home->scrollArea()->verticalScrollBar()->value(), home->leftColumn()->y());
    QSignalSpy sent(connectWebJs::getInstance(), &connectWebJs::sendMsg);
    // ZORPC09 is not a native card. Only the web page knows where it stands, so the move takes two
    // steps: the question here and the answer below.
    home->moveToModule(QStringLiteral("ZORPC09"));
    QCOMPARE(sentTypes(sent), QStringList {"getModulePos"});
    QCOMPARE(sent.first().first().toJsonObject().value("msgContent").toObject().value("moduleId"),
             QJsonValue("ZORPC09"));
    connectWebJs::getInstance()->onWebMessage(h5("modulePos", {{"pos", 40}}));
    // The answered position counts from the top of the data page, so that page's own offset is
    // added: 40 in a page starting at 700 gives 740. The bar cannot go past its maximum, hence the
    // smaller of the two.
    const int expected = qMin(home->scrollArea()->verticalScrollBar()->maximum(),
                              40 + home->dataPageView()->parentWidget()->y());
    QCOMPARE(home->scrollArea()->verticalScrollBar()->value(), expected);
}

void HomePageTest::zeroHeightWithoutCardsShowsTheTradeCentre()
{
    auto *home = new basicHomepageWidget(true);
    m_page.reset(home);
    // Only the reminder card is switched on, the one native card that can still justify the home
    // page when the data page reports no height.
    home->initNativeModule(true, false, false, false);
    connectWebJs::getInstance()->onWebMessage(h5("setPageHeight", {{"pageHeight", 0}}));
    // A visible reminder card keeps the data page, only collapsed.
    QVERIFY(!home->tradeCentreShown());
    QCOMPARE(home->dataPageView()->height(), 0);
    // With the last native card gone, the same message now means there is nothing left to show.
    // The data page's view is reused and sent to the trade centre.
    home->setNativeModuleState(false, false, false);
    connectWebJs::getInstance()->onWebMessage(h5("setPageHeight", {{"pageHeight", 0}}));
    QVERIFY(home->tradeCentreShown());
    QCOMPARE(home->dataPageView()->page()->requestedUrl().path(), HomeRoutes::tradeCentrePath);
}

void HomePageTest::wideLayoutIsKeptBelow1280()
{
    setAccount(QStringLiteral("K"));
    auto *home = new basicHomepageWidget(false);
    m_page.reset(home);
    home->initNativeModule(true, true, false, true);
    home->resize(1400, 800);
    home->show();
    // At 1400 the card is 36 pixels narrower than the page. One pixel below the limit of 1280 it
    // keeps this width instead of shrinking with the window.
    QTRY_COMPARE(home->remindWidget()->width(), 1364);
    home->resize(1279, 800);
    // Gives a late layout pass time to run, since the check is that nothing changes.
    QTest::qWait(50);
    QCOMPARE(home->remindWidget()->width(), 1364);
}

void HomePageTest::reminderPageFramesTheReminderCard_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("renewal");
    QTest::addColumn<int>("height");
    // The two types differ in what stands above the reminders: "K" gets the renewal card there and
    // "HB" does not, so the frame must follow the card and not a fixed place.
    QTest::newRow("renewal card above the reminders") << "K" << true << 800;
    QTest::newRow("reminders first") << "HB" << false << 800;
    // The callout and its buttons do not fit below the box.
    QTest::newRow("short page") << "K" << true << 560;
}

void HomePageTest::reminderPageFramesTheReminderCard()
{
    QFETCH(QString, type);
    QFETCH(bool, renewal);
    QFETCH(int, height);
    setAccount(type);
    // Without the settings file the guide counts as not seen, so the page built below opens with
    // it.
    QFile::remove(HomeGuidePage::settingsFile());
    // A reminder text of this case's own, so that the renewal data change and the card comes.
    homeMarket().home().setRenewal(QJsonObject {
        {"isDisable", false},
        {"buttonValue", "立即续签"},
        {"buttonUrl", "/fakepage/renewal/index.htm"},
        {"renewContent", QStringLiteral("合同即将到期（%1）").arg(QTest::currentDataTag())}});
    // Built on the stack and only after the renewal reply is in place, because the page may ask
    // for it as soon as it exists.
    basicHomepageWidget home(false);
    home.initNativeModule(true, true, false, true);
    home.resize(1400, height);
    home.show();
    if (renewal) {
        QTRY_VERIFY(home.renewalWidget() && home.renewalWidget()->isVisible());
        // Laid out above the reminders.
        QTRY_VERIFY(home.renewalWidget()->geometry().bottom()
                    < home.remindWidget()->geometry().top());
    }
    auto *guide = home.findChild<HomeGuidePage *>();
    QVERIFY(guide);
    guide->raise();
    // The guide is painted before its button area is read. The click then goes to the middle of
    // the area, as a merchant's would.
    guide->grab();
    QTest::mouseClick(
        guide, Qt::LeftButton, {}, guide->nextArea().boundingRect().center().toPoint());
    QCOMPARE(guide->currentPage(), 2);
    QTRY_VERIFY(home.remindWidget()->isVisible());
    guide->grab();

    // The cards and the guide have different parents, so positions are carried over by way of the
    // screen to become comparable.
    const auto inGuide = [guide](QWidget *card) {
        return QRect(guide->mapFromGlobal(card->mapToGlobal(QPoint(0, 0))), card->size());
    };
    const QRect card = inGuide(home.remindWidget());
    const QRect frame = guide->remindFrame();
    // The box must hold the whole card here and stay within 8 pixels of it on each side below.
    // Together the two checks pin it to the card without asking for an exact margin.
    QVERIFY2(frame.contains(card),
             qPrintable(QStringLiteral("frame %1,%2 %3x%4, card %5,%6 %7x%8")
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(card.x())
                            .arg(card.y())
                            .arg(card.width())
                            .arg(card.height())));
    // Snug: no more than a few pixels round the card.
    QVERIFY(card.adjusted(-8, -8, 8, 8).contains(frame));
    if (renewal) {
        const QRect other = inGuide(home.renewalWidget());
        QVERIFY2(!frame.intersects(other),
                 qPrintable(QStringLiteral("renewal card %1,%2 %3x%4")
                                .arg(other.x())
                                .arg(other.y())
                                .arg(other.width())
                                .arg(other.height())));
    }
    // The next button stays on the guide, below the box where there is room, and turns the page.
    const QRectF next = guide->nextArea().boundingRect();
    QVERIFY(QRectF(guide->rect()).contains(next));
    // Below the box: the callout (picture rows 402 to 1130, the strip included) where it fits.
    const bool fits = frame.bottom() + 1 + int(728 * HomeGuidePage::scaleFor(guide->width())) + 10
        <= guide->height();
    if (fits)
        QVERIFY(next.top() > frame.bottom());
    else
        QVERIFY(QTest::currentDataTag() == QByteArray("short page"));
    QTest::mouseClick(
        guide, Qt::LeftButton, {}, guide->nextArea().boundingRect().center().toPoint());
    QCOMPARE(guide->currentPage(), 3);
    // Page 3 frames the common apps card, wherever it stands, and keeps its buttons on the guide.
    QVERIFY(home.commonAppWidget() && home.commonAppWidget()->isVisible());
    guide->grab();
    const QRect apps = inGuide(home.commonAppWidget());
    // The same pair of checks as for the reminders, and the box must also stay off the reminder
    // card, which page 3 is not about.
    QVERIFY(guide->appFrame().contains(apps));
    QVERIFY(apps.adjusted(-8, -8, 8, 8).contains(guide->appFrame()));
    QVERIFY(!guide->appFrame().intersects(inGuide(home.remindWidget())));
    QVERIFY(QRectF(guide->rect()).contains(guide->nextArea().boundingRect()));
    delete guide;
}

void HomePageTest::leavingTheGuideLeavesThePageBright_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("skip");
    QTest::addColumn<QStringList>("modules");
    // With a reminder card the guide has a second page, and its first a skip link.
    QTest::newRow("LP skips") << "LP" << true << QStringList {"ZORPLP01", "ZORPLP03"};
    QTest::newRow("LP steps to the end") << "LP" << false << QStringList {"ZORPLP01", "ZORPLP03"};
    QTest::newRow("C steps to the end") << "C" << false << QStringList {"ZORPC01", "ZORPC02"};
}

void HomePageTest::leavingTheGuideLeavesThePageBright()
{
    QFETCH(QString, type);
    QFETCH(bool, skip);
    QFETCH(QStringList, modules);
    setAccount(type);
    // The account, the guide settings, the empty advertisement reply and the layout all come
    // before the page, which decides from them while it is being built whether to open the guide
    // and with which pages.
    QFile::remove(HomeGuidePage::settingsFile());
    noAdvertisements();
    loadLayout(modules);
    auto *home = new CustomTypeHomepage(true);
    m_page.reset(home);
    home->resize(1400, 850);
    home->show();
    QVERIFY(QTest::qWaitForWindowExposed(home));
    // Turns null by itself when the guide is deleted, which the loop and the check after it rely
    // on.
    QPointer<QWidget> guide = home->findChild<QWidget *>(QStringLiteral("HOMEGUIDEPAGE"));
    QVERIFY(guide);
    QVERIFY(guide->isVisible());
    QVERIFY2(cornerGrey(home) < 150, "the guide dims the page while it is open");

    auto *page = qobject_cast<HomeGuidePage *>(guide.data());
    QVERIFY(page);
    // The areas change with each page, so they are read anew after each painting. Four rounds are
    // enough for the longest guide here. The loop ends early after a skip, or once the guide
    // reports itself closed.
    for (int i = 0; guide && i < 4; ++i) {
        guide->grab();
        const QPainterPath area = skip ? page->skipArea() : page->nextArea();
        QVERIFY(!area.isEmpty());
        QTest::mouseClick(guide, Qt::LeftButton, {}, area.boundingRect().center().toPoint());
        if (skip || !HomeGuidePage::isHomeGuiPageVisible())
            break;
    }
    QVERIFY(!HomeGuidePage::isHomeGuiPageVisible());
    // The guide's own state changes at once with the last click, while the widget may go a little
    // later, so this is waited for.
    QTRY_VERIFY(!guide);
    // The mask is shared by all home pages. Left visible, it would dim the next page as well.
    QVERIFY(!homepageMaskWidget::getInstance()->isVisible());
    QVERIFY(home->navigation()->isVisible());
    const int bright = cornerGrey(home);
    QVERIFY2(bright > 230, qPrintable(QStringLiteral("page corner grey %1").arg(bright)));

    // Seen once: the next home page of the account comes without the guide.
    m_page.reset();
    auto *next = new CustomTypeHomepage(true);
    m_page.reset(next);
    QVERIFY(!next->findChild<QWidget *>(QStringLiteral("HOMEGUIDEPAGE")));
    QVERIFY(!HomeGuidePage::isHomeGuiPageVisible());
}

void HomePageTest::guideAndNavigationPointOnlyAtThePagesCards_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("modules");
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<QStringList>("entries");
    // The layout the fake gives every merchant: for "LP" its reminder and app codes are another
    // type's cards, so only the data page's module is there.
    QTest::newRow("LP with the shared layout")
        << "LP" << QStringList {"ZORPC01", "ZORPC02", "ZORPC04"} << QList<int> {1}
        << QStringList {"ZORPC04"};
    QTest::newRow("LP with its own cards")
        << "LP" << QStringList {"ZORPLP01", "ZORPLP03", "ZORPC04"} << QList<int> {1, 2}
        << QStringList {"ZORPLP01", "ZORPLP03", "ZORPC04"};
    QTest::newRow("C with its cards")
        << "C" << QStringList {"ZORPC01", "ZORPC02", "ZORPC04"} << QList<int> {1, 2, 3, 4}
        << QStringList {"ZORPC01", "ZORPC02", "ZORPC04"};
    // Without the reminder card page 2 is left out, but the pages keep their numbers, so the guide
    // goes from 1 to 3. The two later pages come with the app card.
    QTest::newRow("C without the reminder")
        << "C" << QStringList {"ZORPC02", "ZORPC04"} << QList<int> {1, 3, 4}
        << QStringList {"ZORPC02", "ZORPC04"};
}

void HomePageTest::guideAndNavigationPointOnlyAtThePagesCards()
{
    QFETCH(QString, type);
    QFETCH(QStringList, modules);
    QFETCH(QList<int>, pages);
    QFETCH(QStringList, entries);
    setAccount(type);
    QFile::remove(HomeGuidePage::settingsFile());
    noAdvertisements();
    loadLayout(modules);
    auto *home = new CustomTypeHomepage(true);
    m_page.reset(home);
    home->resize(1400, 850);
    home->show();
    QVERIFY(QTest::qWaitForWindowExposed(home));
    QPointer<HomeGuidePage> guide = home->findChild<HomeGuidePage *>();
    QVERIFY(guide);
    // Carries a widget's place over by way of the screen, as the guide and the menu bar need not
    // share a parent.
    const auto inGuide = [&guide](QWidget *w) {
        return QRect(guide->mapFromGlobal(w->mapToGlobal(QPoint(0, 0))), w->size());
    };
    auto *bar = home->findChild<homePageMenuWidget *>();
    QVERIFY(bar && bar->isVisible());
    QList<int> shown;
    // Five rounds are one more than the longest guide here has, so a surplus page would show up in
    // the list instead of going unnoticed.
    for (int i = 0; HomeGuidePage::isHomeGuiPageVisible() && i < 5; ++i) {
        guide->grab();
        shown << guide->currentPage();
        if (guide->currentPage() == 1) {
            // The box lies on the menu bar itself, not below it.
            QCOMPARE(guide->menuFrame(), inGuide(bar));
            QVERIFY(QRectF(guide->rect()).contains(guide->nextArea().boundingRect()));
        }
        // The last page finishes and has no skip link.
        QCOMPARE(guide->skipArea().isEmpty(), shown.size() == pages.size());
        QTest::mouseClick(
            guide, Qt::LeftButton, {}, guide->nextArea().boundingRect().center().toPoint());
    }
    QCOMPARE(shown, pages);
    QTRY_VERIFY(!guide);

    QTRY_VERIFY(home->navigation()->isVisible());
    QStringList listed;
    // The button that opens the module manager sits among the floor entries but stands for no
    // card, so it is left out. The others carry their module's code as accessible name and must
    // come in the layout's order.
    for (QPushButton *button : home->navigation()->findChildren<QPushButton *>()) {
        if (button->objectName() != QLatin1String("moduleManagerBtn"))
            listed << button->accessibleName();
    }
    QCOMPARE(listed, entries);
}

void HomePageTest::moduleManagerOffersOnlyCardsThePageCanShow()
{
    // The fake's layout is a "C" merchant's: for "LP" its reminder, apps and contact cards are
    // another type's, which this page never shows.
    setAccount(QStringLiteral("LP"));
    guideAlreadySeen();
    noAdvertisements();
    // Queried without a scripted reply, so that the fake answers with its own layout, the one the
    // other type's cards are in.
    QSignalSpy updated(CommonQueryData::getInstance(),
                       &CommonQueryData::signalModuleManagerDataUpdate);
    CommonQueryData::getInstance()->queryModuleManagerData();
    QVERIFY(updated.wait());
    auto *home = new CustomTypeHomepage(true);
    m_page.reset(home);
    home->resize(1400, 850);
    home->show();
    QVERIFY(QTest::qWaitForWindowExposed(home));
    QTRY_VERIFY(home->navigation()->isVisible());
    auto *open = home->navigation()->findChild<QPushButton *>(QStringLiteral("moduleManagerBtn"));
    QVERIFY(open);
    open->click();
    // Watches the window the click has opened. It becomes null when the window is gone, which is
    // how the end of the saving is seen below.
    QPointer<ModuleManagerWindow> manager = home->navigation()->moduleManagerWindow;
    QVERIFY(manager);
    // Neither list may offer these codes: not the tiles of the cards on the page, nor the rows of
    // those that can be added. A failure names the code.
    for (const char *id : {"ZORPC01", "ZORPC02", "ZORPC03"}) {
        QVERIFY2(!manager->tile(id) && !manager->addRow(id), id);
    }
    QVERIFY(!manager->tile(QStringLiteral("ZORPC04"))->isHidden());
    QVERIFY(!manager->addRow(QStringLiteral("ZORPC05"))->isHidden());

    // Adding a module keeps the cards it does not list as they were on the server.
    manager->addRow(QStringLiteral("ZORPC05"))->findChild<QPushButton *>("addBtn")->click();
    manager->getSaveBtnPointer()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!manager, 8000);
    // The window closes once the save is done, so the request is already in the fake's log here.
    const FakeRequest save = homeMarket().lastRequest(HomeRoutes::savePath);
    // Three ids but four codes: the newly added ZORPC05 is sent by its code alone, while the
    // hidden cards 101 and 102 stay in the list. Left out, they would be lost from the layout when
    // an "LP" page saves it.
    QCOMPARE(save.queryValue("id"), QStringLiteral("101,102,104"));
    QCOMPARE(save.queryValue("module_id"), QStringLiteral("ZORPC01,ZORPC02,ZORPC04,ZORPC05"));
}

void HomePageTest::menuEntryWithoutPageLeavesThePageBright()
{
    setAccount(QStringLiteral("HB"));
    noAdvertisements();
    auto *home = new basicHomepageWidget(true);
    m_page.reset(home);
    home->resize(1400, 850);
    home->show();
    QVERIFY(QTest::qWaitForWindowExposed(home));
    auto *bar = home->findChild<homePageMenuWidget *>();
    auto *panel = home->findChild<HomePageSecondMenu *>();
    QVERIFY(bar && panel);
    // The reference is taken before any menu opens, so the end of the case can ask for exactly the
    // same grey.
    const int before = cornerGrey(home);

    // A marketing menu whose entries have no page.
    const auto node = [](const char *id, const char *parent, const QString &name) {
        return QJsonObject {{"id", id}, {"parent", parent}, {"menuName", name}};
    };
    const QJsonArray nodes {node("S", "", "快捷"),
                            node("s1", "S", "发布商品"),
                            node("M05", "SEL", "营销"),
                            node("M0501", "M05", "优惠券"),
                            node("M0502", "M05", "满减活动")};
    const QJsonObject body {
        {"vm_responseContent",
         QJsonObject {
             {"vm_body", QJsonObject {{"getUserMenu", QJsonObject {{"menuJsonData", nodes}}}}}}}};
    CommonMenuData::getInstance()->receiveData(QJsonDocument(body).toJson());
    MenuInfo_t menu;
    CommonMenuData::getInstance()->getCommonShortData(menu);
    // Looked up by name, because the place in the list depends on what the service puts before it.
    const int marketing = menu.names.indexOf(QStringLiteral("营销"));
    QVERIFY(marketing >= 0);

    // Plays the menu bar's part: the page opens the panel and the mask as if the merchant were
    // hovering over that entry.
    emit bar->signalSecondMenuShow(marketing, 600);
    homepageMaskWidget *mask = homepageMaskWidget::getInstance();
    QVERIFY(mask->isVisible());
    // The merchant's pointer is on the panel when it clicks an entry there.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(panel, &enter);
    QAbstractButton *coupon = nullptr;
    for (QAbstractButton *button : panel->buttonGroup()->buttons()) {
        if (button->text() == QStringLiteral("优惠券"))
            coupon = button;
    }
    // A null here means the panel was not filled with the marketing entries, and there would be
    // nothing to click.
    QVERIFY(coupon);
    QTest::mouseClick(coupon, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!mask->isVisible(), 2000);
    // The click opens no page, yet it must close the panel and take the mask away. Otherwise the
    // page would stay dim with nothing left to close.
    QVERIFY(!panel->isShown());
    QCOMPARE(cornerGrey(home), before);
}

void HomePageTest::customPageFollowsTheLayout_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("modules");
    QTest::addColumn<bool>("reminder");
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("rightCard");
    QTest::newRow("LP reminder and announcements")
        << "LP" << QStringList {"ZORPLP01", "ZORPLP03"} << true << false << true << "announcement";
    // The contact card is not expected to be seen here, as the right column is hidden. The row
    // only makes sure that no announcements were built for this type.
    QTest::newRow("C apps and an H5 module")
        << "C" << QStringList {"ZORPC05", "ZORPC02"} << false << true << false << "contact";
}

void HomePageTest::customPageFollowsTheLayout()
{
    QFETCH(QString, type);
    QFETCH(QStringList, modules);
    QFETCH(bool, reminder);
    QFETCH(bool, left);
    QFETCH(bool, right);
    QFETCH(QString, rightCard);
    setAccount(type);
    guideAlreadySeen();
    auto *home = new CustomTypeHomepage(true);
    m_page.reset(home);
    QSignalSpy sent(connectWebJs::getInstance(), &connectWebJs::sendMsg);
    // The layout arrives after the page was built, so it is the live page that has to follow it.
    // The spy is already listening for what the page then tells the web page.
    loadLayout(modules);
    // The page is not shown in this case, so the checks ask whether a card was hidden on purpose.
    // Visibility would be false for all of them.
    QCOMPARE(home->remindWidget() && !home->remindWidget()->isHidden(), reminder);
    QCOMPARE(!home->leftColumn()->isHidden(), left);
    QCOMPARE(!home->rightColumn()->isHidden(), right);
    // The right column holds the announcements for "LP" and the contact card otherwise.
    if (rightCard == QLatin1String("announcement"))
        QVERIFY(home->annoucementWidget() && !home->contactUsWidget());
    else
        QVERIFY(!home->annoucementWidget());
    QVERIFY(!home->tradeCentreShown());
    // The reload is the last word to the data page and carries the codes in the layout's own
    // order, so ZORPC05 stays before ZORPC02.
    QCOMPARE(sentTypes(sent).last(), QStringLiteral("reloadPage"));
    QJsonArray expected;
    for (const QString &id : modules)
        expected.append(id);
    QCOMPARE(sent.last().first().toJsonObject().value("msgContent").toObject().value("moduleList"),
             QJsonValue(expected));
}

void HomePageTest::cardsStayClearOfTheFloorNavigation_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("default window") << QSize(1400, 850);
    QTest::newRow("full screen") << QSize(1920, 1080);
}

void HomePageTest::cardsStayClearOfTheFloorNavigation()
{
    QFETCH(QSize, size);
    setAccount(QStringLiteral("LP"));
    guideAlreadySeen();
    auto *home = new CustomTypeHomepage(true);
    m_page.reset(home);
    loadLayout({"ZORPLP01", "ZORPLP03"});
    home->resize(size);
    home->show();
    QVERIFY(QTest::qWaitForWindowExposed(home));
    QTRY_VERIFY(home->navigation()->isVisible());
    QVERIFY(home->remindWidget() && home->remindWidget()->isVisible());
    // The panel, the cards and the button are nested at different depths, so they are all compared
    // in screen coordinates.
    const auto globalRect = [](const QWidget *w) {
        return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    };
    const QRect panel = globalRect(home->navigation());
    auto *more = home->remindWidget()->findChild<QPushButton *>(QStringLiteral("btnMore"));
    QVERIFY(more && more->isVisible());
    QTRY_VERIFY2(!globalRect(more).intersects(panel), "the navigation covers the reminders' more");
    // QRect's right is the last column inside, so staying below the panel's left edge means that
    // not one column is shared.
    QVERIFY(globalRect(home->remindWidget()).right() < panel.left());
    // Without the panel the cards take the whole width again.
    home->navigation()->hide();
    QTRY_VERIFY(globalRect(home->remindWidget()).right() > panel.left());
}

void HomePageTest::emptyAcceptedLayoutShowsTheTradeCentre()
{
    // Before any layout was taken the page shows everything.
    loadLayout({});
    // The list of modules is now empty and counts as never loaded, which is the state before the
    // first answer. The very same empty list means the opposite once it has been accepted, as the
    // second half of the case shows.
    CommonQueryData::getInstance()->moduleDataLoaded = false;
    auto *home = new CustomTypeHomepage(true);
    m_page.reset(home);
    QVERIFY(home->remindWidget() && !home->remindWidget()->isHidden());
    QVERIFY(!home->leftColumn()->isHidden() && !home->rightColumn()->isHidden());
    QVERIFY(home->contactUsWidget());
    QSignalSpy sent(connectWebJs::getInstance(), &connectWebJs::sendMsg);
    // The same empty layout, this time taken by a live page: all cards go, and with nothing left
    // the trade centre takes their place.
    loadLayout({});
    QVERIFY(home->remindWidget()->isHidden());
    QVERIFY(home->leftColumn()->isHidden() && home->rightColumn()->isHidden());
    QVERIFY(home->tradeCentreShown());
    QCOMPARE(sent.last().first().toJsonObject().value("msgContent").toObject().value("moduleList"),
             QJsonValue(QJsonArray()));
}

void HomePageTest::bridgeDispatchesByOrigin()
{
    connectWebJs *bridge = connectWebJs::getInstance();
    QSignalSpy h5Messages(bridge, &connectWebJs::signalHomepageH5Msg);
    // Puts a known value in place, so the next comparison shows that the message really replaced
    // it.
    MireloManagement::getInstance()->runMirelo(QStringLiteral("before"));
    // A message without an address still opens a new chat, and the command then ends with the bare
    // "&".
    bridge->onWebMessage(QJsonObject {{"origin", "tradeWeb"}, {"msgContent", QJsonObject()}});
    QCOMPARE(MireloManagement::getInstance()->chatParam(),
             QStringLiteral("ToraviAssist://controllerCmd=createNewChat&"));
    bridge->onWebMessage(QJsonObject {{"origin", "tradeWeb"},
                                      {"msgContent", QJsonObject {{"url", "chat://orderid=7"}}}});
    QCOMPARE(MireloManagement::getInstance()->chatParam(),
             QStringLiteral("ToraviAssist://controllerCmd=createNewChat&orderid=7"));
    // An origin in capitals is a different one and reaches nobody.
    bridge->onWebMessage(QJsonObject {{"origin", "PCHOMEPAGEH5"}, {"msgType", "requestVersion"}});
    QCOMPARE(h5Messages.count(), 0);
    // The origin alone decides: a message without a type is passed on all the same, and it is up
    // to the receiver to ignore it.
    bridge->onWebMessage(QJsonObject {{"origin", "pcHomepageH5"}, {"version", "9.9"}});
    QCOMPARE(h5Messages.count(), 1);
}

void HomePageTest::bridgeAnswersOnlyTheAskingPlatformPage()
{
    QWebEnginePage dataPage;
    QWebEnginePage tab;
    QWebEnginePage foreign;
    // Each page gets a port of its own on the shared bridge. The last argument is true for the
    // home page's data page only, and that port gets what is said without being asked. The
    // channels belong to their pages and go with them.
    auto *dataPort = connectWebJs::createPort(&dataPage, new QWebChannel(&dataPage), true);
    auto *tabPort = connectWebJs::createPort(&tab, new QWebChannel(&tab), false);
    auto *foreignPort = connectWebJs::createPort(&foreign, new QWebChannel(&foreign), false);
    QVERIFY(load(&dataPage, QUrl(homeMarket().url(HomeRoutes::dataPagePath))));
    QVERIFY(load(&tab, QUrl(homeMarket().url(QStringLiteral("/fakepage/tab.htm")))));
    QSignalSpy foreignDone(&foreign, &QWebEnginePage::loadFinished);
    // The second argument gives the page a foreign address without loading anything from it.
    foreign.setHtml(QStringLiteral("<p>x</p>"), QUrl(QStringLiteral("http://elsewhere.example/")));
    QVERIFY(foreignDone.wait(20000));
    // Answer every requestVersion as the home page does.
    QMetaObject::Connection answer = connect(
        connectWebJs::getInstance(), &connectWebJs::signalHomepageH5Msg, this, [](QJsonObject) {
            basicHomepageWidget::sendMsgToH5(QStringLiteral("setVersion"), QJsonObject());
        });
    QSignalSpy toData(dataPort, &WebJsPort::sendMsg);
    QSignalSpy toTab(tabPort, &WebJsPort::sendMsg);
    QSignalSpy toForeign(foreignPort, &WebJsPort::sendMsg);
    QSignalSpy h5Messages(connectWebJs::getInstance(), &connectWebJs::signalHomepageH5Msg);
    // The answer is sent while the tab's message is still being handled, and that ties it to the
    // tab: the data page hears nothing.
    tabPort->onWebMessage(h5("requestVersion"));
    QCOMPARE(toTab.count(), 1);
    QCOMPARE(toData.count(), 0);
    // A page outside the platform is not heard at all.
    foreignPort->onWebMessage(h5("requestVersion"));
    // The one message is the tab's from before. The foreign page's request did not even reach the
    // signal, so there was no answer to send.
    QCOMPARE(h5Messages.count(), 1);
    QCOMPARE(toForeign.count(), 0);
    // What the home page says by itself goes to its data page only.
    basicHomepageWidget::sendMsgToH5(QStringLiteral("reloadPage"), QJsonObject());
    QCOMPARE(toData.count(), 1);
    QCOMPARE(toTab.count(), 1);
    // The bridge lives on after this case. Still connected, the lambda would answer the messages
    // of the later cases too.
    disconnect(answer);
}

void HomePageTest::wheelNotchesAreReported()
{
    webView view;
    view.resize(400, 300);
    view.show();
    QSignalSpy done(view.page(), &QWebEnginePage::loadFinished);
    view.setHtml(QStringLiteral("<p style='height:2000px'>x</p>"));
    QVERIFY(done.wait(20000));
    // Called once the page has loaded. The wheel events below go to the engine's own widget inside
    // the view, and the view can only count them if it listens there.
    view.childEvent();
    QWidget *render
        = view.findChild<QWidget *>(QStringLiteral("RenderWidgetHostViewQtDelegateWidget"));
    QVERIFY(render);
    QSignalSpy steps(&view, &webView::scrollSteps);
    // Qt counts 120 for one notch, up being positive. The steps are whole numbers, so half a notch
    // of 60 is still reported, but as 0.
    for (int delta : {120, -120, 60}) {
        QWheelEvent wheel(QPointF(10, 10),
                          view.mapToGlobal(QPoint(10, 10)),
                          QPoint(),
                          QPoint(0, delta),
                          Qt::NoButton,
                          Qt::NoModifier,
                          Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(render, &wheel);
    }
    QCOMPARE(steps.count(), 3);
    QCOMPARE(steps.at(0).first().toInt(), 1);
    QCOMPARE(steps.at(1).first().toInt(), -1);
    QCOMPARE(steps.at(2).first().toInt(), 0);
    // While the page scrolls itself, wheels reaching the view are swallowed.
    view.setChildPageScrollState(true);
    QWheelEvent wheel(QPointF(10, 10),
                      view.mapToGlobal(QPoint(10, 10)),
                      QPoint(),
                      QPoint(0, 120),
                      Qt::NoButton,
                      Qt::NoModifier,
                      Qt::NoScrollPhase,
                      false);
    // The filter is called directly and its result read: true means the wheel goes no further,
    // false lets it through to the outer scroll area again.
    QVERIFY(view.eventFilter(&view, &wheel));
    view.setChildPageScrollState(false);
    QVERIFY(!view.eventFilter(&view, &wheel));
}

void HomePageTest::newWindowsBecomeTabs()
{
    webView view;
    view.resize(400, 300);
    // A page from the fake is loaded first, so that the script runs in a real document whose
    // address can be compared afterwards.
    QVERIFY(load(view.page(), QUrl(homeMarket().url(QStringLiteral("/fakepage/home.htm")))));
    QSignalSpy tabs(CommonMethod::getInstance(), &CommonMethod::addTabPage);
    const QString target = homeMarket().url(QStringLiteral("/fakepage/opened.htm"));
    view.page()->runJavaScript(QStringLiteral("window.open('%1')").arg(target));
    QVERIFY(tabs.wait(20000));
    // The address is the signal's second argument. The new window ends up as a tab only, and the
    // view that asked for it stays on its own page.
    QCOMPARE(tabs.first().at(1).toString(), target);
    QCOMPARE(view.url().path(), QStringLiteral("/fakepage/home.htm"));
}

void HomePageTest::fullScreenMovesThePageAndEscBringsItBack()
{
    QWidget mainWindow;
    mainWindow.resize(800, 600);
    mainWindow.show();
    // The page finds the main window by this name and hides it while it is in full screen.
    WindowManager::getInstance()->addWindowName(QStringLiteral("MacFrameMainWindow"), &mainWindow);
    // Declared after its parent and so destroyed before it, which keeps the parent from deleting
    // an object on the stack.
    QWebEngineView owner(&mainWindow);
    owner.resize(800, 600);
    auto *page = new WebPage(QWebEngineProfile::defaultProfile(), &owner);
    owner.setPage(page);
    owner.show();
    QSignalSpy done(page, &QWebEnginePage::loadFinished);
    // The button fills the whole view, so the click at 100, 100 hits it wherever the page has laid
    // out the rest.
    page->setHtml(QStringLiteral(
        "<html><body style='margin:0'><button id='b' style='width:100%;height:600px' "
        "onclick='document.documentElement.requestFullscreen()'>full</button></body></html>"));
    QVERIFY(done.wait(20000));
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    // Input for a web view is taken by the widget it names as focus proxy, so the clicks go there
    // and not to the view.
    QWidget *render = owner.focusProxy();
    QVERIFY(render);
    // A real click: pages may ask for full screen only on a user's gesture.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            // Asked before each click, so that no further click is sent once the page is in full
            // screen.
            if (page->fullScreenView() && page->fullScreenView()->isVisible())
                return true;
            QTest::mouseClick(render, Qt::LeftButton, {}, QPoint(100, 100));
            return false;
        }(),
        15000);
    QCOMPARE(page->view(), page->fullScreenView());
    QVERIFY(mainWindow.isHidden());
    // Under load the full-screen view may not take keys yet when it first shows: ask again.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            if (!page->fullScreenView()->isVisible())
                return true;
            QTest::keyClick(page->fullScreenView(), Qt::Key_Escape);
            return false;
        }(),
        15000);
    // Leaving full screen undoes both moves: the main window comes back and the page belongs to
    // its first view again.
    QVERIFY(!mainWindow.isHidden());
    QCOMPARE(page->view(), &owner);
    // The window ends with this function, and its name must not stay behind and lead later callers
    // to it.
    WindowManager::getInstance()->deleteWindowName(QStringLiteral("MacFrameMainWindow"));
}

// The data page's card stands as wide as the native cards above it: beside it shows the home
// page's background, not a white sheet that reaches past the cards on both sides.
void HomePageTest::dataPageCardsAreAsWideAsTheCardsAbove()
{
    noAdvertisements();
    auto *home = new CustomTypeHomepage(true);
    m_page.reset(home);
    loadLayout({"ZORPC01", "ZORPC02", "ZORPC03", "ZORPC04"});
    home->resize(1400, 850);
    home->show();
    QVERIFY(QTest::qWaitForWindowExposed(home));
    webView *view = home->dataPageView();
    QVERIFY(view && home->leftColumn()->isVisible() && home->rightColumn()->isVisible());
    // The page tells its height once it has drawn its card.
    QTRY_VERIFY_WITH_TIMEOUT(view->height() > 100, 20000);
    // Both rows are read from one picture of the page scrolled to its end, where the native
    // cards' last rows stand above the data page's first: from just inside the native cards'
    // outer edges, the card colour reaches as far on the data page's row as on theirs.
    QString seen;
    // One attempt, repeated until it holds, since the web page draws in its own time. It leaves
    // what it measured in "seen", so a timeout can tell the last numbers.
    const auto lined = [home, view, &seen] {
        QScrollBar *bar = home->scrollArea()->verticalScrollBar();
        bar->setValue(bar->maximum());
        const QImage picture = home->grab().toImage();
        // Both columns are read two pixels inside the native cards. With a left edge at 18 the
        // point is 20, and on the right the last column is x + width - 1, so - 3 is two further
        // in.
        const int left = home->leftColumn()->mapTo(home, QPoint()).x() + 2;
        const int right
            = home->rightColumn()->mapTo(home, QPoint()).x() + home->rightColumn()->width() - 3;
        const int nativeY
            = home->leftColumn()->mapTo(home, QPoint()).y() + home->leftColumn()->height() - 8;
        const int dataY = view->mapTo(home, QPoint()).y() + 8;
        // A row outside the picture has no pixels to compare, so the attempt counts as failed and
        // is made again.
        if (nativeY < 0 || dataY >= picture.height()) {
            seen = QStringLiteral("rows out of sight");
            return false;
        }
        const int dataLeft = colourRun(picture, left, dataY).first;
        const int dataRight = colourRun(picture, right, dataY).second;
        const int nativeLeft = colourRun(picture, left, nativeY).first;
        const int nativeRight = colourRun(picture, right, nativeY).second;
        seen = QStringLiteral("the data page's card %1..%2, the native cards %3..%4")
                   .arg(dataLeft)
                   .arg(dataRight)
                   .arg(nativeLeft)
                   .arg(nativeRight);
        // The colours are compared too, as two runs could be equally long and still be background
        // on one row and card on the other.
        return picture.pixel(left, dataY) == picture.pixel(left, nativeY) && dataLeft == nativeLeft
            && dataRight == nativeRight;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(lined(), qPrintable(seen), 15000);
}

// The data page's card was drawn above the first-run guide: bright under its mask, with the
// guide's buttons lying under it. Read from the screen, as the merchant sees it, on every page
// of the guide: where the card stands, next to nothing looks as it does without the guide.
void HomePageTest::guideCoversTheDataPageCardOnTheScreen()
{
    noAdvertisements();
    QFile::remove(HomeGuidePage::settingsFile());
    auto *home = new CustomTypeHomepage(true);
    m_page.reset(home);
    loadLayout({"ZORPC01", "ZORPC02", "ZORPC03", "ZORPC04"});
    home->resize(1400, 850);
    home->show();
    QVERIFY(QTest::qWaitForWindowExposed(home));
    webView *view = home->dataPageView();
    QVERIFY(view);
    QTRY_VERIFY_WITH_TIMEOUT(view->height() > 100, 20000);
    QPointer<HomeGuidePage> guide = home->findChild<HomeGuidePage *>();
    QVERIFY(guide);
    QScrollBar *bar = home->scrollArea()->verticalScrollBar();
    bar->setValue(bar->maximum());
    QWidget *viewport = home->scrollArea()->viewport();
    // Only the part inside the scroll area's window can be seen, so the card is cut to it. Points
    // outside would belong to other parts of the page.
    const QRect card = QRect(view->mapTo(home, QPoint()), view->size())
                           .intersected(QRect(viewport->mapTo(home, QPoint()), viewport->size()));
    QVERIFY(card.height() > 50);
    // Takes the window as it stands on the screen. Painting the widgets into a picture would not
    // show which of them really lies on top there.
    const auto screen = [home] {
        return home->screen()->grabWindow(home->winId()).toImage();
    };
    const QColor ground = basicHomepageWidget::pageGround();

    // Without the guide: the card drawn, and the picture settled.
    guide->hide();
    QImage plain;
    // Holds when two pictures in a row are equal and at least one point of the card differs from
    // the background. The first call has nothing to compare with and fails. What remains in
    // "plain" is the reference for all later comparisons.
    const auto settled = [&] {
        const QImage shot = screen();
        const bool same = shot == plain;
        plain = shot;
        bool drawn = false;
        for (int y = card.top(); y < card.bottom() && !drawn; y += 4) {
            for (int x = card.left(); x < card.right() && !drawn; x += 4)
                drawn = shot.pixelColor(x, y) != ground;
        }
        return same && drawn;
    };
    QTRY_VERIFY_WITH_TIMEOUT(settled(), 15000);

    guide->show();
    guide->raise();
    QString seen;
    // A point counts as unchanged when its lightness moved by less than 8. Fewer than one in
    // twenty may be so: of 1000 points, 49 pass (49 * 20 = 980) and 50 do not.
    const auto covered = [&] {
        const QImage shot = screen();
        int unchanged = 0;
        int all = 0;
        for (int y = card.top(); y < card.bottom(); y += 4) {
            for (int x = card.left(); x < card.right(); x += 4) {
                ++all;
                if (qAbs(shot.pixelColor(x, y).lightness() - plain.pixelColor(x, y).lightness())
                    < 8)
                    ++unchanged;
            }
        }
        seen = QStringLiteral("page %1: %2 of %3 points of the card as without the guide")
                   .arg(guide->currentPage())
                   .arg(unchanged)
                   .arg(all);
        return unchanged * 20 < all;
    };
    // Each page of the guide is checked before its button is clicked. The loop ends when the last
    // click closes the guide, which must then be gone altogether.
    for (int step = 0; guide && guide->isVisible() && step < 4; ++step) {
        QTRY_VERIFY2(covered(), qPrintable(seen));
        QVERIFY(!guide->nextArea().isEmpty());
        QTest::mouseClick(
            guide, Qt::LeftButton, {}, guide->nextArea().boundingRect().center().toPoint());
    }
    QTRY_VERIFY(!guide);
}

// The menu row's name is the one the platform answers, in place of its own "工作台".
void HomePageTest::menuRowNamesThePlatformsWorkbench()
{
    // The name is asked for over the network, so the label is read until the answer is in.
    m_page.reset(new basicHomepageWidget(true));
    auto *name = m_page->findChild<QLabel *>(QStringLiteral("label_name"));
    QVERIFY(name);
    QTRY_COMPARE(name->text(), QStringLiteral("演示工作台"));
}

TORAVI_TEST_CLASS(HomePageTest)
#include "HomePageTest.moc"
