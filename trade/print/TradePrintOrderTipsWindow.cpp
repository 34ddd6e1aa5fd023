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
#include "widgets/MessageBoxTipsWindow.h"
#include "widgets/QCusToolTip.h"
#include "widgets/tables/CusDoubleValidator.h"
#include "widgets/tables/NoFocusDelegate.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

int s_groupGapMs = 500;

const QString kPreparing = QStringLiteral("打印数据准备中");
const QString kDone = QStringLiteral("传输完成");
const QString kFailed = QStringLiteral("传输失败");
const QString kCancelled = QStringLiteral("取消传输");

bool isPrintableLine(const detailOrderInfo &line)
{
    return line.orderLineStatus == QLatin1String("10")
        || line.orderLineStatus == QLatin1String("21")
        || line.orderLineStatus == QLatin1String("20");
}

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

DeliverCommonInfo_t recordOf(const oneOrderInfo &order)
{
    const commonOrderInfo &head = order.common;
    DeliverCommonInfo_t record;
    record.orderCode = head.orderCode;
    record.productTitle = order.details.isEmpty() ? QString() : order.details.first().productName;
    record.receiverAddress = head.customerAddress;
    record.receiverName = head.customername;
    record.receiverMobile = head.mobphonenum;
    record.receiverTel = head.phonenum;
    record.city = head.mdmcityname;
    record.receiverZipCode = head.zipcode;
    record.saleTime = head.saleTime;
    record.orderRemark = head.orderremark;
    record.sellerRemark = head.memoinformation;
    record.totalPayment = head.totalPayment;
    for (const detailOrderInfo &detail : order.details) {
        if (!isPrintableLine(detail))
            continue;
        DeliverCommonProduct_t line;
        line.orderCode = detail.orderCode;
        line.commodityCode = detail.commoditycode;
        line.itemNo = detail.omsitemno;
        line.productName = detail.productName;
        line.saleNum = detail.saleNum;
        line.unitPrice = detail.unitPrice;
        line.transportFee = detail.transportfee;
        line.payAmount = detail.payAmount;
        if (detail.sendType != QLatin1String("2")) {
            line.expressCompany = detail.expressComany;
            line.expressNo = detail.expressno;
        }
        record.lines.append(line);
    }
    return record;
}

QString merchantName()
{
    const userinfo_t user = CommonData::getInstance()->getUserInfo();
    for (const QString &name : {user.companyName, user.shopName, user.accountName, user.userName}) {
        if (!name.isEmpty())
            return name;
    }
    return QString();
}

void fillCombo(QComboBox *box, const QStringList &items, bool tooltips)
{
    auto *view = new QListWidget(box);
    view->setItemDelegate(new NoFocusDelegate(view));
    box->setModel(view->model());
    box->setView(view);
    for (const QString &text : items) {
        auto *item = new QListWidgetItem(text);
        if (tooltips)
            item->setToolTip(text);
        view->addItem(item);
    }
    box->setEditable(false);
}

} // namespace

void TradePrintOrderTipsWindow::setGroupGapMs(int ms)
{
    s_groupGapMs = ms;
}

TradePrintOrderTipsWindow::TradePrintOrderTipsWindow(const QString &windowName, QWidget *parent)
    : BasicWindow(windowName, parent)
    , m_windowName(windowName)
{
    m_printType = windowName == QLatin1String("TradePrintOrderTipsWindowWaybill")
        ? PrintWaybill
        : PrintDeliveryList;
    m_frame.setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/res_main/f_07.png")));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setShadowFramePainted(true);
    initControl();
}

TradePrintOrderTipsWindow::~TradePrintOrderTipsWindow() = default;

void TradePrintOrderTipsWindow::openPrintWindow(const QString &windowName,
                                                bool selectAll,
                                                const QStringList &orderCodes,
                                                const tranQueryCondition &condition,
                                                const QList<BusinessInfo_t> &senders)
{
    auto *dialog = new TradePrintOrderTipsWindow(windowName);
    QPointer<TradePrintOrderTipsWindow> guard(dialog);
    bool all = selectAll;
    QStringList codes = orderCodes;
    dialog->setupUi(all, codes, condition, senders);
    if (guard)
        BasicWindow::execAndRead(dialog, 0);
}

