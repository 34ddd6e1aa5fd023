#ifndef ORDERLISTSELECTALL_H
#define ORDERLISTSELECTALL_H

#include <functional>

class QTableView;

// Ctrl+A and 编辑 › 全选 on an order list, regular and LP alike.
namespace OrderListSelectAll {

// Every row ticked as the header's 全选 ticks it (tickAll), then highlighted: a highlight alone
// would leave 批量发货 and the prints acting on none of what looks chosen. While the list is
// busy nothing happens, as its 全选 does nothing then.
void apply(QTableView *list, bool busy, const std::function<void()> &tickAll);

} // namespace OrderListSelectAll

#endif // ORDERLISTSELECTALL_H
