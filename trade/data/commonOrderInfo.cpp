/*
 * Gives orders a comparable key for merging: mergeFields reduces the rule keys to known fields,
 * and mergeKey reads an order's values for them from a map filled once. fieldIndex and fieldValue
 * reach the same fields through the table directly, without the map.
 */
#include "commonOrderInfo.h"

namespace {

// The 18 fields the merge test compares, by their JSON names.
struct FieldEntry
{
    const char *column;
    QString commonOrderInfo::*value;
};

// An entry's position is the index that fieldIndex returns and fieldValue takes: "countFreight" is
// 0, "customerAddress" 17.
const FieldEntry fieldEntries[] = {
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
    // Later changes to the members do not reach the map, and a copied order carries both flag and
    // map along.
    if (fieldMapFilled)
        return;
    fieldMapFilled = true;
    for (const FieldEntry &entry : fieldEntries)
        fieldMap.insert(QLatin1String(entry.column), this->*entry.value);
}

int commonOrderInfo::fieldIndex(const QString &name)
{
    for (int i = 0; i < int(sizeof(fieldEntries) / sizeof(fieldEntries[0])); ++i) {
        if (name == QLatin1String(fieldEntries[i].column))
            return i;
    }
    return -1;
}

// The index is not checked: it must be 0 to 17, so test fieldIndex's result for -1 first. Unlike
// the map, this reads the member's present value.
const QString &commonOrderInfo::fieldValue(int index) const
{
    return this->*fieldEntries[index].value;
}

QStringList commonOrderInfo::mergeFields(const QStringList &ruleKeys)
{
    QStringList fields;
    for (const QString &key : ruleKeys) {
        if (fieldIndex(key) >= 0)
            fields.append(key);
    }
    return fields;
}

// An unknown name would add an empty text, hence the filtering by mergeFields. An empty list gives
// every order the same empty key.
QStringList commonOrderInfo::mergeKey(const QStringList &fields)
{
    fillFieldMap();
    QStringList key;
    key.reserve(fields.size());
    for (const QString &field : fields)
        key.append(fieldMap.value(field));
    return key;
}
