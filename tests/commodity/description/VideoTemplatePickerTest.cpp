/*
 * Drives the video picker and the coupon template window against a shared fake market, checking
 * both what they show and which requests they send. A test scripts the replies it needs, creates a
 * window, waits for it to fill, then clicks, searches or pages and reads the recorded requests
 * back. Queued replies are used up in the order requests reach a path, so a test depends on the
 * picker asking for its counts before its list. Where nothing is scripted, the market answers from
 * its own data.
 */
#include "MediaFixture.h"
#include "MediaSpaceRoutes.h"
#include "commodity/editor/CMCouponTempTipsWindow.h"
#include "commodity/editor/CommodityChooseVideo.h"
#include "commodity/editor/ItemWidget.h"
#include "commodity/editor/PhotoDisplay.h"
#include "commodity/editor/SearchLineLeft.h"
#include "tests/support/TestSupport.h"
#include "widgets/controls/PageWidget.h"
#include "widgets/controls/QNetWorkLabel.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace {

FakeMarket &market()
{
    return MediaFixture::market();
}

// The buttons are looked up anew on each call, as they exist only once the categories have loaded.
// Tests rely on their order: index 0 asks for classifyCode VC1, index 1 for VC2.
QList<QPushButton *> categoryButtons(CommodityChooseVideo &picker)
{
    return picker.categoryColumn()->findChildren<QPushButton *>();
}

// Counts and lists go to the same path, and only list requests carry a videoName query, so that
// key tells them apart. Arrival order is kept: last() is the newest list request. The result is a
// copy, so it must be fetched again to see later requests.
QList<FakeRequest> listRequests()
{
    QList<FakeRequest> lists;
    for (const FakeRequest &r : market().requestsTo(MediaSpaceRoutes::videoInfoPath)) {
        if (r.hasQuery(QStringLiteral("videoName")))
            lists << r;
    }
    return lists;
}

} // namespace

class VideoTemplatePickerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(MediaFixture::ready()); }
    // Runs before each test. A reply left in the queue would answer the next test's first request,
    // and tests that expect an exact number of list requests need the record to start empty.
    void init()
    {
        market().clearScriptedReplies();
        market().clearRequests();
    }

    void videosOfStatusFourAreListedWithCategoryCounts()
    {
        CommodityChooseVideo picker(QStringLiteral("CommodityChooseVideo"));
        picker.show();
        QTRY_COMPARE_WITH_TIMEOUT(picker.tiles().size(), 5, 10000);
        const QList<QPushButton *> buttons = categoryButtons(picker);
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons.at(0)->text(), QStringLiteral("主图视频(3)"));
        QCOMPARE(buttons.at(1)->text(), QStringLiteral("详情视频(2)"));
        for (const PhotoDisplay *tile : picker.tiles())
            QVERIFY(!tile->toolTip().contains(QStringLiteral("视频5")));
        // The tiles are already there, so at least one list request has been recorded and first()
        // has something to return.
        const FakeRequest first = listRequests().first();
        QCOMPARE(first.queryValue(QStringLiteral("videoStatus")), QStringLiteral("4"));
        // The total counts every video of the shop; the list keeps those of status "4".
        QCOMPARE(first.queryValue(QStringLiteral("pageSize")), QStringLiteral("6"));

        // A category, then a search inside it.
        QTest::mouseClick(buttons.at(1), Qt::LeftButton);
        QTRY_COMPARE(picker.tiles().size(), 2);
        QCOMPARE(listRequests().last().queryValue(QStringLiteral("classifyCode")),
                 QStringLiteral("VC2"));
        // The page size follows the count of the chosen category: 详情视频(2) asks for 2, where the
        // unfiltered list asked for 6.
        QCOMPARE(listRequests().last().queryValue(QStringLiteral("pageSize")), QStringLiteral("2"));
        picker.searchLine()->lineEdit()->setText(QStringLiteral("视频6"));
        QTest::keyClick(picker.searchLine()->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(picker.tiles().size(), 1);
        const FakeRequest search = listRequests().last();
        QCOMPARE(search.queryValue(QStringLiteral("classifyCode")), QStringLiteral("VC2"));
        QCOMPARE(search.queryValue(QStringLiteral("videoName")), QStringLiteral("视频6"));
        // The search keeps the category but not its page size: 10 is sent here, not the 2 of the
        // category click.
        QCOMPARE(search.queryValue(QStringLiteral("pageSize")), QStringLiteral("10"));
    }

    void choiceKeepsTheLastClickedVideo()
    {
        CommodityChooseVideo picker(QStringLiteral("CommodityChooseVideo"));
        QTRY_COMPARE_WITH_TIMEOUT(picker.tiles().size(), 5, 10000);
        picker.clickedListWidgetItem(1);
        QCOMPARE(picker.getVideoCode(), QStringLiteral("V02"));
        QVERIFY(picker.getVideoURL().endsWith(QLatin1String("/fakeimg/video/V02.png")));
        QCOMPARE(picker.selectedIndex(), 1);
        // A second click on the same tile clears the selection, so selectedIndex() falls to -1,
        // yet getVideoCode() still returns V02. The code alone therefore does not tell whether a
        // tile is selected now.
        picker.clickedListWidgetItem(1);
        QCOMPARE(picker.selectedIndex(), -1);
        QCOMPARE(picker.getVideoCode(), QStringLiteral("V02"));
        // The picker must be on screen before Escape is sent: isVisible() is false for a window
        // that was never shown, whatever the key does.
        picker.show();
        QTest::keyClick(&picker, Qt::Key_Escape);
        QVERIFY(picker.isVisible());
    }

    void oneFailedCountDoesNotBlankThePicker()
    {
        // The first count fails; the other category and the list still come.
        market().queueReply(MediaSpaceRoutes::videoInfoPath, FakeReply::httpStatus(500, "down"));
        // The failing reply is queued before the picker exists, so that it meets the first request
        // the picker sends to this path.
        CommodityChooseVideo picker(QStringLiteral("CommodityChooseVideo"));
        QTRY_COMPARE_WITH_TIMEOUT(picker.tiles().size(), 5, 10000);
        const QList<QPushButton *> buttons = categoryButtons(picker);
        QCOMPARE(buttons.size(), 2);
        QStringList names {buttons.at(0)->text(), buttons.at(1)->text()};
        // A category whose count failed keeps its bare name, without a number such as "(3)".
        // QStringList::contains compares whole strings, so 主图视频(3) does not match. Either name is
        // accepted, as the test does not fix which category is counted first.
        QVERIFY2(names.contains(QStringLiteral("主图视频"))
                     || names.contains(QStringLiteral("详情视频")),
                 qPrintable(names.join(',')));
    }

    void supersededListRepliesAreDropped()
    {
        CommodityChooseVideo picker(QStringLiteral("CommodityChooseVideo"));
        picker.show();
        QTRY_COMPARE_WITH_TIMEOUT(picker.tiles().size(), 5, 10000);
        const int before = listRequests().size();
        const QJsonObject stale {
            {QStringLiteral("returnFlag"), QStringLiteral("Y")},
            {QStringLiteral("result"),
             QJsonObject {{QStringLiteral("videoInfoList"), MediaSpaceRoutes::videos(market())}}}};
        // Queued only after the first load has finished, so the slow reply goes to the next
        // request, the one for category 0.
        market().queueReply(MediaSpaceRoutes::videoInfoPath, FakeReply::json(stale).withDelay(800));
        QTest::mouseClick(categoryButtons(picker).at(0), Qt::LeftButton);
        // Wait until the first click's request has arrived and taken the slow reply. Clicking on
        // at once could hand that reply to category 1 instead.
        QTRY_COMPARE(listRequests().size(), before + 1);
        QTest::mouseClick(categoryButtons(picker).at(1), Qt::LeftButton);
        QTRY_COMPARE(picker.tiles().size(), 2);
        // 1200 ms outlasts the 800 ms delay, so the late reply has come in by now. Had it been
        // applied, its videos would have replaced the two tiles of category 1.
        QTest::qWait(1200);
        QCOMPARE(picker.tiles().size(), 2);
    }

    void videoNamesAndCoversAreNotInterpreted()
    {
        CommodityChooseVideo picker(QStringLiteral("CommodityChooseVideo"));
        QTRY_COMPARE_WITH_TIMEOUT(picker.tiles().size(), 5, 10000);
        // A cover that names a local file must not be read from this machine.
        QTemporaryDir dir;
        const QString local = dir.filePath(QStringLiteral("cover.png"));
        // The odd size of 37 by 23 serves as a fingerprint: a tile picture of that size would show
        // that the local file had been loaded.
        QImage cover(37, 23, QImage::Format_RGB32);
        cover.fill(Qt::red);
        QVERIFY(cover.save(local, "PNG"));
        const QString marked = QStringLiteral("<b>粗</b>");
        const QJsonArray list {QJsonObject {{QStringLiteral("videoCode"), QStringLiteral("L1")},
                                            {QStringLiteral("videoName"), marked},
                                            {QStringLiteral("videoCover"), local},
                                            {QStringLiteral("videoStatus"), QStringLiteral("4")}}};
        market().queueReply(
            MediaSpaceRoutes::videoInfoPath,
            FakeReply::contractOk({{QStringLiteral("result"),
                                    QJsonObject {{QStringLiteral("videoInfoList"), list}}}}));
        QTest::mouseClick(categoryButtons(picker).at(0), Qt::LeftButton);
        QTRY_COMPARE(picker.tiles().size(), 1);
        const PhotoDisplay *tile = picker.tiles().first();
        QVERIFY(tile->getImageUrl() != local);
        QVERIFY(tile->pictureLabel()->pixmap(Qt::ReturnByValue).size() != cover.size());
        const QLabel *caption = tile->captionLabel();
        // The label's text format is passed along because the same string reads differently as
        // plain and as rich text. What counts is that the tags are displayed as characters, not
        // how the label achieves it.
        QCOMPARE(MediaFixture::shownText(caption->text(), caption->textFormat()), marked);
        QCOMPARE(MediaFixture::shownText(tile->toolTip()), marked);
        // The video itself can still be chosen.
        picker.clickedListWidgetItem(0);
        QCOMPARE(picker.getVideoCode(), QStringLiteral("L1"));
    }

    void pageSizeIsCapped()
    {
        // Counts and total far past the cap never become the page size; the pager reaches the
        // videos past the first page.
        market().setAlwaysReply(
            MediaSpaceRoutes::videoInfoPath,
            FakeReply::contractOk(
                {{QStringLiteral("result"),
                  QJsonObject {{QStringLiteral("count"), 1000000},
                               {QStringLiteral("videoInfoList"), QJsonArray()}}}}));
        CommodityChooseVideo picker(QStringLiteral("CommodityChooseVideo"));
        picker.show();
        QTRY_COMPARE_WITH_TIMEOUT(listRequests().size(), 1, 10000);
        QTRY_COMPARE(categoryButtons(picker).size(), 2);
        QTest::mouseClick(categoryButtons(picker).at(0), Qt::LeftButton);
        QTRY_COMPARE(listRequests().size(), 2);
        PageWidget *pager = picker.pager();
        QTRY_VERIFY(pager->isVisible());
        QCOMPARE(pager->curPage(), 1);
        auto *last = pager->findChild<QPushButton *>(QStringLiteral("btn_7"));
        // The last numbered button carries the page count: with a cap of 100, 1000000 videos make
        // 10000 pages.
        QCOMPARE(last->text(), QString::number(1000000 / CommodityChooseVideo::MaxPageSize));
        QTest::mouseClick(pager->findChild<QPushButton *>(QStringLiteral("btn_next")),
                          Qt::LeftButton);
        QTRY_COMPARE(listRequests().size(), 3);
        QCOMPARE(listRequests().last().queryValue(QStringLiteral("page")), QStringLiteral("2"));
        QCOMPARE(listRequests().last().queryValue(QStringLiteral("classifyCode")),
                 QStringLiteral("VC1"));
        // Covers all three list requests: the opening list, the category click and the step to
        // page 2.
        for (const FakeRequest &r : listRequests())
            QCOMPARE(r.queryValue(QStringLiteral("pageSize")),
                     QString::number(CommodityChooseVideo::MaxPageSize));
        QCOMPARE(pager->curPage(), 2);
        market().clearScriptedReplies();
    }

    void pagesReachEveryVideoOfACategory()
    {
        // 230 videos of status "4": pages of 100, the third one partly filled.
        const auto page = [](int first, int count) {
            QJsonArray list;
            for (int i = first; i < first + count; ++i)
                list.append(
                    QJsonObject {{QStringLiteral("videoCode"), QStringLiteral("V%1").arg(i)},
                                 {QStringLiteral("videoName"), QStringLiteral("视频%1").arg(i)},
                                 {QStringLiteral("videoStatus"), QStringLiteral("4")}});
            return FakeReply::contractOk(
                {{QStringLiteral("result"),
                  QJsonObject {{QStringLiteral("count"), QStringLiteral("230")},
                               {QStringLiteral("videoInfoList"), list}}}});
        };
        // Two category counts and the total, then the pages as they are asked for.
        for (int i = 0; i < 3; ++i)
            market().queueReply(MediaSpaceRoutes::videoInfoPath, page(0, 0));
        market().queueReply(MediaSpaceRoutes::videoInfoPath, page(0, 100));
        // Page 3 begins after two full pages, at video 200, and holds the remaining 30. The test
        // jumps straight from page 1 to page 3, so no reply is queued for page 2.
        market().queueReply(MediaSpaceRoutes::videoInfoPath, page(200, 30));
        CommodityChooseVideo picker(QStringLiteral("CommodityChooseVideo"));
        picker.show();
        QTRY_COMPARE_WITH_TIMEOUT(picker.tiles().size(), CommodityChooseVideo::MaxPageSize, 10000);
        PageWidget *pager = picker.pager();
        QTRY_VERIFY(pager->isVisible());
        QTest::mouseClick(pager->findChild<QPushButton *>(QStringLiteral("btn_3")), Qt::LeftButton);
        QTRY_COMPARE(picker.tiles().size(), 30);
        QCOMPARE(listRequests().last().queryValue(QStringLiteral("page")), QStringLiteral("3"));
        QCOMPARE(pager->curPage(), 3);
        // The index counts within the page on show, not over the whole category: 29 on page 3 is
        // video 200 + 29, V229.
        picker.clickedListWidgetItem(29);
        QCOMPARE(picker.getVideoCode(), QStringLiteral("V229"));
        // A search starts again at its first page; one page of results shows no pager.
        picker.searchLine()->lineEdit()->setText(QStringLiteral("视频1"));
        picker.on_searchpushButton_clicked();
        // The five queued replies are used up by now, so the market answers this search from its
        // own videos, and one of them matches.
        QTRY_COMPARE(picker.tiles().size(), 1);
        QCOMPARE(listRequests().last().queryValue(QStringLiteral("page")), QStringLiteral("1"));
        QVERIFY(!pager->isVisible());
    }

    void couponTemplatesAreListedAndChosen()
    {
        CMCouponTempTipsWindow window(QStringLiteral("CMCouponTempTipsWindow"));
        // The flag picks the source: true reads the coupon path, false the recommendation path, as
        // recommendModeReadsOnlyItsKeys shows.
        window.setTempType(true);
        window.show();
        // listWidget() stays null until the templates have arrived, so it doubles as the sign that
        // loading is over. The calls below dereference it and must come after this wait.
        QTRY_VERIFY_WITH_TIMEOUT(window.listWidget(), 10000);
        QCOMPARE(window.templates().size(), 3);
        QCOMPARE(window.templates().at(0).tempId,
                 QStringLiteral("101")); // a number becomes its text
        QCOMPARE(window.listWidget()->count(), 3);
        auto *tile = qobject_cast<QWidget *>(
            window.listWidget()->itemWidget(window.listWidget()->item(2)));
        QVERIFY(tile);
        QCOMPARE(window.listWidget()->item(2)->sizeHint(), QSize(312, 170));
        std::pair<QString, QStringList> chosen;
        // With no row selected the first part of the pair stays empty, which is how a caller can
        // tell that nothing was chosen.
        window.getSelectedTemInfo(chosen);
        QVERIFY(chosen.first.isEmpty());
        window.listWidget()->setCurrentRow(2);
        window.getSelectedTemInfo(chosen);
        QCOMPARE(chosen.first, QStringLiteral("103"));
        QCOMPARE(chosen.second.size(), 3);
        QVERIFY(chosen.second.at(0).endsWith(QLatin1String("/fakeimg/coupon/3-1.png")));
    }

    void templateNamesShowAsTheyAre()
    {
        const QString marked = QStringLiteral("<b>粗</b>");
        market().queueReply(
            MediaSpaceRoutes::couponPath,
            FakeReply::contractOk(
                {{QStringLiteral("coupon"),
                  QJsonArray {QJsonObject {{QStringLiteral("couponId"), 7},
                                           {QStringLiteral("couponName"), marked}}}}}));
        CMCouponTempTipsWindow window(QStringLiteral("CMCouponTempTipsWindow"));
        window.setTempType(true);
        QTRY_VERIFY_WITH_TIMEOUT(window.listWidget(), 10000);
        QCOMPARE(window.listWidget()->count(), 1);
        // The cast to ItemWidget is needed to reach nameLabel(); itemWidget() returns a plain
        // QWidget.
        auto *tile = dynamic_cast<ItemWidget *>(
            window.listWidget()->itemWidget(window.listWidget()->item(0)));
        QVERIFY(tile);
        QCOMPARE(
            MediaFixture::shownText(tile->nameLabel()->text(), tile->nameLabel()->textFormat()),
            marked);
    }

    void clickOnATemplatesPictureChoosesIt()
    {
        CMCouponTempTipsWindow window(QStringLiteral("CMCouponTempTipsWindow"));
        window.setTempType(true);
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(window.listWidget(), 10000);
        // The click below goes through windowHandle(), which needs a native window, and the hit
        // tests need a window that is laid out on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QListWidget *list = window.listWidget();
        QWidget *tile = list->itemWidget(list->item(1));
        const QList<QNetWorkLabel *> pictures = tile->findChildren<QNetWorkLabel *>();
        QCOMPARE(pictures.size(), 2);
        // The list places its tiles a moment after they were added, and places them again
        // (100 ms later) whenever its width changes while the window settles. Click only once
        // the point shows the tile's picture and the list's own hit test finds the same row.
        QPoint at;
        const auto settled = [&] {
            if (!tile->isVisible()
                || !list->visualItemRect(list->item(1)).contains(tile->geometry().center()))
                return false;
            // The point is kept in window coordinates, which both childAt() and the click on the
            // window handle expect; indexAt() needs it mapped to the list's viewport. Each call of
            // settled() refreshes `at`, so the click uses the position found by the last check.
            at = pictures.last()->mapTo(&window, pictures.last()->rect().center());
            QWidget *under = window.childAt(at);
            return under && tile->isAncestorOf(under)
                && list->indexAt(list->viewport()->mapFrom(&window, at)).row() == 1;
        };
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 10000);
        // A placement still pending would move the tile from under the pointer: let it run.
        QTest::qWait(150);
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 10000);
        // Through the window, as the merchant's click arrives: the picture covers most of a tile.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
        std::pair<QString, QStringList> chosen;
        window.getSelectedTemInfo(chosen);
        // Row 1 is the second template, 102. The choice came from the click alone, as no row was
        // set in code.
        QCOMPARE(chosen.first, QStringLiteral("102"));
    }

    void recommendModeReadsOnlyItsKeys()
    {
        // A reply with the coupon keys shows nothing in recommendation mode.
        market().queueReply(
            MediaSpaceRoutes::recommendPath,
            FakeReply::contractOk({{QStringLiteral("coupon"),
                                    QJsonArray {QJsonObject {{QStringLiteral("couponId"), 1}}}}}));
        CMCouponTempTipsWindow window(QStringLiteral("CMCouponTempTipsWindow"));
        window.setTempType(false);
        QTRY_VERIFY_WITH_TIMEOUT(window.listWidget(), 10000);
        // A reply without the expected keys still creates the list, only empty, so the wait above
        // ends and the count can be read.
        QCOMPARE(window.listWidget()->count(), 0);

        // The queued reply was used up by the first window, so this one gets the market's own
        // recommendations. Its two templates show that the list above was empty because of the
        // reply's keys, not because the mode never lists anything.
        CMCouponTempTipsWindow second(QStringLiteral("CMCouponTempTipsWindow"));
        second.setTempType(false);
        QTRY_VERIFY_WITH_TIMEOUT(second.listWidget(), 10000);
        QCOMPARE(second.templates().size(), 2);
        QCOMPARE(second.templates().at(1).tempName, QStringLiteral("推荐模板2"));
    }
};

TORAVI_TEST_CLASS(VideoTemplatePickerTest)
#include "VideoTemplatePickerTest.moc"
