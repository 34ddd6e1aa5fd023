/*
 * Shows one order model through three overlapping tables: the main one, an overlay on the left for
 * columns 0 to 3 and a strip on the right for column 15. They share the model and the selection
 * model, and signals tie their vertical scroll bars and the frozen column widths together. The
 * model holds the rows, the marks and the busy flag; the view turns header clicks, Space, the menu
 * and scrolling into calls on it. A new condition is set before the model's freshData() reads the
 * rows, and onDataFinished() marks the list busy at the start of a download and reloads it at the
 * end.
 */
#include "BusinessManagerTableView.h"

#include "BusinessManagerHeadView.h"
#include "BusinessManagerTableModel.h"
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
#include <QDebug>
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

// The loops index kWidths up to kColumns, so it needs one entry per model column. The frozen
// columns 0 to 3 add up to 50 + 65 + 130 + 280 = 525 pixels.
const int kColumns = 16;
const int kFrozenColumns = 4;
const int kDeliverColumn = 15;
// Width of the deliver column inside the strip. The main table keeps column 15 hidden, so its
// kWidths entry of 73 does not enter the sum in hideSelectColumn().
const int kStripWidth = 75;
const int kWidths[kColumns]
    = {50, 65, 130, 280, 158, 215, 150, 100, 80, 120, 100, 230, 110, 110, 160, 73};

// Reads a resource as UTF-8 text. A file that cannot be opened gives an empty string, so the
// caller sets a style sheet without those rules.
QString resourceText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void reportClick(const QString &element)
{
    BurPointDataManager::getInstance()->clickReportData(QStringLiteral("JYSYNDD"),
                                                        QStringLiteral("DDLB"),
                                                        element,
                                                        QStringLiteral("交易-三个月内订单"),
                                                        QJsonObject());
}

} // namespace

