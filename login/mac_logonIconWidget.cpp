#include "mac_logonIconWidget.h"

#include "AllIconWidget.h"
#include "AnimationIcon.h"
#include "LogAccountInfoInstance.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QStyleOption>

mac_logonIconWidget::mac_logonIconWidget(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("mac_logonIconWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("QWidget#mac_logonIconWidget{background-color: rgb(255,255, 255)}"));
    setFixedSize(320, 160);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("acc_pages"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    m_animationIcon = new AnimationIcon(this);
    m_allIcons = new AllIconWidget(this);
    m_pages->addWidget(m_animationIcon);
    m_pages->addWidget(m_allIcons);
    m_pages->setCurrentIndex(0);
    m_animationIcon->setToolTip(LogAccountInfoInstance::getInstance()->getMainLogPageAccount());

    connect(m_animationIcon, &AnimationIcon::AnimationFinished, this, [this] {
        m_pages->setCurrentIndex(1);
    });
    LogAccountInfoInstance *accounts = LogAccountInfoInstance::getInstance();
    connect(accounts,
            &LogAccountInfoInstance::sig_add_account,
            this,
            &mac_logonIconWidget::showLargeAvatar);
    connect(accounts,
            &LogAccountInfoInstance::sig_select_account,
            this,
            &mac_logonIconWidget::showLargeAvatar);
}

void mac_logonIconWidget::showLargeAvatar()
{
    m_pages->setCurrentIndex(0);
    m_animationIcon->startAnimation(1);
}

void mac_logonIconWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.end();
    QWidget::paintEvent(event);
}
