#include "CentredPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QWidget>

namespace {
const int kMostRecentrings = 5;
}

CentredPlacement::CentredPlacement(QWidget *dialog)
    : QObject(dialog)
    , m_dialog(dialog)
{
    dialog->installEventFilter(this);
}

void CentredPlacement::place()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || m_placing)
        return;
    // A maximised or full-screen window is the window manager's to size.
    if (m_dialog->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QScopedValueRollback<bool> placing(m_placing, true);
    m_placedByProgram = false;
    // The available area's origin counts too: a panel on the left or top moves the centre.
    const QRect area = screen->availableGeometry();
    // A window manager may tell of an older, smaller size after the body grew: the size the
    // layout takes counts. Wholly inside the area, or the buttons end below the screen.
    const QSize wanted = m_dialog->size().expandedTo(m_dialog->sizeHint());
    const QSize fitting = wanted.boundedTo(area.size()).expandedTo(m_dialog->minimumSize());
    if (fitting != m_dialog->size())
        m_dialog->resize(fitting);
    m_dialog->move(area.x() + qMax(0, (area.width() - m_dialog->width()) / 2),
                   area.y() + qMax(0, (area.height() - m_dialog->height()) / 2));
}

bool CentredPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_dialog)
        return false;
    switch (event->type()) {
    case QEvent::Resize:
        if (!m_placedByProgram)
            place();
        break;
    case QEvent::Move: {
        if (m_movedByMerchant || m_placedByProgram || m_placing || !m_dialog->isVisible()
            || m_recentred >= kMostRecentrings)
            break;
        // A move of the program's own (not one the window system tells of): it placed the
        // dialog where it wants it, and the placement leaves it there.
        if (!event->spontaneous()) {
            m_placedByProgram = true;
            break;
        }
        const QPoint before = m_dialog->pos();
        place();
        if (m_dialog->pos() != before)
            ++m_recentred;
        break;
    }
    case QEvent::MouseButtonPress:
        // A press on the dialog itself starts a drag: where it is put then is the merchant's.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_movedByMerchant = true;
        break;
    default:
        break;
    }
    return false;
}
