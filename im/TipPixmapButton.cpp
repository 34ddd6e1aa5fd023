#include "TipPixmapButton.h"

#include "PixLabel.h"

#include "services/FrameResources.h"
#include "widgets/CommonTipMenu.h"

#include <QWidgetAction>

TipPixmapButton::TipPixmapButton(QWidget *parent)
    : QPushButton(parent)
{
    FrameResources::ensureLoaded();
}

void TipPixmapButton::setTipParent(QWidget *parent)
{
    m_tipParent = parent;
    if (m_tip || !parent)
        return;
    m_tip = new CommonTipMenu(parent);
    m_tip->setFixedSize(160, 196);
    m_tip->setWindowFlags(Qt::FramelessWindowHint);
    m_tip->setStyleSheet(QStringLiteral(
        "QMenu{border-image:url(:/res_main/shadow/stroeinfo.png);border-width:12px;}"));
    connect(m_tip, &CommonTipMenu::moveOut, m_tip, &QWidget::hide);
    auto *action = new QWidgetAction(this);
    m_label = new PixLabel;
    m_label->setFixedSize(136, 172);
    action->setDefaultWidget(m_label);
    m_tip->addAction(action);
    m_tip->hide();
}

void TipPixmapButton::setTipSize(const QSize &size)
{
    if (!m_tip)
        return;
    m_tip->setFixedSize(size);
    if (m_label)
        m_label->setFixedSize(size - QSize(24, 24));
}

void TipPixmapButton::setPixmap(const QString &path, const QString &caption)
{
    if (m_label)
        m_label->setPixmap(path, caption);
}

void TipPixmapButton::enterEvent(QEvent *event)
{
    QPushButton::enterEvent(event);
    if (!m_tip || !m_tipParent || !isEnabled())
        return;
    const QPoint global = mapToGlobal(QPoint(0, 0));
    const int x = global.x() + (width() - m_tip->width()) / 2;
    const int y = global.y() - m_tip->height() - 4;
    m_tip->move(m_tipParent->mapFromGlobal(QPoint(x, y)));
    m_tip->showAndRaise();
}

void TipPixmapButton::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    if (m_tip)
        m_tip->hide();
}
