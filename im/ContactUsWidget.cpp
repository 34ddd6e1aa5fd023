#include "ContactUsWidget.h"

#include "ContactUsItemO.h"
#include "ContactUsItemP.h"
#include "ContactUsItemZ.h"
#include "MQWebChatWidget.h"

#include "app/CommonData.h"
#include "homepage/HomeResources.h"
#include "settings/skinManagerApi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

ContactUsWidget::ContactUsWidget(QWidget *parent)
    : QWidget(parent)
{
    HomeResources::ensureLoaded();
    setObjectName(QStringLiteral("ContactUsWidget"));
    setAttribute(Qt::WA_StyledBackground);
    resize(400, 270);
    setFixedHeight(270);
    setStyleSheet(QStringLiteral(
        "*{font-family:\"Microsoft YaHei\";}"
        "QWidget#ContactUsWidget{background:#FFFFFF;border-radius:4px;}"
        "QLabel#label_name{font-size:16px;font-weight:bold;color:#333333;margin-top:1px;}"
        "QStackedWidget QLabel{font-size:12px;color:#333333;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(10);
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("label_icon"));
    m_icon->setFixedSize(22, 22);
    auto *title = new QLabel(QStringLiteral("联系我们"), this);
    title->setObjectName(QStringLiteral("label_name"));
    title->setFixedSize(68, 22);
    header->addWidget(m_icon);
    header->addWidget(title);
    header->addStretch();
    layout->addLayout(header);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("infoStackedWidget"));
    m_stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(m_stack);
    // "在线客服" opens the chat window through the window manager.
    MQWebChatWidget::installOpener();
    initControl();
}

void ContactUsWidget::initControl()
{
    onSkinSetting(skinManagerApi::getInstance()->getSkinData());
    connect(skinManagerApi::getInstance(),
            &skinManagerApi::skinSetting,
            this,
            &ContactUsWidget::onSkinSetting);
    const QString type = CommonData::getInstance()->getUserInfo().supplierType;
    QWidget *page = nullptr;
    if (type == QLatin1String("C") || type == QLatin1String("LP"))
        page = new ContactUsItemO(this);
    else if (type == QLatin1String("Z"))
        page = new ContactUsItemZ(this);
    else if (type == QLatin1String("P"))
        page = new ContactUsItemP(this);
    if (page)
        m_stack->addWidget(page);
}

QWidget *ContactUsWidget::itemPage() const
{
    return m_stack->widget(0);
}

void ContactUsWidget::onSkinSetting(HomeFrameDataStr::skinColorStr data)
{
    if (data.skinType == QLatin1String("02") || data.skinType == QLatin1String("03"))
        m_icon->setStyleSheet(
            QStringLiteral("QLabel{background-color:qlineargradient(spread:pad,x1:0,y1:0,x2:1,"
                           "y2:0,stop:0 %1,stop:1 %2);border-image: "
                           "url(:/Resource/homepage/contactus.png);}")
                .arg(data.colorNumberBegin, data.colorNumberEnd));
    else
        m_icon->setStyleSheet(QStringLiteral("QLabel{background:%1;border-image: "
                                             "url(:/Resource/homepage/contactus.png);}")
                                  .arg(data.singleColorNumber));
}
