/*
 * Serves the LP order list page by page from the local store and keeps its check marks. Orders sit
 * in groups; indexList maps each table row to a group and a place in it, so both must change
 * together. A group's mark is the isChecked of its first order, while allChecked stands for the
 * orders not loaded yet. Control runs from setCondition to freshData for the first page and on to
 * appendData for later ones. A refresh starts in requestRefresh and ends in freshUpdataData, which
 * writes the new records into the rows already shown.
 */
#include "LpTradeManagerTableModel.h"

#include "app/ControlManagerClass.h"
#include "telemetry/BurPointDataManager.h"
#include "trade/data/OrderCodes.h"
#include "trade/data/TradeMergeRules.h"
#include "trade/data/TransactioApi.h"
#include "trade/data/TransactionAcess.h"
#include "trade/kit/MergeSetWindow.h"

#include <QDebug>
#include <QHash>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace {

const int kColumns = 16;
// Orders asked for per page; appendData sets it on every read, replacing the count of 10 from the
// constructor.
const int kPage = 20;
// queryOrderBasicInfo reads at most this many codes a call.
const int kReadGroup = 100;
const int kAlignment = Qt::AlignLeft | Qt::AlignVCenter;

QString statusName(const QString &status)
{
    // A status that is no number reads as 0.
    switch (status.toInt()) {
    case 0:
        return QStringLiteral("交易关闭");
    case 5:
        return QStringLiteral("未付款");
    case 10:
        return QStringLiteral("买家已付款");
    case 20:
        return QStringLiteral("卖家已发货");
    case 21:
        return QStringLiteral("部分发货");
    case 30:
        return QStringLiteral("交易成功");
    case 40:
        return QStringLiteral("交易关闭");
    default:
        return QString();
    }
}

QString sendTypeName(const QString &sendType)
{
    // Without this check an empty type would convert to 0 and read as the first name. A number
    // beyond the list gives an empty string.
    if (sendType.isEmpty())
        return QString();
    static const QStringList names = {QStringLiteral("在线下单"),
                                      QStringLiteral("自己联系物流"),
                                      QStringLiteral("无需物流"),
                                      QStringLiteral("其他物流"),
                                      QStringLiteral("电子面单发货")};
    return names.value(sendType.toInt());
}

// Joins region, city and district with slashes; an empty region or city takes its slash with it,
// so "", "B", "C" gives "B/C".
QString address(const basicOrderInfo &row)
{
    QString text;
    if (!row.mdmregionname.isEmpty())
        text += row.mdmregionname + QLatin1Char('/');
    if (!row.mdmcityname.isEmpty())
        text += row.mdmcityname + QLatin1Char('/');
    return text + row.mdmdistrictname;
}

// Compares the whole condition string, not single codes: "10" alone or "10,21,20" is no merge
// status.
bool isMergeStatus(const QString &status)
{
    return status == QLatin1String("10,21") || status == QLatin1String("20");
}

} // namespace

LpTradeManagerTableModel::LpTradeManagerTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    condition.orderTotalStatus = QStringLiteral("10,21");
    condition.rowOffset = 0;
    condition.rowCount = 10;
    connect(TransactioApi::getInstance(),
            &TransactioApi::diliverData,
            this,
            &LpTradeManagerTableModel::onDiliverData);
    ControlManagerClass *hub = ControlManagerClass::getInstance();
    connect(
        hub, &ControlManagerClass::signalMergeOrder, this, &LpTradeManagerTableModel::onMergeOrder);
    connect(hub,
            &ControlManagerClass::signalTradeOrderRuleChanged,
            this,
            &LpTradeManagerTableModel::onTradeOrderRuleChanged);
}

int LpTradeManagerTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : indexList.size();
}

int LpTradeManagerTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

