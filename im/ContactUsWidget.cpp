#include "ContactUsWidget.h"

#include "homepage/CommonQueryData.h"

#include <QLabel>
#include <QVBoxLayout>

ContactUsWidget::ContactUsWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContactUsWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "QWidget#ContactUsWidget{background:#FFFFFF;border-radius:4px;}"
        "QLabel#contactTitle{font-family:\"Microsoft YaHei\";font-size:16px;font-weight:bold;"
        "color:#333333;}QLabel{font-family:\"Microsoft YaHei\";font-size:12px;color:#666666;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    auto *title = new QLabel(QStringLiteral("联系我们"), this);
    title->setObjectName(QStringLiteral("contactTitle"));
    m_sprill = new QLabel(this);
    m_sprill->setObjectName(QStringLiteral("contactSprill"));
    m_qq = new QLabel(this);
    m_qq->setObjectName(QStringLiteral("contactQq"));
    for (QLabel *label : {m_sprill, m_qq})
        label->setTextFormat(Qt::PlainText);
    layout->addWidget(title);
    layout->addWidget(m_sprill);
    layout->addWidget(m_qq);
    layout->addStretch();
    connect(CommonQueryData::getInstance(),
            &CommonQueryData::signalContactUsInfoData,
            this,
            &ContactUsWidget::onContactUsInfoData);
}

void ContactUsWidget::onContactUsInfoData(ContactUsInfo_t info)
{
    m_sprill->setText(QStringLiteral("商家服务群：%1").arg(info.sprill));
    m_qq->setText(QStringLiteral("QQ群：%1").arg(info.qq));
}
