#ifndef TRANSACTIONACESS_H
#define TRANSACTIONACESS_H

#include <QObject>
#include <QSqlDatabase>
#include <QString>

// The reader of the account's order database; it lives on the GUI thread.
class TransactionAcess : public QObject
{
    Q_OBJECT
public:
    static TransactionAcess *getInstance();

    // Points the reader's connection at the account's "trans.db"; it opens with the first query.
    int setDB(QString path);

private:
    explicit TransactionAcess(QObject *parent = nullptr);

    QSqlDatabase m_db;
};

#endif // TRANSACTIONACESS_H
