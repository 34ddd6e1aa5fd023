/*
 * Arranges items in lines, and within a line in columns of stacked tiles. setGeometry and
 * heightForWidth both run doLayout, the first to move the items and the second only to measure, so
 * the promised height and the final placing follow the same rules. Gaps left negative at
 * construction are looked up in the style or the enclosing layout whenever they are needed. The
 * layout owns the items in m_items, but not the widgets they wrap.
 */
#include "CompactLayout.h"

#include <QWidget>

CompactLayout::CompactLayout(QWidget *parent, int margin, int hSpacing, int vSpacing)
    : QLayout(parent)
    , m_hSpace(hSpacing)
    , m_vSpace(vSpacing)
{
    // QLayout treats a negative margin as unset, so the default of -1 leaves the sides of a layout
    // set on a widget to that widget's style.
    setContentsMargins(margin, margin, margin, margin);
}

CompactLayout::CompactLayout(int margin, int hSpacing, int vSpacing)
    : m_hSpace(hSpacing)
    , m_vSpace(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

CompactLayout::~CompactLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void CompactLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

int CompactLayout::horizontalSpacing() const
{
    // Zero is a real gap; only a negative value sends the question on to smartSpacing.
    return m_hSpace >= 0 ? m_hSpace : smartSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

int CompactLayout::verticalSpacing() const
{
    return m_vSpace >= 0 ? m_vSpace : smartSpacing(QStyle::PM_LayoutVerticalSpacing);
}

int CompactLayout::count() const
{
    return m_items.size();
}

QLayoutItem *CompactLayout::itemAt(int index) const
{
    return m_items.value(index);
}

QLayoutItem *CompactLayout::takeAt(int index)
{
    // The destructor's loop ends on this null, and QList::takeAt must not be given an index out of
    // range.
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

Qt::Orientations CompactLayout::expandingDirections() const
{
    return {};
}

bool CompactLayout::hasHeightForWidth() const
{
    return true;
}

int CompactLayout::heightForWidth(int width) const
{
    return doLayout(QRect(0, 0, width, 0), true);
}

void CompactLayout::setGeometry(const QRect &rect)
{
    // The base class stores the rectangle that geometry() reports.
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

QSize CompactLayout::sizeHint() const
{
    return minimumSize();
}

QSize CompactLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

int CompactLayout::doLayout(const QRect &rect, bool testOnly) const
{
    int left = 0, top = 0, right = 0, bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    const QRect area = rect.adjusted(+left, +top, -right, -bottom);
    int x = area.x();
    int y = area.y();
    int columnY = area.y();
    int columnWidth = 0;
    int lineHeight = 0;
    bool placed = false;
    for (QLayoutItem *item : m_items) {
        // A hidden widget's item reports an empty hint, so it is passed over without leaving a
        // gap.
        const QSize hint = item->sizeHint();
        if (hint.height() == 0)
            continue;
        const int spaceX = horizontalSpacing();
        const int spaceY = verticalSpacing();
        QPoint at;
        if (!placed) {
            at = QPoint(x, y);
            x = x + spaceX + hint.width();
        } else {
            int candidateX = x;
            int itemY = columnY;
            if (columnWidth > 0 && lineHeight > 0 && columnY + hint.height() >= y + lineHeight) {
                candidateX = x + spaceX + columnWidth;
                itemY = y;
                columnWidth = 0;
            }
            columnWidth = qMax(columnWidth, hint.width());
            if (lineHeight > 0 && candidateX + hint.width() > area.right()) {
                y = y + lineHeight + spaceY;
                at = QPoint(area.x(), y);
                columnY = y;
                x = area.x() + hint.width() + spaceX;
                // A column width of zero marks the tile just placed as the line's first, so the
                // next one goes beside it rather than below.
                columnWidth = 0;
                lineHeight = 0;
            } else {
                at = QPoint(candidateX, itemY);
                x = candidateX;
                columnY = itemY + hint.height() + spaceY;
            }
        }
        if (!testOnly)
            item->setGeometry(QRect(at, hint));
        lineHeight = qMax(lineHeight, hint.height());
        placed = true;
    }
    if (!placed)
        return 0;
    return y + lineHeight + m_vSpace + 4;
}

int CompactLayout::smartSpacing(QStyle::PixelMetric metric) const
{
    QObject *parent = this->parent();
    if (!parent)
        return -1;
    if (parent->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(parent);
        const int spacing = widget->style()->pixelMetric(metric, nullptr, widget);
        // A style answers -1 when its gap depends on the kinds of control involved; layoutSpacing
        // then gives the gap between two push buttons.
        if (spacing != -1)
            return spacing;
        return widget->style()->layoutSpacing(QSizePolicy::PushButton,
                                              QSizePolicy::PushButton,
                                              metric == QStyle::PM_LayoutHorizontalSpacing
                                                  ? Qt::Horizontal
                                                  : Qt::Vertical,
                                              nullptr,
                                              widget);
    }
    // A layout's parent is either a widget or another layout, so the cast holds here.
    return static_cast<QLayout *>(parent)->spacing();
}
