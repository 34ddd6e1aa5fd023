/*
 * Function bar with a deliver button and a print button whose menu opens on hover, built around a
 * TradeFunctionBarCore that supplies the search fields, the notice and the print wait. Clicks go
 * to the core together with an opener from TradeManagerOpeners. Printing takes two steps: a menu
 * action calls startPrint, and the window is opened later, when the core signals that it is
 * wanted. The selected order status decides which buttons are visible, and a running sync decides
 * whether they are enabled.
 */
#include "TradeManagerFunctionWidget.h"

#include "TradeManagerOpeners.h"
#include "TrademanagerFunctionButton.h"
#include "services/WindowManager.h"
#include "trade/kit/TradeListResources.h"
#include "widgets/PopupCloser.h"
#include "widgets/controls/CommodityManagerMenu.h"
#include "widgets/controls/TradeManagerFuncButton.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOption>

TradeManagerFunctionWidget::TradeManagerFunctionWidget(QWidget *parent)
    : QWidget(parent)
{
    TradeListResources::ensureLoaded();
    // The style sheet below selects the widget by this name, so the two have to change together or
    // the white background is lost.
    setObjectName(QStringLiteral("TradeManagerFunctionWidget"));
    setWindowTitle(tr("TradeManagerFunctionWidget"));
    resize(1174, 46);
    setMinimumHeight(46);
    setMaximumHeight(76);
    setStyleSheet(QStringLiteral("QWidget#TradeManagerFunctionWidget\n{ \n\tbackground: "
                                 "#FFFFFF;\n\tborder-radius: 4px;\n}"));
    setAttribute(Qt::WA_StyledBackground);
    // Has to exist before the buttons, which are created inside its holder and placed in its
    // layout.
    m_core = new TradeFunctionBarCore(this, "TradeManagerFunctionWidget");
    QWidget *buttons = m_core->buttonHolder();
    m_deliver = new TradeManagerFuncButton(buttons);
    m_deliver->setObjectName(QStringLiteral("functionButton_deliver"));
    m_deliver->setFixedSize(90, 46);
    m_dispatch = new TradeManagerFuncButton(buttons);
    m_dispatch->setObjectName(QStringLiteral("functionButton_dispatch"));
    m_dispatch->setFixedSize(105, 46);
    m_core->buttonLayout()->addWidget(m_deliver);
    m_core->buttonLayout()->addWidget(m_dispatch);
    if (m_core->syncRunning())
        m_deliver->setEnabled(false);

    m_deliver->setText(QStringLiteral("批量发货"));
    m_deliver->setPixmap(QStringLiteral(":/Resource/TradeManagerWindow/batchdelivery_normal.png"),
                         QStringLiteral(":/Resource/TradeManagerWindow/batchdelivery_normal.png"),
                         QStringLiteral(":/Resource/TradeManagerWindow/batchdelivery_disable.png"));
    connect(m_deliver,
            &TradeManagerFuncButton::clicked,
            this,
            &TradeManagerFunctionWidget::onDeliverAction);
    connect(m_deliver, &TradeManagerFuncButton::moveIn, this, [this] {
        m_core->showNotice(m_deliver);
    });
    connect(m_deliver, &TradeManagerFuncButton::moveOut, this, [this] {
        m_core->hideNoticeFrom(m_deliver);
    });
    m_dispatch->setText(QStringLiteral("批量打印"));
    m_dispatch->setPixmap(QStringLiteral(":/Resource/TradeManagerWindow/printinvoice_normal.png"),
                          QStringLiteral(":/Resource/TradeManagerWindow/printinvoice_normal.png"),
                          QStringLiteral(":/Resource/TradeManagerWindow/printinvoice_disable.png"));
    m_dispatch->setDrawRightIcon(true);
    m_dispatch->setPixmapArrow(QStringLiteral(":/Resource/CommodityManagerWindow/normal_down.png"),
                               QStringLiteral(":/Resource/CommodityManagerWindow/focusup.png"),
                               QStringLiteral(":/Resource/CommodityManagerWindow/normal_up.png"));
    connect(m_dispatch,
            &TradeManagerFuncButton::moveIn,
            this,
            &TradeManagerFunctionWidget::onDispatchButtonMoveIn);
    connect(m_dispatch,
            &TradeManagerFuncButton::moveOut,
            this,
            &TradeManagerFunctionWidget::onDispatchButtonMoveOut);

    // Both actions belong to the bar, not to the menu, so deleting the menu leaves them in place
    // until the bar's own children are deleted.
    m_waybillAction = new QAction(QStringLiteral("打印运单"), this);
    m_dispatchAction = new QAction(QStringLiteral("打印发货单"), this);
    connect(
        m_waybillAction, &QAction::triggered, this, &TradeManagerFunctionWidget::onWayBillAction);
    connect(
        m_dispatchAction, &QAction::triggered, this, &TradeManagerFunctionWidget::onDispatchAction);
    // Created without a parent, so nothing else in this class deletes it; the destructor does.
    m_printMenu = new CommodityManagerMenu;
    m_printMenu->setObjectName(QStringLiteral("tradeBatchPrintMenu"));
    m_printMenu->setUpArrow();
    m_printMenu->addAction(m_waybillAction);
    m_printMenu->addSeparator();
    m_printMenu->addAction(m_dispatchAction);
    connect(m_printMenu,
            &CommodityManagerMenu::moveOut,
            this,
            &TradeManagerFunctionWidget::onBatchPrintMenuMoveOut);
    connect(m_printMenu, &QMenu::triggered, m_printMenu, &QWidget::hide);
    auto *printCloser = new PopupCloser(m_printMenu, {m_dispatch});
    // The menu's own moveOut and the closer's request end in the same slot, so whichever comes
    // first, the menu is hidden and the button's submenu state is cleared with it.
    connect(printCloser,
            &PopupCloser::closeRequested,
            this,
            &TradeManagerFunctionWidget::onBatchPrintMenuMoveOut);
    // The core has a single notice that serves both buttons, hence one closer that is given both
    // of them.
    auto *noticeCloser = new PopupCloser(m_core->notice(), {m_deliver, m_dispatch});
    connect(noticeCloser, &PopupCloser::closeRequested, m_core->notice(), &QWidget::hide);

    connect(m_core,
            &TradeFunctionBarCore::syncRunningChanged,
            this,
            &TradeManagerFunctionWidget::onSyncRunningChanged);
    // The second step of a print: the core's signal is passed on as signalOpenPrintWindow, and the
    // bar answers its own signal with onOpenPrintWindow. Cutting either connection leaves a print
    // waiting with no window.
    connect(m_core,
            &TradeFunctionBarCore::printWindowWanted,
            this,
            &TradeManagerFunctionWidget::signalOpenPrintWindow);
    connect(this,
            &TradeManagerFunctionWidget::signalOpenPrintWindow,
            this,
            &TradeManagerFunctionWidget::onOpenPrintWindow);
    // The core's query signals are repeated under the bar's own name, because the page connects to
    // the bar and does not see the core.
    connect(m_core,
            &TradeFunctionBarCore::queryCondition,
            this,
            &TradeManagerFunctionWidget::queryCondition);
    connect(m_core,
            &TradeFunctionBarCore::resetQueryCondition,
            this,
            &TradeManagerFunctionWidget::resetQueryCondition);
    connect(m_core->queryButtons(),
            &TrademanagerFunctionButton::CombineBViewBtnClick,
            this,
            &TradeManagerFunctionWidget::onCombineBViewBtnClick);
}

