/*
 * Feeds the goods table from the local store page by page, with the loaded records in rows and the
 * filter in condition. freshData starts again at the first page, appendData adds the page after
 * the last loaded row, and signals from the store and other parts replace single rows in place.
 * Checks live in the records, while allChecked extends them to products not loaded yet, which
 * checkedItems then reads from the store. After setCondition, call freshData, or the next page
 * appended follows a different filter from the rows above it.
 */
#include "CommodityManagerCommodityTableModel.h"

#include "app/ControlManagerClass.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/UnknownUpload.h"
#include "commodity/data/goodsApi.h"

namespace {
// Anything but the text "0" counts as set, so an upload state such as "3" does too.
bool isSet(const QString &flag)
{
    return flag != QLatin1String("0");
}
} // namespace

CommodityManagerCommodityTableModel::CommodityManagerCommodityTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    goodsApi *api = goodsApi::getInstance();
    connect(api, &goodsApi::clearData, this, &CommodityManagerCommodityTableModel::onClearData);
    connect(api, &goodsApi::subDataReady, this, &CommodityManagerCommodityTableModel::onDataReady);
    connect(CommidityDataStore::getInstance(),
            &CommidityDataStore::mainProductListFinshed,
            this,
            &CommodityManagerCommodityTableModel::onProductUpdateFinished);
    // Queued, so the handler runs from the event loop after the emitter has returned, not in the
    // middle of its work.
    connect(ControlManagerClass::getInstance(),
            &ControlManagerClass::signalRefreashcmProcuctData,
            this,
            &CommodityManagerCommodityTableModel::onSignalRefreashcmProcuctData,
            Qt::QueuedConnection);
}

namespace {
// The operation-status code a record shows on a tab: 0 normal, 1 modified, else its upload
// state (2 to 4 failed, 5 of unknown result). 修改过 names a modified product modified first.
int shownStatus(const mainCommidityStr &record, int tableType)
{
    const bool modified = isSet(record.isModified);
    const bool failed = isSet(record.upLoadFail);
    if (!modified && !failed)
        return 0;
    // With isModified "1" and upLoadFail "3", tab 4 shows 1 (modified) and the other tabs show 3
    // (failed).
    if (failed && (tableType != 4 || !modified))
        return record.upLoadFail.toInt();
    return record.isModified.toInt();
}
} // namespace

QString CommodityManagerCommodityTableModel::opStatusText(const mainCommidityStr &record,
                                                          int tableType)
{
    const int code = shownStatus(record, tableType);
    // Code 0 is named here; goodsApi names the other codes.
    const QString name
        = code == 0 ? QStringLiteral("正常") : goodsApi::getInstance()->getOpStatusName(code);
    // The leading spaces move the words to the right, as the delegate paints its dot at the left
    // of this cell.
    return QStringLiteral("  ") + name;
}

CommodityManagerCommodityTableModel::StateKind
CommodityManagerCommodityTableModel::stateKind(const mainCommidityStr &record, int tableType)
{
    switch (shownStatus(record, tableType)) {
    case 0:
        return StateKind::Normal;
    case 1:
        return StateKind::Modified;
    case UnknownUpload::State:
        return StateKind::Unknown;
    // Takes the failed states 2 to 4 and any other code not named above.
    default:
        return StateKind::Failed;
    }
}

void CommodityManagerCommodityTableModel::appendRows(QVector<mainCommidityStr> &read)
{
    // An empty page must stop here: beginInsertRows does not accept a last row that lies before
    // the first.
    if (read.isEmpty())
        return;
    const int first = rows.size();
    // The last row is inclusive: 10 records added to 20 rows take rows 20 to 29.
    beginInsertRows(QModelIndex(), first, first + read.size() - 1);
    // The page read is the caller's to give away: its records move, not copy.
    for (mainCommidityStr &record : read)
        rows.append(std::move(record));
    endInsertRows();
}

void CommodityManagerCommodityTableModel::freshData()
{
    // The paging fields are shared by freshData, appendData and checkedItems, so each sets them
    // before it reads.
    condition.pageOffset = 0;
    condition.pageCount = ReloadCount;
    condition.sortByModifyTime = 0;
    // The old rows go in a reset of their own; the new page then arrives as an ordinary insertion.
    beginResetModel();
    allChecked = false;
    rows.clear();
    endResetModel();
    QVector<mainCommidityStr> read;
    CommidityDataStore::getInstance()->getDataPage(read, condition, QStringList());
    // A fresh list starts with nothing chosen, whatever the records read carry.
    for (mainCommidityStr &record : read)
        record.isChecked = false;
    appendRows(read);
}

