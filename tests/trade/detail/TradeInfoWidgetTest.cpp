/*
 * Drives a TradeInfoWidget through the shared DetailFixture, against a fake market whose replies
 * can be queued, delayed, held or refused, and checks what the pane shows, asks and sends. Before
 * a test runs, init() resets that fixture, books the orders A100 and B200 and makes a new pane, so
 * the test starts with no order chosen. Special replies are queued before the action that asks for
 * them, because a queued reply serves the next request to its path. The tests then wait on the
 * number of answers or on the page shown before they compare, and spy on the
 * TradeManagerInfoConnect singleton to see which order is announced as current.
 */
#include "DetailFixture.h"

#include "im/TradeManagerInfoConnect.h"
#include "message/MsgCenterLoadStatus.h"
#include "tests/support/ShortLimitFor.h"
#include "tests/support/TestSupport.h"
#include "trade/data/TransactioApi.h"
#include "trade/detail/DeliveryInformationWidget.h"
#include "trade/detail/TitleTabAnimationWidget.h"
#include "trade/detail/TradeBasicWidget.h"
#include "trade/detail/TradeDynaticItem.h"
#include "trade/detail/TradeInfoWidget.h"
#include "trade/detail/TradeLogisticsDynamicWidget.h"
#include "trade/detail/TradeReceiveGoodsWidget.h"
#include "trade/detail/TradeTabWidget.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {
// findChildren() searches the whole tree below root, so nested and hidden labels count too.
// Callers look for a text with contains() and do not rely on its position.
QStringList labelTexts(QWidget *root)
{
    QStringList texts;
    for (QLabel *label : root->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

// Gives one entry per tab, in tab order: the joined label texts of a status panel, or the word
// "page" where the tab holds anything else. A check for a loading or failure text therefore also
// fails on a tab that already shows its page.
QStringList panelTexts(TradeInfoWidget *pane)
{
    QStringList texts;
    for (int i = 0; i < pane->tabWidget()->count(); ++i) {
        auto *panel = qobject_cast<MsgCenterLoadStatus *>(pane->tabWidget()->widget(i));
        texts << (panel ? labelTexts(panel).join(QLatin1Char(' ')) : QStringLiteral("page"));
    }
    return texts;
}

// The content stays that of the usual answer and only its time changes. Two such replies fix the
// order of arrival: 200 for A100 and 1200 for B200 let A100 answer first, even though B200 was
// asked last.
FakeReply slowUsual(int ms)
{
    FakeReply reply = FakeReply::asUsual();
    reply.delayMs = ms;
    return reply;
}

// The same string serves to queue a reply and to count requests, so both speak of the same order's
// detail.
QString orderPath(const QString &code)
{
    return OrderRoutes::orderPath + code;
}
} // namespace

// The pane loads the order the merchant opens, shows it in its tabs, and never lets one
// order's answer stand for another.
class TradeInfoWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();

    void newPaneShowsNoDataInEveryTab();
    void choosingAnOrderShowsItsPages();
    void saveStandsOnlyOverPagesThatSave();
    void logisticsTabShowsPackagesAndTracks();
    void aFastSwitchNeverShowsThePreviousOrder();
    void slowAnswerIsShownWhenItComes();
    void logisticsOfThePreviousOrderAreDropped();
    void lateAnswersOfAClosedPaneReachNobody();
    void tracesComingAfterTheLogisticsTabShowThere();
    void failedLoadOffersARetry_data();
    void failedLoadOffersARetry();
    void unsavedEditsAskBeforeAnotherOrder();
    void tabClickAnsweredYesRestoresThePage();
    void returnAtTheUnsavedQuestionKeepsTheEdits_data();
    void returnAtTheUnsavedQuestionKeepsTheEdits();
    void sizingButtonsMoveTheSplitter();
};

