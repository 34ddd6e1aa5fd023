/*
 * Collects the SKU groups of products for a batch preview, first from the local store and then,
 * for those found empty, by one server request at a time. addProduct is called for each product
 * before start; it notes which groups are missing and where their rows belong. Each answer fills
 * its group, puts rows into the table and moves the cursor, and a timer then triggers the next
 * request until finished is emitted.
 */
#include "CMChildSkuLoader.h"

#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/goodsApi.h"
#include "commodity/kit/CMTableView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QVector>

namespace {
const int kNextRequestDelayMs = 100;
} // namespace

CMChildSkuLoader::CMChildSkuLoader(ValueColumn column, QObject *parent)
    : QObject(parent)
    , m_column(column)
{ }

QString CMChildSkuLoader::valueOf(const childCommidityListStr::childItemStr &sku,
                                  ValueColumn column)
{
    switch (column) {
    case SupplierCode:
        return sku.subSupplierCmCode;
    case Price:
        return sku.subPrice;
    case Stock:
        return sku.subStock;
    }
    return QString();
}

void CMChildSkuLoader::addProduct(const mainCommidityStr &product,
                                  QList<QStringList> &titles,
                                  QList<QStringList> &values)
{
    childCommidityListStr group;
    group.productCode = product.productCode;
    QVector<QStringList> rows;
    // The column order here fixes the indexes 0 to 6 read below.
    CommidityDataStore::getInstance()->getSelectedGoodsData({product.productCode},
                                                            {QStringLiteral("subCmName"),
                                                             QStringLiteral("subCmCode"),
                                                             QStringLiteral("subSupplierCmCode"),
                                                             QStringLiteral("subPrice"),
                                                             QStringLiteral("subStock"),
                                                             QStringLiteral("lastModifyTime"),
                                                             QStringLiteral("org_value")},
                                                            rows,
                                                            1);
    for (const QStringList &row : qAsConst(rows)) {
        childCommidityListStr::childItemStr sku;
        sku.subCmName = row.value(0);
        sku.subCmCode = row.value(1);
        sku.subSupplierCmCode = row.value(2);
        sku.subPrice = row.value(3);
        sku.subStock = row.value(4);
        sku.lastModifyTime = row.value(5);
        sku.orgValue = row.value(6);
        group.childs.append(sku);
        titles.append({sku.subCmName, QStringLiteral("checkbox1")});
        values.append({valueOf(sku, m_column)});
    }
    if (rows.isEmpty()) {
        // m_pending and m_insertRows grow together, so one cursor serves both. The row noted is
        // the current list length, which is right under the product only if its own row has
        // already been appended.
        m_pending.append(m_groups.size());
        m_insertRows.append(titles.size());
    }
    m_groups.append(group);
}

// The pointer leads into m_groups, so it should not be kept across a later addProduct or a server
// answer.
const childCommidityListStr *CMChildSkuLoader::group(const QString &productCode) const
{
    for (const childCommidityListStr &group : m_groups) {
        if (group.productCode == productCode)
            return &group;
    }
    return nullptr;
}

void CMChildSkuLoader::start(CMTableView *table)
{
    m_table = table;
    if (m_cursor < m_pending.size())
        requestNext();
}

void CMChildSkuLoader::requestNext()
{
    if (m_cursor >= m_pending.size())
        return;
    m_waiting = true;
    const goodsApi::ParamMap params {
        {QStringLiteral("productCode"), m_groups.at(m_pending.at(m_cursor)).productCode}};
    goodsApi::getInstance()->call(
        goodsApi::OpChildProductList, params, this, [this](int err_code, const QJsonObject &obj) {
            onAnswer(err_code, obj);
        });
}

void CMChildSkuLoader::onAnswer(int err_code, const QJsonObject &obj)
{
    // Takes one answer per request; one arriving when none is awaited is dropped, so the cursor
    // cannot skip a product.
    if (!m_waiting || m_cursor >= m_pending.size())
        return;
    childCommidityListStr &group = m_groups[m_pending.at(m_cursor)];
    m_waiting = false;

    if (err_code != 0) {
        // The cursor stays on the failed product here, and finished is not emitted; a new start
        // would ask for the same product again. Without the flag the group stays empty and loading
        // goes on.
        if (m_stopOnFailure) {
            emit failed();
            return;
        }
        ++m_cursor;
    } else {
        const QJsonArray children = obj.value(QStringLiteral("outList")).toArray();
        // Read afresh for each answer, since the table already holds the rows of earlier answers.
        QList<QStringList> titles = m_table ? m_table->getTitleDataLst() : QList<QStringList>();
        QList<QStringList> values = m_table ? m_table->getCurValueDataLst() : QList<QStringList>();
        // Rows already inserted for earlier products shift the noted place. If two products sit at
        // rows 0 and 1, their places are 1 and 2; after 3 SKUs arrive for the first, the second
        // one's start at 2 + 3 = 5.
        const int first = m_insertRows.at(m_cursor) + m_inserted;
        group.childs.clear();
        for (int j = 0; j < children.size(); ++j) {
            const QJsonObject child = children.at(j).toObject();
            childCommidityListStr::childItemStr sku;
            sku.subCmName = GoodsJson::textOf(child.value(QStringLiteral("subCmName")));
            sku.subCmCode = GoodsJson::textOf(child.value(QStringLiteral("subCmCode")));
            sku.subSupplierCmCode
                = GoodsJson::textOf(child.value(QStringLiteral("subSupplierCmCode")));
            sku.subPrice = GoodsJson::textOf(child.value(QStringLiteral("subPrice")));
            sku.subStock = GoodsJson::textOf(child.value(QStringLiteral("subStock")));
            sku.lastModifyTime = GoodsJson::textOf(child.value(QStringLiteral("lastModifyTime")));
            if (m_column != SupplierCode)
                sku.orgValue
                    = QString::fromUtf8(QJsonDocument(child).toJson(QJsonDocument::Indented));
            group.childs.append(sku);
            // Without a table the lists start empty, so the place is clamped to the end.
            const int at = qMin(first + j, titles.size());
            titles.insert(at, {sku.subCmName, QStringLiteral("checkbox1")});
            values.insert(qMin(at, values.size()), {valueOf(sku, m_column)});
        }
        if (!children.isEmpty() && m_table)
            m_table->beginInsertRows(first, first + children.size() - 1, titles, values);
        ++m_cursor;
        m_inserted += children.size();
    }

    emit progress(m_cursor, m_pending.size());
    if (m_cursor < m_pending.size()) {
        // Bound to this loader, so a closed dialog sends nothing more.
        QTimer::singleShot(kNextRequestDelayMs, this, &CMChildSkuLoader::requestNext);
        return;
    }
    emit finished();
}
