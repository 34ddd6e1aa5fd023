#ifndef DELIVERYRECORDS_H
#define DELIVERYRECORDS_H

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

// One order line's delivery data, read from the line's keys of the same names.
struct DeliveryInfo_t
{
    QString deliveryTime;
    QString sendType;
    QString hwgFlag;
    QString expresscompanycode;
    QString expressComany;
    QString expressno;
    QString productCode;
    QString productName;
    QString receivezipCode;
    QString saleNum;
    QString otoOrderType;
    QString selfDeliveryName;
    QString selfDeliveryMobile;
    QString returnFlag;
    QString complainFlag;
    QString orderLineStatus;
    QString orderLineNumber;
    QString isProsupplierDelivery;
    QString logisticsOrderId;

    static DeliveryInfo_t fromLine(const QJsonObject &line);
    // Paid, of a kind that may be delivered, not returned, and without a waybill yet.
    bool isDeliverable() const;
};

// A delivered package: the lines that share one logistics order.
struct DeliveryKey_t
{
    QString deliveryTime;
    QString logisticsOrderId;
    QList<DeliveryInfo_t> lines;

    bool operator==(const DeliveryKey_t &other) const
    {
        return logisticsOrderId == other.logisticsOrderId;
    }
};

// The logistics trace of one express number: (statusTime, statusContent) in reply order.
struct LogisticInfo_t
{
    QString expressCompany;
    QString expressCompanycode;
    QList<QPair<QString, QString>> step;
};

namespace DeliveryRecords {

// Splits the order's "orderDetail" into the lines still to deliver and the delivered packages.
void parseOrder(const QJsonObject &order,
                QList<DeliveryInfo_t> &undelivered,
                QList<DeliveryKey_t> &packages);
// The traces of a logistics reply by express number; a later entry replaces an earlier one.
QMap<QString, LogisticInfo_t> parseLogistics(const QJsonObject &reply);
// The display name of a send-type code, "" for an unknown one.
QString sendTypeName(const QString &code);

} // namespace DeliveryRecords

// Earlier delivery time first; an empty or unreadable time counts as earlier than any valid one.
bool compareDeliveryTime(const DeliveryKey_t &first, const DeliveryKey_t &second);

#endif // DELIVERYRECORDS_H
