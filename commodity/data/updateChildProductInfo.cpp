/*
 * Refreshes the child products of downloaded products without losing what the user changed
 * locally. It first takes a snapshot of the stored children and asks for the children of each
 * product by signal; each answer is then merged with that snapshot and handed to the store writer,
 * again by signal. The snapshot must therefore be taken before the answers come in. Rows are plain
 * string lists whose positions follow one shared column list, which the snapshot, the new rows and
 * the merge all rely on.
 */
#include "updateChildProductInfo.h"

#include "CommidityDataStore.h"
#include "StoreCommidityData.h"
#include "mainCommidityStr.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaType>

namespace {
// The columns of a child that the user may edit locally.
const char *const kEditable[] = {"subCmName", "subSupplierCmCode", "subPrice", "subStock"};
} // namespace

updateChildProductInfo::updateChildProductInfo(QObject *parent)
    : QObject(parent)
{
    // Registered by name so that the rows can be passed as a signal argument over a queued
    // connection, which has to copy them by type name.
    qRegisterMetaType<QVector<QStringList>>("QVector<QStringList>");
    init();
}

void updateChildProductInfo::init()
{
    // The order is a contract: childRow fills its values in this order, and other code here reads
    // position 0 as the child's code, 1 as the product's code and 10 as the stored JSON. Inserting
    // or moving a column means changing all of these.
    childFieldNames = QStringList {QStringLiteral("subCmCode"),
                                   QStringLiteral("productCode"),
                                   QStringLiteral("supplierCode"),
                                   QStringLiteral("subCmName"),
                                   QStringLiteral("subSupplierCmCode"),
                                   QStringLiteral("subPrice"),
                                   QStringLiteral("subStock"),
                                   QStringLiteral("lastModifyTime"),
                                   QStringLiteral("upLoadFail"),
                                   QStringLiteral("upLoadFailReson"),
                                   QStringLiteral("spare1")};
    StoreCommidityData *writer = CommidityDataStore::getInstance()->writer;
    // Connects anew on each call, so running init() twice would make the writer store every batch
    // twice.
    connect(this,
            &updateChildProductInfo::storeModifiedGoodsData,
            writer,
            &StoreCommidityData::storeModifiedGoodsData);
}

void updateChildProductInfo::setNewProdcutIds(QStringList new_prds)
{
    // The children stored now, keyed by their own code, for the merge of local edits.
    localChildRows.clear();
    CommidityDataStore::getInstance()->getSelectedGoodsData(childFieldNames, localChildRows, 1);
    // The product codes are collected from the same snapshot, so both containers describe one
    // state and stay as they are until the next call.
    localProductCodes.clear();
    for (const QStringList &row : qAsConst(localChildRows))
        localProductCodes.insert(row.value(1));

    // Leaves one request per product even when a code was reported several times.
    new_prds.removeDuplicates();
    qDebug().noquote() << QStringLiteral("updateChildProductInfo::setNewProdcutIds: ")
            + QString::number(new_prds.size()) + QStringLiteral(" products, ")
            + QString::number(localChildRows.size()) + QStringLiteral(" local children");
    // Every refreshed product: one that gained children on the server has none here yet.
    for (const QString &code : qAsConst(new_prds)) {
        // An empty code names no product, so no request is made for it.
        if (!code.isEmpty())
            emit requestChildren(code);
    }
}

QStringList updateChildProductInfo::childRow(const QJsonObject &child,
                                             const QString &productCode,
                                             const QString &supplierCode) const
{
    using GoodsJson::textOf;
    // The values stand in the order of childFieldNames. A fresh row starts with upLoadFail "0" and
    // no reason, and its last column keeps the whole child as compact JSON, which the next merge
    // needs to recognise edits.
    return {textOf(child.value(QStringLiteral("subCmCode"))),
            productCode,
            supplierCode,
            textOf(child.value(QStringLiteral("subCmName"))),
            textOf(child.value(QStringLiteral("subSupplierCmCode"))),
            textOf(child.value(QStringLiteral("subPrice"))),
            textOf(child.value(QStringLiteral("subStock"))),
            textOf(child.value(QStringLiteral("lastModifyTime"))),
            QStringLiteral("0"),
            QString(),
            QString::fromUtf8(QJsonDocument(child).toJson(QJsonDocument::Compact))};
}

void updateChildProductInfo::updateChildInfo(QJsonObject &obj)
{
    using GoodsJson::textOf;
    const QJsonArray outList = obj.value(QStringLiteral("outList")).toArray();
    const QString productCode = textOf(obj.value(QStringLiteral("productCode")));
    const QString supplierCode = textOf(obj.value(QStringLiteral("supplierCode")));
    // False for a product that had no children in the snapshot; its rows are then taken as
    // downloaded.
    const bool merge = localProductCodes.contains(productCode);

    QStringList codes;
    QVector<QStringList> rows;
    int kept = 0;
    for (const QJsonValue &value : outList) {
        const QJsonObject child = value.toObject();
        QStringList row = childRow(child, productCode, supplierCode);
        // Looked up by the child's own code, so a child that is new within a known product finds
        // no match and keeps its downloaded values.
        const auto local = localChildRows.constFind(row.at(0));
        if (merge && local != localChildRows.constEnd()) {
            // A column whose local value differs from the child as last downloaded is the
            // user's edit: it stays, the new download becomes the value it was edited from.
            const QJsonObject before = QJsonDocument::fromJson(local->value(10).toUtf8()).object();
            for (const char *column : kEditable) {
                // Each name in kEditable is also in childFieldNames, so the index is never -1; a
                // column added to the first must be in the second too.
                const int index = childFieldNames.indexOf(QLatin1String(column));
                const QString localValue = local->value(index);
                // Compared as text, both sides in textOf form. Example: last download 10, local
                // "12", new download 11: "12" differs from "10", so it stays, and the new JSON
                // holds 11. Had the local value been "10", the row would take "11". If the stored
                // JSON is empty or unreadable, no edit can be recognised and the download wins.
                if (!before.isEmpty()
                    && localValue != textOf(before.value(QLatin1String(column)))) {
                    row[index] = localValue;
                    ++kept;
                }
            }
        }
        // Codes and rows grow together, so codes[i] belongs to rows[i].
        codes << row.at(0);
        rows << row;
    }
    qDebug().noquote() << QStringLiteral("updateChildProductInfo::updateChildInfo: ") + productCode
            + QStringLiteral(", ") + QString::number(rows.size()) + QStringLiteral(" children, ")
            + QString::number(kept) + QStringLiteral(" local edits kept");
    // Sent even when outList is empty or missing, then with empty codes and rows.
    emit storeModifiedGoodsData(codes, childFieldNames, rows, 1);
}
