#include "TradeManagerFunctionWidget.h"

#include "TradeManagerOpeners.h"
#include "TradeSenderAddressChain.h"
#include "TradeTimeLimits.h"
#include "TrademanagerFunctionButton.h"
#include "TrademanagerFunctionCalendar.h"
#include "commodity/manager/CommodityManagerMenu.h"
#include "commodity/manager/ManagerResources.h"
#include "commodity/manager/TableWidgetHeadDataManager.h"
#include "commodity/manager/TradeManagerUserDefineList.h"
#include "services/WindowManager.h"
#include "telemetry/BurPointDataManager.h"
#include "trade/data/TransactioApi.h"
#include "widgets/PopupCloser.h"
#include "widgets/QCusToolTip.h"
#include "widgets/controls/TradeManagerFuncButton.h"
#include "widgets/pickers/QCalendarTimeEdit.h"

#include <QAction>
#include <QDebug>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOption>
#include <QTableView>

namespace {
void report(const char *page, const char *module, const char *element, const char *title)
{
    if (BurPointDataManager *data = BurPointDataManager::getInstance())
        data->clickReportData(QString::fromUtf8(page),
                              QString::fromUtf8(module),
                              QString::fromUtf8(element),
                              QString::fromUtf8(title),
                              QJsonObject());
}
const char kPage[] = "JYSYNDD";
const char kTitle[] = "交易-三个月内订单";
} // namespace

