/*
 * Checks the label and the stop button of the bottom bar against the stored orders and update
 * records. A case fills the store first and builds the widget after it, because the starting text
 * is compared straight after construction. Later changes reach the bar through dataFinished of the
 * TransactioApi singleton, emitted by hand or caused by a real batch query against the fake
 * server. The cases use its first argument as a status: 0 for begun, 1 for ended well and 2 for
 * failed.
 */
#include "ApiServerFixture.h"
#include "TradePageFixture.h"
#include "net/NetWorkProc.h"
#include "tests/support/ProxyOnManager.h"
#include "tests/support/TestSupport.h"
#include "trade/data/TransactioApi.h"
#include "trade/manager/TradeBottomInfoWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>

using namespace TradePageFixture;

namespace {
QString text(TradeBottomInfoWidget &widget)
{
    // The label is found by its object name and used at once, so this name has to stay in step
    // with the widget's. The same holds for the button below.
    return widget.findChild<QLabel *>(QStringLiteral("msglabel_trade"))->text();
}

QPushButton *stop(TradeBottomInfoWidget &widget)
{
    return widget.findChild<QPushButton *>(QStringLiteral("pauseBtn_trade"));
}

// The newest update record, started at the time (2024-05-10 09:00:00 unless given), finished
// or not.
void addRecord(const QString &path,
               const QString &finished,
               const QString &time = QStringLiteral("2024-05-10 09:00:00"))
{
    {
        // The connection has a name of its own, which keeps the default connection untouched. The
        // inner block ends the database handle and the query before removeDatabase runs, since Qt
        // warns about a connection that is still in use.
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bottomRecord"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery query(db);
        // The five bound values fill the placeholders in order: account, start, end, setting time
        // and the finished mark. An unfinished record thus carries an end time too, and only its
        // mark "0" tells it apart.
        query.prepare(QStringLiteral(
            "INSERT INTO updateRecordInfo (account, upddateType, startTime, endTime, "
            "settingTime, isFinished, pageNo, pageSize) VALUES (?, 2, ?, ?, ?, ?, 1, 50);"));
        for (const QString &value : {ApiServerFixture::account(), time, time, time, finished})
            query.addBindValue(value);
        query.exec();
    }
    // Giving the name back lets a second call in the same case open a fresh connection under it.
    QSqlDatabase::removeDatabase(QStringLiteral("bottomRecord"));
}

QVector<OrderFixture::Order> orders()
{
    QVector<OrderFixture::Order> list = OrderFixture::standardOrders();
    // Cuts the standard list to its first three orders. The cases need a store that is not empty,
    // not particular orders.
    list.resize(3);
    return list;
}
} // namespace

