/*
 * Compares two orders under the current merge rules, filling both field maps first, which is why
 * the parameters are not const.
 */
#include "isSameMergeGroup.h"

#include "homepage/CommonQueryData.h"
#include "trade/data/commonOrderInfo.h"

bool isSameMergeGroup(commonOrderInfo &first, commonOrderInfo &second)
{
    first.fillFieldMap();
    second.fillFieldMap();
    const QMap<QString, QVariant> rules = CommonQueryData::getInstance()->getTradeMergeRulesMap();
    bool compared = false;
    for (auto it = rules.cbegin(); it != rules.cend(); ++it) {
        if (!first.fieldMap.contains(it.key()))
            continue;
        compared = true;
        if (first.fieldMap.value(it.key()) != second.fieldMap.value(it.key()))
            return false;
    }
    // Stays false when each rule was skipped, so empty rules merge nothing.
    return compared;
}
