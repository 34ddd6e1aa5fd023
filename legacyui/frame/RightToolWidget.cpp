#include "RightToolWidget.h"

#include "app/CommonData.h"
#include "message/MAC_PopMessageProcCenter.h"
#include "message/MsgCenterProc.h"
#include "net/Url.h"
#include "services/WindowManager.h"
#include "services/WorkbenchResources.h"
#include "telemetry/DataCollection.h"
#include "widgets/CustomButton.h"

#include <QDateTime>
#include <QDebug>
#include <QLabel>

// The two entry pictures no other picture set holds.
static void initToolRowResources()
{
    Q_INIT_RESOURCE(toolrow);
}

namespace {
const char kButtonStyle[]
    = "QPushButton{background-color:transparent;border:0px;}QPushButton:hover,pressed{background-"
      "color:#eeeeee;border-radius:2px;};";
const char kBadgeStyle[]
    = "QLabel{font-family: Microsoft YaHei;font-size: 12px;color: #FFFFFF;text-align: "
      "left;background-color:#FF5555;border-radius:8px;}\n";

// Shared by every tool row: the messaging client is asked at most once in three seconds.
QDateTime &lastMireloClick()
{
    static QDateTime last;
    return last;
}

CustomButton *entryButton(
    QWidget *parent, const char *name, const QRect &geometry, const char *icon, const QString &tip)
{
    auto *button = new CustomButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setFlat(true);
    button->setText(QString());
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setIconSize(QSize(20, 20));
    button->setToolTip(tip);
    button->setStyleSheet(QLatin1String(kButtonStyle));
    return button;
}

QLabel *badge(QWidget *parent, const char *name, const QRect &geometry, const char *text)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setText(QLatin1String(text));
    label->hide();
    return label;
}
} // namespace

RightToolWidget::RightToolWidget(QWidget *parent)
    : CustomWidget(parent)
{
    WorkbenchResources::ensureLoaded();
    static const bool loaded = (initToolRowResources(), true);
    Q_UNUSED(loaded)
    setObjectName(QStringLiteral("RightToolWidget"));
    resize(195, 38);
    setWindowTitle(QStringLiteral("right_op_widget"));
    m_mirelo = entryButton(this,
                           "mirelo_pb",
                           QRect(40, 9, 24, 24),
                           ":/Resource/NewFrameImg/img/mirelo.png",
                           QStringLiteral("Mirelo"));
    m_msgCenter = entryButton(this,
                              "msg_center_pb",
                              QRect(80, 9, 24, 24),
                              ":/Resource/NewFrameImg/img/msg_center.png",
                              QStringLiteral("消息中心"));
    m_appCenter = entryButton(this,
                              "app_center_pb",
                              QRect(120, 9, 24, 24),
                              ":/Resource/NewFrameImg/img/app.png",
                              QStringLiteral("应用中心"));
    m_serviceMarket = entryButton(this,
                                  "service_market_pb",
                                  QRect(160, 9, 20, 24),
                                  ":/Resource/NewFrameImg/img/serive_market.png",
                                  QStringLiteral("服务市场"));
    m_serviceMarket->setMaximumSize(20, 24);
    m_mqNum = badge(this, "mq_msg_num_lbl", QRect(49, 5, 16, 16), "66");
    m_mqNum->setStyleSheet(QLatin1String(kBadgeStyle));
    m_msgNum = badge(this, "qx_msg_num_lbl", QRect(89, 4, 24, 16), "99+");
    m_msgNum->setStyleSheet(QLatin1String(kBadgeStyle) + QLatin1Char('\n'));
    connect(m_mirelo, &QPushButton::clicked, this, &RightToolWidget::on_mirelo_pb_clicked);
    connect(m_msgCenter, &QPushButton::clicked, this, &RightToolWidget::on_msg_center_pb_clicked);
    connect(m_appCenter, &QPushButton::clicked, this, &RightToolWidget::on_app_center_pb_clicked);
    connect(m_serviceMarket,
            &QPushButton::clicked,
            this,
            &RightToolWidget::on_service_market_pb_clicked);

    MsgCenterProc *messages = MsgCenterProc::getInstance();
    connect(messages, &MsgCenterProc::msgNumResult, this, &RightToolWidget::msgNumResult);
    connect(
        messages,
        &MsgCenterProc::signalUpdateUnreadNum,
        this,
        [this](int query_flag, int msg_type, qlonglong unread_num, bool) {
            msgNumResult(query_flag, msg_type, unread_num);
        },
        Qt::QueuedConnection);
}

void RightToolWidget::setModuleDisabled(int flags, bool disabled)
{
    if (flags & 1)
        m_appCenter->setDisabled(disabled);
    if (flags & 2) {
        m_msgCenter->setDisabled(disabled);
        if (!disabled) {
            MsgCenterProc::getInstance()->queryMsgNum();
            MAC_PopMessageProcCenter::getInstance()->init();
        }
    }
    if (flags & 4)
        m_mirelo->setDisabled(disabled);
}

void RightToolWidget::msgNumResult(int query_flag, int msg_type, qlonglong msg_num)
{
    if (query_flag != 1)
        return;
    QString text;
    if (msg_num > 99)
        text = QStringLiteral("99+");
    else if (msg_num > 0)
        text = QString::number(msg_num);
    QLabel *label = msg_type == 0 ? m_mqNum : (msg_type == 1 ? m_msgNum : nullptr);
    if (label) {
        label->setText(text);
        label->setVisible(!text.isEmpty());
    }
    emit msgNum(msg_type, text);
}

void RightToolWidget::on_mirelo_pb_clicked()
{
    QDateTime &last = lastMireloClick();
    const QDateTime now = QDateTime::currentDateTime();
    if (last.isValid() && now < last.addSecs(3))
        return;
    qDebug().noquote() << "RightToolWidget::on_mirelo_pb_clicked(): " + now.toString() + ", "
            + last.toString();
    last = now;
    CommonData::getInstance()->setCurrentModuleId(m_mirelo->objectName());
    emit needMirelo();
}

void RightToolWidget::on_msg_center_pb_clicked()
{
    if (!m_msgCenter->isEnabled())
        return;
    CommonData::getInstance()->setCurrentModuleId(m_msgCenter->objectName());
    WindowManager::getInstance()->openMessageCenterWindow();
    DataCollection::getInstance()->collectData(QStringLiteral("GZ01010008"), QByteArray());
}

void RightToolWidget::on_app_center_pb_clicked()
{
    CommonData::getInstance()->setCurrentModuleId(m_appCenter->objectName());
    DataCollection::getInstance()->collectData(QStringLiteral("GZ01010004"), QByteArray());
    emit addTabPage(PageAppCenter, QStringLiteral("应用中心"));
}

void RightToolWidget::on_service_market_pb_clicked()
{
    emit addTabPage(PageWeb, Url::serviceMarket());
    CommonData::getInstance()->setCurrentModuleId(m_serviceMarket->objectName());
    DataCollection::getInstance()->collectData(QStringLiteral("GZ01010002"), QByteArray());
}
