/*
 * Builds the whole form once in the constructor and fills it with packages on the first setupUI()
 * call. That call takes the packages from m_tradeInfoWidget, sorts them and stores the first line
 * of each non-empty package in m_firstLines under the index of its tab. A tab click arrives in
 * onSignalBtnclicked(), which clears the old track, fills the courier box from the stored line and
 * lets buildTrack() add the steps. m_shown keeps the last index, so updateTradeDynaticItem() can
 * draw the same tab again.
 */
#include "TradeLogisticsDynamicWidget.h"

#include "TitleTabAnimationWidget.h"
#include "TradeDynaticItem.h"
#include "TradeInfoWidget.h"
#include "trade/kit/DetailResources.h"

#include "telemetry/BurPointDataManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

TradeLogisticsDynamicWidget::TradeLogisticsDynamicWidget(QWidget *parent)
    : TRBasicWidget(parent)
{
    DetailResources::ensureLoaded();
    buildForm();
}

TradeLogisticsDynamicWidget::~TradeLogisticsDynamicWidget() = default;

void TradeLogisticsDynamicWidget::buildForm()
{
    setObjectName(QStringLiteral("TradeLogisticsDynamicWidget"));
    resize(835, 365);
    // The [border=true] and [title="titlewidget"] selectors match dynamic properties set further
    // down with setProperty(). A new framed box or caption needs the matching property, or it gets
    // only the general label style.
    setStyleSheet(QStringLiteral(
        "QWidget[border=true]{background:#FFFFFF;border:1px solid #eeeeee;border-radius:4px;}"
        "QLabel{font-size:12px;color:#666666;}"
        "QLabel[title=\"titlewidget\"]{font-size:12px;font-weight:bold;color:#666666;"
        "background:#F8F8F8;padding-left:8px;border-top-left-radius:4px;"
        "border-top-right-radius:4px;}"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Created without a parent because scroll->setWidget() takes ownership of it.
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_widgetLayout = new QVBoxLayout(contents);
    m_widgetLayout->setObjectName(QStringLiteral("widgetLayout"));
    m_widgetLayout->setSpacing(16);
    m_widgetLayout->setContentsMargins(12, 0, 12, 20);
    scroll->setWidget(contents);
    outer->addWidget(scroll);

    m_title = new TitleTabAnimationWidget(contents);
    m_title->setObjectName(QStringLiteral("titleWidget"));
    m_title->setFixedHeight(48);
    m_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_title->setStyleSheet(QStringLiteral("QPushButton{\n\tbackground-color: transparent;\n"
                                          "\tborder:none;\n\tfont-size: 14px;\n"
                                          "\tcolor: #666666;\n}"));
    m_widgetLayout->addWidget(m_title);

    m_body = new QWidget(contents);
    m_body->setObjectName(QStringLiteral("bodyWidget"));
    m_body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *bodyLayout = new QHBoxLayout(m_body);
    bodyLayout->setSpacing(16);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_widgetLayout->addWidget(m_body);

    const auto titled = [](QWidget *parent, const QString &caption, const char *name) {
        auto *label = new QLabel(caption, parent);
        if (name)
            label->setObjectName(QLatin1String(name));
        label->setFixedHeight(36);
        label->setProperty("title", QStringLiteral("titlewidget"));
        return label;
    };

    auto *leftColumn = new QVBoxLayout;
    auto *express = new QWidget(m_body);
    express->setObjectName(QStringLiteral("expressInformationWidget"));
    express->setProperty("border", true);
    // The fixed height has to hold the caption and three rows: 158 - 2 (outer margins) - 36
    // (caption) leaves 120; less 24 for the body's margins and 24 for two gaps, 72 remain for the
    // rows, 28 of them for the number field. A fourth row needs a taller box.
    express->setFixedSize(263, 158);
    auto *expressLayout = new QVBoxLayout(express);
    expressLayout->setSpacing(0);
    // The 1px margin leaves room for the frame drawn by the style sheet; with 0 the grey caption
    // would cover the border.
    expressLayout->setContentsMargins(1, 1, 1, 1);
    expressLayout->addWidget(titled(express, QStringLiteral("快递信息"), nullptr));
    auto *expressBody = new QVBoxLayout;
    expressBody->setSpacing(12);
    expressBody->setContentsMargins(12, 12, 12, 12);
    // Returns the caption label rather than the value, because onSignalBtnclicked() rewords
    // captions when a package has no courier.
    const auto row = [&](const QString &caption, const char *captionName, QWidget *value) {
        auto *line = new QHBoxLayout;
        auto *label = new QLabel(caption, express);
        label->setObjectName(QLatin1String(captionName));
        line->addWidget(label);
        line->addWidget(value);
        line->addStretch();
        expressBody->addLayout(line);
        return label;
    };
    m_method = new QLabel(express);
    m_method->setObjectName(QStringLiteral("deliverymethodLabel"));
    // QLabel detects rich text by itself; plain format shows markup characters in the data as they
    // are.
    m_method->setTextFormat(Qt::PlainText);
    m_company = new QLabel(express);
    m_company->setObjectName(QStringLiteral("expComLabel"));
    m_company->setTextFormat(Qt::PlainText);
    m_number = new QLineEdit(express);
    m_number->setObjectName(QStringLiteral("numEdit"));
    // A read-only line edit instead of a label lets the user select and copy the number.
    m_number->setReadOnly(true);
    m_number->setFixedSize(160, 28);
    m_number->setStyleSheet(QStringLiteral("QLineEdit{\n\tbackground: #FFFFFF;\n\tborder: none;\n"
                                           "\tborder-radius: 4px;\n\tfont-size: 12px;\n"
                                           "\tcolor: #666666;\n}"));
    m_methodCaption = row(QStringLiteral("发货方式："), "label_3", m_method);
    m_companyCaption = row(QStringLiteral("快递公司："), "label_5", m_company);
    m_numberCaption = row(QStringLiteral("   运单号："), "label_7", m_number);
    expressLayout->addLayout(expressBody);
    leftColumn->addWidget(express);
    leftColumn->addStretch();
    bodyLayout->addLayout(leftColumn);

    auto *dynamic = new QWidget(m_body);
    dynamic->setObjectName(QStringLiteral("logisticsDynamicWidget"));
    dynamic->setProperty("border", true);
    // With the 263px courier box, the 16px gap and 12px on both sides, the contents need at least
    // 760 + 263 + 16 + 24 = 1063px; a narrower page scrolls sideways.
    dynamic->setMinimumWidth(760);
    dynamic->setMaximumWidth(950);
    auto *dynamicLayout = new QVBoxLayout(dynamic);
    dynamicLayout->setSpacing(0);
    dynamicLayout->setContentsMargins(1, 1, 1, 1);
    dynamicLayout->addWidget(titled(dynamic, QStringLiteral("物流动态"), "label_2"));
    auto *inner = new QWidget(dynamic);
    inner->setObjectName(QStringLiteral("widget_3"));
    auto *dynaLayout = new QVBoxLayout(inner);
    dynaLayout->setObjectName(QStringLiteral("dynaLayout"));
    dynaLayout->setSpacing(12);
    dynaLayout->setContentsMargins(12, 12, 12, 12);
    auto *notice = new QWidget(inner);
    notice->setObjectName(QStringLiteral("widget_5"));
    notice->setFixedHeight(32);
    notice->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the border off the label inside, which a bare QWidget rule would also
    // reach.
    notice->setStyleSheet(QStringLiteral("QWidget#widget_5{\n\tbackground: #FFF6E6;\n\tborder: 1px "
                                         "solid #FFEECC;\n\tborder-radius: 4px;\n}"));
    auto *noticeLayout = new QHBoxLayout(notice);
    noticeLayout->setContentsMargins(8, 0, 0, 0);
    auto *noticeLabel = new QLabel(QStringLiteral("以下部分信息来自于第三方"), notice);
    noticeLabel->setObjectName(QStringLiteral("label_4"));
    noticeLabel->setStyleSheet(
        QStringLiteral("background:transparent;padding-left:20px;background-image:url(:/Resource/"
                       "TradeManagerWindow/hint.png);background-position:left center;"
                       "background-repeat:no-repeat;"));
    noticeLayout->addWidget(noticeLabel);
    dynaLayout->addWidget(notice);
    auto *track = new QWidget(inner);
    track->setObjectName(QStringLiteral("dynaticWidget"));
    // Holds just the track rows and a closing stretch, since onSignalBtnclicked() empties it
    // completely on each tab change.
    m_dynaticLayout = new QVBoxLayout(track);
    m_dynaticLayout->setObjectName(QStringLiteral("dynaticLayout"));
    m_dynaticLayout->setSpacing(12);
    m_dynaticLayout->setContentsMargins(0, 0, 0, 0);
    dynaLayout->addWidget(track);
    dynamicLayout->addWidget(inner);
    bodyLayout->addWidget(dynamic);
    bodyLayout->addStretch();
}

// Packages are read on the first call only; later calls do nothing but report the page view. The
// order argument is not used, so m_tradeInfoWidget has to be set before the first call for
// packages to appear.
void TradeLogisticsDynamicWidget::setupUI(const QJsonObject &order)
{
    Q_UNUSED(order)
    if (!m_built) {
        m_built = true;
        // Connected before addModuleBtn(), so a signal emitted while the buttons are being added
        // already reaches the slot, by then with m_firstLines filled.
        connect(m_title,
                &TitleTabAnimationWidget::signalBtnclicked,
                this,
                &TradeLogisticsDynamicWidget::onSignalBtnclicked,
                Qt::DirectConnection);
        QList<DeliveryKey_t> packages;
        if (m_tradeInfoWidget)
            m_tradeInfoWidget->getDeliveryInfoData(packages);
        // Sorting comes before numbering, so the package numbers follow the order given by
        // compareDeliveryTime.
        std::sort(packages.begin(), packages.end(), compareDeliveryTime);
        QStringList titles;
        for (const DeliveryKey_t &package : qAsConst(packages)) {
            if (package.lines.isEmpty())
                continue;
            // titles.size() is read before the append, so the key equals the tab index. Empty
            // packages use up no number: of three packages with the second empty, the first gets
            // key 0 and "包裹1", the third key 1 and "包裹2".
            m_firstLines.insert(titles.size(), package.lines.first());
            titles.append(QStringLiteral("包裹%1").arg(titles.size() + 1));
        }
        if (!titles.isEmpty()) {
            m_title->addModuleBtn(titles);
        } else {
            // Without margins the placeholder fills the area that the hidden title and body leave
            // free.
            m_widgetLayout->setContentsMargins(0, 0, 0, 0);
            m_title->hide();
            m_body->hide();
            auto *empty = new QLabel(QStringLiteral("暂无物流数据"), this);
            empty->setObjectName(QStringLiteral("noLogisticsLabel"));
            empty->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            empty->setAlignment(Qt::AlignCenter);
            // Adding the label to this layout moves it from the page to the scroll contents as its
            // parent.
            m_widgetLayout->addWidget(empty);
        }
    }
    BurPointDataManager::getInstance()->clickReportData(QStringLiteral("JYSYNDD"),
                                                        QStringLiteral("DDXQ"),
                                                        QStringLiteral("JY02040004"),
                                                        QStringLiteral("交易-三个月内订单"),
                                                        QJsonObject());
}

// Does nothing until setupUI() has run. Before any tab click m_shown is 0, so the first package is
// drawn.
void TradeLogisticsDynamicWidget::updateTradeDynaticItem()
{
    if (m_built)
        onSignalBtnclicked(m_shown);
}

void TradeLogisticsDynamicWidget::onSignalBtnclicked(int indexId)
{
    // takeAt() only detaches an item, so the widget and the item are deleted separately. The
    // closing stretch has no widget; deleting its null pointer does nothing.
    while (QLayoutItem *item = m_dynaticLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_shown = indexId;
    const bool hasLine = m_firstLines.contains(indexId);
    // An unknown index yields a default-constructed line, and hasLine tells buildTrack() that it
    // stands for no package.
    const DeliveryInfo_t line = m_firstLines.value(indexId);
    // Must be set before buildTrack(), which looks up the tracking record by m_expressNo.
    m_expressNo = line.expressno;
    // Send type "2" goes without a courier: the same three rows then show the deliverer's name and
    // phone, and the track stays empty.
    if (line.sendType != QLatin1String("2")) {
        // The captions are set again each time because the previous tab may have been one with a
        // deliverer.
        m_companyCaption->setText(QStringLiteral("快递公司："));
        m_numberCaption->setText(QStringLiteral("   运单号："));
        m_method->setText(m_tradeInfoWidget
                              ? m_tradeInfoWidget->getDeliverySendTypeName(line.sendType)
                              : DeliveryRecords::sendTypeName(line.sendType));
        m_company->setText(line.expressComany);
        m_number->setText(line.expressno);
        buildTrack(line, hasLine);
    } else {
        m_method->setText(QStringLiteral("无需物流"));
        m_companyCaption->setText(QStringLiteral("   送货人："));
        m_numberCaption->setText(QStringLiteral("联系电话："));
        m_company->setText(line.selfDeliveryName);
        m_number->setText(line.selfDeliveryMobile);
    }
}

// Adds rows to a layout that the caller has already emptied. Without m_tradeInfoWidget the record
// is empty, which is handled like a courier that returned no steps.
void TradeLogisticsDynamicWidget::buildTrack(const DeliveryInfo_t &line, bool hasLine)
{
    const LogisticInfo_t record = m_tradeInfoWidget
        ? m_tradeInfoWidget->getLogisticInfoData(m_expressNo)
        : LogisticInfo_t();
    const auto add = [this](const QString &time, const QString &content, bool latest) {
        auto *item = new TradeDynaticItem(this);
        item->setStatusTime(time);
        item->setstatusContent(content);
        if (latest)
            item->setStyleSheet(QStringLiteral("QLabel{color:#FF6600;}"));
        m_dynaticLayout->addWidget(item);
        return item;
    };
    // Walks backwards so the last step comes out on top: with three steps the order is 2, 1, 0,
    // and only step 2 is drawn in orange.
    for (int i = record.step.size() - 1; i >= 0; --i)
        add(record.step.at(i).first, record.step.at(i).second, i == record.step.size() - 1);
    if (hasLine && line.sendType != QLatin1String("2")) {
        // With no steps, "发货完成" is the latest known event and gets the highlight, below a notice
        // without a time. Otherwise it closes the list as a normal row.
        if (record.step.isEmpty()) {
            TradeDynaticItem *notice
                = add(QString(),
                      QStringLiteral("该物流公司未返回跟踪信息，请到 %1 官网查询或联系其公示电话")
                          .arg(line.expressComany),
                      false);
            notice->setStatusTimeVisible(false);
            add(line.deliveryTime, QStringLiteral("发货完成"), true);
        } else {
            add(line.deliveryTime, QStringLiteral("发货完成"), false);
        }
    }
    // Pushes the rows to the top when there are few of them.
    m_dynaticLayout->addStretch();
}