void TradePrintOrderTipsWindow::initControl()
{
    loadStyleSheet(QStringLiteral("Common"));
    loadStyleSheet(QStringLiteral("TradePrintOrderTipsWindow"));
    m_printUtils = std::make_unique<PrintViewUtils>(m_printType);
    if (isWaybillMode()) {
        setTitleName(QStringLiteral("打印运单"));
        auto *canvas = new WaybillTemplateWidget(this);
        canvas->hide();
        m_waybillCanvas = canvas;
        canvas->connectToHub();
    } else {
        setTitleName(QStringLiteral("打印发货单"));
    }
    setProgressValue(0, 100);
    m_frame.msglabel->setText(QStringLiteral("已选中%1个订单，当前进度").arg(0));

    connect(m_frame.sysMin, &QPushButton::clicked, this, &BasicWindow::onShowMin);
    connect(m_frame.sysClose,
            &QPushButton::clicked,
            this,
            &TradePrintOrderTipsWindow::onCancelBtnClicked);
    connect(m_frame.cancelBtn,
            &QPushButton::clicked,
            this,
            &TradePrintOrderTipsWindow::onCancelBtnClicked);
    connect(
        m_frame.saveBtn, &QPushButton::clicked, this, &TradePrintOrderTipsWindow::onSaveBtnClicked);
    connect(m_frame.previewBtn,
            &QPushButton::clicked,
            this,
            &TradePrintOrderTipsWindow::onPreviewBtnClicked);
    connect(ControlManagerClass::getInstance(),
            &ControlManagerClass::signalTradeOrderPrintIndex,
            this,
            &TradePrintOrderTipsWindow::onTradeOrderPrintIndex,
            Qt::DirectConnection);
    CommonUtils::usesWidgetRectLayout({m_frame.sysMin,
                                       m_frame.sysClose,
                                       m_frame.saveBtn,
                                       m_frame.msglabel,
                                       m_frame.cancelBtn,
                                       m_frame.previewBtn,
                                       m_frame.titleLabel,
                                       m_frame.progressBar,
                                       m_frame.progresstext});
}

