#ifndef THRADFUNCTIONTASK_H
#define THRADFUNCTIONTASK_H

#include <QObject>
#include <QRunnable>
#include <QString>
#include <QVariant>

#include <functional>

// A job of the thread pool: runs its function on a pool thread and announces the result.
class ThradFunctionTask : public QObject, public QRunnable
{
    Q_OBJECT
public:
    ThradFunctionTask();

    void run() override;

    // Set by the creator before the task is handed to the pool.
    std::function<QVariant()> function;
    const QString id;

signals:
    void finsihed(QString id, QVariant result);
};

#endif // THRADFUNCTIONTASK_H
