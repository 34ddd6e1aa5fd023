#ifndef DELIVERGOODSRECORDS_H
#define DELIVERGOODSRECORDS_H

#include <QString>
#include <QVector>

// One deliverable order line of the batch delivery dialog; the delivery values stay empty until
// "发货" writes them.
struct DeliverLineInfo_t
{
    QString orderCode;
    QString productCode;
    QString orderLineNumber;
    QString logisticsType;
    QString deliveryPerName;
    QString deliveryPerPhone;
    QString expressCompanyCode;
    QString expressNo;
    QString isAllFps = QStringLiteral("false");
    QString productName;
    bool checked = true;
};

// One deliverable order: its deliverable lines, and whether it joined an earlier order's merge
// group.
struct DeliverOrderInfo_t
{
    bool mergedMember = false;
    QString orderCode;
    QString productName;
    QVector<DeliverLineInfo_t> lines;
};

// Texts and containers only: a vector of them grows by moving its memory.
Q_DECLARE_TYPEINFO(DeliverLineInfo_t, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(DeliverOrderInfo_t, Q_MOVABLE_TYPE);

#endif // DELIVERGOODSRECORDS_H
