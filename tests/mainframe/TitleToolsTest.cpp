/*
 * Checks the tools around the title bar: the unread badge, the module buttons and the online mark
 * of TitleToolWidget, the refresh button of LeftToolWidgetNew, and the placing of popups by
 * AdjustSearchWidget. Inner widgets are found by object name, so renaming one in the widget breaks
 * the lookup here. The badge is driven both by direct calls and through the MessageModule
 * singleton. Some state outlives a single test, namely the refresh pause and the layer manager's
 * registration, and the tests allow for it.
 */
#include "tests/support/TestSupport.h"

#include "app/CommonMethod.h"
#include "mainframe/AdjustSearchWidget.h"
#include "mainframe/LeftToolWidgetNew.h"
#include "mainframe/TitleToolWidget.h"
#include "mainframe/WorkbenchWidgetLayerManager.h"
#include "message/MessageModule.h"
#include "widgets/CustomButton.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>

class TitleToolsTest : public QObject
{
    Q_OBJECT
private slots:
    void badgeShowsTheUnreadCount_data();
    void badgeShowsTheUnreadCount();
    void otherTypesAndFailuresLeaveTheBadge();
    void messageModuleDrivesTheBadge();
    void moduleButtonsFollowTheirBits();
    void onlineStatusChangesDotAndTips();
    void refreshIsThrottledToOneASecond();
    void placerAdoptsShowsAndReleasesPopups();
};

void TitleToolsTest::badgeShowsTheUnreadCount_data()
{
    QTest::addColumn<qlonglong>("count");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0LL << false << QString();
    QTest::newRow("one") << 1LL << true << "1";
    QTest::newRow("99") << 99LL << true << "99";
    // 99 is the last count shown as it is; from 100 on the text stays "99+". Zero and negative
    // counts hide the badge and give an empty text.
    QTest::newRow("100") << 100LL << true << "99+";
    QTest::newRow("many") << 123456LL << true << "99+";
    QTest::newRow("negative") << -3LL << false << QString();
}

void TitleToolsTest::badgeShowsTheUnreadCount()
{
    QFETCH(qlonglong, count);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    TitleToolWidget tools;
    auto *badge = tools.findChild<QLabel *>(QStringLiteral("qx_msg_num_lbl"));
    QVERIFY(badge->isHidden());
    QSignalSpy numbers(&tools, &TitleToolWidget::msgNum);
    // The first argument tells success (1) from failure (0), the second is the type of count, and
    // type 1 is the one the badge shows.
    tools.msgNumResult(1, 1, count);
    QCOMPARE(!badge->isHidden(), shown);
    if (shown)
        QCOMPARE(badge->text(), text);
    // The signal goes out even when the badge stays hidden, then with an empty text.
    QCOMPARE(numbers.count(), 1);
    QCOMPARE(numbers.first().at(1).toString(), text);
}

void TitleToolsTest::otherTypesAndFailuresLeaveTheBadge()
{
    TitleToolWidget tools;
    auto *badge = tools.findChild<QLabel *>(QStringLiteral("qx_msg_num_lbl"));
    QSignalSpy numbers(&tools, &TitleToolWidget::msgNum);
    tools.msgNumResult(1, 1, 7);
    // A count of type 2 is still passed on through msgNum, but its 0 must not clear the 7 on the
    // badge. The failed result further down is not passed on at all.
    tools.msgNumResult(1, 2, 0);
    QVERIFY(!badge->isHidden());
    QCOMPARE(badge->text(), QStringLiteral("7"));
    QCOMPARE(numbers.count(), 2);
    tools.msgNumResult(0, 1, 0);
    QCOMPARE(numbers.count(), 2);
    QCOMPARE(badge->text(), QStringLiteral("7"));
}

void TitleToolsTest::messageModuleDrivesTheBadge()
{
    TitleToolWidget tools;
    auto *badge = tools.findChild<QLabel *>(QStringLiteral("qx_msg_num_lbl"));
    emit MessageModule::getInstance()->unreadCountChanged(150);
    QCOMPARE(badge->text(), QStringLiteral("99+"));
    QVERIFY(!badge->isHidden());
    emit MessageModule::getInstance()->unreadCountChanged(0);
    QVERIFY(badge->isHidden());
}

void TitleToolsTest::moduleButtonsFollowTheirBits()
{
    TitleToolWidget tools;
    auto *messages = tools.findChild<CustomButton *>(QStringLiteral("msg_center_pb"));
    auto *apps = tools.findChild<CustomButton *>(QStringLiteral("app_center_pb"));
    // The number is a set of bits: 2 stands for the message button and 1 for the app button.
    // Setting one leaves the other as it was.
    tools.setModuleDisabled(2, true);
    QVERIFY(!messages->isEnabled());
    QVERIFY(apps->isEnabled());
    tools.setModuleDisabled(1, true);
    QVERIFY(!apps->isEnabled());
    QSignalSpy tabs(&tools, &TitleToolWidget::addTabPage);
    apps->click();
    QCOMPARE(tabs.count(), 0);
    // 7 is 1 + 2 + 4, so this clears both bits in use and one that was never set, and the mask
    // ends at 0.
    tools.setModuleDisabled(7, false);
    QVERIFY(messages->isEnabled());
    QCOMPARE(tools.disabledModules(), 0);
    apps->click();
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(tabs.first().at(0).value<pageType>(), PageAppCenter);
    QCOMPARE(tabs.first().at(1).toString(), QStringLiteral("应用中心"));
}

