/*
 * Shows a floating trace window near the label while the pointer is over it. The window is built
 * on first use and then reused, receiving the pane and express number again before each show. It
 * has no parent, so the destructor has to delete it.
 */
#include "LogisticDyLabel.h"

#include "LogisticsDynamicFloatWidget.h"
#include "TradeInfoWidget.h"

#include <QGuiApplication>
#include <QScreen>

LogisticDyLabel::LogisticDyLabel(QWidget *parent)
    : QLabel(parent)
{
    setStyleSheet(QStringLiteral("QLabel{font-size: 12px;color: #0066FF;}"));
}

LogisticDyLabel::~LogisticDyLabel()
{
    delete m_float;
}

void LogisticDyLabel::ensureFloatWidget()
{
    if (m_float)
        return;
    m_float = new LogisticsDynamicFloatWidget(nullptr);
    connect(m_float, &LogisticsDynamicFloatWidget::moveOut, m_float, &QWidget::hide);
}

void LogisticDyLabel::setLogisticWidgetVisible(bool visible)
{
    ensureFloatWidget();
    if (!visible) {
        // The pointer may have moved from the label into the window, which then stays open until
        // its own moveOut signal hides it.
        if (!m_float->mouseIsIn())
            m_float->hide();
        return;
    }
    m_float->setTradeInfoWidget(m_pane);
    m_float->setExpressId(m_expressNo);
    const QList<QScreen *> screens = QGuiApplication::screens();
    const QRect area = screens.isEmpty() ? QRect() : screens.first()->availableGeometry();
    const QPoint at = mapToGlobal(QPoint(0, height() + 8));
    int x = at.x() - m_float->width() / 2 + 24;
    int y = at.y();
    // With at.y() 900, a window 300 high, a label 20 high and an area height of 1040, 1200 exceeds
    // 1040, so y becomes 568 and the window ends 4 pixels above the label.
    if (!area.isNull() && at.y() + m_float->height() > area.height())
        y = at.y() - m_float->height() - 12 - height();
    m_float->move(x, y);
    m_float->raise();
    m_float->show();
}

void LogisticDyLabel::enterEvent(QEvent *event)
{
    setLogisticWidgetVisible(true);
    QLabel::enterEvent(event);
}

void LogisticDyLabel::leaveEvent(QEvent *event)
{
    setLogisticWidgetVisible(false);
    QLabel::leaveEvent(event);
}
