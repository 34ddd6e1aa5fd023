#include "LpTradeManagerTableview.h"

#include "LpTradeManagerHeadView.h"
#include "LpTradeManagerTableModel.h"
#include "OrderListSelectAll.h"
#include "net/Url.h"
#include "services/PluginOpener.h"
#include "telemetry/BurPointDataManager.h"
#include "trade/data/OrderCodes.h"
#include "trade/kit/BusinessManagerDelegate.h"
#include "trade/kit/DeliveryDelegate.h"
#include "trade/kit/OrderPromptDelegate.h"
#include "trade/kit/TradeListResources.h"
#include "trade/kit/TradeWidgetHeadDataManager.h"
#include "widgets/QCusToolTip.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

namespace {

const int kColumns = 16;
const int kFrozenColumns = 4;
const int kOperationColumn = 15;
const int kOperationWidth = 75;
const int kWidths[kColumns]
    = {50, 65, 130, 280, 158, 215, 150, 100, 80, 120, 100, 230, 110, 110, 160, 73};

QString resourceText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

LpTradeManagerTableview::LpTradeManagerTableview(QWidget *parent)
    : QTableView(parent)
{
    TradeListResources::ensureLoaded();
    setObjectName(QStringLiteral("LpTradeManagerTableview"));
    for (int width : kWidths)
        columnWidths.append(width);

    m_model = new LpTradeManagerTableModel(this);
    frozenTableView = new QTableView(this);
    frozenTableView->setObjectName(QStringLiteral("frozenTableView"));
    operationTableView = new QTableView(this);
    operationTableView->setObjectName(QStringLiteral("operationTableView"));
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);

    headView = new LpTradeManagerHeadView(Qt::Horizontal, frozenTableView);
    headView->setObjectName(QStringLiteral("headView"));
    frozenTableView->setHorizontalHeader(headView);
    operationHeadView = new LpTradeManagerHeadView(Qt::Horizontal, operationTableView);
    operationHeadView->setObjectName(QStringLiteral("operationHeadView"));
    operationTableView->setHorizontalHeader(operationHeadView);
    operationHeadView->setSectionResizeMode(QHeaderView::Fixed);

    connect(headView,
            &LpTradeManagerHeadView::headCheckBoxToggled,
            this,
            &LpTradeManagerTableview::onHeaderCheck);
    connect(m_model,
            &LpTradeManagerTableModel::checkCancel,
            headView,
            &LpTradeManagerHeadView::onCheckCancel);
    connect(m_model,
            &LpTradeManagerTableModel::rowListUpdateFinished,
            this,
            &LpTradeManagerTableview::onRowListUpdateFinished);
    // The boxes are drawn greyed while the list is busy.
    connect(m_model, &LpTradeManagerTableModel::busyChanged, this, [this] {
        for (QHeaderView *header :
             {static_cast<QHeaderView *>(headView), static_cast<QHeaderView *>(operationHeadView)})
            header->viewport()->update();
        frozenTableView->viewport()->update();
    });

    setModel(m_model);
    for (QTableView *side : {frozenTableView, operationTableView}) {
        side->setModel(m_model);
        side->setSelectionModel(selectionModel());
        side->setFocusPolicy(Qt::NoFocus);
        side->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        side->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        side->show();
    }
    for (int col = kFrozenColumns; col < kColumns; ++col)
        frozenTableView->setColumnHidden(col, true);
    // The operation column shows only in its own view.
    setColumnHidden(kOperationColumn, true);
    viewport()->stackUnder(frozenTableView);
    frozenTableView->viewport()->stackUnder(operationTableView);