bool TradePrintOrderTipsWindow::setupUi(bool &selectAll,
                                        QStringList &orderCodes,
                                        tranQueryCondition condition,
                                        const QList<BusinessInfo_t> &senders)
{
    QPointer<TradePrintOrderTipsWindow> self(this);
    m_mergedOrders.clear();
    m_allOrders.clear();
    m_members.clear();
    condition.rowCount = 100;

    QVector<oneOrderInfo> loaded;
    bool failed = false;
    TransactionAcess *store = TransactionAcess::getInstance();
    // One read of up to 100 orders; false when the window went away or the read failed.
    const auto readPart
        = [&](const QStringList &codes, const QStringList &excluded, QVector<oneOrderInfo> &part) {
              const int result = store->queryOrderDetialInfo(codes, excluded, condition, part);
              QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
              if (!self)
                  return false;
              failed = result == -1;
              return !failed;
          };
    if (selectAll) {
        for (;;) {
            condition.rowOffset = loaded.size();
            QVector<oneOrderInfo> page;
            if (!readPart({}, orderCodes, page))
                break;
            loaded += page;
            if (page.size() < 100)
                break;
        }
    } else {
        condition.rowOffset = 0;
        for (int start = 0; start < orderCodes.size(); start += 100) {
            if (loaded.size() >= orderCodes.size())
                break;
            QVector<oneOrderInfo> chunk;
            if (!readPart(orderCodes.mid(start, 100), {}, chunk))
                break;
            loaded += chunk;
        }
    }
    if (!self)
        return false;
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
    addChildWidget(senders);
    m_frame.bodylayout->addStretch();
    return false;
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
    m_senders = senders;
    m_childWidget = new QWidget(this);
    m_form.setupUi(m_childWidget);
    m_frame.bodylayout->addWidget(m_childWidget);

    const QString mergeText = isWaybillMode()
        ? QStringLiteral("合并订单：买家账号、收件人姓名和收件地址相同时合并，"
                         "使用一张运单（合并后共%1单）")
        : QStringLiteral("合并订单：买家账号、收件人姓名和收件地址相同时合并，"
                         "使用一张发货单（合并后共%1单）");
    m_form.checkBox->setText(mergeText.arg(0));
    connect(
        m_form.checkBox, &QCheckBox::clicked, this, &TradePrintOrderTipsWindow::onCheckBoxClicked);
    QComboBox *deliverBox = m_form.deliverBox;
    connect(
        deliverBox,
        &QComboBox::currentTextChanged,
        deliverBox,
        [deliverBox](const QString &text) { deliverBox->setToolTip(text); },
        Qt::DirectConnection);

    auto *vertical = new QButtonGroup(m_childWidget);
    vertical->addButton(m_form.upBtn);
    vertical->addButton(m_form.downBtn);
    auto *horizontal = new QButtonGroup(m_childWidget);
    horizontal->addButton(m_form.leftBtn);
    horizontal->addButton(m_form.rightBtn);
    auto *validator = new CusDoubleValidator(m_childWidget);
    validator->setRange(0.0, 300.0, 1);
    m_form.udEdit->setValidator(validator);
    m_form.lrEdit->setValidator(validator);
    if (!isWaybillMode())
        m_form.tmpaltewidget->hide();

    const TradePrintOffset_t offset = PrintViewUtils::readDefaultOffsetInfo(m_printType);
    m_form.udEdit->setText(QString::number(double(offset.udOffset), 'f', 1));
    m_form.lrEdit->setText(QString::number(double(offset.lrOffset), 'f', 1));
    (offset.up ? m_form.upBtn : m_form.downBtn)->setChecked(true);
    (offset.left ? m_form.leftBtn : m_form.rightBtn)->setChecked(true);

    QStringList senderTexts;
    int defaultSender = -1;
    for (int i = 0; i < m_senders.size(); ++i) {
        const BusinessInfo_t &sender = m_senders.at(i);
        QString text = sender.ProvinceName + sender.CityName + sender.RegionName
            + sender.streetAddress + QStringLiteral("，");
        for (const QString &part : {sender.invContact, sender.telePhone, sender.phoneNum}) {
            if (!part.isEmpty())
                text += part + QStringLiteral("，");
        }
        text.chop(1);
        senderTexts.append(text);
        const QString &kind = sender.invAddrProp;
        const bool preferred = isWaybillMode()
            ? kind == QLatin1String("0") || kind == QLatin1String("2")
            : kind == QLatin1String("1") || kind == QLatin1String("2");
        if (preferred)
            defaultSender = i;
    }
    fillCombo(deliverBox, senderTexts, true);
    deliverBox->setCurrentIndex(0);
    deliverBox->setCurrentIndex(qMax(defaultSender, 0));

    QStringList printers;
    {
        PrintDelivery delivery;
        printers = delivery.getPrinterNames();
    }
    fillCombo(m_form.printBox, printers, false);
    const int storedPrinter = printers.indexOf(PrintViewUtils::readDefaultPrintInfo(m_printType));
    m_form.printBox->setCurrentIndex(storedPrinter >= 0 ? storedPrinter : 0);

    if (isWaybillMode()) {
        QStringList templates = WaybillTempData::getInstance()->getTemplateList();
        for (int i = 0; i < templates.size(); ++i)
            templates[i].prepend(i < 12 ? QStringLiteral("系统-") : QStringLiteral("自定义-"));
        fillCombo(m_form.tmplateBox, templates, false);
        const QPair<int, QString> stored = PrintViewUtils::readDefaultOrderInfo();
        const int at = templates.indexOf(stored.second);
        m_form.tmplateBox->setCurrentIndex(at >= 0 && at == stored.first ? at : 0);
    }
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

void TradePrintOrderTipsWindow::setProgressValue(int value, int maximum)
{
    QProgressBar *bar = m_frame.progressBar;
    const int percent = maximum > 0 ? int(double(value - bar->minimum()) * 100.0 / maximum) : 0;
    bar->setMaximum(maximum);
    bar->setValue(value);
    m_frame.progresstext->setText(QStringLiteral("%1%").arg(percent));
}

void TradePrintOrderTipsWindow::setTitleName(const QString &title)
{
    m_frame.titleLabel->setText(title);
    setWindowTitle(title);
}

void TradePrintOrderTipsWindow::setBottomtextLabel(const QString &text)
{
    m_frame.msglabel->setText(text);
}

void TradePrintOrderTipsWindow::setProgressVisible(bool visible)
{
    m_frame.progressBar->setVisible(visible);
    m_frame.progresstext->setVisible(visible);
}

void TradePrintOrderTipsWindow::updateWindowPosition() { }

void TradePrintOrderTipsWindow::NotifyMainTableViewRefreash() { }

void TradePrintOrderTipsWindow::resizeEvent(QResizeEvent *event)
{
    BasicWindow::resizeEvent(event);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.left() + (available.width() - width()) / 2,
             available.top() + (available.height() - height()) / 2);
    }
}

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
    m_nextGroup = 0;
    const QList<DeliverCommonInfoList_t> groups = buildPrintGroups(chosenList(), &m_statusList);
    m_tableView->setSendStatusData(m_statusList);

    QPointer<TradePrintOrderTipsWindow> self(this);
    m_printing = true;
    setRunControlsEnabled(false);
    doNextPrintOrder(m_printUtils.get(), groups, -1, false);
    if (!self)
        return;
    m_printing = false;
    setRunControlsEnabled(true);
    if (m_closeAfterRun)
        close();
}

bool TradePrintOrderTipsWindow::runEvents(int ms)
{
    QPointer<TradePrintOrderTipsWindow> self(this);
    QElapsedTimer elapsed;
    elapsed.start();
    do {
        const int slice = qBound(0, ms - int(elapsed.elapsed()), 50);
        if (slice == 0) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        } else {
            QEventLoop loop;
            QTimer::singleShot(slice, &loop, &QEventLoop::quit);
            loop.exec();
        }
        if (!self)
            return false;
    } while (elapsed.elapsed() < ms);
    return true;
}