void CommodityManagerCommodityTableModel::appendData()
{
    // The number of loaded rows serves as the offset, so rows must stay an unbroken run from the
    // start of the filtered list. With 30 rows loaded, the next page starts at offset 30.
    condition.pageOffset = rows.size();
    condition.pageCount = AppendCount;
    condition.sortByModifyTime = 0;
    // The same buffer for every append: a fresh one of ten records is a large block for the
    // allocator, and asking for one makes it sweep all the small blocks freed since.
    appendBuffer.clear();
    CommidityDataStore::getInstance()->getDataPage(appendBuffer, condition, QStringList());
    // Rows loaded after "全选" arrive checked, in step with the header box.
    for (mainCommidityStr &record : appendBuffer)
        record.isChecked = allChecked;
    appendRows(appendBuffer);
    appendBuffer.clear();
}

void CommodityManagerCommodityTableModel::onDataReady(int op_code)
{
    // Fills the table while products are still coming in, but only up to ReloadCount rows; beyond
    // that the list grows only through other calls of appendData.
    if (op_code == goodsApi::OpMainProductList && rows.size() < ReloadCount)
        appendData();
}

// Silent, unlike onClearData, which also emits checkCancel so that a header box can be cleared.
void CommodityManagerCommodityTableModel::clearData()
{
    beginResetModel();
    allChecked = false;
    rows.clear();
    endResetModel();
}

void CommodityManagerCommodityTableModel::onClearData()
{
    clearData();
    emit checkCancel();
}

void CommodityManagerCommodityTableModel::setChecked(QVector<int> rowList, bool checked)
{
    bool unchecked = false;
    for (int row : qAsConst(rowList)) {
        // Row numbers outside the loaded rows are skipped and do not count as unchecked.
        if (row < 0 || row >= rows.size())
            continue;
        rows[row].isChecked = checked;
        unchecked = unchecked || !checked;
        const QModelIndex cell = index(row, 1);
        // Only the check cell is announced, so the rest of the row need not be redrawn.
        emit dataChanged(cell, cell, {Qt::CheckStateRole});
    }
    // Products the user has not seen must not stay chosen once one row is taken out.
    if (unchecked)
        allChecked = false;
}

void CommodityManagerCommodityTableModel::setAllChecked(bool checked)
{
    // All rows change at once, so a reset replaces one signal per row; views drop their selection
    // on it.
    beginResetModel();
    for (mainCommidityStr &record : rows)
        record.isChecked = checked;
    // Kept apart from the records, because it also covers products that are not loaded yet.
    allChecked = checked;
    endResetModel();
}

QList<mainCommidityStr> CommodityManagerCommodityTableModel::checkedItems()
{
    QList<mainCommidityStr> items;
    for (const mainCommidityStr &record : qAsConst(rows)) {
        if (record.isChecked)
            items.append(record);
    }
    // Without "全选" only loaded rows can be chosen, so the store is not asked.
    if (!allChecked)
        return items;
    // Reads on from the last loaded row: with 50 rows loaded it starts at offset 50, so no loaded
    // row is fetched again.
    condition.pageOffset = rows.size();
    condition.pageCount = 9999999;
    condition.sortByModifyTime = 0;
    QVector<mainCommidityStr> rest;
    CommidityDataStore::getInstance()->getDataPage(rest, condition, QStringList());
    items.reserve(items.size() + rest.size());
    for (mainCommidityStr &record : rest) {
        record.isChecked = true;
        items.append(record);
    }
    return items;
}

void CommodityManagerCommodityTableModel::updateData(QList<mainCommidityStr> &list)
{
    for (int row = 0; row < rows.size(); ++row) {
        for (const mainCommidityStr &record : qAsConst(list)) {
            if (record.productCode != rows.at(row).productCode)
                continue;
            // Takes the whole record, its isChecked included, unlike the refreshes from the store.
            // If list holds a product twice, the later record stays.
            rows[row] = record;
            emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
        }
    }
}

