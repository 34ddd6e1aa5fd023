/*
 * Tests the guide bubble, the fading notice and a set of small views. For the bubble, the account
 * in CommonData selects a settings file, and the record in that file decides whether
 * showCommonTipsWindow returns a bubble or null; closing the bubble writes the record. Bubble and
 * notice delete themselves, so tests that wait for their end hold them in a QPointer. The define
 * must precede the test headers and sends mouse calls through the platform window, so widgets are
 * shown before they are clicked.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include "tests/support/TestSupport.h"

#include "app/CommonData.h"
#include "widgets/BasicTipsWidget.h"
#include "widgets/controls/CommissionView.h"
#include "widgets/controls/DataEasyChart.h"
#include "widgets/controls/LoginStatusView.h"
#include "widgets/controls/ShadowWindow.h"
#include "widgets/controls/UserComboView.h"
#include "widgets/dialogs/CommonTipsWindow.h"
#include "widgets/dialogs/FullScreenNotification.h"

#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>

namespace {
// Replaces the whole user record; fields other than the name get their defaults. The settings path
// contains this name, so call it before anything that uses configFile().
void useAccount(const QString &name)
{
    userinfo_t info;
    info.userName = name;
    CommonData::getInstance()->setUserInfo(info);
}
} // namespace

class GuideAndViewsTest : public QObject
{
    Q_OBJECT
private slots:
    void bubbleShowsUntilSeen_data();
    void bubbleShowsUntilSeen();
    void closingRecordsButDestroyingDoesNot();
    void accountsKeepTheirOwnSeenState();
    void noticeSitsNearTheTopAndFades();
    void hiddenNoticeStopsItsAnimations();
    void centringAddsTheAvailableOrigin_data();
    void centringAddsTheAvailableOrigin();
    void chartPointsFollowTheValues();
    void commissionHighlightsNonZeroNumbers();
    void userRowReportsDeleteOrClick();
    void statusViewHasItsFourButtons();
    void shadowWindowPaintsTheFrame();
};

void GuideAndViewsTest::bubbleShowsUntilSeen_data()
{
    // A QVariant, so that an invalid value can stand for "key not written". Despite its name, a
    // stored visible of true means the bubble has been seen and is not shown again.
    QTest::addColumn<QVariant>("visible");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("shown");
    QTest::newRow("never seen") << QVariant() << QString() << true;
    QTest::newRow("seen this version") << QVariant(true) << "1.0.0.0" << false;
    QTest::newRow("seen an older guide") << QVariant(true) << "1.0.0.1" << true;
    QTest::newRow("recorded as not seen") << QVariant(false) << "1.0.0.0" << true;
}

void GuideAndViewsTest::bubbleShowsUntilSeen()
{
    QFETCH(QVariant, visible);
    QFETCH(QString, version);
    QFETCH(bool, shown);
    useAccount("guide_merchant");
    const QString key = QStringLiteral("TradeManagerMergeOrderTips");
    {
        // The block destroys this QSettings, which writes its changes, before the bubble code
        // looks at the file.
        QSettings settings(CommonTipsWindow::configFile(), QSettings::IniFormat);
        // Drops what an earlier row or run left behind, as the file outlives the test.
        settings.clear();
        if (visible.isValid())
            settings.setValue("CommonGuipage/" + key + "/visible", visible);
        if (!version.isEmpty())
            settings.setValue("CommonGuipage/" + key + "/version", version);
    }
    QVERIFY(CommonTipsWindow::configFile().endsWith("/guide_merchant/PageInfo/commoninfo.ini"));
    QWidget page;
    page.resize(400, 300);
    page.show();
    QPointer<CommonTipsWindow> bubble
        = CommonTipsWindow::showCommonTipsWindow(&page, key, "可合并发货");
    QCOMPARE(!bubble.isNull(), shown);
    // Rows that expect no bubble end here; the rest checks what the OK button records.
    if (!bubble)
        return;
    QVERIFY(bubble->isVisible());
    QCOMPARE(bubble->objectName(), QString("CommonTipsWindow"));
    QCOMPARE(bubble->findChild<QLabel *>("tiplabel")->text(), QString("可合并发货"));
    QCOMPARE(bubble->width(), 230);
    QTest::mouseClick(bubble->findChild<QPushButton *>("okBtn"), Qt::LeftButton);
    // The bubble is not necessarily gone when the click returns, so wait for the pointer to clear.
    QTRY_VERIFY(bubble.isNull());
    QSettings settings(CommonTipsWindow::configFile(), QSettings::IniFormat);
    QCOMPARE(settings.value("CommonGuipage/" + key + "/visible").toBool(), true);
    QCOMPARE(settings.value("CommonGuipage/" + key + "/version").toString(), QString("1.0.0.0"));
    // The record just written must suppress the next request for the same key.
    QVERIFY(!CommonTipsWindow::showCommonTipsWindow(&page, key, "可合并发货"));
}

void GuideAndViewsTest::closingRecordsButDestroyingDoesNot()
{
    useAccount("guide_close");
    QSettings(CommonTipsWindow::configFile(), QSettings::IniFormat).clear();
    auto *page = new QWidget;
    QPointer<CommonTipsWindow> bubble = CommonTipsWindow::showCommonTipsWindow(
        page, "TradeManagerAccountAuthorizationTips", "授权");
    QVERIFY(bubble);
    delete page; // the page goes first: nothing is recorded
    QVERIFY(bubble.isNull());
    QWidget other;
    // Getting a bubble again for the same key proves that the deletion above left no record.
    bubble = CommonTipsWindow::showCommonTipsWindow(
        &other, "TradeManagerAccountAuthorizationTips", "授权");
    QVERIFY(bubble);
    // Unlike deletion, close() goes through the step that records the bubble as seen.
    bubble->close(); // closed by its owner: recorded
    QTRY_VERIFY(bubble.isNull());
    QVERIFY(!CommonTipsWindow::showCommonTipsWindow(
        &other, "TradeManagerAccountAuthorizationTips", "授权"));
}

void GuideAndViewsTest::accountsKeepTheirOwnSeenState()
{
    QWidget page;
    useAccount("shop_a");
    QSettings(CommonTipsWindow::configFile(), QSettings::IniFormat).clear();
    QPointer<CommonTipsWindow> bubble
        = CommonTipsWindow::showCommonTipsWindow(&page, "TradeManagerDeliverGoodsTips", "x");
    QVERIFY(bubble);
    bubble->close();
    QTRY_VERIFY(bubble.isNull());
    useAccount("shop_b");
    // Only shop_b's file is emptied here; shop_a's record has to survive for the last check.
    QSettings(CommonTipsWindow::configFile(), QSettings::IniFormat).clear();
    bubble = CommonTipsWindow::showCommonTipsWindow(&page, "TradeManagerDeliverGoodsTips", "x");
    QVERIFY(bubble);
    // Deleted rather than closed, so nothing is recorded for shop_b.
    delete bubble.data();
    // Switching back must find the earlier record again, which shows that the state is stored per
    // account and not per session.
    useAccount("shop_a");
    QVERIFY(!CommonTipsWindow::showCommonTipsWindow(&page, "TradeManagerDeliverGoodsTips", "x"));
}

void GuideAndViewsTest::noticeSitsNearTheTopAndFades()
{
    QWidget view;
    view.setWindowFlags(Qt::FramelessWindowHint);
    view.setGeometry(0, 0, 1440, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QPointer<FullScreenNotification> notice = new FullScreenNotification(&view);
    // Centred horizontally, (1440 - 178) / 2 = 631, and 80 below the top edge.
    QCOMPARE(notice->geometry(), QRect(631, 80, 178, 52));
    QVERIFY(notice->isHidden());
    // Starts fully transparent, so that the fade-in has its whole range to run through.
    QCOMPARE(notice->getOpacity(), 0.0);
    notice->show();
    QTRY_VERIFY(notice->isVisible());
    QCOMPARE(notice->mapTo(&view, QPoint(0, 0)), QPoint(631, 80));
    QCOMPARE(notice->fadeInAnimation()->duration(), 800);
    QCOMPARE(notice->fadeInAnimation()->easingCurve().type(), QEasingCurve::InQuad);
    // The fade takes 800 ms, well within the default five-second limit of the retry macro.
    QTRY_COMPARE(notice->getOpacity(), 1.0);
    // The five-second timer is not waited out: the fade-out it starts is run directly.
    notice->fadeOut();
    QCOMPARE(notice->fadeOutAnimation()->easingCurve().type(), QEasingCurve::OutQuad);
    // The notice deletes itself once the fade-out has finished.
    QTRY_VERIFY(notice.isNull());
}

void GuideAndViewsTest::hiddenNoticeStopsItsAnimations()
{
    QWidget view;
    view.resize(600, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto *notice = new FullScreenNotification(&view);
    notice->show();
    // Waits until the fade is really under way; hiding earlier would prove nothing about stopping
    // it.
    QTRY_VERIFY(notice->fadeInAnimation()->state() == QAbstractAnimation::Running);
    notice->hide();
    // Read without waiting, so hide() must stop the animation itself and not leave that to a later
    // event.
    QCOMPARE(notice->fadeInAnimation()->state(), QAbstractAnimation::Stopped);
    QVERIFY(notice->isHidden());
}

void GuideAndViewsTest::centringAddsTheAvailableOrigin_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("at");
    // Half of the free space on each axis: (1920 - 400) / 2 = 760 and (1080 - 300) / 2 = 390.
    QTest::newRow("area at the origin") << QRect(0, 0, 1920, 1080) << QPoint(760, 390);
    // The panel's 28 is added after centring: 28 + (1052 - 300) / 2 = 404. Without the origin it
    // would be 376.
    QTest::newRow("panel on top") << QRect(0, 28, 1920, 1052) << QPoint(760, 404);
    // Here the horizontal origin counts: 1920 + (1280 - 400) / 2 = 2360.
    QTest::newRow("second screen") << QRect(1920, 0, 1280, 1024) << QPoint(2360, 362);
}

void GuideAndViewsTest::centringAddsTheAvailableOrigin()
{
    QFETCH(QRect, available);
    QFETCH(QPoint, at);
    // The available area is passed in as a rectangle, so no second screen is needed to test that
    // case.
    QCOMPARE(BasicTipsWidget::centredIn(available, QSize(400, 300)), at);
}

void GuideAndViewsTest::chartPointsFollowTheValues()
{
    DataEasyChart chart;
    chart.resize(511, 121);
    QCOMPARE(chart.chartWidth(), 491);
    QCOMPARE(chart.hourStep(), 20);
    const QVariant flat[] = {5, 5, 5};
    chart.setData(flat, 3, true);
    // Call this after setData and before point(), since it computes the positions that point()
    // returns.
    chart.calPos();
    // Equal values have no spread to scale by, and all land on the base line at 121 - 32 = 89. The
    // x values are 10, 30 and 50.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(chart.point(i), QPoint(20 * i + 10, 121 - 32));
    const QVariant rising[] = {0, 50, 100};
    chart.setData(rising, 3, true);
    chart.calPos();
    // The lowest value of the series sits on the base line and the highest touches the top edge.
    QCOMPARE(chart.point(0).y(), 89);
    QCOMPARE(chart.point(2).y(), 0);
    // grab() paints the widget without showing it, so the drawing code runs as well.
    QVERIFY(!chart.grab().isNull());
}

void GuideAndViewsTest::commissionHighlightsNonZeroNumbers()
{
    CommissionView view;
    view.setTitleNum("待发货", "12");
    auto *name = view.findChild<QLabel *>("label_name");
    QVERIFY(name->text().contains("color:#333333"));
    QVERIFY(name->text().contains("color:#ff7700"));
    QVERIFY(name->text().contains(" 12</a>"));
    view.setTitleNum("待发货", "0");
    // For a zero the highlight goes away, and title and number are both grey, hence two matches.
    QVERIFY(!name->text().contains("#ff7700"));
    QCOMPARE(name->text().count("#aaaaaa"), 2);
    // The label shows rich text, so the title must be escaped or its tags would be taken as
    // formatting.
    view.setTitleNum("<b>x</b>", "1");
    QVERIFY(name->text().contains("&lt;b&gt;x&lt;/b&gt;"));

    view.setTitle("退款");
    // set_Num changes the label only when its first argument matches the current title; another
    // title is ignored.
    view.set_Num("别的", "3");
    QCOMPARE(name->text(), QString("退款"));
    view.set_Num("退款", "3");
    QCOMPARE(name->text(), QString("退款3"));
    QSignalSpy spy(&view, &CommissionView::openurl);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(160, 5));
    QCOMPARE(spy.count(), 1);
    // The signal carries the label's text with the number appended, not the bare title.
    QCOMPARE(spy.last().first().toString(), QString("退款3"));
}

void GuideAndViewsTest::userRowReportsDeleteOrClick()
{
    UserComboView row;
    row.setText("shop_a");
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QSignalSpy deleted(&row, &UserComboView::delitem);
    QSignalSpy clicked(&row, &UserComboView::clickitem);
    // A click on the icon must report a delete only and not count as a click on the row as well.
    QTest::mouseClick(row.findChild<QPushButton *>("pushButton_ico"), Qt::LeftButton);
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(clicked.count(), 0);
    // This point lies on the row outside the icon, so now clickitem fires, with the row's text.
    QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(20, 18));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.last().first().toString(), QString("shop_a"));
    row.hideIcon();
    QVERIFY(row.findChild<QPushButton *>("pushButton_ico")->isHidden());
}

void GuideAndViewsTest::statusViewHasItsFourButtons()
{
    LoginStatusView view;
    // The order matters: a button's index gives its vertical position, so pushButton_hide, at
    // index 3, is expected at y = 90.
    const QList<QPair<QString, QString>> rows {{"pushButton_online", "在线"},
                                               {"pushButton_busy", "忙碌"},
                                               {"pushButton_left", "离开"},
                                               {"pushButton_hide", "隐身"}};
    for (int i = 0; i < rows.size(); ++i) {
        auto *button = view.findChild<QPushButton *>(rows[i].first);
        QVERIFY(button);
        QCOMPARE(button->text(), rows[i].second);
        QCOMPARE(button->geometry(), QRect(0, 30 * i, 80, 30));
        QVERIFY(!button->icon().isNull());
    }
}

void GuideAndViewsTest::shadowWindowPaintsTheFrame()
{
    ShadowWindow window;
    QVERIFY(window.windowFlags() & Qt::Tool);
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    window.resize(200, 160);
    QImage image(window.size(), QImage::Format_ARGB32);
    // Starting from a transparent image, a nonzero alpha later on can only come from the render
    // call.
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, which could otherwise make the centre
    // pixel opaque by itself.
    window.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QVERIFY(qAlpha(image.pixel(100, 80)) > 0);
}

TORAVI_TEST_CLASS(GuideAndViewsTest)
#include "GuideAndViewsTest.moc"
