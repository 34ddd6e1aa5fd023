/*
 * Marks one product and its named children as having an unknown upload result, by queuing chunks
 * to the writer instead of writing itself. The reader is asked first, on the calling thread,
 * whether the product is stored and which children it has. Child chunks then go out ahead of the
 * single main chunk, all under one request id, and the writer's finished signal for that id is
 * turned into the caller's onStored.
 */
#include "UnknownUpload.h"

#include "CommidityDataStore.h"
#include "StoreCommidityData.h"

#include <QDebug>
#include <QMetaObject>
#include <QSet>
#include <QStringList>
#include <QVector>

#include <memory>

namespace UnknownUpload {

void store(const QString &productCode,
           const QMap<QString, QString> &mainColumns,
           const QMap<QString, QMap<QString, QString>> &children,
           const QString &reason,
           QObject *context,
           std::function<void(bool stored)> onStored)
{
    CommidityDataStore *reader = CommidityDataStore::getInstance();
    StoreCommidityData *writer = reader->writer;
    // Posts the early refusal through context's event loop, so onStored does not run inside
    // store() itself, just as with the answer from the writer.
    const auto tell = [context, onStored](bool stored) {
        if (context && onStored)
            QMetaObject::invokeMethod(
                context, [onStored, stored] { onStored(stored); }, Qt::QueuedConnection);
    };
    QVector<QStringList> stored;
    reader->getSelectedGoodsData({productCode}, {QStringLiteral("productCode")}, stored, 0);
    if (!writer || productCode.isEmpty() || stored.isEmpty()) {
        qDebug() << "UnknownUpload: the product is not stored here, nothing to mark";
        tell(false);
        return;
    }
    QVector<QStringList> childRows;
    reader->getSelectedGoodsData({productCode}, {QStringLiteral("subCmCode")}, childRows, 1);
    QSet<QString> held;
    for (const QStringList &row : qAsConst(childRows))
        held.insert(row.value(0));

    // Ties the chunks of this call together and picks its answer out of those for other
    // requesters.
    const quint64 id = StoreCommidityData::newRequestId();
    if (context && onStored) {
        // Connected before the first chunk is queued, so the answer cannot be missed. The handle
        // is shared because the lambda is built before connect() returns it, yet needs it to
        // disconnect after its one answer.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(
            writer,
            &StoreCommidityData::finished,
            context,
            [id, onStored, connection](int flag, quint64 answered) {
                if (answered != id)
                    return;
                QObject::disconnect(*connection);
                onStored(flag == 0);
            },
            Qt::QueuedConnection);
    }
    const QString state = QString::number(State);
    for (auto it = children.constBegin(); it != children.constEnd(); ++it) {
        if (!held.contains(it.key()))
            continue;
        // fields and row are parallel lists and must grow in step. A child with an empty map sends
        // just "5", the reason and its code.
        QStringList fields {QStringLiteral("upLoadFail"),
                            QStringLiteral("upLoadFailReson"),
                            QStringLiteral("subCmCode")};
        QStringList row {state, reason, it.key()};
        for (auto column = it->constBegin(); column != it->constEnd(); ++column) {
            fields << column.key();
            row << column.value();
        }
        const QString sku = it.key();
        // Held by the writer for the main chunk below: one transaction.
        QMetaObject::invokeMethod(writer, [writer, sku, fields, row, id] {
            writer->storeRequestedGoodsData({sku}, fields, {row}, 2, id);
        });
    }
    // Queued last, since the writer holds the param 2 rows until a main chunk with the same id
    // arrives. It is sent even when no child matched, as finished answers main chunks.
    QStringList fields {QStringLiteral("upLoadFail"), QStringLiteral("upLoadFailReson")};
    QStringList row {state, reason};
    for (auto it = mainColumns.constBegin(); it != mainColumns.constEnd(); ++it) {
        fields << it.key();
        row << it.value();
    }
    // The main chunk takes the pre-edit copy and names the product modified.
    QMetaObject::invokeMethod(writer, [writer, productCode, fields, row, id] {
        writer->storeRequestedGoodsData({productCode}, fields, {row}, 0, id);
    });
}

} // namespace UnknownUpload
