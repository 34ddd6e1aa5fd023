#ifndef DETAILORDERINFO_H
#define DETAILORDERINFO_H

#include <QString>

// One order line as stored in detailOrderInfo.
struct detailOrderInfo
{
    QString fpsdeliveryflag;
    QString orderCode;
    QString orderLineStatus;
    QString commoditycode;
    QString productName;
    QString payAmount;
    QString saleNum;
    QString unitPrice;
    QString o2oOrderType;
    QString isprosupplierdelivery;
    QString omsitemno;
    QString expressno;
    QString hwgflag;
    QString transportfee;
    QString remindshipnum;
    QString sendType;
    QString returnFlag;
    QString expresscompanycode;
    QString expressComany;
    QString overduemark;
};

// Texts and containers only: a vector of them grows by moving its memory.
Q_DECLARE_TYPEINFO(detailOrderInfo, Q_MOVABLE_TYPE);

#endif // DETAILORDERINFO_H