// The order of the steps matters: the headers are installed before their signals are connected,
// the model is set before the selection model is shared, and the widths are set before
// updateFztvGeometry() sums them.
BusinessManagerTableView::BusinessManagerTableView(QWidget *parent)
    : QTableView(parent)
{
    TradeListResources::ensureLoaded();
    setObjectName(QStringLiteral("BusinessManagerTableView"));
    m_model = new BusinessManagerTableModel(this);
    m_frozen = new QTableView(this);
    m_frozen->setObjectName(QStringLiteral("frozenTableView"));
    m_deliver = new QTableView(this);
    m_deliver->setObjectName(QStringLiteral("deliverTableView"));
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    m_frozenHeader = new BusinessManagerHeadView(Qt::Horizontal, m_frozen);
    m_frozenHeader->setObjectName(QStringLiteral("frozenHeader"));
    m_frozen->setHorizontalHeader(m_frozenHeader);
    m_deliverHeader = new BusinessManagerHeadView(Qt::Horizontal, m_deliver);
    m_deliver->setHorizontalHeader(m_deliverHeader);
    m_deliverHeader->setSectionResizeMode(QHeaderView::Fixed);

    connect(m_frozenHeader,
            &BusinessManagerHeadView::headCheckBoxToggled,
            this,
            &BusinessManagerTableView::onHeaderCheck);
    connect(m_model,
            &BusinessManagerTableModel::checkCancel,
            m_frozenHeader,
            &BusinessManagerHeadView::onCheckCancel);
    connect(m_model,
            &BusinessManagerTableModel::rowListUpdateFinished,
            this,
            &BusinessManagerTableView::onRowListUpdateFinished);
    // The boxes are drawn greyed while the list is busy.
    connect(m_model, &BusinessManagerTableModel::busyChanged, this, [this] {
        for (QHeaderView *header : {static_cast<QHeaderView *>(m_frozenHeader),
                                    static_cast<QHeaderView *>(m_deliverHeader)})
            header->viewport()->update();
        m_frozen->viewport()->update();
    });

    // setModel() gives a view a new selection model, so the shared one can be handed to the side
    // tables only after this call and after their own setModel().
    setModel(m_model);
    for (QTableView *side : {m_frozen, m_deliver}) {
        side->setModel(m_model);
        // One selection for three tables: a row selected in any of them is highlighted across the
        // full width.
        side->setSelectionModel(selectionModel());
        // Keyboard focus stays with the main table, whose keyPressEvent() and moveCursor() handle
        // the keys.
        side->setFocusPolicy(Qt::NoFocus);
        side->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        side->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // With the same scroll mode, a scroll bar value copied from one table to another means the
        // same position.
        side->setVerticalScrollMode(verticalScrollMode());
        side->show();
    }
    for (int col = kFrozenColumns; col < kColumns; ++col)
        m_frozen->setColumnHidden(col, true);
    viewport()->stackUnder(m_frozen);

    // Widths of columns 0 to 3 travel both ways. The echo dies out because QHeaderView emits
    // sectionResized only when the size really changes.
    connect(horizontalHeader(),
            &QHeaderView::sectionResized,
            this,
            &BusinessManagerTableView::updateFztvSectionWidth);
    connect(m_frozenHeader,
            &QHeaderView::sectionResized,
            this,
            &BusinessManagerTableView::updateThisSectionWidth);
    // Scroll positions run in a ring: main to frozen, frozen to main and strip, strip to main. A
    // scroll bar emits valueChanged only for a different value, so the ring comes to rest.
    connect(verticalScrollBar(),
            &QScrollBar::valueChanged,
            m_frozen->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(m_frozen->verticalScrollBar(),
            &QScrollBar::valueChanged,
            verticalScrollBar(),
            &QScrollBar::setValue);
    connect(m_frozen->verticalScrollBar(),
            &QScrollBar::valueChanged,
            m_deliver->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(m_deliver->verticalScrollBar(),
            &QScrollBar::valueChanged,
            verticalScrollBar(),
            &QScrollBar::setValue);

    for (QTableView *view : {static_cast<QTableView *>(this), m_frozen, m_deliver}) {
        // Header and row heights have to be equal in the three tables; a different value in one
        // would shift its rows against the others.
        view->horizontalHeader()->setFixedHeight(38);
        view->verticalHeader()->setDefaultSectionSize(38);
        view->verticalHeader()->hide();
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setAlternatingRowColors(true);
        view->setAutoScroll(false);
    }
    for (QTableView *view : {static_cast<QTableView *>(this), m_frozen}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        view->setWordWrap(false);
    }
    // Without mouse tracking, entered() is not emitted while the pointer moves with no button
    // held, and showToolTip() depends on it.
    setMouseTracking(true);
    m_deliver->setMouseTracking(true);
    // Clicks in the main and the frozen table pick an order; the strip reports through its
    // delegate's signalDelivery instead.
    connect(this, &QTableView::clicked, this, &BusinessManagerTableView::onTableViewClicked);
    connect(m_frozen, &QTableView::clicked, this, &BusinessManagerTableView::onTableViewClicked);

    m_checkAction = new QAction(QStringLiteral("勾选"), this);
    m_checkAction->setShortcut(Qt::Key_Space);
    m_unCheckAction = new QAction(QStringLiteral("取消勾选"), this);
    m_unCheckAction->setShortcut(Qt::Key_Space);
    // The menu shows Space beside both; the table's own Space action does the work.
    m_checkAction->setShortcutContext(Qt::WidgetShortcut);
    m_unCheckAction->setShortcutContext(Qt::WidgetShortcut);
    m_updateAction = new QAction(QStringLiteral("更新勾选订单"), this);
    m_openAction = new QAction(QStringLiteral("打开交易详情"), this);
    // One action object serves the three tables, so there is a single Space shortcut for them and
    // no ambiguity between several.
    m_spaceAction = new QAction(this);
    m_spaceAction->setShortcut(Qt::Key_Space);
    connect(m_checkAction, &QAction::triggered, this, &BusinessManagerTableView::onCheck);
    connect(m_unCheckAction, &QAction::triggered, this, &BusinessManagerTableView::onUnCheck);
    connect(m_updateAction,
            &QAction::triggered,
            m_model,
            &BusinessManagerTableModel::onUpdateSelectedAction);
    connect(m_openAction, &QAction::triggered, this, &BusinessManagerTableView::onOpenInfo);
    connect(m_spaceAction, &QAction::triggered, this, &BusinessManagerTableView::onSpaceClicked);
    addAction(m_spaceAction);
    m_frozen->addAction(m_spaceAction);
    m_deliver->addAction(m_spaceAction);
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("tradeTableMenu"));
    m_menu->setFixedWidth(125);
    m_menu->addAction(m_checkAction);
    m_menu->addAction(m_unCheckAction);
    m_menu->addAction(m_updateAction);
    m_menu->addAction(m_openAction);
    m_menu->setStyleSheet(resourceText(QStringLiteral(":/Resource/QSS/menu.qss")));

    // The strip keeps the 16 columns of the model but squeezes those other than the deliver column
    // to zero width.
    for (int col = 0; col < kColumns; ++col)
        m_deliver->setColumnWidth(col, 0);
    m_deliver->setColumnWidth(kDeliverColumn, kStripWidth);
    for (int col = 0; col < kColumns; ++col) {
        setColumnWidth(col, kWidths[col]);
        m_frozen->setColumnWidth(col, kWidths[col]);
    }

    // Only the main bar pages: the frozen one follows it, so one scroll appends once.
    connect(verticalScrollBar(),
            &QScrollBar::valueChanged,
            this,
            &BusinessManagerTableView::onScrollValueChanged);
    connect(this,
            &QWidget::customContextMenuRequested,
            this,
            &BusinessManagerTableView::onCustomContextMenuRequested);
    // The frozen table's point is mapped through it, so the menu opens under the pointer.
    connect(m_frozen, &QWidget::customContextMenuRequested, this, [this](QPoint pos) {
        onCustomContextMenuRequested(
            viewport()->mapFromGlobal(m_frozen->viewport()->mapToGlobal(pos)));
    });

    // The header's own font is the sections' font, so that its painted "全选" matches them.
    const QString base
        = resourceText(QStringLiteral(":/Resource/QSS/TradeManagerTableview.qss"))
        + QStringLiteral(
              "QHeaderView{font-family:\"Microsoft YaHei\";font-size:13px;color:#333333;}");
    setStyleSheet(base + QStringLiteral("QTableView{border-width:1px;}"));
    const QString sideStyle
        = base + QStringLiteral("QTableView{border-width:0px;border-left-width:1px;}");
    m_frozen->setStyleSheet(sideStyle);
    m_deliver->setStyleSheet(sideStyle);
    updateFztvGeometry();

    setItemDelegate(new BusinessManagerDelegate(this));
    // A column delegate takes precedence over the general one, so OrderPromptDelegate draws column
    // 6, the column showToolTip() explains.
    setItemDelegateForColumn(6, new OrderPromptDelegate(this));
    m_frozen->setItemDelegate(new BusinessManagerDelegate(m_frozen));
    auto *delivery = new DeliveryDelegate(m_deliver);
    m_deliver->setItemDelegateForColumn(kDeliverColumn, delivery);
    connect(delivery,
            &DeliveryDelegate::signalDelivery,
            this,
            &BusinessManagerTableView::signalDelivery);
    connect(this, &QAbstractItemView::entered, this, &BusinessManagerTableView::showToolTip);
    m_deliver->installEventFilter(this);

    QPointer<BusinessManagerTableView> self(this);
    // hideSelectColumn() stretches a column according to width(), which in the constructor is
    // still the default size of a new child widget.
    QTimer::singleShot(20, this, [self] {
        if (self)
            self->hideSelectColumn(
                TradeWidgetHeadDataManager::getInstance()->getTrademanagerManagerHideColumnList());
    });
}

void BusinessManagerTableView::fresh()
{
    clearHeaderBox();
    m_model->freshData();
}

void BusinessManagerTableView::fresh(tranQueryCondition condition)
{
    clearHeaderBox();
    m_model->setCondition(condition);
    // Other orders: they start at the top. Kept, the old offset lands on the end of the first
    // page once the layout catches up, and that pages in more rows unasked.
    scrollToTop();
    m_model->freshData();
}

tranQueryCondition BusinessManagerTableView::getQueryCondition() const
{
    return m_model->condition;
}

// Sets the model's flag and nothing else; the caller reloads afterwards.
void BusinessManagerTableView::setUpdateSubChecked(bool keep)
{
    m_model->keepChecked = keep;
}

// category holds the status, the return flag and the remark flag at positions 0, 1 and 2. value()
// answers an empty string for a missing entry, so a short list clears the remaining filters. The
// search fields of the condition stay as they were.
void BusinessManagerTableView::orderStatusSelect(QStringList category)
{
    m_model->condition.orderTotalStatus = category.value(0);
    m_model->condition.returnFlag = category.value(1);
    m_model->condition.remarkFlag = category.value(2);
    m_model->keepChecked = false;
    clearHeaderBox();
    scrollToTop();
    m_model->freshData();
    const QString status = category.value(0);
    // The strip shows for an empty status or "10,21", unless the return flag is "1". So {"10,21"}
    // shows it, while {"20"} and {"10,21", "1"} hide it.
    const bool strip = (status.isEmpty() || status == QLatin1String("10,21"))
        && category.value(1) != QLatin1String("1");
    m_deliver->setVisible(strip);
    // Has to follow setVisible(), since hideSelectColumn() asks whether the strip is hidden; the
    // last visible column can then take over its width.
    if (!strip)
        hideSelectColumn(
            TradeWidgetHeadDataManager::getInstance()->getTrademanagerManagerHideColumnList());
}

// Status 0 announces a start and just marks the list busy. For another status update_type picks
// the reload: 2 carries the marks over, 1 ends a refresh part, 0 reads the rows again without
// keeping marks. Busy is lifted after the reload, so isBusy() holds until the new rows are in
// place.
void BusinessManagerTableView::onDataFinished(int status, int update_type)
{
    if (status == 0) {
        m_model->setBusy(true);
        return;
    }
    switch (update_type) {
    case 2:
        m_model->keepChecked = true;
        // Has to come before freshData(), which replaces the rows the marks sit on.
        m_model->getCheckedOrderList(m_model->keepCheckedList);
        m_model->freshData();
        m_model->setBusy(false);
        break;
    case 1:
        // A refresh too large for one request goes on with its next part, still busy.
        if (m_model->continueRefresh(status))
            return;
        m_model->keepChecked = false;
        m_model->freshUpdataData();
        m_model->setBusy(false);
        m_frozenHeader->freshCheckBoxShow();
        break;
    case 0:
        m_model->keepChecked = false;
        m_model->freshData();
        m_model->setBusy(false);
        break;
    default:
        break;
    }
}

void BusinessManagerTableView::getCheckedItems(bool &isAll, QStringList &codes) const
{
    m_model->getCheckedItems(isAll, codes);
}

// EnsureVisible scrolls no further than needed to show the first selected cell; without a
// selection the position stays.
void BusinessManagerTableView::scrolltoItem()
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (!selected.isEmpty())
        scrollTo(selected.first(), QAbstractItemView::EnsureVisible);
}

