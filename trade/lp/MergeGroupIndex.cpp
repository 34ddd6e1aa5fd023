#include "MergeGroupIndex.h"

#include "isSameMergeGroup.h"
#include "trade/data/commonOrderInfo.h"

#include <QDebug>

MergeGroupIndex::MergeGroupIndex()
    : m_fields(currentMergeFields())
{
    if (m_fields.isEmpty())
        qDebug() << "not match key for DeliverGoodsKey";
}

MergeGroupIndex::MergeGroupIndex(const QStringList &ruleKeys)
    : m_fields(commonOrderInfo::mergeFields(ruleKeys))
{ }

int MergeGroupIndex::join(commonOrderInfo &order, int leaderId)
{
    if (m_fields.isEmpty()) {
        order.fillFieldMap();
        return -1;
    }
    const QStringList key = order.mergeKey(m_fields);
    const auto found = m_leaders.constFind(key);
    if (found != m_leaders.constEnd())
        return found.value();
    m_leaders.insert(key, leaderId);
    return -1;
}
