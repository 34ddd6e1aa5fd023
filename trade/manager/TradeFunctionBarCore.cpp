/*
 * Holds what the function bar of an order list does: the search fields, the check for ticked
 * orders before delivery or printing, the notice over disabled buttons and the column chooser.
 * Searching ends in the queryCondition signal. Printing takes two steps: startPrint starts the
 * sender address chain and waits, then printWindowWanted tells the owner to call openPrintWindow,
 * which opens the dialog even when the addresses failed. m_printPending links the two steps and
 * also tells an answer meant for a print from that of the run started with the bar.
 */
#include "TradeFunctionBarCore.h"

#include "TradeSenderAddressChain.h"
#include "TradeTimeLimits.h"
#include "TrademanagerFunctionButton.h"
#include "TrademanagerFunctionCalendar.h"
#include "telemetry/BurPointDataManager.h"
#include "trade/data/TransactioApi.h"
#include "trade/kit/TradeManagerUserDefineList.h"
#include "trade/kit/TradePrintRunDialog.h"
#include "trade/kit/TradeWidgetHeadDataManager.h"
#include "widgets/PopupCloser.h"
#include "widgets/QCusToolTip.h"
#include "widgets/controls/CommodityManagerMenu.h"
#include "widgets/controls/TradeManagerFuncButton.h"
#include "widgets/pickers/QCalendarTimeEdit.h"

#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

const char *const TradeFunctionBarCore::Page = "JYSYNDD";
const char *const TradeFunctionBarCore::Title = "交易-三个月内订单";

namespace {
const char kLineEditStyle[]
    = "QLineEdit{\n    border: 1px solid #DDDDDD;\n    font-size: 13px;\n "
      "   color: #666666;\n    padding-left:8px;\n    border-radius: 2px;\n}";
} // namespace

// Being a child of bar, the core goes when bar goes. The constructor gives bar its layout, so bar
// must not have one yet.
TradeFunctionBarCore::TradeFunctionBarCore(QWidget *bar, const char *logName)
    : QObject(bar)
    , m_bar(bar)
    , m_logName(logName)
{
    auto *layout = new QHBoxLayout(bar);
    layout->setObjectName(QStringLiteral("horizontalLayout_2"));
    layout->setSpacing(5);
    layout->setContentsMargins(5, 0, 0, 0);
    m_buttonHolder = new QWidget(bar);
    m_buttonHolder->setObjectName(QStringLiteral("widget"));
    m_buttonLayout = new QHBoxLayout(m_buttonHolder);
    m_buttonLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_buttonLayout->setSpacing(10);
    m_buttonLayout->setContentsMargins(0, 0, 5, 0);
    m_name = new QLineEdit(bar);
    m_name->setObjectName(QStringLiteral("lineEdit_name"));
    m_order = new QLineEdit(bar);
    m_order->setObjectName(QStringLiteral("lineEdit_order"));
    for (QLineEdit *edit : {m_name, m_order}) {
        edit->setFixedHeight(30);
        edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        edit->setStyleSheet(QString::fromUtf8(kLineEditStyle));
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        // Return in either field searches just as the query button does.
        connect(edit, &QLineEdit::returnPressed, this, &TradeFunctionBarCore::query);
    }
    m_name->setPlaceholderText(QStringLiteral("商品名称/买家账号/收件人"));
    m_order->setPlaceholderText(QStringLiteral("订单编号/运单编号"));
    m_calendar = new TrademanagerFunctionCalendar(bar);
    m_calendar->setObjectName(QStringLiteral("widget_calendar"));
    m_buttons = new TrademanagerFunctionButton(bar);
    m_buttons->setObjectName(QStringLiteral("widget_button"));
    m_printWait = new QLabel(QStringLiteral("正在获取发货地址…"), bar);
    m_printWait->setObjectName(QStringLiteral("printWaitLabel"));
    m_printWait->setStyleSheet(QStringLiteral("QLabel{color:#666666;font-size:12px;}"));
    m_printWait->hide();
    layout->addWidget(m_buttonHolder);
    layout->addWidget(m_printWait);
    layout->addWidget(m_name);
    layout->addWidget(m_order);
    layout->addWidget(m_calendar);
    layout->addWidget(m_buttons);
    connect(
        m_buttons, &TrademanagerFunctionButton::QueryBtnClick, this, &TradeFunctionBarCore::query);
    connect(
        m_buttons, &TrademanagerFunctionButton::ResetBtnClick, this, &TradeFunctionBarCore::reset);
    connect(m_buttons,
            &TrademanagerFunctionButton::UserListBtnClick,
            this,
            &TradeFunctionBarCore::chooseColumns);
    // Presses and changes on the two time fields reach eventFilter, which applies the time limits.
    m_calendar->getLineEditStarttimePointer()->installEventFilter(this);
    m_calendar->getLineEditEndtimePointer()->installEventFilter(this);

    // A top-level pop-up: it goes with the bar.
    m_notice = new CommodityManagerMenu;
    m_notice->setObjectName(QStringLiteral("tradeUpdatingNotice"));
    m_notice->setFixedWidth(130);
    m_notice->setDownArrow(true);
    m_notice->addAction(QStringLiteral("正在更新订单"));
    connect(m_notice, &CommodityManagerMenu::moveOut, m_notice, &QWidget::hide);

    TransactioApi *api = TransactioApi::getInstance();
    // dataFinished tells of changes alone. A bar built in the middle of a sync would otherwise
    // take it as not running until the next signal.
    m_syncRunning = api->isDownloading();
    connect(api, &TransactioApi::dataFinished, this, [this](int status, int) {
        m_syncRunning = status == 0;
        emit syncRunningChanged(m_syncRunning);
    });
    m_chain = new TradeSenderAddressChain(logName, this);
    connect(m_chain, &TradeSenderAddressChain::finished, this, [this] {
        // While a print waits, the answer opens its window. Without one it comes from the run
        // started with the bar, and its addresses are kept as a fallback for later prints.
        if (m_printPending) {
            emit printWindowWanted();
            return;
        }
        m_startupSenders = m_chain->senders();
    });
    connect(m_chain, &TradeSenderAddressChain::failed, this, [this] {
        // A failure with no print waiting is passed over quietly: nobody asked for the addresses
        // yet, and the next print asks again.
        if (!m_printPending)
            return;
        m_printFailed = true;
        emit printWindowWanted();
    });
    // Started last, when finished and failed are both connected, so no answer is missed.
    m_chain->start();
}

