/*
 * Runs the batch delivery dialog: it loads the chosen orders, lists their lines in a table, takes
 * waybills typed by hand or numbered in a batch, and sends one request at a time. setupUi starts
 * the load and ordersLoaded builds the body from the result. onSaveBtnClicked locks the inputs and
 * calls deliverGoods, which sends an order and returns; onDataReady records the answer and calls
 * it again until endRun. Table rows are order lines counted through activeOrders, so row numbers,
 * m_firstRow and sendStatus hold only while that list stays the same.
 */
#include "LpDeliverGoodsTipsWindow.h"

#include "telemetry/BurPointDataManager.h"
#include "trade/data/TradeMergeRules.h"
#include "trade/data/TransactioApi.h"
#include "trade/data/TransactionAcess.h"
#include "trade/data/oneOrderInfo.h"
#include "trade/kit/ExpressEditWidget.h"
#include "trade/kit/MergeSetWindow.h"
#include "trade/kit/TableEdits.h"
#include "trade/lp/LpDeliverRun.h"
#include "trade/lp/LpTradeTableView.h"
#include "trade/lp/MergeGroupIndex.h"
#include "widgets/QCusToolTip.h"
#include "widgets/controls/QueryLabelTip.h"
#include "widgets/dialogs/CommonTipsWindow.h"
#include "widgets/tables/NoFocusDelegate.h"
#include "widgets/tables/SingleLinePaste.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTimer>

namespace {

const QString kMergeText = QStringLiteral(
    "：勾选订单中，按照合并规则，对应字段相同时合并为一单，使用一个运单号（合并后共<span "
    "style='color: #0068FF;'>%1</span>单）");
const QString kSelected = QStringLiteral("已选中%1个订单，当前进度");

// Wraps a text as a table cell: the view takes each cell as a string list whose first entry is the
// text.
QStringList one(const QString &text)
{
    return QStringList {text};
}

QLabel *titleLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setProperty("title", true);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QueryLabelTip *questionMark(const QString &tip, QWidget *parent)
{
    auto *mark = new QueryLabelTip(parent);
    mark->setFixedSize(16, 16);
    mark->setIcon(QStringLiteral(":/Resource/TradeManagerWindow/questionMark.png"));
    mark->setTip(tip);
    return mark;
}

} // namespace

LpDeliverGoodsTipsWindow::LpDeliverGoodsTipsWindow(const QString &windowName, QWidget *parent)
    : TradeRunDialog(windowName, parent)
{
    // Found by its window name; the form names only an unnamed dialog.
    setObjectName(windowName);
    m_frame.setupUi(this);
    initControl();

    TransactioApi *api = TransactioApi::getInstance();
    // Constructor and destructor form a pair: closeDownloadSwitch and deliverWindow are told true
    // here and false there, so both states last as long as the dialog does.
    api->closeDownloadSwitch(true);
    bool open = true;
    api->deliverWindow(open, false);

    mergeTip
        = CommonTipsWindow::showCommonTipsWindow(this,
                                                 QStringLiteral("TradeManagerDeliverGoodsTips"),
                                                 QStringLiteral("您可以勾选该项进行合并发货"));
}

LpDeliverGoodsTipsWindow::~LpDeliverGoodsTipsWindow()
{
    // aboutToClose hands the download switch back earlier on a normal close. The call here also
    // covers a dialog that is destroyed without passing through it.
    TransactioApi *api = TransactioApi::getInstance();
    api->closeDownloadSwitch(false);
    bool open = false;
    api->deliverWindow(open, false);
}

void LpDeliverGoodsTipsWindow::openDeliverWindow(bool selectAll,
                                                 const QStringList &orderCodes,
                                                 const tranQueryCondition &condition)
{
    // One at a time: a second "批量发货" while the first dialog loads opens nothing new.
    static QPointer<TradeRunDialog> open;
    execOnce(open, [&] {
        auto *dialog = new LpDeliverGoodsTipsWindow(QStringLiteral("LpDeliverGoodsTipsWindow"));
        // setupUi takes both values by non-const reference, so it works on copies and the caller's
        // list stays untouched.
        bool all = selectAll;
        QStringList codes = orderCodes;
        dialog->setupUi(all, codes, condition);
        return dialog;
    });
}

void LpDeliverGoodsTipsWindow::initControl()
{
    Frame frame = frameOf(m_frame);
    frame.clear = m_frame.clearBtn;
    useFrame(frame);
    loadStyleSheet(QStringLiteral("Common"));
    loadStyleSheet(QStringLiteral("DeliverGoodsTipsWindow"));
    setTitleName(QStringLiteral("批量发货"));
    setProgressValue(0, 100);
    setBottomtextLabel(kSelected.arg(0));
    m_frame.sysMin->hide();
}

// Empties what an earlier load left and starts a new one into m_loaded; rows and controls are
// built in ordersLoaded. The result is false on every path, so it tells nothing about success.
bool LpDeliverGoodsTipsWindow::setupUi(bool &selectAll,
                                       QStringList &orderCodes,
                                       tranQueryCondition condition)
{
    m_orders.clear();
    m_loaded.clear();
    loadWholeOrders(selectAll, orderCodes, condition, m_loaded);
    return false;
}

void LpDeliverGoodsTipsWindow::ordersLoaded(bool failed)
{
    // A failed page ends the load; the orders read before it are shown.
    Q_UNUSED(failed)
    MergeGroupIndex index;
    m_orders.build(m_loaded, index);
    m_loaded.clear();

    // The order of these calls is the order of the rows from top to bottom, and also one of need:
    // addOperateType sets a property on the table, and onManualEditClicked uses the table and both
    // field containers, so it comes after all of them.
    QVBoxLayout *body = m_frame.bodylayout;
    addFilterWidget(m_orders.undeliverable, m_orders.collected);
    addTabViewDataWidget();
    addDeliverGoodsTypeWidget();
    addOperateType();
    addContactlogisticsWidget();
    addLogisticWidget();
    addCheckBox();
    body->addStretch();
    onManualEditClicked();

    updateWindowPosition();
    // Fills the table for the first time. The call is direct because addCheckBox sets the box
    // before connecting it, so no toggled signal has arrived.
    onCheckBoxClicked(MergeSetWindow::IsMergeOrder());
    // onManualEditClicked has put off adjustSize by 5 ms, so the window is positioned again at 10
    // ms, with the changed size.
    QTimer::singleShot(10, this, &LpDeliverGoodsTipsWindow::updateWindowPosition);
}

