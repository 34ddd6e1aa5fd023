#ifndef LPDELIVERORDERS_H
#define LPDELIVERORDERS_H

#include "DeliverGoodsOrder_t.h"

#include <QHash>
#include <QStringList>
#include <QVector>

struct oneOrderInfo;
class MergeGroupIndex;

// The orders of the LP delivery dialog: every loaded order with deliverable lines, and the
// same orders arranged in merge groups (each leader followed by the orders merged into it).
struct LpDeliverOrders
{
    DeliverGoodsOrderList allOrders;
    DeliverGoodsOrderList groupedOrders;
    QHash<QString, DeliverGoodsOrderList> mergedMembers;
    int mergedCount = 0;
    int undeliverable = 0;
    int collected = 0;

    void clear();

    // Keeps the deliverable lines of the orders and groups them by the merge rules.
    void build(const QVector<oneOrderInfo> &orders, MergeGroupIndex &index);

    static bool isDeliverableLine(const QString &lineStatus,
                                  const QString &o2oOrderType,
                                  const QString &returnFlag,
                                  const QString &supplierDelivery);
};

#endif // LPDELIVERORDERS_H
