#include "tests/support/TestSupport.h"

#include "HomeMarket.h"
#include "app/CommonMethod.h"
#include "homepage/AnnoucementItem.h"
#include "homepage/AnnoucementWidget.h"
#include "homepage/AppWidget.h"
#include "homepage/CommonAppWidget.h"
#include "homepage/ImageViewLabel.h"
#include "homepage/PrivateRemindWidget.h"
#include "homepage/RemindWidget.h"
#include "homepage/RenewalQueryData.h"
#include "homepage/RenewalWidget.h"
#include "net/APIDistributor.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

namespace {

QByteArray commissions(const QList<QStringList> &items)
{
    QJsonArray list;
    for (const QStringList &item : items)
        list.append(QJsonObject {{"commissionModuleName", item.value(0)},
                                 {"commissionName", item.value(1)},
                                 {"commssionNum", item.value(2)},
                                 {"commissionType", item.value(3)},
                                 {"commissionAddress", "https://x.toravi.example/todo"},
                                 {"commissionCode", "TD"}});
    const QJsonObject body {
        {"vm_responseContent",
         QJsonObject {
             {"vm_body", QJsonObject {{"getCommission", QJsonObject {{"commissions", list}}}}}}}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

QList<QStringList> module(const QString &name, int count)
{
    QList<QStringList> items;
    for (int i = 0; i < count; ++i)
        items << QStringList {name, QStringLiteral("项%1").arg(i), QString::number(i + 1), "2"};
    return items;
}

// Replies to the card's own request (and late ones of earlier cards) would race the replies
// a test hands over: the card hears only the test from here on.
void detach(QWidget &card)
{
    QObject::disconnect(APIDistributor::getInstance(), nullptr, &card, nullptr);
}

int visibleBoxes(const RemindWidget &card)
{
    int count = 0;
    for (PrivateRemindWidget *box : card.boxes())
        count += box->isHidden() ? 0 : 1;
    return count;
}

int visibleItems(const PrivateRemindWidget *box)
{
    int count = 0;
    for (PrivateRemindItem *item : box->items())
        count += item->isHidden() ? 0 : 1;
    return count;
}

QByteArray announcements(int count, const QString &link = QString())
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject {{"title", QStringLiteral("公告%1").arg(i)},
                                 {"sendTime", "2026-12-01 10:00:00"},
                                 {"linkUrl", link}});
    const QJsonObject body {{"vm_responseContent",
                             QJsonObject {{"vm_body", QJsonObject {{"queryAnnouncement", list}}}}}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

QStringList tileKinds(CommonAppWidget &card)
{
    QStringList kinds;
    auto *grid = card.findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    for (int i = 0; grid && i < grid->count(); ++i) {
        auto *tile = qobject_cast<AppWidget *>(grid->itemAt(i)->widget());
        kinds << (tile ? QString::number(tile->kind()) : QStringLiteral("?"));
    }
    return kinds;
}

FakeReply bought(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject {{"orderId", QStringLiteral("O%1").arg(i)},
                                 {"name", QStringLiteral("应用%1").arg(i)},
                                 {"failureTime", "2027-01-01"},
                                 {"isFailure", false}});
    return FakeReply::contractOk(QJsonObject {{"fwsList", list}});
}

FakeReply recommended(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject {{"serverId", QStringLiteral("R%1").arg(i)},
                                 {"serverName", QStringLiteral("推荐%1").arg(i)}});
    return FakeReply::contractOk(QJsonObject {{"recommends", list}});
}

} // namespace

class HomeCardsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void reminderGroupsItemsIntoBoxes();
    void reminderBoxesAndItemsAreReusedNotDuplicated();
    void reminderCountStylesFollowEveryReply();
    void reminderWidthsAt1286();
    void reminderUnreadableReplyHidesBoxes();
    void appTilesFillSevenPlaces_data();
    void appTilesFillSevenPlaces();
    void appCardIgnoresListsOutsideItsRefresh();
    void appCardShowsThatItLoads();
    void appTileSpacing();
    void appTileShowsItsExpiryWhole_data();
    void appTileShowsItsExpiryWhole();
    void announcementsShowFiveAndReuseRows();
    void announcementOpensOnlySignedNotices_data();
    void announcementOpensOnlySignedNotices();
    void renewalWithoutReminderObjectMeansNone();
    void renewalReplyIdenticalOrRefusedChangesNothing();
    void bannerCachesPicturesByHashInItsFolder();
    void bannerEmptyOrForeignPositionsSayEmpty_data();
    void bannerEmptyOrForeignPositionsSayEmpty();
    void bannerOldBatchNeverOverwritesTheNewOne();
};

void HomeCardsTest::initTestCase()
{
    homeMarket();
    setAccount(QStringLiteral("C"));
}

void HomeCardsTest::init()
{
    homeMarket().clearScriptedReplies();
    homeMarket().clearRequests();
    homeMarket().home().reset();
}

void HomeCardsTest::reminderGroupsItemsIntoBoxes()
{
    RemindWidget card;
    detach(card);
    auto items = module(QStringLiteral("订单"), 5);
    items << QStringList {QStringLiteral("商品"), QStringLiteral("库存"), "0", "2"};
    card.parse(commissions(items));
    QCOMPARE(card.boxes().size(), 2);
    PrivateRemindWidget *orders = card.boxes().at(0);
    QCOMPARE(orders->findChild<QLabel *>("CommissionItemName")->text(), QStringLiteral("订单"));
    QCOMPARE(orders->items().size(), 5);
    auto *grid = orders->findChild<QGridLayout *>();
    int row = -1, column = -1, span = 0;
    grid->getItemPosition(grid->indexOf(orders->items().at(4)), &row, &column, &span, &span);
    QCOMPARE(row, 1);
    QCOMPARE(column, 0);
    QVERIFY(card.findChild<QLabel *>("time")->text().startsWith(QStringLiteral("更新时间：")));
}

void HomeCardsTest::reminderBoxesAndItemsAreReusedNotDuplicated()
{
    RemindWidget card;
    detach(card);
    card.parse(commissions(module("A", 2) + module("B", 1) + module("C", 1)));
    card.parse(commissions(module("N", 1)));
    QCOMPARE(card.boxes().size(), 3);
    QCOMPARE(visibleBoxes(card), 1);
    QCOMPARE(card.boxes().at(0)->findChild<QLabel *>("CommissionItemName")->text(),
             QStringLiteral("N"));
    card.parse(commissions(module("A", 5) + module("B", 1) + module("C", 1)));
    QCOMPARE(visibleBoxes(card), 3);
    card.parse(commissions(module("A", 5)));
    QCOMPARE(card.boxes().at(0)->items().size(), 5);
    QCOMPARE(visibleItems(card.boxes().at(0)), 5);
}

void HomeCardsTest::reminderCountStylesFollowEveryReply()
{
    RemindWidget card;
    detach(card);
    card.parse(commissions({{"A", "x", "12", "1"}, {"A", "y", "0", "2"}}));
    auto labels = card.boxes().at(0)->findChildren<QLabel *>("numLabel");
    QCOMPARE(labels.at(0)->text(), QStringLiteral("12"));
    QCOMPARE(labels.at(0)->property("urgent").toBool(), true);
    QCOMPARE(labels.at(1)->property("empty").toBool(), true);
    // The next reply turns both around: the styles must follow.
    card.parse(commissions({{"A", "x", "0", "2"}, {"A", "y", "120", "1"}}));
    QCOMPARE(labels.at(0)->property("urgent").toBool(), false);
    QCOMPARE(labels.at(0)->property("empty").toBool(), true);
    QCOMPARE(labels.at(1)->property("empty").toBool(), false);
    QCOMPARE(labels.at(1)->property("urgent").toBool(), true);
    QCOMPARE(labels.at(1)->text(), QStringLiteral("120"));
}