// Null for a row outside the list. The pointer reaches into groups, so it must not be kept across
// a reload, an append or a clear.
const basicOrderInfo *LpTradeManagerTableModel::record(int row) const
{
    if (row < 0 || row >= indexList.size())
        return nullptr;
    const QPair<int, int> &entry = indexList.at(row);
    return &groups.at(entry.first).at(entry.second);
}

// An order that was not merged is a group of one and so counts as a first row too.
bool LpTradeManagerTableModel::isFirstRow(int row) const
{
    return row >= 0 && row < indexList.size() && indexList.at(row).second == 0;
}

// Every row of a group answers with the mark of the group's first order; the isChecked of the
// other orders is not looked at.
bool LpTradeManagerTableModel::isGroupChecked(int row) const
{
    if (row < 0 || row >= indexList.size())
        return false;
    return groups.at(indexList.at(row).first).first().isChecked;
}

QVariant LpTradeManagerTableModel::data(const QModelIndex &index, int role) const
{
    const basicOrderInfo *row = index.isValid() ? record(index.row()) : nullptr;
    if (!row || index.column() >= kColumns)
        return QVariant();
    const int column = index.column();
    const bool first = isFirstRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case 0:
            return QVariant();
        case 1:
            // Numbers groups, not rows: groups of two orders and one order show 1, nothing, 2 in
            // their three rows.
            return first ? QVariant(indexList.at(index.row()).first + 1) : QVariant();
        case 2:
            return row->orderCode;
        case 3:
            return row->multiLine ? QStringLiteral("【多件商品】") + row->productName
                                  : row->productName;
        case 4:
            return row->saleTime;
        case 6:
            // The order hint column hands out its three raw values as a list, not as ready text.
            return QStringList {row->overduemark, row->remindshipnum, row->orderTotalStatus};
        case 7:
            return statusName(row->orderTotalStatus);
        case 8:
            return row->countFreight;
        case 9:
            return row->totalPayment;
        case 10:
            return row->customername;
        case 11:
            return address(*row);
        case 12:
            return sendTypeName(row->sendType);
        case 13:
            return row->expressComany;
        case 14:
            // Type "2" is the one sendTypeName shows as needing no logistics, so no waybill number
            // is shown for it.
            return row->sendType == QLatin1String("2") ? QString() : row->expressno;
        default: // 5 and 15: painted by their delegates
            return QString();
        }
    case Qt::EditRole:
        if (column != 15)
            return QVariant();
        // The order code together with a flag that is true only for the paid (10) and partly
        // shipped (21) statuses.
        return QVariantList {row->orderCode,
                             row->orderTotalStatus == QLatin1String("10")
                                 || row->orderTotalStatus == QLatin1String("21")};
    case Qt::TextAlignmentRole:
        return kAlignment;
    case Qt::CheckStateRole:
        // Only a group's first row has a check state, so a merged group shows a single box.
        if (column != 0 || !first)
            return QVariant();
        return isGroupChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
    case Qt::UserRole:
        return row->username;
    case Qt::UserRole + 1:
        return row->contactIcon;
    default:
        return QVariant();
    }
}

bool LpTradeManagerTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= indexList.size())
        return false;
    const QPair<int, int> entry = indexList.at(index.row());
    if (role == Qt::UserRole + 1) {
        groups[entry.first][entry.second].contactIcon = value.toString();
        return QAbstractTableModel::setData(index, value, role);
    }
    if (role == Qt::CheckStateRole && index.column() == 0) {
        if (entry.second == 0) {
            const bool checked = value.toInt() == Qt::Checked;
            groups[entry.first][0].isChecked = checked;
            // Unticking one group takes the tick off the header box but leaves allChecked as it
            // is: orders not loaded yet still count as chosen, and getCheckedItems reports this
            // group as an exception.
            if (!checked)
                emit checkCancel();
        }
        return true;
    }
    return QAbstractTableModel::setData(index, value, role);
}

