#ifndef COMMONORDERINFO_H
#define COMMONORDERINFO_H

#include <QMap>
#include <QString>
#include <QStringList>

// The header of a whole order: order, buyer and receiver columns of basicOrderInfo.
struct commonOrderInfo
{
    // The merge fields without filling the map: the index of a JSON name (-1 for none of
    // them) and the value at an index.
    static int fieldIndex(const QString &name);
    const QString &fieldValue(int index) const;

    // fieldMap is taken once, on the first comparison, and kept as it was then.
    bool fieldMapFilled = false;
    QMap<QString, QString> fieldMap;

    QString countFreight;
    QString orderCode;
    QString orderTotalStatus;
    QString saleTime;
    QString username;
    QString totalPayment;
    QString mdmregioncode;
    QString mdmcitycode;
    QString mdmdistrictcode;
    QString mdmregionname;
    QString mdmcityname;
    QString mdmdistrictname;
    QString detailaddress;
    QString customername;
    QString mobphonenum;
    QString phonenum;
    QString zipcode;
    QString memoinformation;
    QString orderremark;
    QString customerAddress;

    // Column name to text for the merge comparisons; detailaddress and phonenum take no part.
    void fillFieldMap();

    // The merge-rule keys that name a field of the map, in the rules' order; the others cannot
    // be compared and take no part. None means the rules merge nothing.
    static QStringList mergeFields(const QStringList &ruleKeys);
    // The values of those fields, filling the map first: two orders belong in one merge group
    // exactly when their keys over the same non-empty field list are equal.
    QStringList mergeKey(const QStringList &fields);
};

// Texts and containers only: a vector of them grows by moving its memory.
Q_DECLARE_TYPEINFO(commonOrderInfo, Q_MOVABLE_TYPE);

#endif // COMMONORDERINFO_H
