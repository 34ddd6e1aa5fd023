#ifndef BUSINESSINFO_T_H
#define BUSINESSINFO_T_H

#include <QString>

// One sender address of the merchant, from the order server's address query.
struct BusinessInfo_t
{
    QString invContact;
    QString streetAddress;
    QString telePhone;
    QString phoneNum;
    QString invName;
    QString zipCode;
    QString remark;
    QString ProvinceName;
    QString CityName;
    QString RegionName;
    QString invAddrProp; // "0", "1" or "2"
};

#endif // BUSINESSINFO_T_H
