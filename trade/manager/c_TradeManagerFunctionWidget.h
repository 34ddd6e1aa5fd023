#ifndef C_TRADEMANAGERFUNCTIONWIDGET_H
#define C_TRADEMANAGERFUNCTIONWIDGET_H

#include "TradeOrderListAccess.h"
#include "trade/data/BusinessInfo_t.h"

#include <QJsonObject>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QTableView;
class CommodityManagerMenu;
class QLineEdit;
class TradeManagerFuncButton;
class TradeManagerUserDefineList;
class TradeSenderAddressChain;
class TrademanagerFunctionButton;
class TrademanagerFunctionCalendar;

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
        m_container = container;
    }
    CommodityManagerMenu *updatingNotice() const { return m_notice; }
    const QList<BusinessInfo_t> &startupSenders() const { return m_startupSenders; }

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void queryCondition(QStringList condition);
    void resetQueryCondition();
    void signalOpenPrintWindow();
    void updateCheckedOrder(QPoint pos);

public slots:
    void onOrderStatusSelect(QStringList orderStatus);

private slots:
    void onQueryBtnClick();
    void onResetBtnClick();
    void onUserListBtnClick();
    void onDeliverAction();
    void onWayBillAction();
    void onDispatchAction();
    void onDataFinished(int status);
    void onDataReady(int op, int error, QJsonObject reply, int param);
    void onOpenPrintWindow();
    void onSendersFinished();
    void onSendersFailed();
    void onDeliverButtonMoveIn();
    void onDeliverButtonMoveOut();
    void onWaybillButtonMoveIn();
    void onWaybillButtonMoveOut();
    void onDispatchButtonMoveIn();
    void onDispatchButtonMoveOut();
    void onDisabledMenuMoveOut();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void queryBussinessInfo();
    void startPrint(const QString &dialogName, TradeManagerFuncButton *button, QPoint tipOffset);
    bool checkedOrNotify(TradeManagerFuncButton *button, QPoint tipOffset);
    void showNoticeOver(TradeManagerFuncButton *button);
    void hideNoticeFrom(TradeManagerFuncButton *button);
    void enableButtons(bool enabled);

    TradeManagerFuncButton *m_deliver = nullptr;
    TradeManagerFuncButton *m_waybill = nullptr;
    TradeManagerFuncButton *m_dispatch = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_order = nullptr;
    TrademanagerFunctionCalendar *m_calendar = nullptr;
    TrademanagerFunctionButton *m_buttons = nullptr;
    CommodityManagerMenu *m_notice = nullptr;
    bool m_printPending = false;
    bool m_syncRunning = false;
    QString m_printDialogName;
    TradeOrderListAccess m_container;
    // One chain serves the start-up load and each print; the start-up list is its first result.
    TradeSenderAddressChain *m_chain = nullptr;
    QList<BusinessInfo_t> m_startupSenders;
    QPointer<TradeManagerUserDefineList> m_userDefineList;
};

#endif // C_TRADEMANAGERFUNCTIONWIDGET_H