// Qt Test calls this before each test function and again before each data row, so no row sees the
// pane or the edits of the row before it.
void TradeInfoWidgetTest::init()
{
    DetailFixture &f = DetailFixture::get();
    f.reset();
    f.addOrder(QStringLiteral("A100"), QStringLiteral("10"));
    // The later shipment (SF900, 3 December) is listed before the earlier one (SF901, 2 December).
    // A page that numbered packages by line order instead of by time would make SF900 package 1,
    // and logisticsTabShowsPackagesAndTracks would fail.
    f.addOrder(QStringLiteral("B200"),
               QStringLiteral("20"),
               {{QStringLiteral("customername"), QStringLiteral("李四")}},
               {DetailFixture::shippedLine(QStringLiteral("SF900"),
                                           QStringLiteral("2026-12-03 09:00:00"),
                                           QStringLiteral("L2")),
                DetailFixture::shippedLine(QStringLiteral("SF901"),
                                           QStringLiteral("2026-12-02 09:00:00"),
                                           QStringLiteral("L1"))});
    f.newPane();
}

// Runs once, after the last test. The fixture is reached through a static get() and other test
// classes use it too, so it is not left with this class's orders and replies.
void TradeInfoWidgetTest::cleanupTestCase()
{
    DetailFixture::get().reset();
}

void TradeInfoWidgetTest::newPaneShowsNoDataInEveryTab()
{
    TradeInfoWidget *pane = DetailFixture::get().pane();
    // statusMode() is true while the tabs hold status panels (no data, loading, failed) and false
    // once they hold the order's pages.
    QVERIFY(pane->statusMode());
    const QStringList texts = panelTexts(pane);
    // The size is checked first, because the loop below would pass on an empty list. The tests
    // address the four tabs by index: 0 basic, 1 receiver, 2 delivery, 3 logistics.
    QCOMPARE(texts.size(), 4);
    for (const QString &text : texts)
        QVERIFY2(text.contains(QStringLiteral("暂无数据")), qPrintable(text));
    QCOMPARE(pane->tabWidget()->tabText(0), QStringLiteral("基本信息"));
    QCOMPARE(pane->tabWidget()->tabText(2), QStringLiteral("发货信息"));
}

void TradeInfoWidgetTest::choosingAnOrderShowsItsPages()
{
    DetailFixture &f = DetailFixture::get();
    TradeInfoWidget *pane = f.pane();
    // A spy records only what is emitted after it is made, so it has to stand before open().
    QSignalSpy scroll(pane, &TradeInfoWidget::signalScrolltoItem);
    QVERIFY(f.open(QStringLiteral("A100")));
    QCOMPARE(scroll.count(), 1);
    QCOMPARE(f.market.lastRequest(orderPath(QStringLiteral("A100"))).path,
             orderPath(QStringLiteral("A100")));
    const QStringList basic = labelTexts(pane->basicPage());
    QVERIFY(basic.contains(QStringLiteral("订单编号：A100")));
    QVERIFY(basic.contains(QStringLiteral("买家：买家甲")));
    QVERIFY(basic.contains(QStringLiteral("实收款(¥)：40.00元")));

    // Nothing waits between the change of tab and isBuilt(): the page has to be built by the time
    // setCurrentIndex() returns.
    pane->tabWidget()->setCurrentIndex(1);
    TradeReceiveGoodsWidget *receive = pane->receivePage();
    QVERIFY(receive->isBuilt());
    QCOMPARE(receive->findChild<QLineEdit *>(QStringLiteral("receiveManLineEdit"))->text(),
             QStringLiteral("张三"));
    QCOMPARE(receive->findChild<QLineEdit *>(QStringLiteral("detailLineEdit"))->text(),
             QStringLiteral("人民路1号"));

    // The delivery tab is the order's delivery page, built when it is shown.
    pane->tabWidget()->setCurrentIndex(2);
    // The cast gives null if the tab still holds a status panel, and the && below then fails the
    // check without calling isBuilt() on it.
    auto *delivery = qobject_cast<DeliveryInformationWidget *>(pane->tabWidget()->currentWidget());
    QVERIFY(delivery && delivery->isBuilt());
    QCOMPARE(delivery->orderCode(), QStringLiteral("A100"));

    // Opening the same order again reloads nothing and announces the current trade again.
    QSignalSpy announced(TradeManagerInfoConnect::getInstance(),
                         &TradeManagerInfoConnect::TradeInfoMQParameter);
    const int asked = f.market.requestCount(orderPath(QStringLiteral("A100")));
    pane->onProductCodeTriggered(QStringLiteral("A100"));
    // No event loop runs between the call and this check, so the announcement has to be made
    // within the call itself.
    QCOMPARE(announced.count(), 1);
    QCOMPARE(f.market.requestCount(orderPath(QStringLiteral("A100"))), asked);
    QVERIFY(!pane->statusMode());
}

