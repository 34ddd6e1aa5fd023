#ifndef TRADEMANAGEROPENERS_H
#define TRADEMANAGEROPENERS_H

#include "trade/data/BusinessInfo_t.h"
#include "trade/data/tranQueryCondition.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The dialogs the function bars open belong to the delivery and printing work; those install
// their openers here. An empty opener means the dialog is not there yet: the bar then offers
// nothing (its button stays disabled).
struct TradeManagerOpeners
{
    // Batch delivery of the checked orders (select-all, codes, condition).
    std::function<void(bool, const QStringList &, const tranQueryCondition &)> deliverGoods;
    // Print dialog: its window name selects waybills or delivery lists.
    std::function<void(const QString &,
                       bool,
                       const QStringList &,
                       const tranQueryCondition &,
                       const QList<BusinessInfo_t> &)>
        printOrders;
    // The same two for merchants of type "LP".
    std::function<void(bool, const QStringList &, const tranQueryCondition &)> lpDeliverGoods;
    std::function<void(const QString &,
                       bool,
                       const QStringList &,
                       const tranQueryCondition &,
                       const QList<BusinessInfo_t> &)>
        lpPrintOrders;

    static TradeManagerOpeners &instance();
};

#endif // TRADEMANAGEROPENERS_H
