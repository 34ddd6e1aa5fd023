/*
 * Paints a fixed 18 by 18 widget in two layers: the style's own background first, so that a style
 * sheet takes effect, then a borderless white circle over it.
 */
#include "WhiteBtn.h"

#include <QPainter>
#include <QStyleOption>

WhiteBtn::WhiteBtn(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(18, 18);
}

void WhiteBtn::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(QStringLiteral("#FFFFFF")));
    painter.drawEllipse(QRect(0, 0, 18, 18));
}