void TradeInfoWidgetTest::saveStandsOnlyOverPagesThatSave()
{
    DetailFixture &f = DetailFixture::get();
    TradeInfoWidget *pane = f.pane();
    QPushButton *save = f.saveButton();
    // "暂无数据" in every tab: nothing to save.
    QVERIFY(pane->statusMode());
    // isHidden() tells whether the button itself was hidden. isVisible() would also be false when
    // only a parent is hidden, as the bottom bar is while the pane is minimised.
    QVERIFY(save->isHidden());
    QVERIFY(f.open(QStringLiteral("A100")));
    const QList<bool> shown {true, true, true, false};
    // The last step goes back from 3 to 1 to see the button return after it was hidden. For tab 3,
    // isHidden() is true and shown is false, so they differ and the check passes; for tab 1 it is
    // the other way round.
    for (int tab : {0, 1, 2, 3, 1}) {
        pane->tabWidget()->setCurrentIndex(tab);
        QVERIFY2(save->isHidden() != shown.at(tab), qPrintable(QString::number(tab)));
    }
    // The order left the list: the panels come back, and the button goes.
    pane->showListOrder(QString());
    QVERIFY(pane->statusMode());
    QVERIFY(save->isHidden());
    QVERIFY(f.open(QStringLiteral("A100")));
    // After panels have replaced the pages and pages the panels, the button still has to follow
    // the tabs.
    pane->tabWidget()->setCurrentIndex(3);
    QVERIFY(save->isHidden());
    pane->tabWidget()->setCurrentIndex(0);
    QVERIFY(!save->isHidden());
}

void TradeInfoWidgetTest::logisticsTabShowsPackagesAndTracks()
{
    DetailFixture &f = DetailFixture::get();
    TradeInfoWidget *pane = f.pane();
    QVERIFY(f.open(QStringLiteral("B200")));
    // The logistics answer arrives after the order; wait for the fake's trace of SF900.
    QTRY_VERIFY(!pane->getLogisticInfoData(QStringLiteral("SF900")).step.isEmpty());
    pane->tabWidget()->setCurrentIndex(3);
    TradeLogisticsDynamicWidget *page = pane->logisticsPage();
    QVERIFY(page->isBuilt());
    const QList<QAbstractButton *> buttons = page->titleWidget()->buttonGroup()->buttons();
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons.at(0)->text(), QStringLiteral("包裹1"));
    // Package 1 is the earlier one (SF901): the fake keeps no trace for it.
    QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("numEdit"))->text(),
             QStringLiteral("SF901"));
    // The rows are collected anew at each call, since they change with the package chosen.
    const auto track = [page] {
        QStringList lines;
        for (TradeDynaticItem *item : page->findChildren<TradeDynaticItem *>())
            lines << item->statusContent();
        return lines;
    };
    // A package without a trace shows two rows, the hint and 发货完成. SF900 below has two trace steps
    // and so shows three, again with 发货完成 last.
    QCOMPARE(track(),
             QStringList({QStringLiteral("该物流公司未返回跟踪信息，请到 顺丰速运 官网查询或联系其"
                                         "公示电话"),
                          QStringLiteral("发货完成")}));
    QTest::mouseClick(buttons.at(1), Qt::LeftButton);
    QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("numEdit"))->text(),
             QStringLiteral("SF900"));
    // The fake's trace is "卖家已发货" then "快件已揽收": shown last step first.
    QCOMPARE(track(),
             QStringList({QStringLiteral("快件已揽收"),
                          QStringLiteral("卖家已发货"),
                          QStringLiteral("发货完成")}));
    // The underline may need time to slide, so its place is polled. Button 1 stands one
    // buttonPitch from the left, button 0 at zero.
    QTRY_COMPARE(page->titleWidget()->underlineX(), TitleTabAnimationWidget::buttonPitch);
}

