#ifndef UPDATECHILDPRODUCTINFO_H
#define UPDATECHILDPRODUCTINFO_H

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

// Turns the server's child-product lists into rows of childProductInfo for the store writer,
// keeping the user's local edits of a child, and asks for the children of products that a
// download refreshed. Lives on the logic thread, a child of goodsApi.
class updateChildProductInfo : public QObject
{
    Q_OBJECT
public:
    explicit updateChildProductInfo(QObject *parent = nullptr);

    const QStringList &fieldNames() const { return childFieldNames; }

public slots:
    void setNewProdcutIds(QStringList new_prds);
    void updateChildInfo(QJsonObject &obj);

signals:
    void storeModifiedGoodsData(QStringList prd_ids,
                                QStringList fields,
                                QVector<QStringList> cur_result,
                                int param);
    // Asks goodsApi for one product's children.
    void requestChildren(QString productCode);

private:
    void init();
    QStringList childRow(const QJsonObject &child,
                         const QString &productCode,
                         const QString &supplierCode) const;

    QSet<QString> localProductCodes;
    QStringList childFieldNames;
    QMap<QString, QStringList> localChildRows; // subCmCode -> values in childFieldNames order
};

#endif // UPDATECHILDPRODUCTINFO_H
