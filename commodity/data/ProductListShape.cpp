/*
 * Checks a product-list reply field by field before storage and names the first fault it meets, or
 * gives an empty text when it meets none. pageFault() looks at the reply as a whole and then
 * passes each array entry to productFault(), putting the entry's index before the fault. Both
 * functions are stateless and leave the reply unchanged, so one bad product makes the whole page
 * faulty.
 */
#include "ProductListShape.h"

#include "app/ReplyShape.h"

#include <QJsonArray>

namespace {
// Read as a JSON string by the writer: another type would be stored as an empty text.
const char *const kTexts[] = {"cmTitle",
                              "cmmdtyType",
                              "categoryName",
                              "brandName",
                              "createTime",
                              "freightTemplateId",
                              "lastModifyTime",
                              "saleStatus",
                              "sellPoint",
                              "effectiveDate",
                              "freightTemplateName",
                              "assortName",
                              "enableModifyKeys"};
// Read as text whatever their type.
const char *const kScalars[]
    = {"supplierCode", "categoryCode", "brandCode", "assortCode", "supplierCmCode"};
const char kNoResult[] = "errorCode:biz.handler.data-get:no-result";
} // namespace

QString ProductListShape::pageFault(const QJsonObject &reply)
{
    const QJsonValue products = reply.value(QLatin1String("resultInfo"));
    // The server's empty answer past the last page may leave the list out.
    const bool noResult
        = reply.value(QLatin1String("errorCode")).toString() == QLatin1String(kNoResult);
    // The order matters: with the no-result code a missing list ends the check here, before
    // totalRecords is asked for. With any other code a missing list falls through to the array
    // test and is a fault.
    if (noResult && ReplyShape::isAbsent(products))
        return QString();
    if (!products.isArray())
        return QStringLiteral("resultInfo is no list");
    if (!ReplyShape::isCount(reply.value(QLatin1String("totalRecords")), ReplyShape::MaxCount))
        return QStringLiteral("totalRecords is no count");
    const QJsonArray list = products.toArray();
    // The index counts from 0, so a fault in the third product reads "product 2: ...".
    for (int i = 0; i < list.size(); ++i) {
        const QJsonValue product = list.at(i);
        const QString fault
            = product.isObject() ? productFault(product.toObject()) : QStringLiteral("no object");
        if (!fault.isEmpty())
            return QStringLiteral("product %1: %2").arg(i).arg(fault);
    }
    return QString();
}

QString ProductListShape::productFault(const QJsonObject &product)
{
    // A numeric code is stored as its decimal text.
    if (!ReplyShape::isCode(product.value(QLatin1String("productCode")), true))
        return QStringLiteral("productCode missing");
    // An absent text passes; a present value of another type, such as a number in cmTitle, is a
    // fault.
    for (const char *key : kTexts) {
        if (!ReplyShape::isTextOrAbsent(product.value(QLatin1String(key))))
            return QLatin1String(key) + QStringLiteral(" is no text");
    }
    for (const char *key : kScalars) {
        if (!ReplyShape::isScalarOrAbsent(product.value(QLatin1String(key))))
            return QLatin1String(key) + QStringLiteral(" is no value");
    }
    // The last argument differs between the two numbers: false for price, true for invQty. Either
    // may be absent.
    if (!ReplyShape::isNumberOrAbsent(
            product.value(QLatin1String("price")), ReplyShape::MaxAmount, false))
        return QStringLiteral("price out of range");
    if (!ReplyShape::isNumberOrAbsent(
            product.value(QLatin1String("invQty")), ReplyShape::MaxCount, true))
        return QStringLiteral("invQty out of range");
    return QString();
}
