/*
 * Has the style draw the frame's background and border, which a plain QWidget subclass does not
 * get from a style sheet by itself.
 */
#include "BackPaintWidget.h"

#include <QPainter>
#include <QStyleOption>

BackPaintWidget::BackPaintWidget(QWidget *parent)
    : QWidget(parent)
{ }

BackPaintWidget::~BackPaintWidget() = default;

void BackPaintWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
