#ifndef CMUPLOADCOLUMNS_H
#define CMUPLOADCOLUMNS_H

// A product's own columns as both uploads (the batch upload and the detail pane's) send them,
// kept once so that the two never disagree on what a local edit goes up as.
namespace CMUploadColumns {

// Local column -> upload key.
inline constexpr const char *Main[][2] = {
    {"cmTitle", "cmTitle"},
    {"sellPoint", "sellPoint"},
    {"assortCode", "assortCode"},
    {"freightTemplateId", "freightTemplateId"},
    {"supplierCmCode", "itemCode"},
    {"saleStatus", "saleSet"},
    {"effectiveDate", "saleDate"},
    {"price", "mainPrice"},
    {"invQty", "mainInv"},
};

// Child upload key -> the child's local column, also its key in the pre-edit copy (org_value).
inline constexpr const char *Child[][2] = {
    {"price", "subPrice"},
    {"stock", "subStock"},
    {"supplierCmCode", "subSupplierCmCode"},
};

} // namespace CMUploadColumns

#endif // CMUPLOADCOLUMNS_H
