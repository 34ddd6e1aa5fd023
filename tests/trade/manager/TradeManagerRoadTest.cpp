/*
 * Drives the order manager page against a fake market server, from the click or update call
 * through the network to the stored rows and the labels on screen. Each case starts on a fresh
 * store and ends by waiting for running updates, because TransactioApi, WindowManager and the
 * server fixture are shared by all cases. The end of a run is read from the dataFinished signal,
 * whose first argument is a status and second the kind of run: 0 for the full download, 2 for an
 * update. A spy therefore has to exist before the action that starts the run.
 */
#include "ApiServerFixture.h"
#include "TradePageFixture.h"
#include "net/NetWorkProc.h"
#include "services/WindowManager.h"
#include "tests/support/TestSupport.h"
#include "trade/data/TransactioApi.h"
#include "trade/data/TransactionAcess.h"
#include "trade/detail/TradeBasicWidget.h"
#include "trade/detail/TradeInfoWidget.h"
#include "trade/manager/BusinessManagerTableView.h"
#include "trade/manager/BusinessManagerWidget.h"
#include "trade/manager/TradeBottomInfoWidget.h"
#include "trade/manager/TradeFullDownLoadWindow.h"
#include "trade/manager/TradeManageWindow.h"
#include "trade/manager/TradeManagerLeftSet.h"
#include "trade/manager/fullDownloadBackgroudWidget.h"
#include "widgets/controls/CommodityManagerMenu.h"
#include "widgets/dialogs/CommonTipsWindow.h"

#include <QAction>
#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

using namespace TradePageFixture;

namespace {
// Counts only ends with status 1. The calls (1, 0), (2, 0) and (1, 2) give 1 for type 0 and 1 for
// type 2, since each comparison adds 0 or 1.
int endsOf(const QSignalSpy &spy, int type)
{
    int count = 0;
    for (const QVariantList &call : spy)
        count += call.at(0).toInt() == 1 && call.at(1).toInt() == type;
    return count;
}

// Reads the label of a top-level tree node by position, so the result depends on the order of the
// nodes, and top must be the index of an existing one.
QString nodeText(TradeManageWindow &page, int top)
{
    return page.findChild<QTreeWidget *>(QStringLiteral("treeWidget"))->topLevelItem(top)->text(0);
}

// Changes the fake shop over HTTP and blocks for up to five seconds while the event loop runs. A
// timeout and a network error both return false, so callers wrap it in QVERIFY.
bool control(const QString &query)
{
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.get(QNetworkRequest(
        QUrl(ApiServerFixture::get().market.url(QStringLiteral("/fakecontrol/orders?") + query))));
    QSignalSpy done(reply, &QNetworkReply::finished);
    const bool ok = done.wait(5000) && reply->error() == QNetworkReply::NoError;
    reply->deleteLater();
    return ok;
}
} // namespace

