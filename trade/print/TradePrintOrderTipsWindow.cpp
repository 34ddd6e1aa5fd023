#include "TradePrintOrderTipsWindow.h"

#include "app/CommonData.h"
#include "app/CommonUtils.h"
#include "app/ControlManagerClass.h"
#include "trade/data/TransactionAcess.h"
#include "trade/kit/PrintDelivery.h"
#include "trade/kit/PrintViewUtils.h"
#include "trade/kit/TradePrintViewDialog.h"
#include "trade/kit/TradeTableView.h"
#include "trade/kit/WaybillTempData.h"
#include "trade/kit/WaybillTemplateWidget.h"
#include "trade/kit/isSameMergeGroup.h"
#include "widgets/QCusToolTip.h"
#include "widgets/tables/CusDoubleValidator.h"
#include "widgets/tables/NoFocusDelegate.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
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

// A line row's check-box state: 1 selected, 0 not, -1 not a line row.
int lineRowState(const QStringList &entry)
{
    if (entry.size() < 2)
        return -1;
    const QString &marker = entry.at(1);
    if (marker == QLatin1String("checkbox1") || marker.contains(QLatin1String("singleProduct")))
        return 1;
    if (marker.contains(QLatin1String("checkbox")))
        return 0;
    return -1;
}

} // namespace

TradePrintOrderTipsWindow::TradePrintOrderTipsWindow(const QString &windowName, QWidget *parent)
    : TradePrintRunDialog(windowName, parent)
{ }

TradePrintOrderTipsWindow::~TradePrintOrderTipsWindow() = default;

void TradePrintOrderTipsWindow::openPrintWindow(const QString &windowName,
                                                bool selectAll,
                                                const QStringList &orderCodes,
                                                const tranQueryCondition &condition,
                                                const QList<BusinessInfo_t> &senders)
{
    // One at a time: a second click while the first dialog loads opens nothing new.
    static QPointer<TradeRunDialog> open;
    execOnce(open, [&] {
        auto *dialog = new TradePrintOrderTipsWindow(windowName);
        bool all = selectAll;
        QStringList codes = orderCodes;
        dialog->setupUi(all, codes, condition, senders);
        return dialog;
    });
}

bool TradePrintOrderTipsWindow::setupUi(bool &selectAll,
                                        QStringList &orderCodes,
                                        tranQueryCondition condition,
                                        const QList<BusinessInfo_t> &senders)
{
    m_mergedOrders.clear();
    m_allOrders.clear();
    m_members.clear();
    m_loaded.clear();
    m_loadSenders = senders;
    if (!selectAll) {
        // Ticked codes are read whatever the list's filter: an order shipped since it was
        // ticked in "待发货" is still printable and must not drop out unseen.
        condition = tranQueryCondition();
    }
    loadWholeOrders(selectAll, orderCodes, condition, m_loaded);
    return false;
}

void TradePrintOrderTipsWindow::ordersLoaded(bool failed)
{
    QVector<oneOrderInfo> loaded;
    loaded.swap(m_loaded);
    // Part of the checked orders is not the checked set: offer none of them.
    if (failed)
        loaded.clear();

    int filtered = 0;
    QList<commonOrderInfo> heads;
    for (const oneOrderInfo &order : qAsConst(loaded)) {
        if (order.common.orderCode.isEmpty())
            continue;
        const DeliverCommonInfo_t record = recordOf(order);
        if (record.lines.isEmpty()) {
            ++filtered;
            continue;
        }
        m_allOrders.append(record);
        commonOrderInfo candidate = order.common;
        bool grouped = false;
        for (commonOrderInfo &head : heads) {
            if (isSameMergeGroup(head, candidate)) {
                DeliverCommonInfo_t member = record;
                member.mergedMember = true;
                m_members[head.orderCode].append(member);
                grouped = true;
                break;
            }
        }
        if (!grouped) {
            m_mergedOrders.append(record);
            heads.append(candidate);
            m_members.insert(record.orderCode, {});
        }
    }
    const QList<DeliverCommonInfo_t> headRecords = m_mergedOrders;
    m_mergedOrders.clear();
    m_mergedAway = 0;
    for (const DeliverCommonInfo_t &head : headRecords) {
        m_mergedOrders.append(head);
        const QList<DeliverCommonInfo_t> members = m_members.value(head.orderCode);
        m_mergedOrders += members;
        m_mergedAway += members.size();
    }

    if (failed)
        addLoadFailedWidget();
    else
        addFilterWidget(filtered, loaded.size());
    addTabViewDataWidget();
    addChildWidget(m_loadSenders);
    m_frame.bodylayout->addStretch();
}

