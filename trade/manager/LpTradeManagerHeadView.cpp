/*
 * Draws a check box into section 0 and turns presses on it into headCheckBoxToggled. Only a press
 * emits that signal; setChecked and onCheckCancel change the box silently, so bringing it in line
 * with the list does not set off the signal's receivers. While the model is busy, presses are
 * ignored and the disabled pictures are drawn.
 */
#include "LpTradeManagerHeadView.h"

#include "LpTradeManagerTableModel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

LpTradeManagerHeadView::LpTradeManagerHeadView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{ }

void LpTradeManagerHeadView::setChecked(bool checked)
{
    if (!isEnabled() || checked == m_checked)
        return;
    m_checked = checked;
    updateSection(0);
}

// The picture depends on the model's busy state, which is read only while painting, so a change of
// that state needs this repaint.
void LpTradeManagerHeadView::freshCheckBoxShow()
{
    updateSection(0);
}

void LpTradeManagerHeadView::onCheckCancel()
{
    if (!isEnabled() || !m_checked)
        return;
    m_checked = false;
    updateSection(0);
}

QRect LpTradeManagerHeadView::checkBoxRect(const QRect &rect) const
{
    QStyleOptionButton option;
    const QRect box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    return QRect(
        rect.x() + 11, rect.y() + (rect.height() - box.height()) / 2, box.width(), box.height());
}

bool LpTradeManagerHeadView::isBusy() const
{
    // The list's model says whether a download runs.
    const auto *list = qobject_cast<const LpTradeManagerTableModel *>(model());
    // No model, or one of another type, casts to null and counts as not busy.
    return list && list->isBusy();
}

void LpTradeManagerHeadView::mousePressEvent(QMouseEvent *event)
{
    if (isBusy())
        return;
    const int section
        = logicalIndexAt(orientation() == Qt::Horizontal ? event->pos().x() : event->pos().y());
    if (isEnabled() && section == 0) {
        const int x = event->pos().x();
        const int left = sectionViewportPosition(0);
        // Both limits are exclusive: with the section at 0, x from 4 to 20 toggles, 3 and 21 do
        // not. Other presses in section 0 of an enabled header end here too, without reaching
        // QHeaderView.
        if (x > left + 3 && x < left + 21) {
            m_checked = !m_checked;
            updateSection(0);
            emit headCheckBoxToggled(m_checked);
        }
        return;
    }
    QHeaderView::mousePressEvent(event);
}

void LpTradeManagerHeadView::paintSection(QPainter *painter,
                                          const QRect &rect,
                                          int logicalIndex) const
{
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (logicalIndex != 0)
        return;
    QString name;
    if (isBusy())
        name = m_checked ? QStringLiteral("box-disabled-checked.png")
                         : QStringLiteral("box-disabled-unchecked.png");
    else
        name = m_checked ? QStringLiteral("box-normal-checked.png")
                         : QStringLiteral("box-normal-unchecked.png");
    const QPixmap box = QPixmap(QStringLiteral(":/Resource/TradeManagerWindow/") + name)
                            .scaled(14, 14, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter->drawPixmap(rect.x() + 10, rect.y() + 13, box);
}
