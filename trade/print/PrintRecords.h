#ifndef PRINTRECORDS_H
#define PRINTRECORDS_H

#include <QMetaType>
#include <QString>

// Everything printed for one order; the print dialogs hand it to the waybill canvas unchanged.
struct DeliverCommonInfo_t
{
    QString orderCode;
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
