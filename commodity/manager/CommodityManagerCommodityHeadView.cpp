/*
 * Adds a check box and its caption to section 1 of a table header and keeps the box's state
 * itself. A click on the box flips the state and emits headCheckBoxToggled, while setChecked and
 * onCheckCancel change it silently, so the model can clear the box without being called back. A
 * disabled header ignores all three.
 */
#include "CommodityManagerCommodityHeadView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

CommodityManagerCommodityHeadView::CommodityManagerCommodityHeadView(Qt::Orientation orientation,
                                                                     QWidget *parent)
    : QHeaderView(orientation, parent)
{ }

void CommodityManagerCommodityHeadView::setChecked(bool checked)
{
    if (!isEnabled() || checked == m_checked)
        return;
    m_checked = checked;
    updateSection(1);
}

void CommodityManagerCommodityHeadView::onCheckCancel()
{
    if (!isEnabled() || !m_checked)
        return;
    m_checked = false;
    updateSection(1);
}

void CommodityManagerCommodityHeadView::mousePressEvent(QMouseEvent *event)
{
    if (!isEnabled()) {
        QHeaderView::mousePressEvent(event);
        return;
    }
    const int along = orientation() == Qt::Horizontal ? event->pos().x() : event->pos().y();
    const int section = logicalIndexAt(along);
    // Presses on section 1 end here, so they do not start the base class's own section handling.
    if (section != 1) {
        QHeaderView::mousePressEvent(event);
        return;
    }
    const int start = sectionViewportPosition(1);
    const int x = event->pos().x();
    // With section 1 starting at 50, a press at x 54 to 70 flips the box.
    if (x > start + 3 && x < start + 21) {
        m_checked = !m_checked;
        updateSection(1);
        emit headCheckBoxToggled(m_checked);
    }
}

void CommodityManagerCommodityHeadView::paintSection(QPainter *painter,
                                                     const QRect &rect,
                                                     int logicalIndex) const
{
    // The base class may change the painter's settings, so they are put back before the box is
    // drawn.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (logicalIndex != 1)
        return;
    const QPixmap box(
        m_checked ? QStringLiteral(":/Resource/CommodityManagerWindow/box-normal-checked.png")
                  : QStringLiteral(":/Resource/CommodityManagerWindow/box-normal-unchecked.png"));
    painter->drawPixmap(rect.x() + 10,
                        rect.y() + 13,
                        box.scaled(14, 14, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    painter->save();
    painter->setFont(font());
    painter->drawText(QPoint(rect.x() + 30, rect.y() + 25), QStringLiteral("全选"));
    painter->restore();
}
