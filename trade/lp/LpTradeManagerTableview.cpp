/*
 * Holds the query condition of the order list: each way of changing it stores the new values first
 * and then calls fresh().
 */
#include "LpTradeManagerTableview.h"

LpTradeManagerTableview::LpTradeManagerTableview(QWidget *parent)
    : QTableView(parent)
{
    setObjectName(QStringLiteral("LpTradeManagerTableview"));
    m_condition.orderTotalStatus = QStringLiteral("10,21");
}

void LpTradeManagerTableview::fresh() { }

void LpTradeManagerTableview::fresh(tranQueryCondition condition)
{
    m_condition = condition;
    fresh();
}

// The entries are read by position: total status, return flag, remark flag. A short list leaves
// the rest as empty strings, since value() gives a default past the end.
void LpTradeManagerTableview::orderStatusSelect(QStringList category)
{
    m_condition.orderTotalStatus = category.value(0);
    m_condition.returnFlag = category.value(1);
    m_condition.remarkFlag = category.value(2);
    fresh();
}

void LpTradeManagerTableview::getCheckedItems(bool &isAll, QStringList &codes) const
{
    isAll = false;
    codes.clear();
}

void LpTradeManagerTableview::onDataFinished(int status, int update_type)
{
    Q_UNUSED(update_type)
    if (status != 0)
        fresh();
}

void LpTradeManagerTableview::scrolltoItem()
{
    // Without a selection the view stays where it is.
    const QModelIndexList selected = selectedIndexes();
    if (!selected.isEmpty())
        scrollTo(selected.first());
}

void LpTradeManagerTableview::onUpdateCheckedOrder(QPoint pos)
{
    Q_UNUSED(pos)
}
