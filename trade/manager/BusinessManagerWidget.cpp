/*
 * Hosts one of two order tables, chosen by the account type, and links it to the rest of the
 * window. Search and status choices become a query condition, the table reloads, and
 * ordersReplaced is emitted afterwards. The end of a download is passed down to the table first;
 * updateNoOrdersHint() then looks at the store and the loaded rows to decide on the two labels
 * lying over the table. A tip bubble for LP accounts is kept near the right edge by a short timer
 * that restarts on resize.
 */
#include "BusinessManagerWidget.h"
#include "ui_BusinessManagerWidget.h"

#include "BusinessManagerTableView.h"
#include "app/CommonData.h"
#include "telemetry/BurPointDataManager.h"
#include "trade/data/TransactioApi.h"
#include "trade/data/TransactionAcess.h"
#include "trade/manager/BusinessManagerTableModel.h"
#include "trade/manager/LpTradeManagerTableModel.h"
#include "trade/manager/LpTradeManagerTableview.h"
#include "widgets/dialogs/CommonTipsWindow.h"
#include "widgets/tables/QTableViewCustom.h"

#include <QDebug>
#include <QEvent>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>
#include <QTimer>

namespace {

// Distance from the right edge to the bubble's left side: in a widget 1200 wide it sits at x =
// 950.
const int kTipsRightOffset = 250;
// Below the table's header.
const int kNoOrdersTop = 48;

bool isLpAccount()
{
    return CommonData::getInstance()->getUserInfo().supplierType == QLatin1String("LP");
}

} // namespace

BusinessManagerWidget::BusinessManagerWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::BusinessManagerWidget)
{
    ui->setupUi(this);
    setWindowTitle(tr("BusinessManagerWidget"));
    setAttribute(Qt::WA_StyledBackground);

    // Fixed for the life of the widget. Just one of the two tables is built, so code has to branch
    // on m_isLp before it touches either pointer.
    m_isLp = isLpAccount();
    QTableView *view = nullptr;
    if (m_isLp) {
        m_lpTable = new LpTradeManagerTableview(ui->tableViewCustom);
        view = m_lpTable;
        connect(m_lpTable,
                &LpTradeManagerTableview::signalDelivery,
                this,
                &BusinessManagerWidget::signalDelivery);
        connect(m_lpTable,
                &LpTradeManagerTableview::orderCodeTriggered,
                this,
                &BusinessManagerWidget::OnOrderCodeTriggered);
        connect(this,
                &BusinessManagerWidget::updateOrder,
                m_lpTable,
                &LpTradeManagerTableview::onUpdateCheckedOrder);
    } else {
        m_table = new BusinessManagerTableView(ui->tableViewCustom);
        view = m_table;
        connect(m_table,
                &BusinessManagerTableView::signalDelivery,
                this,
                &BusinessManagerWidget::signalDelivery);
        connect(m_table,
                &BusinessManagerTableView::orderCodeTriggered,
                this,
                &BusinessManagerWidget::OnOrderCodeTriggered);
        connect(this,
                &BusinessManagerWidget::updateOrder,
                m_table,
                &BusinessManagerTableView::onUpdateCheckedOrder);
    }
    ui->tableViewCustom->setTableView(view, view->verticalScrollBar(), view->horizontalScrollBar());

    // An empty store says where its orders come from: the first download may have been closed.
    m_noOrders
        = new QLabel(QStringLiteral("本地暂无订单记录，请点击“更新订单”，选择“下载全量订单”"),
                     ui->tableViewCustom);
    m_noOrders->setObjectName(QStringLiteral("label_noOrders"));
    m_noOrders->setAlignment(Qt::AlignCenter);
    m_noOrders->setWordWrap(true);
    m_noOrders->setStyleSheet(QStringLiteral("QLabel{color:#666666;font-size:14px;}"));
    // Clicks and wheel turns pass through the label to what lies below it.
    m_noOrders->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_noOrders->hide();
    // A search that finds nothing says so over the empty table.
    m_noMatch = new QLabel(QStringLiteral("没有符合条件的订单"), ui->tableViewCustom);
    m_noMatch->setObjectName(QStringLiteral("label_noMatch"));
    m_noMatch->setAlignment(Qt::AlignCenter);
    m_noMatch->setStyleSheet(QStringLiteral("QLabel{color:#666666;font-size:14px;}"));
    m_noMatch->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_noMatch->hide();
    // Installed once both labels exist: eventFilter() tests m_noOrders alone but moves m_noMatch
    // as well.
    ui->tableViewCustom->installEventFilter(this);

    TransactioApi *api = TransactioApi::getInstance();
    updateNoOrdersHint();
    // The stored orders are shown while a run is under way too; its end reads them again.
    if (m_isLp)
        m_lpTable->fresh();
    else
        m_table->fresh();
    // The start of a running download was announced before this widget was connected, so it is
    // replayed here to mark the table busy.
    if (api->isDownloading())
        onDataFinished(0, 0);
    connect(api, &TransactioApi::dataFinished, this, &BusinessManagerWidget::onDataFinished);

    // resizeEvent() restarts this timer, so a quick run of resizes ends in a single call of
    // placeTips().
    m_tipsTimer = new QTimer(this);
    m_tipsTimer->setSingleShot(true);
    m_tipsTimer->setInterval(5);
    connect(m_tipsTimer, &QTimer::timeout, this, &BusinessManagerWidget::placeTips);
}