void HomeCardsTest::reminderWidthsAt1286()
{
    RemindWidget card;
    detach(card);
    card.parse(commissions(module("A", 1) + module("B", 1)));
    card.resetWidgetLayout(1286);
    QCOMPARE(card.width(), 1256);
    QCOMPARE(card.boxes().at(1)->width(), 402);
    QCOMPARE(card.boxes().at(1)->findChild<QGridLayout *>()->horizontalSpacing(), 7);
}

void HomeCardsTest::reminderUnreadableReplyHidesBoxes()
{
    RemindWidget card;
    detach(card);
    card.parse(commissions(module("A", 1)));
    QVERIFY(!card.boxes().isEmpty());
    card.findChild<QLabel *>("time")->clear();
    card.parse("{}");
    QCOMPARE(visibleBoxes(card), 0);
    QVERIFY(!card.findChild<QLabel *>("time")->text().isEmpty());
}

void HomeCardsTest::appTilesFillSevenPlaces_data()
{
    QTest::addColumn<int>("boughtApps");
    QTest::addColumn<int>("recommendedApps");
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<int>("page");
    QTest::newRow("nine bought") << 9 << 3 << QStringList {"0", "0", "0", "0", "0", "0", "0", "2"}
                                 << 0;
    QTest::newRow("three and six")
        << 3 << 6 << QStringList {"0", "0", "0", "1", "1", "1", "1", "2"} << 0;
    QTest::newRow("only two recommended") << 0 << 2 << QStringList {"1", "1", "2"} << 0;
    QTest::newRow("nothing at all") << 0 << 0 << QStringList() << 1;
}

void HomeCardsTest::appTilesFillSevenPlaces()
{
    QFETCH(int, boughtApps);
    QFETCH(int, recommendedApps);
    QFETCH(QStringList, kinds);
    QFETCH(int, page);
    homeMarket().setAlwaysReply(HomeRoutes::boughtAppsPath, bought(boughtApps));
    homeMarket().setAlwaysReply(HomeRoutes::recommendAppsPath, recommended(recommendedApps));
    CommonAppWidget card;
    QTRY_VERIFY(card.isReady());
    QCOMPARE(tileKinds(card), kinds);
    QCOMPARE(card.findChild<QStackedWidget *>("stackedWidget")->currentIndex(), page);
    // Seven places asked for nothing more: recommendations are not fetched.
    QCOMPARE(homeMarket().requestCount(HomeRoutes::recommendAppsPath), boughtApps >= 7 ? 0 : 1);
}

void HomeCardsTest::appCardIgnoresListsOutsideItsRefresh()
{
    homeMarket().setAlwaysReply(HomeRoutes::boughtAppsPath, bought(2));
    homeMarket().setAlwaysReply(HomeRoutes::recommendAppsPath, recommended(1));
    CommonAppWidget card;
    QTRY_VERIFY(card.isReady());
    QCOMPARE(tileKinds(card), (QStringList {"0", "0", "1", "2"}));
    // The app center refreshes the list on its own: the card keeps its tiles.
    homeMarket().setAlwaysReply(HomeRoutes::boughtAppsPath, bought(6));
    QSignalSpy list(CommonAppData::getInstance(), &CommonAppData::signalCommonAppList);
    CommonAppData::getInstance()->refreshCommonAppList();
    QVERIFY(list.wait());
    QCOMPARE(tileKinds(card), (QStringList {"0", "0", "1", "2"}));
    // Two refreshes in a row: the second is ignored while the first runs.
    card.onRefreshAppList(false);
    card.onRefreshAppList(false);
    QTRY_VERIFY(card.isReady());
    QCOMPARE(tileKinds(card), (QStringList {"0", "0", "0", "0", "0", "0", "1", "2"}));
}

