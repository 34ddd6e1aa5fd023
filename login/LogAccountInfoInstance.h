#ifndef LOGACCOUNTINFOINSTANCE_H
#define LOGACCOUNTINFOINSTANCE_H

#include "account_data.h"

#include <QObject>
#include <QString>
#include <QVector>

// The saved accounts the login page offers (at most 5) and the account shown large; the
// avatar widgets and the login window meet through its signals.
class LogAccountInfoInstance : public QObject
{
    Q_OBJECT
public:
    static LogAccountInfoInstance *getInstance();

    // Refuses more than 5 entries; a non-empty list makes its first account the main one.
    bool setLogAccountInfo(const QVector<account_data> &accounts);
    QVector<account_data> getAccountInfo() const;
    bool removeAccount(const QString &account);
    QString getMainLogPageAccount() const;
    void setMainLogPageAccount(QString account);
    // 0 add an account, 1 select one, 2 remove one.
    void sendSignal(const int &kind, const QString &account);
    void getAccountPixmap(QVector<account_data> &accounts);

signals:
    void sig_add_account();
    void sig_select_account();
    void sig_remove_account(QString account);
    void sig_update_all_account();

private:
    LogAccountInfoInstance() = default;

    QVector<account_data> m_accounts;
    QString m_mainAccount;
};

#endif // LOGACCOUNTINFOINSTANCE_H
