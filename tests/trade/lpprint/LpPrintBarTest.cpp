/*
 * Drives the function bar from a press on a print entry to the dialog that opens, against the fake
 * market. Each test installs the real opener and a one-order list through printsO06, waits until
 * the bar has its start-up senders, and clears the request log so that later counts belong to the
 * press alone. Replies are queued and the whenTrue watcher is set up before the press, because the
 * watcher has to read and cancel the dialog from the event loop while the test is still waiting.
 */
#include "LpPrintFixture.h"

#include "ApiServerFixture.h"
#include "tests/support/ShortLimitFor.h"
#include "tests/support/TestSupport.h"
#include "trade/lp/LpTradePrintOrderTipsWindow.h"
#include "trade/manager/TradeManagerFunctionWidget.h"
#include "trade/manager/TradeManagerOpeners.h"
#include "widgets/controls/CommodityManagerMenu.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// The LP bar's print buttons: the sender pages it collects for the dialog it opens.
class LpPrintBarTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { LpPrintFixture::useLpAccount(); }
    // The openers are one shared instance, so the opener a test installed would otherwise still be
    // there for the next one.
    void cleanup() { TradeManagerOpeners::instance() = TradeManagerOpeners(); }

    // The bar opens the real print dialog for the one order O06 ticked in the list.
    static void printsO06(TradeManagerFunctionWidget &bar)
    {
        TradeManagerOpeners::instance().lpPrintOrders
            = &LpTradePrintOrderTipsWindow::openPrintWindow;
        TradeOrderListAccess access;
        // The filter condition is left untouched: with all set to false the single code is the
        // whole selection.
        access.getCheckedItems = [](bool &all, QStringList &codes, tranQueryCondition &) {
            all = false;
            codes = QStringList {QStringLiteral("O06")};
        };
        bar.setBusinessManagerWidget(access);
    }

    // A server whose pages hold fewer than 20 addresses: the pages the total calls for are
    // all that is asked.
    void shortPagesEndAtTheTotal()
    {
        FakeMarket &market = ApiServerFixture::get().market;
        const QString path = OrderRoutes::received(OrderRoutes::addressPath);
        TradeManagerFunctionWidget bar;
        printsO06(bar);
        // The start-up fetch must be over before the log is cleared and replies are queued, or it
        // could take a reply meant for the press.
        QTRY_COMPARE(bar.startupSenders().size(), 3);
        market.clearRequests();
        for (int page = 0; page < 3; ++page) {
            QJsonArray datas;
            for (int i = 0; i < 2; ++i)
                datas.append(QJsonObject {
                    {QStringLiteral("streetAddress"), QStringLiteral("短页%1-%2").arg(page).arg(i)},
                    {QStringLiteral("invAddrProp"), QStringLiteral("2")}});
            // With 20 to a page a total of 45 calls for 3 pages. Each reply holds 2 addresses, so
            // a count based on the addresses received would go on asking after the third page.
            market.queueReply(
                path,
                FakeReply::contractOk(QJsonObject {{QStringLiteral("datas"), datas},
                                                   {QStringLiteral("totalSize"), 45}}));
        }
        // Stays -1 if no dialog was ever read, which keeps that case apart from a dialog with an
        // empty sender box (0).
        int offered = -1;
        PrintFixture::whenTrue(
            [] {
                // Shown at once, filled once its orders are in.
                for (QWidget *widget : QApplication::topLevelWidgets()) {
                    auto *dialog = qobject_cast<LpTradePrintOrderTipsWindow *>(widget);
                    if (dialog && dialog->isVisible() && !dialog->isLoading())
                        return true;
                }
                return false;
            },
            [&offered] {
                for (QWidget *widget : QApplication::topLevelWidgets()) {
                    auto *dialog = qobject_cast<LpTradePrintOrderTipsWindow *>(widget);
                    if (!dialog || !dialog->isVisible())
                        continue;
                    // Read before the click, since cancelling may take the dialog and its box
                    // away.
                    offered = dialog->findChild<QComboBox *>(QStringLiteral("deliverBox"))->count();
                    LpPrintFixture::button(dialog, "cancelBtn")->click();
                }
            });
        for (QAction *action : bar.batchPrintMenu()->actions()) {
            if (action->text() == QStringLiteral("打印运单"))
                action->trigger();
        }
        // 3 pages with 2 addresses each give 6 entries; the three start-up senders are not added
        // to them.
        QTRY_COMPARE_WITH_TIMEOUT(offered, 6, 10000);
        QCOMPARE(market.requestCount(path), 3);
        // Pages are numbered from 1, so three requests end with page 3.
        QCOMPARE(market.lastRequest(path).queryValue(QStringLiteral("pageNo")),
                 QStringLiteral("3"));
    }

    // The addresses' server does not answer: the bar shows its wait from the press, a second
    // press asks nothing new, and the dialog opens with the failure's word once the request
    // layer has ended the request.
    void aSilentServerShowsTheWaitAndOpensWithItsWord()
    {
        FakeMarket &market = ApiServerFixture::get().market;
        const QString path = OrderRoutes::received(OrderRoutes::addressPath);
        TradeManagerFunctionWidget bar;
        printsO06(bar);
        bar.show();
        // A child widget counts as visible only while its window is shown, so the check of the
        // wait label needs the bar on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QTRY_COMPARE(bar.startupSenders().size(), 3);
        market.clearRequests();
        // A toast left from earlier could otherwise be read as this failure's word.
        TestSupport::clearToast();
        // The reply is held back for 5000 against a limit of 400 on the same path, so the limit
        // ends the request long before the reply could arrive.
        market.queueReply(path, FakeReply::asUsual().withDelay(5000));
        ShortLimitFor limit(market, path, 400);
        const auto press = [&bar](const QString &entry) {
            for (QAction *action : bar.batchPrintMenu()->actions()) {
                if (action->text() == entry)
                    action->trigger();
            }
        };
        auto *wait = bar.findChild<QLabel *>(QStringLiteral("printWaitLabel"));
        QVERIFY(wait);
        QString word;
        int opened = 0;
        PrintFixture::whenTrue(
            [] {
                for (QWidget *widget : QApplication::topLevelWidgets()) {
                    auto *dialog = qobject_cast<LpTradePrintOrderTipsWindow *>(widget);
                    if (dialog && dialog->isVisible() && !dialog->isLoading())
                        return true;
                }
                return false;
            },
            [&] {
                word = TestSupport::shownToastText();
                for (QWidget *widget : QApplication::topLevelWidgets()) {
                    auto *dialog = qobject_cast<LpTradePrintOrderTipsWindow *>(widget);
                    if (!dialog || !dialog->isVisible())
                        continue;
                    // Counts dialogs instead of setting a flag, so two dialogs found together
                    // would show as 2.
                    ++opened;
                    LpPrintFixture::button(dialog, "cancelBtn")->click();
                }
            });
        press(QStringLiteral("打印运单"));
        // Checked with no turn of the event loop in between: the label has to appear within the
        // press itself.
        QVERIFY(wait->isVisible());
        // The first request must have reached the server, so that the second press falls into a
        // fetch already under way.
        QVERIFY(market.waitForRequests(path, 1));
        // The other print entry is pressed on purpose: both kinds need the same addresses, and the
        // request count below must still be 1.
        press(QStringLiteral("打印发货单"));
        QTRY_COMPARE_WITH_TIMEOUT(opened, 1, 10000);
        QCOMPARE(word, QStringLiteral("发货地址获取失败，请稍后重试"));
        QVERIFY(!wait->isVisible());
        QCOMPARE(market.requestCount(path), 1);
    }
};

TORAVI_TEST_CLASS(LpPrintBarTest)
#include "LpPrintBarTest.moc"
