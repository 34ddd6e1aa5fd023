#ifndef ORDERSTOREBENCH_H
#define ORDERSTOREBENCH_H

#include <string>

namespace OrderStoreBench {

// Keeps the store's debug lines out of the figures; warnings still reach stderr.
void quietDebugLog();
// Points the order store at a generated trans.db and waits until it is ready.
void openOrderStore(const std::string &path);

} // namespace OrderStoreBench

#endif // ORDERSTOREBENCH_H