void LpDeliverGoodsTipsWindow::addFilterWidget(int undeliverable, int total)
{
    if (undeliverable <= 0)
        return;
    auto *notice = new QWidget(m_frame.bodyWidget);
    notice->setObjectName(QStringLiteral("widget"));
    notice->setFixedHeight(32);
    notice->setAttribute(Qt::WA_StyledBackground);
    notice->setStyleSheet(QStringLiteral(
        "QWidget#widget{background: #FFF6E6;border: 1px solid #FFEECC;border-radius: 4px;}"));
    auto *row = new QHBoxLayout(notice);
    row->setContentsMargins(8, 0, 0, 0);
    auto *label = new QLabel(notice);
    label->setObjectName(QStringLiteral("label"));
    label->setStyleSheet(QStringLiteral(
        "QLabel#label{font-size:12px;color:#666666;padding-left:20px;"
        "background:url(:/Resource/TradeManagerWindow/hint.png) no-repeat left center;}"));
    label->setTextFormat(Qt::PlainText);
    label->setText(
        QStringLiteral("您勾选的%1个订单中，有%2个订单不满足发货条件，已自动帮您筛选去除掉")
            .arg(total)
            .arg(undeliverable));
    row->addWidget(label);
    m_frame.bodylayout->addWidget(notice);
}

LpTradeTableView *LpDeliverGoodsTipsWindow::getTableView(QWidget *parent, int rows, int columns)
{
    auto *view = new LpTradeTableView(parent);
    // The columns are set first, because the header calls below address section 0.
    view->setColumnConunt(columns);
    view->setRowConunt(rows);
    view->setMinimumHeight(442);
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    view->setProperty("cmtable", true);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(40);
    view->verticalHeader()->setMinimumSectionSize(40);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    QHeaderView *header = view->horizontalHeader();
    header->setMinimumSectionSize(40);
    header->setDefaultSectionSize(120);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setHighlightSections(false);
    header->setStretchLastSection(true);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The one-argument setSectionResizeMode above applies to all sections, so the number column is
    // fixed after it; the other way round it would become movable again.
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->resizeSection(0, 60);
    return view;
}

void LpDeliverGoodsTipsWindow::addTabViewDataWidget()
{
    // The table starts with at least six rows: two orders give 6, nine give 9. The cells
    // themselves arrive with setData in onCheckBoxClicked.
    m_tableView = getTableView(this, qMax(6, m_orders.allOrders.size()), 7);
    m_tableView->setObjectName(QStringLiteral("lpDeliverTable"));
    // Entry 0 is a filler, as getTableView has fixed column 0 at 60. Column 6 has no entry either:
    // it is the last section and stretches over the width left.
    const int widths[] = {0, 140, 230, 60, 130, 130};
    for (int column = 1; column <= 5; ++column)
        m_tableView->setColumnWidth(column, widths[column]);
    m_tableView->setWordWrap(false);
    m_tableView->setProperty("type", QStringLiteral("contactlogistics"));
    setTableHeader();
    connect(
        m_tableView, &QAbstractItemView::clicked, this, &LpDeliverGoodsTipsWindow::onItemClicked);
    m_frame.bodylayout->addWidget(m_tableView);
}

// Columns 4 and 5 change their meaning with the delivery way: company and waybill, or deliverer
// and phone. The first call comes from addTabViewDataWidget, before the radio buttons exist; a
// null m_noLogistics then counts as own logistics, the later default. Once it is set,
// m_ownLogistics is set too, since that button is created first.
void LpDeliverGoodsTipsWindow::setTableHeader()
{
    const bool own = !m_noLogistics || m_ownLogistics->isChecked();
    m_tableView->setHeaderData({QStringLiteral("序号"),
                                QStringLiteral("订单编号"),
                                QStringLiteral("商品标题"),
                                QStringLiteral("数量"),
                                own ? QStringLiteral("物流公司") : QStringLiteral("送货人"),
                                own ? QStringLiteral("运单号") : QStringLiteral("联系电话"),
                                QStringLiteral("发货结果")});
    m_tableView->horizontalHeader()->viewport()->update();
}

void LpDeliverGoodsTipsWindow::addDeliverGoodsTypeWidget()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(titleLabel(QStringLiteral("发货方式："), this));
    row->addSpacing(12);
    m_ownLogistics = new QRadioButton(QStringLiteral("自己联系物流"), this);
    m_ownLogistics->setObjectName(QStringLiteral("ownLogisticsBtn"));
    m_noLogistics = new QRadioButton(QStringLiteral("无需物流"), this);
    m_noLogistics->setObjectName(QStringLiteral("noLogisticsBtn"));
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(m_ownLogistics);
    group->addButton(m_noLogistics);
    m_ownLogistics->setChecked(true);
    // Both slots hang on clicked, which setChecked does not emit, so choosing a button from code
    // runs neither of them.
    connect(m_ownLogistics,
            &QRadioButton::clicked,
            this,
            &LpDeliverGoodsTipsWindow::onContactlogisticsBtnClicked);
    connect(
        m_noLogistics, &QRadioButton::clicked, this, &LpDeliverGoodsTipsWindow::onLogisticClicked);
    row->addWidget(m_ownLogistics);
    row->addSpacing(12);
    row->addWidget(m_noLogistics);
    row->addStretch();
    m_frame.bodylayout->addLayout(row);
}

