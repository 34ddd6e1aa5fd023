/*
 * Shows the delivery side of one order: the lines still to ship with a form for shipping them, and
 * a page for each shipped package, where a recent one can have its company and waybill corrected.
 * setupUI builds this once, and the editable packages become records in m_records, which the
 * edits, the draft and the save share. A save sends the records one after the other, each reply
 * starting the next through a timer until finishSave sums them up. Shipping runs apart from that
 * under its own flag, m_delivering. The order code and the trade info widget must be set before
 * the first setupUI.
 */
#include "DeliveryInformationWidget.h"

#include "LogisticDyLabel.h"
#include "OrderJson.h"
#include "TradeInfoWidget.h"

#include "telemetry/BurPointDataManager.h"
#include "trade/data/TransactioApi.h"
#include "trade/kit/ExpressEditWidget.h"
#include "trade/kit/Ui_ContactlogisticsWidget.h"
#include "trade/kit/Ui_LogisticWidget.h"
#include "widgets/QCusToolTip.h"
#include "widgets/tables/CheckHeaderView.h"
#include "widgets/tables/NoFocusDelegate.h"
#include "widgets/tables/QCustomTableWidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Serves as a marker as well as a text: finishSave compares a record's errorMsg with it to show a
// timeout on its own, without the failure wording around it.
const QString kSaveTimedOut = QStringLiteral("保存超时，请稍后重试");
// hh without an AM/PM part is the 24-hour clock. A delivery time in another form fails to parse
// and leaves its package read-only.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QString kReadOnlyStyle
    = QStringLiteral("QLineEdit{background: #F8F8F8;border: 1px solid #DDDDDD;}");

// The edit is passed as parent and so owns its validator. The validator matches the whole text,
// and an empty text is only intermediate, never acceptable, which is why eventFilter has to help
// when a waybill is cleared.
QRegularExpressionValidator *validator(const QString &pattern, QObject *parent)
{
    return new QRegularExpressionValidator(QRegularExpression(pattern), parent);
}

// The cast cuts the fraction off instead of rounding: "3.00" gives "3" and "2.9" gives "2". Text
// that is not a number reads as 0 and shows "0".
QString wholeNumber(const QString &text)
{
    return QString::number(static_cast<qint64>(text.toDouble()));
}

// Wraps a list in an object with a single key, on one line: productCode with A1 and B2 becomes
// {"productCode":["A1","B2"]}. An empty list still gives the key, with [].
QString compactJson(const QString &key, const QStringList &values)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject {{key, QJsonArray::fromStringList(values)}})
                                 .toJson(QJsonDocument::Compact));
}
} // namespace

// The parent is also kept as m_hostWidget, which centredTipPoint uses to centre the save tips over
// the host instead of over this page.
DeliveryInformationWidget::DeliveryInformationWidget(QWidget *parent)
    : TRBasicWidget(parent)
    , m_hostWidget(parent)
{
    setObjectName(QStringLiteral("DeliveryInformationWidget"));
    resize(400, 300);
    setStyleSheet(QStringLiteral(
        "QTableView::indicator{width:14px;height:14px;}"
        "QTableView::indicator:unchecked{"
        "image:url(:/Resource/CommodityManagerWindow/box-normal-unchecked.png);}"
        "QTableView::indicator:checked{"
        "image:url(:/Resource/CommodityManagerWindow/box-normal-checked.png);}"
        "QLineEdit[lineedit=true]{border:1px solid #DDDDDD;border-radius:4px;font-size:12px;"
        "color:#666666;}"
        "QRadioButton,QCheckBox{font-size:12px;color:#666666;}"
        "QRadioButton::indicator,QCheckBox::indicator{width:16px;height:16px;}"
        "QCheckBox::indicator:unchecked{"
        "image:url(:/Resource/CommodityManagerWindow/box-normal-unchecked.png);}"
        "QCheckBox::indicator:checked{"
        "image:url(:/Resource/CommodityManagerWindow/box-normal-checked.png);}"
        "QComboBox,QListView{border:1px solid #DDDDDD;border-radius:4px;font-size:12px;"
        "color:#666666;}"));
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it and everything added to m_contentLayout.
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_contentLayout = new QVBoxLayout(contents);
    m_contentLayout->setObjectName(QStringLiteral("widgetLayout"));
    m_contentLayout->setSpacing(16);
    m_contentLayout->setContentsMargins(12, 20, 12, 20);
    scroll->setWidget(contents);
    outer->addWidget(scroll);
    // Holds back the next correction of a save. It is single-shot, so each reply has to start it
    // again, and sendNextChange checks for itself that a save is still running when it fires.
    m_spacing = new QTimer(this);
    m_spacing->setSingleShot(true);
    m_spacing->setInterval(requestSpacingMs);
    connect(m_spacing, &QTimer::timeout, this, &DeliveryInformationWidget::sendNextChange);
}

DeliveryInformationWidget::~DeliveryInformationWidget()
{
    // The form objects are created with new and have no parent, so they are freed here. The
    // widgets they filled belong to the Qt parent tree and go with it.
    delete m_logisticUi;
    delete m_contactUi;
    qDeleteAll(m_packageForms);
    qDeleteAll(m_packageLogisticForms);
}

void DeliveryInformationWidget::reportClick(const QString &element)
{
    BurPointDataManager::getInstance()->clickReportData(QStringLiteral("JYSYNDD"),
                                                        QStringLiteral("DDXQ"),
                                                        element,
                                                        QStringLiteral("交易-三个月内订单"),
                                                        QJsonObject());
}

void DeliveryInformationWidget::setupUI(const QJsonObject &order)
{
    // Only the first call builds the page; a later call reports the click but ignores its order,
    // so new data needs a new widget.
    if (!m_built) {
        m_built = true;
        initControl(order);
    }
    reportClick(QStringLiteral("JY02040003"));
}

// ---- building -------------------------------------------------------------------------------

