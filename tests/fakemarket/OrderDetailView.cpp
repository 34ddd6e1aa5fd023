/*
 * Builds the answer of the one-order query from an order as the book stores it. The copy gains the
 * detail page's keys beside the book's own, first on the order and then on each of its lines.
 * Nothing is written back, so the view is derived afresh on every call.
 */
#include "OrderDetailView.h"

#include <QJsonArray>

namespace {
// Falls back only when the key is missing; a stored empty string or null is returned as it is.
// Even an empty fallback matters, because inserting an undefined value into a QJsonObject removes
// the key instead of adding it.
QJsonValue keep(const QJsonObject &object, const char *key, const QString &fallback = QString())
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isUndefined() ? QJsonValue(fallback) : value;
}
} // namespace

// An empty order would still come back with the added keys, so the caller has to test for an
// unknown order first.
QJsonObject OrderDetailView::of(const QJsonObject &book)
{
    QJsonObject order = book;
    const QString saleTime = book.value(QStringLiteral("saleTime")).toString();
    const QString code = book.value(QStringLiteral("orderCode")).toString();
    order.insert(QStringLiteral("orderTime"), saleTime);
    order.insert(QStringLiteral("orderSaleTime"), saleTime);
    order.insert(QStringLiteral("userName"), keep(book, "username"));
    order.insert(QStringLiteral("countMoney"), keep(book, "totalPayment", QStringLiteral("0.00")));
    order.insert(QStringLiteral("needinvoiceflag"), keep(book, "needinvoiceflag", "N"));
    order.insert(QStringLiteral("invoiceType"), keep(book, "invoiceType"));
    order.insert(QStringLiteral("invoiceHead"), keep(book, "invoiceHead"));
    order.insert(QStringLiteral("vatTaxpayerNumber"), keep(book, "vatTaxpayerNumber"));
    order.insert(QStringLiteral("buyerOrdRemark"), keep(book, "memoinformation"));
    order.insert(QStringLiteral("sumDonationAmt"), keep(book, "sumDonationAmt", "0.00"));
    order.insert(QStringLiteral("sellerOrdRemark"), keep(book, "orderremark"));
    order.insert(QStringLiteral("colorMarkFlags"), keep(book, "colorMarkFlags", "1"));
    order.insert(QStringLiteral("customerName"), keep(book, "customername"));
    order.insert(QStringLiteral("mobNum"), keep(book, "mobphonenum"));
    order.insert(QStringLiteral("phoneNum"), keep(book, "phonenum"));
    order.insert(QStringLiteral("zipCode"), keep(book, "zipcode"));
    order.insert(QStringLiteral("provinceName"), keep(book, "mdmregionname"));
    order.insert(QStringLiteral("cityName"), keep(book, "mdmcityname"));
    order.insert(QStringLiteral("districtName"), keep(book, "mdmdistrictname"));
    // The default equals the first town name the towns query answers.
    order.insert(QStringLiteral("townName"), keep(book, "townname", QStringLiteral("第1街道")));
    order.insert(QStringLiteral("detailAddress"), keep(book, "detailaddress"));

    QJsonArray lines = book.value(QStringLiteral("orderDetail")).toArray();
    for (int i = 0; i < lines.size(); ++i) {
        QJsonObject line = lines.at(i).toObject();
        const QString expressNo = line.value(QStringLiteral("expressno")).toString();
        line.insert(QStringLiteral("productCode"), keep(line, "commoditycode"));
        line.insert(QStringLiteral("itemTaxFare"), keep(line, "itemTaxFare", "0.00"));
        line.insert(QStringLiteral("coupontotalMoney"), keep(line, "coupontotalMoney", "0.00"));
        line.insert(QStringLiteral("complainFlag"), keep(line, "complainFlag", "0"));
        line.insert(QStringLiteral("orderLineNumber"), keep(line, "omsitemno"));
        // Counted from 1 by position in the array, while orderLineNumber carries the line's own
        // omsitemno.
        line.insert(QStringLiteral("bLineNumber"), QString::number(i + 1));
        line.insert(QStringLiteral("hwgFlag"), keep(line, "hwgflag"));
        line.insert(QStringLiteral("isProsupplierDelivery"), keep(line, "isprosupplierdelivery"));
        line.insert(QStringLiteral("otoOrderType"), QString());
        // The order's freight rides on its first line.
        line.insert(QStringLiteral("transportFee"),
                    i == 0 ? keep(book, "countFreight", QStringLiteral("0.00"))
                           : QJsonValue(QStringLiteral("0.00")));
        // A value the line already has wins. Otherwise a line with a waybill number takes the sale
        // time and one without gets an empty text, so shipping a line fills this field and the
        // next.
        if (!line.contains(QStringLiteral("deliveryTime")))
            line.insert(QStringLiteral("deliveryTime"), expressNo.isEmpty() ? QString() : saleTime);
        if (!line.contains(QStringLiteral("logisticsOrderId")))
            line.insert(QStringLiteral("logisticsOrderId"),
                        expressNo.isEmpty() ? QString() : QStringLiteral("LG") + code);
        // toObject() gave a copy, so the changed line has to be put back into the array.
        lines.replace(i, line);
    }
    order.insert(QStringLiteral("orderDetail"), lines);
    return order;
}