void LpDeliverGoodsTipsWindow::addOperateType()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(titleLabel(QStringLiteral("运单编辑："), this));
    row->addSpacing(12);
    m_manualEdit = new QRadioButton(QStringLiteral("手动编辑"), this);
    m_manualEdit->setObjectName(QStringLiteral("manualEditBtn"));
    m_autoEdit = new QRadioButton(QStringLiteral("批量编辑"), this);
    m_autoEdit->setObjectName(QStringLiteral("autoEditBtn"));
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(m_manualEdit);
    group->addButton(m_autoEdit);
    m_manualEdit->setChecked(true);
    connect(
        m_manualEdit, &QRadioButton::clicked, this, &LpDeliverGoodsTipsWindow::onManualEditClicked);
    connect(m_autoEdit, &QRadioButton::clicked, this, &LpDeliverGoodsTipsWindow::onAutoEditClicked);
    row->addWidget(m_manualEdit);
    row->addWidget(questionMark(
        QStringLiteral("如果订单运单号是没有规律的运单号，您可以使用手动编辑的功能。"), this));
    row->addSpacerItem(new QSpacerItem(8, 16, QSizePolicy::Fixed, QSizePolicy::Fixed));
    row->addWidget(m_autoEdit);
    row->addWidget(questionMark(QStringLiteral("如果订单运单号是顺序规律的运单号，您可以使用批量"
                                               "编辑的功能,无需手动单个填写。"),
                                this));
    row->addStretch();
    // Needs the table, so this row must be added after addTabViewDataWidget. onAutoEditClicked
    // reads the property back to tell whether the switch to batch editing starts from manual
    // editing.
    m_tableView->setProperty("editmodle", QStringLiteral("manualedit"));
    m_frame.bodylayout->addLayout(row);
}

void LpDeliverGoodsTipsWindow::addContactlogisticsWidget()
{
    m_contactContainer = new QWidget(this);
    m_contactForm.setupUi(m_contactContainer);
    m_contactForm.label_2->setText(QStringLiteral("开始运单号："));
    m_contactForm.companyEdit->setPlaceholderText(QStringLiteral("请选择物流公司"));
    m_contactForm.companyEdit->setNeedShowExpressWidget(true);
    QLineEdit *waybill = m_contactForm.waybillnumberEdit;
    // The validator matches the whole text, so AB100 can be entered and AB-100 cannot.
    waybill->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[a-zA-Z0-9]+$")), waybill));
    waybill->setMaxLength(20);
    waybill->setPlaceholderText(QStringLiteral("请输入运单号"));
    SingleLinePaste::setTips(waybill,
                             QStringLiteral("运单号只能包含字母和数字，其他字符已去掉"),
                             QStringLiteral("运单号最多20位，超出部分已去掉"));
    m_contactForm.senBtn->hide();
    m_contactForm.checkBox->hide();
    QComboBox *steps = m_contactForm.incrementalBox;
    steps->setEditable(false);
    auto *list = new QListView(steps);
    list->setItemDelegate(new NoFocusDelegate(list));
    steps->setView(list);
    // The entries must stay in this order without gaps, because the step is read as currentIndex()
    // + 1: "+3" stands at index 2 and gives 3.
    steps->addItems({QStringLiteral("+1"),
                     QStringLiteral("+2"),
                     QStringLiteral("+3"),
                     QStringLiteral("+4"),
                     QStringLiteral("+5")});
    steps->setCurrentIndex(0);
    m_frame.bodylayout->addWidget(m_contactContainer);
}

void LpDeliverGoodsTipsWindow::addLogisticWidget()
{
    m_logisticContainer = new QWidget(this);
    m_logisticForm.setupUi(m_logisticContainer);
    // Starts hidden because own logistics is the default. The two containers take turns and are
    // shown in batch editing only.
    m_logisticContainer->hide();
    QLineEdit *name = m_logisticForm.deliverymanEdit;
    name->setMaxLength(10);
    name->setPlaceholderText(QStringLiteral("请填写"));
    QLineEdit *phone = m_logisticForm.numberEdit;
    phone->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), phone));
    phone->setMaxLength(18);
    phone->setPlaceholderText(QStringLiteral("请填写"));
    m_logisticForm.senBtn->hide();
    m_logisticForm.standTitlesAtFields();
    m_frame.bodylayout->addWidget(m_logisticContainer);
}

void LpDeliverGoodsTipsWindow::addCheckBox()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    m_mergeBox = new QCheckBox(QStringLiteral("合并订单"), this);
    m_mergeBox->setObjectName(QStringLiteral("mergeCheckBox"));
    m_mergeBox->setChecked(MergeSetWindow::IsMergeOrder());
    connect(m_mergeBox, &QCheckBox::toggled, this, &LpDeliverGoodsTipsWindow::onCheckBoxClicked);
    // setChecked does not emit clicked, so the bubble is dismissed when the user clicks the box
    // and not when onCheckBoxClicked sets it.
    connect(m_mergeBox, &QCheckBox::clicked, this, [this] {
        if (mergeTip && mergeTip->isVisible())
            mergeTip->onOkBtnClicked();
    });
    row->addWidget(m_mergeBox);
    row->addWidget(questionMark(TradeMergeRules::getInstance()->tradeMergeRulesTxt(), this));
    m_mergeText = new QLabel(this);
    m_mergeText->setObjectName(QStringLiteral("mergeTextLabel"));
    m_mergeText->setStyleSheet(QStringLiteral("color:#666666;font-size:12px;"));
    m_mergeText->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_mergeText->setTextFormat(Qt::RichText);
    m_mergeText->setText(kMergeText.arg(0));
    row->addWidget(m_mergeText);
    m_frame.bodylayout->addLayout(row);
}

// The list that the table rows and currentIndex refer to. isMerge chooses it, so isMerge must not
// change during a run; onCheckBoxClicked returns early then for this reason. onSaveBtnClicked and
// onDataReady repeat the choice because they need to change the orders.
const DeliverGoodsOrderList &LpDeliverGoodsTipsWindow::activeOrders() const
{
    return isMerge ? m_orders.groupedOrders : m_orders.allOrders;
}

