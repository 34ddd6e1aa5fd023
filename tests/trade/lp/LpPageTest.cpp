/*
 * Runs the whole trade manager page against the fake marketplace: log in, let the page fetch its
 * merge rules and finish its first update, switch the merged view on through the settings window,
 * and read the regrouped list. The steps depend on this order, since an update still running would
 * change the list under the checks. The login is done once for the class, while windows and the
 * merge switch are put back after each test.
 */
#include "ApiServerFixture.h"
#include "HomeRoutes.h"
#include "LpListFixture.h"
#include "LpLoginFixture.h"
#include "TradePageFixture.h"
#include "app/CommonData.h"
#include "services/WindowManager.h"
#include "tests/support/TestSupport.h"
#include "trade/data/TradeMergeRules.h"
#include "trade/data/TransactioApi.h"
#include "trade/manager/BusinessManagerWidget.h"
#include "trade/manager/LpTradeManagerTableModel.h"
#include "trade/manager/LpTradeManagerTableview.h"
#include "trade/manager/TradeManageWindow.h"
#include "trade/manager/TradeManagerFunctionWidget.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace LpListFixture;

// The LP account of the fake marketplace, logged in for real, on the trade manager page: its
// own list and bar, and the merged view set in "合并设置".
class LpPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void lpAccountGroupsItsOrdersByTheMergeRules();
};

void LpPageTest::initTestCase()
{
    // The page chooses its list by the logged-in account, so this has to come before any page is
    // built.
    QVERIFY(LpLoginFixture::logInAsLpMerchant());
}

void LpPageTest::cleanup()
{
    TradePageFixture::closeLeftovers();
    setMergeSwitch(false);
}

void LpPageTest::lpAccountGroupsItsOrdersByTheMergeRules()
{
    // Other rules first, so that the page's own query is seen to bring the fake's.
    QVERIFY(setRules(QJsonObject {{QStringLiteral("zipcode"), QStringLiteral("邮编")}}));
    TradePageFixture::useOrders(receiverOrders(25), TradePageFixture::at(-60));
    TradeManageWindow page;
    page.resize(1400, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *bar = qobject_cast<TradeManagerFunctionWidget *>(page.functionBar());
    QVERIFY(bar);
    LpTradeManagerTableview *list = page.orderList()->lpTable();
    QVERIFY(list);
    QVERIFY(list->isVisible());
    // For this account the page has the LP table and no regular one.
    QVERIFY(!page.orderList()->regularTable());
    // The whole key list is compared, so the wait ends only when the three fetched rules are there
    // and the zipcode rule set above is gone.
    QVERIFY(TestSupport::waitUntil([] {
        return TradeMergeRules::getInstance()->getTradeMergeRulesMap().keys()
            == QStringList({"customerAddress", "customername", "mobphonenum"});
    }));
    // The page's first update ends before the merchant turns to the settings.
    QVERIFY(TestSupport::waitUntil(
        [list] {
            return !TransactioApi::getInstance()->isDownloading() && !list->tableModel()->isBusy();
        },
        20000));
    LpTradeManagerTableModel *model = list->tableModel();
    // One page of the 25 orders. With the switch off each order is a group of its own, hence 20
    // groups for 20 rows.
    QCOMPARE(model->rowCount(), 20);
    QCOMPARE(model->groups.size(), 20);

    QPushButton *combine = bar->findChild<QPushButton *>(QStringLiteral("pushButton_4"));
    QVERIFY(combine);
    QCOMPARE(combine->text(), QStringLiteral("合并视图"));
    bool answered = false;
    // Queued before the click because the click returns only after the settings window has closed;
    // the window has to be answered from inside that call.
    QTimer::singleShot(0, [&answered] {
        QWidget *window
            = WindowManager::getInstance()->findWindowName(QStringLiteral("TradeMergeSetWindow"));
        // Without a window answered stays false, and the test fails at the check after the click
        // instead of using a null pointer here.
        if (!window)
            return;
        QTest::mouseClick(window->findChild<QRadioButton *>(QStringLiteral("okBtn")),
                          Qt::LeftButton);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("saveBtn")),
                          Qt::LeftButton);
        answered = true;
    });
    QTest::mouseClick(combine, Qt::LeftButton);
    QVERIFY(answered);

    // Every paid order at once, the orders of one receiver together.
    QCOMPARE(model->rowCount(), 25);
    // L01 to L03 share a receiver, and so do L05 and L06: 25 orders less 2 less 1 make 22 groups.
    QCOMPARE(model->groups.size(), 22);
    QStringList first;
    for (const basicOrderInfo &order : model->groups.at(0))
        first.append(order.orderCode);
    QCOMPARE(first, (QStringList {code(1), code(2), code(3)}));
    QCOMPARE(model->groups.at(2).size(), 2);
    // Column 1 numbers the groups, on their first row only. Rows 0 to 2 are group 1, row 3 is
    // group 2, and row 4 starts group 3; row 5 belongs to group 3 too and stays empty.
    QCOMPARE(model->data(model->index(4, 1)), QVariant(3));
    QVERIFY(!model->data(model->index(5, 1)).isValid());
}

TORAVI_TEST_CLASS(LpPageTest)
#include "LpPageTest.moc"
