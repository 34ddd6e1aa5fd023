#include "ContactUsItemO.h"

#include "ContactUsItems.h"
#include "TipPixmapButton.h"

#include "homepage/CommonQueryData.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const char kComplaintMail[] = "tousu@toravi.example";
}

using namespace ContactUsLinks;

ContactUsItemO::ContactUsItemO(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContactUsItemO"));
    resize(400, 300);
    initForm();
}

void ContactUsItemO::initForm()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    QLabel *labels[] = {
        linkLabel(this,
                  QStringLiteral("infoLabel1"),
                  QStringLiteral("在线客服：")
                      + link(QStringLiteral("onlinekefu"), QStringLiteral("点击进入"))),
        linkLabel(this,
                  QStringLiteral("infoLabel2"),
                  QStringLiteral("类目运营：")
                      + link(QStringLiteral("more"), QStringLiteral("点击查看"))),
        linkLabel(this,
                  QStringLiteral("infoLabel3"),
                  QStringLiteral("类目商管Sprill群：") + grey(QStringLiteral("暂无"))),
        linkLabel(this,
                  QStringLiteral("infoLabel4"),
                  QStringLiteral("类目商管QQ群：") + grey(QStringLiteral("暂无"))),
    };
    for (QLabel *label : labels) {
        connect(label, &QLabel::linkActivated, this, &ContactUsItemO::onLinkClicked);
        column->addWidget(label);
    }
    auto *mail
        = new QLabel(QStringLiteral("商户投诉邮箱： ") + QLatin1String(kComplaintMail), this);
    mail->setObjectName(QStringLiteral("infoLabel5"));
    mail->setTextFormat(Qt::PlainText);
    column->addWidget(mail);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(tipButton(this,
                                 QStringLiteral("onlineBtn"),
                                 QStringLiteral("在线问题反馈"),
                                 QStringLiteral(":/Resource/homepage/online-question.png"),
                                 QStringLiteral("手机Sprill，扫码入群\n反馈问题，极速处理")));
    buttons->addWidget(tipButton(this,
                                 QStringLiteral("toraviBtn"),
                                 QStringLiteral("Toravi公众号"),
                                 QStringLiteral(":/Resource/homepage/toravi-question.png"),
                                 QStringLiteral("规则解读，课程学习\n最新政策，实时了解")));
    buttons->addStretch();
    column->addLayout(buttons);
    connect(CommonQueryData::getInstance(),
            &CommonQueryData::signalContactUsInfoData,
            this,
            &ContactUsItemO::onContactData);
}

void ContactUsItemO::onContactData(const ContactUsInfo_t &info)
{
    m_customerUrl = info.customerUrl;
    if (!info.sprill.isEmpty())
        findChild<QLabel *>(QStringLiteral("infoLabel3"))
            ->setText(QStringLiteral("类目商管Sprill群：") + dark(info.sprill));
    if (!info.qq.isEmpty())
        findChild<QLabel *>(QStringLiteral("infoLabel4"))
            ->setText(QStringLiteral("类目商管QQ群：") + dark(info.qq));
}

void ContactUsItemO::onLinkClicked(QString link)
{
    ContactUsLinks::open(link, m_customerUrl);
}
