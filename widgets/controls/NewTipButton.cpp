/*
 * Lets QPushButton paint first and draws the dot over it, using the position and size last set.
 */
#include "NewTipButton.h"

#include <QPainter>

NewTipButton::NewTipButton(QWidget *parent)
    : QPushButton(parent)
{ }

void NewTipButton::setTipVisible(bool visible, TipPosition_e position)
{
    m_visible = visible;
    m_position = position;
    update();
}

void NewTipButton::setEllipseRadius(int size)
{
    m_size = size;
    update();
}

void NewTipButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (!m_visible)
        return;
    QRect dot;
    // On a button 60 wide and 30 high, a 6-pixel dot starts at (54, 2) here or at (4, 12) for
    // LeftTip; NoTip draws nothing even when visible.
    if (m_position == TopRightTip)
        dot = QRect(width() - m_size, 2, m_size, m_size);
    else if (m_position == LeftTip)
        dot = QRect(4, (height() - m_size) / 2, m_size, m_size);
    else
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::red);
    painter.drawEllipse(dot);
}
