#ifndef BASICORDERINFO_H
#define BASICORDERINFO_H

#include <QString>

// One row of the order list: order columns, values taken from the order's lines, and the
// table's own marks. Every text is the stored text; a NULL column reads as empty.
struct basicOrderInfo
{
    QString countFreight;
    QString orderCode;
    QString orderTotalStatus;
    QString saleTime;
    QString username;
    QString totalPayment;
    QString mdmregionname;
    QString mdmcityname;
    QString mdmdistrictname;
    QString customername;
    // From the order's lines.
    QString expressno;
    QString productName;
    QString remindshipnum;
    QString sendType;
    QString expressComany;
    QString overduemark;
    // The lines hold more than one distinct combination of values.
    bool multiLine = false;
    // Set by the order table only.
    bool isChecked = false;
    QString contactIcon;
};

// Texts and containers only: a vector of them grows by moving its memory.
Q_DECLARE_TYPEINFO(basicOrderInfo, Q_MOVABLE_TYPE);

#endif // BASICORDERINFO_H
