/*
 * Sorts loaded orders into the two lists the delivery dialog works from. An order passes through
 * the line filter first, and one left without lines is only counted. The rest go into allOrders in
 * loading order, and the merge index decides whether an order leads a group or joins an earlier
 * one. A second pass builds groupedOrders and mergedMembers from those answers. Building appends
 * to the lists and adds to two of the counters, so clear has to run before a rebuild.
 */
#include "LpDeliverOrders.h"

#include "MergeGroupIndex.h"
#include "trade/data/oneOrderInfo.h"

void LpDeliverOrders::clear()
{
    allOrders.clear();
    groupedOrders.clear();
    mergedMembers.clear();
    mergedCount = 0;
    undeliverable = 0;
    collected = 0;
}

bool LpDeliverOrders::isDeliverableLine(const QString &lineStatus,
                                        const QString &o2oOrderType,
                                        const QString &returnFlag,
                                        const QString &supplierDelivery)
{
    // An empty type or flag is in neither list, so such a line passes when its status is 10 and
    // the supplier flag is not 1.
    static const QStringList o2oRefused {"01", "03", "04"};
    static const QStringList returnRefused {"1", "2", "3"};
    return lineStatus == QLatin1String("10") && !o2oRefused.contains(o2oOrderType)
        && !returnRefused.contains(returnFlag) && supplierDelivery != QLatin1String("1");
}

void LpDeliverOrders::build(const QVector<oneOrderInfo> &orders, MergeGroupIndex &index)
{
    collected = orders.size();
    QVector<int> leaderOfOrder;
    for (const oneOrderInfo &whole : orders) {
        // An order without a code is skipped but stays in collected, so collected can exceed
        // allOrders plus undeliverable.
        if (whole.common.orderCode.isEmpty())
            continue;
        DeliverGoodsOrder_t order;
        order.orderCode = whole.common.orderCode;
        for (const detailOrderInfo &detail : qAsConst(whole.details)) {
            if (!isDeliverableLine(detail.orderLineStatus,
                                   detail.o2oOrderType,
                                   detail.returnFlag,
                                   detail.isprosupplierdelivery))
                continue;
            DeliverGoodsLine_t line;
            line.orderCode = order.orderCode;
            line.productCode = detail.commoditycode;
            line.orderLineNumber = detail.omsitemno;
            line.saleNum = detail.saleNum;
            line.productName = detail.productName;
            order.lines.append(line);
        }
        if (order.lines.isEmpty()) {
            ++undeliverable;
            continue;
        }
        order.productName = order.lines.first().productName;
        allOrders.append(order);
        // The index is given the order's position in allOrders, not in the input, because skipped
        // orders shift the two apart. A negative answer makes the order a leader, and any other
        // answer is the position of its leader.
        leaderOfOrder.append(index.join(whole.common, allOrders.size() - 1));
    }

    // Leaders in their order, each followed by its members in theirs.
    QVector<QVector<int>> members(allOrders.size());
    for (int i = 0; i < allOrders.size(); ++i) {
        if (leaderOfOrder.at(i) >= 0)
            members[leaderOfOrder.at(i)].append(i);
    }
    // With answers -1, -1 and 0 for orders A, B and C, the grouped list becomes A, C, B and
    // mergedCount is 1. A leader without members still gets an empty entry in mergedMembers.
    for (int i = 0; i < allOrders.size(); ++i) {
        if (leaderOfOrder.at(i) >= 0)
            continue;
        groupedOrders.append(allOrders.at(i));
        DeliverGoodsOrderList &list = mergedMembers[allOrders.at(i).orderCode];
        for (int member : qAsConst(members.at(i))) {
            // The flag is set on a copy, so the entry in allOrders is not marked as a member.
            DeliverGoodsOrder_t copy = allOrders.at(member);
            copy.isMergedMember = true;
            list.append(copy);
            groupedOrders.append(copy);
        }
        mergedCount += members.at(i).size();
    }
}
