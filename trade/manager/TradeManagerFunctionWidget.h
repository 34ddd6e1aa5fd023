#ifndef TRADEMANAGERFUNCTIONWIDGET_H
#define TRADEMANAGERFUNCTIONWIDGET_H

#include "TradeOrderListAccess.h"
#include "trade/data/BusinessInfo_t.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QTableView;
class CommodityManagerMenu;
class QAction;
class QLineEdit;
class TradeManagerFuncButton;
class TradeManagerUserDefineList;
class TradeSenderAddressChain;
class TrademanagerFunctionButton;
class TrademanagerFunctionCalendar;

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
        m_container = container;
    }
    CommodityManagerMenu *updatingNotice() const { return m_notice; }
    CommodityManagerMenu *batchPrintMenu() const { return m_printMenu; }
    const QList<BusinessInfo_t> &startupSenders() const { return m_startupSenders; }

    bool eventFilter(QObject *watched, QEvent *event) override;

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
    void onQueryBtnClick();
    void onResetBtnClick();
    void onUserListBtnClick();
    void onCombineBViewBtnClick();
    void onDataFinished(int status);
    void onDataReady(int op, int error, QJsonObject reply, int param);
    void onDeliverButtonMoveIn();
    void onDeliverButtonMoveOut();
    void onDispatchButtonMoveIn();
    void onDispatchButtonMoveOut();
    void onDisabledMenuMoveOut();
    void onPrintWayBillActionTrigered(bool checked);
    void onPrintDispathcActionTrigered(bool checked);
    void onBatchPrintMenuTriggered(QAction *action);
    void onBatchPrintMenuMoveOut();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void queryBussinessInfo();
    bool checkedOrNotify(TradeManagerFuncButton *button, QPoint tipOffset);
    void startPrint(const QString &dialogName);
    void showNotice(TradeManagerFuncButton *button);

    TradeManagerFuncButton *m_deliver = nullptr;
    TradeManagerFuncButton *m_dispatch = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_order = nullptr;
    TrademanagerFunctionCalendar *m_calendar = nullptr;
    TrademanagerFunctionButton *m_buttons = nullptr;
    CommodityManagerMenu *m_notice = nullptr;
    CommodityManagerMenu *m_printMenu = nullptr;
    QAction *m_waybillAction = nullptr;
    QAction *m_dispatchAction = nullptr;
    bool m_printPending = false;
    bool m_syncRunning = false;
    QString m_printDialogName;
    TradeOrderListAccess m_container;
    TradeSenderAddressChain *m_chain = nullptr;
    QList<BusinessInfo_t> m_startupSenders;
    QPointer<TradeManagerUserDefineList> m_userDefineList;
};

#endif // TRADEMANAGERFUNCTIONWIDGET_H
