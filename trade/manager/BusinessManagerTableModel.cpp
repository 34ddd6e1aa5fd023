/*
 * Holds the order list in memory, page by page, with a tick for each row, and re-reads rows after
 * their orders were downloaded again. Reading goes from the stored condition through readPage,
 * markPage and appendRows. Ticks live in the rows, while selectAll stands for the orders not
 * loaded yet. A refresh runs from startRefresh through one request per part; continueRefresh sends
 * the next part, and freshUpdataData finally updates the rows and restores the download switch,
 * which the whole refresh shares.
 */
#include "BusinessManagerTableModel.h"

#include "telemetry/BurPointDataManager.h"
#include "trade/data/OrderCodes.h"
#include "trade/data/TransactioApi.h"
#include "trade/data/TransactionAcess.h"

#include <QDebug>
#include <QHash>
#include <QJsonObject>

namespace {

const int kColumns = 16;
const int kFirstPage = 20;
const int kNextPage = 10;
// queryOrderBasicInfo reads at most this many codes a call.
const int kReadGroup = 100;
const int kAlignment = Qt::AlignLeft | Qt::AlignVCenter;

QString statusName(const QString &status)
{
    // 0 and 40 share one text, and a number not listed gives an empty one.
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
    if (sendType.isEmpty())
        return QString();
    static const QStringList names = {QStringLiteral("在线下单"),
                                      QStringLiteral("自己联系物流"),
                                      QStringLiteral("无需物流"),
                                      QStringLiteral("其他物流"),
                                      QStringLiteral("电子面单发货")};
    bool ok = false;
    const int kind = sendType.toInt(&ok);
    // The number is the position in the list, so "2" gives 无需物流. Text that is not a number, or a
    // position outside the list, gives an empty string.
    return ok ? names.value(kind) : QString();
}

// Joins the parts with slashes, as in A/B/C. An empty region or city is left out together with its
// slash, which gives B/C without a region.
QString address(const basicOrderInfo &row)
{
    QString text;
    if (!row.mdmregionname.isEmpty())
        text += row.mdmregionname + QLatin1Char('/');
    if (!row.mdmcityname.isEmpty())
        text += row.mdmcityname + QLatin1Char('/');
    return text + row.mdmdistrictname;
}

void reportClick(const QString &element)
{
    BurPointDataManager::getInstance()->clickReportData(QStringLiteral("JYSYNDD"),
                                                        QStringLiteral("DDLB"),
                                                        element,
                                                        QStringLiteral("交易-三个月内订单"),
                                                        QJsonObject());
}

} // namespace

const int BusinessManagerTableModel::kRefreshPart = 90;

BusinessManagerTableModel::BusinessManagerTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    // Until a condition is set, the list shows paid and partly shipped orders, the same two states
    // that the edit role reports as true for column 15.
    condition.orderTotalStatus = QStringLiteral("10,21");
    connect(TransactioApi::getInstance(),
            &TransactioApi::diliverData,
            this,
            &BusinessManagerTableModel::onDiliverData);
}

int BusinessManagerTableModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent must give 0.
    return parent.isValid() ? 0 : rows.size();
}

int BusinessManagerTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant BusinessManagerTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows.size() || index.column() >= kColumns)
        return QVariant();
    const basicOrderInfo &row = rows.at(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case 0:
            return index.row() + 1;
        case 1:
            return QVariant();
        case 2:
            return row.orderCode;
        case 3:
            return row.multiLine ? QStringLiteral("【多件商品】") + row.productName
                                 : row.productName;
        case 4:
            return row.saleTime;
        case 6:
            // Column 6 hands three raw fields to its painter, so their order in this list is part
            // of the contract.
            return QStringList {row.overduemark, row.remindshipnum, row.orderTotalStatus};
        case 7:
            return statusName(row.orderTotalStatus);
        case 8:
            return row.countFreight;
        case 9:
            return row.totalPayment;
        case 10:
            return row.customername;
        case 11:
            return address(row);
        case 12:
            return sendTypeName(row.sendType);
        case 13:
            return row.expressComany;
        case 14:
            // Type 2 is shipping without logistics, so a stored waybill number is not shown.
            return row.sendType == QLatin1String("2") ? QString() : row.expressno;
        default: // 5 and 15: painted by their delegates
            return QString();
        }
    case Qt::EditRole:
        if (column != 15)
            return QVariant();
        // Column 15 gets the order code and whether the status is 10 or 21, which are 买家已付款 and
        // 部分发货.
        return QVariantList {row.orderCode,
                             row.orderTotalStatus == QLatin1String("10")
                                 || row.orderTotalStatus == QLatin1String("21")};
    case Qt::TextAlignmentRole:
        return kAlignment;
    case Qt::CheckStateRole:
        if (column != 1)
            return QVariant();
        return row.isChecked ? Qt::Checked : Qt::Unchecked;
    case Qt::UserRole:
        // This role and the next ignore the column: each cell of a row gives the same user name
        // and icon.
        return row.username;
    case Qt::UserRole + 1:
        return row.contactIcon;
    default:
        return QVariant();
    }
}

