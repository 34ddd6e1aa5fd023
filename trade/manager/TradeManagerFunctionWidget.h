#ifndef TRADEMANAGERFUNCTIONWIDGET_H
#define TRADEMANAGERFUNCTIONWIDGET_H

#include "TradeFunctionBarCore.h"
#include "TradeOrderListAccess.h"
#include "trade/data/BusinessInfo_t.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class CommodityManagerMenu;
class QAction;
class TradeManagerFuncButton;

// The function bar of the trade manager for merchants of type "LP": batch delivery, the batch
// print menu, the search fields, the sale-time pickers and the query buttons with the merged
// view.
class TradeManagerFunctionWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TradeManagerFunctionWidget(QWidget *parent = nullptr);
    ~TradeManagerFunctionWidget() override;

    // The order list the bar reads the checked orders from and applies the columns to; the
    // page sets it right after building the bar.
    void setBusinessManagerWidget(const TradeOrderListAccess &container)
    {
        m_core->setContainer(container);
    }
    CommodityManagerMenu *updatingNotice() const { return m_core->notice(); }
    CommodityManagerMenu *batchPrintMenu() const { return m_printMenu; }
    const QList<BusinessInfo_t> &startupSenders() const { return m_core->startupSenders(); }

signals:
    void queryCondition(QStringList condition);
    void resetQueryCondition();
    void closeCombineOrderTips();
    void signalOpenPrintWindow();

public slots:
    void onOrderStatusSelect(QStringList orderStatus);

private slots:
    void onDeliverAction();
    void onWayBillAction();
    void onDispatchAction();
    void onOpenPrintWindow();
    void onCombineBViewBtnClick();
    void onSyncRunningChanged(bool running);
    void onDispatchButtonMoveIn();
    void onDispatchButtonMoveOut();
    void onBatchPrintMenuMoveOut();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TradeFunctionBarCore *m_core = nullptr;
    TradeManagerFuncButton *m_deliver = nullptr;
    TradeManagerFuncButton *m_dispatch = nullptr;
    CommodityManagerMenu *m_printMenu = nullptr;
    QAction *m_waybillAction = nullptr;
    QAction *m_dispatchAction = nullptr;
};

#endif // TRADEMANAGERFUNCTIONWIDGET_H
