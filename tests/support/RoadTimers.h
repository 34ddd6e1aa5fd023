#ifndef ROADTIMERS_H
#define ROADTIMERS_H

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimerEvent>

#include <utility>

// The time of every running timer of at least minMs passes at once: each times out on root's
// thread, and what its time-out does is done when this returns (a single-shot timer stops as it
// would). The timers are those of root and every object under it (QTimer, QBasicTimer,
// startTimer) and every QTimer::singleShot waiting on root's thread, wherever it was written. A
// road that waits for its request shows that no timer of its own calls the request failed or
// stops waiting for it (the request layer alone ends requests), without waiting out such a
// timer.
namespace RoadTimers {

inline int fireLong(QObject *root, int minMs = 1000)
{
    int fired = 0;
    const auto fire = [root, minMs, &fired] {
        QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(root->thread());
        if (!dispatcher)
            return;
        QList<QPointer<QObject>> owners {root};
        for (QObject *child : root->findChildren<QObject *>())
            owners << child;
        // A single shot is an object of Qt's own, a child of the thread's dispatcher.
        for (QObject *child : dispatcher->children()) {
            if (qstrcmp(child->metaObject()->className(), "QSingleShotTimer") == 0)
                owners << child;
        }
        // Timers are read first: a time-out may start, stop or delete others.
        QList<std::pair<QPointer<QObject>, int>> due;
        for (const QPointer<QObject> &owner : qAsConst(owners)) {
            for (const QAbstractEventDispatcher::TimerInfo &timer :
                 dispatcher->registeredTimers(owner)) {
                if (timer.interval >= minMs)
                    due.append({owner, timer.timerId});
            }
        }
        for (const auto &timer : qAsConst(due)) {
            if (!timer.first)
                continue;
            // Still the same timer: one stopped by an earlier time-out does not fire.
            bool running = false;
            for (const QAbstractEventDispatcher::TimerInfo &info :
                 dispatcher->registeredTimers(timer.first))
                running = running || info.timerId == timer.second;
            if (!running)
                continue;
            QTimerEvent event(timer.second);
            QCoreApplication::sendEvent(timer.first, &event);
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
