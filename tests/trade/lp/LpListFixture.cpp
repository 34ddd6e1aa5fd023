/*
 * Puts the order list into a known state for a test: a logged-in account, rules served by the
 * fake, and orders in a database file. Rule changes make a full round trip through a queued reply,
 * the program's own query and its change signal, so the test goes on with what the program really
 * holds. useOrders remembers the path of the file it writes and exec edits that same file, so
 * useOrders has to come first.
 */
#include "LpListFixture.h"

#include "ApiServerFixture.h"
#include "HomeRoutes.h"
#include "LpLoginFixture.h"
#include "app/CommonData.h"
#include "app/ControlManagerClass.h"
#include "tests/support/TestSupport.h"
#include "trade/data/TradeMergeRules.h"
#include "trade/kit/MergeSetWindow.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace LpListFixture {

namespace {
QString s_lastFile;
} // namespace

void prepare()
{
    QVERIFY(LpLoginFixture::logInAsLpMerchant());
}

QJsonObject receiverRules()
{
    return QJsonObject {{QStringLiteral("customername"), QStringLiteral("收件人姓名")},
                        {QStringLiteral("mobphonenum"), QStringLiteral("收件人手机")},
                        {QStringLiteral("customerAddress"), QStringLiteral("收件人地址")}};
}

namespace {

QStringList keptKeys(const QJsonObject &rules)
{
    QStringList keys;
    for (auto it = rules.begin(); it != rules.end(); ++it) {
        if (TradeMergeRules::mergeRuleFields().contains(it.key()))
            keys.append(it.key());
    }
    // Sorted because setRules compares this list element by element with the keys of the rules
    // map.
    keys.sort();
    return keys;
}

// One rule query answered with these rules; true once the program announced them.
bool answerWith(const QJsonObject &rules)
{
    // The rules travel as JSON text in a string field, not as a nested object.
    const QString text = QString::fromUtf8(QJsonDocument(rules).toJson(QJsonDocument::Compact));
    QSignalSpy changed(ControlManagerClass::getInstance(),
                       &ControlManagerClass::signalTradeOrderRuleChanged);
    ApiServerFixture::get().market.queueReply(
        HomeRoutes::mergePath,
        FakeReply::contractOk(QJsonObject {
            {QStringLiteral("meger"), QJsonObject {{QStringLiteral("rulesContent"), text}}}}));
    TradeMergeRules::getInstance()->queryMergeShipment();
    return changed.wait(5000);
}

} // namespace

bool setRules(const QJsonObject &rules)
{
    const QStringList expected = keptKeys(rules);
    TradeMergeRules *query = TradeMergeRules::getInstance();
    // Rules the program holds already are not announced again: go through others first, so
    // that no answer is still on its way when the test goes on.
    if (query->getTradeMergeRulesMap().keys() == expected) {
        // The detour must differ from the rules already held. It is zipcode, unless zipcode alone
        // is what the caller wants; then it is orderCode.
        const QJsonObject other = expected == QStringList {QStringLiteral("zipcode")}
            ? QJsonObject {{QStringLiteral("orderCode"), QStringLiteral("订单号")}}
            : QJsonObject {{QStringLiteral("zipcode"), QStringLiteral("邮编")}};
        if (!answerWith(other))
            return false;
    }
    return answerWith(rules) && query->getTradeMergeRulesMap().keys() == expected;
}

void setMergeSwitch(bool merge)
{
    MergeSetWindow::setMergeOrder(merge);
}

QString code(int k)
{
    return QStringLiteral("L%1").arg(k, 2, 10, QLatin1Char('0'));
}

QVector<OrderFixture::Order> receiverOrders(int n)
{
    QVector<OrderFixture::Order> orders;
    for (int k = 1; k <= n; ++k) {
        OrderFixture::Order o;
        o.code = code(k);
        o.username = QStringLiteral("buyer%1").arg(k);
        // Name, mobile and address all derive from this number, so orders with the same number
        // agree in all three default rule fields. Orders 1 to 6 get receivers 1, 1, 1, 4, 5, 5.
        int receiver = k;
        if (k <= 3)
            receiver = 1;
        else if (k == 5 || k == 6)
            receiver = 5;
        o.customername = QStringLiteral("收件人%1").arg(receiver);
        o.mobphonenum = QStringLiteral("1390000%1").arg(receiver, 4, 10, QLatin1Char('0'));
        o.customerAddress = QStringLiteral("人民路%1号").arg(receiver);
        o.mdmregioncode = QStringLiteral("r1");
        o.lines
            = {OrderFixture::line(o.code + QStringLiteral("-1"), QStringLiteral("商品%1").arg(k))};
        orders.append(o);
    }
    return orders;
}

bool useOrders(const QVector<OrderFixture::Order> &orders)
{
    // The counter lasts for the whole process, so each call gets a new name: trans-1.db, then
    // trans-2.db.
    static int counter = 0;
    s_lastFile = TestSupport::home() + QStringLiteral("/lp/trans-%1.db").arg(++counter);
    return OrderFixture::write(s_lastFile, orders) && OrderFixture::use(s_lastFile);
}

bool exec(const QString &sql)
{
    bool ok = false;
    {
        // The inner block ends the life of the handle and the query before removeDatabase; Qt
        // warns about a connection still in use otherwise.
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lpFixtureEdit"));
        db.setDatabaseName(s_lastFile);
        ok = db.open() && QSqlQuery(db).exec(sql);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("lpFixtureEdit"));
    return ok;
}

} // namespace LpListFixture
