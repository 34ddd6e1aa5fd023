#ifndef SHOPDATA_H
#define SHOPDATA_H

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QVector>

// The demo shop's goods and orders, the same for the same seed, sizes and reference time.
class ShopData
{
public:
    explicit ShopData(quint32 seed = 1,
                      int goodsCount = 20,
                      int orderCount = 20,
                      const QDateTime &now = QDateTime::currentDateTime());

    quint32 seed() const { return m_seed; }
    QDateTime referenceTime() const { return m_now; }
    QString shopName() const { return m_shopName; }
    QString shopCode() const { return m_shopCode; }
    QString custNum() const { return m_custNum; }

    const QVector<QJsonObject> &goods() const { return m_goods; }
    const QVector<QJsonObject> &orders() const { return m_orders; }
    int goodsBelowInventory(int limit) const;
    int goodsOffSale() const;

    // Order states of the generated orders.
    static const QString waitingPayment;
    static const QString waitingDelivery;
    static const QString delivered;
    static const QString finished;

private:
    quint32 next();
    int pick(int range);
    QJsonObject makeGoods(int index);
    QJsonObject makeOrder(int index);

    quint32 m_seed;
    quint32 m_state;
    QDateTime m_now;
    QString m_shopName;
    QString m_shopCode;
    QString m_custNum;
    int m_orderSpacing = 1;
    QVector<QJsonObject> m_goods;
    QVector<QJsonObject> m_orders;
};

#endif // SHOPDATA_H
