#include "ContactUsItems.h"

#include "TipPixmapButton.h"

#include "app/CommonMethod.h"
#include "net/Url.h"
#include "services/WindowManager.h"
#include "telemetry/BurPointDataManager.h"

#include <QJsonObject>

namespace ContactUsLinks {

QLabel *linkLabel(QWidget *parent, const QString &name, const QString &html)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::RichText);
    label->setText(html);
    label->setContextMenuPolicy(Qt::NoContextMenu);
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    return label;
}

QString link(const QString &href, const QString &text)
{
    return QStringLiteral("<style> a{text-decoration: none;color: #0066FF;}</style> "
                          "<a href='%1'>%2</a>")
        .arg(href, text.toHtmlEscaped());
}

QString grey(const QString &text)
{
    return QStringLiteral("<style> span{color: #cccccc;}</style> <span>%1</span>")
        .arg(text.toHtmlEscaped());
}

QString dark(const QString &text)
{
    return QStringLiteral("<style> span{color: #333333;}</style> <span>%1</span>")
        .arg(text.toHtmlEscaped());
}

TipPixmapButton *tipButton(QWidget *parent,
                           const QString &name,
                           const QString &text,
                           const QString &picture,
                           const QString &caption)
{
    auto *button = new TipPixmapButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setFixedSize(140, 36);
    button->setIcon(QIcon(QStringLiteral(":/Resource/homepage/code.png")));
    button->setStyleSheet(
        QStringLiteral("QPushButton{background:qlineargradient(spread:pad,x1:0,y1:0,x2:1,y2:0,"
                       "stop:0 #009AFF,stop:1 #0066FF);color:#FFFFFF;font-size:14px;"
                       "border-radius:4px;}QPushButton:hover{background:#0066FF;}"));
    button->setTipParent(
        WindowManager::getInstance()->findWindowName(QStringLiteral("HomePageModuleWidget")));
    button->setPixmap(picture, caption);
    return button;
}

namespace {
void report(const QString &element)
{
    if (BurPointDataManager *data = BurPointDataManager::getInstance())
        data->clickReportData(QStringLiteral("QXSY"),
                              QStringLiteral("LXWM"),
                              element,
                              QStringLiteral("Toravi首页"),
                              QJsonObject());
}
} // namespace

bool open(const QString &link, const QString &customerUrl)
{
    if (link == QLatin1String("onlinekefu")) {
        WindowManager::getInstance()->openMireloChatWindow(customerUrl);
        report(QStringLiteral("SY06010001"));
    } else if (link == QLatin1String("more")) {
        CommonMethod::getInstance()->addNewTabPage(PageWeb, Url::contactUsUrl());
        report(QStringLiteral("SY06010002"));
    } else if (link == QLatin1String("onlinereport")) {
        CommonMethod::getInstance()->addNewTabPage(PageWeb, Url::contactUsOnlineReport());
        report(QStringLiteral("SY06010004"));
    } else if (link == QLatin1String("feedback")) {
        CommonMethod::getInstance()->addNewTabPage(PageWeb, Url::contactUsFeedback());
        report(QStringLiteral("SY06010005"));
    } else {
        return false;
    }
    return true;
}

} // namespace ContactUsLinks