void TradeInfoWidgetTest::aFastSwitchNeverShowsThePreviousOrder()
{
    DetailFixture &f = DetailFixture::get();
    TradeInfoWidget *pane = f.pane();
    // Counts the answers under the common prefix, so those of A100 and B200 add up. The count runs
    // on through the whole test: 2 after the first half, 4 after the second.
    const auto orderReplies = [&f] {
        return f.answered(OrderRoutes::orderPath);
    };
    // A answers while B loads, B later: A's answer neither shows A nor ends B's wait.
    f.market.queueReply(orderPath(QStringLiteral("A100")), slowUsual(200));
    f.market.queueReply(orderPath(QStringLiteral("B200")), slowUsual(1200));
    pane->onProductCodeTriggered(QStringLiteral("A100"));
    pane->onProductCodeTriggered(QStringLiteral("B200"));
    QTRY_COMPARE_WITH_TIMEOUT(orderReplies(), 1, 5000);
    // Runs the events already pending, so that a wrong use of A's answer would show before the
    // checks below.
    QTest::qWait(0);
    QVERIFY(pane->statusMode());
    QVERIFY(panelTexts(pane).first().contains(QStringLiteral("正在加载中")));
    QCOMPARE(pane->currentOrderCode(), QStringLiteral("B200"));
    QVERIFY(f.waitShown(QStringLiteral("B200")));
    QVERIFY(labelTexts(pane->basicPage()).contains(QStringLiteral("订单编号：B200")));
    // Both answers of the first half have to be over before the next replies are queued; otherwise
    // a late one would be counted in the second half.
    QTRY_COMPARE_WITH_TIMEOUT(orderReplies(), 2, 5000);

    // The other way round: B's answer shows B, and A's late answer changes nothing.
    f.market.queueReply(orderPath(QStringLiteral("A100")), slowUsual(1200));
    f.market.queueReply(orderPath(QStringLiteral("B200")), slowUsual(100));
    f.newPane();
    pane = f.pane();
    pane->onProductCodeTriggered(QStringLiteral("A100"));
    pane->onProductCodeTriggered(QStringLiteral("B200"));
    QVERIFY(f.waitShown(QStringLiteral("B200")));
    // The QPointer turns null if the page is deleted. That catches a rebuild by A's late answer
    // even when the new page would show B200 with the same texts.
    QPointer<TradeBasicWidget> shown = pane->basicPage();
    // The fourth answer is A's late one: two from the first half, then B after 100 ms and A after
    // 1200 ms.
    QTRY_COMPARE_WITH_TIMEOUT(orderReplies(), 4, 5000);
    QTest::qWait(0);
    QVERIFY(!shown.isNull());
    QVERIFY(labelTexts(pane->basicPage()).contains(QStringLiteral("订单编号：B200")));
}

// However slow the answer, the pane says it loads until the request ends, and then shows it:
// no timer of the pane's own calls the order failed.
void TradeInfoWidgetTest::slowAnswerIsShownWhenItComes()
{
    DetailFixture &f = DetailFixture::get();
    TradeInfoWidget *pane = f.pane();
    const QString path = orderPath(QStringLiteral("A100"));
    f.market.queueReply(path, FakeReply::held());
    // A failing QVERIFY or QCOMPARE returns from the function at once; the guard releases the held
    // reply on that way out too.
    const auto release = qScopeGuard([&f] { f.market.releaseHeld(); });
    QSignalSpy current(TradeManagerInfoConnect::getInstance(),
                       &TradeManagerInfoConnect::TradeInfoMQParameter);
    pane->onProductCodeTriggered(QStringLiteral("A100"));
    // The request has to have reached the server before the timers are cut short, or the test
    // would not show a pane that is waiting for an answer.
    QTRY_COMPARE(f.market.heldCount(), 1);
    // Every wait of a second or more the pane runs is over now.
    for (QTimer *timer : pane->findChildren<QTimer *>()) {
        // start(0) makes a long wait fire on the next pass of the event loop. Timers under 1000 ms
        // keep their own pace.
        if (timer->isActive() && timer->interval() >= 1000)
            timer->start(0);
    }
    // The first pass fires the timers set to zero, the second handles what their slots have
    // posted.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(pane->statusMode());
    for (const QString &text : panelTexts(pane))
        QVERIFY2(text.contains(QStringLiteral("正在加载中")), qPrintable(text));
    // A failed load announces an empty order, as failedLoadOffersARetry checks, so a count of 0
    // means that the pane has not given up.
    QCOMPARE(current.count(), 0);
    f.market.releaseHeld();
    QVERIFY(f.waitShown(QStringLiteral("A100")));
    QVERIFY(labelTexts(pane->basicPage()).contains(QStringLiteral("订单编号：A100")));
}