bool BusinessManagerTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= rows.size())
        return false;
    basicOrderInfo &row = rows[index.row()];
    if (role == Qt::UserRole + 1) {
        // The contact delegate announces the change itself.
        row.contactIcon = value.toString();
        return QAbstractTableModel::setData(index, value, role);
    }
    if (role == Qt::CheckStateRole && index.column() == 1) {
        row.isChecked = value.toInt() == Qt::Checked;
        // Only unticking is announced, so that a select-all box can be cleared. selectAll itself
        // stays as it is, and the row becomes an exception that getCheckedItems reports.
        if (!row.isChecked)
            emit checkCancel();
        return true;
    }
    return QAbstractTableModel::setData(index, value, role);
}

QVariant
BusinessManagerTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList titles = {QStringLiteral("序号"),
                                       QString(),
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
    // Section 1 has no title from the model, because the header view paints its box and caption
    // there.
    if (section == 1 || section < 0 || section >= kColumns)
        return QVariant();
    if (role == Qt::DisplayRole)
        return titles.at(section);
    if (role == Qt::TextAlignmentRole)
        return kAlignment;
    return QVariant();
}

void BusinessManagerTableModel::setBusy(bool busy)
{
    // The signal is sent on a real change only, so setting the same state twice is harmless.
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged(busy);
}

Qt::ItemFlags BusinessManagerTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == 1) {
        if (m_busy)
            return ~Qt::ItemFlags(Qt::ItemIsEnabled);
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    }
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

void BusinessManagerTableModel::readPage(int offset, int count, QVector<basicOrderInfo> &page)
{
    // Offset and count are written into the shared condition, so they keep the values of the last
    // page read.
    condition.rowOffset = offset;
    condition.rowCount = count;
    TransactionAcess::getInstance()->queryOrderInfo(condition, page);
}

void BusinessManagerTableModel::markPage(QVector<basicOrderInfo> &page) const
{
    // With keepChecked the ticks come from the kept code list. Otherwise a new page follows
    // selectAll, so rows loaded after a select-all arrive ticked.
    if (keepChecked) {
        const_cast<BusinessManagerTableModel *>(this)->setCheckedStatus(page);
        return;
    }
    for (basicOrderInfo &row : page)
        row.isChecked = selectAll;
}

void BusinessManagerTableModel::appendRows(const QVector<basicOrderInfo> &page)
{
    // beginInsertRows needs a last row that is not before the first, which an empty page cannot
    // give. With 20 rows loaded, a page of 10 is announced as rows 20 to 29.
    if (page.isEmpty())
        return;
    beginInsertRows(QModelIndex(), rows.size(), rows.size() + page.size() - 1);
    rows += page;
    endInsertRows();
}

void BusinessManagerTableModel::freshData()
{
    condition.rowOffset = 0;
    condition.rowCount = kFirstPage;
    // Clearing comes before markPage because it also resets selectAll unless keepChecked is set.
    // Otherwise the new first page would take over the old select-all.
    clearData();
    QVector<basicOrderInfo> page;
    readPage(0, kFirstPage, page);
    markPage(page);
    appendRows(page);
}

void BusinessManagerTableModel::appendData()
{
    QVector<basicOrderInfo> page;
    // The number of loaded rows is the next offset: after a first page of 20, reading goes on at
    // 20, then at 30.
    readPage(rows.size(), kNextPage, page);
    markPage(page);
    appendRows(page);
}

void BusinessManagerTableModel::setCheckedStatus(QVector<basicOrderInfo> &page)
{
    // A select-all list may hold every order of the shop: look codes up in a set.
    if (!(m_keepSource == keepCheckedList)) {
        // The list is kept beside the set so that the set is rebuilt only when the list has
        // changed, not for each page.
        m_keepSource = keepCheckedList;
        m_keepSet = QSet<QString>(keepCheckedList.cbegin(), keepCheckedList.cend());
    }
    for (basicOrderInfo &row : page)
        row.isChecked = m_keepSet.contains(row.orderCode);
}

