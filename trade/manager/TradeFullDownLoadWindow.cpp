/*
 * Lets the merchant pick order states and a sale-time range, and starts an order_list query with
 * them. The constructor ticks all the boxes and fills in the last three months; a preset rewrites
 * both ends of the range, while a press on either time field first narrows what its calendar
 * offers. onSaveWindow checks the range, turns the ticked boxes into a list of codes, hands the
 * parameters to TransactioApi and leaves through onCancelWindow. That slot emits closeWindow and
 * closes the dialog, which then deletes itself, so callers must not keep using the pointer.
 */
#include "TradeFullDownLoadWindow.h"

#include "trade/data/TransactioApi.h"
#include "trade/kit/TradeListResources.h"
#include "widgets/QCusToolTip.h"
#include "widgets/pickers/QCalendarTimeEdit.h"
#include "widgets/pickers/TimeSelectWidget.h"
#include "widgets/tables/NoFocusDelegate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// hh without an AM/PM part counts 24 hours, so three in the afternoon is written 15:00:00. The
// same text fills the fields and goes out as startTime and endTime.
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
// Must equal, character for character, what onSaveWindow joins with all five state boxes ticked:
// 5, then 10,21, then 20, then 30, then 0,40. Changing a code or the order of the boxes there
// means changing it here, or a full selection would be sent as a filter.
const char kAllCodes[] = "5,10,21,20,30,0,40";

// An invalid time gives an empty string, which onSaveWindow would treat as a missing end of the
// range.
QString text(const QDateTime &time)
{
    return time.toString(QLatin1String(kTimeFormat));
}
} // namespace