BusinessManagerWidget::~BusinessManagerWidget()
{
    // Frees the struct of pointers; the widgets it names are children and are deleted by Qt.
    delete ui;
}

QTableView *BusinessManagerWidget::getBusinessManagerTableView()
{
    if (isLpAccount())
        return m_lpTable;
    return m_table;
}

// The condition goes along with the codes because select-all stands for the orders of that
// condition, not just for the loaded rows.
void BusinessManagerWidget::getCheckedItems(bool &isAll,
                                            QStringList &codes,
                                            tranQueryCondition &condition)
{
    if (m_isLp) {
        m_lpTable->getCheckedItems(isAll, codes);
        condition = m_lpTable->getQueryCondition();
        return;
    }
    m_table->getCheckedItems(isAll, codes);
    condition = m_table->getQueryCondition();
}

// search holds the keyword, a number, the start time and the end time at positions 0 to 3. The
// condition starts from the table's present one, so the status filters survive a search. An empty
// list clears the five search fields, which is how the reset works.
void BusinessManagerWidget::runQuery(const QStringList &search,
                                     const char *debugLine,
                                     const QString &element)
{
    qDebug() << debugLine;
    tranQueryCondition condition
        = m_isLp ? m_lpTable->getQueryCondition() : m_table->getQueryCondition();
    condition.keyword = search.value(0);
    condition.orderCode = search.value(1);
    // The one number typed goes into both fields, as it may be an order code or a waybill number.
    condition.expressno = search.value(1);
    condition.saleTimeStart = search.value(2);
    condition.saleTimeEnd = search.value(3);
    if (m_isLp) {
        m_lpTable->setUpdateSubChecked(false);
        m_lpTable->fresh(condition);
    } else {
        m_table->setUpdateSubChecked(false);
        m_table->fresh(condition);
    }
    // Comes after fresh(), since the hint counts the rows just loaded.
    updateNoOrdersHint();
    emit ordersReplaced();
    BurPointDataManager::getInstance()->clickReportData(QStringLiteral("JYSYNDD"),
                                                        QStringLiteral("SS"),
                                                        element,
                                                        QStringLiteral("交易-三个月内订单"),
                                                        QJsonObject());
}

void BusinessManagerWidget::onqueryCondition(QStringList search)
{
    runQuery(search, "BusinessManagerWidget::onqueryCondition", QStringLiteral("JY02020001"));
}

