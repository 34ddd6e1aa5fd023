/*
 * Builds numbered sample orders, writes them to a trans.db under a directory named by the caller,
 * and switches the reader to that file only if the write succeeded.
 */
#include "TradeListFixture.h"

#include "tests/support/TestSupport.h"

namespace TradeListFixture {

QString plainCode(int k)
{
    // Pads to three digits without truncating: 7 gives L007, 1000 gives L1000.
    return QStringLiteral("L%1").arg(k, 3, 10, QLatin1Char('0'));
}

QVector<OrderFixture::Order> plainOrders(int n)
{
    QVector<OrderFixture::Order> orders;
    for (int k = 1; k <= n; ++k) {
        OrderFixture::Order o;
        o.code = plainCode(k);
        o.username = QStringLiteral("buyer%1").arg(k);
        o.customername = QStringLiteral("收件人%1").arg(k);
        o.lines
            = {OrderFixture::line(o.code + QStringLiteral("-1"), QStringLiteral("商品%1").arg(k))};
        orders.append(o);
    }
    return orders;
}

bool useOrders(const QString &name, const QVector<OrderFixture::Order> &orders)
{
    const QString path
        = TestSupport::home() + QStringLiteral("/") + name + QStringLiteral("/trans.db");
    return OrderFixture::write(path, orders) && OrderFixture::use(path);
}

} // namespace TradeListFixture
