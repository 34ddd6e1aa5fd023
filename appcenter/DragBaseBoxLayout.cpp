/*
 * Runs the dragging of one widget within a row; a subclass supplies the layout, the MIME type and
 * the drop handling. A press finds the widget under the pointer, swaps it for the placeholder and
 * blocks in QDrag::exec while the drag events move the placeholder. Afterwards the placeholder is
 * taken out, and restoreDragged puts the widget back unless a drop has already placed it.
 * m_pressedIndex, m_targetIndex and m_dragLeft carry the state between these steps.
 */
#include "DragBaseBoxLayout.h"

#include "AppCenterResources.h"

#include <QBoxLayout>
#include <QDrag>
#include <QEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>

namespace {

// The middle in whole pixels: left 10 and width 60 give right 69, so x is 79 / 2 = 39.
QPoint centre(const QRect &geometry)
{
    // right = left + width - 1, as QRect counts it
    return QPoint((geometry.left() + geometry.right()) / 2,
                  (geometry.top() + geometry.bottom()) / 2);
}

} // namespace

DragBaseBoxLayout::DragBaseBoxLayout(QWidget *parent)
    : QWidget(parent)
{
    AppCenterResources::ensureLoaded();
    setAcceptDrops(true);
    // The widget filters its own events to notice when a child, such as the finished QDrag, is
    // removed.
    installEventFilter(this);
    m_placeholder = new QWidget(this);
    m_placeholder->setObjectName(QStringLiteral("dragPlaceholder"));
    m_placeholder->hide();
}

// Null until a subclass has installed a box layout, which is why the methods here test it before
// use.
QBoxLayout *DragBaseBoxLayout::boxLayout() const
{
    return qobject_cast<QBoxLayout *>(layout());
}

void DragBaseBoxLayout::addWidget(QWidget *widget)
{
    if (QBoxLayout *box = boxLayout())
        box->addWidget(widget);
}

void DragBaseBoxLayout::deleteWidget(int index)
{
    QBoxLayout *box = boxLayout();
    if (!box || index < 0 || index >= box->count())
        return;
    QWidget *widget = box->itemAt(index)->widget();
    if (!widget)
        return;
    // Later: the press on the widget's own delete icon is still being delivered.
    box->removeWidget(widget);
    widget->hide();
    widget->deleteLater();
}

// Only x decides; the height of the press is ignored. An item with left 0 and width 60 takes x
// from 1 to 60. A hit also stores how far the press was from the item's centre, which
// findNextPlace needs, so this isn't a pure lookup.
int DragBaseBoxLayout::findPressedItem(const QPoint &point)
{
    QBoxLayout *box = boxLayout();
    if (!box)
        return -1;
    for (int i = 0; i < box->count(); ++i) {
        QWidget *widget = box->itemAt(i)->widget();
        if (!widget || !widget->isVisible())
            continue;
        const QRect geometry = box->itemAt(i)->geometry();
        if (geometry.left() < point.x() && point.x() <= geometry.right() + 1) {
            m_pressOffsetX = point.x() - centre(geometry).x();
            return i;
        }
    }
    return -1;
}

// Compares where the dragged item's centre would be, not the pointer itself. With a press 10 right
// of the centre, a pointer at 115 stands for 105, which is within 20 of an item centred at 100.
// Beyond the right edge of the last item the answer is the last index; between items it is -1,
// meaning no change.
int DragBaseBoxLayout::findNextPlace(const QPoint &point) const
{
    QBoxLayout *box = boxLayout();
    if (!box || box->count() == 0)
        return -1;
    for (int i = 0; i < box->count(); ++i) {
        if (qAbs(point.x() - m_pressOffsetX - centre(box->itemAt(i)->geometry()).x()) < 20)
            return i;
    }
    const int last = box->count() - 1;
    if (point.x() > box->itemAt(last)->geometry().right() + 1)
        return last;
    return -1;
}

