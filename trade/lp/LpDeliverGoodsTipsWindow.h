#ifndef LPDELIVERGOODSTIPSWINDOW_H
#define LPDELIVERGOODSTIPSWINDOW_H

#include "trade/data/tranQueryCondition.h"
#include "trade/kit/TradeRunDialog.h"
#include "trade/kit/Ui_ContactlogisticsWidget.h"
#include "trade/kit/Ui_DeliverGoodsTipsWindow.h"
#include "trade/kit/Ui_LogisticWidget.h"
#include "trade/kit/WaybillNumbering.h"
#include "trade/lp/LpDeliverOrders.h"
#include "trade/lp/LpDeliverRun.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVector>

class CommonTipsWindow;
struct oneOrderInfo;
class LpTradeTableView;
class QCheckBox;
class QLabel;
class QModelIndex;
class QRadioButton;

// The batch delivery dialog of LP merchants: loads the checked orders with their deliverable
// lines, shows them (alone or in merge groups) and ships them one order at a time through the
// order API, with a result per line, progress, pause and cancel.
class LpDeliverGoodsTipsWindow : public TradeRunDialog
{
    Q_OBJECT
public:
    explicit LpDeliverGoodsTipsWindow(const QString &windowName, QWidget *parent = nullptr);
    ~LpDeliverGoodsTipsWindow() override;

    // Starts loading the orders, shown meanwhile; the body follows once they are in (see
    // loadFinished). false: show the dialog.
    bool setupUi(bool &selectAll, QStringList &orderCodes, tranQueryCondition condition);
    LpTradeTableView *getTableView(QWidget *parent, int rows, int columns);
    void NotifyMainTableViewRefreash();

    // What the LP function bar's "批量发货" opens: the dialog, run modally and deleted once its
    // loop has ended.
    static void openDeliverWindow(bool selectAll,
                                  const QStringList &orderCodes,
                                  const tranQueryCondition &condition);

    const DeliverGoodsOrderList &activeOrders() const;
    bool isRunning() const override { return isDelivering || m_outstanding; }
    QStringList deliveredCodes() const { return deliveredOrderCodes; }

public slots:
    void onCheckBoxClicked(bool checked);
    void onContactlogisticsBtnClicked();
    void onLogisticClicked();
    void onManualEditClicked();
    void onAutoEditClicked();
    void onItemClicked(const QModelIndex &index);
    void onClearBtnClicked() override;
    void onPreviewBtnClicked() override;
    void onSaveBtnClicked() override;
    void onCancelBtnClicked() override;
    void onDataReady(int operation, int error, const QJsonObject &reply, int parameter);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void ordersLoaded(bool failed) override;
    void closeDuringRun() override;
    void aboutToClose() override;

private:
    void initControl();
    void addFilterWidget(int undeliverable, int total);
    void addTabViewDataWidget();
    void addDeliverGoodsTypeWidget();
    void addOperateType();
    void addContactlogisticsWidget();
    void addLogisticWidget();
    void addCheckBox();
    void setTableHeader();
    void deliverGoods();
    void cancelDeliverStatus();
    void showStatuses(int orderIndex, const QList<QStringList> &statuses);
    void endRun();
    void unlockWhatIsLeft();
    bool isShippedRow(int row) const;
    // Rows of shipped lines keep the company and number shown.
    void keepShippedCells(LpDeliverRun::Previews &previews) const;
    bool askCancel();
    void showTip(const QString &text);
    void reportStart();
    void adjustSizeLater();
    bool isOwnLogistics() const;
    bool isBatchEdit() const;
    bool hasTypedCells() const;
    bool askDiscardTyped();
    void placeMergeTip();

    Ui_DeliverGoodsTipsWindow m_frame;
    Ui_ContactlogisticsWidget m_contactForm;
    Ui_LogisticWidget m_logisticForm;
    QWidget *m_contactContainer = nullptr;
    QWidget *m_logisticContainer = nullptr;
    LpTradeTableView *m_tableView = nullptr;
    QRadioButton *m_ownLogistics = nullptr;
    QRadioButton *m_noLogistics = nullptr;
    QRadioButton *m_manualEdit = nullptr;
    QRadioButton *m_autoEdit = nullptr;
    QCheckBox *m_mergeBox = nullptr;
    QLabel *m_mergeText = nullptr;
    QPointer<CommonTipsWindow> mergeTip;

    LpDeliverOrders m_orders;
    bool isMerge = false;

    // The run.
    int currentIndex = 0;
    bool isDelivering = false;
    bool isPaused = false;
    QList<QStringList> sendStatus;
    QStringList deliveredOrderCodes;
    // Orders whose delivery got no answer: read again from the server.
    QStringList m_unknownCodes;
    QVector<int> m_firstRow; // table row of each order of the active list
    bool m_outstanding = false; // a request of this dialog awaits its reply
    QString m_outstandingCode;
    bool m_cancelAsked = false; // "是": nothing more is sent
    bool m_announced = false;
    QVector<oneOrderInfo> m_loaded; // the pages read so far
    // The numbers sent with the orders of every run of the dialog.
    WaybillNumbering m_numbering;
};

#endif // LPDELIVERGOODSTIPSWINDOW_H
