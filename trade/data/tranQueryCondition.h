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
    // (afterSaleTime, afterOrderCode) in the order saleTime DESC, orderCode DESC, from the first
    // row while afterOrderCode is empty. rowOffset is not used then, so a page costs the same
    // however far into the list it lies.
    bool keyed = false;
    QString afterSaleTime;
    QString afterOrderCode;
};

#endif // TRANQUERYCONDITION_H