// Slow lists: the empty card says that it loads until they came, then shows the tiles.
void HomeCardsTest::appCardShowsThatItLoads()
{
    homeMarket().setAlwaysReply(HomeRoutes::recommendAppsPath, recommended(1));
    homeMarket().queueReply(HomeRoutes::boughtAppsPath, FakeReply::held());
    const auto release = qScopeGuard([] { homeMarket().releaseHeld(); });
    homeMarket().setAlwaysReply(HomeRoutes::boughtAppsPath, bought(2));
    CommonAppWidget card;
    QVERIFY(homeMarket().waitForRequests(HomeRoutes::boughtAppsPath));
    auto *waiting = card.findChild<QLabel *>(QStringLiteral("appsLoading"));
    QVERIFY(waiting);
    QCOMPARE(waiting->text(), QStringLiteral("正在加载应用…"));
    QCOMPARE(card.findChild<QStackedWidget *>("stackedWidget")->currentIndex(), 0);
    // The fake records a request before it holds it: released once it is held.
    QTRY_VERIFY(homeMarket().heldCount() > 0);
    homeMarket().releaseHeld();
    QTRY_VERIFY(card.isReady());
    QCOMPARE(tileKinds(card), (QStringList {"0", "0", "1", "2"}));
    QVERIFY(!card.findChild<QLabel *>(QStringLiteral("appsLoading")));
}

void HomeCardsTest::appTileSpacing()
{
    QCOMPARE(CommonAppWidget::tileSpacingFor(1200), 1);
    QCOMPARE(CommonAppWidget::tileSpacingFor(1400), 45);
}

void HomeCardsTest::appTileShowsItsExpiryWhole_data()
{
    QTest::addColumn<QString>("failureTime");
    QTest::addColumn<QString>("shown");
    QTest::newRow("date and time") << "2099-12-31 23:59:59"
                                   << "2099-12-31到期";
    QTest::newRow("date") << "2099-12-31"
                          << "2099-12-31到期";
    QTest::newRow("none") << ""
                          << "到期";
}

// The expiry stands whole inside the tile, beside the icon: never a text cut at its end.
void HomeCardsTest::appTileShowsItsExpiryWhole()
{
    QFETCH(QString, failureTime);
    QFETCH(QString, shown);
    AppWidget tile;
    commonAppInfo app;
    app.name = QStringLiteral("快递助手");
    app.failureTime = failureTime;
    tile.setAppContent(app);
    tile.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tile));
    auto *status = tile.findChild<QLabel *>(QStringLiteral("timeLabel"));
    QVERIFY(status);
    QCOMPARE(status->text(), shown);
    QVERIFY2(status->fontMetrics().horizontalAdvance(status->text()) <= status->width(),
             qPrintable(QStringLiteral("%1 in %2")
                            .arg(status->fontMetrics().horizontalAdvance(status->text()))
                            .arg(status->width())));
    QVERIFY(status->geometry().right() < tile.width());
    // The whole time is still there to read.
    if (shown != failureTime + QStringLiteral("到期"))
        QCOMPARE(status->toolTip(), failureTime + QStringLiteral("到期"));
}

void HomeCardsTest::announcementsShowFiveAndReuseRows()
{
    AnnoucementWidget card;
    detach(card);
    card.annoucementComming(announcements(10));
    QCOMPARE(card.items().size(), 5);
    QCOMPARE(card.items().at(4)->title(), QStringLiteral("公告4"));
    card.annoucementComming(announcements(3));
    QCOMPARE(card.items().size(), 5);
    QVERIFY(card.items().at(3)->isHidden());
    QVERIFY(!card.items().at(2)->isHidden());
    card.annoucementComming(announcements(5));
    QVERIFY(!card.items().at(4)->isHidden());
    card.annoucementComming(announcements(0));
    for (AnnoucementItem *item : card.items())
        QVERIFY(item->isHidden());
}

