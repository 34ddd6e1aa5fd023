/*
 * Builds one key per order from the current merge-rule fields and compares the two keys; when the
 * rules give no field to compare by, no two orders count as one group.
 */
#include "isSameMergeGroup.h"

#include "trade/data/TradeMergeRules.h"
#include "trade/data/commonOrderInfo.h"

#include <QDebug>

QStringList currentMergeFields()
{
    return commonOrderInfo::mergeFields(
        TradeMergeRules::getInstance()->getTradeMergeRulesMap().keys());
}

bool isSameMergeGroup(commonOrderInfo &first, commonOrderInfo &second)
{
    const QStringList fields = currentMergeFields();
    if (fields.isEmpty()) {
        qDebug() << "not match key for DeliverGoodsKey";
        // Both maps are filled as a comparison would have filled them.
        first.fillFieldMap();
        second.fillFieldMap();
        return false;
    }
    return first.mergeKey(fields) == second.mergeKey(fields);
}
