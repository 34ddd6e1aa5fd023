/*
 * Implements a two-state switch: a left press starts a short animation whose values move the knob
 * and the blue fill together, and onFinished then flips m_status. State 1 rests with the knob at x
 * 20, state 0 at x 2. No signal announces the flip; getBtnStatus reports it, and gives the old
 * state until the slide ends.
 */
#include "MsgCenterAnimationBtn.h"

#include "WhiteBtn.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QVariantAnimation>

MsgCenterAnimationBtn::MsgCenterAnimationBtn(QWidget *parent)
    : QWidget(parent)
{
    // Closing the widget also deletes it, so pointers to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedSize(40, 22);
    m_knob = new WhiteBtn(this);
    m_knob->move(20, 2);
    m_knob->show();
}

void MsgCenterAnimationBtn::setBtnStatus(int status)
{
    m_status = status;
    // Any other value is stored but leaves the knob where it is, and presses are ignored until 0
    // or 1 is set.
    if (status != 0 && status != 1)
        return;
    m_knobX = status == 1 ? 20 : 2;
    m_knob->move(m_knobX, 2);
    update();
}

void MsgCenterAnimationBtn::startAnimation(int direction)
{
    // Only its values are wanted: the knob is moved by onValueChanged. It ends with the switch.
    auto *animation = new QVariantAnimation(this);
    connect(
        animation, &QVariantAnimation::valueChanged, this, &MsgCenterAnimationBtn::onValueChanged);
    connect(animation, &QAbstractAnimation::finished, this, &MsgCenterAnimationBtn::onFinished);
    animation->setStartValue(20);
    animation->setEndValue(2);
    animation->setDuration(50);
    // The values run from 20 to 2, so Forward is the slide to off; Backward plays the same range
    // from 2 to 20.
    animation->setDirection(direction == 1 ? QAbstractAnimation::Backward
                                           : QAbstractAnimation::Forward);
    // The animation deletes itself when done, so each press can create a new one.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void MsgCenterAnimationBtn::onValueChanged(const QVariant &value)
{
    m_knobX = value.toInt();
    update();
    m_knob->move(m_knobX, 2);
}

void MsgCenterAnimationBtn::onFinished()
{
    if (m_status == 0)
        m_status = 1;
    else if (m_status == 1)
        m_status = 0;
    else
        return;
    // A press during a slide starts a second one that flips the state back: whatever the
    // slides drew, the knob shows the state now reported.
    m_knobX = m_status == 1 ? 20 : 2;
    m_knob->move(m_knobX, 2);
    update();
}

void MsgCenterAnimationBtn::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // The argument is the state to slide to, the opposite of the current one.
        if (m_status == 0)
            startAnimation(1);
        else if (m_status == 1)
            startAnimation(0);
    }
    QWidget::mousePressEvent(event);
}

void MsgCenterAnimationBtn::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // A QWidget subclass with its own paintEvent has to draw this primitive itself for a style
    // sheet background to appear.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(QStringLiteral("#CCCCCC")));
    painter.drawRoundedRect(QRect(0, 0, 40, 22), 10, 10);
    // Scales the knob's 18 pixels of travel to the full width of 40: x 2 gives 0, x 11 gives 20
    // and x 20 gives 40.
    const int fill = static_cast<int>((m_knobX - 2) * 2.2222222222222223);
    painter.setBrush(QColor(QStringLiteral("#0068FF")));
    painter.drawRoundedRect(QRect(0, 0, fill, 22), 10, 10);
}
