/*
 * Paints and times one menu entry. Hovering starts a 300 ms timer; when it fires, the button
 * selects itself and emits signalBtnSelected(true). Leaving a selected button allows 50 ms before
 * it deselects and emits false. A button without children skips the hover step and reports on
 * click instead. m_selected changes only in changeSelection(), which also stops the hover timer
 * and, with children, starts the arrow's turn.
 */
#include "MenuButton.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QTransform>
#include <QVariant>

MenuButton::MenuButton(const QString text, bool hasChildren, QWidget *parent)
    : QPushButton(parent)
    , m_text(text)
    , m_hasChildren(hasChildren)
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(15);
    font.setWeight(75);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
    m_textWidth = QFontMetrics(font).horizontalAdvance(m_text);
    int width = m_textWidth + 20;
    if (m_hasChildren) {
        m_down = QPixmap(QStringLiteral(":/Resource/homepage/drop-down.png"))
                     .scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_up = m_down.isNull()
            ? m_down
            : m_down.transformed(QTransform().rotate(180), Qt::SmoothTransformation);
        m_arrow = new QLabel(this);
        m_arrow->setObjectName(QStringLiteral("arrow_lbl"));
        m_arrow->setFixedSize(16, 16);
        // The text starts at x 10. If it is 60 px wide, the arrow spans 75 to 91 in a button 101
        // px wide, which leaves 10 px on the right.
        m_arrow->move(m_textWidth + 15, 27);
        m_arrow->setPixmap(m_down);
        m_arrowCentre = QPoint(m_textWidth + 23, 35);
        m_rotateTimer = new QTimer(this);
        m_rotateTimer->setInterval(25);
        connect(m_rotateTimer, &QTimer::timeout, this, &MenuButton::onRotateTimeout);
        width = m_textWidth + 41;
    } else {
        setCursor(Qt::PointingHandCursor);
    }
    setFixedSize(width, 70);
    m_hoverTimer = new QTimer(this);
    m_hoverTimer->setInterval(300);
    connect(m_hoverTimer, &QTimer::timeout, this, &MenuButton::onStyleTimeout);
    connect(this, &QPushButton::clicked, this, &MenuButton::onBtnClicked);
}

void MenuButton::changeSelection(bool selected)
{
    m_selected = selected;
    m_hoverTimer->stop();
    update();
    if (m_hasChildren)
        m_rotateTimer->start();
}

void MenuButton::setStyle(bool selected)
{
    changeSelection(selected);
}

void MenuButton::onUncheckBtn()
{
    if (m_selected)
        changeSelection(false);
}

void MenuButton::enterEvent(QEvent *event)
{
    if (isEnabled() && m_hasChildren)
        m_hoverTimer->start();
    QPushButton::enterEvent(event);
}

void MenuButton::leaveEvent(QEvent *event)
{
    m_hoverTimer->stop();
    if (m_selected) {
        // The delay gives the pointer time to reach the second-level panel. With no slot connected
        // the signal returns false and the button deselects. Passing this as context drops the
        // call if the button is destroyed first.
        QTimer::singleShot(50, this, [this] {
            if (!m_selected || signalSecondmenuMouseIn())
                return;
            changeSelection(false);
            emit signalBtnSelected(false);
        });
    }
    QPushButton::leaveEvent(event);
}

void MenuButton::onStyleTimeout()
{
    changeSelection(true);
    emit signalBtnSelected(true);
}

// Without children the click leaves m_selected alone, so the selected look has to come from
// setStyle().
void MenuButton::onBtnClicked(bool checked)
{
    Q_UNUSED(checked)
    if (!m_hasChildren)
        emit signalBtnSelected(true);
}

// Nine ticks of 25 ms make the half turn. The source is the picture of the state being left:
// selecting turns m_down until it points up, deselecting turns m_up until it points down.
void MenuButton::onRotateTimeout()
{
    m_angle += 20;
    const QPixmap &source = m_selected ? m_down : m_up;
    if (!source.isNull()) {
        const QPixmap turned
            = source.transformed(QTransform().rotate(m_angle), Qt::SmoothTransformation);
        // A turned square needs a larger bounding box, so the label is resized and moved back
        // around its fixed centre; otherwise the arrow would drift while turning.
        m_arrow->setFixedSize(turned.size());
        m_arrow->setPixmap(turned);
        m_arrow->move(m_arrowCentre - QPoint(turned.width() / 2, turned.height() / 2));
    }
    if (m_angle >= 180) {
        m_angle = 0;
        m_rotateTimer->stop();
    }
}

void MenuButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    const int w = width();
    if (m_selected) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 51));
        painter.drawRoundedRect(QRect(0, 18, w - 1, 33), 4, 4);
        painter.setBrush(Qt::white);
        // For w = 101 the tip is at (50, 62) and the base runs from 42 to 59 on the bottom edge.
        const QPoint notch[3]
            = {QPoint(w / 2, 62), QPoint((w - 17) / 2, 70), QPoint((w + 17) / 2, 70)};
        painter.drawPolygon(notch, 3);
    }
    const bool firstHide = property("firsthide").toBool();
    const bool lastHide = property("lasthide").toBool();
    if (firstHide || lastHide) {
        // firsthide fades out the left end of the text, lasthide the right; with both set,
        // firsthide decides.
        QLinearGradient fade(QPointF(10, 25), QPointF(m_textWidth, 19));
        fade.setColorAt(0, QColor(255, 255, 255, firstHide ? 0 : 128));
        fade.setColorAt(1, QColor(255, 255, 255, firstHide ? 128 : 0));
        painter.setPen(QPen(QBrush(fade), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    } else {
        painter.setPen(Qt::white);
    }
    painter.setFont(font());
    painter.drawText(QRect(10, 25, m_textWidth, 19), m_text, QTextOption());
}
