#ifndef LPLISTFIXTURE_H
#define LPLISTFIXTURE_H

#include "OrderFixture.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>

// The LP order list on a real trans.db, with the merge rules served by the fake marketplace of
// ApiServerFixture and the switch of "合并设置" in the account's file.
namespace LpListFixture {

// The fake's LP merchant logged in for real; the request layer of the rules is ready.
void prepare();
// The fake answers the next rule query with these rules; waits until the program holds them
// (the keys it keeps: only order fields).
bool setRules(const QJsonObject &rules);
// Receiver name, mobile and address: the rules the fake serves by default.
QJsonObject receiverRules();
void setMergeSwitch(bool merge);

// L01 .. Ln, newest first, status "10". L01-L03 go to one receiver, L05 and L06 to another;
// every other order to a receiver of its own.
QVector<OrderFixture::Order> receiverOrders(int n);
QString code(int k);
// Writes the orders into a fresh file of the test HOME and points the reader at it.
bool useOrders(const QVector<OrderFixture::Order> &orders);
// Runs a statement on the file last written.
bool exec(const QString &sql);

} // namespace LpListFixture

#endif // LPLISTFIXTURE_H
