#ifndef TRANSACTIONACESS_H
#define TRANSACTIONACESS_H

#include "basicOrderInfo.h"
#include "commonOrderInfo.h"
#include "detailOrderInfo.h"
#include "oneOrderInfo.h"
#include "tranQueryCondition.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

class QueryAssitant;

// The reader of the account's order database; it lives on the GUI thread.
class TransactionAcess : public QObject
{
    Q_OBJECT
public:
    static TransactionAcess *getInstance();

    // Shared by the reader and the writer over their two connections; not recursive, so
    // nothing that runs while it is held may take it again.
    static QMutex r_w_mutex;

    // Points the reader's connection at the account's "trans.db"; it opens with the first query.
    int setDB(QString path);

    // Record fillers: each field takes the value at the first position of its column in
    // columns, or an empty text when the column is not named or lies past the row's end.
    static int createCommonOrderInfo(const QStringList &values,
                                     const QStringList &columns,
                                     commonOrderInfo &info);
    static int
    createDetailOrderInfo(QStringList values, const QStringList &columns, detailOrderInfo &line);

private:
    explicit TransactionAcess(QObject *parent = nullptr);

    QSqlDatabase m_db;
    QueryAssitant *m_query = nullptr;
};

#endif // TRANSACTIONACESS_H
