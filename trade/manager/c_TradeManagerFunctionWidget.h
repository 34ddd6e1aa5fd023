#ifndef C_TRADEMANAGERFUNCTIONWIDGET_H
#define C_TRADEMANAGERFUNCTIONWIDGET_H

#include "TradeFunctionBarCore.h"
#include "TradeOrderListAccess.h"
#include "trade/data/BusinessInfo_t.h"

#include <QList>
#include <QPoint>
#include <QStringList>
#include <QWidget>

class CommodityManagerMenu;
class TradeManagerFuncButton;

// The query and function bar of the trade manager for every merchant not of type "LP": batch
// delivery, the two prints, the search fields, the sale-time pickers and the query buttons.
class c_TradeManagerFunctionWidget : public QWidget
{
    Q_OBJECT
public:
    explicit c_TradeManagerFunctionWidget(QWidget *parent = nullptr);
    ~c_TradeManagerFunctionWidget() override;

    // The order list the bar reads the checked orders from and applies the columns to; the
    // page sets it right after building the bar.
    void setBusinessManagerWidget(const TradeOrderListAccess &container)
    {
        m_core->setContainer(container);
    }
    CommodityManagerMenu *updatingNotice() const { return m_core->notice(); }
    const QList<BusinessInfo_t> &startupSenders() const { return m_core->startupSenders(); }

signals:
    void queryCondition(QStringList condition);
    void resetQueryCondition();
    void signalOpenPrintWindow();
    void updateCheckedOrder(QPoint pos);

public slots:
    void onOrderStatusSelect(QStringList orderStatus);

private slots:
    void onDeliverAction();
    void onWayBillAction();
    void onDispatchAction();
    void onOpenPrintWindow();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void enableButtons(bool enabled);

    TradeFunctionBarCore *m_core = nullptr;
    TradeManagerFuncButton *m_deliver = nullptr;
    TradeManagerFuncButton *m_waybill = nullptr;
    TradeManagerFuncButton *m_dispatch = nullptr;
};

#endif // C_TRADEMANAGERFUNCTIONWIDGET_H
