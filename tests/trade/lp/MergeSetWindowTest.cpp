/*
 * Opens the merge settings window, answers it with mouse or keyboard, and checks three places for
 * the effect: the stored switch in the user's ini file, the signalMergeOrder signal and the
 * requests that reach the fake marketplace. The window deletes itself when it closes, so the tests
 * hold it in a QPointer and wait for that to become null before they look. init() removes the
 * stored switch and clears the request log, which lets each test count from zero and tell "never
 * stored" from "stored as false".
 */
#include "trade/kit/MergeSetWindow.h"
#include "ApiServerFixture.h"
#include "HomeRoutes.h"
#include "LpListFixture.h"
#include "app/CommonData.h"
#include "app/ControlManagerClass.h"
#include "services/WindowManager.h"
#include "tests/support/TestSupport.h"
#include "trade/manager/LpTradeManagerHeadView.h"
#include "trade/manager/LpTradeManagerTableModel.h"
#include "trade/manager/LpTradeManagerTableview.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace LpListFixture;

namespace {

// The name under which WindowManager finds the window; its objectName is a different one.
const char kWindowName[] = "TradeMergeSetWindow";

QPointer<MergeSetWindow> openWindow()
{
    auto *window = new MergeSetWindow(QLatin1String(kWindowName));
    window->show();
    return window;
}

// Gives null for an unknown name or a wrong type, and the callers use the result unchecked, so the
// names must match the window's widgets.
template<typename T> T *child(QWidget *window, const char *name)
{
    return window->findChild<T *>(QLatin1String(name));
}

QString settingsFile()
{
    return CommonData::getInstance()->getCurUserDir() + QStringLiteral("/PageInfo/commoninfo.ini");
}

// Reads the file directly, not through MergeSetWindow. The result is an invalid QVariant when the
// key is missing, which a plain bool could not express.
QVariant storedSwitch()
{
    return QSettings(settingsFile(), QSettings::IniFormat)
        .value(QStringLiteral("TradeMergeSet/merge"));
}

void forgetSwitch()
{
    // The removal is written out at the latest when this object is destroyed at the end of the
    // function.
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.remove(QStringLiteral("TradeMergeSet"));
}

} // namespace

// "合并设置" as the merchant uses it: what it shows, what saving stores and whom it tells, and
// that every way out but saving asks for the rules again.
class MergeSetWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepare(); }
    void init();
    void cleanup();

    void storedSwitchReads_data();
    void storedSwitchReads();
    void showsTheStoredChoiceAndTheRules();
    void savingTheSameChoiceStoresAndTellsNothing();
    void switchingOnRegroupsAPaidList_data();
    void switchingOnRegroupsAPaidList();
    void everyWayOutButSavingAsksForTheRules_data();
    void everyWayOutButSavingAsksForTheRules();
    void openerRunsOneWindowAtATime();
};

void MergeSetWindowTest::init()
{
    forgetSwitch();
    QVERIFY(setRules(receiverRules()));
    // Comes last, so that the requests counted in a test are those made after the setup.
    ApiServerFixture::get().market.clearRequests();
}

void MergeSetWindowTest::cleanup()
{
    // A failed check leaves its test function at once and can leave the window open; the next test
    // would then find it by name.
    if (QWidget *left = WindowManager::getInstance()->findWindowName(QLatin1String(kWindowName)))
        delete left;
    forgetSwitch();
}

void MergeSetWindowTest::storedSwitchReads_data()
{
    QTest::addColumn<QString>("stored"); // "-": no key
    QTest::addColumn<bool>("merge");
    QTest::newRow("missing") << "-" << false;
    QTest::newRow("true") << "true" << true;
    QTest::newRow("false") << "false" << false;
    // QVariant::toBool() would turn this text into true, so the row shows that the switch accepts
    // less than that conversion does.
    QTest::newRow("not a bool") << "yes please" << false;
}

