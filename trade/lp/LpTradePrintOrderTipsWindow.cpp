/*
 * Shows the chosen orders with their check boxes, groups them by the merge rules and sends the
 * ticked ones to the print run. openPrintWindow() starts the load, ordersLoaded() fills both entry
 * lists and builds the dialog, and entriesInForce() picks the list that the merge box calls for.
 * Table rows are tied to orders by counting alone: showRows(), rowsOf() and buildPrintGroups()
 * must count rows the same way, or statuses land on other lines. A run sets m_printing, reports
 * through markPrintRow() and ends in printRunEnded(), which unlocks the buttons.
 */
#include "LpTradePrintOrderTipsWindow.h"

#include "app/CommonData.h"
#include "app/CommonUtils.h"
#include "app/ControlManagerClass.h"
#include "telemetry/BurPointDataManager.h"
#include "trade/data/TradeMergeRules.h"
#include "trade/data/TransactionAcess.h"
#include "trade/data/commonOrderInfo.h"
#include "trade/kit/MergeSetWindow.h"
#include "trade/kit/PrintDelivery.h"
#include "trade/kit/PrintResources.h"
#include "trade/kit/PrintViewUtils.h"
#include "trade/kit/TableEdits.h"
#include "trade/kit/TradePrintViewDialog.h"
#include "trade/kit/WaybillTempData.h"
#include "trade/kit/WaybillTemplateWidget.h"
#include "trade/lp/LpTradeTableView.h"
#include "trade/lp/MergeGroupIndex.h"
#include "widgets/QCusToolTip.h"
#include "widgets/controls/QueryLabelTip.h"
#include "widgets/tables/CusDoubleValidator.h"
#include "widgets/tables/NoFocusDelegate.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kPreparing = QStringLiteral("打印数据准备中");

// Whether the table row's line is checked: -1 when the row carries no line box at all (an
// order's header row, or a row beyond the table).
int lineSelection(const QStringList &title, const QStringList &orderCode)
{
    // The header row of an order with several lines has just a title, so it ends here and does not
    // count as selected.
    if (title.size() < 2)
        return -1;
    const QString &marker = title.at(1);
    if (marker.contains(QLatin1String("checkbox")))
        return marker == QLatin1String("checkbox1") ? 1 : 0;
    // A one-line order has no line box; its order box, part 3 of the code cell, stands for the
    // line.
    if (marker.contains(QLatin1String("singleProduct")))
        return orderCode.value(3) == QLatin1String("checkbox1") ? 1 : 0;
    return -1;
}

int rowsOf(const DeliverCommonInfo_t &entry)
{
    // Two or more lines get a header row above them: one line takes 1 row, three lines take 4.
    return (entry.lines.size() >= 2 ? 1 : 0) + entry.lines.size();
}

} // namespace

LpTradePrintOrderTipsWindow::LpTradePrintOrderTipsWindow(const QString &windowName, QWidget *parent)
    : TradePrintRunDialog(windowName, parent)
{ }

LpTradePrintOrderTipsWindow::~LpTradePrintOrderTipsWindow() = default;

void LpTradePrintOrderTipsWindow::openPrintWindow(const QString &windowName,
                                                  bool selectAll,
                                                  const QStringList &orderCodes,
                                                  const tranQueryCondition &condition,
                                                  const QList<BusinessInfo_t> &senders)
{
    // One at a time: a second click while the first dialog loads opens nothing new.
    static QPointer<TradeRunDialog> open;
    execOnce(open, [&] {
        auto *dialog = new LpTradePrintOrderTipsWindow(windowName);
        bool all = selectAll;
        QStringList codes = orderCodes;
        dialog->setupUi(all, codes, condition, senders);
        return dialog;
    });
}

// --- Set-up ---