    connect(horizontalHeader(),
            &QHeaderView::sectionResized,
            this,
            &LpTradeManagerTableview::updateFztvSectionWidth);
    connect(verticalScrollBar(),
            &QScrollBar::valueChanged,
            frozenTableView->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(headView,
            &QHeaderView::sectionResized,
            this,
            &LpTradeManagerTableview::updateThisSectionWidth);
    connect(frozenTableView->verticalScrollBar(),
            &QScrollBar::valueChanged,
            verticalScrollBar(),
            &QScrollBar::setValue);
    connect(frozenTableView->verticalScrollBar(),
            &QScrollBar::valueChanged,
            operationTableView->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(operationTableView->verticalScrollBar(),
            &QScrollBar::valueChanged,
            verticalScrollBar(),
            &QScrollBar::setValue);

    for (QTableView *view : {static_cast<QTableView *>(this), frozenTableView, operationTableView})
        view->setAutoScroll(false);
    setWordWrap(false);
    frozenTableView->setWordWrap(false);
    connect(this, &QTableView::clicked, this, &LpTradeManagerTableview::onTableViewClicked);
    connect(
        frozenTableView, &QTableView::clicked, this, &LpTradeManagerTableview::onTableViewClicked);

    for (QTableView *view :
         {static_cast<QTableView *>(this), frozenTableView, operationTableView}) {
        view->horizontalHeader()->setFixedHeight(38);
        view->verticalHeader()->setDefaultSectionSize(38);
        view->verticalHeader()->hide();
    }

    checkAction = new QAction(QStringLiteral("勾选"), this);
    checkAction->setShortcut(Qt::Key_Space);
    unCheckAction = new QAction(QStringLiteral("取消勾选"), this);
    unCheckAction->setShortcut(Qt::Key_Space);
    // The menu shows Space beside both; the views' own Space action does the work.
    checkAction->setShortcutContext(Qt::WidgetShortcut);
    unCheckAction->setShortcutContext(Qt::WidgetShortcut);
    updateCheckedAction = new QAction(QStringLiteral("更新勾选订单"), this);
    openInfoAction = new QAction(QStringLiteral("打开交易详情"), this);
    spaceAction = new QAction(this);
    spaceAction->setShortcut(Qt::Key_Space);
    spaceAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(checkAction, &QAction::triggered, this, &LpTradeManagerTableview::onCheck);
    connect(unCheckAction, &QAction::triggered, this, &LpTradeManagerTableview::onUnCheck);
    connect(updateCheckedAction,
            &QAction::triggered,
            m_model,
            &LpTradeManagerTableModel::onUpdateSelectedAction);
    connect(openInfoAction, &QAction::triggered, this, &LpTradeManagerTableview::onOpenInfo);
    connect(spaceAction, &QAction::triggered, this, &LpTradeManagerTableview::onSpaceClicked);
    menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("lpTradeTableMenu"));
    menu->addAction(checkAction);
    menu->addAction(unCheckAction);
    menu->addAction(updateCheckedAction);
    menu->addAction(openInfoAction);
    addAction(spaceAction);
    frozenTableView->addAction(spaceAction);
    operationTableView->addAction(spaceAction);

    for (int col = 0; col < kColumns; ++col)
        operationTableView->setColumnWidth(col, 0);
    operationTableView->setColumnWidth(kOperationColumn, kOperationWidth);
    for (int col = 0; col < kColumns; ++col) {
        setColumnWidth(col, columnWidths.at(col));
        frozenTableView->setColumnWidth(col, columnWidths.at(col));
    }

    for (QTableView *view :
         {static_cast<QTableView *>(this), frozenTableView, operationTableView}) {
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
    }
    operationTableView->setMouseTracking(true);
    // Only the main bar pages: the frozen one mirrors it, so one scroll appends once.
    connect(verticalScrollBar(),
            &QScrollBar::valueChanged,
            this,
            &LpTradeManagerTableview::onScrollValueChanged);
    connect(this,
            &QWidget::customContextMenuRequested,
            this,
            &LpTradeManagerTableview::onCustomContextMenuRequested);
    // The frozen view's point is mapped through it, so the menu opens under the pointer.
    connect(frozenTableView, &QWidget::customContextMenuRequested, this, [this](QPoint pos) {
        onCustomContextMenuRequested(
            viewport()->mapFromGlobal(frozenTableView->viewport()->mapToGlobal(pos)));
    });

    const QString base = resourceText(QStringLiteral(":/Resource/QSS/TradeManagerTableview.qss"));
    setStyleSheet(base + QStringLiteral("QTableView{border-width:1px;}"));
    const QString sideStyle
        = base + QStringLiteral("QTableView{border-width:0px;border-left-width:1px;}");
    frozenTableView->setStyleSheet(sideStyle);
    operationTableView->setStyleSheet(sideStyle);
    horizontalHeader()->setStyleSheet(QString());
    menu->setStyleSheet(resourceText(QStringLiteral(":/Resource/QSS/menu.qss")));
    updateFztvGeometry();

    setItemDelegateForColumn(6, new OrderPromptDelegate(this));
    setItemDelegate(new BusinessManagerDelegate(this));
    frozenTableView->setItemDelegate(new BusinessManagerDelegate(frozenTableView));
    auto *delivery = new DeliveryDelegate(operationTableView);
    operationTableView->setItemDelegateForColumn(kOperationColumn, delivery);
    connect(delivery,
            &DeliveryDelegate::signalDelivery,
            this,
            &LpTradeManagerTableview::signalDelivery);

    setMouseTracking(true);
    connect(this, &QAbstractItemView::entered, this, &LpTradeManagerTableview::showToolTip);
    operationTableView->installEventFilter(this);
    operationTableView->hide();

    QPointer<LpTradeManagerTableview> self(this);
    QTimer::singleShot(20, this, [self] {
        if (self)
            self->hideSelectColumn(
                TradeWidgetHeadDataManager::getInstance()->getTrademanagerManagerHideColumnList());
    });
}

void LpTradeManagerTableview::fresh()
{
    clearHeaderBox();
    m_model->freshData();
}

void LpTradeManagerTableview::fresh(tranQueryCondition condition)
{
    clearHeaderBox();
    m_model->setCondition(condition);
    // Other orders: they start at the top, as the newest come first.
    scrollToTop();
    m_model->freshData();
}

tranQueryCondition LpTradeManagerTableview::getQueryCondition() const
{
    return m_model->condition;
}

void LpTradeManagerTableview::setUpdateSubChecked(bool keep)
{
    m_model->updateSubChecked = keep;
}

void LpTradeManagerTableview::orderStatusSelect(QStringList category)
{
    const QString status = category.value(0);
    const QString refund = category.value(1);
    m_model->condition.orderTotalStatus = status;
    m_model->condition.returnFlag = refund;
    m_model->condition.remarkFlag = category.value(2);
    m_model->updateSubChecked = false;
    clearHeaderBox();
    // Another category opens at its top, where its newest orders are.
    scrollToTop();
    m_model->freshData();
    operationTableView->setVisible(status.isEmpty() && refund != QLatin1String("1"));
    if (operationTableView->isHidden())
        hideSelectColumn(
            TradeWidgetHeadDataManager::getInstance()->getTrademanagerManagerHideColumnList());
}

void LpTradeManagerTableview::getCheckedItems(bool &isAll, QStringList &codes) const
{
    m_model->getCheckedItems(isAll, codes);
}

void LpTradeManagerTableview::onDataFinished(int status, int update_type)
{
    if (status == 0) {
        m_model->setBusy(true);
        return;
    }
    switch (update_type) {
    case 2:
        m_model->updateSubChecked = true;
        m_model->getCheckedOrderList(m_model->checkedOrderList);
        m_model->freshData();
        m_model->setBusy(false);
        break;
    case 1:
        m_model->updateSubChecked = false;
        m_model->freshUpdataData();
        m_model->setBusy(false);
        headView->freshCheckBoxShow();
        break;
    case 0:
        m_model->updateSubChecked = false;
        m_model->freshData();
        m_model->setBusy(false);
        break;
    default:
        break;
    }
}

void LpTradeManagerTableview::scrolltoItem()
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (!selected.isEmpty())
        scrollTo(selected.first(), QAbstractItemView::EnsureVisible);
}

