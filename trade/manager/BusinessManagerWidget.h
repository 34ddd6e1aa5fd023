#ifndef BUSINESSMANAGERWIDGET_H
#define BUSINESSMANAGERWIDGET_H

#include "trade/data/tranQueryCondition.h"
#include "widgets/dialogs/CommonTipsWindow.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class BusinessManagerTableView;
class LpTradeManagerTableview;
class QLabel;
class QTableView;
class QTableViewCustom;
class QTimer;

namespace Ui {
class BusinessManagerWidget;
}

// The pane of the trade manager page that holds the order list: the LP table for "LP"
// merchants, the regular one for everybody else; queries, categories and download notices go
// through here to the table in use.
class BusinessManagerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BusinessManagerWidget(QWidget *parent = nullptr);
    ~BusinessManagerWidget() override;

    QTableView *getBusinessManagerTableView();
    void getCheckedItems(bool &isAll, QStringList &codes, tranQueryCondition &condition);

    bool isLpTable() const { return m_isLp; }
    BusinessManagerTableView *regularTable() const { return m_table; }
    LpTradeManagerTableview *lpTable() const { return m_lpTable; }
    CommonTipsWindow *combineOrderTips() const { return m_tips; }
    // Whether the list's category and search take in the order, shown yet or further down.
    bool holdsOrder(const QString &orderCode) const;
    // The order of the list's current row; empty when no row is current.
    QString currentOrderCode() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void onqueryCondition(QStringList search);
    void onresetQueryCondition();
    void onOrderStatusSelect(QStringList category);
    void onDataFinished(int status, int update_type = 0);
    void onUpdateCheckedOrder(QPoint pos);
    void OnOrderCodeTriggered(QString orderCode);
    void oncloseCombineOrderTips();
    void onScrolltoItem();

signals:
    void orderCodeTriggered(QString orderCode);
    void signalDelivery(QString orderCode);
    void updateOrder(QPoint pos);
    // The merchant chose other orders: a category, a search or its reset.
    void ordersReplaced();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateNoOrdersHint();
    tranQueryCondition currentCondition() const;
    void runQuery(const QStringList &search, const char *debugLine, const QString &element);
    void placeTips();

    Ui::BusinessManagerWidget *ui;
    LpTradeManagerTableview *m_lpTable = nullptr;
    BusinessManagerTableView *m_table = nullptr;
    bool m_isLp = false;
    QPointer<CommonTipsWindow> m_tips;
    QTimer *m_tipsTimer = nullptr;
    QLabel *m_noOrders = nullptr;
    QLabel *m_noMatch = nullptr;
};

#endif // BUSINESSMANAGERWIDGET_H
