/*
 * Keeps an address apart from the label's visible text and copies it through a one-entry menu. The
 * address is read when the entry is triggered, so the latest setUrl counts.
 */
#include "CopyLinkLabel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDebug>
#include <QMenu>

CopyLinkLabel::CopyLinkLabel(QWidget *parent)
    : QLabel(parent)
{
    m_menu = new QMenu(this);
    m_copyAction = new QAction(QStringLiteral(" 复 制 网 址 "), m_menu);
    m_menu->addAction(m_copyAction);
    connect(m_copyAction, &QAction::triggered, this, &CopyLinkLabel::copyUrl);
}

void CopyLinkLabel::setUrl(QString url)
{
    m_url = std::move(url);
}

void CopyLinkLabel::contextMenuEvent(QContextMenuEvent *event)
{
    qDebug() << "CopyLinkLabel context menu, reason:" << event->reason() << "pos:" << event->pos();
    // The event's position is local to the label, while the menu is a window placed in screen
    // coordinates.
    m_menu->move(mapToGlobal(event->pos()));
    m_menu->show();
}

void CopyLinkLabel::copyUrl()
{
    qDebug() << "urL-text: " + m_url;
    QApplication::clipboard()->setText(m_url, QClipboard::Clipboard);
}
