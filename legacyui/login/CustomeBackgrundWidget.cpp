#include "CustomeBackgrundWidget.h"

#include <QPainter>
#include <QPixmap>

CustomeBackgrundWidget::CustomeBackgrundWidget(QWidget *parent)
    : QWidget(parent)
{ }

void CustomeBackgrundWidget::setPaintArgs(const QList<CustomPaintArg> &args)
{
    if (args != m_args)
        m_args = args;
    update();
}

void CustomeBackgrundWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    paintCustom();
}

void CustomeBackgrundWidget::paintCustom()
{
    if (m_args.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const CustomPaintArg &arg : qAsConst(m_args)) {
        if (arg.path.isEmpty())
            continue;
        const QPixmap picture(arg.path);
        if (picture.isNull())
            continue;
        painter.drawPixmap(
            arg.point,
            picture.scaled(arg.size, Qt::KeepAspectRatioByExpanding, Qt::FastTransformation));
    }
}