// The order part of the bottom bar: its texts at start and along a sync.
class TradeBottomInfoTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { freshStore(); }
    // The singleton is shared by the cases, so its switch is set back to false after each of them.
    void cleanup() { TransactioApi::getInstance()->closeDownloadSwitch(false); }

    void startingText_data()
    {
        QTest::addColumn<bool>("withOrders");
        QTest::addColumn<QString>("finished"); // empty: no record
        QTest::addColumn<QString>("expected");
        // This row stores a finished record as well: with no orders the bar has to say so,
        // whatever the records hold.
        QTest::newRow("no orders")
            << false << QStringLiteral("1") << QStringLiteral("暂未下载订单");
        QTest::newRow("finished") << true << QStringLiteral("1")
                                  << QStringLiteral("最近订单更新时间：2024-05-10 09:00:00");
        // A run that never finished gives no time of its own.
        QTest::newRow("unfinished") << true << QStringLiteral("0")
                                    << QStringLiteral("订单更新失败，最近订单更新时间：暂无");
        // The empty string makes the test skip addRecord, and the expected text is the same as for
        // a run that did not finish.
        QTest::newRow("no record")
            << true << QString() << QStringLiteral("订单更新失败，最近订单更新时间：暂无");
    }
    void startingText()
    {
        QFETCH(bool, withOrders);
        QFETCH(QString, finished);
        QFETCH(QString, expected);
        // useOrders returns the path of the database that addRecord then writes to, so it has to
        // come first.
        const QString path = useOrders(withOrders ? orders() : QVector<OrderFixture::Order>());
        if (!finished.isEmpty())
            addRecord(path, finished);
        TradeBottomInfoWidget widget;
        QCOMPARE(text(widget), expected);
        // isHidden reads the button's own state and so works on a bar that is not shown, where
        // isVisible would be false for any child.
        QVERIFY(stop(widget)->isHidden());
    }

    void aFailedUpdateShowsTheLastFinishedRunsTime()
    {
        // The last good run, three hours ago; the next update fails at the server.
        const QString lastGood = at(-3 * 3600);
        useOrders(orders(), lastGood);
        FakeMarket &market = ApiServerFixture::get().market;
        // The malformed answer stays in force for each request of this path until
        // clearScriptedReplies, so asking again cannot rescue the update.
        market.setAlwaysReply(OrderRoutes::received(OrderRoutes::timeQueryPath),
                              FakeReply::malformed());
        TradeBottomInfoWidget widget;
        QCOMPARE(text(widget), QStringLiteral("最近订单更新时间：") + lastGood);
        // The spy is made before the query starts, so that no signal of the run is missed.
        QSignalSpy finished(TransactioApi::getInstance(), &TransactioApi::dataFinished);
        QCOMPARE(TransactioApi::getInstance()->queryInfo(batch_query, {}), 0);
        // Looks through all the signals caught so far, because other statuses, such as the 0 of
        // the start, may come before the 2.
        QTRY_VERIFY_WITH_TIMEOUT(
            std::any_of(finished.cbegin(),
                        finished.cend(),
                        [](const QVariantList &call) { return call.at(0).toInt() == 2; }),
            30000);
        market.clearScriptedReplies();
        // The signal may be seen before the bar has written its new text, so this check waits as
        // well. The time shown is still that of the good run.
        QTRY_COMPARE(text(widget), QStringLiteral("订单更新失败，最近订单更新时间：") + lastGood);
    }

    void followsTheSync()
    {
        const QString path = useOrders(orders());
        addRecord(path, QStringLiteral("1"));
        TradeBottomInfoWidget widget;
        // The signals are emitted by hand, so the case needs no server and decides itself when the
        // sync begins and ends.
        emit TransactioApi::getInstance()->dataFinished(0, 2);
        QTRY_COMPARE(text(widget), QStringLiteral("正在更新订单"));
        QVERIFY(!stop(widget)->isHidden());
        emit TransactioApi::getInstance()->dataFinished(1, 2);
        // The time comes from the record stored above. The signal carries only two numbers.
        QTRY_COMPARE(text(widget), QStringLiteral("最近订单更新时间：2024-05-10 09:00:00"));
        QVERIFY(stop(widget)->isHidden());
    }

    // A failed update, then a read that ended well (a few orders refreshed): the orders are as
    // fresh as the last update that finished, not the failed one.
    void aGoodReadAfterAFailedUpdateShowsTheLastFinishedTime_data()
    {
        QTest::addColumn<bool>("finishedBefore");
        QTest::addColumn<QString>("expected");
        QTest::newRow("an update finished before")
            << true << QStringLiteral("最近订单更新时间：2024-05-09 08:00:00");
        QTest::newRow("none finished") << false << QStringLiteral("最近订单更新时间：暂无");
    }
    void aGoodReadAfterAFailedUpdateShowsTheLastFinishedTime()
    {
        QFETCH(bool, finishedBefore);
        QFETCH(QString, expected);
        const QString path = useOrders(orders());
        // The finished record goes in before the failed one, so the failed one is the newest in
        // the table and also has the later time.
        if (finishedBefore)
            addRecord(path, QStringLiteral("1"), QStringLiteral("2024-05-09 08:00:00"));
        addRecord(path, QStringLiteral("0"));
        TradeBottomInfoWidget widget;
        emit TransactioApi::getInstance()->dataFinished(2, 2);
        // Waiting for the failure text first proves that the next signal is what changes it.
        QTRY_VERIFY(text(widget).startsWith(QStringLiteral("订单更新失败")));
        emit TransactioApi::getInstance()->dataFinished(1, 1);
        // With both records stored the bar has to show 2024-05-09 08:00:00 and pass over the
        // failed run's 2024-05-10 09:00:00. With the failed one alone there is no time to show.
        QTRY_COMPARE(text(widget), expected);
    }

    void stopThenFailureReport()
    {
        const QString path = useOrders(orders());
        addRecord(path, QStringLiteral("1"));
        TradeBottomInfoWidget widget;
        // The bar is really shown here because the button is clicked with the mouse.
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        emit TransactioApi::getInstance()->dataFinished(0, 2);
        QTRY_VERIFY(!stop(widget)->isHidden());
        QTest::mouseClick(stop(widget), Qt::LeftButton);
        // Compared without waiting: the click itself has to change the text and hide the button,
        // before any report from the download.
        QCOMPARE(text(widget), QStringLiteral("正在取消..."));
        QVERIFY(stop(widget)->isHidden());
        // After a stop the run still ends with a failure report, which has to replace the
        // cancelling text with the last finished time.
        emit TransactioApi::getInstance()->dataFinished(2, 2);
        QTRY_COMPARE(text(widget),
                     QStringLiteral("订单更新失败，最近订单更新时间：2024-05-10 09:00:00"));
    }

    // A proxy that refuses fails every update: the bar says where to mend it, until one works.
    void anUpdateFailedAtTheProxyNamesIt()
    {
        const QString lastGood = at(-3 * 3600);
        useOrders(orders(), lastGood);
        TradeBottomInfoWidget widget;
        // Runs one batch update and tells whether it ended with the given status. The spy belongs
        // to the call, so the failed first run cannot satisfy the wait for the second. A query
        // that does not start, a result other than 0, gives false at once instead of after 30
        // seconds.
        const auto waitForEnd = [](int status) {
            QSignalSpy finished(TransactioApi::getInstance(), &TransactioApi::dataFinished);
            if (TransactioApi::getInstance()->queryInfo(batch_query, {}) != 0)
                return false;
            return TestSupport::waitUntil(
                [&finished, status] {
                    return std::any_of(
                        finished.cbegin(), finished.cend(), [status](const QVariantList &call) {
                            return call.at(0).toInt() == status;
                        });
                },
                30000);
        };
        {
            // The block limits the refusing proxy to the first update. The second one runs after
            // this object is gone and has to end well.
            ProxyOnManager proxy(NetWorkProc::getInstance()->manager(), ProxyOnManager::Refusing);
            QVERIFY(waitForEnd(2));
        }
        QTRY_COMPARE(text(widget),
                     QStringLiteral("订单更新失败：代理服务器连接失败，请在“代理设置”中检查，"
                                    "最近订单更新时间：")
                         + lastGood);
        QVERIFY(waitForEnd(1));
        // Only the opening words are compared, since the time is now that of the run that has just
        // ended, which the test does not know beforehand.
        QTRY_VERIFY(text(widget).startsWith(QStringLiteral("最近订单更新时间：")));
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a source
// file.
TORAVI_TEST_CLASS(TradeBottomInfoTest)
#include "TradeBottomInfoTest.moc"
