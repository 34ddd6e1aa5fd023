#ifndef GOODSDATA_H
#define GOODSDATA_H

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>

class ShopData;

// The demo shop's goods as the goods endpoints serve them: main products (the shop's goods
// with the fields of the product list), their child products, the shop's categories, the
// platform categories per sales channel, brands and freight templates. The same for the same
// shop data.
class GoodsData
{
public:
    explicit GoodsData(const ShopData &shop);

    const QVector<QJsonObject> &products() const { return m_products; }
    // Index of a product code, -1 when there is none.
    int indexOf(const QString &productCode) const;
    QJsonArray children(const QString &productCode) const { return m_children.value(productCode); }
    int childCount() const;
    const QJsonArray &shopCategories() const { return m_shopCategories; }
    QJsonArray supplyCategories(const QString &channel) const;
    const QJsonArray &brands() const { return m_brands; }
    const QJsonArray &freightTemplates() const { return m_freights; }
    QString supplierCode() const { return m_supplierCode; }

    // Products changed in [startTime, endTime] ("yyyy-MM-dd hh:mm:ss"; an empty bound is open),
    // or all products when startTime is empty; in product-code order.
    QVector<QJsonObject> select(const QString &startTime, const QString &endTime) const;

    // A change on the server: the product gets the title and the change time.
    bool touch(const QString &productCode, const QString &title, const QString &time);
    // An accepted upload: the product's or child's fields take the given values.
    bool updateProduct(const QString &productCode, const QJsonObject &fields);
    bool updateChild(const QString &childCode, const QJsonObject &fields);
    // The parent of a child code, empty when there is none.
    QString parentOf(const QString &childCode) const;

private:
    quint32 next();
    int pick(int range);

    quint32 m_state;
    QString m_supplierCode;
    QVector<QJsonObject> m_products;
    QHash<QString, int> m_index;
    QHash<QString, QJsonArray> m_children;
    QJsonArray m_shopCategories;
    QJsonArray m_supplyCategories;
    QJsonArray m_brands;
    QJsonArray m_freights;
};

#endif // GOODSDATA_H
