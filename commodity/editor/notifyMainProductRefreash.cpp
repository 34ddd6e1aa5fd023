#include "notifyMainProductRefreash.h"

#include "app/ControlManagerClass.h"
#include "commodity/data/CommidityDataStore.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QStringList>
#include <QVector>

namespace {

QString textOf(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

struct MainColumn
{
    const char *column;
    const char *detailKey;
    const char *companion;
    const char *companionKey;
};

const MainColumn kColumns[] = {
    {"cmTitle", "cmTitle", nullptr, nullptr},
    {"sellPoint", "sellPoint", nullptr, nullptr},
    {"invQty", "invQty", nullptr, nullptr},
    {"price", "price", nullptr, nullptr},
    {"supplierCmCode", "supplierCmCode", nullptr, nullptr},
    {"freightTemplateId", "freightCode", "freightTemplateName", "freighttemplatename"},
    {"saleStatus", "saleStatus", "effectiveDate", "saleDate"},
    {"assortCode", "assortCode", "assortName", "assortName"},
};

// The server's child values go into the local child rows, by SKU code; the columns the merchant
// changed locally keep their values.
void storeServerChildren(CommidityDataStore *store,
                         const QJsonObject &detail,
                         const QString &productCode,
                         const QString &serverTime)
{
    static const char *const kChildKeys[][2] = {
        {"subPrice", "subPrice"},
        {"subInvQty", "subStock"},
        {"subItemCode", "subSupplierCmCode"},
    };
    QMap<QString, QMap<QString, QString>> values;
    const QJsonArray children = detail.value(QStringLiteral("childList")).toArray();
    for (const QJsonValue &value : children) {
        const QJsonObject child = value.toObject();
        const QString code = textOf(child, QStringLiteral("subCmCode"));
        // The first of two children with one code is the one that counts.
        if (code.isEmpty() || values.contains(code))
            continue;
        QMap<QString, QString> columns;
        for (const auto &key : kChildKeys) {
            const QJsonValue server = child.value(QLatin1String(key[0]));
            if (!server.isUndefined() && !server.isNull())
                columns.insert(QLatin1String(key[1]), server.toVariant().toString());
        }
        if (!serverTime.isEmpty())
            columns.insert(QStringLiteral("lastModifyTime"), serverTime);
        values.insert(code, columns);
    }
    if (!values.isEmpty())
        store->setChildProductValues(productCode, values, false);
}

} // namespace

void notifyMainProductRefreash(const QJsonObject &detail, const QString &productCode)
{
    CommidityDataStore *store = CommidityDataStore::getInstance();
    QVector<QStringList> local;
    store->getSelectedGoodsData(
        QStringList {productCode}, QStringList {QStringLiteral("lastModifyTime")}, local, 0);
    const QString serverTime = textOf(detail, QStringLiteral("lastModifyTime"));
    if (local.isEmpty() || local.first().isEmpty()) {
        qDebug() << "CommodityInfoWidget getlastmodifytime null!";
        return;
    }
    storeServerChildren(store, detail, productCode, serverTime);
    if (serverTime.isEmpty() || serverTime == local.first().first())
        return;

    QStringList columns;
    for (const MainColumn &column : kColumns)
        columns << QLatin1String(column.column);
    QVector<QStringList> current;
    QVector<QStringList> preEdit;
    store->getSelectedGoodsData(QStringList {productCode}, columns, current, preEdit);

    QMap<QString, QString> values;
    values.insert(QStringLiteral("lastModifyTime"), serverTime);
    for (const char *key : {"categoryCode", "categoryName", "brandCode", "brandName"})
        values.insert(QLatin1String(key), textOf(detail, QLatin1String(key)));

    // No local edit: everything from the server. A local edit whose pre-edit copy is missing
    // cannot tell its edited columns apart, so none of them is taken.
    const bool edited = !current.isEmpty();
    const bool comparable = edited && !preEdit.isEmpty();
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        if (edited) {
            if (!comparable)
                break;
            const QStringList &now = current.first();
            const QStringList &before = preEdit.first();
            if (i >= now.size() || i >= before.size() || now.at(i) != before.at(i))
                continue;
        }
        const MainColumn &column = kColumns[i];
        values.insert(QLatin1String(column.column),
                      textOf(detail, QLatin1String(column.detailKey)));
        if (column.companion)
            values.insert(QLatin1String(column.companion),
                          textOf(detail, QLatin1String(column.companionKey)));
    }

    const QStringList childColumns {QStringLiteral("subCmCode"),
                                    QStringLiteral("subCmName"),
                                    QStringLiteral("subSupplierCmCode"),
                                    QStringLiteral("subPrice"),
                                    QStringLiteral("subStock"),
                                    QStringLiteral("lastModifyTime")};
    QVector<QStringList> children;
    store->getSelectedGoodsData(QStringList {productCode},
                                QStringList {QStringLiteral("subCmCode"),
                                             QStringLiteral("subCmName"),
                                             QStringLiteral("subSupplierCmCode"),
                                             QStringLiteral("subPrice"),
                                             QStringLiteral("subStock"),
                                             QStringLiteral("org_value")},
                                children,
                                1);
    const QJsonArray serverChildren = detail.value(QStringLiteral("childList")).toArray();
    QVector<QStringList> childRows;
    for (const QStringList &row : qAsConst(children)) {
        if (row.size() < 6)
            continue;
        const QJsonObject org = QJsonDocument::fromJson(row.at(5).toUtf8()).object();
        const bool priceKept
            = row.at(3) == org.value(QStringLiteral("subPrice")).toVariant().toString();
        const bool stockKept
            = row.at(4) == org.value(QStringLiteral("subStock")).toVariant().toString();
        if (!priceKept && !stockKept)
            continue;
        QJsonObject server;
        bool found = false;
        for (const QJsonValue &value : serverChildren) {
            const QJsonObject child = value.toObject();
            if (textOf(child, QStringLiteral("subCmCode")) == row.at(0)) {
                server = child;
                found = true;
                break;
            }
        }
        if (!found)
            continue;
        childRows.append(QStringList {
            textOf(server, QStringLiteral("subCmCode")),
            row.at(1),
            textOf(server, QStringLiteral("subItemCode")),
            priceKept ? textOf(server, QStringLiteral("subPrice")) : row.at(3),
            stockKept ? textOf(server, QStringLiteral("subInvQty")) : row.at(4),
            serverTime,
        });
    }
    ControlManagerClass::getInstance()->NotifyRefreashCMMainProcuctData(
        productCode, values, childColumns, childRows);
}
