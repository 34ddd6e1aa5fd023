/*
 * Decodes the bytes given to pictureComming into a pixmap and repaints; while that pixmap is null,
 * nothing is drawn.
 */
#include "NetworkPictureWidget.h"

#include <QPainter>

NetworkPictureWidget::NetworkPictureWidget(QWidget *parent)
    : QWidget(parent)
{ }

void NetworkPictureWidget::setUrl(const QString &) { }

void NetworkPictureWidget::pictureComming(const QByteArray &data)
{
    m_picture.loadFromData(data);
    update();
}

void NetworkPictureWidget::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(rect(), m_picture);
}
