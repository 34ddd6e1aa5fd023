/*
 * Defines the two tables that pair a stored column with the string member it fills, so a reader
 * can build its column list and fill its record from the same rows. Both are constant data, and
 * the header's extern declarations make them visible to other sources.
 */
#include "OrderFieldColumns.h"

namespace OrderFieldColumns {

// The size is fixed by kHeaderCount: an extra row does not compile, but a missing one leaves a
// null name and a null member pointer at the end. Change the count together with the rows.
const OrderFieldColumn<commonOrderInfo> header[kHeaderCount] = {
    {"countFreight", &commonOrderInfo::countFreight},
    {"orderCode", &commonOrderInfo::orderCode},
    {"orderTotalStatus", &commonOrderInfo::orderTotalStatus},
    {"saleTime", &commonOrderInfo::saleTime},
    {"username", &commonOrderInfo::username},
    {"totalPayment", &commonOrderInfo::totalPayment},
    {"mdmregioncode", &commonOrderInfo::mdmregioncode},
    {"mdmcitycode", &commonOrderInfo::mdmcitycode},
    {"mdmdistrictcode", &commonOrderInfo::mdmdistrictcode},
    {"mdmregionname", &commonOrderInfo::mdmregionname},
    {"mdmcityname", &commonOrderInfo::mdmcityname},
    {"mdmdistrictname", &commonOrderInfo::mdmdistrictname},
    {"detailaddress", &commonOrderInfo::detailaddress},
    {"customername", &commonOrderInfo::customername},
    {"mobphonenum", &commonOrderInfo::mobphonenum},
    {"phonenum", &commonOrderInfo::phonenum},
    {"zipcode", &commonOrderInfo::zipcode},
    {"memoinformation", &commonOrderInfo::memoinformation},
    {"orderremark", &commonOrderInfo::orderremark},
    {"customerAddress", &commonOrderInfo::customerAddress},
};

// "payAmount" is written to a column spelled payamount elsewhere; SQLite compares column names
// without regard to case, so both reach the same one. The order of these rows differs from the
// order in which lines are written, so match by name, not by position.
const OrderFieldColumn<detailOrderInfo> lines[kLineCount] = {
    {"orderCode", &detailOrderInfo::orderCode},
    {"fpsdeliveryflag", &detailOrderInfo::fpsdeliveryflag},
    {"orderLineStatus", &detailOrderInfo::orderLineStatus},
    {"commoditycode", &detailOrderInfo::commoditycode},
    {"productName", &detailOrderInfo::productName},
    {"payAmount", &detailOrderInfo::payAmount},
    {"saleNum", &detailOrderInfo::saleNum},
    {"unitPrice", &detailOrderInfo::unitPrice},
    {"o2oOrderType", &detailOrderInfo::o2oOrderType},
    {"isprosupplierdelivery", &detailOrderInfo::isprosupplierdelivery},
    {"omsitemno", &detailOrderInfo::omsitemno},
    {"expressno", &detailOrderInfo::expressno},
    {"hwgflag", &detailOrderInfo::hwgflag},
    {"transportfee", &detailOrderInfo::transportfee},
    {"remindshipnum", &detailOrderInfo::remindshipnum},
    {"sendType", &detailOrderInfo::sendType},
    {"returnFlag", &detailOrderInfo::returnFlag},
    {"expresscompanycode", &detailOrderInfo::expresscompanycode},
    {"expressComany", &detailOrderInfo::expressComany},
    {"overduemark", &detailOrderInfo::overduemark},
};

} // namespace OrderFieldColumns