void LpDeliverGoodsTipsWindow::onCheckBoxClicked(bool checked)
{
    // The rows are the run's: they do not change under it.
    if (!m_tableView || isRunning())
        return;
    isMerge = checked;
    // A direct call, as in ordersLoaded, can differ from the box. The box is brought into line
    // with its signals blocked, or toggled would start this method a second time.
    if (m_mergeBox && m_mergeBox->isChecked() != checked) {
        const QSignalBlocker blocker(m_mergeBox);
        m_mergeBox->setChecked(checked);
    }
    const DeliverGoodsOrderList &orders = activeOrders();
    // With 5 orders in the grouped list and a mergedCount of 2 the text says 3; with merging off
    // it says 0.
    m_mergeText->setText(kMergeText.arg(checked ? orders.size() - m_orders.mergedCount : 0));
    setBottomtextLabel(kSelected.arg(orders.size()));

    QList<QStringList> orderCells, titles, counts, companies, numbers;
    QVector<int> spanStart; // first row of each order
    int number = 0;
    for (const DeliverGoodsOrder_t &order : orders) {
        // All five cell lists grow by one entry per order line, so the size of titles is the row
        // at which this order begins.
        spanStart.append(titles.size());
        // Merged members get no number of their own, so the numbering counts groups: an order, its
        // member and a further order show 1, nothing and 2.
        const QString shown = order.isMergedMember ? QString() : QString::number(++number);
        for (int i = 0; i < order.lines.size(); ++i) {
            const DeliverGoodsLine_t &line = order.lines.at(i);
            // The first line of an order carries code, number and check box; its other lines get
            // an empty cell, which keeps list index and table row equal.
            orderCells.append(i == 0 ? QStringList {order.orderCode,
                                                    QStringLiteral("number"),
                                                    shown,
                                                    QStringLiteral("checkbox1")}
                                     : one(QString()));
            // A single-line order shows the order's product name under the tag singleProduct; with
            // several lines, each one shows its own name and gets its own check box entry.
            if (order.lines.size() == 1)
                titles.append({order.productName, QStringLiteral("singleProduct")});
            else
                titles.append({line.productName, QStringLiteral("checkbox1")});
            counts.append(one(line.saleNum));
            companies.append(one(QString()));
            numbers.append(one(QString()));
        }
    }
    // Spans from the previous grouping would otherwise stay and cover rows of the new list.
    m_tableView->clearSpans();
    if (checked) {
        for (int i = 0; i < orders.size(); ++i) {
            if (orders.at(i).isMergedMember)
                continue;
            // The members of a group directly follow its first order, so the group ends before the
            // next order that is not a member. An order without members keeps separate cells.
            int last = i;
            while (last + 1 < orders.size() && orders.at(last + 1).isMergedMember)
                ++last;
            if (last == i)
                continue;
            // Down to the last member's last line: the group's one cell is sent for every line
            // of it, so no line shows a cell of its own.
            const int rows = spanStart.at(last) + orders.at(last).lines.size() - spanStart.at(i);
            // If the first order holds rows 0 and 1 and its one member row 2, rows is 2 + 1 - 0 =
            // 3, and columns 4 and 5 each become one cell over rows 0 to 2.
            m_tableView->setSpan(spanStart.at(i), 4, rows, 1);
            m_tableView->setSpan(spanStart.at(i), 5, rows, 1);
        }
    }
    m_tableView->setData(orderCells, titles, counts, companies, numbers);
}

// Answers false as long as the radio buttons have not been created, as isBatchEdit does.
bool LpDeliverGoodsTipsWindow::isOwnLogistics() const
{
    return m_ownLogistics && m_ownLogistics->isChecked();
}

bool LpDeliverGoodsTipsWindow::isBatchEdit() const
{
    return m_autoEdit && m_autoEdit->isChecked();
}

void LpDeliverGoodsTipsWindow::adjustSizeLater()
{
    // The rows above the merge box change with the fields shown: the bubble moves with them,
    // also when the size stays.
    QTimer::singleShot(5, this, [this] {
        // The size is settled first, because placeMergeTip measures where the widgets stand. The
        // timer has this dialog as its context, so nothing runs if the dialog is gone by then.
        adjustSize();
        placeMergeTip();
    });
}

void LpDeliverGoodsTipsWindow::onContactlogisticsBtnClicked()
{
    // The field containers belong to batch editing; in manual editing the values are typed into
    // the table, so nothing is shown and the size stays.
    if (isBatchEdit()) {
        m_contactContainer->show();
        m_logisticContainer->hide();
        adjustSizeLater();
    }
    // What stands in columns 4 and 5 was entered for the other delivery way: a company name must
    // not turn into a deliverer, so the cells are emptied with the switch.
    m_tableView->clearPreviewData();
    setTableHeader();
    m_tableView->setProperty("type", QStringLiteral("contactlogistics"));
}

void LpDeliverGoodsTipsWindow::onLogisticClicked()
{
    if (isBatchEdit()) {
        m_logisticContainer->show();
        m_contactContainer->hide();
        adjustSizeLater();
    }
    m_tableView->clearPreviewData();
    setTableHeader();
    m_tableView->setProperty("type", QStringLiteral("logistic"));
}

// Brings the dialog into its manual state: no batch fields, no preview button, empty cells in
// columns 4 and 5. The type is worked out anew from the delivery way, because onAutoEditClicked
// has set it to "none".
void LpDeliverGoodsTipsWindow::onManualEditClicked()
{
    m_contactContainer->hide();
    m_logisticContainer->hide();
    adjustSizeLater();
    m_tableView->setProperty("editmodle", QStringLiteral("manualedit"));
    m_tableView->setProperty(
        "type", isOwnLogistics() ? QStringLiteral("contactlogistics") : QStringLiteral("logistic"));
    m_frame.previewBtn->hide();
    m_tableView->clearPreviewData();
}

// One non-empty text in column 4 or 5 is enough. value(0) reads a cell without entries as empty.
bool LpDeliverGoodsTipsWindow::hasTypedCells() const
{
    const auto typed = [](const QList<QStringList> &cells) {
        for (const QStringList &cell : cells) {
            if (!cell.value(0).isEmpty())
                return true;
        }
        return false;
    };
    return typed(m_tableView->getCompanyLst()) || typed(m_tableView->getExpressNoLst());
}

