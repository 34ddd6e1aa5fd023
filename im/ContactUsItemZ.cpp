#include "ContactUsItemZ.h"

#include "ContactUsItems.h"
#include "TipPixmapButton.h"

#include "homepage/CommonQueryData.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const char kReportPhone[] = "400-800-1234";
const char kReportMail[] = "jubao@toravi.example";
} // namespace

using namespace ContactUsLinks;

ContactUsItemZ::ContactUsItemZ(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContactUsItemZ"));
    resize(400, 170);
    initForm();
}

void ContactUsItemZ::initForm()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto *grid = new QGridLayout;
    grid->setSpacing(6);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(16);
    grid->setContentsMargins(0, 6, 0, 0);
    const auto heading = [this](const QString &text) {
        auto *label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(
            QStringLiteral("QLabel{font-size:15px;font-weight:bold;color:#333333;}"));
        return label;
    };
    const auto plain = [this](const QString &text) {
        auto *label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        return label;
    };
    const auto linked = [this](const QString &name, const QString &html) {
        QLabel *label = linkLabel(this, name, html);
        connect(label, &QLabel::linkActivated, this, &ContactUsItemZ::onLinkClicked);
        return label;
    };
    grid->addWidget(heading(QStringLiteral("廉政举报")), 0, 0);
    grid->addWidget(heading(QStringLiteral("客服服务")), 0, 1);
    grid->addWidget(linked(QStringLiteral("reportLabel"),
                           QStringLiteral("在线举报：")
                               + link(QStringLiteral("onlinereport"), QStringLiteral("点击进入"))),
                    1,
                    0);
    grid->addWidget(linked(QStringLiteral("serviceLabel"),
                           QStringLiteral("在线客服：")
                               + link(QStringLiteral("onlinekefu"), QStringLiteral("点击进入"))),
                    1,
                    1);
    grid->addWidget(plain(QStringLiteral("举报电话： ") + QLatin1String(kReportPhone)), 2, 0);
    grid->addWidget(linked(QStringLiteral("feedbackLabel"),
                           QStringLiteral("意见反馈：")
                               + link(QStringLiteral("feedback"), QStringLiteral("点击反馈"))),
                    2,
                    1);
    grid->addWidget(plain(QStringLiteral("举报邮箱： ") + QLatin1String(kReportMail)), 3, 0);
    column->addLayout(grid);
    TipPixmapButton *button = tipButton(
        this, QStringLiteral("toraviBtn"), QStringLiteral("微信公众号"), QString(), QString());
    button->setTipSize(QSize(160, 180));
    button->setPixmap(QStringLiteral(":/Resource/homepage/report.png"),
                      QStringLiteral("廉洁自律，诚信透明"));
    auto *row = new QHBoxLayout;
    row->addWidget(button);
    row->addStretch();
    column->addLayout(row);
    column->addStretch();
    connect(CommonQueryData::getInstance(),
            &CommonQueryData::signalContactUsInfoData,
            this,
            &ContactUsItemZ::onContactData);
}

void ContactUsItemZ::onContactData(const ContactUsInfo_t &info)
{
    m_customerUrl = info.customerUrl;
}

void ContactUsItemZ::onLinkClicked(QString link)
{
    ContactUsLinks::open(link, m_customerUrl);
}