TradeFullDownLoadWindow::TradeFullDownLoadWindow(const QString &windowName, QWidget *parent)
    : BasicTipsWidget(windowName, parent)
{
    TradeListResources::ensureLoaded();
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("TradeFullDownLoadWindow"));
    body->resize(602, 302);
    auto *layout = new QVBoxLayout(body);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(15);
    layout->setContentsMargins(16, 6, 26, 0);
    const QString section
        = QStringLiteral("font-family:\"微软雅黑\";font-weight:bold;font-size:14px;color:#666666;");
    auto *stateLabel = new QLabel(tr("订单状态"), body);
    stateLabel->setObjectName(QStringLiteral("label_OrderState"));
    stateLabel->setStyleSheet(section);
    layout->addWidget(stateLabel);
    auto *boxes = new QHBoxLayout;
    boxes->setObjectName(QStringLiteral("horizontalLayout_3"));
    boxes->setSpacing(28);
    // The boxes start without a parent. They pass to body when the row holding them is added to
    // its layout.
    m_all = box("checkBox_AllState", tr("全部状态"));
    m_unPaid = box("checkBox_UnPaid", tr("未付款"));
    m_unDelivery = box("checkBox_UnDelivery", tr("未发货"));
    m_delivered = box("checkBox_Delivered", tr("已发货"));
    m_tradeSuc = box("checkBox_TradeSuc", tr("交易成功"));
    m_tradeCancel = box("checkBox_TradeCancel", tr("交易关闭"));
    for (QCheckBox *check : {m_all, m_unPaid, m_unDelivery, m_delivered, m_tradeSuc, m_tradeCancel})
        boxes->addWidget(check);
    boxes->addStretch();
    layout->addLayout(boxes);
    auto *timeLabel = new QLabel(tr("下单时间"), body);
    timeLabel->setObjectName(QStringLiteral("label_OrderTime"));
    timeLabel->setStyleSheet(section);
    layout->addWidget(timeLabel);
    auto *presetRow = new QHBoxLayout;
    presetRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    presetRow->setSpacing(5);
    auto *presetLabel = new QLabel(tr("下单时间："), body);
    presetLabel->setObjectName(QStringLiteral("label_time"));
    presetRow->addWidget(presetLabel);
    m_presets = new QComboBox(body);
    m_presets->setObjectName(QStringLiteral("comboBox_time"));
    m_presets->setMinimumSize(160, 28);
    presetRow->addWidget(m_presets);
    presetRow->addStretch();
    layout->addLayout(presetRow);
    auto *rangeRow = new QHBoxLayout;
    rangeRow->setObjectName(QStringLiteral("horizontalLayout"));
    rangeRow->setSpacing(5);
    rangeRow->setContentsMargins(12, 0, 0, 0);
    auto *rangeLabel = new QLabel(tr("时间段："), body);
    rangeLabel->setObjectName(QStringLiteral("label"));
    rangeRow->addWidget(rangeLabel);
    m_times = new TimeSelectWidget(body);
    m_times->setObjectName(QStringLiteral("widget_TimeSelect"));
    m_times->setMinimumHeight(28);
    rangeRow->addWidget(m_times);
    rangeRow->addStretch();
    layout->addLayout(rangeRow);
    layout->addStretch();
    body->setStyleSheet(QStringLiteral(
        "QLabel{font-size:12px;color:#666666;}"
        // At the system's larger default size the six boxes do not fit their row.
        "QCheckBox{font-size:12px;color:#666666;}"
        "QComboBox{border:1px solid #DDDDDD;border-radius:4px;background:#FFFFFF;font-size:12px;"
        "color:#666666;padding:0px 6px 0px 6px;}"
        "QComboBox::drop-down{width:24px;border:none;}"
        "QComboBox::down-arrow{image:url(:/images/xiala.png);}"
        "QListWidget[cmtmpletelistview=\"true\"]{font-size:12px;color:#666666;background:#FFFFFF;"
        "border:1px solid #DDDDDD;}"
        "QListWidget[cmtmpletelistview=\"true\"]::item{height:26px;}"
        "QListWidget[cmtmpletelistview=\"true\"]::item:hover,"
        "QListWidget[cmtmpletelistview=\"true\"]::item:selected{color:#FFFFFF;"
        "background:rgb(51,153,255);}"));

    addBodyWidget(body);
    setTitleName(tr("下载全量订单"));
    m_times->setStartTimePlaceholderText(tr("开始时间"));
    m_times->setEndTimePlaceholderText(tr("结束时间"));
    m_times->setFixedWidth(320);
    // This one list widget is both the model and the pop-up view of the combo box.
    auto *list = new QListWidget(m_presets);
    list->setItemDelegate(new NoFocusDelegate(list));
    list->setProperty("cmtmpletelistview", true);
    // The order is bound to the case numbers in onTimeCmBoxCurrentIndexChanged: 三天 is index 0 and
    // 三个月 index 5. A preset added or moved here must be added or moved there.
    for (const char *preset : {"三天", "一周", "两周", "一个月", "两个月", "三个月"})
        list->addItem(tr(preset));
    m_presets->setContextMenuPolicy(Qt::NoContextMenu);
    m_presets->setEditable(false);
    // The model has to be set before the view. QComboBox gives a new view its own model, and a
    // QListWidget accepts no model but the one it was built with.
    m_presets->setModel(list->model());
    m_presets->setView(list);
    // The preset's slot is not connected yet, so this does not fill the range; the constructor
    // does that itself further down, with the same three months.
    m_presets->setCurrentText(tr("三个月"));
    getSaveBtnPointer()->setText(tr("下载"));
    getCancelBtnPointer()->setText(tr("关闭"));
    setMinBtnVisible(false);
    for (QCheckBox *check : {m_all, m_unPaid, m_unDelivery, m_delivered, m_tradeSuc, m_tradeCancel})
        check->setChecked(true);
    // Sends the presses on both time fields through eventFilter, which sets the calendar limits.
    // m_times must exist by now, as the filter reads it on every event.
    m_times->getLineEditStarttimePointer()->installEventFilter(this);
    m_times->getLineEditEndtimePointer()->installEventFilter(this);
    setFixedSize(650, 330);
    // One reading of the clock serves both ends, so the range is exactly three calendar months
    // long.
    const QDateTime now = getCurrenDateTime();
    m_times->setStartTime(text(now.addMonths(-3)));
    m_times->setEndTime(text(now));
    // clicked is used, not toggled: the slots below change boxes with setChecked, which does not
    // emit clicked. Clearing m_all from a single box therefore does not clear the other four.
    connect(m_all, &QCheckBox::clicked, this, &TradeFullDownLoadWindow::onCheckBoxAllStateClicked);
    connect(m_delivered,
            &QCheckBox::clicked,
            this,
            &TradeFullDownLoadWindow::onCheckBoxDeliveredClicked);
    connect(m_tradeCancel,
            &QCheckBox::clicked,
            this,
            &TradeFullDownLoadWindow::onCheckBoxTradeCancelClicked);
    connect(
        m_tradeSuc, &QCheckBox::clicked, this, &TradeFullDownLoadWindow::onCheckBoxTradeSucClicked);
    connect(m_unDelivery,
            &QCheckBox::clicked,
            this,
            &TradeFullDownLoadWindow::onCheckBoxUnDeliveryClicked);
    connect(m_unPaid, &QCheckBox::clicked, this, &TradeFullDownLoadWindow::onCheckBoxUnPaidClicked);
    connect(m_presets,
            qOverload<int>(&QComboBox::currentIndexChanged),
            this,
            &TradeFullDownLoadWindow::onTimeCmBoxCurrentIndexChanged);
    setSupportMoveWindow(false);
    // close() also frees the dialog, so it has to live on the heap.
    setAttribute(Qt::WA_DeleteOnClose);
}

