#include "QThreadPoolManager.h"

#include "ThradFunctionTask.h"

#include <QDebug>
#include <QMutex>
#include <QThreadPool>

#include <atomic>
#include <cstdlib>

namespace {
std::atomic<QThreadPoolManager *> s_instance {nullptr};
std::atomic<bool> s_destroyed {false};
QMutex s_mutex;
} // namespace

QThreadPoolManager *QThreadPoolManager::getInstance()
{
    QThreadPoolManager *manager = s_instance.load(std::memory_order_acquire);
    if (manager || s_destroyed.load())
        return manager;
    QMutexLocker locker(&s_mutex);
    manager = s_instance.load(std::memory_order_relaxed);
    if (!manager && !s_destroyed.load()) {
        manager = new QThreadPoolManager;
        s_instance.store(manager, std::memory_order_release);
        std::atexit(&QThreadPoolManager::destroy);
    }
    return manager;
}

void QThreadPoolManager::destroy()
{
    QMutexLocker locker(&s_mutex);
    s_destroyed.store(true);
    delete s_instance.exchange(nullptr);
}

QThreadPoolManager::QThreadPoolManager()
{
    QThreadPool::globalInstance()->setMaxThreadCount(Default);
}

QThreadPoolManager::~QThreadPoolManager() = default;

bool QThreadPoolManager::AddTask(ThradFunctionTask *task)
{
    if (!task) {
        qWarning() << "QThreadPoolManager::AddTask, no task";
        return false;
    }
    if (!task->function) {
        qWarning() << "QThreadPoolManager::AddTask, task without function refused, id ="
                   << task->id;
        emit finsihed(task->id, QVariant());
        delete task;
        return false;
    }
    QThreadPool::globalInstance()->start(task, 0);
    return true;
}

void QThreadPoolManager::init(QThreadPoolOption option)
{
    QThreadPool::globalInstance()->setMaxThreadCount(option);
}

void QThreadPoolManager::onTaskFinished(QString id)
{
    Q_UNUSED(id)
}
