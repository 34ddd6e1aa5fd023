/*
 * Draws a rounded white menu and tells its owner when the pointer leaves. The menu does not hide
 * itself on leaving: the owner hears moveOut and can ask mouseIsIn before it decides.
 */
#include "CommonTipMenu.h"

#include <QCursor>
#include <QPainter>
#include <QStyleOption>

CommonTipMenu::CommonTipMenu(QWidget *parent)
    : QMenu(parent)
{
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Leaves the corners outside the 4px border radius see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral(
        "QMenu{padding: 6px 0px; background: #ffffff; border: 1px solid #eeeeee; "
        "border-radius: 4px;}"
        "QMenu::separator{background: #eeeeee; height: 1px; margin-top: 4px; "
        "margin-bottom: 4px;}"
        "QMenu::item{font-family: \"Microsoft YaHei\"; font-size: 12px; color: #333333; "
        "border: none; padding: 0px 20px 0px 16px; height: 28px;}"
        "QMenu::item:selected{background: transparent; color: #0066FF;}"
        "QMenu::item:disabled{background: transparent; color: #999999;}"));
}

void CommonTipMenu::showAndRaise()
{
    if (actions().isEmpty())
        return;
    show();
    raise();
}

bool CommonTipMenu::mouseIsIn()
{
    if (!isVisible())
        return false;
    // Compared in global coordinates, like the cursor: a menu 100 wide at x = 200 covers 200 to
    // 299.
    const QRect globalRect(mapToGlobal(QPoint(0, 0)), size());
    return globalRect.contains(QCursor::pos());
}

void CommonTipMenu::leaveEvent(QEvent *event)
{
    emit moveOut();
    QMenu::leaveEvent(event);
}

void CommonTipMenu::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    // Ended by hand because QMenu::paintEvent opens its own painter on this widget.
    painter.end();
    QMenu::paintEvent(event);
}
