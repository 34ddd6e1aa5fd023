/*
 * Serves the export history from three parallel lists: showData is what the view reads, allData is
 * the unfiltered set that searches start from, and exportLog keeps the stored records with their
 * folders. freshData fills them from the local store, a new export is put at the front of each,
 * and a push message changes the state in all of them. Row numbers refer to showData alone, so the
 * other lists are matched by reqID, never by position.
 */
#include "ComnodityManagerExportTableModel.h"

#include "CommodityExport.h"

#include "commodity/data/CommidityDataStore.h"
#include "platform/FileRevealer.h"
#include "widgets/QCusToolTip.h"

#include <QCursor>
#include <QDebug>
#include <QFileInfo>

namespace {
// Builds a row from a stored state. Only states from 1 to TooLargeStatus are kept as text; state
// 0, for instance, gives an empty string, which statusText shows as blank and statusKind reports
// as Unknown.
commodityExportStr
rowOf(const QString &reqID, const QString &fileName, const QString &time, int state)
{
    commodityExportStr row;
    row.reqID = reqID;
    row.fileName = fileName;
    row.exportTime = time;
    row.exportStatus = state >= 1 && state <= CommodityExport::TooLargeStatus
        ? QString::number(state)
        : QString();
    // The two flags exclude each other: a finished export can be opened, one whose fetch failed
    // can be fetched again, and other states offer neither.
    row.canOpen = state == 5;
    row.canFetchAgain = state == CommodityExport::FetchFailedStatus;
    return row;
}

// Writes the state to the local store only; the rows in memory are changed by freshDeal.
void setStoredState(const QString &reqID, int state)
{
    CommidityDataStore::getInstance()->updatExportLog(
        {{QStringLiteral("exportStatus"), QString::number(state)}}, reqID);
}
} // namespace

ComnodityManagerExportTableModel::ComnodityManagerExportTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    connect(CommodityExport::getInstance(),
            &CommodityExport::addNewExportRecord,
            this,
            &ComnodityManagerExportTableModel::slotAddNewExportRecord);
    connect(CommodityExport::getInstance(),
            &CommodityExport::pushMsg,
            this,
            &ComnodityManagerExportTableModel::freshByPushMsg);
}

int ComnodityManagerExportTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : showData.size();
}

int ComnodityManagerExportTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 5;
}

QString ComnodityManagerExportTableModel::statusText(const QString &state)
{
    // toInt gives 0 for empty or non-numeric text, which ends in the default case.
    switch (state.toInt()) {
    case 1:
        return QStringLiteral("  无数据");
    case 2:
    case 3:
        return QStringLiteral("  下载中");
    case 4:
        return QStringLiteral("  处理失败");
    case 5:
        return QStringLiteral("  完成");
    case CommodityExport::DiskFullStatus:
        return QStringLiteral("  磁盘空间不足");
    case CommodityExport::FetchFailedStatus:
        return QStringLiteral("  下载失败");
    case CommodityExport::TooLargeStatus:
        return QStringLiteral("  文件过大");
    default:
        return QString();
    }
}

StateDot::Kind ComnodityManagerExportTableModel::statusKind(const QString &state)
{
    switch (state.toInt()) {
    case 1: // the export ended with nothing to export
    case 5:
        return StateDot::Kind::Success;
    case 2:
    case 3:
        return StateDot::Kind::InProgress;
    case 4:
    case CommodityExport::DiskFullStatus:
    case CommodityExport::FetchFailedStatus:
    case CommodityExport::TooLargeStatus:
        return StateDot::Kind::Failure;
    default:
        return StateDot::Kind::Unknown;
    }
}

QVariant ComnodityManagerExportTableModel::data(const QModelIndex &index, int role) const
{
    // Guards against an index that outlived a reset to fewer rows.
    if (!index.isValid() || index.row() >= showData.size())
        return QVariant();
    const commodityExportStr &row = showData.at(index.row());
    // Column 4 has no display text; what a row offers there is read through the two roles below.
    if (role == Qt::UserRole && index.column() == 4)
        return row.canOpen;
    if (role == FetchAgainRole && index.column() == 4)
        return row.canFetchAgain;
    if (role == StateDot::KindRole && index.column() == 3)
        return int(statusKind(row.exportStatus));
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (index.column()) {
    case 0:
        // The number is the position on screen, so it starts at 1 again in a search result.
        return index.row() + 1;
    case 1:
        return row.fileName;
    case 2:
        return row.exportTime;
    case 3:
        return statusText(row.exportStatus);
    case 4:
        return QString();
    default:
        return QVariant();
    }
}

QVariant ComnodityManagerExportTableModel::headerData(int section,
                                                      Qt::Orientation orientation,
                                                      int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    static const char *const headers[] = {"序号", "文件名称", "导出时间", "状态", "操作"};
    if (role == Qt::DisplayRole && section >= 0 && section < 5)
        return QString::fromUtf8(headers[section]);
    return QVariant();
}

void ComnodityManagerExportTableModel::freshData()
{
    // The log is emptied first because the store fills this same list.
    exportLog.clear();
    localExpConditionStr condition;
    condition.offset = -1;
    condition.count = 0;
    CommidityDataStore::getInstance()->getExportLog(exportLog, condition);
    if (exportLog.isEmpty()) {
        qDebug() << "ComnodityManagerExportTableModel" << QStringLiteral("没有查询到数据");
        return;
    }
    QVector<commodityExportStr> rows;
    for (const exportLogStr &log : qAsConst(exportLog))
        rows << rowOf(log.reqID, log.fileName, log.exportTime, log.exportStatus);
    beginResetModel();
    showData = rows;
    // Both lists get the full set, so a refresh also drops a search result that was showing.
    allData = rows;
    endResetModel();
    // Asked last, because answers are matched to rows by reqID and the rows must be in place to
    // take them.
    askPending();
}

