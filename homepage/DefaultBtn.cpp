/*
 * Opens a confirmation menu under the button on hover and emits signalEnsureBtnClicked only once
 * the question is confirmed. The checked state follows the menu: both are set on entering and
 * cleared together by closeMenu. Leaving the button, leaving the menu, cancelling and confirming
 * all end there.
 */
#include "DefaultBtn.h"

#include "TipPopWidget.h"
#include "widgets/CommonTipMenu.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidgetAction>

DefaultBtn::DefaultBtn(QWidget *parent)
    : QPushButton(parent)
{
    setCheckable(true);
    // Created without a parent, so the destructor has to delete it.
    m_menu = new CommonTipMenu;
    m_menu->setFixedSize(200, 100);
    // A tool window does not grab the mouse as a popup would, so the button still receives its
    // leave event.
    m_menu->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    m_menu->setStyleSheet(QStringLiteral(
        "QMenu{border-image:url(:/Resource/CommodityManagerWindow/menu_normal.png);"
        "border-width:12px;}"));
    auto *tip = new TipPopWidget(m_menu);
    auto *action = new QWidgetAction(m_menu);
    action->setDefaultWidget(tip);
    m_menu->addAction(action);
    connect(m_menu, &CommonTipMenu::moveOut, this, &DefaultBtn::closeMenu);
    connect(tip, &TipPopWidget::signalCancelBtnClicked, this, &DefaultBtn::closeMenu);
    connect(tip, &TipPopWidget::signalEnsureBtnClicked, this, [this] {
        closeMenu();
        emit signalEnsureBtnClicked();
    });
}

DefaultBtn::~DefaultBtn()
{
    delete m_menu;
}

void DefaultBtn::closeMenu()
{
    setChecked(false);
    m_menu->hide();
}

void DefaultBtn::enterEvent(QEvent *event)
{
    QPushButton::enterEvent(event);
    if (!isEnabled())
        return;
    setChecked(true);
    const QPoint below = mapToGlobal(QPoint(width() / 2, height()));
    int x = below.x() - m_menu->width() / 2;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int right = screen ? screen->availableGeometry().width() : x + m_menu->width();
    // Keeps the menu on the screen: centred under 1900 on a 1920 wide screen, a 200 wide menu
    // would start at 1800 and is moved back to 1720.
    x = qBound(0, x, qMax(0, right - m_menu->width()));
    m_menu->move(x, below.y());
    m_menu->showAndRaise();
}

void DefaultBtn::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    // The pointer has gone into the menu, which stays open until its moveOut signal.
    if (m_menu->mouseIsIn())
        return;
    closeMenu();
}