void LpTradePrintOrderTipsWindow::setupUi(bool &selectAll,
                                          QStringList &orderCodes,
                                          tranQueryCondition condition,
                                          const QList<BusinessInfo_t> &senders)
{
    m_loaded.clear();
    // Kept for ordersLoaded(), which needs the senders for the form once the orders are in.
    m_loadSenders = senders;
    if (!selectAll) {
        // Ticked codes are read whatever the list's filter: an order shipped since it was
        // ticked in "待发货" is still printable and must not drop out unseen.
        condition = tranQueryCondition();
    }
    loadWholeOrders(selectAll, orderCodes, condition, m_loaded);
}

void LpTradePrintOrderTipsWindow::ordersLoaded(bool failed)
{
    // A failed page ends the load; the orders read before it are offered.
    Q_UNUSED(failed)
    QVector<oneOrderInfo> loaded;
    loaded.swap(m_loaded);
    // keepOrders() comes first, since the notice, the table size and the rows are taken from its
    // results.
    const LoadCounts counts = keepOrders(loaded);
    if (counts.notPrintable > 0)
        addNoticeWidget(counts);
    m_tableView = getTableView(this, m_allEntries.size(), 7);
    showRows(m_allEntries);
    for (int row = 0; row < rowTotal(); ++row)
        m_resultCells.append(QStringList {QString()});
    m_tableView->setSendStatusData(m_resultCells);
    m_frame.bodylayout->addWidget(m_tableView);
    addChildWidget(m_loadSenders);
    m_frame.bodylayout->addWidget(m_childWidget);
    addCheckBox();
    m_frame.bodylayout->addStretch();
    // This comes last, because toggled is connected in addCheckBox() by now: a stored setting of
    // on runs onCheckBoxClicked(true) and shows the merged rows, while off changes nothing.
    m_mergeCheckBox->setChecked(MergeSetWindow::IsMergeOrder());
}

LpTradePrintOrderTipsWindow::LoadCounts
LpTradePrintOrderTipsWindow::keepOrders(const QVector<oneOrderInfo> &loaded)
{
    // Builds two lists of the same orders: m_allEntries in load order, and m_mergedEntries with
    // each head followed by its members. With A, B and C loaded and C joining A, they are A, B, C
    // and A, C, B, and m_memberTotal is 1.
    m_allEntries.clear();
    m_mergedEntries.clear();
    m_groupMembers.clear();
    m_memberTotal = 0;
    LoadCounts counts;
    counts.loaded = loaded.size();
    // The same groups as comparing each order with every head through isSameMergeGroup.
    MergeGroupIndex index;
    QList<DeliverCommonInfo_t> headEntries;
    for (const oneOrderInfo &order : qAsConst(loaded)) {
        if (order.common.orderCode.isEmpty())
            continue;
        DeliverCommonInfo_t entry = recordOf(order);
        // A record without lines marks the order as not printable; it is counted for the notice.
        if (entry.lines.isEmpty()) {
            ++counts.notPrintable;
            continue;
        }
        // Added before mergedMember is set below, so that mark reaches just the copy kept for the
        // merged list, and in m_allEntries the order is numbered and printed on its own.
        m_allEntries.append(entry);
        commonOrderInfo candidate = order.common;
        // The second argument is the place this order gets if it becomes a head, so the append
        // below must follow at once to keep the index's positions and headEntries in step.
        const int head = index.join(candidate, headEntries.size());
        if (head >= 0) {
            entry.mergedMember = true;
            m_groupMembers[headEntries.at(head).orderCode].append(entry);
        } else {
            headEntries.append(entry);
            m_groupMembers.insert(entry.orderCode, {});
        }
    }
    for (const DeliverCommonInfo_t &head : qAsConst(headEntries)) {
        m_mergedEntries.append(head);
        const QList<DeliverCommonInfo_t> members = m_groupMembers.value(head.orderCode);
        m_mergedEntries.append(members);
        m_memberTotal += members.size();
    }
    return counts;
}