// Returns true if the user agrees to lose the typed cells. When ask reports the dialog gone, no
// member may be touched any more, so that is checked first and counts as a no. closeWhenFree comes
// after the question, so the caller too must check that the dialog still exists.
bool LpDeliverGoodsTipsWindow::askDiscardTyped()
{
    bool gone = false;
    const bool discard
        = ask(Question::YesDoes::Discards,
              isOwnLogistics() ? QStringLiteral("切换到批量编辑将清空已填写的物流公司和运单号，"
                                                "确定切换？")
                               : QStringLiteral("切换到批量编辑将清空已填写的送货人和联系电话，"
                                                "确定切换？"),
              QStringLiteral("discardTypedBox"),
              gone);
    if (gone)
        return false;
    closeWhenFree();
    return discard;
}

void LpDeliverGoodsTipsWindow::onAutoEditClicked()
{
    // Text in an editor that is still open is not in the table yet; without this step
    // hasTypedCells would overlook it and it would be lost without a question.
    TableEdits::commitOpenEditors(m_tableView);
    // What the merchant typed row by row is not thrown away unasked.
    if (m_tableView->property("editmodle").toString() == QLatin1String("manualedit")
        && hasTypedCells()) {
        // The dialog can be destroyed while the question is open, so self is tested before any
        // member is used.
        QPointer<LpDeliverGoodsTipsWindow> self(this);
        const bool discard = askDiscardTyped();
        if (!self)
            return;
        if (!discard) {
            // setChecked emits no clicked, so onManualEditClicked does not run and the cells the
            // user has just chosen to keep are not cleared.
            m_manualEdit->setChecked(true);
            return;
        }
    }
    // From here on the typed cells are given up: the fields of the chosen delivery way appear, and
    // the preview button takes the place of editing in the table.
    m_contactContainer->setVisible(isOwnLogistics());
    m_logisticContainer->setVisible(!isOwnLogistics());
    adjustSizeLater();
    m_tableView->setProperty("type", QStringLiteral("none"));
    m_tableView->setProperty("editmodle", QStringLiteral("autoedit"));
    m_frame.previewBtn->show();
    m_tableView->clearPreviewData();
}

// The view's own edit triggers are off, so in this dialog editing starts here: in manual mode and
// in columns 4 and 5 only.
void LpDeliverGoodsTipsWindow::onItemClicked(const QModelIndex &index)
{
    if (isBatchEdit() || !index.isValid())
        return;
    if (index.column() != 4 && index.column() != 5)
        return;
    // The table can have more rows than order lines, as it starts with at least six; the empty
    // ones below the last line cannot be edited.
    if (index.row() >= m_tableView->getTitleNameLst().size())
        return;
    // A shipped line keeps what it was sent with.
    if (isShippedRow(index.row()))
        return;
    m_tableView->edit(index);
}

void LpDeliverGoodsTipsWindow::onClearBtnClicked()
{
    // An editor left open would write its text back over the emptied cell.
    TableEdits::commitOpenEditors(m_tableView);
    m_tableView->clearPreviewData();
}

void LpDeliverGoodsTipsWindow::showTip(const QString &text)
{
    QCusToolTip *tip = QCusToolTip::getInstance();
    tip->setIconLabel(QCusToolTip::WARING_TYPE);
    tip->setShowText(m_frame.saveBtn->mapToGlobal(QPoint(-8, 28)), text, 2000);
}

// Works out the cells of columns 4 and 5 from the batch fields and shows them, without sending
// anything. It can be repeated after each change of the fields.
void LpDeliverGoodsTipsWindow::onPreviewBtnClicked()
{
    if (!isBatchEdit() || isRunning())
        return;
    TableEdits::commitOpenEditors(m_tableView);
    // The preview yields the texts of two columns, so companyCode is left unset here;
    // onSaveBtnClicked fills it for the requests.
    LpDeliverRun::Settings settings;
    settings.ownLogistics = isOwnLogistics();
    settings.batchEdit = true;
    settings.company = m_contactForm.companyEdit->text();
    settings.startNumber = m_contactForm.waybillnumberEdit->text();
    settings.step = m_contactForm.incrementalBox->currentIndex() + 1;
    settings.deliverer = m_logisticForm.deliverymanEdit->text();
    settings.phone = m_logisticForm.numberEdit->text();
    // Points at the dialog's own record of waybill numbers already sent, which deliverGoods
    // extends, so a preview after a partial run is made with those numbers known.
    settings.sent = &m_numbering;
    LpDeliverRun::Previews previews
        = LpDeliverRun::batchPreview(activeOrders(), m_tableView->getTitleNameLst(), settings);
    // Has to come before setPreviewData, which would otherwise replace the waybills that shipped
    // lines were sent with.
    keepShippedCells(previews);
    m_tableView->setPreviewData(previews.companies, previews.numbers);
}

void LpDeliverGoodsTipsWindow::reportStart()
{
    static const char *const codes[] = {"JY02050001",
                                        "JY02050002",
                                        "JY02050003",
                                        "JY02050004",
                                        "JY02050005",
                                        "JY02050006",
                                        "JY02050007",
                                        "JY02050008"};
    // Three choices make an index from 0 to 7: the delivery way counts 4, batch editing 2 and
    // unmerged orders 1. Own logistics, manual and merged gives 0, the first code; no logistics,
    // batch and unmerged gives 4 + 2 + 1 = 7, the last.
    const int code = (isOwnLogistics() ? 0 : 4) + (isBatchEdit() ? 2 : 0) + (isMerge ? 0 : 1);
    if (BurPointDataManager *report = BurPointDataManager::getInstance())
        report->clickReportData(QStringLiteral("JYSYNDD"),
                                QStringLiteral("PLFH"),
                                QLatin1String(codes[code]),
                                QStringLiteral("交易-三个月内订单"),
                                QJsonObject());
}

