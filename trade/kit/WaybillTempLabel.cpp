/*
 * Builds a frameless box with a caption and a close button, and turns the mouse and key events of
 * its children into moves and resizes. The children cover the box, so an event filter on them does
 * the work: hovering sets the grab zone, a press starts a drag or a resize by that zone, and a
 * release ends it. Moves pass through one clamp that holds the box inside its parent.
 */
#include "WaybillTempLabel.h"

#include "PrintResources.h"
#include "WaybillLayout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

WaybillTempLabel::WaybillTempLabel(QWidget *parent)
    : QWidget(parent)
{
    PrintResources::ensureLoaded();
    setObjectName(QStringLiteral("WaybillTempLabel"));
    setWindowTitle(QStringLiteral("Form"));
    resize(405, 126);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto *outer = new QHBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(m_frame);

    auto *inner = new QHBoxLayout(m_frame);
    inner->setSpacing(0);
    inner->setContentsMargins(style()->pixelMetric(QStyle::PM_LayoutLeftMargin), 0, 2, 0);
    m_label = new QLabel(m_frame);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_label->setMinimumSize(100, 25);
    m_label->setLayoutDirection(Qt::LeftToRight);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setStyleSheet(
        QStringLiteral("font-family: 微软雅黑;\nfont-size: 14px;\ncolor: #FFFFFF;"));
    m_label->setText(QStringLiteral("发货人姓名"));
    inner->addWidget(m_label);
    auto *buttonColumn = new QVBoxLayout;
    buttonColumn->setSpacing(0);
    m_closeButton = new QPushButton(m_frame);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setFixedSize(23, 23);
    m_closeButton->setStyleSheet(QStringLiteral("border-image: url(:/res_main/t_12.png);"));
    buttonColumn->addWidget(m_closeButton);
    buttonColumn->addStretch();
    inner->addLayout(buttonColumn);
    // Connects the close button's clicked signal to on_closeButton_clicked through the object
    // name, so the button must exist and be named before this call.
    QMetaObject::connectSlotsByName(this);

    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Without tracking, moves arrive only while a button is held, and the zone that the next press
    // relies on would not follow the pointer.
    for (QWidget *w : {static_cast<QWidget *>(this),
                       static_cast<QWidget *>(m_frame),
                       static_cast<QWidget *>(m_closeButton),
                       static_cast<QWidget *>(m_label)})
        w->setMouseTracking(true);
    m_frame->installEventFilter(this);
    m_closeButton->installEventFilter(this);
    m_label->installEventFilter(this);
}

WaybillTempLabel::~WaybillTempLabel() = default;

// Sets the editing look. Indexes up to 5 get the red background and those from 6 the blue one.
void WaybillTempLabel::setNomalModel(const QString &text, int index)
{
    m_closeButton->show();
    setBackgroudColor(index > 5 ? QStringLiteral("blue") : QStringLiteral("red"));
    // The colour is appended because the last declaration of a property wins; the font family and
    // size set earlier stay in force.
    m_label->setStyleSheet(m_label->styleSheet() + QStringLiteral("color: #FFFFFF;"));
    setLabelText(text, false);
}

void WaybillTempLabel::setPreviewModel()
{
    m_closeButton->hide();
    m_frame->setStyleSheet(QStringLiteral("background-color: none;"));
    m_label->setStyleSheet(m_label->styleSheet() + QStringLiteral("color: #0000FF;"));
}

void WaybillTempLabel::setBackgroudColor(const QString &colour)
{
    m_frame->setStyleSheet(colour == QLatin1String("red")
                               ? QStringLiteral("background-color: #FF6666;")
                               : QStringLiteral("background-color: #33CCCC;"));
}

// Wrapping measures the caption's current width, so the geometry must be set first; a later resize
// does not wrap the text again.
void WaybillTempLabel::setLabelText(const QString &text, bool wrap)
{
    if (!wrap) {
        m_label->setText(text);
        return;
    }
    // The style sheet decides the font; make sure it is applied before measuring.
    m_label->ensurePolished();
    m_label->setText(WaybillLayout::wrapText(text, m_label->fontMetrics(), m_label->width()));
}

void WaybillTempLabel::setLabelTextPix(int pixels)
{
    m_label->setStyleSheet(m_label->styleSheet() + QStringLiteral("font-size: %1px;").arg(pixels));
}

QString WaybillTempLabel::getLabelText() const
{
    return m_label->text();
}

// Takes the caption's size from the box, so it must follow a change of the box's size.
void WaybillTempLabel::setLabelFixedSize()
{
    m_label->setFixedSize(width() - WaybillLayout::TextInset, height());
}