void HomeCardsTest::announcementOpensOnlySignedNotices_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("opened");
    const QString base = homeMarket().baseUrl();
    const QString inner = base + QStringLiteral("/fakepage/notice/N1.htm");
    const QString signedLink = HomeRoutes::signedNoticeLink(base, "N1", inner);
    QTest::newRow("signed") << signedLink << inner;
    QString forged = signedLink;
    forged.replace(QLatin1String("N1"), QLatin1String("N2"));
    QTest::newRow("signature does not match") << forged << QString();
    QString plain = signedLink;
    plain.replace(QLatin1String("showNotice"), QLatin1String("plainNotice"));
    QTest::newRow("no showNotice") << plain << QString();
}

void HomeCardsTest::announcementOpensOnlySignedNotices()
{
    QFETCH(QString, link);
    QFETCH(QString, opened);
    QSignalSpy tabs(CommonMethod::getInstance(), &CommonMethod::addTabPage);
    AnnoucementItem item;
    item.setItemContent({QStringLiteral("公告"), QStringLiteral("2026-12-01"), link});
    item.onBtnClicked();
    if (opened.isEmpty()) {
        QCOMPARE(tabs.count(), 0);
        return;
    }
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(tabs.first().at(1).toString(), opened);
}

void HomeCardsTest::renewalWithoutReminderObjectMeansNone()
{
    RenewalQueryData *renewal = RenewalQueryData::getInstance();
    QSignalSpy changed(renewal, &RenewalQueryData::renewalDataChanged);
    renewal->refreshRenewalData();
    QVERIFY(changed.wait());
    RenewalWidget box;
    QVERIFY(!box.isHidden());
    QCOMPARE(box.findChild<QLabel *>("textBrowser")->text(),
             QStringLiteral("您的店铺合同将于30天后到期，请及时续签，以免影响店铺经营。"));
    QVERIFY(!box.findChild<QPushButton *>("renewalButton")->isHidden());

    homeMarket().home().setRenewal(QJsonObject(), false);
    renewal->refreshRenewalData();
    QVERIFY(changed.wait());
    box.setContent();
    // No "renewal" object: no reminder, not an empty box.
    QVERIFY(box.isHidden());
    renewalInfo info;
    renewal->getRenewalData(info);
    QVERIFY(info.isDisable);
}

void HomeCardsTest::renewalReplyIdenticalOrRefusedChangesNothing()
{
    RenewalQueryData *renewal = RenewalQueryData::getInstance();
    QSignalSpy changed(renewal, &RenewalQueryData::renewalDataChanged);
    const QJsonObject reminder {{"isDisable", "0"},
                                {"buttonValue", QString()},
                                {"buttonUrl", "https://x.toravi.example/r"},
                                {"renewContent", QStringLiteral("请续签")}};
    homeMarket().home().setRenewal(reminder);
    renewal->refreshRenewalData();
    QVERIFY(changed.wait());
    RenewalWidget box;
    QVERIFY(box.findChild<QPushButton *>("renewalButton")->isHidden());
    QCOMPARE(box.buttonAddress(), QStringLiteral("https://x.toravi.example/r"));
    renewal->refreshRenewalData();
    QVERIFY(homeMarket().waitForRequests(HomeRoutes::renewalPath, 2));
    homeMarket().queueReply(HomeRoutes::renewalPath, contractJson(R"({"returnFlag":"N"})"));
    renewal->refreshRenewalData();
    QVERIFY(homeMarket().waitForRequests(HomeRoutes::renewalPath, 3));
    QTest::qWait(200);
    QCOMPARE(changed.count(), 1);
}

