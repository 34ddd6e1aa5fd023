#include "c_TradeManagerFunctionWidget.h"

#include "TradeManagerOpeners.h"
#include "TradeSenderAddressChain.h"
#include "TradeTimeLimits.h"
#include "TrademanagerFunctionButton.h"
#include "TrademanagerFunctionCalendar.h"
#include "commodity/manager/CommodityManagerMenu.h"
#include "commodity/manager/ManagerResources.h"
#include "commodity/manager/TableWidgetHeadDataManager.h"
#include "commodity/manager/TradeManagerUserDefineList.h"
#include "telemetry/BurPointDataManager.h"
#include "trade/data/TransactioApi.h"
#include "widgets/PopupCloser.h"
#include "widgets/QCusToolTip.h"
#include "widgets/controls/TradeManagerFuncButton.h"
#include "widgets/pickers/QCalendarTimeEdit.h"

#include <QCursor>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOption>
#include <QTableView>

namespace {
const char kPage[] = "JYSYNDD";
const char kTitle[] = "交易-三个月内订单";
const char kLineEditStyle[]
    = "QLineEdit{\n    border: 1px solid #DDDDDD;\n    font-size: 13px;\n "
      "   color: #666666;\n    padding-left:8px;\n    border-radius: 2px;\n}";

void report(const char *module, const char *element)
{
    if (BurPointDataManager *data = BurPointDataManager::getInstance())
        data->clickReportData(QString::fromUtf8(kPage),
                              QString::fromUtf8(module),
                              QString::fromUtf8(element),
                              QString::fromUtf8(kTitle),
                              QJsonObject());
}

TradeManagerFuncButton *functionButton(
    QWidget *parent, const char *name, const char *text, const QString &picture, int width)
{
    auto *button = new TradeManagerFuncButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(width, 46);
    button->setText(QString::fromUtf8(text));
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
    ManagerResources::ensureLoaded();
    setObjectName(QStringLiteral("c_TradeManagerFunctionWidget"));
    setWindowTitle(QStringLiteral("TradeManagerFunctionWidget"));
    resize(1174, 46);
    setMinimumHeight(46);
    setMaximumHeight(76);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setStyleSheet(QStringLiteral(
        "QWidget#c_TradeManagerFunctionWidget{background:#FFFFFF;border-radius:4px;}"));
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
    m_deliver = functionButton(
        buttons, "functionButton_deliver", "批量发货", QStringLiteral("batchdelivery"), 90);
    m_waybill = functionButton(
        buttons, "functionButton_waybill", "打印运单", QStringLiteral("printwaybill"), 90);
    m_dispatch = functionButton(
        buttons, "functionButton_dispatch", "打印发货单", QStringLiteral("printinvoice"), 105);
    for (TradeManagerFuncButton *button : {m_deliver, m_waybill, m_dispatch})
        buttonLayout->addWidget(button);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("lineEdit_name"));
    m_name->setFixedHeight(30);
    m_name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_order = new QLineEdit(this);
    m_order->setObjectName(QStringLiteral("lineEdit_order"));
    m_order->setFixedHeight(30);
    m_order->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (QLineEdit *edit : {m_name, m_order})
        edit->setStyleSheet(QString::fromUtf8(kLineEditStyle));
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
    connect(m_deliver,
            &TradeManagerFuncButton::clicked,
            this,
            &c_TradeManagerFunctionWidget::onDeliverAction);
    connect(m_deliver,
            &TradeManagerFuncButton::moveIn,
            this,
            &c_TradeManagerFunctionWidget::onDeliverButtonMoveIn);
    connect(m_deliver,
            &TradeManagerFuncButton::moveOut,
            this,
            &c_TradeManagerFunctionWidget::onDeliverButtonMoveOut);
    connect(m_waybill,
            &TradeManagerFuncButton::clicked,
            this,
            &c_TradeManagerFunctionWidget::onWayBillAction);
    connect(m_waybill,
            &TradeManagerFuncButton::moveIn,
            this,
            &c_TradeManagerFunctionWidget::onWaybillButtonMoveIn);
    connect(m_waybill,
            &TradeManagerFuncButton::moveOut,
            this,
            &c_TradeManagerFunctionWidget::onWaybillButtonMoveOut);
    connect(m_dispatch,
            &TradeManagerFuncButton::clicked,
            this,
            &c_TradeManagerFunctionWidget::onDispatchAction);
    connect(m_dispatch,
            &TradeManagerFuncButton::moveIn,
            this,
            &c_TradeManagerFunctionWidget::onDispatchButtonMoveIn);
    connect(m_dispatch,
            &TradeManagerFuncButton::moveOut,
            this,
            &c_TradeManagerFunctionWidget::onDispatchButtonMoveOut);

