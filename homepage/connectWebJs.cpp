#include "connectWebJs.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex s_mutex;
connectWebJs *s_instance = nullptr;
} // namespace

connectWebJs *connectWebJs::getInstance()
{
    QMutexLocker locker(&s_mutex);
    if (!s_instance)
        s_instance = new connectWebJs;
    return s_instance;
}

bool connectWebJs::exists()
{
    QMutexLocker locker(&s_mutex);
    return s_instance != nullptr;
}

void connectWebJs::destroy()
{
    QMutexLocker locker(&s_mutex);
    delete s_instance;
    s_instance = nullptr;
}
