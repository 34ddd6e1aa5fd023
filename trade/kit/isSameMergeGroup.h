#ifndef ISSAMEMERGEGROUP_H
#define ISSAMEMERGEGROUP_H

#include <QStringList>

struct commonOrderInfo;

// The fields of the account's current merge rules that an order header can be compared by.
QStringList currentMergeFields();

// True when the second order agrees with the first in every merge-rule field the first one
// has; false when one differs or the rules name none of them. MergeGroupIndex finds the same
// groups by hashing the same keys.
bool isSameMergeGroup(commonOrderInfo &first, commonOrderInfo &second);

#endif // ISSAMEMERGEGROUP_H
