/*
 * Gives the draggable row its horizontal layout and handles the drag events that arrive while the
 * base class waits in QDrag::exec. Entering and moving shift the placeholder, leaving parks it at
 * the end, and a drop inserts the dragged widget in front of it. Drags without this row's MIME
 * type are ignored.
 */
#include "DragHBoxLayout.h"

#include <QBoxLayout>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMimeData>

DragHBoxLayout::DragHBoxLayout(QWidget *parent)
    : DragBaseBoxLayout(parent)
{
    m_mimeType = QStringLiteral("application/drag-hitem");
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
}

void DragHBoxLayout::highlightWidget(const QPoint &point, bool nextPlace)
{
    const int index = nextPlace ? findNextPlace(point) : findNearestItem(point);
    // Stopping on an unchanged index avoids a new layout pass for every mouse move.
    if (index == -1 || index == m_targetIndex || !m_placeholder)
        return;
    m_targetIndex = index;
    QBoxLayout *box = boxLayout();
    box->removeWidget(m_placeholder);
    // Taking the placeholder out first shortens the row, so the index is capped: with three
    // entries and index 2, two remain and 2 means the end.
    box->insertWidget(qMin(index, box->count()), m_placeholder);
}

void DragHBoxLayout::dragEnterEvent(QDragEnterEvent *event)
{
    if (!event->mimeData()->hasFormat(m_mimeType)) {
        event->ignore();
        return;
    }
    // Uses the nearest item, since the narrower test of findNextPlace may find no place at the
    // moment of entry.
    highlightWidget(event->pos(), false);
    m_dragLeft = false;
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void DragHBoxLayout::dragMoveEvent(QDragMoveEvent *event)
{
    if (!event->mimeData()->hasFormat(m_mimeType)) {
        event->ignore();
        return;
    }
    m_dragLeft = false;
    highlightWidget(event->pos(), true);
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void DragHBoxLayout::dragLeaveEvent(QDragLeaveEvent *event)
{
    m_dragLeft = true;
    // Forgotten so that coming back over the same index moves the placeholder again.
    m_targetIndex = -1;
    if (m_placeholder) {
        boxLayout()->removeWidget(m_placeholder);
        boxLayout()->addWidget(m_placeholder);
    }
    event->accept();
}

void DragHBoxLayout::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasFormat(m_mimeType)) {
        event->ignore();
        return;
    }
    highlightWidget(event->pos(), true);
    QBoxLayout *box = boxLayout();
    if (m_dragWidget && box->indexOf(m_dragWidget) < 0) {
        // Just before the placeholder, which leaves the row when the drag ends.
        int place = box->indexOf(m_placeholder);
        // Without a placeholder in the row the widget goes to the end.
        if (place < 0)
            place = box->count();
        box->insertWidget(place, m_dragWidget);
        m_dragWidget->show();
        if (m_placeholder)
            m_placeholder->hide();
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    // Emitted while the base class is still inside exec, so a directly connected slot still finds
    // the hidden placeholder in the layout.
    emit signalLayoutChanged();
}