void TradePrintOrderTipsWindow::addNoticeWidget(const QString &text)
{
    auto *notice = new QWidget(m_frame.bodyWidget);
    notice->setObjectName(QStringLiteral("widget"));
    notice->setFixedHeight(32);
    notice->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    notice->setStyleSheet(QStringLiteral(
        "QWidget#widget{background: #FFF6E6;border: 1px solid #FFEECC;border-radius: 4px;}"));
    auto *layout = new QVBoxLayout(notice);
    layout->setSpacing(0);
    layout->setContentsMargins(8, 0, 0, 0);
    auto *label = new QLabel(text, notice);
    label->setObjectName(QStringLiteral("label"));
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(
        QStringLiteral("QLabel#label{background:transparent;padding-left:20px;"
                       "background-image:url(:/Resource/TradeManagerWindow/hint.png);"
                       "background-repeat:no-repeat;background-position:left center;color:#666666;"
                       "font-size:12px;}"));
    layout->addWidget(label);
    m_frame.bodylayout->insertWidget(0, notice);
}

void TradePrintOrderTipsWindow::addFilterWidget(int filtered, int total)
{
    if (filtered == 0)
        return;
    addNoticeWidget(
        QStringLiteral("您勾选的%1个订单中，有%2个订单不满足打印条件，已自动帮您筛选去除掉。"
                       "仅待发货、已发货订单支持打印。")
            .arg(total)
            .arg(filtered));
}

void TradePrintOrderTipsWindow::addLoadFailedWidget()
{
    addNoticeWidget(QStringLiteral("订单读取失败，请关闭窗口后重试。"));
}

TradeTableView *TradePrintOrderTipsWindow::getTableView(QWidget *parent, int rows, int columns)
{
    auto *view = new TradeTableView(parent);
    view->setColumnConunt(columns);
    view->setRowConunt(rows);
    view->setMinimumHeight(442);
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    view->setProperty("cmtable", true);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->verticalHeader()->setDefaultSectionSize(40);
    view->verticalHeader()->setMinimumSectionSize(40);
    view->horizontalHeader()->setDefaultSectionSize(120);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    view->horizontalHeader()->setMinimumSectionSize(40);
    view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    view->setColumnWidth(0, 60);
    return view;
}

TradePrintOrderTipsWindow::Rows
TradePrintOrderTipsWindow::buildRows(const QList<DeliverCommonInfo_t> &records) const
{
    Rows rows;
    int number = 0;
    for (const DeliverCommonInfo_t &record : records) {
        const QString numberText = record.mergedMember ? QString() : QString::number(++number);
        rows.orders.append({record.orderCode, QStringLiteral("number"), numberText});
        if (record.lines.size() == 1) {
            const DeliverCommonProduct_t &line = record.lines.first();
            rows.products.append({record.productTitle, QStringLiteral("singleProduct")});
            rows.companies.append({line.expressCompany});
            rows.waybills.append({line.expressNo});
            rows.statuses.append({QString()});
            continue;
        }
        rows.products.append({QStringLiteral("【多件商品】") + record.productTitle});
        rows.companies.append({QString()});
        rows.waybills.append({QString()});
        rows.statuses.append({QString()});
        for (const DeliverCommonProduct_t &line : record.lines) {
            rows.orders.append({QString()});
            rows.products.append({line.productName, QStringLiteral("checkbox1")});
            rows.companies.append({line.expressCompany});
            rows.waybills.append({line.expressNo});
            rows.statuses.append({QString()});
        }
    }
    return rows;
}