// Starts a run in stages: commit open editors, check the batch fields, lock the controls, write
// the delivery data into the orders, prepare an empty result cell per row, then send. Each early
// return comes before the lock, so a refused start leaves the dialog usable.
void LpDeliverGoodsTipsWindow::onSaveBtnClicked()
{
    if (isRunning() || !m_tableView)
        return;
    // What the merchant chose or typed last is part of the run.
    TableEdits::commitOpenEditors(m_tableView);
    // Orders shipped by an earlier run stay announced when the dialog closes.
    const QList<QStringList> titles = m_tableView->getTitleNameLst();
    // Without any row there is nothing to send, and the button simply closes the dialog.
    if (titles.isEmpty()) {
        close();
        return;
    }
    const QList<QStringList> orderCells = m_tableView->getOrderCodeLst();
    if (isBatchEdit()) {
        bool anyChecked = false;
        // Stops at the first row whose check state is 1, since one checked row is enough to go on.
        // value(row) gives an empty cell if the order cells are fewer than the titles.
        for (int row = 0; row < titles.size() && !anyChecked; ++row)
            anyChecked = LpDeliverRun::rowCheckState(orderCells.value(row), titles.at(row)) == 1;
        QString missing;
        // The first condition that fails supplies the text, so the user sees one request at a
        // time, in the order of the steps. Manual editing skips these checks.
        if (!anyChecked)
            missing = QStringLiteral("请选择商品");
        else if (isOwnLogistics() && m_contactForm.companyEdit->text().isEmpty())
            missing = QStringLiteral("请选择物流公司");
        else if (isOwnLogistics() && m_contactForm.waybillnumberEdit->text().isEmpty())
            missing = QStringLiteral("请输入运单号");
        else if (!isOwnLogistics() && m_logisticForm.deliverymanEdit->text().isEmpty())
            missing = QStringLiteral("请填写送货人姓名");
        else if (!isOwnLogistics() && m_logisticForm.numberEdit->text().isEmpty())
            missing = QStringLiteral("请填写送货人联系方式");
        if (!missing.isEmpty()) {
            showTip(missing);
            return;
        }
    }
    m_frame.saveBtn->setEnabled(false);
    m_frame.clearBtn->setEnabled(false);
    m_frame.previewBtn->setEnabled(false);
    // The run's rows and settings stay as they were when it started.
    for (QWidget *setting : {static_cast<QWidget *>(m_mergeBox),
                             static_cast<QWidget *>(m_ownLogistics),
                             static_cast<QWidget *>(m_noLogistics),
                             static_cast<QWidget *>(m_manualEdit),
                             static_cast<QWidget *>(m_autoEdit)})
        setting->setEnabled(false);

    LpDeliverRun::Settings settings;
    settings.ownLogistics = isOwnLogistics();
    settings.batchEdit = isBatchEdit();
    settings.company = m_contactForm.companyEdit->text();
    settings.companyCode = m_contactForm.companyEdit->getExpressCompanyCode();
    settings.startNumber = m_contactForm.waybillnumberEdit->text();
    settings.step = m_contactForm.incrementalBox->currentIndex() + 1;
    settings.deliverer = m_logisticForm.deliverymanEdit->text();
    settings.phone = m_logisticForm.numberEdit->text();
    settings.sent = &m_numbering;
    // The same choice as activeOrders, but changeable: fillDeliveryData takes these orders
    // together with the cells, and deliverGoods later reads its requests from them.
    DeliverGoodsOrderList &orders = isMerge ? m_orders.groupedOrders : m_orders.allOrders;
    const TradeMergeRules *names = TradeMergeRules::getInstance();
    // In manual editing a row holds a company's name, so the lookup passed here turns such a name
    // into its code. In batch editing the code comes from companyCode in the settings.
    const LpDeliverRun::Previews previews = LpDeliverRun::fillDeliveryData(
        orders,
        settings,
        orderCells,
        titles,
        m_tableView->getCompanyLst(),
        m_tableView->getExpressNoLst(),
        [names](const QString &name) { return names->getExpressCodeForExpressName(name); });
    m_tableView->setPreviewData(previews.companies, previews.numbers);

    // Every row's result cell exists from the start; each order then changes only its rows.
    m_firstRow.clear();
    int rows = 0;
    sendStatus.clear();
    for (const DeliverGoodsOrder_t &order : qAsConst(orders)) {
        m_firstRow.append(rows);
        rows += order.lines.size();
        // Lines shipped by an earlier run show their success from the start, while the results of
        // failed ones are wiped for the new attempt.
        for (const DeliverGoodsLine_t &line : order.lines)
            sendStatus.append(one(line.shipped ? QStringLiteral("发货成功") : QString()));
    }
    m_tableView->setSendStatusData(sendStatus);

    // Each run goes through the list from order 0, also after a partial one. A cancel from the run
    // before has to be cleared, or the loop in deliverGoods would not start.
    currentIndex = 0;
    isDelivering = false;
    m_cancelAsked = false;
    setProgressValue(0, 100);
    reportStart();
    deliverGoods();
}

// Puts the results of one order into its rows: with a first row of 2 and two statuses, rows 2 and
// 3 change. sendStatus and the view are updated together, and statuses beyond the last row are
// dropped.
void LpDeliverGoodsTipsWindow::showStatuses(int orderIndex, const QList<QStringList> &statuses)
{
    const int first = m_firstRow.value(orderIndex);
    for (int i = 0; i < statuses.size(); ++i) {
        const int row = first + i;
        if (row >= sendStatus.size())
            break;
        sendStatus[row] = statuses.at(i);
        m_tableView->columnDataChanged(row, statuses.at(i));
    }
}

// Handles orders from currentIndex on until one request is out, then returns; onDataReady calls it
// again after the answer. Orders that need no request get their statuses within the loop.
// currentIndex stays on the order that was sent until its answer arrives, so at most one request
// is open. While a question is up, isPaused holds the loop.
void LpDeliverGoodsTipsWindow::deliverGoods()
{
    const DeliverGoodsOrderList &orders = activeOrders();
    while (!isPaused && !m_outstanding && !m_cancelAsked && currentIndex < orders.size()) {
        const DeliverGoodsOrder_t &order = orders.at(currentIndex);
        const LpDeliverRun::Step step = LpDeliverRun::prepare(order);
        if (step.send) {
            isDelivering = true;
            // Set before the call, because onDataReady ignores an answer that finds no outstanding
            // request.
            m_outstanding = true;
            m_outstandingCode = order.orderCode;
            // The answer comes to this dialog alone, and to nobody once it is gone.
            if (TransactioApi::getInstance()->call(delivery_goods,
                                                   step.request,
                                                   this,
                                                   [this](int error, const QJsonObject &reply) {
                                                       onDataReady(delivery_goods, error, reply, 0);
                                                   })) {
                // Whatever its answer, no other order takes this number.
                if (step.request.value(QStringLiteral("logisticsType")) == QLatin1String("2"))
                    m_numbering.recordSent(step.request.value(QStringLiteral("expressNo")),
                                           order.orderCode);
                showStatuses(currentIndex, step.statuses);
                return;
            }
            // The API refused to send: nothing will answer, so the order fails here.
            m_outstanding = false;
            m_outstandingCode.clear();
            showStatuses(currentIndex,
                         LpDeliverRun::replyStatuses(order, false, QStringLiteral("请求未发出")));
        } else {
            showStatuses(currentIndex, step.statuses);
        }
        // Reached for orders that were skipped or could not be sent; a sent order is counted in
        // onDataReady instead.
        ++currentIndex;
        setProgressValue(currentIndex, orders.size());
    }
    // Stands outside the loop and does not look at isPaused: when the last answer arrives while
    // the cancel question is open, the run still ends here.
    if (!m_outstanding && !m_cancelAsked && currentIndex >= orders.size())
        endRun();
}