void TradeInfoWidgetTest::logisticsOfThePreviousOrderAreDropped()
{
    DetailFixture &f = DetailFixture::get();
    TradeInfoWidget *pane = f.pane();
    const QString path = OrderRoutes::received(OrderRoutes::logisticsPath);
    // Only the trace of B200 is slow, not its detail, so open() returns and A100 can be opened
    // while that trace is still on its way.
    f.market.queueReply(path + QStringLiteral("B200"), slowUsual(800));
    QVERIFY(f.open(QStringLiteral("B200")));
    QVERIFY(f.open(QStringLiteral("A100")));
    // Both traces come back, A's first: B's late one must not stand for A's.
    QTRY_COMPARE_WITH_TIMEOUT(f.answered(path), 2, 5000);
    QTest::qWait(0);
    // SF900 belongs to B200 alone. In logisticsTabShowsPackagesAndTracks the same lookup finds
    // steps once the trace has come, so empty steps here mean that the late trace was dropped.
    QVERIFY(pane->getLogisticInfoData(QStringLiteral("SF900")).step.isEmpty());
}

void TradeInfoWidgetTest::lateAnswersOfAClosedPaneReachNobody()
{
    DetailFixture &f = DetailFixture::get();
    OrderBook &book = f.market.orders().book();
    const QString path = orderPath(QStringLiteral("A100"));
    const auto remarkOf = [](TradeInfoWidget *pane) {
        return pane->basicPage()
            ->findChild<QTextEdit *>(QStringLiteral("remarkEdit"))
            ->toPlainText();
    };
    // The first pane asks for A while the server still holds its old remark, and is closed
    // before the answer comes. Its answer is of the very order the next pane shows, and comes
    // while that pane still waits for its own: only the answer's binding to the pane that
    // asked keeps it out.
    book.change(QStringLiteral("A100"),
                {{QStringLiteral("orderremark"), QStringLiteral("旧备注")}});
    f.market.queueReply(path, slowUsual(500));
    f.pane()->onProductCodeTriggered(QStringLiteral("A100"));
    QVERIFY(f.market.waitForRequests(path));
    // The change waits until the first request has arrived. Made earlier, it could put the new
    // remark into both answers, and they could not be told apart.
    book.change(QStringLiteral("A100"),
                {{QStringLiteral("orderremark"), QStringLiteral("新备注")}});
    TradeInfoWidget *pane = f.newPane();
    f.market.queueReply(path, slowUsual(1500));
    pane->onProductCodeTriggered(QStringLiteral("A100"));
    // One answer means that the closed pane's has come (500 ms) while the new pane's (1500 ms) is
    // still out, so the new pane has to be in status mode still.
    QTRY_COMPARE_WITH_TIMEOUT(f.answered(path), 1, 5000);
    QTest::qWait(0);
    QVERIFY(pane->statusMode());
    QVERIFY(f.waitShown(QStringLiteral("A100")));
    QCOMPARE(remarkOf(pane), QStringLiteral("新备注"));
    QTRY_COMPARE(f.answered(path), 2);
    QPointer<TradeBasicWidget> shown = pane->basicPage();
    // The page shown stays, and saves as its own.
    pane->basicPage()
        ->findChild<QTextEdit *>(QStringLiteral("remarkEdit"))
        ->setPlainText(QStringLiteral("再改"));
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    QVERIFY(f.market.waitForRequests(OrderRoutes::remarkPath));
    QCOMPARE(f.market.lastRequest(OrderRoutes::remarkPath).queryValue(QStringLiteral("content")),
             QStringLiteral("再改"));
    // Checked after the second answer and the save request: neither may have replaced the page
    // that was taken above.
    QVERIFY(!shown.isNull());
}

