/*
 * Paints a select-all box by hand in section 1 and toggles it on a mouse press. There is no child
 * widget: m_checked holds the state, and a change repaints the section. Only a press by the user
 * emits headCheckBoxToggled; the setters stay silent, so the list can correct the box without
 * starting another select-all. While the model is busy, presses are dropped and the disabled
 * pictures are used.
 */
#include "BusinessManagerHeadView.h"

#include "BusinessManagerTableModel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

BusinessManagerHeadView::BusinessManagerHeadView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{ }

void BusinessManagerHeadView::setChecked(bool checked)
{
    if (!isEnabled() || checked == m_checked)
        return;
    m_checked = checked;
    updateSection(1);
}

void BusinessManagerHeadView::freshCheckBoxShow()
{
    updateSection(1);
}

// Unticks the box without a signal, so receivers do not go on to untick the remaining rows.
void BusinessManagerHeadView::onCheckCancel()
{
    if (!isEnabled() || !m_checked)
        return;
    m_checked = false;
    updateSection(1);
}

QRect BusinessManagerHeadView::checkBoxRect(const QRect &rect) const
{
    QStyleOptionButton option;
    const QRect box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    return QRect(
        rect.x() + 11, rect.y() + (rect.height() - box.height()) / 2, box.width(), box.height());
}

bool BusinessManagerHeadView::isBusy() const
{
    // The list's model says whether a download runs.
    const auto *list = qobject_cast<const BusinessManagerTableModel *>(model());
    // Another kind of model, or none, makes the cast null and counts as not busy.
    return list && list->isBusy();
}

void BusinessManagerHeadView::mousePressEvent(QMouseEvent *event)
{
    if (isBusy())
        return;
    const int section
        = logicalIndexAt(orientation() == Qt::Horizontal ? event->pos().x() : event->pos().y());
    if (isEnabled() && section == 1) {
        const int x = event->pos().x();
        const int left = sectionViewportPosition(1);
        if (x > left + 3 && x < left + 21) {
            m_checked = !m_checked;
            updateSection(1);
            emit headCheckBoxToggled(m_checked);
        }
        // A press in section 1 never reaches the base class, whether or not it hit the box.
        return;
    }
    QHeaderView::mousePressEvent(event);
}

void BusinessManagerHeadView::paintSection(QPainter *painter,
                                           const QRect &rect,
                                           int logicalIndex) const
{
    // The base class may change pen, font or clipping, so its painting is enclosed and the box
    // starts from the original painter state.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (logicalIndex != 1)
        return;
    const QString folder = QStringLiteral(":/Resource/TradeManagerWindow/");
    QString name;
    if (isBusy())
        name = m_checked ? QStringLiteral("box-disabled-checked.png")
                         : QStringLiteral("box-disabled-unchecked.png");
    else
        name = m_checked ? QStringLiteral("box-normal-checked.png")
                         : QStringLiteral("box-normal-unchecked.png");
    const QPixmap box
        = QPixmap(folder + name).scaled(14, 14, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter->save();
    painter->setFont(font());
    // In a header 40 high the picture is centred: 13 + 14 + 13. The y value of drawText below is
    // the text's baseline, not its top.
    painter->drawPixmap(rect.x() + 10, rect.y() + 13, box);
    painter->drawText(QPoint(rect.x() + 30, rect.y() + 25), QStringLiteral("全选"));
    painter->restore();
}
