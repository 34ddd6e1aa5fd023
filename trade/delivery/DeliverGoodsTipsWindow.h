#ifndef DELIVERGOODSTIPSWINDOW_H
#define DELIVERGOODSTIPSWINDOW_H

#include "DeliverGoodsRecords.h"
#include "trade/data/tranQueryCondition.h"
#include "trade/kit/TradeRunDialog.h"
#include "trade/kit/Ui_ContactlogisticsWidget.h"
#include "trade/kit/Ui_DeliverGoodsTipsWindow.h"
#include "trade/kit/Ui_LogisticWidget.h"
#include "trade/kit/WaybillNumbering.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSharedPointer>
#include <QStringList>
#include <QVector>

class QRadioButton;
class TradeTableRowSource;
class TradeTableView;

// "批量发货" of regular merchants: loads the checked orders, keeps their deliverable lines,
// numbers the waybills (optionally one per merge group) and ships the orders one request after
// the other, with a result per line.
class DeliverGoodsTipsWindow : public TradeRunDialog
{
    Q_OBJECT
public:
    explicit DeliverGoodsTipsWindow(const QString &windowName, QWidget *parent = nullptr);
    ~DeliverGoodsTipsWindow() override;

    // Starts loading the orders, shown meanwhile; the body follows once they are in (see
    // loadFinished). false means "show it" (always).
    bool setupUi(bool &selectAll, QStringList &orderCodes, tranQueryCondition condition);
    TradeTableView *getTableView(QWidget *parent, int rows, int columns);

    // One store read of up to a page of the orders (see TransactionAcess::visitOrderColumns),
    // appended to loaded with their deliverable lines and merge keys; the store's result (-1
    // on failure). A keyed condition's key moves to the last order read.
    static int loadPage(const QStringList &codes,
                        const QStringList &excluded,
                        tranQueryCondition &condition,
                        QVector<DeliverOrderInfo_t> &loaded);

    // The deliverable orders of a load, in load order.
    struct Deliverable
    {
        QVector<DeliverOrderInfo_t> orders;
        int filtered = 0; // orders without a deliverable line
        int counted = 0; // orders with a code
    };
    static Deliverable deliverableOrders(QVector<DeliverOrderInfo_t> loaded);
    // The orders regrouped by their merge keys, or each its own group when not keyed: each
    // group's first order, then the orders that joined it (mergedMember set).
    struct Merged
    {
        QVector<DeliverOrderInfo_t> orders;
        int memberCount = 0;
    };
    static Merged mergeGroups(const QVector<DeliverOrderInfo_t> &orders, bool keyed);

    static QString getDeliverCodeNumber(const QString &text);
    static qint64 covertStringtoNumber(const QString &digits);
    // The waybill of the k-th numbered group: the last digit run of waybill stepped k × step,
    // kept at its width (a carry past it is kept whole). Any length of digits steps exactly.
    static QString numberedWaybill(const QString &waybill, qint64 k, int step);

    void NotifyMainTableViewRefreash();

    bool isDelivering() const { return m_isDelivering; }

    // What "批量发货" opens: the dialog, run modally and deleted once its loop has ended.
    static void openDeliverWindow(bool selectAll,
                                  const QStringList &orderCodes,
                                  const tranQueryCondition &condition);

public slots:
    void onContactlogisticsBtnClicked();
    void onLogisticClicked();
    void onCheckBoxClicked(bool checked);
    void onPreviewBtnClicked() override;
    void onClearBtnClicked() override;
    void onSaveBtnClicked() override;
    void onCancelBtnClicked() override;
    void onDataReady(int op, int error, QJsonObject reply, int param);

protected:
    void ordersLoaded(bool failed) override;
    bool isRunning() const override { return m_isDelivering; }
    void closeDuringRun() override { onCancelBtnClicked(); }
    void aboutToClose() override;

private:
    // Company and waybill texts per table row, and per view order and line the waybill number.
    struct Plan
    {
        QList<QStringList> companies;
        QList<QStringList> waybills;
        QVector<QVector<bool>> selected;
        QVector<QVector<QString>> numbers;
    };

    void initControl();
    void addFilterWidget(int filtered, int loaded);
    void addTabViewDataWidget();
    void addDeliverGoodsTypeWidget();
    void addContactlogisticsWidget();
    void addLogisticWidget();
    // The table's rows of the orders, made as they are shown.
    static QSharedPointer<const TradeTableRowSource>
    rowsOf(const QVector<DeliverOrderInfo_t> &orders);
    void makeMergedView();
    QVector<DeliverOrderInfo_t> &view();
    Plan plan() const;
    void deliverGoods();
    void recordResult(
        int index, bool sent, bool success, const QString &message, bool unanswered = false);
    void cancelDeliverStatus();
    void unlockWhatIsLeft();
    void refreshResults();
    void setKindControlsEnabled(bool enabled);
    void showTip(const QString &text);
    bool askCancel();
    // A close asked for during one of the dialog's loops is carried out once it has returned.
    // Sends an order's delivery with its answer bound to this dialog; false when not sent.
    bool sendDelivery(const QString &orderCode, const QMap<QString, QString> &params);
    void announceLateAnswer();
    void closeWhenLoopsEnd();

    Ui_DeliverGoodsTipsWindow m_frame;
    Ui_ContactlogisticsWidget m_contactForm;
    Ui_LogisticWidget m_logisticForm;

    TradeTableView *tableView = nullptr;
    QWidget *noLogisticsPanel = nullptr;
    QWidget *contactLogisticsPanel = nullptr;
    QRadioButton *ownLogisticsRadio = nullptr;
    QRadioButton *noLogisticsRadio = nullptr;
    bool m_isDelivering = false;
    bool isMergedView = false;
    bool isPaused = false;
    QVector<DeliverOrderInfo_t> allOrders;
    // The merged view is made when first asked for, from the keys the load read.
    QVector<DeliverOrderInfo_t> mergedOrders;
    bool m_keyed = false;
    bool m_mergedMade = false;
    int currentIndex = 0;
    int mergedMemberCount = 0;
    QList<QStringList> sendStatusRows;
    QStringList deliveredCodes;
    // Orders whose delivery got no answer: read again from the server.
    QStringList unknownCodes;
    // Columns 3 and 4 as the last run showed them: shipped rows keep theirs.
    QList<QStringList> m_shownCompanies;
    QList<QStringList> m_shownWaybills;

    // The order whose reply is awaited; empty when none is out. It stays set after a cancel,
    // so that its late reply is still recorded.
    QString m_outstandingCode;
    int m_outstandingIndex = -1;
    QPointer<QObject> m_request; // the receiver of the answer in flight
    // Result rows per view order, empty until its reply (or its cancel) is recorded.
    QVector<QList<QStringList>> m_results;
    bool m_cancelled = false;
    bool m_ran = false;
    // What the last run sends with its lines: the logistics chosen and, with its own, per view
    // order and line the waybill number.
    struct Sent
    {
        QString logisticsType;
        QString companyCode;
        QString name;
        QString phone;
        QVector<QVector<QString>> numbers;
    };
    Sent m_sent;
    // The numbers sent with the orders of every run of the dialog.
    WaybillNumbering m_numbering;
    // The pages read so far.
    QVector<DeliverOrderInfo_t> m_loaded;
};

#endif // DELIVERGOODSTIPSWINDOW_H
