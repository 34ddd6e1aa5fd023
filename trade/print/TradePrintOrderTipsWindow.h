#ifndef TRADEPRINTORDERTIPSWINDOW_H
#define TRADEPRINTORDERTIPSWINDOW_H

#include "trade/data/BusinessInfo_t.h"
#include "trade/data/tranQueryCondition.h"
#include "trade/kit/PrintRecords.h"
#include "trade/kit/Ui_TradePrintChildWidget.h"
#include "trade/kit/Ui_TradePrintOrderTipsWindow.h"
#include "widgets/BasicWindow.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>

class PrintViewUtils;
class TradeTableView;
class QWidget;

// The print orders dialog of "打印运单" (window name "TradePrintOrderTipsWindowWaybill") and
// "打印发货单" ("TradePrintOrderTipsWindowDispatch"): loads the checked orders, shows their
// printable lines with the print settings, and prints them group by group.
class TradePrintOrderTipsWindow : public BasicWindow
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
    void setProgressValue(int value, int maximum);
    void setTitleName(const QString &title);
    void setBottomtextLabel(const QString &text);
    void setProgressVisible(bool visible);
    void updateWindowPosition();
    void NotifyMainTableViewRefreash();

    // What "打印运单" and "打印发货单" of the trade manager open, by the dialog's window name:
    // the dialog, run modally and deleted once its loop has ended.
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
    void onCheckBoxClicked(bool checked);
    void onSaveBtnClicked();
    void onPreviewBtnClicked();
    void onCancelBtnClicked();
    int onTradeOrderPrintIndex(int pageIndex);
    // Escape comes here as well as the cancel button.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Rows
    {
        QList<QStringList> orders, products, companies, waybills, statuses;
    };

    void initControl();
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
    void doNextPrintOrder(PrintViewUtils *utility,
                          const QList<DeliverCommonInfoList_t> &groups,
                          int rowBefore,
                          bool single);
    void setRunControlsEnabled(bool enabled);
    bool askCancel();
    void showTip(const QString &text);
    int currentTemplateIndex() const;
    // Lets the event loop run for ms, in slices of at most 50 ms; false when the dialog went.
    bool runEvents(int ms);

    Ui_TradePrintOrderTipsWindow m_frame;
    Ui_TradePrintChildWidget m_form;
    std::unique_ptr<PrintViewUtils> m_printUtils;
    QWidget *m_waybillCanvas = nullptr;
    TradeTableView *m_tableView = nullptr;
    QWidget *m_childWidget = nullptr;
    QString m_windowName;
    PrintType_e m_printType = PrintDeliveryList;
    bool m_printing = false;
    bool m_merge = false;
    bool m_paused = false;
    bool m_closing = false;
    bool m_cancel = false;
    bool m_closeAfterRun = false;
    QList<DeliverCommonInfo_t> m_allOrders;
    QList<DeliverCommonInfo_t> m_mergedOrders;
    QList<BusinessInfo_t> m_senders;
    QMap<QString, QList<DeliverCommonInfo_t>> m_members;
    QList<QStringList> m_statusList;
    int m_nextGroup = 0;
    int m_mergedAway = 0;
};

#endif // TRADEPRINTORDERTIPSWINDOW_H
