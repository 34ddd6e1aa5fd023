#ifndef DELIVERGOODSORDER_T_H
#define DELIVERGOODSORDER_T_H

#include <QList>
#include <QString>
#include <QVector>

// One deliverable order line of the LP delivery dialog; the delivery fields are filled when a
// run starts.
struct DeliverGoodsLine_t
{
    QString orderCode;
    QString productCode;
    QString orderLineNumber;
    QString logisticsType; // "2" own logistics, "1" no logistics
    QString deliveryPerName;
    QString deliveryPerPhone;
    QString expressCompanyCode;
    QString expressNo;
    QString isAllFps = QStringLiteral("false");
    QString saleNum;
    QString productName;
    bool selected = true;
    // Shipped by an earlier run of the dialog: never sent again.
    bool shipped = false;
    // Sent, and the answer never came: the server may have shipped it, so it is not sent
    // again from this dialog; the order is read again instead.
    bool unknown = false;
};

// One order of the LP delivery dialog with its deliverable lines (never none).
struct DeliverGoodsOrder_t
{
    bool isMergedMember = false;
    QString orderCode;
    QString productName;
    QVector<DeliverGoodsLine_t> lines;
};

using DeliverGoodsOrderList = QList<DeliverGoodsOrder_t>;

#endif // DELIVERGOODSORDER_T_H
