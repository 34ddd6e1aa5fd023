#ifndef TRANQUERYCONDITION_H
#define TRANQUERYCONDITION_H

#include "basicOrderInfo.h"

#include <QString>
#include <QStringList>

// The order list's filter and row window. Of the inherited order fields the reads use
// orderCode, orderTotalStatus (one code or two joined by a comma) and expressno. An empty
// text filters nothing.
struct tranQueryCondition : basicOrderInfo
{
    // Matched against username, customername and productName.
    QString keyword;
    // saleTime >= saleTimeStart and saleTime < saleTimeEnd, "yyyy-MM-dd hh:mm:ss".
    QString saleTimeStart;
    QString saleTimeEnd;
    QString returnFlag;
    // "0": neither buyer message nor seller remark; any other value: either of them.
    QString remarkFlag;
    // Orders that agree in these basicOrderInfo columns are merged.
    QStringList mergeFields;
    int rowOffset = 0;
    int rowCount = 10;
    // A keyed window, for reading a whole list page after page: the rowCount rows after
    // (afterSaleTime, afterId) in the list's order, saleTime DESC then the store's id, from the
    // first row while afterId is negative. rowOffset is not used then, so a page costs the same
    // however far into the list it lies; the sale-time index gives that order without a sort.
    bool keyed = false;
    QString afterSaleTime;
    qint64 afterId = -1;
    // How many orders the list holds by a count made elsewhere (its category's count, when no
    // search narrows it), its row window ignored; -1 when unknown. May be out of date.
    int listCount = -1;
};

#endif // TRANQUERYCONDITION_H
