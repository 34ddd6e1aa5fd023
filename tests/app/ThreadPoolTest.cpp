/*
 * Checks the manager that runs function tasks on Qt's global thread pool: how many run together,
 * how results are announced, and what happens to a task without a function. The tests share one
 * manager and one pool, so they drain the pool where leftover work could disturb the counts, and
 * pick out their own results by task id.
 */
#include "app/QThreadPoolManager.h"
#include "app/ThradFunctionTask.h"
#include "tests/support/TestSupport.h"

#include <QMutex>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QThreadPool>
#include <QUuid>

#include <atomic>

class ThreadPoolTest : public QObject
{
    Q_OBJECT
private slots:
    void poolRunsFiveTasksAtOnce();
    void finishedCarriesTheTasksOwnIdOnce();
    void emptyTaskIsRefused();
};

void ThreadPoolTest::poolRunsFiveTasksAtOnce()
{
    QThreadPoolManager *manager = QThreadPoolManager::getInstance();
    QVERIFY(manager);
    QCOMPARE(QThreadPool::globalInstance()->maxThreadCount(), 5);
    // Work left from earlier would occupy threads and spoil the exact counts below.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(5000));

    // Starts with no permits, so each task stops in acquire() and holds its thread until the test
    // lets it go.
    QSemaphore release;
    std::atomic<int> started {0};
    std::atomic<int> ended {0};
    for (int i = 0; i < 6; ++i) {
        auto *task = new ThradFunctionTask;
        // The lambda captures the locals by reference, so they have to outlive the tasks; the
        // waitForDone at the end of the test sees to that.
        task->function = [&]() -> QVariant {
            ++started;
            release.acquire();
            ++ended;
            return QVariant();
        };
        QVERIFY(manager->AddTask(task));
    }
    QTRY_COMPARE(started.load(), 5);
    // All five threads are held, so the sixth is still queued.
    QCOMPARE(QThreadPool::globalInstance()->activeThreadCount(), 5);
    QCOMPARE(started.load(), 5);
    // One permit ends one task, which frees a thread for the queued sixth, so started goes from 5
    // to 6. The five permits released later make six in total, one for each task.
    release.release(1);
    QTRY_COMPARE(started.load(), 6);
    release.release(5);
    QTRY_COMPARE(ended.load(), 6);
    QVERIFY(QThreadPool::globalInstance()->waitForDone(5000));
}

void ThreadPoolTest::finishedCarriesTheTasksOwnIdOnce()
{
    QThreadPoolManager *manager = QThreadPoolManager::getInstance();
    QList<QString> ids;
    QStringList received;
    bool onReceiverThread = true;
    QObject receiver;
    connect(manager,
            &QThreadPoolManager::finsihed,
            &receiver,
            [&](const QString &id, const QVariant &result) {
                // Other tasks may be announced through the same manager, so ids not handed out by
                // this test are skipped.
                if (!ids.contains(id))
                    return;
                // The flag stays false once one delivery has come on a wrong thread, so a single
                // check at the end covers them all.
                onReceiverThread
                    = onReceiverThread && QThread::currentThread() == receiver.thread();
                received << QStringLiteral("%1=%2").arg(id).arg(result.toInt());
            });
    for (int i = 0; i < 3; ++i) {
        auto *task = new ThradFunctionTask;
        // The id is taken before AddTask, because the pool may run and delete the task at any
        // moment after that.
        ids << task->id;
        task->function = [i]() -> QVariant {
            return i * 10;
        };
        manager->AddTask(task);
    }
    QTRY_COMPARE(received.size(), 3);
    // The pool deleted the tasks on its threads; the announcements came through the manager.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(5000));
    // Delivers whatever is still queued, so a second announcement for a task would push the count
    // above 3.
    QCoreApplication::processEvents();
    QCOMPARE(received.size(), 3);
    QVERIFY(onReceiverThread);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(ids.at(i).startsWith(QLatin1Char('{')) && ids.at(i).endsWith(QLatin1Char('}')));
        QVERIFY(!QUuid(ids.at(i)).isNull());
        // Ties each id to its own result: the third task, with i = 2, must have arrived as its id
        // followed by "=20".
        QVERIFY(received.contains(QStringLiteral("%1=%2").arg(ids.at(i)).arg(i * 10)));
    }
    QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), 3);
}

void ThreadPoolTest::emptyTaskIsRefused()
{
    QThreadPoolManager *manager = QThreadPoolManager::getInstance();
    QVERIFY(!manager->AddTask(nullptr));

    QSignalSpy finished(manager, &QThreadPoolManager::finsihed);
    auto *task = new ThradFunctionTask;
    // Copied before the call so that the checks below need not touch the task again.
    const QString id = task->id;
    QVERIFY(!manager->AddTask(task));
    // The listener hears of it, with no result, and the process lives on.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toString(), id);
    QVERIFY(!finished.first().at(1).value<QVariant>().isValid());

    // A task run by hand without a function ends the same way.
    ThradFunctionTask manual;
    // The task lives on the stack, so running it must not delete it.
    manual.setAutoDelete(false);
    manual.run();
    QCOMPARE(finished.count(), 2);
    QCOMPARE(finished.last().at(0).toString(), manual.id);
    QVERIFY(!finished.last().at(1).value<QVariant>().isValid());
}

TORAVI_TEST_CLASS(ThreadPoolTest)
#include "ThreadPoolTest.moc"
