#include "commonOrderInfo.h"

void commonOrderInfo::fillFieldMap()
{
    if (fieldMapFilled)
        return;
    fieldMapFilled = true;
    const struct
    {
        const char *column;
        const QString *value;
    } entries[] = {
        {"countFreight", &countFreight},
        {"orderCode", &orderCode},
        {"orderTotalStatus", &orderTotalStatus},
        {"saleTime", &saleTime},
        {"username", &username},
        {"totalPayment", &totalPayment},
        {"mdmregioncode", &mdmregioncode},
        {"mdmcitycode", &mdmcitycode},
        {"mdmdistrictcode", &mdmdistrictcode},
        {"mdmregionname", &mdmregionname},
        {"mdmcityname", &mdmcityname},
        {"mdmdistrictname", &mdmdistrictname},
        {"customername", &customername},
        {"mobphonenum", &mobphonenum},
        {"zipcode", &zipcode},
        {"memoinformation", &memoinformation},
        {"orderremark", &orderremark},
        {"customerAddress", &customerAddress},
    };
    for (const auto &entry : entries)
        fieldMap.insert(QLatin1String(entry.column), *entry.value);
}
