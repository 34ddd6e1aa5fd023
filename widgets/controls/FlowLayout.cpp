/*
 * Arranges items in wrapped lines through one routine, doLayout, which serves both to measure
 * (heightForWidth) and to place (setGeometry), so the two agree. The layout owns the items in
 * m_items: addItem takes them over, takeAt hands one back to the caller, and the destructor
 * deletes what is left. Gaps come from the constructor or, when negative there, from the parent.
 */
#include "FlowLayout.h"

#include <QWidget>

FlowLayout::FlowLayout(QWidget *parent, int margin, int hSpacing, int vSpacing)
    : QLayout(parent)
    , m_hSpace(hSpacing)
    , m_vSpace(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::FlowLayout(int margin, int hSpacing, int vSpacing)
    : m_hSpace(hSpacing)
    , m_vSpace(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::~FlowLayout()
{
    // takeAt returns null once the list is empty, which ends the loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

int FlowLayout::horizontalSpacing() const
{
    return m_hSpace >= 0 ? m_hSpace : smartSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

int FlowLayout::verticalSpacing() const
{
    return m_vSpace >= 0 ? m_vSpace : smartSpacing(QStyle::PM_LayoutVerticalSpacing);
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    // A height of 0 will do, since doLayout reads only the rectangle's position and right edge.
    return doLayout(QRect(0, 0, width, 0), true);
}

int FlowLayout::count() const
{
    return m_items.size();
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    // value() gives null for an index out of range, as QLayout requires of itemAt, so code walking
    // the items knows where to stop.
    return m_items.value(index);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    const bool equal = m.left() == m.top() && m.top() == m.right() && m.right() == m.bottom();
    const int margin = equal ? m.left() : -1;
    size += QSize(2 * margin, 2 * margin);
    return size;
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

QSize FlowLayout::sizeHint() const
{
    return minimumSize();
}

int FlowLayout::doLayout(const QRect &rect, bool measureOnly) const
{
    int left = 0, top = 0, right = 0, bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    const int x0 = rect.x() + left;
    const int limit = rect.right() - right;
    int x = x0;
    int y = rect.y() + top;
    int lineHeight = 0;

    for (QLayoutItem *item : m_items) {
        QWidget *widget = item->widget();
        int spaceX = horizontalSpacing();
        // Here -1 means that neither the constructor nor the parent supplied a gap, so the item's
        // own style is asked.
        if (spaceX == -1 && widget)
            spaceX = widget->style()->layoutSpacing(
                QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Horizontal);
        int spaceY = verticalSpacing();
        if (spaceY == -1 && widget)
            spaceY = widget->style()->layoutSpacing(
                QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Vertical);
        const QSize hint = item->sizeHint();
        int end = x + hint.width();
        // A lineHeight of 0 marks a line that is still empty, so an item wider than the line stays
        // there instead of leaving a blank line above it. With limit 99 and gap 5, widths 60 and
        // 50 wrap: the second would run from 65 to 115, so it restarts at x0.
        if (lineHeight > 0 && end > limit) {
            x = x0;
            y = y + lineHeight + spaceY;
            end = x + hint.width();
            lineHeight = 0;
        }
        if (!measureOnly)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x = end + spaceX;
        lineHeight = qMax(lineHeight, hint.height());
    }
    // y is still the top of the last line, so that line's height is added; taking off rect.y()
    // turns the position into a height.
    return y + lineHeight - rect.y() + bottom;
}

int FlowLayout::smartSpacing(QStyle::PixelMetric metric) const
{
    // The parent is a widget for a top-level layout and another layout for a nested one. With no
    // parent yet, -1 passes the choice on to doLayout.
    QObject *parentObject = parent();
    if (!parentObject)
        return -1;
    if (parentObject->isWidgetType()) {
        auto *parentWidget = static_cast<QWidget *>(parentObject);
        return parentWidget->style()->pixelMetric(metric, nullptr, parentWidget);
    }
    return static_cast<QLayout *>(parentObject)->spacing();
}
