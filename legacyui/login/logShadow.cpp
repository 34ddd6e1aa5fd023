#include "logShadow.h"

#include "LegacyLoginResources.h"
#include "newLogWidget.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

#include <memory>

logShadow::logShadow(QWidget *parent)
    : QWidget(parent)
{
    LegacyLoginResources::ensureLoaded();
    setObjectName(QStringLiteral("logShadow"));
    resize(350, 525);
    setStyleSheet(QStringLiteral("border-radius:30px;"));
    setWindowTitle(QStringLiteral("Toravi助手-登录"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_grid.setImage(QStringLiteral(":/Resource/NewLogon/log_bg.png"), QPoint(30, 30));
}

int logShadow::exec()
{
    auto log = std::make_unique<newLogWidget>(this, nullptr);
    m_log = log.get();
    QTimer::singleShot(350, this, &logShadow::raiseLog);
    emit logWidgetCreated(log.get());
    const int result = log->mExec();
    log.reset();
    return result;
}

void logShadow::raiseLog()
{
    if (m_log)
        m_log->raise();
}

bool logShadow::event(QEvent *event)
{
    if (event->type() == QEvent::ZOrderChange)
        QTimer::singleShot(0, this, &logShadow::raiseLog);
    return QWidget::event(event);
}

void logShadow::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    raiseLog();
}

void logShadow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    m_grid.draw(&painter, rect());
    painter.end();
    QWidget::paintEvent(event);
}
