#ifndef THRADFUNCTIONTASK_H
#define THRADFUNCTIONTASK_H

#include <QRunnable>
#include <QString>
#include <QVariant>

#include <functional>

// A job of the thread pool: runs its function on a pool thread. It is a plain runnable that
// the pool deletes there; the result is announced by the long-lived QThreadPoolManager
// (finsihed with the task's id), whose receivers get it on their own threads.
class ThradFunctionTask : public QRunnable
{
public:
    ThradFunctionTask();

    void run() override;

    // Set by the creator before the task is handed to the pool.
    std::function<QVariant()> function;
    const QString id;
};

#endif // THRADFUNCTIONTASK_H
