/*
 * Puts three action buttons in front of a shared bar core and connects the two. The core supplies
 * the button holder, the layout and the notice, and does the delivering and printing; this widget
 * decides which buttons are visible and enabled. Visibility follows the chosen order status, while
 * enabling follows the running sync and the openers that are registered. The core's query and
 * print signals are passed on as signals of this widget, and the print signal also comes back to
 * its own slot to open the window.
 */
#include "c_TradeManagerFunctionWidget.h"

#include "TradeManagerOpeners.h"
#include "trade/kit/TradeListResources.h"
#include "widgets/PopupCloser.h"
#include "widgets/controls/CommodityManagerMenu.h"
#include "widgets/controls/TradeManagerFuncButton.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOption>

namespace {
void report(const char *element)
{
    TradeFunctionBarCore::report(
        TradeFunctionBarCore::Page, "CZGN", element, TradeFunctionBarCore::Title);
}

TradeManagerFuncButton *functionButton(
    QWidget *parent, const char *name, const char *text, const QString &picture, int width)
{
    auto *button = new TradeManagerFuncButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(width, 46);
    button->setText(QString::fromUtf8(text));
    // The picture name is the shared stem of the files: "printwaybill" gives
    // printwaybill_normal.png, used for the first two states, and printwaybill_disable.png for the
    // third.
    const QString base = QStringLiteral(":/Resource/TradeManagerWindow/") + picture;
    button->setPixmap(base + QStringLiteral("_normal.png"),
                      base + QStringLiteral("_normal.png"),
                      base + QStringLiteral("_disable.png"));
    return button;
}
} // namespace

c_TradeManagerFunctionWidget::c_TradeManagerFunctionWidget(QWidget *parent)
    : QWidget(parent)
{
    // Kept ahead of the buttons, which ask for pictures under :/Resource as they are built.
    TradeListResources::ensureLoaded();
    setObjectName(QStringLiteral("c_TradeManagerFunctionWidget"));
    setWindowTitle(QStringLiteral("TradeManagerFunctionWidget"));
    resize(1174, 46);
    setMinimumHeight(46);
    setMaximumHeight(76);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setStyleSheet(QStringLiteral(
        "QWidget#c_TradeManagerFunctionWidget{background:#FFFFFF;border-radius:4px;}"));
    setAttribute(Qt::WA_StyledBackground);
    m_core = new TradeFunctionBarCore(this, "c_TradeManagerFunctionWidget");
    // The buttons are made as children of the core's holder, so the core has to exist first.
    QWidget *buttons = m_core->buttonHolder();
    m_deliver = functionButton(
        buttons, "functionButton_deliver", "批量发货", QStringLiteral("batchdelivery"), 90);
    m_waybill = functionButton(
        buttons, "functionButton_waybill", "打印运单", QStringLiteral("printwaybill"), 90);
    m_dispatch = functionButton(
        buttons, "functionButton_dispatch", "打印发货单", QStringLiteral("printinvoice"), 105);
    for (TradeManagerFuncButton *button : {m_deliver, m_waybill, m_dispatch}) {
        m_core->buttonLayout()->addWidget(button);
        // The lambda takes button by value: a reference to the loop variable would be dead by the
        // time the pointer moves in.
        connect(button, &TradeManagerFuncButton::moveIn, this, [this, button] {
            m_core->showNotice(button);
        });
        connect(button, &TradeManagerFuncButton::moveOut, this, [this, button] {
            m_core->hideNoticeFrom(button);
        });
    }
    connect(m_deliver,
            &TradeManagerFuncButton::clicked,
            this,
            &c_TradeManagerFunctionWidget::onDeliverAction);
    connect(m_waybill,
            &TradeManagerFuncButton::clicked,
            this,
            &c_TradeManagerFunctionWidget::onWayBillAction);
    connect(m_dispatch,
            &TradeManagerFuncButton::clicked,
            this,
            &c_TradeManagerFunctionWidget::onDispatchAction);
    // The three buttons are given along with the notice, and a close request just hides the
    // notice, which stays in use for the next hover.
    auto *closer = new PopupCloser(m_core->notice(), {m_deliver, m_waybill, m_dispatch});
    connect(closer, &PopupCloser::closeRequested, m_core->notice(), &QWidget::hide);

    connect(m_core, &TradeFunctionBarCore::syncRunningChanged, this, [this](bool running) {
        enableButtons(!running);
    });
    // Printing takes a detour: the core asks, this widget emits signalOpenPrintWindow, and the
    // connection below answers it with onOpenPrintWindow. Outside listeners can thus hear the same
    // signal.
    connect(m_core,
            &TradeFunctionBarCore::printWindowWanted,
            this,
            &c_TradeManagerFunctionWidget::signalOpenPrintWindow);
    connect(this,
            &c_TradeManagerFunctionWidget::signalOpenPrintWindow,
            this,
            &c_TradeManagerFunctionWidget::onOpenPrintWindow);
    connect(m_core,
            &TradeFunctionBarCore::queryCondition,
            this,
            &c_TradeManagerFunctionWidget::queryCondition);
    connect(m_core,
            &TradeFunctionBarCore::resetQueryCondition,
            this,
            &c_TradeManagerFunctionWidget::resetQueryCondition);

    // The dialogs come with the delivery and printing work; until then the buttons offer nothing.
    enableButtons(true);
    if (m_core->syncRunning())
        m_deliver->setEnabled(false);
}