void BusinessManagerTableView::freshUpdataData()
{
    m_model->freshUpdataData();
}

// Shows columns 4 to 15 again, hides column 15 and the listed ones, resets the widths and gives
// spare room to the last visible column. With nothing listed the widths sum to 2058; in a table
// 2300 wide with a strip of 74, 2226 pixels are available, so column 14 becomes 160 + 2226 - 2058
// = 328 wide.
void BusinessManagerTableView::hideSelectColumn(QList<int> hidden)
{
    for (int col = kFrozenColumns; col < kColumns; ++col)
        setColumnHidden(col, false);
    setColumnHidden(kDeliverColumn, true);
    for (int col : qAsConst(hidden)) {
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
        setColumnWidth(col, kWidths[col]);
        sum += kWidths[col];
        last = col;
    }
    int available = width();
    // isHidden() rather than isVisible(): the latter is also false while a parent is not shown
    // yet, and the strip's width would then not be subtracted.
    if (!m_deliver->isHidden())
        available -= m_deliver->width();
    // If the columns need more than the available room, they keep their normal widths and the
    // horizontal scroll bar reaches the rest.
    if (last >= 0 && available >= sum)
        setColumnWidth(last, kWidths[last] + available - sum);
}

// Takes back one override cursor when the pointer leaves the strip; Qt ignores the call when none
// is set. The event still reaches the strip.
bool BusinessManagerTableView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_deliver && event->type() == QEvent::Leave)
        QApplication::restoreOverrideCursor();
    return QTableView::eventFilter(watched, event);
}