// isDelivering is dropped first, since unlockWhatIsLeft does nothing while isRunning() holds.
// closeWhenFree comes last, so the controls are in their final state before a pending close is
// taken up.
void LpDeliverGoodsTipsWindow::endRun()
{
    isDelivering = false;
    showRunEnded();
    unlockWhatIsLeft();
    closeWhenFree();
}

bool LpDeliverGoodsTipsWindow::isShippedRow(int row) const
{
    int first = 0;
    for (const DeliverGoodsOrder_t &order : activeOrders()) {
        if (row < first + order.lines.size())
            return order.lines.at(row - first).shipped || order.lines.at(row - first).unknown;
        first += order.lines.size();
    }
    return false;
}

// Copies the cells now in the table over the previewed ones for each line that is shipped or of
// unknown outcome. row advances for every line, copied or not, so it stays the table row; the size
// checks cover previews shorter than the table.
void LpDeliverGoodsTipsWindow::keepShippedCells(LpDeliverRun::Previews &previews) const
{
    const QList<QStringList> companies = m_tableView->getCompanyLst();
    const QList<QStringList> numbers = m_tableView->getExpressNoLst();
    int row = 0;
    for (const DeliverGoodsOrder_t &order : activeOrders()) {
        for (const DeliverGoodsLine_t &line : order.lines) {
            if ((line.shipped || line.unknown) && row < previews.companies.size()
                && row < previews.numbers.size()) {
                previews.companies[row] = companies.value(row, one(QString()));
                previews.numbers[row] = numbers.value(row, one(QString()));
            }
            ++row;
        }
    }
}

void LpDeliverGoodsTipsWindow::unlockWhatIsLeft()
{
    // The merchant mends the reason shown (a waybill in use, the network) and sends what is
    // left without reopening the dialog; shipped lines are never sent again.
    if (isRunning())
        return;
    m_cancelAsked = false;
    if (!deliveredOrderCodes.isEmpty() || !m_unknownCodes.isEmpty()) {
        // The rows must keep matching the orders they were shipped from: the view and its
        // settings stay, and "清空" would wipe the results of the shipped rows.
        const bool left = LpDeliverRun::hasUnshipped(activeOrders());
        m_frame.saveBtn->setEnabled(left);
        m_frame.previewBtn->setEnabled(left);
        return;
    }
    // Nothing was shipped and nothing is in doubt, so the rows may still be regrouped, cleared or
    // switched to the other delivery way, and every control comes back.
    for (QWidget *control : {static_cast<QWidget *>(m_frame.saveBtn),
                             static_cast<QWidget *>(m_frame.clearBtn),
                             static_cast<QWidget *>(m_frame.previewBtn),
                             static_cast<QWidget *>(m_mergeBox),
                             static_cast<QWidget *>(m_ownLogistics),
                             static_cast<QWidget *>(m_noLogistics),
                             static_cast<QWidget *>(m_manualEdit),
                             static_cast<QWidget *>(m_autoEdit)})
        control->setEnabled(true);
}

// Takes the answer for the order at currentIndex, with three outcomes: error 0 marks it shipped,
// NoAnswer marks it unknown, and any other error leaves its lines unmarked, so a later run can
// send them again. An answer for another operation, or one that finds no request outstanding,
// changes nothing.
void LpDeliverGoodsTipsWindow::onDataReady(int operation,
                                           int error,
                                           const QJsonObject &reply,
                                           int parameter)
{
    Q_UNUSED(parameter)
    if (operation != delivery_goods || !m_outstanding)
        return;
    DeliverGoodsOrderList &orders = isMerge ? m_orders.groupedOrders : m_orders.allOrders;
    if (currentIndex >= orders.size())
        return;
    DeliverGoodsOrder_t &order = orders[currentIndex];
    // Cleared before the next step, as deliverGoods sends nothing while a request counts as
    // outstanding.
    m_outstanding = false;
    m_outstandingCode.clear();
    const bool unanswered = error == TransactioApi::NoAnswer;
    showStatuses(
        currentIndex,
        LpDeliverRun::replyStatuses(
            order, error == 0, reply.value(QStringLiteral("error_msg")).toString(), unanswered));
    if (error == 0) {
        LpDeliverRun::markShipped(order);
        if (!deliveredOrderCodes.contains(order.orderCode))
            deliveredOrderCodes.append(order.orderCode);
    } else if (unanswered) {
        // The server may have shipped it: the list reads the order again, and this dialog
        // does not send it twice.
        LpDeliverRun::markUnknown(order);
        if (!m_unknownCodes.contains(order.orderCode))
            m_unknownCodes.append(order.orderCode);
        emit TransactioApi::getInstance()->diliverData({order.orderCode});
    }
    // Moves on only now, because the statuses and marks above belong to the order at the old
    // index.
    ++currentIndex;
    setProgressValue(currentIndex, orders.size());
    if (m_cancelAsked) {
        // The cancel waited for this reply; the rest was marked when it was confirmed.
        endRun();
        return;
    }
    deliverGoods();
}