TradeManagerFunctionWidget::~TradeManagerFunctionWidget()
{
    delete m_printMenu;
}

void TradeManagerFunctionWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

void TradeManagerFunctionWidget::onDeliverAction()
{
    // Reported before deliver runs, so a click is reported even when no order is checked.
    TradeFunctionBarCore::report(
        TradeFunctionBarCore::Page, "CZGN", "JY02010005", TradeFunctionBarCore::Title);
    // The opener is looked up at each click, not stored when the bar is built, so one installed
    // later is still picked up.
    m_core->deliver(m_deliver, QPoint(-24, 26), TradeManagerOpeners::instance().lpDeliverGoods);
}

void TradeManagerFunctionWidget::onWayBillAction()
{
    TradeFunctionBarCore::report(
        TradeFunctionBarCore::Page, "CZGN", "JY02010006", TradeFunctionBarCore::Title);
    // Opens nothing yet: the sender addresses are reloaded first. The two print actions differ in
    // the dialog name given here and in the code they report.
    m_core->startPrint(
        QStringLiteral("TradePrintOrderTipsWindowWaybill"), m_dispatch, QPoint(-16, 26));
}

void TradeManagerFunctionWidget::onDispatchAction()
{
    TradeFunctionBarCore::report(
        TradeFunctionBarCore::Page, "CZGN", "JY02010007", TradeFunctionBarCore::Title);
    m_core->startPrint(
        QStringLiteral("TradePrintOrderTipsWindowDispatch"), m_dispatch, QPoint(-16, 26));
}

