#include "CustomLogWidget.h"

#include <QPainter>

CustomLogWidget::CustomLogWidget(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Form"));
    resize(356, 600);
}

void CustomLogWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(QStringLiteral("#EEEEEE")));
    for (int y : {272, 332, 392})
        painter.drawLine(40, y, 310, y);
}