void MergeSetWindowTest::storedSwitchReads()
{
    QFETCH(QString, stored);
    QFETCH(bool, merge);
    // The inner scope ends the life of settings, and so writes the value, before the switch is
    // read.
    if (stored != QLatin1String("-")) {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("TradeMergeSet/merge"), stored);
    }
    QCOMPARE(MergeSetWindow::IsMergeOrder(), merge);
    // Storing the opposite has to work from every start. "yes please", for example, reads as
    // false, is overwritten with true and then reads as true.
    QVERIFY(MergeSetWindow::setMergeOrder(!merge));
    QCOMPARE(MergeSetWindow::IsMergeOrder(), !merge);
}

void MergeSetWindowTest::showsTheStoredChoiceAndTheRules()
{
    // Given with mobphonenum first, while customername comes first by key; the tip text below must
    // list the names by key.
    QVERIFY(setRules(QJsonObject {{QStringLiteral("mobphonenum"), QStringLiteral("收件人手机")},
                                  {QStringLiteral("customername"), QStringLiteral("收件人姓名")}}));
    QPointer<MergeSetWindow> window = openWindow();
    QCOMPARE(window->objectName(), QStringLiteral("MergeSetWindow"));
    QCOMPARE(window->windowTitle(), QStringLiteral("合并设置"));
    QCOMPARE(child<QLabel>(window, "titleLabel")->text(), QStringLiteral("合并设置"));
    QCOMPARE(window->width(), 366);
    // With nothing stored the window offers "no".
    QVERIFY(child<QRadioButton>(window, "noBtn")->isChecked());
    QVERIFY(!child<QRadioButton>(window, "okBtn")->isChecked());
    // The names in the rules' key order.
    QCOMPARE(child<QLabel>(window, "tiplabel")->text(),
             QStringLiteral("合并规则：订单列表中，收件人姓名、收件人手机相同的订单合并在一起"
                            "展示，可用于合并发货"));
    delete window;

    MergeSetWindow::setMergeOrder(true);
    window = openWindow();
    QVERIFY(child<QRadioButton>(window, "okBtn")->isChecked());
    delete window;
}

void MergeSetWindowTest::savingTheSameChoiceStoresAndTellsNothing()
{
    QSignalSpy notified(ControlManagerClass::getInstance(), &ControlManagerClass::signalMergeOrder);
    QPointer<MergeSetWindow> window = openWindow();
    QTest::mouseClick(child<QPushButton>(window, "saveBtn"), Qt::LeftButton);
    QTRY_VERIFY(window.isNull());
    // Not even false was written: an unchanged choice leaves the file without the key.
    QVERIFY(!storedSwitch().isValid());
    QCOMPARE(notified.count(), 0);
    // A request that must not happen cannot be waited for, so a late one gets 100 ms to show up.
    QTest::qWait(100);
    QCOMPARE(ApiServerFixture::get().market.requestCount(HomeRoutes::mergePath), 0);
}

// Only a category limited to a paid status regroups. "All orders" stores the switch and sends the
// signal as well, but the list stays paged.
void MergeSetWindowTest::switchingOnRegroupsAPaidList_data()
{
    QTest::addColumn<QStringList>("category");
    QTest::addColumn<bool>("regrouped");
    QTest::newRow("awaiting shipment") << QStringList {"10,21", "", ""} << true;
    QTest::newRow("shipped") << QStringList {"20", "", ""} << true;
    QTest::newRow("all orders") << QStringList {"", "", ""} << false;
}

