#include "tests/support/TestSupport.h"

#include "FakeMarket.h"
#include "LegacyLoginFixture.h"
#include "app/CommonData.h"
#include "legacyui/frame/LeftToolWidget.h"
#include "legacyui/frame/RightToolWidget.h"
#include "legacyui/frame/SearchLineEdit.h"
#include "legacyui/frame/SearchWidget.h"
#include "message/MsgCenterProc.h"
#include "net/Url.h"
#include "services/WindowManager.h"

#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

namespace {
void setShopAccount()
{
    userinfo_t info;
    info.userName = QStringLiteral("demo");
    info.accountName = QStringLiteral("demo");
    info.roleType = QStringLiteral("01");
    info.supplierType = QStringLiteral("C");
    CommonData::getInstance()->setUserInfo(info);
}

QPushButton *button(QWidget *row, const char *name)
{
    return row->findChild<QPushButton *>(QString::fromLatin1(name));
}

QString currentModule()
{
    QSettings module(CommonData::getInstance()->commonDir() + QStringLiteral("/module_id.ini"),
                     QSettings::IniFormat);
    return module.value(QStringLiteral("dpRecord/curMuduleId")).toString();
}
} // namespace

// The other front end's tool row: navigation buttons, the search field and the entry buttons.
class ToolRowTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void navigationButtonsEmitAndRefreshPauses();
    void searchFieldIsTheHomePageSearch();
    void badgesFollowTheUnreadCounts_data();
    void badgesFollowTheUnreadCounts();
    void failedOrForeignCountsChangeNothing();
    void entryButtonsAskForTheirPages();
    void disabledMessageCenterDoesNothing();
    void enablingTheMessageCenterQueriesTheCount();
    void messagingClientIsAskedOnceInThreeSeconds();
};

void ToolRowTest::initTestCase()
{
    legacyMarket();
    setShopAccount();
}

void ToolRowTest::navigationButtonsEmitAndRefreshPauses()
{
    LeftToolWidget row;
    QCOMPARE(row.objectName(), QStringLiteral("LeftToolWidget"));
    QSignalSpy back(&row, &LeftToolWidget::backMsg);
    QSignalSpy forward(&row, &LeftToolWidget::forwardMsg);
    QSignalSpy refresh(&row, &LeftToolWidget::refreshMsg);
    QTest::mouseClick(button(&row, "back_pb"), Qt::LeftButton);
    QCOMPARE(back.count(), 1);
    QCOMPARE(currentModule(), QStringLiteral("back_pb"));
    QTest::mouseClick(button(&row, "forward_pb"), Qt::LeftButton);
    QCOMPARE(forward.count(), 1);
    QCOMPARE(currentModule(), QStringLiteral("forward_pb"));
    QCOMPARE(button(&row, "fresh_pb")->shortcut(), QKeySequence(Qt::Key_F5));
    // The first refresh goes through; one right after it is dropped, also from a second row.
    QTest::mouseClick(button(&row, "fresh_pb"), Qt::LeftButton);
    QCOMPARE(refresh.count(), 1);
    QCOMPARE(currentModule(), QStringLiteral("fresh_pb"));
    QTest::mouseClick(button(&row, "fresh_pb"), Qt::LeftButton);
    LeftToolWidget other;
    QSignalSpy otherRefresh(&other, &LeftToolWidget::refreshMsg);
    QTest::mouseClick(button(&other, "fresh_pb"), Qt::LeftButton);
    QCOMPARE(refresh.count(), 1);
    QCOMPARE(otherRefresh.count(), 0);
}

void ToolRowTest::searchFieldIsTheHomePageSearch()
{
    SearchWidget search;
    auto *field = search.findChild<SearchLineEdit *>(QStringLiteral("lineEdit"));
    QVERIFY(field);
    QCOMPARE(search.lineEdit(), field);
    QVERIFY(field->text().isEmpty());
    QCOMPARE(field->property("homePageSearch").toString(), QStringLiteral("hps"));
    QCOMPARE(field->contextMenuPolicy(), Qt::NoContextMenu);
    QCOMPARE(field->focusPolicy(), Qt::ClickFocus);
    QVERIFY(button(&search, "pushButton")->isFlat());
}

void ToolRowTest::badgesFollowTheUnreadCounts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<qlonglong>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 1 << 0LL << QString();
    QTest::newRow("negative") << 1 << -3LL << QString();
    QTest::newRow("one") << 1 << 1LL << QStringLiteral("1");
    QTest::newRow("99") << 1 << 99LL << QStringLiteral("99");
    QTest::newRow("100") << 1 << 100LL << QStringLiteral("99+");
    QTest::newRow("12345") << 1 << 12345LL << QStringLiteral("99+");
    QTest::newRow("messaging client") << 0 << 7LL << QStringLiteral("7");
}

void ToolRowTest::badgesFollowTheUnreadCounts()
{
    QFETCH(int, type);
    QFETCH(qlonglong, count);
    QFETCH(QString, text);
    RightToolWidget row;
    row.show();
    auto *badge = row.findChild<QLabel *>(
        QString::fromLatin1(type == 0 ? "mq_msg_num_lbl" : "qx_msg_num_lbl"));
    QVERIFY(badge);
    QVERIFY(!badge->isVisible());
    QSignalSpy told(&row, &RightToolWidget::msgNum);
    // The message center's count arrives as its own query's answer.
    emit MsgCenterProc::getInstance()->msgNumResult(1, type, count);
    QCOMPARE(badge->isVisible(), !text.isEmpty());
    if (!text.isEmpty())
        QCOMPARE(badge->text(), text);
    QCOMPARE(told.count(), 1);
    QCOMPARE(told.at(0).at(0).toInt(), type);
    QCOMPARE(told.at(0).at(1).toString(), text);
}