QVariant
LpTradeManagerTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList titles = {QString(),
                                       QStringLiteral("序号"),
                                       QStringLiteral("订单编号"),
                                       QStringLiteral("商品名称"),
                                       QStringLiteral("下单时间"),
                                       QStringLiteral("买家"),
                                       QStringLiteral("订单提示"),
                                       QStringLiteral("交易状态"),
                                       QStringLiteral("运费"),
                                       QStringLiteral("实收款（元）"),
                                       QStringLiteral("收件人"),
                                       QStringLiteral("收件地址"),
                                       QStringLiteral("发货方式"),
                                       QStringLiteral("物流公司"),
                                       QStringLiteral("运单号"),
                                       QStringLiteral("操作")};
    if (section < 0 || section >= kColumns)
        return QVariant();
    // Section 0 gives no title, which leaves its place to the header's check box.
    if (role == Qt::DisplayRole && section > 0)
        return titles.at(section);
    if (role == Qt::TextAlignmentRole)
        return kAlignment;
    return QVariant();
}

void LpTradeManagerTableModel::setBusy(bool busy)
{
    // Listeners hear of real changes only; setting the same state twice emits once.
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged(busy);
}

Qt::ItemFlags LpTradeManagerTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == 0) {
        // Without ItemIsEnabled the box cannot be toggled through the view while a download runs;
        // the other columns stay enabled.
        if (m_busy)
            return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
    }
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

bool LpTradeManagerTableModel::isMergeOrder() const
{
    // All three must hold: a merge status, the merge setting and at least one rule. Status "30" is
    // never merged, whatever the setting says.
    if (!isMergeStatus(condition.orderTotalStatus) || !MergeSetWindow::IsMergeOrder())
        return false;
    // Without rules the store groups nothing; the list must page as usual then, or it would
    // stop at its first page.
    return !TradeMergeRules::getInstance()->getTradeMergeRulesMap().isEmpty();
}

void LpTradeManagerTableModel::freshData()
{
    // Emptied first because the fields of an earlier merged view would otherwise go on into a
    // plain query.
    condition.mergeFields.clear();
    if (isMergeOrder())
        condition.mergeFields = TradeMergeRules::getInstance()->getTradeMergeRulesMap().keys();
    appendData(true);
}

// Reads one page and adds it below the loaded rows; with fresh it empties the list and starts
// over. The offset counts orders, not groups: after 20 loaded rows the next read starts at 20.
void LpTradeManagerTableModel::appendData(bool fresh)
{
    condition.rowOffset = fresh ? 0 : rowCount();
    condition.rowCount = kPage;
    // Has to come before setCheckedStatus: clearing normally resets allChecked, so a fresh page
    // comes up unticked, while an appended page takes over a select-all that is still on.
    if (fresh)
        clearData();
    QVector<QVector<basicOrderInfo>> found;
    TransactionAcess::getInstance()->queryOrderInfo(condition, found);
    // The store never gives empty groups; one that came anyway would break the row index.
    found.erase(
        std::remove_if(found.begin(),
                       found.end(),
                       [](const QVector<basicOrderInfo> &group) { return group.isEmpty(); }),
        found.end());
    setCheckedStatus(found);
    const int first = rowCount();
    int added = 0;
    for (const QVector<basicOrderInfo> &group : qAsConst(found))
        added += group.size();
    // A page with no orders must stop here, since beginInsertRows needs a last row that is not
    // before the first.
    if (added == 0)
        return;
    // Announces the exact range before either container changes: 20 rows loaded and groups of 2, 1
    // and 1 orders give rows 20 to 23.
    beginInsertRows(QModelIndex(), first, first + added - 1);
    indexList.reserve(first + added);
    setIndexList(found);
    groups += found;
    endInsertRows();
}