void BusinessManagerTableView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
}

// Arriving at the bottom asks the model for the next rows. Value 0 is excluded because a list that
// fits its viewport has a maximum of 0, and a jump back to the top would then count as reaching
// the end.
void BusinessManagerTableView::onScrollValueChanged(int value)
{
    if (value != 0 && value == verticalScrollBar()->maximum()
        && qobject_cast<BusinessManagerTableModel *>(model()))
        m_model->appendData();
}

// pos is in the coordinates of the main viewport. The details entry works on one current row, so
// it is off from two selected rows up; the update entry needs at least one mark.
void BusinessManagerTableView::onCustomContextMenuRequested(QPoint pos)
{
    if (m_model->isBusy())
        return;
    m_openAction->setEnabled(selectionModel()->selectedRows().size() < 2);
    m_updateAction->setEnabled(m_model->hasCheckedItems());
    m_checkAction->setEnabled(true);
    m_unCheckAction->setEnabled(true);
    // exec() without a point opens the menu at the position it already has, hence the move first.
    m_menu->move(viewport()->mapToGlobal(pos));
    m_menu->exec();
}

void BusinessManagerTableView::onSelectAll()
{
    selectAll();
}

// Works on marks rather than on the selection: the callback ticks the header box and switches the
// model to select-all, which also stands for orders not loaded yet.
void BusinessManagerTableView::selectAll()
{
    OrderListSelectAll::apply(this, m_model->isBusy(), [this] {
        m_frozenHeader->setChecked(true);
        onHeaderCheck(true);
    });
}

