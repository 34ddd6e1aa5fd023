/*
 * Offers pictures in a button's menu and reports the one picked by its path. addItem stores the
 * path in the "color" property of the picture's label; when the menu triggers an action,
 * menuTriggered reads it back and emits pixmapFlag. The menu opens through the button itself or at
 * a chosen point through menushow.
 */
#include "QTDropDownButton.h"

#include "trade/kit/DetailResources.h"

#include <QDebug>
#include <QLabel>
#include <QMenu>
#include <QWidgetAction>

QTDropDownButton::QTDropDownButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    DetailResources::ensureLoaded();
    m_menu = new QMenu;
    setMenu(m_menu);
    connect(m_menu, &QMenu::triggered, this, &QTDropDownButton::menuTriggered);
    connect(m_menu, &QMenu::aboutToShow, this, [] { qDebug() << "test1"; });
    connect(this, &QTDropDownButton::menutriged, m_menu, &QMenu::aboutToShow);
    setStyleSheet(QStringLiteral(
        "QPushButton::menu-indicator { image: url(:/Resource/TradeManagerWindow/Triangle.png);"
        "subcontrol-origin: padding; subcontrol-position: center;}QPushButton{border:0px}"));
    m_menu->setStyleSheet(QStringLiteral("QMenu{background:#FFFFFF;border:1px solid #DDDDDD;"
                                         "border-radius:4px;}QMenu QLabel:hover{"
                                         "background:#E3F3FF;}"));
    setFocusPolicy(Qt::NoFocus);
}

QTDropDownButton::QTDropDownButton(const QIcon &icon, const QString &text, QWidget *parent)
    : QPushButton(icon, text, parent)
{
    setFlat(true);
    m_menu = new QMenu;
    setMenu(m_menu);
    connect(m_menu, &QMenu::triggered, this, &QTDropDownButton::menuTriggered);
}

// setMenu does not take ownership and the menu was made without a parent, so it is deleted here.
QTDropDownButton::~QTDropDownButton()
{
    delete m_menu;
}

void QTDropDownButton::addItem(const QString &path)
{
    const QIcon icon(path);
    m_itemPath = path;
    if (!m_menu)
        return;
    auto *action = new QWidgetAction(m_menu);
    auto *label = new QLabel;
    label->setPixmap(icon.pixmap(QSize(36, 35), QIcon::Normal, QIcon::Off));
    label->setFixedSize(36, 35);
    label->setAlignment(Qt::AlignCenter);
    label->setProperty("color", m_itemPath);
    // The action takes the label over, and the menu owns the action, so both go with the menu.
    action->setDefaultWidget(label);
    m_menu->addAction(action);
}

// pos is in button coordinates. exec blocks until an entry is picked or the menu is dismissed.
void QTDropDownButton::menushow(const QPoint &pos)
{
    m_menu->exec(mapToGlobal(pos));
}

void QTDropDownButton::menuTriggered(QAction *action)
{
    qDebug() << "QTDropDownButton::menuTriggered" << action;
    auto *widgetAction = qobject_cast<QWidgetAction *>(action);
    if (!widgetAction)
        return;
    auto *label = qobject_cast<QLabel *>(widgetAction->defaultWidget());
    if (!label)
        return;
    emit pixmapFlag(label->property("color").toString());
}