TradeManagerFunctionWidget::TradeManagerFunctionWidget(QWidget *parent)
    : QWidget(parent)
{
    ManagerResources::ensureLoaded();
    setObjectName(QStringLiteral("TradeManagerFunctionWidget"));
    setWindowTitle(tr("TradeManagerFunctionWidget"));
    resize(1174, 46);
    setMinimumHeight(46);
    setMaximumHeight(76);
    setStyleSheet(QStringLiteral("QWidget#TradeManagerFunctionWidget\n{ \n\tbackground: "
                                 "#FFFFFF;\n\tborder-radius: 4px;\n}"));
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout_2"));
    layout->setSpacing(5);
    layout->setContentsMargins(5, 0, 0, 0);
    auto *buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("widget"));
    auto *buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setObjectName(QStringLiteral("horizontalLayout"));
    buttonLayout->setSpacing(10);
    buttonLayout->setContentsMargins(0, 0, 5, 0);
    m_deliver = new TradeManagerFuncButton(buttons);
    m_deliver->setObjectName(QStringLiteral("functionButton_deliver"));
    m_deliver->setFixedSize(90, 46);
    m_dispatch = new TradeManagerFuncButton(buttons);
    m_dispatch->setObjectName(QStringLiteral("functionButton_dispatch"));
    m_dispatch->setFixedSize(105, 46);
    buttonLayout->addWidget(m_deliver);
    buttonLayout->addWidget(m_dispatch);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("lineEdit_name"));
    m_name->setFixedHeight(30);
    m_name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_order = new QLineEdit(this);
    m_order->setObjectName(QStringLiteral("lineEdit_order"));
    m_order->setFixedHeight(30);
    for (QLineEdit *edit : {m_name, m_order})
        edit->setStyleSheet(
            QStringLiteral("QLineEdit{\n    border: 1px solid #DDDDDD;\n    font-size: 13px;\n    "
                           "color: #666666;\n    padding-left:8px;\n    border-radius: 2px;\n}"));
    m_calendar = new TrademanagerFunctionCalendar(this);
    m_calendar->setObjectName(QStringLiteral("widget_calendar"));
    m_buttons = new TrademanagerFunctionButton(this);
    m_buttons->setObjectName(QStringLiteral("widget_button"));
    layout->addWidget(buttons);
    layout->addWidget(m_name);
    layout->addWidget(m_order);
    layout->addWidget(m_calendar);
    layout->addWidget(m_buttons);

    setAttribute(Qt::WA_StyledBackground);
    TransactioApi *api = TransactioApi::getInstance();
    if (api->isDownloading()) {
        m_syncRunning = true;
        m_deliver->setEnabled(false);
    }
    m_deliver->setText(QStringLiteral("批量发货"));
    m_deliver->setPixmap(QStringLiteral(":/Resource/TradeManagerWindow/batchdelivery_normal.png"),
                         QStringLiteral(":/Resource/TradeManagerWindow/batchdelivery_normal.png"),
                         QStringLiteral(":/Resource/TradeManagerWindow/batchdelivery_disable.png"));
    connect(m_deliver,
            &TradeManagerFuncButton::clicked,
            this,
            &TradeManagerFunctionWidget::onDeliverAction);
    connect(m_deliver,
            &TradeManagerFuncButton::moveIn,
            this,
            &TradeManagerFunctionWidget::onDeliverButtonMoveIn);
    connect(m_deliver,
            &TradeManagerFuncButton::moveOut,
            this,
            &TradeManagerFunctionWidget::onDeliverButtonMoveOut);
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

    m_waybillAction = new QAction(QStringLiteral("打印运单"), this);
    m_dispatchAction = new QAction(QStringLiteral("打印发货单"), this);
    connect(m_waybillAction,
            &QAction::triggered,
            this,
            &TradeManagerFunctionWidget::onPrintWayBillActionTrigered);
    connect(m_dispatchAction,
            &QAction::triggered,
            this,
            &TradeManagerFunctionWidget::onPrintDispathcActionTrigered);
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
    connect(m_printMenu,
            &QMenu::triggered,
            this,
            &TradeManagerFunctionWidget::onBatchPrintMenuTriggered);
    auto *printCloser = new PopupCloser(m_printMenu, {m_dispatch});
    connect(printCloser,
            &PopupCloser::closeRequested,
            this,
            &TradeManagerFunctionWidget::onBatchPrintMenuMoveOut);
    m_notice = new CommodityManagerMenu;
    m_notice->setObjectName(QStringLiteral("tradeUpdatingNotice"));
    m_notice->setFixedWidth(130);
    m_notice->setDownArrow(true);
    m_notice->addAction(QStringLiteral("正在更新订单"));
    connect(m_notice,
            &CommodityManagerMenu::moveOut,
            this,
            &TradeManagerFunctionWidget::onDisabledMenuMoveOut);
    auto *noticeCloser = new PopupCloser(m_notice, {m_deliver, m_dispatch});
    connect(noticeCloser, &PopupCloser::closeRequested, m_notice, &QWidget::hide);

    connect(api, &TransactioApi::dataFinished, this, [this](int status, int) {
        onDataFinished(status);
    });
    m_chain = new TradeSenderAddressChain("TradeManagerFunctionWidget", this);
    connect(m_chain, &TradeSenderAddressChain::finished, this, [this] {
        if (m_printPending)
            emit signalOpenPrintWindow();
        else
            m_startupSenders = m_chain->senders();
    });
    connect(m_chain,
            &TradeSenderAddressChain::failed,
            this,
            &TradeManagerFunctionWidget::onOpenPrintWindow);
    m_startupSenders.clear();
    queryBussinessInfo();
    connect(api,
            qOverload<int, int, QJsonObject, int>(&TransactioApi::dataReady),
            this,
            &TradeManagerFunctionWidget::onDataReady,
            Qt::QueuedConnection);
    connect(this,
            &TradeManagerFunctionWidget::signalOpenPrintWindow,
            this,
            &TradeManagerFunctionWidget::onOpenPrintWindow);

    m_name->setPlaceholderText(QStringLiteral("商品名称/买家账号/收件人"));
    m_order->setPlaceholderText(QStringLiteral("订单编号/运单编号"));
    m_name->setContextMenuPolicy(Qt::NoContextMenu);
    m_order->setContextMenuPolicy(Qt::NoContextMenu);
    connect(m_name, &QLineEdit::returnPressed, this, &TradeManagerFunctionWidget::onQueryBtnClick);
    connect(m_order, &QLineEdit::returnPressed, this, &TradeManagerFunctionWidget::onQueryBtnClick);
    connect(m_buttons,
            &TrademanagerFunctionButton::QueryBtnClick,
            this,
            &TradeManagerFunctionWidget::onQueryBtnClick);
    connect(m_buttons,
            &TrademanagerFunctionButton::ResetBtnClick,
            this,
            &TradeManagerFunctionWidget::onResetBtnClick);
    connect(m_buttons,
            &TrademanagerFunctionButton::UserListBtnClick,
            this,
            &TradeManagerFunctionWidget::onUserListBtnClick);
    connect(m_buttons,
            &TrademanagerFunctionButton::CombineBViewBtnClick,
            this,
            &TradeManagerFunctionWidget::onCombineBViewBtnClick);
    m_calendar->getLineEditStarttimePointer()->installEventFilter(this);
    m_calendar->getLineEditEndtimePointer()->installEventFilter(this);
}