// In a parent 500 wide, a box 120 wide stops at x = 380; one 600 wide ends at x = -100, with its
// right edge on the parent's.
QPoint WaybillTempLabel::clamped(const QPoint &topLeft) const
{
    const QWidget *parent = parentWidget();
    int x = qMax(0, topLeft.x());
    int y = qMax(0, topLeft.y());
    if (parent) {
        // The upper clamp wins when the label is larger than its parent.
        x = qMin(x, parent->width() - width());
        y = qMin(y, parent->height() - height());
    }
    return {x, y};
}

void WaybillTempLabel::moveWidgetByKeyboard(int key)
{
    QPoint to = pos();
    switch (key) {
    case Qt::Key_Left:
        to.rx() -= 1;
        break;
    case Qt::Key_Up:
        to.ry() -= 1;
        break;
    case Qt::Key_Right:
        to.rx() += 1;
        break;
    case Qt::Key_Down:
        to.ry() += 1;
        break;
    default:
        return;
    }
    move(clamped(to));
}

void WaybillTempLabel::moveWidget(const QPoint &position)
{
    move(clamped(position));
}

// Returns the grab zone under the position: 3 for the corner, 1 for the right edge, 2 for the
// bottom edge, 0 for a plain move. The corner is tested first because it satisfies both edge
// tests. In a box 120 wide, x = 115 is on the edge and x = 114 is not.
int WaybillTempLabel::setCursorStyle(const QPoint &position)
{
    const int dx = width() - position.x();
    const int dy = height() - position.y();
    if (dx <= 5 && dy <= 5) {
        setCursor(Qt::SizeFDiagCursor);
        return 3;
    }
    if (dx <= 5) {
        setCursor(Qt::SizeHorCursor);
        return 1;
    }
    if (dy <= 5) {
        setCursor(Qt::SizeVerCursor);
        return 2;
    }
    setCursor(Qt::SizeAllCursor);
    return 0;
}

// Takes the pointer as the new bottom right corner, in the directions that m_zone allows; zone 0
// changes nothing. With the parent 500 wide and the box at x = 400, a pointer at 130 gives width
// 100, and one at 50 gives minWidth, 80 by default.
void WaybillTempLabel::resizeWidget(const QPoint &position)
{
    const QWidget *parent = parentWidget();
    const int roomRight = parent ? parent->width() - x() : position.x();
    const int roomBelow = parent ? parent->height() - y() : position.y();
    const int newWidth = position.x() < minWidth ? minWidth : qMin(position.x(), roomRight);
    const int newHeight = position.y() < minHeight ? minHeight : qMin(position.y(), roomBelow);
    switch (m_zone) {
    case 3:
        resize(newWidth, newHeight);
        break;
    case 2:
        resize(width(), newHeight);
        break;
    case 1:
        resize(newWidth, height());
        break;
    default:
        return;
    }
    setLabelFixedSize();
}

bool WaybillTempLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_closeButton) {
        if (event->type() == QEvent::MouseMove) {
            setCursor(Qt::ArrowCursor);
            return true;
        }
        return false;
    }
    if (watched != m_frame && watched != m_label)
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint local = mouse->localPos().toPoint();
        if (mouse->button() == Qt::LeftButton) {
            if (QRect(0, 0, width(), height()).contains(local)) {
                // Global coordinates are kept because local ones shift as the box moves under the
                // pointer.
                m_lastPos = mouse->globalPos();
                m_pressed = true;
            }
            if (m_zone != 0) {
                m_resizing = true;
                m_pressPos = local;
            }
        }
        // Focus on the frame brings the arrow keys to this filter.
        m_frame->setFocus();
        return true;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint local = mouse->localPos().toPoint();
        // A press on an edge sets both flags, so the resize has to be tested before the drag.
        if (m_resizing) {
            resizeWidget(local);
            return true;
        }
        if (m_pressed) {
            m_curPos = mouse->globalPos();
            move(clamped(pos() + (m_curPos - m_lastPos)));
            // Each step adds the travel since the last event, so after hitting the parent's edge
            // the box follows as soon as the pointer turns back.
            m_lastPos = m_curPos;
            return true;
        }
        m_zone = setCursorStyle(local);
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_pressed = false;
            m_resizing = false;
            m_pressPos = QPoint();
            m_zone = setCursorStyle(mouse->localPos().toPoint());
        }
        return true;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        moveWidgetByKeyboard(key);
        return true;
    }
    default:
        return false;
    }
}

void WaybillTempLabel::on_closeButton_clicked()
{
    // Hidden before the signal, so a receiver already finds the box gone from view.
    hide();
    emit hideLabel();
}
