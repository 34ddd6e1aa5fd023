/*
 * Shows the basic data of one order and lets the seller edit freight, remark and flag. setupUI
 * builds the page from the order JSON: header, table, then remark row, in that order because later
 * steps use what earlier ones set. Edits are compared with m_freightTotal and m_order, which hold
 * the saved state. A save sends up to two requests that share one SaveRun; dealinfoflag waits for
 * the answers, shows the result, updates the saved state and either starts a follow-up run or
 * hands over to finishSaves.
 */
#include "TradeBasicWidget.h"

#include "OrderJson.h"
#include "QCusToolTipTwo.h"
#include "QTDropDownButton.h"
#include "StrButton.h"
#include "trade/kit/DetailResources.h"

#include "app/CommonData.h"
#include "net/ServerHosts.h"
#include "net/Url.h"
#include "services/PluginOpener.h"
#include "telemetry/BurPointDataManager.h"
#include "trade/data/TransactioApi.h"
#include "widgets/QCusToolTip.h"
#include "widgets/controls/QClickLabel.h"
#include "widgets/tables/CustomTables.h"
#include "widgets/tables/QCustomTableWidget.h"

#include <QDateTime>
#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

using OrderJson::text;

namespace {
const char kPage[] = "JYSYNDD";
const char kModule[] = "DDXQ";
const char kTitle[] = "交易-三个月内订单";
const char kTimeFormat[] = "yyyy-MM-dd HH:mm:ss";

void report(const char *element)
{
    BurPointDataManager::getInstance()->clickReportData(QLatin1String(kPage),
                                                        QLatin1String(kModule),
                                                        QLatin1String(element),
                                                        QString::fromUtf8(kTitle),
                                                        QJsonObject());
}

// Rounds to two decimals, so 12.5 reads "12.50". The freight is compared as text, which makes this
// form part of the saved value: "12.5" and "12.50" count as different.
QString money(double value)
{
    return QString::number(value, 'f', 2);
}

// dealinfoflag takes "Y" as saved and "N" as refused. A missing flag reads as empty text and so
// falls on the failure side.
QString flagOf(const QJsonObject &reply)
{
    return text(reply, QStringLiteral("returnFlag"));
}

// The order's state outranks the line's: with 40 or 0 for the order, a line at 30 still reads
// 交易关闭. An unknown line status gives empty text. getTableInfoWidget compares the result with 等待支付
// to unlock the freight, so a change of that wording has to be made in both places.
QString lineStateText(int orderTotalStatus, int lineStatus)
{
    if (orderTotalStatus == 40 || orderTotalStatus == 0)
        return QStringLiteral("交易关闭");
    switch (lineStatus) {
    case 0:
        return QStringLiteral("订单取消");
    case 5:
        return QStringLiteral("等待支付");
    case 10:
        return QStringLiteral("待发货");
    case 15:
        return QStringLiteral("发货中");
    case 20:
        return QStringLiteral("已发货");
    case 30:
        return QStringLiteral("交易成功");
    default:
        return QString();
    }
}
} // namespace

// Makes an empty body and the freight edit; order data comes later. m_host keeps the widget passed
// in here as the one toasts are centred over, even if the page is later moved under another
// parent.
TradeBasicWidget::TradeBasicWidget(QWidget *parent)
    : TRBasicWidget(parent)
    , m_host(parent)
{
    DetailResources::ensureLoaded();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TradeBasicWidget"));
    resize(974, 575);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setWindowTitle(QStringLiteral("tradebasicwidget"));
    setStyleSheet(QStringLiteral(
        "QLineEdit{background:#F8F8F8;border:1px solid #DDDDDD;border-radius:4px;"
        "font-family:Microsoft YaHei;font-size:12px;color:#666666;line-height:12px;}"
        "QTextEdit{border:1px solid #DDDDDD;border-radius:4px;font-family:Microsoft YaHei;"
        "font-size:12px;color:#666666;line-height:12px;}"
        "QLabel{font-size:12px;color:#666666;line-height:12px;border:0px;}"));
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setLineWidth(1);
    scroll->setWidgetResizable(true);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setGeometry(0, 0, 974, 575);
    m_bodyLayout = new QVBoxLayout(contents);
    m_bodyLayout->setObjectName(QStringLiteral("bodylayout"));
    m_bodyLayout->setSpacing(20);
    m_bodyLayout->setContentsMargins(12, 20, 12, 20);
    scroll->setWidget(contents);
    outer->addWidget(scroll);

    m_freightEdit = new QLineEdit(this);
    m_freightEdit->setObjectName(QStringLiteral("freightEdit"));
    m_freightEdit->setStyleSheet(
        QStringLiteral("QLineEdit:disabled{background:transparent;border:none;font-size:12px;}"));
    m_freightEdit->setMaxLength(14);
    // Accepts an empty text, an amount from 1 up without leading zeros, or 0 followed by decimals,
    // with two decimals at most: "12", "12.5" and "0.50" pass, "007" and "1.234" cannot be typed.
    // The unit is put in with setText, which the validator does not block.
    m_freightEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(
            QStringLiteral("^(0\\.[0-9]{1,2}|[1-9][0-9]{0,}|[1-9][0-9]{0,}\\.[0-9]{1,2})?$")),
        m_freightEdit));
    m_freightEdit->installEventFilter(this);
}

// Content is built on the first call alone; a later call, even with another order, adds a click
// record and leaves the page as it is. Saving, restoring and drafting do nothing until the content
// exists, because they test m_remarkEdit, which getRemarkWidget creates.
void TradeBasicWidget::setupUI(const QJsonObject &order)
{
    if (!m_built) {
        m_built = true;
        m_order = order;
        addBasicInfoWidget();
    }
    report("JY02040001");
}

void TradeBasicWidget::initControl(const QJsonObject &order)
{
    m_order = order;
    addBasicInfoWidget();
}

