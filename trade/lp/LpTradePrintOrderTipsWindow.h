#ifndef LPTRADEPRINTORDERTIPSWINDOW_H
#define LPTRADEPRINTORDERTIPSWINDOW_H

#include "trade/data/BusinessInfo_t.h"
#include "trade/data/oneOrderInfo.h"
#include "trade/data/tranQueryCondition.h"
#include "trade/kit/PrintRecords.h"
#include "trade/kit/TradePrintRunDialog.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <QVector>

class LpTradeTableView;
class PrintViewUtils;
class QCheckBox;
class QLabel;
class QWidget;

// The print dialog of LP merchants: "打印运单" (window name "TradePrintOrderTipsWindowWaybill")
// or "打印发货单" (any other name). Shows the checked orders one row per order and per line of
// a multi-line order, optionally merged by the merge rules, and prints one waybill or one
// delivery list per group.
class LpTradePrintOrderTipsWindow : public TradePrintRunDialog
{
    Q_OBJECT
public:
    explicit LpTradePrintOrderTipsWindow(const QString &windowName, QWidget *parent = nullptr);
    ~LpTradePrintOrderTipsWindow() override;

    void setupUi(bool &selectAll,
                 QStringList &orderCodes,
                 tranQueryCondition condition,
                 const QList<BusinessInfo_t> &senders);
    void NotifyMainTableViewRefreash();

    // What the LP function bar's print buttons open: the dialog, run modally and deleted once
    // its loop has ended.
    static void openPrintWindow(const QString &windowName,
                                bool selectAll,
                                const QStringList &orderCodes,
                                const tranQueryCondition &condition,
                                const QList<BusinessInfo_t> &senders);

private slots:
    void onSaveBtnClicked() override;
    void onPreviewBtnClicked() override;
    void onCancelBtnClicked() override;
    int onTradeOrderPrintIndex(int pageIndex) override;
    void onCheckBoxClicked(bool checked);

protected:
    void ordersLoaded(bool failed) override;
    void closeDuringRun() override;
    void aboutToClose() override;
    void markPrintRow(int row, const QString &status) override;
    void printRunEnded(bool single) override;

private:
    struct LoadCounts
    {
        int loaded = 0;
        int notPrintable = 0;
    };

    // Keeps the printable orders of the pages read and groups them by the merge rules.
    LoadCounts keepOrders(const QVector<oneOrderInfo> &loaded);
    void addNoticeWidget(const LoadCounts &counts);
    LpTradeTableView *getTableView(QWidget *parent, int rows, int columns);
    void addChildWidget(const QList<BusinessInfo_t> &senders);
    void addCheckBox();
    void showRows(const QList<DeliverCommonInfo_t> &entries);
    QList<DeliverCommonInfo_t> &entriesInForce();
    int rowTotal() const;
    bool hasSelectedRow() const;
    // The print groups of the list in force, from the controls and the table's boxes; with
    // results, one result cell per table row as the full run shows them.
    QList<DeliverCommonInfoList_t> buildPrintGroups(QList<QStringList> *results);
    // 0 when the controls allow printing, else the one-page result code (1 to 4).
    int printCheck() const;
    void showTip(const QString &text);
    void reportUsage();
    // Ends a run: a close asked for meanwhile is carried out now.
    void finishRun();

    LpTradeTableView *m_tableView = nullptr;
    QCheckBox *m_mergeCheckBox = nullptr;
    QLabel *m_mergeCountLabel = nullptr;
    bool m_merge = false;
    QVector<oneOrderInfo> m_loaded; // the pages read so far
    QList<BusinessInfo_t> m_loadSenders;
    QList<DeliverCommonInfo_t> m_allEntries;
    QList<DeliverCommonInfo_t> m_mergedEntries;
    QMap<QString, QList<DeliverCommonInfo_t>> m_groupMembers;
    QList<QStringList> m_resultCells;
    int m_runRows = 0; // the table rows when the run started
    int m_memberTotal = 0;
};

#endif // LPTRADEPRINTORDERTIPSWINDOW_H
