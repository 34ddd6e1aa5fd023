#ifndef LPTRADEPRINTORDERTIPSWINDOW_H
#define LPTRADEPRINTORDERTIPSWINDOW_H

#include "trade/data/BusinessInfo_t.h"
#include "trade/data/tranQueryCondition.h"
#include "trade/kit/PrintRecords.h"
#include "trade/kit/Ui_TradePrintChildWidget.h"
#include "trade/kit/Ui_TradePrintOrderTipsWindow.h"
#include "widgets/BasicWindow.h"

#include <QList>
#include <QMap>
#include <QStringList>

class LpTradeTableView;
class PrintViewUtils;
class QCheckBox;
class QLabel;
class QWidget;

// The print dialog of LP merchants: "打印运单" (window name "TradePrintOrderTipsWindowWaybill")
// or "打印发货单" (any other name). Shows the checked orders one row per order and per line of
// a multi-line order, optionally merged by the merge rules, and prints one waybill or one
// delivery list per group.
class LpTradePrintOrderTipsWindow : public BasicWindow
{
    Q_OBJECT
public:
    explicit LpTradePrintOrderTipsWindow(const QString &windowName, QWidget *parent = nullptr);
    ~LpTradePrintOrderTipsWindow() override;

    void setupUi(bool &selectAll,
                 QStringList &orderCodes,
                 tranQueryCondition condition,
                 const QList<BusinessInfo_t> &senders);
    void setProgressValue(int value, int maximum);
    void setTitleName(const QString &title);
    void setBottomtextLabel(const QString &text);
    void setProgressVisible(bool visible);
    void updateWindowPosition();
    void NotifyMainTableViewRefreash();

    // What the LP function bar's print buttons open: the dialog, run modally and deleted once
    // its loop has ended.
    static void openPrintWindow(const QString &windowName,
                                bool selectAll,
                                const QStringList &orderCodes,
                                const tranQueryCondition &condition,
                                const QList<BusinessInfo_t> &senders);

    bool isWaybillMode() const { return m_printType == PrintWaybill; }
    bool isPrinting() const { return m_printing; }
    // The gap after each printed group; short in tests.
    static void setGroupGapMs(int ms);

public slots:
    // Escape comes here as well as the cancel button.
    void reject() override;

private slots:
    void onSaveBtnClicked();
    void onPreviewBtnClicked();
    void onCancelBtnClicked();
    int onTradeOrderPrintIndex(int pageIndex);
    void onCheckBoxClicked(bool checked);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct LoadCounts
    {
        int loaded = 0;
        int notPrintable = 0;
    };

    LoadCounts loadOrders(bool selectAll,
                          const QStringList &orderCodes,
                          tranQueryCondition condition,
                          bool &gone);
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
    void doNextPrintOrder(PrintViewUtils *utility,
                          const QList<DeliverCommonInfoList_t> &groups,
                          int startRow,
                          bool singlePage);
    // 0 when the controls allow printing, else the one-page result code (1 to 4).
    int printCheck() const;
    void showTip(const QString &text);
    void askCancel();
    void reportUsage();
    // Lets the event loop run for ms, in slices of at most 50 ms; false when the dialog went.
    bool runEvents(int ms);
    // Ends a run: a close asked for meanwhile is carried out now.
    void finishRun();

    Ui_TradePrintOrderTipsWindow m_frame;
    Ui_TradePrintChildWidget m_form;
    PrintViewUtils *m_printUtils = nullptr;
    QWidget *m_waybillCanvas = nullptr;
    LpTradeTableView *m_tableView = nullptr;
    QWidget *m_childWidget = nullptr;
    QString m_windowName;
    QCheckBox *m_mergeCheckBox = nullptr;
    QLabel *m_mergeCountLabel = nullptr;
    bool m_printing = false;
    bool m_merge = false;
    bool m_paused = false;
    bool m_stopped = false;
    bool m_cancelled = false;
    QList<DeliverCommonInfo_t> m_allEntries;
    QList<DeliverCommonInfo_t> m_mergedEntries;
    QList<BusinessInfo_t> m_senders;
    QMap<QString, QList<DeliverCommonInfo_t>> m_groupMembers;
    QList<QStringList> m_resultCells;
    int m_groupCounter = 0;
    int m_memberTotal = 0;

    PrintType_e m_printType = PrintDeliveryList;
    bool m_closing = false;
    bool m_closeAfterRun = false;
};

#endif // LPTRADEPRINTORDERTIPSWINDOW_H
