/*
 * Declares a table view that carries its query condition with it, so that callers can read the
 * condition, replace it whole or change just its status fields, and each change leads to fresh().
 */
#ifndef LPTRADEMANAGERTABLEVIEW_H
#define LPTRADEMANAGERTABLEVIEW_H

#include "trade/data/tranQueryCondition.h"

#include <QPoint>
#include <QStringList>
#include <QTableView>

// The order table of "LP" merchants; for now only what the order list container asks of it.
class LpTradeManagerTableview : public QTableView
{
    Q_OBJECT
public:
    explicit LpTradeManagerTableview(QWidget *parent = nullptr);

    void fresh();
    // Replaces the whole condition, the constructor's status default included.
    void fresh(tranQueryCondition condition);
    // Gives a copy: changing it does not alter the view's own condition.
    tranQueryCondition getQueryCondition() const { return m_condition; }
    void orderStatusSelect(QStringList category);
    void getCheckedItems(bool &isAll, QStringList &codes) const;
    void onDataFinished(int status, int update_type);
    void scrolltoItem();
    void setUpdateSubChecked(bool keep) { m_keepChecked = keep; }

signals:
    void orderCodeTriggered(QString orderCode);
    void signalDelivery(QString orderCode);

public slots:
    void onUpdateCheckedOrder(QPoint pos);

private:
    tranQueryCondition m_condition;
    bool m_keepChecked = false;
};

#endif // LPTRADEMANAGERTABLEVIEW_H