void LpTradePrintOrderTipsWindow::addNoticeWidget(const LoadCounts &counts)
{
    auto *notice = new QWidget(this);
    notice->setObjectName(QStringLiteral("widget"));
    notice->setFixedHeight(32);
    notice->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    notice->setStyleSheet(QStringLiteral(
        "QWidget#widget{background: #FFF6E6;border: 1px solid #FFEECC;border-radius: 4px;}"));
    auto *layout = new QVBoxLayout(notice);
    layout->setSpacing(0);
    layout->setContentsMargins(8, 0, 0, 0);
    auto *label = new QLabel(notice);
    label->setObjectName(QStringLiteral("label"));
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    label->setStyleSheet(QStringLiteral(
        "QLabel#label{background: url(:/Resource/TradeManagerWindow/hint.png) no-repeat left "
        "center;padding-left:20px;color:#666666;font-size:12px;}"));
    label->setTextFormat(Qt::PlainText);
    label->setText(QStringLiteral("您勾选的%1个订单中，有%2个订单不满足打印条件，已自动帮您筛选去除"
                                  "掉。仅待发货、已发货订单支持打印。")
                       .arg(counts.loaded)
                       .arg(counts.notPrintable));
    layout->addWidget(label);
    m_frame.bodylayout->addWidget(notice);
}

LpTradeTableView *LpTradePrintOrderTipsWindow::getTableView(QWidget *parent, int rows, int columns)
{
    auto *view = new LpTradeTableView(parent);
    view->setColumnConunt(columns);
    // Six rows at least, so two orders still give a filled table. Here rows is the number of
    // orders, which is also what the progress label shows.
    view->setRowConunt(qMax(rows, 6));
    view->setMinimumHeight(442);
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    view->setProperty("cmtable", true);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setWordWrap(false);
    QHeaderView *vertical = view->verticalHeader();
    vertical->setVisible(false);
    vertical->setMinimumSectionSize(40);
    vertical->setDefaultSectionSize(40);
    vertical->setSectionResizeMode(QHeaderView::Stretch);
    QHeaderView *horizontal = view->horizontalHeader();
    horizontal->setMinimumSectionSize(40);
    horizontal->setDefaultSectionSize(120);
    horizontal->setSectionResizeMode(QHeaderView::Interactive);
    horizontal->setHighlightSections(false);
    horizontal->setStretchLastSection(true);
    horizontal->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontal->setSectionResizeMode(0, QHeaderView::Fixed);
    view->setColumnWidth(0, 60);
    view->setColumnWidth(1, 140);
    view->setColumnWidth(2, 230);
    view->setColumnWidth(3, 60);
    view->setColumnWidth(4, 130);
    view->setColumnWidth(5, 130);
    view->setHeaderData({QStringLiteral("序号"),
                         QStringLiteral("订单编号"),
                         QStringLiteral("商品标题"),
                         QStringLiteral("数量"),
                         QStringLiteral("物流公司"),
                         QStringLiteral("运单号"),
                         QStringLiteral("打印传输状态")});
    m_frame.msglabel->setText(QStringLiteral("已选中%1个订单，当前进度").arg(rows));
    return view;
}

void LpTradePrintOrderTipsWindow::showRows(const QList<DeliverCommonInfo_t> &entries)
{
    // Five parallel lists, one entry per table row. Numbering passes over merged members: A, its
    // member C and then B show 1, blank and 2. Every box starts ticked, so switching the merge box
    // also brings back check marks the user had cleared.
    QList<QStringList> codes, titles, quantities, companies, numbers;
    int number = 1;
    for (const DeliverCommonInfo_t &entry : entries) {
        // The parts are read by place: code, marker, running number, box state. lineSelection()
        // and the delegate look for the state at 3.
        codes.append({entry.orderCode,
                      QStringLiteral("number"),
                      entry.mergedMember ? QString() : QString::number(number++),
                      QStringLiteral("checkbox1")});
        if (entry.lines.size() == 1) {
            const DeliverCommonProduct_t &line = entry.lines.first();
            titles.append({entry.productTitle, QStringLiteral("singleProduct")});
            quantities.append({line.saleNum});
            companies.append({line.expressCompany});
            numbers.append({line.expressNo});
            continue;
        }
        titles.append({QStringLiteral("【多件商品】") + entry.productTitle});
        quantities.append({QString()});
        companies.append({QString()});
        numbers.append({QString()});
        for (const DeliverCommonProduct_t &line : entry.lines) {
            codes.append({QString()});
            titles.append({line.productName, QStringLiteral("checkbox1")});
            quantities.append({line.saleNum});
            companies.append({line.expressCompany});
            numbers.append({line.expressNo});
        }
    }
    m_tableView->setData(codes, titles, quantities, companies, numbers);
}

