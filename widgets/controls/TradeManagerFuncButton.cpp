#include "TradeManagerFuncButton.h"

#include <QMouseEvent>
#include <QPainter>

TradeManagerFuncButton::TradeManagerFuncButton(QWidget *parent)
    : QWidget(parent)
{ }

void TradeManagerFuncButton::setText(const QString &text)
{
    m_text = text;
    update();
}

void TradeManagerFuncButton::setPixmap(const QString &normal,
                                       const QString &hover,
                                       const QString &disabled)
{
    m_iconNormal.load(normal);
    m_iconHover.load(hover);
    m_iconDisabled.load(disabled);
    update();
}

void TradeManagerFuncButton::setPixmapArrow(const QString &normal,
                                            const QString &hover,
                                            const QString &open)
{
    m_arrowNormal.load(normal);
    m_arrowHover.load(hover);
    m_arrowOpen.load(open);
    update();
}

void TradeManagerFuncButton::setDrawRightIcon(bool draw)
{
    m_drawRightIcon = draw;
}

void TradeManagerFuncButton::subMenuIn(bool in)
{
    m_subMenuOpen = in;
    update();
}

void TradeManagerFuncButton::enterEvent(QEvent *event)
{
    m_hovered = true;
    update();
    emit moveIn();
    QWidget::enterEvent(event);
}

void TradeManagerFuncButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    emit moveOut();
    QWidget::leaveEvent(event);
}

void TradeManagerFuncButton::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    update();
    QWidget::mousePressEvent(event);
}

void TradeManagerFuncButton::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    update();
    // A click is a left-button press and release on the button itself; dragging off cancels.
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->pos()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

void TradeManagerFuncButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_hovered) {
        painter.setPen(Qt::NoPen);
        painter.fillRect(rect(), QColor(QStringLiteral("#F8F8F8")));
    }
    QFont font(QStringLiteral("MicrosoftYaHei"));
    font.setPixelSize(12);
    font.setWeight(75);
    painter.setFont(font);

    QColor textColor(QStringLiteral("#333333"));
    const QPixmap *icon = &m_iconNormal;
    const QPixmap *arrow = nullptr;
    if (!isEnabled()) {
        textColor = QColor(QStringLiteral("#BBBBBB"));
        icon = &m_iconDisabled;
    } else if (m_subMenuOpen) {
        arrow = &m_arrowOpen;
    } else if (m_hovered) {
        textColor = QColor(QStringLiteral("#0066FF"));
        icon = &m_iconHover;
        if (m_drawRightIcon)
            arrow = &m_arrowHover;
    } else if (m_drawRightIcon) {
        arrow = &m_arrowNormal;
    }
    if (!icon->isNull())
        painter.drawPixmap(QRectF(10, 15, 16, 16), *icon, QRectF(icon->rect()));
    if (arrow && !arrow->isNull())
        painter.drawPixmap(QRectF(87, 17, 12, 12), *arrow, QRectF(arrow->rect()));
    painter.setPen(textColor);
    painter.drawText(QRect(31, 16, 69, 16), Qt::AlignLeft | Qt::AlignTop, m_text);
}
