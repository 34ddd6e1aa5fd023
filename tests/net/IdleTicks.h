#ifndef IDLETICKS_H
#define IDLETICKS_H

#include "FakeMarket.h"
#include "net/TimeoutEventLoop.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QNetworkReply>
#include <QTimer>

#include <memory>

// A start hook that lets each waiting loop time out at once instead of after its 30 s of
// silence, but only once the fake holds that loop's request. A request still on its way when
// its loop gives up would reach the fake later, during the next case, and take the reply that
// case scripted.
inline TimeoutEventLoop::StartHook idleTicksOnceReceived(const FakeMarket *market)
{
    struct Started
    {
        QMutex mutex;
        QHash<QString, int> perPath;
    };
    const auto started = std::make_shared<Started>();
    return [market, started](TimeoutEventLoop *loop) {
        const QString path = loop->networkReply()->url().path();
        int wanted = 0;
        {
            QMutexLocker locker(&started->mutex);
            wanted = ++started->perPath[path];
        }
        auto *poll = new QTimer(loop);
        poll->setInterval(5);
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        QObject::connect(poll, &QTimer::timeout, loop, [market, loop, poll, path, wanted, clock] {
            // A request that never arrives still ends the wait, so the case fails, not hangs.
            if (market->requestCount(path) < wanted && clock->elapsed() < 20000)
                return;
            poll->stop();
            poll->deleteLater();
            for (int i = 0; i < 3; ++i)
                QTimer::singleShot(0, loop, [loop] { loop->on_timeOut(); });
        });
        poll->start();
    };
}

#endif // IDLETICKS_H
