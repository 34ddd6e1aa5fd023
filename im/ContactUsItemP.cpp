#include "ContactUsItemP.h"

#include "ContactUsItems.h"
#include "TipPixmapButton.h"

#include "homepage/CommonQueryData.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const char kSupportQq[] = "80012345";
}

using namespace ContactUsLinks;

ContactUsItemP::ContactUsItemP(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContactUsItemP"));
    resize(414, 152);
    initForm();
}

void ContactUsItemP::initForm()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(16);
    QLabel *service
        = linkLabel(this,
                    QStringLiteral("infoLabel"),
                    QStringLiteral("在线客服：")
                        + link(QStringLiteral("onlinekefu"), QStringLiteral("点击进入")));
    connect(service, &QLabel::linkActivated, this, &ContactUsItemP::onLinkClicked);
    column->addWidget(service);
    auto *qq = new QLabel(QStringLiteral("商管联系QQ群：") + QLatin1String(kSupportQq), this);
    qq->setObjectName(QStringLiteral("infoLabel_2"));
    qq->setTextFormat(Qt::PlainText);
    column->addWidget(qq);
    auto *row = new QHBoxLayout;
    row->addWidget(tipButton(this,
                             QStringLiteral("onlineBtn"),
                             QStringLiteral("在线问题反馈"),
                             QStringLiteral(":/Resource/homepage/sprill-business.png"),
                             QStringLiteral("手机Sprill，扫码入群\n反馈问题，极速处理")));
    row->addStretch();
    column->addLayout(row);
    column->addStretch();
    connect(CommonQueryData::getInstance(),
            &CommonQueryData::signalContactUsInfoData,
            this,
            &ContactUsItemP::onContactData);
}

void ContactUsItemP::onContactData(const ContactUsInfo_t &info)
{
    m_customerUrl = info.customerUrl;
}

void ContactUsItemP::onLinkClicked(QString link)
{
    ContactUsLinks::open(link, m_customerUrl);
}
