#ifndef PRINTRECORDS_H
#define PRINTRECORDS_H

#include <QMetaType>
#include <QString>

// Everything printed for one order; the print dialogs hand it to the waybill canvas unchanged.
struct DeliverCommonInfo_t
{
    // Screen pixels; negative moves the print left or up.
    float printOffsetX = 0;
    float printOffsetY = 0;
    bool isMergedMember = false;
    bool isPagePrint = false;
    QString orderCode;
    QString productTitle;
    QString receiverAddress;
    QString receiverName;
    QString receiverMobile;
    QString receiverTel;
    QString destinationCity;
    QString receiverZipCode;
    QString saleTime;
    QString orderRemark;
    QString merchantName;
    QString senderName;
    QString senderZipCode;
    QString senderCompany;
    QString senderAddress;
    QString senderMobile;
    QString senderTel;
    QString sellerRemark;
    QString totalPayment;
};

// The phase of a waybill print run.
enum PrintDeviceStatus {
    PrintStart = 0, // with the printer name and the template index
    PrintEnd = 1, // with an empty printer name and -1
    PrintAbort = 2, // with an empty printer name and -1
};

Q_DECLARE_METATYPE(DeliverCommonInfo_t)
Q_DECLARE_METATYPE(PrintDeviceStatus)

#endif // PRINTRECORDS_H
