#include "NetWorkProc.h"

#include <QMutex>

#include <atomic>

NetWorkProc *NetWorkProc::instance()
{
    static std::atomic<NetWorkProc *> instance {nullptr};
    static QMutex mutex;
    NetWorkProc *net = instance.load(std::memory_order_acquire);
    if (!net) {
        QMutexLocker locker(&mutex);
        net = instance.load(std::memory_order_relaxed);
        if (!net) {
            net = new NetWorkProc;
            instance.store(net, std::memory_order_release);
        }
    }
    return net;
}

NetWorkProc::NetWorkProc() = default;

QStringList NetWorkProc::getKvrInfo()
{
    return QStringList {QString(), QString(), QString(), QString()};
}
