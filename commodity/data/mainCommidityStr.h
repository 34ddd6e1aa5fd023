#ifndef MAINCOMMIDITYSTR_H
#define MAINCOMMIDITYSTR_H

#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

// One main product of the shop as the goods store keeps it (table mainProductInfo).
struct mainCommidityStr
{
    QString supplierCode;
    QString productCode;
    QString cmTitle;
    QString cmmdtyType;
    QString categoryCode;
    QString categoryName;
    QString brandCode;
    QString brandName;
    QString price;
    QString invQty;
    QString assortCode;
    QString sellPoint;
    QString freightTemplateId;
    QString saleStatus;
    QString lastModifyTime;
    QString createTime;
    QString isModified;
    QString upLoadFail;
    QString upLoadFailReson;
    QString supplierCmCode;
    QString effectiveDate;
    QString freightTemplateName;
    QString assortName;
    QStringList enableModifyKeys;
    int curTriggerType = 0;
    // The row's check mark in the commodity table; copied with the record, never stored.
    bool isChecked = false;

    // The product object of a product-list reply.
    static mainCommidityStr fromProductObject(const QJsonObject &product);

    // The 23 texts by column name; an unknown name gives nullptr.
    QString *field(const QString &column);
    const QString *field(const QString &column) const;
};

// The 23 texts of a product record with their column names, in the record's order.
namespace ProductFields {
struct Field
{
    const char *name;
    QString mainCommidityStr::*member;
};
const QVector<Field> &all();
} // namespace ProductFields

// One product download: the content of an updateRecordInfo row.
struct mainCommidityReqStr
{
    QString account;
    QString pageNo;
    QString pageSize;
    QString upddateType;
    QString curPageNo;
    QString startTime;
    QString endTime;
    int isFinished = 0;

    // From the page object that the download hands to the writer; "updateType" "2" gives a
    // record of upddateType "single" that is never written.
    static mainCommidityReqStr fromPageObject(const QJsonObject &page, const QString &account);
};

namespace GoodsJson {
// A value as text whatever its JSON type: a string as is, a number as its shortest decimal
// text (whole numbers without a decimal point), anything else empty.
QString textOf(const QJsonValue &value);
// A JSON string, or empty for any other type.
QString stringOf(const QJsonValue &value);
} // namespace GoodsJson

// Its members are all relocatable, so vectors of records move them without copying.
Q_DECLARE_TYPEINFO(mainCommidityStr, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(mainCommidityStr)

#endif // MAINCOMMIDITYSTR_H