void BusinessManagerWidget::onresetQueryCondition()
{
    runQuery(QStringList(),
             "BusinessManagerWidget::onresetQueryCondition",
             QStringLiteral("JY02020002"));
}

// The table reloads first, then the hint and the listeners follow. The bubble, if there is one,
// shows for status "10,21", or for "20" with both flags empty; {"20", "", "1"} hides it.
void BusinessManagerWidget::onOrderStatusSelect(QStringList category)
{
    if (m_isLp)
        m_lpTable->orderStatusSelect(category);
    else
        m_table->orderStatusSelect(category);
    updateNoOrdersHint();
    emit ordersReplaced();
    if (!m_tips)
        return;
    const QString status = category.value(0);
    const bool show = status == QLatin1String("10,21")
        || (status == QLatin1String("20") && category.value(1).isEmpty()
            && category.value(2).isEmpty());
    m_tips->setVisible(show);
}

// The bubble comes up only at the end of a run of type 0 on an LP account. The table handles the
// event before the hint is updated, because the hint depends on its rows.
void BusinessManagerWidget::onDataFinished(int status, int update_type)
{
    // An open bubble is kept: a second one would stack over it.
    if (status != 0 && update_type == 0 && isLpAccount() && !m_tips) {
        m_tips = CommonTipsWindow::showCommonTipsWindow(
            this,
            QStringLiteral("TradeManagerMergeOrderTips"),
            QStringLiteral("您可以在这里设置合并视图，可用于合并发货"));
        if (m_tips) {
            m_tips->installEventFilter(this);
            placeTips();
        }
    }
    if (m_isLp)
        m_lpTable->onDataFinished(status, update_type);
    else
        m_table->onDataFinished(status, update_type);
    updateNoOrdersHint();
}

// Decides between two labels that cannot show together: the first needs an empty store, the second
// a store not found empty, a search field in use and no loaded row. During a download the store is
// not asked and the first label stays hidden.
void BusinessManagerWidget::updateNoOrdersHint()
{
    bool empty = false;
    if (!TransactioApi::getInstance()->isDownloading()) {
        QMap<QString, QString> info;
        TransactionAcess::getInstance()->queryOrderInfo(info);
        // Compares with the text "0", so a missing entry, which reads as an empty string, does not
        // count as an empty store.
        empty = info.value(QStringLiteral("ordersNum")) == QLatin1String("0");
    }
    if (empty) {
        // The top 48 pixels stay free for the header: over an area of 1000 by 600 the label covers
        // 1000 by 552.
        m_noOrders->setGeometry(ui->tableViewCustom->rect().adjusted(0, kNoOrdersTop, 0, 0));
        m_noOrders->raise();
    }
    m_noOrders->setVisible(empty);
    const tranQueryCondition condition = currentCondition();
    const bool searched = !condition.keyword.isEmpty() || !condition.orderCode.isEmpty()
        || !condition.expressno.isEmpty() || !condition.saleTimeStart.isEmpty()
        || !condition.saleTimeEnd.isEmpty();
    QTableView *view = m_isLp ? static_cast<QTableView *>(m_lpTable) : m_table;
    const bool noMatch = !empty && searched && view->model()->rowCount() == 0;
    if (noMatch) {
        m_noMatch->setGeometry(ui->tableViewCustom->rect().adjusted(0, kNoOrdersTop, 0, 0));
        m_noMatch->raise();
    }
    m_noMatch->setVisible(noMatch);
}

tranQueryCondition BusinessManagerWidget::currentCondition() const
{
    return m_isLp ? m_lpTable->getQueryCondition() : m_table->getQueryCondition();
}

