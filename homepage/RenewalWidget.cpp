#include "RenewalWidget.h"

#include "RenewalQueryData.h"
#include "app/CommonMethod.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const char kStyle[]
    = "QWidget#renewalWidget{background-color:white;border-radius: 4px;}"
      "QLabel#title{font-family: Microsoft YaHei;font-weight:bold;font-size:14px;color:#333333;}"
      "QLabel#textBrowser{font-family: Microsoft YaHei;font-size:12px;color:#666666;}"
      "QPushButton{background-color: qlineargradient(x1:0,y1:0, x2:1,y2:0,stop:0 #FFBB00, "
      "stop:1 #FF8800);border-radius: 4px;font-family: Microsoft YaHei;font-size: 12px;"
      "color: #FFFFFF;padding-left:15px;padding-right:15px;}";
}

RenewalWidget::RenewalWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("renewalWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setStyleSheet(QLatin1String(kStyle));
    m_title = new QLabel(QStringLiteral("续签提醒："), this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setFixedSize(85, 20);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("textBrowser"));
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("renewalButton"));
    m_button->setFixedHeight(30);
    m_button->setCursor(Qt::PointingHandCursor);
    connect(m_button, &QPushButton::clicked, this, &RenewalWidget::onButtonClicked);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(10);
    layout->addWidget(m_title);
    layout->addWidget(m_text);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch();
    row->addWidget(m_button);
    layout->addLayout(row);
    setContent();
}

void RenewalWidget::setContent()
{
    renewalInfo info;
    RenewalQueryData::getInstance()->getRenewalData(info);
    setVisible(!info.isDisable);
    if (info.isDisable)
        return;
    m_text->setText(info.renewContent);
    m_button->setText(info.buttonValue);
    m_button->setVisible(!info.buttonValue.isEmpty());
    m_address = info.buttonUrl;
}

void RenewalWidget::onButtonClicked()
{
    const QUrl url(m_address);
    // Server addresses open only as web pages.
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return;
    CommonMethod::getInstance()->addNewTabPage(PageWeb, m_address);
}
