#include "AppCenterRecommandItem.h"

#include "AppCenterResources.h"
#include "AppWebTab.h"
#include "services/PluginOpener.h"
#include "widgets/controls/QNetWorkLabel.h"
#include "widgets/controls/StyleSheet.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

AppCenterRecommandItem::AppCenterRecommandItem(QWidget *parent)
    : QWidget(parent)
{
    AppCenterResources::ensureLoaded();
    setObjectName(QStringLiteral("AppCenterRecommandItem"));
    setMinimumSize(200, 89);
    resize(200, 89);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_StyledBackground);
    m_img = new QNetWorkLabel(this);
    m_img->setObjectName(QStringLiteral("label_img"));
    m_img->setGeometry(0, 15, 58, 58);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label_text"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setGeometry(68, 20, 132, 16);
    m_label->setStyleSheet(QStringLiteral(
        "font-family: Microsoft YaHei;font-weight: bold;font-size: 12px;color: #333333;"));
    m_button = new QPushButton(QStringLiteral("了解详情 >"), this);
    m_button->setObjectName(QStringLiteral("pushButton"));
    m_button->setGeometry(68, 49, 75, 23);
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setStyleSheet(QStringLiteral("QPushButton{font-family: Microsoft YaHei;font-size: "
                                           "12px;color: #0066FF;text-align: left;border: none;"
                                           "background: transparent;}"));
    QMetaObject::connectSlotsByName(this);
}

void AppCenterRecommandItem::setItemImg(const QString &url)
{
    const QString maskPath = QStringLiteral(":/Resource/homepage/appIconMask-L.png");
    m_img->setMaskPixmap(maskPath);
    const QPixmap icon = QPixmap(QStringLiteral(":/Resource/homepage/appDefaultIcon.png"))
                             .scaled(50, 50, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QPixmap mask
        = QPixmap(maskPath).scaled(50, 50, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap rounded;
    StyleSheet::GetRundedRectImage(icon, rounded, mask, true);
    m_img->setPixmap(rounded);
    m_img->setImageFixHeight(50);
    m_img->setImageFixWidth(50);
    m_img->setSkipLoadFailImage(true);
    m_img->setLoadImageUrl(url);
}

void AppCenterRecommandItem::setItemTxt(const QString &text)
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setWeight(75);
    font.setPixelSize(12);
    m_label->setFont(font);
    m_label->setText(QFontMetrics(font).elidedText(text, Qt::ElideRight, m_label->width()));
    m_text = text;
}

void AppCenterRecommandItem::setItemBorderDownLine()
{
    setStyleSheet(
        styleSheet()
        + QStringLiteral("QWidget#AppCenterRecommandItem{border-bottom:1px solid #EEEEEE;}"));
}

void AppCenterRecommandItem::on_pushButton_clicked()
{
    // The catalogue opens the app's page itself when it knows the app; the item opens it only
    // when the catalogue does not, so one press gives one tab.
    const QStringList report {
        QStringLiteral("YYZX"), QStringLiteral("YYZXCK"), m_appId, QStringLiteral("应用中心")};
    if (!PluginOpener::execPlugin(m_appId, 2, report))
        AppWebTab::open(m_detailUrl);
}