QCheckBox *TradeFullDownLoadWindow::box(const char *name, const QString &text)
{
    auto *check = new QCheckBox(text);
    check->setObjectName(QLatin1String(name));
    return check;
}

QDateTime TradeFullDownLoadWindow::getCurrenDateTime() const
{
    return QDateTime::currentDateTime();
}

void TradeFullDownLoadWindow::onCheckBoxAllStateClicked(bool checked)
{
    // Follows the new state both ways: ticking 全部状态 ticks the five states, unticking it clears
    // them.
    for (QCheckBox *check : {m_unPaid, m_unDelivery, m_delivered, m_tradeSuc, m_tradeCancel})
        check->setChecked(checked);
}

void TradeFullDownLoadWindow::onCheckBoxDeliveredClicked(bool checked)
{
    // One state missing means that not all are chosen. Ticking a state leaves m_all as it is; the
    // query does not depend on it, as onSaveWindow reads the five state boxes alone.
    if (!checked)
        m_all->setChecked(false);
}

void TradeFullDownLoadWindow::onCheckBoxTradeCancelClicked(bool checked)
{
    // The rule is the same for each single state, so the other four slots pass their value on to
    // this one.
    onCheckBoxDeliveredClicked(checked);
}

void TradeFullDownLoadWindow::onCheckBoxTradeSucClicked(bool checked)
{
    onCheckBoxDeliveredClicked(checked);
}

void TradeFullDownLoadWindow::onCheckBoxUnDeliveryClicked(bool checked)
{
    onCheckBoxDeliveredClicked(checked);
}

void TradeFullDownLoadWindow::onCheckBoxUnPaidClicked(bool checked)
{
    onCheckBoxDeliveredClicked(checked);
}

void TradeFullDownLoadWindow::onTimeCmBoxCurrentIndexChanged(int index)
{
    // Read once, so start and end are counted from the same moment.
    const QDateTime now = getCurrenDateTime();
    switch (index) {
    case 0:
        m_times->setStartTime(text(now.addDays(-3)));
        break;
    case 1:
        m_times->setStartTime(text(now.addDays(-7)));
        break;
    case 2:
        m_times->setStartTime(text(now.addDays(-14)));
        break;
    case 3:
        // Months are calendar months, not 30 days, and addMonths falls back to the last day of a
        // shorter one: one month before 31 March is 28 or 29 February.
        m_times->setStartTime(text(now.addMonths(-1)));
        break;
    case 4:
        m_times->setStartTime(text(now.addMonths(-2)));
        break;
    case 5:
        m_times->setStartTime(text(now.addMonths(-3)));
        break;
    default:
        break;
    }
    // Runs for every index, so an end the merchant had changed by hand goes back to now.
    m_times->setEndTime(text(now));
}