void TradePrintOrderTipsWindow::addTabViewDataWidget()
{
    const int n = m_allOrders.size();
    m_tableView = getTableView(this, qMax(n, 6), 6);
    m_tableView->setObjectName(QStringLiteral("printOrderTable"));
    m_tableView->setWordWrap(false);
    m_tableView->setColumnWidth(1, 140);
    m_tableView->setColumnWidth(2, 250);
    m_tableView->setColumnWidth(3, 140);
    m_tableView->setColumnWidth(4, 140);
    m_statusList.clear();
    m_frame.msglabel->setText(QStringLiteral("已选中%1个订单，当前进度").arg(n));
    const Rows rows = buildRows(m_allOrders);
    m_statusList = rows.statuses;
    m_tableView->setData(rows.orders, rows.products, rows.companies, rows.waybills);
    m_tableView->setSendStatusData(m_statusList);
    m_tableView->setHeaderData({QStringLiteral("序号"),
                                QStringLiteral("订单编号"),
                                QStringLiteral("商品标题"),
                                QStringLiteral("物流公司"),
                                QStringLiteral("运单号"),
                                QStringLiteral("打印传输状态")});
    m_frame.bodylayout->addWidget(m_tableView);
}

void TradePrintOrderTipsWindow::addChildWidget(const QList<BusinessInfo_t> &senders)
{
    addPrintForm(senders, true);
    m_frame.bodylayout->addWidget(m_childWidget);

    const QString mergeText = isWaybillMode()
        ? QStringLiteral("合并订单：买家账号、收件人姓名和收件地址相同时合并，"
                         "使用一张运单（合并后共%1单）")
        : QStringLiteral("合并订单：买家账号、收件人姓名和收件地址相同时合并，"
                         "使用一张发货单（合并后共%1单）");
    m_form.checkBox->setText(mergeText.arg(0));
    connect(
        m_form.checkBox, &QCheckBox::clicked, this, &TradePrintOrderTipsWindow::onCheckBoxClicked);
}

void TradePrintOrderTipsWindow::onCheckBoxClicked(bool checked)
{
    m_merge = checked;
    const QString mergeText = isWaybillMode()
        ? QStringLiteral("合并订单：买家账号、收件人姓名和收件地址相同时合并，"
                         "使用一张运单（合并后共%1单）")
        : QStringLiteral("合并订单：买家账号、收件人姓名和收件地址相同时合并，"
                         "使用一张发货单（合并后共%1单）");
    m_form.checkBox->setText(mergeText.arg(checked ? m_mergedOrders.size() - m_mergedAway : 0));
    if (!m_tableView)
        return;
    const Rows rows = buildRows(chosenList());
    m_tableView->setData(rows.orders, rows.products, rows.companies, rows.waybills);
    // The old statuses belong to the rows of the other list.
    m_statusList = rows.statuses;
    m_tableView->setSendStatusData(m_statusList);
}

const QList<DeliverCommonInfo_t> &TradePrintOrderTipsWindow::chosenList() const
{
    return m_merge ? m_mergedOrders : m_allOrders;
}

void TradePrintOrderTipsWindow::NotifyMainTableViewRefreash() { }

// --- The print run ---

bool TradePrintOrderTipsWindow::tableHasSelectedLine() const
{
    if (!m_tableView)
        return false;
    for (const QStringList &entry : m_tableView->getTitleNameLst()) {
        if (lineRowState(entry) == 1)
            return true;
    }
    return false;
}

int TradePrintOrderTipsWindow::currentTemplateIndex() const
{
    return m_form.tmplateBox ? m_form.tmplateBox->currentIndex() : -1;
}

