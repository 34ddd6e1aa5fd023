#ifndef TRANSACTIONTABLESMANAGEMENT_H
#define TRANSACTIONTABLESMANAGEMENT_H

#include "TransDbInfo.h"

#include <QObject>

// Holds the description of the account's order database "trans.db" and its four tables.
class TransactionTablesManagement : public QObject
{
    Q_OBJECT
public:
    explicit TransactionTablesManagement(QObject *parent = nullptr);

    void init();
    void createDbStatement(QString fileName);
    void createTableStatement();

    // Points the path into the current account's folder and returns a copy of the description.
    static TransDbInfo getTransDbBasic();

    static TransDbInfo trans_db_info;
};

#endif // TRANSACTIONTABLESMANAGEMENT_H
