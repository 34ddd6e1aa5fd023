/*
 * Checks the category tree, its counts and the update menu beside it, against a store whose orders
 * are made to measure. Expected numbers follow from countedOrders, so a change there has to be
 * carried into the label list and the count rows. Most cases use the tree widget alone; the case
 * about the whole list builds the full page and follows a count from the tree through the order
 * list and the deliver button into the opener. Sync states are set by calling onDataFinished
 * directly, and the cases that start an update watch the fake server or the signal of
 * TransactioApi.
 */
#include "ApiServerFixture.h"
#include "TradePageFixture.h"
#include "app/CommonMethod.h"
#include "net/Url.h"
#include "tests/support/TestSupport.h"
#include "trade/data/TransactioApi.h"
#include "trade/manager/BusinessManagerTableModel.h"
#include "trade/manager/BusinessManagerTableView.h"
#include "trade/manager/BusinessManagerWidget.h"
#include "trade/manager/TradeManageWindow.h"
#include "trade/manager/TradeManagerLeftSet.h"
#include "trade/manager/TradeManagerOpeners.h"
#include "widgets/controls/CommodityManagerMenu.h"
#include "widgets/controls/TradeManagerFuncButton.h"

#include <QAction>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using namespace TradePageFixture;
using OrderFixture::Order;

namespace {
// Code, buyer, receiver and the single order line all come from k, so orders with different
// numbers share none of them. Number 3 gives buyer3, 收件人3 and 商品3.
Order order(int k, const QString &status)
{
    Order o;
    o.code = OrderFixture::code(k);
    o.status = status;
    o.username = QStringLiteral("buyer%1").arg(k);
    o.customername = QStringLiteral("收件人%1").arg(k);
    o.lines = {OrderFixture::line(o.code + QStringLiteral("-1"), QStringLiteral("商品%1").arg(k))};
    return o;
}

// 3 x 10 (one with a buyer message), 2 x 21 (both with a seller remark), 4 x 20 (two in
// refund) and one order of a status the tree does not know.
QVector<Order> countedOrders()
{
    QVector<Order> orders;
    // Runs on through all the groups, so the ten orders get the numbers 1 to 10 and no code twice.
    int k = 0;
    for (int i = 0; i < 3; ++i) {
        Order o = order(++k, QStringLiteral("10"));
        if (i == 0)
            o.memoinformation = QStringLiteral("请尽快发货");
        orders.append(o);
    }
    for (int i = 0; i < 2; ++i) {
        Order o = order(++k, QStringLiteral("21"));
        o.orderremark = QStringLiteral("拆开发");
        orders.append(o);
    }
    for (int i = 0; i < 4; ++i) {
        Order o = order(++k, QStringLiteral("20"));
        if (i < 2)
            o.returnFlag = QStringLiteral("1");
        orders.append(o);
    }
    orders.append(order(++k, QStringLiteral("99")));
    return orders;
}

// Lists each top entry followed by its children, the order in which the tree shows them. Two
// levels are read.
QStringList texts(QTreeWidget *tree)
{
    QStringList list;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        list.append(item->text(0));
        for (int k = 0; k < item->childCount(); ++k)
            list.append(item->child(k)->text(0));
    }
    return list;
}

