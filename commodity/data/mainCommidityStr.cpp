/*
 * Turns JSON objects of the goods download into product and download records whose values are
 * almost all texts, and gives access to a product's texts by column name. Two small readers decide
 * how a JSON value becomes text, one accepting numbers as well as strings and the other strings
 * only, and both record builders go through them. The column access rests on a single table that
 * pairs each name with a member pointer, so lookups by name and walks over all columns share one
 * list.
 */
#include "mainCommidityStr.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace GoodsJson {

// Used where a value may come as a string or as a number, so that 5 and "5" give the same text.
// Null, undefined, arrays and objects all give an empty string, so a caller that must tell a
// missing key from a null one has to look at the QJsonValue itself.
QString textOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // Whole numbers are printed through qint64 to keep every digit: 1234567 gives "1234567",
        // while the default double format would give "1.23457e+06". The bound lies just below
        // 2^53, up to which a double holds each whole number exactly, and it also keeps the cast
        // within the range of qint64.
        if (std::isfinite(number) && std::floor(number) == number && std::fabs(number) < 9.0e15)
            return QString::number(static_cast<qint64>(number));
        // Fractions and very large values come here; the shortest form that reads back to the same
        // double is used, so 12.5 stays "12.5" without trailing digits.
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString();
    }
}

// Stricter than textOf: a number under a key read this way is dropped to an empty text, not
// converted.
QString stringOf(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

} // namespace GoodsJson

// Missing keys do not fail; they leave their text empty, with price as the exception. isModified,
// upLoadFail and upLoadFailReson are not read from the object and stay empty, so a caller that
// needs them must set them afterwards.
mainCommidityStr mainCommidityStr::fromProductObject(const QJsonObject &product)
{
    using GoodsJson::stringOf;
    using GoodsJson::textOf;
    mainCommidityStr record;
    record.supplierCode = textOf(product.value(QLatin1String("supplierCode")));
    record.productCode = textOf(product.value(QLatin1String("productCode")));
    record.categoryCode = textOf(product.value(QLatin1String("categoryCode")));
    record.brandCode = textOf(product.value(QLatin1String("brandCode")));
    record.invQty = textOf(product.value(QLatin1String("invQty")));
    record.assortCode = textOf(product.value(QLatin1String("assortCode")));
    record.supplierCmCode = textOf(product.value(QLatin1String("supplierCmCode")));
    const QJsonValue price = product.value(QLatin1String("price"));
    // Only an absent key gives "-1"; a price that is present but null passes through textOf and
    // becomes empty.
    record.price = price.isUndefined() ? QStringLiteral("-1") : textOf(price);
    record.cmTitle = stringOf(product.value(QLatin1String("cmTitle")));
    record.cmmdtyType = stringOf(product.value(QLatin1String("cmmdtyType")));
    record.categoryName = stringOf(product.value(QLatin1String("categoryName")));
    record.brandName = stringOf(product.value(QLatin1String("brandName")));
    record.createTime = stringOf(product.value(QLatin1String("createTime")));
    record.freightTemplateId = stringOf(product.value(QLatin1String("freightTemplateId")));
    record.lastModifyTime = stringOf(product.value(QLatin1String("lastModifyTime")));
    record.saleStatus = stringOf(product.value(QLatin1String("saleStatus")));
    record.sellPoint = stringOf(product.value(QLatin1String("sellPoint")));
    record.effectiveDate = stringOf(product.value(QLatin1String("effectiveDate")));
    record.freightTemplateName = stringOf(product.value(QLatin1String("freightTemplateName")));
    record.assortName = stringOf(product.value(QLatin1String("assortName")));
    // Splitting an empty text yields a list with one empty string, not an empty list, so isEmpty()
    // on the result does not tell whether keys were sent.
    record.enableModifyKeys
        = stringOf(product.value(QLatin1String("enableModifyKeys"))).split(QLatin1Char(','));
    const QJsonValue trigger = product.value(QLatin1String("curTriggerType"));
    // Only a whole JSON number is taken: 3 is stored as 3, while 2.5, the string "3" or a missing
    // key leave the default 0.
    if (trigger.isDouble() && std::floor(trigger.toDouble()) == trigger.toDouble())
        record.curTriggerType = static_cast<int>(trigger.toDouble());
    return record;
}