void LpTradeManagerTableview::hideSelectColumn(const QList<int> &hidden)
{
    for (int col = kFrozenColumns; col < kColumns; ++col)
        setColumnHidden(col, false);
    setColumnHidden(kOperationColumn, true);
    for (int col : hidden) {
        if (col >= 0 && col < kColumns)
            setColumnHidden(col, true);
    }
    for (int col = 0; col < kFrozenColumns; ++col)
        setColumnWidth(col, kWidths[col]);
    int sum = 0;
    int last = -1;
    for (int col = 0; col < kColumns; ++col) {
        if (isColumnHidden(col))
            continue;
        setColumnWidth(col, columnWidths.at(col));
        sum += columnWidths.at(col);
        last = col;
    }
    int available = width();
    if (!operationTableView->isHidden())
        available -= operationTableView->width();
    if (last >= 0 && available >= sum)
        setColumnWidth(last, columnWidths.at(last) + available - sum);
}

void LpTradeManagerTableview::freshUpdataData()
{
    m_model->freshUpdataData();
}

void LpTradeManagerTableview::update(QList<basicOrderInfo> &rows)
{
    Q_UNUSED(rows)
}

bool LpTradeManagerTableview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == operationTableView && event->type() == QEvent::Leave)
        QApplication::restoreOverrideCursor();
    return QTableView::eventFilter(watched, event);
}