void TradeInfoWidgetTest::tracesComingAfterTheLogisticsTabShowThere()
{
    DetailFixture &f = DetailFixture::get();
    TradeInfoWidget *pane = f.pane();
    QVERIFY(f.open(QStringLiteral("A100")));
    // The logistics tab is made current on A100 first, so that B200 opens straight onto it, before
    // its own traces are there.
    pane->tabWidget()->setCurrentIndex(3);
    const QString logistics = OrderRoutes::received(OrderRoutes::logisticsPath);
    // The 800 ms are the window in which the page can be seen without traces; the check for the
    // hint below has to run within it.
    f.market.queueReply(logistics + QStringLiteral("B200"), slowUsual(800));
    QVERIFY(f.open(QStringLiteral("B200")));
    TradeLogisticsDynamicWidget *page = pane->logisticsPage();
    QCOMPARE(pane->tabWidget()->currentWidget(), page);
    QVERIFY(page->isBuilt());
    // Button 1 is package 2, SF900, the one whose trace will come. Package 1 has none, so a redraw
    // could not be seen on it.
    QTest::mouseClick(page->titleWidget()->buttonGroup()->buttons().at(1), Qt::LeftButton);
    QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("numEdit"))->text(),
             QStringLiteral("SF900"));
    const auto track = [page] {
        QStringList lines;
        for (TradeDynaticItem *item : page->findChildren<TradeDynaticItem *>())
            lines << item->statusContent();
        return lines;
    };
    QVERIFY(track().first().startsWith(QStringLiteral("该物流公司未返回跟踪信息")));
    // The traces come: the package shown is drawn again with them.
    QTRY_COMPARE_WITH_TIMEOUT(track(),
                              QStringList({QStringLiteral("快件已揽收"),
                                           QStringLiteral("卖家已发货"),
                                           QStringLiteral("发货完成")}),
                              5000);
    // The redraw has to keep the chosen package. Falling back to package 1 would show SF901 here.
    QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("numEdit"))->text(),
             QStringLiteral("SF900"));
}

void TradeInfoWidgetTest::failedLoadOffersARetry_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<bool>("silent"); // held until the request layer's time limit ends it
    QTest::newRow("refused") << FakeReply::contractError(QStringLiteral("biz.x"),
                                                         QStringLiteral("忙"))
                             << false;
    // A successful answer, but for B200 while A100 was asked. It has to count as a failure, or the
    // pane would show one order under the other's code.
    QTest::newRow("another order's answer") << FakeReply::contractOk(
        {{QStringLiteral("result"), QJsonObject {{QStringLiteral("orderCode"), "B200"}}}})
                                            << false;
    QTest::newRow("answer without its order") << FakeReply::contractOk() << false;
    // A held reply does not come by itself, so in this row only the time limit can end the
    // request.
    QTest::newRow("silent server") << FakeReply::held() << true;
}

