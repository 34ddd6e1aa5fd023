#ifndef PRINTRECORDS_H
#define PRINTRECORDS_H

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVector>

// One printable line of an order.
struct DeliverCommonProduct_t
{
    QString orderCode;
    QString commodityCode;
    QString itemNo;
    // Carried for the print dialog of the other merchant type; left empty here.
    QString reserved1;
    QString reserved2;
    QString reserved3;
    QString reserved4;
    QString expressCompany;
    QString expressNo;
    QString reserved5;
    QString productName;
    QString saleNum;
    QString unitPrice;
    QString transportFee;
    QString payAmount;
    bool selected = true;
};

// Everything printed for one order; the print dialogs hand it to the waybill canvas unchanged.
struct DeliverCommonInfo_t
{
    float offsetX = 0.0f; // screen pixels, negative to the left
    float offsetY = 0.0f; // screen pixels, negative upwards
    bool mergedMember = false;
    bool pagePrint = false;
    QString orderCode;
    QString productTitle;
    QString receiverAddress;
    QString receiverName;
    QString receiverMobile;
    QString receiverTel;
    QString city;
    QString receiverZipCode;
    QString saleTime;
    QString buyerMessage; // printed after 顾客留言
    QString merchantName;
    QString senderName;
    QString senderZipCode;
    QString senderCompany;
    QString senderAddress;
    QString senderMobile;
    QString senderTel;
    QString sellerRemark; // 卖家备注: printed after 商家备忘 and as the waybill's remark
    QString totalPayment;
    QVector<DeliverCommonProduct_t> lines;
};

// The orders printed together on one delivery list or one waybill.
struct DeliverCommonInfoList_t
{
    // Positions within records of the orders with at least one selected line, increasing.
    QList<int> positions;
    QList<DeliverCommonInfo_t> records;
};

enum PrintType_e {
    PrintDeliveryList = 0,
    PrintWaybill = 1,
};

// The phase of a waybill print run.
enum PrintDeviceStatus {
    PrintStart = 0, // with the printer name and the template index
    PrintEnd = 1, // with an empty printer name and -1
    PrintAbort = 2, // with an empty printer name and -1
};

// The print offset of one print kind as the dialog shows it and the settings file keeps it.
struct TradePrintOffset_t
{
    bool left = false;
    bool up = false;
    float lrOffset = 0.0f; // millimetres
    float udOffset = 0.0f; // millimetres
};

Q_DECLARE_METATYPE(DeliverCommonInfo_t)
Q_DECLARE_METATYPE(DeliverCommonInfoList_t)
Q_DECLARE_METATYPE(PrintDeviceStatus)
Q_DECLARE_METATYPE(PrintType_e)

#endif // PRINTRECORDS_H
