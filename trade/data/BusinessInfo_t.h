/*
 * Copies one element of a JSON reply into a plain record of texts, so the rest of the program can
 * pass an address around without touching JSON.
 */
#ifndef BUSINESSINFO_T_H
#define BUSINESSINFO_T_H

#include <QJsonObject>
#include <QMetaType>
#include <QString>

// One sender address of the shop, from an element of the address reply's "datas".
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

    static BusinessInfo_t fromJson(const QJsonObject &object)
    {
        // Going through a variant turns a JSON number into its digits, so 210000 and "210000" both
        // give "210000". A missing key or a null gives an empty string.
        const auto text = [&object](const char *key) {
            return object.value(QLatin1String(key)).toVariant().toString();
        };
        BusinessInfo_t info;
        info.invContact = text("invContact");
        info.streetAddress = text("streetAddress");
        info.telePhone = text("telePhone");
        info.phoneNum = text("phoneNum");
        info.invName = text("invName");
        info.zipCode = text("zipCode");
        info.remark = text("remark");
        info.ProvinceName = text("ProvinceName");
        info.CityName = text("CityName");
        info.RegionName = text("RegionName");
        info.invAddrProp = text("invAddrProp");
        return info;
    }
};

// Lets a QVariant carry the record.
Q_DECLARE_METATYPE(BusinessInfo_t)

#endif // BUSINESSINFO_T_H