TradeFunctionBarCore::~TradeFunctionBarCore()
{
    // The notice was made without a parent, so nothing else would delete it.
    delete m_notice;
}

void TradeFunctionBarCore::report(const char *page,
                                  const char *module,
                                  const char *element,
                                  const char *title)
{
    // Without a data manager the click simply goes uncounted.
    if (BurPointDataManager *data = BurPointDataManager::getInstance())
        data->clickReportData(QString::fromUtf8(page),
                              QString::fromUtf8(module),
                              QString::fromUtf8(element),
                              QString::fromUtf8(title),
                              QJsonObject());
}

bool TradeFunctionBarCore::checkedOrNotify(TradeManagerFuncButton *button, QPoint tipOffset)
{
    bool all = false;
    QStringList codes;
    tranQueryCondition condition;
    m_container.checkedItems(all, codes, condition);
    // Everything ticked is told by the flag, so an empty code list with all set still counts as a
    // choice. Just when both are empty does the tip appear beside the button.
    if (all || !codes.isEmpty())
        return true;
    QCusToolTip *tip = QCusToolTip::getInstance();
    tip->setIconLabel(QCusToolTip::WARING_TYPE);
    tip->setShowText(button->mapToGlobal(tipOffset), QStringLiteral("请先勾订单"), 2000);
    return false;
}

void TradeFunctionBarCore::deliver(TradeManagerFuncButton *button,
                                   QPoint tipOffset,
                                   const DeliverOpener &open)
{
    if (!checkedOrNotify(button, tipOffset) || !open)
        return;
    // Asks the container again, since checkedOrNotify keeps its own result to itself.
    bool all = false;
    QStringList codes;
    tranQueryCondition condition;
    m_container.checkedItems(all, codes, condition);
    open(all, codes, condition);
}

void TradeFunctionBarCore::startPrint(const QString &dialogName,
                                      TradeManagerFuncButton *button,
                                      QPoint tipOffset)
{
    if (!checkedOrNotify(button, tipOffset))
        return;
    // The addresses asked for at the first press come for this one as well: a new chain would
    // drop their answer and wait from the start again.
    if (m_printPending)
        return;
    // Set before the chain starts, as its handlers read these flags to know that an answer belongs
    // to a print.
    m_printPending = true;
    m_printFailed = false;
    m_printDialogName = dialogName;
    showPrintWait(true);
    m_chain->start();
}

void TradeFunctionBarCore::showPrintWait(bool waiting)
{
    m_printWait->setVisible(waiting);
    if (waiting)
        m_buttonHolder->setCursor(Qt::BusyCursor);
    else
        m_buttonHolder->unsetCursor();
}