// Adds one entry per selected cell, so a fully selected row can appear up to 16 times and the
// receiver has to accept repeats.
QVector<int> BusinessManagerTableView::selectedRowList() const
{
    QVector<int> list;
    const QModelIndexList cells = selectionModel()->selectedIndexes();
    for (const QModelIndex &cell : cells)
        list.append(cell.row());
    return list;
}

// One unmarked row among the selected ones is enough to mark them all; when they are all marked,
// the marks are removed. With row 3 marked and row 4 not, the first press marks both and the
// second clears both.
void BusinessManagerTableView::onSpaceClicked()
{
    const QModelIndexList selected = selectionModel()->selectedRows();
    for (const QModelIndex &row : selected) {
        if (!m_model->item(row.row()).isChecked) {
            onCheck();
            return;
        }
    }
    onUnCheck();
}

void BusinessManagerTableView::onHeaderCheck(bool checked)
{
    if (m_model->isBusy())
        return;
    m_model->setAllChecked(checked);
}

void BusinessManagerTableView::onCheck()
{
    m_model->setChecked(selectedRowList(), true);
}

// A row without a mark contradicts a ticked header box, so the box is cleared too; onCheck()
// leaves the box alone.
void BusinessManagerTableView::onUnCheck()
{
    m_model->setChecked(selectedRowList(), false);
    clearHeaderBox();
}

// Uses the same slot as the model's checkCancel signal, but acts only on a box that is enabled and
// ticked.
void BusinessManagerTableView::clearHeaderBox()
{
    if (m_frozenHeader->isEnabled() && m_frozenHeader->checked())
        m_frozenHeader->onCheckCancel();
}

// Uses the current cell, not the selection. The click is reported before the code is tested, so a
// refused code still counts as a click.
void BusinessManagerTableView::onOpenInfo()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    reportClick(QStringLiteral("JY02030002"));
    const QString code = m_model->item(current.row()).orderCode;
    // The code becomes part of a web address: one that could steer it is not opened.
    if (!OrderCodes::isSendableCode(code))
        return;
    PluginOpener::openUrl(QStringLiteral("交易详情"), Url::orderInfo(code));
}

