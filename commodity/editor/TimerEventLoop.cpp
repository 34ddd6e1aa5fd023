#include "TimerEventLoop.h"

TimerEventLoop::TimerEventLoop(QObject *parent)
    : QEventLoop(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TimerEventLoop::onTimerOut);
}

int TimerEventLoop::exec(QEventLoop::ProcessEventsFlags flags)
{
    m_timer.start(m_interval);
    return QEventLoop::exec(flags);
}

void TimerEventLoop::setTimeoutInterval(int milliseconds)
{
    m_interval = milliseconds;
}

void TimerEventLoop::stop()
{
    m_timer.stop();
    quit();
}

void TimerEventLoop::onTimerOut()
{
    m_timer.stop();
    quit();
}