void LpTradePrintOrderTipsWindow::addChildWidget(const QList<BusinessInfo_t> &senders)
{
    addPrintForm(senders, false);
    // The merge switch of this dialog stands in a row of its own (addCheckBox).
    m_form.checkBox->hide();
}

void LpTradePrintOrderTipsWindow::addCheckBox()
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_mergeCheckBox = new QCheckBox(QStringLiteral("合并订单"), this);
    m_mergeCheckBox->setObjectName(QStringLiteral("mergeCheckBox"));
    auto *tip = new QueryLabelTip(this);
    tip->setFixedSize(16, 16);
    tip->setIcon(QStringLiteral(":/Resource/TradeManagerWindow/questionMark.png"));
    tip->setTip(TradeMergeRules::getInstance()->tradeMergeRulesTxt());
    m_mergeCountLabel = new QLabel(this);
    m_mergeCountLabel->setObjectName(QStringLiteral("mergeCountLabel"));
    m_mergeCountLabel->setStyleSheet(QStringLiteral("color:#666666;font-size:12px;"));
    m_mergeCountLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_mergeCountLabel->setTextFormat(Qt::RichText);
    row->addWidget(m_mergeCheckBox);
    row->addWidget(tip);
    row->addWidget(m_mergeCountLabel);
    m_frame.bodylayout->addLayout(row);
    // Called by hand once, before the connection, to fill the label for the unchecked box.
    onCheckBoxClicked(false);
    connect(m_mergeCheckBox,
            &QCheckBox::toggled,
            this,
            &LpTradePrintOrderTipsWindow::onCheckBoxClicked);
}

void LpTradePrintOrderTipsWindow::onCheckBoxClicked(bool checked)
{
    m_merge = checked;
    const QString text = isWaybillMode()
        ? QStringLiteral(
            "：勾选订单中，按照合并规则，对应字段相同时合并为一单，使用一张运单（合并后共"
            "<span style='color: #0068FF;'>%1</span>单）")
        : QStringLiteral(
            "：勾选订单中，按照合并规则，对应字段相同时合并为一单，使用一张发货单（合并后"
            "共<span style='color: #0068FF;'>%1</span>单）");
    // Entries less members gives the number of heads: three orders, one of them a member, make 2
    // merged orders. Unchecked, the label shows 0.
    m_mergeCountLabel->setText(text.arg(checked ? m_mergedEntries.size() - m_memberTotal : 0));
    if (!m_tableView)
        return;
    showRows(entriesInForce());
    // The rows now stand for other orders: results of a run would name the wrong ones.
    m_resultCells.clear();
    for (int row = 0; row < rowTotal(); ++row)
        m_resultCells.append(QStringList {QString()});
    m_tableView->setSendStatusData(m_resultCells);
}

QList<DeliverCommonInfo_t> &LpTradePrintOrderTipsWindow::entriesInForce()
{
    // A reference, since buildPrintGroups() writes the sender, offsets and ticks into the entries.
    return m_merge ? m_mergedEntries : m_allEntries;
}

int LpTradePrintOrderTipsWindow::rowTotal() const
{
    // Both lists hold the same orders, so the total is right for either arrangement of rows:
    // orders with one and three lines take 1 + 4 = 5.
    int rows = 0;
    for (const DeliverCommonInfo_t &entry : m_allEntries)
        rows += rowsOf(entry);
    return rows;
}

void LpTradePrintOrderTipsWindow::NotifyMainTableViewRefreash() { }

void LpTradePrintOrderTipsWindow::closeDuringRun()
{
    // The run ends at its next step, and the dialog closes then.
    stopPrintRun();
    setClosePending(true);
}

