/*
 * Takes a short-lived hint through one pass: show() starts two timers, the first places the widget
 * and fades it in, the second fades it out, and the end of the fade-out closes it, which also
 * deletes it. Both animations write the opacity property, whose setter asks for a repaint, and
 * paintEvent() draws with the value left there.
 */
#include "FullScreenNotification.h"

#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>

FullScreenNotification::FullScreenNotification(QWidget *parent)
    : QWidget(parent)
{
    const int x = parent ? (parent->width() - m_size.width()) / 2 : 0;
    m_pos = QPoint(x, 80);
    QFont f(QStringLiteral("Microsoft Yahei"));
    f.setPointSize(10);
    setFont(f);
    // Hidden explicitly, so that a parent shown later does not bring the hint up with it.
    QWidget::hide();
    setWindowFlags(windowFlags() | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setGeometry(QRect(m_pos, m_size));
    m_fadeOut = new QPropertyAnimation(this, "opacity", this);
    m_fadeIn = new QPropertyAnimation(this, "opacity", this);
    connect(
        m_fadeOut, &QPropertyAnimation::finished, this, &FullScreenNotification::fadeOutFinished);
}

// Counted from the call, the hint appears at 50 ms, is fully faded in at about 850, starts to fade
// at 5000 and closes at about 5800.
void FullScreenNotification::show()
{
    QTimer::singleShot(50, this, [this] {
        QWidget *view = parentWidget();
        // Measured again, as the parent may have been resized since the constructor: a width of
        // 1920 gives (1920 - 178) / 2 = 871.
        const int x = view ? (view->width() - m_size.width()) / 2 : 0;
        const QPoint at = view ? view->mapToGlobal(QPoint(x, 80)) : QPoint(x, 80);
        // As a child it is placed in its parent's coordinates; as a window on the screen.
        move(isWindow() || !view ? at : QPoint(x, 80));
        QWidget::show();
        raise();
        fadeIn();
    });
    QTimer::singleShot(5000, this, &FullScreenNotification::fadeOut);
}

void FullScreenNotification::hide()
{
    QWidget::hide();
    m_fadeIn->stop();
    m_fadeOut->stop();
}

void FullScreenNotification::fadeIn()
{
    m_fadeIn->setDuration(800);
    m_fadeIn->setStartValue(0.0);
    m_fadeIn->setEndValue(1.0);
    m_fadeIn->setEasingCurve(QEasingCurve::InQuad);
    m_fadeIn->start();
}

void FullScreenNotification::fadeOut()
{
    m_fadeOut->setDuration(800);
    m_fadeOut->setStartValue(1.0);
    m_fadeOut->setEndValue(0.0);
    m_fadeOut->setEasingCurve(QEasingCurve::OutQuad);
    m_fadeOut->start();
}

void FullScreenNotification::fadeOutFinished()
{
    close();
}

void FullScreenNotification::setOpacity(double opacity)
{
    m_opacity = opacity;
    update();
}

void FullScreenNotification::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 60, 60, 180));
    painter.drawRoundedRect(rect(), 6, 6);
    painter.setPen(QColor(255, 255, 255, 200));
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("按ESC即可退出全屏模式"));
}

void FullScreenNotification::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Also reached when the widget is hidden without hide(), for instance with its parent. A
    // fade-out stopped midway emits no finished(), so it does not close the hint.
    m_fadeIn->stop();
    m_fadeOut->stop();
}