// Appends one (group, place) pair for each order and returns how many. Numbering goes on after the
// last mapped group: if the last pair is (4, 1), new groups of two and one orders add (5, 0), (5,
// 1) and (6, 0).
int LpTradeManagerTableModel::setIndexList(const QVector<QVector<basicOrderInfo>> &newGroups)
{
    const int firstGroup = indexList.isEmpty() ? 0 : indexList.last().first + 1;
    int added = 0;
    for (int i = 0; i < newGroups.size(); ++i) {
        for (int p = 0; p < newGroups.at(i).size(); ++p) {
            indexList.append(qMakePair(firstGroup + i, p));
            ++added;
        }
    }
    return added;
}

// Marks new groups before they join the list. Normally they all take allChecked; with
// updateSubChecked set, a group is ticked only if its first order's code is in checkedOrderList,
// whatever allChecked says.
void LpTradeManagerTableModel::setCheckedStatus(QVector<QVector<basicOrderInfo>> &newGroups)
{
    if (!updateSubChecked) {
        for (QVector<basicOrderInfo> &group : newGroups) {
            for (basicOrderInfo &order : group)
                order.isChecked = allChecked;
        }
        return;
    }
    // The kept list may hold every order of the shop: look codes up in a set.
    const QSet<QString> kept(checkedOrderList.cbegin(), checkedOrderList.cend());
    for (QVector<basicOrderInfo> &group : newGroups) {
        if (!group.isEmpty())
            group.first().isChecked = kept.contains(group.first().orderCode);
    }
}

// The meaning of codes turns with all: it lists the ticked orders when all is false and the
// unticked exceptions when all is true. With group A ticked and B unticked, that gives A in the
// first case and B in the second. Both ways a group goes in with all its orders.
void LpTradeManagerTableModel::getCheckedItems(bool &all, QStringList &codes) const
{
    codes.clear();
    // The merged view has every order loaded, so its check marks say everything.
    all = allChecked && !isMergeOrder();
    for (const QVector<basicOrderInfo> &group : groups) {
        // Skips the groups that already agree with all, so only the ones that differ from it are
        // listed.
        if (group.first().isChecked == all)
            continue;
        for (const basicOrderInfo &order : group)
            codes.append(order.orderCode);
    }
}

QStringList LpTradeManagerTableModel::codesBeyondLoaded()
{
    // One code-only read of the whole condition: the loaded rows are left out by code, so an
    // order stored meanwhile neither shifts nor repeats the rest.
    QStringList all;
    TransactionAcess::getInstance()->queryOrderCodes(condition, all);
    const int loaded = rowCount();
    // Quick path: if the store's list starts with the loaded codes in the same order, the rest is
    // simply its tail. A list shorter than the loaded rows fails at once, which also keeps at(i)
    // within range.
    bool head = all.size() >= loaded;
    for (int i = 0; head && i < loaded; ++i)
        head = all.at(i) == record(i)->orderCode;
    if (head)
        return all.mid(loaded);
    // Otherwise the loaded codes are taken out one by one: with A and B loaded and N, A, B, C in
    // the store, the result is N and C.
    QSet<QString> shown;
    shown.reserve(loaded);
    for (const QVector<basicOrderInfo> &group : qAsConst(groups)) {
        for (const basicOrderInfo &order : group)
            shown.insert(order.orderCode);
    }
    QStringList rest;
    for (const QString &code : qAsConst(all)) {
        if (!shown.contains(code))
            rest.append(code);
    }
    return rest;
}

// Unlike getCheckedItems this always spells out the chosen codes. With a select-all on it reads
// the codes not loaded yet from the store; a loaded order that was unticked stays out, because
// codesBeyondLoaded leaves out every loaded code.
void LpTradeManagerTableModel::getCheckedOrderList(QStringList &codes)
{
    codes.clear();
    for (const QVector<basicOrderInfo> &group : qAsConst(groups)) {
        if (!group.first().isChecked)
            continue;
        for (const basicOrderInfo &order : group)
            codes.append(order.orderCode);
    }
    if (!allChecked || isMergeOrder())
        return;
    codes += codesBeyondLoaded();
}

