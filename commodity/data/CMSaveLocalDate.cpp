/*
 * Splits one batch edit into chunks and passes them by signal to the goods store writer, sending
 * the next only after the previous one is answered. A save slot fills the members and calls
 * startBatch, which checks the batch and has produceChunk send the first chunk; finished matches
 * the answer by request id, reports progress and calls produceChunk again. The members hold one
 * batch, so a new save replaces the running one. The batch number lets a late answer to the old
 * batch be taken off the list without counting for the new one.
 */
#include "CMSaveLocalDate.h"

#include "CommidityDataStore.h"
#include "StoreCommidityData.h"

#include <QDebug>
#include <QMutexLocker>

CMSaveLocalDate *CMSaveLocalDate::instance = nullptr;
QMutex CMSaveLocalDate::instance_mutex;

namespace {
const int kChunkSize = 10;
} // namespace

CMSaveLocalDate *CMSaveLocalDate::getInstance()
{
    if (!instance) {
        QMutexLocker locker(&instance_mutex);
        if (!instance)
            instance = new CMSaveLocalDate;
    }
    return instance;
}

void CMSaveLocalDate::Destroy()
{
    QMutexLocker locker(&instance_mutex);
    delete instance;
    instance = nullptr;
}

CMSaveLocalDate::CMSaveLocalDate()
    : QObject(nullptr)
{
    // A queued connection can copy this argument type to the writer's thread only once it is
    // registered under this name.
    qRegisterMetaType<QVector<QStringList>>("QVector<QStringList>");
    StoreCommidityData *writer = CommidityDataStore::getInstance()->writer;
    connect(this,
            &CMSaveLocalDate::setSelectedGoodsData,
            writer,
            &StoreCommidityData::storeRequestedGoodsData);
    connect(writer, &StoreCommidityData::finished, this, &CMSaveLocalDate::finished);
}

void CMSaveLocalDate::saveMainProductDate(const QStringList &list_prd_ids,
                                          const QVector<QStringList> &vec_field_value,
                                          const QStringList &list_field)
{
    m_ids = list_prd_ids;
    m_values = vec_field_value;
    m_columns = list_field;
    m_childLists.clear();
    m_childColumns.clear();
    m_childMode = false;
    startBatch();
}

void CMSaveLocalDate::saveChildProductDate(const QStringList &list_prd_ids,
                                           const QVector<QStringList> &vec_field_value,
                                           const QStringList &list_field,
                                           const QList<childCommidityListStr> &list_child)
{
    m_ids = list_prd_ids;
    m_values = vec_field_value;
    m_columns = list_field;
    m_childLists = list_child;
    // The order must match the values that produceChunk appends to each SKU row; a column added
    // here needs its value at the same position there.
    m_childColumns = QStringList {QStringLiteral("subCmName"),
                                  QStringLiteral("subCmCode"),
                                  QStringLiteral("subSupplierCmCode"),
                                  QStringLiteral("subPrice"),
                                  QStringLiteral("subStock"),
                                  QStringLiteral("lastModifyTime"),
                                  QStringLiteral("org_value"),
                                  QStringLiteral("productCode")};
    m_childMode = true;
    startBatch();
}

void CMSaveLocalDate::startBatch()
{
    // A stop requested during an earlier batch must not end this one after its first chunk.
    stop_flag = false;
    m_handed = 0;
    m_saved = 0;
    ++m_batch;
    // A batch the dialogs could never have made is refused whole rather than half written.
    const int needed = m_childMode ? 2 : m_columns.size();
    // Child mode reads column name 1 and the values at positions 0 and 1, so two of each are
    // enough. Main mode needs a value for every column: with three columns, a product with two
    // values refuses the batch.
    bool valid = m_values.size() >= m_ids.size() && (!m_childMode || m_columns.size() >= 2);
    for (int i = 0; valid && i < m_ids.size(); ++i)
        valid = m_values.at(i).size() >= needed;
    if (!valid) {
        qDebug() << "CMSaveLocalDate: batch refused, values do not match the products";
        m_ids.clear();
        emit saveFailed(0);
        return;
    }
    produceChunk();
}

void CMSaveLocalDate::produceChunk()
{
    // 23 products go out as 10, 10 and 3. An empty batch passes the check and sends one chunk
    // without products.
    const int n = qMin(kChunkSize, m_ids.size() - m_handed);
    QStringList ids;
    QVector<QStringList> values;
    if (!m_childMode) {
        for (int k = 0; k < n; ++k) {
            const int p = m_handed + k;
            ids.append(m_ids.at(p));
            values.append(m_values.at(p).mid(0, m_columns.size()));
        }
        const quint64 id = StoreCommidityData::newRequestId();
        // Recorded before the emit, so the answer finds its entry however soon it arrives.
        m_inFlight.append({id, m_batch, n});
        m_handed += n;
        emit setSelectedGoodsData(ids, m_columns, values, 0, id);
        return;
    }
    const quint64 requestId = StoreCommidityData::newRequestId();
    const QStringList columns {QStringLiteral("isModified"), m_columns.at(1)};
    for (int k = 0; k < n; ++k) {
        const int p = m_handed + k;
        const QString &id = m_ids.at(p);
        ids.append(id);
        values.append({QStringLiteral("1"), m_values.at(p).at(1)});
        // SKU rows are sent just for products whose first value is "0"; the others change only in
        // the main table.
        if (m_values.at(p).at(0) != QLatin1String("0"))
            continue;
        for (const childCommidityListStr &list : qAsConst(m_childLists)) {
            if (list.productCode != id)
                continue;
            QStringList codes;
            QVector<QStringList> rows;
            for (const childCommidityListStr::childItemStr &sku : list.childs) {
                codes.append(sku.subCmCode);
                rows.append({sku.subCmName,
                             sku.subCmCode,
                             sku.subSupplierCmCode,
                             sku.subPrice,
                             sku.subStock,
                             sku.lastModifyTime,
                             sku.orgValue,
                             list.productCode});
            }
            // Stored in the same transaction as the main chunk that follows.
            emit setSelectedGoodsData(codes, m_childColumns, rows, 2, requestId);
        }
    }
    m_inFlight.append({requestId, m_batch, n});
    m_handed += n;
    emit setSelectedGoodsData(ids, columns, values, 0, requestId);
}

void CMSaveLocalDate::finished(int store_flag, quint64 requestId)
{
    int index = -1;
    for (int i = 0; i < m_inFlight.size() && index < 0; ++i) {
        if (m_inFlight.at(i).requestId == requestId)
            index = i;
    }
    // Another requester's chunk, an upload's say, is not ours to count.
    if (index < 0)
        return;
    const Chunk chunk = m_inFlight.takeAt(index);
    // An answer to a chunk of an earlier batch does not move this one.
    if (chunk.batch != m_batch)
        return;
    if (store_flag != 0) {
        qDebug() << "CMSaveLocalDate: chunk not stored, batch stops at" << m_saved;
        // With no ids left, nothing more of this batch can be produced.
        m_ids.clear();
        emit saveFailed(m_saved);
        return;
    }
    m_saved += chunk.size;
    // Emitted before stop_flag is read, so a directly connected slot can still prevent the next
    // chunk. A chunk already handed over is stored and counted despite the flag.
    emit savedNum(m_saved);
    if (m_handed < m_ids.size() && !stop_flag)
        produceChunk();
}
