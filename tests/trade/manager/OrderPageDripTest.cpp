#include "ApiServerFixture.h"
#include "TradePageFixture.h"
#include "net/RequestTimeLimit.h"
#include "tests/support/DripReply.h"
#include "tests/support/TestSupport.h"
#include "trade/data/TransactioApi.h"
#include "trade/manager/TradeBottomInfoWidget.h"

#include <QDateTime>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>

using namespace TradePageFixture;

// The order download against a server whose order page drips without end.
class OrderPageDripTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { freshStore(); }
    void cleanup() { closeLeftovers(); }

    // 50 bytes a second stay above the low-speed rule: the whole-answer limit ends the page,
    // and the bar says that the update failed instead of "正在更新订单" for good. The page is
    // not asked again at once. A head that declares a length that never comes earns nothing.
    void aDrippingOrderPageEndsTheUpdateWithItsWord_data()
    {
        QTest::addColumn<qint64>("declared"); // 0: no length
        QTest::newRow("no length") << qint64(0);
        QTest::newRow("the head declares 60 MB") << kLyingLength;
    }
    void aDrippingOrderPageEndsTheUpdateWithItsWord()
    {
        QFETCH(qint64, declared);
        QVector<OrderFixture::Order> orders = OrderFixture::standardOrders();
        orders.resize(5);
        useOrders(orders, at(-3600));
        FakeMarket &market = ApiServerFixture::get().market;
        const QString listQuery = OrderRoutes::received(OrderRoutes::listPath);
        QCOMPARE(RequestTimeLimit::interval(), RequestTimeLimit::DefaultInterval);
        const int whole = 1500;
        RequestTimeLimit::setWholeLimit(whole);
        const auto restore = qScopeGuard([&] {
            RequestTimeLimit::setWholeLimit(RequestTimeLimit::DefaultWholeLimit);
            market.clearScriptedReplies(listQuery);
        });
        market.setAlwaysReply(listQuery, declared > 0 ? dripUnderLength(declared) : dripReply());
        TradeBottomInfoWidget indicator;
        auto *message = indicator.findChild<QLabel *>(QStringLiteral("msglabel_trade"));
        QVERIFY(message);
        TransactioApi *api = TransactioApi::getInstance();
        const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
        api->queryInfo(order_list,
                       {{QStringLiteral("startTime"),
                         QDateTime::currentDateTime().addDays(-90).toString(format)},
                        {QStringLiteral("endTime"), QDateTime::currentDateTime().toString(format)},
                        {QStringLiteral("pageNo"), QStringLiteral("1")},
                        {QStringLiteral("pageSize"), QStringLiteral("50")}});
        QVERIFY(market.waitForRequests(listQuery));
        // Only the page sent under the short limit has it.
        RequestTimeLimit::setWholeLimit(RequestTimeLimit::DefaultWholeLimit);
        QVERIFY(api->isDownloading());
        QTRY_COMPARE(message->text(), QStringLiteral("正在更新订单"));

        QTRY_VERIFY_WITH_TIMEOUT(message->text().startsWith(QStringLiteral("订单更新失败")),
                                 whole + 10000);
        QVERIFY(!api->isDownloading());
        QCOMPARE(market.requestCount(listQuery), 1);
    }
};

TORAVI_TEST_CLASS(OrderPageDripTest)
#include "OrderPageDripTest.moc"