void HomeCardsTest::bannerCachesPicturesByHashInItsFolder()
{
    ImageViewLabel banner;
    banner.resize(1000, 80);
    banner.show();
    QSignalSpy added(&banner, &ImageViewLabel::signalAddImage);
    QSignalSpy visible(&banner, &ImageViewLabel::signalImageviewVisible);
    banner.initHomeImageBanner(QStringLiteral("SY01"));
    QVERIFY(added.wait());
    QCOMPARE(visible.count(), 1);
    QCOMPARE(banner.getImageCount(), 2);
    const QString folder = QDir(CommonData::getInstance()->getCurUserDir()).filePath("Commodity");
    for (const QString &file : banner.imageFiles()) {
        QCOMPARE(QFileInfo(file).absolutePath(), QFileInfo(folder).absoluteFilePath());
        QVERIFY(QFileInfo(file).fileName().endsWith(QLatin1String(".png")));
        QVERIFY(!QFileInfo(file).fileName().startsWith(QLatin1String("banner")));
        QVERIFY(QFile::exists(file));
    }
    // Reply order is kept, and no batch file is left behind.
    QVERIFY(banner.links().at(0).endsWith(QLatin1String("banner-1.htm")));
    QVERIFY(QDir(folder).entryList({"*.part"}, QDir::Files).isEmpty());
    // The first picture has a link: a click opens it; the second has none.
    QSignalSpy tabs(CommonMethod::getInstance(), &CommonMethod::addTabPage);
    QTest::mouseClick(&banner, Qt::LeftButton, {}, QPoint(300, 30));
    QCOMPARE(tabs.count(), 1);
    banner.onNextPage();
    QTest::mouseClick(&banner, Qt::LeftButton, {}, QPoint(300, 30));
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(banner.playTimer()->interval(), 5000);
}

void HomeCardsTest::bannerEmptyOrForeignPositionsSayEmpty_data()
{
    QTest::addColumn<QString>("reply");
    QTest::newRow("no positions") << QStringLiteral("{\"returnFlag\":\"Y\",\"positionList\":[]}");
    QTest::newRow("other position only")
        << QStringLiteral("{\"returnFlag\":\"Y\",\"positionList\":[{\"positionCode\":\"SY09\","
                          "\"pictureList\":[{\"pictureUrl\":\"http://127.0.0.1:1/a.png\"}]}]}");
    QTest::newRow("own position without pictures")
        << QStringLiteral("{\"returnFlag\":\"Y\",\"positionList\":[{\"positionCode\":\"SY01\","
                          "\"pictureList\":[]}]}");
    QTest::newRow("refused") << QStringLiteral("{\"returnFlag\":\"N\",\"errorMsg\":\"x\"}");
}

void HomeCardsTest::bannerEmptyOrForeignPositionsSayEmpty()
{
    QFETCH(QString, reply);
    homeMarket().queueReply(HomeRoutes::picturePath, contractJson(reply.toUtf8().constData()));
    ImageViewLabel banner;
    QSignalSpy empty(&banner, &ImageViewLabel::signalImageEmpty);
    banner.initHomeImageBanner(QStringLiteral("SY01"));
    QVERIFY(empty.wait());
    QCOMPARE(banner.getImageCount(), 0);
}

void HomeCardsTest::bannerOldBatchNeverOverwritesTheNewOne()
{
    const QString picture = HomeRoutes::pictureFilePath(QStringLiteral("popup-1"));
    FakeReply late = FakeReply::raw("old batch picture", "image/png");
    late.delayMs = 1500;
    homeMarket().queueReply(picture, late);
    ImageViewLabel popup;
    QSignalSpy added(&popup, &ImageViewLabel::signalAddImage);
    popup.initHomeImageBanner(QStringLiteral("SY02"));
    QVERIFY(homeMarket().waitForRequests(picture, 1));
    // A refresh while the first batch still downloads.
    popup.initHomeImageBanner(QStringLiteral("SY02"));
    QVERIFY(added.wait());
    const QString file = popup.imageFiles().value(0);
    QFile current(file);
    QVERIFY(current.open(QIODevice::ReadOnly));
    const QByteArray shown = current.readAll();
    current.close();
    QVERIFY(shown.startsWith("\x89PNG"));
    // The old batch's download ends now; it must leave the shown file alone.
    QTest::qWait(1800);
    QCOMPARE(added.count(), 1);
    QFile after(file);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), shown);
    QVERIFY(QDir(QFileInfo(file).absolutePath()).entryList({"*.part"}, QDir::Files).isEmpty());
}

TORAVI_TEST_CLASS(HomeCardsTest)
#include "HomeCardsTest.moc"
