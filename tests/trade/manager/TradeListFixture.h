#ifndef TRADELISTFIXTURE_H
#define TRADELISTFIXTURE_H

#include "OrderFixture.h"

#include <QString>
#include <QVector>

// Real trans.db files for the order list: shops of n plain orders, all awaiting shipment.
namespace TradeListFixture {

// L001 .. Ln, newest first, status "10", one line each.
QVector<OrderFixture::Order> plainOrders(int n);
QString plainCode(int k);
// Writes the orders into a fresh file of the test HOME under name and points the reader at it.
bool useOrders(const QString &name, const QVector<OrderFixture::Order> &orders);

} // namespace TradeListFixture

#endif // TRADELISTFIXTURE_H
