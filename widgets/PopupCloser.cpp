#include "PopupCloser.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

namespace {

bool contains(const QWidget *widget, const QPoint &global)
{
    return widget && widget->isVisible()
        && QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).contains(global);
}

} // namespace

PopupCloser::PopupCloser(QWidget *popup, const QList<QWidget *> &anchors)
    : QObject(popup)
    , m_popup(popup)
{
    for (QWidget *anchor : anchors) {
        m_anchors.append(anchor);
        anchor->installEventFilter(this);
    }
    popup->installEventFilter(this);
    watchInput(popup->isVisible());
}

PopupCloser::~PopupCloser()
{
    watchInput(false);
}

void PopupCloser::watchInput(bool on)
{
    if (on == m_watching)
        return;
    m_watching = on;
    // Only while the pop-up shows: the filter sees every event of the program.
    if (on)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}

void PopupCloser::requestClose()
{
    if (m_pending)
        return;
    m_pending = true;
    // Not from inside the filter: closing may delete the pop-up, and us with it.
    QTimer::singleShot(0, this, [this] {
        m_pending = false;
        emit closeRequested();
    });
}

bool PopupCloser::ownedByPopup(QObject *object) const
{
    // The pop-up's own widgets, and windows it opens as its children (a picker's grid).
    for (; object; object = object->parent()) {
        if (object == m_popup)
            return true;
    }
    return false;
}

bool PopupCloser::onAnchor(const QPoint &global) const
{
    for (const QPointer<QWidget> &anchor : m_anchors) {
        if (contains(anchor, global))
            return true;
    }
    return false;
}

bool PopupCloser::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_popup) {
        if (type == QEvent::Show)
            watchInput(true);
        else if (type == QEvent::Hide)
            watchInput(false);
        return false;
    }
    for (const QPointer<QWidget> &anchor : qAsConst(m_anchors)) {
        if (watched == anchor) {
            if (type == QEvent::Hide && m_popup->isVisible())
                requestClose();
            return false;
        }
    }
    if (!m_watching || !m_popup->isVisible())
        return false;
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        // Judged at the widget that gets the press; its window saw it first, without knowing
        // whose window it is.
        if (!watched->isWidgetType())
            return false;
        const QPoint global = static_cast<QMouseEvent *>(event)->globalPos();
        if (!contains(m_popup, global) && !onAnchor(global) && !ownedByPopup(watched))
            requestClose();
    } else if (type == QEvent::KeyPress) {
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            requestClose();
    }
    return false;
}