// The merchant's road: the first opening downloads every order, the tree counts them, the list
// shows them, and a change in the shop arrives through "更新订单".
class TradeManagerRoadTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { freshStore(); }
    void cleanup() { closeLeftovers(); }

    void fullDownloadThenIncrementalUpdate()
    {
        ApiServerFixture &server = ApiServerFixture::get();
        FakeMarket &market = server.market;
        OrderBook &book = market.orders().book();
        // The expected numbers are taken from the shop's book before the download, so the later
        // checks follow whatever orders the book holds instead of fixed totals.
        const int shopOrders = book.size();
        int shopLines = 0;
        QMap<QString, int> byStatus;
        for (const QJsonObject &order : book.orders()) {
            shopLines += order.value(QStringLiteral("orderDetail")).toArray().size();
            ++byStatus[order.value(QStringLiteral("orderTotalStatus")).toString()];
        }
        QVERIFY(shopOrders > 100);

        TradeBottomInfoWidget indicator;
        QCOMPARE(indicator.findChild<QLabel *>(QStringLiteral("msglabel_trade"))->text(),
                 QStringLiteral("暂未下载订单"));
        QWidget host;
        host.resize(1300, 800);
        auto *page = new TradeManageWindow(&host);
        page->resize(1300, 800);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The overlay is looked up by its registered window name. QPointer turns null when the
        // widget is deleted, which is how the test sees below that the click closed it.
        QPointer<fullDownloadBackgroudWidget> overlay = qobject_cast<fullDownloadBackgroudWidget *>(
            WindowManager::getInstance()->findWindowName(
                QLatin1String(fullDownloadBackgroudWidget::windowName)));
        QVERIFY(overlay);

        // The spy records only signals emitted after its construction, so it comes before the
        // click that starts the download.
        QSignalSpy finished(TransactioApi::getInstance(), &TransactioApi::dataFinished);
        QTest::mouseClick(overlay->dialog()->getSaveBtnPointer(), Qt::LeftButton);
        QTRY_VERIFY(!overlay);
        QTRY_COMPARE_WITH_TIMEOUT(endsOf(finished, 0), 1, 60000);

        // Every order once, with its lines.
        QCOMPARE(server.count(QStringLiteral("SELECT count(*) FROM basicOrderInfo")), shopOrders);
        QCOMPARE(
            server.count(QStringLiteral("SELECT count(DISTINCT orderCode) FROM basicOrderInfo")),
            shopOrders);
        QCOMPARE(server.count(QStringLiteral("SELECT count(*) FROM detailOrderInfo")), shopLines);
        // Polled, because the tree may be refreshed later than the signal arrives. The plain
        // comparison of node 3 relies on this wait having passed.
        QTRY_COMPARE(nodeText(*page, 0), QStringLiteral("所有下载订单(%1)").arg(shopOrders));
        QCOMPARE(nodeText(*page, 3),
                 QStringLiteral("已发货(%1)").arg(byStatus.value(QStringLiteral("20"))));
        QVERIFY(indicator.findChild<QLabel *>(QStringLiteral("msglabel_trade"))
                    ->text()
                    .startsWith(QStringLiteral("最近订单更新时间：")));
        // The list starts on "待发货" and shows its first page.
        BusinessManagerTableView *table = page->orderList()->regularTable();
        QVERIFY(table);
        QTRY_VERIFY(table->model()->rowCount() > 0);

        // A new paid order in the shop comes in with the next update.
        const int toShip
            = byStatus.value(QStringLiteral("10")) + byStatus.value(QStringLiteral("21"));
        QCOMPARE(nodeText(*page, 2), QStringLiteral("待发货(%1)").arg(toShip));
        QVERIFY(control(QStringLiteral("action=add&code=N900001&status=10")));
        auto *left = page->leftSet();
        // The action is found by its visible text. If no action carries that text, nothing is
        // triggered and the wait for the update's end fails.
        for (QAction *action : left->updateMenu()->actions()) {
            if (action->text() == QStringLiteral("更新订单"))
                action->trigger();
        }
        QTRY_COMPARE_WITH_TIMEOUT(endsOf(finished, 2), 1, 30000);
        QTRY_COMPARE(nodeText(*page, 2), QStringLiteral("待发货(%1)").arg(toShip + 1));
        // Exactly one row shows that the update neither missed the new order nor stored it twice.
        QCOMPARE(
            server.count(QStringLiteral("SELECT count(*) FROM basicOrderInfo WHERE orderCode = ?"),
                         {QStringLiteral("N900001")}),
            1);
    }

    // The disk fills while an update stores its orders: the bottom bar names the full disk and
    // what to do, and the next update with room again ends as usual.
    void fullDiskDuringAnUpdateNamesTheDisk()
    {
        // The store starts with five orders and a finished run that ended an hour ago, so the
        // query below ends as an update (type 2) and not as a first download.
        useOrders(OrderFixture::standardOrders().mid(0, 5), at(-3600));
        FakeMarket &market = ApiServerFixture::get().market;
        OrderBook &book = market.orders().book();
        // Enough new orders in the shop that storing them needs room the file does not have.
        for (int i = 0; i < 150; ++i)
            QVERIFY(!book.addCopy(QStringLiteral("F%1").arg(900000 + i), QStringLiteral("10"))
                         .isEmpty());
        // Sets how many pages the database file may have. An empty argument means no growth:
        // VACUUM drops the free pages, then the current page count becomes the limit, so a file of
        // 40 pages gets 40 and the next page it needs fails as a full disk. The limit belongs to
        // the connection and not to the file, so it has to be set on the storing connection, in
        // the thread that uses it.
        const auto limitFile = [](const QString &pages) {
            ApiServerFixture::onWriter([pages] {
                QSqlQuery query(QSqlDatabase::database(QStringLiteral("storeTransDb"), false));
                QString limit = pages;
                if (limit.isEmpty()) {
                    query.exec(QStringLiteral("VACUUM"));
                    query.exec(QStringLiteral("PRAGMA page_count"));
                    limit = query.next() ? query.value(0).toString() : QStringLiteral("1");
                }
                query.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(limit));
            });
        };
        limitFile(QString());
        // A failed check returns from the function at once, so the limit is lifted by a scope
        // guard. Otherwise it would stay on the connection after the case.
        const auto roomAgain
            = qScopeGuard([limitFile] { limitFile(QStringLiteral("1073741823")); });

        TradeBottomInfoWidget indicator;
        auto *message = indicator.findChild<QLabel *>(QStringLiteral("msglabel_trade"));
        QSignalSpy finished(TransactioApi::getInstance(), &TransactioApi::dataFinished);
        // Counts every update end with a non-zero status, good or bad, while endsOf counts only
        // status 1. One end here with none in endsOf means the update failed; after the retry the
        // pair is 2 and 1.
        const auto updateEnds = [&finished] {
            int count = 0;
            // qAsConst keeps the range loop from detaching, and so copying, the spy's list.
            for (const QVariantList &call : qAsConst(finished))
                count += call.at(0).toInt() != 0 && call.at(1).toInt() == 2;
            return count;
        };
        TransactioApi::getInstance()->queryInfo(batch_query, {});
        QTRY_COMPARE_WITH_TIMEOUT(updateEnds(), 1, 30000);
        QCOMPARE(endsOf(finished, 2), 0);
        QTRY_COMPARE(message->text(),
                     QStringLiteral("磁盘空间已满，订单未能保存，请清理磁盘后点击“更新订单”继续"));

        limitFile(QStringLiteral("1073741823"));
        TransactioApi::getInstance()->queryInfo(batch_query, {});
        QTRY_COMPARE_WITH_TIMEOUT(updateEnds(), 2, 30000);
        QCOMPARE(endsOf(finished, 2), 1);
        QTRY_VERIFY(message->text().startsWith(QStringLiteral("最近订单更新时间：")));
    }

    // The disk is full from the first download on: nothing is stored, and once there is room
    // again the button the bar names goes on with that download.
    void firstDownloadCutByAFullDiskGoesOnWithUpdate()
    {
        ApiServerFixture &server = ApiServerFixture::get();
        const int shopOrders = server.market.orders().book().size();
        // An empty argument freezes the file at its present size, as VACUUM leaves no free page to
        // reuse; any other argument is the page limit itself. It runs on the writer because the
        // limit holds per connection.
        const auto limitFile = [](const QString &pages) {
            ApiServerFixture::onWriter([pages] {
                QSqlQuery query(QSqlDatabase::database(QStringLiteral("storeTransDb"), false));
                QString limit = pages;
                if (limit.isEmpty()) {
                    query.exec(QStringLiteral("VACUUM"));
                    query.exec(QStringLiteral("PRAGMA page_count"));
                    limit = query.next() ? query.value(0).toString() : QStringLiteral("1");
                }
                query.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(limit));
            });
        };
        // The limit is taken before the page exists, so the first download already meets a file
        // that cannot grow.
        limitFile(QString());
        const auto roomAgain
            = qScopeGuard([limitFile] { limitFile(QStringLiteral("1073741823")); });

        QWidget host;
        host.resize(1300, 800);
        auto *page = new TradeManageWindow(&host);
        page->resize(1300, 800);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QPointer<fullDownloadBackgroudWidget> overlay = qobject_cast<fullDownloadBackgroudWidget *>(
            WindowManager::getInstance()->findWindowName(
                QLatin1String(fullDownloadBackgroudWidget::windowName)));
        QVERIFY(overlay);
        TradeBottomInfoWidget indicator;
        auto *message = indicator.findChild<QLabel *>(QStringLiteral("msglabel_trade"));
        QSignalSpy finished(TransactioApi::getInstance(), &TransactioApi::dataFinished);
        // Counts full download ends by status: 2 is expected for the run stopped by the full disk,
        // 1 for the one that completes.
        const auto downloadEnds = [&finished](int status) {
            int count = 0;
            for (const QVariantList &call : qAsConst(finished))
                count += call.at(0).toInt() == status && call.at(1).toInt() == 0;
            return count;
        };
        QTest::mouseClick(overlay->dialog()->getSaveBtnPointer(), Qt::LeftButton);
        QTRY_VERIFY(!overlay);
        QTRY_COMPARE_WITH_TIMEOUT(downloadEnds(2), 1, 30000);
        // Checked only after the failed end has arrived, when a partly stored batch would show as
        // a count above 0.
        QCOMPARE(server.count(QStringLiteral("SELECT count(*) FROM basicOrderInfo")), 0);
        QTRY_COMPARE(message->text(),
                     QStringLiteral("磁盘空间已满，订单未能保存，请清理磁盘后点击“更新订单”继续"));

        limitFile(QStringLiteral("1073741823"));
        // Clears any toast left by the failed run, so the empty text expected after the second run
        // speaks for that run alone.
        hideToast();
        for (QAction *action : page->leftSet()->updateMenu()->actions()) {
            if (action->text() == QStringLiteral("更新订单"))
                action->trigger();
        }
        // The update action was triggered, yet the end awaited has type 0: the interrupted full
        // download is continued, and no separate update takes its place.
        QTRY_COMPARE_WITH_TIMEOUT(downloadEnds(1), 1, 60000);
        QCOMPARE(toastText(), QString());
        QCOMPARE(server.count(QStringLiteral("SELECT count(*) FROM basicOrderInfo")), shopOrders);
        QTRY_VERIFY(message->text().startsWith(QStringLiteral("最近订单更新时间：")));
        // Finished now: the next update goes on from it.
        transStoreDbStr run;
        TransactionAcess::getInstance()->getDownloadInfo(run);
        QVERIFY(!run.endTime.isEmpty());
    }

    void twoRemarkSavesLeaveTheStoreWithWhatTheServerKept()
    {
        ApiServerFixture &server = ApiServerFixture::get();
        FakeMarket &market = server.market;
        // The path is kept so that the file can be read directly at the end. useOrders also clears
        // the recorded requests, so the request count below starts at zero.
        const QString store = useOrders(OrderFixture::standardOrders(), at(-60));
        const QString code = market.orders().book().orders().first().value("orderCode").toString();
        int remarkAnswers = 0;
        // Serves as the connection's context. It is declared after remarkAnswers and destroyed
        // before it, so the slot is disconnected while the counter it refers to still exists.
        QObject counter;
        connect(NetWorkProc::getInstance()->manager(),
                &QNetworkAccessManager::finished,
                &counter,
                [&remarkAnswers](QNetworkReply *reply) {
                    // Counting is put off to the next pass of the event loop, so the other slots
                    // of this finished signal have handled the answer before the test sees the
                    // number rise.
                    if (reply->url().path().endsWith(QLatin1String("modifyTradeMemo")))
                        QTimer::singleShot(0, [&remarkAnswers] { ++remarkAnswers; });
                });
        TradeManageWindow page;
        page.resize(1300, 800);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto *pane = qobject_cast<TradeInfoWidget *>(page.detailPane());
        QVERIFY(pane);
        // Emitting the list's signal stands in for picking the order there; the wait below then
        // covers loading and building the detail page.
        emit page.orderList()->orderCodeTriggered(code);
        QTRY_VERIFY_WITH_TIMEOUT(!pane->statusMode() && pane->basicPage()->isBuilt(), 10000);
        auto *save = page.findChild<QPushButton *>(QStringLiteral("tradeSaveButton"));
        // Finds the editor afresh on each call, so no pointer is held across a rebuild of the
        // page.
        const auto remark = [pane] {
            return pane->basicPage()->findChild<QTextEdit *>(QStringLiteral("remarkEdit"));
        };
        // The server is slow with the first remark and applies it only when it answers.
        market.queueReply(OrderRoutes::remarkPath, FakeReply::appliedAfter(1500));
        remark()->setPlainText(QStringLiteral("备注A"));
        // The colour is sampled while the button is enabled, to be compared with the same pixel
        // once it is waiting.
        const QColor pressable = save->grab().toImage().pixelColor(8, 15);
        QTest::mouseClick(save, Qt::LeftButton);
        // The first request must have reached the server before the text changes, so that it
        // carries the first remark and not the longer one.
        QVERIFY(market.waitForRequests(OrderRoutes::remarkPath));
        remark()->setPlainText(QStringLiteral("备注A B"));
        // Greyed while the first waits: the second goes with a press after its answer.
        QVERIFY(!save->isEnabled());
        const QColor waiting = save->grab().toImage().pixelColor(8, 15);
        // Saturation runs from 0 to 255, so 180 against 20 passes and 180 against 100 does not. A
        // disabled state that looks almost like the enabled one fails.
        QVERIFY2(qAbs(waiting.saturation() - pressable.saturation()) > 100,
                 qPrintable(pressable.name() + QLatin1String(" while waiting ") + waiting.name()));
        // This press hits a disabled button and must send nothing; the request count of 1 below
        // confirms it.
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(remarkAnswers, 1, 10000);
        // The button must be enabled again before the next press, or that click would be lost too.
        QTRY_VERIFY(save->isEnabled());
        QCOMPARE(market.requestCount(OrderRoutes::remarkPath), 1);
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(remarkAnswers, 2, 10000);
        // Joins the server's remark and the stored one with a bar, so one comparison covers both.
        // A missing row leaves the right side empty and the polling goes on.
        const auto kept = [&] {
            QString stored;
            {
                // The inner block destroys the query and the handle before removeDatabase, which
                // needs the connection to be out of use. Each poll can then add the same
                // connection name again.
                QSqlDatabase db
                    = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kept"));
                db.setDatabaseName(store);
                db.open();
                QSqlQuery query(db);
                query.prepare(
                    QStringLiteral("SELECT orderremark FROM basicOrderInfo WHERE orderCode = ?"));
                query.addBindValue(code);
                if (query.exec() && query.next())
                    stored = query.value(0).toString();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("kept"));
            return market.orders().book().order(code).value("orderremark").toString()
                + QLatin1Char('|') + stored;
        };
        QTRY_COMPARE_WITH_TIMEOUT(kept(), QStringLiteral("备注A B|备注A B"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!pane->statusMode() && pane->basicPage()->isBuilt(), 10000);
        QCOMPARE(remark()->toPlainText(), QStringLiteral("备注A B"));
    }
};

TORAVI_TEST_CLASS(TradeManagerRoadTest)
#include "TradeManagerRoadTest.moc"
