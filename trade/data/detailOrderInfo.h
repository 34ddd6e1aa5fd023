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

#endif // DETAILORDERINFO_H
