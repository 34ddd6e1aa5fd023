/*
 * Shows the stored express companies in a frameless pop-up and passes on the name and code that a
 * group row reports. The constructor runs its steps in a fixed order: buildForm makes the tab
 * buttons, initControl reads the stored list into the name and code maps and wires the button
 * group, and setUpUi turns those maps into pages. A tab click travels two ways from the button
 * group: to the stack, which switches the page, and to onbuttonClicked, which slides the blue
 * underline by animating an offset that paintEvent draws. The list is read once, at construction.
 */
#include "expressWidget.h"

#include "ExpressItem.h"

#include "app/CommonUtils.h"
#include "trade/data/TransactioApi.h"
#include "widgets/ShadowFrame.h"

#include <QButtonGroup>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {
// Distance from one tab's left edge to the next: button 82, spacing 1, divider 1, spacing 1. It
// must follow kTabWidth, the divider width and the title spacing in buildForm, or the underline
// drifts off its tab.
constexpr int kTabPitch = 85;
constexpr int kTabWidth = 82;
constexpr int kShadow = 8;

struct TabSpec
{
    const char *name;
    const char *caption;
};
// The position in this table is the tab id. It is also the button id, the key in m_groups and the
// page index in the stack, so all four must keep one order.
const TabSpec kTabs[] = {{"normalBtn", "常用"},
                         {"abcdBtn", "ABCD"},
                         {"efghBtn", "EFGH"},
                         {"ijkBtn", "IJKLM"},
                         {"nopqrsBtn", "NOPQRS"},
                         {"tuvBtn", "TUVWX"},
                         {"yzBtn", "YZ"},
                         {"otherBtn", "其他"}};
// One divider name for each of the first seven tabs; buildForm names the eighth "line" itself.
const char *const kDividers[]
    = {"line_2", "line_3", "line_4", "line_5", "line_8", "line_6", "line_7"};
} // namespace

expressWidget::expressWidget(QWidget *parent)
    : QWidget(parent)
{
    buildForm();
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    initControl();
    setUpUi();
}

// Applies the same test as parseExpressObj, a non-empty company name, so a caller can learn
// whether a panel would have content without building one.
bool expressWidget::storedListHasCompanies()
{
    QJsonObject stored;
    TransactioApi::getInstance()->getStoredData(2, stored);
    const QJsonArray list = stored.value(QStringLiteral("expresslist")).toArray();
    for (const QJsonValue &value : list) {
        if (!value.toObject().value(QStringLiteral("expressCompanyName")).toString().isEmpty())
            return true;
    }
    return false;
}

