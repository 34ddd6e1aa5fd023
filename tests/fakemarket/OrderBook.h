#ifndef ORDERBOOK_H
#define ORDERBOOK_H

#include <QDateTime>
#include <QJsonObject>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVector>

class ShopData;

// The demo shop's orders as the order server keeps them: each an order object with 2 or 3
// lines in "orderDetail", the same for the same seed. Every change stamps the order's
// modification time, which the incremental time query selects by.
class OrderBook
{
public:
    OrderBook() = default;
    void reset(const ShopData &shop);

    int size() const;
    QVector<QJsonObject> orders() const; // newest first
    QJsonObject order(const QString &orderCode) const; // empty when unknown
    QString modifiedAt(const QString &orderCode) const;

    // Sale time in [start, end) and status in statuses (all when empty), newest first.
    QVector<QJsonObject>
    bySaleTime(const QString &start, const QString &end, const QStringList &statuses) const;
    // Modified in [start, end]: a change in the second the query is made is included.
    QVector<QJsonObject> byModification(const QString &start, const QString &end) const;
    QVector<QJsonObject> byCodes(const QStringList &codes) const;

    // Replaces members of an order (and of all its lines with lineMembers), stamping it now.
    bool change(const QString &orderCode,
                const QJsonObject &members,
                const QJsonObject &lineMembers = QJsonObject());
    void add(const QJsonObject &order);
    bool remove(const QString &orderCode);
    // A copy of the newest order under a new code, sold now, with the given status.
    QJsonObject addCopy(const QString &orderCode, const QString &status);
    bool usesExpressNo(const QString &expressNo) const;
    // Whether a line of an order outside orderCode's merge group (receiver name, mobile and
    // address, the merge rules the fake serves) carries the waybill number: the orders of one
    // merged send share their number.
    bool expressNoTakenOutsideGroup(const QString &expressNo, const QString &orderCode) const;
    // Replaces members of the named lines (by "omsitemno"; every line when none is named),
    // stamping the order now: it is shipped ("20") once none of its lines waits ("10") any
    // more, partly shipped ("21") while one does. False for an unknown order or a named line it
    // does not have.
    bool shipLines(const QString &orderCode,
                   const QStringList &lineNumbers,
                   const QJsonObject &lineMembers);

    static const QStringList statuses;

private:
    int indexOf(const QString &orderCode) const;

    mutable QMutex m_mutex;
    QVector<QJsonObject> m_orders;
    QVector<QString> m_modified;
};

#endif // ORDERBOOK_H