void LpTradePrintOrderTipsWindow::aboutToClose()
{
    stopPrintRun();
    TradePrintRunDialog::aboutToClose();
}

// --- Printing ---

bool LpTradePrintOrderTipsWindow::hasSelectedRow() const
{
    if (!m_tableView)
        return false;
    // Reads the table's cells, not the entries, which get the ticks only in buildPrintGroups().
    const QList<QStringList> titles = m_tableView->getTitleNameLst();
    const QList<QStringList> codes = m_tableView->getOrderCodeLst();
    for (int row = 0; row < titles.size(); ++row) {
        if (lineSelection(titles.at(row), codes.value(row)) == 1)
            return true;
    }
    return false;
}

// The first failing check decides the number. onSaveBtnClicked() has a tip for each, and
// onTradeOrderPrintIndex() hands them to its caller, so the values must stay in step. A missing
// table gives 1 as well, so after a 0 m_tableView can be used.
int LpTradePrintOrderTipsWindow::printCheck() const
{
    if (!hasSelectedRow())
        return 1;
    if (m_form.printBox->currentText().isEmpty())
        return 2;
    if (m_form.deliverBox->currentText().isEmpty())
        return 3;
    if (isWaybillMode() && m_form.tmplateBox->currentText().isEmpty())
        return 4;
    return 0;
}

QList<DeliverCommonInfoList_t>
LpTradePrintOrderTipsWindow::buildPrintGroups(QList<QStringList> *results)
{
    // Text that is no number counts as 0, so an empty offset field moves nothing.
    bool ok = false;
    float lr = m_form.lrEdit->text().toFloat(&ok);
    if (!ok)
        lr = 0.0f;
    float ud = m_form.udEdit->text().toFloat(&ok);
    if (!ok)
        ud = 0.0f;
    const QSize pixels = PrintViewUtils::getDPimmTopixel(lr, ud);
    // Left and up are the negative directions: 12 pixels with leftBtn checked give x = -12.
    const float x = float(m_form.leftBtn->isChecked() ? -pixels.width() : pixels.width());
    const float y = float(m_form.upBtn->isChecked() ? -pixels.height() : pixels.height());
    const QList<QStringList> titles = m_tableView->getTitleNameLst();
    const QList<QStringList> codes = m_tableView->getOrderCodeLst();
    // currentIndex() is -1 with nothing chosen; qMax turns that into the first sender, and value()
    // gives a default one when the list is empty.
    const BusinessInfo_t sender = m_senders.value(qMax(m_form.deliverBox->currentIndex(), 0));
    const QString merchant = merchantName();

    QList<DeliverCommonInfoList_t> groups;
    // row walks the table as showRows() filled it, starting before the first row, and position
    // counts the entries within the group.
    int row = -1;
    int position = 0;
    for (DeliverCommonInfo_t &entry : entriesInForce()) {
        // An entry that is no merged member opens a group. The isEmpty() test makes sure
        // groups.last() below has something to return, even if the first entry were marked as a
        // member.
        if (!entry.mergedMember || groups.isEmpty()) {
            groups.append(DeliverCommonInfoList_t());
            position = 0;
        } else {
            ++position;
        }
        if (!m_senders.isEmpty()) {
            entry.senderName = sender.invContact;
            entry.senderZipCode = sender.zipCode;
            entry.senderCompany = sender.invName;
            entry.senderAddress
                = sender.ProvinceName + sender.CityName + sender.RegionName + sender.streetAddress;
            entry.senderMobile = sender.telePhone;
            entry.senderTel = sender.phoneNum;
        }
        entry.merchantName = merchant;
        entry.offsetX = x;
        entry.offsetY = y;
        if (entry.lines.size() >= 2) {
            ++row;
            if (results)
                results->append({QString()});
        }
        bool anySelected = false;
        for (DeliverCommonProduct_t &line : entry.lines) {
            ++row;
            // -1 leaves the line's former choice as it is; 0 and 1 overwrite it in the entry
            // itself, where it stays for the next call.
            const int state = lineSelection(titles.value(row), codes.value(row));
            if (state >= 0)
                line.selected = state == 1;
            anySelected = anySelected || line.selected;
            if (results)
                results->append({line.selected ? kPreparing : QString()});
        }
        // positions lists the records with a ticked line: a head without ticks and a member with
        // one give {1}. Groups with no tick stay in the result with empty positions, since
        // onTradeOrderPrintIndex() counts their records to find table rows.
        DeliverCommonInfoList_t &group = groups.last();
        if (anySelected)
            group.positions.append(position);
        group.records.append(entry);
    }
    return groups;
}

