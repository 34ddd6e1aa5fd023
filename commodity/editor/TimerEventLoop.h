#ifndef TIMEREVENTLOOP_H
#define TIMEREVENTLOOP_H

#include <QEventLoop>
#include <QTimer>

// An event loop that gives up after a time-out; the caller learns nothing of which ended it.
class TimerEventLoop : public QEventLoop
{
    Q_OBJECT
public:
    explicit TimerEventLoop(QObject *parent = nullptr);

    int exec(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
    // Read by the next exec(); a running wait keeps the interval it started with.
    void setTimeoutInterval(int milliseconds);
    int timeoutInterval() const { return m_interval; }
    void stop();

    QTimer *timer() { return &m_timer; }

private slots:
    void onTimerOut();

private:
    int m_interval = 2000;
    QTimer m_timer;
};

#endif // TIMEREVENTLOOP_H
