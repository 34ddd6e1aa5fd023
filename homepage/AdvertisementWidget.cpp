#include "AdvertisementWidget.h"

#include "HomeResources.h"
#include "ImageViewLabel.h"
#include "telemetry/BurPointDataManager.h"

#include <QJsonObject>
#include <QPushButton>

namespace {
const char kStyle[]
    = "QWidget#advertisementWidget{border-image: url(:/Resource/homepage/adShadow.png);"
      "border-width: 8px 8px 8px 8px;}"
      "QPushButton#btnPrevious{background: url(:/Resource/homepage/previous.png) no-repeat;"
      "background-position:center;background-color: rgba(0,0,0,25);border:none;}"
      "QPushButton#btnPrevious:hover{background: url(:/Resource/homepage/previous-hover.png) "
      "no-repeat;background-position:center;background-color: rgba(0,0,0,25);}"
      "QPushButton#btnPrevious:disabled{background: url(:/Resource/homepage/previous-dis.png) "
      "no-repeat;background-position:center;background-color: rgba(0,0,0,25);}"
      "QPushButton#btnLatter{background: url(:/Resource/homepage/latter.png) no-repeat;"
      "background-position:center;background-color: rgba(0,0,0,25);border:none;}"
      "QPushButton#btnLatter:hover{background: url(:/Resource/homepage/latter-hover.png) "
      "no-repeat;background-position:center;background-color: rgba(0,0,0,25);}"
      "QPushButton#btnLatter:disabled{background: url(:/Resource/homepage/latter-dis.png) "
      "no-repeat;background-position:center;background-color: rgba(0,0,0,25);}";
}

AdvertisementWidget::AdvertisementWidget(QWidget *parent)
    : QWidget(parent)
{
    HomeResources::ensureLoaded();
    setObjectName(QStringLiteral("advertisementWidget"));
    setFixedSize(676, 456);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_StyledBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setStyleSheet(QLatin1String(kStyle));
    m_carousel = new ImageViewLabel(this);
    m_carousel->setObjectName(QStringLiteral("advertisementCarousel"));
    m_carousel->setGeometry(8, 8, 660, 440);
    m_previous = new QPushButton(this);
    m_previous->setObjectName(QStringLiteral("btnPrevious"));
    m_previous->setGeometry(23, 188, 36, 80);
    m_previous->setCursor(Qt::PointingHandCursor);
    m_previous->hide();
    m_next = new QPushButton(this);
    m_next->setObjectName(QStringLiteral("btnLatter"));
    m_next->setGeometry(617, 188, 36, 80);
    m_next->setCursor(Qt::PointingHandCursor);
    m_next->hide();
    connect(m_carousel,
            &ImageViewLabel::signalImageviewVisible,
            this,
            &AdvertisementWidget::onAdvertisementVisible);
    connect(m_carousel, &ImageViewLabel::signalImageEmpty, this, &AdvertisementWidget::onImageEmpty);
    connect(m_previous, &QPushButton::clicked, this, &AdvertisementWidget::onPreviousBtnClicked);
    connect(m_next, &QPushButton::clicked, this, &AdvertisementWidget::onLatterBtnClicked);
    hide();
    m_carousel->initHomeImageBanner(QStringLiteral("SY02"));
}

void AdvertisementWidget::refreshAd()
{
    m_carousel->initHomeImageBanner(QStringLiteral("SY02"));
}

void AdvertisementWidget::onAdvertisementVisible(bool visible)
{
    if (visible) {
        m_single = m_carousel->getImageCount() == 1;
        if (m_single) {
            m_previous->hide();
            m_next->hide();
        }
    }
    setVisible(visible);
    if (visible)
        raise();
    emit signalAdvertisementVisible(visible);
}

void AdvertisementWidget::onImageEmpty()
{
    hide();
    emit signalAdvertisementVisible(false);
}

void AdvertisementWidget::enterEvent(QEvent *event)
{
    if (!m_single) {
        m_previous->show();
        m_next->show();
    }
    QWidget::enterEvent(event);
}

void AdvertisementWidget::leaveEvent(QEvent *event)
{
    if (!m_single) {
        m_previous->hide();
        m_next->hide();
    }
    QWidget::leaveEvent(event);
}

void AdvertisementWidget::onPreviousBtnClicked()
{
    m_carousel->onPreviousPage();
    report("GG02020002");
}

void AdvertisementWidget::onLatterBtnClicked()
{
    m_carousel->onNextPage();
    report("GG02020003");
}

void AdvertisementWidget::report(const char *element)
{
    BurPointDataManager::getInstance()->clickReportData(QStringLiteral("GGGL"),
                                                        QStringLiteral("SYTC"),
                                                        QLatin1String(element),
                                                        QStringLiteral("广告管理"),
                                                        QJsonObject());
}
