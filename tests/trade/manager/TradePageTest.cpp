/*
 * Builds a real TradeManageWindow over a stored order file and the fake marketplace, and checks
 * what it opens first, how its parts are laid out and how they answer one another. The state has
 * to be set before the page is built: init empties the store, useOrders then gives the orders and
 * the end of the last run, and the choice between download dialog and time query falls during
 * construction. Later steps enter through mouse clicks or by emitting signals of the tree and the
 * list, and results are read from widgets found by object name. The window manager, the order API,
 * the openers and the fake market outlive a single test, so cleanup closes what was left open and
 * a test that changes shared settings restores them itself.
 */
#include "ApiServerFixture.h"
#include "TradePageFixture.h"
#include "app/ControlManagerClass.h"
#include "net/RequestTimeLimit.h"
#include "services/WindowManager.h"
#include "tests/support/TestSupport.h"
#include "trade/data/TransactioApi.h"
#include "trade/detail/TradeBasicWidget.h"
#include "trade/detail/TradeInfoWidget.h"
#include "trade/detail/TradeTabWidget.h"
#include "trade/manager/BusinessManagerWidget.h"
#include "trade/manager/TradeFullDownLoadWindow.h"
#include "trade/manager/BusinessManagerTableView.h"
#include "trade/manager/TradeBottomInfoWidget.h"
#include "trade/manager/TradeManageWindow.h"
#include "trade/manager/TradeManagerOpeners.h"
#include "trade/manager/TradeManagerFunctionWidget.h"
#include "trade/manager/TradeManagerLeftSet.h"
#include "trade/manager/c_TradeManagerFunctionWidget.h"
#include "trade/manager/fullDownloadBackgroudWidget.h"
#include "widgets/controls/CSplitter.h"
#include "widgets/controls/CommodityManagerMenu.h"
#include "widgets/controls/QClickLabel.h"
#include "widgets/dialogs/CommonTipsWindow.h"

#include <QAction>
#include <QDateTime>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>

#include <memory>

using namespace TradePageFixture;

namespace {
// The time query's path in the form the fake market counts it by, as requestCount and
// waitForRequests take it.
QString timeQuery()
{
    return OrderRoutes::received(OrderRoutes::timeQueryPath);
}

// Finds the open overlay by its registered window name. It is null when none is registered or the
// widget is of another type, so tests use it both as the "is it open" check and to reach the
// dialog.
fullDownloadBackgroudWidget *overlay()
{
    return qobject_cast<fullDownloadBackgroudWidget *>(WindowManager::getInstance()->findWindowName(
        QLatin1String(fullDownloadBackgroudWidget::windowName)));
}

// The first five standard orders, enough for a list that is not empty.
QVector<OrderFixture::Order> someOrders()
{
    QVector<OrderFixture::Order> orders = OrderFixture::standardOrders();
    orders.resize(5);
    return orders;
}
} // namespace

// The page as the page container builds it: what it opens first, how its parts are laid out.
class TradePageTest : public QObject
{
    Q_OBJECT

private slots:
    // The default argument also clears the merchant type, so a type chosen by an earlier test does
    // not reach the next one.
    void init() { freshStore(); }
    // Qt Test runs this after a failed test too, so an overlay left behind is not found by
    // overlay() in the next test.
    void cleanup() { closeLeftovers(); }