void LpTradePrintOrderTipsWindow::showTip(const QString &text)
{
    QCusToolTip::getInstance()->setShowText(
        m_frame.saveBtn->mapToGlobal(QPoint(-8, 28)), text, 2000, QCusToolTip::WARING_TYPE);
}

void LpTradePrintOrderTipsWindow::onSaveBtnClicked()
{
    if (m_printing || !m_tableView)
        return;
    // An editor still open holds text the table has not received yet, so it is committed before
    // the cells are read.
    TableEdits::commitOpenEditors(m_tableView);
    if (m_tableView->getOrderCodeLst().isEmpty()) {
        close();
        return;
    }
    switch (printCheck()) {
    case 1:
        showTip(QStringLiteral("请选择商品"));
        return;
    case 2:
        showTip(QStringLiteral("请选择打印机"));
        return;
    case 3:
        showTip(QStringLiteral("请填写发货信息"));
        return;
    case 4:
        showTip(QStringLiteral("请选择运单模板"));
        return;
    default:
        break;
    }
    m_frame.saveBtn->setEnabled(false);
    m_frame.previewBtn->setEnabled(false);
    // Filled anew by buildPrintGroups(), one cell per table row: a ticked line shows kPreparing,
    // headers and unticked lines stay blank.
    m_resultCells.clear();
    const QList<DeliverCommonInfoList_t> groups = buildPrintGroups(&m_resultCells);
    m_tableView->setSendStatusData(m_resultCells);

    // Set before the start, so a second press returns at once. The merge box is locked because
    // toggling it rearranges the rows that markPrintRow() addresses by number.
    m_printing = true;
    m_mergeCheckBox->setEnabled(false);
    m_runRows = rowTotal();
    // -1 is the row before the first one, the same meaning as startRow in
    // onTradeOrderPrintIndex().
    startPrintRun(groups, -1, false);
}

void LpTradePrintOrderTipsWindow::markPrintRow(int row, const QString &status)
{
    if (row < 0 || row >= m_runRows)
        return;
    // In a run begun by onTradeOrderPrintIndex() m_resultCells is empty, and the status goes to
    // the table alone.
    if (row < m_resultCells.size())
        m_resultCells[row] = QStringList {status};
    m_tableView->columnDataChanged(row, {status});
}

void LpTradePrintOrderTipsWindow::printRunEnded(bool single)
{
    // Only a full run is reported, not the single group of onTradeOrderPrintIndex().
    if (!single)
        reportUsage();
    finishRun();
}

void LpTradePrintOrderTipsWindow::finishRun()
{
    m_printing = false;
    // A print may be repeated (another printer, a jammed page): the run's end unlocks it.
    m_cancelled = false;
    m_frame.saveBtn->setEnabled(true);
    m_frame.previewBtn->setEnabled(true);
    m_mergeCheckBox->setEnabled(true);
    // A close asked for during the run was put off until now. m_printing is already false and the
    // pending flag is cleared first, so close() finds the dialog idle.
    if (closePending()) {
        setClosePending(false);
        close();
    }
}

void LpTradePrintOrderTipsWindow::reportUsage()
{
    const bool merged = m_mergeCheckBox->isChecked();
    // One code for each pair of print mode and merge setting; without a data manager nothing is
    // reported.
    const char *code = isWaybillMode() ? (merged ? "JY02060001" : "JY02060002")
                                       : (merged ? "JY02070001" : "JY02070002");
    if (BurPointDataManager *data = BurPointDataManager::getInstance())
        data->clickReportData(QStringLiteral("JYSYNDD"),
                              QStringLiteral("DYYD"),
                              QLatin1String(code),
                              QStringLiteral("交易-三个月内订单"),
                              QJsonObject());
}

