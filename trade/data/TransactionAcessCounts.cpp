// Counts behind the status tree and the number of stored orders.
#include "TransactionAcess.h"

#include "app/QueryAssitant.h"

int TransactionAcess::queryOrderCateInfo(QMap<QString, QStringList> &counts)
{
    // One pass over the order table gives all three counts of the tree in one state of the
    // store: per status, the unshipped ones with a message or remark, and those in refund.
    static const QString sql
        = QStringLiteral("select orderTotalStatus, count(id), "
                         "sum(case when (orderTotalStatus = '21' or orderTotalStatus = '10') "
                         "and (memoinformation != '' or orderremark != '') then 1 else 0 end), "
                         "sum(case when returnFlag = '1' then 1 else 0 end) "
                         "from basicOrderInfo GROUP BY orderTotalStatus;");
    QMutexLocker locker(&r_w_mutex);
    QVector<QStringList> rows;
    if (m_query->runQuery(m_db, sql, QStringList(), 4, rows) != 0)
        return -1;
    qint64 inRefund = 0;
    for (const QStringList &row : qAsConst(rows)) {
        const QString &status = row.at(0);
        QStringList entry {row.at(1)};
        if (status == QLatin1String("10") || status == QLatin1String("21"))
            entry.append(row.at(2));
        counts.insert(status, entry);
        inRefund += row.at(3).toLongLong();
    }
    counts.insert(QStringLiteral("1000"), QStringList {QString::number(inRefund)});
    return 0;
}

int TransactionAcess::queryOrderInfo(QMap<QString, QString> &info)
{
    QStringList values;
    {
        QMutexLocker locker(&r_w_mutex);
        m_query->runQuery(m_db,
                          QStringLiteral("select count(id) from basicOrderInfo;"),
                          QStringList(),
                          QStringList {QStringLiteral("count(id)")},
                          values);
    }
    info.insert(QStringLiteral("ordersNum"),
                values.isEmpty() || values.first().isEmpty() ? QStringLiteral("0")
                                                             : values.first());
    return 0;
}