// Runs once the addresses are in or their request has ended without them, so it must not be taken
// as a sign that the addresses were loaded.
void TradeManagerFunctionWidget::onOpenPrintWindow()
{
    m_core->openPrintWindow(TradeManagerOpeners::instance().lpPrintOrders);
}

// Disabling the print button also changes what hovering does: onDispatchButtonMoveIn then shows
// the notice instead of the menu.
void TradeManagerFunctionWidget::onSyncRunningChanged(bool running)
{
    m_deliver->setEnabled(!running);
    m_dispatch->setEnabled(!running);
}

void TradeManagerFunctionWidget::onOrderStatusSelect(QStringList orderStatus)
{
    // Pads the list to three entries, since positions 1 and 2 are read below and at() must not go
    // past the end. The argument is a copy, so the sender's list is not touched.
    while (orderStatus.size() < 3)
        orderStatus.append(QString());
    bool deliver = false;
    bool print = false;
    // The first entry is compared as one whole string. "10,21" shows both buttons whatever follows
    // it; "20" alone is padded to "20", "", "" and shows just the print button; "20" with a
    // non-empty second or third entry shows neither, and so does an empty list.
    if (orderStatus.at(0) == QLatin1String("10,21")) {
        deliver = print = true;
    } else if (orderStatus.at(0) == QLatin1String("20") && orderStatus.at(1).isEmpty()
               && orderStatus.at(2).isEmpty()) {
        print = true;
    }
    m_deliver->setVisible(deliver);
    m_dispatch->setVisible(print);
    // The merge view button follows the print button: it is offered for the same statuses and
    // hidden for the rest.
    if (print)
        m_core->queryButtons()->ShowCombineViewBtn();
    else
        m_core->queryButtons()->HideCombineViewBtn();
}

void TradeManagerFunctionWidget::onDispatchButtonMoveIn()
{
    if (m_dispatch->isEnabled()) {
        // The menu is placed in screen coordinates, hence mapToGlobal. The button is 46 high, so
        // the offset is 46 - 16 = 30: with the button at (200, 100) the menu opens at (191, 130).
        // It overlaps the button's lower 16 pixels, so the pointer can pass from one to the other
        // without crossing a gap.
        m_printMenu->move(m_dispatch->mapToGlobal(QPoint(0, 0))
                          + QPoint(-9, m_dispatch->height() - 16));
        m_printMenu->showAndRaise();
        return;
    }
    m_core->showNotice(m_dispatch);
}

void TradeManagerFunctionWidget::onDispatchButtonMoveOut()
{
    m_core->hideNoticeFrom(m_dispatch);
    // Leaving the button for the menu is not leaving the pair: the menu stays open and the button
    // is told that the pointer is in its submenu. onBatchPrintMenuMoveOut takes that back when the
    // pointer leaves the menu too.
    if (m_printMenu->mouseIsIn()) {
        m_dispatch->subMenuIn(true);
        return;
    }
    m_printMenu->hide();
}

void TradeManagerFunctionWidget::onBatchPrintMenuMoveOut()
{
    m_printMenu->hide();
    m_dispatch->subMenuIn(false);
}

void TradeManagerFunctionWidget::onCombineBViewBtnClick()
{
    TradeFunctionBarCore::report("DDLB", TradeFunctionBarCore::Page, "JY02030006", "合并视图");
    // Sent before the window is opened, so the list's directly connected slot has finished by the
    // time the merge window is asked for.
    emit closeCombineOrderTips();
    WindowManager::getInstance()->openTradeMergeOrderWindow();
}