// Sets the mark of each loaded group and, through allChecked, that of the pages still to come. It
// works as a model reset, so attached views also lose their selection and current cell.
void LpTradeManagerTableModel::setAllChecked(bool value)
{
    beginResetModel();
    for (QVector<basicOrderInfo> &group : groups)
        group.first().isChecked = value;
    allChecked = value;
    endResetModel();
}

// Ticks or unticks the groups whose first row is named; other rows of a group change nothing but
// are repainted, and rows outside the list are skipped. allChecked stays as it is and checkCancel
// is not emitted, unlike unticking through setData.
void LpTradeManagerTableModel::setChecked(const QVector<int> &rows, bool value)
{
    for (int row : rows) {
        if (row < 0 || row >= indexList.size())
            continue;
        if (isFirstRow(row))
            groups[indexList.at(row).first][0].isChecked = value;
        const QModelIndex cell = index(row, 0);
        emit dataChanged(cell, cell, {Qt::CheckStateRole});
    }
}

// Reports the click, then asks for a refresh of every chosen order, including those a select-all
// covers beyond the loaded rows.
void LpTradeManagerTableModel::onUpdateSelectedAction()
{
    BurPointDataManager::getInstance()->clickReportData(QStringLiteral("JYSYNDD"),
                                                        QStringLiteral("DDLB"),
                                                        QStringLiteral("JY02030001"),
                                                        QStringLiteral("交易-三个月内订单"),
                                                        QJsonObject());
    QStringList codes;
    getCheckedOrderList(codes);
    requestRefresh(codes);
}

void LpTradeManagerTableModel::onDiliverData(QStringList orderList)
{
    if (orderList.isEmpty())
        return;
    requestRefresh(orderList);
}

// Starts a download of the given orders and remembers them for freshUpdataData. Codes that
// OrderCodes does not accept are left out and only counted in the log.
void LpTradeManagerTableModel::requestRefresh(const QStringList &codes)
{
    QStringList sendable;
    for (const QString &code : codes) {
        if (OrderCodes::isSendableCode(code))
            sendable.append(code);
    }
    if (sendable.size() != codes.size())
        qDebug() << "LpTradeManagerTableModel: refresh leaves out" << codes.size() - sendable.size()
                 << "codes";
    // An empty "orderno" would start the download of every order.
    if (sendable.isEmpty())
        return;
    TransactioApi *api = TransactioApi::getInstance();
    // The switch is put back as found when the refresh ends: left on, it would stop the next
    // update at its first step.
    if (!m_refreshing)
        m_savedSwitch = api->downloadSwitch();
    m_refreshing = true;
    api->closeDownloadSwitch(false);
    updatedOrderList = sendable;
    const QMap<QString, QString> params
        = {{QStringLiteral("orderno"), sendable.join(QLatin1Char(','))}};
    // A non-zero result counts as not started, so the switch is put back here instead of in
    // freshUpdataData.
    if (api->queryInfo(order_list, params) != 0) {
        m_refreshing = false;
        api->closeDownloadSwitch(m_savedSwitch);
    }
}

