/*
 * Builds a read-only page: a line of advice above a scroll area with one large picture. There is
 * no state and no handler; after the constructor, scrolling is left to Qt.
 */
#include "TradeDeliveryTemplateWindow.h"

#include "trade/kit/PrintResources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

TradeDeliveryTemplateWindow::TradeDeliveryTemplateWindow(QWidget *parent)
    : QWidget(parent)
{
    // Called ahead of the style sheets, which name a picture under :/Resource.
    PrintResources::ensureLoaded();
    setObjectName(QStringLiteral("TradeDeliveryTemplateWindow"));
    resize(753, 300);
    // Without this attribute a QWidget subclass does not paint the background its style sheet
    // sets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "QWidget#TradeDeliveryTemplateWindow{background: white; border-radius: 4px;}"
        "QScrollBar:vertical, QScrollBar:horizontal{background: #ffffff; width: 6px; height: "
        "6px;}"
        "QScrollBar::handle{background: #cccccc; border-radius: 3px;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(14);
    layout->setContentsMargins(20, 20, 20, 20);
    auto *tips = new QLabel(QStringLiteral("打印项内容固定展示，无法移动、拉伸。"), this);
    tips->setObjectName(QStringLiteral("label_tips"));
    tips->setFixedHeight(16);
    tips->setStyleSheet(QStringLiteral(
        "font-family: \"Microsoft YaHei\"; font-weight: bold; font-size: 12px; color: #666666;"));
    layout->addWidget(tips);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Resizable contents grow with the viewport but not below the picture's fixed size. At the
    // first size of 753 by 300 some 713 by 230 px are left, less than 990 by 557, so both
    // directions scroll.
    scroll->setWidgetResizable(true);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *imageLayout = new QHBoxLayout(contents);
    imageLayout->setObjectName(QStringLiteral("layout_imageWidget"));
    imageLayout->setSpacing(0);
    imageLayout->setContentsMargins(0, 0, 0, 0);
    auto *image = new QWidget(contents);
    image->setObjectName(QStringLiteral("image_widget"));
    image->setFixedSize(990, 557);
    image->setAttribute(Qt::WA_StyledBackground);
    // border-image stretches the picture to the widget's size, where a background image would keep
    // its own.
    image->setStyleSheet(
        QStringLiteral("border-image: url(:/Resource/TradeManagerWindow/deliverTemp.png);"));
    imageLayout->addWidget(image);
    // Takes up the extra width of a wide window, so the picture stays at the left.
    imageLayout->addStretch();
    scroll->setWidget(contents);
    layout->addWidget(scroll);
}
