#ifndef TRADEPRINTORDERTIPSWINDOW_H
#define TRADEPRINTORDERTIPSWINDOW_H

#include "trade/data/BusinessInfo_t.h"
#include "trade/data/oneOrderInfo.h"
#include "trade/data/tranQueryCondition.h"
#include "trade/kit/PrintRecords.h"
#include "trade/kit/TradePrintRunDialog.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <QVector>

class PrintViewUtils;
class TradeTableView;
class QWidget;

// The print orders dialog of "打印运单" (window name "TradePrintOrderTipsWindowWaybill") and
// "打印发货单" ("TradePrintOrderTipsWindowDispatch"): loads the checked orders, shows their
// printable lines with the print settings, and prints them group by group.
class TradePrintOrderTipsWindow : public TradePrintRunDialog
{
    Q_OBJECT
public:
    explicit TradePrintOrderTipsWindow(const QString &windowName, QWidget *parent = nullptr);
    ~TradePrintOrderTipsWindow() override;

    bool setupUi(bool &selectAll,
                 QStringList &orderCodes,
                 tranQueryCondition condition,
                 const QList<BusinessInfo_t> &senders);
    TradeTableView *getTableView(QWidget *parent, int rows, int columns);
    void NotifyMainTableViewRefreash();

    // What "打印运单" and "打印发货单" of the trade manager open, by the dialog's window name:
    // the dialog, run modally and deleted once its loop has ended.
    static void openPrintWindow(const QString &windowName,
                                bool selectAll,
                                const QStringList &orderCodes,
                                const tranQueryCondition &condition,
                                const QList<BusinessInfo_t> &senders);

public slots:
    void onCheckBoxClicked(bool checked);
    void onSaveBtnClicked() override;
    void onPreviewBtnClicked() override;
    void onCancelBtnClicked() override;
    int onTradeOrderPrintIndex(int pageIndex) override;

protected:
    void ordersLoaded(bool failed) override;
    void closeDuringRun() override;
    // Escape during a run asks as closing does.
    void escapePressed() override;
    void markPrintRow(int row, const QString &status) override;
    void printRunEnded(bool single) override;

private:
    struct Rows
    {
        QList<QStringList> orders, products, companies, waybills, statuses;
    };

    void addFilterWidget(int filtered, int total);
    void addLoadFailedWidget();
    void addNoticeWidget(const QString &text);
    void addTabViewDataWidget();
    void addChildWidget(const QList<BusinessInfo_t> &senders);
    Rows buildRows(const QList<DeliverCommonInfo_t> &records) const;
    const QList<DeliverCommonInfo_t> &chosenList() const;
    bool tableHasSelectedLine() const;
    QList<DeliverCommonInfoList_t> buildPrintGroups(QList<DeliverCommonInfo_t> records,
                                                    QList<QStringList> *statuses) const;
    void setRunControlsEnabled(bool enabled);
    void showTip(const QString &text);
    int currentTemplateIndex() const;

    TradeTableView *m_tableView = nullptr;
    bool m_merge = false;
    QVector<oneOrderInfo> m_loaded; // the pages read so far
    QList<BusinessInfo_t> m_loadSenders;
    QList<DeliverCommonInfo_t> m_allOrders;
    QList<DeliverCommonInfo_t> m_mergedOrders;
    QMap<QString, QList<DeliverCommonInfo_t>> m_members;
    QList<QStringList> m_statusList;
    int m_mergedAway = 0;
};

#endif // TRADEPRINTORDERTIPSWINDOW_H
