#include "TransactionAcess.h"

#include <QMutex>

#include <atomic>

TransactionAcess *TransactionAcess::getInstance()
{
    static std::atomic<TransactionAcess *> instance {nullptr};
    static QMutex instance_mutex;
    TransactionAcess *access = instance.load(std::memory_order_acquire);
    if (!access) {
        QMutexLocker locker(&instance_mutex);
        access = instance.load(std::memory_order_relaxed);
        if (!access) {
            access = new TransactionAcess;
            instance.store(access, std::memory_order_release);
        }
    }
    return access;
}

TransactionAcess::TransactionAcess(QObject *parent)
    : QObject(parent)
    , m_db(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("accessTransDb")))
{ }

int TransactionAcess::setDB(QString path)
{
    if (m_db.isOpen())
        m_db.close();
    m_db.setDatabaseName(path);
    return 0;
}
