/*
 * Wraps a content widget with a small icon over its top right corner and turns a press on that
 * icon into operateBtnClicked. For type 1 the icon shows while the pointer is over the holder and
 * hides when the content is pressed; for other types it stays in view. A press on the icon ends
 * here, one on the content travels on.
 */
#include "itemOperateWidget.h"

#include "AppCenterResources.h"
#include "commonApp.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>

namespace {
const char kTileBackground[] = "#F8F8F8";
}

itemOperateWidget::itemOperateWidget(QWidget *parent)
    : QWidget(parent)
{
    AppCenterResources::ensureLoaded();
}

void itemOperateWidget::setContentWidget(QWidget *content, int operateType, const QString &orderId)
{
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("operateIcon"));
    m_icon->setCursor(Qt::PointingHandCursor);
    m_icon->setFixedSize(16, 16);
    m_operateType = operateType;
    m_orderId = orderId;
    m_content = content;
    m_icon->installEventFilter(this);
    content->setParent(this);
    if (operateType == 1) {
        m_icon->setPixmap(QPixmap(QStringLiteral(":/Resource/homepage/deleteIco.png")));
        m_icon->hide();
        // The extra 5 pixels let the icon stick out: a 160 by 52 tile gives a 165 by 57 holder,
        // with the tile at (0, 5) and the icon at (149, 0).
        setFixedSize(content->width() + 5, content->height() + 5);
        content->move(0, 5);
        m_app = qobject_cast<commonApp *>(content);
        content->installEventFilter(this);
        if (m_app)
            m_app->setBackgroundColor(QLatin1String(kTileBackground));
        setStyleSheet(QStringLiteral("QWidget{background-color:transparent;}"));
    } else {
        m_icon->setPixmap(QPixmap(QStringLiteral(":/Resource/homepage/addIco.png")));
        setFixedSize(content->width() + 5, content->height() + 5);
        content->move(0, 5);
    }
    // setParent hid the content and stacked it above the icon created earlier, hence this show()
    // and the raise() below.
    content->show();
    m_icon->move(width() - 16, 0);
    m_icon->raise();
}

void itemOperateWidget::setOperateBtnEnabled(bool enabled)
{
    if (!m_icon)
        return;
    m_icon->setEnabled(enabled);
    m_icon->setPixmap(QPixmap(enabled ? QStringLiteral(":/Resource/homepage/addIco.png")
                                      : QStringLiteral(":/Resource/homepage/addedIco.png")));
}

bool itemOperateWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_icon) {
            // A disabled icon takes the press too, so it never reaches the row or the card.
            if (m_icon->isEnabled())
                emit operateBtnClicked(m_orderId, m_operateType);
            return true;
        }
        // Reached for type 1 only, where the content is filtered too. The icon comes back at the
        // next enterEvent.
        if (watched == m_content && m_icon)
            m_icon->hide();
    }
    return QWidget::eventFilter(watched, event);
}

void itemOperateWidget::enterEvent(QEvent *event)
{
    // Tile and icon are both children, so moving from one to the other does not leave the holder
    // and the icon stays clickable.
    if (m_operateType == 1 && m_icon) {
        m_icon->show();
        if (m_app)
            m_app->setBackgroundColor(QLatin1String(kTileBackground));
    }
    QWidget::enterEvent(event);
}

void itemOperateWidget::leaveEvent(QEvent *event)
{
    if (m_operateType == 1 && m_icon) {
        m_icon->hide();
        if (m_app)
            m_app->setBackgroundColor(QLatin1String(kTileBackground));
    }
    QWidget::leaveEvent(event);
}
