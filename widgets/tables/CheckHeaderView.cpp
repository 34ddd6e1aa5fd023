/*
 * Paints a check box over one header section and toggles it on a press inside the box. A user's
 * toggle is announced with checkStausChanged, whereas onSignalSetCheckedStatus only stores and
 * repaints, so rows and header can update each other without a signal loop.
 */
#include "CheckHeaderView.h"

#include "widgets/WidgetResources.h"

#include <QMouseEvent>
#include <QPainter>

CheckHeaderView::CheckHeaderView(int section, Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
    , m_section(section)
{
    WidgetResources::ensureLoaded();
}

QRect CheckHeaderView::getCheckRect(int x) const
{
    // QRect built from two points includes both corners, so this is 14 by 14 pixels: x 100 gives
    // 112 to 125. It must match the offset and size used in paintSection().
    return QRect(QPoint(x + 12, 13), QPoint(x + 25, 26));
}

void CheckHeaderView::onSignalSetCheckedStatus(bool checked)
{
    m_checked = checked;
    updateSection(m_section);
}

void CheckHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // Saved and restored so that the base painting cannot leave its painter state to the box drawn
    // afterwards.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (logicalIndex != m_section)
        return;
    const QPixmap box(
        m_checked ? QStringLiteral(":/Resource/CommodityManagerWindow/box-normal-checked.png")
                  : QStringLiteral(":/Resource/CommodityManagerWindow/box-normal-unchecked.png"));
    painter->drawPixmap(rect.x() + 12,
                        rect.y() + 13,
                        box.scaled(14, 14, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void CheckHeaderView::mousePressEvent(QMouseEvent *event)
{
    const int x = orientation() == Qt::Horizontal ? event->pos().x() : event->pos().y();
    if (visualIndexAt(x) == m_section) {
        const QRect box = getCheckRect(sectionViewportPosition(m_section));
        if (box.contains(event->pos())) {
            m_checked = !m_checked;
            updateSection(m_section);
            emit checkStausChanged(m_checked);
        }
    }
    QHeaderView::mousePressEvent(event);
}
