#include "LogAccountInfoInstance.h"

#include <QMutex>

#include <atomic>

namespace {
constexpr int kMaxAccounts = 5;
}

LogAccountInfoInstance *LogAccountInfoInstance::getInstance()
{
    static std::atomic<LogAccountInfoInstance *> instance {nullptr};
    static QMutex mutex;
    LogAccountInfoInstance *info = instance.load(std::memory_order_acquire);
    if (!info) {
        QMutexLocker locker(&mutex);
        info = instance.load(std::memory_order_relaxed);
        if (!info) {
            info = new LogAccountInfoInstance;
            instance.store(info, std::memory_order_release);
        }
    }
    return info;
}

bool LogAccountInfoInstance::setLogAccountInfo(const QVector<account_data> &accounts)
{
    if (accounts.size() > kMaxAccounts)
        return false;
    m_accounts = accounts;
    if (m_accounts.isEmpty())
        return true;
    m_mainAccount = m_accounts.first().account;
    emit sig_update_all_account();
    return true;
}

QVector<account_data> LogAccountInfoInstance::getAccountInfo() const
{
    return m_accounts;
}

bool LogAccountInfoInstance::removeAccount(const QString &account)
{
    for (int i = 0; i < m_accounts.size(); ++i) {
        if (m_accounts.at(i).account == account) {
            m_accounts.removeAt(i);
            return true;
        }
    }
    return false;
}

QString LogAccountInfoInstance::getMainLogPageAccount() const
{
    return m_mainAccount;
}

void LogAccountInfoInstance::setMainLogPageAccount(QString account)
{
    m_mainAccount = account;
}

void LogAccountInfoInstance::sendSignal(const int &kind, const QString &account)
{
    switch (kind) {
    case 0:
        emit sig_add_account();
        break;
    case 1:
        emit sig_select_account();
        break;
    case 2:
        emit sig_remove_account(account);
        break;
    default:
        break;
    }
}

void LogAccountInfoInstance::getAccountPixmap(QVector<account_data> &accounts)
{
    Q_UNUSED(accounts)
}
