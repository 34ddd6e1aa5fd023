/*
 * Lays out three icon buttons at fixed places, with a state dot over the first and an unread badge
 * over the second. Unread totals arrive from MessageModule, pass through msgNumResult and end in
 * the badge and the msgNum signal. Clicks on the message button open a window through
 * WindowManager, while the app button only emits addTabPage and leaves opening the tab to the
 * receiver. setModuleDisabled switches the buttons and keeps a mask of what is disabled.
 */
#include "TitleToolWidget.h"

#include "app/CommonData.h"
#include "message/MAC_PopMessageProcCenter.h"
#include "message/MessageModule.h"
#include "message/MsgCenterProc.h"
#include "services/WindowManager.h"
#include "services/WorkbenchResources.h"
#include "telemetry/DataCollection.h"
#include "widgets/CustomButton.h"

#include <QDebug>
#include <QLabel>

namespace {

const char kButtonStyle[]
    = "QPushButton{background-color:transparent;border:0px;}QPushButton:hover,pressed{background-"
      "color:#eeeeee;border-radius:2px;};";

// Name and icon path are read as Latin-1, so they must stay plain ASCII; the tip is a QString
// because it holds Chinese text.
CustomButton *titleButton(QWidget *parent, const char *name, const char *icon, const QString &tip)
{
    auto *button = new CustomButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setIconSize(QSize(20, 20));
    button->setToolTip(tip);
    button->setFixedSize(24, 24);
    button->setStyleSheet(QLatin1String(kButtonStyle));
    return button;
}

} // namespace

TitleToolWidget::TitleToolWidget(QWidget *parent)
    : CustomWidget(parent)
{
    WorkbenchResources::ensureLoaded();
    setObjectName(QStringLiteral("TitleToolWidget"));
    setWindowTitle(QStringLiteral("right_op_widget"));
    resize(195, 38);
    m_status = titleButton(
        this, "log_status", ":/Resource/NewFrameImg/img/head.png", QStringLiteral("在线"));
    m_status->move(80, 9);
    m_statusDot = new QLabel(this);
    m_statusDot->setObjectName(QStringLiteral("log_status_lbl"));
    // The button covers x 80 to 104 and y 9 to 33, so a dot starting at 93, 20 lies over its lower
    // right corner. It is created after the button and is therefore stacked above it.
    m_statusDot->setGeometry(93, 20, 16, 16);
    m_statusDot->setAlignment(Qt::AlignCenter);
    m_msgCenter = titleButton(this,
                              "msg_center_pb",
                              ":/Resource/NewFrameImg/img/msg_center.png",
                              QStringLiteral("消息中心"));
    m_msgCenter->move(120, 9);
    m_badge = new QLabel(QStringLiteral("99+"), this);
    m_badge->setObjectName(QStringLiteral("qx_msg_num_lbl"));
    // Starts 9 pixels right of the button's left edge and 5 above its top, and ends at x 153,
    // before the next button at 160.
    m_badge->setGeometry(129, 4, 24, 16);
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setStyleSheet(QStringLiteral(
        "QLabel{font-family: Microsoft YaHei;font-size: 12px;color: #FFFFFF;text-align: "
        "left;background-color:#FF5555;border-radius:8px;}"));
    // Stays hidden until msgNumResult receives a total above zero.
    m_badge->hide();
    m_appCenter = titleButton(
        this, "app_center_pb", ":/Resource/NewFrameImg/img/app.png", QStringLiteral("应用中心"));
    m_appCenter->move(160, 9);
    // Needs both m_status and m_statusDot, so it runs after they are made.
    setOnlineStatus(true);

    connect(m_msgCenter, &QPushButton::clicked, this, &TitleToolWidget::on_msg_center_pb_clicked);
    connect(m_appCenter, &QPushButton::clicked, this, &TitleToolWidget::on_app_center_pb_clicked);
    connect(m_status, &QPushButton::clicked, this, &TitleToolWidget::on_log_status_clicked);
    // The message module relays every successful total (counted or read locally); it also
    // gives the one new-message notice of a login.
    connect(MessageModule::getInstance(),
            &MessageModule::unreadCountChanged,
            this,
            [this](qlonglong total) { msgNumResult(1, 1, total); });
}

TitleToolWidget::~TitleToolWidget() = default;

// Results with a query_flag other than 1 are logged and dropped. A total of 100 becomes "99+", 99
// stays "99", and zero or less gives an empty text.
void TitleToolWidget::msgNumResult(int query_flag, int msg_type, qlonglong msg_num)
{
    qDebug().noquote() << "TitleToolWidget::msgNumResult:"
                       << QStringLiteral("%1, %2, %3").arg(query_flag).arg(msg_type).arg(msg_num);
    if (query_flag != 1)
        return;
    QString text;
    if (msg_num >= 100)
        text = QStringLiteral("99+");
    else if (msg_num >= 1)
        text = QString::number(msg_num);
    // Only type 1 touches the badge; the signal below goes out for other types too, with the same
    // shortened text.
    if (msg_type == 1) {
        m_badge->setText(text);
        m_badge->setVisible(msg_num > 0);
    }
    emit msgNum(msg_type, text);
}

void TitleToolWidget::setOnlineStatus(bool cur_status)
{
    m_online = cur_status;
    m_statusDot->setStyleSheet(
        QStringLiteral("QLabel{border-image: url(:/Resource/NewFrameImg/img/%1.png);}")
            .arg(cur_status ? QStringLiteral("online_") : QStringLiteral("outline_")));
    const QString tip = cur_status ? QStringLiteral("在线") : QStringLiteral("离线");
    m_status->setToolTip(tip);
    m_statusDot->setToolTip(tip);
}

void TitleToolWidget::setModuleDisabled(int flags, bool disabled)
{
    // Disabling adds the given bits and enabling clears them, leaving the rest alone: from 0,
    // disabling 3 gives 3, and then enabling 1 leaves 2. Bits without a button below are only
    // recorded.
    m_disabledMask = disabled ? (m_disabledMask | flags) : (m_disabledMask & ~flags);
    if (flags & 1)
        m_appCenter->setEnabled(!disabled);
    if (flags & 2) {
        m_msgCenter->setEnabled(!disabled);
        // Runs on each enabling call, even if the button was already enabled, so the count is
        // asked for again every time.
        if (!disabled) {
            MsgCenterProc::getInstance()->queryMsgNum();
            MAC_PopMessageProcCenter::getInstance()->init();
        }
    }
}

void TitleToolWidget::on_msg_center_pb_clicked()
{
    if (!m_msgCenter->isEnabled())
        return;
    CommonData::getInstance()->setCurrentModuleId(m_msgCenter->objectName());
    WindowManager::getInstance()->openMessageCenterWindow();
    DataCollection::getInstance()->collectData(QStringLiteral("GZ01010008"), QByteArray());
}

void TitleToolWidget::on_app_center_pb_clicked()
{
    CommonData::getInstance()->setCurrentModuleId(m_appCenter->objectName());
    DataCollection::getInstance()->collectData(QStringLiteral("GZ01010004"), QByteArray());
    emit addTabPage(PageAppCenter, QStringLiteral("应用中心"));
}

void TitleToolWidget::on_log_status_clicked() { }
