#include "SecuritySetWidget.h"

#include "app/CommonData.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

SecuritySetWidget::SecuritySetWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SecuritySetWidget"));
    setFixedWidth(556);
    setFixedHeight(117);
    auto *grid = new QGridLayout(this);
    auto *loginLabel = new QLabel(QStringLiteral("登录设置："), this);
    loginLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(loginLabel, 0, 0);
    m_autoLogin = new QCheckBox(QStringLiteral("启动Toravi助手时自动登录"), this);
    m_autoLogin->setObjectName(QStringLiteral("autologinCheckBox"));
    grid->addWidget(m_autoLogin, 0, 1);
    auto *passwordLabel = new QLabel(QStringLiteral("密码安全："), this);
    passwordLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(passwordLabel, 1, 0);
    m_clear = new QPushButton(QStringLiteral("清除保存的密码"), this);
    m_clear->setObjectName(QStringLiteral("clearPwbtn"));
    m_clear->setFixedSize(112, 26);
    grid->addWidget(m_clear, 1, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);

    const int state = CommonData::getInstance()->getUserInfo().logStatus;
    m_autoLogin->setChecked(state == 2);
    m_autoLogin->setEnabled(state == 1 || state == 2);
    connect(m_autoLogin, &QCheckBox::clicked, this, &SecuritySetWidget::onAutologinBtnClicked);
    connect(m_clear, &QPushButton::clicked, this, &SecuritySetWidget::onClearBtnClicked);
}

void SecuritySetWidget::onAutologinBtnClicked(bool checked)
{
    recordtype record;
    record.log_status = checked ? 2 : 1;
    CommonData::getInstance()->setLogStatus(record);
}

void SecuritySetWidget::onClearBtnClicked()
{
    m_autoLogin->setChecked(false);
    m_autoLogin->setEnabled(false);
    m_clear->setEnabled(false);
    recordtype record;
    record.log_status = 0;
    CommonData::getInstance()->setLogStatus(record);
}
