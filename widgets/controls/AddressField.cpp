/*
 * Puts an icon and a line edit side by side and paints a rounded background behind them. The
 * background depends on the edit's focus, and a focus change in a child does not repaint its
 * parent, so the filter on the edit asks for that repaint.
 */
#include "AddressField.h"

#include "widgets/WidgetResources.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

AddressField::AddressField(QWidget *parent)
    : QWidget(parent)
{
    WidgetResources::ensureLoaded();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 0, 5, 0);
    layout->setSpacing(5);
    m_icon = new QLabel(this);
    m_icon->setFixedSize(16, 16);
    m_icon->setPixmap(QPixmap(QStringLiteral(":/res_main/h_10.png")));
    // The older search box of another front end is not part of this build; a line edit does.
    m_edit = new QLineEdit(this);
    layout->addWidget(m_icon);
    layout->addWidget(m_edit);
    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::cursorPositionChanged, this, [this] { update(); });
    connect(m_edit, &QLineEdit::textChanged, this, [] { qDebug() << "edit"; });
}

bool AddressField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    // The event is passed on, so the edit still handles its own focus.
    return QWidget::eventFilter(watched, event);
}

void AddressField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_edit->hasFocus())
        painter.setPen(QPen(QColor(QStringLiteral("#f8f8f8")), 1));
    else
        painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(QStringLiteral("#f8f8f8")));
    // One less than the widget each way leaves room for the outline: at width 200, a 199 wide
    // rectangle plus the pen covers 200.
    painter.drawRoundedRect(QRect(0, 0, width() - 1, height() - 1), 14, 14);
}
