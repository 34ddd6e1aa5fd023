#include "ItemWidget.h"

#include "widgets/controls/PictureCache.h"
#include "widgets/controls/QNetWorkLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

ItemWidget::ItemWidget()
{
    setFixedSize(300, 160);
    setMouseTracking(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_nameLabel = new QLabel(this);
    m_nameLabel->setFixedSize(300, 35);
    m_nameLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_nameLabel->setAlignment(Qt::AlignCenter);
    m_nameLabel->setTextFormat(Qt::PlainText); // the server's template name
    m_nameLabel->setStyleSheet(
        QStringLiteral("font-family: 微软雅黑;font-size: 12px;color: #333333;background: #F8F8F8;"
                       "border-top-left-radius: 4px;border-top-right-radius:4px;border-bottom: 1px "
                       "solid #EEEEEE;"));
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(120);
    scroll->setStyleSheet(QStringLiteral(
        "QScrollBar:horizontal {background: #ffffff;height: 6px;}"
        "QScrollBar::handle:horizontal{background:#cccccc;border-radius:3px;height:6px;}"
        "QScrollBar::sub-line:horizontal{background:transparent;}"
        "QScrollBar::add-line:horizontal {background:transparent;}"));
    m_pictures = new QWidget;
    m_pictures->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pictureRow = new QHBoxLayout(m_pictures);
    m_pictureRow->setContentsMargins(15, 15, 15, 15);
    m_pictureRow->setSpacing(10);
    scroll->setWidget(m_pictures);
    layout->addWidget(m_nameLabel);
    layout->addWidget(scroll);
    layout->addStretch();
}

void ItemWidget::setLabelName(const QString &name)
{
    m_nameLabel->setText(name);
}

void ItemWidget::setImageLst(const QStringList &urls)
{
    for (const QString &url : urls) {
        auto *picture = new QNetWorkLabel(m_pictures);
        picture->setPixmap(
            QPixmap(QStringLiteral(":/Resource/CommodityManagerWindow/loadfail.png")));
        picture->setImageFixHeight(PictureHeight);
        // The pictures fill most of the tile: a click on them picks the tile in the list.
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (PictureCache::isWebAddress(url))
            picture->setLoadImageUrl(url);
        m_pictureRow->addWidget(picture);
    }
    m_pictures->adjustSize();
}