void TradePrintOrderTipsWindow::doNextPrintOrder(PrintViewUtils *utility,
                                                 const QList<DeliverCommonInfoList_t> &groups,
                                                 int rowBefore,
                                                 bool single)
{
    bool ok = utility->startPrePrint(m_form.printBox->currentText(), currentTemplateIndex());
    int row = rowBefore;
    while (m_nextGroup < groups.size()) {
        while (m_paused) {
            if (!runEvents(50))
                return;
        }
        if (m_closing)
            break;
        if (m_cancel)
            ok = false;
        const DeliverCommonInfoList_t &group = groups.at(m_nextGroup);
        if (ok && !group.positions.isEmpty()) {
            if (utility->printType() == PrintWaybill) {
                const DeliverCommonInfo_t &record = group.records.at(group.positions.first());
                ok = ControlManagerClass::getInstance()->NotifyGetPrintFilePath(
                    QVariant::fromValue(record));
            } else {
                ok = utility->printPageOut(group, m_nextGroup != 0);
            }
        }
        const QString status = m_cancel ? kCancelled : ok ? kDone : kFailed;
        for (const DeliverCommonInfo_t &record : group.records) {
            if (record.lines.size() >= 2)
                ++row;
            for (const DeliverCommonProduct_t &line : record.lines) {
                ++row;
                if (line.selected) {
                    if (row >= 0 && row < m_statusList.size())
                        m_statusList[row] = QStringList {status};
                    m_tableView->columnDataChanged(row, {status});
                }
            }
            if (!runEvents(0))
                return;
        }
        ++m_nextGroup;
        if (!m_cancel && !single)
            setProgressValue(m_nextGroup, groups.size());
        if (ok && !runEvents(s_groupGapMs))
            return;
    }
    utility->endPrint();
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
    m_nextGroup = 0;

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

    QPointer<TradePrintOrderTipsWindow> self(this);
    m_printing = true;
    setRunControlsEnabled(false);
    PrintViewUtils utility(m_printType);
    doNextPrintOrder(&utility, {group}, rowBefore, true);
    if (!self)
        return 0;
    m_printing = false;
    setRunControlsEnabled(true);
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

bool TradePrintOrderTipsWindow::askCancel()
{
    QPointer<TradePrintOrderTipsWindow> self(this);
    m_paused = true;
    auto *box = new MessageBoxTipsWindow;
    box->setMessageBoxContent(QStringLiteral("正在传输打印数据，确定取消传输？\n"
                                             "取消后未传输完成的将不再打印。"));
    const int answer = BasicWindow::execAndRead(box, -1);
    if (!self)
        return false;
    m_paused = false;
    if (answer == 0)
        m_cancel = true;
    return answer == 0;
}

void TradePrintOrderTipsWindow::onCancelBtnClicked()
{
    if (!m_printing) {
        m_cancel = false;
        close();
        return;
    }
    // One question at a time; a confirmed cancel stands.
    if (m_paused || m_cancel)
        return;
    askCancel();
}

void TradePrintOrderTipsWindow::reject()
{
    if (m_closing) {
        BasicWindow::reject();
        return;
    }
    if (!m_printing) {
        onCancelBtnClicked();
        return;
    }
    // Escape during a run asks as closing does, and the dialog ends after the loop.
    if (m_cancel || (!m_paused && askCancel()))
        m_closeAfterRun = true;
}

void TradePrintOrderTipsWindow::closeEvent(QCloseEvent *event)
{
    if (m_printing) {
        // The run's loop is on the stack: ask, and close once it has ended.
        event->ignore();
        if (m_cancel || askCancel())
            m_closeAfterRun = true;
        return;
    }
    m_closing = true;
    TradePrintOffset_t offset;
    offset.left = m_form.leftBtn && m_form.leftBtn->isChecked();
    offset.up = m_form.upBtn && m_form.upBtn->isChecked();
    offset.lrOffset = m_form.lrEdit ? m_form.lrEdit->text().toFloat() : 0.0f;
    offset.udOffset = m_form.udEdit ? m_form.udEdit->text().toFloat() : 0.0f;
    if (m_childWidget) {
        if (isWaybillMode())
            PrintViewUtils::writeDefaultOrderInfo(m_form.tmplateBox->currentIndex(),
                                                  m_form.tmplateBox->currentText());
        PrintViewUtils::writeDefaultPrintInfo(m_printType, m_form.printBox->currentText());
        PrintViewUtils::writeDefaultOffsetInfo(m_printType, offset);
    }
    m_printUtils->abortPrint();
    BasicWindow::closeEvent(event);
}
