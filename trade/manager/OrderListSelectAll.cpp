#include "OrderListSelectAll.h"

#include <QTableView>

namespace OrderListSelectAll {

void apply(QTableView *list, bool busy, const std::function<void()> &tickAll)
{
    if (busy)
        return;
    tickAll();
    // The view's own highlight, not its override that calls this.
    list->QTableView::selectAll();
}

} // namespace OrderListSelectAll