void CommodityManagerCommodityTableModel::setCondition(queryConditionStr newCondition)
{
    // Stores the filter only; the rows shown stay as they are until freshData.
    condition = newCondition;
    condition.sortByModifyTime = 0;
}

void CommodityManagerCommodityTableModel::onProductUpdateFinished(QStringList prd_ids,
                                                                  QString finish_time,
                                                                  int op_status)
{
    Q_UNUSED(finish_time)
    Q_UNUSED(op_status)
    QList<int> rowList;
    QStringList codes;
    // Products that are not loaded are passed over; appendData reads their new state from the
    // store when it reaches them.
    for (int row = 0; row < rows.size(); ++row) {
        if (prd_ids.contains(rows.at(row).productCode)) {
            rowList.append(row);
            codes.append(rows.at(row).productCode);
        }
    }
    if (rowList.isEmpty()) {
        // Sent even when no row matched, so a listener gets its answer for each finished update.
        emit rowListUpdateFinished(rowList);
        return;
    }
    QVector<mainCommidityStr> read;
    CommidityDataStore::getInstance()->getSelectedGoodsData(codes, QStringList(), read);
    // Finds records by product code, so nothing depends on the order in which the store returns
    // them.
    QHash<QString, int> byCode;
    for (int i = 0; i < read.size(); ++i)
        byCode.insert(read.at(i).productCode, i);
    for (int row : qAsConst(rowList)) {
        const int at = byCode.value(rows.at(row).productCode, -1);
        // A product the store did not return keeps its old row.
        if (at < 0 || read.at(at).productCode.isEmpty())
            continue;
        // The check belongs to this table and not to the store's record, so it is carried over to
        // the new one.
        const bool checked = rows.at(row).isChecked;
        rows[row] = read.at(at);
        rows[row].isChecked = checked;
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    }
    // Lists every loaded row that matched, including those left unchanged above.
    emit rowListUpdateFinished(rowList);
}

// The row must be a loaded one, as it is not checked here. No signal is sent, so the caller must
// emit dataChanged; if the store returns nothing, the row stays as it was.
void CommodityManagerCommodityTableModel::refreshRowFromStore(int row)
{
    QVector<mainCommidityStr> read;
    CommidityDataStore::getInstance()->getSelectedGoodsData(
        {rows.at(row).productCode}, QStringList(), read);
    if (read.isEmpty() || read.first().productCode.isEmpty())
        return;
    const bool checked = rows.at(row).isChecked;
    rows[row] = read.first();
    rows[row].isChecked = checked;
}

void CommodityManagerCommodityTableModel::onSignalRefreashcmProcuctData(
    QString productCode,
    QMap<QString, QString> value,
    QStringList keys,
    QVector<QStringList> childvalues)
{
    Q_UNUSED(keys)
    Q_UNUSED(childvalues)
    static const char *const fields[] = {"cmTitle",
                                         "categoryCode",
                                         "categoryName",
                                         "brandCode",
                                         "brandName",
                                         "price",
                                         "invQty",
                                         "assortCode",
                                         "sellPoint",
                                         "freightTemplateId",
                                         "saleStatus",
                                         "freightTemplateName",
                                         "lastModifyTime"};
    for (int row = 0; row < rows.size(); ++row) {
        // Both the store and the table are touched only if the product is among the loaded rows.
        if (rows.at(row).productCode != productCode)
            continue;
        QStringList keyList;
        QStringList valueList;
        // Only the fields listed above pass. Keys and values are appended in pairs, so both lists
        // keep the same order: a map with price and an unlisted key yields the price alone.
        for (const char *field : fields) {
            const QString key = QLatin1String(field);
            if (!value.contains(key))
                continue;
            keyList.append(key);
            valueList.append(value.value(key));
        }
        // One inner list per product, matching the single code passed below.
        QVector<QStringList> values {valueList};
        CommidityDataStore::getInstance()->setCurHisMainPrdData({productCode}, keyList, values);
        // The store keeps what the user edited locally; the row shows what it now holds.
        const mainCommidityStr before = rows.at(row);
        refreshRowFromStore(row);
        if (rows.at(row).productCode.isEmpty())
            rows[row] = before;
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    }
}

