/*
 * Switches a widget between style sheets stored per event type.
 */
#include "BgSetting.h"

#include <QWidget>

BgSetting::BgSetting() = default;

void BgSetting::initWdgets(QWidget *widget, QMap<QEvent::Type, QString> &styles)
{
    // The first registration wins; a second one for the same widget is ignored.
    if (!widget || m_styles.contains(widget))
        return;
    m_styles.insert(widget, styles);
    widget->setStyleSheet(styles.value(QEvent::HoverLeave));
}

void BgSetting::setCurStyle(QWidget *widget, QEvent::Type type)
{
    const auto found = m_styles.constFind(widget);
    // Without a matching sheet the current look stays.
    if (found == m_styles.constEnd() || !found->contains(type))
        return;
    widget->setStyleSheet(found->value(type));
}
