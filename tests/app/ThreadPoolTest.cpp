#include "app/QThreadPoolManager.h"
#include "app/ThradFunctionTask.h"
#include "tests/support/TestSupport.h"

#include <QMutex>
#include <QSemaphore>
#include <QSignalSpy>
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
    QVERIFY(QThreadPool::globalInstance()->waitForDone(5000));

    QSemaphore release;
    std::atomic<int> started {0};
    std::atomic<int> ended {0};
    for (int i = 0; i < 6; ++i) {
        auto *task = new ThradFunctionTask;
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
    release.release(1);
    QTRY_COMPARE(started.load(), 6);
    release.release(5);
    QTRY_COMPARE(ended.load(), 6);
    QVERIFY(QThreadPool::globalInstance()->waitForDone(5000));
}

void ThreadPoolTest::finishedCarriesTheTasksOwnIdOnce()
{
    QList<QString> ids;
    QStringList received;
    QObject receiver;
    for (int i = 0; i < 3; ++i) {
        auto *task = new ThradFunctionTask;
        ids << task->id;
        task->function = [i]() -> QVariant {
            return i * 10;
        };
        connect(task,
                &ThradFunctionTask::finsihed,
                &receiver,
                [&received](const QString &id, const QVariant &result) {
                    received << QStringLiteral("%1=%2").arg(id).arg(result.toInt());
                });
        QThreadPoolManager::getInstance()->AddTask(task);
    }
    QTRY_COMPARE(received.size(), 3);
    QVERIFY(QThreadPool::globalInstance()->waitForDone(5000));
    QCoreApplication::processEvents();
    QCOMPARE(received.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(ids.at(i).startsWith(QLatin1Char('{')) && ids.at(i).endsWith(QLatin1Char('}')));
        QVERIFY(!QUuid(ids.at(i)).isNull());
        QVERIFY(received.contains(QStringLiteral("%1=%2").arg(ids.at(i)).arg(i * 10)));
    }
    QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), 3);
}

void ThreadPoolTest::emptyTaskIsRefused()
{
    QThreadPoolManager *manager = QThreadPoolManager::getInstance();
    QVERIFY(!manager->AddTask(nullptr));

    auto *task = new ThradFunctionTask;
    const QString id = task->id;
    QStringList heard;
    QObject receiver;
    connect(task,
            &ThradFunctionTask::finsihed,
            &receiver,
            [&heard](const QString &taskId, const QVariant &result) {
                if (!result.isValid())
                    heard << taskId;
            });
    QVERIFY(!manager->AddTask(task));
    // The listener hears of it, with no result, and the process lives on.
    QCOMPARE(heard, QStringList {id});

    // A task run by hand without a function ends the same way.
    ThradFunctionTask manual;
    manual.setAutoDelete(false);
    QSignalSpy manualFinished(&manual, &ThradFunctionTask::finsihed);
    manual.run();
    QCOMPARE(manualFinished.count(), 1);
    QVERIFY(!manualFinished.first().at(1).value<QVariant>().isValid());
}

TORAVI_TEST_CLASS(ThreadPoolTest)
#include "ThreadPoolTest.moc"
