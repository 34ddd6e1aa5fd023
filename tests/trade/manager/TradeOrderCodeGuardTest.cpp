#include "ApiServerFixture.h"
#include "TradePageFixture.h"
#include "tests/support/TestSupport.h"
#include "trade/data/TransactioApi.h"

#include <QSignalSpy>
#include <QTest>

// Orders asked for by code: a list that is empty, or holds a code that could end or split the
// query, starts nothing, and never the download of every order.
class TradeOrderCodeGuardTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { TradePageFixture::freshStore(); }

    void refusedCodes_data()
    {
        QTest::addColumn<QString>("codes");
        QTest::newRow("empty") << QString();
        QTest::newRow("empty entry") << QStringLiteral("O01,,O02");
        QTest::newRow("ampersand") << QStringLiteral("O01&orderstatus=5");
        QTest::newRow("hash") << QStringLiteral("O01#x");
        QTest::newRow("question mark") << QStringLiteral("O01?a=1");
        QTest::newRow("slash") << QStringLiteral("../O01");
    }
    void refusedCodes()
    {
        QFETCH(QString, codes);
        TransactioApi *api = TransactioApi::getInstance();
        QSignalSpy finished(api, &TransactioApi::dataFinished);
        QCOMPARE(api->queryInfo(order_list, {{QStringLiteral("orderno"), codes}}), -1);
        QVERIFY(!api->isDownloading());
        QCOMPARE(finished.size(), 0);
    }
};

TORAVI_TEST_CLASS(TradeOrderCodeGuardTest)
#include "TradeOrderCodeGuardTest.moc"
