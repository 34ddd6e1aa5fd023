#ifndef TRADEINFOWIDGET_H
#define TRADEINFOWIDGET_H

#include "DeliveryRecords.h"

#include "message/MsgCenterLoadStatus.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

class QPushButton;
class TRBasicWidget;
class TradeBasicWidget;
class TradeLogisticsDynamicWidget;
class TradeReceiveGoodsWidget;
class TradeTabWidget;

// The order detail pane under the trade manager's order list. A host constructs it in its
// splitter, gives it the "保存" button and hands it the codes of the orders the merchant opens;
// the pane loads each order and shows it in its tabs.
class TradeInfoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TradeInfoWidget(QWidget *parent = nullptr);
    ~TradeInfoWidget() override;

    void trigMinBtnClicked();
    void trigRestoreBtnClicked();
    void setSaveBtn(QPushButton *btn);
    void setMsgLoadStatus(eLoadStatus status);
    void setDataPageIndex();

    void getDeliveryInfoData(QList<DeliveryKey_t> &out) const { out = m_packages; }
    void getPreDeliveryInfoData(QList<DeliveryInfo_t> &out) const { out = m_undelivered; }
    LogisticInfo_t getLogisticInfoData(const QString &expressNo) const;
    QString getDeliverySendTypeName(const QString &code) const;

    QString currentOrderCode() const { return m_orderCode; }
    bool statusMode() const { return m_statusMode; }
    TradeTabWidget *tabWidget() const { return m_tabWidget; }
    TradeBasicWidget *basicPage() const { return m_basicPage; }
    TradeReceiveGoodsWidget *receivePage() const { return m_receivePage; }
    TradeLogisticsDynamicWidget *logisticsPage() const { return m_logisticsPage; }

public slots:
    void onProductCodeTriggered(QString cmcode);
    void onDelivery(QString cmcode);
    // The list under the pane no longer holds its order: the pane shows the list's current
    // order, or nothing when there is none.
    void showListOrder(const QString &cmcode);
    void onMinBtnClicked();
    void onMaxBtnClicked();
    void onRestoreBtnClicked();

signals:
    void signalScrolltoItem();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onTabWidgetChaged(int index);
    void onLinkClicked(const QString &link);
    void onSaveBtnClicked();
    void onRefreashBtnClicked();
    void onSetDeliverInfomationPage();

private:
    void buildForm();
    void createModuleWidget();
    void removeAllTabWidget();
    // A page whose save is unanswered waits hidden for it, for its own order.
    void detachPage(TRBasicWidget *page);
    // Detaches the pages of an order no longer shown whose save is unanswered.
    void detachSavesOfOrdersLeft();
    void switchCmWidgetpage(bool status);
    void updateSaveBtn();
    void queryMessageInfoData();
    QList<TRBasicWidget *> pages() const;
    bool saveInFlight() const;
    // Pages of an order no longer shown whose save still waits for its answer.
    bool detachedSaveFor(const QString &orderCode) const;
    void showSaveBusy();
    // Builds the page for the order shown, with a draft left for it.
    void setupPage(TRBasicWidget *page);
    TRBasicWidget *currentPage() const;
    // Asks before unsaved edits of the current page are lost; false keeps them.
    bool confirmDropEdits();
    void setSplitterSizes(int first, int second, bool barVisible);
    void onOrderAnswer(int error, const QJsonObject &reply);
    // The order's request failed, ended by its time limit, or answered with another shape.
    void showLoadFailed();
    void acceptLogistics(const QJsonObject &reply);

    TradeTabWidget *m_tabWidget = nullptr;
    TradeBasicWidget *m_basicPage = nullptr;
    TradeReceiveGoodsWidget *m_receivePage = nullptr;
    TRBasicWidget *m_deliveryPage = nullptr;
    TradeLogisticsDynamicWidget *m_logisticsPage = nullptr;
    QList<MsgCenterLoadStatus *> m_statusPanels;
    QJsonObject m_order;
    QString m_orderCode;
    bool m_statusMode = true;
    int m_tabIndex = 0;
    QList<DeliveryInfo_t> m_undelivered;
    QList<DeliveryKey_t> m_packages;
    QMap<QString, LogisticInfo_t> m_logistics;
    QPointer<QPushButton> m_saveBtn;
    QString m_saveText;
    QList<QPointer<TRBasicWidget>> m_detached;
    // What the merchant typed on an order left while its save waited, when the save did not
    // take it: shown again, unsaved, when the order is shown again. By order code and tab.
    QMap<QString, QMap<int, QJsonObject>> m_drafts;
    bool m_firstOrder = true;
    // The number of the current load: the answers of earlier loads are dropped.
    int m_load = 0;
    // A load asked for while a page's save was unanswered; made when the last answer came.
    bool m_loadWaiting = false;
};

#endif // TRADEINFOWIDGET_H
