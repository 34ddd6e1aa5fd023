#ifndef TRADEPAGEFIXTURE_H
#define TRADEPAGEFIXTURE_H

#include "OrderFixture.h"

#include <QString>
#include <QVector>

class QWidget;

// The trade manager's pages on a real trans.db and the fake marketplace of ApiServerFixture.
namespace TradePageFixture {

// The account's store emptied (and the fake's order book as new); merchant type as given.
void freshStore(const QString &supplierType = QString());
// A fresh file of these orders for the reader and writer; a finished run ending at runEnd
// (none when empty).
QString useOrders(const QVector<OrderFixture::Order> &orders, const QString &runEnd = QString());
// Now plus seconds, as the store writes times.
QString at(qint64 secondsFromNow);
// The text of the toast shown since the last fresh store or hideToast, else empty.
QString toastText();
void hideToast();
// Closes every overlay and dialog a test left open.
void closeLeftovers();

} // namespace TradePageFixture

#endif // TRADEPAGEFIXTURE_H
