// Counts behind the status tree and the number of stored orders.
#include "SqliteRowReader.h"
#include "TransactionAcess.h"

#include "app/QueryAssitant.h"

#include <map>

int TransactionAcess::queryOrderCateInfo(QMap<QString, QStringList> &counts)
{
    // One pass over the order table gives all three counts of the tree in one state of the
    // store: per status, the unshipped ones with a message or remark, and those in refund.
    // The rows are summed here: a GROUP BY would sort every order by its status first.
    static const QString sql
        = QStringLiteral("select orderTotalStatus, "
                         "(orderTotalStatus = '21' or orderTotalStatus = '10') "
                         "and (memoinformation != '' or orderremark != ''), "
                         "returnFlag = '1' from basicOrderInfo");
    struct Sums
    {
        qint64 orders = 0;
        qint64 noted = 0;
    };
    // Statuses in the order the GROUP BY gave them (bytewise), which the map keeps anyway.
    std::map<QByteArray, Sums> perStatus;
    qint64 inRefund = 0;
    QByteArray last;
    Sums *current = nullptr;
    QMutexLocker locker(&r_w_mutex);
    const int rc
        = SqliteRowReader::forEach(m_db, sql, QStringList(), [&](const SqliteRowReader::Row &row) {
              if (!current || !row.equals(0, last)) {
                  last = row.bytes(0);
                  current = &perStatus[last];
              }
              ++current->orders;
              if (row.integer(1) == 1)
                  ++current->noted;
              if (row.integer(2) == 1)
                  ++inRefund;
          });
    if (rc != 0)
        return -1;
    for (const auto &[status, sums] : perStatus) {
        const QString text = QString::fromUtf8(status);
        QStringList entry {QString::number(sums.orders)};
        if (text == QLatin1String("10") || text == QLatin1String("21"))
            entry.append(QString::number(sums.noted));
        counts.insert(text, entry);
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
