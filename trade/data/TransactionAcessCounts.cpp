// Counts behind the status tree and the number of stored orders.
#include "SqliteRowReader.h"
#include "TransactionAcess.h"

#include "app/QueryAssitant.h"

#include <algorithm>
#include <cstring>
#include <vector>

int TransactionAcess::queryOrderCateInfo(QMap<QString, QStringList> &counts)
{
    // One pass over the order table gives all three counts of the tree in one state of the
    // store: per status, the unshipped ones with a message or remark, and those in refund.
    // The rows are summed here from their stored bytes: a GROUP BY would sort every order by
    // its status first, and a test in SQL costs more per row than a look at the bytes.
    static const QString sql = QStringLiteral(
        "select orderTotalStatus, memoinformation, orderremark, returnFlag from basicOrderInfo");
    struct Sums
    {
        QByteArray status;
        qint64 orders = 0;
        qint64 noted = 0;
    };
    // A handful of statuses, and runs of one status: the last one found is tried first.
    std::vector<Sums> perStatus;
    qint64 inRefund = 0;
    size_t current = 0;
    QMutexLocker locker(&r_w_mutex);
    const int rc
        = SqliteRowReader::forEach(m_db, sql, QStringList(), [&](const SqliteRowReader::Row &row) {
              int size = 0;
              const char *status = row.data(0, &size);
              const auto is = [status, size](const Sums &sums) {
                  return sums.status.size() == size
                      && (size == 0 || memcmp(sums.status.constData(), status, size_t(size)) == 0);
              };
              if (current >= perStatus.size() || !is(perStatus[current])) {
                  current = size_t(std::find_if(perStatus.begin(), perStatus.end(), is)
                                   - perStatus.begin());
                  if (current == perStatus.size())
                      perStatus.push_back({QByteArray(status, size), 0, 0});
              }
              Sums &sums = perStatus[current];
              ++sums.orders;
              // Only the unshipped statuses show this count; the others' sums go unread.
              if (row.size(1) > 0 || row.size(2) > 0)
                  ++sums.noted;
              int flagSize = 0;
              const char *flag = row.data(3, &flagSize);
              if (flagSize == 1 && flag[0] == '1')
                  ++inRefund;
          });
    if (rc != 0)
        return -1;
    for (const Sums &sums : perStatus) {
        const QString text = QString::fromUtf8(sums.status);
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