void TradeFunctionBarCore::tellSendersFailed()
{
    // The tip goes over a visible print dialog if there is one, else over the bar, where the
    // dialog would cover it. It starts 120 pixels left of the middle: at x 280 in a window 800
    // wide.
    QWidget *over = m_bar;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && qobject_cast<TradePrintRunDialog *>(widget))
            over = widget;
    }
    const QPoint at = over->mapToGlobal(QPoint(over->width() / 2 - 120, 60));
    QCusToolTip::getInstance()->setShowText(at,
                                            QStringLiteral("发货地址获取失败，请稍后重试"),
                                            QCusToolTip::FailureMs,
                                            QCusToolTip::WARING_TYPE);
}

void TradeFunctionBarCore::openPrintWindow(const PrintOpener &open)
{
    // A call without a waiting print does nothing, so one press opens at most one window.
    if (!m_printPending)
        return;
    // Cleared before open runs: a dialog with its own event loop would otherwise block further
    // prints until it closed.
    m_printPending = false;
    showPrintWait(false);
    if (!open)
        return;
    // Said once the dialog stands, from its own loop.
    if (m_printFailed)
        QTimer::singleShot(0, this, &TradeFunctionBarCore::tellSendersFailed);
    // The ticks are read now, not at the press, so a choice changed during the wait is the one
    // printed.
    bool all = false;
    QStringList codes;
    tranQueryCondition condition;
    m_container.checkedItems(all, codes, condition);
    // A run that brought no addresses falls back on those the bar got at its start. Both can be
    // empty, so the opener must cope with an empty list.
    const QList<BusinessInfo_t> senders
        = m_chain->senders().isEmpty() ? m_startupSenders : m_chain->senders();
    open(m_printDialogName, all, codes, condition, senders);
}

void TradeFunctionBarCore::showNotice(TradeManagerFuncButton *button)
{
    // Only a button disabled by a running sync explains itself.
    if (button->isEnabled() || !m_syncRunning)
        return;
    // Places the notice above the button, 42 pixels up and 7 to the left of its corner.
    m_notice->move(button->mapToGlobal(QPoint(0, 0)) + QPoint(-7, -42));
    m_notice->showAndRaise();
}

void TradeFunctionBarCore::hideNoticeFrom(TradeManagerFuncButton *button)
{
    // With the mouse on the notice it stays; its moveOut signal hides it when the mouse leaves.
    // That keeps it from vanishing on the way from the button to it.
    if (!button->isEnabled() && !m_notice->mouseIsIn())
        m_notice->hide();
}

void TradeFunctionBarCore::query()
{
    qDebug() << m_logName << "query";
    // The texts go out as typed, without trimming or checks, in the order name, order number,
    // start, end.
    emit queryCondition(
        {m_name->text(), m_order->text(), m_calendar->getStratTime(), m_calendar->getEndTime()});
}

void TradeFunctionBarCore::reset()
{
    m_name->clear();
    m_order->clear();
    m_calendar->resetStartTime();
    m_calendar->resetEndTime();
    // The fields are cleared first, so a receiver that reads them finds the bar already empty. No
    // queryCondition is sent from here.
    emit resetQueryCondition();
}

void TradeFunctionBarCore::chooseColumns()
{
    report(Page, "DDLB", "JY02030003", Title);
    auto *chooser = new TradeManagerUserDefineList;
    // The chooser has no parent, and closing it frees it.
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    m_userDefineList = chooser;
    connect(chooser, &TradeManagerUserDefineList::TradeheadDataChange, this, [this] {
        // Read afresh at each change, so the list follows the chooser while it is still open.
        const QList<int> hidden
            = TradeWidgetHeadDataManager::getInstance()->getTrademanagerManagerHideColumnList();
        m_container.hideColumns(hidden);
    });
    chooser->showBelow(m_buttons->findChild<QPushButton *>(QStringLiteral("pushButton_3")));
}

bool TradeFunctionBarCore::eventFilter(QObject *watched, QEvent *event)
{
    // True means the limits call for a new search. The event itself still goes on to the field, as
    // QObject::eventFilter does not consume it.
    if (TradeTimeLimits::filter(m_calendar->getLineEditStarttimePointer(),
                                m_calendar->getLineEditEndtimePointer(),
                                m_calendar->getStratTime(),
                                m_calendar->getEndTime(),
                                watched,
                                event))
        query();
    return QObject::eventFilter(watched, event);
}
