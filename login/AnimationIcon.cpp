/*
 * Shows the round login avatar and animates it between its large and small size. Hovering over it
 * shows a mask, and a press on the masked avatar starts the shrinking, which ends in
 * AnimationFinished. Each animation step sets m_iconSize, redraws the avatar at that size and
 * moves it. The mask is barred while an animation runs.
 */
#include "AnimationIcon.h"

#include "RoundIconPixmap.h"

#include "LogAccountInfoInstance.h"
#include "LoginResources.h"

#include <QDebug>
#include <QEasingCurve>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace {
const int kLargeSize = 100;
const int kSmallSize = 50;
const int kDurationMs = 200;
} // namespace

AnimationIcon::AnimationIcon(QWidget *parent)
    : QWidget(parent)
{
    LoginResources::ensureLoaded();
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedSize(320, 160);
    setMouseTracking(true);

    m_iconLabel = new QLabel(this);
    m_iconLabel->setObjectName(QStringLiteral("animation_icon_lbl"));
    // Without tracking on the labels too, moves over them with no button pressed would not reach
    // this widget's handler.
    m_iconLabel->setMouseTracking(true);
    QPixmap avatar;
    getRoundPixMap(avatar);
    m_iconLabel->setPixmap(avatar);
    m_iconLabel->setFixedSize(kLargeSize, kLargeSize);
    m_iconLabel->move(110, 30);
    m_iconLabel->show();

    m_maskLabel = new QLabel(this);
    m_maskLabel->setObjectName(QStringLiteral("animation_mask_lbl"));
    m_maskLabel->setMouseTracking(true);
    m_maskLabel->setPixmap(
        QPixmap(QStringLiteral(":/Resource/NewLogon/ToraviIconMask_blue.png"))
            .scaled(kLargeSize, kLargeSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_maskLabel->setFixedSize(kLargeSize, kLargeSize);
    m_maskLabel->move(110, 30);
    m_maskLabel->hide();

    setToolTip(LogAccountInfoInstance::getInstance()->getMainLogPageAccount());
}

void AnimationIcon::getRoundPixMap(QPixmap &out)
{
    // Uses m_iconSize, so that must be set before the call.
    out = RoundIconPixmap::maskedPixmap(QStringLiteral(":/Resource/NewFrameImg/img/qr_logo.png"),
                                        m_iconSize);
}

void AnimationIcon::DisableAnimation(bool disable)
{
    m_animationDisabled = disable;
}

void AnimationIcon::startAnimation(int direction)
{
    qDebug() << "AnimationIcon::startAnimation" << direction;
    // Only the animation's own value moves; it drives the avatar's size and place.
    auto *animation = new QVariantAnimation(this);
    const bool forward = direction != 1;
    connect(animation, &QVariantAnimation::valueChanged, this, &AnimationIcon::onValueChanged);
    connect(animation, &QVariantAnimation::finished, this, [this, forward] {
        // The direction is recorded first because onFinished() decides by it whether to emit.
        m_finishedForward = forward;
        onFinished();
    });
    animation->setStartValue(kLargeSize);
    animation->setEndValue(kSmallSize);
    animation->setDuration(kDurationMs);
    animation->setEasingCurve(QEasingCurve::OutQuart);
    // Growing plays the same animation backwards, so the value runs from 50 to 100 with the same
    // start and end values.
    animation->setDirection(forward ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    animation->start(QAbstractAnimation::DeleteWhenStopped);

    const QString account = LogAccountInfoInstance::getInstance()->getMainLogPageAccount();
    qDebug() << "AnimationIcon::startAnimation" << account;
    setToolTip(account);
}

void AnimationIcon::onValueChanged(QVariant value)
{
    m_maskAllowed = false;
    m_iconSize = value.toInt();
    const int size = m_iconSize;
    QPixmap avatar;
    getRoundPixMap(avatar);
    m_iconLabel->setPixmap(avatar);
    m_iconLabel->setFixedSize(size, size);
    // Place follows size in a straight line: size 100 gives (110, 31), 75 gives (77, 26) after
    // truncation, and 50 gives (45, 21).
    const int x = static_cast<int>(static_cast<float>(1.3 * (size - 50) + 45));
    const int y = static_cast<int>(static_cast<float>(0.2 * (size - 50) + 21));
    m_iconLabel->move(x, y);
}

void AnimationIcon::onFinished()
{
    qDebug() << "AnimationIcon::onFinished";
    // Growing back ends without the signal.
    if (m_finishedForward)
        emit AnimationFinished();
    m_maskAllowed = true;
}

void AnimationIcon::mousePressEvent(QMouseEvent *event)
{
    qDebug() << "AnimationIcon::mousePressEvent";
    // The mask is visible only while the pointer is over the avatar, so it decides whether a press
    // counts. Elsewhere the press is dropped without reaching the base class.
    if (!m_maskLabel->isVisible())
        return;
    qDebug() << "AnimationIcon::mousePressEvent contain";
    // With the animation disabled the mask stays and the press is only passed on.
    if (!m_animationDisabled) {
        m_maskLabel->hide();
        startAnimation(0);
    }
    QWidget::mousePressEvent(event);
}

void AnimationIcon::mouseMoveEvent(QMouseEvent *event)
{
    // In the fixed 320 by 160 widget the active area runs from x 125 to 194 and y 30 to 129.
    const QPoint pos = mapFromGlobal(event->globalPos());
    const bool inside
        = pos.x() >= 125 && pos.x() <= width() - 126 && pos.y() >= 30 && pos.y() <= height() - 31;
    if (inside) {
        setCursor(Qt::PointingHandCursor);
        if (m_maskAllowed)
            m_maskLabel->show();
    } else {
        setCursor(Qt::ArrowCursor);
        m_maskLabel->hide();
    }
    QWidget::mouseMoveEvent(event);
}

void AnimationIcon::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
}
