/*
 * Turns an order into the list of its merge-field values and remembers the first id given for each
 * distinct list. Fields and indexes are fixed at construction, and earlier calls to join decide
 * the leader for later ones, so orders must be passed in list order.
 */
#include "MergeGroupIndex.h"

#include "trade/data/commonOrderInfo.h"
#include "trade/kit/isSameMergeGroup.h"

#include <QDebug>

namespace {

QVector<int> indexesOf(const QStringList &fields)
{
    QVector<int> indexes;
    indexes.reserve(fields.size());
    for (const QString &field : fields)
        indexes.append(commonOrderInfo::fieldIndex(field));
    return indexes;
}

} // namespace

MergeGroupIndex::MergeGroupIndex()
    : m_fields(currentMergeFields())
    , m_fieldIndexes(indexesOf(m_fields))
{
    if (m_fields.isEmpty())
        qDebug() << "not match key for DeliverGoodsKey";
}

MergeGroupIndex::MergeGroupIndex(const QStringList &ruleKeys)
    : m_fields(commonOrderInfo::mergeFields(ruleKeys))
    , m_fieldIndexes(indexesOf(m_fields))
{ }

int MergeGroupIndex::join(const commonOrderInfo &order, int leaderId)
{
    if (m_fields.isEmpty())
        return -1;
    QStringList key;
    key.reserve(m_fields.size());
    if (order.fieldMapFilled) {
        // Both branches append in the order of m_fields, which keeps the positions of a key
        // comparable.
        for (const QString &field : qAsConst(m_fields))
            key.append(order.fieldMap.value(field));
    } else {
        for (int index : qAsConst(m_fieldIndexes))
            key.append(order.fieldValue(index));
    }
    const auto found = m_leaders.constFind(key);
    if (found != m_leaders.constEnd())
        return found.value();
    // Ids 0, 1, 2 with values A, B, A return -1, -1, 0.
    m_leaders.insert(key, leaderId);
    return -1;
}