// Works in three steps: note the rows whose codes were asked for, read their records from the
// store, and replace them in place. No row is added, removed or moved, so the noted row numbers
// hold to the end.
void LpTradeManagerTableModel::freshUpdataData()
{
    const QSet<QString> updated(updatedOrderList.cbegin(), updatedOrderList.cend());
    QList<int> noted;
    QStringList notedCodes;
    for (int row = 0; row < indexList.size(); ++row) {
        const QString &code = record(row)->orderCode;
        if (updated.contains(code)) {
            noted.append(row);
            notedCodes.append(code);
        }
    }
    QHash<QString, basicOrderInfo> fresh;
    fresh.reserve(notedCodes.size());
    // Reads in slices, so 250 codes take three calls of 100, 100 and 50; mid() cuts the last slice
    // short by itself.
    for (int first = 0; first < notedCodes.size(); first += kReadGroup) {
        QVector<basicOrderInfo> part;
        TransactionAcess::getInstance()->queryOrderBasicInfo(notedCodes.mid(first, kReadGroup),
                                                             part);
        for (const basicOrderInfo &order : qAsConst(part)) {
            if (!order.orderCode.isEmpty())
                fresh.insert(order.orderCode, order);
        }
    }
    for (int row : qAsConst(noted)) {
        const QPair<int, int> entry = indexList.at(row);
        QVector<basicOrderInfo> &group = groups[entry.first];
        const auto found = fresh.constFind(group.at(entry.second).orderCode);
        // An order the store did not return keeps its old record, though its row is still part of
        // rowListUpdateFinished.
        if (found == fresh.constEnd())
            continue;
        // The mark and the icon belong to the list and would be overwritten by the stored record.
        // The mark is taken from the group's first order before the replacement, since that order
        // may be the one replaced.
        const bool checked = group.first().isChecked;
        const QString icon = group.at(entry.second).contactIcon;
        group[entry.second] = found.value();
        group[entry.second].contactIcon = icon;
        group.first().isChecked = checked;
        emit dataChanged(index(row, 0), index(row, kColumns - 1));
    }
    emit rowListUpdateFinished(noted);
    // The switch is touched only if requestRefresh had changed it; otherwise m_savedSwitch holds
    // nothing that applies.
    if (m_refreshing) {
        m_refreshing = false;
        TransactioApi::getInstance()->closeDownloadSwitch(m_savedSwitch);
    }
}

void LpTradeManagerTableModel::onMergeOrder(bool merge)
{
    Q_UNUSED(merge)
    emit checkCancel();
    // Other statuses are never merged, so their rows stay as they are and need no new read.
    if (isMergeStatus(condition.orderTotalStatus))
        freshData();
}

void LpTradeManagerTableModel::onTradeOrderRuleChanged()
{
    if (isMergeOrder())
        freshData();
}

// Only stores the condition; the rows on show stay those of the old one until freshData or
// appendData(true) runs. freshData also sets mergeFields anew, whatever the given value holds.
void LpTradeManagerTableModel::setCondition(tranQueryCondition value)
{
    condition = value;
}

void LpTradeManagerTableModel::clearData()
{
    beginResetModel();
    // With updateSubChecked set, a select-all outlives the reload; otherwise it ends with the rows
    // it was made for.
    if (!updateSubChecked)
        allChecked = false;
    // Both go within one reset, because a row map without its groups would send record() out of
    // range.
    groups.clear();
    indexList.clear();
    endResetModel();
}

void LpTradeManagerTableModel::onClearData()
{
    clearData();
}

bool LpTradeManagerTableModel::hasCheckedItems() const
{
    // A select-all counts as soon as one row is loaded, even if the loaded groups were unticked
    // since, because it also covers orders further down.
    if (allChecked && !indexList.isEmpty())
        return true;
    for (const QVector<basicOrderInfo> &group : groups) {
        if (group.first().isChecked)
            return true;
    }
    return false;
}

// True as soon as one cell lies in a group's first row; an empty list gives false.
bool LpTradeManagerTableModel::hasFirstRowOrder(const QList<QModelIndex> &indexes) const
{
    for (const QModelIndex &cell : indexes) {
        if (isFirstRow(cell.row()))
            return true;
    }
    return false;
}

// Returns a copy, which stays valid after a reload; a row outside the list gives a default record.
basicOrderInfo LpTradeManagerTableModel::item(int row) const
{
    const basicOrderInfo *found = record(row);
    return found ? *found : basicOrderInfo();
}

int LpTradeManagerTableModel::itemCount() const
{
    return rowCount();
}

int LpTradeManagerTableModel::propertyCount() const
{
    return columnCount();
}
