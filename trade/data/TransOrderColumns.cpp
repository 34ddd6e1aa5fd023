/*
 * Holds the fixed column lists that order statements are built from and writes two pieces of SQL:
 * a test of a column against a list of codes, and a quoted column name. The list functions hand
 * out references to lists that are built on first use and then stay unchanged. codeListTest()
 * turns the codes into one JSON text, appends it to the caller's bind values and returns the
 * clause from codeListClause(). quotedColumn() checks a name against one of the lists before it
 * may become part of a statement.
 */
#include "TransOrderColumns.h"

#include <algorithm>

namespace TransOrderColumns {

// The list is a function-local static: it is built on the first call, C++ makes that step
// thread-safe, and the returned reference stays valid until the program ends. The other lists work
// the same way.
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

// Built from header(), so a column added there appears here too, and the first ten positions are
// the same in both lists. Code that reads a row by position can treat a wide row as a header row
// with six more columns.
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

// The columns of basicTable() in the same order, without id, account, productName, returnFlag and
// the five spare columns: 29 less 9 leaves 20.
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

// Twenty columns of detailTable(), in table order except that orderCode is moved to the front.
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

// The value is appended to bindValues at the moment the clause is made, so clauses have to be
// placed in the statement in the order of these calls, or a later question mark gets the wrong
// value. The codes A1 and B2 bind as ["A1","B2"]. An empty list binds as []: IN then matches no
// row and NOT IN matches every row.
QString
codeListTest(const char *column, const QStringList &codes, bool excluding, QStringList &bindValues)
{
    // Written by hand: a JSON document of thousands of codes costs more than their read.
    QString json;
    // Two brackets, then two quotes and a comma per code. For A1 and B2 this gives 2 + 5 + 5 = 12,
    // one more than the 11 characters written, as the last code has no comma. Escapes can make the
    // text longer; the string then simply grows.
    int size = 2;
    for (const QString &code : codes)
        size += code.size() + 3;
    json.reserve(size);
    json += QLatin1Char('[');
    for (int i = 0; i < codes.size(); ++i) {
        if (i > 0)
            json += QLatin1Char(',');
        json += QLatin1Char('"');
        const QString &code = codes.at(i);
        // A code without quotes, backslashes or control characters can be copied whole, which
        // spares the walk character by character below.
        const bool plain = std::all_of(code.cbegin(), code.cend(), [](QChar c) {
            return c.unicode() >= 0x20 && c != QLatin1Char('"') && c != QLatin1Char('\\');
        });
        if (plain) {
            json += code;
            json += QLatin1Char('"');
            continue;
        }
        // JSON allows these characters inside a string only in escaped form. Left as they are, a
        // quote would end the string early and json_each() would see other codes or reject the
        // text.
        for (const QChar c : code) {
            if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
                json += QLatin1Char('\\');
                json += c;
            } else if (c.unicode() < 0x20) {
                json += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            } else {
                json += c;
            }
        }
        json += QLatin1Char('"');
    }
    json += QLatin1Char(']');
    bindValues.append(json);
    return codeListClause(column, excluding);
}

// The column goes into the text as it stands, neither quoted nor checked, so it has to be a name
// fixed in the code. Each use of the clause takes one bound value. A row whose column is NULL
// passes neither form when the list holds codes, because SQL compares NULL to unknown.
QString codeListClause(const char *column, bool excluding)
{
    return QLatin1String(column)
        + (excluding ? QStringLiteral(" NOT IN (SELECT value FROM json_each(?))")
                     : QStringLiteral(" IN (SELECT value FROM json_each(?))"));
}

// The comparison is exact and case-sensitive: saleTime comes back in double quotes, saletime gives
// empty text. The name is not escaped, so the allowed list must not contain a name with a double
// quote in it. Callers have to test for the empty result before they put it into a statement.
QString quotedColumn(const QString &name, const QStringList &allowed)
{
    if (!allowed.contains(name))
        return QString();
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace TransOrderColumns