// Prints one page, counted over the groups with a ticked line. Returns printCheck()'s number when
// a check fails and 0 otherwise, also when a page is already printing or pageIndex fits no group.
int LpTradePrintOrderTipsWindow::onTradeOrderPrintIndex(int pageIndex)
{
    const int check = printCheck();
    if (check != 0)
        return check;
    // A second press while the page prints changes nothing.
    if (m_printing)
        return 0;
    m_resultCells.clear();

    const QList<DeliverCommonInfoList_t> groups = buildPrintGroups(nullptr);
    const QList<DeliverCommonInfo_t> &entries = entriesInForce();
    int shown = -1;
    int entriesBefore = 0;
    const DeliverCommonInfoList_t *picked = nullptr;
    for (const DeliverCommonInfoList_t &group : groups) {
        // ++shown runs just for groups with a tick. With groups of no tick, tick, tick, pageIndex
        // 1 gives the third, and entriesBefore then counts the records of the first two.
        if (!group.positions.isEmpty() && ++shown == pageIndex) {
            picked = &group;
            break;
        }
        entriesBefore += group.records.size();
    }
    if (!picked)
        return 0;
    // Ends on the row before the page: entries of one and three lines ahead give -1 + 1 + 4 = 4,
    // and the page begins at row 5.
    int startRow = -1;
    for (int i = 0; i < entriesBefore; ++i)
        startRow += rowsOf(entries.at(i));

    int row = startRow;
    // buildPrintGroups() got no results list, so the waiting text is put on this page's ticked
    // lines here, and the other rows keep their status.
    for (const DeliverCommonInfo_t &entry : picked->records) {
        if (entry.lines.size() >= 2)
            ++row;
        for (const DeliverCommonProduct_t &line : entry.lines) {
            ++row;
            if (line.selected)
                m_tableView->columnDataChanged(row, {kPreparing});
        }
    }

    const DeliverCommonInfoList_t group = *picked;
    m_printing = true;
    m_mergeCheckBox->setEnabled(false);
    m_runRows = rowTotal();
    startPrintRun({group}, startRow, true);
    return 0;
}

void LpTradePrintOrderTipsWindow::onPreviewBtnClicked()
{
    if (m_printing || !m_tableView)
        return;
    TableEdits::commitOpenEditors(m_tableView);
    QList<DeliverCommonInfoList_t> pages;
    // The same filter as in onTradeOrderPrintIndex(), so a page's place in this list is the index
    // that method expects.
    for (const DeliverCommonInfoList_t &group : buildPrintGroups(nullptr)) {
        if (!group.positions.isEmpty())
            pages.append(group);
    }
    auto *preview = isWaybillMode()
        ? new TradePrintViewDialog(QStringLiteral("TradePrintViewDialogWaybill"),
                                   PrintWaybill,
                                   nullptr,
                                   m_form.tmplateBox->currentIndex())
        : new TradePrintViewDialog(
            QStringLiteral("TradePrintViewDialogDispatch"), PrintDeliveryList, nullptr, -1);
    preview->setPreviewDataInfo(pages);
    // The window may be destroyed while the preview runs; the guard is checked before any member
    // is touched again.
    QPointer<LpTradePrintOrderTipsWindow> self(this);
    const int result = BasicWindow::execAndRead(preview, 0);
    if (!self)
        return;
    if (closePending()) {
        setClosePending(false);
        close();
        return;
    }
    // Result 1 leads to the full run; onSaveBtnClicked() does its own checks and returns if a page
    // is still printing.
    if (result == 1)
        onSaveBtnClicked();
}

void LpTradePrintOrderTipsWindow::onCancelBtnClicked()
{
    if (!m_printing) {
        m_cancelled = false;
        close();
        return;
    }
    // One question at a time; a confirmed cancel stands.
    if (m_paused || m_cancelled)
        return;
    askCancel();
}
