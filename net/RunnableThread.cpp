/*
 * Runs one task per thread, in turn with others of its index through a mutex kept per index, and
 * drops it when too many threads exist.
 */
#include "RunnableThread.h"

#include <QDebug>
#include <QRunnable>

#include <memory>

std::atomic<int> RunnableThread::count {0};
QMap<int, QMutex *> RunnableThread::indexMap;
QMutex RunnableThread::mapMutex;

RunnableThread::RunnableThread(QObject *parent)
    : QThread(parent)
{
    ++count;
}

RunnableThread::~RunnableThread()
{
    delete task;
    --count;
}

void RunnableThread::run()
{
    std::unique_ptr<QRunnable> work(task);
    task = nullptr;
    std::function<void()> onDiscard = std::move(discarded);
    discarded = nullptr;
    // Counts existing threads, this one included, finished or not: with 21 the task is dropped.
    if (count.load() > maxThreads) {
        qWarning() << "RunnableThread::run, too many threads, task dropped, index =" << index;
        if (onDiscard)
            onDiscard();
        return;
    }
    if (!work)
        return;

    QMutex *indexMutex = nullptr;
    {
        QMutexLocker locker(&mapMutex);
        auto it = indexMap.find(index);
        if (it == indexMap.end())
            it = indexMap.insert(index, new QMutex);
        indexMutex = it.value();
    }
    QMutexLocker locker(indexMutex);
    work->run();
    // Destroyed while the index mutex is still held, so the next task of this index starts after
    // the destructor too.
    work.reset();
}
