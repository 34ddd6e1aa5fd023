/*
 * Builds a frameless, application-modal tip from fixed pixel positions, with no layouts. The
 * constructor creates and names the child widgets, styles them by those names, and lets Qt connect
 * the two buttons by name as well. The text and the title bar's colours can be replaced
 * afterwards, while paintEvent() draws the shadow in the transparent edge around the panels. Both
 * buttons end in close(), which also deletes the dialog.
 */
#include "AppFullTipsDialog.h"

#include "AppCenterResources.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

AppFullTipsDialog::AppFullTipsDialog(QWidget *parent)
    : QWidget(parent)
{
    AppCenterResources::ensureLoaded();
    setObjectName(QStringLiteral("AppFullTipsDialog"));
    setFixedSize(372, 220);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::Window);
    setAttribute(Qt::WA_TranslucentBackground);
    // close() destroys the object, so a dialog has to be created with new, and a pointer to it
    // must not be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("提示"));

    // Stacked from the bottom: the button bar, the message panel, the title bar, then the
    // picture, the text and the button.
    auto *buttonBar = new QWidget(this);
    // The object names are part of the behaviour: the style sheet selects by them, and
    // connectSlotsByName() looks for them. Renaming "close" or "pushButton" would leave that
    // button without its slot.
    buttonBar->setObjectName(QStringLiteral("widget_2"));
    // The three strips must meet exactly, or the transparent window shows through: the title
    // covers y 11 to 46, the panel 47 to 160 and this bar 161 to 210.
    buttonBar->setGeometry(10, 161, 350, 50);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("widget"));
    panel->setGeometry(10, 47, 350, 114);
    m_title = new QWidget(this);
    m_title->setObjectName(QStringLiteral("top_widget"));
    m_title->setGeometry(10, 11, 350, 36);
    auto *caption = new QLabel(QStringLiteral("提示"), m_title);
    caption->setObjectName(QStringLiteral("label_3"));
    caption->setGeometry(10, 10, 54, 12);
    auto *close = new QPushButton(m_title);
    close->setObjectName(QStringLiteral("close"));
    close->setGeometry(320, 8, 20, 20);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("label"));
    picture->setGeometry(50, 87, 32, 32);
    picture->setPixmap(QPixmap(QStringLiteral(":/Resource/AuthorizationWindow/remind.png")));
    m_text = new QLabel(QStringLiteral("已添加7个快捷应用,无法继续添加!"), this);
    m_text->setObjectName(QStringLiteral("label_2"));
    // Plain text keeps markup passed to setDiglogTxt() from being interpreted. The label has a
    // fixed size and no word wrap, so a text wider than 233 pixels is cut off.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setGeometry(87, 91, 233, 22);
    auto *confirm = new QPushButton(QStringLiteral("确定"), this);
    confirm->setObjectName(QStringLiteral("pushButton"));
    confirm->setGeometry(270, 171, 80, 30);
    confirm->setCursor(Qt::PointingHandCursor);
    for (QWidget *widget : {buttonBar, panel, m_title})
        widget->setAttribute(Qt::WA_StyledBackground);

    setStyleSheet(QStringLiteral(
        "QWidget#top_widget{background-color: #f8f8f8;border-top-left-radius: 4px;"
        "border-top-right-radius: 4px;}"
        "QLabel#label_3{font-family: Microsoft YaHei;font-weight: bold;font-size: 12px;"
        "color: #333333;}"
        "QPushButton#close{border: none;background: transparent;"
        "image: url(:/Resource/Common/close.png);}"
        "QPushButton#close:hover, QPushButton#close:pressed{"
        "image: url(:/Resource/Common/close_hover.png);}"
        "QWidget#widget{background-color: #ffffff;}"
        "QLabel#label_2{font-family: Microsoft YaHei;font-weight: bold;font-size: 14px;"
        "color: #333333;}"
        "QWidget#widget_2{background-color: #ffffff;border-top: 1px solid #eeeeee;"
        "border-bottom-left-radius: 4px;border-bottom-right-radius: 4px;}"
        "QPushButton#pushButton{background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
        "stop:0 #009AFF, stop:1 #0066FF);color: #ffffff;font-size: 12px;border: none;"
        "border-radius: 4px;}"));
    m_shadow.setImage(QStringLiteral(":/res_main/shadow/tray_shadow.png"), QPoint(45, 45));
    // Has to come after the children exist and have their names, because it searches the children
    // present at this moment.
    QMetaObject::connectSlotsByName(this);
}

void AppFullTipsDialog::setDiglogTxt(const QString &text)
{
    m_text->setText(text);
}

void AppFullTipsDialog::changeTitleSkin(const HomeFrameDataStr::skinColorStr &skin)
{
    // A sheet set on the title bar itself outranks the dialog's rule for the same selector, so the
    // gradient covers the default grey. Each call replaces the previous skin's sheet.
    m_title->setStyleSheet(
        QStringLiteral("QWidget#top_widget{background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                       "stop:0 %1, stop:1 %2);border-top-left-radius: 4px;"
                       "border-top-right-radius: 4px;}")
            .arg(skin.colorNumberBegin, skin.colorNumberEnd));
}

void AppFullTipsDialog::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    // A QRect made from two points includes both corners. At 372 by 220 it runs from (4, 4) to
    // (365, 214), a few pixels beyond the panels on each side, and the child widgets are painted
    // over its middle.
    m_shadow.draw(&painter, QRect(QPoint(4, 4), QPoint(width() - 7, height() - 6)));
}

void AppFullTipsDialog::on_close_clicked()
{
    close();
}

void AppFullTipsDialog::on_pushButton_clicked()
{
    close();
}