// Once the order's request has ended without the order, the pane says 加载失败, the shared
// current order is empty, and its link asks again.
void TradeInfoWidgetTest::failedLoadOffersARetry()
{
    QFETCH(FakeReply, reply);
    QFETCH(bool, silent);
    DetailFixture &f = DetailFixture::get();
    TradeInfoWidget *pane = f.pane();
    const QString path = orderPath(QStringLiteral("A100"));
    // One reply is queued for one request. The retry at the end finds none and gets the usual
    // answer.
    f.market.queueReply(path, reply);
    const auto release = qScopeGuard([&f] { f.market.releaseHeld(); });
    // Declared outside the if, so that the short limit lasts until the test ends. The rows that
    // get a reply leave it empty.
    std::unique_ptr<ShortLimitFor> limit;
    if (silent)
        limit = std::make_unique<ShortLimitFor>(f.market, path, 1000);
    QSignalSpy current(TradeManagerInfoConnect::getInstance(),
                       &TradeManagerInfoConnect::TradeInfoMQParameter);
    pane->onProductCodeTriggered(QStringLiteral("A100"));
    // Said as the request ends, not by a later wait.
    QTRY_COMPARE_WITH_TIMEOUT(f.answered(path), 1, 10000);
    QVERIFY2(panelTexts(pane).at(1).contains(QStringLiteral("加载失败")),
             qPrintable(panelTexts(pane).at(1)));
    QVERIFY(pane->statusMode());
    // The failure is announced exactly once, and with an empty object, so listeners do not go on
    // with an order that was not loaded.
    QCOMPARE(current.count(), 1);
    QVERIFY(current.first().first().toJsonObject().isEmpty());
    f.market.releaseHeld();
    auto *panel = qobject_cast<MsgCenterLoadStatus *>(pane->tabWidget()->widget(1));
    QLabel *link = nullptr;
    for (QLabel *label : panel->findChildren<QLabel *>()) {
        if (label->text().contains(QStringLiteral("点击刷新")))
            link = label;
    }
    QVERIFY(link);
    // Emitting the signal runs the slots a click on the link would run, without having to find the
    // link's place inside the label.
    emit link->linkActivated(QStringLiteral("refresh"));
    QVERIFY(f.waitShown(QStringLiteral("A100")));
    // Two requests in all: the failed one and the one made by the link.
    QCOMPARE(f.market.requestCount(path), 2);
}

void TradeInfoWidgetTest::unsavedEditsAskBeforeAnotherOrder()
{
    DetailFixture &f = DetailFixture::get();
    TradeInfoWidget *pane = f.pane();
    QVERIFY(f.open(QStringLiteral("A100")));
    auto *remark = pane->basicPage()->findChild<QTextEdit *>(QStringLiteral("remarkEdit"));
    remark->setPlainText(QStringLiteral("改过的备注"));
    QVERIFY(pane->basicPage()->isModified());

    // The question asks whether to give up saving. No therefore keeps the draft and stays on A100,
    // while Yes drops it and lets the pane go on to B200.
    TestSupport::Answers answers({Question::Answer::No});
    pane->onProductCodeTriggered(QStringLiteral("B200"));
    QCOMPARE(answers.name(), QStringLiteral("tradeInfoUnsavedPrompt"));
    const QString question = answers.texts().join(QLatin1Char('|'));
    QVERIFY(question.contains(QStringLiteral("基本信息内容已修改，是否取消保存？")));
    QCOMPARE(pane->currentOrderCode(), QStringLiteral("A100"));
    QCOMPARE(remark->toPlainText(), QStringLiteral("改过的备注"));

    // The first answer was used up by the question above, so the next question needs one of its
    // own.
    answers.add({Question::Answer::Yes});
    pane->onProductCodeTriggered(QStringLiteral("B200"));
    QVERIFY(f.waitShown(QStringLiteral("B200")));
}

void TradeInfoWidgetTest::tabClickAnsweredYesRestoresThePage()
{
    DetailFixture &f = DetailFixture::get();
    TradeInfoWidget *pane = f.pane();
    QVERIFY(f.open(QStringLiteral("A100")));
    TradeBasicWidget *basic = pane->basicPage();
    auto *remark = basic->findChild<QTextEdit *>(QStringLiteral("remarkEdit"));
    remark->setPlainText(QStringLiteral("草稿"));
    QTabBar *bar = pane->tabWidget()->tabBar();
    TestSupport::Answers answers({Question::Answer::No});
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QCOMPARE(pane->tabWidget()->currentIndex(), 0);
    answers.add({Question::Answer::Yes});
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QCOMPARE(pane->tabWidget()->currentIndex(), 1);
    // A100 was booked without a remark, so giving up the draft brings back an empty field. The
    // order stays open and its page is reset in place, which is why the pointers taken above still
    // serve.
    QCOMPARE(remark->toPlainText(), QString());
    QVERIFY(!basic->isModified());
}

