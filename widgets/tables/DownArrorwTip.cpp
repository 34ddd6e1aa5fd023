/*
 * Styles a menu as a frameless tool window with a translucent background and reports when the
 * mouse leaves it. It does not hide itself on leaving; whoever listens to moveOut decides that.
 * Having no parent, it must be deleted by its creator.
 */
#include "DownArrorwTip.h"

#include "widgets/WidgetResources.h"

#include <QPainter>
#include <QStyleOption>

DownArrorwTip::DownArrorwTip()
    : QMenu(nullptr)
{
    WidgetResources::ensureLoaded();
    // Replaces the menu's usual pop-up window type with a tool window.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral(
        "QMenu{margin-top:4px;border-image:url(:/Resource/Common/back_shadow.png) 12 12 12 12;"
        "border-width:12px;padding:8px;}"
        "QMenu::separator{background:#f6f6f6;height:1px;}"
        "QMenu::item{font-size:12px;color:#666666;background:red;border:none;padding:8px;height:"
        "14px;}"
        "QMenu::item:selected{background:#f6f6f6;color:#00a1ff;}"
        "QMenu::item:disabled{background:#ffffff;color:#999999;}"));
}

DownArrorwTip::~DownArrorwTip() = default;

void DownArrorwTip::showAndRaise()
{
    // Shown first, then raised, so that it comes out above the application's other windows.
    show();
    raise();
}

void DownArrorwTip::leaveEvent(QEvent *event)
{
    emit moveOut();
    QMenu::leaveEvent(event);
}

void DownArrorwTip::paintEvent(QPaintEvent *event)
{
    QMenu::paintEvent(event);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