    m_notice = new CommodityManagerMenu;
    m_notice->setObjectName(QStringLiteral("tradeUpdatingNotice"));
    m_notice->setFixedWidth(130);
    m_notice->setDownArrow(true);
    m_notice->addAction(QStringLiteral("正在更新订单"));
    connect(m_notice,
            &CommodityManagerMenu::moveOut,
            this,
            &c_TradeManagerFunctionWidget::onDisabledMenuMoveOut);
    auto *closer = new PopupCloser(m_notice, {m_deliver, m_waybill, m_dispatch});
    connect(closer, &PopupCloser::closeRequested, m_notice, &QWidget::hide);

    connect(api, &TransactioApi::dataFinished, this, [this](int status, int) {
        onDataFinished(status);
    });
    m_chain = new TradeSenderAddressChain("c_TradeManagerFunctionWidget", this);
    connect(m_chain,
            &TradeSenderAddressChain::finished,
            this,
            &c_TradeManagerFunctionWidget::onSendersFinished);
    connect(m_chain,
            &TradeSenderAddressChain::failed,
            this,
            &c_TradeManagerFunctionWidget::onSendersFailed);
    m_startupSenders.clear();
    queryBussinessInfo();
    connect(api,
            qOverload<int, int, QJsonObject, int>(&TransactioApi::dataReady),
            this,
            &c_TradeManagerFunctionWidget::onDataReady,
            Qt::QueuedConnection);
    connect(this,
            &c_TradeManagerFunctionWidget::signalOpenPrintWindow,
            this,
            &c_TradeManagerFunctionWidget::onOpenPrintWindow);

    m_name->setPlaceholderText(QStringLiteral("商品名称/买家账号/收件人"));
    m_order->setPlaceholderText(QStringLiteral("订单编号/运单编号"));
    m_name->setContextMenuPolicy(Qt::NoContextMenu);
    m_order->setContextMenuPolicy(Qt::NoContextMenu);
    connect(
        m_name, &QLineEdit::returnPressed, this, &c_TradeManagerFunctionWidget::onQueryBtnClick);
    connect(
        m_order, &QLineEdit::returnPressed, this, &c_TradeManagerFunctionWidget::onQueryBtnClick);
    connect(m_buttons,
            &TrademanagerFunctionButton::QueryBtnClick,
            this,
            &c_TradeManagerFunctionWidget::onQueryBtnClick);
    connect(m_buttons,
            &TrademanagerFunctionButton::ResetBtnClick,
            this,
            &c_TradeManagerFunctionWidget::onResetBtnClick);
    connect(m_buttons,
            &TrademanagerFunctionButton::UserListBtnClick,
            this,
            &c_TradeManagerFunctionWidget::onUserListBtnClick);
    m_calendar->getLineEditStarttimePointer()->installEventFilter(this);
    m_calendar->getLineEditEndtimePointer()->installEventFilter(this);
    // The dialogs come with the delivery and printing work; until then the buttons offer nothing.
    const bool downloading = api->isDownloading();
    enableButtons(true);
    if (downloading) {
        m_syncRunning = true;
        m_deliver->setEnabled(false);
    }
}

c_TradeManagerFunctionWidget::~c_TradeManagerFunctionWidget()
{
    delete m_notice;
}

void c_TradeManagerFunctionWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

void c_TradeManagerFunctionWidget::enableButtons(bool enabled)
{
    const TradeManagerOpeners &openers = TradeManagerOpeners::instance();
    m_deliver->setEnabled(enabled && bool(openers.deliverGoods));
    m_waybill->setEnabled(enabled && bool(openers.printOrders));
    m_dispatch->setEnabled(enabled && bool(openers.printOrders));
}

void c_TradeManagerFunctionWidget::queryBussinessInfo()
{
    m_chain->start();
}

void c_TradeManagerFunctionWidget::onQueryBtnClick()
{
    qDebug() << "c_TradeManagerFunctionWidget::onQueryBtnClick";
    emit queryCondition(
        {m_name->text(), m_order->text(), m_calendar->getStratTime(), m_calendar->getEndTime()});
}

void c_TradeManagerFunctionWidget::onResetBtnClick()
{
    m_name->clear();
    m_order->clear();
    m_calendar->resetStartTime();
    m_calendar->resetEndTime();
    emit resetQueryCondition();
}