QString *mainCommidityStr::field(const QString &column)
{
    // Casting the const away is valid because this overload is called on a non-const record, and
    // the search is then written only once.
    return const_cast<QString *>(static_cast<const mainCommidityStr *>(this)->field(column));
}

const QString *mainCommidityStr::field(const QString &column) const
{
    for (const ProductFields::Field &entry : ProductFields::all()) {
        // Exact, case-sensitive comparison. enableModifyKeys, curTriggerType and isChecked have no
        // entry in the table, so asking for them gives nullptr, which callers must check before
        // use.
        if (column == QLatin1String(entry.name))
            return &(this->*entry.member);
    }
    return nullptr;
}

const QVector<ProductFields::Field> &ProductFields::all()
{
    // Built on the first call and kept until the program ends, so the returned reference and the
    // member pointers stay valid. A new text member of the record can be reached by name only once
    // it has a row here.
    static const QVector<Field> fields {
        {"supplierCode", &mainCommidityStr::supplierCode},
        {"productCode", &mainCommidityStr::productCode},
        {"cmTitle", &mainCommidityStr::cmTitle},
        {"cmmdtyType", &mainCommidityStr::cmmdtyType},
        {"categoryCode", &mainCommidityStr::categoryCode},
        {"categoryName", &mainCommidityStr::categoryName},
        {"brandCode", &mainCommidityStr::brandCode},
        {"brandName", &mainCommidityStr::brandName},
        {"price", &mainCommidityStr::price},
        {"invQty", &mainCommidityStr::invQty},
        {"assortCode", &mainCommidityStr::assortCode},
        {"sellPoint", &mainCommidityStr::sellPoint},
        {"freightTemplateId", &mainCommidityStr::freightTemplateId},
        {"saleStatus", &mainCommidityStr::saleStatus},
        {"lastModifyTime", &mainCommidityStr::lastModifyTime},
        {"createTime", &mainCommidityStr::createTime},
        {"isModified", &mainCommidityStr::isModified},
        {"upLoadFail", &mainCommidityStr::upLoadFail},
        {"upLoadFailReson", &mainCommidityStr::upLoadFailReson},
        {"supplierCmCode", &mainCommidityStr::supplierCmCode},
        {"effectiveDate", &mainCommidityStr::effectiveDate},
        {"freightTemplateName", &mainCommidityStr::freightTemplateName},
        {"assortName", &mainCommidityStr::assortName},
    };
    return fields;
}

mainCommidityReqStr mainCommidityReqStr::fromPageObject(const QJsonObject &page,
                                                        const QString &account)
{
    mainCommidityReqStr record;
    // Read with textOf, so the number 1 and the string "1" choose the same type.
    const QString updateType = GoodsJson::textOf(page.value(QLatin1String("updateType")));
    // A "single" record leaves early with its other texts empty, the account included.
    if (updateType == QLatin1String("2")) {
        record.upddateType = QStringLiteral("single");
        return record;
    }
    record.account = account;
    record.pageNo = GoodsJson::textOf(page.value(QLatin1String("pageNo")));
    // The current page starts at the first page asked for.
    record.curPageNo = record.pageNo;
    record.pageSize = GoodsJson::textOf(page.value(QLatin1String("pageSize")));
    // Type "1" gives "sub" even when this is empty. Without a type the start time decides:
    // "2024-01-01 00:00:00" gives "sub", none gives "all". Another type such as "0" gives "all"
    // even with a start time.
    record.startTime = GoodsJson::stringOf(page.value(QLatin1String("startTime")));
    // The caller's type decides: an update without a start time is still an update.
    if (updateType == QLatin1String("1"))
        record.upddateType = QStringLiteral("sub");
    else if (updateType.isEmpty() && !record.startTime.isEmpty())
        record.upddateType = QStringLiteral("sub");
    else
        record.upddateType = QStringLiteral("all");
    record.endTime = GoodsJson::stringOf(page.value(QLatin1String("endTime")));
    // Without an end time the window closes at the local time of this call, in 24-hour form.
    if (record.endTime.isEmpty())
        record.endTime
            = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return record;
}