// Hands isPaused to the question. While it is set, an answer that comes in is still recorded, but
// deliverGoods does not send the next order.
bool LpDeliverGoodsTipsWindow::askCancel()
{
    return askRunCancel(RunKind::Delivery, isPaused);
}

void LpDeliverGoodsTipsWindow::onCancelBtnClicked()
{
    // Outside a run there is nothing to cancel, and the button closes the dialog.
    if (!isRunning()) {
        close();
        return;
    }
    // One question at a time; a confirmed cancel stands.
    if (isPaused || m_cancelAsked)
        return;
    QPointer<LpDeliverGoodsTipsWindow> self(this);
    if (!askCancel()) {
        if (!self)
            return;
        // "否": go on with the next unsent order, unless a reply is still to come.
        if (isRunning())
            deliverGoods();
        else
            closeWhenFree();
        return;
    }
    // The dialog may have been destroyed while the question was open, also when the answer was
    // yes.
    if (!self)
        return;
    // Set before the rows are marked: an answer still to come then makes onDataReady end the run
    // instead of sending the next order.
    m_cancelAsked = true;
    cancelDeliverStatus();
}

void LpDeliverGoodsTipsWindow::cancelDeliverStatus()
{
    // An order whose request is out is not unsent: its reply shows what became of it.
    const DeliverGoodsOrderList &orders = activeOrders();
    // With five orders and the one at index 2 still out, indexes 3 and 4 are marked and
    // currentIndex stays at 2 for onDataReady. With none out, 2 to 4 are marked, currentIndex
    // becomes 5 and the run ends at once.
    int index = m_outstanding ? currentIndex + 1 : currentIndex;
    // The rows left are marked in one pass: nothing else happens meanwhile.
    for (; index < orders.size(); ++index) {
        showStatuses(index, LpDeliverRun::cancelledStatuses(orders.at(index)));
        if (!m_outstanding)
            currentIndex = index + 1;
    }
    // With a request still out, ending the run is left to onDataReady.
    if (!m_outstanding)
        endRun();
}

void LpDeliverGoodsTipsWindow::closeDuringRun()
{
    // The run is on: close once it has ended, after the question when none was asked yet.
    if (m_cancelAsked) {
        setClosePending(true);
        return;
    }
    QPointer<LpDeliverGoodsTipsWindow> self(this);
    if (askCancel() && self) {
        // Must precede cancelDeliverStatus, which can reach endRun, and with it closeWhenFree,
        // before it returns.
        setClosePending(true);
        m_cancelAsked = true;
        cancelDeliverStatus();
    } else if (self && isRunning()) {
        // The user chose to go on, so the loop that stood still during the question is started
        // again; if a request is still out, it waits for that answer.
        deliverGoods();
    }
}

void LpDeliverGoodsTipsWindow::aboutToClose()
{
    // The list's refresh saves the switch and puts it back when done: hand it back first, or
    // the merchant's next update would be stopped as if still delivering.
    TransactioApi::getInstance()->closeDownloadSwitch(false);
    NotifyMainTableViewRefreash();
}

// Reports the shipped and the uncertain orders in one list, each code once: shipped A and B with
// uncertain B and C gives A, B, C. m_announced lets this happen once per dialog, and an empty list
// does not use that up.
void LpDeliverGoodsTipsWindow::NotifyMainTableViewRefreash()
{
    QStringList codes = deliveredOrderCodes;
    for (const QString &code : qAsConst(m_unknownCodes)) {
        if (!codes.contains(code))
            codes.append(code);
    }
    if (m_announced || codes.isEmpty())
        return;
    m_announced = true;
    emit TransactioApi::getInstance()->diliverData(codes);
}

void LpDeliverGoodsTipsWindow::resizeEvent(QResizeEvent *event)
{
    // The bubble follows the merge row at every size the body takes.
    TradeRunDialog::resizeEvent(event);
    // Waits 5 ms so that the widgets have their new places when they are measured.
    QTimer::singleShot(5, this, &LpDeliverGoodsTipsWindow::placeMergeTip);
}

void LpDeliverGoodsTipsWindow::placeMergeTip()
{
    if (!mergeTip || !m_mergeBox)
        return;
    // The bubble stands over the merge row, its bottom 6 px above the box's top, and beside the
    // controls of the rows above it, not over them: the delivery way, the waybill editing and
    // the batch fields. Sized to its text first, so that its bottom is where it shows.
    mergeTip->adjustSize();
    // All positions are mapped to the dialog, so widgets with different parents can be compared.
    // Only those between the table's lower edge and the top of the merge box matter.
    const QPoint box = m_mergeBox->mapTo(this, QPoint(0, 0));
    const int rowsTop
        = m_tableView ? m_tableView->mapTo(this, QPoint(0, m_tableView->height())).y() : 0;
    // The starting value if no widget stands in those rows: with the box at x 30, right is 10, and
    // the bubble goes to x 23.
    int right = box.x() - 8 - 12;
    for (QWidget *widget : m_frame.bodyWidget->findChildren<QWidget *>()) {
        // isVisibleTo asks whether a widget would show together with the dialog, so hidden batch
        // fields are left out even before the dialog itself is on screen.
        if (!widget->isVisibleTo(this))
            continue;
        // Leaves only: a row's container spans the whole row.
        bool leaf = true;
        for (QWidget *child :
             widget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            leaf = leaf && !child->isVisibleTo(this);
        const QRect at(widget->mapTo(this, QPoint(0, 0)), widget->size());
        if (leaf && at.top() >= rowsTop && at.bottom() < box.y())
            right = qMax(right, at.right());
    }
    // Keeps a gap of 12 px after the rightmost control, but ends 8 px before the dialog's right
    // edge. In a dialog 900 wide with a bubble of 200, a right edge of 400 gives 413, while 700
    // gives 692 instead of 713.
    const int x = qMin(right + 1 + 12, width() - 8 - mergeTip->width());
    // In a narrow dialog the limit can fall left of the merge box; the bubble then starts 8 px
    // before the box. With the box at y 500 and a bubble 40 high, it is placed at y 454.
    mergeTip->move(qMax(box.x() - 8, x), box.y() - mergeTip->height() - 6);
    mergeTip->raise();
}