TradeManagerFunctionWidget::~TradeManagerFunctionWidget()
{
    delete m_notice;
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

void TradeManagerFunctionWidget::queryBussinessInfo()
{
    m_chain->start();
}

void TradeManagerFunctionWidget::onDataReady(int op, int error, QJsonObject reply, int)
{
    m_chain->onDataReady(op, error, reply);
}

bool TradeManagerFunctionWidget::checkedOrNotify(TradeManagerFuncButton *button, QPoint tipOffset)
{
    bool all = false;
    QStringList codes;
    tranQueryCondition condition;
    m_container.checkedItems(all, codes, condition);
    if (all || !codes.isEmpty())
        return true;
    QCusToolTip *tip = QCusToolTip::getInstance();
    tip->setIconLabel(QCusToolTip::WARING_TYPE);
    tip->setShowText(button->mapToGlobal(tipOffset), QStringLiteral("请先勾订单"), 2000);
    return false;
}

void TradeManagerFunctionWidget::onDeliverAction()
{
    report(kPage, "CZGN", "JY02010005", kTitle);
    if (!checkedOrNotify(m_deliver, QPoint(-24, 26)))
        return;
    const auto &open = TradeManagerOpeners::instance().lpDeliverGoods;
    if (!open)
        return;
    bool all = false;
    QStringList codes;
    tranQueryCondition condition;
    m_container.checkedItems(all, codes, condition);
    open(all, codes, condition);
}

void TradeManagerFunctionWidget::startPrint(const QString &dialogName)
{
    if (!checkedOrNotify(m_dispatch, QPoint(-16, 26)))
        return;
    m_printPending = true;
    m_printDialogName = dialogName;
    queryBussinessInfo();
}

void TradeManagerFunctionWidget::onWayBillAction()
{
    report(kPage, "CZGN", "JY02010006", kTitle);
    startPrint(QStringLiteral("TradePrintOrderTipsWindowWaybill"));
}

void TradeManagerFunctionWidget::onDispatchAction()
{
    report(kPage, "CZGN", "JY02010007", kTitle);
    startPrint(QStringLiteral("TradePrintOrderTipsWindowDispatch"));
}

void TradeManagerFunctionWidget::onOpenPrintWindow()
{
    if (!m_printPending)
        return;
    m_printPending = false;
    const auto &open = TradeManagerOpeners::instance().lpPrintOrders;
    if (!open)
        return;
    bool all = false;
    QStringList codes;
    tranQueryCondition condition;
    m_container.checkedItems(all, codes, condition);
    open(m_printDialogName,
         all,
         codes,
         condition,
         m_chain->senders().isEmpty() ? m_startupSenders : m_chain->senders());
}

void TradeManagerFunctionWidget::onDataFinished(int status)
{
    m_syncRunning = status == 0;
    m_deliver->setEnabled(!m_syncRunning);
    m_dispatch->setEnabled(!m_syncRunning);
}

void TradeManagerFunctionWidget::onOrderStatusSelect(QStringList orderStatus)
{
    while (orderStatus.size() < 3)
        orderStatus.append(QString());
    bool deliver = false;
    bool print = false;
    if (orderStatus.at(0) == QLatin1String("10,21")) {
        deliver = print = true;
    } else if (orderStatus.at(0) == QLatin1String("20") && orderStatus.at(1).isEmpty()
               && orderStatus.at(2).isEmpty()) {
        print = true;
    }
    m_deliver->setVisible(deliver);
    m_dispatch->setVisible(print);
    if (print)
        m_buttons->ShowCombineViewBtn();
    else
        m_buttons->HideCombineViewBtn();
}

void TradeManagerFunctionWidget::showNotice(TradeManagerFuncButton *button)
{
    m_notice->move(button->mapToGlobal(QPoint(0, 0)) + QPoint(-7, -42));
    m_notice->showAndRaise();
}

void TradeManagerFunctionWidget::onDeliverButtonMoveIn()
{
    if (!m_deliver->isEnabled())
        showNotice(m_deliver);
}

void TradeManagerFunctionWidget::onDeliverButtonMoveOut()
{
    if (!m_deliver->isEnabled() && !m_notice->mouseIsIn())
        m_notice->hide();
}

void TradeManagerFunctionWidget::onDispatchButtonMoveIn()
{
    if (m_dispatch->isEnabled()) {
        m_printMenu->move(m_dispatch->mapToGlobal(QPoint(0, 0))
                          + QPoint(-9, m_dispatch->height() - 16));
        m_printMenu->showAndRaise();
        return;
    }
    showNotice(m_dispatch);
}

void TradeManagerFunctionWidget::onDispatchButtonMoveOut()
{
    if (!m_deliver->isEnabled() && !m_notice->mouseIsIn())
        m_notice->hide();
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

void TradeManagerFunctionWidget::onBatchPrintMenuTriggered(QAction *)
{
    m_printMenu->hide();
}

void TradeManagerFunctionWidget::onDisabledMenuMoveOut()
{
    m_notice->hide();
}

void TradeManagerFunctionWidget::onPrintWayBillActionTrigered(bool)
{
    onWayBillAction();
}

void TradeManagerFunctionWidget::onPrintDispathcActionTrigered(bool)
{
    onDispatchAction();
}

void TradeManagerFunctionWidget::onQueryBtnClick()
{
    qDebug() << "TradeManagerFunctionWidget::onQueryBtnClick";
    emit queryCondition(
        {m_name->text(), m_order->text(), m_calendar->getStratTime(), m_calendar->getEndTime()});
}

void TradeManagerFunctionWidget::onResetBtnClick()
{
    m_name->clear();
    m_order->clear();
    m_calendar->resetStartTime();
    m_calendar->resetEndTime();
    emit resetQueryCondition();
}

void TradeManagerFunctionWidget::onCombineBViewBtnClick()
{
    report("DDLB", kPage, "JY02030006", "合并视图");
    emit closeCombineOrderTips();
    WindowManager::getInstance()->openTradeMergeOrderWindow();
}

void TradeManagerFunctionWidget::onUserListBtnClick()
{
    report(kPage, "DDLB", "JY02030003", kTitle);
    auto *chooser = new TradeManagerUserDefineList;
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    m_userDefineList = chooser;
    connect(chooser, &TradeManagerUserDefineList::TradeheadDataChange, this, [this] {
        const QList<int> hidden
            = TableWidgetHeadDataManager::getInstance()->getTrademanagerManagerHideColumnList();
        m_container.hideColumns(hidden);
    });
    chooser->show();
}

bool TradeManagerFunctionWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (TradeTimeLimits::filter(m_calendar->getLineEditStarttimePointer(),
                                m_calendar->getLineEditEndtimePointer(),
                                m_calendar->getStratTime(),
                                m_calendar->getEndTime(),
                                watched,
                                event))
        onQueryBtnClick();
    return QWidget::eventFilter(watched, event);
}