QList<DeliverCommonInfoList_t>
TradePrintOrderTipsWindow::buildPrintGroups(QList<DeliverCommonInfo_t> records,
                                            QList<QStringList> *statuses) const
{
    const QSize pixels = PrintViewUtils::getDPimmTopixel(m_form.lrEdit->text().toFloat(),
                                                         m_form.udEdit->text().toFloat());
    const float offsetX = float(m_form.leftBtn->isChecked() ? -pixels.width() : pixels.width());
    const float offsetY = float(m_form.upBtn->isChecked() ? -pixels.height() : pixels.height());
    const QList<QStringList> titles
        = m_tableView ? m_tableView->getTitleNameLst() : QList<QStringList>();
    const int senderIndex = m_form.deliverBox->currentIndex();
    const BusinessInfo_t sender = m_senders.value(qMax(senderIndex, 0));
    const QString merchant = merchantName();

    QList<DeliverCommonInfoList_t> groups;
    int row = 0;
    for (DeliverCommonInfo_t &record : records) {
        if (!record.mergedMember || groups.isEmpty())
            groups.append(DeliverCommonInfoList_t());
        DeliverCommonInfoList_t &group = groups.last();
        if (!m_senders.isEmpty()) {
            record.senderName = sender.invContact;
            record.senderZipCode = sender.zipCode;
            record.senderCompany = sender.invName;
            record.senderAddress
                = sender.ProvinceName + sender.CityName + sender.RegionName + sender.streetAddress;
            record.senderMobile = sender.telePhone;
            record.senderTel = sender.phoneNum;
        }
        record.merchantName = merchant;
        record.offsetX = offsetX;
        record.offsetY = offsetY;
        if (record.lines.size() >= 2) {
            if (statuses)
                statuses->append({QString()});
            ++row;
        }
        bool anySelected = false;
        for (DeliverCommonProduct_t &line : record.lines) {
            const int state = lineRowState(titles.value(row));
            if (state >= 0)
                line.selected = state == 1;
            anySelected = anySelected || line.selected;
            if (statuses)
                statuses->append({line.selected ? kPreparing : QString()});
            ++row;
        }
        if (anySelected)
            group.positions.append(group.records.size());
        group.records.append(record);
    }
    return groups;
}

void TradePrintOrderTipsWindow::showTip(const QString &text)
{
    QCusToolTip::getInstance()->setShowText(
        m_frame.saveBtn->mapToGlobal(QPoint(-8, 28)), text, 2000, QCusToolTip::WARING_TYPE);
}

void TradePrintOrderTipsWindow::setRunControlsEnabled(bool enabled)
{
    // Line boxes and the merge switch change the rows the run marks; they wait for its end.
    if (m_form.checkBox)
        m_form.checkBox->setEnabled(enabled);
    if (m_tableView)
        m_tableView->viewport()->setEnabled(enabled);
}

void TradePrintOrderTipsWindow::onSaveBtnClicked()
{
    if (m_printing)
        return;
    if (chosenList().isEmpty()) {
        close();
        return;
    }
    if (!tableHasSelectedLine()) {
        showTip(QStringLiteral("请选择商品"));
        return;
    }
    if (m_form.printBox->currentText().isEmpty()) {
        showTip(QStringLiteral("请选择打印机"));
        return;
    }
    if (m_form.deliverBox->currentText().isEmpty()) {
        showTip(QStringLiteral("请填写发货信息"));
        return;
    }
    if (isWaybillMode() && m_form.tmplateBox->currentText().isEmpty()) {
        showTip(QStringLiteral("请选择运单模板"));
        return;
    }
    m_frame.saveBtn->setEnabled(false);
    m_frame.previewBtn->setEnabled(false);
    m_statusList.clear();
    const QList<DeliverCommonInfoList_t> groups = buildPrintGroups(chosenList(), &m_statusList);
    m_tableView->setSendStatusData(m_statusList);

    m_printing = true;
    setRunControlsEnabled(false);
    startPrintRun(groups, -1, false);
}