QTreeWidgetItem *node(QTreeWidget *tree, const QString &name)
{
    // The labels end in a count, as in "已发货(4)", so the name is matched as a beginning, at both
    // levels. Null means that no entry begins with it.
    const QList<QTreeWidgetItem *> found
        = tree->findItems(name, Qt::MatchStartsWith | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// A real press through the window system, so the application sees the buttons held.
void press(QTreeWidget *tree, QTreeWidgetItem *item, Qt::MouseButton button)
{
    // The event goes to the native window, so the point is moved from the viewport into window
    // coordinates. The tree's window has to be shown before this is called, as it has no handle
    // earlier.
    const QPoint point
        = tree->viewport()->mapTo(tree->window(), tree->visualItemRect(item).center());
    QTest::mousePress(tree->window()->windowHandle(), button, {}, point);
    QTest::mouseRelease(tree->window()->windowHandle(), button, {}, point);
}

QAction *action(TradeManagerLeftSet &left, const QString &text)
{
    // The text has to match exactly: "更新订单" must not find the entry for the checked orders. Null
    // means that there is no such entry.
    for (QAction *a : left.updateMenu()->actions()) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}
} // namespace

// The category tree: its counts from trans.db, the lists it sends, and the sync menu.
class TradeLeftSetTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { freshStore(); }
    void cleanup() { closeLeftovers(); }

    void countsFromTheStore()
    {
        useOrders(countedOrders(), at(-60));
        TradeManagerLeftSet left;
        auto *tree = left.findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
        // 待发货 is 3 + 2 = 5 and splits into 3 with a message or remark (1 + 2) and 2 without. The
        // two refunds are also among the 4 sent orders and are not added again, so the sum at the
        // top is 5 + 4 = 9. The order with status 99 appears nowhere.
        QCOMPARE(texts(tree),
                 QStringList({QStringLiteral("所有下载订单(9)"),
                              QStringLiteral("未付款(0)"),
                              QStringLiteral("待发货(5)"),
                              QStringLiteral("无留言/备注(2)"),
                              QStringLiteral("有留言/备注(3)"),
                              QStringLiteral("已发货(4)"),
                              QStringLiteral("退款中(2)"),
                              QStringLiteral("成功的订单(0)"),
                              QStringLiteral("关闭的订单(0)")}));
        // The tree opens on 待发货, its third top entry.
        QCOMPARE(tree->currentItem(), tree->topLevelItem(2));
    }

    // 批量发货 over the whole list of a category hands the dialog the count the tree made of
    // that list, so that the dialog need not count it again; a list that is not a category's
    // whole list, or ticked orders, get none.
    void selectAllHandsOnTheTreesCountOfTheList_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("all");
        QTest::addColumn<int>("listCount");
        // The first number is the category's id: 7 and 8 are the two children of 待发货. A list count
        // of -1 means that no count is handed on.
        QTest::newRow("待发货") << 2 << QString() << true << 5;
        QTest::newRow("有留言/备注") << 8 << QString() << true << 3;
        QTest::newRow("无留言/备注") << 7 << QString() << true << 2;
        // The tree's own sum leaves out the order of a status it does not name; the list not.
        QTest::newRow("所有下载订单") << 0 << QString() << true << 10;
        // A search narrows the list, so the tree's 5 no longer describes it and must not be passed
        // on.
        QTest::newRow("a search") << 2 << QStringLiteral("收件人1") << true << -1;
        QTest::newRow("ticked orders") << 2 << QString() << false << -1;
    }
    void selectAllHandsOnTheTreesCountOfTheList()
    {
        QFETCH(int, category);
        QFETCH(QString, keyword);
        QFETCH(bool, all);
        QFETCH(int, listCount);
        useOrders(countedOrders(), at(-60));
        QList<tranQueryCondition> opened;
        TradeManagerOpeners::instance().deliverGoods
            = [&opened](bool, const QStringList &, const tranQueryCondition &condition) {
                  opened.append(condition);
              };
        // cleanup leaves the openers alone, so the guard takes out the lambda, which refers to a
        // local list. It is declared before the page and so runs after the page is destroyed.
        const auto openers = qScopeGuard([] { TradeManagerOpeners::instance() = {}; });
        TradeManageWindow page;
        page.resize(1300, 800);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Sends the tree's own signal in place of a mouse press, so that the list and the button
        // bar both get the category.
        emit page.leftSet()->orderStatusSelect(TradeManagerLeftSet::categoryList(category));
        if (!keyword.isEmpty())
            page.orderList()->onqueryCondition({keyword});
        BusinessManagerTableModel *model = page.orderList()->regularTable()->tableModel();
        // The list may fill after a delay. Ticking has to wait for rows, or there would be nothing
        // to tick.
        QTRY_VERIFY(model->rowCount() > 0);
        if (all)
            model->setAllChecked(true);
        else
            model->setChecked({0}, true);
        auto *deliver
            = page.functionBar()->findChild<TradeManagerFuncButton *>("functionButton_deliver");
        QVERIFY(deliver);
        QVERIFY(deliver->isVisible());
        // The page starts with an update of the orders: the button waits for its end.
        QTRY_VERIFY_WITH_TIMEOUT(deliver->isEnabled(), 15000);
        QTest::mouseClick(deliver, Qt::LeftButton);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().listCount, listCount);
    }

    void emptyStoreShowsZeros()
    {
        // The heading counts have to be written even when there is nothing to count, so each label
        // ends in "(0)".
        useOrders({});
        TradeManagerLeftSet left;
        auto *tree = left.findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
        for (const QString &text : texts(tree))
            QVERIFY2(text.endsWith(QLatin1String("(0)")), qPrintable(text));
    }

    void leftPressSendsTheCategory_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("sent");
        // The sent list has the statuses, the refund mark and the message mark. "1" and "0" in
        // third place part the two children, which share the statuses "10,21", and three empty
        // strings mean no limit at all.
        QTest::newRow("有留言/备注")
            << QStringLiteral("有留言/备注") << QStringList({"10,21", "", "1"});
        QTest::newRow("无留言/备注")
            << QStringLiteral("无留言/备注") << QStringList({"10,21", "", "0"});
        QTest::newRow("关闭的订单")
            << QStringLiteral("关闭的订单") << QStringList({"0,40", "", ""});
        QTest::newRow("所有下载订单")
            << QStringLiteral("所有下载订单") << QStringList({"", "", ""});
        QTest::newRow("退款中") << QStringLiteral("退款中") << QStringList({"", "1", ""});
    }
    void leftPressSendsTheCategory()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, sent);
        useOrders(countedOrders(), at(-60));
        TradeManagerLeftSet left;
        left.show();
        QVERIFY(QTest::qWaitForWindowExposed(&left));
        auto *tree = left.findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
        QSignalSpy chosen(&left, &TradeManagerLeftSet::orderStatusSelect);
        press(tree, node(tree, name), Qt::LeftButton);
        // A press with its release has to send the category once, not once for each event.
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.at(0).at(0).toStringList(), sent);
    }

    void rightPressMovesTheSelectionOnlyAndSurvivesASync()
    {
        useOrders(countedOrders(), at(-60));
        TradeManagerLeftSet left;
        left.show();
        QVERIFY(QTest::qWaitForWindowExposed(&left));
        auto *tree = left.findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
        QSignalSpy chosen(&left, &TradeManagerLeftSet::orderStatusSelect);
        press(tree, node(tree, QStringLiteral("已发货")), Qt::RightButton);
        // A right press selects the entry but must not load its list, so the signal stays silent.
        QCOMPARE(chosen.size(), 0);
        QCOMPARE(left.currentCategory(), 3);
        // The slot is called directly, so the tree's state can be checked at once, without
        // waiting.
        left.onDataFinished(0, 2);
        QVERIFY(!tree->isEnabled());
        left.onDataFinished(1, 2);
        QVERIFY(tree->isEnabled());
        QVERIFY(tree->currentItem());
        // The entry is recognised by its label and not by a pointer kept from before, which would
        // not survive if the sync built the entries anew. Keeping the place must not send the
        // category either, as the last check shows.
        QVERIFY2(tree->currentItem()->text(0).startsWith(QStringLiteral("已发货")),
                 qPrintable(tree->currentItem()->text(0)));
        QCOMPARE(chosen.size(), 0);
    }

    void busyButtonOffersTheBubbleNotTheMenu()
    {
        useOrders(countedOrders(), at(-60));
        TradeManagerLeftSet left;
        left.show();
        QVERIFY(QTest::qWaitForWindowExposed(&left));
        auto *update = left.findChild<QPushButton *>(QStringLiteral("btn_update"));
        QEvent enter(QEvent::Enter);
        // The event is sent by hand, so the case does not depend on where the real pointer stands.
        QApplication::sendEvent(update, &enter);
        QVERIFY(left.updateMenu()->isVisible());
        QCOMPARE(update->property("expand").toBool(), true);
        // Hidden again so that the later check proves the busy button does not open the menu.
        left.updateMenu()->hide();
        left.onDataFinished(0, 0);
        QVERIFY(!update->isEnabled());
        // The same event as before on the now disabled button: it has to bring the bubble with the
        // reason in place of the menu.
        QApplication::sendEvent(update, &enter);
        QVERIFY(left.busyBubble()->isVisible());
        QVERIFY(!left.updateMenu()->isVisible());
        QCOMPARE(left.busyBubble()->actions().first()->text(), QStringLiteral("正在更新订单"));
        left.busyBubble()->hide();
    }

    void updateStartsTheIncrementalUpdate()
    {
        useOrders(countedOrders(), at(-60));
        TradeManagerLeftSet left;
        action(left, QStringLiteral("更新订单"))->trigger();
        // The store holds a run finished a minute ago, which the update needs to go on from. The
        // request for the time query then proves that it started.
        QVERIFY(ApiServerFixture::get().market.waitForRequests(
            OrderRoutes::received(OrderRoutes::timeQueryPath)));
    }

    void updateWithoutADownloadShowsTheHint_data()
    {
        QTest::addColumn<bool>("orders");
        QTest::newRow("no orders") << false;
        // Orders but no finished download: the update would have nothing to go on from.
        QTest::newRow("no finished run") << true;
    }
    void updateWithoutADownloadShowsTheHint()
    {
        QFETCH(bool, orders);
        // No time of a finished run is passed in either row, so the second one has orders but
        // nothing to continue from.
        useOrders(orders ? countedOrders() : QVector<Order>());
        TradeManagerLeftSet left;
        left.show();
        QVERIFY(QTest::qWaitForWindowExposed(&left));
        QSignalSpy finished(TransactioApi::getInstance(), &TransactioApi::dataFinished);
        action(left, QStringLiteral("更新订单"))->trigger();
        QTRY_COMPARE(toastText(), QStringLiteral("本地暂无订单记录，请先下载全量订单"));
        // No status at all may be reported, not even a failure: the hint has to come instead of an
        // update.
        QCOMPARE(finished.size(), 0);
    }

    void updateCheckedSendsThePointUnderTheButton()
    {
        useOrders(countedOrders(), at(-60));
        TradeManagerLeftSet left;
        left.show();
        QVERIFY(QTest::qWaitForWindowExposed(&left));
        auto *update = left.findChild<QPushButton *>(QStringLiteral("btn_update"));
        // The point sent below is measured from the button's left edge, so the width is pinned as
        // well. A wider button would no longer fit the offset.
        QCOMPARE(update->width(), 65);
        QSignalSpy checked(&left, &TradeManagerLeftSet::updateCheckedOrder);
        action(left, QStringLiteral("更新勾选订单"))->trigger();
        QCOMPARE(checked.size(), 1);
        // The point lies 68 pixels left of the button's top left corner and 40 below it, in screen
        // coordinates.
        QCOMPARE(checked.at(0).at(0).toPoint(), update->mapToGlobal(QPoint(-68, 40)));
    }

    void oldOrdersOpenATabNamedAfterTheEntry()
    {
        useOrders({});
        TradeManagerLeftSet left;
        QStringList opened;
        QString name;
        // The shell takes the name while it opens the tab, as it would here.
        QMetaObject::Connection shell
            = connect(CommonMethod::getInstance(),
                      &CommonMethod::addTabPage,
                      this,
                      [&](pageType kind, const QString &url) {
                          QCOMPARE(int(kind), int(PageWeb));
                          opened << url;
                          // The name is taken inside the handler, while the signal is being sent,
                          // so it has to be set before the tab is asked for.
                          name = CommonMethod::getInstance()->takeWebTabName(url);
                      });
        left.findChild<QPushButton *>(QStringLiteral("btn_oldOrder"))->click();
        // The connection hangs on the test object, which outlives this case, while the lambda
        // refers to locals. It has to be cut before they go.
        disconnect(shell);
        // Comparing the whole list also proves that one click asks for one tab only.
        QCOMPARE(opened, QStringList {Url::historyOrder()});
        QCOMPARE(name, QStringLiteral("三个月前的订单"));
    }
};

TORAVI_TEST_CLASS(TradeLeftSetTest)
#include "TradeLeftSetTest.moc"
