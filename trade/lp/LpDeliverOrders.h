#ifndef LPDELIVERORDERS_H
#define LPDELIVERORDERS_H

#include "DeliverGoodsOrder_t.h"
#include "trade/data/tranQueryCondition.h"

#include <QHash>
#include <QStringList>
#include <QVector>

#include <functional>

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

    // Reads the checked orders (or, with selectAll, the condition's orders but these) from the
    // order store 100 at a time; afterEachRead runs after every read and returns false to stop
    // (the dialog went away). A failing read ends the loading with what was read so far.
    static bool collect(bool selectAll,
                        const QStringList &orderCodes,
                        tranQueryCondition condition,
                        QVector<oneOrderInfo> &orders,
                        const std::function<bool()> &afterEachRead);

    // Keeps the deliverable lines of the orders and groups them by the merge rules.
    void build(const QVector<oneOrderInfo> &orders, MergeGroupIndex &index);

    static bool isDeliverableLine(const QString &lineStatus,
                                  const QString &o2oOrderType,
                                  const QString &returnFlag,
                                  const QString &supplierDelivery);
};

#endif // LPDELIVERORDERS_H