void c_TradeManagerFunctionWidget::onUserListBtnClick()
{
    report("DDLB", "JY02030003");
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

bool c_TradeManagerFunctionWidget::checkedOrNotify(TradeManagerFuncButton *button, QPoint tipOffset)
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

void c_TradeManagerFunctionWidget::onDeliverAction()
{
    report("CZGN", "JY02010005");
    if (!checkedOrNotify(m_deliver, QPoint(-24, 26)))
        return;
    const auto &open = TradeManagerOpeners::instance().deliverGoods;
    if (!open)
        return;
    bool all = false;
    QStringList codes;
    tranQueryCondition condition;
    m_container.checkedItems(all, codes, condition);
    open(all, codes, condition);
}

void c_TradeManagerFunctionWidget::startPrint(const QString &dialogName,
                                              TradeManagerFuncButton *button,
                                              QPoint tipOffset)
{
    if (!checkedOrNotify(button, tipOffset))
        return;
    m_printPending = true;
    m_printDialogName = dialogName;
    queryBussinessInfo();
}

void c_TradeManagerFunctionWidget::onWayBillAction()
{
    report("CZGN", "JY02010006");
    startPrint(QStringLiteral("TradePrintOrderTipsWindowWaybill"), m_waybill, QPoint(-22, 26));
}

void c_TradeManagerFunctionWidget::onDispatchAction()
{
    report("CZGN", "JY02010007");
    startPrint(QStringLiteral("TradePrintOrderTipsWindowDispatch"), m_dispatch, QPoint(-16, 26));
}

void c_TradeManagerFunctionWidget::onDataReady(int op, int error, QJsonObject reply, int)
{
    m_chain->onDataReady(op, error, reply);
}

void c_TradeManagerFunctionWidget::onSendersFinished()
{
    if (m_printPending) {
        emit signalOpenPrintWindow();
        return;
    }
    m_startupSenders = m_chain->senders();
}

void c_TradeManagerFunctionWidget::onSendersFailed()
{
    onOpenPrintWindow();
}

void c_TradeManagerFunctionWidget::onOpenPrintWindow()
{
    if (!m_printPending)
        return;
    m_printPending = false;
    const auto &open = TradeManagerOpeners::instance().printOrders;
    if (!open)
        return;
    bool all = false;
    QStringList codes;
    tranQueryCondition condition;
    m_container.checkedItems(all, codes, condition);
    const QList<BusinessInfo_t> senders
        = m_chain->senders().isEmpty() ? m_startupSenders : m_chain->senders();
    open(m_printDialogName, all, codes, condition, senders);
}

void c_TradeManagerFunctionWidget::onDataFinished(int status)
{
    m_syncRunning = status == 0;
    enableButtons(!m_syncRunning);
}

void c_TradeManagerFunctionWidget::onOrderStatusSelect(QStringList orderStatus)
{
    while (orderStatus.size() < 3)
        orderStatus.append(QString());
    bool deliver = false;
    bool print = false;
    if (orderStatus.at(0) == QLatin1String("10,21")
        || (orderStatus.at(0).isEmpty() && orderStatus.at(1).isEmpty()
            && orderStatus.at(2).isEmpty())) {
        deliver = print = true;
    } else if (orderStatus.at(0) == QLatin1String("20") && orderStatus.at(1).isEmpty()
               && orderStatus.at(2).isEmpty()) {
        print = true;
    }
    m_deliver->setVisible(deliver);
    m_waybill->setVisible(print);
    m_dispatch->setVisible(print);
}

void c_TradeManagerFunctionWidget::showNoticeOver(TradeManagerFuncButton *button)
{
    if (button->isEnabled() || !m_syncRunning)
        return;
    m_notice->move(button->mapToGlobal(QPoint(0, 0)) + QPoint(-7, -42));
    m_notice->showAndRaise();
}

void c_TradeManagerFunctionWidget::hideNoticeFrom(TradeManagerFuncButton *button)
{
    if (!button->isEnabled() && !m_notice->mouseIsIn())
        m_notice->hide();
}

void c_TradeManagerFunctionWidget::onDeliverButtonMoveIn()
{
    showNoticeOver(m_deliver);
}
void c_TradeManagerFunctionWidget::onDeliverButtonMoveOut()
{
    hideNoticeFrom(m_deliver);
}
void c_TradeManagerFunctionWidget::onWaybillButtonMoveIn()
{
    showNoticeOver(m_waybill);
}
void c_TradeManagerFunctionWidget::onWaybillButtonMoveOut()
{
    hideNoticeFrom(m_waybill);
}
void c_TradeManagerFunctionWidget::onDispatchButtonMoveIn()
{
    showNoticeOver(m_dispatch);
}
void c_TradeManagerFunctionWidget::onDispatchButtonMoveOut()
{
    hideNoticeFrom(m_dispatch);
}

void c_TradeManagerFunctionWidget::onDisabledMenuMoveOut()
{
    m_notice->hide();
}

bool c_TradeManagerFunctionWidget::eventFilter(QObject *watched, QEvent *event)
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
