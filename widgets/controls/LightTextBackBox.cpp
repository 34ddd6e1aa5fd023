/*
 * Paints the highlight first and the regular check box over it; in the reverse order the box would
 * cover the text.
 */
#include "LightTextBackBox.h"

#include <QPainter>
#include <QStyleOptionButton>

LightTextBackBox::LightTextBackBox(QWidget *parent)
    : QCheckBox(parent)
{ }

void LightTextBackBox::setSelectBackVisible(bool visible)
{
    m_backVisible = visible;
    update();
}

void LightTextBackBox::paintEvent(QPaintEvent *event)
{
    if (m_backVisible) {
        QStyleOptionButton option;
        initStyleOption(&option);
        const QRect textRect = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
        // Lives only inside this block, so it is finished before the base class opens its own
        // painter on the same widget.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(QStringLiteral("#EBF3FF")));
        // Starts where the style puts the label, past the indicator, but is only as wide as the
        // text.
        painter.drawRoundedRect(QRect(textRect.left(),
                                      textRect.top(),
                                      fontMetrics().horizontalAdvance(text()),
                                      textRect.height()),
                                2,
                                2);
    }
    QCheckBox::paintEvent(event);
}