void LpTradeManagerTableview::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
}

void LpTradeManagerTableview::onUpdateCheckedOrder(QPoint point)
{
    if (m_model->hasCheckedItems()) {
        m_model->onUpdateSelectedAction();
        return;
    }
    QCusToolTip::getInstance()->setShowText(
        point, QStringLiteral("请先勾选订单后继续操作"), 2000, QCusToolTip::WARING_TYPE);
}

void LpTradeManagerTableview::onScrollValueChanged(int value)
{
    if (value == 0 || value != verticalScrollBar()->maximum())
        return;
    auto *model = qobject_cast<LpTradeManagerTableModel *>(this->model());
    // The merged view has everything loaded already.
    if (model && !model->isMergeOrder())
        model->appendData(false);
}

void LpTradeManagerTableview::onCustomContextMenuRequested(QPoint pos)
{
    if (m_model->isBusy())
        return;
    const QModelIndexList selected = selectionModel()->selectedRows();
    openInfoAction->setEnabled(selected.size() < 2);
    updateCheckedAction->setEnabled(m_model->hasCheckedItems());
    const bool checkable = !m_model->isMergeOrder() || m_model->hasFirstRowOrder(selected);
    checkAction->setEnabled(checkable);
    unCheckAction->setEnabled(checkable);
    menu->move(viewport()->mapToGlobal(pos));
    menu->exec();
}

QVector<int> LpTradeManagerTableview::selectedRowList() const
{
    QVector<int> list;
    const QModelIndexList cells = selectionModel()->selectedIndexes();
    for (const QModelIndex &cell : cells)
        list.append(cell.row());
    return list;
}

void LpTradeManagerTableview::onSpaceClicked()
{
    const QModelIndexList cells = selectionModel()->selectedIndexes();
    for (const QModelIndex &cell : cells) {
        if (m_model->isFirstRow(cell.row()) && !m_model->isGroupChecked(cell.row())) {
            onCheck();
            return;
        }
    }
    onUnCheck();
}

void LpTradeManagerTableview::onHeaderCheck(bool checked)
{
    if (m_model->isBusy())
        return;
    m_model->setAllChecked(checked);
}

void LpTradeManagerTableview::onCheck()
{
    m_model->setChecked(selectedRowList(), true);
}

void LpTradeManagerTableview::onUnCheck()
{
    m_model->setChecked(selectedRowList(), false);
    clearHeaderBox();
}

void LpTradeManagerTableview::clearHeaderBox()
{
    if (headView->isEnabled() && headView->checked())
        headView->onCheckCancel();
}

