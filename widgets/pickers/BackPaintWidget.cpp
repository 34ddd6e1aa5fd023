#include "BackPaintWidget.h"

#include <QCursor>
#include <QEvent>
#include <QPainter>
#include <QStyleOption>

namespace {
bool cursorInside(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).contains(QCursor::pos());
}
} // namespace

BackPaintWidget::BackPaintWidget(QWidget *parent)
    : QWidget(parent)
{
    installEventFilter(this);
}

BackPaintWidget::~BackPaintWidget() = default;

bool BackPaintWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        if (event->type() == QEvent::WindowActivate)
            show();
        else if (event->type() == QEvent::WindowDeactivate && !cursorInside(this))
            hide();
    }
    return QWidget::eventFilter(watched, event);
}

void BackPaintWidget::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    if (cursorInside(this))
        setFocus();
    else
        hide();
}

void BackPaintWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void BackPaintWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    setFocus();
}