void ToolRowTest::failedOrForeignCountsChangeNothing()
{
    RightToolWidget row;
    row.show();
    auto *badge = row.findChild<QLabel *>(QStringLiteral("qx_msg_num_lbl"));
    row.msgNumResult(1, 1, 5);
    QCOMPARE(badge->text(), QStringLiteral("5"));
    QSignalSpy told(&row, &RightToolWidget::msgNum);
    emit MsgCenterProc::getInstance()->msgNumResult(0, 1, 0);
    QCOMPARE(told.count(), 0);
    QVERIFY(badge->isVisible());
    QCOMPARE(badge->text(), QStringLiteral("5"));
    // A recalculated count comes queued, after the emitter's work.
    emit MsgCenterProc::getInstance()->signalUpdateUnreadNum(1, 1, 150, true);
    QCOMPARE(badge->text(), QStringLiteral("5"));
    QTRY_COMPARE(badge->text(), QStringLiteral("99+"));
    // Another type is told on but shows no badge.
    told.clear();
    row.msgNumResult(1, 4, 3);
    QCOMPARE(told.count(), 1);
    QCOMPARE(badge->text(), QStringLiteral("99+"));
}

void ToolRowTest::entryButtonsAskForTheirPages()
{
    RightToolWidget row;
    QSignalSpy pages(&row, &RightToolWidget::addTabPage);
    QTest::mouseClick(button(&row, "app_center_pb"), Qt::LeftButton);
    QTest::mouseClick(button(&row, "service_market_pb"), Qt::LeftButton);
    QCOMPARE(pages.count(), 2);
    QCOMPARE(pages.at(0).at(0).value<pageType>(), PageAppCenter);
    QCOMPARE(pages.at(0).at(1).toString(), QStringLiteral("应用中心"));
    QCOMPARE(pages.at(1).at(0).value<pageType>(), PageWeb);
    QCOMPARE(pages.at(1).at(1).toString(), Url::serviceMarket());
    QCOMPARE(currentModule(), QStringLiteral("service_market_pb"));
    for (const char *name : {"mirelo_pb", "msg_center_pb", "app_center_pb", "service_market_pb"})
        QVERIFY2(!button(&row, name)->icon().isNull(), name);
}

void ToolRowTest::disabledMessageCenterDoesNothing()
{
    RightToolWidget row;
    row.setModuleDisabled(7, true);
    for (const char *name : {"mirelo_pb", "msg_center_pb", "app_center_pb"})
        QVERIFY2(!button(&row, name)->isEnabled(), name);
    QVERIFY(button(&row, "service_market_pb")->isEnabled());
    QVERIFY(!WindowManager::getInstance()->findWindowName(QStringLiteral("MessageCenterWindow")));
    // Also when the click arrives some other way.
    row.on_msg_center_pb_clicked();
    QVERIFY(!WindowManager::getInstance()->findWindowName(QStringLiteral("MessageCenterWindow")));
    QSignalSpy pages(&row, &RightToolWidget::addTabPage);
    QTest::mouseClick(button(&row, "app_center_pb"), Qt::LeftButton);
    QCOMPARE(pages.count(), 0);
}

void ToolRowTest::enablingTheMessageCenterQueriesTheCount()
{
    FakeMarket &fake = legacyMarket();
    const QString countPath
        = FakeMarket::routerPath(QStringLiteral("vesmor.custom.messagetype.query"));
    const int before = fake.requestCount(countPath);
    RightToolWidget row;
    row.setModuleDisabled(7, false);
    QVERIFY(fake.waitForRequests(countPath, before + 1, 20000));
    QVERIFY(button(&row, "msg_center_pb")->isEnabled());
    QTest::mouseClick(button(&row, "msg_center_pb"), Qt::LeftButton);
    QWidget *center
        = WindowManager::getInstance()->findWindowName(QStringLiteral("MessageCenterWindow"));
    QVERIFY(center);
    QVERIFY(center->isVisible());
    QCOMPARE(currentModule(), QStringLiteral("msg_center_pb"));
    delete center;
}

void ToolRowTest::messagingClientIsAskedOnceInThreeSeconds()
{
    RightToolWidget row;
    QSignalSpy asked(&row, &RightToolWidget::needMirelo);
    QTest::mouseClick(button(&row, "mirelo_pb"), Qt::LeftButton);
    QTest::mouseClick(button(&row, "mirelo_pb"), Qt::LeftButton);
    RightToolWidget other;
    QSignalSpy otherAsked(&other, &RightToolWidget::needMirelo);
    QTest::mouseClick(button(&other, "mirelo_pb"), Qt::LeftButton);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(otherAsked.count(), 0);
    QCOMPARE(currentModule(), QStringLiteral("mirelo_pb"));
}

TORAVI_TEST_CLASS(ToolRowTest)
#include "ToolRowTest.moc"
