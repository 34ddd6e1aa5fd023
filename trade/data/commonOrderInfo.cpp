#include "commonOrderInfo.h"

namespace {
struct Field
{
    const char *column;
    QString commonOrderInfo::*value;
};

// The 18 fields the merge test compares, by their JSON names.
const Field kFields[] = {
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
    {"customername", &commonOrderInfo::customername},
    {"mobphonenum", &commonOrderInfo::mobphonenum},
    {"zipcode", &commonOrderInfo::zipcode},
    {"memoinformation", &commonOrderInfo::memoinformation},
    {"orderremark", &commonOrderInfo::orderremark},
    {"customerAddress", &commonOrderInfo::customerAddress},
};
} // namespace

void commonOrderInfo::fillFieldMap()
{
    if (fieldMapFilled)
        return;
    fieldMapFilled = true;
    for (const Field &field : kFields)
        fieldMap.insert(QLatin1String(field.column), this->*field.value);
}

int commonOrderInfo::fieldIndex(const QString &name)
{
    for (int i = 0; i < int(sizeof(kFields) / sizeof(kFields[0])); ++i) {
        if (name == QLatin1String(kFields[i].column))
            return i;
    }
    return -1;
}

const QString &commonOrderInfo::fieldValue(int index) const
{
    return this->*kFields[index].value;
}