void LpTradeManagerTableview::onOpenInfo()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    BurPointDataManager::getInstance()->clickReportData(QStringLiteral("JYSYNDD"),
                                                        QStringLiteral("DDLB"),
                                                        QStringLiteral("JY02030002"),
                                                        QStringLiteral("交易-三个月内订单"),
                                                        QJsonObject());
    const QString code = m_model->item(current.row()).orderCode;
    // The code becomes part of a web address: one that could steer it is not opened.
    if (!OrderCodes::isSendableCode(code))
        return;
    PluginOpener::openUrl(QStringLiteral("交易详情"), Url::orderInfo(code));
}

void LpTradeManagerTableview::onSelectAll()
{
    selectAll();
}

void LpTradeManagerTableview::selectAll()
{
    OrderListSelectAll::apply(this, m_model->isBusy(), [this] {
        headView->setChecked(true);
        onHeaderCheck(true);
    });
}

void LpTradeManagerTableview::onTableViewClicked(QModelIndex index)
{
    if (!index.isValid() || !selectionModel()->isSelected(index))
        return;
    emit orderCodeTriggered(m_model->item(index.row()).orderCode);
}

void LpTradeManagerTableview::onRowListUpdateFinished(QList<int> rows)
{
    for (int row : qAsConst(rows))
        selectionModel()->select(m_model->index(row, 0),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void LpTradeManagerTableview::showToolTip(const QModelIndex &index)
{
    QToolTip::hideText();
    if (!index.isValid() || index.column() != 6) {
        setToolTip(QString());
        return;
    }
    const basicOrderInfo row = m_model->item(index.row());
    if (row.orderTotalStatus != QLatin1String("10")
        && row.orderTotalStatus != QLatin1String("21")) {
        setToolTip(QString());
        return;
    }
    const bool reminded = !row.remindshipnum.isEmpty() && row.remindshipnum != QLatin1String("0");
    QString text;
    if (row.overduemark == QLatin1String("1")) {
        text = QStringLiteral("超过48小时未发货");
        if (reminded)
            text += QStringLiteral("、") + QStringLiteral("买家催发货");
    } else if (reminded) {
        text = QStringLiteral("买家催发货");
    }
    setToolTip(text);
}

void LpTradeManagerTableview::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    updateFztvGeometry();
}

void LpTradeManagerTableview::keyPressEvent(QKeyEvent *event)
{
    // Where the Space action's shortcut is not active (no active window), the key itself.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        onSpaceClicked();
        return;
    }
    QTableView::keyPressEvent(event);
}

QModelIndex LpTradeManagerTableview::moveCursor(CursorAction action,
                                                Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = QTableView::moveCursor(action, modifiers);
    const int frozenWidth = frozenTableView->columnWidth(0);
    if (action == MoveLeft && current.column() > 0
        && visualRect(current).topLeft().x() < frozenWidth) {
        const int newValue
            = horizontalScrollBar()->value() + visualRect(current).topLeft().x() - frozenWidth;
        horizontalScrollBar()->setValue(newValue);
    }
    return current;
}

void LpTradeManagerTableview::updateFztvGeometry()
{
    int frozenWidth = 0;
    for (int col = 0; col < kFrozenColumns; ++col)
        frozenWidth += columnWidth(col);
    const int height = viewport()->height() + horizontalHeader()->height();
    frozenTableView->setGeometry(0, frameWidth(), frozenWidth + 1, height);
    operationTableView->setGeometry(
        width() - kOperationWidth, frameWidth(), kOperationWidth - 1, height);
}

void LpTradeManagerTableview::updateFztvSectionWidth(int logicalIndex, int oldSize, int newSize)
{
    Q_UNUSED(oldSize)
    if (logicalIndex >= kFrozenColumns)
        return;
    frozenTableView->setColumnWidth(logicalIndex, newSize);
    updateFztvGeometry();
}

void LpTradeManagerTableview::updateThisSectionWidth(int logicalIndex, int oldSize, int newSize)
{
    Q_UNUSED(oldSize)
    if (logicalIndex >= kFrozenColumns)
        return;
    setColumnWidth(logicalIndex, newSize);
}