    // The age limit is bracketed from both sides. Seven days are 604800 seconds: the row of 604860
    // must open the dialog, the row of 601200 must not.
    void openingDecision_data()
    {
        QTest::addColumn<bool>("orders");
        QTest::addColumn<qint64>("runEndedSecondsAgo"); // 0: no finished run
        QTest::addColumn<bool>("dialog");
        // The run here is only an hour old, so the dialog can come from nothing but the missing
        // orders.
        QTest::newRow("empty store") << false << qint64(3600) << true;
        QTest::newRow("run ended 7 days and 1 minute ago")
            << true << qint64(7 * 86400 + 60) << true;
        QTest::newRow("run ended 6 days 23 hours ago")
            << true << qint64(6 * 86400 + 23 * 3600) << false;
        // The 0 is turned into an empty run end below, which stores no finished run at all; the
        // orders alone must not keep the dialog away.
        QTest::newRow("orders but no finished run") << true << qint64(0) << true;
    }
    // The page does one of two things: it opens the dialog and sends no time query, or it opens no
    // dialog and sends one.
    void openingDecision()
    {
        QFETCH(bool, orders);
        QFETCH(qint64, runEndedSecondsAgo);
        QFETCH(bool, dialog);
        // The age is negated because at() counts forward from now: 3600 seconds ago is at(-3600).
        useOrders(orders ? someOrders() : QVector<OrderFixture::Order>(),
                  runEndedSecondsAgo ? at(-runEndedSecondsAgo) : QString());
        FakeMarket &market = ApiServerFixture::get().market;
        QWidget host;
        // The host owns the page and deletes it at the end of the test. Neither is shown, and
        // overlay() is asked right after this line, so the dialog must be there once the
        // constructor returns.
        auto *page = new TradeManageWindow(&host);
        if (dialog) {
            QVERIFY(overlay());
            QCOMPARE(overlay()->parentWidget(), page);
            // Opened at the page's start it cannot be dismissed by "关闭".
            QVERIFY(overlay()->dialog()->getCancelBtnPointer()->isHidden());
            // Gives queued work a pass first; without it a count of zero could just mean that the
            // request had not been sent yet.
            QApplication::processEvents();
            QCOMPARE(market.requestCount(timeQuery()), 0);
        } else {
            QVERIFY(!overlay());
            QVERIFY(market.waitForRequests(timeQuery()));
        }
    }

    // The first download's dialog may be closed by its round button; the empty list then says
    // how to download, and stops saying it once orders are stored.
    void closedFirstDownloadLeavesTheRoadOnTheEmptyList()
    {
        QWidget host;
        host.resize(1300, 800);
        auto *page = new TradeManageWindow(&host);
        page->resize(1300, 800);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // A QPointer, since closing deletes the overlay: the wait below ends when the pointer
        // turns null.
        QPointer<fullDownloadBackgroudWidget> shown = overlay();
        QVERIFY(shown);
        auto *close
            = shown->dialog()->findChild<QPushButton *>(QStringLiteral("mac_FunctionBtn_close"));
        QVERIFY(close && close->isVisible());
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_VERIFY(!shown);

        auto *hint = page->findChild<QLabel *>(QStringLiteral("label_noOrders"));
        QVERIFY(hint);
        // isVisible() is true only when every parent is shown as well, which is why the host was
        // shown and exposed before.
        QTRY_VERIFY(hint->isVisible());
        QVERIFY(hint->text().contains(QStringLiteral("“更新订单”")));
        QVERIFY(hint->text().contains(QStringLiteral("“下载全量订单”")));
        // The hint names the real road: the sync menu holds that entry.
        QStringList entries;
        for (QAction *action : page->leftSet()->updateMenu()->actions())
            entries.append(action->text());
        QVERIFY(entries.contains(QStringLiteral("下载全量订单")));
        const QRect list = page->findChild<BusinessManagerWidget *>()->rect();
        QVERIFY(hint->width() > 0 && hint->width() <= list.width());

        // Swapping the order file tells the page nothing. The signal emitted next stands in for
        // the end of a download and makes the page look at the store again.
        useOrders(someOrders(), at(-3600));
        emit TransactioApi::getInstance()->dataFinished(1, 0);
        QTRY_VERIFY(!hint->isVisible());
    }

    // The store is empty after init, so building the page has already opened the first overlay.
    // Asking for another must leave that one in place; the children are counted too, because the
    // lookup by name returns a single window and would not show a second.
    void noSecondOverlayWhileOneIsOpen()
    {
        QWidget host;
        auto *page = new TradeManageWindow(&host);
        fullDownloadBackgroudWidget *first = overlay();
        QVERIFY(first);
        WindowManager::getInstance()->openTradeManagerFullDownloadWindow(page, false);
        QCOMPARE(overlay(), first);
        QCOMPARE(page->findChildren<fullDownloadBackgroudWidget *>().size(), 1);
    }