void expressWidget::buildForm()
{
    setObjectName(QStringLiteral("expressWidgetClass"));
    resize(744, 280);
    // Minimum and maximum height are equal, so only the width can vary, between 660 and 744.
    setMinimumSize(660, 280);
    setMaximumSize(744, 280);
    setStyleSheet(QStringLiteral(
        "QWidget#titleWidget{font-family:\"Microsoft YaHei\";font-size:14px;color:#666666;}"
        "QWidget#titleWidget QPushButton{background:transparent;border:none;"
        "font-family:\"Microsoft YaHei\";font-size:14px;color:#666666;}"
        "QWidget#titleWidget QPushButton:checked{color:#0066FF;}"
        "QPushButton#closeBtn{background:transparent;border:none;"
        "background-image:url(:/res_login/close.png);background-position:center;"
        "background-repeat:no-repeat;}"
        "QFrame[divider=true]{color:#eeeeee;}"
        "QWidget#bodyWidget{background:#FFFFFF;}"
        "QWidget#itemWidget{background:#FFFFFF;}"
        "QScrollArea{background:#FFFFFF;}"
        "QScrollBar:vertical{width:6px;background:#FFFFFF;}"
        "QScrollBar:horizontal{height:6px;background:#FFFFFF;}"
        "QScrollBar::handle{background:#cccccc;border-radius:3px;}"
        "QScrollBar::add-line,QScrollBar::sub-line{background:transparent;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    // The margin leaves a band of 8 px on each side for the painted shadow. paintEvent adds the
    // same kShadow to its coordinates.
    layout->setContentsMargins(kShadow, kShadow, kShadow, kShadow);
    m_titleWidget = new QWidget(this);
    m_titleWidget->setObjectName(QStringLiteral("titleWidget"));
    m_titleWidget->setFixedHeight(48);
    m_titleWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_titleWidget->setCursor(Qt::ArrowCursor);
    auto *title = new QHBoxLayout(m_titleWidget);
    title->setSpacing(1);
    title->setContentsMargins(0, 0, 0, 0);
    const auto divider = [this](const char *name) {
        auto *line = new QFrame(m_titleWidget);
        line->setObjectName(QLatin1String(name));
        // The style sheet picks the dividers by this property, since their object names all
        // differ.
        line->setProperty("divider", true);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Plain);
        line->setFixedSize(1, 24);
        m_dividers.append(line);
        return line;
    };
    for (int i = 0; i < 8; ++i) {
        auto *button = new QPushButton(QString::fromUtf8(kTabs[i].caption), m_titleWidget);
        button->setObjectName(QLatin1String(kTabs[i].name));
        button->setFixedSize(kTabWidth, 48);
        button->setCursor(Qt::ArrowCursor);
        button->setCheckable(true);
        button->setChecked(i == 0);
        m_tabButtons.append(button);
        title->addWidget(button);
        title->addWidget(divider(i < 7 ? kDividers[i] : "line"), 0, Qt::AlignVCenter);
    }
    m_closeBtn = new QPushButton(m_titleWidget);
    m_closeBtn->setObjectName(QStringLiteral("closeBtn"));
    m_closeBtn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    title->addWidget(m_closeBtn);
    m_bodyWidget = new QWidget(this);
    m_bodyWidget->setObjectName(QStringLiteral("bodyWidget"));
    m_bodyWidget->setAttribute(Qt::WA_StyledBackground);
    m_bodyWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(m_titleWidget);
    layout->addWidget(m_bodyWidget);
}

void expressWidget::initControl()
{
    // Gives each tab the group keys it shows, in row order. The keys must equal those
    // parseExpressObj files companies under; a company under a key that is not listed here enters
    // the maps but appears on no page.
    m_groups = {{0, {QStringLiteral("Normal")}},
                {1, {"A", "B", "C", "D"}},
                {2, {"E", "F", "G", "H"}},
                {3, {"I", "J", "K", "L", "M"}},
                {4, {"N", "O", "P", "Q", "R", "S"}},
                {5, {"T", "U", "V", "W", "X"}},
                {6, {"Y", "Z"}},
                {7, {QStringLiteral("Other")}}};
    QJsonObject stored;
    TransactioApi::getInstance()->getStoredData(2, stored);
    parseExpressObj(stored);
    m_tabGroup = new QButtonGroup(this);
    m_tabGroup->setExclusive(true);
    for (int i = 0; i < m_tabButtons.size(); ++i)
        m_tabGroup->addButton(m_tabButtons.at(i), i);
    connect(m_tabGroup, &QButtonGroup::idClicked, this, &expressWidget::onbuttonClicked);
    connect(m_closeBtn, &QPushButton::clicked, this, &expressWidget::onClosedWindow);
    // No property is named, so the animation serves through valueChanged, which carries the pixel
    // offset to onvalueChanged.
    m_animation = new QPropertyAnimation(this, QByteArray(), this);
    m_animation->setDuration(200);
    connect(m_animation, &QPropertyAnimation::valueChanged, this, &expressWidget::onvalueChanged);
    // Puts the underline at tab 0. The stack does not exist yet at this point, and onbuttonClicked
    // does not touch it.
    onbuttonClicked(0);
}

void expressWidget::setUpUi()
{
    m_stack = new QStackedLayout;
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_bodyWidget->setLayout(m_stack);
    // Works because the pages are added below in id order, which makes page index and button id
    // the same number. The button group must already exist, so initControl has to run first.
    connect(m_tabGroup, &QButtonGroup::idClicked, m_stack, &QStackedLayout::setCurrentIndex);
    for (int id = 0; id < 8; ++id)
        m_stack->addWidget(addItemModuleWidget(id));
    QList<QWidget *> titleWidgets;
    for (int i = 0; i < 8; ++i) {
        titleWidgets.append(m_tabButtons.at(i));
        titleWidgets.append(m_dividers.at(i));
    }
    titleWidgets.append(m_closeBtn);
    CommonUtils::usesWidgetRectLayout(titleWidgets);
}

// Files each company under its group key in two parallel lists: entry i of m_codes[key] belongs to
// entry i of m_names[key]. A company without a name is skipped before either append, and an empty
// code is still appended, so the two lists never shift against each other. Without "expresslist"
// the array is empty and both maps stay empty.
void expressWidget::parseExpressObj(const QJsonObject &obj)
{
    const QJsonArray list = obj.value(QStringLiteral("expresslist")).toArray();
    for (const QJsonValue &value : list) {
        const QJsonObject company = value.toObject();
        const QString name = company.value(QStringLiteral("expressCompanyName")).toString();
        const QString code = company.value(QStringLiteral("expressCompanyCode")).toString();
        if (name.isEmpty())
            continue;
        QString key = company.value(QStringLiteral("expresspinyin")).toString();
        // The two Chinese group names are turned into the keys used in m_groups; other values are
        // kept as they come.
        if (key == QStringLiteral("默认物流公司"))
            key = QStringLiteral("Normal");
        else if (key == QStringLiteral("其他"))
            key = QStringLiteral("Other");
        m_names[key].append(name);
        m_codes[key].append(code);
    }
}

// Builds the scrolling page of one tab. A group without companies gets no row, so a tab with
// companies under A and C alone shows A, a line, then C.
QWidget *expressWidget::addItemModuleWidget(int id)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("itemWidget"));
    content->setAttribute(Qt::WA_StyledBackground);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(20);
    QWidget *lastLine = nullptr;
    for (const QString &key : m_groups.value(id)) {
        const QStringList names = m_names.value(key);
        const QStringList codes = m_codes.value(key);
        if (names.isEmpty())
            continue;
        auto *item = new ExpressItem(content);
        item->setExpressItemData(key, names, codes);
        connect(
            item, &ExpressItem::signalExpressItemName, this, &expressWidget::signalExpressItemName);
        layout->addWidget(item);
        lastLine = addLineWidget();
        layout->addWidget(lastLine);
    }
    // Each row is followed by a line, so the last one is surplus. removeWidget only detaches it,
    // and it has no parent yet that would delete it, hence the explicit delete.
    if (lastLine) {
        layout->removeWidget(lastLine);
        delete lastLine;
    }
    layout->addStretch();
    // Setting the layout makes content the parent of the separator lines, and setWidget then hands
    // content to the scroll area, which owns the whole page.
    content->setLayout(layout);
    scroll->setWidget(content);
    return scroll;
}