void ComnodityManagerExportTableModel::askPending()
{
    CommodityExport::getInstance()->askInFlight();
}

bool ComnodityManagerExportTableModel::hasPending() const
{
    // Looks at the log rather than at showData, so an export hidden by a search still counts.
    // State 3 shows the same text as 2 but does not count here.
    for (const exportLogStr &log : exportLog) {
        if (log.exportStatus == 2)
            return true;
    }
    return false;
}

// Replaces the shown rows only; allData and exportLog keep everything for the next search and for
// openFile.
void ComnodityManagerExportTableModel::refreasTableData(const QVector<commodityExportStr> &rows)
{
    beginResetModel();
    showData = rows;
    endResetModel();
}

void ComnodityManagerExportTableModel::slotAddNewExportRecord(QMap<QString, QString> insert_data)
{
    const int state = insert_data.value(QStringLiteral("exportStatus")).toInt();
    commodityExportStr row = rowOf(insert_data.value(QStringLiteral("reqID")),
                                   insert_data.value(QStringLiteral("fileName")),
                                   insert_data.value(QStringLiteral("exportTime")),
                                   state);
    // The state text is taken over as sent, in place of the range-checked one from rowOf.
    row.exportStatus = insert_data.value(QStringLiteral("exportStatus"));
    // A new record cannot be opened at first; the flag is set when freshDeal brings state 5 or
    // freshData reloads the row.
    row.canOpen = false;
    // The view must be told before the list changes. The row goes in at the top even while a
    // search result is showing.
    beginInsertRows(QModelIndex(), 0, 0);
    showData.prepend(row);
    allData.prepend(row);
    endInsertRows();
    // openFile finds the folder only through this entry; without it the new row could not be
    // opened before the next freshData.
    exportLogStr log;
    log.reqID = row.reqID;
    log.fileName = row.fileName;
    log.fileStoreDirectory = insert_data.value(QStringLiteral("fileStoreDirectory"));
    log.exportTime = row.exportTime;
    log.exportStatus = state;
    exportLog.prepend(log);
}

void ComnodityManagerExportTableModel::freshByPushMsg(int msgType, QString fileId, int state)
{
    // Import notices change no export.
    if (msgType != 2)
        return;
    // The store is written even when no row matches the id, so the next freshData reads the new
    // state.
    setStoredState(fileId, state);
    freshDeal(fileId, state);
}

// Applies one state to the three lists, which hold separate copies. If state 5 arrives for the
// export at shown row 2, that row gets the text "5", canOpen true and canFetchAgain false, and
// cells (2,0) to (2,4) are redrawn. An id that is not in the lists changes nothing.
void ComnodityManagerExportTableModel::freshDeal(QString reqID, int state)
{
    // Updated even if the row is filtered out, so that a later search shows the current state.
    for (commodityExportStr &row : allData) {
        if (row.reqID == reqID) {
            row.exportStatus = QString::number(state);
            row.canOpen = state == 5;
            row.canFetchAgain = state == CommodityExport::FetchFailedStatus;
            break;
        }
    }
    for (int i = 0; i < showData.size(); ++i) {
        if (showData.at(i).reqID != reqID)
            continue;
        showData[i].exportStatus = QString::number(state);
        showData[i].canOpen = state == 5;
        showData[i].canFetchAgain = state == CommodityExport::FetchFailedStatus;
        emit dataChanged(index(i, 0), index(i, 4));
        break;
    }
    for (exportLogStr &log : exportLog) {
        if (log.reqID == reqID)
            log.exportStatus = state;
    }
}

void ComnodityManagerExportTableModel::fetchAgain(int row)
{
    // The flag is checked again here, so a call for a row in another state does nothing.
    if (row < 0 || row >= showData.size() || !showData.at(row).canFetchAgain)
        return;
    CommodityExport::getInstance()->fetchAgain(showData.at(row).reqID);
}

bool ComnodityManagerExportTableModel::openFile(int row, int link)
{
    if (row < 0 || row >= showData.size() || (link != 0 && link != 1))
        return false;
    // The shown row carries no folder, so its reqID leads to the log entry that does.
    const QString reqID = showData.at(row).reqID;
    for (const exportLogStr &log : qAsConst(exportLog)) {
        if (log.reqID != reqID)
            continue;
        QString path = log.fileStoreDirectory + QLatin1Char('/') + log.fileName;
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Repeated because one pass can leave a pair behind: "a///b" becomes "a//b" and only then
        // "a/b".
        while (path.contains(QLatin1String("//")))
            path.replace(QLatin1String("//"), QLatin1String("/"));
        bool shown = false;
        // isFile is false for a missing path and for a folder alike.
        if (QFileInfo(path).isFile()) {
            if (link == 1) {
                // Revealing gives no result to check here, so it counts as shown; opening reports
                // its own success.
                FileRevealer::reveal(path);
                shown = true;
            } else {
                shown = FileRevealer::open(path);
            }
        }
        if (!shown)
            QCusToolTip::getInstance()->setShowText(QCursor::pos(),
                                                    QStringLiteral("文件已被删除或迁移"),
                                                    2000,
                                                    QCusToolTip::WARING_TYPE);
        return shown;
    }
    // Reached when no log entry has this reqID; no tip appears in that case.
    return false;
}