void TradeInfoWidgetTest::returnAtTheUnsavedQuestionKeepsTheEdits_data()
{
    QTest::addColumn<bool>("byTab");
    QTest::addColumn<int>("key");
    QTest::newRow("another order, Return") << false << int(Qt::Key_Return);
    QTest::newRow("another order, keypad Enter") << false << int(Qt::Key_Enter);
    QTest::newRow("tab click, Return") << true << int(Qt::Key_Return);
}

void TradeInfoWidgetTest::returnAtTheUnsavedQuestionKeepsTheEdits()
{
    QFETCH(bool, byTab);
    QFETCH(int, key);
    DetailFixture &f = DetailFixture::get();
    TradeInfoWidget *pane = f.pane();
    QVERIFY(f.open(QStringLiteral("A100")));
    auto *remark = pane->basicPage()->findChild<QTextEdit *>(QStringLiteral("remarkEdit"));
    remark->setPlainText(QStringLiteral("改过的备注"));

    // The real question, answered by the key alone where the focus stands.
    QString asked;
    // The question is modal and blocks the call that raises it, so no later line here could answer
    // it. A timer started beforehand still fires inside the dialog's own event loop.
    auto *poll = new QTimer(this);
    poll->setInterval(5);
    connect(poll, &QTimer::timeout, this, [poll, key, &asked] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        // Stopped before the key is sent, so that the slot cannot run again and press a second
        // key.
        poll->stop();
        poll->deleteLater();
        asked = box->objectName();
        // Without an active window there is no focus widget, and the key would go to the box
        // rather than to the button that holds the focus.
        QApplication::setActiveWindow(box);
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : box,
                        Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    });
    poll->start();
    // The slot deletes the timer itself once the question has come, which empties this pointer,
    // and deleting null does nothing. If no question came, the guard deletes the timer, whose slot
    // refers to the local variable asked and must not outlive it.
    const QPointer<QTimer> unfired(poll);
    const auto stopPolling = qScopeGuard([unfired] { delete unfired.data(); });
    if (byTab) {
        QTabBar *bar = pane->tabWidget()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        QCOMPARE(pane->tabWidget()->currentIndex(), 0);
    } else {
        pane->onProductCodeTriggered(QStringLiteral("B200"));
        QCOMPARE(pane->currentOrderCode(), QStringLiteral("A100"));
    }
    // Still empty if no modal box appeared, so a question that was never asked fails here.
    QCOMPARE(asked, QStringLiteral("tradeInfoUnsavedPrompt"));
    QCOMPARE(remark->toPlainText(), QStringLiteral("改过的备注"));
    QVERIFY(pane->basicPage()->isModified());
}

void TradeInfoWidgetTest::sizingButtonsMoveTheSplitter()
{
    DetailFixture &f = DetailFixture::get();
    TradeInfoWidget *pane = f.pane();
    // The pane is the second part of its parent splitter: sizes().at(1) is the pane's height,
    // at(0) that of the part above it.
    auto *splitter = qobject_cast<QSplitter *>(pane->parentWidget());
    QWidget *bar = f.saveButton()->parentWidget();
    // The host starts the pane minimised: tab bar only, no bottom bar.
    QCOMPARE(splitter->sizes().at(1), pane->minimumHeight());
    QVERIFY(!bar->isVisible());
    QVERIFY(f.open(QStringLiteral("A100")));
    // The first order restores the pane to equal halves.
    QVERIFY(qAbs(splitter->sizes().at(0) - splitter->sizes().at(1)) <= 1);
    QVERIFY(bar->isVisible());
    QTest::mouseClick(pane->tabWidget()->getmaxBtn(), Qt::LeftButton);
    // At its largest, the pane leaves one pixel to the part above, not zero.
    QCOMPARE(splitter->sizes().at(0), 1);
    QVERIFY(pane->tabWidget()->getRestoreBtn()->isVisible());
}

// The class is declared in a source file, so the moc output for its Q_OBJECT is included below,
// after the full definition.
TORAVI_TEST_CLASS(TradeInfoWidgetTest)
#include "TradeInfoWidgetTest.moc"