int CommodityManagerCommodityTableModel::rowCount(const QModelIndex &parent) const
{
    // Table cells have no children, so a valid parent gives 0 rows, as Qt expects of a table
    // model.
    return parent.isValid() ? 0 : rows.size();
}

int CommodityManagerCommodityTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CommodityManagerCommodityTableModel::data(const QModelIndex &index, int role) const
{
    // A view may still ask for a row that has just been removed; it gets an empty value.
    if (!index.isValid() || index.row() >= rows.size())
        return QVariant();
    const mainCommidityStr &r = rows.at(index.row());
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::CheckStateRole) {
        // A check state in any other column would make the view draw a box there too.
        if (index.column() != 1)
            return QVariant();
        return r.isChecked ? Qt::Checked : Qt::Unchecked;
    }
    // The delegate reads this role to colour its dot, so the column must match the one it paints.
    if (role == StateRole)
        return index.column() == 5 ? QVariant::fromValue(stateKind(r, tableType)) : QVariant();
    if (role != Qt::DisplayRole)
        return QVariant();
    goodsApi *api = goodsApi::getInstance();
    switch (index.column()) {
    case 0:
        // Counts from 1 in the present list; it is a position, not a part of the record.
        return index.row() + 1;
    case 2:
        return r.cmTitle;
    case 3:
        return api->getCmmdtyTypeName(r.cmmdtyType.toInt());
    case 4:
        return r.createTime;
    case 5:
        return opStatusText(r, tableType);
    case 6:
        return api->getSaleStatusName(r.saleStatus.toInt());
    case 7:
        return r.categoryName;
    case 8:
        return r.brandName;
    case 9:
        return r.productCode;
    case 10:
        return r.supplierCmCode;
    case 11:
        // Products of type 1 show no price, even when the record holds one.
        return r.cmmdtyType.toInt() == 1 ? QString() : r.price;
    case 12:
        return r.invQty;
    case 13: {
        // The names come separated by semicolons, possibly with one at the end: "A;B;" becomes
        // "A/B/" and then "A/B".
        QString text = r.assortName;
        text.replace(QLatin1Char(';'), QLatin1Char('/'));
        if (text.endsWith(QLatin1Char('/')))
            text.chop(1);
        return text;
    }
    case 14:
        return r.sellPoint;
    case 15:
        return r.freightTemplateName;
    default:
        return QVariant();
    }
}

bool CommodityManagerCommodityTableModel::setData(const QModelIndex &index,
                                                  const QVariant &value,
                                                  int role)
{
    if (role == Qt::CheckStateRole && index.isValid() && index.column() == 1
        && index.row() < rows.size()) {
        // Only Qt::Checked counts; a partly checked value is stored as unchecked.
        const bool checked = value.toInt() == Qt::Checked;
        rows[index.row()].isChecked = checked;
        emit dataChanged(index, index, {Qt::CheckStateRole});
        // One row taken out ends "全选", and checkCancel lets the header clear its box. Checking the
        // row again does not bring it back.
        if (!checked) {
            allChecked = false;
            emit checkCancel();
        }
        return true;
    }
    // Other edits go to the base class, which refuses them, so the cells cannot be changed through
    // the view.
    return QAbstractTableModel::setData(index, value, role);
}

QVariant CommodityManagerCommodityTableModel::headerData(int section,
                                                         Qt::Orientation orientation,
                                                         int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    // The order must follow the cases in data(): entry 5, for example, is the operation status in
    // both.
    static const char *const captions[ColumnCount] = {"序号",
                                                      "",
                                                      "商品标题",
                                                      "商品类型",
                                                      "发布时间",
                                                      "操作状态",
                                                      "销售状态",
                                                      "类目",
                                                      "品牌",
                                                      "Vesmor商品编码",
                                                      "商家商品编码",
                                                      "价格",
                                                      "库存",
                                                      "店铺分类",
                                                      "卖点",
                                                      "运费模版"};
    // Section 1 has no caption, since the frozen header paints its own box and "全选" there.
    if (section < 0 || section >= ColumnCount || section == 1)
        return QVariant();
    return QString::fromUtf8(captions[section]);
}

Qt::ItemFlags CommodityManagerCommodityTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Only this column takes clicks as checks, the same one setData accepts.
    if (index.column() == 1)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}