// Gives the selection in short form, without reading the database. When isAll is false, codes are
// the ticked rows; when it is true, they are the loaded rows that were unticked. With A, B, C
// loaded after a select-all and B unticked, the result is true and B.
void BusinessManagerTableModel::getCheckedItems(bool &isAll, QStringList &codes) const
{
    isAll = selectAll;
    codes.clear();
    for (const basicOrderInfo &row : rows) {
        if (row.isChecked != isAll)
            codes.append(row.orderCode);
    }
}

// Gives the selection as a full list of codes, loaded or not. With A, B, C loaded after a
// select-all, B unticked, and D and E still unread, the result is A, C, D, E.
void BusinessManagerTableModel::getCheckedOrderList(QStringList &codes)
{
    codes.clear();
    QSet<QString> loaded;
    for (const basicOrderInfo &row : qAsConst(rows)) {
        if (row.isChecked)
            codes.append(row.orderCode);
        if (selectAll)
            loaded.insert(row.orderCode);
    }
    if (!selectAll)
        return;
    // The orders not loaded yet, in one code-only read: loaded rows are left out by code, so
    // an order stored meanwhile neither shifts nor repeats the rest.
    QStringList all;
    TransactionAcess::getInstance()->queryOrderCodes(condition, all);
    // Usually the loaded rows are the list's head as it stands: take the rest as one piece.
    bool head = all.size() >= rows.size();
    for (int i = 0; head && i < rows.size(); ++i)
        head = all.at(i) == rows.at(i).orderCode;
    if (head) {
        // Equal sizes mean that no loaded row was unticked, so the complete list can be taken as
        // it is.
        if (codes.size() == rows.size())
            codes = all;
        else
            codes += all.mid(rows.size());
        return;
    }
    // The loaded set also holds the unticked rows, so these stay out here as well.
    for (const QString &code : qAsConst(all)) {
        if (!loaded.contains(code))
            codes.append(code);
    }
}

bool BusinessManagerTableModel::hasCheckedItems() const
{
    // Orders not loaded yet count as ticked too, so the ticks of the loaded rows are not examined.
    if (selectAll)
        return !rows.isEmpty();
    for (const basicOrderInfo &row : rows) {
        if (row.isChecked)
            return true;
    }
    return false;
}

void BusinessManagerTableModel::setAllChecked(bool checked)
{
    beginResetModel();
    for (basicOrderInfo &row : rows)
        row.isChecked = checked;
    // Remembered for the pages still to come; the loop above reaches only the loaded rows.
    selectAll = checked;
    endResetModel();
}

void BusinessManagerTableModel::setChecked(const QVector<int> &list, bool checked)
{
    for (int row : list) {
        // Rows outside the list are skipped, so the caller may pass positions from before a
        // reload. selectAll is left alone and checkCancel is not sent.
        if (row < 0 || row >= rows.size())
            continue;
        rows[row].isChecked = checked;
        const QModelIndex cell = index(row, 1);
        emit dataChanged(cell, cell, {Qt::CheckStateRole});
    }
}

basicOrderInfo BusinessManagerTableModel::item(int row) const
{
    // A row outside the list gives a default-constructed record, not an error.
    return rows.value(row);
}

int BusinessManagerTableModel::itemCount() const
{
    return rows.size();
}

int BusinessManagerTableModel::propertyCount() const
{
    return columnCount();
}

void BusinessManagerTableModel::setCondition(tranQueryCondition value)
{
    // Takes effect at the next read; the rows already loaded stay until then.
    condition = value;
}

void BusinessManagerTableModel::clearData()
{
    beginResetModel();
    // With keepChecked set, a select-all survives the clearing.
    if (!keepChecked)
        selectAll = false;
    rows.clear();
    endResetModel();
}

void BusinessManagerTableModel::onClearData()
{
    clearData();
}

void BusinessManagerTableModel::onUpdateSelectedAction()
{
    reportClick(QStringLiteral("JY02030001"));
    QStringList codes;
    getCheckedOrderList(codes);
    startRefresh(codes);
}

void BusinessManagerTableModel::onDiliverData(QStringList codes)
{
    if (codes.isEmpty())
        return;
    startRefresh(codes);
}