void TitleToolsTest::onlineStatusChangesDotAndTips()
{
    TitleToolWidget tools;
    auto *status = tools.findChild<CustomButton *>(QStringLiteral("log_status"));
    auto *dot = tools.findChild<QLabel *>(QStringLiteral("log_status_lbl"));
    // A new widget counts as online before any status has been set.
    QCOMPARE(status->toolTip(), QStringLiteral("在线"));
    tools.setOnlineStatus(false);
    QCOMPARE(status->toolTip(), QStringLiteral("离线"));
    QCOMPARE(dot->toolTip(), QStringLiteral("离线"));
    QVERIFY(dot->styleSheet().contains(QLatin1String("img/outline_.png")));
    tools.setOnlineStatus(true);
    QVERIFY(dot->styleSheet().contains(QLatin1String("img/online_.png")));
    QCOMPARE(dot->geometry(), QRect(93, 20, 16, 16));
}

void TitleToolsTest::refreshIsThrottledToOneASecond()
{
    LeftToolWidgetNew left;
    // A second widget shows that the pause is shared: its press is held back by the first one's
    // refresh.
    LeftToolWidgetNew other;
    QSignalSpy refreshed(&left, &LeftToolWidgetNew::refreshMsg);
    QSignalSpy otherRefreshed(&other, &LeftToolWidgetNew::refreshMsg);
    QSignalSpy back(&left, &LeftToolWidgetNew::backMsg);
    // The wait below presses again at each poll until one press gets through, so it ends with
    // exactly one refresh recorded and a fresh pause running.
    auto *fresh = left.findChild<CustomButton *>(QStringLiteral("fresh_pb"));
    // An earlier press in this process may still hold the pause.
    QTRY_VERIFY_WITH_TIMEOUT((fresh->click(), refreshed.count() == 1), 2500);
    fresh->click();
    other.findChild<CustomButton *>(QStringLiteral("fresh_pb"))->click();
    QCOMPARE(refreshed.count(), 1);
    QCOMPARE(otherRefreshed.count(), 0);
    QCOMPARE(fresh->shortcut(), QKeySequence(Qt::CTRL + Qt::Key_R));
    // The back button is not held by the pause.
    left.findChild<CustomButton *>(QStringLiteral("back_pb"))->click();
    QCOMPARE(back.count(), 1);
}

void TitleToolsTest::placerAdoptsShowsAndReleasesPopups()
{
    QWidget window;
    auto *stack = new QWidget(&window);
    // The stack's position is the origin for popups: an offset of (120, -8) from (0, 74) gives
    // (120, 66) in the window.
    stack->setGeometry(0, 74, 800, 400);
    AdjustSearchWidget placer;
    placer.setDependWidget(stack, stack->pos());
    QCOMPARE(placer.setWidget(nullptr, QPoint()), -1LL);
    auto *popup = new QWidget;
    const qlonglong id = placer.setWidget(popup, QPoint(120, -8));
    QVERIFY(id != -1);
    QCOMPARE(popup->parentWidget(), &window);
    QCOMPARE(popup->pos(), QPoint(120, 66));
    QVERIFY(!popup->isHidden());
    QCOMPARE(placer.getWidget(id), popup);
    // An adjust type of 2 leaves the popup where it is, although a new point is passed.
    placer.adjustLogic(static_cast<AdjustSearchWidget::AdjustType>(2), id, QPoint(5, 5));
    QCOMPARE(popup->pos(), QPoint(120, 66));
    // An id that was not handed out closes nothing.
    placer.closeWidget(id + 1);
    QCOMPARE(popup->parentWidget(), &window);
    placer.closeWidget(id);
    // Closing by id takes the popup out of the window without deleting it, so the window will not
    // destroy it and the test has to.
    QVERIFY(!popup->parentWidget());
    QVERIFY(!placer.getWidget(id));
    delete popup;

    WorkbenchWidgetLayerManager *layers = WorkbenchWidgetLayerManager::getInstance();
    QCOMPARE(layers, WorkbenchWidgetLayerManager::getInstance());
    // The manager is a singleton, so the former entry is put back below; otherwise it would keep a
    // pointer to `placer`, which ends with this test.
    AdjustSearchWidget *before
        = layers->getWidgetHandle(WorkbenchWidgetLayerManager::WorkbenchMainWindow);
    layers->registManagerObj(WorkbenchWidgetLayerManager::WorkbenchMainWindow, &placer);
    QCOMPARE(layers->getWidgetHandle(WorkbenchWidgetLayerManager::WorkbenchMainWindow), &placer);
    layers->registManagerObj(WorkbenchWidgetLayerManager::WorkbenchMainWindow, before);
}

TORAVI_TEST_CLASS(TitleToolsTest)
#include "TitleToolsTest.moc"