QLabel *TradeBasicWidget::getLineWidget(const QString &title, const QString &value)
{
    auto *label = new QLabel(this);
    label->setMinimumWidth(240);
    label->setStyleSheet(QStringLiteral("font-size: 12px;color:#666666;"));
    label->setTextFormat(Qt::PlainText);
    label->setText(title + QStringLiteral("：") + value);
    return label;
}

// Puts the one freight edit, made in the constructor, into a titled row and locks it.
// getTableInfoWidget unlocks it when a line awaits payment, so this has to run before the table is
// built; the other way round the edit would end up locked.
QWidget *TradeBasicWidget::getTransportFee(const QString &title, const QString &value)
{
    auto *widget = new QWidget(this);
    widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new QLabel(title, widget));
    m_freightEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_freightEdit->setFixedSize(100, 30);
    m_freightEdit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_freightEdit->setEnabled(false);
    m_freightEdit->setText(value);
    row->addWidget(m_freightEdit);
    row->addStretch();
    return widget;
}

QFrame *TradeBasicWidget::getLineSpector(bool vertical)
{
    auto *line = new QFrame(this);
    line->setStyleSheet(QStringLiteral("color:#eeeeee;font-size:12px;"));
    line->setFrameShadow(QFrame::Plain);
    if (vertical) {
        line->setFrameShape(QFrame::VLine);
        line->setFixedWidth(1);
        line->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    } else {
        line->setFrameShape(QFrame::HLine);
        line->setFixedHeight(1);
        line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    return line;
}

QWidget *TradeBasicWidget::getTextEditWidget(const QString &title, const QString &content)
{
    auto *widget = new QWidget(this);
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *label = new QLabel(title + QStringLiteral("："), widget);
    label->setStyleSheet(QStringLiteral("font-size: 12px;color:#666666;"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *edit = new QTextEdit(widget);
    edit->setObjectName(QStringLiteral("buyerRemarkEdit"));
    edit->setStyleSheet(
        QStringLiteral("QTextEdit{border:none;background:#ffffff;font-size:12px;}"));
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setReadOnly(true);
    edit->setPlainText(content);
    row->addWidget(label);
    row->addWidget(edit);
    return widget;
}

// Stacks an amount over a link. The link carries no line data: openOutUrl works from m_code, so
// the links of two rows open the same page.
QWidget *
TradeBasicWidget::getUrlLabelWidget(QWidget *parent, const QString &content, const QString &link)
{
    auto *widget = new QWidget(parent);
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout(widget);
    column->setContentsMargins(2, 14, 2, 14);
    column->setSpacing(4);
    column->addStretch();
    auto *label = new QLabel(content, widget);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setProperty("title", true);
    label->setVisible(!content.isEmpty());
    auto *linkLabel = new QClickLabel(widget);
    linkLabel->setText(link);
    linkLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    linkLabel->setStyleSheet(QStringLiteral("color: #0066FF;font-size:12px;"));
    linkLabel->setFixedHeight(18);
    linkLabel->setCursor(Qt::PointingHandCursor);
    connect(linkLabel, &QClickLabel::clicked, this, &TradeBasicWidget::openOutUrl);
    column->addWidget(label);
    column->addWidget(linkLabel);
    column->addStretch();
    return widget;
}

// Makes a refund and a complaint link for one order line. Both carry the line number through
// tranText and deliver it in keyClicked, so the slots know which line was meant. An empty caption
// hides its button, which is how a line without refund or complaint gets an empty cell.
QWidget *TradeBasicWidget::returnStateWidget(QWidget *parent,
                                             const QString &refund,
                                             const QString &complaint,
                                             const QString &lineNumber)
{
    auto *widget = new QWidget(parent);
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(widget);
    row->setContentsMargins(2, 0, 0, 0);
    row->setSpacing(0);
    const auto button = [&](const QString &caption, void (TradeBasicWidget::*slot)(QString)) {
        auto *b = new StrButton(widget);
        b->setFlat(true);
        b->setText(caption);
        b->setStyleSheet(QStringLiteral("color: #0066FF;text-align: left;font-size:12px;"));
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        b->setCursor(Qt::PointingHandCursor);
        b->tranText(lineNumber);
        b->setVisible(!caption.isEmpty());
        connect(b, &StrButton::keyClicked, this, slot);
        row->addWidget(b);
        return b;
    };
    button(refund, &TradeBasicWidget::openReturnFlagUrl)
        ->setObjectName(QStringLiteral("refundButton"));
    button(complaint, &TradeBasicWidget::openComplainFlagUrl)
        ->setObjectName(QStringLiteral("complaintButton"));
    return widget;
}

void TradeBasicWidget::addBasicInfoWidget()
{
    const QJsonArray lines = m_order.value(QStringLiteral("orderDetail")).toArray();
    // A line without a readable transportFee adds 0. Fees of "5" and "3.5" give 8.5, stored as
    // "8.50".
    double freight = 0;
    for (const QJsonValue &line : lines)
        freight += OrderJson::number(line.toObject(), QStringLiteral("transportFee"));
    m_freightTotal = money(freight);
    m_freightBaseline = m_freightTotal;
    // The earliest delivery time of the lines, or blank once one line has no readable time: 10:00
    // and 09:00 give 09:00, and a third line with an empty time makes the field empty. An order
    // without lines leaves it blank too.
    QDateTime shipped;
    if (!lines.isEmpty()) {
        const auto timeOf = [](const QJsonValue &line) {
            return QDateTime::fromString(text(line.toObject(), QStringLiteral("deliveryTime")),
                                         QLatin1String(kTimeFormat));
        };
        shipped = timeOf(lines.first());
        for (const QJsonValue &line : lines) {
            const QDateTime time = timeOf(line);
            // An unreadable time counts as earlier than any valid one.
            if (!shipped.isValid())
                break;
            if (!time.isValid() || time < shipped)
                shipped = time;
        }
    }
    const QString received
        = money(OrderJson::amount(m_order, QStringLiteral("countMoney"))) + QStringLiteral("元");

    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(16);

    auto *orderBlock = new QVBoxLayout;
    orderBlock->setContentsMargins(0, 0, 0, 0);
    orderBlock->setSpacing(8);
    m_code = text(m_order, QStringLiteral("orderCode"));
    orderBlock->addWidget(getLineWidget(QStringLiteral("订单编号"), m_code));
    orderBlock->addWidget(
        getLineWidget(QStringLiteral("下单时间"), text(m_order, QStringLiteral("orderTime"))));
    orderBlock->addWidget(
        getLineWidget(QStringLiteral("付款时间"), text(m_order, QStringLiteral("orderSaleTime"))));
    orderBlock->addWidget(getLineWidget(
        QStringLiteral("发货时间"),
        shipped.isValid() ? shipped.toString(QLatin1String(kTimeFormat)) : QString()));
    header->addLayout(orderBlock);
    header->addWidget(getLineSpector(true));

    auto *buyerBlock = new QVBoxLayout;
    buyerBlock->setContentsMargins(0, 0, 0, 0);
    buyerBlock->setSpacing(8);
    auto *buyerRow = new QWidget(this);
    auto *buyerLayout = new QHBoxLayout(buyerRow);
    buyerLayout->setContentsMargins(0, 0, 0, 0);
    buyerLayout->setSpacing(20);
    auto *buyer = new QLabel(buyerRow);
    buyer->setStyleSheet(QStringLiteral("font-size: 12px;color:#666666;"));
    buyer->setTextFormat(Qt::PlainText);
    buyer->setText(QStringLiteral("买家") + QStringLiteral("：")
                   + text(m_order, QStringLiteral("userName")));
    buyerLayout->addWidget(buyer);
    buyerBlock->addWidget(buyerRow);
    buyerBlock->addWidget(getLineWidget(QStringLiteral("实收款(¥)"), received));
    buyerBlock->addWidget(
        getTransportFee(QStringLiteral("运费(¥)："),
                        QStringLiteral("%1 %2").arg(m_freightTotal, QStringLiteral("元"))));
    // Member number, buyer and account stay out of the log; the order and its year say enough.
    qDebug().noquote() << "TradeBasicWidget: order" << m_code << "lines" << lines.size() << "year"
                       << text(m_order, QStringLiteral("orderTime")).left(4);
    header->addLayout(buyerBlock);
    header->addWidget(getLineSpector(true));

    auto *invoiceBlock = new QVBoxLayout;
    invoiceBlock->setContentsMargins(0, 0, 0, 0);
    invoiceBlock->setSpacing(8);
    const QString need = text(m_order, QStringLiteral("needinvoiceflag"));
    invoiceBlock->addWidget(getLineWidget(QStringLiteral("是否开票"),
                                          need == QLatin1String("Y")       ? QStringLiteral("是")
                                              : need == QLatin1String("N") ? QStringLiteral("否")
                                                                           : QString()));
    // A code outside this map gives an empty text, so an unknown invoice type shows a blank value.
    static const QMap<QString, QString> invoiceTypes
        = {{QStringLiteral("01"), QStringLiteral("增值发票")},
           {QStringLiteral("02"), QStringLiteral("普通发票")},
           {QStringLiteral("04"), QStringLiteral("电子发票")}};
    invoiceBlock->addWidget(
        getLineWidget(QStringLiteral("发票类型"),
                      invoiceTypes.value(text(m_order, QStringLiteral("invoiceType")))));
    invoiceBlock->addWidget(
        getLineWidget(QStringLiteral("发票抬头"), text(m_order, QStringLiteral("invoiceHead"))));
    invoiceBlock->addWidget(getLineWidget(QStringLiteral("纳税人识别码"),
                                          text(m_order, QStringLiteral("vatTaxpayerNumber"))));
    header->addLayout(invoiceBlock);
    header->addWidget(getLineSpector(true));
    header->addWidget(getTextEditWidget(QStringLiteral("买家留言"),
                                        text(m_order, QStringLiteral("buyerOrdRemark"))));

    // Built after the header, which has already locked the freight edit that the table may unlock.
    // Until the remark row exists OnEditChanged returns at once, so filling the page marks nothing
    // as modified.
    QCustomTableWidget *table = getTableInfoWidget(m_order);
    m_bodyLayout->addLayout(header);
    m_bodyLayout->addWidget(getLineSpector(false));
    m_bodyLayout->addWidget(table);
    m_bodyLayout->addWidget(getRemarkWidget(m_order));
    m_bodyLayout->addStretch();
}

QCustomTableWidget *TradeBasicWidget::getTableInfoWidget(const QJsonObject &order)
{
    const QJsonArray lines = order.value(QStringLiteral("orderDetail")).toArray();
    const int n = lines.size();
    QCustomTableWidget *table = CustomTables::getNonumberTableWidget(this, n, 10);
    table->setObjectName(QStringLiteral("orderLinesTable"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFont(QFont(QStringLiteral("Microsoft YaHei"), 9));
    table->setProperty("border-left-first", true);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setAlternatingRowColors(true);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->setWordWrap(true);
    table->horizontalHeader()->setStretchLastSection(true);
    const QStringList headers = {QStringLiteral("序号"),
                                 QStringLiteral("商品名称"),
                                 QStringLiteral("Vesmor商品编码"),
                                 QStringLiteral("单价/数量"),
                                 QStringLiteral("税费 (元)"),
                                 QStringLiteral("数量"),
                                 QStringLiteral("优惠 (元)"),
                                 QStringLiteral("售后"),
                                 QStringLiteral("交易状态"),
                                 QStringLiteral("实收款")};
    table->setHorizontalHeaderLabels(headers);
    for (int column : {6, 9}) {
        if (QTableWidgetItem *item = table->horizontalHeaderItem(column))
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The last column is one merged cell that holds the order's totals. Without lines there is
    // nothing to merge, and the totals cell further down is left out by the same test.
    if (n > 0)
        table->setSpan(0, 9, n, 1);
    table->setColumnHidden(0, true);
    table->setColumnHidden(5, true);

    bool closedStatusOk = false;
    const int totalStatus = text(order, QStringLiteral("orderTotalStatus")).toInt(&closedStatusOk);
    bool donation = false;
    int height = 40;
    const QFontMetrics metrics(table->font());
    for (int row = 0; row < n; ++row) {
        const QJsonObject line = lines.at(row).toObject();
        const auto plain = [&](int column, const QString &value) {
            table->setItem(row, column, new QTableWidgetItem(value));
        };
        plain(0, QStringLiteral("%1").arg(row + 1, 2, 10, QLatin1Char('0')));
        const QString name = text(line, QStringLiteral("productName"));
        // Names of up to 50 characters stay whole; longer ones keep 47 and get three dots, 50 in
        // all. The plain cell offers the full name as a tooltip.
        const QString shortName = name.size() < 51 ? name : name.left(47) + QStringLiteral("...");
        // The tag list is split at dots and its parts are compared whole, so "02.01" counts as
        // tagged and "101" does not.
        const bool tagged = text(line, QStringLiteral("orderTagList"))
                                .split(QLatin1Char('.'))
                                .contains(QStringLiteral("01"));
        if (tagged) {
            auto *cell = new QWidget(table);
            cell->setStyleSheet(QStringLiteral("background:transparent;"));
            cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            auto *column = new QVBoxLayout(cell);
            column->setContentsMargins(2, 2, 2, 4);
            column->setSpacing(0);
            column->addStretch();
            auto *nameLabel = new QLabel(cell);
            nameLabel->setTextFormat(Qt::PlainText);
            nameLabel->setWordWrap(true);
            nameLabel->setFixedSize(190, 30);
            nameLabel->setText(shortName);
            auto *badge = new QLabel(cell);
            badge->setObjectName(QStringLiteral("tagBadge"));
            badge->setFixedSize(65, 16);
            badge->setPixmap(
                QPixmap(QStringLiteral(":/Resource/TradeManagerWindow/vesmorkalora.png")));
            column->addWidget(nameLabel);
            column->addWidget(badge);
            column->addStretch();
            table->setCellWidget(row, 1, cell);
            height += 70;
        } else {
            auto *item = new QTableWidgetItem(shortName);
            item->setToolTip(name);
            table->setItem(row, 1, item);
            // A plain name adds 20 for each full 290 pixels of its text width, on top of 40, with
            // 70 as the least. A width of 300 gives 60 and is raised to 70; 600 gives 2 * 20 + 40
            // = 80.
            height += qMax(70, (metrics.horizontalAdvance(shortName) / 290) * 20 + 40);
        }
        plain(2, text(line, QStringLiteral("productCode")));
        plain(3,
              money(OrderJson::number(line, QStringLiteral("unitPrice"))) + QStringLiteral("*")
                  + QString::number(OrderJson::number(line, QStringLiteral("saleNum")), 'f', 0));
        plain(4, money(OrderJson::number(line, QStringLiteral("itemTaxFare"))));
        plain(5, QString::number(OrderJson::number(line, QStringLiteral("saleNum")), 'f', 0));
        QWidget *discount
            = getUrlLabelWidget(table,
                                money(OrderJson::number(line, QStringLiteral("coupontotalMoney"))),
                                QStringLiteral("详情"));
        discount->setStyleSheet(QStringLiteral("background:transparent;"));
        table->setCellWidget(row, 6, discount);
        const int returnFlag = text(line, QStringLiteral("returnFlag")).toInt();
        const QString refund = returnFlag == 1 ? QStringLiteral("退款中")
            : returnFlag == 2                  ? QStringLiteral("退款成功")
            : returnFlag == 3                  ? QStringLiteral("退货成功")
                                               : QString();
        const QString complaint = text(line, QStringLiteral("complainFlag")).toInt() == 1
            ? QStringLiteral("买家已投诉")
            : QString();
        QWidget *afterSale = returnStateWidget(
            table, refund, complaint, text(line, QStringLiteral("orderLineNumber")));
        afterSale->setStyleSheet(QStringLiteral("background:transparent;"));
        table->setCellWidget(row, 7, afterSale);
        const int lineStatus = text(line, QStringLiteral("orderLineStatus")).toInt();
        // An order status that is missing or not a number is passed on as 0, which lineStateText
        // reads as 交易关闭, whatever the line says.
        const QString state = lineStateText(closedStatusOk ? totalStatus : 0, lineStatus);
        plain(8, state);
        // One line awaiting payment is enough to open the freight of the whole order. Several such
        // lines reach this connect again, and UniqueConnection keeps OnEditChanged from being
        // attached more than once.
        if (state == QStringLiteral("等待支付")) {
            m_freightEdit->setEnabled(true);
            m_freightEdit->setStyleSheet(QStringLiteral("background:#FFFFFF;font-size:12px;"));
            connect(m_freightEdit,
                    &QLineEdit::editingFinished,
                    this,
                    &TradeBasicWidget::OnEditChanged,
                    Qt::UniqueConnection);
        }
        if (tagged && state != QStringLiteral("等待支付"))
            donation = true;
    }
    if (n > 0) {
        auto *totals = new QWidget(table);
        totals->setObjectName(QStringLiteral("totalsCell"));
        totals->setStyleSheet(QStringLiteral("background:transparent;"));
        totals->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        auto *column = new QVBoxLayout(totals);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        column->addStretch();
        const auto label = [&](const QString &content, const QString &style, const char *name) {
            auto *l = new QLabel(content, totals);
            l->setObjectName(QLatin1String(name));
            l->setStyleSheet(style);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            column->addWidget(l);
            return l;
        };
        QLabel *amount = label(QStringLiteral("%1元").arg(
                                   money(OrderJson::amount(order, QStringLiteral("countMoney")))),
                               QStringLiteral("color:#ff0000;font-size:12px;"),
                               "totalAmountLabel");
        QFont red(QStringLiteral("Microsoft YaHei"), 12);
        red.setWeight(75);
        amount->setFont(red);
        label(QStringLiteral("运费：%1元").arg(m_freightTotal), QString(), "totalFreightLabel");
        label(QStringLiteral("VesmorKalora捐赠：%1元")
                  .arg(money(OrderJson::number(order, QStringLiteral("sumDonationAmt")))),
              QStringLiteral("color:#E97728;font-size:12px;"),
              "donationLabel")
            ->setVisible(donation);
        column->addStretch();
        table->setCellWidget(0, 9, totals);
    }
    table->setFixedHeight(height);
    return table;
}

// Builds the flag picker and the remark edit and wires them to the edit tracking. The saved remark
// is put in before the signals are connected, so loading it neither counts as an edit nor trims
// the text.
QWidget *TradeBasicWidget::getRemarkWidget(const QJsonObject &order)
{
    // Read in both directions: showFlag goes from flag to picture, onFlagPicked from picture back
    // to flag. Two flags must not share a picture, or the second one picked would come back as the
    // first.
    m_flagIcons
        = {{QStringLiteral("0"), QStringLiteral(":/Resource/TradeManagerWindow/gray.png")},
           {QStringLiteral("1"), QStringLiteral(":/Resource/TradeManagerWindow/red.png")},
           {QStringLiteral("2"), QStringLiteral(":/Resource/TradeManagerWindow/yellow.png")},
           {QStringLiteral("3"), QStringLiteral(":/Resource/TradeManagerWindow/green.png")},
           {QStringLiteral("4"), QStringLiteral(":/Resource/TradeManagerWindow/blue.png")},
           {QStringLiteral("5"), QStringLiteral(":/Resource/TradeManagerWindow/purple.png")}};
    auto *widget = new QWidget(this);
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *title = new QLabel(QStringLiteral("卖家备注："), widget);
    title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    title->setProperty("title", true);
    row->addWidget(title);

    auto *frame = new QFrame(widget);
    frame->setFixedWidth(40);
    frame->setStyleSheet(
        QStringLiteral("background: #FFFFFF;border: 1px solid #DDDDDD;border-radius: 4px;"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(0);
    m_flagLabel = new QLabel(frame);
    m_flagLabel->setObjectName(QStringLiteral("flagLabel"));
    m_flagLabel->setStyleSheet(QStringLiteral("border: 0px solid #DDDDDD"));
    m_flagLabel->setAlignment(Qt::AlignCenter);
    m_flagLabel->installEventFilter(this);
    m_flagButton = new QTDropDownButton(QString(), frame);
    m_flagButton->setObjectName(QStringLiteral("flagButton"));
    for (const char *flag : {"1", "2", "3", "4", "5"})
        m_flagButton->addItem(m_flagIcons.value(QLatin1String(flag)));
    frameLayout->addWidget(m_flagLabel);
    frameLayout->addWidget(m_flagButton);
    row->addWidget(frame);

    m_remarkEdit = new QTextEdit(widget);
    m_remarkEdit->setObjectName(QStringLiteral("remarkEdit"));
    m_remarkEdit->setFixedHeight(58);
    m_remarkEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_remarkEdit->setStyleSheet(QStringLiteral("background: #FFFFFF;font-size:12px;"));
    m_remarkEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_remarkEdit->setEnabled(true);
    m_remarkEdit->setAcceptRichText(false);
    m_remarkEdit->document()->setMaximumBlockCount(remarkLimit);
    if (order.contains(QStringLiteral("sellerOrdRemark")))
        m_remarkEdit->setPlainText(text(order, QStringLiteral("sellerOrdRemark")));
    row->addWidget(m_remarkEdit);

    // Runs before textChanged for the same edit, so slotTextChanged finds the place and length of
    // the text that just came in.
    connect(m_remarkEdit->document(),
            &QTextDocument::contentsChange,
            this,
            [this](int position, int, int added) {
                m_insertedAt = position;
                m_insertedCount = added;
            });
    connect(m_remarkEdit, &QTextEdit::textChanged, this, &TradeBasicWidget::OnEditChanged);
    connect(m_remarkEdit, &QTextEdit::textChanged, this, &TradeBasicWidget::slotTextChanged);
    // Slots run in the order they were connected. onFlagPicked has to set m_currentFlag before
    // OnEditChanged compares it, or a pick would be measured by the previous flag.
    connect(m_flagButton, &QTDropDownButton::pixmapFlag, this, &TradeBasicWidget::onFlagPicked);
    connect(m_flagButton, &QTDropDownButton::pixmapFlag, this, &TradeBasicWidget::OnEditChanged);

    m_currentFlag = text(order, QStringLiteral("colorMarkFlags"));
    m_flagLabel->setPixmap(QPixmap(m_flagIcons.value(QStringLiteral("1"))));
    if (order.contains(QStringLiteral("colorMarkFlags")))
        showFlag(m_currentFlag);
    m_flagButton->show();
    return widget;
}

void TradeBasicWidget::showFlag(const QString &flag)
{
    const QString path = m_flagIcons.value(flag);
    m_flagLabel->setPixmap(path.isEmpty() ? QPixmap() : QPixmap(path));
}

void TradeBasicWidget::onFlagPicked(const QString &path)
{
    m_flagLabel->setPixmap(QPixmap(path));
    m_currentFlag.clear();
    for (auto it = m_flagIcons.cbegin(); it != m_flagIcons.cend(); ++it) {
        if (it.value() == path) {
            m_currentFlag = it.key();
            break;
        }
    }
}

void TradeBasicWidget::onLabelClicked()
{
    emit m_flagButton->clicked(false);
}

// Gives the bare amount: "8.50 元" becomes "8.50", and a text without the unit comes back
// unchanged. Comparing, sending and drafting go through here, so that the unit makes no difference
// to them.
QString TradeBasicWidget::freightText() const
{
    const QString value = m_freightEdit->text();
    const int unit = value.indexOf(QStringLiteral(" 元"));
    return unit < 0 ? value : value.left(unit);
}

bool TradeBasicWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_freightEdit) {
        if (event->type() == QEvent::FocusIn) {
            m_freightEdit->setText(freightText());
        } else if (event->type() == QEvent::FocusOut) {
            if (!m_freightEdit->text().isEmpty())
                m_freightEdit->setText(money(m_freightEdit->text().toDouble())
                                       + QStringLiteral(" 元"));
        }
    } else if (watched == m_flagLabel && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && m_flagButton)
            m_flagButton->menushow(m_flagButton->mapFromGlobal(m_flagLabel->mapToGlobal(QPoint())));
    }
    return TRBasicWidget::eventFilter(watched, event);
}

// Works the modified flag out anew instead of just setting it, so typing a value back to what was
// saved clears it again. Remark and flag are compared with m_order, the freight with
// m_freightTotal.
void TradeBasicWidget::OnEditChanged()
{
    if (!m_remarkEdit)
        return;
    m_modified = freightText() != m_freightTotal
        || m_remarkEdit->toPlainText() != text(m_order, QStringLiteral("sellerOrdRemark"))
        || text(m_order, QStringLiteral("colorMarkFlags")) != m_currentFlag;
}

// Trims an insertion that takes the remark past remarkLimit. If 20 characters pasted at position
// 10 leave the text 5 too long, end is 30 and positions 25 to 29 go. A saved remark that was too
// long on arrival stays, and a plain deletion from it inserts nothing, so cut is 0.
void TradeBasicWidget::slotTextChanged()
{
    const int length = m_remarkEdit->toPlainText().size();
    if (length <= remarkLimit)
        return;
    // Only what was just typed or pasted goes; text that was there before stays whole.
    const int cut = qMin(length - remarkLimit, m_insertedCount);
    if (cut <= 0)
        return;
    // Held in a local because the removal below runs this slot again and overwrites m_insertedAt
    // and m_insertedCount.
    const int end = m_insertedAt + m_insertedCount;
    QTextCursor cursor(m_remarkEdit->document());
    cursor.setPosition(end - cut);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    QTextCursor caret = m_remarkEdit->textCursor();
    caret.setPosition(end - cut);
    m_remarkEdit->setTextCursor(caret);
}

// Starts a run when none is under way. Presses during a run are folded into m_pressedAgain, so
// five of them lead to one follow-up run, started by dealinfoflag. The click is recorded in both
// cases.
void TradeBasicWidget::saveModifyData()
{
    report("JY02040006");
    if (!m_remarkEdit)
        return;
    // Two saves of a kind in flight could reach the server in either order: a press while one
    // is unanswered sends what the page shows once the answer came.
    if (m_saving) {
        m_pressedAgain = true;
        return;
    }
    startSave(nullptr);
}

// While a save runs the page still differs from m_order, although those values are already on
// their way. The comparison is therefore with what was sent, so that what changed since then
// counts as unsent.
bool TradeBasicWidget::hasUnsentEdits() const
{
    if (!m_saving)
        return m_modified;
    return m_remarkEdit
        && (freightText() != m_sentFee || m_remarkEdit->toPlainText() != m_sentRemark
            || m_currentFlag != m_sentFlag);
}

// Sends what differs from the saved state, freight in one request and remark with flag in another,
// and returns whether at least one went out. previous is null for a fresh press and the finished
// run for a follow-up. With nothing changed, or when neither request could be sent, it returns
// false and leaves the page's edits as they are.
bool TradeBasicWidget::startSave(const SaveRun *previous)
{
    TransactioApi *api = TransactioApi::getInstance();
    // Shared by both reply handlers, so the run lives until the later of the two is done with it.
    // The screen values are frozen here because the page can be edited while answers are pending;
    // dealinfoflag records these as saved, not what is shown by then.
    auto run = std::make_shared<SaveRun>();
    run->screenFee = freightText();
    run->screenRemark = m_remarkEdit->toPlainText();
    run->screenFlag = m_currentFlag;
    const QString &fee = run->screenFee;
    // An accepted fee already equals m_freightBaseline by now, so this matters after a failure: a
    // follow-up run does not repeat the same fee by itself. A fresh press has no previous run and
    // sends it again.
    const bool feeResent = previous && previous->freightAsked && previous->screenFee == fee;
    if (fee != m_freightBaseline && !feeResent) {
        run->freightAsked
            = api->call(modify_unpaid_freight,
                        {{QStringLiteral("orderId"), text(m_order, QStringLiteral("orderCode"))},
                         {QStringLiteral("transportFee"), fee}},
                        this,
                        [this, run](int error, const QJsonObject &reply) {
                            run->freightAnswered = true;
                            run->freightUnanswered = error == TransactioApi::NoAnswer;
                            run->freightReply = reply;
                            dealinfoflag(*run);
                        });
        if (!run->freightAsked)
            qDebug() << "发送保存运费信息失败";
    }
    const QString &remark = run->screenRemark;
    // Remark and flag travel in one request, so a repeat is recognised when both are the same as
    // before; a new flag with the old text is sent.
    const bool remarkResent = previous && previous->remarkAsked && previous->screenRemark == remark
        && previous->screenFlag == m_currentFlag;
    if ((m_currentFlag != text(m_order, QStringLiteral("colorMarkFlags"))
         || remark != text(m_order, QStringLiteral("sellerOrdRemark")))
        && !remarkResent) {
        QMap<QString, QString> params;
        params.insert(QStringLiteral("orderCode"), text(m_order, QStringLiteral("orderCode")));
        params.insert(QStringLiteral("flag"), m_currentFlag);
        params.insert(QStringLiteral("content"), remark);
        run->remarkAsked = api->call(
            modify_trade_mem, params, this, [this, run](int error, const QJsonObject &reply) {
                run->remarkAnswered = true;
                run->remarkUnanswered = error == TransactioApi::NoAnswer;
                run->remarkReply = reply;
                dealinfoflag(*run);
            });
        if (!run->remarkAsked)
            qDebug() << "发送保存卖家备注信息失败";
    }
    // m_saving covers this one run, the in-flight flag the chain of runs. In a follow-up that flag
    // is still set, so setSaveInFlight returns without a second signal.
    m_saving = run->freightAsked || run->remarkAsked;
    if (m_saving) {
        m_sentFee = run->screenFee;
        m_sentRemark = run->screenRemark;
        m_sentFlag = run->screenFlag;
        setSaveInFlight(true);
    }
    return m_saving;
}

// A point in screen coordinates that centres a toast of this width over the host, 60 below its
// top. A host 974 wide and a toast of 200 give x = 486 - 100 = 386. Without a host the page itself
// is taken.
QPoint TradeBasicWidget::toastPoint(int toastWidth) const
{
    QWidget *host = m_host ? m_host : const_cast<TradeBasicWidget *>(this);
    const int x = (host->width() - 1) / 2 - toastWidth / 2;
    return host->mapToGlobal(QPoint(x, 60));
}

void TradeBasicWidget::showToast(bool ok, const QString &message)
{
    QCusToolTip *tip = QCusToolTip::getInstance();
    const QPoint at = toastPoint(tip->getLabeltextWidth());
    tip->setIconLabel(ok ? QCusToolTip::VALID_TYPE : QCusToolTip::ERROR_TYPE);
    tip->setText(message);
    tip->setShowText(at, 1000);
}

// The icons decide how long the toast stays: with an error in either row QCusToolTipTwo raises the
// 1000 ms to at least QCusToolTip::FailureMs. So setIconLabel has to come before setShowText.
void TradeBasicWidget::showPairToast(bool freightOk,
                                     const QString &freightMessage,
                                     bool remarkOk,
                                     const QString &remarkMessage)
{
    QCusToolTipTwo *tip = QCusToolTipTwo::getInstance();
    const QPoint at = toastPoint(tip->getLabeltextWidth());
    tip->setIconLabel(freightOk ? QCusToolTipTwo::VALID_TYPE : QCusToolTipTwo::ERROR_TYPE,
                      remarkOk ? QCusToolTipTwo::VALID_TYPE : QCusToolTipTwo::ERROR_TYPE);
    tip->setText(freightMessage, remarkMessage);
    tip->setShowText(at, 1000);
}

// Called by each reply. When two are due, the first returns here and the second does the work for
// both, so one run gives one toast; a request that was not sent does not hold the run up. After
// the toast it stores what was accepted, then starts a waiting follow-up run or ends the chain.
void TradeBasicWidget::dealinfoflag(const SaveRun &run)
{
    if ((run.freightAsked && !run.freightAnswered) || (run.remarkAsked && !run.remarkAnswered))
        return;
    // The server's refusal ("N") is said in its own words; any other answer (a server error,
    // an empty or unreadable reply) is a failed save all the same, with its reason. Two lines
    // each name their save.
    const auto failure
        = [](const QString &refused, const QJsonObject &reply, bool unanswered, bool pair) {
              // No answer within the time limit: the typed values stay for another try.
              const QString timedOut = QStringLiteral("保存超时，请稍后重试");
              if (unanswered)
                  return pair ? refused + QStringLiteral(",") + timedOut : timedOut;
              const QString message = text(reply, QStringLiteral("errorMsg"));
              if (pair)
                  return refused + QStringLiteral(",") + message;
              // Without the "N" the wording is the general 保存失败. A reason follows after a comma if
              // the reply has one, so an empty reply gives 保存失败 alone.
              const QString base
                  = flagOf(reply) == QLatin1String("N") ? refused : QStringLiteral("保存失败");
              return message.isEmpty() ? base : base + QStringLiteral(",") + message;
          };
    const bool freightOk = run.freightAsked && flagOf(run.freightReply) == QLatin1String("Y");
    const bool remarkOk = run.remarkAsked && flagOf(run.remarkReply) == QLatin1String("Y");
    const QString freightFail = QStringLiteral("修改运费失败");
    const QString remarkFail = QStringLiteral("修改卖家备注失败");
    if (!(run.freightAsked && run.remarkAsked)) {
        const bool ok = run.freightAsked ? freightOk : remarkOk;
        QString message;
        if (run.freightAsked)
            message = ok ? QStringLiteral("修改运费成功")
                         : failure(freightFail, run.freightReply, run.freightUnanswered, false);
        else
            message = ok ? QStringLiteral("修改卖家备注成功")
                         : failure(remarkFail, run.remarkReply, run.remarkUnanswered, false);
        showToast(ok, ok ? message : failureText(message));
    } else {
        const QString freightMessage = freightOk
            ? QStringLiteral("修改运费成功")
            : failure(freightFail, run.freightReply, run.freightUnanswered, true);
        const QString remarkMessage = remarkOk
            ? QStringLiteral("修改卖家备注成功")
            : failure(remarkFail, run.remarkReply, run.remarkUnanswered, true);
        showPairToast(freightOk,
                      freightOk ? freightMessage : failureText(freightMessage),
                      remarkOk,
                      remarkOk ? remarkMessage : failureText(remarkMessage));
    }
    // What the server took is what the page now counts as saved.
    if (freightOk) {
        m_freightBaseline = run.screenFee;
        m_freightTotal = run.screenFee;
    }
    // Writing into m_order moves the saved state that OnEditChanged, restoreData and draft work
    // from. The values are those of the run, since the page may show newer text.
    if (remarkOk) {
        m_order.insert(QStringLiteral("sellerOrdRemark"), run.screenRemark);
        m_order.insert(QStringLiteral("colorMarkFlags"), run.screenFlag);
    }
    // Adds up over follow-up runs: if the first run saved the freight and the second failed,
    // finishSaves still announces the change.
    m_savedSome = m_savedSome || freightOk || remarkOk;
    m_saving = false;
    // The press is used up before the next run starts, so it leads to one run. If that run sends
    // something, the in-flight flag stays on and its own replies end the chain; if not, the chain
    // ends here with this run as the last.
    if (m_pressedAgain) {
        m_pressedAgain = false;
        if (startSave(&run))
            return;
    }
    // Taken back before finishSaves asks for the reload, since the window loads nothing over a
    // page with a save in flight.
    setSaveInFlight(false);
    finishSaves(run);
}

// Ends a chain of runs. If nothing was accepted the page keeps its texts and m_modified for
// another try. Otherwise the order code is announced through diliverData, and a reload is asked
// for unless the page was edited after the last run read it.
void TradeBasicWidget::finishSaves(const SaveRun &last)
{
    if (!m_savedSome)
        return;
    m_savedSome = false;
    emit TransactioApi::getInstance()->diliverData({text(m_order, QStringLiteral("orderCode"))});
    // Typed while the save was on its way: kept, unsaved, rather than replaced by the reload.
    if (freightText() != last.screenFee || m_remarkEdit->toPlainText() != last.screenRemark
        || m_currentFlag != last.screenFlag) {
        OnEditChanged();
        return;
    }
    m_modified = false;
    emit signalRefreshCurPage();
}

// Puts the saved freight, remark and flag back. m_modified is cleared last, because setPlainText
// can fire OnEditChanged while the freight and the flag still hold the dropped edits.
void TradeBasicWidget::restoreData()
{
    if (!m_remarkEdit)
        return;
    m_remarkEdit->setPlainText(text(m_order, QStringLiteral("sellerOrdRemark")));
    m_freightEdit->setText(m_freightTotal + QStringLiteral(" 元"));
    disconnect(m_flagButton, &QTDropDownButton::pixmapFlag, this, &TradeBasicWidget::OnEditChanged);
    m_currentFlag = text(m_order, QStringLiteral("colorMarkFlags"));
    showFlag(m_currentFlag);
    // Connecting again puts OnEditChanged back behind onFlagPicked, the order that getRemarkWidget
    // set up.
    connect(m_flagButton, &QTDropDownButton::pixmapFlag, this, &TradeBasicWidget::OnEditChanged);
    m_modified = false;
}

// Makes the same three comparisons as OnEditChanged but reads the page directly. When one value
// differs the three are kept together; a page equal to the saved state gives an empty object,
// which applyDraft ignores.
QJsonObject TradeBasicWidget::draft() const
{
    if (!m_remarkEdit)
        return QJsonObject();
    const QString fee = freightText();
    const QString remark = m_remarkEdit->toPlainText();
    if (fee == m_freightTotal && remark == text(m_order, QStringLiteral("sellerOrdRemark"))
        && m_currentFlag == text(m_order, QStringLiteral("colorMarkFlags")))
        return QJsonObject();
    return {{QStringLiteral("fee"), fee},
            {QStringLiteral("remark"), remark},
            {QStringLiteral("flag"), m_currentFlag}};
}

// Expects the keys written by draft. A fee equal to the saved one leaves the edit alone; another
// gets its unit back, "9.00" as "9.00 元", and an emptied freight stays empty. The closing
// OnEditChanged is needed because setting the freight and showing the flag do not call it; a draft
// that matches the order leaves the page unmodified.
void TradeBasicWidget::applyDraft(const QJsonObject &draft)
{
    if (!m_remarkEdit || draft.isEmpty())
        return;
    const QString fee = draft.value(QStringLiteral("fee")).toString();
    if (fee != m_freightTotal)
        m_freightEdit->setText(fee.isEmpty() ? fee : fee + QStringLiteral(" 元"));
    m_remarkEdit->setPlainText(draft.value(QStringLiteral("remark")).toString());
    m_currentFlag = draft.value(QStringLiteral("flag")).toString();
    showFlag(m_currentFlag);
    OnEditChanged();
}

// Asks for the after-sale page of one order line and opens it when the answer comes. type is "1"
// for the refund link and "2" for the complaint link.
void TradeBasicWidget::askAfterSale(const QString &lineNumber, const QString &type)
{
    // A failed query opens nothing and says nothing.
    TransactioApi::getInstance()->call(
        single_refund,
        {{QStringLiteral("omsItemNo"), lineNumber}, {QStringLiteral("type"), type}},
        this,
        [](int error, const QJsonObject &reply) {
            if (error != 0)
                return;
            // A reply without the address gives an empty URL. The address comes from outside the
            // program, so it has to count as a platform page before it is opened.
            const QUrl url(text(reply.value(QStringLiteral("QuerySingleRefund")).toObject(),
                                QStringLiteral("returnUrl")));
            if (!ServerHosts::isPlatformPage(url)) {
                qDebug() << "TradeBasicWidget: after-sale link refused, not a platform page";
                return;
            }
            PluginOpener::openUrl(QStringLiteral("查看售后详细"), url.toString());
        });
}

void TradeBasicWidget::openReturnFlagUrl(QString LineNumber)
{
    askAfterSale(LineNumber, QStringLiteral("1"));
}

void TradeBasicWidget::openComplainFlagUrl(QString LineNumber)
{
    askAfterSale(LineNumber, QStringLiteral("2"));
}

// The discount page belongs to the order, not to a line. m_code is set while the header is built,
// before there is a link to click.
void TradeBasicWidget::openOutUrl()
{
    PluginOpener::openUrl(QStringLiteral("查看优惠详情"), Url::PrivilegeOrderDetail(m_code));
}