// Starts a download of the given orders in parts. Codes that cannot be sent are counted and left
// out, and if none remains, nothing is changed, not even the download switch.
void BusinessManagerTableModel::startRefresh(const QStringList &codes)
{
    QStringList sendable;
    int refused = 0;
    for (const QString &code : codes) {
        if (OrderCodes::isSendableCode(code))
            sendable.append(code);
        else
            ++refused;
    }
    if (refused > 0)
        qDebug().noquote() << "BusinessManagerTableModel: refresh leaves out" << refused << "codes";
    // With nothing to ask for, an empty "orderno" would start the whole-list download.
    if (sendable.isEmpty())
        return;
    TransactioApi *api = TransactioApi::getInstance();
    // Saved only by the first of overlapping refreshes. A second one would read the value that
    // this refresh has set itself, and the original would be lost.
    if (!m_refreshing)
        m_savedSwitch = api->downloadSwitch();
    m_refreshing = true;
    api->closeDownloadSwitch(false);
    // updatedCodes keeps the full list for freshUpdataData, while m_pendingCodes shrinks with each
    // part sent.
    updatedCodes = sendable;
    m_pendingCodes = sendable;
    sendRefreshPart();
}

void BusinessManagerTableModel::sendRefreshPart()
{
    // 200 codes go out as 90, 90 and 20. The part is removed from the pending codes before the
    // request, so the next call starts behind it.
    const QStringList part = m_pendingCodes.mid(0, kRefreshPart);
    m_pendingCodes = m_pendingCodes.mid(part.size());
    qDebug().noquote() << "BusinessManagerTableModel: refresh of" << part.size() << "orders,"
                       << m_pendingCodes.size() << "to follow";
    const QMap<QString, QString> params
        = {{QStringLiteral("orderno"), part.join(QLatin1Char(','))}};
    // A result other than 0 is treated as a request that did not start, so the refresh ends here
    // and the switch is restored at once.
    if (TransactioApi::getInstance()->queryInfo(order_list, params) != 0) {
        m_pendingCodes.clear();
        m_refreshing = false;
        TransactioApi::getInstance()->closeDownloadSwitch(m_savedSwitch);
    }
}

// Takes the result of a finished part, where 1 means success, and returns true only while another
// part is under way. When it returns false after the last or a failed part, m_refreshing stays set
// until freshUpdataData ends the refresh.
bool BusinessManagerTableModel::continueRefresh(int status)
{
    if (!m_refreshing || m_pendingCodes.isEmpty())
        return false;
    if (status != 1) {
        // A failed or stopped part ends the refresh; its rows are re-read as they stand.
        m_pendingCodes.clear();
        return false;
    }
    sendRefreshPart();
    // sendRefreshPart clears m_refreshing when the request could not start, so this reports
    // whether it did.
    return m_refreshing;
}

void BusinessManagerTableModel::freshUpdataData()
{
    // Codes that are not among the loaded rows are ignored, since only shown rows are read again.
    const QSet<QString> updated(updatedCodes.cbegin(), updatedCodes.cend());
    QList<int> noted;
    QStringList notedCodes;
    for (int i = 0; i < rows.size(); ++i) {
        if (updated.contains(rows.at(i).orderCode)) {
            noted.append(i);
            notedCodes.append(rows.at(i).orderCode);
        }
    }
    QVector<basicOrderInfo> records;
    // 250 codes are read as 100, 100 and 50.
    for (int first = 0; first < notedCodes.size(); first += kReadGroup) {
        QVector<basicOrderInfo> group;
        TransactionAcess::getInstance()->queryOrderBasicInfo(notedCodes.mid(first, kReadGroup),
                                                             group);
        records += group;
    }
    // Records come back in the codes' order; one of a vanished order is empty. Pair them by
    // code so a short answer never moves a record onto another row.
    QHash<QString, int> byCode;
    for (int i = 0; i < records.size(); ++i) {
        if (!records.at(i).orderCode.isEmpty())
            byCode.insert(records.at(i).orderCode, i);
    }
    for (int row : qAsConst(noted)) {
        const auto found = byCode.constFind(rows.at(row).orderCode);
        // An order without a record keeps its row as it was.
        if (found == byCode.constEnd())
            continue;
        basicOrderInfo record = records.at(found.value());
        // Tick and contact icon belong to the list, so they are carried over before the record
        // replaces the row.
        record.isChecked = rows.at(row).isChecked;
        record.contactIcon = rows.at(row).contactIcon;
        rows[row] = record;
        emit dataChanged(index(row, 0), index(row, kColumns - 1));
    }
    // The list names each matching row, including those for which no record was found.
    emit rowListUpdateFinished(noted);
    // This method may also run without a refresh; then there is no saved switch value to restore.
    if (m_refreshing) {
        m_refreshing = false;
        m_pendingCodes.clear();
        TransactioApi::getInstance()->closeDownloadSwitch(m_savedSwitch);
    }
}