// Tells whether an order belongs to the list's present condition, even if its row has not been
// paged in. It works on a copy, so the table's own condition is untouched.
bool BusinessManagerWidget::holdsOrder(const QString &orderCode) const
{
    if (orderCode.isEmpty())
        return false;
    tranQueryCondition condition = currentCondition();
    condition.mergeFields.clear();
    TransactionAcess *store = TransactionAcess::getInstance();
    if (condition.orderCode.isEmpty() && condition.expressno.isEmpty()) {
        // The order by its key under the list's other filters: one row or none.
        condition.orderCode = orderCode;
        // Offset 0 and count 1 replace the paging values copied from the list, which could
        // otherwise skip the single match.
        condition.rowOffset = 0;
        condition.rowCount = 1;
        QVector<basicOrderInfo> rows;
        store->queryOrderInfo(condition, rows);
        return !rows.isEmpty();
    }
    // A search by order or waybill number finds a few orders.
    QStringList codes;
    // Here the condition's own number fields are in use and cannot be overwritten with orderCode
    // without losing the search, so the matching codes are fetched and compared.
    store->queryOrderCodes(condition, codes);
    return codes.contains(orderCode);
}

// Gives an empty string without a current row. The regular table's rows are read directly, and
// at() needs an index within the list, hence the size test.
QString BusinessManagerWidget::currentOrderCode() const
{
    if (m_isLp) {
        const QModelIndex current = m_lpTable->currentIndex();
        return current.isValid() ? m_lpTable->tableModel()->item(current.row()).orderCode
                                 : QString();
    }
    const QModelIndex current = m_table->currentIndex();
    const auto &rows = m_table->tableModel()->rows;
    return current.isValid() && current.row() < rows.size() ? rows.at(current.row()).orderCode
                                                            : QString();
}

// Reaches the table through updateOrder, which the constructor connected to whichever table was
// built.
void BusinessManagerWidget::onUpdateCheckedOrder(QPoint pos)
{
    emit updateOrder(pos);
}

void BusinessManagerWidget::OnOrderCodeTriggered(QString orderCode)
{
    emit orderCodeTriggered(orderCode);
}

// close() sends a Close event through eventFilter(), which already clears m_tips; the assignment
// below covers a bubble that is hidden and gets no close().
void BusinessManagerWidget::oncloseCombineOrderTips()
{
    if (m_tips && m_tips->isVisible())
        m_tips->close();
    m_tips = nullptr;
}

void BusinessManagerWidget::onScrolltoItem()
{
    if (m_isLp)
        m_lpTable->scrolltoItem();
    else
        m_table->scrolltoItem();
}

// Keeps both labels over the table as its container changes size, and forgets the bubble when it
// closes.
bool BusinessManagerWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->tableViewCustom && event->type() == QEvent::Resize && m_noOrders) {
        m_noOrders->setGeometry(ui->tableViewCustom->rect().adjusted(0, kNoOrdersTop, 0, 0));
        m_noMatch->setGeometry(ui->tableViewCustom->rect().adjusted(0, kNoOrdersTop, 0, 0));
    }
    if (m_tips && watched == m_tips && event->type() == QEvent::Close) {
        // Closed by anything but its own button: not recorded as seen, so it comes back.
        m_tips = nullptr;
        // Stops the event before the bubble's own closeEvent(). The event stays accepted, so Qt
        // still hides the window.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// A plain QWidget subclass has to draw PE_Widget itself for a style sheet's background and border
// to appear.
void BusinessManagerWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

void BusinessManagerWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_tipsTimer->start();
}

// Makes the bubble a child of this widget before moving it, because move() counts from the
// parent's corner.
void BusinessManagerWidget::placeTips()
{
    if (!m_tips)
        return;
    if (m_tips->parentWidget() != this) {
        // setParent() hides a widget, so its visibility is read before and restored after.
        const bool visible = m_tips->isVisible();
        m_tips->setParent(this);
        m_tips->setVisible(visible);
    }
    m_tips->move(width() - kTipsRightOffset, 0);
}