// Adds the horizontal and vertical distances to each visible item's centre. On a tie the lower
// index stays, and -1 comes back only when there is no layout or no visible item.
int DragBaseBoxLayout::findNearestItem(const QPoint &point) const
{
    QBoxLayout *box = boxLayout();
    if (!box)
        return -1;
    int nearest = -1;
    int best = 0;
    for (int i = 0; i < box->count(); ++i) {
        QWidget *widget = box->itemAt(i)->widget();
        if (!widget || !widget->isVisible())
            continue;
        const QPoint c = centre(box->itemAt(i)->geometry());
        const int distance = qAbs(c.x() - point.x()) + qAbs(c.y() - point.y());
        if (nearest < 0 || distance < best) {
            nearest = i;
            best = distance;
        }
    }
    return nearest;
}

// Overwrites the alpha of each pixel and keeps its colours. Images of another depth are left
// alone, because the loop reads each scan line as 32-bit QRgb values.
void DragBaseBoxLayout::setImageTransparency(QImage &image, int alpha)
{
    if (image.depth() != 32)
        return;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), alpha);
    }
}

void DragBaseBoxLayout::mousePressEvent(QMouseEvent *event)
{
    QBoxLayout *box = boxLayout();
    const QPoint point = event->pos();
    m_pressedIndex = box ? findPressedItem(point) : -1;
    if (m_pressedIndex < 0)
        return;
    QWidget *dragged = box->itemAt(m_pressedIndex)->widget();
    m_dragWidget = dragged;
    m_targetIndex = -1;
    // The grab point relative to the widget, so the picture stays under the pointer where it was
    // picked up.
    const QPoint hotSpot = point - dragged->pos();
    const QPixmap picture = dragged->grab();
    dragged->hide();
    box->removeWidget(dragged);
    // The placeholder takes the same size and index, so the neighbours don't move when the drag
    // begins.
    m_placeholder->setFixedSize(dragged->size());
    m_placeholder->show();
    box->insertWidget(m_pressedIndex, m_placeholder);

    auto *data = new QMimeData;
    // The data is empty because the format name alone identifies the drag; the widget itself is
    // reached through m_dragWidget.
    data->setData(m_mimeType, QByteArray());
    QPointer<QDrag> drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setDragCursor(QPixmap(QStringLiteral(":/Resource/Common/arrowcursor.png")),
                        Qt::MoveAction);
    drag->setPixmap(picture);
    drag->setHotSpot(hotSpot);
    // exec runs an event loop in which this widget may be destroyed, so no member may be touched
    // afterwards until the guard has been checked.
    const QPointer<DragBaseBoxLayout> self(this);
    drag->exec(Qt::MoveAction);
    if (!self)
        return;
    if (m_placeholder) {
        // Taken out before restoreDragged, so that m_pressedIndex again counts the real widgets
        // only.
        box->removeWidget(m_placeholder);
        m_placeholder->hide();
    }
    // A drag that ended anywhere but on the row, even one the row never heard of, leaves
    // the order as it was.
    restoreDragged();
}

void DragBaseBoxLayout::restoreDragged()
{
    QBoxLayout *box = boxLayout();
    if (!box || !m_dragWidget || box->indexOf(m_dragWidget) >= 0)
        return;
    // The row may have shrunk during the drag: an old index 3 with two items left becomes 2, the
    // end.
    box->insertWidget(qBound(0, m_pressedIndex, box->count()), m_dragWidget);
    m_dragWidget->show();
}

bool DragBaseBoxLayout::eventFilter(QObject *watched, QEvent *event)
{
    // The finished drag object leaving the row: put back what a drag outside the row left out.
    // Cleared then, so that a later removal of an item moves nothing.
    if (watched == this && event->type() == QEvent::ChildRemoved && m_dragLeft && m_dragWidget) {
        restoreDragged();
        m_dragLeft = false;
    }
    return QWidget::eventFilter(watched, event);
}
