#include "TopMarginWidget.h"

#include "widgets/WidgetResources.h"

#include <QPainter>

TopMarginWidget::TopMarginWidget()
    : TopMarginWidget(nullptr)
{ }

TopMarginWidget::TopMarginWidget(QWidget *parent)
    : QWidget(parent)
{
    WidgetResources::ensureLoaded();
}

void TopMarginWidget::setTopMargin(int margin)
{
    m_topMargin = margin;
    update();
}

void TopMarginWidget::setBottomMargin(int margin)
{
    m_bottomMargin = margin;
    update();
}

void TopMarginWidget::setBrush(const QColor &color)
{
    m_brush = color;
}

void TopMarginWidget::setTopShadowVisible(bool visible)
{
    m_topShadow = visible;
}

void TopMarginWidget::setBottomShadowVisible(bool visible)
{
    m_bottomShadow = visible;
}

void TopMarginWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_brush);
    painter.drawRoundedRect(
        QRect(0, m_topMargin, width(), height() - m_topMargin - m_bottomMargin), 4, 4);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_topShadow)
        painter.drawPixmap(
            QRect(0, 0, width(), m_topMargin),
            QPixmap(QStringLiteral(":/Resource/CommodityManagerWindow/top_shadow.png")));
    if (m_bottomShadow)
        painter.drawPixmap(
            QRect(0, height() - m_bottomMargin, width(), m_bottomMargin),
            QPixmap(QStringLiteral(":/Resource/CommodityManagerWindow/shadow-bottom.png")));
}