void DeliveryInformationWidget::initControl(const QJsonObject &order)
{
    // Without a trade info widget both lists stay empty, and the page ends up with just the label
    // for an empty order.
    QList<DeliveryInfo_t> lines;
    if (m_tradeInfoWidget)
        m_tradeInfoWidget->getPreDeliveryInfoData(lines);
    if (!lines.isEmpty()) {
        m_contentLayout->addWidget(addTitleWidget(QStringLiteral("发货")));
        m_contentLayout->addWidget(addTableWidget(lines));
        m_contentLayout->addWidget(addDeliverGoodsTypeWidget());
    }
    QList<DeliveryKey_t> packages;
    if (m_tradeInfoWidget)
        m_tradeInfoWidget->getDeliveryInfoData(packages);
    // The sorted order decides the package numbers, so the button captions and the numbers in the
    // save messages both depend on this sort coming before the loop.
    std::sort(packages.begin(), packages.end(), compareDeliveryTime);
    m_watchedEdits.clear();
    m_records.clear();
    m_watchedWaybills.clear();

    QWidget *section = nullptr;
    QHBoxLayout *row = nullptr;
    QStackedWidget *stack = nullptr;
    QButtonGroup *group = nullptr;
    if (!packages.isEmpty()) {
        section = new QWidget(this);
        section->setObjectName(QStringLiteral("packageSection"));
        auto *sectionLayout = new QVBoxLayout(section);
        sectionLayout->setContentsMargins(0, 0, 0, 0);
        sectionLayout->setSpacing(10);
        row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        auto *label = new QLabel(QStringLiteral("已发货商品"), section);
        label->setStyleSheet(
            QStringLiteral("QLabel{font-weight:bold;font-size: 12px;color: #666666;}"));
        row->addWidget(label);
        stack = new QStackedWidget(section);
        stack->setObjectName(QStringLiteral("packageStack"));
        stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        sectionLayout->addLayout(row);
        sectionLayout->addWidget(stack);
        group = new QButtonGroup(section);
        group->setExclusive(true);
        // Button ids equal the page indexes of the stack, because each button is added to the
        // group under the index that addWidget returned for its page. The clicked id can therefore
        // be used directly as the page to show.
        connect(group, &QButtonGroup::idClicked, stack, [stack](int id) {
            stack->setCurrentIndex(id);
        });
    }
    // Counts every package from 1, whether editable or not. Of three packages where only the third
    // can be changed, m_records holds one record at index 0 with number 3, and messages must use
    // that number, not the index.
    int number = 0;
    for (const DeliveryKey_t &package : qAsConst(packages)) {
        ++number;
        // The separator is needed only between the two parts, so it is added once and only when
        // there are lines to ship above it. The package section itself joins the layout after the
        // loop and so lands below the line.
        if (number == 1 && !lines.isEmpty())
            m_contentLayout->addWidget(addLineWidget());
        auto *button = new QPushButton(QStringLiteral("包裹%1").arg(number), section);
        button->setObjectName(QStringLiteral("packageBtn%1").arg(number));
        button->setCheckable(true);
        button->setFixedSize(100, 30);
        button->setStyleSheet(QStringLiteral(
            "QPushButton{background: #F8F8F8;color: #666666;border-radius:4px;font-size: 12px;}"
            "QPushButton:hover, QPushButton:checked{background: #E5EFFF;color: #0066FF;}"));
        row->addWidget(button);
        auto *page = new QWidget(stack);
        page->setObjectName(QStringLiteral("packagePage%1").arg(number));
        page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto *pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        pageLayout->setSpacing(10);
        ModifyDelivery_t record;
        record.number = number;
        record.orderCode = m_orderCode;
        record.result = QStringLiteral("N");
        // This must run before the next call: it fills the record's line numbers and product
        // codes, and addDeliverGoodsReadOnlyWidget then stores a copy of the record. Anything set
        // on the local record after that copy would not reach a save.
        pageLayout->addWidget(addPackTableWidget(package.lines, record));
        pageLayout->addWidget(addDeliverGoodsReadOnlyWidget(package.lines, record));
        const int index = stack->addWidget(page);
        group->addButton(button, index);
    }
    // Returns before the stretch is added, so the expanding label takes the whole page and its
    // text sits in the middle. Status 10 or 21 says there is nothing that can be shipped; any
    // other status says there is no delivery information.
    if (lines.isEmpty() && packages.isEmpty()) {
        const QString status = OrderJson::text(order, QStringLiteral("orderTotalStatus"));
        auto *empty = new QLabel(this);
        empty->setObjectName(QStringLiteral("emptyLabel"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        empty->setStyleSheet(QStringLiteral("QLabel{color:#666666;font-size:12px;}"));
        empty->setText(status == QLatin1String("10") || status == QLatin1String("21")
                           ? QStringLiteral("暂无可发货商品")
                           : QStringLiteral("暂无发货信息"));
        m_contentLayout->addWidget(empty);
        m_nothingShown = true;
        return;
    }
    if (section) {
        // Button 0 exists whenever section does, since both depend on packages not being empty.
        // setChecked does not emit idClicked, so the first page is selected explicitly below.
        group->button(0)->setChecked(true);
        row->addStretch();
        m_contentLayout->addWidget(section);
        stack->setCurrentIndex(0);
    }
    m_contentLayout->addStretch();
}

QLabel *DeliveryInformationWidget::addTitleWidget(const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("deliverTitle"));
    label->setStyleSheet(
        QStringLiteral("QLabel{font-weight:bold;font-size: 14px;color: #666666;}"));
    return label;
}

QFrame *DeliveryInformationWidget::addLineWidget()
{
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("packageSeparator"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    line->setStyleSheet(QStringLiteral("color:#eeeeee;"));
    return line;
}

// Builds the table used both for the lines to ship and for the packages. Every cell gets an item
// here, so callers can use item(r, c) without a null check as long as they stay within these rows
// and columns.
QCustomTableWidget *DeliveryInformationWidget::getTableWidget(int rows, int columns)
{
    auto *table = new QCustomTableWidget(rows, columns, this);
    table->setProperty("border-left-first", true);
    auto *header = new CheckHeaderView(0, Qt::Horizontal, table);
    table->setHorizontalHeader(header);
    // Box and header are tied in both directions: a click on a row's box may update the header
    // through signalSetCheckedStatus, and the header's own box sets all rows through
    // onAllCheckedChanged.
    connect(table, &QTableWidget::itemClicked, this, &DeliveryInformationWidget::onItemClicked);
    connect(header, &CheckHeaderView::checkStausChanged, this, [this](bool checked) {
        onAllCheckedChanged(checked ? 1 : 0);
    });
    connect(this,
            &DeliveryInformationWidget::signalSetCheckedStatus,
            header,
            &CheckHeaderView::onSignalSetCheckedStatus);
    table->setItemDelegate(new NoFocusDelegate(table));
    // One step of 40 px for each row and one more for the header: 3 lines give 160 px. It goes
    // with the section sizes of 40 set below, so the two have to change together.
    table->setFixedHeight(rows * 40 + 40);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    table->setProperty("cmtable", true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setMinimumSectionSize(40);
    table->verticalHeader()->setMinimumSectionSize(40);
    table->verticalHeader()->setDefaultSectionSize(40);
    table->horizontalHeader()->setDefaultSectionSize(120);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setAlternatingRowColors(true);
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPointSize(9);
    table->setFont(font);
    table->setWordWrap(true);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            table->setItem(r, c, new QTableWidgetItem);
    }
    table->setHorizontalHeaderLabels({QString(),
                                      QStringLiteral("商品标题"),
                                      QStringLiteral("Vesmor商品编码"),
                                      QStringLiteral("数量")});
    table->setColumnWidth(0, 36);
    table->setColumnWidth(1, 500);
    table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    return table;
}

// Fills columns 1 to 3 and leaves column 0 to the caller. The table must have at least as many
// rows as there are lines, since the items are used without a check.
void DeliveryInformationWidget::fillLineRows(QTableWidget *table,
                                             const QList<DeliveryInfo_t> &lines)
{
    for (int r = 0; r < lines.size(); ++r) {
        const DeliveryInfo_t &line = lines.at(r);
        table->item(r, 1)->setText(line.productName);
        table->item(r, 2)->setText(line.productCode);
        table->item(r, 3)->setText(wholeNumber(line.saleNum));
    }
}

QWidget *DeliveryInformationWidget::addTableWidget(const QList<DeliveryInfo_t> &lines)
{
    auto *holder = new QWidget(this);
    holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *label = new QLabel(QStringLiteral("发货商品："), holder);
    label->setProperty("title", true);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_deliverTable = getTableWidget(lines.size(), 4);
    m_deliverTable->setObjectName(QStringLiteral("deliverTable"));
    m_deliverTable->setParent(holder);
    fillLineRows(m_deliverTable, lines);
    // The box item of column 0 carries the keys of its line: the product code under UserRole and
    // the order line number under UserRole + 1. onSendBtnClicked reads them back from there, so
    // the shown columns can change without touching the request. All lines start out checked.
    for (int r = 0; r < lines.size(); ++r) {
        QTableWidgetItem *check = m_deliverTable->item(r, 0);
        check->setCheckState(Qt::Checked);
        check->setData(Qt::UserRole, lines.at(r).productCode);
        check->setData(Qt::UserRole + 1, lines.at(r).orderLineNumber);
    }
    layout->addWidget(label, 0, Qt::AlignRight | Qt::AlignTop);
    layout->addWidget(m_deliverTable);
    return holder;
}

QTableWidget *DeliveryInformationWidget::addPackTableWidget(const QList<DeliveryInfo_t> &lines,
                                                            ModifyDelivery_t &record)
{
    QCustomTableWidget *table = getTableWidget(lines.size(), 4);
    table->setObjectName(QStringLiteral("packageTable"));
    // A package's lines cannot be picked, so the box column is hidden. That also keeps these
    // tables out of onItemClicked, which reacts to column 0 alone.
    table->setColumnHidden(0, true);
    fillLineRows(table, lines);
    for (const DeliveryInfo_t &line : lines) {
        record.lineNumbers.append(line.orderLineNumber);
        record.productCodes.append(line.productCode);
    }
    return table;
}

// Builds both forms at once and shows the one for own logistics, matching the radio checked at the
// start. Switching only shows and hides them, and both send buttons lead to onSendBtnClicked,
// which picks the form by the radio.
QWidget *DeliveryInformationWidget::addDeliverGoodsTypeWidget()
{
    auto *holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("deliverGoodsTypeWidget"));
    holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *label = new QLabel(QStringLiteral("发货方式："), holder);
    label->setProperty("title", true);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *radios = new QHBoxLayout;
    radios->setSpacing(12);
    m_contactRadio = new QRadioButton(QStringLiteral("自己联系物流"), holder);
    m_contactRadio->setObjectName(QStringLiteral("contactlogisticsRadio"));
    m_contactRadio->setChecked(true);
    m_logisticRadio = new QRadioButton(QStringLiteral("无需物流"), holder);
    m_logisticRadio->setObjectName(QStringLiteral("logisticRadio"));
    auto *kinds = new QButtonGroup(holder);
    kinds->setExclusive(true);
    kinds->addButton(m_contactRadio, 0);
    kinds->addButton(m_logisticRadio, 1);
    connect(m_contactRadio,
            &QRadioButton::clicked,
            this,
            &DeliveryInformationWidget::onContactlogisticsBtnClicked);
    connect(m_logisticRadio,
            &QRadioButton::clicked,
            this,
            &DeliveryInformationWidget::onLogisticClicked);
    radios->addWidget(m_contactRadio);
    radios->addWidget(m_logisticRadio);
    row->addWidget(label);
    row->addLayout(radios);
    row->addStretch();
    layout->addLayout(row);

    m_contactWidget = new QWidget(holder);
    m_contactUi = new Ui_ContactlogisticsWidget;
    m_contactUi->setupUi(m_contactWidget);
    m_contactUi->waybillnumberEdit->setValidator(
        validator(QStringLiteral("[a-zA-Z0-9]+$"), m_contactUi->waybillnumberEdit));
    m_contactUi->waybillnumberEdit->setMaxLength(20);
    m_contactUi->waybillnumberEdit->setPlaceholderText(QStringLiteral("请输入"));
    m_contactUi->companyEdit->setPlaceholderText(QStringLiteral("请选择"));
    // The edit takes its company from the express list, and the request later asks it for the
    // company code, not for the name shown.
    m_contactUi->companyEdit->setNeedShowExpressWidget(true);
    m_contactUi->incrementalLabel->hide();
    m_contactUi->incrementalBox->hide();
    m_contactUi->checkBox->hide();
    connect(m_contactUi->senBtn,
            &QPushButton::clicked,
            this,
            &DeliveryInformationWidget::onSendBtnClicked);
    layout->addWidget(m_contactWidget);

    m_logisticWidget = new QWidget(holder);
    m_logisticUi = new Ui_LogisticWidget;
    m_logisticUi->setupUi(m_logisticWidget);
    m_logisticUi->numberEdit->setValidator(
        validator(QStringLiteral("[0-9]+$"), m_logisticUi->numberEdit));
    m_logisticUi->numberEdit->setMaxLength(18);
    m_logisticUi->deliverymanEdit->setMaxLength(10);
    m_logisticUi->numberEdit->setPlaceholderText(QStringLiteral("请输入"));
    m_logisticUi->deliverymanEdit->setPlaceholderText(QStringLiteral("请输入"));
    connect(m_logisticUi->senBtn,
            &QPushButton::clicked,
            this,
            &DeliveryInformationWidget::onSendBtnClicked);
    m_logisticWidget->hide();
    layout->addWidget(m_logisticWidget);
    return holder;
}

QWidget *
DeliveryInformationWidget::addDeliverGoodsReadOnlyWidget(const QList<DeliveryInfo_t> &lines,
                                                         ModifyDelivery_t &record)
{
    // The first line speaks for the whole package: its send type, company, waybill and time are
    // the ones shown. A package without lines falls back to type 1 and empty fields.
    const DeliveryInfo_t first = lines.isEmpty() ? DeliveryInfo_t() : lines.first();
    const QString sendType = lines.isEmpty() ? QStringLiteral("1") : first.sendType;
    auto *holder = new QWidget(this);
    holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *label = new QLabel(QStringLiteral("发货方式："), holder);
    label->setProperty("title", true);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *kind = new QLabel(holder);
    kind->setObjectName(QStringLiteral("sendTypeLabel"));
    kind->setProperty("title", true);
    kind->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    kind->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(label);
    row->addWidget(kind);
    layout->addLayout(row);

    // Returns without adding a record, so a package sent without logistics is never editable and
    // no save includes it. Note that 2 stands for no logistics here, while onSendBtnClicked sends
    // logisticsType 2 for own logistics; the two values cannot be exchanged.
    if (sendType == QLatin1String("2")) {
        kind->setText(QStringLiteral("无需物流"));
        auto *form = new QWidget(holder);
        auto *ui = new Ui_LogisticWidget;
        m_packageLogisticForms.append(ui);
        ui->setupUi(form);
        ui->deliverymanEdit->setText(first.selfDeliveryName);
        ui->numberEdit->setText(first.selfDeliveryMobile);
        for (QLineEdit *edit : {ui->deliverymanEdit, ui->numberEdit}) {
            edit->setReadOnly(true);
            edit->setStyleSheet(kReadOnlyStyle);
        }
        ui->senBtn->hide();
        layout->addWidget(form);
        return holder;
    }

    kind->setText(m_tradeInfoWidget ? m_tradeInfoWidget->getDeliverySendTypeName(sendType)
                                    : DeliveryRecords::sendTypeName(sendType));
    auto *form = new QWidget(holder);
    auto *ui = new Ui_ContactlogisticsWidget;
    m_packageForms.append(ui);
    ui->setupUi(form);
    ui->waybillnumberEdit->setValidator(
        validator(QStringLiteral("[a-zA-Z0-9]+$"), ui->waybillnumberEdit));
    ui->waybillnumberEdit->setMaxLength(20);
    // Company and waybill are filled in before any signal is connected below, so showing the
    // loaded values does not count as an edit.
    ui->companyEdit->setExpressCompany(first.expressComany, first.expresscompanycode);
    ui->waybillnumberEdit->setText(first.expressno);
    // The limit is one day after sending, inclusive: a package sent at 10:00 can be changed until
    // 10:00 the next day. It is worked out once, when the page is built, so an open page does not
    // lock itself when the day runs out.
    const QDateTime sent = QDateTime::fromString(first.deliveryTime, kTimeFormat);
    // An unreadable delivery time cannot prove the package is still young enough to change.
    const bool editable = sent.isValid() && sent.addDays(1) >= QDateTime::currentDateTime();
    if (!editable) {
        // The cast gives both entries the same type, which the braced list needs for its element
        // type to be deduced.
        for (QLineEdit *edit : {static_cast<QLineEdit *>(ui->companyEdit), ui->waybillnumberEdit}) {
            edit->setReadOnly(true);
            edit->setStyleSheet(kReadOnlyStyle);
        }
    } else {
        // The company is followed on every text change, because picking one from the list sets the
        // text without the edit being finished. The waybill is followed only when editing ends, so
        // a half-typed number does not reach the record.
        connect(ui->companyEdit,
                &QLineEdit::textChanged,
                this,
                &DeliveryInformationWidget::onEditFininshed);
        connect(ui->waybillnumberEdit,
                &QLineEdit::editingFinished,
                this,
                &DeliveryInformationWidget::onEditFininshed);
        ui->waybillnumberEdit->installEventFilter(this);
        m_watchedWaybills.append(ui->waybillnumberEdit);
        // The record keeps two sets of values: the loaded ones, which stay as they are for
        // comparing and restoring, and the current ones, which follow the edits and are what a
        // save sends.
        record.companyEdit = ui->companyEdit;
        record.waybillEdit = ui->waybillnumberEdit;
        record.companyCode = first.expresscompanycode;
        record.loadedCompanyCode = first.expresscompanycode;
        record.loadedCompanyName = first.expressComany;
        record.companyName = first.expressComany;
        record.loadedExpressNo = first.expressno;
        record.expressNo = first.expressno;
        // Stores a copy, so this has to come after the last assignment to record. Only editable
        // packages get here, which is why code going through m_records can rely on both edits
        // being set.
        m_records.append(record);
        // The first value of each pair is the loaded waybill, by which trackEdit finds the record.
        // The second is the text this edit was loaded with, which restoreData puts back.
        m_watchedEdits.insert(ui->companyEdit, {first.expressno, first.expressComany});
        m_watchedEdits.insert(ui->waybillnumberEdit, {first.expressno, first.expressno});
        ui->companyEdit->setNeedShowExpressWidget(true);
    }
    ui->incrementalLabel->hide();
    ui->incrementalBox->hide();
    ui->senBtn->hide();
    ui->checkBox->hide();
    auto *trace = new LogisticDyLabel(form);
    trace->setObjectName(QStringLiteral("logisticDyLabel"));
    trace->setText(QStringLiteral("物流动态"));
    trace->setTradeInfoWidget(m_tradeInfoWidget);
    trace->setExpressId(first.expressno);
    // Inserts the label before the layout's last item, which stays last: with 5 items it goes in
    // at index 4.
    ui->logisticlayout->insertWidget(ui->logisticlayout->count() - 1, trace);
    layout->addWidget(form);
    return holder;
}

// ---- check boxes ----------------------------------------------------------------------------

void DeliveryInformationWidget::onItemClicked(QTableWidgetItem *item)
{
    // Clearing one box clears the header at once. Checking one sets the header only when every
    // other row is checked too; otherwise the header is left as it is.
    if (!item || item->column() != 0 || !item->tableWidget())
        return;
    if (item->checkState() != Qt::Checked) {
        emit signalSetCheckedStatus(false);
        return;
    }
    if (!m_deliverTable)
        return;
    for (int r = 0; r < m_deliverTable->rowCount(); ++r) {
        if (m_deliverTable->item(r, 0)->checkState() != Qt::Checked)
            return;
    }
    emit signalSetCheckedStatus(true);
}

void DeliveryInformationWidget::onAllCheckedChanged(int state)
{
    if (!m_deliverTable)
        return;
    // setCheckState does not emit itemClicked, so setting the rows from the header does not come
    // back through onItemClicked.
    for (int r = 0; r < m_deliverTable->rowCount(); ++r)
        m_deliverTable->item(r, 0)->setCheckState(state ? Qt::Checked : Qt::Unchecked);
}

void DeliveryInformationWidget::onContactlogisticsBtnClicked()
{
    // The hidden form keeps what was typed into it, but sending reads only the form of the checked
    // radio.
    m_contactWidget->show();
    m_logisticWidget->hide();
}

void DeliveryInformationWidget::onLogisticClicked()
{
    m_contactWidget->hide();
    m_logisticWidget->show();
}

// ---- delivering -----------------------------------------------------------------------------

void DeliveryInformationWidget::showTip(const QPoint &at, const QString &text, int msec, int type)
{
    QCusToolTip::getInstance()->setShowText(
        at, text, msec, static_cast<QCusToolTip::TipType_e>(type));
}

QPoint DeliveryInformationWidget::sendTipPoint(int down) const
{
    // Picks the form that is showing, since a hidden button would give a point away from what the
    // user sees. down moves the tip lower, and the callers use 28 or 48.
    const bool own = !m_logisticRadio || !m_logisticRadio->isChecked();
    QWidget *form = own ? m_contactWidget : m_logisticWidget;
    QPushButton *send = own ? m_contactUi->senBtn : m_logisticUi->senBtn;
    return form->mapToGlobal(send->pos() + QPoint(-8, down));
}

QPoint DeliveryInformationWidget::centredTipPoint(const QString &text) const
{
    QCusToolTip *tip = QCusToolTip::getInstance();
    // The text has to be set before the width is read, because the label is measured with whatever
    // text it holds. With a host 401 px wide and a label of 100 px, x is 200 - 50 = 150.
    tip->setText(text);
    QWidget *host = m_hostWidget ? m_hostWidget : const_cast<DeliveryInformationWidget *>(this);
    const int x = (host->width() - 1) / 2 - tip->getLabeltextWidth() / 2;
    return host->mapToGlobal(QPoint(x, 60));
}

void DeliveryInformationWidget::setSendButtonsEnabled(bool enabled)
{
    // Both buttons are switched together; otherwise changing the radio during a delivery would
    // offer the other form's button. The forms exist only when there were lines to ship, hence the
    // checks.
    if (m_contactUi)
        m_contactUi->senBtn->setEnabled(enabled);
    if (m_logisticUi)
        m_logisticUi->senBtn->setEnabled(enabled);
}

void DeliveryInformationWidget::onSendBtnClicked()
{
    if (!m_deliverTable || m_delivering)
        return;
    // Codes and line numbers are collected in the same pass, so the n-th entry of one list belongs
    // to the n-th entry of the other. Each entry ends in a comma: checked rows P1 and P3 give
    // "P1,P3,", which chop(1) later cuts to "P1,P3".
    QString productCodes;
    QString lineNumbers;
    for (int r = 0; r < m_deliverTable->rowCount(); ++r) {
        QTableWidgetItem *item = m_deliverTable->item(r, 0);
        if (item->checkState() != Qt::Checked)
            continue;
        productCodes += item->data(Qt::UserRole).toString() + QLatin1Char(',');
        lineNumbers += item->data(Qt::UserRole + 1).toString() + QLatin1Char(',');
    }
    const auto refuse = [this](const QString &text) {
        showTip(sendTipPoint(28), text, 2000, QCusToolTip::WARING_TYPE);
    };
    QMap<QString, QString> params;
    const bool own = !m_logisticRadio->isChecked();
    // Every checked row adds at least its comma, so an empty string here means that no row is
    // checked.
    if (productCodes.isEmpty())
        return refuse(QStringLiteral("请选择发货商品"));
    if (own) {
        if (m_contactUi->companyEdit->text().isEmpty())
            return refuse(QStringLiteral("请选择物流公司"));
        if (m_contactUi->waybillnumberEdit->text().isEmpty())
            return refuse(QStringLiteral("请输入运单号码"));
        // The fields of the other kind of delivery are sent as empty strings instead of being left
        // out, so the request has the same keys either way.
        params.insert(QStringLiteral("logisticsType"), QStringLiteral("2"));
        params.insert(QStringLiteral("expressCompanyCode"),
                      m_contactUi->companyEdit->getExpressCompanyCode());
        params.insert(QStringLiteral("expressNo"), m_contactUi->waybillnumberEdit->text());
        params.insert(QStringLiteral("deliveryPerName"), QString());
        params.insert(QStringLiteral("deliveryPerPhone"), QString());
    } else {
        if (m_logisticUi->deliverymanEdit->text().isEmpty())
            return refuse(QStringLiteral("请填写送货人姓名"));
        if (m_logisticUi->numberEdit->text().isEmpty())
            return refuse(QStringLiteral("请填写联系方式"));
        params.insert(QStringLiteral("logisticsType"), QStringLiteral("1"));
        params.insert(QStringLiteral("deliveryPerName"), m_logisticUi->deliverymanEdit->text());
        params.insert(QStringLiteral("deliveryPerPhone"), m_logisticUi->numberEdit->text());
        params.insert(QStringLiteral("expressCompanyCode"), QString());
        params.insert(QStringLiteral("expressNo"), QString());
    }
    productCodes.chop(1);
    lineNumbers.chop(1);
    params.insert(QStringLiteral("orderCode"), m_orderCode);
    params.insert(QStringLiteral("productCodes"), productCodes);
    params.insert(QStringLiteral("orderLineNumbers"), lineNumbers);
    params.insert(QStringLiteral("isAllFps"), QStringLiteral("false"));
    // The flag and the buttons are set only after the request has gone out, so a request that was
    // not sent leaves the form ready for another try. The reply handler clears them again, so it
    // has to run after this call has returned.
    const bool sent = TransactioApi::getInstance()->call(
        delivery_goods, params, this, [this](int error, const QJsonObject &reply) {
            handleDeliveryReply(error, reply);
        });
    if (!sent)
        return;
    // One delivery at a time: a second click would ship the same lines again.
    m_delivering = true;
    setSendButtonsEnabled(false);
    reportClick(QStringLiteral("JY02040009"));
}

void DeliveryInformationWidget::handleDeliveryReply(int error, const QJsonObject &reply)
{
    // Cleared for every outcome, including no answer, or the form would stay locked for good.
    m_delivering = false;
    setSendButtonsEnabled(true);
    if (error == 0) {
        showTip(sendTipPoint(28), QStringLiteral("发货成功"), 1000, QCusToolTip::VALID_TYPE);
        // The timer is bound to this widget, so nothing fires if the page is gone by then. The
        // announcement to the other views below goes out at once, without this delay.
        QTimer::singleShot(refreshDelayMs, this, &TRBasicWidget::signalRefreshCurPage);
        // The order this page shipped, whatever the reply names.
        emit TransactioApi::getInstance()->diliverData({m_orderCode});
        return;
    }
    // Emitted before the tip's point is worked out, so the point takes in whatever a directly
    // connected listener has changed about the page.
    emit setDeliverInfomationPage();
    if (error == TransactioApi::NoAnswer) {
        // The server may have shipped it: the order is read again rather than sent twice.
        showTip(sendTipPoint(48),
                QStringLiteral("结果未知，请刷新订单后确认"),
                2000,
                QCusToolTip::WARING_TYPE);
        QTimer::singleShot(refreshDelayMs, this, &TRBasicWidget::signalRefreshCurPage);
        return;
    }
    // The server's reason, or why no verdict came.
    QString reason = reply.value(QStringLiteral("error_msg")).toString();
    // The reason may come under either key; error_msg wins, and errorMsg is read only when the
    // first is missing or empty.
    if (reason.isEmpty())
        reason = reply.value(QStringLiteral("errorMsg")).toString();
    showTip(sendTipPoint(48),
            QStringLiteral("发货失败，%1").arg(reason),
            2000,
            QCusToolTip::ERROR_TYPE);
}

// ---- corrections ----------------------------------------------------------------------------

bool DeliveryInformationWidget::eventFilter(QObject *watched, QEvent *event)
{
    // A line edit with a validator does not emit editingFinished on losing focus while its text is
    // not acceptable, and an empty waybill is not. It is emitted by hand here so that the record
    // learns of the cleared number and startSave can refuse it. The event itself is passed on as
    // usual.
    if (event->type() == QEvent::FocusOut) {
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (edit && m_watchedWaybills.contains(edit) && edit->text().isEmpty())
            emit edit->editingFinished();
    }
    return QObject::eventFilter(watched, event);
}

void DeliveryInformationWidget::onEditFininshed()
{
    auto *edit = qobject_cast<QLineEdit *>(sender());
    if (edit)
        trackEdit(edit);
}

// Copies an edit's text into its record, which it finds by the waybill the package was loaded
// with, not by the one now typed. An edit that is not watched is ignored. For the company the code
// is taken along, since that is what gets sent.
void DeliveryInformationWidget::trackEdit(QLineEdit *edit)
{
    const auto entry = m_watchedEdits.constFind(edit);
    if (entry == m_watchedEdits.constEnd())
        return;
    for (ModifyDelivery_t &record : m_records) {
        if (record.loadedExpressNo != entry.value().first)
            continue;
        if (edit == record.companyEdit) {
            record.companyName = edit->text();
            record.companyCode = static_cast<ExpressEditWidget *>(edit)->getExpressCompanyCode();
        } else if (edit == record.waybillEdit) {
            record.expressNo = edit->text();
        }
        break;
    }
    recomputeModified();
}

void DeliveryInformationWidget::recomputeModified()
{
    // Compares the shown texts with the loaded ones instead of noting that an edit happened, so
    // typing the old value back makes the page unmodified again. One differing package is enough.
    m_modified = false;
    for (const ModifyDelivery_t &record : qAsConst(m_records)) {
        if (record.loadedCompanyName != record.companyEdit->text()
            || record.loadedExpressNo != record.waybillEdit->text()) {
            m_modified = true;
            return;
        }
    }
}

void DeliveryInformationWidget::restoreData()
{
    m_modified = false;
    for (auto it = m_watchedEdits.cbegin(); it != m_watchedEdits.cend(); ++it) {
        QLineEdit *edit = it.key();
        for (ModifyDelivery_t &record : m_records) {
            if (record.companyEdit == edit) {
                // The company goes back with its loaded code, not the one chosen since.
                record.companyCode = record.loadedCompanyCode;
                static_cast<ExpressEditWidget *>(edit)->setExpressCompany(it.value().second,
                                                                          record.loadedCompanyCode);
                break;
            }
            if (record.waybillEdit == edit) {
                // setText does not emit editingFinished, so trackEdit is not called and the record
                // has to be set here. Otherwise a save would still send the abandoned number.
                record.expressNo = record.loadedExpressNo;
                edit->setText(it.value().second);
                break;
            }
        }
    }
    // A company put back before its package's waybill was measured against the edited number.
    recomputeModified();
}

QJsonObject DeliveryInformationWidget::draft() const
{
    // The packages whose typed company or waybill the server has not taken, by the waybill
    // they were loaded with.
    QJsonArray packages;
    // Compares what the edits show, not the record's fields, so a waybill still being typed is
    // part of the draft too.
    for (const ModifyDelivery_t &record : qAsConst(m_records)) {
        if (record.result == QLatin1String("Y") || !record.companyEdit || !record.waybillEdit)
            continue;
        if (record.loadedCompanyName == record.companyEdit->text()
            && record.loadedExpressNo == record.waybillEdit->text())
            continue;
        packages.append(QJsonObject {{QStringLiteral("loaded"), record.loadedExpressNo},
                                     {QStringLiteral("companyName"), record.companyEdit->text()},
                                     {QStringLiteral("companyCode"), record.companyCode},
                                     {QStringLiteral("expressNo"), record.waybillEdit->text()}});
    }
    // With nothing open the result is an empty object, not one holding an empty list, so a caller
    // can tell by isEmpty that there is nothing to keep.
    if (packages.isEmpty())
        return QJsonObject();
    return {{QStringLiteral("packages"), packages}};
}

void DeliveryInformationWidget::applyDraft(const QJsonObject &draft)
{
    // Needs the page to be built, because it fills existing records only. A draft entry whose
    // loaded waybill matches no editable package is dropped, for example when the package has
    // passed its day since. A draft without packages changes nothing.
    for (const QJsonValue &value : draft.value(QStringLiteral("packages")).toArray()) {
        const QJsonObject package = value.toObject();
        for (ModifyDelivery_t &record : m_records) {
            if (record.loadedExpressNo != package.value(QStringLiteral("loaded")).toString()
                || !record.companyEdit || !record.waybillEdit)
                continue;
            record.companyName = package.value(QStringLiteral("companyName")).toString();
            record.companyCode = package.value(QStringLiteral("companyCode")).toString();
            // Written to the record directly, because the setText below does not emit
            // editingFinished and would leave the old number to be sent.
            record.expressNo = package.value(QStringLiteral("expressNo")).toString();
            static_cast<ExpressEditWidget *>(record.companyEdit)
                ->setExpressCompany(record.companyName, record.companyCode);
            record.waybillEdit->setText(record.expressNo);
            break;
        }
    }
    recomputeModified();
}

void DeliveryInformationWidget::saveModifyData()
{
    // One save at a time: its summary waits for a reply to every package, and two corrections
    // in flight could reach the server in either order. A press meanwhile sends what the page
    // shows once the save is answered.
    if (m_saving) {
        m_pressedAgain = true;
        return;
    }
    // With nothing changed the press is only reported. With changes it is reported only once the
    // save has started, so one stopped by an empty waybill does not count.
    if (!m_modified) {
        reportClick(QStringLiteral("JY02040008"));
        return;
    }
    if (startSave())
        reportClick(QStringLiteral("JY02040008"));
}

bool DeliveryInformationWidget::startSave()
{
    // Every package is checked first, so a stop leaves nothing sent and nothing awaited.
    for (const ModifyDelivery_t &record : qAsConst(m_records)) {
        if (record.expressNo.isEmpty()) {
            const QString text = QStringLiteral("请输入运单号码");
            showTip(centredTipPoint(text), text, 1000, QCusToolTip::ERROR_TYPE);
            return false;
        }
    }
    // Without a record there would be no reply, and so nothing to end the save.
    if (m_records.isEmpty())
        return false;
    // Remembers what this save sends, so that finishSave can tell whether the user has edited
    // anything in the meantime.
    m_sent = shownPackages();
    // The state has to be complete before sendNextChange runs: it returns at once unless m_saving
    // is set, and when a single package cannot be sent, finishSave has already run by the time the
    // call returns.
    m_saving = true;
    setSaveInFlight(true);
    m_nextChange = 0;
    sendNextChange();
    return true;
}

QList<QPair<QString, QString>> DeliveryInformationWidget::shownPackages() const
{
    QList<QPair<QString, QString>> shown;
    // Takes the values from the records, the same ones that sendNextChange sends. A waybill still
    // being typed therefore counts as changed only once its editing has ended.
    for (const ModifyDelivery_t &record : qAsConst(m_records))
        shown.append({record.expressNo, record.companyCode});
    return shown;
}

void DeliveryInformationWidget::sendNextChange()
{
    const int index = m_nextChange;
    // Also covers a timer firing after the save has ended, when m_saving is false and m_nextChange
    // is -1.
    if (!m_saving || index < 0 || index >= m_records.size())
        return;
    // Goes through all records, not just the changed ones, so an untouched editable package is
    // sent again with its loaded values whenever another one was corrected.
    const ModifyDelivery_t &record = m_records.at(index);
    const QMap<QString, QString> params {
        {QStringLiteral("expressCompanyCode"), record.companyCode},
        {QStringLiteral("expressNo"), record.expressNo},
        {QStringLiteral("orderCode"), record.orderCode},
        {QStringLiteral("orderLineNumbers"),
         compactJson(QStringLiteral("orderLineNumber"), record.lineNumbers)},
        {QStringLiteral("sendDetail"),
         compactJson(QStringLiteral("productCode"), record.productCodes)}};
    // The index is captured with the request, so the reply is booked on its own package and does
    // not depend on m_nextChange.
    const bool sent = TransactioApi::getInstance()->call(
        modify_delivery_goods, params, this, [this, index](int error, const QJsonObject &reply) {
            handleChangeReply(index, error, reply);
        });
    // Not sent: counted as refused, so the save still ends.
    if (!sent)
        handleChangeReply(index, 1, QJsonObject());
}

void DeliveryInformationWidget::handleChangeReply(int index, int error, const QJsonObject &reply)
{
    ModifyDelivery_t &record = m_records[index];
    // A refusal does not stop the save: its reason is kept and the next package is still sent.
    // errorMsg is only read for records marked N, so an old text left on a successful one does no
    // harm.
    if (error != 0) {
        record.result = QStringLiteral("N");
        record.errorMsg = error == TransactioApi::NoAnswer
            ? kSaveTimedOut
            : reply.value(QStringLiteral("errorMsg")).toString();
    } else {
        record.result = QStringLiteral("Y");
    }
    m_nextChange = index + 1;
    if (m_nextChange >= m_records.size()) {
        finishSave();
        return;
    }
    // The next package goes out only after this reply and a pause of requestSpacingMs, so there is
    // never more than one correction in flight.
    m_spacing->start();
}

void DeliveryInformationWidget::finishSave()
{
    m_saving = false;
    m_nextChange = -1;
    emit setDeliverInfomationPage();
    bool changeSucceeded = false;
    bool changeFailed = false;
    // The condition picks which of the two flags is set to true. Results Y, N, Y set both, which
    // leads to the mixed message below.
    for (const ModifyDelivery_t &record : qAsConst(m_records))
        (record.result == QLatin1String("Y") ? changeSucceeded : changeFailed) = true;
    if (changeSucceeded && changeFailed) {
        QStringList succeeded;
        QString failures;
        for (const ModifyDelivery_t &record : qAsConst(m_records)) {
            if (record.result == QLatin1String("Y"))
                succeeded << QString::number(record.number);
            else
                failures += QStringLiteral("包裹%1修改发货信息失败，%2；\n")
                                .arg(record.number)
                                .arg(record.errorMsg);
        }
        // With packages 1 and 3 taken and 2 refused, the first line names "1，3" and each refused
        // package adds its own line with its reason. Every line ends in a line break, so chop(1)
        // removes just the last one.
        QString text
            = QStringLiteral("包裹%1修改发货信息成功；\n").arg(succeeded.join(QStringLiteral("，")))
            + failures;
        text.chop(1);
        text = failureText(text);
        showTip(centredTipPoint(text), text, 1000, QCusToolTip::WARING_TYPE);
    } else if (changeSucceeded) {
        const QString text = QStringLiteral("修改发货信息成功");
        showTip(centredTipPoint(text), text, 1000, QCusToolTip::VALID_TYPE);
    } else {
        // When all packages failed, only the first one's reason is shown. A timeout appears
        // without the failure wording, because the server may still have taken the change.
        const QString reason = m_records.isEmpty() ? QString() : m_records.first().errorMsg;
        const QString text = failureText(
            reason == kSaveTimedOut ? reason : QStringLiteral("修改发货信息失败，%1").arg(reason));
        showTip(centredTipPoint(text), text, 1000, QCusToolTip::ERROR_TYPE);
    }
    // Collected over a chain of saves: if the first one succeeds and the follow-up is refused, the
    // order is still announced as changed at the end.
    m_savedSome = m_savedSome || changeSucceeded;
    // Has to be compared before startSave below, which overwrites m_sent with the new values.
    const bool changedSince = shownPackages() != m_sent;
    if (m_pressedAgain) {
        m_pressedAgain = false;
        // A press during the save leads to another one only if something differs from what was
        // sent. If startSave refuses, for instance because a waybill is now empty, the code
        // carries on and ends this save normally.
        if (changedSince && startSave())
            return;
    }
    // Reached only when no follow-up has started, so the page counts as saving without a gap
    // through the whole chain, and the announcement below goes out once at its end.
    setSaveInFlight(false);
    if (!m_savedSome)
        return;
    m_savedSome = false;
    emit TransactioApi::getInstance()->diliverData({m_orderCode});
    // A page with a refused package, or edited while the save was on its way, keeps its input.
    if (changeSucceeded && !changeFailed && !changedSince)
        QTimer::singleShot(refreshDelayMs, this, &TRBasicWidget::signalRefreshCurPage);
}
