#include "LpDeliverOrders.h"

#include "MergeGroupIndex.h"
#include "trade/data/TransactionAcess.h"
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
    static const QStringList o2oRefused {"01", "03", "04"};
    static const QStringList returnRefused {"1", "2", "3"};
    return lineStatus == QLatin1String("10") && !o2oRefused.contains(o2oOrderType)
        && !returnRefused.contains(returnFlag) && supplierDelivery != QLatin1String("1");
}

bool LpDeliverOrders::collect(bool selectAll,
                              const QStringList &orderCodes,
                              tranQueryCondition condition,
                              QVector<oneOrderInfo> &orders,
                              const std::function<bool()> &afterEachRead)
{
    condition.rowCount = 100;
    TransactionAcess *store = TransactionAcess::getInstance();
    if (selectAll) {
        for (;;) {
            condition.rowOffset = orders.size();
            QVector<oneOrderInfo> page;
            const int result = store->queryOrderDetialInfo({}, orderCodes, condition, page);
            if (!afterEachRead())
                return false;
            if (result == -1)
                return true;
            orders += page;
            if (page.size() < 100)
                return true;
        }
    }
    condition.rowOffset = 0;
    for (int start = 0; start < orderCodes.size(); start += 100) {
        QVector<oneOrderInfo> part;
        const int result
            = store->queryOrderDetialInfo(orderCodes.mid(start, 100), {}, condition, part);
        if (!afterEachRead())
            return false;
        if (result == -1 || orders.size() >= orderCodes.size())
            return true;
        orders += part;
    }
    return true;
}

void LpDeliverOrders::build(const QVector<oneOrderInfo> &orders, MergeGroupIndex &index)
{
    collected = orders.size();
    QVector<int> leaderOfOrder;
    for (const oneOrderInfo &whole : orders) {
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
        leaderOfOrder.append(index.join(whole.common, allOrders.size() - 1));
    }

    // Leaders in their order, each followed by its members in theirs.
    QVector<QVector<int>> members(allOrders.size());
    for (int i = 0; i < allOrders.size(); ++i) {
        if (leaderOfOrder.at(i) >= 0)
            members[leaderOfOrder.at(i)].append(i);
    }
    for (int i = 0; i < allOrders.size(); ++i) {
        if (leaderOfOrder.at(i) >= 0)
            continue;
        groupedOrders.append(allOrders.at(i));
        DeliverGoodsOrderList &list = mergedMembers[allOrders.at(i).orderCode];
        for (int member : qAsConst(members.at(i))) {
            DeliverGoodsOrder_t copy = allOrders.at(member);
            copy.isMergedMember = true;
            list.append(copy);
            groupedOrders.append(copy);
        }
        mergedCount += members.at(i).size();
    }
}
