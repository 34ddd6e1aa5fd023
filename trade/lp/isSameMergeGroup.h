#ifndef ISSAMEMERGEGROUP_H
#define ISSAMEMERGEGROUP_H

struct commonOrderInfo;

// True when the second order agrees with the first in every merge-rule field the first one
// has; false when one differs or the first has none of them.
bool isSameMergeGroup(commonOrderInfo &first, commonOrderInfo &second);

#endif // ISSAMEMERGEGROUP_H
