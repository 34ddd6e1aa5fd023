#ifndef RUNNABLETHREAD_H
#define RUNNABLETHREAD_H

#include <QMap>
#include <QMutex>
#include <QThread>

#include <atomic>
#include <functional>

class QRunnable;

// A short-lived thread that runs one task; tasks of the same index never overlap.
class RunnableThread : public QThread
{
    Q_OBJECT
public:
    // More threads than this in existence and a new one drops its task.
    static constexpr int maxThreads = 20;

    explicit RunnableThread(QObject *parent = nullptr);
    ~RunnableThread() override;

    // Set by the creator before start(); the thread owns the task and destroys it once run.
    int index = 0;
    QRunnable *task = nullptr;
    // Called on the thread instead of the task when the task is dropped, so the caller hears
    // of the failure.
    std::function<void()> discarded;

    static std::atomic<int> count;
    static QMap<int, QMutex *> indexMap;
    static QMutex mapMutex;

protected:
    void run() override;
};

#endif // RUNNABLETHREAD_H