// A Ctrl+click that takes a row out of the selection also ends in clicked(); the isSelected() test
// keeps it from triggering that order.
void BusinessManagerTableView::onTableViewClicked(QModelIndex index)
{
    if (!index.isValid() || !selectionModel()->isSelected(index))
        return;
    emit orderCodeTriggered(m_model->item(index.row()).orderCode);
}

// Select without Clear adds to the selection, so the rows of one list end up selected together;
// Rows widens the single cell to its full row.
void BusinessManagerTableView::onRowListUpdateFinished(QList<int> rows)
{
    for (int row : qAsConst(rows))
        selectionModel()->select(m_model->index(row, 0),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void BusinessManagerTableView::onUpdateCheckedOrder(QPoint pos)
{
    if (m_model->hasCheckedItems()) {
        m_model->onUpdateSelectedAction();
        return;
    }
    QCusToolTip::getInstance()->setShowText(
        pos, QStringLiteral("请先勾选订单后继续操作"), 2000, QCusToolTip::WARING_TYPE);
}

// The overlays lie outside any layout, so a resize has to place them again.
void BusinessManagerTableView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    updateFztvGeometry();
}

void BusinessManagerTableView::keyPressEvent(QKeyEvent *event)
{
    // Where the Space action's shortcut is not active (no active window), the key itself.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        // When the shortcut does fire, Qt consumes the key press, so the marks are not toggled
        // twice.
        onSpaceClicked();
        return;
    }
    QTableView::keyPressEvent(event);
}

QModelIndex BusinessManagerTableView::moveCursor(CursorAction action,
                                                 Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = QTableView::moveCursor(action, modifiers);
    if (action == MoveLeft && current.column() > 0
        && visualRect(current).topLeft().x() < m_frozen->columnWidth(0)) {
        const int newValue = horizontalScrollBar()->value() + visualRect(current).topLeft().x()
            - m_frozen->columnWidth(0);
        horizontalScrollBar()->setValue(newValue);
    }
    return current;
}

// With the default widths the overlay is 525 + 1 = 526 wide. In a table 1200 wide the strip starts
// at 1200 - 75 = 1125 and is 74 wide. The height is header plus viewport, which leaves the
// horizontal scroll bar uncovered.
void BusinessManagerTableView::updateFztvGeometry()
{
    int frozenWidth = 0;
    for (int col = 0; col < kFrozenColumns; ++col)
        frozenWidth += columnWidth(col);
    const int height = viewport()->height() + horizontalHeader()->height();
    m_frozen->setGeometry(0, frameWidth(), frozenWidth + 1, height);
    m_deliver->setGeometry(width() - kStripWidth, frameWidth(), kStripWidth - 1, height);
}

// Main to frozen: the overlay's column takes the new width, and its geometry follows the new sum.
void BusinessManagerTableView::updateFztvSectionWidth(int logicalIndex, int oldSize, int newSize)
{
    Q_UNUSED(oldSize)
    if (logicalIndex >= kFrozenColumns)
        return;
    m_frozen->setColumnWidth(logicalIndex, newSize);
    updateFztvGeometry();
}

// Frozen to main. The geometry needs no call here: setColumnWidth() makes the main header emit
// sectionResized, which leads to updateFztvSectionWidth().
void BusinessManagerTableView::updateThisSectionWidth(int logicalIndex, int oldSize, int newSize)
{
    Q_UNUSED(oldSize)
    if (logicalIndex >= kFrozenColumns)
        return;
    setColumnWidth(logicalIndex, newSize);
}

// The tool tip belongs to the whole table, not to a cell, so it has to be emptied when the pointer
// enters another column or a row whose status is neither "10" nor "21".
void BusinessManagerTableView::showToolTip(const QModelIndex &index)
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
    QString text;
    if (row.overduemark == QLatin1String("1"))
        text = QStringLiteral("超过48小时未发货");
    // Both reasons can hold at once: overduemark "1" with remindshipnum "2" gives the two texts
    // joined by "、". With neither, the text stays empty and Qt shows no tip.
    if (!row.remindshipnum.isEmpty() && row.remindshipnum != QLatin1String("0")) {
        if (!text.isEmpty())
            text += QStringLiteral("、");
        text += QStringLiteral("买家催发货");
    }
    setToolTip(text);
}
