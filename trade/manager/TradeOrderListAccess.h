#ifndef TRADEORDERLISTACCESS_H
#define TRADEORDERLISTACCESS_H

#include "trade/data/tranQueryCondition.h"

#include <QList>
#include <QStringList>

#include <functional>

// What a function bar asks of the order list container: the checked orders and the hidden
// columns. The page fills it from its container; empty members read as nothing checked.
struct TradeOrderListAccess
{
    std::function<void(bool &, QStringList &, tranQueryCondition &)> getCheckedItems;
    std::function<void(const QList<int> &)> hideSelectColumn;

    void checkedItems(bool &all, QStringList &codes, tranQueryCondition &condition) const
    {
        all = false;
        codes.clear();
        if (getCheckedItems)
            getCheckedItems(all, codes, condition);
    }
    void hideColumns(const QList<int> &hidden) const
    {
        if (hideSelectColumn)
            hideSelectColumn(hidden);
    }
};

#endif // TRADEORDERLISTACCESS_H
