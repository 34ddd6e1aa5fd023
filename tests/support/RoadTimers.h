#ifndef ROADTIMERS_H
#define ROADTIMERS_H

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

// The time of every running timer of at least minMs under root passes at once: each times out
// on root's thread, and what its time-out does is done when this returns (a single-shot timer
// stops as it would). A road that waits for its request shows that no timer of its own calls
// the request failed or stops waiting for it (the request layer alone ends requests), without
// waiting out such a timer.
namespace RoadTimers {

inline int fireLong(QObject *root, int minMs = 1000)
{
    int fired = 0;
    const auto fire = [root, minMs, &fired] {
        // A time-out may delete timers of the road.
        QList<QPointer<QTimer>> timers;
        for (QTimer *timer : root->findChildren<QTimer *>())
            timers << timer;
        for (const QPointer<QTimer> &timer : qAsConst(timers)) {
            if (!timer || !timer->isActive() || timer->interval() < minMs)
                continue;
            if (timer->isSingleShot())
                timer->stop();
            QMetaObject::invokeMethod(timer, "timeout");
            ++fired;
        }
    };
    if (root->thread() == QThread::currentThread())
        fire();
    else
        QMetaObject::invokeMethod(root, fire, Qt::BlockingQueuedConnection);
    return fired;
}

} // namespace RoadTimers

#endif // ROADTIMERS_H