    // The match is exact and case-sensitive: "LP" gets one bar, while "lp", an empty type and any
    // other row get the other.
    void barFollowsMerchantType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("lp");
        QTest::newRow("LP") << QStringLiteral("LP") << true;
        QTest::newRow("lp") << QStringLiteral("lp") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("C") << QStringLiteral("C") << false;
    }
    void barFollowsMerchantType()
    {
        QFETCH(QString, type);
        QFETCH(bool, lp);
        // Must come before the page is built, as the bar is checked straight after construction.
        // useOrders follows, because freshStore empties the store.
        freshStore(type);
        useOrders(someOrders(), at(-60));
        TradeManageWindow page;
        // Both casts are checked, so a null bar or one of a third type fails whichever row is
        // running.
        QCOMPARE(bool(qobject_cast<TradeManagerFunctionWidget *>(page.functionBar())), lp);
        QCOMPARE(bool(qobject_cast<c_TradeManagerFunctionWidget *>(page.functionBar())), !lp);
        QCOMPARE(page.functionBar()->parentWidget()->objectName(), QStringLiteral("topwidget"));
        freshStore();
    }

    // Minimised means that the lower pane has exactly its minimum height of 49 and the bottom bar
    // is hidden. The first opened order then shares the height evenly and brings the bar out.
    void detailStartsMinimisedAndTheFirstOrderSplitsTheArea()
    {
        useOrders(someOrders(), at(-60));
        TradeManageWindow page;
        page.resize(1200, 800);
        page.show();
        // The splitter's sizes are read only after the page is on screen, when the layout has
        // given its parts their real heights.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QSplitter *splitter = page.splitter();
        QCOMPARE(splitter->widget(0), static_cast<QWidget *>(page.orderList()));
        QCOMPARE(splitter->widget(1), page.detailPane());
        QCOMPARE(splitter->sizes().at(1), page.detailPane()->minimumHeight());
        QCOMPARE(page.detailPane()->minimumHeight(), 49);
        QVERIFY(page.bottomBar()->isHidden());
        emit page.orderList()->orderCodeTriggered(OrderFixture::code(1));
        const QList<int> sizes = splitter->sizes();
        // One pixel of difference is allowed because an odd height cannot be halved: 701 becomes
        // 350 and 351.
        QVERIFY2(qAbs(sizes.at(0) - sizes.at(1)) <= 1, qPrintable(QString::number(sizes.at(0))));
        QVERIFY(!page.bottomBar()->isHidden());
    }

    // The pane may show an order only while the list above it can hold that order. The test walks
    // through a category with it, one without it and a search for another code.
    void detailFollowsTheListOutOfItsOrder()
    {
        useOrders(someOrders(), at(-60));
        const QString shown = OrderFixture::code(1);
        // The order server knows the order the merchant opens.
        ApiServerFixture::get().market.orders().book().add(QJsonObject {
            {QStringLiteral("orderCode"), shown},
            {QStringLiteral("orderTotalStatus"), QStringLiteral("10")},
            {QStringLiteral("saleTime"), OrderFixture::saleTime(1)},
            {QStringLiteral("orderDetail"),
             QJsonArray {QJsonObject {{QStringLiteral("orderCode"), shown},
                                      {QStringLiteral("orderLineStatus"), QStringLiteral("10")},
                                      {QStringLiteral("omsitemno"), shown + QStringLiteral("-1")},
                                      {QStringLiteral("productName"), QStringLiteral("甲")}}}}});
        TradeManageWindow page;
        page.resize(1200, 800);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto *pane = qobject_cast<TradeInfoWidget *>(page.detailPane());
        QVERIFY(pane);
        TradeManagerLeftSet *tree = page.leftSet();
        emit tree->orderStatusSelect({QStringLiteral("10,21"), QString(), QString()});
        emit page.orderList()->orderCodeTriggered(shown);
        // The detail arrives asynchronously, so the test waits until the pane has left its status
        // mode and the basic page is built. The checks after later tree signals do not wait: there
        // the pane must have changed by the time emit returns.
        QTRY_VERIFY_WITH_TIMEOUT(!pane->statusMode() && pane->basicPage()->isBuilt(), 10000);
        QTest::mouseClick(pane->tabWidget()->getmaxBtn(), Qt::LeftButton);
        pane->tabWidget()->setCurrentIndex(1);
        // Watches for the page being deleted: a pane that rebuilt itself for the same order would
        // show the same code but leave this pointer null.
        QPointer<QWidget> basic = pane->basicPage();
        // A category that still holds the order keeps it shown as it is.
        emit tree->orderStatusSelect({QString(), QString(), QString()});
        QCOMPARE(pane->currentOrderCode(), shown);
        QVERIFY(!pane->statusMode());
        QVERIFY(basic);
        // One without it leaves the pane empty: the list under it holds other orders.
        emit tree->orderStatusSelect({QStringLiteral("5"), QString(), QString()});
        QCOMPARE(pane->currentOrderCode(), QString());
        QVERIFY(pane->statusMode());
        // Emptying the pane must not throw the user back to the first tab; the tab chosen above
        // stays current.
        QCOMPARE(pane->tabWidget()->currentIndex(), 1);
        QVERIFY(pane->tabWidget()->currentWidget()->findChild<QLabel *>());
        bool noData = false;
        for (QLabel *label : pane->tabWidget()->currentWidget()->findChildren<QLabel *>())
            noData = noData || label->text().contains(QStringLiteral("暂无数据"));
        QVERIFY(noData);
        // So does a search that does not find it; opening an order shows it again.
        emit tree->orderStatusSelect({QStringLiteral("10,21"), QString(), QString()});
        // The selection of "5" emptied the pane, so the order has to be opened again before the
        // search can be seen to remove it.
        emit page.orderList()->orderCodeTriggered(shown);
        QTRY_VERIFY_WITH_TIMEOUT(!pane->statusMode(), 10000);
        page.orderList()->onqueryCondition({QString(), OrderFixture::code(2)});
        QCOMPARE(pane->currentOrderCode(), QString());
    }

    // One label toggles the column both ways, and three things change together: the column's
    // visibility, the left margin (15 open, 5 collapsed) and the label's icon. isHidden() is used
    // because the page is never shown, so isVisible() would be false in both states.
    void leftColumnCollapsesAndComesBack()
    {
        useOrders(someOrders(), at(-60));
        TradeManageWindow page;
        auto *label = page.findChild<QClickLabel *>(QStringLiteral("spliterLabel"));
        auto *left = page.findChild<QWidget *>(QStringLiteral("leftWidget"));
        auto *column = page.findChild<QHBoxLayout *>(QStringLiteral("horizontalLayout"));
        QVERIFY(label && left && column);
        QCOMPARE(column->contentsMargins().left(), 15);
        QTest::mouseClick(label, Qt::LeftButton);
        QVERIFY(left->isHidden());
        QCOMPARE(column->contentsMargins().left(), 5);
        QVERIFY(label->styleSheet().contains(QLatin1String("spliter-plus.png")));
        QTest::mouseClick(label, Qt::LeftButton);
        QVERIFY(!left->isHidden());
        QCOMPARE(column->contentsMargins().left(), 15);
        QVERIFY(label->styleSheet().contains(QLatin1String("spliter-minus.png")));
    }

    void showingAndHidingTellsTheBottomBar()
    {
        useOrders(someOrders(), at(-60));
        // The spy starts before the page exists. Exactly two signals, 2 on showing and 0 on
        // hiding, therefore also proves that building the page sends none.
        QSignalSpy plugin(ControlManagerClass::getInstance(),
                          &ControlManagerClass::officialPluginType);
        TradeManageWindow page;
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.hide();
        QCOMPARE(plugin.size(), 2);
        QCOMPARE(plugin.at(0).at(0).toInt(), 2);
        QCOMPARE(plugin.at(1).at(0).toInt(), 0);
    }

    // A download whose server takes the request and stays silent: the list shows the stored
    // orders meanwhile, and the run ends at the request time limit with its failure word, the
    // bar's buttons usable again.
    void silentDownloadShowsTheStoredOrdersAndEndsAtTheTimeLimit()
    {
        useOrders(someOrders(), at(-3600));
        FakeMarket &market = ApiServerFixture::get().market;
        TradeManagerOpeners &openers = TradeManagerOpeners::instance();
        // A copy of the shared openers, put back by the guard below; until then delivering and
        // printing do nothing.
        const TradeManagerOpeners saved = openers;
        openers.deliverGoods = [](bool, const QStringList &, const tranQueryCondition &) {};
        openers.printOrders = [](const QString &,
                                 bool,
                                 const QStringList &,
                                 const tranQueryCondition &,
                                 const QList<BusinessInfo_t> &) {};
        const QString listQuery = OrderRoutes::received(OrderRoutes::listPath);
        // The guard restores the default interval, which is right only if the default was in force
        // before.
        QCOMPARE(RequestTimeLimit::interval(), RequestTimeLimit::DefaultInterval);
        RequestTimeLimit::setInterval(300);
        // Runs on every way out, including the early return of a failed QVERIFY. Being declared
        // before the indicator and the host, it is destroyed after them, so the page is already
        // gone when the openers and the interval come back.
        const auto restore = qScopeGuard([&] {
            RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
            market.clearScriptedReplies(listQuery);
            market.releaseHeld();
            TradeManagerOpeners::instance() = saved;
        });
        // Has to be set before the query goes out, or the market could answer it and the download
        // would not stay silent.
        market.setAlwaysReply(listQuery, FakeReply::held());
        TradeBottomInfoWidget indicator;
        auto *message = indicator.findChild<QLabel *>(QStringLiteral("msglabel_trade"));
        TransactioApi *api = TransactioApi::getInstance();
        // The download of every order is under way when the page opens.
        const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
        api->queryInfo(
            order_list,
            {{QStringLiteral("startTime"),
              QDateTime::currentDateTime().addDays(-90).toString(format)},
             {QStringLiteral("endTime"), QDateTime::currentDateTime().toString(format)},
             {QStringLiteral("pageNo"), QStringLiteral("1")},
             {QStringLiteral("pageSize"), QStringLiteral("50")}});
        QVERIFY(market.waitForRequests(listQuery));
        QVERIFY(api->isDownloading());

        QWidget host;
        host.resize(1300, 800);
        auto *page = new TradeManageWindow(&host);
        page->resize(1300, 800);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        BusinessManagerTableView *table = page->orderList()->regularTable();
        QVERIFY(table);
        // Checked again after the page is up: opening it must not end the run, and the rows
        // counted next must be there while the download is still going.
        QVERIFY(api->isDownloading());
        QVERIFY(table->model()->rowCount() > 0);
        auto *deliver = page->findChild<QWidget *>(QStringLiteral("functionButton_deliver"));
        auto *waybill = page->findChild<QWidget *>(QStringLiteral("functionButton_waybill"));
        QVERIFY(deliver && waybill);

        QTRY_VERIFY_WITH_TIMEOUT(message->text().startsWith(QStringLiteral("订单更新失败")),
                                 15000);
        QVERIFY(!api->isDownloading());
        QTRY_VERIFY(deliver->isEnabled());
        QVERIFY(waybill->isEnabled());
        // The failed run must leave the stored orders in the list.
        QVERIFY(table->model()->rowCount() > 0);
    }

    // The page is found under its name for just as long as it exists: construction registers it
    // and destruction takes the name away, so a lookup cannot return a deleted page.
    void registeredWhileItLives()
    {
        useOrders(someOrders(), at(-60));
        auto page = std::make_unique<TradeManageWindow>();
        QCOMPARE(
            WindowManager::getInstance()->findWindowName(QStringLiteral("TradeMangeWindowMain")),
            page.get());
        page.reset();
        QVERIFY(
            !WindowManager::getInstance()->findWindowName(QStringLiteral("TradeMangeWindowMain")));
    }
};

// The test class is declared in this .cpp with Q_OBJECT, so the moc output has to be included
// here, after the class.
TORAVI_TEST_CLASS(TradePageTest)
#include "TradePageTest.moc"
