#ifndef QTHREADPOOLMANAGER_H
#define QTHREADPOOLMANAGER_H

#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>

class ThradFunctionTask;
class QThreadPoolManager;

class QThreadPoolManagerPrivate
{
public:
    QThreadPoolManager *q = nullptr;
    QMap<QString, QString> map;
};

// Starts short background jobs on Qt's global thread pool, limited to 5 threads.
class QThreadPoolManager : public QObject
{
    Q_OBJECT
public:
    enum QThreadPoolOption { Default = 5 };

    // Null once the manager was destroyed at exit.
    static QThreadPoolManager *getInstance();

    // Starts the task; the pool owns it from then on. A null task or one without a function
    // is refused (false); a refused task is deleted after announcing an empty result.
    bool AddTask(ThradFunctionTask *task);
    void init(QThreadPoolOption option);

signals:
    // A task ended, with its function's result (invalid for a task without one). Emitted on the
    // pool thread; connect with a receiver so the slot runs on the receiver's thread.
    void finsihed(QString id, QVariant result);

public slots:
    void onTaskFinished(QString id);

private:
    QThreadPoolManager();
    ~QThreadPoolManager() override;
    static void destroy();
};

#endif // QTHREADPOOLMANAGER_H
