#ifndef MERGEGROUPINDEX_H
#define MERGEGROUPINDEX_H

#include <QHash>
#include <QStringList>
#include <QVector>

struct commonOrderInfo;

// Finds the merge group of each order among the leaders seen so far. The key of an order is the
// tuple of its merge-rule field values, so one hash look-up gives the leader that comparing
// with every leader in turn through isSameMergeGroup would give: the first leader with equal
// fields, and no leader at all when the rules name no comparable field.
class MergeGroupIndex
{
public:
    // The account's current merge rules.
    MergeGroupIndex();
    explicit MergeGroupIndex(const QStringList &ruleKeys);

    // The leader the order joins; when there is none, -1, and the order is the leader
    // `leaderId` for the orders that follow. An order whose field map was filled before is
    // keyed by the map, as the pairwise test would key it; the others straight by their fields,
    // without building a map that the dialog never reads.
    int join(const commonOrderInfo &order, int leaderId);

    bool mergesNothing() const { return m_fields.isEmpty(); }

private:
    QStringList m_fields;
    QVector<int> m_fieldIndexes;
    QHash<QStringList, int> m_leaders;
};

#endif // MERGEGROUPINDEX_H
