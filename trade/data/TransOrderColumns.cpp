#include "TransOrderColumns.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace TransOrderColumns {

const QStringList &basicTable()
{
    static const QStringList columns {"id",
                                      "account",
                                      "countFreight",
                                      "orderCode",
                                      "orderTotalStatus",
                                      "saleTime",
                                      "username",
                                      "totalPayment",
                                      "mdmregioncode",
                                      "mdmcitycode",
                                      "mdmdistrictcode",
                                      "mdmregionname",
                                      "mdmcityname",
                                      "mdmdistrictname",
                                      "detailaddress",
                                      "customername",
                                      "mobphonenum",
                                      "phonenum",
                                      "zipcode",
                                      "memoinformation",
                                      "orderremark",
                                      "customerAddress",
                                      "productName",
                                      "returnFlag",
                                      "spare1",
                                      "spare2",
                                      "spare3",
                                      "spare4",
                                      "spare5"};
    return columns;
}

const QStringList &detailTable()
{
    static const QStringList columns {"id",
                                      "account",
                                      "basicId",
                                      "fpsdeliveryflag",
                                      "orderCode",
                                      "orderLineStatus",
                                      "commoditycode",
                                      "productName",
                                      "payamount",
                                      "payAmount",
                                      "saleNum",
                                      "unitPrice",
                                      "o2oOrderType",
                                      "isprosupplierdelivery",
                                      "omsitemno",
                                      "expressno",
                                      "hwgflag",
                                      "transportfee",
                                      "remindshipnum",
                                      "sendType",
                                      "returnFlag",
                                      "expresscompanycode",
                                      "expressComany",
                                      "overduemark",
                                      "saleTime",
                                      "orderLineMoidifyedTime",
                                      "expressPrintStatus",
                                      "expressPrintTime",
                                      "deliveryPrintStatus",
                                      "deliveryPrintTime",
                                      "spare1",
                                      "spare2",
                                      "spare3",
                                      "spare4",
                                      "spare5"};
    return columns;
}

const QStringList &header()
{
    static const QStringList columns {"countFreight",
                                      "orderCode",
                                      "orderTotalStatus",
                                      "saleTime",
                                      "username",
                                      "totalPayment",
                                      "mdmregionname",
                                      "mdmcityname",
                                      "mdmdistrictname",
                                      "customername"};
    return columns;
}

const QStringList &wideHeader()
{
    static const QStringList columns = header()
        + QStringList {"mobphonenum",
                       "phonenum",
                       "zipcode",
                       "memoinformation",
                       "orderremark",
                       "customerAddress"};
    return columns;
}

const QStringList &line()
{
    static const QStringList columns {"orderCode",
                                      "expressno",
                                      "productName",
                                      "remindshipnum",
                                      "sendType",
                                      "expressComany",
                                      "overduemark"};
    return columns;
}

const QStringList &lineMap()
{
    static const QStringList columns {"expressno",
                                      "orderCode",
                                      "productName",
                                      "remindshipnum",
                                      "sendType",
                                      "expressComany",
                                      "overduemark"};
    return columns;
}

const QStringList &commonHeader()
{
    static const QStringList columns {
        "countFreight",    "orderCode",       "orderTotalStatus", "saleTime",
        "username",        "totalPayment",    "mdmregioncode",    "mdmcitycode",
        "mdmdistrictcode", "mdmregionname",   "mdmcityname",      "mdmdistrictname",
        "detailaddress",   "customername",    "mobphonenum",      "phonenum",
        "zipcode",         "memoinformation", "orderremark",      "customerAddress"};
    return columns;
}

const QStringList &wholeLine()
{
    static const QStringList columns {"orderCode",       "fpsdeliveryflag",
                                      "orderLineStatus", "commoditycode",
                                      "productName",     "payAmount",
                                      "saleNum",         "unitPrice",
                                      "o2oOrderType",    "isprosupplierdelivery",
                                      "omsitemno",       "expressno",
                                      "hwgflag",         "transportfee",
                                      "remindshipnum",   "sendType",
                                      "returnFlag",      "expresscompanycode",
                                      "expressComany",   "overduemark"};
    return columns;
}

QString
codeListTest(const char *column, const QStringList &codes, bool excluding, QStringList &bindValues)
{
    bindValues.append(QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(codes)).toJson(QJsonDocument::Compact)));
    return QLatin1String(column)
        + (excluding ? QStringLiteral(" NOT IN (SELECT value FROM json_each(?))")
                     : QStringLiteral(" IN (SELECT value FROM json_each(?))"));
}

QString quotedColumn(const QString &name, const QStringList &allowed)
{
    if (!allowed.contains(name))
        return QString();
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace TransOrderColumns
