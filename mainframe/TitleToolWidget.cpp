#include "TitleToolWidget.h"

#include <QHBoxLayout>
#include <QLabel>

TitleToolWidget::TitleToolWidget(QWidget *parent)
    : CustomWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 10, 0);
    layout->addStretch();
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("onlineStatus"));
    layout->addWidget(m_status);
    setOnlineStatus(true);
}

void TitleToolWidget::setOnlineStatus(bool online)
{
    m_online = online;
    m_status->setText(online ? QStringLiteral("在线") : QStringLiteral("离线"));
}

void TitleToolWidget::setModuleDisabled(int mask, bool disabled)
{
    m_disabledMask = disabled ? (m_disabledMask | mask) : (m_disabledMask & ~mask);
    m_status->setVisible(!(m_disabledMask & 4));
}
