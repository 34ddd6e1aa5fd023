/*
 * Paints one tool-bar button by hand and turns raw mouse events into moveIn, moveOut and clicked.
 * The setters and mouse handlers only store state and call update(); paintEvent later reads that
 * state and picks the icon, caption colour and arrow from it. Menus are outside its reach: the
 * owner opens them and reports back through updateUpArrow, which selects the open arrow.
 */
#include "CommodityManagerFunctionButton.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Fits the picture into 16x16 with its proportions kept, so a 32x16 file becomes 16x8. A picture
// that failed to load comes back null, and paintEvent then draws no icon.
QPixmap icon(const QString &path)
{
    QPixmap picture(path);
    if (picture.isNull())
        return picture;
    return picture.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
} // namespace

CommodityManagerFunctionButton::CommodityManagerFunctionButton(QWidget *parent)
    : QWidget(parent)
{ }

void CommodityManagerFunctionButton::setText(QString text)
{
    m_text = text;
    update();
}

void CommodityManagerFunctionButton::setPixmap(QString normal, QString hover, QString disabled)
{
    m_normalIcon = icon(normal);
    m_hoverIcon = icon(hover);
    m_disabledIcon = icon(disabled);
    update();
}

void CommodityManagerFunctionButton::setPixmapArrow(QString normal, QString hover, QString open)
{
    m_normalArrow = QPixmap(normal);
    m_hoverArrow = QPixmap(hover);
    m_openArrow = QPixmap(open);
    update();
}

void CommodityManagerFunctionButton::isDrawRedCycle(bool draw)
{
    m_redCycle = draw;
    update();
}

void CommodityManagerFunctionButton::updateUpArrow(bool open)
{
    m_open = open;
    update();
}

// Types share a layout in pairs; an unknown type, such as the initial -1, puts everything at x 0.
// Types 1 and 2 get arrow position 0, which has no effect as long as no arrow pictures are set.
void CommodityManagerFunctionButton::positions(int type, int *iconX, int *captionX, int *arrowX)
{
    switch (type) {
    case 1:
    case 2:
        *iconX = 20, *captionX = 40, *arrowX = 0;
        break;
    case 3:
    case 4:
        *iconX = 12, *captionX = 35, *arrowX = 90;
        break;
    case 5:
    case 6:
        *iconX = 27, *captionX = 50, *arrowX = 81;
        break;
    default:
        *iconX = 0, *captionX = 0, *arrowX = 0;
        break;
    }
}

void CommodityManagerFunctionButton::mousePressEvent(QMouseEvent *event)
{
    // A press of another button resets the flag, so a later left release does not count as a
    // click.
    m_pressed = event->button() == Qt::LeftButton;
    update();
    QWidget::mousePressEvent(event);
}

void CommodityManagerFunctionButton::mouseReleaseEvent(QMouseEvent *event)
{
    // A click is a left press and a left release inside the button.
    const bool click
        = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->pos());
    // Cleared before clicked() goes out, so a slot that runs at once finds the button already
    // released.
    m_pressed = false;
    update();
    if (click)
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

void CommodityManagerFunctionButton::enterEvent(QEvent *event)
{
    qDebug() << "CommodityManagerFunctionButton::enterEvent";
    m_hovered = true;
    update();
    emit moveIn();
    QWidget::enterEvent(event);
}

void CommodityManagerFunctionButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    emit moveOut();
    QWidget::leaveEvent(event);
}

void CommodityManagerFunctionButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    if (m_hovered && m_hoverFill) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(QStringLiteral("#F8F8F8")));
        painter.drawRect(rect());
    }
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    font.setWeight(75);
    painter.setFont(font);
    int iconX = 0;
    int captionX = 0;
    int arrowX = 0;
    positions(m_type, &iconX, &captionX, &arrowX);
    QColor caption(QStringLiteral("#333333"));
    const QPixmap *iconPicture = &m_normalIcon;
    const QPixmap *arrow = &m_normalArrow;
    int arrowY = 17;
    // The order sets the priority: disabled beats open, and open beats hover. An open button
    // therefore keeps the normal icon and dark caption even under the mouse.
    if (!isEnabled()) {
        caption = QColor(QStringLiteral("#BBBBBB"));
        iconPicture = &m_disabledIcon;
        arrowY = 15;
    } else if (m_open) {
        arrow = &m_openArrow;
    } else if (m_hovered || m_pressed) {
        caption = QColor(QStringLiteral("#0066FF"));
        iconPicture = &m_hoverIcon;
        arrow = &m_hoverArrow;
    }
    if (!iconPicture->isNull())
        painter.drawPixmap(QRect(iconX, 15, 16, 16), *iconPicture);
    if (!arrow->isNull())
        painter.drawPixmap(QRect(arrowX, arrowY, 12, 12), *arrow);
    painter.setPen(caption);
    painter.drawText(QRect(captionX, 16, 69, 16), Qt::AlignLeft, m_text);
    if (m_redCycle) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(QStringLiteral("#FF5555")));
        painter.drawEllipse(QRect(73, 13, 6, 6));
    }
}
