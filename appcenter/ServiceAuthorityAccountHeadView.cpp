/*
 * Draws a check box over section 0 of the header and toggles it on a press. paintSection shows
 * m_checked, and both ways of changing it repaint that section. A press also emits
 * headCheckBoxToggled, while setChecked stays silent, so code that adjusts the box to the rows
 * does not trigger the signal.
 */
#include "ServiceAuthorityAccountHeadView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

ServiceAuthorityAccountHeadView::ServiceAuthorityAccountHeadView(Qt::Orientation orientation,
                                                                 QWidget *parent)
    : QHeaderView(orientation, parent)
{ }

void ServiceAuthorityAccountHeadView::setChecked(bool checked)
{
    // While the header is disabled the call is dropped, not kept for later.
    if (!isEnabled() || checked == m_checked)
        return;
    m_checked = checked;
    updateSection(0);
}

void ServiceAuthorityAccountHeadView::paintSection(QPainter *painter,
                                                   const QRect &rect,
                                                   int logicalIndex) const
{
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    // Undoes painter changes made by the base class, so the box is drawn with the state the caller
    // passed in.
    painter->restore();
    if (logicalIndex != 0)
        return;
    const QPixmap box(
        m_checked ? QStringLiteral(":/Resource/CommodityManagerWindow/box-normal-checked.png")
                  : QStringLiteral(":/Resource/CommodityManagerWindow/box-normal-unchecked.png"));
    painter->drawPixmap(rect.left() + 17,
                        rect.top() + 12,
                        box.scaled(14, 14, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void ServiceAuthorityAccountHeadView::mousePressEvent(QMouseEvent *event)
{
    // Presses in section 0 of an enabled header do not reach the base class.
    if (!isEnabled() || logicalIndexAt(event->pos()) != 0) {
        QHeaderView::mousePressEvent(event);
        return;
    }
    const int left = sectionViewportPosition(0);
    const int x = event->pos().x();
    if (x > left + 19 && x < left + 33) {
        m_checked = !m_checked;
        updateSection(0);
        emit headCheckBoxToggled(m_checked);
    }
}
