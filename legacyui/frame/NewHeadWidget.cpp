#include "NewHeadWidget.h"

#include "BarResources.h"
#include "StoreInfoWidget.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>

NewHeadWidget::NewHeadWidget(QWidget *parent)
    : CustomWidget(parent, Qt::FramelessWindowHint)
{
    BarResources::ensureLoaded();
    setObjectName(QStringLiteral("NewHeadWidget"));
    setWindowTitle(QStringLiteral("Widget"));
    resize(58, 58);
    m_head = new QPushButton(this);
    m_head->setObjectName(QStringLiteral("head_pb"));
    m_head->setFlat(true);
    m_head->setGeometry(1, 1, 56, 56);
    m_head->setStyleSheet(
        QStringLiteral("border-image: url(:/Resource/NewFrameImg/img/default_header1111.png);"));
    init();
}

void NewHeadWidget::init()
{
    setMouseTracking(true);
    initStyle();
    if (CommonMethod::getInstance()->isShopShow() && CommonData::getInstance()->isShopLocated()) {
        m_storeInfo = new StoreInfoWidget(this);
        connect(this, &NewHeadWidget::mouseEnter, m_storeInfo, &StoreInfoWidget::show);
        connect(this, &NewHeadWidget::mouseLeave, m_storeInfo, &QWidget::hide);
    }
}

void NewHeadWidget::initStyle()
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_head->setStyleSheet(
        QStringLiteral("border-image: url(:/Resource/NewFrameImg/img/default_header.png);"));
}

void NewHeadWidget::setParams(const QString &picture, int first, int second, const QColor &color)
{
    m_picture = picture;
    m_first = first;
    m_second = second;
    m_color = color;
    initStyle();
}

void NewHeadWidget::netStatus(bool new_status)
{
    m_head->setStyleSheet(QStringLiteral("border-image: url(:/Resource/NewFrameImg/img/%1);")
                              .arg(new_status ? QStringLiteral("default_header.png")
                                              : QStringLiteral("default_header_outline.png")));
}

void NewHeadWidget::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void NewHeadWidget::enterEvent(QEvent *event)
{
    event->accept();
    emit mouseEnter();
}

void NewHeadWidget::leaveEvent(QEvent *event)
{
    event->accept();
    emit mouseLeave();
}
