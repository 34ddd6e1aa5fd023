/*
 * Prepares the pictures when they are set, so that paintEvent only draws stored pixmaps: the frame
 * first, then the head over it. Hovering is passed on as signals.
 */
#include "HeadWidget.h"

#include "StyleSheet.h"

#include <QPainter>

HeadWidget::HeadWidget(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void HeadWidget::setPixmap(const QPixmap &head,
                           const QString &maskPath,
                           const QString &framePath,
                           const QRect &rect)
{
    // Has to precede the GetRundedRectImage call, which receives the mask.
    m_mask.load(maskPath);
    m_frame.load(framePath);
    m_rect = rect;
    StyleSheet::GetRundedRectImage(head, m_head, m_mask, true);
    update();
}

void HeadWidget::enterEvent(QEvent *event)
{
    emit mouseEnter();
    QWidget::enterEvent(event);
}

void HeadWidget::leaveEvent(QEvent *event)
{
    emit mouseLeave();
    QWidget::leaveEvent(event);
}

void HeadWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_frame.isNull())
        painter.drawPixmap(rect(), m_frame);
    // The inset of 6 on each side keeps the frame's rim visible: a 60-pixel widget gets a 48-pixel
    // head.
    if (!m_head.isNull())
        painter.drawPixmap(QRect(6, 6, width() - 12, height() - 12), m_head);
}