QWidget *expressWidget::addLineWidget()
{
    auto *holder = new QWidget;
    holder->setFixedHeight(1);
    holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(24, 0, 0, 0);
    layout->setSpacing(6);
    auto *line = new QFrame(holder);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("color:#eeeeee;"));
    layout->addWidget(line);
    return holder;
}

// Going from tab 1 to tab 3 slides the underline from 85 to 255. setChecked does not emit
// idClicked, so a direct call does not come back here, and it moves the underline without
// switching the page.
void expressWidget::onbuttonClicked(int id)
{
    if (QAbstractButton *button = m_tabGroup->button(id))
        button->setChecked(true);
    m_previousTab = m_currentTab;
    m_currentTab = id;
    m_animation->stop();
    m_animation->setStartValue(m_previousTab * kTabPitch);
    m_animation->setEndValue(id * kTabPitch);
    m_animation->start();
}

void expressWidget::onvalueChanged(const QVariant &value)
{
    m_offset = value.toInt();
    update();
}

void expressWidget::onClosedWindow()
{
    hide();
}

// Focus lost with the cursor still inside the panel is taken back; with the cursor outside, the
// panel hides. Hiding can itself cost the focus, so an invisible panel returns early instead of
// asking for focus again.
void expressWidget::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    if (!isVisible())
        return;
    if (frameGeometry().contains(QCursor::pos()))
        setFocus(Qt::OtherFocusReason);
    else
        hide();
}

void expressWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // Body and shadow painted here: a style-sheet border image left the top-left corner of
    // the body dark.
    ShadowFrame::paint(&painter, rect());
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int w = m_titleWidget->width();
    const int bottom = kShadow + m_titleWidget->height();
    // With a title height of 48, bottom is 56: the grey line fills pixel row 55 and the blue bar
    // rows 54 and 55. The bar overlaps the line and so has to be drawn second. At tab 3 m_offset
    // is 255 and the bar starts at x 263.
    painter.fillRect(QRect(kShadow, bottom - 1, w, 1), QColor(238, 238, 238));
    painter.fillRect(QRect(m_offset + kShadow, bottom - 2, kTabWidth, 2), QColor("#0066FF"));
}

void expressWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The panel has to hold the focus once shown, because focusOutEvent is what hides it when the
    // user goes elsewhere.
    setFocus(Qt::OtherFocusReason);
}

void expressWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
}