void MergeSetWindowTest::switchingOnRegroupsAPaidList()
{
    QFETCH(QStringList, category);
    QFETCH(bool, regrouped);
    QVector<OrderFixture::Order> orders = receiverOrders(25);
    // left(2) takes the first status of the category: "10,21" gives "10" and "20" gives "20". For
    // "all orders" each order gets "10", so there the category and not the orders keeps the list
    // ungrouped.
    for (OrderFixture::Order &o : orders)
        o.status = category.at(0).isEmpty() ? QStringLiteral("10") : category.at(0).left(2);
    QVERIFY(useOrders(orders));
    LpTradeManagerTableview list;
    list.resize(1200, 500);
    list.show();
    list.orderStatusSelect(category);
    LpTradeManagerTableModel *model = list.tableModel();
    QCOMPARE(model->rowCount(), 20);
    // Set so that the check after saving shows it being cleared, which happens even where the list
    // is not regrouped.
    list.frozenHeader()->setChecked(true);

    QSignalSpy notified(ControlManagerClass::getInstance(), &ControlManagerClass::signalMergeOrder);
    QPointer<MergeSetWindow> window = openWindow();
    QTest::mouseClick(child<QRadioButton>(window, "okBtn"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(window, "saveBtn"), Qt::LeftButton);
    QTRY_VERIFY(window.isNull());
    QCOMPARE(storedSwitch().toBool(), true);
    QVERIFY(MergeSetWindow::IsMergeOrder());
    QCOMPARE(notified.count(), 1);
    QCOMPARE(notified.first().first().toBool(), true);
    QVERIFY(!list.frozenHeader()->checked());
    if (regrouped) {
        // All 25 orders without paging, in 22 groups: one of three, one of two and 20 single
        // orders.
        QCOMPARE(model->rowCount(), 25);
        QCOMPARE(model->groups.size(), 22);
        QCOMPARE(model->groups.first().size(), 3);
    } else {
        QCOMPARE(model->rowCount(), 20);
        QCOMPARE(model->groups.size(), 20);
    }
}

// The first two values name the button to click; "escape" stands for the key.
void MergeSetWindowTest::everyWayOutButSavingAsksForTheRules_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("取消") << "cancelBtn";
    QTest::newRow("close button") << "sysClose";
    QTest::newRow("Escape") << "escape";
}

void MergeSetWindowTest::everyWayOutButSavingAsksForTheRules()
{
    QFETCH(QString, way);
    FakeMarket &market = ApiServerFixture::get().market;
    QSignalSpy notified(ControlManagerClass::getInstance(), &ControlManagerClass::signalMergeOrder);
    QPointer<MergeSetWindow> window = openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // A changed choice that is not saved.
    QTest::mouseClick(child<QRadioButton>(window, "okBtn"), Qt::LeftButton);
    if (way == QLatin1String("escape"))
        QTest::keyClick(window, Qt::Key_Escape);
    else
        QTest::mouseClick(child<QPushButton>(window, qPrintable(way)), Qt::LeftButton);
    QTRY_VERIFY(window.isNull());
    QVERIFY(market.waitForRequests(HomeRoutes::mergePath));
    // Exactly one request per closing; waiting alone would also pass with two.
    QCOMPARE(market.requestCount(HomeRoutes::mergePath), 1);
    QVERIFY(!storedSwitch().isValid());
    QCOMPARE(notified.count(), 0);
}

void MergeSetWindowTest::openerRunsOneWindowAtATime()
{
    WindowManager *manager = WindowManager::getInstance();
    // The manager opens the window through this function, so it has to be set before the first
    // call.
    manager->setTradeMergeOrderOpener(&MergeSetWindow::openWindow);
    int windows = 0;
    bool modal = false;
    // Queued first because the outer call below returns only when the window has closed;
    // everything about the open window is gathered in here and compared afterwards.
    QTimer::singleShot(0, [&] {
        // A second call brings the running window forward instead of opening another one.
        manager->openTradeMergeOrderWindow();
        QWidget *open = manager->findWindowName(QLatin1String(kWindowName));
        const QWidgetList tops = QApplication::topLevelWidgets();
        // Counts visible windows of the type instead of asking the manager, which looks up one by
        // name and would not reveal a second.
        windows = int(std::count_if(tops.cbegin(), tops.cend(), [](QWidget *w) {
            return qobject_cast<MergeSetWindow *>(w) && w->isVisible();
        }));
        modal = open && open->isModal();
        // Ends the outer call. The null check keeps a missing window from being clicked; windows
        // then stays 0 and the test fails below.
        if (open)
            QTest::mouseClick(child<QPushButton>(open, "cancelBtn"), Qt::LeftButton);
    });
    manager->openTradeMergeOrderWindow();
    QCOMPARE(windows, 1);
    QVERIFY(modal);
    QTRY_VERIFY(!manager->findWindowName(QLatin1String(kWindowName)));
    // The manager is shared by the whole process, so the opener must not stay set for tests that
    // follow.
    manager->setTradeMergeOrderOpener(nullptr);
}

TORAVI_TEST_CLASS(MergeSetWindowTest)
#include "MergeSetWindowTest.moc"