void TradePrintOrderTipsWindow::markPrintRow(int row, const QString &status)
{
    if (row >= 0 && row < m_statusList.size())
        m_statusList[row] = QStringList {status};
    m_tableView->columnDataChanged(row, {status});
}

void TradePrintOrderTipsWindow::printRunEnded(bool single)
{
    setRunControlsEnabled(true);
    if (single)
        return;
    // A print may be repeated (another printer, a jammed page): the run's end unlocks it.
    m_cancelled = false;
    m_frame.saveBtn->setEnabled(true);
    m_frame.previewBtn->setEnabled(true);
    if (closePending()) {
        setClosePending(false);
        close();
    }
}

int TradePrintOrderTipsWindow::onTradeOrderPrintIndex(int pageIndex)
{
    if (!tableHasSelectedLine())
        return 1;
    if (m_form.printBox->currentText().isEmpty())
        return 2;
    if (m_form.deliverBox->currentText().isEmpty())
        return 3;
    if (isWaybillMode() && m_form.tmplateBox->currentText().isEmpty())
        return 4;
    if (m_printing)
        return 0;
    m_statusList.clear();

    const QList<DeliverCommonInfo_t> &records = chosenList();
    const QList<DeliverCommonInfoList_t> all = buildPrintGroups(records, nullptr);
    int shown = -1;
    int firstRecord = 0;
    const DeliverCommonInfoList_t *picked = nullptr;
    for (const DeliverCommonInfoList_t &group : all) {
        if (!group.positions.isEmpty() && ++shown == pageIndex) {
            picked = &group;
            break;
        }
        firstRecord += group.records.size();
    }
    if (!picked)
        return 0;
    int rowBefore = -1;
    for (int i = 0; i < firstRecord; ++i)
        rowBefore += (records.at(i).lines.size() >= 2 ? 1 : 0) + records.at(i).lines.size();

    DeliverCommonInfoList_t group = *picked;
    int row = rowBefore;
    for (DeliverCommonInfo_t &record : group.records) {
        bool anySelected = false;
        if (record.lines.size() >= 2)
            ++row;
        for (const DeliverCommonProduct_t &line : record.lines) {
            ++row;
            if (line.selected) {
                anySelected = true;
                m_tableView->columnDataChanged(row, {kPreparing});
            }
        }
        record.pagePrint = anySelected;
    }

    m_printing = true;
    setRunControlsEnabled(false);
    startPrintRun({group}, rowBefore, true);
    return 0;
}

void TradePrintOrderTipsWindow::onPreviewBtnClicked()
{
    QList<DeliverCommonInfoList_t> pages;
    for (const DeliverCommonInfoList_t &group : buildPrintGroups(chosenList(), nullptr)) {
        if (!group.positions.isEmpty())
            pages.append(group);
    }
    auto *preview = isWaybillMode()
        ? new TradePrintViewDialog(QStringLiteral("TradePrintViewDialogWaybill"),
                                   PrintWaybill,
                                   nullptr,
                                   currentTemplateIndex())
        : new TradePrintViewDialog(
            QStringLiteral("TradePrintViewDialogDispatch"), PrintDeliveryList, nullptr, -1);
    preview->setPreviewDataInfo(pages);
    QPointer<TradePrintOrderTipsWindow> self(this);
    const int result = BasicWindow::execAndRead(preview, 0);
    if (self && result == 1)
        onSaveBtnClicked();
}

void TradePrintOrderTipsWindow::onCancelBtnClicked()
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

void TradePrintOrderTipsWindow::escapePressed()
{
    if (!m_printing) {
        onCancelBtnClicked();
        return;
    }
    // Escape during a run asks as closing does, and the dialog ends after the loop.
    if (m_cancelled || (!m_paused && askCancel()))
        setClosePending(true);
}

void TradePrintOrderTipsWindow::closeDuringRun()
{
    // The run's loop is on the stack: ask, and close once it has ended.
    if (m_cancelled || askCancel())
        setClosePending(true);
}