c_TradeManagerFunctionWidget::~c_TradeManagerFunctionWidget() = default;

void c_TradeManagerFunctionWidget::paintEvent(QPaintEvent *event)
{
    // Draws the style sheet's background and rounded corners through the style, which a widget
    // subclass does not do in its plain paintEvent.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

void c_TradeManagerFunctionWidget::enableButtons(bool enabled)
{
    const TradeManagerOpeners &openers = TradeManagerOpeners::instance();
    // An action needs both the caller's consent and a registered opener; with an empty opener the
    // button stays grey even when no sync runs. The two print buttons share one opener.
    m_deliver->setEnabled(enabled && bool(openers.deliverGoods));
    m_waybill->setEnabled(enabled && bool(openers.printOrders));
    m_dispatch->setEnabled(enabled && bool(openers.printOrders));
}

void c_TradeManagerFunctionWidget::onDeliverAction()
{
    report("JY02010005");
    // The opener is read at the click, so one registered after this bar was built is still used.
    // The point is the offset handed over along with the button.
    m_core->deliver(m_deliver, QPoint(-24, 26), TradeManagerOpeners::instance().deliverGoods);
}

void c_TradeManagerFunctionWidget::onWayBillAction()
{
    report("JY02010006");
    // Both print actions take the same path in the core and differ in the window name, the button
    // and the offset.
    m_core->startPrint(
        QStringLiteral("TradePrintOrderTipsWindowWaybill"), m_waybill, QPoint(-22, 26));
}

void c_TradeManagerFunctionWidget::onDispatchAction()
{
    report("JY02010007");
    m_core->startPrint(
        QStringLiteral("TradePrintOrderTipsWindowDispatch"), m_dispatch, QPoint(-16, 26));
}

void c_TradeManagerFunctionWidget::onOpenPrintWindow()
{
    m_core->openPrintWindow(TradeManagerOpeners::instance().printOrders);
}

void c_TradeManagerFunctionWidget::onOrderStatusSelect(QStringList orderStatus)
{
    // Padding to three entries makes the at() calls below valid for a short list. An empty list
    // becomes three empty texts and so counts as no filter.
    while (orderStatus.size() < 3)
        orderStatus.append(QString());
    bool deliver = false;
    bool print = false;
    // Examples: {"10,21", "x"} shows all three buttons whatever follows the first entry, {"20"}
    // shows the two print buttons, and {"20", "x"} or {"30"} shows none.
    if (orderStatus.at(0) == QLatin1String("10,21")
        || (orderStatus.at(0).isEmpty() && orderStatus.at(1).isEmpty()
            && orderStatus.at(2).isEmpty())) {
        deliver = print = true;
    } else if (orderStatus.at(0) == QLatin1String("20") && orderStatus.at(1).isEmpty()
               && orderStatus.at(2).isEmpty()) {
        print = true;
    }
    // Just the visibility changes; whether a visible button can be clicked is still up to
    // enableButtons.
    m_deliver->setVisible(deliver);
    m_waybill->setVisible(print);
    m_dispatch->setVisible(print);
}