// Sets the calendar limits at the moment of the press, so that now is current even when the dialog
// has stood open for a while.
bool TradeFullDownLoadWindow::eventFilter(QObject *watched, QEvent *event)
{
    QCalendarTimeEdit *start = m_times->getLineEditStarttimePointer();
    QCalendarTimeEdit *end = m_times->getLineEditEndtimePointer();
    if (event->type() == QEvent::MouseButtonPress && (watched == start || watched == end)
        && (static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton)) {
        const QDateTime now = getCurrenDateTime();
        // The start may go back three months from now at most. Its upper limit is set to now just
        // when no end is chosen; with an end in place the limit is left alone.
        if (watched == start) {
            if (end->text().isEmpty())
                start->setCalendarMaxDate(now);
            start->setCalendarMinDate(now.addMonths(-3));
        } else {
            // Mirror case: the end may not lie after now, and it gets the three-month lower limit
            // just when no start is chosen.
            end->setCalendarMaxDate(now);
            if (start->text().isEmpty())
                end->setCalendarMinDate(now.addMonths(-3));
        }
        // The press is not consumed: the field still has to handle it with the limits just set.
        return false;
    }
    return BasicTipsWidget::eventFilter(watched, event);
}

void TradeFullDownLoadWindow::onSaveWindow()
{
    // A range without an end (or a start) is not a range the order server can page through.
    const QString start = m_times->getStartTime();
    const QString end = m_times->getEndTime();
    if (start.isEmpty() || end.isEmpty()) {
        QCusToolTip *tip = QCusToolTip::getInstance();
        tip->setIconLabel(QCusToolTip::WARING_TYPE);
        // Points at the field to fill in. With both empty the start comes first. The tip stands 4
        // pixels below the field for two seconds, and the dialog stays open.
        QWidget *field = start.isEmpty()
            ? static_cast<QWidget *>(m_times->getLineEditStarttimePointer())
            : m_times->getLineEditEndtimePointer();
        tip->setShowText(field->mapToGlobal(QPoint(0, field->height() + 4)),
                         QStringLiteral("请选择下单时间段"),
                         2000);
        return;
    }
    QStringList codes;
    // One box can stand for several codes. 未付款 and 未发货 ticked give "5,10,21".
    const QList<QPair<QCheckBox *, const char *>> boxes = {{m_unPaid, "5"},
                                                           {m_unDelivery, "10,21"},
                                                           {m_delivered, "20"},
                                                           {m_tradeSuc, "30"},
                                                           {m_tradeCancel, "0,40"}};
    for (const auto &entry : boxes) {
        if (entry.first->isChecked())
            codes.append(QLatin1String(entry.second));
    }
    const QString status = codes.join(QLatin1Char(','));
    QMap<QString, QString> params;
    // No orderstatus is sent when all states are ticked, and none when no state is, so both ask
    // for orders without a filter on the state. With 已发货 alone the value is "20".
    if (!status.isEmpty() && status != QLatin1String(kAllCodes))
        params.insert(QStringLiteral("orderstatus"), status);
    params.insert(QStringLiteral("startTime"), start);
    params.insert(QStringLiteral("endTime"), end);
    params.insert(QStringLiteral("pageNo"), QStringLiteral("1"));
    params.insert(QStringLiteral("pageSize"), QStringLiteral("50"));
    TransactioApi::getInstance()->queryInfo(order_list, params);
    // Closes the dialog as soon as the query is handed over; the result is not awaited here.
    onCancelWindow();
}

void TradeFullDownLoadWindow::onCancelWindow()
{
    // Emitted before close(), while the dialog still stands. It follows a started download as well
    // as a cancel, so it does not tell the two apart.
    emit closeWindow();
    close();
}

void TradeFullDownLoadWindow::onHideCancelBtn()
{
    getCancelBtnPointer()->hide();
    setCloseBtnVisible(false);
}

void TradeFullDownLoadWindow::updateWindowPosition()
{
    // Centred in the overlay, whatever part of the screen the page takes.
    if (QWidget *overlay = parentWidget())
        move((overlay->width() - width()) / 2, (overlay->height() - height()) / 2);
}

void TradeFullDownLoadWindow::resizeEvent(QResizeEvent *event)
{
    // The size is fixed, so this mostly serves the resize event that comes with the first show and
    // puts the dialog in the middle.
    updateWindowPosition();
    QDialog::resizeEvent(event);
}

void TradeFullDownLoadWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape goes through the cancel slot so that closeWindow is emitted for it too.
        onCancelWindow();
        return;
    }
    BasicTipsWidget::keyPressEvent(event);
}
